// Query: parameters, types, cursor, fields and cached-update editing, on both engines.

#include "ScratchTable.h"
#include "support/TestDatabase.h"

#include "platform/db/FieldValue.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace vetra::db;
using vetra::test::countRows;
using vetra::test::createVacina;
using vetra::test::insertVacina;

namespace {

// Fixture run once per engine; the base SetUp must run first so db() is usable before tstVacina is
// created.
class DbQuery : public vetra::test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        createVacina(db());
    }

    // Rows of tstVacina as "cod:nome", in key order, read afresh from the database.
    QStringList rows()
    {
        // A separate Query reads what is stored, not the cache of the query under test.
        Query q(db());
        q.setSql(QStringLiteral("select CodVacina, Nome from tstVacina order by CodVacina"));
        q.open();
        QStringList out;
        // eof() turns true only when next() is called on the last row, so the loop reads every
        // row, the last included.
        for (; !q.eof(); q.next())
            out << q.field(QStringLiteral("CodVacina")).asString() + QLatin1Char(':') + q.field(QStringLiteral("Nome")).asString();
        return out;
    }

    // The register screens' query: all rows, update statements keyed by the old key.
    void prepareRegister(Query &q)
    {
        // Modify and delete are keyed by :OLD_CodVacina, the key as read, so a row whose key was
        // edited can still be found; open() comes after all four statements are set.
        q.setSql(QStringLiteral("select * from tstVacina order by CodVacina"));
        q.setInsertSql(QStringLiteral("insert into tstVacina (CodVacina, Nome, Descricao, Validade) "
                                      "values (:CodVacina, :Nome, :Descricao, :Validade)"));
        q.setModifySql(QStringLiteral("update tstVacina set CodVacina = :CodVacina, Nome = :Nome, Descricao = :Descricao, "
                                      "Validade = :Validade where CodVacina = :OLD_CodVacina"));
        q.setDeleteSql(QStringLiteral("delete from tstVacina where CodVacina = :OLD_CodVacina"));
        q.open();
    }
};

TEST_P(DbQuery, BindsTextNumbersDatesAndNulls)
{
    // The value mixes a quote, an accented capital, LIKE wildcards, text shaped like a parameter,
    // a comment marker and a semicolon; bound as a value it must come back unchanged.
    const QString awkward = QStringLiteral("D'Ávila 100% _x_ :nome -- ;");
    Query ins(db());
    // add() builds the statement from pieces; the two calls form one insert.
    ins.add(QStringLiteral("insert into tstVacina (CodVacina, Nome, Descricao, Validade, InseridoEm, Dose, Ativo)"));
    // :nome appears twice, so one bind fills both Nome and Descricao.
    ins.add(QStringLiteral("values (:cod, :nome, :nome, :validade, :em, :dose, :ativo)"));
    // Names are accepted with or without the colon and in any case: ":cod", "NOME", "validade".
    ins.bind(QStringLiteral(":cod"), qint64(5));
    ins.bind(QStringLiteral("NOME"), awkward);
    ins.bind(QStringLiteral("validade"), QDate(2024, 2, 29));
    // A null that still carries the QDateTime type.
    ins.bind(QStringLiteral("em"), QVariant(QMetaType::fromType<QDateTime>())); // typed null
    ins.bind(QStringLiteral("dose"), 8.25);
    ins.bind(QStringLiteral("ativo"), true);
    // exec() returns the number of rows affected.
    EXPECT_EQ(ins.exec(), 1);

    Query q(db());
    // :n is used twice and needs a single bind.
    q.setSql(QStringLiteral("select * from tstVacina where Nome = :n and Descricao = :n and Validade = :d and InseridoEm is null"));
    q.bind(QStringLiteral("n"), awkward);
    q.bind(QStringLiteral("d"), QDate(2024, 2, 29));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field(QStringLiteral("codvacina")).asInt64(), 5);
    EXPECT_EQ(q.field(QStringLiteral("NOME")).asString(), awkward);
    EXPECT_EQ(q.field(QStringLiteral("Descricao")).asString(), awkward);
    EXPECT_TRUE(q.field(QStringLiteral("InseridoEm")).isNull());
    EXPECT_EQ(q.field(QStringLiteral("InseridoEm")).asString(), QString());
    EXPECT_DOUBLE_EQ(q.field(QStringLiteral("Dose")).asDouble(), 8.25);
    // Text conversion uses a comma as decimal separator: 8.25 becomes "8,25".
    EXPECT_EQ(q.field(QStringLiteral("Dose")).asString(), QStringLiteral("8,25"));
    // The bound true is read back as 1 and as true.
    EXPECT_EQ(q.field(QStringLiteral("Ativo")).asInt(), 1);
    EXPECT_TRUE(q.field(QStringLiteral("Ativo")).asBool());

    // A literal that looks like a parameter stays a literal.
    Query lit(db());
    // The quoted ':nome' is not a parameter, so binding only cod is enough to open.
    lit.setSql(QStringLiteral("select ':nome' as a, Nome from tstVacina where CodVacina = :cod"));
    lit.bind(QStringLiteral("cod"), 5);
    lit.open();
    EXPECT_EQ(lit.field(QStringLiteral("a")).asString(), QStringLiteral(":nome"));
}

