// The monthly quota table's rules: its columns, month names, the duplicate-month refusal, the
// transfer check and the relative move, on both engines and with two workstations at once.

#include "support/StaffFixture.h"
#include "support/TestDatabase.h"
#include "support/Workstations.h"

#include "lab_intake/records/quota/QuotaTable.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <mutex>

using vetra::lab_intake::QuotaMove;
using vetra::test::execSql;

namespace {

// Inquiry number that owns every row these tests add; kInca + 1 serves as a second inquiry that
// must not see those rows.
constexpr int kInca = 7;
// Timestamp passed with user 42 to every moveQuota call below; no test reads it back.
const QDateTime kAt(QDate(2026, 5, 4), QTime(10, 0));

TEST(QuotaTableColumns, MapToDistrictsInCodeOrderWithTheCentreLast)
{
    // Expected district for each column index: 0 to 8 give 1000 to 9000 and index 9 gives 0. So
    // index 3 maps to 4000 and "cota4000", and index 9 maps to 0 and "cotaCCZ".
    const QList<int> districts{1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 0};
    ASSERT_EQ(vetra::lab_intake::quotaColumns().size(), 10);
    ASSERT_EQ(vetra::lab_intake::spentQuotaColumns().size(), 10);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(vetra::lab_intake::quotaDistrict(i), districts.at(i));
        // The two mappings must invert each other across all ten indexes.
        EXPECT_EQ(vetra::lab_intake::quotaIndexOfDistrict(districts.at(i)), i);
    }
    EXPECT_EQ(vetra::lab_intake::quotaColumns().at(3), QStringLiteral("cota4000"));
    EXPECT_EQ(vetra::lab_intake::quotaColumns().at(9), QStringLiteral("cotaCCZ"));
    EXPECT_EQ(vetra::lab_intake::spentQuotaColumns().at(0), QStringLiteral("CotaGasta1000"));
    EXPECT_EQ(vetra::lab_intake::spentQuotaColumns().at(8), QStringLiteral("CotaGasta9000"));
    EXPECT_EQ(vetra::lab_intake::spentQuotaColumns().at(9), QStringLiteral("CotaGastaCCZ"));
    // Index 10 is past the last column and gives -1. District 10 and district 1500 are not in the
    // list, so each gives -1 as well.
    EXPECT_EQ(vetra::lab_intake::quotaDistrict(10), -1);
    EXPECT_EQ(vetra::lab_intake::quotaIndexOfDistrict(10), -1);
    EXPECT_EQ(vetra::lab_intake::quotaIndexOfDistrict(1500), -1);
}

TEST(QuotaTableMonths, StoredMonthsPrintByNameAnythingElseAsStored)
{
    // Only the exact texts "1" to "12" get a name. "0", "13", the zero-padded "01" and an empty
    // value come back unchanged.
    const QList<std::pair<QString, QString>> cases{
        {QStringLiteral("1"), QStringLiteral("Janeiro")},  {QStringLiteral("3"), QStringLiteral("Março")},
        {QStringLiteral("12"), QStringLiteral("Dezembro")}, {QStringLiteral("0"), QStringLiteral("0")},
        {QStringLiteral("13"), QStringLiteral("13")},       {QStringLiteral("01"), QStringLiteral("01")},
        {QString(), QString()},
    };
    for (const auto &[stored, printed] : cases) {
        SCOPED_TRACE(stored.toStdString());
        EXPECT_EQ(vetra::lab_intake::quotaMonthName(stored), printed);
    }
    const QStringList items = vetra::lab_intake::quotaMonthItems();
    // The picker lists the twelve months in order as "number - name".
    ASSERT_EQ(items.size(), 12);
    EXPECT_EQ(items.first(), QStringLiteral("1 - Janeiro"));
    EXPECT_EQ(items.last(), QStringLiteral("12 - Dezembro"));
}

