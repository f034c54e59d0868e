/*
 * Tests chart drawing from a ChartModel: saving it to a file, rendering it to an image, building
 * the chart object, and showing it in a ChartView. The checks count pixels of exactly one colour,
 * so they depend on the solid colours the models set rather than on any particular layout.
 * barModel gives two series of three points, the first series labelling each point. pieModel gives
 * one series of three slices, with optional per-slice colours. File tests write into a
 * QTemporaryDir, and one test limits the file size to check that a failed save leaves the earlier
 * picture in place.
 */
#include "platform/chart/ChartBuilder.h"
#include "platform/chart/ChartImage.h"
#include "platform/chart/ChartView.h"
#include "support/FileModes.h"
#include "support/uitest.h"

#include <QAccessible>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QDir>
#include <QFile>
#include <QHorizontalBarSeries>
#include <QLegend>
#include <QPieSeries>
#include <QPieSlice>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace vetra::chart;

namespace {

// Solid series colours that the pixel counts look for: red for the first bar series and dark green
// for the second.
const QColor quota(Qt::red);
const QColor typed(Qt::darkGreen);

ChartModel barModel(ChartKind kind)
{
    ChartModel model;
    model.kind = kind;
    model.title = QStringLiteral("Desempenho do Distritos");
    model.categoryAxisTitle = QStringLiteral("Distrito");
    model.valueAxisTitle = QStringLiteral("Amostras");
    model.series = {
        {QStringLiteral("Total de Amostra"), quota,
         {{120, QStringLiteral("Norte"), {}}, {80, QStringLiteral("Sul"), {}}, {95, QStringLiteral("CCZ"), {}}}},
        {QStringLiteral("Amostra Digitada"), typed, {{60, {}, {}}, {75, {}, {}}, {10, {}, {}}}},
    };
    return model;
}

// An empty list gives three invalid colours through value(), so the slices fall back to whatever
// the builder chooses; the middle slice has no label of its own.
ChartModel pieModel(QList<QColor> colors)
{
    ChartModel model;
    model.kind = ChartKind::Pie;
    model.title = QStringLiteral("Cotas");
    model.pointLabelsVisible = true;
    model.categories = {QStringLiteral("Norte"), QStringLiteral("Sul"), QStringLiteral("Leste")};
    model.series = {{QStringLiteral("Cota"), {},
                     {{50, QStringLiteral("Norte - 50"), colors.value(0)},
                      {30, {}, colors.value(1)},
                      {20, QStringLiteral("Leste - 20"), colors.value(2)}}}};
    return model;
}

// Pixels of exactly this colour: the inside of a bar or slice, away from antialiased edges.
int pixelsOf(const QImage &image, const QColor &color)
{
    int n = 0;
    // Converted to RGB32 so that every scanline holds one QRgb per pixel, whatever format the
    // image came in.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        // Each pixel is rebuilt with opaque alpha so that it compares equal to QColor::rgb(),
        // which is always opaque.
        for (int x = 0; x < rgb.width(); ++x)
            n += qRgb(qRed(line[x]), qGreen(line[x]), qBlue(line[x])) == color.rgb();
    }
    return n;
}

int nonWhitePixels(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    // Everything that is not exact white counts as drawn; for 640×400 that is 256000 pixels minus
    // the white ones.
    return rgb.width() * rgb.height() - pixelsOf(rgb, Qt::white);
}

// One saved-file case: the test name, the chart kind, the file name to write, and the format its
// first bytes must show.
struct ImageCase
{
    const char *name;
    ChartKind kind;
    const char *file;
    const char *format;
};

// Lets gtest print a case by its name in failure messages.
std::ostream &operator<<(std::ostream &os, const ImageCase &c) { return os << c.name; }

class ChartImageTest : public ::testing::TestWithParam<ImageCase>
{
};