TEST_P(DbQuery, NullsAfterValuesInTheSameColumnStayNull)
{
    Query ins(db());
    // One statement is bound and run again for each row.
    ins.setSql(QStringLiteral("insert into tstVacina (CodVacina, Nome, Descricao, Validade, InseridoEm, Dose) "
                              "values (:c, :n, :d, :v, :t, :dose)"));
    // The second row passes untyped nulls where the first passed a date, a date-time, text and a
    // double; they must reach the table as nulls, not as the earlier row's values.
    const QList<QVariantList> rows{
        {1, QStringLiteral("UM"), QStringLiteral("primeira"), QDate(2024, 1, 2), QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)), 1.5},
        {2, QStringLiteral("DOIS"), QVariant(), QVariant(), QVariant(), QVariant()},
    };
    for (const QVariantList &r : rows) {
        ins.bind(QStringLiteral("c"), r[0]);
        ins.bind(QStringLiteral("n"), r[1]);
        ins.bind(QStringLiteral("d"), r[2]);
        ins.bind(QStringLiteral("v"), r[3]);
        ins.bind(QStringLiteral("t"), r[4]);
        ins.bind(QStringLiteral("dose"), r[5]);
        ins.exec();
    }
    Query q(db());
    q.setSql(QStringLiteral("select Descricao, Validade, InseridoEm, Dose from tstVacina order by CodVacina"));
    q.open();
    // First row: all four columns filled.
    for (int c = 0; c < q.fieldCount(); ++c)
        EXPECT_FALSE(q.field(c).isNull()) << q.fieldNames().at(c).toStdString();
    // Second row: every column null and read as an empty string.
    q.next();
    for (int c = 0; c < q.fieldCount(); ++c) {
        EXPECT_TRUE(q.field(c).isNull()) << q.fieldNames().at(c).toStdString();
        EXPECT_EQ(q.field(c).asString(), QString());
    }
}

TEST_P(DbQuery, ParameterMistakesAreReported)
{
    Query q(db());
    q.setSql(QStringLiteral("select * from tstVacina where CodVacina = :cod and Nome = :nome"));
    // An unknown parameter name throws at bind time, before any open.
    EXPECT_THROW(q.bind(QStringLiteral("codigo"), 1), DbError);
    q.bind(QStringLiteral("cod"), 1);
    EXPECT_THROW(q.open(), DbError); // :nome has no value
    q.bind(QStringLiteral("nome"), QStringLiteral("X"));
    EXPECT_NO_THROW(q.open());
    // New SQL forgets the old values.
    q.setSql(QStringLiteral("select * from tstVacina where CodVacina = :cod"));
    // Changing the SQL closes the query.
    EXPECT_FALSE(q.isOpen());
    // The new statement needs :cod bound again.
    EXPECT_THROW(q.open(), DbError);
}

