// The older laboratory reports as rules, on both engines: the criterion's checks, the emission date
// recorded for a class and criterion, the samples each report prints, the not-printed list and the
// texts of the positive report.

#include "lab_results/OlderLabFixture.h"

#include "lab_results/records/laudo/OlderLaudo.h"

using vetra::lab_results::OlderLaudoClass;
using vetra::lab_results::OlderLaudoCriterion;
using vetra::lab_results::OlderLaudoField;
using vetra::lab_results::OlderLaudoSelection;
namespace olderLaudoMessage = vetra::lab_results::olderLaudoMessage;

namespace {

// Builds a bulletin selection; the inquiry defaults to 12, and the cases that need the older
// inquiry pass 13 explicitly.
OlderLaudoSelection byBulletin(int district, const QString &bulletin, OlderLaudoClass c, int inca = 12)
{
    OlderLaudoSelection s;
    s.district = district;
    s.criterion = OlderLaudoCriterion::Bulletin;
    s.bulletin = bulletin;
    s.resultClass = c;
    s.numinca = inca;
    return s;
}
OlderLaudoSelection byProtocol(int district, const QString &protocol, OlderLaudoClass c, int inca = 12)
{
    // Starts from byBulletin with an empty bulletin so district, class and inquiry are set in one
    // place, then switches the criterion and fills only the protocol.
    OlderLaudoSelection s = byBulletin(district, {}, c, inca);
    s.criterion = OlderLaudoCriterion::Protocol;
    s.protocol = protocol;
    return s;
}
OlderLaudoSelection byPeriod(int district, const QDate &start, const QDate &end, OlderLaudoClass c)
{
    // The default inquiry from byBulletin is overwritten below, so a period selection always
    // carries numinca 0.
    OlderLaudoSelection s = byBulletin(district, {}, c);
    s.criterion = OlderLaudoCriterion::Period;
    s.start = start;
    s.end = end;
    s.numinca = 0; // the period does not look at the inquiry
    return s;
}

// Each case pairs a selection with the field olderLaudoCheck should flag and its message; a valid
// selection expects OlderLaudoField::None and an empty message.
TEST(OlderLaudoCheck, RefusesAnEmptyCriterionAndAnInvertedPeriod)
{
    struct Case
    {
        OlderLaudoSelection selection;
        OlderLaudoField field;
        QString message;
    };
    // The inverted period ends one day before it starts and is flagged on Start, while a period
    // whose start and end are the same day passes.
    const QDate d(2026, 3, 10);
    // The first case uses a bulletin of two blanks, so a bulletin made only of blanks is refused
    // as invalid.
    const QList<Case> cases{
        {byBulletin(3000, QStringLiteral("  "), OlderLaudoClass::Positive), OlderLaudoField::Bulletin,
         olderLaudoMessage::invalidBulletin},
        {byBulletin(3000, QStringLiteral("101"), OlderLaudoClass::Positive), OlderLaudoField::None, {}},
        {byProtocol(3000, {}, OlderLaudoClass::Negative), OlderLaudoField::Protocol, olderLaudoMessage::invalidProtocol},
        {byProtocol(3000, QStringLiteral("5"), OlderLaudoClass::Negative), OlderLaudoField::None, {}},
        {byPeriod(3000, d, d.addDays(-1), OlderLaudoClass::Monitor), OlderLaudoField::Start, olderLaudoMessage::invalidPeriod},
        {byPeriod(3000, d, d, OlderLaudoClass::Monitor), OlderLaudoField::None, {}},
        // The bulletin's field does not matter to the protocol criterion.
        {byProtocol(3000, QStringLiteral("5"), OlderLaudoClass::Negative), OlderLaudoField::None, {}},
    };
    for (const Case &c : cases) {
        const auto check = vetra::lab_results::olderLaudoCheck(c.selection);
        // The expected message is streamed with the field check so that a failure names the case;
        // valid cases stream an empty text.
        EXPECT_EQ(check.field, c.field) << c.message.toStdString();
        EXPECT_EQ(check.message, c.message);
    }
}

// Material code "0" and code "1" have names, and any other code comes back unchanged, as "2"
// shows.
TEST(OlderLaudoTexts, CriterionMaterialAndAddress)
{
    EXPECT_EQ(vetra::lab_results::olderLaudoCriterionLabel(OlderLaudoCriterion::Bulletin), QStringLiteral("BOLETIM"));
    EXPECT_EQ(vetra::lab_results::olderLaudoCriterionLabel(OlderLaudoCriterion::Protocol), QStringLiteral("PROTOCOLO"));
    EXPECT_EQ(vetra::lab_results::olderLaudoCriterionLabel(OlderLaudoCriterion::Period), QStringLiteral("PERIODO"));
    EXPECT_EQ(vetra::lab_results::olderLaudoMaterial(QStringLiteral("0")), QStringLiteral("Papel Filtro"));
    EXPECT_EQ(vetra::lab_results::olderLaudoMaterial(QStringLiteral("1")), QStringLiteral("Soro"));
    EXPECT_EQ(vetra::lab_results::olderLaudoMaterial(QStringLiteral("2")), QStringLiteral("2"));

    vetra::lab_results::OlderLaudoRow row;
    row.tipolograd = QStringLiteral("RUA");
    row.desclograd = QStringLiteral("FLORES");
    row.numendprop = 10;
    // The address is the type, a colon, the description, two blanks, then "Nº" and the number; "
    // Complement: " and its text are added only once aptocomprop is set.
    EXPECT_EQ(vetra::lab_results::olderLaudoAddress(row), QStringLiteral("RUA: FLORES  Nº10"));
    row.aptocomprop = QStringLiteral("CASA 2");
    EXPECT_EQ(vetra::lab_results::olderLaudoAddress(row), QStringLiteral("RUA: FLORES  Nº10 Complemento: CASA 2"));
}

// Runs once per database engine; printed renders each row as "bulletin:sample" so the comparisons
// also check the order in which rows come back.
class OlderLaudo : public vetra::test::OlderLabDbTest
{
protected:
    QStringList printed(const OlderLaudoSelection &s)
    {
        QStringList out;
        for (const auto &row : vetra::lab_results::olderLaudoRows(db(), s))
            out << QString::number(row.numboletim) + QLatin1Char(':') + row.codamostra;
        return out;
    }
};

TEST_P(OlderLaudo, RecordsTheEmissionOfTheClassAndCriterionOnly)
{
    struct Case
    {
        const char *name;
        OlderLaudoSelection selection;
        QStringList recorded;
    };
    // Each recorded entry pairs the inquiry with the sample code, so the protocol case with
    // inquiry 13 expects only "13:3A101" while the same protocol in inquiry 12 records three
    // samples of two bulletins.
    const QList<Case> cases{
        {"monitor of one bulletin: its confirmed MO and IN of the inquiry",
         byBulletin(3000, QStringLiteral("101"), OlderLaudoClass::Monitor),
         {QStringLiteral("12:3B101"), QStringLiteral("12:3C101")}},
        {"positive of one bulletin", byBulletin(3000, QStringLiteral("101"), OlderLaudoClass::Positive),
         {QStringLiteral("12:3A101")}},
        {"negative of one bulletin", byBulletin(3000, QStringLiteral("101"), OlderLaudoClass::Negative),
         {QStringLiteral("12:3E101")}},
        {"monitor of a protocol: both its bulletins", byProtocol(3000, QStringLiteral("5"), OlderLaudoClass::Monitor),
         {QStringLiteral("12:3A102"), QStringLiteral("12:3B101"), QStringLiteral("12:3C101")}},
        {"monitor of the same protocol in the older inquiry",
         byProtocol(3000, QStringLiteral("5"), OlderLaudoClass::Monitor, 13), {QStringLiteral("13:3A101")}},
        {"monitor of a period: every inquiry",
         byPeriod(3000, QDate(2026, 3, 10), QDate(2026, 3, 12), OlderLaudoClass::Monitor),
         {QStringLiteral("12:3B101"), QStringLiteral("12:3C101"), QStringLiteral("13:3A101")}},
        {"a period's last day counts whole", byPeriod(3000, QDate(2026, 3, 20), QDate(2026, 3, 20), OlderLaudoClass::Monitor),
         {QStringLiteral("12:3A102")}},
        {"another district", byBulletin(4000, QStringLiteral("201"), OlderLaudoClass::Monitor),
         {QStringLiteral("12:4A201")}},
        {"the bulletin in the wrong district", byBulletin(4000, QStringLiteral("101"), OlderLaudoClass::Monitor), {}},
        {"no district chosen", byBulletin(-1000, QStringLiteral("101"), OlderLaudoClass::Monitor), {}},
        {"a bulletin that is no number", byBulletin(3000, QStringLiteral("1O1"), OlderLaudoClass::Monitor), {}},
    };
    // A fixed day is used so that the stored emission date can be compared exactly.
    const QDate today(2026, 4, 2);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Emissions are cleared before every case; without this, samples recorded by an earlier
        // case would also appear in a later case's list.
        vetra::test::execSql(db(), QStringLiteral("update zk740042 set emirelat = null"));
        const qint64 changed = vetra::lab_results::recordOlderLaudoEmission(db(), c.selection, today);
        EXPECT_EQ(recorded(), c.recorded);
        // The returned count is the number of samples stamped, so it must match the length of the
        // recorded list.
        EXPECT_EQ(changed, c.recorded.size());
    }
    // The date recorded is the day given.
    vetra::lab_results::recordOlderLaudoEmission(db(), byBulletin(4000, QStringLiteral("201"), OlderLaudoClass::Monitor), today);
    // Only the last call is made outside the loop, so sample 4A201 of inquiry 12 must carry
    // exactly the day passed in.
    EXPECT_EQ(sampleValue(12, QStringLiteral("4A201"), QStringLiteral("emirelat")).toDate(), today);
}

