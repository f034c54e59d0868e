/*
 * Builds the insert, delete and select statements of each participation table from its name, key
 * column and choice columns, so vaccinations and courses share one code path. save() is the
 * writer: under a transaction and the table lock it reads who already has a row and refuses the
 * walk if any tick's listed state no longer matches. It then inserts or deletes only where a tick
 * differs. insertRow numbers new rows through insertWithNextKey, seeded from the caller's
 * lowestFree, with up to codeAttempts keys tried on a clash.
 */
#include "shell/records/StaffParticipations.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/LockTable.h"
#include "platform/db/NextKey.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vetra::shell {

namespace {

// Two workstations ticking at once may take the same number; far fewer than this ever do.
constexpr int codeAttempts = 25;

// For vaccinations this gives "CodVacina = :pCodVacina and Ano = :pAno"; bindChoice binds the same
// p-prefixed names, so choice must list its values in choiceColumns order.
QString choiceCondition(const ParticipationTable &table)
{
    QStringList terms;
    for (const QString &column : table.choiceColumns)
        terms << column + QStringLiteral(" = :p") + column;
    return terms.join(QStringLiteral(" and "));
}

void bindChoice(vetra::db::Query &q, const ParticipationTable &table, const QVariantList &choice)
{
    for (int i = 0; i < table.choiceColumns.size(); ++i)
        q.bind(QStringLiteral("p") + table.choiceColumns.at(i), choice.value(i));
}

void insertRow(vetra::db::Database &db, const ParticipationTable &table, const StaffParticipations::Person &person,
               const QVariantList &choice, const std::function<qint64()> &lowestFree)
{
    // Columns and placeholders come from one list, so the n-th value lines up with the n-th
    // column; for courses: CodUsuarioCurso, cdauxsan, nridedis, CodCurso.
    QStringList columns{table.keyColumn, QStringLiteral("cdauxsan"), QStringLiteral("nridedis")};
    columns << table.choiceColumns;
    QStringList params;
    for (const QString &c : columns)
        params << QStringLiteral(":p") + c;
    // The first number tried is the lowest free one; a clash moves on to the next.
    vetra::db::insertWithNextKey(
        db, table.name, {}, [&] { return lowestFree() - 1; },
        [&](qint64 key) {
            vetra::db::Query q(db);
            q.add(QStringLiteral("insert into ") + table.name + QStringLiteral(" (") + columns.join(QStringLiteral(", "))
                  + QStringLiteral(")"));
            q.add(QStringLiteral("values (") + params.join(QStringLiteral(", ")) + QStringLiteral(")"));
            // Each bind name is "p" plus the column, matching the ":p" placeholders built above
            // (e.g. pCodUsuarioCurso); cdauxsan and nridedis therefore bind in lower case here.
            q.bind(QStringLiteral("p") + table.keyColumn, key);
            q.bind(QStringLiteral("pcdauxsan"), person.first);
            q.bind(QStringLiteral("pnridedis"), person.second);
            bindChoice(q, table, choice);
            q.exec();
        },
        codeAttempts);
}

void deleteRows(vetra::db::Database &db, const ParticipationTable &table, const StaffParticipations::Person &person,
                const QVariantList &choice)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("delete from ") + table.name);
    // Removes every row of the person for this choice, duplicates included, while the person's
    // rows for other choices stay.
    q.add(QStringLiteral("where cdauxsan = :pCdauxsan and nridedis = :pNridedis and ") + choiceCondition(table));
    q.bind(QStringLiteral("pCdauxsan"), person.first);
    q.bind(QStringLiteral("pNridedis"), person.second);
    bindChoice(q, table, choice);
    q.exec();
}

} // namespace

ParticipationTable StaffParticipations::vaccinations()
{
    return {QStringLiteral("UsuarioVacina"), QStringLiteral("CodUsuarioVacina"),
            {QStringLiteral("CodVacina"), QStringLiteral("Ano")}};
}

ParticipationTable StaffParticipations::courses()
{
    return {QStringLiteral("UsuarioCurso"), QStringLiteral("CodUsuarioCurso"), {QStringLiteral("CodCurso")}};
}

void StaffParticipations::selectVaccines(vetra::db::Query &query)
{
    query.setSql(QStringLiteral("select CodVacina, Nome from Vacina order by Nome"));
}

void StaffParticipations::selectCourses(vetra::db::Query &query)
{
    query.setSql(QStringLiteral("select CodCurso, Nome from Curso order by Nome"));
}

QSet<StaffParticipations::Person> StaffParticipations::peopleWithRows(vetra::db::Database &db,
                                                                     const ParticipationTable &table, int district,
                                                                     const QVariantList &choice)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select cdauxsan, nridedis from ") + table.name);
    q.add(QStringLiteral("where nridedis = :pNridedis and ") + choiceCondition(table));
    q.bind(QStringLiteral("pNridedis"), district);
    bindChoice(q, table, choice);
    q.open();
    QSet<Person> people;
    // A person with several rows for the choice counts once in the set.
    for (int r = 0; r < q.recordCount(); ++r)
        people.insert({q.value(r, 0).toInt(), q.value(r, 1).toInt()});
    return people;
}

qint64 StaffParticipations::lowestFreeCode(vetra::db::Database &db, const ParticipationTable &table)
{
    const QString &t = table.name;
    const QString &k = table.keyColumn;
    vetra::db::Query q(db);
    // Example: keys 0, 1, 2, 5 give 3, the smallest key+1 that is not itself a key; keys 1, 2 give
    // 0 because 0 is unused; an empty table gives 0. Negative keys are ignored by a >= 0.
    q.add(QStringLiteral("select case when not exists (select 1 from %1 where %2 = 0) then 0").arg(t, k));
    q.add(QStringLiteral("else (select min(a.%2 + 1) from %1 a where a.%2 >= 0").arg(t, k));
    q.add(QStringLiteral("and not exists (select 1 from %1 b where b.%2 = a.%2 + 1)) end as valor").arg(t, k));
    q.open();
    return q.field(QStringLiteral("valor")).asInt64();
}

void StaffParticipations::save(vetra::db::Database &db, const ParticipationTable &table, int district,
                               const QVariantList &choice, const QList<Tick> &ticks,
                               const std::function<qint64()> &lowestFree)
{
    vetra::db::Transaction tx(db);
    // A second workstation walking the same table waits, so rows and free codes are read after
    // its save, not before.
    vetra::db::lockTable(db, table.name);
    const QSet<Person> existing = peopleWithRows(db, table, district, choice);
    // The walk writes every person of the list as shown: one another user ticked or unticked
    // since the list was read would be overwritten.
    for (const Tick &tick : ticks) {
        // Every tick is checked before any write, so a refusal writes nothing. Example:
        // listedTicked true but no row now means another user removed it since the list was read.
        if (existing.contains(tick.person) != tick.listedTicked)
            throw vetra::db::DbError::rowChanged(db.alias(), table.name);
    }
    // A tick that matches the stored state, ticked with a row or unticked without, writes nothing.
    for (const Tick &tick : ticks) {
        if (tick.ticked && !existing.contains(tick.person))
            insertRow(db, table, tick.person, choice, lowestFree);
        else if (!tick.ticked && existing.contains(tick.person))
            deleteRows(db, table, tick.person, choice);
    }
    tx.commit();
}

} // namespace vetra::shell
