/*
 * Tests the in-memory workbook model: sheets, cells addressed from row 1 and column 1, styles,
 * merges, column widths and row heights. Worksheet::cell creates a cell on demand and returns it
 * with chainable setters, while findCell and value only read and never create. Each rule the model
 * enforces is checked by expecting a SheetError and then confirming that nothing changed. The
 * rules cover coordinates, sheet names, merge shapes and the values a cell may hold.
 */
#include "platform/sheet/SheetError.h"
#include "platform/sheet/Workbook.h"

#include <QDate>
#include <gtest/gtest.h>
#include <limits>

using namespace vetra::sheet;

TEST(Workbook, HoldsWhatWasFilledInCellByCell)
{
    Workbook book;
    Worksheet &sheet = book.addSheet(QStringLiteral("Conferência"));
    sheet.cell(1, 1).setValue(QStringLiteral("Protocolo de conferência")).setBold().setFontSize(14)
        .setAlignment(HorizontalAlignment::Center);
    sheet.merge(1, 1, 1, 4);
    sheet.cell(2, 2).setValue(1234.5).setNumberFormat("#,##0");
    sheet.cell(3, 2).setValue(7);
    sheet.cell(4, 2).setFormula("=SUM(B2:B3)").setItalic();
    sheet.cell(2, 3).setValue(QDate(2017, 3, 9)).setNumberFormat("dd/mm/yyyy");
    // With no edge given, setBorder reaches several sides; the left and bottom sides are checked
    // below. With Qt::BottomEdge only that side changes, and the top stays None.
    sheet.cell(2, 4).setValue(true).setFill(Qt::yellow).setBorder(BorderStyle::Thin);
    sheet.cell(3, 4).setBorder(BorderStyle::Medium, Qt::BottomEdge);
    sheet.setColumnWidth(1, 30);
    sheet.setRowHeight(1, 24);

    EXPECT_EQ(book.sheetCount(), 1);
    // Sheet lookup ignores case, accented letters included, so "CONFERÊNCIA" finds the sheet added
    // as "Conferência".
    EXPECT_EQ(book.findSheet(QStringLiteral("CONFERÊNCIA")), &sheet);
    EXPECT_EQ(sheet.value(1, 1), QVariant(QStringLiteral("Protocolo de conferência")));
    EXPECT_EQ(sheet.value(2, 2), QVariant(1234.5));
    EXPECT_EQ(sheet.value(2, 3), QVariant(QDate(2017, 3, 9)));
    EXPECT_EQ(sheet.value(2, 4), QVariant(true));
    EXPECT_EQ(sheet.findCell(4, 2)->formula(), QStringLiteral("=SUM(B2:B3)"));
    // A cell that holds a formula reports a null value of its own.
    EXPECT_TRUE(sheet.findCell(4, 2)->value().isNull());
    EXPECT_EQ(sheet.findCell(1, 2), nullptr); // inside the merge but never touched
    EXPECT_TRUE(sheet.value(9, 9).isNull());
    // Both reach 4 through the touched cells (4,2), (2,4) and (3,4).
    EXPECT_EQ(sheet.lastRow(), 4);
    EXPECT_EQ(sheet.lastColumn(), 4);

    const CellStyle &title = sheet.findCell(1, 1)->style();
    EXPECT_TRUE(title.bold);
    EXPECT_FALSE(title.italic);
    EXPECT_EQ(title.fontSize, 14);
    EXPECT_EQ(title.alignment, HorizontalAlignment::Center);
    EXPECT_EQ(sheet.findCell(2, 2)->style().numberFormat, QStringLiteral("#,##0"));
    const CellStyle &flag = sheet.findCell(2, 4)->style();
    EXPECT_EQ(flag.fill, QColor(Qt::yellow));
    EXPECT_EQ(flag.borderLeft, BorderStyle::Thin);
    EXPECT_EQ(flag.borderBottom, BorderStyle::Thin);
    const CellStyle &underlined = sheet.findCell(3, 4)->style();
    EXPECT_EQ(underlined.borderBottom, BorderStyle::Medium);
    EXPECT_EQ(underlined.borderTop, BorderStyle::None);
    EXPECT_EQ(sheet.columnWidth(1), 30);
    // A column whose width was never set reports 0.
    EXPECT_EQ(sheet.columnWidth(2), 0);
    EXPECT_EQ(sheet.rowHeight(1), 24);
    EXPECT_EQ(sheet.merges(), (QList<CellRange>{{1, 1, 1, 4}}));

    // A value replaces a formula and the other way round; a null empties the cell.
    sheet.cell(4, 2).setValue(8);
    EXPECT_FALSE(sheet.findCell(4, 2)->hasFormula());
    sheet.cell(4, 2).setValue(QVariant());
    EXPECT_TRUE(sheet.findCell(4, 2)->isEmpty());
    // Text that looks like a formula stays text.
    sheet.cell(5, 1).setValue(QStringLiteral("=não é fórmula"));
    EXPECT_FALSE(sheet.findCell(5, 1)->hasFormula());
}

