#pragma once
// "Relatório Geral de Empresa": one line per company.

#include "platform/report/PageModel.h"

class QWidget;

class TfrmEmpresaRelGeral
{
public:

    // Reads the database and lays the report out.
    vetra::report::PageModel build() const;
    // The report in the modal preview, from which the user prints.
    void preview(QWidget *parent) const;
};