TEST(QuotaTableTransfer, TheOriginMustHoldTheQuantity)
{
    const QString origin = QStringLiteral("2000 - D. S. NORTE");
    // Refusal text with the origin label inserted right after "O Distrito". An empty string means
    // the transfer may go ahead.
    const QString refusal = QStringLiteral("O Distrito2000 - D. S. NORTE, não tem cotas suficiente para a transferência.");
    struct Case
    {
        qint64 held;
        qint64 quantity;
        QString message;
    };
    // The transfer is allowed whenever held >= quantity. So 10/4, 10/10 and 0/0 pass, while 10/11,
    // 0/1 and -3/0 are refused; a negative holding is short even of zero.
    const Case cases[] = {{10, 4, QString()}, {10, 10, QString()}, {10, 11, refusal}, {0, 1, refusal}, {-3, 0, refusal},
                          {0, 0, QString()}};
    for (const Case &c : cases) {
        // Trace key held*100+quantity, so 10/11 shows as 1011 and -3/0 shows as -300.
        SCOPED_TRACE(c.held * 100 + c.quantity);
        EXPECT_EQ(vetra::lab_intake::transferRefusal(origin, c.held, c.quantity), c.message);
    }
}

// Parameterised database fixture whose helpers write and read the quota table directly, bypassing
// the code under test, so only the calls made in each test exercise the quota functions.
class QuotaTableRecords : public vetra::test::DbTest
{
protected:
    // Inserts one quota row with its code, inquiry, month text and year. The i-th value of quotas
    // goes into quotaColumns().at(i), so {10, 5} sets cota1000 = 10 and cota2000 = 5 and leaves
    // the other district columns out of the insert.
    void addRow(int numinca, int codigo, const QString &mes, int ano, const QList<int> &quotas)
    {
        QStringList columns{QStringLiteral("CodigoCota"), QStringLiteral("numinca"), QStringLiteral("cotames"),
                            QStringLiteral("cotaAno")};
        QVariantMap values{{QStringLiteral("CodigoCota"), codigo}, {QStringLiteral("numinca"), numinca},
                           {QStringLiteral("cotames"), mes}, {QStringLiteral("cotaAno"), ano}};
        for (int i = 0; i < quotas.size(); ++i) {
            columns << vetra::lab_intake::quotaColumns().at(i);
            // columns.last() is the column appended just above, so this key always matches its
            // bind name.
            values.insert(columns.last(), quotas.at(i));
        }
        QStringList params;
        // Each bind name is the column name prefixed with ':', which keeps values keyed by the
        // same strings.
        for (const QString &c : columns)
            params << QLatin1Char(':') + c;
        execSql(db(),
                QStringLiteral("insert into zk740047 (%1) values (%2)").arg(columns.join(u','), params.join(u',')),
                values);
    }
    // Reads the ten quota values of one row in quotaColumns order, so index i is district
    // quotaDistrict(i). A NULL column reads as 0 here, which the blank-origin case below relies
    // on.
    QList<qint64> quotasOf(int numinca, int codigo)
    {
        vetra::db::Query q(db());
        q.setSql(QStringLiteral("select %1 from zk740047 where numinca = :i and CodigoCota = :c")
                     .arg(vetra::lab_intake::quotaColumns().join(u',')));
        q.bind(QStringLiteral("i"), numinca);
        q.bind(QStringLiteral("c"), codigo);
        q.open();
        QList<qint64> quotas;
        for (int i = 0; i < 10; ++i)
            quotas << q.value(0, i).toLongLong();
        return quotas;
    }
};

TEST_P(QuotaTableRecords, ReferenceYearIsTheInquirysYearAsANumberOrZero)
{
    // Three inquiries cover three stored year forms: a numeric text, NULL and a blank; inquiry 10
    // has no row at all.
    execSql(db(), QStringLiteral("insert into zk740040 (numinca, anoReferencia) values (7, '2026'), (8, NULL), (9, ' ')"));
    // Only '2026' yields a number; NULL, a blank and a missing inquiry all give 0.
    const QList<std::pair<int, int>> cases{{7, 2026}, {8, 0}, {9, 0}, {10, 0}};
    for (const auto &[numinca, year] : cases) {
        SCOPED_TRACE(numinca);
        EXPECT_EQ(vetra::lab_intake::inquiryReferenceYear(db(), numinca), year);
    }
}

