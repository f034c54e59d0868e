#pragma once
// "Combinação de Resultado": every final-result rule grouped by its ordered pair of methods,
// with the description of each method at the end.

#include "platform/report/PageModel.h"

class QWidget;

class TfrmRelCombinacaoResultado
{
public:
    // Reads the database and lays the report out.
    vetra::report::PageModel build() const;
    // The report in the modal preview, from which the user prints.
    void preview(QWidget *parent) const;
};