TEST_P(DbQuery, DatesAndDateTimesRoundTrip)
{
    const QDate date(2024, 2, 29);
    const QDateTime stamp(QDate(2023, 12, 31), QTime(23, 59, 58, 640)); // milliseconds are not kept
    Query ins(db());
    ins.setSql(QStringLiteral("insert into tstVacina (CodVacina, Nome, Validade, InseridoEm) values (1, 'A', :d, :t)"));
    ins.bind(QStringLiteral("d"), date);
    ins.bind(QStringLiteral("t"), stamp);
    ins.exec();

    Query q(db());
    q.setSql(QStringLiteral("select Validade, InseridoEm, CAST(Validade AS VARCHAR(30)) as dtexto, "
                            "CAST(InseridoEm AS VARCHAR(30)) as ttexto from tstVacina where InseridoEm >= :desde"));
    // The date-time parameter is used in a comparison, so it must reach the engine in a form it
    // compares as a date-time.
    q.bind(QStringLiteral("desde"), QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58)));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    // Each column comes back typed as QDate or QDateTime on both engines.
    EXPECT_EQ(q.field(QStringLiteral("Validade")).asVariant().metaType().id(), QMetaType::QDate);
    EXPECT_EQ(q.field(QStringLiteral("Validade")).asDate(), date);
    // Text form is day/month/year, with HH:MM:SS added for date-times.
    EXPECT_EQ(q.field(QStringLiteral("Validade")).asString(), QStringLiteral("29/02/2024"));
    EXPECT_EQ(q.field(QStringLiteral("InseridoEm")).asVariant().metaType().id(), QMetaType::QDateTime);
    EXPECT_EQ(q.field(QStringLiteral("InseridoEm")).asDateTime(), QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58)));
    EXPECT_EQ(q.field(QStringLiteral("InseridoEm")).asString(), QStringLiteral("31/12/2023 23:59:58"));
    // What the engine stored: ISO text with a space, no 'T', no fraction, no time-zone shift.
    EXPECT_EQ(q.field(QStringLiteral("dtexto")).asString(), QStringLiteral("2024-02-29"));
    EXPECT_EQ(q.field(QStringLiteral("ttexto")).asString(), QStringLiteral("2023-12-31 23:59:58"));
    // Text that only looks like a date keeps being text, but converts on request.
    EXPECT_EQ(q.field(QStringLiteral("dtexto")).asDate(), date);
}

TEST_P(DbQuery, CaseBlindSearchWithAccentedCapitals)
{
    // The names mix accented capitals (Ã, Á), lower case and unaccented spellings.
    const QStringList names{QStringLiteral("JOÃO DA SILVA"), QStringLiteral("joana"), QStringLiteral("João"),
                            QStringLiteral("Joao"), QStringLiteral("ÁLVARO")};
    for (int i = 0; i < names.size(); ++i)
        insertVacina(db(), i + 1, names[i]);
    // Expected names are in key order. "jo_o" finds "João" and "Joao" because _ takes one letter,
    // ã or a; "JOAO" finds only "Joao" and "alvaro" finds nothing, since accents are not folded,
    // only case.
    const QList<std::pair<QString, QStringList>> cases{
        {QStringLiteral("joão%"), {QStringLiteral("JOÃO DA SILVA"), QStringLiteral("João")}},
        {QStringLiteral("JOAO"), {QStringLiteral("Joao")}},
        {QStringLiteral("jo_o"), {QStringLiteral("João"), QStringLiteral("Joao")}},
        {QStringLiteral("%lva%"), {QStringLiteral("JOÃO DA SILVA"), QStringLiteral("ÁLVARO")}},
        {QStringLiteral("álvaro"), {QStringLiteral("ÁLVARO")}},
        {QStringLiteral("alvaro"), {}},
    };
    Query q(db());
    // UPPER on both sides makes the search blind to case only if the engine upper-cases accented
    // letters; "álvaro" finding "ÁLVARO" checks that.
    q.setSql(QStringLiteral("select Nome from tstVacina where UPPER(Nome) LIKE UPPER(:p) order by CodVacina"));
    for (const auto &[pattern, expected] : cases) {
        // The same query is bound again and reopened for each pattern, without a new setSql.
        q.bind(QStringLiteral("p"), pattern);
        q.open();
        QStringList found;
        for (; !q.eof(); q.next())
            found << q.field(QStringLiteral("nome")).asString();
        EXPECT_EQ(found, expected) << pattern.toStdString();
    }
}

