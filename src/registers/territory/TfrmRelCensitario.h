#pragma once
// "REL641": the census areas of one canine inquiry, grouped by district, with each area's
// number, dog count and name.

#include "platform/report/PageModel.h"

class QWidget;

class TfrmRelCensitario
{
public:
    explicit TfrmRelCensitario(int numInca);

    // Reads the database and lays the report out.
    vetra::report::PageModel build() const;
    // The report in the modal preview, from which the user prints.
    void preview(QWidget *parent) const;

private:
    int m_numInca;
};
