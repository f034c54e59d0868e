#pragma once
// "Exame Particular  -  Consulta": the search of the older private exam screen. The grid lists
// every exam; "Localizar" moves it to the first exam whose chosen column holds the text typed.
// However the search closes, the code of the exam it stands on is handed back (picked()), and the
// exam screen moves itself there.

#include "platform/ui/Screen.h"

#include <QVariant>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbGrid;
}

class TfrmExameParticularConsulta : public vetra::ui::Screen
{
    Q_OBJECT

public:
    // current: the code of the exam the list opens on; none: the first.
    explicit TfrmExameParticularConsulta(const QVariant &current = {}, QWidget *parent = nullptr);

    void btnLocalizarClick();
    // The exams listed.
    vetra::db::Query &exams() const { return *m_exams; }
    // The code of the exam the search stood on when it closed; null while it is open or when the
    // list had no exam.
    const QVariant &picked() const { return m_picked; }

    void done(int result) override;

private:
    void reopen();

    vetra::db::Query *m_exams;
    QVariant m_picked;
    vetra::ui::DbGrid *dbgConsulta;
    QLineEdit *edtParametro;
    QComboBox *cbbParametroProcura;
    QPushButton *btnLocalizar;
};
