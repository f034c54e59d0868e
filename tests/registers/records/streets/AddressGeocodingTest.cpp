// The street database's geocoding: exact houses, the nearest house on the same side, the
// distance limit, and the words an export writes for each outcome; on both engines.

#include "support/StaffFixture.h"

#include "registers/records/streets/AddressGeocoding.h"

using vetra::registers::AddressGeocoding;
using vetra::test::execSql;

namespace {

class AddressGeocodingTest : public vetra::test::StaffDbTest
{
protected:
    void house(int street, const QString &number, const QVariant &x, const QVariant &y)
    {
        execSql(db(),
                QStringLiteral("insert into padrao.LogradouroImovel (NUM_LOGR, NUM_IMOV, Val_Cood_X, Val_Cood_Y) "
                               "values (:s, :n, :x, :y)"),
                {{QStringLiteral("s"), street}, {QStringLiteral("n"), number}, {QStringLiteral("x"), x},
                 {QStringLiteral("y"), y}});
    }
};

TEST_P(AddressGeocodingTest, ClassifiesEveryAddressOfAStreet)
{
    const int street = 70001;
    house(street, QStringLiteral("00100"), 610000.5, 7790000.25);
    house(street, QStringLiteral("00104"), 610010.0, 7790010.0);
    house(street, QStringLiteral("00096"), 609990.0, 7789990.0);
    house(street, QStringLiteral("00101"), 611000.0, 7791000.0);
    // A house without a point never lends one.
    house(street, QStringLiteral("00300"), QVariant(), QVariant());
    // Another street's house is never chosen.
    house(70002, QStringLiteral("00500"), 1.0, 2.0);

    struct Case
    {
        QVariant street;
        QVariant number;
        QString outcome;
        std::optional<double> x;
        std::optional<qint64> approximated;
    };
    const Case cases[] = {
        {street, 100, QStringLiteral("EXATO"), 610000.5, std::nullopt},
        // Stored numbers are zero-padded text; typed ones may carry blanks.
        {QStringLiteral(" 70001 "), QStringLiteral("0101"), QStringLiteral("EXATO"), 611000.0, std::nullopt},
        // 102 lies between 100 and 104 on the even side: the lower of two equally near wins.
        {street, 102, QStringLiteral("APROXIMADO"), 610000.5, 100},
        {street, 98, QStringLiteral("APROXIMADO"), 609990.0, 96},
        // 103 is on the odd side: only 101 may stand in, not the nearer even houses.
        {street, 103, QStringLiteral("APROXIMADO"), 611000.0, 101},
        {street, 200, QStringLiteral("APROXIMADO"), 610010.0, 104},
        {street, 206, QStringLiteral("DISTANCIA EXCESSIVA"), std::nullopt, std::nullopt},
        {street, 300, QStringLiteral("DISTANCIA EXCESSIVA"), std::nullopt, std::nullopt},
        {70003, 10, QStringLiteral("DISTANCIA EXCESSIVA"), std::nullopt, std::nullopt},
        {QVariant(), QVariant(), QStringLiteral("ENDERECO INCOMPLETO"), std::nullopt, std::nullopt},
        {QStringLiteral(" "), QString(), QStringLiteral("ENDERECO INCOMPLETO"), std::nullopt, std::nullopt},
        // One of the two missing: not looked up, nothing written.
        {street, QVariant(), QString(), std::nullopt, std::nullopt},
        {QVariant(), 100, QString(), std::nullopt, std::nullopt},
    };
    AddressGeocoding geocoding(db());
    for (const Case &c : cases) {
        SCOPED_TRACE((c.street.toString() + QStringLiteral(" / ") + c.number.toString()).toStdString());
        const AddressGeocoding::Classified got = geocoding.classify(c.street, c.number);
        EXPECT_EQ(got.outcome, c.outcome);
        EXPECT_EQ(got.address.x, c.x);
        EXPECT_EQ(got.address.approximatedNumber, c.approximated);
        EXPECT_EQ(got.address.y.has_value(), c.x.has_value());
    }
}

TEST(AddressGeocodingOutcome, FollowsTheTwoReturnedValues)
{
    using vetra::registers::GeocodedAddress;
    EXPECT_EQ(AddressGeocoding::outcome(GeocodedAddress{1.0, 2.0, 7}), QStringLiteral("APROXIMADO"));
    EXPECT_EQ(AddressGeocoding::outcome(GeocodedAddress{1.0, 2.0, std::nullopt}), QStringLiteral("EXATO"));
    EXPECT_EQ(AddressGeocoding::outcome(GeocodedAddress{}), QStringLiteral("DISTANCIA EXCESSIVA"));
    // A number without a point: the procedure gave nothing usable.
    EXPECT_EQ(AddressGeocoding::outcome(GeocodedAddress{std::nullopt, std::nullopt, 7}), QString());
}

INSTANTIATE_TEST_SUITE_P(Engines, AddressGeocodingTest, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