TEST_P(DbQuery, CursorMovesFreelyOverTheCachedRows)
{
    for (int i = 1; i <= 4; ++i)
        insertVacina(db(), i * 10, QStringLiteral("Vacina %1").arg(i));
    Query q(db());
    q.setSql(QStringLiteral("select CodVacina, Nome from tstVacina order by CodVacina"));
    // Attached before open so every cursor move is counted.
    QSignalSpy scrolls(&q, &Query::afterScroll);
    q.open();
    EXPECT_EQ(q.recordCount(), 4);
    // After open the cursor is on the first row: bof() is true and recNo() counts from 1, while
    // row() counts from 0.
    EXPECT_TRUE(q.bof());
    EXPECT_FALSE(q.eof());
    EXPECT_EQ(q.recNo(), 1);
    EXPECT_EQ(q.fieldNames().size(), 2);
    EXPECT_EQ(q.fieldIndex(QStringLiteral("NOME")), 1);
    // An unknown name gives -1 from fieldIndex() but throws from field().
    EXPECT_EQ(q.fieldIndex(QStringLiteral("outro")), -1);
    EXPECT_THROW(q.field(QStringLiteral("outro")), DbError);

    // last() sets eof() while the cursor still sits on a valid row, key 40.
    q.last();
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.field(QStringLiteral("codvacina")).asInt(), 40);
    // next() on the last row keeps row 3 and eof().
    q.next();
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.row(), 3);
    q.prior();
    EXPECT_FALSE(q.eof());
    EXPECT_EQ(q.field(QStringLiteral("codvacina")).asInt(), 30);
    q.first();
    // prior() on the first row keeps row 0 and sets bof().
    q.prior();
    EXPECT_TRUE(q.bof());
    EXPECT_EQ(q.row(), 0);
    q.moveTo(2);
    EXPECT_EQ(q.field(QStringLiteral("codvacina")).asInt(), 30);
    // An index past the end leaves the cursor where it was, row 2.
    q.moveTo(9);
    EXPECT_EQ(q.row(), 2);

    // With CaseInsensitive, "vacina 2" finds "Vacina 2".
    EXPECT_TRUE(q.locate(QStringLiteral("nome"), QStringLiteral("vacina 2"), Query::CaseInsensitive));
    EXPECT_EQ(q.field(QStringLiteral("codvacina")).asInt(), 20);
    // The default match is exact and case-sensitive; a failed locate leaves the cursor on row 1.
    EXPECT_FALSE(q.locate(QStringLiteral("nome"), QStringLiteral("vacina 2")));
    EXPECT_EQ(q.row(), 1);
    EXPECT_TRUE(q.locate(QStringLiteral("Nome"), QStringLiteral("Vacina 4"), Query::PartialKey));
    EXPECT_EQ(q.row(), 3);
    // A numeric column is searched with an int value.
    EXPECT_TRUE(q.locate(QStringLiteral("CodVacina"), 10));
    EXPECT_EQ(q.row(), 0);
    // Only a lower bound is checked for the scroll notifications.
    EXPECT_GE(scrolls.count(), 8);

    // Reading the rows of an empty result.
    Query e(db());
    e.setSql(QStringLiteral("select Nome from tstVacina where 1 = 2"));
    e.open();
    // An empty result has bof() and eof() both true, recNo() 0, and fields read as empty strings
    // without throwing.
    EXPECT_TRUE(e.isEmpty());
    EXPECT_TRUE(e.bof());
    EXPECT_TRUE(e.eof());
    EXPECT_EQ(e.recNo(), 0);
    EXPECT_EQ(e.field(QStringLiteral("nome")).asString(), QString());
}

