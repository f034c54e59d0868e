// The intake rules as tables of cases, on both engines where they read the database.

#include "support/CanineFixture.h"

#include "lab_intake/records/IntakeStage.h"
#include "lab_intake/records/reception/LabCode.h"
#include "lab_intake/records/LaboratoryAccess.h"
#include "lab_intake/records/protocols/ProtocolNumber.h"
#include "lab_intake/records/quota/Quota.h"

using vetra::canine_survey::BulletinKey;
using vetra::canine_survey::SampleStage;
using vetra::lab_intake::LabCodeVerdict;
using vetra::lab_intake::QuotaMonth;
using vetra::test::execSql;
using Outcome = LabCodeVerdict::Outcome;

namespace {

// These messages are compared exactly with LabCodeVerdict::message, so any change to the wording,
// accents or spelling of the messages in the code under test must be repeated here.
const QString invalidCode = QStringLiteral("Código do laboratório inválido.");
const QString invalidMonth = QStringLiteral("Código do laboratório inválido. Verifique o mês corretamete.");
const QString duplicate = QStringLiteral("Código KOLVA já Existente");

// monthCode and monthOfCode must be inverses for months 1 to 12. Outside that range monthCode
// gives an empty string, and an unknown or empty code gives 0. The "dz" case shows that
// monthOfCode ignores letter case and returns 12.
TEST(MonthCodes, EachMonthHasItsCodeAndBack)
{
    // Index month - 1 holds that month's code, so codes.at(0) is January's and codes.at(11) is
    // December's.
    const QStringList codes{QStringLiteral("JA"), QStringLiteral("FV"), QStringLiteral("MR"), QStringLiteral("AB"),
                            QStringLiteral("MA"), QStringLiteral("JN"), QStringLiteral("JL"), QStringLiteral("AG"),
                            QStringLiteral("ST"), QStringLiteral("OT"), QStringLiteral("NV"), QStringLiteral("DZ")};
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        EXPECT_EQ(vetra::lab_intake::monthCode(month), codes.at(month - 1));
        EXPECT_EQ(vetra::lab_intake::monthOfCode(codes.at(month - 1)), month);
    }
    EXPECT_EQ(vetra::lab_intake::monthCode(0), QString());
    EXPECT_EQ(vetra::lab_intake::monthCode(13), QString());
    EXPECT_EQ(vetra::lab_intake::monthOfCode(QStringLiteral("JE")), 0);
    EXPECT_EQ(vetra::lab_intake::monthOfCode(QStringLiteral("dz")), 12);
    EXPECT_EQ(vetra::lab_intake::monthOfCode(QString()), 0);
}

