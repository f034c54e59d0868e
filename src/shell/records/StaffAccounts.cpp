/*
 * Queries and updates on the staff table zk740006, whose rows are keyed by district (nridedis) and
 * code (cdauxsan). Controle E marks a row as excluded and Bloqueado 1 as blocked; excludeAgent
 * only sets the mark, so each query chooses whether to see such rows. Some methods open their own
 * Query and answer values; others fill a query the caller owns or answer SQL lines for it to
 * complete. Writes that must match a row as read go through an AsRead, which storedPassword can
 * fill for changePassword.
 */
#include "shell/records/StaffAccounts.h"

#include "platform/db/AsRead.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace vetra::shell {

using vetra::db::Query;

namespace {

// Shared by centralRows and districtRows, which select the same columns except Controle, so
// Controle is read only when present and stays empty otherwise. cdauxsan is kept both as text and
// as the int code.
QList<StaffAccounts::LoginRow> loginRows(Query &q)
{
    QList<StaffAccounts::LoginRow> rows;
    for (q.first(); !q.eof(); q.next()) {
        StaffAccounts::LoginRow row;
        row.tpvinsan = q.field(QStringLiteral("tpvinsan")).asString();
        row.cdatisan = q.field(QStringLiteral("cdatisan")).asString();
        row.cdauxsan = q.field(QStringLiteral("cdauxsan")).asString();
        row.code = q.field(QStringLiteral("cdauxsan")).asInt();
        row.nmauxsan = q.field(QStringLiteral("nmauxsan")).asString();
        row.nridedis = q.field(QStringLiteral("nridedis")).asString();
        row.bloqueado = q.field(QStringLiteral("Bloqueado")).asString();
        if (q.fieldIndex(QStringLiteral("Controle")) >= 0)
            row.controle = q.field(QStringLiteral("Controle")).asString();
        row.codUsuarioGrupo = q.field(QStringLiteral("CodUsuarioGrupo")).asString();
        row.cdsensan = q.field(QStringLiteral("cdsensan")).asString();
        rows.append(row);
    }
    return rows;
}

} // namespace

bool StaffAccounts::codeTaken(vetra::db::Database &db, int code)
{
    Query q(db);
    // Any district: a code used in one district is taken for all, as lowestFreeCode also counts
    // across districts.
    q.setSql(QStringLiteral("select 1 from zk740006 where cdauxsan = :pcod"));
    q.bind(QStringLiteral("pcod"), code);
    q.open();
    return !q.isEmpty();
}

void StaffAccounts::insertDeploymentAccount(vetra::db::Database &db, const DeploymentAccount &a)
{
    Query user(db);
    // pnome fills both nmauxsan and Nome; Controle A and Bloqueado 0 make the account active and
    // unblocked.
    user.setSql(QStringLiteral("insert into zk740006 (cdauxsan, nmauxsan, Nome, tpvinsan, nridedis, Distrito, cdatisan, "
                               "cdsensan, Controle, Bloqueado, CodUsuarioGrupo, InseridoEm) values (:pcod, :pnome, "
                               ":pnome, :pvinculo, :pdistrito, :punidade, :pperfil, :psenha, 'A', '0', :pgrupo, :pem)"));
    user.bind(QStringLiteral("pcod"), a.cdauxsan);
    user.bind(QStringLiteral("pnome"), a.nmauxsan);
    user.bind(QStringLiteral("pvinculo"), a.tpvinsan);
    user.bind(QStringLiteral("pdistrito"), a.nridedis);
    user.bind(QStringLiteral("punidade"), a.distrito);
    user.bind(QStringLiteral("pperfil"), a.cdatisan);
    user.bind(QStringLiteral("psenha"), a.passwordHash);
    user.bind(QStringLiteral("pgrupo"), a.group);
    user.bind(QStringLiteral("pem"), a.insertedAt);
    user.exec();
}

// Only the text: the caller binds pNridedis and StrParam and runs it.
QStringList StaffAccounts::loginLookupLines()
{
    return {QStringLiteral("select nmauxsan,cdauxsan,nridedis,tpvinsan,Cdatisan from zk740006"),
            QStringLiteral("where nridedis = :pNridedis and cdauxsan = :StrParam")};
}

std::optional<QString> StaffAccounts::storedPassword(vetra::db::Database &db, int district, int code,
                                                    vetra::db::AsRead *asRead)
{
    Query q(db);
    q.setSql(QStringLiteral("select cdsensan from zk740006 where nridedis = :pNridedis and cdauxsan = :pCdauxsan"));
    q.bind(QStringLiteral("pNridedis"), district);
    q.bind(QStringLiteral("pCdauxsan"), code);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    // With asRead, the row's cdsensan is recorded so changePassword can run its update against the
    // row as read here.
    if (asRead)
        *asRead = vetra::db::AsRead::fromCurrentRow(q, {QStringLiteral("cdsensan")});
    return q.field(QStringLiteral("cdsensan")).asString();
}

