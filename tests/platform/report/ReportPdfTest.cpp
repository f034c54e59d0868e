/*
 * Tests that a laid-out page model renders to PDF faithfully. districtReport builds a grouped
 * report over an in-memory table and lays it out into a PageModel, and renderToPdf writes that
 * model to a file. Helpers then read back the page texts, the document info and the word boxes so
 * they can be compared with the model. The checks cover group and grand totals landing on the
 * right pages, repeated page headers and footers, page size in points, item positions against the
 * margins converted with kPdfPointsPerMm, and failure on a path that cannot be written.
 */
#include "support/PdfTools.h"

#include "platform/report/MemoryTable.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/report/StandardHeader.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vetra::report;
using vetra::test::kPdfPointsPerMm;
using vetra::test::pdfInfo;
using vetra::test::pdfPageTexts;
using vetra::test::pdfWordBox;

namespace {

// Collapses every whitespace run to one space and trims the ends, so text that PDF extraction
// breaks or spaces differently still compares equal to the model's text.
QString squeeze(const QString &text)
{
    return text.simplified();
}

// Two districts of 30 and 25 blocks: the second starts on page 1 and ends on page 2.
PageModel districtReport()
{
    // Columns: the district id the report groups on, the block name, and the quantity summed in
    // the totals.
    MemoryTable blocks({QStringLiteral("nridedis"), QStringLiteral("cdquactm"), QStringLiteral("qtd")});
    // Rows 1 to 30 go to district 1000 with 100.25 each, and rows 31 to 55 to district 2000 with
    // 50.5 each; names are zero-padded to three digits, so row 5 is "Quadra 005".
    for (int i = 1; i <= 55; ++i)
        blocks.addRow({i <= 30 ? 1000 : 2000, QStringLiteral("Quadra %1").arg(i, 3, 10, QLatin1Char('0')),
                       i <= 30 ? 100.25 : 50.5});

    Report report(QStringLiteral("Relação de quadras"));
    addStandardPageHeader(report, QStringLiteral("REL008"), QStringLiteral("Relação de quadras"), QDate(2024, 3, 5));
    report.detail().setHeight(5).addField({0, 0, 50, 5}, QStringLiteral("cdquactm"));
    report.detail().addField({150, 0, 40, 5}, QStringLiteral("qtd"), ValueFormat::number(2)).setAlignment(Qt::AlignRight);
    Group &district = report.addGroup(QStringLiteral("nridedis"));
    district.header().setHeight(7).addField({0, 1, 80, 5}, QStringLiteral("nridedis")).setText(QStringLiteral("Distrito: ")).setBold();
    district.footer().setHeight(7).addAggregate({0, 1, 80, 5}, Aggregate::Count).setText(QStringLiteral("Total distrito: "));
    // District sums are 30 × 100.25 = 3007.50 and 25 × 50.5 = 1262.50, and the summary's sum below
    // is their total, 4270.00; the expected texts show these with dot thousands and comma
    // decimals.
    district.footer().addAggregate({150, 1, 40, 5}, Aggregate::Sum, QStringLiteral("qtd"))
        .setFormat(ValueFormat::number(2))
        .setAlignment(Qt::AlignRight);
    report.summary().setHeight(7).addAggregate({0, 1, 80, 5}, Aggregate::Count).setText(QStringLiteral("Total geral: "));
    report.summary().addAggregate({150, 1, 40, 5}, Aggregate::Sum, QStringLiteral("qtd"))
        .setFormat(ValueFormat::number(2))
        .setAlignment(Qt::AlignRight);
    report.pageFooter().setHeight(8).addLabel({0, 2, 100, 5}, QStringLiteral("Parametros: Todos"));
    return report.layout(blocks);
}

TEST(ReportPdf, GroupedReportPutsEachTotalOnItsPage)
{
    const PageModel model = districtReport();
    QTemporaryDir dir;
    // A file name with a non-ASCII letter, so rendering is exercised on such a path.
    const QString path = dir.filePath(QStringLiteral("relação.pdf"));
    ASSERT_TRUE(renderToPdf(model, path));

    const QStringList pages = pdfPageTexts(path);
    ASSERT_EQ(model.pageCount(), 2);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pdfInfo(path).value(QStringLiteral("Pages")), QStringLiteral("2"));

