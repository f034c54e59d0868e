#pragma once
// The active allotments of every district, grouped by district in code order and, within a
// district, in the order they were made.

#include "platform/report/PageModel.h"

class QWidget;

class TfrmRelColeiraDistribuicaoDistrito
{
public:
    TfrmRelColeiraDistribuicaoDistrito() = default;

    // Reads the allotments and lays the report out.
    vetra::report::PageModel build() const;
    // The report in the modal preview, from which the user prints.
    void preview(QWidget *parent) const;
};