TEST_P(QuotaTableRecords, ASecondRowForAMonthAndYearOfTheInquiryIsRefused)
{
    // Inquiry 7 owns month 5/2026 and inquiry 8 owns month 6/2026, so a month counts as taken only
    // together with its inquiry and year.
    addRow(kInca, 1, QStringLiteral("5"), 2026, {10});
    addRow(kInca + 1, 1, QStringLiteral("6"), 2026, {10});
    struct Case
    {
        int numinca;
        int month;
        int year;
        bool taken;
    };
    // The check refuses only the exact (inquiry, month, year) already stored. The same month in
    // another year or inquiry passes, and month 0 passes because no row has it.
    const Case cases[] = {
        {kInca, 5, 2026, true},      {kInca, 5, 2025, false}, {kInca, 6, 2026, false},
        {kInca + 1, 5, 2026, false}, {kInca + 1, 6, 2026, true}, {kInca, 0, 2026, false},
    };
    for (const Case &c : cases) {
        // Trace key: inquiry 7, month 5, year 2026 gives 700000 + 50000 + 2026 = 752026.
        SCOPED_TRACE(c.numinca * 100000 + c.month * 10000 + c.year);
        // Each check runs in its own transaction that is rolled back, so nothing one case does
        // carries into the next.
        vetra::db::Transaction tx(db());
        if (c.taken) {
            EXPECT_THROW(vetra::lab_intake::lockAndCheckQuotaMonth(db(), c.numinca, c.month, c.year),
                         vetra::lab_intake::QuotaMonthTaken);
        } else {
            EXPECT_NO_THROW(vetra::lab_intake::lockAndCheckQuotaMonth(db(), c.numinca, c.month, c.year));
        }
        tx.rollback();
    }
    // The table itself keeps the month once per inquiry, whoever writes.
    EXPECT_THROW(addRow(kInca, 2, QStringLiteral("5"), 2026, {1}), std::exception);
    // The failed duplicate insert left code 1 as the highest for inquiry 7; inquiry 99 has no rows
    // and gives 0.
    EXPECT_EQ(vetra::lab_intake::highestQuotaCode(db(), kInca), 1);
    EXPECT_EQ(vetra::lab_intake::highestQuotaCode(db(), 99), 0);
}

TEST_P(QuotaTableRecords, MovesChangeBothColumnsByOneRelativeUpdate)
{
    struct Case
    {
        int from;
        int to;
        qint64 quantity;
        bool checked;
        QuotaMove outcome;
        qint64 origin;
        qint64 destination;
    };
    // Every row starts with cota1000 = 10, cota2000 = 5 and the rest unset. A checked move of 4
    // from index 0 to 1 gives 10-4 = 6 and 5+4 = 9. The unset centre column (index 9) ends at 10,
    // so a blank destination counts as 0. Unchecked moves may overdraw: 10-11 = -1. Moving within
    // one column (1 to 1) leaves 5.
    const Case cases[] = {
        {0, 1, 4, true, QuotaMove::Moved, 6, 9},
        {0, 9, 10, true, QuotaMove::Moved, 0, 10},
        {0, 1, 11, true, QuotaMove::Insufficient, 10, 5},
        {0, 1, 11, false, QuotaMove::Moved, -1, 16},
        {2, 1, 3, true, QuotaMove::Insufficient, 0, 5}, // a blank origin holds nothing
        {2, 1, 3, false, QuotaMove::Moved, -3, 8},
        {1, 1, 5, true, QuotaMove::Moved, 5, 5},
    };
    int codigo = 0;
    for (const Case &c : cases) {
        ++codigo;
        SCOPED_TRACE(codigo);
        // Using the code as the month keeps every row's month distinct, so the
        // one-month-per-inquiry rule never rejects these inserts.
        addRow(kInca, codigo, QString::number(codigo), 2026, {10, 5});
        // Cases with origin index 2 blank cota3000, giving an origin that holds nothing, so a
        // checked move of 3 is refused; unchecked, it leaves -3.
        if (c.from == 2)
            execSql(db(), QStringLiteral("update zk740047 set cota3000 = NULL where CodigoCota = :c"),
                    {{QStringLiteral("c"), codigo}});
        EXPECT_EQ(vetra::lab_intake::moveQuota(db(), kInca, codigo, c.from, c.to, c.quantity, c.checked, 42, kAt),
                  c.outcome);
        const QList<qint64> after = quotasOf(kInca, codigo);
        EXPECT_EQ(after.at(c.from), c.origin);
        EXPECT_EQ(after.at(c.to), c.destination);
        vetra::db::Query q(db());
        q.setSql(QStringLiteral("select ModificadoPor from zk740047 where numinca = :i and CodigoCota = :c"));
        q.bind(QStringLiteral("i"), kInca);
        q.bind(QStringLiteral("c"), codigo);
        q.open();
        // ModificadoPor is filled only when the move happens; a refused move leaves the row
        // untouched.
        EXPECT_EQ(q.value(0, 0).isNull(), c.outcome != QuotaMove::Moved);
    }
    // Code 99 does not exist, and code 1 exists only under inquiry 7. Both calls therefore find no
    // row, checked or not.
    EXPECT_EQ(vetra::lab_intake::moveQuota(db(), kInca, 99, 0, 1, 1, true, 42, kAt), QuotaMove::NoRow);
    EXPECT_EQ(vetra::lab_intake::moveQuota(db(), kInca + 1, 1, 0, 1, 1, false, 42, kAt), QuotaMove::NoRow);
}