TEST_P(DbQuery, CachedUpdatesInsertModifyAndDeleteThroughOldKeys)
{
    insertVacina(db(), 1, QStringLiteral("UM"));
    insertVacina(db(), 2, QStringLiteral("DOIS"));
    insertVacina(db(), 3, QStringLiteral("TRES"));
    Query q(db());
    prepareRegister(q);

    // Index 1 is the row keyed 2.
    q.moveTo(1);
    q.edit();
    q.field(QStringLiteral("CodVacina")).setValue(20); // the key itself changes
    q.field(QStringLiteral("Nome")).setValue(QStringLiteral("VINTE"));
    q.field(QStringLiteral("Validade")).setValue(QDate(2025, 1, 31));
    q.post();
    // post() returns to Browse but writes nothing; the change waits in the pending log.
    EXPECT_EQ(q.state(), Query::State::Browse);

    q.moveTo(2);
    // Index 2 is "TRES"; it leaves the cache at once, so the count drops from 3 to 2.
    q.deleteRow();
    EXPECT_EQ(q.recordCount(), 2);

    q.append();
    EXPECT_EQ(q.state(), Query::State::Insert);
    q.field(QStringLiteral("CodVacina")).setValue(4);
    q.field(QStringLiteral("Nome")).setValue(QStringLiteral("QUATRO"));
    q.post();
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_EQ(q.field(QStringLiteral("nome")).asString(), QStringLiteral("QUATRO"));
    EXPECT_TRUE(q.hasPendingUpdates());
    EXPECT_EQ(rows(), QStringList({"1:UM", "2:DOIS", "3:TRES"})); // nothing written yet

    // applyUpdates runs the pending statements inside the caller's transaction; commitUpdates,
    // called after the commit, clears the log.
    Transaction tx(db());
    q.applyUpdates();
    tx.commit();
    q.commitUpdates();
    EXPECT_FALSE(q.hasPendingUpdates());
    // Key 2 became 20 through OLD_CodVacina = 2, key 3 was deleted and 4 inserted; the rows come
    // back in key order 1, 4, 20.
    EXPECT_EQ(rows(), QStringList({"1:UM", "4:QUATRO", "20:VINTE"}));

    Query check(db());
    check.setSql(QStringLiteral("select Validade from tstVacina where CodVacina = 20"));
    check.open();
    // field(0) reads by position.
    EXPECT_EQ(check.field(0).asDate(), QDate(2025, 1, 31));

    // The cache already holds the new key: a second change is keyed by 20, not 2.
    q.locate(QStringLiteral("codvacina"), 20);
    q.edit();
    q.field(QStringLiteral("Nome")).setValue(QStringLiteral("VINTE E UM"));
    q.post();
    q.applyUpdates(); // no transaction open: it takes its own and clears the log
    EXPECT_FALSE(q.hasPendingUpdates());
    EXPECT_EQ(rows(), QStringList({"1:UM", "4:QUATRO", "20:VINTE E UM"}));
}

TEST_P(DbQuery, FailedApplyKeepsThePendingChangesAndTheTransaction)
{
    insertVacina(db(), 1, QStringLiteral("UM"));
    insertVacina(db(), 2, QStringLiteral("DOIS"));
    Query q(db());
    prepareRegister(q);
    q.edit();
    q.field(QStringLiteral("Nome")).setValue(QStringLiteral("UM ALTERADO"));
    q.post();
    q.append();
    q.field(QStringLiteral("CodVacina")).setValue(2); // taken
    q.field(QStringLiteral("Nome")).setValue(QStringLiteral("OUTRA"));
    // The log now holds an update of row 1 followed by an insert of key 2.
    q.post();

    Transaction tx(db());
    // The update of row 1 runs first, then the insert hits the existing key 2.
    try {
        q.applyUpdates();
        FAIL() << "the duplicate key went through";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.isKeyViolation());
    }
    // After the failure the log and the cache keep every change: 3 rows.
    EXPECT_TRUE(q.hasPendingUpdates());
    EXPECT_EQ(q.recordCount(), 3);
    // The change applied before the failure was undone with it.
    EXPECT_EQ(rows(), QStringList({"1:UM", "2:DOIS"}));

    // The user corrects the key and saves again in the same transaction.
    ASSERT_TRUE(q.locate(QStringLiteral("nome"), QStringLiteral("OUTRA")));
    q.edit();
    q.field(QStringLiteral("CodVacina")).setValue(3);
    q.post();
    // The transaction is still usable, and the second apply writes the whole log again, including
    // the row 1 update the failure had undone.
    q.applyUpdates();
    tx.commit();
    q.commitUpdates();
    EXPECT_EQ(rows(), QStringList({"1:UM ALTERADO", "2:DOIS", "3:OUTRA"}));
}

