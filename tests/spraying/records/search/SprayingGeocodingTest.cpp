// The address points of the older search's export, on both engines: the house itself, the nearer
// neighbour on the same side within the tolerance (the upper one on a tie), the other side when
// that side has none, no neighbour invented where none lies within the tolerance, and what is
// not a whole number or cannot be read giving "NÃO ENCONTRADO", but a lost server going on as it came.

#include "support/ArmedLostServer.h"
#include "support/StaffFixture.h"
#include "support/TestDatabase.h"

#include "spraying/records/search/SprayingGeocoding.h"

#include <optional>

using vetra::spraying::GeocodedHouse;
using vetra::spraying::Neighbour;
using vetra::spraying::SprayingGeocoding;
using vetra::spraying::StreetHouse;
using vetra::test::execSql;

namespace {

// A house point of the standard street database. Every house's point is its number: x = number,
// y = number + 1000.
void addHousePoint(vetra::db::Database &db, int street, const QString &numImov, const QVariant &x, const QVariant &y)
{
    execSql(db,
            QStringLiteral("insert into padrao.LogradouroImovel (NUM_LOGR, NUM_IMOV, Val_Cood_X, Val_Cood_Y) "
                           "values (:s, :n, :x, :y)"),
            {{QStringLiteral("s"), street}, {QStringLiteral("n"), numImov}, {QStringLiteral("x"), x}, {QStringLiteral("y"), y}});
}

void addHousePoint(vetra::db::Database &db, int street, int number)
{
    addHousePoint(db, street, QStringLiteral("%1").arg(number, 5, 10, QLatin1Char('0')), double(number), double(number) + 1000);
}

GeocodedHouse at(const QString &outcome, double number)
{
    return {outcome, number, number + 1000};
}

GeocodedHouse without(const QString &outcome)
{
    return {outcome, std::nullopt, std::nullopt};
}

class SprayingGeocodingTest : public vetra::test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // 701: one side 121 and 131, the other side 126.
        addHousePoint(db(), 701, 121);
        addHousePoint(db(), 701, 131);
        addHousePoint(db(), 701, 126);
        // 702: 123 and 127, as far from 125 both.
        addHousePoint(db(), 702, 123);
        addHousePoint(db(), 702, 127);
        // 703: one house far away.
        addHousePoint(db(), 703, 501);
        // 704: only the even side.
        addHousePoint(db(), 704, 124);
        addHousePoint(db(), 704, 130);
        // 705: the house itself without a point, its neighbour with one.
        addHousePoint(db(), 705, QStringLiteral("00125"), QVariant(), QVariant());
        addHousePoint(db(), 705, 127);
        // 706: a house with a letter after its number, and one whose number cannot be read.
        addHousePoint(db(), 706, QStringLiteral("00125B"), 125.5, 1125.5);
        addHousePoint(db(), 706, QStringLiteral("S/N"), 1.0, 2.0);
    }
};

struct LocateCase
{
    const char *name;
    QVariant street;
    QVariant number;
    QString tolerance;
    GeocodedHouse expected;
};

TEST_P(SprayingGeocodingTest, FindsTheHouseOrItsNearerNeighbour)
{
    const QString exact = QStringLiteral("EXATO");
    const QString near = QStringLiteral("APROXIMADO");
    const QString none = QStringLiteral("NÃO ENCONTRADO");
    const QString hundred = QStringLiteral("100");
    const QList<LocateCase> cases{
        {"same side 121 and 131: the lower one is nearer", 701, 125, hundred, at(near, 121)},
        {"tie between 123 and 127: the upper one", 702, 125, hundred, at(near, 127)},
        {"the house itself", 701, 131, hundred, at(exact, 131)},
        {"the house itself, number as text", QStringLiteral("701"), QStringLiteral(" 121 "), hundred, at(exact, 121)},
        {"only a lower neighbour", 702, 129, hundred, at(near, 127)},
        {"only an upper neighbour", 702, 121, hundred, at(near, 123)},
        {"nothing within the tolerance", 703, 125, hundred, without(none)},
        {"a street without houses", 799, 125, hundred, without(none)},
        {"no house on that side: the other side", 704, 125, hundred, at(near, 124)},
        {"the side's houses beyond a small tolerance: the other side's within it", 701, 125, QStringLiteral("3"),
         at(near, 126)},
        {"nothing of either side within a small tolerance", 702, 125, QStringLiteral("1"), without(none)},
        {"a negative tolerance finds no neighbour", 701, 125, QStringLiteral("-5"), without(none)},
        {"the house without a point is passed over", 705, 125, hundred, at(near, 127)},
        {"a number with a letter stands in for its number", 706, 125, hundred, {near, 125.5, 1125.5}},
        {"a house whose number cannot be read is no neighbour", 706, 3, hundred, without(none)},
        {"non-numeric tolerance", 701, 131, QStringLiteral("cem"), without(none)},
        {"empty tolerance", 701, 131, QString(), without(none)},
        {"fractional tolerance", 701, 131, QStringLiteral("2,5"), without(none)},
        {"non-numeric house number", 701, QStringLiteral("12A"), hundred, without(none)},
        {"non-numeric street code", QStringLiteral("RUA"), 125, hundred, without(none)},
        {"no street code: nothing looked up", QVariant(), 125, hundred, {}},
        {"blank house number: nothing looked up", 701, QStringLiteral(" "), hundred, {}},
        {"no house number: nothing looked up", 701, QVariant(), QStringLiteral("cem"), {}},
    };
    SprayingGeocoding geocoding(db());
    for (const LocateCase &c : cases) {
        SCOPED_TRACE(c.name);
        const GeocodedHouse found = geocoding.locate(c.street, c.number, c.tolerance);
        EXPECT_EQ(found.outcome, c.expected.outcome);
        EXPECT_EQ(found.x, c.expected.x);
        EXPECT_EQ(found.y, c.expected.y);
    }
}

