#pragma once
// What the canine-survey search hands the collar-team bonus report: its filters and its user,
// from which the report rebuilds the search's statement with every value bound.

#include "canine_survey/records/search/CanineSearch.h"

namespace vetra::canine_survey {

struct CollarTeamBonusRequest
{
    CanineSearchFilter filter;
    SearchUser user;
};

} // namespace vetra::canine_survey
