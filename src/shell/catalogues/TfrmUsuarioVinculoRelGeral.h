#pragma once
// "Relatório Geral de Vínculo": one line per employment bond.

#include "platform/report/PageModel.h"

class QWidget;

class TfrmUsuarioVinculoRelGeral
{
public:

    // Reads the database and lays the report out.
    vetra::report::PageModel build() const;
    // The report in the modal preview, from which the user prints.
    void preview(QWidget *parent) const;
};
