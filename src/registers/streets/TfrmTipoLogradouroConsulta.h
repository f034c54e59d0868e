#pragma once
// The search window of the street-type register: a read-only grid over the register's own
// query, a name search, and moves of the register's current row. Closing leaves the register
// on the chosen row.

#include "platform/ui/Screen.h"

class QAction;
class QLineEdit;
class QPushButton;
class TfrmTipoLogradouro;

namespace vetra::ui {
class DbGrid;
}

class TfrmTipoLogradouroConsulta : public vetra::ui::Screen
{
    Q_OBJECT

public:
    explicit TfrmTipoLogradouroConsulta(TfrmTipoLogradouro &owner, QWidget *parent = nullptr);

private:
    void bmpLocalizarClick();

    TfrmTipoLogradouro &m_owner;
    QLineEdit *edtProcura;
    QPushButton *bmpLocalizar;
    vetra::ui::DbGrid *dbgPrincipal;
};