// Unlike recording, printing ignores the inquiry: bulletin 101's monitor report also lists 3A101,
// which the recording test finds only under inquiry 13.
TEST_P(OlderLaudo, ReportsConfirmedSamplesOfTheClassWhateverTheInquiry)
{
    EXPECT_EQ(printed(byBulletin(3000, QStringLiteral("101"), OlderLaudoClass::Monitor)),
              (QStringList{QStringLiteral("101:3B101"), QStringLiteral("101:3C101"), QStringLiteral("101:3A101")}));
    EXPECT_EQ(printed(byBulletin(3000, QStringLiteral("101"), OlderLaudoClass::Positive)),
              (QStringList{QStringLiteral("101:3A101")}));
    EXPECT_EQ(printed(byProtocol(3000, QStringLiteral("5"), OlderLaudoClass::Monitor)),
              (QStringList{QStringLiteral("101:3B101"), QStringLiteral("101:3C101"), QStringLiteral("102:3A102"),
                           QStringLiteral("101:3A101")}));
    // Compared with the recording test's 10 to 12 March period, this period of 11 to 20 March
    // leaves out 3B101 and 3C101 and keeps 3A102 and 3A101.
    EXPECT_EQ(printed(byPeriod(3000, QDate(2026, 3, 11), QDate(2026, 3, 20), OlderLaudoClass::Monitor)),
              (QStringList{QStringLiteral("102:3A102"), QStringLiteral("101:3A101")}));
    // A negative report of a bulletin without confirmed negatives is empty.
    EXPECT_TRUE(printed(byBulletin(3000, QStringLiteral("102"), OlderLaudoClass::Negative)).isEmpty());
    // District -1000 stands for no chosen district and prints nothing.
    EXPECT_TRUE(printed(byBulletin(-1000, QStringLiteral("101"), OlderLaudoClass::Monitor)).isEmpty());

    // The single positive row of bulletin 101 is checked field by field against the fixture's
    // values.
    const auto rows = vetra::lab_results::olderLaudoRows(db(), byBulletin(3000, QStringLiteral("101"), OlderLaudoClass::Positive));
    ASSERT_EQ(rows.size(), 1);
    const auto &r = rows.first();
    EXPECT_EQ(r.nomecao, QStringLiteral("CÃO 3A101"));
    EXPECT_EQ(r.dsideaab, QStringLiteral("VILA NOVA"));
    EXPECT_EQ(r.nrideaab.toInt(), 7);
    EXPECT_EQ(r.codlab, QStringLiteral("3JA5"));
    EXPECT_EQ(r.dtcodlab.toDate(), QDate(2026, 3, 25));
    EXPECT_EQ(r.dtcoleta.toDate(), QDate(2026, 3, 10));
    EXPECT_EQ(r.tipoMat, QStringLiteral("1"));
    // The inquiry number is kept as zero-padded text, not as an integer.
    EXPECT_EQ(r.numquart, QStringLiteral("0012"));
}