TEST_P(DbQuery, ChangeToARowAnotherWorkstationDeletedFails)
{
    insertVacina(db(), 1, QStringLiteral("UM"));
    Query q(db());
    prepareRegister(q);
    // Deleted behind the query's back, so the cache still holds row 1.
    db().execDirect(QStringLiteral("delete from tstVacina"));
    q.edit();
    q.field(QStringLiteral("Nome")).setValue(QStringLiteral("X"));
    q.post();
    try {
        // The update finds no row to change; this is reported as isRowChanged with the message
        // shown to the user.
        q.applyUpdates();
        ADD_FAILURE() << "the change was applied";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.isRowChanged()) << e.details().toStdString();
        EXPECT_EQ(e.message(), QStringLiteral("O registro foi alterado ou excluído por outro usuário. Atualize e tente novamente."));
    }
    EXPECT_TRUE(q.hasPendingUpdates());
    // With no caller transaction, applyUpdates took its own, and the failure leaves none open.
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(DbQuery, CancelUpdatesRestoresTheCache)
{
    insertVacina(db(), 1, QStringLiteral("UM"));
    insertVacina(db(), 2, QStringLiteral("DOIS"));
    Query q(db());
    prepareRegister(q);
    q.edit();
    q.field(QStringLiteral("Nome")).setValue(QStringLiteral("MUDOU"));
    q.post();
    // Moves to "DOIS", which is then deleted.
    q.next();
    q.deleteRow();
    q.append();
    q.field(QStringLiteral("CodVacina")).setValue(9);
    q.field(QStringLiteral("Nome")).setValue(QStringLiteral("NOVA"));
    q.post();
    // The edit, the delete and the insert are all dropped, and the cache returns to the rows as
    // read.
    q.cancelUpdates();
    EXPECT_FALSE(q.hasPendingUpdates());
    QStringList cache;
    // Walking the cache shows the restored rows.
    for (q.first(); !q.eof(); q.next())
        cache << q.field(QStringLiteral("nome")).asString();
    EXPECT_EQ(cache, QStringList({"UM", "DOIS"}));
}

TEST_P(DbQuery, EditingStatesHooksAndNotifications)
{
    insertVacina(db(), 1, QStringLiteral("UM"));
    Query q(db());
    prepareRegister(q);
    QSignalSpy states(&q, &Query::stateChanged);
    QSignalSpy changes(&q, &Query::dataChanged);

    // Outside Edit or Insert, writing a field throws.
    EXPECT_THROW(q.field(QStringLiteral("Nome")).setValue(QStringLiteral("X")), DbError); // browsing

    // Runs on each append and fills a default Descricao; this write is the first dataChanged
    // checked at the end.
    q.setOnNewRecord([](Query &self) { self.field(QStringLiteral("Descricao")).setValue(QStringLiteral("PADRÃO")); });
    // Throwing from the hook vetoes the post; the exception reaches the caller of post().
    q.setBeforePost([](Query &self) {
        if (self.field(QStringLiteral("Nome")).asString().trimmed().isEmpty())
            throw std::runtime_error("Falta informar o nome.");
    });
    q.append();
    EXPECT_EQ(q.field(QStringLiteral("descricao")).asString(), QStringLiteral("PADRÃO"));
    EXPECT_TRUE(q.field(QStringLiteral("nome")).isNull());
    // Moving away from a new row nobody typed into drops it.
    q.first();
    EXPECT_EQ(q.state(), Query::State::Browse);
    // The count is still 1, so the untouched new row was dropped.
    EXPECT_EQ(q.recordCount(), 1);

    q.append();
    q.field(QStringLiteral("CodVacina")).setValue(2);
    // Nome is still null and reads as empty, so the hook rejects the post and the row stays in
    // Insert.
    EXPECT_THROW(q.post(), std::runtime_error);
    EXPECT_EQ(q.state(), Query::State::Insert);
    q.field(QStringLiteral("Nome")).setValue(QStringLiteral("DOIS"));
    q.post();
    EXPECT_EQ(q.state(), Query::State::Browse);
    EXPECT_EQ(q.recordCount(), 2);

    q.edit();
    q.field(QStringLiteral("Nome")).setValue(QStringLiteral("ALTERADO"));
    // cancel() restores the values the row had before edit().
    q.cancel();
    EXPECT_EQ(q.field(QStringLiteral("Nome")).asString(), QStringLiteral("DOIS"));

    // append→Insert, first→Browse, append→Insert, post→Browse, edit→Edit, cancel→Browse makes six
    // state changes.
    EXPECT_GE(states.count(), 6);
    ASSERT_GE(changes.count(), 1);
    // The first change reported carries the column index of Descricao, the field set by the
    // new-record hook.
    EXPECT_EQ(changes.first().first().toInt(), q.fieldIndex(QStringLiteral("Descricao")));
}

