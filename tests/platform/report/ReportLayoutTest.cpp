/*
 * Tests Report::layout, which takes a report's bands and a DataSource and returns a PageModel of
 * items placed in millimetres. The bands include page header, title, column header, detail, group
 * and sub-detail bands, summary and page footer. It also tests renderPage, which paints such a
 * model. Most checks read pageText, one line per printed row with items sharing a line joined by
 * spaces, and the rect of an item found by its text. Unless a test sets its own page, the expected
 * positions assume A4 portrait with 10 mm margins: a 190 by 277 mm content area starting at (10,
 * 10).
 */
#include "platform/report/MemoryTable.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/report/StandardHeader.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace vetra::report;

namespace {

// Splits the page text at line feeds, so each entry is one printed line.
QStringList pageLines(const PageModel &model, int page)
{
    return model.pageText(page).split(QLatin1Char('\n'));
}

// Returns the first text item on the page whose text is exactly text; when none matches, it
// records a non-fatal failure naming the 1-based page and returns nullptr.
const PageItem *findText(const PageModel &model, int page, const QString &text)
{
    for (const PageItem &item : model.items(page)) {
        if (item.kind == PageItem::Kind::Text && item.text == text)
            return &item;
    }
    ADD_FAILURE() << "no text \"" << text.toStdString() << "\" on page " << page + 1;
    return nullptr;
}

MemoryTable numbers(int count)
{
    // A one-field table "n" holding 1 to count; count 0 gives the field with no rows.
    MemoryTable table({QStringLiteral("n")});
    for (int i = 1; i <= count; ++i)
        table.addRow({i});
    return table;
}

TEST(ReportLayout, GroupFootersCountAndSumOnlyTheirOwnRows)
{
    MemoryTable blocks({QStringLiteral("nridedis"), QStringLiteral("area"), QStringLiteral("quadra"),
                        QStringLiteral("peso")});
    blocks.addRow({1000, QStringLiteral("A1"), QStringLiteral("00001"), 1.5});
    blocks.addRow({1000, QStringLiteral("A1"), QStringLiteral("00002"), 2.0});
    blocks.addRow({1000, QStringLiteral("A2"), QStringLiteral("00003"), 0.25});
    blocks.addRow({1000, QStringLiteral("A2"), QStringLiteral("00004"), 1});
    blocks.addRow({1000, QStringLiteral("A2"), QStringLiteral("00005"), 1});
    // The same area code under another district is another group.
    blocks.addRow({2000, QStringLiteral("A2"), QStringLiteral("00006"), 3});

    Report report;
    report.detail().setHeight(5).addField({0, 0, 30, 5}, QStringLiteral("quadra"));
    // Groups nest in the order they are added: district outermost, then area, one keyed by a field
    // name and the other by a function of the row.
    Group &district = report.addGroup(QStringLiteral("nridedis"));
    district.header().setHeight(5).addField({0, 0, 60, 5}, QStringLiteral("nridedis")).setText(QStringLiteral("Distrito: "));
    district.footer().setHeight(5).addAggregate({0, 0, 60, 5}, Aggregate::Count).setText(QStringLiteral("Total distrito: "));
    district.footer().addAggregate({60, 0, 30, 5}, Aggregate::Sum, QStringLiteral("peso")).setFormat(ValueFormat::number(2));
    // AggregateScope::Report counts all six rows, not only the district's, hence "de 6" in both
    // district footers.
    district.footer().addAggregate({100, 0, 30, 5}, Aggregate::Count).setScope(AggregateScope::Report).setText(QStringLiteral("de "));
    Group &area = report.addGroup([](const DataSource &rows, int row) { return rows.value(row, QStringLiteral("area")); });
    area.header().setHeight(5).addField({0, 0, 60, 5}, QStringLiteral("area")).setText(QStringLiteral("Área: "));
    area.footer().setHeight(5).addAggregate({0, 0, 60, 5}, Aggregate::Count).setText(QStringLiteral("Total área: "));
    area.footer().addAggregate({60, 0, 30, 5}, Aggregate::Sum, QStringLiteral("peso")).setFormat(ValueFormat::number(2));
    report.summary().setHeight(5).addAggregate({0, 0, 60, 5}, Aggregate::Count).setText(QStringLiteral("Total geral: "));
    report.summary().addAggregate({60, 0, 30, 5}, Aggregate::Sum, QStringLiteral("peso")).setFormat(ValueFormat::number(2));

    const PageModel model = report.layout(blocks);
    ASSERT_EQ(model.pageCount(), 1);
    // Area A1 counts 2 with 1.5 + 2.0 = 3,50; area A2 in 1000 counts 3 with 0.25 + 1 + 1 = 2,25;
    // district 1000 gives 5 and 5,75. District 2000 has one row of 3, and the summary adds all six
    // to 8,75, with two decimals and a decimal comma.
    const QStringList expected = {
        QStringLiteral("Distrito: 1000"),
        QStringLiteral("Área: A1"),
        QStringLiteral("00001"),
        QStringLiteral("00002"),
        QStringLiteral("Total área: 2 3,50"),
        QStringLiteral("Área: A2"),
        QStringLiteral("00003"),
        QStringLiteral("00004"),
        QStringLiteral("00005"),
        QStringLiteral("Total área: 3 2,25"),
        QStringLiteral("Total distrito: 5 5,75 de 6"),
        QStringLiteral("Distrito: 2000"),
        QStringLiteral("Área: A2"),
        QStringLiteral("00006"),
        QStringLiteral("Total área: 1 3,00"),
        QStringLiteral("Total distrito: 1 3,00 de 6"),
        QStringLiteral("Total geral: 6 8,75"),
    };
    EXPECT_EQ(pageLines(model, 0), expected);
}

TEST(ReportLayout, PageBandsRepeatTitleOpensAndSummaryCloses)
{
    Report report;
    report.pageHeader().setHeight(10).addLabel({0, 0, 50, 5}, QStringLiteral("CABEÇALHO"));
    report.titleBand().setHeight(10).addLabel({0, 0, 50, 5}, QStringLiteral("TÍTULO"));
    report.columnHeader().setHeight(6).addLabel({0, 0, 50, 5}, QStringLiteral("COLUNAS"));
    report.detail().setHeight(10).addField({0, 0, 30, 5}, QStringLiteral("n"));
    report.summary().setHeight(10).addLabel({0, 0, 50, 5}, QStringLiteral("RESUMO"));
    report.pageFooter().setHeight(8).addSystem({0, 0, 50, 5}, SystemData::PageNumberOfCount, QStringLiteral("Pag.: "));

    // With 60 rows of 10 mm, page 1 loses 10 + 10 + 6 mm to header, title and column header and 8
    // mm to the footer, leaving 243 mm or 24 rows. Page 2 has 253 mm or 25 rows, and page 3 takes
    // the last 11 rows and the summary.
    const PageModel model = report.layout(numbers(60));
    ASSERT_EQ(model.pageCount(), 3);
    // The footer's top is the page height less the bottom margin and its own 8 mm: 279.
    const double footerTop = 297 - 10 - 8;
    QStringList printed;
    for (int page = 0; page < model.pageCount(); ++page) {
        const QStringList lines = pageLines(model, page);
        ASSERT_GE(lines.size(), 3);
        EXPECT_EQ(lines.first(), QStringLiteral("CABEÇALHO"));
        // The title prints only on page 1; the column header prints on every page, right after the
        // page header.
        EXPECT_EQ(lines.at(1), page == 0 ? QStringLiteral("TÍTULO") : QStringLiteral("COLUNAS"));
        EXPECT_EQ(lines.count(QStringLiteral("TÍTULO")), page == 0 ? 1 : 0);
        EXPECT_EQ(lines.count(QStringLiteral("COLUNAS")), 1);
        EXPECT_EQ(lines.count(QStringLiteral("RESUMO")), page == 2 ? 1 : 0);
        // Every page shows its own number and the final count of 3.
        EXPECT_EQ(lines.last(), QStringLiteral("Pag.: %1 de 3").arg(page + 1));
        if (const PageItem *footer = findText(model, page, lines.last())) {
            EXPECT_DOUBLE_EQ(footer->rect.top(), footerTop);
        }
        for (const QString &line : lines) {
            // Only detail rows print a bare number; they are collected across pages to check that
            // 1 to 60 each appear once, in order.
            bool isNumber = false;
            line.toInt(&isNumber);
            if (!isNumber)
                continue;
            printed.append(line);
            // No detail band reaches into the page footer.
            EXPECT_LE(findText(model, page, line)->rect.top() + 10, footerTop + 1e-6) << line.toStdString();
        }
    }
    QStringList all;
    for (int i = 1; i <= 60; ++i)
        all.append(QString::number(i));
    EXPECT_EQ(printed, all);
    // The summary is the last body line on page 3, just above the page footer.
    EXPECT_EQ(pageLines(model, 2).at(pageLines(model, 2).size() - 2), QStringLiteral("RESUMO"));
}

TEST(ReportLayout, DetailColumnsFillAcrossThenDown)
{
    Report report;
    report.setDetailColumns(3, 5); // content 190 mm: cells of 60 mm, 5 mm apart
    report.detail().setHeight(8).addField({0, 0, 20, 5}, QStringLiteral("n"));
    report.summary().setHeight(5).addLabel({0, 0, 30, 5}, QStringLiteral("FIM"));

    const PageModel model = report.layout(numbers(7));
    EXPECT_EQ(model.pageText(0), QStringLiteral("1 2 3\n4 5 6\n7\nFIM"));
    for (int i = 0; i < 7; ++i) {
        const PageItem *cell = findText(model, 0, QString::number(i + 1));
        ASSERT_NE(cell, nullptr);
        // Value i + 1 sits at column i % 3 and line i / 3: the fifth value (i = 4) is at left 10 +
        // 65 = 75 and top 10 + 8 = 18.
        EXPECT_DOUBLE_EQ(cell->rect.left(), 10 + (i % 3) * 65.0) << i + 1;
        EXPECT_DOUBLE_EQ(cell->rect.top(), 10 + (i / 3) * 8.0) << i + 1;
    }
    // The summary starts below the third, one-cell line: 10 + 3 * 8 = 34.
    EXPECT_DOUBLE_EQ(findText(model, 0, QStringLiteral("FIM"))->rect.top(), 10 + 3 * 8.0);
}

TEST(ReportLayout, GroupBreakEndsAColumnLine)
{
    MemoryTable table({QStringLiteral("g"), QStringLiteral("n")});
    // Values 1 to 4 fall in group 1 and values 5 to 7 in group 2.
    for (int i = 1; i <= 7; ++i)
        table.addRow({i <= 4 ? 1 : 2, i});
    Report report;
    report.setDetailColumns(3);
    report.detail().setHeight(8).addField({0, 0, 20, 5}, QStringLiteral("n"));
    report.addGroup(QStringLiteral("g")).footer().setHeight(5).addAggregate({0, 0, 40, 5}, Aggregate::Count).setText(QStringLiteral("Total: "));

    const PageModel model = report.layout(table);
    // The break after 4 ends its line with a single cell and prints the footer; group 2 starts a
    // new line at the first column.
    EXPECT_EQ(model.pageText(0), QStringLiteral("1 2 3\n4\nTotal: 4\n5 6 7\nTotal: 3"));
}

TEST(ReportLayout, SubDetailPrintsEachMastersChildRows)
{
    MemoryTable bulletins({QStringLiteral("numboletim")});
    for (int n : {1, 2, 3})
        bulletins.addRow({n});
    // Only bulletins 1 and 3 have samples; QHash::value returns a null shared_ptr for bulletin 2,
    // so it has no child rows.
    QHash<int, std::shared_ptr<MemoryTable>> samples;
    samples.insert(1, std::make_shared<MemoryTable>(QStringList{QStringLiteral("codamostra")}));
    samples.insert(3, std::make_shared<MemoryTable>(QStringList{QStringLiteral("codamostra")}));
    for (const char *code : {"A1", "A2"})
        samples[1]->addRow({QString::fromLatin1(code)});
    for (const char *code : {"B1", "B2", "B3"})
        samples[3]->addRow({QString::fromLatin1(code)});

    for (bool printIfEmpty : {false, true}) {
        Report report;
        report.detail().setHeight(6).addField({0, 0, 60, 5}, QStringLiteral("numboletim")).setText(QStringLiteral("Boletim: "));
        // The callback gets the master source and its row and returns the child rows to print
        // under that row; samples is copied into the closure.
        SubDetail &sub = report.addSubDetail([samples](const DataSource &master, int row) -> std::shared_ptr<const DataSource> {
            return samples.value(master.value(row, QStringLiteral("numboletim")).toInt());
        });
        sub.setPrintIfEmpty(printIfEmpty);
        sub.header().setHeight(5).addLabel({10, 0, 40, 5}, QStringLiteral("Amostra"));
        sub.detail().setHeight(5).addField({10, 0, 40, 5}, QStringLiteral("codamostra"));
        sub.footer().setHeight(5).addAggregate({10, 0, 40, 5}, Aggregate::Count).setText(QStringLiteral("QTE: "));

        const PageModel model = report.layout(bulletins);
        // Without printIfEmpty, bulletin 2 prints only its own detail; with it, the sub-detail
        // header and a zero count follow.
        const QString empty = printIfEmpty ? QStringLiteral("Amostra\nQTE: 0\n") : QString();
        EXPECT_EQ(model.pageText(0), QStringLiteral("Boletim: 1\nAmostra\nA1\nA2\nQTE: 2\nBoletim: 2\n") + empty
                                         + QStringLiteral("Boletim: 3\nAmostra\nB1\nB2\nB3\nQTE: 3"))
            << "print if empty: " << printIfEmpty;
        if (printIfEmpty) { // the empty child's detail band takes its place, with nothing in it
            EXPECT_DOUBLE_EQ(findText(model, 0, QStringLiteral("QTE: 0"))->rect.top()
                                 - findText(model, 0, QStringLiteral("Boletim: 2"))->rect.top(),
                             6 + 5 + 5);
        }
    }
}

TEST(ReportLayout, StretchingTextPushesTheNextBand)
{
    const QString longText = QStringLiteral("Rua das Flores, esquina com a Avenida Brasil, fundos do terreno baldio");
    MemoryTable table({QStringLiteral("n"), QStringLiteral("obs")});
    table.addRow({1, longText});
    table.addRow({2, QStringLiteral("curto")});

    // Auto-stretch and word wrap are compared on the same two rows.
    for (bool stretch : {true, false}) {
        Report report;
        ReportItem &obs = report.detail().setHeight(5).addField({0, 0, 30, 5}, QStringLiteral("obs"));
        if (stretch)
            obs.setAutoStretch();
        else
            obs.setWordWrap();
        report.detail().addField({40, 0, 10, 5}, QStringLiteral("n"));

        const PageModel model = report.layout(table);
        const PageItem *first = findText(model, 0, QStringLiteral("1"));
        const PageItem *second = findText(model, 0, QStringLiteral("2"));
        ASSERT_TRUE(first && second);
        // step is the distance from row 1's number to row 2's, that is, the height the first
        // detail row took.
        const double step = second->rect.top() - first->rect.top();
        const PageItem *text = nullptr;
        for (const PageItem &item : model.items(0)) {
            // Keeps the last item starting with "Rua", the wrapped or cut observation.
            if (item.text.startsWith(QStringLiteral("Rua")))
                text = &item;
        }
        ASSERT_NE(text, nullptr);
        const QStringList lines = text->text.split(QLatin1Char('\n'));
        if (stretch) {
            // The stretched text keeps every word over three or more lines, and the row grows by
            // exactly the text's height, beyond two 5 mm lines.
            EXPECT_GE(lines.size(), 3) << text->text.toStdString();
            EXPECT_EQ(lines.join(QLatin1Char(' ')), longText);
            EXPECT_GT(step, 5 * 2);
            EXPECT_DOUBLE_EQ(step, text->rect.height());
        } else {
            EXPECT_EQ(lines.size(), 1);
            // With word wrap alone, the item keeps its 5 mm and shows one line, a leading part of
            // the text.
            EXPECT_TRUE(longText.startsWith(text->text));
            EXPECT_DOUBLE_EQ(step, 5);
        }
    }
}

// A value longer than its column goes on under itself whole, each line within the column: at its
// words' blanks; a code with no blank after its last hyphen or slash that fits (a batch number
// keeps "0123456789" whole, though the usual rules keep a hyphen with the digits after it); and
// anywhere in a word with neither.
TEST(ReportLayout, AStretchingValueBreaksAtBlanksThenAfterHyphensAndSlashes)
{
    struct Case
    {
        const char *value;
        const char *lines;
    };
    const Case cases[] = {
        {"LOTE-2026/ABCDEFGHIJ-0123456789-KLMNOPQRST-9876543", "LOTE-2026/|ABCDEFGHIJ-|0123456789-|KLMNOPQRST-9876543"},
        {"PRÍNCIPE ALEXANDRE DE SAXE-COBURGO", "PRÍNCIPE ALEXANDRE|DE SAXE-COBURGO"},
        {"ABCDEFGHIJ0123456789ABCDEFGHIJ0123456789ABCDEFGHIJ", nullptr},
    };
    // Each value goes into a single 39 mm auto-stretching field. The third value has no blank,
    // hyphen or slash, so only its widths and content are checked, not where it breaks.
    const double width = 39;
    for (const Case &c : cases) {
        const QString value = QString::fromUtf8(c.value);
        SCOPED_TRACE(c.value);
        Report report;
        report.detail().setHeight(5).addField({0, 0, width, 5}, QStringLiteral("v")).setAutoStretch();
        MemoryTable table({QStringLiteral("v")});
        table.addRow({value});
        const PageModel model = report.layout(table);
        // The report has no other band, so the value is the page's only item.
        ASSERT_EQ(model.items(0).size(), 1);
        const PageItem &item = model.items(0).at(0);
        const QStringList lines = item.text.split(QLatin1Char('\n'));
        EXPECT_GT(lines.size(), 1);
        for (const QString &line : lines)
            EXPECT_LE(printedWidthMm(line, item.font), width) << line.toStdString();
        // Blanks are removed on both sides because a break at a blank drops that blank from the
        // lines.
        EXPECT_EQ(lines.join(QString()).remove(QLatin1Char(' ')), QString(value).remove(QLatin1Char(' ')));
        if (c.lines) {
            EXPECT_EQ(lines.join(QLatin1Char('|')).toStdString(), std::string(c.lines));
        }
    }
}

TEST(ReportLayout, BandWithoutHeightIsAsTallAsItsItems)
{
    Report report;
    // The field starts 2 mm down and is 5 mm tall, so the band is 7 mm high and row 2 starts 7 mm
    // below row 1.
    report.detail().addField({0, 2, 20, 5}, QStringLiteral("n"));
    const PageModel model = report.layout(numbers(2));
    EXPECT_EQ(model.pageText(0), QStringLiteral("1\n2"));
    EXPECT_DOUBLE_EQ(findText(model, 0, QStringLiteral("2"))->rect.top() - findText(model, 0, QStringLiteral("1"))->rect.top(), 7);
}

TEST(ReportLayout, ForcedNewPageStartsEachGroupOnItsOwnPage)
{
    MemoryTable table({QStringLiteral("area"), QStringLiteral("n")});
    // Rows 1 to 6 fall in areas 1, 1, 2, 2, 3, 3.
    for (int i = 0; i < 6; ++i)
        table.addRow({i / 2 + 1, i + 1});

    for (bool force : {true, false}) {
        Report report;
        report.titleBand().setHeight(5).addLabel({0, 0, 40, 5}, QStringLiteral("TÍTULO"));
        report.detail().setHeight(5).addField({0, 0, 20, 5}, QStringLiteral("n"));
        Group &group = report.addGroup(QStringLiteral("area"));
        group.setForceNewPage(force);
        group.header().setHeight(5).addField({0, 0, 40, 5}, QStringLiteral("area")).setText(QStringLiteral("Área: "));

        const PageModel model = report.layout(table);
        if (force) {
            ASSERT_EQ(model.pageCount(), 3);
            EXPECT_EQ(model.pageText(0), QStringLiteral("TÍTULO\nÁrea: 1\n1\n2")); // the first group stays under the title
            EXPECT_EQ(model.pageText(1), QStringLiteral("Área: 2\n3\n4"));
            EXPECT_EQ(model.pageText(2), QStringLiteral("Área: 3\n5\n6"));
        } else {
            // Without forced breaks, the title, three headings and six rows fit on one page.
            EXPECT_EQ(model.pageCount(), 1);
        }
    }
}

TEST(ReportLayout, NestedForcedGroupsBreakOncePerRow)
{
    MemoryTable table({QStringLiteral("dis"), QStringLiteral("area")});
    table.addRow({1, QStringLiteral("a")});
    table.addRow({1, QStringLiteral("b")});
    table.addRow({2, QStringLiteral("a")});
    Report report;
    report.detail().setHeight(5);
    Group &district = report.addGroup(QStringLiteral("dis")).setForceNewPage();
    district.header().setHeight(5).addField({0, 0, 40, 5}, QStringLiteral("dis")).setText(QStringLiteral("Distrito: "));
    Group &area = report.addGroup(QStringLiteral("area")).setForceNewPage();
    area.header().setHeight(5).addField({0, 0, 40, 5}, QStringLiteral("area")).setText(QStringLiteral("Área: "));

    // Row 2 changes only the area, and row 3 both district and area, yet each gives one new page:
    // three pages, not four. The detail band has no items, so the pages show only headings.
    const PageModel model = report.layout(table);
    ASSERT_EQ(model.pageCount(), 3);
    EXPECT_EQ(model.pageText(0), QStringLiteral("Distrito: 1\nÁrea: a"));
    EXPECT_EQ(model.pageText(1), QStringLiteral("Área: b"));
    EXPECT_EQ(model.pageText(2), QStringLiteral("Distrito: 2\nÁrea: a"));
}

TEST(ReportLayout, KeptFooterTakesTheLastRowAlongToTheNextPage)
{
    // 27 rows of 10 mm fill 270 of the 277 mm: the 10 mm footer does not fit after them.
    for (bool keep : {false, true}) {
        Report report;
        report.detail().setHeight(10).addField({0, 0, 20, 5}, QStringLiteral("n"));
        // The key is 1 for every row, so all 27 rows form one group whose footer follows row 27.
        Group &group = report.addGroup([](const DataSource &, int) { return 1; });
        group.setKeepFooter(keep);
        group.footer().setHeight(10).addAggregate({0, 0, 40, 5}, Aggregate::Count).setText(QStringLiteral("Total: "));

        const PageModel model = report.layout(numbers(27));
        ASSERT_EQ(model.pageCount(), 2);
        const QStringList first = pageLines(model, 0);
        // With the footer kept, row 27 moves to page 2 with it and page 1 ends at 26; otherwise
        // page 1 ends at 27 and the footer prints alone.
        EXPECT_EQ(first.last(), keep ? QStringLiteral("26") : QStringLiteral("27"));
        EXPECT_EQ(model.pageText(1), keep ? QStringLiteral("27\nTotal: 27") : QStringLiteral("Total: 27"));
    }
}

TEST(ReportLayout, AGroupHeadingNeverEndsAPage)
{
    // A year's and a month's headings over rows of 10 mm: as the first month grows by a row, the
    // first page's room ends before, between and after the next headings and their first row.
    for (int first = 20; first <= 27; ++first) {
        SCOPED_TRACE(first);
        MemoryTable rows({QStringLiteral("ano"), QStringLiteral("mes"), QStringLiteral("n")});
        // The first month fills 20 to 27 rows; year and month headings are 8 mm, the month footer
        // 6 mm, the detail 10 mm and the page footer 5 mm.
        for (int i = 0; i < first; ++i)
            rows.addRow({2025, QStringLiteral("Dezembro"), i});
        for (int i = 0; i < 3; ++i)
            rows.addRow({2026, QStringLiteral("Agosto"), i});
        rows.addRow({2026, QStringLiteral("Setembro"), 0});
        Report report;
        report.pageFooter().setHeight(5).addSystem({0, 0, 20, 5}, SystemData::PageNumber, QStringLiteral("Pág. "));
        Group &year = report.addGroup(QStringLiteral("ano"));
        year.header().setHeight(8).addField({0, 0, 40, 5}, QStringLiteral("ano")).setText(QStringLiteral("Ano: "));
        Group &month = report.addGroup(QStringLiteral("mes"));
        month.header().setHeight(8).addField({0, 0, 40, 5}, QStringLiteral("mes")).setText(QStringLiteral("Mês: "));
        month.footer().setHeight(6).addAggregate({0, 0, 40, 5}, Aggregate::Count).setText(QStringLiteral("Total: "));
        report.detail().setHeight(10).addField({0, 0, 20, 5}, QStringLiteral("n")).setText(QStringLiteral("linha "));

        const PageModel model = report.layout(rows);
        ASSERT_GE(model.pageCount(), 2);
        int printed = 0;
        for (int page = 0; page < model.pageCount(); ++page) {
            QStringList body = pageLines(model, page);
            ASSERT_TRUE(body.last().startsWith(QStringLiteral("Pág. ")));
            // Drops the page footer so that body holds only the report's own lines.
            body.removeLast();
            SCOPED_TRACE(body.join(QStringLiteral(" | ")).toStdString());
            printed += int(body.filter(QStringLiteral("linha ")).size());
            // After the last heading of a page comes a row of its group.
            qsizetype heading = body.size() - 1;
            while (heading >= 0 && !body.at(heading).startsWith(QStringLiteral("Ano: "))
                   && !body.at(heading).startsWith(QStringLiteral("Mês: ")))
                --heading;
            if (heading >= 0) {
                // A heading as the page's last body line fails here, before its next line is read.
                ASSERT_LT(heading + 1, body.size());
                EXPECT_TRUE(body.at(heading + 1).startsWith(QStringLiteral("linha ")));
            }
        }
        // Every row is printed once, none lost or repeated at a break.
        EXPECT_EQ(printed, rows.rowCount());
    }
}

TEST(ReportLayout, PageSizeAndOrientationGiveTheContentArea)
{
    Report report;
    // QMarginsF takes left, top, right, bottom: 10 mm at the sides and 12 mm at top and bottom.
    report.setPageSize(QPageSize::Letter).setOrientation(QPageLayout::Landscape).setMargins({10, 12, 10, 12});
    // Here the content is 279.4 - 20 = 259.4 mm wide, so the label spans the whole content width.
    const double width = report.contentSize().width();
    report.detail().setHeight(5).addLabel({0, 0, width, 5}, QStringLiteral("linha inteira")).setAlignment(Qt::AlignRight);

    const PageModel model = report.layout(numbers(1));
    EXPECT_NEAR(model.pageSizeMm().width(), 279.4, 0.1);
    EXPECT_NEAR(model.pageSizeMm().height(), 215.9, 0.1);
    EXPECT_EQ(model.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(model.pageLayout().pageSize().id(), QPageSize::Letter);
    // 215.9 mm less the 12 + 12 mm margins.
    EXPECT_NEAR(report.contentSize().height(), 215.9 - 24, 0.1);
    const PageItem *line = findText(model, 0, QStringLiteral("linha inteira"));
    ASSERT_NE(line, nullptr);
    // The label's right edge is the page width less the right margin: 269.4.
    EXPECT_NEAR(line->rect.right(), 279.4 - 10, 0.1);
    EXPECT_DOUBLE_EQ(line->rect.top(), 12);
}

TEST(ReportLayout, EmptyDataStillPrintsOnePageWithItsTotals)
{
    Report report;
    report.titleBand().setHeight(5).addLabel({0, 0, 40, 5}, QStringLiteral("TÍTULO"));
    report.detail().setHeight(5).addField({0, 0, 20, 5}, QStringLiteral("n"));
    report.addGroup(QStringLiteral("n")).footer().setHeight(5).addLabel({0, 0, 40, 5}, QStringLiteral("GRUPO"));
    report.summary().setHeight(5).addAggregate({0, 0, 40, 5}, Aggregate::Count).setText(QStringLiteral("Total: "));
    report.summary().addAggregate({50, 0, 40, 5}, Aggregate::Sum, QStringLiteral("n")).setText(QStringLiteral("Soma: "));
    report.pageFooter().setHeight(5).addSystem({0, 0, 40, 5}, SystemData::PageNumber, QStringLiteral("Pag.: "));

    // With no rows, the title, summary and page footer still print on one page; GRUPO does not, as
    // no group ever opened, and count and sum are 0.
    const PageModel model = report.layout(numbers(0));
    ASSERT_EQ(model.pageCount(), 1);
    EXPECT_EQ(model.pageText(0), QStringLiteral("TÍTULO\nTotal: 0 Soma: 0\nPag.: 1"));
}

TEST(ReportLayout, SystemDataPrintsThePrintTimeAndPages)
{
    Report report;
    // A fixed print time makes the date and time texts checkable.
    report.setPrintDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    Band &footer = report.pageFooter().setHeight(5);
    footer.addSystem({0, 0, 30, 5}, SystemData::Date);
    footer.addSystem({30, 0, 30, 5}, SystemData::Time);
    footer.addSystem({60, 0, 50, 5}, SystemData::DateTime, QStringLiteral("Emitido em "));
    footer.addSystem({110, 0, 20, 5}, SystemData::PageCount);
    footer.addSystem({130, 0, 30, 5}, SystemData::PageNumber, QStringLiteral("Pag.: "));
    // Four 100 mm rows in 277 - 5 = 272 mm fit two per page, so there are two pages.
    report.detail().setHeight(100);

    const PageModel model = report.layout(numbers(4));
    ASSERT_EQ(model.pageCount(), 2);
    // Date prints as day/month/year, time as hours:minutes:seconds, and DateTime as both;
    // PageCount prints 2 on each page.
    for (int page = 0; page < 2; ++page)
        EXPECT_EQ(model.pageText(page), QStringLiteral("05/03/2024 14:07:09 Emitido em 05/03/2024 14:07:09 2 Pag.: %1").arg(page + 1));
}

TEST(ReportLayout, PageNumberFollowsABandMovedToTheNextPage)
{
    Report report;
    report.detail().setHeight(100).addField({0, 0, 20, 5}, QStringLiteral("n"));
    report.summary().setHeight(100).addSystem({0, 0, 40, 5}, SystemData::PageNumber, QStringLiteral("Pag.: "));

    const PageModel model = report.layout(numbers(2)); // 200 mm of rows leave no room for the summary
    ASSERT_EQ(model.pageCount(), 2);
    // The summary's page number is 2, the page where it is finally placed.
    EXPECT_EQ(model.pageText(1), QStringLiteral("Pag.: 2"));
}

TEST(StandardHeader, CarriesProductMakerCodeTitleDateAndPage)
{
    struct Case
    {
        bool laboratory;
        QStringList expectedLines;
    };
    const Case cases[] = {
        {false, {QStringLiteral("Vetra - Zelmora KIRVANTE"),
                 QStringLiteral("RIC007 Usuário e Agente Cadastrado 05/03/2024")}},
        {true, {QStringLiteral("SECRETARIA MUNICIPAL DE SAÚDE"),
                QStringLiteral("LABORATÓRIO DE ZOONOSES - KOLVA"),
                QStringLiteral("RIC007 Usuário e Agente Cadastrado 05/03/2024")}},
    };
    for (const Case &c : cases) {
        Report report;
        const QString title = QStringLiteral("Usuário e Agente Cadastrado");
        // Both helpers return the page header band they fill, so the caller can add items below
        // what they placed.
        Band &header = c.laboratory
            ? addLaboratoryPageHeader(report, QStringLiteral("RIC007"), title, QDate(2024, 3, 5))
            : addStandardPageHeader(report, QStringLiteral("RIC007"), title, QDate(2024, 3, 5));
        // Código goes at the band's current height, then the band grows by 5 mm to hold it.
        header.addLabel({0, header.height(), 30, 5}, QStringLiteral("Código"));
        header.setHeight(header.height() + 5);
        // 150 mm rows put one row on each of two pages, so the header is checked to repeat.
        report.detail().setHeight(150).addField({0, 0, 20, 5}, QStringLiteral("n"));

        const PageModel model = report.layout(numbers(2));
        ASSERT_EQ(model.pageCount(), 2);
        for (int page = 0; page < 2; ++page) {
            const QStringList lines = pageLines(model, page);
            QStringList expected = c.expectedLines;
            // Each page reads: the header's top line or lines, the code/title/date line, the page
            // number, then Código and the page's row.
            expected << QStringLiteral("Pag.: %1").arg(page + 1) << QStringLiteral("Código")
                     << QString::number(page + 1);
            EXPECT_EQ(lines, expected) << "laboratory: " << c.laboratory;
        }
        // The column headings the caller adds sit below the header's rule.
        double rule = 0;
        // Keeps the y of the last line item on page 1, the header's rule.
        for (const PageItem &item : model.items(0)) {
            if (item.kind == PageItem::Kind::Line)
                rule = item.line.y1();
        }
        // The rule sits more than 10 mm below the 10 mm top margin.
        EXPECT_GT(rule, 10 + 10);
        EXPECT_GT(findText(model, 0, QStringLiteral("Código"))->rect.top(), rule);
    }
}

TEST(Render, PaintsShapesAndImagesWhereTheModelPlacesThem)
{
    Report report;
    report.setMargins({10, 10, 10, 10});
    Band &header = report.pageHeader().setHeight(60);
    // With 10 mm margins, the red box covers (10, 10) to (30, 20) on the page.
    header.addBox({0, 0, 20, 10}, Qt::red).setPenWidth(0);
    header.addLabel({0, 40, 40, 10}, QStringLiteral("MMMM")).setFontSize(20).setBold();
    header.addBox({0, 40, 40, 10}, Qt::yellow).setPenWidth(0); // a shading added after its text
    QImage blue(2, 1, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    // The 2 by 1 image, kept at its ratio in a 20 by 20 mm box, becomes 20 by 10 and is centred: x
    // 30 + 10 = 40, y 0 + 10 + 5 = 15.
    header.addImage({30, 0, 20, 20}, blue, Qt::KeepAspectRatio);
    // The line lies at y 25 + 10 = 35 mm on the page, from x 10 to 110.
    header.addLine({0, 25}, {100, 25}).setPenWidth(1);

    const PageModel model = report.layout(numbers(0));
    const PageItem *image = nullptr;
    for (const PageItem &item : model.items(0)) {
        if (item.kind == PageItem::Kind::Image)
            image = &item;
    }
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->rect, QRectF(40, 15, 20, 10)); // 2:1 kept, centred in its 20 x 20 mm

    // The page image is 840 by 1188 pixels; 4000 dots per metre give it the same 4 pixels per mm
    // that at() uses.
    constexpr int perMm = 4;
    QImage page(210 * perMm, 297 * perMm, QImage::Format_RGB32);
    page.setDotsPerMeterX(perMm * 1000);
    page.setDotsPerMeterY(perMm * 1000);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        renderPage(painter, model, 0);
    }
    // Converts millimetres to a pixel by truncating.
    auto at = [&](double xMm, double yMm) { return page.pixelColor(int(xMm * perMm), int(yMm * perMm)); };
    EXPECT_EQ(at(20, 15), QColor(Qt::red));   // inside the box
    EXPECT_EQ(at(5, 5), QColor(Qt::white));   // in the margin
    EXPECT_EQ(at(32, 15), QColor(Qt::white)); // right of the box
    EXPECT_EQ(at(50, 20), QColor(Qt::blue));  // inside the image
    EXPECT_EQ(at(50, 12), QColor(Qt::white)); // above the kept-ratio image
    EXPECT_EQ(at(60, 35), QColor(Qt::black)); // on the 1 mm line

    int dark = 0;
    int shaded = 0;
    // Scans the rect shared by the label and its shading: 10 to 50 mm across and 50 to 60 mm down.
    for (int y = 50 * perMm; y < 60 * perMm; ++y) {
        for (int x = 10 * perMm; x < 50 * perMm; ++x) {
            const QColor c = page.pixelColor(x, y);
            // A lightness below 60 counts as text, and exact yellow counts as shading.
            dark += c.lightness() < 60;
            shaded += c == QColor(Qt::yellow);
        }
    }
    EXPECT_GT(dark, 100);   // the text shows over the shading
    EXPECT_GT(shaded, 100);
}

} // namespace
