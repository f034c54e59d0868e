// Texts placed where a report says, in fonts wider than the ones it was drawn for: each keeps off
// its neighbours on the line and inside the printable area, shrunk or elided, and the check finds
// every text that does not.

#include "support/PdfTools.h"
#include "support/PrintedWords.h"

#include "platform/report/MemoryTable.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/report/TextFit.h"
#include "platform/report/TextMeasure.h"

#include <QFontMetricsF>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace vetra::report;

namespace {

const PageItem &textItem(const PageModel &model, const QString &text)
{
    for (const PageItem &item : model.items(0)) {
        if (item.kind == PageItem::Kind::Text && item.text == text)
            return item;
    }
    ADD_FAILURE() << "no text \"" << text.toStdString() << "\"";
    static const PageItem none;
    return none;
}

double scaleOf(const PageItem &item)
{
    return item.drawnFont.pointSizeF() / item.font.pointSizeF();
}

// Where the first line of a top-aligned text stands, mm from the paper's top.
double baseline(double top, const QFont &font)
{
    return top + QFontMetricsF(font, &measureDevice()).ascent() / pixelsPerMm();
}

double drawnBaseline(const PageItem &item)
{
    return baseline(item.drawnRect.top(), item.drawnFont);
}

QString collisions(const PageModel &model)
{
    QStringList lines;
    for (const TextCollision &c : textCollisions(model))
        lines << describe(model, c);
    return lines.join(QLatin1Char('\n'));
}

const QString kAgent = QStringLiteral("1003 - AGENTE DEMO 1003  Encarreg.:1004 - ENCARREGADO DEMO 1000");
const QString kLongAddress =
    QStringLiteral("RUA DOUTOR JOAQUIM FRANCISCO DE ASSIS BRASIL E SILVA JUNIOR, 12345, BLOCO B APARTAMENTO 1201");

QImage logo()
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image;
}

// The collisions our fonts bring to a landscape A4 report: labels wider than their rectangles,
// values past the right edge, narrow right-aligned and centred headings, a line under two logos.
Report crowdedReport()
{
    Report report(QStringLiteral("Boletim"));
    report.setOrientation(QPageLayout::Landscape);
    const double width = report.contentSize().width();
    Band &band = report.titleBand().setHeight(60);
    band.addLabel({56, 0, 24, 5}, QStringLiteral("Seman. Epid.:")).setBold();
    band.addLabel({80, 0, 40, 5}, QStringLiteral("SE 11/2026"));
    band.addLabel({122, 0, 18, 5}, QStringLiteral("Categoria:")).setBold();
    band.addLabel({140, 0, 30, 5}, QStringLiteral("DE - Denúncia"));
    band.addLabel({162, 6, width - 162, 5}, kAgent);
    band.addLabel({170, 12, width - 170, 5}, kLongAddress);
    band.addLabel({0, 12, 40, 5}, QStringLiteral("Endereço:")).setBold();
    const double cell = 12.9;
    const QStringList heads{QStringLiteral("SA"), QStringLiteral("Pendente"), QStringLiteral("Analisada"),
                            QStringLiteral("Total"), QStringLiteral("Devolvidas")};
    for (int c = 0; c < heads.size(); ++c)
        band.addLabel({c * cell, 20, cell, 5}, heads.at(c)).setBold().setFontSize(7).setAlignment(Qt::AlignRight);
    band.addLabel({0, 28, 20, 5}, QStringLiteral("Quantidade de amostras")).setBold().setAlignment(Qt::AlignHCenter);
    band.addLabel({20, 28, 20, 5}, QStringLiteral("Resultado analisado")).setBold().setAlignment(Qt::AlignHCenter);
    band.addImage({0, 36, 22, 22}, logo());
    band.addImage({width - 22, 36, 22, 22}, logo());
    band.addLabel({0, 44, width, 5}, QStringLiteral("Responsável Técnico: ") + kLongAddress + QLatin1Char(' ') + kLongAddress)
        .setAlignment(Qt::AlignHCenter);
    band.addLabel({30, 52, 20, 5}, QStringLiteral("Código:")).setBold();
    band.addLabel({52, 52, 20, 5}, QStringLiteral("1001"));
    return report;
}

