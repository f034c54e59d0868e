// What the program itself wrote, as the database layer notes it: the table and columns of each
// insert, update and delete a connection ran, on both engines; what a holder of a row asks of it;
// and a busy database's engine error told in the program's own words.

#include "ScratchTable.h"
#include "support/TestDatabase.h"

#include "platform/db/DbError.h"
#include "platform/db/OwnWrites.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

using namespace vetra::db;

namespace own_writes_test {

TEST(OwnWrites, EachWritingStatementNamesItsTableAndTheColumnsItSets)
{
    const struct
    {
        const char *sql;
        const char *table;
        QStringList columns;
    } cases[] = {
        {"update zk740051 set ModificadoPor = :puser, ModificadiEm = :pnow where numbole = :n", "zk740051",
         {QStringLiteral("modificadopor"), QStringLiteral("modificadiem")}},
        {"UPDATE t SET a = coalesce(:a, a), b = (select max(x) from y where z = 1) WHERE k = :k", "t",
         {QStringLiteral("a"), QStringLiteral("b")}},
        {"update stock set n = n - :k, txt = 'a, where' where id = 1", "stock", {QStringLiteral("n"), QStringLiteral("txt")}},
        {"update zsci.rua set nome = :n", "zsci.rua", {QStringLiteral("nome")}},
        {"  insert into zk740052 (seqbole, numbole) values (:s, :n)", "zk740052", {}},
        {"delete from zk740052 where numbole = 1", "zk740052", {}},
        {"select * from zk740051", "", {}},
        {"select nextval('x')", "", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        const OwnWrites::Write w = OwnWrites::parse(QString::fromLatin1(c.sql));
        EXPECT_EQ(w.table, QString::fromLatin1(c.table));
        EXPECT_EQ(w.columns, c.columns);
    }
    EXPECT_EQ(OwnWrites::tablesOf(QStringLiteral("select a.x from zk740042 a inner join zk740041 b on (a.k = b.k) where 1=1")),
              (QStringList{QStringLiteral("zk740042"), QStringLiteral("zk740041")}));
}

class OwnWritesDb : public vetra::test::DbTest
{
};

// The connection notes what it wrote, once it was written; another connection's writes are not
// this one's; a holder asks whether a table was written between two serials and whether the
// columns that changed are all the program's there.
TEST_P(OwnWritesDb, TheConnectionNotesWhatItWroteAndAHolderAsksAboutItsRead)
{
    vetra::test::createVacina(db());
    vetra::test::insertVacina(db(), 1, QStringLiteral("RAIVA"));
    const quint64 read = OwnWrites::serial();
    EXPECT_FALSE(OwnWrites::wrote(read, OwnWrites::serial(), db().alias(), {QStringLiteral("tstVacina")}));

    QList<OwnWrites::Write> seen;
    const OwnWrites::Listener listener([&](const OwnWrites::Write &w) { seen << w; });
    Database other(QStringLiteral("WorkstationB"), testDb().params());
    Query b(other);
    b.setSql(QStringLiteral("update tstVacina set Descricao = 'B' where CodVacina = 1"));
    b.exec();
    EXPECT_FALSE(OwnWrites::wrote(read, OwnWrites::serial(), db().alias(), {QStringLiteral("tstVacina")}));

    Query a(db());
    a.setSql(QStringLiteral("update tstVacina set Nome = :n, Dose = 2 where CodVacina = 1"));
    a.bind(QStringLiteral("n"), QStringLiteral("RAIVA 2"));
    a.exec();
    // A failed statement wrote nothing.
    Query failing(db());
    failing.setSql(QStringLiteral("update tstVacina set Ativo = 1 where nada = 1"));
    EXPECT_THROW(failing.exec(), DbError);

    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen.at(0).alias, QStringLiteral("workstationb"));
    EXPECT_EQ(seen.at(1).table, QStringLiteral("tstvacina"));
    const quint64 now = OwnWrites::serial();
    EXPECT_TRUE(OwnWrites::wrote(read, now, db().alias(), {QStringLiteral("TSTVACINA")}));
    EXPECT_FALSE(OwnWrites::wrote(read, now, db().alias(), {QStringLiteral("outra")}));
    EXPECT_FALSE(OwnWrites::wrote(now, now, db().alias(), {QStringLiteral("tstVacina")}));
    // Up to B's write only: nothing of the program's.
    EXPECT_FALSE(OwnWrites::wrote(read, read + 1, db().alias(), {QStringLiteral("tstVacina")}));
    EXPECT_TRUE(OwnWrites::covers(read, now, db().alias(), {QStringLiteral("tstVacina")}, {QStringLiteral("Nome"), QStringLiteral("dose")}));
    // Descricao was B's: not the program's.
    EXPECT_FALSE(OwnWrites::covers(read, now, db().alias(), {QStringLiteral("tstVacina")}, {QStringLiteral("Nome"), QStringLiteral("Descricao")}));

    // A delete or an insert counts for every column.
    const quint64 beforeDelete = OwnWrites::serial();
    Query d(db());
    d.setSql(QStringLiteral("delete from tstVacina where CodVacina = 1"));
    d.exec();
    EXPECT_TRUE(OwnWrites::covers(beforeDelete, OwnWrites::serial(), db().alias(), {QStringLiteral("tstVacina")}, {QStringLiteral("Descricao")}));
    EXPECT_FALSE(OwnWrites::covers(read, beforeDelete, db().alias(), {QStringLiteral("tstVacina")}, {QStringLiteral("Descricao")}));
}

INSTANTIATE_TEST_SUITE_P(Engines, OwnWritesDb, vetra::test::allEngines(), vetra::test::engineName);

// SQLite busy and locked, PostgreSQL's lock timeout, serialization failure and deadlock are told in
// the program's language and counted as a failed action; other engine errors keep their text.
TEST(BusyDatabase, EngineCodesOfABusyDatabaseAreToldInPortuguese)
{
    const QString busy = QStringLiteral("O banco de dados está em uso por outra estação. Tente novamente.");
    for (const char *code : {"5", "6", "261", "517", "773", "262", "55P03", "40001", "40P01"}) {
        SCOPED_TRACE(code);
        const DbError e(QStringLiteral("Vetra_ZPDR"), QString::fromLatin1(code), QStringLiteral("database is locked"), {});
        EXPECT_TRUE(e.isBusy());
        EXPECT_EQ(e.message(), busy);
        EXPECT_EQ(saveFailureText(e, QStringLiteral("Erro ao gravar!")), busy);
    }
    EXPECT_TRUE(DbError::isServerFailureText(busy));
    for (const char *code : {"2067", "19", "23505", "1", ""}) {
        SCOPED_TRACE(code);
        const DbError e(QStringLiteral("Vetra_ZPDR"), QString::fromLatin1(code), QStringLiteral("engine text"), {});
        EXPECT_FALSE(e.isBusy());
        EXPECT_EQ(e.message(), QStringLiteral("engine text"));
    }
}

// A write that meets the embedded database held by another program fails busy once the wait runs
// out, writes nothing, and goes through once the other lets go.
TEST(BusyDatabase, ALockedSqliteDatabaseFailsBusyAndWorksOnceFree)
{
    const std::unique_ptr<vetra::test::TestDatabase> t = vetra::test::TestDatabase::sqlite();
    Database &db = t->db();
    vetra::test::createVacina(db);
    Database holder(QStringLiteral("OutroPrograma"), db.params());
    holder.execDirect(QStringLiteral("BEGIN IMMEDIATE"));
    db.execDirect(QStringLiteral("PRAGMA busy_timeout = 100"));
    try {
        Transaction tx(db);
        vetra::test::insertVacina(db, 1, QStringLiteral("RAIVA"));
        tx.commit();
        ADD_FAILURE() << "written under another program's lock";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.isBusy()) << e.details().toStdString();
    }
    holder.execDirect(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(vetra::test::countRows(db, QStringLiteral("select count(*) from tstVacina")), 0);
    vetra::test::insertVacina(db, 1, QStringLiteral("RAIVA"));
    EXPECT_EQ(vetra::test::countRows(db, QStringLiteral("select count(*) from tstVacina")), 1);
}

} // namespace own_writes_test
