#pragma once
// The collar-team bonus (BCMRI) of the canine-survey search: per chosen staff member the days
// and houses worked, the dogs collected and collared with their daily means; then the team's
// means and the collars supplied to, used by and remaining with the team.

#include "platform/report/PageModel.h"
#include "spraying/records/bonus/CollarTeamBonus.h"

#include <QDateTime>

class QWidget;

class TfrmRelEncoleiramentoBCMRI
{
public:
    TfrmRelEncoleiramentoBCMRI(vetra::spraying::CollarTeamBonus bonus, const QDateTime &printedAt);

    vetra::report::PageModel build() const;
    void preview(QWidget *parent) const;

private:
    vetra::spraying::CollarTeamBonus m_bonus;
    QDateTime m_printedAt;
};