TEST(QuotaMonths, WrapAtTheEndOfTheYearWithTheYearCarried)
{
    struct Case
    {
        QDate serverDate;
        QList<QuotaMonth> expected;
    };
    // quotaMonths returns the previous, current and next month of the server date. For 2026-01-01
    // the previous month rolls back to 2025-12, and for 2026-12-31 the next month rolls forward to
    // 2027-01. The 2024-02-29 case shows that the day of the month plays no part.
    const Case cases[] = {
        {QDate(2026, 6, 1), {{2026, 5}, {2026, 6}, {2026, 7}}},
        {QDate(2026, 1, 1), {{2025, 12}, {2026, 1}, {2026, 2}}},
        {QDate(2026, 12, 31), {{2026, 11}, {2026, 12}, {2027, 1}}},
        {QDate(2024, 2, 29), {{2024, 1}, {2024, 2}, {2024, 3}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.serverDate.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(vetra::lab_intake::quotaMonths(c.serverDate), c.expected);
    }
    // addMonths moves by whole months across several years. {2026, 1} minus 13 months is {2024,
    // 12}, {2026, 12} plus 13 months is {2028, 1}, and zero leaves the month unchanged.
    EXPECT_EQ(vetra::lab_intake::addMonths({2026, 1}, -13), (QuotaMonth{2024, 12}));
    EXPECT_EQ(vetra::lab_intake::addMonths({2026, 12}, 13), (QuotaMonth{2028, 1}));
    EXPECT_EQ(vetra::lab_intake::addMonths({2026, 3}, 0), (QuotaMonth{2026, 3}));
}

TEST(MonthPeriods, AreHalfOpenWithRealMonthLengthsAndTheYear)
{
    struct Case
    {
        QuotaMonth month;
        QDate to;
        QDateTime inside;
        QDateTime outside;
    };
    const QTime lastSecond(23, 59, 59);
    // Each row holds a month, the expected exclusive end date, one timestamp that must fall inside
    // the period and one that must fall outside it. The 2024-02 row keeps the leap day, and
    // 2025-02 keeps its 28th. The 2027-01 row checks against the last second of 2026, so the bound
    // depends on the year and not only on the month number.
    const Case cases[] = {
        {{2024, 2}, QDate(2024, 3, 1), QDateTime(QDate(2024, 2, 29), lastSecond), QDateTime(QDate(2024, 3, 1), QTime(0, 0))},
        {{2025, 2}, QDate(2025, 3, 1), QDateTime(QDate(2025, 2, 28), lastSecond), QDateTime(QDate(2025, 1, 31), lastSecond)},
        {{2026, 4}, QDate(2026, 5, 1), QDateTime(QDate(2026, 4, 30), lastSecond), QDateTime(QDate(2026, 5, 1), QTime(0, 0))},
        {{2026, 12}, QDate(2027, 1, 1), QDateTime(QDate(2026, 12, 31), lastSecond), QDateTime(QDate(2027, 1, 1), QTime(0, 0))},
        {{2027, 1}, QDate(2027, 2, 1), QDateTime(QDate(2027, 1, 1), QTime(0, 0)), QDateTime(QDate(2026, 12, 31), lastSecond)},
    };
    for (const Case &c : cases) {
        // The trace is year * 100 + month, e.g. 202402 for February 2024.
        SCOPED_TRACE(c.month.year * 100 + c.month.month);
        const auto period = vetra::lab_intake::monthPeriod(c.month);
        // monthPeriod runs from midnight on the 1st to midnight on the 1st of the following month.
        EXPECT_EQ(period.from, QDateTime(QDate(c.month.year, c.month.month, 1), QTime(0, 0)));
        EXPECT_EQ(period.to, QDateTime(c.to, QTime(0, 0)));
        // The period is half-open: from is inside and to is outside, so a timestamp at midnight on
        // the 1st belongs to exactly one month.
        EXPECT_TRUE(period.contains(period.from));
        EXPECT_FALSE(period.contains(period.to));
        EXPECT_TRUE(period.contains(c.inside));
        EXPECT_FALSE(period.contains(c.outside));
    }
}

TEST(QuotaDonors, TheCentralLevelNeverDonates)
{
    // Of these units only 11, which the test name calls the central level, may not donate. 0, 10,
    // 1000 and 9000 may all donate.
    const std::pair<int, bool> cases[] = {{0, true}, {10, true}, {1000, true}, {9000, true}, {11, false}};
    for (const auto &[unit, may] : cases) {
        SCOPED_TRACE(unit);
        EXPECT_EQ(vetra::lab_intake::mayDonateQuota(unit), may);
    }
}

TEST(LabCodeFormat, ChecksDigitLengthMonthAndNumberInOrder)
{
    struct Case
    {
        QString code;
        Outcome outcome;
        QString message;
    };
    // A well-formed code is one digit, a two-letter month code and 1 to 4 digits. "1JA" has no
    // number and "1JA12345" has five digits, so both fail, while "0FV01" shows that leading zeros
    // are kept. An empty string is Empty with no message. A bad month gets the longer message, and
    // only when the first character is a digit.
    const Case cases[] = {
        {QStringLiteral("1JA5"), Outcome::Valid, {}},
        {QStringLiteral("9DZ9999"), Outcome::Valid, {}},
        {QStringLiteral("0FV01"), Outcome::Valid, {}},
        {QString(), Outcome::Empty, {}},
        {QStringLiteral("1JA"), Outcome::Invalid, invalidCode},
        {QStringLiteral("XJA12"), Outcome::Invalid, invalidCode},
        // The digit is checked before the month.
        {QStringLiteral("XJE12"), Outcome::Invalid, invalidCode},
        {QStringLiteral("1JE12"), Outcome::Invalid, invalidMonth},
        // The month is checked before the number.
        {QStringLiteral("1JEAB"), Outcome::Invalid, invalidMonth},
        {QStringLiteral("1JA1B"), Outcome::Invalid, invalidCode},
        {QStringLiteral("1JA-5"), Outcome::Invalid, invalidCode},
        {QStringLiteral("1JA12345"), Outcome::Invalid, invalidCode},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        const LabCodeVerdict v = vetra::lab_intake::checkLabCodeFormat(c.code);
        EXPECT_EQ(v.outcome, c.outcome);
        EXPECT_EQ(v.message, c.message);
    }
}

// Runs once per database engine. The helpers write rows directly with execSql, so each test can
// build exactly the state it reads without going through the code under test.
class LabIntakeRecords : public vetra::test::CanineDbTest
{
protected:
    void addCode(const QString &code, int numinca)
    {
        execSql(db(), QStringLiteral("insert into zk740045 (codlab, numinca) values (:c, :i)"),
                {{QStringLiteral("c"), code}, {QStringLiteral("i"), numinca}});
    }
    // mes is a QVariant so that a protocol can be stored with a null month.
    void addProtocol(int numinca, int numproto, int district, const QVariant &mes)
    {
        execSql(db(),
                QStringLiteral("insert into zk740044 (numinca, numproto, numdistrito, mes) values (:i, :p, :d, :m)"),
                {{QStringLiteral("i"), numinca}, {QStringLiteral("p"), numproto}, {QStringLiteral("d"), district},
                 {QStringLiteral("m"), mes}});
    }
    // qt_cota is signed: a negative row takes quota away from the unit, and the balance is the sum
    // of the rows.
    void addLedger(int id, int unit, int numinca, int mes, int qt)
    {
        execSql(db(),
                QStringLiteral("insert into laboratorio_cota (id_laboratorio_cota, nridedis, numinca, mes, qt_cota) "
                               "values (:id, :u, :i, :m, :q)"),
                {{QStringLiteral("id"), id}, {QStringLiteral("u"), unit}, {QStringLiteral("i"), numinca},
                 {QStringLiteral("m"), mes}, {QStringLiteral("q"), qt}});
    }
    // A bulletin of the district in the protocol with n samples.
    void addBulletinWithSamples(const BulletinKey &k, const QVariant &numproto, int n)
    {
        // Sample codes are built from numdistrito / 1000, the bulletin number and the index. For
        // example {12, 3000, 101} with n = 3 gives 3A1010, 3A1011 and 3A1012, which stay distinct
        // across the bulletins of one test.
        addBulletin(k, numproto);
        for (int i = 0; i < n; ++i)
            addSample(k, QStringLiteral("%1A%2%3").arg(k.numdistrito / 1000).arg(k.numboletim).arg(i));
    }
    void addInquiry(int numinca, const QString &year)
    {
        // anoReferencia is written as the year text, and inquiryOfYear later finds the numinca by
        // that value.
        execSql(db(), QStringLiteral("insert into zk740040 (numinca, descinca, anoReferencia) values (:i, :d, :a)"),
                {{QStringLiteral("i"), numinca}, {QStringLiteral("d"), QStringLiteral("INQ ") + year},
                 {QStringLiteral("a"), year}});
    }
};

TEST_P(LabIntakeRecords, LabCodeIsNormalizedThenUniqueWithinTheInquiryThenWellFormed)
{
    // Codes are seeded under numinca 12 only, so the same code typed under 13 has nothing to clash
    // with.
    addCode(QStringLiteral("1JA5"), 12);
    // Its protocol was deleted long ago; the code row stays and still counts.
    addCode(QStringLiteral("3MR40"), 12);
    // Written by an older screen, neither trimmed nor in capitals.
    addCode(QStringLiteral("2ab7 "), 12);
    struct Case
    {
        QString typed;
        int numinca;
        Outcome outcome;
        QString code;
        QString message;
    };
    // checkLabCode trims and upper-cases what was typed before doing anything else, and v.code
    // reports that normalized form even for invalid input. " 1ja5 " becomes "1JA5" and is found
    // under 12, so it is a Duplicate. "2AB7" matches the stored "2ab7 ", so the stored side is
    // also compared trimmed and case-blind. Whitespace only is Empty, with an empty code and no
    // message.
    const Case cases[] = {
        {QString(), 12, Outcome::Empty, {}, {}},
        {QStringLiteral("   "), 12, Outcome::Empty, {}, {}},
        {QStringLiteral("1JA5"), 12, Outcome::Duplicate, QStringLiteral("1JA5"), duplicate},
        {QStringLiteral(" 1ja5 "), 12, Outcome::Duplicate, QStringLiteral("1JA5"), duplicate},
        {QStringLiteral("3MR40"), 12, Outcome::Duplicate, QStringLiteral("3MR40"), duplicate},
        {QStringLiteral("2AB7"), 12, Outcome::Duplicate, QStringLiteral("2AB7"), duplicate},
        {QStringLiteral("1JA5"), 13, Outcome::Valid, QStringLiteral("1JA5"), {}},
        {QStringLiteral(" 2fv123 "), 12, Outcome::Valid, QStringLiteral("2FV123"), {}},
        {QStringLiteral("1JA"), 12, Outcome::Invalid, QStringLiteral("1JA"), invalidCode},
        {QStringLiteral("XJA12"), 12, Outcome::Invalid, QStringLiteral("XJA12"), invalidCode},
        {QStringLiteral("1JE12"), 12, Outcome::Invalid, QStringLiteral("1JE12"), invalidMonth},
        {QStringLiteral("1JA1B"), 12, Outcome::Invalid, QStringLiteral("1JA1B"), invalidCode},
        {QStringLiteral("1JA12345"), 12, Outcome::Invalid, QStringLiteral("1JA12345"), invalidCode},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString() + " / " + std::to_string(c.numinca));
        const LabCodeVerdict v = vetra::lab_intake::checkLabCode(db(), c.typed, c.numinca);
        EXPECT_EQ(v.outcome, c.outcome);
        EXPECT_EQ(v.code, c.code);
        EXPECT_EQ(v.message, c.message);
        // ok() must be true only for Valid; Empty and Duplicate count as not ok.
        EXPECT_EQ(v.ok(), c.outcome == Outcome::Valid);
    }
}

TEST_P(LabIntakeRecords, NextProtocolNumberIsTheInquirysHighestPlusOne)
{
    // With no protocols the numbering starts at 1.
    EXPECT_EQ(vetra::lab_intake::nextProtocolNumber(db(), 12), 1);
    for (int p : {1, 2, 7})
        addProtocol(12, p, 3000, 12);
    addProtocol(11, 40, 3000, 12);
    struct Case
    {
        int numinca;
        qint64 expected;
    };
    // The result is the numinca's highest numproto plus one, and gaps are not reused. Inquiry 12
    // has 1, 2 and 7, giving 8. Inquiry 11 has 40, giving 41. Inquiry 13 has none, giving 1.
    for (const Case &c : {Case{12, 8}, Case{11, 41}, Case{13, 1}}) {
        SCOPED_TRACE(c.numinca);
        EXPECT_EQ(vetra::lab_intake::nextProtocolNumber(db(), c.numinca), c.expected);
    }
}

TEST_P(LabIntakeRecords, TheProtocolKeyRefusesASecondProtocolOfTheSameNumber)
{
    addProtocol(12, 1, 3000, 12);
    // The second insert differs only in district and is still refused, so the district is not part
    // of the key. Inquiry 13 may then reuse number 1.
    EXPECT_THROW(addProtocol(12, 1, 4000, 12), vetra::db::DbError);
    addProtocol(13, 1, 3000, 12);
}

TEST_P(LabIntakeRecords, BalanceSumsTheUnitsRowsOfTheMonthAndInquiry)
{
    // Initial distribution of 100 for December, then 30 handed to district 3000.
    addLedger(1, 10, 12, 12, 100);
    // Unit 11's row is kept apart from unit 10's, so the -30 taken from unit 10 must not touch it.
    addLedger(2, 11, 12, 12, 100);
    addLedger(3, 3000, 12, 12, 30);
    addLedger(4, 10, 12, 12, -30);
    addLedger(5, 3000, 12, 1, 5);
    addLedger(6, 3000, 13, 12, 7);
    struct Case
    {
        int unit;
        int numinca;
        int month;
        qint64 expected;
    };
    // Rows are summed per unit, numinca and month. Unit 10 gives 100 - 30 = 70. The January row of
    // 3000 and the numinca 13 row each stand alone. A unit or month with no rows gives 0, not an
    // error.
    const Case cases[] = {
        {10, 12, 12, 70}, {11, 12, 12, 100}, {3000, 12, 12, 30}, {3000, 12, 1, 5},
        {3000, 13, 12, 7}, {5000, 12, 12, 0}, {3000, 12, 11, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.unit) + " " + std::to_string(c.numinca) + " " + std::to_string(c.month));
        EXPECT_EQ(vetra::lab_intake::quotaBalance(db(), c.unit, c.numinca, c.month), c.expected);
    }
    // The central level's rows record what was handed out: they grow with each distribution.
    addLedger(7, 10, 12, 12, 50);
    addLedger(8, 11, 12, 12, 50);
    // After the extra rows, unit 11 sums 100 + 50 = 150.
    EXPECT_EQ(vetra::lab_intake::quotaBalance(db(), 11, 12, 12), 150);
}

