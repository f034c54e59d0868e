#pragma once
// What the canine-survey search hands the collar-team bonus report: its filters and its user,
// from which the report rebuilds the search's statement with every value bound.

#include "canine_survey/records/search/CanineSearch.h"

#include <variant>

namespace vetra::canine_survey {

struct CollarTeamBonusRequest
{
    CanineSearchFilter filter;
    SearchUser user;

    // The request of the search's last filters, or why there is none yet (no search, or no rows).
    static std::variant<CollarTeamBonusRequest, QString> of(const CanineSearchSession &search);
};

inline std::variant<CollarTeamBonusRequest, QString> CollarTeamBonusRequest::of(const CanineSearchSession &search)
{
    const QString missing = QStringLiteral("Falta dados para gerar o relatório.\r");
    if (!search.statement())
        return missing + QStringLiteral("Por favor, falta realizar uma pesquisa.");
    if (search.rows().empty())
        return missing + QStringLiteral("Por favor, pesquise novamente.");
    return CollarTeamBonusRequest{search.filter(), search.user()};
}

} // namespace vetra::canine_survey
