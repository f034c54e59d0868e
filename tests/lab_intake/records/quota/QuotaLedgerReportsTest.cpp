// The monthly result and diagnosis counts on both engines: a small inquiry with samples of every
// kind, in the chosen month and outside it.

#include "support/CanineFixture.h"

#include "lab_intake/records/quota/QuotaLedgerReports.h"

using vetra::canine_survey::BulletinKey;
using vetra::lab_intake::MonthlyResultCount;

namespace {

// Each test runs once per engine through the instantiation below. sample() adds a row through
// addSample and then sets its result and both flags by codamostra, so each sample code must be
// unique within a test.
class MonthlyResults : public vetra::test::CanineDbTest
{
protected:
    // A sample with its result, material flag and returned flag.
    void sample(const BulletinKey &k, const QString &code, const QVariant &result, const QVariant &semCom,
                const QVariant &devolvida)
    {
        addSample(k, code);
        // Empty QVariants passed here leave a flag or result unset; the expected counts show that
        // unset flags count the same as "0".
        vetra::test::execSql(db(), QStringLiteral("update zk740042 set resultamostra = :r, LabSemComAmostra = :s, "
                                                  "LabAmostraDevolvida = :v where codamostra = :c"),
                             {{QStringLiteral("r"), result}, {QStringLiteral("s"), semCom},
                              {QStringLiteral("v"), devolvida}, {QStringLiteral("c"), code}});
    }
};

TEST_P(MonthlyResults, CountPerDistrictAndDescriptionWithTheirTotals)
{
    // The cases differ in the bulletin key and in the bulletin code. otherInca has 13 as its first
    // key field instead of 12, and otherMonth's code carries "MR" where the others carry "FV", so
    // both are outside the report asked for below.
    const BulletinKey north{12, 1000, 1}, south{12, 2000, 2}, otherMonth{12, 1000, 3}, otherInca{13, 1000, 1};
    addBulletin(north, {}, {}, QStringLiteral("1FV001"));
    addBulletin(south, {}, {}, QStringLiteral("2FV002"));
    addBulletin(otherMonth, {}, {}, QStringLiteral("1MR003"));
    addBulletin(otherInca, {}, {}, QStringLiteral("1FV004"));
    // N1 and N2 both land in Negativo. N2 has both flags unset, so it is treated like N1's
    // explicit "0"s, which gives the count of 2.
    sample(north, QStringLiteral("N1"), QStringLiteral("NE"), QStringLiteral("0"), QStringLiteral("0"));
    sample(north, QStringLiteral("N2"), QStringLiteral("NE"), {}, {});
    sample(north, QStringLiteral("N3"), QStringLiteral("PO"), QStringLiteral("0"), QStringLiteral("0"));
    // A returned positive is counted under Amostra Devolvida, not under Positivo, so Positivo
    // stays at 1.
    sample(north, QStringLiteral("N4"), QStringLiteral("PO"), QStringLiteral("0"), QStringLiteral("1")); // returned
    // This sample has both flags set and lands only in Sem Amostra, so the no-material flag wins
    // over the returned flag.
    sample(north, QStringLiteral("N5"), QStringLiteral("NE"), QStringLiteral("1"), QStringLiteral("1")); // no material
    // With no result the row is left out even though its no-material flag is set.
    sample(north, QStringLiteral("N6"), {}, QStringLiteral("1"), {});                                    // no result: out
    // The south bulletin's only sample gives the single D. S. SUL row: the no-material flag with
    // result IN becomes Sem Amostra.
    sample(south, QStringLiteral("S1"), QStringLiteral("IN"), QStringLiteral("1"), QStringLiteral("0"));
    sample(otherMonth, QStringLiteral("M1"), QStringLiteral("NE"), QStringLiteral("0"), {});
    sample(otherInca, QStringLiteral("I1"), QStringLiteral("NE"), QStringLiteral("0"), {});

    const QList<MonthlyResultCount> rows = vetra::lab_intake::monthlyResultCounts(db(), 12, QStringLiteral("FV"));
    QStringList got;
    for (const MonthlyResultCount &r : rows)
        got << QStringLiteral("%1|%2|%3").arg(r.district, r.description).arg(r.quantity);
    // The rows come back sorted by district and then by description. Districts with nothing in a
    // category get no row at all.
    EXPECT_EQ(got, (QStringList{QStringLiteral("D. S. NORTE|Amostra Devolvida|1"), QStringLiteral("D. S. NORTE|Negativo|2"),
                                QStringLiteral("D. S. NORTE|Positivo|1"), QStringLiteral("D. S. NORTE|Sem Amostra|1"),
                                QStringLiteral("D. S. SUL|Sem Amostra|1")}));

    struct Case
    {
        QString district; // empty: all
        qint64 delivered, analysed;
    };
    // The expected totals follow from the rows above. For the north, 5 counted samples minus 1 Sem
    // Amostra gives delivered 4, and dropping the 1 Amostra Devolvida as well gives analysed 3.
    // The south has only Sem Amostra, so it gives 0 and 0. With an empty district every row is
    // kept, which again gives 4 and 3.
    const Case cases[] = {{QStringLiteral("D. S. NORTE"), 4, 3}, {QStringLiteral("D. S. SUL"), 0, 0}, {{}, 4, 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.district.toStdString());
        QList<MonthlyResultCount> part;
        for (const MonthlyResultCount &r : rows)
            if (c.district.isEmpty() || r.district == c.district)
                part << r;
        // monthlyResultTotals works only on the list it is handed, so filtering by district first
        // is what yields per-district totals.
        const auto totals = vetra::lab_intake::monthlyResultTotals(part);
        EXPECT_EQ(totals.delivered, c.delivered);
        EXPECT_EQ(totals.analysed, c.analysed);
    }
    // No bulletin code carries JA, so the month selector alone empties the result.
    EXPECT_TRUE(vetra::lab_intake::monthlyResultCounts(db(), 12, QStringLiteral("JA")).isEmpty());
}

TEST_P(MonthlyResults, DiagnosisCountsReleasedReturnedAndEmptyHandedPerDistrictOfTheMonth)
{
    // north and north2 share district 1000 and differ only in the third field. noCode gets no
    // bulletin code at all.
    const BulletinKey north{12, 1000, 1}, north2{12, 1000, 2}, south{12, 2000, 1}, otherMonth{12, 3000, 3},
        otherInca{13, 1000, 1}, noCode{12, 4000, 1};
    addBulletin(north, {}, {}, QStringLiteral("1JN001"));
    addBulletin(north2, {}, {}, QStringLiteral("1JN002"));
    addBulletin(south, {}, {}, QStringLiteral("2JN010"));
    // otherMonth's code carries "JL", so it is outside the JN report even though its inquiry
    // matches.
    addBulletin(otherMonth, {}, {}, QStringLiteral("3JL003")); // the next month
    addBulletin(otherInca, {}, {}, QStringLiteral("1JN004"));
    addBulletin(noCode, {}, {}, {});
    // A sample counts as released once its confamostra holds 'OK'.
    auto released = [&](const QString &code) {
        vetra::test::execSql(db(), QStringLiteral("update zk740042 set confamostra = 'OK' where codamostra = :c"),
                             {{QStringLiteral("c"), code}});
    };
    sample(north, QStringLiteral("N1"), QStringLiteral("NE"), QStringLiteral("0"), QStringLiteral("0"));
    released(QStringLiteral("N1"));
    sample(north, QStringLiteral("N2"), QStringLiteral("PO"), QStringLiteral("0"), QStringLiteral("1")); // returned
    released(QStringLiteral("N2"));                                                                       // and released
    // Here no result is given, yet the sample still counts as without material: unlike the monthly
    // result counts, these counts do not need a result.
    sample(north2, QStringLiteral("N3"), {}, QStringLiteral("1"), QStringLiteral("0")); // no material
    sample(north2, QStringLiteral("N4"), {}, QStringLiteral("0"), {});                  // still in the laboratory
    sample(south, QStringLiteral("S1"), {}, QStringLiteral("1"), QStringLiteral("1"));
    sample(otherMonth, QStringLiteral("M1"), QStringLiteral("NE"), QStringLiteral("1"), QStringLiteral("1"));
    released(QStringLiteral("M1"));
    sample(otherInca, QStringLiteral("I1"), QStringLiteral("NE"), QStringLiteral("1"), QStringLiteral("1"));
    released(QStringLiteral("I1"));
    // Only this sample's bulletin lacks a code, and its flags appear nowhere in the expected rows.
    sample(noCode, QStringLiteral("X1"), QStringLiteral("NE"), QStringLiteral("1"), QStringLiteral("1"));

    QStringList got;
    // Each row carries the district number, the month's number, its name and its code, along with
    // three counts.
    for (const auto &r : vetra::lab_intake::monthlyDiagnosisCounts(db(), 12, QStringLiteral("JN")))
        got << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                   .arg(r.district)
                   .arg(r.month)
                   .arg(r.monthDescription, r.monthCode)
                   .arg(r.released)
                   .arg(r.returned)
                   .arg(r.withoutMaterial);
    // Trace of the expected rows. District 1000 merges north and north2: released 2 (N1, N2),
    // returned 1 (N2, which is also counted as released), without material 1 (N3). N4 adds
    // nothing. District 2000 counts S1 once as returned and once as without material. JN gives
    // month 6, JUNHO.
    EXPECT_EQ(got, (QStringList{QStringLiteral("1000|6|JUNHO|JN|2|1|1"), QStringLiteral("2000|6|JUNHO|JN|0|1|1")}));
    // No bulletin code carries DZ.
    EXPECT_TRUE(vetra::lab_intake::monthlyDiagnosisCounts(db(), 12, QStringLiteral("DZ")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, MonthlyResults, vetra::test::allEngines(), vetra::test::engineName);

TEST(ReportMonths, EachNameGivesItsLaboratoryCodeAndAnyOtherTextNone)
{
    // A name must match exactly, accent and case included. "MARCO" without the cedilla, the
    // lower-case name and the empty text all give an empty code.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("JANEIRO"), QStringLiteral("JA")}, {QStringLiteral("MARÇO"), QStringLiteral("MR")},
        {QStringLiteral("DEZEMBRO"), QStringLiteral("DZ")}, {QStringLiteral("MARCO"), {}},
        {QStringLiteral("janeiro"), {}},                   {{}, {}},
    };
    for (const auto &[name, code] : cases)
        EXPECT_EQ(vetra::lab_intake::monthCodeOfName(name), code) << name.toStdString();
    // There are exactly twelve month names, one for each code.
    EXPECT_EQ(vetra::lab_intake::reportMonthNames().size(), 12);
}

} // namespace
