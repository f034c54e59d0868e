#pragma once
// The batch-based planning of collars for field teams (coleira_planejamento_equipe) and the
// collar bank (coleira_banco): the district's allotments with collars not yet planned, the
// suggested split of a release, a team's planning figures, its returns and losses, and the
// conditions of the planning filter. The live stock runs on coleira_saldo (StockMove); these
// rows only feed the planning pages and the checks that still read them.

#include "collars/records/StockMove.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>
#include <utility>
#include <stdexcept>
#include <vector>

namespace vetra::db {
class Database;
class Query;
}

namespace vetra::collars {

// How a release of large collars is split: how many stay large, become medium (two large make
// three medium) or become small (one large makes two small), and the ready counts that gives.
struct PlanningSplit
{
    int large = 0;
    int medium = 0;
    int small = 0;
    Collars ready;

    int collarsToSplit() const { return large + medium + small; }
    int readyTotal() const { return ready.small + ready.medium + ready.large; }
};

// The split suggested for quantity large collars (above 0): 5% stay large, 40% of the rest
// (made even) become medium, the others small; halves round to even.
PlanningSplit suggestPlanningSplit(int quantity);
// The large collars that make the ready counts: small / 2 + medium / 3 × 2 + large.
int largeCollarsNeeded(const Collars &ready);

// An active allotment of a batch to a district, with the collars of it not yet planned.
struct PlanningAllotment
{
    qint64 allotment = 0;
    qint64 batch = 0;
    int unplanned = 0;
    QString batchNumber;
    QString maker;

    // "QT.:<unplanned>, LOTE:<number>, FABRIC.:<maker>".
    QString itemText() const;
};

// The district's active allotments of active batches with collars not yet planned, in
// allotment order.
std::vector<PlanningAllotment> planningBatchList(vetra::db::Database &db, int district);

// The active allotments of the district that a team's active planning rows drew on.
std::vector<PlanningAllotment> teamAllotments(vetra::db::Database &db, int district, int team);

// What a team received, gave back, lost and used in the field, per size.
struct TeamPlanningFigures
{
    Collars delivered; // ready counts of its active releases ("Recebida")
    Collars returned;  // its active returns in the bank ("Devolucao"), without sign
    Collars lost;      // its active losses ("Perdida"), without sign
    Collars used;      // its samples with a collar in the district's bulletins of the inquiry

    Collars remaining() const { return delivered - returned - lost - used; }
};
TeamPlanningFigures teamPlanningFigures(vetra::db::Database &db, int district, int team, int numInca);

// The memo "Informações da equipe:" of a team.
QString teamPlanningMemo(const TeamPlanningFigures &figures, const QString &scope, const QString &team);

// The team's latest active planning row in the district; nullopt when it has none.
struct PlanningRow
{
    qint64 key = 0;
    QVariant allotment;
    QVariant batch;
};
std::optional<PlanningRow> latestPlanningRow(vetra::db::Database &db, int district, int team);

// Collars a team gives back from one allotment.
struct TeamGiveBack
{
    int district = 0;
    int team = 0;
    qint64 allotment = 0;
    QVariant batch;
    Collars counts;
    QVariant insertedBy;
};
// A return: the planning row "Devolucao" (counts negated) and its bank row "Devolucao" (counts
// as given), in one transaction; the planning row's key.
qint64 recordTeamReturn(vetra::db::Database &db, const TeamGiveBack &giveBack);
// A loss: the planning row "Perdida" (counts negated); its key, numbered highest + 2.
qint64 recordTeamLoss(vetra::db::Database &db, const TeamGiveBack &giveBack);

// A release of collars of one allotment to a team: quantity large collars split as split says.
struct TeamRelease
{
    int district = 0;
    int team = 0;
    qint64 allotment = 0;
    QVariant batch;
    int quantity = 0;
    PlanningSplit split;
    QDate released;
    QVariant insertedBy;
};
// The allotment has fewer collars not yet planned than a release asks for.
class PlanningRefused : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
// The planning row "Recebida" and the allotment's planned count raised by the quantity, in one
// transaction; the count rises only while the allotment still has the collars (PlanningRefused
// otherwise, nothing written). The planning row's key.
qint64 recordTeamRelease(vetra::db::Database &db, const TeamRelease &release);
// An active planning row becomes 'INATIVO' and its quantity goes back to its allotment, in one
// transaction. A row no longer active (excluded or deleted by another user since it was listed)
// is refused with DbError::rowChanged, nothing written.
void excludePlanningRow(vetra::db::Database &db, qint64 key);

// Collars of the district's bank sent to another district.
struct BankTransfer
{
    int fromDistrict = 0;
    int toDistrict = 0;
    Collars counts;
    QDate released;
    QVariant insertedBy;
};
// The debit row "Trans. distrito debito" of the own district (counts negated) and the credit row
// "Trans. distrito credito" of the destination (counts as given, current and previous district),
// numbered one after the other, in one transaction; the two keys.
std::pair<qint64, qint64> recordBankTransfer(vetra::db::Database &db, const BankTransfer &transfer);

// The planning filter: the district's active rows, of one team when given, released from the
// start (00:00) and/or up to the end (23:59). Conditions on the alias pla, values by name.
struct PlanningFilter
{
    std::optional<int> team;
    std::optional<QDate> start;
    std::optional<QDate> end;
};
void planningFilterConditions(const PlanningFilter &filter, int district, QStringList &conditions, QVariantMap &params);

// The planning rows the filter finds, into query (closed, given its statement and opened):
// Id_Coleira_Planejamento_Equipe, cdauxsan, nmauxsan (upper case), Operacao, Data_Leberacao,
// Qt_Coleira, the three ready counts, Id_Coleira_Distrito, Qt_Coleiro_Grande, Qt_Coleira_Media
// and Qt_Coleira_Pequena; ordered by orderBy, a column the list shows (empty: by key).
void openPlanningRows(vetra::db::Query &query, const PlanningFilter &filter, int district, const QString &orderBy);

} // namespace vetra::collars