TEST(TextFit, ALabelWiderThanItsRectangleShrinksAndKeepsAGapBeforeItsValue)
{
    const PageModel model = crowdedReport().layout(MemoryTable());
    struct Case
    {
        const char *label;
        const char *value;
    };
    const Case cases[] = {{"Seman. Epid.:", "SE 11/2026"}, {"Categoria:", "DE - Denúncia"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const PageItem &label = textItem(model, QString::fromUtf8(c.label));
        const PageItem &value = textItem(model, QString::fromUtf8(c.value));
        ASSERT_TRUE(label.fitted && value.fitted);
        // Our bold font takes more than the label's rectangle: it is drawn smaller, from where the report puts it.
        EXPECT_GT(printedWidthMm(label.text, label.font), label.rect.width());
        EXPECT_LT(scaleOf(label), 1.0);
        EXPECT_GE(scaleOf(label), kSmallestTextScale);
        EXPECT_EQ(label.drawnText, label.text);
        EXPECT_DOUBLE_EQ(label.drawnRect.left(), label.rect.left());
        // Smaller, it still stands on its value's line.
        EXPECT_NEAR(drawnBaseline(label), baseline(label.rect.top(), label.font), 1e-6);
        EXPECT_NEAR(drawnBaseline(label), drawnBaseline(value), 1e-6);
        EXPECT_GE(value.drawnRect.left() - label.drawnRect.right(), kTextGap - 1e-6);
        // The value is where and as the report prints it.
        EXPECT_EQ(value.drawnFont, value.font);
        EXPECT_DOUBLE_EQ(value.drawnRect.left(), value.rect.left());
        EXPECT_NEAR(value.drawnRect.width(), printedWidthMm(value.text, value.font), 1e-6);
    }
}

TEST(TextFit, AValuePastThePrintableEdgeShrinksAndOneTooLongForTheSmallestSizeIsElided)
{
    const PageModel model = crowdedReport().layout(MemoryTable());
    const QRectF area = printableArea(model);
    EXPECT_EQ(area, QRectF(10, 10, 297 - 20, 210 - 20));

    const PageItem &agent = textItem(model, kAgent);
    EXPECT_GT(agent.rect.left() + printedWidthMm(agent.text, agent.font), area.right());
    EXPECT_LT(scaleOf(agent), 1.0);
    EXPECT_GE(scaleOf(agent), kSmallestTextScale);
    EXPECT_EQ(agent.drawnText, kAgent);
    EXPECT_DOUBLE_EQ(agent.drawnRect.left(), agent.rect.left());
    EXPECT_LE(agent.drawnRect.right(), area.right());

    // Even at the smallest size the address does not fit: its end is elided, the model keeps it whole.
    const PageItem &address = textItem(model, kLongAddress);
    EXPECT_DOUBLE_EQ(scaleOf(address), kSmallestTextScale);
    EXPECT_TRUE(address.drawnText.endsWith(QChar(0x2026))) << address.drawnText.toStdString();
    EXPECT_TRUE(kLongAddress.startsWith(address.drawnText.chopped(1)));
    EXPECT_LE(address.drawnRect.right(), area.right());
    EXPECT_NEAR(address.drawnRect.width(), printedWidthMm(address.drawnText, address.drawnFont), 1e-6);
    // The bold label before it on the line is as the report prints it.
    const PageItem &label = textItem(model, QStringLiteral("Endereço:"));
    EXPECT_EQ(label.drawnFont, label.font);
}

TEST(TextFit, HeadingsWiderThanTheirColumnsStayApartAndKeepTheirAlignedSide)
{
    const PageModel model = crowdedReport().layout(MemoryTable());
    const QStringList heads{QStringLiteral("SA"), QStringLiteral("Pendente"), QStringLiteral("Analisada"),
                            QStringLiteral("Total"), QStringLiteral("Devolvidas")};
    for (int c = 0; c < heads.size(); ++c) {
        SCOPED_TRACE(heads.at(c).toStdString());
        const PageItem &head = textItem(model, heads.at(c));
        EXPECT_DOUBLE_EQ(head.drawnRect.right(), head.rect.right()); // right-aligned, right edge kept
        if (c > 0) {
            EXPECT_GE(head.drawnRect.left() - textItem(model, heads.at(c - 1)).drawnRect.right(), kTextGap - 1e-6);
        }
    }
    // A column as wide as its heading needs draws it at its size; the too narrow ones shrink.
    EXPECT_DOUBLE_EQ(scaleOf(textItem(model, QStringLiteral("SA"))), 1.0);
    EXPECT_LT(scaleOf(textItem(model, QStringLiteral("Analisada"))), 1.0);
}

TEST(TextFit, TwoCentredHeadingsRunningOutMeetAtTheirEdgeUnlessOnlyTheShorterCanStayWhole)
{
    struct Case
    {
        const char *left;
        const char *right;
        bool bothWhole;
    };
    // Both whole at the smallest size within their halves, and not.
    const Case cases[] = {{"Amostras lidas", "Cães vistos", true},
                          {"Quantidade de amostras", "Resultado analisado", false}};
    const QFont bold = ReportItem().setBold().font();
    for (const Case &c : cases) {
        const QString leftText = QString::fromUtf8(c.left);
        const QString rightText = QString::fromUtf8(c.right);
        SCOPED_TRACE(c.left);
        Report report;
        Band &band = report.titleBand().setHeight(6);
        band.addLabel({30, 0, 20, 5}, leftText).setBold().setAlignment(Qt::AlignHCenter);
        band.addLabel({50, 0, 20, 5}, rightText).setBold().setAlignment(Qt::AlignHCenter);
        const PageModel model = report.layout(MemoryTable());
        const PageItem &left = textItem(model, leftText);
        const PageItem &right = textItem(model, rightText);
        // Both run out of their rectangles at their own size.
        ASSERT_GT(printedWidthMm(leftText, bold), 20) << printedWidthMm(leftText, bold);
        ASSERT_GT(printedWidthMm(rightText, bold), 20) << printedWidthMm(rightText, bold);
        EXPECT_TRUE(textCollisions(model).isEmpty()) << collisions(model).toStdString();
        EXPECT_GE(right.drawnRect.left() - left.drawnRect.right(), kTextGap - 1e-6);
        const double edge = left.rect.right();
        if (c.bothWhole) {
            EXPECT_LE(left.drawnRect.right(), edge - kTextGap / 2 + 1e-6);
            EXPECT_GE(right.drawnRect.left(), edge + kTextGap / 2 - 1e-6);
            EXPECT_EQ(left.drawnText.toStdString(), leftText.toStdString());
            EXPECT_EQ(right.drawnText.toStdString(), rightText.toStdString());
        } else {
            // The shorter stays whole on its middle; the longer gives way (here it moves left,
            // having room there).
            ASSERT_GT(printedWidthMm(leftText, bold), printedWidthMm(rightText, bold));
            EXPECT_EQ(right.drawnText.toStdString(), rightText.toStdString());
            EXPECT_NEAR(right.drawnRect.center().x(), right.rect.center().x(), 1e-6);
            EXPECT_LT(right.drawnRect.left(), edge);
        }
    }
}

// A laboratory line: a sample and its dog's name left-aligned in its cell, an empty cell, then a
// method and a result; the names run from short to far longer than the cell at every size.
TEST(TextFit, AShortNeighbourRightOfATextFarLongerThanItsCellKeepsItsValue)
{
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    const QString words = QStringLiteral("PRÍNCIPE ALEXANDRE DE SAXE-COBURGO ");
    for (const Qt::Alignment alignment : alignments) {
        SCOPED_TRACE(int(alignment));
        Report report;
        report.setOrientation(QPageLayout::Landscape);
        Band &line = report.detail().setHeight(5);
        line.addField({0, 0.5, 58, 4.5}, QStringLiteral("nome")).setFontSize(8);
        line.addField({58, 0.5, 22, 4.5}, QStringLiteral("material")).setFontSize(8);
        line.addField({80, 0.5, 18, 4.5}, QStringLiteral("metodo")).setFontSize(8).setAlignment(alignment);
        line.addField({98, 0.5, 16, 4.5}, QStringLiteral("resultado")).setFontSize(8);
        MemoryTable rows({QStringLiteral("nome"), QStringLiteral("material"), QStringLiteral("metodo"),
                          QStringLiteral("resultado")});
        for (const int length : {20, 60, 80, 90, 100, 150, 200})
            rows.addRow({QStringLiteral("3A12 - ") + words.repeated(6).left(length).trimmed(), QString(),
                         QStringLiteral("DPP"), QStringLiteral("PO")});

        const PageModel model = report.layout(rows);
        EXPECT_TRUE(textCollisions(model).isEmpty()) << collisions(model).toStdString();
        QList<const PageItem *> names;
        QList<const PageItem *> methods;
        for (const PageItem &item : model.items(0)) {
            if (item.text.startsWith(QStringLiteral("3A12"))) {
                names << &item;
            } else if (item.text == QStringLiteral("DPP") || item.text == QStringLiteral("PO")) {
                EXPECT_EQ(item.drawnText, item.text) << item.rect.top();
                if (item.text == QStringLiteral("DPP"))
                    methods << &item;
            }
        }
        ASSERT_EQ(names.size(), rows.rowCount());
        ASSERT_EQ(methods.size(), rows.rowCount());
        for (int row = 0; row < rows.rowCount(); ++row) {
            const PageItem &name = *names.at(row);
            SCOPED_TRACE(name.text.size());
            // The name gives way: from where its cell starts, ending short of the method, never empty.
            EXPECT_DOUBLE_EQ(name.drawnRect.left(), name.rect.left());
            EXPECT_LE(name.drawnRect.right(), methods.at(row)->drawnRect.left() - kTextGap + 1e-6);
            EXPECT_TRUE(name.drawnText.startsWith(QStringLiteral("3A12 - PR"))) << name.drawnText.toStdString();
        }
    }
}

// A line of four slots as a protocol's printout has them, each a code and a name far longer than
// its slot: each name gives way before the next slot's code, and none takes another's room.
TEST(TextFit, LongTextsInNeighbouringSlotsEachKeepTheirOwnStart)
{
    Report report;
    const double slot = report.contentSize().width() / 4;
    Band &line = report.detail().setHeight(4.5);
    QStringList fields;
    for (int k = 0; k < 4; ++k) {
        fields << QStringLiteral("c%1").arg(k) << QStringLiteral("n%1").arg(k);
        line.addField({k * slot, 0, 17, 4.5}, fields.at(2 * k)).setFontSize(8);
        line.addField({k * slot + 17, 0, slot - 18, 4.5}, fields.at(2 * k + 1)).setFontSize(8);
    }
    MemoryTable rows(fields);
    QVariantList values;
    for (int k = 0; k < 4; ++k)
        values << QStringLiteral("10%1-1").arg(k + 1) << QStringLiteral(" - ") + QStringLiteral("PRÍNCIPE ALEXANDRE ").repeated(6);
    rows.addRow(values);

    const PageModel model = report.layout(rows);
    EXPECT_TRUE(textCollisions(model).isEmpty()) << collisions(model).toStdString();
    ASSERT_EQ(model.items(0).size(), 8);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const PageItem &code = model.items(0).at(2 * k);
        const PageItem &name = model.items(0).at(2 * k + 1);
        EXPECT_EQ(code.drawnText, code.text);
        EXPECT_EQ(code.drawnFont, code.font);
        EXPECT_DOUBLE_EQ(name.drawnRect.left(), name.rect.left());
        EXPECT_TRUE(name.drawnText.startsWith(QStringLiteral(" - PRÍNCIPE"))) << name.drawnText.toStdString();
        if (k < 3) {
            EXPECT_LE(name.drawnRect.right(), model.items(0).at(2 * k + 2).drawnRect.left() - kTextGap + 1e-6);
        }
    }
}

