/*
 * Tests the writer that turns a Workbook into an .xlsx file, reading each result back through
 * XlsxContents to see the stored cell types, values, formulas, styles, merges and sizes.
 * sampleBook supplies one workbook that covers accented text, formatted numbers, a formula, dates,
 * a boolean, borders, fills and a styled empty cell, plus a second sheet. Further tests cover a
 * date before 1900, writes that cannot succeed, and a write cut short by a size limit, which must
 * leave the previous file intact. The last test exports into the folder under VETRA_HOME and
 * checks owner-only permissions.
 */
#include "support/XlsxContents.h"
#include "platform/os/ProgramFolder.h"
#include "platform/sheet/SheetError.h"
#include "platform/sheet/XlsxWriter.h"
#include "support/FileModes.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vetra::sheet;
using vetra::test::XlsxContents;

namespace {

// Builds a new workbook on each call, so every test can save or enlarge its own copy.
Workbook sampleBook()
{
    Workbook book;
    Worksheet &s = book.addSheet(QStringLiteral("Liberação"));
    s.cell(1, 1).setValue(QStringLiteral("Região Sul — São João")).setBold().setFontSize(14)
        .setAlignment(HorizontalAlignment::Center);
    s.merge(1, 1, 1, 4);
    s.cell(2, 1).setValue(QStringLiteral("Cães"));
    s.cell(2, 2).setValue(1234.5).setNumberFormat("#,##0");
    s.cell(3, 2).setValue(7).setNumberFormat("0.00").setItalic();
    s.cell(4, 2).setFormula("=SUM(B2:B3)");
    s.cell(2, 3).setValue(QDate(2017, 3, 9)).setNumberFormat("dd/mm/yyyy");
    s.cell(3, 3).setValue(QDate(2020, 2, 29)); // no format given: shown as a date all the same
    s.cell(2, 4).setValue(0.125).setNumberFormat("0.00%").setFill(QColor(255, 255, 0))
        .setBorder(BorderStyle::Thin);
    s.cell(3, 4).setValue(false).setBorder(BorderStyle::Medium, Qt::BottomEdge);
    // Forces the writer to emit a cell that has a style but no value; it is checked as D4.
    s.cell(4, 4).setFill(QColor(0x12, 0x34, 0x56)); // styled but empty
    s.setColumnWidth(1, 30);
    s.setRowHeight(1, 24);
    book.addSheet(QStringLiteral("Resumo")).cell(1, 1).setValue(QStringLiteral("ação"));
    return book;
}

} // namespace

