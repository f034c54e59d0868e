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

TEST(DbRowStore, TextKeepsEveryCharacter)
{
    const QString emoji = QStringLiteral("😀 ação");
    const QString lone = QString(QChar(0xd800)) + QStringLiteral("x"); // no UTF-8 form
    const QString huge(1'200'000, QChar(u'ç'));                         // larger than a storage block in UTF-8
    RowStore store;
    store.reset(1);
    for (const QString &s : {emoji, lone, huge, QStringLiteral("fim")}) {
        store.append(0, s);
        store.finishRow();
    }
    const QByteArray utf8 = QStringLiteral("Conceição").toUtf8();
    store.appendUtf8(0, utf8.constData(), utf8.size());
    store.finishRow();
    store.appendUtf8(0, "", 0);
    store.finishRow();
    const QStringList want{emoji, lone, huge, QStringLiteral("fim"), QStringLiteral("Conceição"), QStringLiteral("")};
    ASSERT_EQ(store.rowCount(), want.size());
    for (int r = 0; r < want.size(); ++r) {
        const QVariant v = store.value(r, 0);
        EXPECT_EQ(v.metaType().id(), QMetaType::QString) << r;
        EXPECT_EQ(v.toString(), want[r]) << r;
        EXPECT_FALSE(v.toString().isNull()) << r;
    }
    EXPECT_EQ(store.tag(4, 0), RowStore::Tag::Text);
    EXPECT_EQ(store.utf8(4, 0), QUtf8StringView(utf8.constData(), utf8.size()));
}

TEST(DbRowStore, LargeResultsSpanBlocksAndSurviveRefills)
{
    // Enough rows to outgrow the small first block and fill several large ones, with texts of
    // uneven sizes so some must skip to the next block; the second round reuses the blocks the
    // first gave back.
    constexpr int kRows = 200'000;
    const auto textOf = [](int r) {
        return r % 50'000 == 7 ? QString(400'000 + r / 10, QChar(u'é')) : QString::number(r) + QStringLiteral(" ção");
    };
    for (int round = 0; round < 2; ++round) {
        RowStore store;
        store.reset(3);
        for (int r = 0; r < kRows; ++r) {
            store.appendLongLong(0, qint64(r) * 3);
            const QByteArray text = textOf(r).toUtf8();
            store.appendUtf8(1, text.constData(), text.size());
            if (r % 1000 == 0)
                store.appendNull(2);
            else
                store.appendDouble(2, r / 4.0);
            store.finishRow();
        }
        ASSERT_EQ(store.rowCount(), kRows);
        for (int r = 0; r < kRows; ++r) {
            ASSERT_EQ(store.integer(r, 0), qint64(r) * 3) << r;
            ASSERT_EQ(QString::fromUtf8(store.utf8(r, 1)), textOf(r)) << r;
            if (r % 1000 == 0)
                ASSERT_EQ(store.tag(r, 2), RowStore::Tag::Null) << r;
            else
                ASSERT_EQ(store.real(r, 2), r / 4.0) << r;
        }
        // Edits after the fetch land in the last block and read back.
        store.setValue(kRows - 1, 1, QStringLiteral("última"));
        EXPECT_EQ(store.value(kRows - 1, 1).toString(), QStringLiteral("última"));
        EXPECT_EQ(store.value(3, 1).toString(), textOf(3));
    }
}

} // namespace