TEST_P(DbQuery, InsertGoesBeforeTheCurrentRowAndDeleteOfAnUnsavedRowWritesNothing)
{
    insertVacina(db(), 1, QStringLiteral("UM"));
    insertVacina(db(), 2, QStringLiteral("DOIS"));
    Query q(db());
    prepareRegister(q);
    q.last();
    // insert() on the last row (index 1) places the new row before it, so "DOIS" moves to index 2.
    q.insert();
    q.field(QStringLiteral("CodVacina")).setValue(5);
    q.field(QStringLiteral("Nome")).setValue(QStringLiteral("CINCO"));
    q.post();
    EXPECT_EQ(q.row(), 1);
    EXPECT_EQ(q.value(2, q.fieldIndex(QStringLiteral("nome"))).toString(), QStringLiteral("DOIS"));
    // Deleting a row whose insert was never applied removes that insert from the log, so
    // applyUpdates below writes nothing.
    q.deleteRow();
    EXPECT_FALSE(q.hasPendingUpdates());
    q.applyUpdates();
    EXPECT_EQ(rows(), QStringList({"1:UM", "2:DOIS"}));
}

// The rows held are read again by their keys, not by the list's own statement: a list opened
// empty keeps the row added through it, a filtered one the rows it shows, each as now stored.
TEST_P(DbQuery, RowsReadAgainByKeyStayAsShownWithTheirValuesAsNowStored)
{
    const QString everyRow = QStringLiteral("select * from tstVacina");
    const QStringList key{QStringLiteral("CodVacina")};
    // Case 1: a list opened empty keeps row 7 added through it. Case 3: row 1 renamed "TX" now
    // matches 'T%' but is not added. Case 4: the current row 3 is deleted, so it leaves and the
    // cursor goes to 4.
    const struct
    {
        const char *list;    // the query's own statement
        int added;           // a row added through the query, 0 for none
        QList<int> shown;    // CodVacina of the rows held before
        int current;         // the row in front
        // Statement run directly between reading and reading again.
        const char *meanwhile;
        QList<int> after;    // CodVacina of the rows held after
        // CodVacina of the row in front after reading again.
        int currentAfter;
    } cases[] = {
        {"select * from tstVacina where 1=2", 7, {7}, 7,
         "update tstVacina set Nome = 'SETE NOVO', Validade = '2027-05-31' where CodVacina = 7", {7}, 7},
        {"select * from tstVacina where CodVacina in (1, 2, 3) order by CodVacina", 0, {1, 2, 3}, 2,
         "update tstVacina set Nome = 'DOIS NOVO', Validade = '2027-05-31' where CodVacina = 2", {1, 2, 3}, 2},
        // A row gone leaves the rows held, and one that now matches the list comes not.
        {"select * from tstVacina where Nome like 'T%' order by CodVacina", 0, {3, 4}, 4,
         "update tstVacina set Nome = 'TX' where CodVacina = 1", {3, 4}, 4},
        {"select * from tstVacina where CodVacina >= 2 order by CodVacina", 0, {2, 3, 4}, 3, "delete from tstVacina where CodVacina = 3",
         {2, 4}, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.list);
        // Each case starts from the same four stored rows.
        db().execDirect(QStringLiteral("delete from tstVacina"));
        insertVacina(db(), 1, QStringLiteral("UM"));
        insertVacina(db(), 2, QStringLiteral("DOIS"));
        insertVacina(db(), 3, QStringLiteral("TRES"));
        insertVacina(db(), 4, QStringLiteral("TQUATRO"));
        Query q(db());
        prepareRegister(q);
        // The select is replaced after prepareRegister; the insert and modify statements set there
        // still serve the added row and the edit below.
        q.setSql(QString::fromLatin1(c.list));
        q.open();
        if (c.added) {
            q.append();
            q.field(QStringLiteral("CodVacina")).setValue(c.added);
            q.field(QStringLiteral("Nome")).setValue(QStringLiteral("SETE"));
            q.post();
            // Applied at once, so row 7 is stored before it is read again.
            q.applyUpdates();
        }
        QList<int> held;
        for (int r = 0; r < q.recordCount(); ++r)
            held << q.value(r, 0).toInt();
        ASSERT_EQ(held, c.shown);
        // Sets the row in front before the outside change.
        ASSERT_TRUE(q.locate(QStringLiteral("CodVacina"), c.current));
        db().execDirect(QString::fromLatin1(c.meanwhile));

        QSignalSpy rowsSeen(&q, &Query::rowsChanged);
        QSignalSpy scrolled(&q, &Query::afterScroll);
        // The statement covers every row, and the rows held are matched to it through the
        // CodVacina key.
        q.readRowsAgain(everyRow, key);
        held.clear();
        for (int r = 0; r < q.recordCount(); ++r)
            held << q.value(r, 0).toInt();
        EXPECT_EQ(held, c.after);
        EXPECT_EQ(q.field(QStringLiteral("CodVacina")).asInt(), c.currentAfter);
        EXPECT_EQ(q.state(), Query::State::Browse);
        // Reading again emits exactly one rowsChanged and one afterScroll.
        EXPECT_EQ(rowsSeen.count(), 1);
        EXPECT_EQ(scrolled.count(), 1);
        // Each row held shows what is stored now, dates as dates.
        Query stored(db());
        stored.setSql(QStringLiteral("select Nome, Validade from tstVacina where CodVacina = :c"));
        for (int r = 0; r < q.recordCount(); ++r) {
            stored.bind(QStringLiteral("c"), q.value(r, 0));
            stored.open();
            EXPECT_EQ(q.value(r, q.fieldIndex(QStringLiteral("Nome"))).toString(), stored.field(0).asString());
            // Compared as text through FieldValue::toText, so the date read again matches the date
            // read fresh.
            EXPECT_EQ(vetra::db::FieldValue::toText(q.value(r, q.fieldIndex(QStringLiteral("Validade")))),
                      vetra::db::FieldValue::toText(stored.field(1).asVariant()));
        }
        // A change now compares with the row as read again: the program's own write is not another user's.
        q.setVersionColumns({QStringLiteral("Nome"), QStringLiteral("Validade")});
        q.edit();
        q.field(QStringLiteral("Descricao")).setValue(QStringLiteral("ALTERADA"));
        q.post();
        EXPECT_NO_THROW(q.applyUpdates());
        // Only the row in front gets the new description.
        EXPECT_EQ(countRows(db(), QStringLiteral("select count(*) from tstVacina where Descricao = 'ALTERADA'")), 1);
    }
}