TEST(XlsxWriter, CellsAndTheirFormatsReachTheFile)
{
    QTemporaryDir dir;
    // The file name has non-ASCII letters, so the path has to reach the file system unchanged.
    const QString path = QDir(dir.path()).filePath(QStringLiteral("liberação.xlsx"));
    XlsxWriter::save(sampleBook(), path);

    XlsxContents x;
    ASSERT_TRUE(x.load(path)) << x.error().toStdString();
    EXPECT_EQ(x.sheetNames(), (QStringList{QStringLiteral("Liberação"), QStringLiteral("Resumo")}));

    // As read back, type "s" is shared text, "" is a number and "b" is a boolean.
    EXPECT_EQ(x.cells["A1"].type, "s");
    EXPECT_EQ(x.cells["A1"].value, QStringLiteral("Região Sul — São João"));
    EXPECT_EQ(x.cells["A2"].value, QStringLiteral("Cães"));
    EXPECT_EQ(x.merges, QStringList{"A1:D1"});
    const auto title = x.styleOf("A1");
    EXPECT_TRUE(title.bold);
    EXPECT_EQ(title.fontSize, 14);
    EXPECT_EQ(title.horizontal, "center");
    // The merged block carries the title's look.
    EXPECT_TRUE(x.styleOf("D1").bold);

    EXPECT_EQ(x.cells["B2"].type, "");
    EXPECT_EQ(x.cells["B2"].value, "1234.5");
    EXPECT_EQ(x.styleOf("B2").numberFormat, "#,##0");
    EXPECT_FALSE(x.styleOf("B2").bold);
    EXPECT_EQ(x.cells["B3"].value, "7");
    EXPECT_EQ(x.styleOf("B3").numberFormat, "0.00");
    EXPECT_TRUE(x.styleOf("B3").italic);
    // The formula is stored without its leading '='.
    EXPECT_EQ(x.cells["B4"].formula, "SUM(B2:B3)");

    // Dates are serial numbers from 1900, shown through a date format.
    EXPECT_EQ(x.cells["C2"].value, "42803");
    EXPECT_EQ(x.styleOf("C2").numberFormat, "dd/mm/yyyy");
    // C3 had no number format set, yet it reads back with dd/mm/yyyy, so the writer supplies a
    // date format itself.
    EXPECT_EQ(x.cells["C3"].value, "43890");
    EXPECT_EQ(x.styleOf("C3").numberFormat, "dd/mm/yyyy");

    EXPECT_EQ(x.cells["D2"].value, "0.125");
    const auto percent = x.styleOf("D2");
    EXPECT_EQ(percent.numberFormat, "0.00%");
    // Fills are written as ARGB hex with full alpha: QColor(255, 255, 0) becomes FFFFFF00, and
    // (0x12, 0x34, 0x56) becomes FF123456 for D4.
    EXPECT_EQ(percent.fill, "FFFFFF00");
    EXPECT_EQ(percent.leftBorder, "thin");
    EXPECT_EQ(percent.bottomBorder, "thin");
    EXPECT_EQ(x.cells["D3"].type, "b");
    // false is stored as "0" with type "b".
    EXPECT_EQ(x.cells["D3"].value, "0");
    EXPECT_EQ(x.styleOf("D3").bottomBorder, "medium");
    // Only the bottom edge was set on D3, so the left border is absent.
    EXPECT_EQ(x.styleOf("D3").leftBorder, "");
    ASSERT_TRUE(x.cells.contains("D4"));
    EXPECT_EQ(x.styleOf("D4").fill, "FF123456");

    // The stored width lies strictly between 30 and 31 rather than being exactly 30, while the row
    // height stays exactly 24.
    EXPECT_GT(x.columnWidths.value(1), 30);
    EXPECT_LT(x.columnWidths.value(1), 31);
    EXPECT_EQ(x.rowHeights.value(1), 24);

    XlsxContents second;
    // The second argument picks the sheet counting from 1, so 2 reads "Resumo".
    ASSERT_TRUE(second.load(path, 2)) << second.error().toStdString();
    EXPECT_EQ(second.cells["A1"].value, QStringLiteral("ação"));
}

TEST(XlsxWriter, DateBefore1900IsWrittenAsText)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("antiga.xlsx");
    Workbook book;
    book.addSheet("Plan1").cell(1, 1).setValue(QDate(1899, 12, 31));
    XlsxWriter::save(book, path);
    XlsxContents x;
    ASSERT_TRUE(x.load(path)) << x.error().toStdString();
    EXPECT_EQ(x.cells["A1"].type, "s");
    // The date is written as text in day/month/year form instead of a serial number.
    EXPECT_EQ(x.cells["A1"].value, "31/12/1899");
}

TEST(XlsxWriter, FailuresAreReportedInPortuguese)
{
    QTemporaryDir dir;
    // The folder "falta" is never created, so the file cannot be opened for writing.
    const QString noFolder = QDir(dir.path()).filePath("falta/planilha.xlsx");
    try {
        XlsxWriter::save(sampleBook(), noFolder);
        ADD_FAILURE() << "saved into a missing folder";
    } catch (const SheetError &e) {
        // The message must both name the path and open with the Portuguese sentence.
        EXPECT_TRUE(e.message().contains(noFolder)) << e.what();
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível gravar a planilha"))) << e.what();
    }
    EXPECT_FALSE(QFile::exists(noFolder));

    const QString empty = QDir(dir.path()).filePath("vazia.xlsx");
    // A workbook with no sheets is refused, and no file is left behind.
    EXPECT_THROW(XlsxWriter::save(Workbook(), empty), SheetError);
    EXPECT_FALSE(QFile::exists(empty));
}

