// MemoryTable::fromQuery: the rows of a query become report rows, on both engines.

#include "support/TestDatabase.h"

#include "platform/db/Query.h"
#include "platform/report/MemoryTable.h"

#include <QDate>
#include <gtest/gtest.h>

using vetra::db::Query;
using vetra::report::MemoryTable;

namespace {

// SetUp runs before each test: the base DbTest::SetUp goes first, then tstQuadra is created and
// filled with three rows.
class ReportQueryTable : public vetra::test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db().execDirect(QStringLiteral("CREATE TABLE tstQuadra (Cod INTEGER NOT NULL PRIMARY KEY, Nome VARCHAR(40), Visita DATE)"));
        Query ins(db());
        ins.setSql(QStringLiteral("insert into tstQuadra (Cod, Nome, Visita) values (:cod, :nome, :visita)"));
        // Inserted out of key order (7, 3, 5), so "order by Cod" has to reorder them; Cod 3 has a
        // null Nome and Visita.
        const struct { int cod; QVariant nome; QVariant visita; } rows[] = {
            {7, QStringLiteral("Praça São João"), QDate(2024, 2, 29)},
            {3, QVariant(), QVariant()},
            {5, QStringLiteral("Rua B"), QDate(2023, 12, 31)},
        };
        for (const auto &r : rows) {
            // One prepared insert is rebound and run for each row.
            ins.bind(QStringLiteral("cod"), r.cod);
            ins.bind(QStringLiteral("nome"), r.nome);
            ins.bind(QStringLiteral("visita"), r.visita);
            ins.exec();
        }
    }
};

// Reads fields as "cod", "NOME" and "Nome", in cases other than the select's, so value() must find
// a field whatever its case. After ordering, row 0 is Cod 3 (the nulls), row 1 is Cod 5 and row 2
// is Cod 7.
TEST_P(ReportQueryTable, KeepsFieldsRowsOrderAndTypes)
{
    Query q(db());
    q.setSql(QStringLiteral("select Cod, Nome, Visita from tstQuadra order by Cod"));
    q.open();
    const MemoryTable table = MemoryTable::fromQuery(q);
    // The copy outlives the query's rows.
    q.close();

    ASSERT_EQ(table.fields().size(), 3);
    ASSERT_EQ(table.rowCount(), 3);
    const int expectedCodes[] = {3, 5, 7};
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(table.value(r, QStringLiteral("cod")).toInt(), expectedCodes[r]) << "row " << r;

    EXPECT_TRUE(table.value(0, QStringLiteral("Nome")).isNull());
    EXPECT_TRUE(table.value(0, QStringLiteral("Visita")).isNull());
    EXPECT_EQ(table.value(1, QStringLiteral("NOME")).toString(), QStringLiteral("Rua B"));
    const QVariant visit = table.value(2, QStringLiteral("Visita"));
    // The date column must come back as a QDate, not a string, on each engine.
    EXPECT_EQ(visit.typeId(), QMetaType::QDate);
    EXPECT_EQ(visit.toDate(), QDate(2024, 2, 29));
    EXPECT_EQ(table.value(2, QStringLiteral("Nome")).toString(), QStringLiteral("Praça São João"));
}

TEST_P(ReportQueryTable, AnEmptyResultKeepsItsFields)
{
    Query q(db());
    // No row has Cod 99, so the result is empty but still describes its two columns.
    q.setSql(QStringLiteral("select Cod, Nome from tstQuadra where Cod = :cod"));
    q.bind(QStringLiteral("cod"), 99);
    q.open();
    const MemoryTable table = MemoryTable::fromQuery(q);

    EXPECT_EQ(table.rowCount(), 0);
    ASSERT_EQ(table.fields().size(), 2);
    // Compared lowercased, so either case of the reported field name passes.
    EXPECT_EQ(table.fields().at(0).toLower(), QStringLiteral("cod"));
    EXPECT_EQ(table.fields().at(1).toLower(), QStringLiteral("nome"));
}

// Runs each TEST_P once per engine from allEngines(), each instance named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, ReportQueryTable, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