// A long list is read in several statements; a row with a pending change stays as it is; a query
// being edited is not read again.
TEST_P(DbQuery, ReadingRowsAgainLeavesPendingChangesAndCoversALongList)
{
    {
        // 700 inserts in one transaction.
        Transaction tx(db());
        for (int cod = 1; cod <= 700; ++cod)
            insertVacina(db(), cod, QStringLiteral("N%1").arg(cod));
        tx.commit();
    }
    Query q(db());
    prepareRegister(q);
    ASSERT_EQ(q.recordCount(), 700);
    // Index 650 is key 651, since keys start at 1.
    q.moveTo(650);
    q.edit();
    q.field(QStringLiteral("Nome")).setValue(QStringLiteral("TYPED"));
    // Reading again while the query is in Edit throws DbError.
    EXPECT_THROW(q.readRowsAgain(QStringLiteral("select * from tstVacina"), {QStringLiteral("CodVacina")}), DbError);
    // Key 651 now has "TYPED" pending.
    q.post();
    // Changes five rows without pending edits, plus 651, which has one.
    db().execDirect(QStringLiteral("update tstVacina set Nome = 'X' || Nome where CodVacina in (1, 299, 300, 301, 651, 700)"));
    db().execDirect(QStringLiteral("delete from tstVacina where CodVacina = 450"));
    // Index 600 is key 601.
    q.moveTo(600);
    q.readRowsAgain(QStringLiteral("select * from tstVacina"), {QStringLiteral("CodVacina")});
    // With key 450 gone there are 699 rows; the cursor stays on key 601 even though that row is
    // now index 599.
    EXPECT_EQ(q.recordCount(), 699);
    EXPECT_EQ(q.field(QStringLiteral("CodVacina")).asInt(), 601);
    const int nome = q.fieldIndex(QStringLiteral("Nome"));
    for (int r = 0; r < q.recordCount(); ++r) {
        const int cod = q.value(r, 0).toInt();
        // Key 651 keeps the pending "TYPED", not the stored "XN651".
        const QString expected = cod == 651 ? QStringLiteral("TYPED")
                                 : QList<int>{1, 299, 300, 301, 700}.contains(cod) ? QStringLiteral("XN%1").arg(cod)
                                                                                   : QStringLiteral("N%1").arg(cod);
        EXPECT_EQ(q.value(r, nome).toString(), expected) << cod;
    }
    // The pending change to 651 survived reading again.
    EXPECT_TRUE(q.hasPendingUpdates());
}

// Each TEST_P runs once per engine from allEngines, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, DbQuery, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