TEST_P(LabIntakeRecords, AvailabilityIsTheBalanceLessTheSamplesInProtocolsOfTheMonth)
{
    addLedger(1, 3000, 12, 12, 30);
    addLedger(2, 3000, 12, 1, 5);
    addProtocol(12, 1, 3000, 12);
    addProtocol(12, 2, 3000, 1);
    addProtocol(12, 3, 4000, 12);
    // A protocol of the older screens carries no month.
    addProtocol(12, 4, 3000, QVariant());
    addProtocol(12, 5, 5000, 12);
    // Bulletins 101 and 102 sit in protocol 1 (December) with 3 + 1 samples, and 103 sits in
    // protocol 2 (January) with 2. Bulletin 104 has no protocol, and 105 is in protocol 4, which
    // has no month. The samples of 104 and 105 are therefore charged to no month.
    addBulletinWithSamples({12, 3000, 101}, 1, 3);
    addBulletinWithSamples({12, 3000, 102}, 1, 1);
    addBulletinWithSamples({12, 3000, 103}, 2, 2);
    addBulletinWithSamples({12, 3000, 104}, QVariant(), 4);
    addBulletinWithSamples({12, 3000, 105}, 4, 6);
    addBulletinWithSamples({12, 4000, 201}, 3, 9);
    addBulletinWithSamples({12, 5000, 501}, 5, 2);
    struct Case
    {
        int district;
        int month;
        qint64 used;
        qint64 available;
    };
    // For district 3000 in December, 4 samples are used against a balance of 30, leaving 26. In
    // January 2 are used against 5, leaving 3. The 9 samples of district 4000 are set against a
    // balance of 0. The result is not clamped at zero.
    const Case cases[] = {
        {3000, 12, 4, 26},
        {3000, 1, 2, 3},
        {3000, 2, 0, 0},
        // More samples than balance: negative.
        {5000, 12, 2, -2},
        {4000, 12, 9, -9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.district) + " " + std::to_string(c.month));
        EXPECT_EQ(vetra::lab_intake::quotaUsed(db(), c.district, 12, c.month), c.used);
        EXPECT_EQ(vetra::lab_intake::quotaAvailability(db(), c.district, 12, c.month), c.available);
    }
    // Another inquiry's month is another ledger.
    EXPECT_EQ(vetra::lab_intake::quotaAvailability(db(), 3000, 13, 12), 0);
}