void StaffAccounts::openLoginList(vetra::db::Query &q, int district)
{
    q.close();
    q.clear();
    // Names come back upper-cased and sorted, equal names by code.
    q.add(QStringLiteral(" select cdauxsan,cdatisan, upper(nmauxsan)as nmauxsan, nridedis, Bloqueado, Distrito, Controle, tpvinsan from zk740006"));
    // Excluded and blocked accounts are left out; so are rows with a null Controle or Bloqueado,
    // since these comparisons are not true for null, unlike the COALESCE tests further down.
    q.add(QStringLiteral(" where controle <> 'E'  and"));
    q.add(QStringLiteral(" nridedis = :pnridedis "));
    q.add(QStringLiteral(" and Bloqueado <> '1' "));
    q.add(QStringLiteral(" order by nmauxsan, cdauxsan "));
    q.bind(QStringLiteral("pnridedis"), district);
    q.open();
}

QList<StaffAccounts::LoginRow> StaffAccounts::centralRows(vetra::db::Database &db, int code)
{
    Query q(db);
    q.add(QStringLiteral("select tpvinsan,cdatisan,cdauxsan,nmauxsan,nridedis,Bloqueado,Controle,CodUsuarioGrupo,cdsensan from zk740006"));
    // District 0 fixed and no Controle filter: excluded rows come back too, with Controle selected
    // so the caller can tell them apart.
    q.add(QStringLiteral("where cdauxsan = :pCdauxsan and nridedis = 0"));
    q.bind(QStringLiteral("pCdauxsan"), code);
    q.open();
    return loginRows(q);
}

QList<StaffAccounts::LoginRow> StaffAccounts::districtRows(vetra::db::Database &db, int code, int district)
{
    Query q(db);
    q.add(QStringLiteral("select tpvinsan,cdatisan,cdauxsan,nmauxsan,nridedis,Bloqueado,CodUsuarioGrupo,cdsensan from zk740006"));
    q.add(QStringLiteral("where cdauxsan = :pCdauxsan and nridedis = :pnridedis"));
    // Excluded rows are filtered here, so Controle is not selected and loginRows leaves it empty.
    q.add(QStringLiteral(" and Controle <> 'E'"));
    q.bind(QStringLiteral("pCdauxsan"), code);
    q.bind(QStringLiteral("pnridedis"), district);
    q.open();
    return loginRows(q);
}

void StaffAccounts::changePassword(vetra::db::Database &db, int code, int district, const QString &passwordHash,
                                   const vetra::db::AsRead &asRead)
{
    Query update(db);
    update.add(QStringLiteral("update zk740006 set cdsensan = :pSenha"));
    update.add(QStringLiteral("where cdauxsan = :pCdauxsan and nridedis = :pNridedis"));
    update.bind(QStringLiteral("pSenha"), passwordHash);
    update.bind(QStringLiteral("pCdauxsan"), code);
    update.bind(QStringLiteral("pNridedis"), district);
    asRead.exec(update);
}

std::optional<int> StaffAccounts::unitOf(vetra::db::Database &db, int code, int district)
{
    Query q(db);
    q.add(QStringLiteral("select Distrito from zk740006"));
    q.add(QStringLiteral("where cdauxsan = :pCdauxsan and nridedis = :pNridedis"));
    q.bind(QStringLiteral("pCdauxsan"), code);
    q.bind(QStringLiteral("pNridedis"), district);
    q.open();
    // No row answers nullopt; a null Distrito answers 0, as QVariant::toInt gives for null.
    if (q.isEmpty())
        return std::nullopt;
    return q.value(0, 0).toInt();
}

bool StaffAccounts::taken(vetra::db::Database &db, UniqueColumn column, const QString &value, int district)
{
    // The column name comes from this fixed pair only.
    const QString name = column == UniqueColumn::FullName ? QStringLiteral("Nome") : QStringLiteral("nmauxsan");
    Query q(db);
    // The match ignores case and skips excluded rows and other districts; a null Controle counts
    // as A, so that row is seen.
    q.add(QStringLiteral("select ") + name + QStringLiteral(" from zk740006"));
    q.add(QStringLiteral("where upper(") + name + QStringLiteral(") = upper(:pvalor)"));
    q.add(QStringLiteral("and COALESCE(Controle, 'A') <> 'E' and nridedis = :pnridedis"));
    q.bind(QStringLiteral("pvalor"), value);
    q.bind(QStringLiteral("pnridedis"), district);
    q.open();
    return !q.isEmpty();
}