TEST_P(ChartImageTest, SavedAtTheAskedSizeAndReloaded)
{
    const ImageCase &c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QString::fromLatin1(c.file));
    // Pie cases use the colourless pie, because only the bar cases count series colours.
    const ChartModel model = c.kind == ChartKind::Pie ? pieModel({}) : barModel(c.kind);
    ASSERT_TRUE(saveChart(model, QSize(640, 400), path));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray magic = file.read(4);
    // The format is read from the file's BMP or PNG signature; "GRAFICO1.BMP" must still come out
    // as a bitmap, so the extension is matched whatever its case.
    EXPECT_EQ(magic.startsWith("BM") ? "bmp" : magic.startsWith("\x89PNG") ? "png" : "?", std::string(c.format));

    const QImage image(path);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(640, 400));
    // At least 2% of the picture must be drawn: 640*400/50 = 5120 pixels.
    EXPECT_GT(nonWhitePixels(image), 640 * 400 / 50);
    if (c.kind != ChartKind::Pie) {
        EXPECT_GT(pixelsOf(image, quota), 500);
        EXPECT_GT(pixelsOf(image, typed), 100);
    }
}

// Six cases: three chart kinds, each saved once as BMP and once as PNG; the lambda turns each
// case's name into its test name.
INSTANTIATE_TEST_SUITE_P(
    Charts, ChartImageTest,
    ::testing::Values(ImageCase{"BarBmp", ChartKind::Bar, "GRAFICO1.BMP", "bmp"},
                      ImageCase{"BarPng", ChartKind::Bar, "grafico.png", "png"},
                      ImageCase{"HorizontalBarBmp", ChartKind::HorizontalBar, "grafico2.bmp", "bmp"},
                      ImageCase{"HorizontalBarPng", ChartKind::HorizontalBar, "grafico2.png", "png"},
                      ImageCase{"PieBmp", ChartKind::Pie, "pizza.bmp", "bmp"},
                      ImageCase{"PiePng", ChartKind::Pie, "pizza.png", "png"}),
    [](const ::testing::TestParamInfo<ImageCase> &p) { return std::string(p.param.name); });

TEST(ChartImage, PieSlicesShowTheirOwnColours)
{
    // Three distinct, unusual colours, so any pixel that matches one of them can only come from
    // its slice.
    const QList<QColor> colors = {QColor(0x12, 0xab, 0x34), QColor(0xa0, 0x1b, 0xc2), QColor(0xf0, 0xc0, 0x10)};
    const QImage image = renderChart(pieModel(colors), QSize(500, 500));
    for (const QColor &color : colors)
        EXPECT_GT(pixelsOf(image, color), 1000) << color.name().toStdString();

    // The same pie without those colours has none of them.
    const QImage plain = renderChart(pieModel({}), QSize(500, 500));
    for (const QColor &color : colors)
        EXPECT_EQ(pixelsOf(plain, color), 0) << color.name().toStdString();
}

TEST(ChartImage, AFileThatCannotBeWrittenIsReported)
{
    QTemporaryDir dir;
    // The "missing" subfolder is never created, so saveChart must report the failure rather than
    // make the folder.
    EXPECT_FALSE(saveChart(barModel(ChartKind::Bar), QSize(200, 100), dir.filePath(QStringLiteral("missing/x.bmp"))));
}

TEST(ChartBuilder, BarsTakeTheirAxisLabelsFromTheFirstLabelledPoints)
{
    ChartModel model = barModel(ChartKind::Bar);
    // Point 1 loses its label in the first series and gets "Sul*" in the second, so that category
    // must come from the second series.
    model.series[0].points[1].label.clear();
    model.series[1].points[1].label = QStringLiteral("Sul*");
    model.series[1].points.append({5, QStringLiteral("Norte"), {}});   // repeats the first name
    const auto chart = buildChart(model);

    ASSERT_EQ(chart->series().size(), 1);
    auto *bars = qobject_cast<QBarSeries *>(chart->series().constFirst());
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->barSets().size(), 2);
    EXPECT_EQ(bars->barSets().at(0)->label(), QStringLiteral("Total de Amostra"));
    EXPECT_EQ(bars->barSets().at(0)->color(), quota);
    // Bar values follow point order: the second set's third value is the 10 from barModel.
    EXPECT_EQ(bars->barSets().at(1)->at(2), 10);

    const auto axes = chart->axes(Qt::Horizontal);
    ASSERT_EQ(axes.size(), 1);
    auto *categories = qobject_cast<QBarCategoryAxis *>(axes.constFirst());
    ASSERT_NE(categories, nullptr);
    const QStringList names = categories->categories();
    // Three categories from the first points, plus a fourth for the point appended to the second
    // series.
    ASSERT_EQ(names.size(), 4);
    EXPECT_EQ(names.mid(0, 3), (QStringList{QStringLiteral("Norte"), QStringLiteral("Sul*"), QStringLiteral("CCZ")}));
    // The repeated "Norte" is only equal to the first one after trimming blanks and removing
    // zero-width spaces, so the axis keeps it as a separate fourth category.
    EXPECT_EQ(names.at(3).trimmed().remove(QChar(0x200B)), QStringLiteral("Norte"));
    EXPECT_EQ(categories->titleText(), QStringLiteral("Distrito"));
    EXPECT_EQ(chart->title(), QStringLiteral("Desempenho do Distritos"));
    EXPECT_EQ(chart->legend()->alignment(), Qt::AlignBottom);
}