// Suspends the test programs' failure on the fitting's warnings, for a model made to collide.
class QuietFitting
{
public:
    QuietFitting() { QLoggingCategory::setFilterRules(QStringLiteral("vetra.report.textfit.debug=false")); }
    ~QuietFitting() { QLoggingCategory::setFilterRules(QStringLiteral("vetra.report.textfit.debug=true")); }
};

TEST(TextFit, ATextWithNoRoomLeftKeepsItsFirstLetterAndTheCheckReportsIt)
{
    Report report;
    const double width = report.contentSize().width();
    Band &band = report.titleBand().setHeight(12);
    // Anchored on the printable edge, and on a picture's edge.
    band.addLabel({width, 0, 20, 5}, QStringLiteral("DPP"));
    band.addImage({40, 5, 20, 6}, logo());
    band.addLabel({40 - kTextGap / 2, 6, 20, 5}, QStringLiteral("ELISA")).setAlignment(Qt::AlignRight);
    PageModel model;
    {
        const QuietFitting quiet;
        model = report.layout(MemoryTable());
    }
    struct Case
    {
        const char *text;
        const char *drawn;
    };
    const Case cases[] = {{"DPP", "D\u2026"}, {"ELISA", "E\u2026"}};
    for (const Case &c : cases) {
        const PageItem &item = textItem(model, QString::fromUtf8(c.text));
        EXPECT_EQ(item.drawnText.toStdString(), std::string(c.drawn));
        EXPECT_DOUBLE_EQ(item.drawnFont.pointSizeF(), item.font.pointSizeF() * kSmallestTextScale);
    }
    // Drawn past its room, the check finds it; nothing is reported as drawn without its value.
    const QList<TextCollision> found = textCollisions(model);
    EXPECT_EQ(found.size(), 2) << collisions(model).toStdString();
    for (const TextCollision &c : found)
        EXPECT_NE(c.other, kDrawnAsNothing);
}

