#pragma once
// "Distribuição de Cotas": the quota table of the current inquiry, one line per month with the
// nine districts' quotas and the month's total (the centre's quota counts in the total only).

#include "platform/report/PageModel.h"

class QWidget;

class TfrmRelImprimeCota
{
public:
    explicit TfrmRelImprimeCota(QWidget *parent = nullptr);

    // Reads the rows and lays the report out.
    vetra::report::PageModel build() const;
    // The modal preview, from which the user prints.
    void exec() const;

private:
    QWidget *m_parent;
};
