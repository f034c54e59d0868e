#pragma once
// The search window of the street-type register: a read-only grid over the register's own
// query, a name search, and moves of the register's current row. Closing leaves the register
// on the chosen row.

#include "framework/SearchScreen.h"

class TfrmTipoLogradouro;

class TfrmTipoLogradouroConsulta : public vetra::framework::SearchScreen
{
    Q_OBJECT

public:
    explicit TfrmTipoLogradouroConsulta(TfrmTipoLogradouro &owner, QWidget *parent = nullptr);

private:
    QLineEdit *edtProcura;
    QPushButton *bmpLocalizar;
    vetra::ui::DbGrid *dbgPrincipal;
};