TEST(TextFit, TheCheckFindsEveryValueDrawnAsNothingOrAsItsEllipsisAlone)
{
    Report report;
    PageModel model(report.pageLayout(), QStringLiteral("à mão"));
    const int page = model.addPage();
    struct Case
    {
        const char *text;
        const char *drawn;
        bool lost;
    };
    const Case cases[] = {
        {"DPP", "", true},
        {"DPP", "\u2026", true},
        {"PRÍNCIPE\nALEXANDRE", "PRÍNCIPE\n\u2026", true},
        {"DPP", "D\u2026", false},
        {"DPP", "DPP", false},
        {" ", "", false},
        {"PRÍNCIPE\n\nALEXANDRE", "PRÍNCIPE\n\nALEX\u2026", false},
    };
    QList<int> lost;
    for (int i = 0; i < int(std::size(cases)); ++i) {
        PageItem item;
        item.rect = QRectF(20, 20 + 12 * i, 40, 10);
        item.text = QString::fromUtf8(cases[i].text);
        item.font = QFont(QStringLiteral("DejaVu Sans"));
        item.font.setPointSizeF(9);
        item.fitted = true;
        item.drawnFont = item.font;
        item.drawnText = QString::fromUtf8(cases[i].drawn);
        item.drawnRect = item.drawnText.isEmpty() ? QRectF() : QRectF(20, 20 + 12 * i, 20, 4);
        const int index = model.addItem(page, item);
        if (cases[i].lost)
            lost << index;
    }
    QList<int> found;
    for (const TextCollision &c : textCollisions(model)) {
        EXPECT_EQ(c.other, kDrawnAsNothing) << describe(model, c).toStdString();
        found << c.item;
    }
    EXPECT_EQ(found, lost);
    EXPECT_EQ(describe(model, {0, lost.at(1), kDrawnAsNothing}),
              QStringLiteral("page 1: \"DPP\" is drawn as \"\u2026\""));
}

