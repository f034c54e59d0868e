#pragma once
// What the collar screens read of the stock rows (coleira_saldo: a district's row has no team
// leader, a team's row names one) and of a district's bank (coleira_banco); the stock is written
// through StockMove.h.

#include "collars/records/StockMove.h"

#include <QDate>

namespace vetra::db {
class Database;
class Query;
}

namespace vetra::collars {

class StockLists
{
public:
    // The district row's ready collars, active rows only; zero when the district has none.
    static Collars districtReady(vetra::db::Database &db, int district);
    // Whether the district has its row, active or not.
    static bool hasDistrictRow(vetra::db::Database &db, int district);

    // Each of these closes query, gives it its statement and opens it.

    // The district row, whatever its state: id_coleira_saldo and the three ready counts
    // (qt_coleira_pequena_pronta, _media_, _grande_).
    static void openDistrictRow(vetra::db::Query &query, int district);
    // The district row with its names: id_coleira_saldo, nridedis, Descricao, cdauxsan, nmauxsan
    // (upper case) and the three ready counts. Exact on the district, so the central level (0)
    // has its own row only.
    static void openDistrictTotals(vetra::db::Query &query, int district);
    // The team rows of the district with the same columns and, from the team figures up to the
    // end of finalDate, ColeirasRemanecentesP, coleirasRemanecentesM, coleirasRemanecentesG
    // (0 without figures), by leader.
    static void openTeamRows(vetra::db::Query &query, int district, const QDate &finalDate);
    // What the district's bank holds (debits are stored negated): the sums of the active rows'
    // qt_coleira_pequena_pronta, _media_ and _grande_, 0 without rows.
    static void openBankTotals(vetra::db::Query &query, int district);
};

} // namespace vetra::collars