TEST(ChartBuilder, TheThreeDimensionalViewShadesTheBarsAndTheFlatOneDoesNot)
{
    ChartModel model = barModel(ChartKind::Bar);
    // A third series with no colour of its own, which the 3D view must still shade.
    model.series.append({QStringLiteral("Sem cor"), {}, {{30, {}, {}}, {40, {}, {}}, {50, {}, {}}}});
    model.view3D = true;
    const auto deep = buildChart(model);
    auto *bars = qobject_cast<QBarSeries *>(deep->series().constFirst());
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->barSets().size(), 3);
    for (QBarSet *set : bars->barSets()) {
        EXPECT_EQ(set->brush().style(), Qt::LinearGradientPattern) << set->label().toStdString();
        // The shading starts from the set's own colour (the theme's for a set that has none).
        const QGradientStops stops = set->brush().gradient()->stops();
        // Each 3D brush is a four-stop linear gradient; stop 1 carries the base colour.
        ASSERT_EQ(stops.size(), 4);
        EXPECT_NE(stops.at(1).second, QColor(Qt::black));
    }
    // A set with its own colour starts its shading from exactly that colour.
    EXPECT_EQ(bars->barSets().at(0)->brush().gradient()->stops().at(1).second, quota);

    model.view3D = false;
    const auto flat = buildChart(model);
    auto *flatBars = qobject_cast<QBarSeries *>(flat->series().constFirst());
    ASSERT_NE(flatBars, nullptr);
    EXPECT_EQ(flatBars->barSets().at(0)->brush().style(), Qt::SolidPattern);

    // Drawn: the flat bars are filled with their colour, the shaded ones only in a thin stripe.
    const QImage flatImage = renderChart(model, QSize(640, 400));
    model.view3D = true;
    const QImage deepImage = renderChart(model, QSize(640, 400));
    // Flat bars fill their area with the exact colour, more than 2000 pixels at 640×400.
    EXPECT_GT(pixelsOf(flatImage, quota), 2000);
    // Shaded bars keep the exact colour only in a stripe, fewer than a quarter of the flat count,
    // yet they still draw more than half as much non-white.
    EXPECT_LT(pixelsOf(deepImage, quota), pixelsOf(flatImage, quota) / 4);
    EXPECT_GT(nonWhitePixels(deepImage), nonWhitePixels(flatImage) / 2);
}

TEST(ChartBuilder, HorizontalBarsPutTheCategoriesOnTheLeft)
{
    const auto chart = buildChart(barModel(ChartKind::HorizontalBar));
    ASSERT_EQ(chart->series().size(), 1);
    EXPECT_NE(qobject_cast<QHorizontalBarSeries *>(chart->series().constFirst()), nullptr);
    const auto vertical = chart->axes(Qt::Vertical);
    ASSERT_EQ(vertical.size(), 1);
    EXPECT_NE(qobject_cast<QBarCategoryAxis *>(vertical.constFirst()), nullptr);
}