TEST(TextFit, ALineBesideTwoLogosStaysBetweenThem)
{
    const PageModel model = crowdedReport().layout(MemoryTable());
    const PageItem *line = nullptr;
    QList<QRectF> logos;
    for (const PageItem &item : model.items(0)) {
        if (item.kind == PageItem::Kind::Text && item.text.startsWith(QStringLiteral("Responsável")))
            line = &item;
        if (item.kind == PageItem::Kind::Image)
            logos << item.rect;
    }
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(logos.size(), 2);
    EXPECT_GE(line->drawnRect.left(), logos.at(0).right() + kTextGap - 1e-6);
    EXPECT_LE(line->drawnRect.right(), logos.at(1).left() - kTextGap + 1e-6);
    EXPECT_TRUE(line->drawnText.endsWith(QChar(0x2026)));
}

TEST(TextFit, TextsWithRoomAreDrawnAsTheReportPlacesThem)
{
    const PageModel model = crowdedReport().layout(MemoryTable());
    for (const char *text : {"Código:", "1001"}) {
        SCOPED_TRACE(text);
        const PageItem &item = textItem(model, QString::fromUtf8(text));
        EXPECT_EQ(item.drawnFont, item.font);
        EXPECT_EQ(item.drawnText, item.text);
        EXPECT_DOUBLE_EQ(item.drawnRect.left(), item.rect.left());
        EXPECT_DOUBLE_EQ(item.drawnRect.top(), item.rect.top());
    }
    EXPECT_TRUE(textCollisions(model).isEmpty()) << collisions(model).toStdString();
}

