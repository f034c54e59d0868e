#pragma once
// What the collar screens read of the stock journal (Coleira_transacoes) and of the staff rows
// of the team leaders it names; the journal is written through StockMove.h, a leader's own row is
// read through the shell's StaffAccounts.

#include <QString>
#include <QStringList>
#include <optional>

namespace vetra::db {
class Database;
class Query;
}

namespace vetra::collars {

class TeamJournal
{
public:
    // The team search's statement over every staff row: cdauxsan, Controle, nmauxsan (upper
    // case) and distrito (the district's name), ending in its where clause for the search's
    // conditions.
    static QStringList staffSearchStatement();

    // Each of these closes query, gives it its statement and opens it.

    // The active journal rows of one kind of a team, newest first: id_coleira_transacoes, the
    // three ready counts (as stored or as absolute values), InseridoEm, cdauxsan, dataOperacao,
    // quemInseriuRegistro and equipe (the recorder's and the leader's names).
    static void openTeamOperations(vetra::db::Query &query, int district, int leader, const QString &word, bool absolute);
    // The district's active splits, newest first: id_coleira_transacoes, the three large and the
    // three ready counts, operacao, InseridoEm and nmauxsan (the recorder).
    static void openSplits(vetra::db::Query &query, int district);
    // A team's history report: its active journal rows but receipts and splits, in the order
    // written: nridedis, distrito, cdauxsan, equipe, the three ready counts as absolute values,
    // operacao, status_registro, inseridoPor, qemInseriu, InseridoEm, modificadoPor, modificadoEM
    // and dataOperacao.
    static void openTeamHistory(vetra::db::Query &query, int district, int leader);
};

} // namespace vetra::collars
