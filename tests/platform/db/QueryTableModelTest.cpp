/*
 * Checks that a QueryTableModel built before its Query is opened mirrors that query from then on.
 * Columns are picked by field name regardless of case, each with its own header. Rows appear on
 * open(), follow posted appends and deletes, and empty out on close(). The query's cursor is
 * echoed through currentRowChanged. Since the model exists before any rows do, it must react to
 * the query's later calls rather than copy rows once.
 */
#include "ScratchTable.h"
#include "support/TestDatabase.h"

#include "platform/db/Query.h"
#include "platform/db/QueryTableModel.h"

#include <QSignalSpy>
#include <QTableView>
#include <gtest/gtest.h>

using namespace vetra::db;

namespace {

TEST(DbQueryTableModel, ShowsChosenFieldsAndFollowsTheQuery)
{
    auto t = vetra::test::TestDatabase::sqlite();
    vetra::test::createVacina(t->db());
    vetra::test::insertVacina(t->db(), 1, QStringLiteral("UM"), QStringLiteral("primeira"));
    vetra::test::insertVacina(t->db(), 2, QStringLiteral("DOIS"));

    Query q(t->db());
    q.setSql(QStringLiteral("select * from tstVacina order by CodVacina"));
    q.setInsertSql(QStringLiteral("insert into tstVacina (CodVacina, Nome) values (:CodVacina, :Nome)"));
    QueryTableModel model(q);
    // The names differ in case from the table's columns ("codvacina", "NOME"), so the lookup must
    // ignore case; the second string of each pair becomes the header.
    model.setColumns({{QStringLiteral("codvacina"), QStringLiteral("Código")},
                      {QStringLiteral("NOME"), QStringLiteral("Vacina")},
                      {QStringLiteral("Descricao"), QStringLiteral("Descrição")}});
    EXPECT_EQ(model.rowCount(), 0);

    // The spy is attached before open() so the row change made by next() is recorded.
    QSignalSpy current(&model, &QueryTableModel::currentRowChanged);
    q.open();
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Vacina"));
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("1"));
    EXPECT_EQ(model.data(model.index(0, 2)).toString(), QStringLiteral("primeira"));
    // Row 2 was inserted without a description, so its null cell reads as an empty string.
    EXPECT_EQ(model.data(model.index(1, 2)).toString(), QString());
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), QStringLiteral("DOIS"));

    q.next();
    EXPECT_EQ(model.currentRow(), 1);
    ASSERT_FALSE(current.isEmpty());
    EXPECT_EQ(current.last().first().toInt(), 1);

    q.append();
    q.field(QStringLiteral("CodVacina")).setValue(3);
    q.field(QStringLiteral("Nome")).setValue(QStringLiteral("TRÊS"));
    EXPECT_EQ(model.rowCount(), 2); // not posted yet
    // Only the post makes the appended row visible, at the end as index 2.
    q.post();
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.data(model.index(2, 1)).toString(), QStringLiteral("TRÊS"));

    q.first();
    // Deleting the first row shifts "DOIS" up to index 0.
    q.deleteRow();
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("DOIS"));

    // A real view over it.
    QTableView view;
    view.setModel(&model);
    view.show();
    EXPECT_EQ(view.model()->rowCount(), 2);

    // Closing the query leaves the model with no rows.
    q.close();
    EXPECT_EQ(model.rowCount(), 0);
}

} // namespace