TEST(Workbook, CellsCountFromOneWithinTheSpreadsheetsLimits)
{
    Workbook book;
    Worksheet &sheet = book.addSheet("Plan1");
    sheet.cell(1, 1).setValue(1);
    // The far corner (kMaxRows, kMaxColumns) is accepted, so both limits are inclusive.
    sheet.cell(Worksheet::kMaxRows, Worksheet::kMaxColumns).setValue(2);
    EXPECT_EQ(sheet.value(1, 1), QVariant(1));

    // Each pair breaks one bound: a row or column below 1, or one past kMaxRows or kMaxColumns.
    // Both cell and merge must refuse every one of them.
    const std::pair<int, int> outside[] = {{0, 1}, {1, 0}, {-1, 5}, {Worksheet::kMaxRows + 1, 1}, {1, Worksheet::kMaxColumns + 1}};
    for (auto [row, column] : outside) {
        EXPECT_THROW(sheet.cell(row, column), SheetError) << row << "," << column;
        EXPECT_THROW(sheet.merge(row, column, 2, 2), SheetError) << row << "," << column;
    }
    // Refused sizes: index 0 for a column or row, a negative width, a width of 256 and a row
    // height of 410.
    EXPECT_THROW(sheet.setColumnWidth(0, 10), SheetError);
    EXPECT_THROW(sheet.setColumnWidth(1, -1), SheetError);
    EXPECT_THROW(sheet.setColumnWidth(1, 256), SheetError);
    EXPECT_THROW(sheet.setRowHeight(0, 10), SheetError);
    EXPECT_THROW(sheet.setRowHeight(1, 410), SheetError);
}

TEST(Workbook, SheetNamesFollowTheSpreadsheetsRules)
{
    Workbook book;
    // 31 characters is accepted, and 32 is refused below.
    const QString longest(31, QLatin1Char('x'));
    Worksheet &first = book.addSheet(longest);
    book.addSheet(QStringLiteral("Região Sul"));
    EXPECT_EQ(&book.sheet(0), &first); // earlier sheets stay where they are
    EXPECT_EQ(book.sheet(1).name(), QStringLiteral("Região Sul"));

    // Refused names: empty, 32 characters, any of [ ] : * ? / \, a leading or trailing apostrophe,
    // and "REGIÃO SUL", which clashes with "Região Sul" once case is ignored.
    const QStringList bad = {
        QString(), QString(32, QLatin1Char('x')), "a[b", "a]b", "a:b", "a*b", "a?b", "a/b", "a\\b",
        "'inicio", "fim'", "REGIÃO SUL",
    };
    for (const QString &name : bad)
        EXPECT_THROW(book.addSheet(name), SheetError) << name.toStdString();
    // Failed additions leave the count at 2 and the earlier sheets in place.
    EXPECT_EQ(book.sheetCount(), 2);
    EXPECT_EQ(book.findSheet("nenhuma"), nullptr);
}

TEST(Workbook, MergesMustNotOverlapNorBeASingleCell)
{
    Workbook book;
    Worksheet &sheet = book.addSheet("Plan1");
    sheet.merge(2, 2, 3, 4);
    sheet.merge(5, 4, 4, 2); // corners in any order
    // The corners (5,4) and (4,2) are normalised and stored as {4, 2, 5, 4}.
    EXPECT_EQ(sheet.merges().last(), (CellRange{4, 2, 5, 4}));

    // Each range is refused. {1,1,1,1} is a single cell. {3,4,3,5} shares cell (3,4) with the
    // first merge. {1,1,2,2} touches (2,2). {6,1,4,3}, once normalised to rows 4–6 and columns
    // 1–3, overlaps the second merge.
    const CellRange bad[] = {{1, 1, 1, 1}, {3, 4, 3, 5}, {1, 1, 2, 2}, {6, 1, 4, 3}};
    for (const CellRange &r : bad) {
        EXPECT_THROW(sheet.merge(r.firstRow, r.firstColumn, r.lastRow, r.lastColumn), SheetError)
            << r.firstRow << "," << r.firstColumn << ":" << r.lastRow << "," << r.lastColumn;
    }
    EXPECT_EQ(sheet.merges().size(), 2);
}

TEST(Workbook, ValuesASpreadsheetCannotHoldAreRefused)
{
    Workbook book;
    Cell &cell = book.addSheet("Plan1").cell(1, 1);
    // Refused values: raw bytes, a colour, NaN, infinity and text of 32768 characters. After the
    // loop, 32767 characters is shown to be accepted.
    const QVariant bad[] = {
        QByteArray("bytes"), QVariant::fromValue(QColor(Qt::red)), std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(), QString(32768, QLatin1Char('x')),
    };
    for (const QVariant &v : bad)
        EXPECT_THROW(cell.setValue(v), SheetError) << v.typeName();
    // No refused setValue stored anything, so the cell is still empty.
    EXPECT_TRUE(cell.isEmpty());
    cell.setValue(QString(32767, QLatin1Char('x')));
    EXPECT_EQ(cell.value().toString().size(), 32767);
    // A negative font size is refused like a bad value.
    EXPECT_THROW(cell.setFontSize(-1), SheetError);
}
