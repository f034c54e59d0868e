// The compact row cache behind Query: every value comes back as it was given.

#include "platform/db/RowStore.h"

#include <QDate>
#include <gtest/gtest.h>

using vetra::db::RowStore;

namespace {

// Same value and, for non-null values, same type.
void expectSame(const QVariant &got, const QVariant &want, int row)
{
    if (!want.isValid() || want.isNull()) {
        EXPECT_TRUE(!got.isValid() || got.isNull()) << "row " << row;
        return;
    }
    EXPECT_EQ(got.metaType(), want.metaType()) << "row " << row << " " << got.typeName() << " vs " << want.typeName();
    EXPECT_EQ(got, want) << "row " << row;
}

TEST(DbRowStore, KeepsEveryValueAsGiven)
{
    const QString longText(40000, QChar(u'é'));              // larger than a block
    const QString wide = QStringLiteral("“aspas” € ✓ 日本"); // outside Latin-1
    // Columns that start null, change type midway (SQLite's dynamic typing), mix widths.
    const QList<QVariantList> rows{
        {QVariant(), qlonglong(1), 1.5, QStringLiteral("João"), QDate(2024, 1, 2), true},
        {QVariant(), qlonglong(-7), QVariant(), QString(), QVariant(), false},
        {qlonglong(3), QVariant(), 2.25, wide, QDate(2024, 1, 3), QVariant()},
        {QStringLiteral("texto"), qlonglong(1) << 40, qlonglong(8), longText, QVariant(), true},
        {QVariant(QMetaType::fromType<QString>()), qlonglong(5), 3.0, QStringLiteral(""), QDate(), false},
    };
    RowStore store;
    store.reset(6);
    for (const QVariantList &r : rows) {
        for (int c = 0; c < 6; ++c)
            store.append(c, r[c]);
        store.finishRow();
    }
    ASSERT_EQ(store.rowCount(), rows.size());
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 6; ++c)
            expectSame(store.value(r, c), rows[r][c], r);
    EXPECT_EQ(store.value(4, 3).toString(), QString()); // empty text is not null
    EXPECT_FALSE(store.value(4, 3).isNull());
}

TEST(DbRowStore, EditsReplaceValuesAndNulls)
{
    RowStore store;
    store.reset(2);
    for (int i = 0; i < 10000; ++i)
        store.appendRow({qlonglong(i), QStringLiteral("linha %1").arg(i)});
    store.setValue(5000, 0, QVariant());
    store.setValue(5000, 1, QStringLiteral("alterada ção"));
    store.setValue(7, 1, QVariant());
    store.setValue(9999, 0, qlonglong(-1));
    store.setValue(3, 0, QStringLiteral("agora texto")); // the column becomes generic
    EXPECT_TRUE(store.value(5000, 0).isNull());
    EXPECT_EQ(store.value(5000, 1).toString(), QStringLiteral("alterada ção"));
    EXPECT_TRUE(store.value(7, 1).isNull());
    EXPECT_EQ(store.value(9999, 0).toLongLong(), -1);
    EXPECT_EQ(store.value(3, 0).toString(), QStringLiteral("agora texto"));
    EXPECT_EQ(store.value(4, 0).toLongLong(), 4);
    EXPECT_EQ(store.value(4, 1).toString(), QStringLiteral("linha 4"));
    store.setValue(5000, 0, qlonglong(42));
    EXPECT_EQ(store.value(5000, 0).toLongLong(), 42);
    const int added = store.appendRow({qlonglong(10000), QVariant()});
    EXPECT_EQ(added, 10000);
    EXPECT_EQ(store.row(added), QVariantList({qlonglong(10000), QVariant()}));
}

} // namespace
