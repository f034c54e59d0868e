#pragma once
// What the hidden planning page hands the dialogs it opens through the screen registry: the team
// typed on the page, and what the page does once a dialog has written (rebuild its team memo,
// reload its grid with a filter). The dialogs take it by deriving from
// vetra::framework::Receives<vetra::collars::PlanningTeam>.

#include "collars/records/CollarPlanning.h"

#include <QString>
#include <functional>

namespace vetra::collars {

struct PlanningTeam
{
    // The team leader code as typed on the page; empty when none.
    QString teamCode;
    // After a return or loss was written.
    std::function<void()> written;
    // The filter dialog's "&Filtrar".
    std::function<void(const PlanningFilter &)> filtered;
};

} // namespace vetra::collars