TEST_P(SprayingGeocodingTest, ADatabaseErrorGivesNotFound)
{
    SprayingGeocoding geocoding(db());
    ASSERT_EQ(geocoding.locate(701, 131, QStringLiteral("100")).outcome, QStringLiteral("EXATO"));
    execSql(db(), QStringLiteral("drop table padrao.LogradouroImovel"));
    EXPECT_EQ(geocoding.locate(701, 131, QStringLiteral("100")), without(QStringLiteral("NÃO ENCONTRADO")));
}

// A server that cannot be reached is no address not found: the export stops there.
TEST_P(SprayingGeocodingTest, ALostServerIsNoAddressNotFound)
{
    SprayingGeocoding geocoding(db());
    const vetra::test::ArmedLostServer fault;
    try {
        geocoding.locate(701, 131, QStringLiteral("100"));
        ADD_FAILURE() << "the lost server gave an address";
    } catch (const vetra::db::DbError &e) {
        EXPECT_TRUE(e.isConnectionLost());
    }
    EXPECT_TRUE(fault.fired());
}

INSTANTIATE_TEST_SUITE_P(Engines, SprayingGeocodingTest, vetra::test::allEngines(), vetra::test::engineName);

struct DecideCase
{
    const char *name;
    QList<qint64> numbers;
    qint64 number;
    qint64 tolerance;
    GeocodedHouse expected;
};

// The choice between the neighbours on its own: a neighbour beyond the tolerance lends no point.
TEST(SprayingGeocodingDecision, TakesTheNearerNeighbourWithinTheTolerance)
{
    const QString near = QStringLiteral("APROXIMADO");
    const QString far = QStringLiteral("DISTANCIA EXCESSIVA");
    const QList<DecideCase> cases{
        {"no candidate", {}, 125, 100, without(QStringLiteral("NÃO ENCONTRADO"))},
        {"lower nearer", {121, 131}, 125, 100, at(near, 121)},
        {"upper nearer", {119, 127}, 125, 100, at(near, 127)},
        {"tie: upper", {123, 127}, 125, 100, at(near, 127)},
        {"the last not above and the first above", {101, 111, 121, 131, 141}, 125, 100, at(near, 121)},
        {"a candidate of the same number is the lower one", {125, 126}, 125, 100, at(near, 125)},
        {"lower beyond the tolerance", {10}, 125, 100, without(far)},
        {"upper beyond the tolerance", {300}, 125, 100, without(far)},
        {"nearer one beyond the tolerance", {20, 300}, 125, 100, without(far)},
        {"on the tolerance's edge", {25}, 125, 100, at(near, 25)},
    };
    for (const DecideCase &c : cases) {
        SCOPED_TRACE(c.name);
        QList<Neighbour> candidates;
        for (qint64 n : c.numbers)
            candidates.append({n, {QString::number(n), double(n), double(n) + 1000}});
        EXPECT_EQ(SprayingGeocoding::decide(candidates, c.number, c.tolerance), c.expected);
    }
}

TEST(SprayingGeocodingDecision, ReadsTheNumberFromTheFirstFiveCharacters)
{
    const QList<std::pair<QString, std::optional<qint64>>> cases{
        {QStringLiteral("00125"), 125},   {QStringLiteral("00125B"), 125}, {QStringLiteral("125"), 125},
        {QStringLiteral("  12 "), 12},    {QStringLiteral("125A"), std::nullopt}, {QStringLiteral("S/N"), std::nullopt},
        {QString(), std::nullopt},        {QStringLiteral("1234567"), 12345},
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(SprayingGeocoding::houseNumber(text), expected);
    }
}

TEST(SprayingGeocodingDecision, KeepsToTheSideOfTheStreetWhileItHasCandidates)
{
    const QList<StreetHouse> houses{{QStringLiteral("00131"), 131, 1131}, {QStringLiteral("00126"), 126, 1126},
                                    {QStringLiteral("00121"), 121, 1121}, {QStringLiteral("00400"), 400, 1400}};
    QList<qint64> numbers;
    for (const Neighbour &n : SprayingGeocoding::candidates(houses, 125, 100))
        numbers << n.number;
    EXPECT_EQ(numbers, (QList<qint64>{121, 131}));
    numbers.clear();
    for (const Neighbour &n : SprayingGeocoding::candidates(houses, 124, 100))
        numbers << n.number;
    EXPECT_EQ(numbers, (QList<qint64>{126}));
    numbers.clear();
    // 121 and 131 lie beyond 3 of 125: the other side's 126 stands in.
    for (const Neighbour &n : SprayingGeocoding::candidates(houses, 125, 3))
        numbers << n.number;
    EXPECT_EQ(numbers, (QList<qint64>{126}));
}

} // namespace
