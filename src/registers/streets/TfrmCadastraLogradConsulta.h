#pragma once
// "Consulta": narrows the auxiliary street register's list to the streets whose type, name or
// neighbourhood contains a text; with none found the full list comes back.

#include "framework/SearchScreen.h"

class TfrmCadastraLograd;

class TfrmCadastraLogradConsulta : public vetra::framework::SearchScreen
{
    Q_OBJECT

public:
    explicit TfrmCadastraLogradConsulta(TfrmCadastraLograd &owner, QWidget *parent = nullptr);

    QComboBox *cbbOpcao;
    QLineEdit *edtTexto;
    QPushButton *bmpOK;
    QPushButton *bmpCancelar;

protected:
    // An option and a text are wanted; the dialog stays open without them.
    bool mayRun() override;
    // Closes; with nothing found says so and brings the full list back first.
    void searched() override;
};