qint64 StaffAccounts::lowestFreeCode(vetra::db::Database &db)
{
    Query q(db);
    // Codes 1, 2 and 4 give 3: code 1 exists, and of the codes whose successor is free (2 and 4)
    // the smallest successor is 3. An empty table, or one without code 1, gives 1. Codes below 1
    // are ignored and all districts count.
    q.add(QStringLiteral("select case when not exists (select 1 from zk740006 where cdauxsan = 1) then 1"));
    q.add(QStringLiteral("else (select min(a.cdauxsan + 1) from zk740006 a where a.cdauxsan >= 1"));
    q.add(QStringLiteral("and not exists (select 1 from zk740006 b where b.cdauxsan = a.cdauxsan + 1)) end as valor"));
    q.open();
    return q.field(QStringLiteral("valor")).asInt64();
}

void StaffAccounts::openDistrictStaff(vetra::db::Query &q, const QVariant &district)
{
    // Every row of the district, excluded and blocked ones included, with Controle and Bloqueado
    // to show their state.
    q.close();
    q.clear();
    q.add(QStringLiteral("select cdauxsan, Nome, cdatisan, Bloqueado, Controle"));
    q.add(QStringLiteral("from zk740006"));
    q.add(QStringLiteral("where nridedis = :pnridedis"));
    q.add(QStringLiteral("order by cdauxsan"));
    q.bind(QStringLiteral("pnridedis"), district);
    q.open();
}

QList<StaffAccounts::ListedPerson> StaffAccounts::activeStaff(vetra::db::Database &db, int district)
{
    Query q(db);
    q.add(QStringLiteral("select cdauxsan, nridedis, Nome, Apelido from zk740006"));
    // Controle must be exactly A: unlike the COALESCE queries, a null Controle is left out.
    q.add(QStringLiteral("where nridedis = :pNridedis and Controle = :pControle"));
    q.add(QStringLiteral("order by Nome, cdauxsan"));
    q.bind(QStringLiteral("pNridedis"), district);
    q.bind(QStringLiteral("pControle"), QStringLiteral("A"));
    q.open();
    QList<ListedPerson> people;
    people.reserve(q.recordCount());
    for (int r = 0; r < q.recordCount(); ++r)
        people.append({q.value(r, 0).toInt(), q.value(r, 1).toInt(), q.value(r, 2).toString(), q.value(r, 3).toString()});
    return people;
}

QStringList StaffAccounts::searchLines()
{
    // Ends with where 1=1 so the caller can append and-conditions freely; searchOrder gives the
    // matching order by.
    return {QStringLiteral("select a.cdauxsan, upper(a.nmauxsan) as nmauxsan, "
                           "trim(substr(b.Descricao, 7, 20)) as distrito"),
            QStringLiteral("from zk740006 a"), QStringLiteral("left join distrito b on (a.nridedis = b.codJVX)"),
            QStringLiteral("where 1=1")};
}

QString StaffAccounts::searchOrder()
{
    return QStringLiteral("a.nridedis, a.cdauxsan");
}

QStringList StaffAccounts::agentLookupLines(bool byName)
{
    QStringList lines{QStringLiteral("select nmauxsan,cdauxsan,nridedis,tpvinsan,cdatisan from zk740006")};
    if (byName) {
        // The C++ literal yields ESCAPE '\' in SQL, so the caller can escape % and _ in StrParam
        // with a backslash. The name lookup is ordered; the code lookup is not.
        lines << QStringLiteral("where nridedis = :pnridedis and UPPER(nmauxsan) like UPPER(:StrParam) ESCAPE '\\'");
        lines << QStringLiteral("and COALESCE(Controle, 'A') <> 'E'");
        lines << QStringLiteral("order by nmauxsan");
    } else {
        lines << QStringLiteral("where nridedis = :pnridedis and cdauxsan = :StrParam");
        lines << QStringLiteral("and COALESCE(Controle, 'A') <> 'E'");
    }
    return lines;
}

std::optional<StaffAccounts::Member> StaffAccounts::member(vetra::db::Database &db, int district, const QVariant &code)
{
    Query q(db);
    q.add(QStringLiteral("select nmauxsan, Controle from zk740006"));
    q.add(QStringLiteral("where nridedis = :pnridedis and cdauxsan = :pcdauxsan"));
    q.bind(QStringLiteral("pnridedis"), district);
    q.bind(QStringLiteral("pcdauxsan"), code);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return Member{q.field(0).asString().trimmed(), q.field(1).asString().trimmed()};
}

