// What the numbered larval reports share: number formats, district range and labels, unit-type
// columns, and the catalogue that dispatches a report number to its form and text copy.

#include "larval/records/reports/LarvalReportCatalogue.h"
#include "larval/records/reports/LarvalReportDocument.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace vetra::larval;

namespace {

// Worked examples: 123456.7 is cut to five significant digits, giving 123460, and prints as
// "123.460,00". 99999.5 rounds up to 100000 and gains a thousands dot. Values below 1000 get no
// dot, and negatives keep their sign.
TEST(LarvalReportFormat, FiguresHaveTwoDecimalsAThousandsDotAndFiveSignificantDigits)
{
    // 2/3*100 is 66.666…, which shows that the last shown decimal is rounded and not cut, giving
    // 66,67.
    const QList<std::pair<double, QString>> cases{
        {12.5, "12,50"},       {25, "25,00"},          {0, "0,00"},           {2.0 / 3.0 * 100, "66,67"},
        {1234.5, "1.234,50"},  {123456.7, "123.460,00"}, {0.333333, "0,33"},  {-7.25, "-7,25"},
        {99999.5, "100.000,00"},
    };
    for (const auto &[value, text] : cases) {
        // Tags each failure with the input value, since the loop runs under one test name.
        SCOPED_TRACE(value);
        EXPECT_EQ(figure(value), text);
    }
}

// ratioFigure divides its first argument by its second and formats the result with figure(). A
// fourth argument multiplies the result: 1/4*100 gives "25,00". A zero divisor returns the
// fallback text unchanged, even "-" or "0,00". figureValue reads a formatted figure back, so
// figure and figureValue round-trip on 12.5.
TEST(LarvalReportFormat, RatiosFallBackWhenTheDivisorIsZero)
{
    EXPECT_EQ(ratioFigure(25, 2, QStringLiteral("0,00")), QStringLiteral("12,50"));
    EXPECT_EQ(ratioFigure(1, 4, QStringLiteral("0"), 100), QStringLiteral("25,00"));
    EXPECT_EQ(ratioFigure(3, 0, QStringLiteral("0,00")), QStringLiteral("0,00"));
    EXPECT_EQ(ratioFigure(0, 0, QStringLiteral("-")), QStringLiteral("-"));
    EXPECT_DOUBLE_EQ(figureValue(QStringLiteral("1.234,50")), 1234.5);
    EXPECT_DOUBLE_EQ(figureValue(figure(12.5)), 12.5);
}

TEST(LarvalReportFormat, DistrictRangeAndLabels)
{
    // The all-districts entry spans the full district range 1000 to 9000. Any other entry yields
    // its own code at both ends.
    EXPECT_EQ(districtRange(QStringLiteral("0000 - Todos Distritos")), (std::pair{1000, 9000}));
    EXPECT_EQ(districtRange(QStringLiteral("3000 - D. S. LESTE")), (std::pair{3000, 3000}));
    EXPECT_EQ(districtLabel(2000), QStringLiteral("2000 - D. S. SUL"));
    // A code with no known name falls back to the bare number, and 0 does the same. The short
    // label is empty for such a code.
    EXPECT_EQ(districtLabel(9999), QStringLiteral("9999"));
    EXPECT_EQ(districtLabel(0), QStringLiteral("0"));
    EXPECT_EQ(districtShortLabel(2000), QStringLiteral("D. S. SUL"));
    EXPECT_EQ(districtShortLabel(9999), QString());
    const QStringList entries = reportDistrictEntries();
    // Ten entries: the all-districts entry first, then the districts up to 9000, the last at index
    // 9.
    ASSERT_EQ(entries.size(), 10);
    EXPECT_EQ(entries.first(), QStringLiteral("0000 - Todos Distritos"));
    EXPECT_EQ(entries.at(9), QStringLiteral("9000 - D. S. SUDESTE"));
}

// The expected columns: R gives 0, C gives 1, TB gives 2, and every type starting with P gives 3,
// so PE, PC and PR share a column. Out gives 4 and "." gives 5. An unknown letter or an empty type
// gives -1, and " R" still gives 0, so a leading space does not change the column.
TEST(LarvalReportFormat, UnitTypesFallInColumnsByTheirFirstLetter)
{
    const QList<std::pair<QString, int>> cases{{"R", 0},  {"C", 1},   {"TB", 2}, {"PE", 3}, {"PC", 3}, {"PR", 3},
                                               {"Out", 4}, {".", 5},  {"X", -1}, {"", -1},  {" R", 0}};
    for (const auto &[type, column] : cases) {
        SCOPED_TRACE(type.toStdString());
        EXPECT_EQ(unitColumn(type), column);
    }
}

// The end is 23:59, not midnight, so records on the last day still fall within the period.
TEST(LarvalReportFormat, PeriodRunsFromMidnightTo2359)
{
    LarvalReportChoice c;
    c.startText = QStringLiteral("01/03/2026");
    c.endText = QStringLiteral("31/03/2026");
    EXPECT_EQ(c.periodStart(), QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    EXPECT_EQ(c.periodEnd(), QDateTime(QDate(2026, 3, 31), QTime(23, 59)));
    EXPECT_EQ(c.dialogPeriodLabel(), QStringLiteral(" Período 01/03/2026 a 31/03/2026"));
    // This is the text of an empty date field, with only its slashes. It must give an invalid
    // start rather than a parse error.
    c.startText = QStringLiteral("  /  /    ");
    EXPECT_FALSE(c.periodStart().isValid());
}

// Mirrors one catalogue entry field by field. textFile is empty where the entry names no text
// file, as for 300, 303, 3612, 3732, 392 and 393.
struct CatalogueCase
{
    int number;
    const char *form;
    LarvalReportEntry::Dialog dialog;
    LarvalReportEntry::Period period;
    bool positivity;
    LarvalReportEntry::Districts districts;
    const char *textFile;
};

// The size check makes every catalogue entry appear in the table. Without it, an entry added to
// the catalogue would go untested.
TEST(LarvalReportCatalogue, EveryNumberOfTheMenuReachesItsFormAndTextCopy)
{
    using D = LarvalReportEntry::Dialog;
    using P = LarvalReportEntry::Period;
    using L = LarvalReportEntry::Districts;
    const QList<CatalogueCase> cases{
        {300, "TFrmRela300", D::None, P::Off, false, L::Off, ""},
        {301, "TFrmRela301", D::Param342, P::Off, false, L::On, "arquivo_301.txt"},
        {302, "TFrmRela302", D::Param391, P::Off, false, L::On, "arquivo_302.txt"},
        {303, "TFrmRela303_2", D::Param342, P::Off, true, L::NineOnly, ""},
        {304, "TFrmRela304", D::None, P::Off, false, L::Off, "arquivo_304.txt"},
        {320, "TfrmRela320", D::None, P::Off, false, L::Off, "arquivo_320.txt"},
        {321, "TFrmRela321", D::None, P::Off, false, L::Off, "arquivo_321.txt"},
        {322, "TFrmRela322", D::None, P::Off, false, L::Off, "arquivo_322.txt"},
        {323, "TFrmRela323", D::None, P::Off, false, L::Off, "arquivo_323.txt"},
        {340, "TfrmRela340", D::Param342, P::Off, true, L::On, "Arquivo_340.txt"},
        {343, "TfrmRela343", D::Param342, P::Off, true, L::On, "Arquivo_343.txt"},
        {341, "TfrmRela341", D::Param342, P::Survey, false, L::On, "Arquivo_341.txt"},
        {344, "TfrmRela344", D::Param342, P::Off, true, L::On, "Arquivo_344.txt"},
        {397, "TfrmRela397", D::Param342, P::Survey, true, L::On, "arquivo_397.txt"},
        {360, "TfrmRela360", D::Param342, P::Off, true, L::On, "arquivo_360.txt"},
        {3612, "TfrmRela361_2", D::Param342, P::Survey, true, L::Off, ""},
        {361, "TfrmRela361", D::Param342, P::Survey, true, L::On, "arquivo_361.txt"},
        {362, "TfrmRela362", D::Param342, P::Survey, false, L::On, "arquivo_362.txt"},
        {363, "TfrmRela363", D::Param342, P::Survey, true, L::On, "arquivo_363.txt"},
        {364, "TfrmRela364", D::Param342, P::Survey, true, L::On, "arquivo_364.txt"},
        {365, "TfrmRela365", D::Param342, P::Survey, true, L::On, "arquivo_365.txt"},
        {366, "TfrmRela366", D::Param342, P::Off, false, L::On, "Arquivo_366.txt"},
        {395, "TfrmRela395", D::Param342, P::Off, true, L::On, "Arquivo_395.txt"},
        {350, "TfrmRela350", D::Param342, P::Off, true, L::On, "Arquivo_350.txt"},
        {353, "TfrmRela353", D::Param342, P::Off, true, L::On, "Arquivo_353.txt"},
        {354, "TfrmRela354", D::Param342, P::Off, true, L::On, "Arquivo_354.txt"},
        {367, "TfrmRela367", D::Param342, P::Treatment, false, L::On, "arquivo_367.txt"},
        {351, "TfrmRela351", D::Param342, P::Treatment, false, L::On, "Arquivo_351.txt"},
        {3732, "TfrmRela373_2", D::Param342, P::Treatment, false, L::Off, ""},
        {373, "TfrmRela373", D::Param342, P::Treatment, false, L::On, "arquivo_373.txt"},
        {374, "TfrmRela374", D::Param342, P::Treatment, true, L::On, "Arquivo_374.txt"},
        {375, "TfrmRela375", D::Param342, P::Treatment, false, L::On, "Arquivo_375.txt"},
        {376, "TfrmRela376", D::Param342, P::Treatment, true, L::On, "Arquivo_376.txt"},
        {392, "TfrmRela392", D::Param391, P::Off, false, L::On, ""},
        {393, "TfrmRela393", D::Param391, P::Off, false, L::On, ""},
        {396, "TfrmRela396", D::Param342, P::Treatment, true, L::On, "Arquivo_396.txt"},
    };
    // Compares the catalogue's size with the table's size, so duplicates in either one would also
    // show up here.
    EXPECT_EQ(larvalReportEntries().size(), cases.size());
    for (const CatalogueCase &c : cases) {
        SCOPED_TRACE(c.number);
        const LarvalReportEntry *e = larvalReportEntry(c.number);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->form, QString::fromLatin1(c.form));
        EXPECT_EQ(e->dialog, c.dialog);
        EXPECT_EQ(e->period, c.period);
        EXPECT_EQ(e->positivity, c.positivity);
        EXPECT_EQ(e->districts, c.districts);
        EXPECT_EQ(e->textFile, QString::fromLatin1(c.textFile));
        // The lookup by form name must return the very same entry pointer. So form names are
        // unique, 3612 and 3732 included with their "_2" forms.
        EXPECT_EQ(larvalReportForm(e->form), e);
    }
    // Unknown numbers and unknown form names both give nullptr rather than a default entry.
    EXPECT_EQ(larvalReportEntry(999), nullptr);
    EXPECT_EQ(larvalReportForm(QStringLiteral("TfrmRela999")), nullptr);
}

// treatment() does not follow from the period alone. 350, 353 and 354 have Period::Off, and 392
// and 393 use the 391 dialog, yet all of them read the treatment campaign.
TEST(LarvalReportCatalogue, TreatmentReportsReadTheTreatmentCampaign)
{
    for (int n : {350, 351, 353, 354, 367, 373, 3732, 374, 375, 376, 392, 393, 396})
        EXPECT_TRUE(larvalReportEntry(n)->treatment()) << n;
    for (int n : {301, 340, 341, 343, 344, 360, 361, 3612, 362, 363, 364, 365, 366, 395, 397})
        EXPECT_FALSE(larvalReportEntry(n)->treatment()) << n;
}

// Only requires these numbers to have a build function. The test says nothing of the numbers left
// out.
TEST(LarvalReportCatalogue, TheSurveyReportsAreBuilt)
{
    for (int n : {300, 301, 302, 303, 304, 320, 321, 322, 323, 340, 343, 344, 360, 365, 341, 361, 3612, 363, 364, 362,
                  366, 395, 397, 392, 393})
        EXPECT_TRUE(bool(larvalReportEntry(n)->build)) << n;
}

} // namespace
