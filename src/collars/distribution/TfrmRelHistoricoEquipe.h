#pragma once
// "Historico Equipe": the active movements of one field team (releases, losses, returns,
// adjustments and the field bulletin's rows; neither batch receipts nor splits), quantities
// without sign.

#include "platform/report/PageModel.h"

class QWidget;

class TfrmRelHistoricoEquipe
{
public:
    TfrmRelHistoricoEquipe(int district, int leader);

    // Reads the journal and lays the report out.
    vetra::report::PageModel build() const;
    // The report in the modal preview, from which the user prints.
    void preview(QWidget *parent) const;

private:
    int m_district;
    int m_leader;
};