    // Patterns use " +" where columns meet, since extracted text puts a varying run of spaces
    // between them.
    auto has = [](const QString &page, const QString &pattern) {
        return page.contains(QRegularExpression(pattern));
    };
    EXPECT_TRUE(has(pages[0], QStringLiteral(R"(Total distrito: 30 +3\.007,50)"))) << pages[0].toStdString();
    EXPECT_FALSE(has(pages[0], QStringLiteral("Total distrito: 25")));
    EXPECT_FALSE(has(pages[0], QStringLiteral("Total geral")));
    EXPECT_TRUE(has(pages[1], QStringLiteral(R"(Total distrito: 25 +1\.262,50)"))) << pages[1].toStdString();
    EXPECT_TRUE(has(pages[1], QStringLiteral(R"(Total geral: 55 +4\.270,00)")));
    EXPECT_TRUE(has(pages[1], QStringLiteral(R"(Quadra 055 +50,50)")));
    for (int page = 0; page < 2; ++page) {
        EXPECT_TRUE(has(pages[page], QStringLiteral("Vetra - Zelmora +KIRVANTE")));
        EXPECT_TRUE(has(pages[page], QStringLiteral("REL008 +Relação de quadras +05/03/2024")));
        // The page number must end its line, so the pattern for page 1 cannot match a longer
        // number such as 12.
        EXPECT_TRUE(has(pages[page], QStringLiteral(R"(Pag\.: %1\n)").arg(page + 1))) << pages[page].toStdString();
        EXPECT_TRUE(has(pages[page], QStringLiteral("Parametros: Todos")));
        // Everything the model holds for a page is printed on that page of the PDF.
        for (const PageItem &item : model.items(page)) {
            // Only text items carry words to look for; other kinds of item are skipped.
            if (item.kind == PageItem::Kind::Text) {
                EXPECT_TRUE(squeeze(pages[page]).contains(squeeze(item.text))) << item.text.toStdString();
            }
        }
    }
}

TEST(ReportPdf, LandscapeLetterPageSize)
{
    Report report;
    report.setPageSize(QPageSize::Letter).setOrientation(QPageLayout::Landscape);
    report.detail().setHeight(5).addField({0, 0, 50, 5}, QStringLiteral("n"));
    MemoryTable rows({QStringLiteral("n")});
    rows.addRow({1});
    const PageModel model = report.layout(rows);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("carta.pdf"));
    ASSERT_TRUE(renderToPdf(model, path));
    // Letter is 8.5 by 11 inches, which is 612 by 792 points at 72 per inch; landscape swaps them,
    // so the page is 792 wide.
    EXPECT_TRUE(pdfInfo(path).value(QStringLiteral("Page size")).startsWith(QStringLiteral("792 x 612 pts")))
        << pdfInfo(path).value(QStringLiteral("Page size")).toStdString();
}

TEST(ReportPdf, ItemsLandWhereTheModelPutsThemInsideTheMargins)
{
    Report report;
    // Margins in mm as the checks below read them: left 20, top 15, right 10. On portrait A4 this
    // leaves a content width of 210 - 20 - 10 = 180.
    report.setMargins({20, 15, 10, 10});
    const double width = report.contentSize().width();
    report.pageHeader().setHeight(10).addLabel({0, 0, 40, 5}, QStringLiteral("MARCA"));
    report.pageHeader().addLabel({width - 40, 0, 40, 5}, QStringLiteral("DIREITA")).setAlignment(Qt::AlignRight);
    // Spans the whole content width, so when centred its middle lies at 20 + 180 / 2 = 110 mm from
    // the paper's left edge.
    report.pageHeader().addLabel({0, 0, width, 5}, QStringLiteral("MEIO")).setAlignment(Qt::AlignHCenter);
    const PageModel model = report.layout(MemoryTable());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("margens.pdf"));
    ASSERT_TRUE(renderToPdf(model, path));

    const QRectF left = pdfWordBox(path, 0, QStringLiteral("MARCA"));
    const QRectF right = pdfWordBox(path, 0, QStringLiteral("DIREITA"));
    const QRectF middle = pdfWordBox(path, 0, QStringLiteral("MEIO"));
    ASSERT_FALSE(left.isNull());
    ASSERT_FALSE(right.isNull());
    ASSERT_FALSE(middle.isNull());
    EXPECT_NEAR(left.left(), 20 * kPdfPointsPerMm, 1.5);
    EXPECT_NEAR(left.top(), 15 * kPdfPointsPerMm, 3);
    EXPECT_NEAR(right.right(), (210 - 10) * kPdfPointsPerMm, 1.5);
    EXPECT_NEAR(middle.center().x(), (20 + width / 2) * kPdfPointsPerMm, 1.5);
}

TEST(ReportPdf, UnwritablePathFails)
{
    const PageModel model = Report().layout(MemoryTable());
    // The folder does not exist, so the file cannot be created and renderToPdf must return false.
    EXPECT_FALSE(renderToPdf(model, QStringLiteral("/nonexistent-folder/relatorio.pdf")));
}

} // namespace