TEST(XlsxWriter, AWorkbookInterruptedWhileItsFileIsWrittenLeavesThePreviousOne)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("Liberação.xlsx");
    Workbook previous;
    previous.addSheet("Plan1").cell(1, 1).setValue(QStringLiteral("anterior"));
    // A small workbook is saved first, and its bytes are kept to compare after the failed
    // overwrite.
    XlsxWriter::save(previous, path);
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();

    Workbook big = sampleBook();
    // Rows 10 to 1999 make the new file far larger than the old one.
    for (int r = 10; r < 2000; ++r)
        big.sheet(0).cell(r, 1).setValue(QStringLiteral("linha %1 de um relatório longo").arg(r));
    try {
        // The disk fills up while the workbook's file is being written.
        vetra::test::FileSizeLimit full(bytes.size() + 1000);
        // The limit is the old file's size plus 1000 bytes, well below what the enlarged book
        // needs.
        XlsxWriter::save(big, path);
        ADD_FAILURE() << "a full disk went unnoticed";
    } catch (const SheetError &e) {
        EXPECT_TRUE(e.message().contains(path)) << e.what();
    }
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);
    // Only the original file may remain, hidden files included, so no partial or temporary file
    // from the failed write survives.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Liberação.xlsx")});
    XlsxContents x;
    ASSERT_TRUE(x.load(path)) << x.error().toStdString();
    EXPECT_EQ(x.cells["A1"].value, QStringLiteral("anterior"));
}

TEST(XlsxWriter, ExportGoesToTheExportFolderAsXlsx)
{
    QTemporaryDir home;
    // The old value and whether it was set at all are kept so that the end of the test can restore
    // or unset it.
    const QByteArray old = qgetenv("VETRA_HOME");
    const bool had = qEnvironmentVariableIsSet("VETRA_HOME");
    qputenv("VETRA_HOME", QFile::encodeName(home.path()));

    // An .xls extension becomes .xlsx, a name without an extension gets .xlsx, and .XLSX keeps its
    // case.
    const struct { QString given; QString written; } cases[] = {
        {QStringLiteral("rascunho.xls"), QStringLiteral("rascunho.xlsx")},
        {QStringLiteral("Liberação de resultados"), QStringLiteral("Liberação de resultados.xlsx")},
        {QStringLiteral("bonus.XLSX"), QStringLiteral("bonus.XLSX")},
    };
    vetra::test::UmaskScope noUmask;
    for (const auto &c : cases) {
        const ExportedSheet out = XlsxWriter::exportAndOpen(sampleBook(), c.given);
        // Exports land in Arquivo_exportado directly under VETRA_HOME.
        EXPECT_EQ(out.path, QDir(home.path()).filePath("Arquivo_exportado/" + c.written));
        // Made by the first export, for the owner only, as is every workbook in it.
        EXPECT_EQ(vetra::test::modeOf(QDir(home.path()).filePath("Arquivo_exportado")), vetra::test::ownerOnlyFolder);
        EXPECT_EQ(vetra::test::modeOf(out.path), vetra::test::ownerOnlyFile);
        XlsxContents x;
        ASSERT_TRUE(x.load(out.path)) << x.error().toStdString();
        EXPECT_EQ(x.cells["A2"].value, QStringLiteral("Cães"));
        // Whether the file was opened is checked only on the offscreen platform.
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
            EXPECT_FALSE(out.opened); // nothing to open it with here
        }
    }

    // Puts VETRA_HOME back as it was, or removes it if it was unset before.
    if (had)
        qputenv("VETRA_HOME", old);
    else
        qunsetenv("VETRA_HOME");
}