TEST(ChartBuilder, PieSlicesTakeLabelsColoursAndCategories)
{
    ChartModel model = pieModel({QColor(Qt::blue), {}, QColor(Qt::yellow)});
    // The series colour fills any slice that has no colour of its own, here the middle one.
    model.series[0].color = Qt::gray;
    model.legendVisible = false;
    const auto chart = buildChart(model);
    auto *pie = qobject_cast<QPieSeries *>(chart->series().constFirst());
    ASSERT_NE(pie, nullptr);
    const QList<QPieSlice *> slices = pie->slices();
    ASSERT_EQ(slices.size(), 3);
    EXPECT_EQ(slices.at(0)->label(), QStringLiteral("Norte - 50"));
    // pointLabelsVisible is set in pieModel, so this slice's label is shown even though it comes
    // from the categories.
    EXPECT_EQ(slices.at(1)->label(), QStringLiteral("Sul"));   // no label: its category
    EXPECT_EQ(slices.at(0)->color(), QColor(Qt::blue));
    EXPECT_EQ(slices.at(1)->color(), QColor(Qt::gray));   // no colour: the series'
    EXPECT_EQ(slices.at(2)->value(), 20);
    EXPECT_TRUE(slices.at(2)->isLabelVisible());
    EXPECT_FALSE(chart->legend()->isVisible());
}

TEST(ChartViewTest, ShowsOnAScreenAndRedrawsFromANewModel)
{
    ChartView view;
    view.setObjectName(QStringLiteral("chtGeral"));
    view.resize(600, 400);
    view.setModel(barModel(ChartKind::Bar));
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Stores a picture of the shown widget through the test support code.
    vetra::test::saveScreenshot(&view);
    EXPECT_EQ(view.chart()->title(), QStringLiteral("Desempenho do Distritos"));
    const QImage shown = view.grab().toImage();
    EXPECT_GT(pixelsOf(shown, quota), 500);

    view.setModel(pieModel({QColor(0x12, 0xab, 0x34), QColor(0xa0, 0x1b, 0xc2), QColor(0xf0, 0xc0, 0x10)}));
    ASSERT_EQ(view.chart()->series().size(), 1);
    EXPECT_NE(qobject_cast<QPieSeries *>(view.chart()->series().constFirst()), nullptr);
    EXPECT_EQ(view.model().kind, ChartKind::Pie);
    const QImage redrawn = view.grab().toImage();
    // After switching to the pie model, no pixel of the old bars' red remains, so the view redrew
    // from the new model.
    EXPECT_EQ(pixelsOf(redrawn, quota), 0);
    EXPECT_GT(pixelsOf(redrawn, QColor(0x12, 0xab, 0x34)), 500);
}

// Assistive tools hear a chart by its title, from its inner view that takes the focus, unless its
// screen names it.
TEST(ChartViewTest, IsNamedByItsTitleUnlessItsScreenNamesIt)
{
    ChartView view;
    // The inner view that takes the focus is the one that assistive tools ask for a name.
    QWidget *inner = view.focusProxy();
    ASSERT_NE(inner, nullptr);
    const auto nameOf = [](QWidget *w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
    EXPECT_EQ(nameOf(inner), QStringLiteral("Gráfico")) << "no title yet";
    view.setModel(barModel(ChartKind::Bar));
    EXPECT_EQ(nameOf(inner), QStringLiteral("Desempenho do Distritos"));
    view.setModel(pieModel({}));
    EXPECT_EQ(nameOf(inner), QStringLiteral("Cotas"));
    // A name set on the view wins over every later title.
    view.setAccessibleName(QStringLiteral("Cotas por distrito"));
    view.setModel(barModel(ChartKind::Bar));
    EXPECT_EQ(nameOf(inner), QStringLiteral("Cotas por distrito"));
}

} // namespace

TEST(ChartImage, APictureInterruptedMidwayLeavesThePreviousOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("GRAFICO1.BMP"));
    // A small pie saved first is the "previous picture" that must survive.
    ASSERT_TRUE(saveChart(pieModel({}), QSize(200, 100), path));
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();
    {
        vetra::test::FileSizeLimit full(4096); // a 640x400 bitmap takes far more
        // The larger bar chart cannot fit under the limit, so the save must fail.
        EXPECT_FALSE(saveChart(barModel(ChartKind::Bar), QSize(640, 400), path));
    }
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);
    // Only the original file is left, so a failed save leaves no hidden or partial file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("GRAFICO1.BMP")});
}