TEST_P(LabIntakeRecords, QuotaMonthsAtTheTurnOfTheYearReadTheNextYearsInquiry)
{
    addInquiry(12, QStringLiteral("2026"));
    addInquiry(13, QStringLiteral("2027"));
    // The 99 row is charged to inquiry 12 for month 1. It should appear only for January 2026 and
    // not for January 2027, which belongs to inquiry 13.
    addLedger(1, 3000, 12, 12, 30);
    addLedger(2, 3000, 13, 1, 7);
    addLedger(3, 3000, 12, 1, 99);
    struct Case
    {
        QDate serverDate;
        QList<QVariant> inquiries;
        QList<qint64> available;
    };
    // Each month is read under the inquiry of its own year. On 2026-12-10 the months are 2026-11,
    // 2026-12 and 2027-01, which map to inquiries 12, 12 and 13 and give 0, 30 and 7. On
    // 2026-01-31 December 2025 has no inquiry, and January 2026 picks up the 99 row.
    const Case cases[] = {
        {QDate(2026, 12, 10), {12, 12, 13}, {0, 30, 7}},
        {QDate(2027, 1, 2), {12, 13, 13}, {30, 7, 0}},
        // No inquiry for 2025: the month before January has none to charge.
        {QDate(2026, 1, 31), {QVariant(), 12, 12}, {0, 99, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.serverDate.toString(Qt::ISODate).toStdString());
        const QList<QuotaMonth> months = vetra::lab_intake::quotaMonths(c.serverDate);
        // This assert stops the case, since the loop below indexes three months.
        ASSERT_EQ(months.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const QVariant inquiry = vetra::lab_intake::inquiryOfYear(db(), months[i].year);
            EXPECT_EQ(inquiry.isNull(), c.inquiries[i].isNull()) << i;
            if (!inquiry.isNull()) {
                EXPECT_EQ(inquiry.toInt(), c.inquiries[i].toInt()) << i;
                EXPECT_EQ(vetra::lab_intake::quotaAvailability(db(), 3000, inquiry, months[i].month), c.available[i]) << i;
            } else {
                EXPECT_EQ(c.available[i], 0) << i;
            }
        }
    }
}

TEST_P(LabIntakeRecords, TheLaboratoryIsTheStaffRowsUnitTenNeverItsName)
{
    using vetra::test::Staff;
    vetra::test::insertStaff(db(), Staff{501, 0, QStringLiteral("ANA"), QStringLiteral("ANA")});
    vetra::test::insertStaff(db(), Staff{502, 3000, QStringLiteral("BIA"), QStringLiteral("BIA")});
    vetra::test::insertStaff(db(), Staff{503, 3000, QStringLiteral("CAIO"), QStringLiteral("CAIO")});
    vetra::test::insertStaff(db(), Staff{504, 3000, QStringLiteral("KOLVA"), QStringLiteral("KOLVA LAB")});
    vetra::test::insertStaff(db(), Staff{505, 3000, QStringLiteral("DUDA"), QStringLiteral("DUDA")});
    // Distrito is set by a separate update after the insert, giving 10, 3, 0 and null. It decides
    // the result independently of the unit each Staff was inserted with.
    const std::pair<int, QVariant> units[] = {{501, 10}, {502, 3}, {503, 10}, {504, 0}, {505, QVariant()}};
    for (const auto &[user, unit] : units)
        execSql(db(), QStringLiteral("update zk740006 set Distrito = :d where cdauxsan = :c"),
                {{QStringLiteral("d"), unit}, {QStringLiteral("c"), user}});
    struct Case
    {
        int user;
        QString district;
        bool laboratory;
        bool mayUse;
    };
    // isLaboratoryUser is true only when the staff row's Distrito is 10. That holds for 501 even
    // though its session district is "0", and it fails for 504 even though its names mention a
    // laboratory. mayUseLaboratoryScreens also admits any session with district "0", even one with
    // no staff row, such as 77.
    const Case cases[] = {
        {501, QStringLiteral("0"), true, true},
        {502, QStringLiteral("3000"), false, false},
        {503, QStringLiteral("3000"), true, true},
        {504, QStringLiteral("3000"), false, false},
        {505, QStringLiteral("3000"), false, false},
        // A central-level user without a staff row.
        {77, QStringLiteral("0"), false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.user);
        EXPECT_EQ(vetra::lab_intake::isLaboratoryUser(db(), c.user), c.laboratory);
        // Only the user and the district change between cases. The name and label passed here stay
        // the same for every case.
        vetra::test::logIn(c.user, QStringLiteral("X"), c.district, QStringLiteral("0000 - X"));
        EXPECT_EQ(vetra::lab_intake::mayUseLaboratoryScreens(db()), c.mayUse);
    }
    vetra::test::clearSession();
    // With no session, nobody may use the screens.
    EXPECT_FALSE(vetra::lab_intake::mayUseLaboratoryScreens(db()));
}

TEST_P(LabIntakeRecords, SampleStageFollowsTheBulletinAndTheSample)
{
    struct Case
    {
        int bulletin;
        QVariant numproto;
        QVariant codlab;
        QVariant result;
        QVariant release;
        SampleStage expected;
    };
    // A null numproto or 0 leaves the sample Digitada, and a non-zero numproto makes it
    // Protocolada. A codlab on the bulletin makes it Recebida, resultamostra makes it
    // ComResultado, and confamostra makes it Liberada. Each row sets one more field than the one
    // before it.
    const Case cases[] = {
        {1, QVariant(), QVariant(), QVariant(), QVariant(), SampleStage::Digitada},
        {2, 0, QVariant(), QVariant(), QVariant(), SampleStage::Digitada},
        {3, 5, QVariant(), QVariant(), QVariant(), SampleStage::Protocolada},
        {4, 5, QStringLiteral("1JA5"), QVariant(), QVariant(), SampleStage::Recebida},
        {5, 5, QStringLiteral("1JA5"), QStringLiteral("PO"), QVariant(), SampleStage::ComResultado},
        {6, 5, QStringLiteral("1JA5"), QStringLiteral("PO"), QStringLiteral("OK"), SampleStage::Liberada},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bulletin);
        // Each case uses its own bulletin number, so its rows do not collide with earlier cases in
        // the same database.
        const BulletinKey k{12, 1000, c.bulletin};
        addBulletin(k, c.numproto, {}, c.codlab);
        const QString code = QStringLiteral("1A%1").arg(c.bulletin);
        addSample(k, code);
        execSql(db(),
                QStringLiteral("update zk740042 set resultamostra = :r, confamostra = :c where codamostra = :a"),
                {{QStringLiteral("r"), c.result}, {QStringLiteral("c"), c.release}, {QStringLiteral("a"), code}});
        const auto stage = vetra::lab_intake::sampleStage(db(), k, code);
        ASSERT_TRUE(stage.has_value());
        EXPECT_EQ(*stage, c.expected);
    }
    // An unknown sample code on an existing bulletin gives no stage rather than a default one.
    EXPECT_FALSE(vetra::lab_intake::sampleStage(db(), {12, 1000, 1}, QStringLiteral("1A999")).has_value());
}

// Every TEST_P above runs once for each engine from allEngines, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, LabIntakeRecords, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