TEST_P(OlderLaudo, NotPrintedListsTheDistrictsConfirmedSamplesWithoutEmission)
{
    // Formats each not-printed row as "sample/protocol/delivery day and month" so that membership
    // and order are compared together.
    const auto codes = [this](int district, int inca, const QString &item) {
        QStringList out;
        for (const auto &row : vetra::lab_results::notPrintedLaudos(db(), district, inca, item))
            out << row.codamostra + QLatin1Char('/') + row.numproto.toString() + QLatin1Char('/')
                    + row.dtentrega.toDate().toString(QStringLiteral("dd/MM"));
        return out;
    };
    EXPECT_EQ(codes(3000, 12, QStringLiteral("MO - Monitorar")),
              (QStringList{QStringLiteral("3B101/5/12/03"), QStringLiteral("3A102/5/22/03")}));
    // Not confirmed: not listed.
    EXPECT_EQ(codes(3000, 12, QStringLiteral("IN - Inderminado")), (QStringList{QStringLiteral("3C101/5/12/03")}));
    EXPECT_EQ(codes(4000, 12, QStringLiteral("MO - Monitorar")), (QStringList{QStringLiteral("4A201/8/12/03")}));

    // Recording the monitor emission of bulletin 101 stamps 3B101 and 3C101, as the recording test
    // shows, so both leave the lists and only 3A102 of bulletin 102 stays.
    vetra::lab_results::recordOlderLaudoEmission(db(), byBulletin(3000, QStringLiteral("101"), OlderLaudoClass::Monitor),
                                                 QDate(2026, 4, 2));
    EXPECT_EQ(codes(3000, 12, QStringLiteral("MO - Monitorar")), (QStringList{QStringLiteral("3A102/5/22/03")}));
    EXPECT_EQ(codes(3000, 12, QStringLiteral("IN - Inderminado")), QStringList{});
}

// District 0 is named "CCZ", a known district gets its name, and any unknown code, such as 1234 or
// 10, comes back as its number in text.
TEST_P(OlderLaudo, PositiveReportNamesTheDistrict)
{
    EXPECT_EQ(vetra::lab_results::olderLaudoDistrictName(db(), 0), QStringLiteral("CCZ"));
    EXPECT_EQ(vetra::lab_results::olderLaudoDistrictName(db(), 3000), QStringLiteral("D. S. LESTE"));
    EXPECT_EQ(vetra::lab_results::olderLaudoDistrictName(db(), 1234), QStringLiteral("1234"));
    EXPECT_EQ(vetra::lab_results::olderLaudoDistrictName(db(), 10), QStringLiteral("10"));
}

// Runs every TEST_P above once for each engine that allEngines returns.
INSTANTIATE_TEST_SUITE_P(Engines, OlderLaudo, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
