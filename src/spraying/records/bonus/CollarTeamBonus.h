#pragma once
// The bonus (BCMRI) of the canine-survey collar teams: for each chosen staff member, over the
// samples of the canine-survey search in which the member was supervisor, one of the three
// agents or the sample's typist, the days worked, the houses worked, the dogs collected and
// collared; then the team's means and the collars supplied to (releases of the collar journal
// to the chosen staff in the search's period), used by (the search's samples of any chosen
// member, each once) and remaining with the team. A fixed number of statements, whatever the
// number of staff.

#include "canine_survey/records/search/CanineSearch.h"
#include "collars/records/StockMove.h"

#include <QList>
#include <QString>
#include <vector>

namespace vetra::db {
class Database;
}

namespace vetra::spraying {

struct TeamMember
{
    int cdauxsan = 0;
    int nridedis = 0;
    QString nmauxsan;
    QString bm;

    // "BM /code/name"; "00000-0 /code/name" without a BM.
    QString line() const;
    // The dialog's item.
    QString item() const;
    bool operator==(const TeamMember &o) const { return cdauxsan == o.cdauxsan && nridedis == o.nridedis; }
};

// The staff named by the search's samples (supervisor, agents, typist), by name. Throws DbError.
QList<TeamMember> searchStaff(vetra::db::Database &db, const vetra::canine_survey::CanineSearchStatement &statement);

struct MemberFigures
{
    TeamMember member;
    int days = 0;
    int houses = 0;
    int collected = 0;
    int collared = 0;
};

struct CollarTeamBonus
{
    std::vector<MemberFigures> lines;
    vetra::collars::Collars supplied;
    vetra::collars::Collars used;
    // Sizes the search's samples used at least once; the others print apart.
    bool usedSmall = false, usedMedium = false, usedLarge = false;

    int totalDays() const;
    int totalCollected() const;
    int totalCollared() const;
    vetra::collars::Collars remaining() const { return supplied - used; }
};

// The figures of the chosen members over the search. Throws DbError.
CollarTeamBonus collarTeamBonus(vetra::db::Database &db, const vetra::canine_survey::CanineSearchFilter &filter,
                                const vetra::canine_survey::CanineSearchStatement &statement,
                                const QList<TeamMember> &members);

// A daily mean of a line: "3,00", "1.234,50"; "0" without a day.
QString memberDailyMean(int count, int days);
// A team mean: the same, "0.00" without a day.
QString teamDailyMean(int count, int days);

// The summary's size labels.
QStringList suppliedLabels(const CollarTeamBonus &bonus);  // "P:3", "M:0", "G:1"
QStringList usedLabels(const CollarTeamBonus &bonus);      // "P:2", or "P: 0" for a size not used
QStringList remainingLabels(const CollarTeamBonus &bonus); // "P: 1"

} // namespace vetra::spraying
