// A laid-out report saved as a file: the CSV cells a spreadsheet must not run, and the file
// written whole and for its owner only.

#include "platform/report/ReportFiles.h"

#include "support/FileModes.h"

#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vetra::report;

namespace {

// One line per row: the row's label at the left, then its cells.
PageModel pageOfRows(const QList<QStringList> &rows)
{
    // One A4 portrait page with 10 mm margins, titled "Relação"; every row goes onto its single
    // page.
    PageModel model(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                QPageLayout::Millimeter),
                    QStringLiteral("Relação"));
    const int page = model.addPage();
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows.at(r).size(); ++c) {
            PageItem item;
            // Cell c of row r sits at x 10 + 40c, y 20 + 8r, and is 38 mm wide: row 1, cell 2 is
            // at (90, 28). The cells of one row share a top.
            item.rect = QRectF(10 + 40 * c, 20 + 8 * r, 38, 5);
            item.text = rows.at(r).at(c);
            model.addItem(page, item);
        }
    }
    return model;
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    // "<missing>" for a file that cannot be opened keeps an absent file from matching any expected
    // content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

// Each cell sits between "Quadra" and "fim", so each expected line checks only how that middle
// field is written.
TEST(ReportCsv, CellsASpreadsheetWouldRunAreTakenAsText)
{
    const struct
    {
        const char *cell;
        const char *field;
    } cases[] = {
        {"=SOMA(A1:A9)", "\"'=SOMA(A1:A9)\""},
        {"+55 31 3277-0000", "\"'+55 31 3277-0000\""},
        {"-2+3+cmd|' /C calc'!A0", "\"'-2+3+cmd|' /C calc'!A0\""},
        {"@SOMA(1;2)", "\"'@SOMA(1;2)\""},
        {"=HIPERLINK(\"http://x\")", "\"'=HIPERLINK(\"\"http://x\"\")\""},
        {"=1,5", "\"'=1,5\""},
        {"-", "\"'-\""},
        {"-12,5x", "\"'-12,5x\""},
        // A negative number runs nothing and stays a number (quoted for its comma only).
        {"-12", "-12"},
        {"-1.234", "-1.234"},
        {"-1.234,56", "\"-1.234,56\""},
        {"-0,5", "\"-0,5\""},
        // Only the first character counts.
        {"a=b", "a=b"},
        {"12-3", "12-3"},
        {" =1", " =1"},
        // A lone carriage return breaks a line as a line feed does.
        {"Rua A\rfundos", "\"Rua A\rfundos\""},
        {"Rua A\nfundos", "\"Rua A\nfundos\""},
        {"São João, 12", "\"São João, 12\""},
        {"simples", "simples"},
    };
    for (const auto &c : cases) {
        const QString cell = QString::fromUtf8(c.cell);
        SCOPED_TRACE(c.cell);
        const QString csv = reportAsCsv(pageOfRows({{QStringLiteral("Quadra"), cell, QStringLiteral("fim")}}));
        // reportAsCsv ends its line with a bare "\n", unlike the "\r\n" of the saved file.
        EXPECT_EQ(csv.toStdString(), "Quadra," + std::string(c.field) + ",fim\n");
    }
}

TEST(ReportCsv, TheSavedFileKeepsTheMendAndTheCarriageReturnInsideItsQuotes)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("lista.csv"));
    const PageModel model = pageOfRows({{QStringLiteral("=1+1"), QStringLiteral("-3")},
                                        {QStringLiteral("Ação\rfim"), QStringLiteral("@x")}});
    ASSERT_TRUE(saveReport(model, path, reportFileFormatOf(path)));
    // Rows end with "\r\n", while the lone "\r" in row 2's first cell stays inside that cell's
    // quotes; "=1+1" and "@x" get the apostrophe, and "-3" stays bare.
    EXPECT_EQ(readBytes(path), QByteArray("\"'=1+1\",-3\r\n\"A\xE7\xE3o\rfim\",\"'@x\"\r\n"));
}

TEST(ReportFiles, ASavedReportIsItsOwnersOnlyWhateverTheUmask)
{
    vetra::test::UmaskScope noUmask;
    QTemporaryDir dir;
    const PageModel model = pageOfRows({{QStringLiteral("Maria da Silva"), QStringLiteral("Rua A, 12")}});
    // The format comes from each name's extension through reportFileFormatOf, and all three files
    // must end up owner-only.
    for (const char *name : {"lista.txt", "lista.csv", "lista.html"}) {
        SCOPED_TRACE(name);
        const QString path = QDir(dir.path()).filePath(QString::fromLatin1(name));
        ASSERT_TRUE(saveReport(model, path, reportFileFormatOf(path)));
        EXPECT_EQ(vetra::test::modeOf(path), vetra::test::ownerOnlyFile);
    }
}

TEST(ReportFiles, ASaveInterruptedMidwayLeavesThePreviousFile)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("lista.csv"));
    // The first save leaves "anterior\r\n", the bytes the failing save must not disturb.
    ASSERT_TRUE(saveReport(pageOfRows({{QStringLiteral("anterior")}}), path, ReportFileFormat::Csv));
    const QByteArray previous = readBytes(path);
    ASSERT_EQ(previous, QByteArray("anterior\r\n"));

    QList<QStringList> rows;
    // 30 rows of three 30-character cells, about 2700 bytes, far past the 100-byte limit below.
    for (int r = 0; r < 30; ++r)
        rows.append({QString(30, QLatin1Char('x')), QString(30, QLatin1Char('y')), QString(30, QLatin1Char('z'))});
    const PageModel longer = pageOfRows(rows);
    {
        // The limit lasts for the failing save only.
        vetra::test::FileSizeLimit full(100);
        EXPECT_FALSE(saveReport(longer, path, ReportFileFormat::Csv));
    }
    EXPECT_EQ(readBytes(path), previous);
    // Listing hidden files too shows that no temporary was left beside the target.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("lista.csv")});
}
