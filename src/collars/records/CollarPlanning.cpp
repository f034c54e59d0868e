/*
 * Reads and writes the team level of the collar flow: planning rows (coleira_planejamento_equipe)
 * that hand a district allotment's collars to a team or take them back, and bank rows
 * (coleira_banco) for returns and for transfers between districts. The reads list the allotments
 * that have collars not yet given to teams, and sum the ready counts of a team for each operation.
 * They also count the collars used, by size, from the zk740041/zk740042 bulletin rows. Each write
 * runs in one locking Transaction, takes its time from the server, and gets its keys from
 * insertWithNextKey, which is given the table's highest key. A release first moves the allotment's
 * team count with a guarded relative update, and excluding a release moves it back.
 */
#include "collars/records/CollarPlanning.h"

#include "platform/db/AsRead.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/NextKey.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <cmath>

namespace vetra::collars {

namespace {

using vetra::db::Query;

const QString planningTable = QStringLiteral("coleira_planejamento_equipe");
const QString bankTable = QStringLiteral("coleira_banco");

int roundHalfEven(double value)
{
    return int(std::nearbyint(value)); // the default rounding mode rounds halves to even
}

// Builds "select max(column) from table" for the key functions given to insertWithNextKey.
qint64 highest(vetra::db::Database &db, const QString &table, const QString &column)
{
    return vetra::db::readHighestKey(db, QStringLiteral("select max(") + column + QStringLiteral(") from ") + table);
}

// Reads every record by field name, so it works for any statement that starts with
// allotmentSelect. The batch number and maker are trimmed for display.
std::vector<PlanningAllotment> allotments(Query &q)
{
    std::vector<PlanningAllotment> out;
    for (int r = 0; r < q.recordCount(); ++r) {
        const auto v = [&](const char *f) { return q.value(r, q.fieldIndex(QString::fromLatin1(f))); };
        out.push_back({v("Id_Coleira_Distrito").toLongLong(), v("Id_Coleira_Lote").toLongLong(), v("qtd").toInt(),
                       v("Numero_Lote").toString().trimmed(), v("Fabricante").toString().trimmed()});
    }
    return out;
}

// The inner joins leave out any allotment with no link row or no batch. qtd is what the allotment
// still holds for teams: for example, 200 allotted with 150 given to teams gives 50. Callers
// append their own where and order by clauses.
const QString allotmentSelect = QStringLiteral(
    "select coldis.Id_Coleira_Distrito, col.Id_Coleira_Lote, "
    "(coldis.Quantidade_Coleira - coldis.Qt_Coleira_despencada_equipe) as qtd, col.Numero_Lote, col.Fabricante "
    "from Coleira_Lote_Coleira_Distrito lcd "
    "join Coleira_Distrito coldis on (coldis.Id_Coleira_Distrito = lcd.Id_Coleira_Distrito) "
    "join coleira_lote col on (col.Id_Coleira_Lote = lcd.id_coleira_lote)");

// Sums of the three ready counts of rows of table, as Collars; the values of the conditions by name.
Collars readySums(vetra::db::Database &db, const QString &table, const QString &where, const QVariantMap &params)
{
    Query q(db);
    q.add(QStringLiteral("select sum(Qt_Coleira_Pequena_Pronta) as p, sum(Qt_Coleira_Media_Pronta) as m, "
                         "sum(Qt_Coleira_Grande_Pronta) as g from ")
          + table);
    // The where text is inserted as given, and every entry of params is bound by name, so each key
    // must match a :name that the condition uses.
    q.add(QStringLiteral("where ") + where);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bind(it.key(), it.value());
    q.open();
    return {q.field(QStringLiteral("p")).asInt(), q.field(QStringLiteral("m")).asInt(), q.field(QStringLiteral("g")).asInt()};
}

// The column list and the parameter list both come from the same QVariantMap in the same order,
// and each parameter carries its column's name, so every value lands in its own column.
void insertRow(vetra::db::Database &db, const QString &table, const QVariantMap &values)
{
    Query q(db);
    QStringList params;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        params << QLatin1Char(':') + it.key();
    q.setSql(QStringLiteral("insert into ") + table + QStringLiteral(" (") + values.keys().join(QStringLiteral(", "))
             + QStringLiteral(") values (") + params.join(QStringLiteral(", ")) + QLatin1Char(')'));
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
}

// A return or loss row of the planning table: no planned quantities, the counts negated.
QVariantMap givenBackRow(const TeamGiveBack &g, const QString &operation, const QDateTime &now)
{
    // The ready counts are negated so that a summed column drops by what was given back. For
    // example, 4 small returned writes -4 to Qt_Coleira_Pequena_Pronta. Qt_Coleira is 0, so
    // excludePlanningRow gives nothing back to the allotment for these rows.
    return {{QStringLiteral("Id_Coleira_Distrito"), g.allotment},
            {QStringLiteral("cdauxsan"), g.team},
            {QStringLiteral("nridedis"), g.district},
            {QStringLiteral("Qt_Coleira"), 0},
            {QStringLiteral("Qt_Coleiro_Grande"), 0},
            {QStringLiteral("Qt_Coleira_Media"), 0},
            {QStringLiteral("Qt_Coleira_Pequena"), 0},
            {QStringLiteral("Qt_Coleira_Grande_Pronta"), -g.counts.large},
            {QStringLiteral("Qt_Coleira_Media_Pronta"), -g.counts.medium},
            {QStringLiteral("Qt_Coleira_Pequena_Pronta"), -g.counts.small},
            {QStringLiteral("Status_Registro"), QStringLiteral("ATIVO")},
            {QStringLiteral("Data_Leberacao"), now},
            {QStringLiteral("Operacao"), operation},
            {QStringLiteral("Id_Coleira_Lote"), g.batch},
            {QStringLiteral("InseridoPor"), g.insertedBy},
            {QStringLiteral("InseridoEm"), now}};
}

// row is taken by value, so adding the key does not touch the caller's map. The proposed base is
// highest + step - 1: with a highest key of 120, step 1 proposes 120 and step 2 proposes 121.
qint64 insertPlanningRow(vetra::db::Database &db, QVariantMap row, int step)
{
    return vetra::db::insertWithNextKey(
        db, planningTable, {},
        [&] { return highest(db, planningTable, QStringLiteral("Id_Coleira_Planejamento_Equipe")) + step - 1; },
        [&](qint64 key) {
            row.insert(QStringLiteral("Id_Coleira_Planejamento_Equipe"), key);
            insertRow(db, planningTable, row);
        });
}

} // namespace

// For 100 collars: large = round(5.0) = 5, medium = round(95 × 0.4) = 38, kept even, and small =
// 100 - 5 - 38 = 57. The ready counts are then {114, 57, 5}. For 10 collars, large is 0 because
// 0.5 rounds to even, medium is 4 and small is 6.
PlanningSplit suggestPlanningSplit(int quantity)
{
    PlanningSplit s;
    // Zero or a negative quantity returns the split as default-constructed.
    if (quantity <= 0)
        return s;
    s.large = roundHalfEven(quantity * 0.05);
    // The /2*2 pair drops an odd medium to the even number below it (39 gives 38), so medium*3/2
    // below is exact. The leftover collar then goes to small.
    s.medium = roundHalfEven((quantity - s.large) * 0.4) / 2 * 2;
    s.small = quantity - s.large - s.medium;
    s.ready = {s.small * 2, s.medium * 3 / 2, s.large};
    return s;
}

// Undoes the ready multipliers with integer division: {114, 57, 5} gives 57 + 19×2 + 5 = 100. Odd
// leftovers are dropped, so 5 small count as 2.
int largeCollarsNeeded(const Collars &ready)
{
    return ready.small / 2 + ready.medium / 3 * 2 + ready.large;
}

// For example "QT.:50, LOTE:" followed by the trimmed batch number, then ", FABRIC.:" and the
// maker.
QString PlanningAllotment::itemText() const
{
    return QStringLiteral("QT.:") + QString::number(unplanned) + QStringLiteral(", LOTE:") + batchNumber
        + QStringLiteral(", FABRIC.:") + maker;
}

// Only allotments that still have collars for teams are listed, and both the allotment and its
// batch must be active. The single :pativo value serves both conditions.
std::vector<PlanningAllotment> planningBatchList(vetra::db::Database &db, int district)
{
    Query q(db);
    q.add(allotmentSelect);
    q.add(QStringLiteral("where (coldis.Quantidade_Coleira - coldis.Qt_Coleira_despencada_equipe) > 0"));
    q.add(QStringLiteral("and coldis.CodDistrito = :pdistrito and coldis.Status_Registro = :pativo "
                         "and col.Status_Registro = :pativo"));
    q.add(QStringLiteral("order by coldis.Id_Coleira_Distrito"));
    q.bind(QStringLiteral("pdistrito"), district);
    q.bind(QStringLiteral("pativo"), QStringLiteral("ATIVO"));
    q.open();
    return allotments(q);
}

// Has no remainder filter and does not check the batch's status, so an allotment that has been
// fully given out is still listed while the team has an active planning row on it.
std::vector<PlanningAllotment> teamAllotments(vetra::db::Database &db, int district, int team)
{
    Query q(db);
    q.add(allotmentSelect);
    q.add(QStringLiteral("where coldis.CodDistrito = :pdistrito and coldis.Status_Registro = :pativo"));
    q.add(QStringLiteral("and coldis.Id_Coleira_Distrito in (select pla.Id_Coleira_Distrito from "
                         "coleira_planejamento_equipe pla where pla.nridedis = :pdistrito and pla.cdauxsan = :pteam "
                         "and pla.Status_Registro = :pativo)"));
    q.add(QStringLiteral("order by coldis.Id_Coleira_Distrito"));
    q.bind(QStringLiteral("pdistrito"), district);
    q.bind(QStringLiteral("pteam"), team);
    q.bind(QStringLiteral("pativo"), QStringLiteral("ATIVO"));
    q.open();
    return allotments(q);
}

// The params map is reused, and each insert of poperacao replaces the previous value. The
// deliveries and losses are read from the planning rows and the returns from the bank rows. abs()
// turns the negated counts into positive figures.
TeamPlanningFigures teamPlanningFigures(vetra::db::Database &db, int district, int team, int numInca)
{
    const QString teamRows = QStringLiteral("nridedis = :pdistrito and cdauxsan = :pteam and Status_Registro = :pativo "
                                            "and Operacao = :poperacao");
    QVariantMap params{{QStringLiteral("pdistrito"), district},
                       {QStringLiteral("pteam"), team},
                       {QStringLiteral("pativo"), QStringLiteral("ATIVO")}};
    TeamPlanningFigures f;
    params.insert(QStringLiteral("poperacao"), QStringLiteral("Recebida"));
    f.delivered = readySums(db, planningTable, teamRows, params);
    params.insert(QStringLiteral("poperacao"), QStringLiteral("Devolucao"));
    // recordTeamReturn writes a Devolucao row to both tables, so summing only the bank rows counts
    // each return once.
    f.returned = readySums(db, bankTable, teamRows, params).abs();
    // Losses are written to the planning rows alone.
    params.insert(QStringLiteral("poperacao"), QStringLiteral("Perdida"));
    f.lost = readySums(db, planningTable, teamRows, params).abs();

    Query q(db);
    q.add(QStringLiteral("select seg.tamanhoColeira, count(*) as valor from zk740042 seg"));
    q.add(QStringLiteral("join zk740041 bol on (bol.numinca = seg.numinca and bol.numdistrito = seg.numdistrito "
                         "and bol.numboletim = seg.numboletim)"));
    q.add(QStringLiteral("where bol.numsuperv = :pteam and bol.numdistrito = :pdistrito and bol.numinca = :pnuminca"));
    q.add(QStringLiteral("group by seg.tamanhoColeira"));
    q.bind(QStringLiteral("pteam"), team);
    q.bind(QStringLiteral("pdistrito"), district);
    q.bind(QStringLiteral("pnuminca"), numInca);
    q.open();
    for (int r = 0; r < q.recordCount(); ++r) {
        // Sizes that collarSize does not recognise are skipped, so their count is added to no
        // size.
        if (const auto size = collarSize(q.value(r, 0)))
            f.used.of(*size) += q.value(r, 1).toInt();
    }
    return f;
}

// Builds one text block per figure, each with the small, medium and large counts on separate
// lines. The last block holds the remaining collars, computed by f.remaining().
QString teamPlanningMemo(const TeamPlanningFigures &f, const QString &scope, const QString &team)
{
    const auto sizes = [](const Collars &c) {
        return QStringLiteral("Pequena..: ") + QString::number(c.small) + QLatin1Char('\n') + QStringLiteral("Média....: ")
            + QString::number(c.medium) + QLatin1Char('\n') + QStringLiteral("Grande....: ") + QString::number(c.large)
            + QLatin1Char('\n');
    };
    return QStringLiteral("* Dados de todo ") + scope + QLatin1Char('\n') + QStringLiteral("* Equipe: ") + team
        + QLatin1Char('\n') + QStringLiteral("* Quant. de coleiras entregues.\n") + sizes(f.delivered)
        + QStringLiteral("* Quant. de coleiras devolvidas:\n") + sizes(f.returned)
        + QStringLiteral("* Quant. de coleiras perdidas:\n") + sizes(f.lost)
        + QStringLiteral("* Quant. de coleiras utilizadas:\n") + sizes(f.used)
        + QStringLiteral("* Quant. de coleiras remanecentes.\n") + sizes(f.remaining());
}

// Returns the active row of the team with the highest key, whatever its operation, or nullopt when
// the team has none. The allotment and batch are returned as read.
std::optional<PlanningRow> latestPlanningRow(vetra::db::Database &db, int district, int team)
{
    Query q(db);
    q.add(QStringLiteral("select Id_Coleira_Planejamento_Equipe, Id_Coleira_Distrito, Id_Coleira_Lote "
                         "from coleira_planejamento_equipe"));
    q.add(QStringLiteral("where nridedis = :pdistrito and cdauxsan = :pteam and Status_Registro = :pativo"));
    q.add(QStringLiteral("order by Id_Coleira_Planejamento_Equipe desc"));
    q.add(QStringLiteral("limit 1"));
    q.bind(QStringLiteral("pdistrito"), district);
    q.bind(QStringLiteral("pteam"), team);
    q.bind(QStringLiteral("pativo"), QStringLiteral("ATIVO"));
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return PlanningRow{q.field(0).asInt64(), q.field(1).asVariant(), q.field(2).asVariant()};
}

// The planning row gets its key first, and the bank row stores that key in
// Id_Coleira_Planejamento_Equipe. Both rows share one server timestamp. The bank copy replaces the
// negated counts with the positive ones and adds the current district. Rolling back the
// transaction leaves neither row.
qint64 recordTeamReturn(vetra::db::Database &db, const TeamGiveBack &g)
{
    vetra::db::Transaction tx(db, vetra::db::Transaction::takesLocks);
    const QDateTime now = db.serverNow();
    const qint64 planning = insertPlanningRow(db, givenBackRow(g, QStringLiteral("Devolucao"), now), 1);
    QVariantMap bank = givenBackRow(g, QStringLiteral("Devolucao"), now);
    bank.insert(QStringLiteral("Id_Coleira_Planejamento_Equipe"), planning);
    bank.insert(QStringLiteral("Qt_Coleira_Grande_Pronta"), g.counts.large);
    bank.insert(QStringLiteral("Qt_Coleira_Media_Pronta"), g.counts.medium);
    bank.insert(QStringLiteral("Qt_Coleira_Pequena_Pronta"), g.counts.small);
    bank.insert(QStringLiteral("CodDistritoAtrual"), g.district);
    vetra::db::insertWithNextKey(
        db, bankTable, {}, [&] { return highest(db, bankTable, QStringLiteral("id_coleira_banco")); },
        [&](qint64 key) {
            bank.insert(QStringLiteral("id_coleira_banco"), key);
            insertRow(db, bankTable, bank);
        });
    tx.commit();
    return planning;
}

// Moving 10 small from district 3 to district 5 writes -10 on district 3 (debit) and +10 on
// district 5 (credit). Only the credit row records the current and previous districts. The release
// date is stored at midnight. Both keys are returned, the debit first.
std::pair<qint64, qint64> recordBankTransfer(vetra::db::Database &db, const BankTransfer &t)
{
    vetra::db::Transaction tx(db, vetra::db::Transaction::takesLocks);
    const QDateTime now = db.serverNow();
    const auto insert = [&](const QString &operation, int district, const Collars &counts, bool credit) {
        QVariantMap row{{QStringLiteral("nridedis"), district},
                        {QStringLiteral("Qt_Coleira_Grande_Pronta"), counts.large},
                        {QStringLiteral("Qt_Coleira_Media_Pronta"), counts.medium},
                        {QStringLiteral("Qt_Coleira_Pequena_Pronta"), counts.small},
                        {QStringLiteral("Status_Registro"), QStringLiteral("ATIVO")},
                        {QStringLiteral("Data_Leberacao"), QDateTime(t.released, QTime(0, 0))},
                        {QStringLiteral("Operacao"), operation},
                        {QStringLiteral("InseridoPor"), t.insertedBy},
                        {QStringLiteral("InseridoEm"), now}};
        if (credit) {
            row.insert(QStringLiteral("CodDistritoAtrual"), t.toDistrict);
            row.insert(QStringLiteral("CodDistritoAnterior"), t.fromDistrict);
        }
        // Keeps the key that the insert callback actually used, so the caller gets the key under
        // which each row was written.
        qint64 written = 0;
        vetra::db::insertWithNextKey(
            db, bankTable, {}, [&] { return highest(db, bankTable, QStringLiteral("id_coleira_banco")); },
            [&](qint64 key) {
                row.insert(QStringLiteral("id_coleira_banco"), key);
                insertRow(db, bankTable, row);
                written = key;
            });
        return written;
    };
    const Collars debit{-t.counts.small, -t.counts.medium, -t.counts.large};
    const qint64 debitKey = insert(QStringLiteral("Trans. distrito debito"), t.fromDistrict, debit, false);
    const qint64 creditKey = insert(QStringLiteral("Trans. distrito credito"), t.toDistrict, t.counts, true);
    tx.commit();
    return {debitKey, creditKey};
}

// Unlike a return, a loss is written only to the planning table, and its key proposal uses step 2.
qint64 recordTeamLoss(vetra::db::Database &db, const TeamGiveBack &g)
{
    vetra::db::Transaction tx(db, vetra::db::Transaction::takesLocks);
    const QDateTime now = db.serverNow();
    const qint64 key = insertPlanningRow(db, givenBackRow(g, QStringLiteral("Perdida"), now), 2);
    tx.commit();
    return key;
}

// The guarded update runs before anything is inserted. exec() reports the rows it changed, and any
// count other than 1 throws before commit. For example, with 100 allotted and 70 already given to
// teams, a release of 40 finds only 30 left, changes no row and is refused.
qint64 recordTeamRelease(vetra::db::Database &db, const TeamRelease &r)
{
    vetra::db::Transaction tx(db, vetra::db::Transaction::takesLocks);
    Query move(db);
    move.setSql(QStringLiteral("update Coleira_Distrito set Qt_Coleira_despencada_equipe = Qt_Coleira_despencada_equipe + :pq "
                               "where Id_Coleira_Distrito = :pallotment and Status_Registro = :pativo "
                               "and Quantidade_Coleira - Qt_Coleira_despencada_equipe >= :pq"));
    move.bind(QStringLiteral("pq"), r.quantity);
    move.bind(QStringLiteral("pallotment"), r.allotment);
    move.bind(QStringLiteral("pativo"), QStringLiteral("ATIVO"));
    if (move.exec() != 1)
        throw PlanningRefused("the allotment has not the collars the release asks for");
    const QDateTime now = db.serverNow();
    const qint64 key = insertPlanningRow(db,
                                         {{QStringLiteral("Id_Coleira_Distrito"), r.allotment},
                                          {QStringLiteral("cdauxsan"), r.team},
                                          {QStringLiteral("nridedis"), r.district},
                                          {QStringLiteral("Qt_Coleira"), r.quantity},
                                          {QStringLiteral("Qt_Coleiro_Grande"), r.split.large},
                                          {QStringLiteral("Qt_Coleira_Media"), r.split.medium},
                                          {QStringLiteral("Qt_Coleira_Pequena"), r.split.small},
                                          {QStringLiteral("Qt_Coleira_Grande_Pronta"), r.split.ready.large},
                                          {QStringLiteral("Qt_Coleira_Media_Pronta"), r.split.ready.medium},
                                          {QStringLiteral("Qt_Coleira_Pequena_Pronta"), r.split.ready.small},
                                          {QStringLiteral("Status_Registro"), QStringLiteral("ATIVO")},
                                          {QStringLiteral("Data_Leberacao"), r.released.startOfDay()},
                                          {QStringLiteral("Operacao"), QStringLiteral("Recebida")},
                                          {QStringLiteral("Id_Coleira_Lote"), r.batch},
                                          {QStringLiteral("InseridoPor"), r.insertedBy},
                                          {QStringLiteral("InseridoEm"), now}},
                                         1);
    tx.commit();
    return key;
}

// The planning row is marked before the allotment's count moves, so a row already excluded by
// another user is caught by check before anything is given back. Return and loss rows carry a
// Qt_Coleira of 0, so excluding them leaves the allotment unchanged.
void excludePlanningRow(vetra::db::Database &db, qint64 key)
{
    vetra::db::Transaction tx(db, vetra::db::Transaction::takesLocks);
    Query row(db);
    row.setSql(QStringLiteral("select Id_Coleira_Distrito, Qt_Coleira from coleira_planejamento_equipe "
                              "where Id_Coleira_Planejamento_Equipe = :pkey"));
    row.bind(QStringLiteral("pkey"), key);
    row.open();
    // A row that is missing counts as changed by another user.
    if (row.isEmpty())
        throw vetra::db::DbError::rowChanged(db.alias(), row.sql());
    const QVariant allotment = row.field(0).asVariant();
    const int quantity = row.field(1).asInt();
    Query mark(db);
    mark.setSql(QStringLiteral("update coleira_planejamento_equipe set Status_Registro = :pinativo "
                               "where Id_Coleira_Planejamento_Equipe = :pkey and Status_Registro = :pativo"));
    mark.bind(QStringLiteral("pinativo"), QStringLiteral("INATIVO"));
    mark.bind(QStringLiteral("pkey"), key);
    mark.bind(QStringLiteral("pativo"), QStringLiteral("ATIVO"));
    // A planning row changes only from active to inactive: still active is the row as listed.
    vetra::db::AsRead::check(mark.exec(), mark);
    Query back(db);
    back.setSql(QStringLiteral("update Coleira_Distrito set Qt_Coleira_despencada_equipe = Qt_Coleira_despencada_equipe - :pq "
                               "where Id_Coleira_Distrito = :pallotment"));
    back.bind(QStringLiteral("pq"), quantity);
    back.bind(QStringLiteral("pallotment"), allotment);
    back.exec();
    tx.commit();
}

// The district and the active status are always required. The team and the dates are added only
// when set. The start is taken from the beginning of its day and the end up to 23:59 of its day.
void planningFilterConditions(const PlanningFilter &filter, int district, QStringList &conditions, QVariantMap &params)
{
    conditions << QStringLiteral("pla.nridedis = :pdistrito") << QStringLiteral("pla.Status_Registro = :pativo");
    params.insert(QStringLiteral("pdistrito"), district);
    params.insert(QStringLiteral("pativo"), QStringLiteral("ATIVO"));
    if (filter.team) {
        conditions << QStringLiteral("pla.cdauxsan = :pteam");
        params.insert(QStringLiteral("pteam"), *filter.team);
    }
    if (filter.start) {
        conditions << QStringLiteral("pla.Data_Leberacao >= :pinicio");
        params.insert(QStringLiteral("pinicio"), filter.start->startOfDay());
    }
    if (filter.end) {
        conditions << QStringLiteral("pla.Data_Leberacao <= :pfim");
        params.insert(QStringLiteral("pfim"), QDateTime(*filter.end, QTime(23, 59)));
    }
}

// An empty orderBy sorts by key, and any other text is placed in the statement as given. The left
// join keeps planning rows whose team has no zk740006 row, and their nmauxsan is then empty.
void openPlanningRows(db::Query &query, const PlanningFilter &filter, int district, const QString &orderBy)
{
    QStringList conditions;
    QVariantMap params;
    planningFilterConditions(filter, district, conditions, params);
    query.clear();
    query.add(QStringLiteral("select pla.Id_Coleira_Planejamento_Equipe, pla.cdauxsan, upper(eq.nmauxsan) as nmauxsan, "
                             "pla.Operacao, pla.Data_Leberacao, pla.Qt_Coleira, pla.Qt_Coleira_Pequena_Pronta, "
                             "pla.Qt_Coleira_Media_Pronta, pla.Qt_Coleira_Grande_Pronta, pla.Id_Coleira_Distrito, "
                             "pla.Qt_Coleiro_Grande, pla.Qt_Coleira_Media, pla.Qt_Coleira_Pequena"));
    query.add(QStringLiteral("from coleira_planejamento_equipe pla "
                             "left join zk740006 eq on (eq.cdauxsan = pla.cdauxsan and eq.nridedis = pla.nridedis)"));
    query.add(QStringLiteral("where ") + conditions.join(QStringLiteral(" and ")));
    query.add(QStringLiteral("order by ") + (orderBy.isEmpty() ? QStringLiteral("pla.Id_Coleira_Planejamento_Equipe") : orderBy));
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        query.bind(it.key(), it.value());
    query.open();
}

} // namespace vetra::collars