TEST_P(QuotaTableRecords, TwoWorkstationsTransferringFromOneOriginNeverOverdrawIt)
{
    // One origin holds 10, and each of two moves of 6 fits alone but together needs 12.
    addRow(kInca, 1, QStringLiteral("5"), 2026, {10, 0, 0});
    std::mutex mutex;
    // The stations' callbacks all append here, so each append is done under the mutex.
    QList<QuotaMove> outcomes;
    vetra::test::Workstations stations(testDb().params(), 2);
    stations.start([&](vetra::db::Database &d, int station) {
        // Destination 1 + station sends each station's transfer to a different column, so any
        // overdraw would show in the origin, not as one column overwriting the other.
        const QuotaMove m = vetra::lab_intake::moveQuota(d, kInca, 1, 0, 1 + station, 6, true, 42, kAt);
        std::lock_guard lock(mutex);
        outcomes << m;
    });
    ASSERT_NO_THROW(stations.finish());
    ASSERT_EQ(outcomes.size(), 2);
    EXPECT_EQ(outcomes.count(QuotaMove::Moved), 1);
    EXPECT_EQ(outcomes.count(QuotaMove::Insufficient), 1);
    const QList<qint64> after = quotasOf(kInca, 1);
    // Exactly one move of 6 went through: 10 - 6 = 4.
    EXPECT_EQ(after.at(0), 4);
    // The sum is checked, not each column, because either station may be the one that wins.
    EXPECT_EQ(after.at(1) + after.at(2), 6);
}

TEST_P(QuotaTableRecords, TwoWorkstationsAddingTheSameMonthSaveItOnce)
{
    std::mutex mutex;
    int saved = 0;
    int refused = 0;
    vetra::test::Workstations stations(testDb().params(), 2);
    // Both stations check month 5/2026 of inquiry 7 and then insert it under the next free code
    // inside one transaction. Exactly one may commit and the other must get QuotaMonthTaken.
    stations.start([&](vetra::db::Database &d, int) {
        try {
            vetra::db::Transaction tx(d);
            vetra::lab_intake::lockAndCheckQuotaMonth(d, kInca, 5, 2026);
            const qint64 code = vetra::lab_intake::highestQuotaCode(d, kInca) + 1;
            vetra::db::Query q(d);
            q.setSql(QStringLiteral("insert into zk740047 (CodigoCota, numinca, cotames, cotaAno) values (:c, :i, '5', 2026)"));
            q.bind(QStringLiteral("c"), code);
            q.bind(QStringLiteral("i"), kInca);
            q.exec();
            tx.commit();
            std::lock_guard lock(mutex);
            ++saved;
        } catch (const vetra::lab_intake::QuotaMonthTaken &) {
            std::lock_guard lock(mutex);
            ++refused;
        }
    });
    ASSERT_NO_THROW(stations.finish());
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(refused, 1);
}

// Runs each QuotaTableRecords test once per value of allEnginesAndLevels, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, QuotaTableRecords, vetra::test::allEnginesAndLevels(), vetra::test::engineName);

} // namespace