TEST(TextFit, TheCheckFindsEveryTextThatMeetsANeighbourOrLeavesThePrintableArea)
{
    Report report;
    report.setMargins({10, 10, 10, 10});
    PageModel model(report.pageLayout(), QStringLiteral("à mão"));
    const int page = model.addPage();
    auto text = [&](const QRectF &rect, const QString &value, Qt::Alignment alignment = Qt::AlignLeft) {
        PageItem item;
        item.rect = rect;
        item.text = value;
        item.font = QFont(QStringLiteral("DejaVu Sans"));
        item.font.setPointSizeF(9);
        item.alignment = alignment | Qt::AlignTop;
        return model.addItem(page, item);
    };
    struct Case
    {
        int item;
        int other;
    };
    QList<Case> expected;
    const int label = text({20, 20, 20, 5}, QStringLiteral("Categoria:"));
    const int value = text({20 + printedWidthMm(QStringLiteral("Categoria:"), model.items(page).at(label).font) + 0.3, 20, 40, 5},
                           QStringLiteral("DE - Denúncia"));
    expected.append({label, value}); // nearer than the gap, though not touching
    const int first = text({20, 40, 20, 5}, QStringLiteral("Pendente"), Qt::AlignRight);
    const int second = text({30, 40, 20, 5}, QStringLiteral("Analisada"), Qt::AlignRight);
    expected.append({first, second});
    const int edge = text({150, 60, 50, 5}, kAgent);
    expected.append({edge, -1});
    const int above = text({20, 5, 50, 5}, QStringLiteral("Acima da margem"));
    expected.append({above, -1});
    PageItem picture;
    picture.kind = PageItem::Kind::Image;
    picture.rect = QRectF(60, 78, 20, 20);
    picture.image = logo();
    const int logoIndex = model.addItem(page, picture);
    const int under = text({20, 80, 60, 5}, QStringLiteral("Responsável Técnico: Fulano"));
    expected.append({under, logoIndex});
    auto shape = [&](PageItem::Kind kind, const QRectF &rect) {
        PageItem item;
        item.kind = kind;
        item.rect = rect;
        item.line = QLineF(rect.topLeft(), rect.bottomRight());
        return model.addItem(page, item);
    };
    const int box = shape(PageItem::Kind::Box, {70, 119, 28, 7});
    const int intoBox = text({20, 120, 50, 5}, kLongAddress);
    expected.append({intoBox, box});
    // A text standing in a box, and texts crossed by a rule or a line: not collisions.
    shape(PageItem::Kind::Box, {20, 129, 60, 7});
    text({22, 130, 50, 5}, QStringLiteral("OBSERVAÇÃO"));
    text({20, 140, 40, 5}, QStringLiteral("sublinhado"));
    shape(PageItem::Kind::Box, {30, 141.5, 60, 0.3});
    shape(PageItem::Kind::Line, {30, 142, 60, 0});
    // Apart by the gap, on lines of their own or only touching the line above: not collisions.
    text({20, 100, 20, 5}, QStringLiteral("Código:"));
    text({20 + printedWidthMm(QStringLiteral("Código:"), model.items(page).at(label).font) + kTextGap, 100, 20, 5},
         QStringLiteral("1001"));
    text({20, 103, 40, 5}, QStringLiteral("linha de baixo"));

    QList<std::pair<int, int>> found;
    for (const TextCollision &c : textCollisions(model)) {
        EXPECT_EQ(c.page, 0);
        found.append({c.item, c.other});
    }
    std::sort(found.begin(), found.end());
    QList<std::pair<int, int>> wanted;
    for (const Case &c : expected)
        wanted.append({c.item, c.other});
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(found, wanted) << collisions(model).toStdString();
    EXPECT_EQ(describe(model, {0, label, value}),
              QStringLiteral("page 1: \"Categoria:\" comes nearer than 1 mm to \"DE - Denúncia\""));
    EXPECT_EQ(describe(model, {0, edge, -1}), QStringLiteral("page 1: \"") + kAgent + QStringLiteral("\" runs past the printable area"));
    EXPECT_EQ(describe(model, {0, under, logoIndex}),
              QStringLiteral("page 1: \"Responsável Técnico: Fulano\" comes nearer than 1 mm to a picture"));
    EXPECT_EQ(describe(model, {0, intoBox, box}),
              QStringLiteral("page 1: \"") + kLongAddress + QStringLiteral("\" comes nearer than 1 mm to a box"));

    // Fitting works along the line and leaves nothing for the check (a text above or below the
    // printable area is the report's own fault: fitting does not move it, and it is dropped here).
    model.item(page, above).text.clear();
    fitTexts(model);
    EXPECT_TRUE(textCollisions(model).isEmpty()) << collisions(model).toStdString();
    for (const int index : {label, second, edge, under, intoBox}) {
        const PageItem &item = model.items(page).at(index);
        EXPECT_LT(scaleOf(item), 1.0) << item.text.toStdString();
        EXPECT_NEAR(drawnBaseline(item), baseline(item.rect.top(), item.font), 1e-6);
    }
}

