#pragma once
// "Exame Particular  -  Consulta": the search of the older private exam screen. The grid shows the
// exam screen's records; "Localizar" moves that screen to the first record whose chosen column
// holds the text typed.

#include "platform/ui/Screen.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class TfrmExameParticular;

namespace vetra::ui {
class DbGrid;
}

class TfrmExameParticularConsulta : public vetra::ui::Screen
{
    Q_OBJECT

public:
    TfrmExameParticularConsulta(TfrmExameParticular &exam, QWidget *parent = nullptr);

    void btnLocalizarClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    TfrmExameParticular &m_exam;
    vetra::ui::DbGrid *dbgConsulta;
    QLineEdit *edtParametro;
    QComboBox *cbbParametroProcura;
    QPushButton *btnLocalizar;
};
