// The canine rules as tables of cases: sample codes and letters, blocks, the release test of a
// bulletin, the visibility of a result, the stage of a sample, the category and result codes.

#include "support/CanineFixture.h"

#include "canine_survey/records/bulletin/BulletinRelease.h"
#include "canine_survey/records/bulletin/CanineCodes.h"
#include "canine_survey/records/bulletin/DeletionLog.h"
#include "canine_survey/records/samples/ResultVisibility.h"
#include "canine_survey/records/samples/SampleBlock.h"
#include "canine_survey/records/samples/SampleCode.h"
#include "canine_survey/records/samples/SampleStage.h"
#include "framework/SearchCondition.h"

using namespace vetra::canine_survey;

namespace {

// ---- sample codes -------------------------------------------------------------------------

struct LetterCase
{
    const char *lastCode;
    SampleScreen screen;
    const char *next; // "" when refused
};

// Empty lastCode means the bulletin has no sample yet, and both screens then start at A. Otherwise
// the letter after the last one is given: the current screen runs up to O and the older screen up
// to N. A last code already at the end, beyond it (Z), or without any letter ("17") gives no
// letter at all.
TEST(SampleCodes, NextLetterFollowsTheScreensAlphabet)
{
    const LetterCase cases[] = {
        {"", SampleScreen::Current, "A"},    {"1A7", SampleScreen::Current, "B"},
        {"1C7", SampleScreen::Current, "D"}, {"1N7", SampleScreen::Current, "O"},
        {"1O7", SampleScreen::Current, ""},  {"1Z7", SampleScreen::Current, ""},
        {"17", SampleScreen::Current, ""},   {"", SampleScreen::Older, "A"},
        {"1M7", SampleScreen::Older, "N"},   {"1N7", SampleScreen::Older, ""},
        {"1O7", SampleScreen::Older, ""},
    };
    for (const LetterCase &c : cases) {
        // nextLetter answers with an optional, and an empty optional is compared as an empty
        // string, which matches the "" of a refused case.
        const std::optional<QChar> next = SampleCode::nextLetter(QString::fromLatin1(c.lastCode), c.screen);
        EXPECT_EQ(next ? QString(*next) : QString(), QString::fromLatin1(c.next))
            << c.lastCode << (c.screen == SampleScreen::Current ? " current" : " older");
    }
}

// compose puts the district's leading character, then the letter, then the bulletin number. For
// example "3000", D and 125 give "3D125", and a one-character district "0" with A and 12 gives
// "0A12".
TEST(SampleCodes, ComposeAndConformity)
{
    EXPECT_EQ(SampleCode::compose(QStringLiteral("1000"), QLatin1Char('A'), 7), QStringLiteral("1A7"));
    EXPECT_EQ(SampleCode::compose(QStringLiteral("3000"), QLatin1Char('D'), 125), QStringLiteral("3D125"));
    EXPECT_EQ(SampleCode::compose(QStringLiteral("0"), QLatin1Char('A'), 12), QStringLiteral("0A12"));
    // letterOf takes the character after the district digit, so "1O7" gives O.
    EXPECT_EQ(SampleCode::letterOf(QStringLiteral("1O7")), QLatin1Char('O'));

    struct Case
    {
        const char *code;
        const char *district;
        int bulletin;
        SampleScreen screen;
        bool conforms;
    };
    // A code conforms only with the district's digit, one upper-case letter the screen allows, and
    // exactly the bulletin number. "2O15" passes on the current screen but not the older one. A
    // missing letter ("215"), a digit in its place ("295"), another district ("3A15"), another
    // number ("2A16", "2A151") or a lower-case letter are all refused.
    const Case cases[] = {
        {"2A15", "2000", 15, SampleScreen::Older, true},   {"2N15", "2000", 15, SampleScreen::Older, true},
        {"2O15", "2000", 15, SampleScreen::Older, false},  {"2O15", "2000", 15, SampleScreen::Current, true},
        {"215", "2000", 15, SampleScreen::Older, false},   {"295", "2000", 15, SampleScreen::Older, false},
        {"3A15", "2000", 15, SampleScreen::Older, false},  {"2A16", "2000", 15, SampleScreen::Older, false},
        {"2A151", "2000", 15, SampleScreen::Older, false}, {"2a15", "2000", 15, SampleScreen::Older, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SampleCode::conforms(QString::fromLatin1(c.code), QString::fromLatin1(c.district), c.bulletin, c.screen),
                  c.conforms)
            << c.code;
}

// Has no members of its own; it is instantiated once per database engine below.
class SampleCodesDb : public vetra::test::CanineDbTest
{
};

TEST_P(SampleCodesDb, NextCodeOfABulletin)
{
    const BulletinKey b{3, 1000, 7};
    addBulletin(b);
    EXPECT_EQ(SampleCode::next(db(), b, QStringLiteral("1000"), SampleScreen::Current).value_or(QString()),
              QStringLiteral("1A7"));
    // Fills all fifteen letters A to O, so the current screen has nothing left to give for this
    // bulletin.
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNO");
    for (QChar letter : letters)
        addSample(b, SampleCode::compose(QStringLiteral("1000"), letter, 7));
    // Another bulletin and another inquiry do not count.
    addBulletin({3, 1000, 8});
    addSample({3, 1000, 8}, QStringLiteral("1A8"));
    addBulletin({4, 1000, 7});
    // lastCode looks only at this bulletin's samples. 1A8 belongs to bulletin 8, so the last code
    // here stays 1O7.
    EXPECT_EQ(SampleCode::lastCode(db(), b), QStringLiteral("1O7"));
    EXPECT_FALSE(SampleCode::next(db(), b, QStringLiteral("1000"), SampleScreen::Current).has_value());
    EXPECT_EQ(SampleCode::next(db(), {3, 1000, 8}, QStringLiteral("1000"), SampleScreen::Current).value_or(QString()),
              QStringLiteral("1B8"));
    // Bulletin 7 of inquiry 4 has no sample of its own, so it starts at A even though inquiry 3's
    // bulletin 7 is full. The inquiry is part of the lookup.
    EXPECT_EQ(SampleCode::next(db(), {4, 1000, 7}, QStringLiteral("1000"), SampleScreen::Current).value_or(QString()),
              QStringLiteral("1A7"));

    // After the last one goes, its letter is given again.
    const BulletinKey c{3, 0, 9};
    addBulletin(c);
    for (const char *code : {"0A9", "0B9", "0C9"})
        addSample(c, QString::fromLatin1(code));
    // With 0A9 and 0B9 remaining, the next letter follows the highest code still stored, so C is
    // given again rather than D.
    vetra::test::execSql(db(), QStringLiteral("delete from zk740042 where codamostra = '0C9'"));
    EXPECT_EQ(SampleCode::next(db(), c, QStringLiteral("0"), SampleScreen::Current).value_or(QString()), QStringLiteral("0C9"));
}

TEST_P(SampleCodesDb, TheKeyRefusesTheSameCodeTwice)
{
    const BulletinKey b{3, 1000, 7};
    addBulletin(b);
    addSample(b, QStringLiteral("1A7"));
    // A second sample with the same code in the same inquiry is refused by the database key, not
    // by the helper.
    EXPECT_THROW(addSample(b, QStringLiteral("1A7")), vetra::db::DbError);
    // The same code in another inquiry is another sample.
    addSample({4, 1000, 7}, QStringLiteral("1A7"));
}

INSTANTIATE_TEST_SUITE_P(Engines, SampleCodesDb, vetra::test::allEngines(), vetra::test::engineName);

// ---- blocks ---------------------------------------------------------------------------------

TEST(SampleBlocks, NormalisedAsTheSampleScreensShowThem)
{
    // Spaces are dropped and letters upper-cased, then the result is left-padded with zeros to
    // five characters. For example " 1 5 " gives "00015" and "12 a" gives "0012A". Longer input
    // such as "123456" is kept as typed, and empty input stays empty.
    const std::pair<const char *, const char *> cases[] = {
        {"12 a", "0012A"}, {"7", "00007"}, {" 1 5 ", "00015"}, {"", ""}, {"12345", "12345"}, {"123456", "123456"},
        {"00123", "00123"},
    };
    for (const auto &[typed, shown] : cases)
        EXPECT_EQ(SampleBlock::normalized(QString::fromLatin1(typed)), QString::fromLatin1(shown)) << typed;

    // asNumber reads digits only, and leading zeros fall away ("00007" gives 7). A letter or an
    // empty block gives no number.
    EXPECT_EQ(SampleBlock::asNumber(QStringLiteral("123")).value_or(-1), 123);
    EXPECT_EQ(SampleBlock::asNumber(QStringLiteral("00007")).value_or(-1), 7);
    EXPECT_FALSE(SampleBlock::asNumber(QStringLiteral("12a")).has_value());
    EXPECT_FALSE(SampleBlock::asNumber(QString()).has_value());
}

// ---- release test ---------------------------------------------------------------------------

TEST(ReleaseTest, DecisionTable)
{
    const QDateTime now(QDate(2026, 12, 10), QTime(10, 0, 0));
    struct Case
    {
        QVariant numproto;
        QDateTime limit;
        BulletinRelease::Verdict verdict;
    };
    // A null or empty protocol is always Allowed, whatever the limit. With a protocol, a missing
    // limit gives NotReleased. A limit at or after now gives Allowed, and the equal instant still
    // counts. A limit even one second earlier gives Expired.
    const Case cases[] = {
        {QVariant(), QDateTime(), BulletinRelease::Verdict::Allowed},
        {QVariant(), now.addSecs(-3600), BulletinRelease::Verdict::Allowed},
        {QVariant(QString()), QDateTime(), BulletinRelease::Verdict::Allowed},
        {12, QDateTime(), BulletinRelease::Verdict::NotReleased},
        {12, now.addDays(1), BulletinRelease::Verdict::Allowed},
        {12, now, BulletinRelease::Verdict::Allowed},
        {12, now.addSecs(-1), BulletinRelease::Verdict::Expired},
        {12, now.addSecs(-3600), BulletinRelease::Verdict::Expired},
        {12, QDateTime(QDate(2027, 1, 5), QTime(0, 0)), BulletinRelease::Verdict::Allowed},
    };
    // Counts the cases so that a failure names which one.
    int i = 0;
    for (const Case &c : cases)
        EXPECT_EQ(BulletinRelease::decide(c.numproto, c.limit, now).verdict, c.verdict) << "case " << i++;

    // The two message lines are joined by a carriage return.
    EXPECT_EQ(BulletinRelease::decide(12, QDateTime(), now).message(),
              QStringLiteral("Boletim não autorizado para alteração!\rEntre em contato com laboratório."));
    // An expired decision quotes the limit as dd/MM/yyyy hh:mm:ss, for example 09/12/2026
    // 17:30:05.
    EXPECT_EQ(BulletinRelease::decide(12, QDateTime(QDate(2026, 12, 9), QTime(17, 30, 5)), now).message(),
              QStringLiteral("Boletim fora da data/hora de liberação. Data Limite: 09/12/2026 17:30:05\r"
                             "Entre em contato com laboratório."));
    // An allowed decision carries no message.
    EXPECT_TRUE(BulletinRelease::decide(QVariant(), QDateTime(), now).message().isEmpty());
}

class ReleaseTestDb : public vetra::test::CanineDbTest
{
};

TEST_P(ReleaseTestDb, ReadsProtocolAndReleaseOfTheBulletin)
{
    // Limits are placed relative to the database server's clock, which check compares against.
    const QDateTime now = db().serverNow();
    const BulletinKey free{3, 2000, 1};
    const BulletinKey locked{3, 2000, 2};
    const BulletinKey tomorrow{3, 2000, 3};
    const BulletinKey expired{3, 2000, 4};
    const BulletinKey otherInquiry{3, 2000, 5};
    addBulletin(free);
    addBulletin(locked, 40);
    addBulletin(tomorrow, 40);
    addBulletin(expired, 40);
    addBulletin(otherInquiry, 41);
    // The free bulletin's release has already passed, but the bulletin is still allowed because it
    // was added without a protocol.
    addRelease(1, free, now.addSecs(-3600));
    addRelease(2, tomorrow, now.addDays(1));
    addRelease(3, expired, now.addSecs(-3600));
    // A release of the same number in another inquiry does not release this bulletin.
    addRelease(4, {2, 2000, 5}, now.addDays(1));

    EXPECT_TRUE(BulletinRelease::check(db(), free).allowed());
    EXPECT_EQ(BulletinRelease::check(db(), locked).verdict, BulletinRelease::Verdict::NotReleased);
    EXPECT_TRUE(BulletinRelease::check(db(), tomorrow).allowed());
    // An Expired decision also carries the limit it was refused on. It is compared at second
    // precision through the formatted text.
    const BulletinRelease::Decision late = BulletinRelease::check(db(), expired);
    EXPECT_EQ(late.verdict, BulletinRelease::Verdict::Expired);
    EXPECT_EQ(late.dtLimite.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
              now.addSecs(-3600).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    // The release with number 4 belongs to inquiry 2, so bulletin 5 of inquiry 3, though
    // protocolled, stays not released.
    EXPECT_EQ(BulletinRelease::check(db(), otherInquiry).verdict, BulletinRelease::Verdict::NotReleased);
    // Not stored: nothing protocolled.
    EXPECT_TRUE(BulletinRelease::check(db(), {3, 2000, 99}).allowed());
    // A second, later release of the same bulletin holds.
    addRelease(5, expired, now.addDays(2));
    // The expired bulletin now has two releases, and the later limit decides, so it is allowed
    // again.
    EXPECT_TRUE(BulletinRelease::check(db(), expired).allowed());
}

INSTANTIATE_TEST_SUITE_P(Engines, ReleaseTestDb, vetra::test::allEngines(), vetra::test::engineName);

// ---- result visibility ----------------------------------------------------------------------

TEST(ResultVisibilityRule, FromTheSecondDayAfterTheReleaseForDistrictsAlwaysForTheCentralLevel)
{
    const QDateTime now(QDate(2026, 12, 10), QTime(10, 0, 0));
    // dayD is two calendar days before now, so releases on dayD are just old enough. Releases on
    // dayD + 1 are not, even at 00:00, which is 34 hours before now.
    const QDate dayD(2026, 12, 8);
    struct Case
    {
        const char *district;
        const char *conf;
        QDateTime released;
        bool visible;
    };
    // By calendar day of the server: released on day D, seen from D + 2 at 00:00 whatever the hours.
    const Case cases[] = {
        {"3000", "OK", QDateTime(dayD, QTime(9, 0)), true},
        {"3000", "OK", QDateTime(dayD, QTime(10, 0, 1)), true},
        {"3000", "OK", QDateTime(dayD, QTime(23, 59, 59)), true},
        {"3000", "OK", QDateTime(dayD.addDays(1), QTime(0, 0)), false},
        {"3000", "OK", now, false},
        {"3000", "OK", QDateTime(), false},
        {"3000", "", QDateTime(dayD.addDays(-5), QTime(8, 0)), false},
        {"3000", "NO", QDateTime(dayD.addDays(-5), QTime(8, 0)), false},
        {"3000", "OK ", QDateTime(dayD, QTime(12, 0)), true},
        {"1000", "OK", QDateTime(dayD.addDays(-30), QTime(12, 0)), true},
        {"0", "OK", now, true},
        {"0", "", QDateTime(), true},
        {"0", "OK", QDateTime(dayD.addDays(1), QTime(0, 0)), true},
    };
    // A district other than 0 needs conf OK (trailing spaces allowed) and a release date. An empty
    // or other conf, or no date, hides the result. District 0 sees every result, even with no conf
    // and no date.
    for (const Case &c : cases)
        EXPECT_EQ(ResultVisibility::visible(QString::fromLatin1(c.district), QString::fromLatin1(c.conf), c.released, now),
                  c.visible)
            << c.district << " " << c.conf << " " << c.released.toString(Qt::ISODate).toStdString();
    // The first and the last second of the day that matters.
    const QDateTime releasedLate(dayD, QTime(23, 59, 59));
    // A release at 23:59:59 is not yet old enough one full day later. One second after that, at
    // 00:00 of dayD + 2, it is.
    EXPECT_FALSE(ResultVisibility::releaseOldEnough(releasedLate, QDateTime(dayD.addDays(1), QTime(23, 59, 59))));
    EXPECT_TRUE(ResultVisibility::releaseOldEnough(releasedLate, QDateTime(dayD.addDays(2), QTime(0, 0))));
    EXPECT_EQ(ResultVisibility::firstVisibleDay(releasedLate), dayD.addDays(2));
    // Only district "0" sees every result; another district or an empty one does not.
    EXPECT_TRUE(ResultVisibility::seesEveryResult(QStringLiteral("0")));
    EXPECT_FALSE(ResultVisibility::seesEveryResult(QStringLiteral("9000")));
    EXPECT_FALSE(ResultVisibility::seesEveryResult(QString()));
}

class ResultVisibilityDb : public vetra::test::CanineDbTest
{
protected:
    // Marks a sample with result NE and the given conf and timestamp. A null conf leaves the
    // sample unreleased.
    void release(const QString &code, const QVariant &conf, const QDateTime &when)
    {
        vetra::test::execSql(db(),
                             QStringLiteral("update zk740042 set resultamostra = 'NE', confamostra = :c, "
                                            "dtconfamostra = :t where codamostra = :a"),
                             {{QStringLiteral("c"), conf}, {QStringLiteral("t"), when}, {QStringLiteral("a"), code}});
    }
    // Starts from a condition on inquiry 3, and restrict adds the visibility clause for the alias
    // s, the district and the given time. The parameters are bound once the SQL text is complete,
    // and the codes come back sorted by code.
    QStringList visibleTo(const QString &district, const QDateTime &now)
    {
        vetra::framework::SearchCondition condition;
        condition.add(QStringLiteral("s.numinca = :pinca"), {{QStringLiteral("pinca"), 3}});
        ResultVisibility::restrict(condition, QStringLiteral("s"), district, now);
        vetra::db::Query q(db());
        q.add(QStringLiteral("select s.codamostra from zk740042 s where ") + condition.text());
        q.add(QStringLiteral("order by s.codamostra"));
        condition.bindTo(q);
        q.open();
        QStringList codes;
        for (q.first(); !q.eof(); q.next())
            codes << q.field(QStringLiteral("codamostra")).asString();
        return codes;
    }
};

TEST_P(ResultVisibilityDb, TheQueryConditionIsTheSameRule)
{
    // The server's time is handed over, so the hours around midnight are fixed too.
    const QDate today(2026, 12, 10);
    const BulletinKey b{3, 3000, 10};
    addBulletin(b);
    for (const char *code : {"3A10", "3B10", "3C10", "3D10", "3E10", "3F10"})
        addSample(b, QString::fromLatin1(code));
    // 3A10 and 3B10 are released at the first and last second of two days ago, 3D10 three days ago
    // and 3F10 yesterday. 3C10 has a result with no conf.
    release(QStringLiteral("3A10"), QStringLiteral("OK"), QDateTime(today.addDays(-2), QTime(0, 0)));
    release(QStringLiteral("3B10"), QStringLiteral("OK"), QDateTime(today.addDays(-2), QTime(23, 59, 59)));
    release(QStringLiteral("3C10"), QVariant(), QDateTime(today.addDays(-10), QTime(8, 0)));
    release(QStringLiteral("3D10"), QStringLiteral("OK"), QDateTime(today.addDays(-3), QTime(12, 0)));
    release(QStringLiteral("3F10"), QStringLiteral("OK"), QDateTime(today.addDays(-1), QTime(0, 0)));
    // 3E10 has no result at all.

    const QStringList dayOld{QStringLiteral("3A10"), QStringLiteral("3B10"), QStringLiteral("3D10")};
    struct Case
    {
        QDateTime now;
        QStringList visible;
    };
    // At any hour of today the same three are visible. At 23:59:59 yesterday only 3D10 has reached
    // its second day. From 00:00 tomorrow 3F10 joins.
    const Case cases[] = {
        {QDateTime(today, QTime(0, 0)), dayOld},
        {QDateTime(today, QTime(9, 30)), dayOld},
        {QDateTime(today, QTime(23, 59, 59)), dayOld},
        {QDateTime(today.addDays(-1), QTime(23, 59, 59)), {QStringLiteral("3D10")}},
        {QDateTime(today.addDays(1), QTime(0, 0)), dayOld + QStringList{QStringLiteral("3F10")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.now.toString(Qt::ISODate).toStdString());
        // Sorted so that it compares with the query's order by codamostra.
        QStringList expected = c.visible;
        expected.sort();
        EXPECT_EQ(visibleTo(QStringLiteral("3000"), c.now), expected);
        // The same answer, row by row, as the rule in code gives.
        for (const QString &code : {QStringLiteral("3A10"), QStringLiteral("3B10"), QStringLiteral("3D10"), QStringLiteral("3F10")}) {
            // The timestamp is read back as the engine stored it, so the rule in code sees the
            // same value as the SQL condition did.
            const QDateTime released = vetra::test::scalar(db(), QStringLiteral("select dtconfamostra from zk740042 where codamostra = :c"),
                                                           {{QStringLiteral("c"), code}})
                                           .toDateTime();
            EXPECT_EQ(ResultVisibility::visible(QStringLiteral("3000"), QStringLiteral("OK"), released, c.now),
                      expected.contains(code))
                << code.toStdString();
        }
    }
    // The central level sees all six samples, including 3C10 with no conf and 3E10 with no result.
    EXPECT_EQ(visibleTo(QStringLiteral("0"), QDateTime(today, QTime(9, 30))).size(), 6);
}

INSTANTIATE_TEST_SUITE_P(Engines, ResultVisibilityDb, vetra::test::allEngines(), vetra::test::engineName);

// ---- stage ----------------------------------------------------------------------------------

TEST(SampleStages, FurthestStageTheRowsReach)
{
    struct Case
    {
        SampleFacts facts;
        SampleStage stage;
    };
    // Each filled value moves the sample one stage on, from Digitada to Protocolada, Recebida,
    // ComResultado and Liberada (with OK), then LaudoImpresso when the flag is true. Null, empty
    // or blank strings count as unfilled, and an empty fourth value keeps the sample at
    // ComResultado.
    const Case cases[] = {
        {{}, SampleStage::Digitada},
        {{QVariant(), QVariant(QString()), QVariant(QStringLiteral(" ")), QVariant(), false}, SampleStage::Digitada},
        {{12, QVariant(), QVariant(), QVariant(), false}, SampleStage::Protocolada},
        {{12, QStringLiteral("K000123"), QVariant(), QVariant(), false}, SampleStage::Recebida},
        {{12, QStringLiteral("K000123"), QStringLiteral("NE"), QVariant(), false}, SampleStage::ComResultado},
        {{12, QStringLiteral("K000123"), QStringLiteral("NE"), QStringLiteral(""), false}, SampleStage::ComResultado},
        {{12, QStringLiteral("K000123"), QStringLiteral("PO"), QStringLiteral("OK"), false}, SampleStage::Liberada},
        {{12, QStringLiteral("K000123"), QStringLiteral("PO"), QStringLiteral("OK"), true}, SampleStage::LaudoImpresso},
    };
    // Stages are compared through stageName, so a mismatch reports readable names.
    int i = 0;
    for (const Case &c : cases)
        EXPECT_EQ(stageName(etapaAmostra(c.facts)), stageName(c.stage)) << "case " << i++;
}

// ---- codes ----------------------------------------------------------------------------------

TEST(CanineCodeLists, CategoriesAndResults)
{
    EXPECT_EQ(CanineCodes::categories().size(), 14);
    // category returns a pointer, null for an unknown code such as XX. The central level gets its
    // own label in shownCentral.
    const BulletinCategory *cc = CanineCodes::category(QStringLiteral("CC"));
    ASSERT_NE(cc, nullptr);
    EXPECT_EQ(cc->shown, QStringLiteral("CC - Censitário + Coleira"));
    EXPECT_EQ(cc->shownCentral, QStringLiteral("CC - Censitário + Encoleiramento"));
    EXPECT_EQ(cc->areaTable, QStringLiteral("censitario_coleira"));
    ASSERT_NE(CanineCodes::category(QStringLiteral("RH")), nullptr);
    EXPECT_EQ(CanineCodes::category(QStringLiteral("RH"))->areaColumn, QStringLiteral("CodRaio"));
    ASSERT_NE(CanineCodes::category(QStringLiteral("CP")), nullptr);
    // CP has no area table.
    EXPECT_TRUE(CanineCodes::category(QStringLiteral("CP"))->areaTable.isEmpty());
    EXPECT_EQ(CanineCodes::category(QStringLiteral("XX")), nullptr);
    // OK, used above as the release mark in confamostra, is not a result code.
    EXPECT_TRUE(CanineCodes::resultCodes().contains(QStringLiteral("DV")));
    EXPECT_FALSE(CanineCodes::resultCodes().contains(QStringLiteral("OK")));
}

// ---- deletion log ---------------------------------------------------------------------------

class DeletionLogDb : public vetra::test::CanineDbTest
{
};

TEST_P(DeletionLogDb, KeysFollowTheHighestAndRowsCarryTheActor)
{
    const DeletionActor actor{55, 2000, 3};
    // write returns the id it gave, one above the highest stored: 1 on the empty log, then 2.
    EXPECT_EQ(DeletionLog::write(db(), actor, 12, QString(), DeletionLog::bulletinDeleted()), 1);
    EXPECT_EQ(DeletionLog::write(db(), actor, 12, QStringLiteral("2A12"), DeletionLog::sampleFailed()), 2);
    // A row inserted by hand with id 10 moves the next key to 11, so keys follow the highest id,
    // not the number of rows.
    vetra::test::execSql(db(), QStringLiteral("insert into tablog (id_tablog) values (10)"));
    EXPECT_EQ(DeletionLog::write(db(), actor, 13, QString(), DeletionLog::bulletinFailed()), 11);
    // Ids below 10 keep only the two rows written with the actor, leaving out the hand-made row
    // and row 11.
    const auto rows = vetra::test::rowsOf(
        db(), QStringLiteral("select id_tablog, cdauxsan, nridedis, numinca, numboletim, codamostra, descricao, "
                             "dtAtividade from tablog where id_tablog < 10 order by id_tablog"));
    ASSERT_EQ(rows.size(), 2);
    // Columns 1 to 6 carry the actor's cdauxsan, nridedis and numinca, then the bulletin number.
    // The empty sample code of a bulletin deletion reads back as an empty string.
    EXPECT_EQ(rows[0].mid(1, 6), (QVariantList{55, 2000, 3, 12, QStringLiteral(""), QStringLiteral("Exclusão de boletim bem sucedido.")}))
        << rows[0].value(5).toString().toStdString();
    EXPECT_EQ(rows[1].value(5).toString(), QStringLiteral("2A12"));
    EXPECT_EQ(rows[1].value(6).toString(), QStringLiteral("Erro ao tentar excluir amostra"));
    // dtAtividade is filled in by write, since none is passed to it.
    EXPECT_FALSE(rows[0].value(7).isNull());
}

INSTANTIATE_TEST_SUITE_P(Engines, DeletionLogDb, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