// A sheet line as the laboratory's: a code, a dog's name and, where the name's room ends, the
// boxes written in by hand; the second one holds its heading, and a rule runs under the line.
Report boxedSheet(const QRectF &nameRect, bool stretch)
{
    Report report(QStringLiteral("Envelopes"));
    Band &line = report.detail().setHeight(9);
    line.addField({0, 2, 18, 5}, QStringLiteral("cod"));
    line.addField(nameRect, QStringLiteral("nome")).setAutoStretch(stretch);
    line.addBox({70, 1, 28, 7});
    line.addBox({100, 1, 50, 7});
    line.addLabel({101, 2, 30, 5}, QStringLiteral("OBS"));
    line.addLine({0, 8.5}, {150, 8.5});
    return report;
}

// The drawn name of each row, in row order.
QList<const PageItem *> names(const PageModel &model, const MemoryTable &rows)
{
    QList<const PageItem *> found;
    for (int page = 0; page < model.pageCount(); ++page) {
        for (const PageItem &item : model.items(page)) {
            if (item.kind == PageItem::Kind::Text && item.rect.left() == 10 + 20)
                found << &item;
        }
    }
    EXPECT_EQ(found.size(), rows.rowCount());
    return found;
}

QString printedIn(const QString &pdf, const PageModel &model, const QStringList &inBoxes = {})
{
    return vetra::test::misplacedWords(model, pdf, inBoxes).join(QLatin1Char('\n'));
}

TEST(TextFit, ATextRunningIntoABoxGivesWayAtItsEdge)
{
    const QString shrinks = QStringLiteral("DUQUESA MARGARIDA DE BRAGANÇA");
    const QString elided = QStringLiteral("DUQUESA MARGARIDA DUQUESA MARGARIDA DUQUESA MARGARIDA");
    const QFont font = ReportItem().font();
    const double room = 70 - kTextGap - 20;
    ASSERT_GT(printedWidthMm(shrinks, font), 50);
    ASSERT_LT(printedWidthMm(shrinks, font) * kSmallestTextScale, room);
    ASSERT_GT(printedWidthMm(elided, font) * kSmallestTextScale, room);
    MemoryTable rows({QStringLiteral("cod"), QStringLiteral("nome")});
    for (const QString &name : {QStringLiteral("REX"), shrinks, elided})
        rows.addRow({QStringLiteral("3A101"), name});

    const PageModel model = boxedSheet({20, 2, 50, 5}, false).layout(rows);
    EXPECT_TRUE(textCollisions(model).isEmpty()) << collisions(model).toStdString();
    const QList<const PageItem *> drawn = names(model, rows);
    ASSERT_EQ(drawn.size(), 3);
    for (const PageItem *name : drawn) {
        SCOPED_TRACE(name->text.toStdString());
        EXPECT_DOUBLE_EQ(name->drawnRect.left(), name->rect.left());
        EXPECT_LE(name->drawnRect.right(), 10 + 70 - kTextGap + 1e-6);
    }
    EXPECT_EQ(drawn.at(0)->drawnFont, drawn.at(0)->font);
    EXPECT_EQ(drawn.at(1)->drawnText, shrinks);
    EXPECT_LT(scaleOf(*drawn.at(1)), 1.0);
    EXPECT_GE(scaleOf(*drawn.at(1)), kSmallestTextScale);
    EXPECT_DOUBLE_EQ(scaleOf(*drawn.at(2)), kSmallestTextScale);
    EXPECT_TRUE(drawn.at(2)->drawnText.endsWith(QChar(0x2026)));
    // The heading inside its box, and the code under the rule, are printed as the report places them.
    for (const char *text : {"OBS", "3A101"}) {
        const PageItem &item = textItem(model, QString::fromUtf8(text));
        EXPECT_EQ(item.drawnFont, item.font) << text;
        EXPECT_DOUBLE_EQ(item.drawnRect.left(), item.rect.left()) << text;
    }

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("caixas.pdf"));
    ASSERT_TRUE(renderToPdf(model, pdf));
    EXPECT_EQ(printedIn(pdf, model, {QStringLiteral("OBS")}), QString());
    // Without the heading's leave, the check would find it: it stands in its box.
    EXPECT_TRUE(printedIn(pdf, model).contains(QStringLiteral("\"OBS\" on the box")));
}