std::optional<QString> StaffAccounts::agentProfile(vetra::db::Database &db, int district, int code)
{
    Query q(db);
    q.add(QStringLiteral("select cdatisan from ZK740006"));
    // nullopt both when there is no row and when the row is excluded.
    q.add(QStringLiteral("where nridedis = :pnridedis and cdauxsan = :pCdauxsan and COALESCE(Controle, 'A') <> 'E'"));
    q.bind(QStringLiteral("pnridedis"), district);
    q.bind(QStringLiteral("pCdauxsan"), code);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return q.field(QStringLiteral("cdatisan")).asString();
}

void StaffAccounts::insertAgent(vetra::db::Database &db, const Agent &agent)
{
    Query q(db);
    // Nome, Distrito, CodUsuarioGrupo and InseridoEm are not written here, unlike
    // insertDeploymentAccount.
    q.add(QStringLiteral("insert into ZK740006 (nridedis,cdauxsan,nmauxsan,tpvinsan,cdatisan,cdsensan,Controle,Bloqueado)"));
    q.add(QStringLiteral("values (:pnridedis,:pCdauxsan,:pNmauxsan,:pTpvinsan,:pCdatisan,:pcdsensan,:pControle,:pBloqueado)"));
    q.bind(QStringLiteral("pnridedis"), agent.nridedis);
    q.bind(QStringLiteral("pCdauxsan"), agent.cdauxsan);
    q.bind(QStringLiteral("pNmauxsan"), agent.nmauxsan);
    q.bind(QStringLiteral("pTpvinsan"), agent.tpvinsan);
    q.bind(QStringLiteral("pCdatisan"), agent.cdatisan);
    q.bind(QStringLiteral("pcdsensan"), agent.passwordHash);
    // Active and not blocked, so the new agent reaches the login list.
    q.bind(QStringLiteral("pControle"), QStringLiteral("A"));
    q.bind(QStringLiteral("pBloqueado"), QStringLiteral("0"));
    q.exec();
}

void StaffAccounts::updateAgent(vetra::db::Database &db, const Agent &agent, const vetra::db::AsRead &asRead)
{
    // An empty hash keeps the stored password: the set clause and its bind are added under the
    // same test, so they stay paired.
    const bool newPassword = !agent.passwordHash.isEmpty();
    Query q(db);
    q.add(QStringLiteral("update ZK740006 set nmauxsan = :pNmauxsan,"));
    q.add(QStringLiteral("tpvinsan = :ptpvinsan,cdatisan = :pcdatisan"));
    if (newPassword)
        q.add(QStringLiteral(",cdsensan = :pcdsensan"));
    // Matched by district and code only; Controle is neither checked nor changed.
    q.add(QStringLiteral("where nridedis = :pnridedis and cdauxsan = :pCdauxsan"));
    q.bind(QStringLiteral("pNmauxsan"), agent.nmauxsan);
    q.bind(QStringLiteral("ptpvinsan"), agent.tpvinsan);
    q.bind(QStringLiteral("pcdatisan"), agent.cdatisan);
    if (newPassword)
        q.bind(QStringLiteral("pcdsensan"), agent.passwordHash);
    q.bind(QStringLiteral("pnridedis"), agent.nridedis);
    q.bind(QStringLiteral("pCdauxsan"), agent.cdauxsan);
    asRead.exec(q);
}

void StaffAccounts::excludeAgent(vetra::db::Database &db, int district, int code, const vetra::db::AsRead &asRead)
{
    Query q(db);
    // The row stays with Controle E: the login list, district rows, lookups and name checks skip
    // it, while codeTaken and lowestFreeCode still count its code.
    q.add(QStringLiteral("update ZK740006 set Controle = :pControle"));
    q.add(QStringLiteral("where nridedis = :pnridedis and cdauxsan = :pCdauxsan"));
    q.bind(QStringLiteral("pControle"), QStringLiteral("E"));
    q.bind(QStringLiteral("pnridedis"), district);
    q.bind(QStringLiteral("pCdauxsan"), code);
    asRead.exec(q);
}

void StaffAccounts::selectCode(vetra::db::Query &query, int code)
{
    // Adds to the caller's query without clearing or opening it; the match spans all districts.
    query.add(QStringLiteral("select nridedis, cdauxsan from ZK740006 where cdauxsan = :pCdauxsan"));
    query.bind(QStringLiteral("pCdauxsan"), code);
}

void StaffAccounts::selectAgent(vetra::db::Query &query, int district, int code)
{
    // As in selectCode, lines and binds only; excluded rows are left out, and a null Controle
    // counts as active.
    query.add(QStringLiteral("select nridedis, cdauxsan, nmauxsan, tpvinsan, cdatisan from ZK740006"));
    query.add(QStringLiteral("where nridedis = :pnridedis and cdauxsan = :pCdauxsan and COALESCE(Controle, 'A') <> 'E'"));
    query.bind(QStringLiteral("pnridedis"), district);
    query.bind(QStringLiteral("pCdauxsan"), code);
}

} // namespace vetra::shell
