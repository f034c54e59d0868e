#pragma once
// "Relatório Geral de Cargo": one line per job position.

#include "platform/report/PageModel.h"

class QWidget;

class TfrmUsuarioCargoRelGeral
{
public:

    // Reads the database and lays the report out.
    vetra::report::PageModel build() const;
    // The report in the modal preview, from which the user prints.
    void preview(QWidget *parent) const;
};