TEST(TextFit, AStretchingTextBesideABoxWrapsWholeAtEveryLength)
{
    // Names up to the 100 characters the field takes, in words and as one unbroken word.
    const QString words = QStringLiteral("PRÍNCIPE ALEXANDRE DE BRAGANÇA ").repeated(4);
    const QString unbroken = QStringLiteral("W").repeated(100);
    MemoryTable rows({QStringLiteral("cod"), QStringLiteral("nome")});
    for (const QString &pattern : {words, unbroken}) {
        for (int length = 1; length <= 100; length += length < 10 ? 1 : 7)
            rows.addRow({QString::number(length), pattern.left(length).trimmed()});
        rows.addRow({QStringLiteral("100"), pattern.left(100).trimmed()});
    }

    const PageModel model = boxedSheet({20, 2, 70 - kTextGap - 20, 5}, true).layout(rows);
    ASSERT_GT(model.pageCount(), 1);
    EXPECT_TRUE(textCollisions(model).isEmpty()) << collisions(model).toStdString();
    const QList<const PageItem *> drawn = names(model, rows);
    ASSERT_EQ(drawn.size(), rows.rowCount());
    for (int row = 0; row < rows.rowCount(); ++row) {
        const PageItem &name = *drawn.at(row);
        const QString value = rows.value(row, QStringLiteral("nome")).toString();
        SCOPED_TRACE(value.toStdString());
        // Whole, at full size, in as many lines as it needs, beside the box.
        EXPECT_EQ(name.drawnText, name.text);
        EXPECT_EQ(name.drawnFont, name.font);
        EXPECT_EQ(QString(name.text).remove(QLatin1Char('\n')).remove(QLatin1Char(' ')),
                  QString(value).remove(QLatin1Char(' ')));
        EXPECT_LE(name.drawnRect.right(), 10 + 70 - kTextGap + 1e-6);
        // The next line starts under the name's last line.
        if (row + 1 < drawn.size() && drawn.at(row + 1)->rect.top() > name.rect.top()) {
            EXPECT_GE(drawn.at(row + 1)->drawnRect.top(), name.drawnRect.bottom() - 1e-6);
        }
    }
    EXPECT_GT(drawn.last()->text.count(QLatin1Char('\n')), 2);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("esticado.pdf"));
    ASSERT_TRUE(renderToPdf(model, pdf));
    EXPECT_EQ(printedIn(pdf, model, {QStringLiteral("OBS")}), QString());
    for (const vetra::test::PdfWord &word : vetra::test::pdfWords(pdf))
        EXPECT_FALSE(word.text.contains(QChar(0x2026))) << word.text.toStdString();
}

TEST(TextFit, ThePdfDrawsTheFittedTexts)
{
    const PageModel model = crowdedReport().layout(MemoryTable());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("apertado.pdf"));
    ASSERT_TRUE(renderToPdf(model, path));

    const QRectF label = vetra::test::pdfWordBox(path, 0, QStringLiteral("Epid.:"));
    const QRectF value = vetra::test::pdfWordBox(path, 0, QStringLiteral("SE"));
    ASSERT_FALSE(label.isNull());
    ASSERT_FALSE(value.isNull());
    EXPECT_GE(value.left() - label.right(), (kTextGap - 0.3) * vetra::test::kPdfPointsPerMm);
    const QRectF agentEnd = vetra::test::pdfWordBox(path, 0, QStringLiteral("1000"));
    ASSERT_FALSE(agentEnd.isNull());
    EXPECT_LE(agentEnd.right(), (297 - 10) * vetra::test::kPdfPointsPerMm + 0.5);
    // The elided address shows its beginning.
    EXPECT_FALSE(vetra::test::pdfWordBox(path, 0, QStringLiteral("JOAQUIM")).isNull());
}

} // namespace
