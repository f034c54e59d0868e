#pragma once
// "Lotes de coleiras recebida pela SES" (REL641): every batch received, active and excluded alike,
// one line each.

#include "platform/report/PageModel.h"

class QWidget;

class TfrmRegistroColeiraRelSES
{
public:
    TfrmRegistroColeiraRelSES() = default;

    // Reads the batches and lays the report out, stamped with the server's time.
    vetra::report::PageModel build() const;
    // The report in the modal preview, from which the user prints.
    void preview(QWidget *parent) const;
};
