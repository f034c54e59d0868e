// A canine inquiry numbered while other workstations number inquiries too: no insert fails and
// the numbers run on without a gap or a repeat.

#include "support/RegisterScreenFixture.h"
#include "support/Workstations.h"

#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "registers/campaigns/TfrmINQCAN.h"

#include <QComboBox>
#include <QDateEdit>
#include <atomic>

namespace {

class InqcanNumbering : public vetra::test::RegisterScreenTest
{
protected:
    static inline const QString kHighest = QStringLiteral("select COALESCE(max(numinca), 0) from zk740040");
    static void otherWorkstationsInquiry(vetra::db::Database &d, qint64 key)
    {
        vetra::db::Query q(d);
        q.setSql(QStringLiteral("insert into zk740040 (numinca, descinca) values (:n, :d)"));
        q.bind(QStringLiteral("n"), key);
        q.bind(QStringLiteral("d"), QStringLiteral("OUTRA ESTAÇÃO"));
        q.exec();
    }
    qint64 count(const QString &sql) { return rows(sql).value(0).toLongLong(); }
    void addTwo()
    {
        for (int n : {1, 2})
            exec(QStringLiteral("insert into zk740040 (numinca, descinca, tipoinca, catinca, dtinicioinca, dtfiminca) "
                                "values (:p0, :p1, 'LV', 'Amostral', :p2, :p3)"),
                 {n, QStringLiteral("INQUÉRITO %1").arg(n), QDate(2025, 1, 6), QDate(2025, 12, 20)});
    }
    // Fills a new inquiry's fields in insert mode.
    void fillNew(const QString &text)
    {
        typeInto(QStringLiteral("dleDes_Inqr_Cani"), text);
        vetra::test::child<QComboBox>(screen(), QStringLiteral("cbbTip_Endm"))->setCurrentIndex(0);
        vetra::test::child<QComboBox>(screen(), QStringLiteral("cbbTip_Catg"))->setEditText(QStringLiteral("Amostral"));
        vetra::test::child<QDateEdit>(screen(), QStringLiteral("mseDat_Inic_Inqr_Cani"))->setDate(QDate(2026, 3, 1));
        vetra::test::child<QDateEdit>(screen(), QStringLiteral("mseDat_Fim_Inqr_Cani"))->setDate(QDate(2026, 8, 31));
    }
};

// Other workstations keep numbering inquiries while this one inserts: every insert goes through and
// the numbers run on without a gap or a repeat.
TEST_P(InqcanNumbering, InsertsWhileOtherWorkstationsNumberInquiries)
{
    addTwo();
    open<TfrmINQCAN>();
    click(QStringLiteral("bitIncluir"));
    vetra::test::Workstations others(testDb().params(), 2);
    std::atomic<int> theirs{0};
    vetra::test::keepNumbering(
        others, QStringLiteral("zk740040"), kHighest,
        [](vetra::db::Database &d, qint64 key, int) { otherWorkstationsInquiry(d, key); }, theirs);
    constexpr int kSaves = 10;
    for (int i = 0; i < kSaves; ++i) {
        fillNew(QStringLiteral("DESTA ESTAÇÃO %1").arg(i));
        click(QStringLiteral("bitAtualizar"));
    }
    try {
        others.finish();
    } catch (const std::exception &e) {
        FAIL() << e.what();
    }

    EXPECT_TRUE(messages.entries().isEmpty()) << messages.entries().first().text.toStdString();
    const qint64 total = 2 + kSaves + theirs;
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740040")), total);
    EXPECT_EQ(count(kHighest), total);
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740040 where descinca like 'DESTA ESTAÇÃO %'")), kSaves);
}

// Another workstation holds forty new inquiries uncommitted: the insert waits for them and takes
// the next number, where counting up from a stale highest would clash more often than it retries.
TEST_P(InqcanNumbering, InsertWaitsForFortyNumbersAnotherWorkstationHolds)
{
    addTwo();
    open<TfrmINQCAN>();
    click(QStringLiteral("bitIncluir"));
    fillNew(QStringLiteral("DESTA ESTAÇÃO"));
    vetra::test::HeldNumbering other(testDb().params(), QStringLiteral("ZK740040"), kHighest, 40, &otherWorkstationsInquiry);
    other.waitUntilHeld();
    other.release();
    click(QStringLiteral("bitAtualizar"));
    const bool waited = other.finish();

    EXPECT_TRUE(messages.entries().isEmpty());
    EXPECT_EQ(rows(QStringLiteral("select numinca from zk740040 where descinca = 'DESTA ESTAÇÃO'")), QStringList{"43"});
    EXPECT_EQ(vetra::framework::session().vNumInca, QStringLiteral("43"));
    if (GetParam() == vetra::db::Engine::Postgres) {
        EXPECT_TRUE(waited) << "the insert did not wait for the other workstation";
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, InqcanNumbering, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
