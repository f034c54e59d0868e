#pragma once
// "Consulta": narrows the auxiliary street register's list to the streets whose type, name or
// neighbourhood contains a text; with none found the full list comes back.

#include "platform/ui/Screen.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class TfrmCadastraLograd;

class TfrmCadastraLogradConsulta : public vetra::ui::Screen
{
    Q_OBJECT

public:
    explicit TfrmCadastraLogradConsulta(TfrmCadastraLograd &owner, QWidget *parent = nullptr);

    QComboBox *cbbOpcao;
    QLineEdit *edtTexto;
    QPushButton *bmpOK;
    QPushButton *bmpCancelar;

private:
    void bmpOKClick();

    TfrmCadastraLograd &m_owner;
};
