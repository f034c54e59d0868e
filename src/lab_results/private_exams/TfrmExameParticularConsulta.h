#pragma once
// "Exame Particular  -  Consulta": the search of the older private exam screen. The grid lists
// every exam; "Localizar" moves it to the first exam whose chosen column holds the text typed.
// However the search closes, the code of the exam it stands on is handed back (picked()), and the
// exam screen moves itself there.

#include "framework/SearchScreen.h"

#include <QVariant>

class QComboBox;
class QLineEdit;
class QPushButton;

class TfrmExameParticularConsulta : public vetra::framework::SearchScreen
{
    Q_OBJECT

public:
    // current: the code of the exam the list opens on; none: the first.
    explicit TfrmExameParticularConsulta(const QVariant &current = {}, QWidget *parent = nullptr);

    void btnLocalizarClick();
    // The exams listed.
    vetra::db::Query &exams() const { return results(); }
    // The code of the exam the search stood on when it closed; null while it is open or when the
    // list had no exam.
    const QVariant &picked() const { return m_picked; }

    void done(int result) override;

protected:
    bool mayRun() override;
    // Moves the list to the first exam found.
    void searched() override;
    bool handsBack() const override { return false; }

private:
    void reopen();

    QVariant m_picked;
    vetra::ui::DbGrid *dbgConsulta;
    QLineEdit *edtParametro;
    QComboBox *cbbParametroProcura;
    QPushButton *btnLocalizar;
};
