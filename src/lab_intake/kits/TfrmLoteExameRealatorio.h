#pragma once
// "Lote de exame": every kit batch with its number, manufacturer, licence, method and expiry,
// and one line per district allowed to use it.

#include "platform/report/PageModel.h"

class QWidget;

class TfrmLoteExameRealatorio
{
public:
    // Reads the database and lays the report out.
    vetra::report::PageModel build() const;
    // The report in the modal preview, from which the user prints.
    void preview(QWidget *parent) const;
};
