// The chart family, once for every member on both engines: each chart comes with its "3D" box,
// ticked or not as the member opens, and the box redraws the chart flat or deep with the same
// figures (a chart without one has none); its view sliders, where it has them, zoom and move the
// drawing; and the family's own printing: a chart's picture written at its on-screen size into the
// program's Bin folder (a folder that cannot take it is reported, and no picture comes back), a
// chart previewed alone as a document of its title, and figures cleared with the title kept.

#include "support/ProgramFolder.h"
#include "support/ScreenTest.h"

#include "framework/ChartScreen.h"
#include "lab_intake/sample_control/TfrmDesempenhoDistrito.h"
#include "lab_results/performance/TfrmGraficoDesempenho.h"
#include "lab_results/performance/TfrmGraficos.h"
#include "lab_results/quality/TfrmGraficoQualidadeAmostra.h"
#include "platform/chart/ChartView.h"
#include "platform/report/ReportPreview.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <memory>

using vetra::chart::ChartModel;
using vetra::chart::ChartView;
using vetra::framework::ChartScreen;

// Named: the test sources are built as one unit.
namespace chart_family {

using vetra::test::ProgramFolder;

// One family member: a name for traces, a factory for a fresh screen, and the charts it must
// build, in order.
struct Member
{
    const char *name;
    // Called in each test, so every member is shown and closed on a screen of its own.
    std::function<std::unique_ptr<ChartScreen>()> make;
    // Each chart's object name with its box's (nullptr: none) and whether the box opens ticked,
    // and its view sliders: zoom, horizontal, vertical, rotation, elevation.
    struct Chart
    {
        const char *chart;
        const char *box;
        bool ticked;
        // Empty for a chart without sliders; otherwise five scroll bar names in the order of the
        // captions the slider test checks.
        QStringList sliders = {};
    };
    // The order must match screen->charts(), because the first test compares the two name lists as
    // they stand.
    QList<Chart> charts;
};

// Built on first call and kept afterwards; the TfrmDesempenhoDistrito charts have sliders and no
// 3D box, the others a box and no sliders.
const QList<Member> &members()
{
    static const QList<Member> list{
        {"TfrmGraficoDesempenho", [] { return std::make_unique<TfrmGraficoDesempenho>(); },
         {{"Chart1", "CheckBox1", true}, {"Chart2", "CheckBox2", true}}},
        {"TfrmGraficos", [] { return std::make_unique<TfrmGraficos>(); },
         {{"Chart1", "CheckBox1", false}, {"Chart2", "CheckBox2", false}}},
        {"TfrmGraficoQualidadeAmostra", [] { return std::make_unique<TfrmGraficoQualidadeAmostra>(); },
         {{"Chart3", "CheckBox1", true}}},
        {"TfrmDesempenhoDistrito", [] { return std::make_unique<TfrmDesempenhoDistrito>(); },
         {{"chtGeral", nullptr, false, {"scbZoo", "scbHorizontal", "scbVerdical", "scbRatacao", "scbElevacao"}},
          {"chtGeral2", nullptr, false, {"scbZoo2", "scbHorizontal2", "scbVerdical2", "scbRotacao2", "scbElevacao2"}}}},
    };
    return list;
}

// Known figures: two categories and one red series valued 4 and 7, put on a chart so a redraw can
// be checked not to change them.
ChartModel figures(const QString &title)
{
    ChartModel model;
    model.title = title;
    model.categories = {QStringLiteral("NORTE"), QStringLiteral("SUL")};
    model.series = {{QStringLiteral("Cota"), Qt::red, {{4, {}, {}}, {7, {}, {}}}}};
    return model;
}

// Reads the values of the first series; QList::value(0) yields an empty series when there is none,
// so a cleared chart gives an empty list instead of failing.
QList<double> values(const ChartModel &model)
{
    QList<double> v;
    for (const auto &point : model.series.value(0).points)
        v << point.value;
    return v;
}

// A member of the family's own, to reach its printing.
class ProbeChart : public ChartScreen
{
public:
    // A 320×200 chart with its box unticked, laid out with a stretch of 1 so the chart grows when
    // the screen is resized.
    ProbeChart()
    {
        chart = makeChart(QStringLiteral("Chart1"), figures(QStringLiteral("Cotas")), {320, 200});
        box = make3DBox(QStringLiteral("CheckBox1"), chart, false);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(box);
        layout->addWidget(chart, 1);
    }
    using ChartScreen::clearFigures;
    using ChartScreen::previewChart;
    using ChartScreen::writeChartImage;

    ChartView *chart;
    QCheckBox *box;
};

// Each test runs once per database engine through the instantiation at the end.
class ChartFamily : public vetra::test::ScreenDbTest
{
};

TEST_P(ChartFamily, EveryChartHasItsBoxWhichRedrawsItFlatOrDeepWithTheSameFigures)
{
    for (const Member &member : members()) {
        SCOPED_TRACE(member.name);
        std::unique_ptr<ChartScreen> screen = member.make();
        show(*screen);
        QStringList expected;
        for (const Member::Chart &c : member.charts)
            expected << QString::fromLatin1(c.chart);
        QStringList made;
        // The screen's own list of charts, in the order it built them.
        for (const ChartView *chart : screen->charts())
            made << chart->objectName();
        EXPECT_EQ(made, expected);

        for (const Member::Chart &c : member.charts) {
            SCOPED_TRACE(c.chart);
            auto *chart = w<ChartView>(screen.get(), c.chart);
            if (!c.box) {
                // A chart without a box must report none, not some other widget.
                EXPECT_EQ(screen->threeDBox(chart), nullptr);
                continue;
            }
            auto *box = w<QCheckBox>(screen.get(), c.box);
            EXPECT_EQ(screen->threeDBox(chart), box);
            EXPECT_EQ(box->text(), QStringLiteral("3D"));
            EXPECT_EQ(box->isChecked(), c.ticked);
            // Redraws the chart with the known figures, keeping the title it opened with and a 3D
            // flag that matches the box, so the clicks start from a consistent state.
            ChartModel drawn = figures(chart->model().title);
            drawn.view3D = c.ticked;
            chart->setModel(drawn);
            // Two clicks: the first must switch the chart to the opposite view and the second
            // switch it back, each time keeping the values 4 and 7 and the title.
            for (const bool on : {!c.ticked, c.ticked}) {
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));   // on its tick
                EXPECT_EQ(chart->model().view3D, on);
                EXPECT_EQ(values(chart->model()), (QList<double>{4, 7}));
                EXPECT_EQ(chart->model().title, drawn.title);
            }
        }
        screen->close();
    }
}

TEST_P(ChartFamily, TheViewSlidersZoomAndMoveTheDrawing)
{
    for (const Member &member : members()) {
        SCOPED_TRACE(member.name);
        std::unique_ptr<ChartScreen> screen = member.make();
        show(*screen);
        for (const Member::Chart &c : member.charts) {
            // Charts without sliders are skipped, so only the two TfrmDesempenhoDistrito charts
            // are exercised here.
            if (c.sliders.isEmpty())
                continue;
            SCOPED_TRACE(c.chart);
            auto *chart = w<ChartView>(screen.get(), c.chart);
            QList<QScrollBar *> bars;
            for (const QString &name : c.sliders)
                bars << w<QScrollBar>(screen.get(), name.toLatin1().constData());
            // Their captions, in a box of their own.
            const QStringList captions{"Zoo", "Horiz.", "Verd.", "Rot.", "Elev."};
            // All five bars must share one group box, found through the first bar; if its parent
            // is not a QGroupBox the test stops here.
            auto *group = qobject_cast<QGroupBox *>(bars.first()->parentWidget());
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(group->title(), QStringLiteral("Controle Gráficos"));
            for (int i = 0; i < bars.size(); ++i) {
                EXPECT_EQ(bars.at(i)->parentWidget(), group);
                EXPECT_EQ(bars.at(i)->accessibleName(), captions.at(i));
                // Each caption must be on a label of the group whose buddy is that bar.
                const auto labels = group->findChildren<QLabel *>();
                EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](QLabel *l) {
                    return l->buddy() == bars.at(i) && l->text() == captions.at(i);
                })) << captions.at(i).toStdString();
            }
            const QList<int> starts{bars.at(0)->value(), bars.at(1)->value(), bars.at(2)->value(), bars.at(3)->value(),
                                    bars.at(4)->value()};
            // A zoom of 108 gives a scale of 1.08, so zoom is read as a percentage; horizontal and
            // vertical start at 0, which gives no shift.
            EXPECT_EQ(starts, (QList<int>{108, 0, 0, 340, 360}));
            EXPECT_DOUBLE_EQ(chart->transform().m11(), 1.08);
            EXPECT_DOUBLE_EQ(chart->transform().dx(), 0);

            // Zoom 200 scales both axes by 2.0.
            bars.at(0)->setValue(200);
            EXPECT_DOUBLE_EQ(chart->transform().m11(), 2.0);
            EXPECT_DOUBLE_EQ(chart->transform().m22(), 2.0);
            // Horizontal 50 moves the drawing left by half the viewport width: dx = −0.5 × width.
            bars.at(1)->setValue(50);
            EXPECT_DOUBLE_EQ(chart->transform().dx(), -0.5 * chart->viewport()->width());
            // Vertical 40 moves it up by 40% of the viewport height: dy = −0.4 × height, with the
            // zoom set before kept.
            bars.at(2)->setValue(40);
            EXPECT_DOUBLE_EQ(chart->transform().dy(), -0.4 * chart->viewport()->height());
            EXPECT_DOUBLE_EQ(chart->transform().m11(), 2.0);
            // The bars do not turn.
            const QTransform before = chart->transform();
            // Rotation 90 and elevation 45 must leave the transform exactly as it was.
            bars.at(3)->setValue(90);
            bars.at(4)->setValue(45);
            EXPECT_EQ(chart->transform(), before);
        }
        screen->close();
    }
}

TEST_P(ChartFamily, ClearingDropsTheFiguresAndKeepsTheTitle)
{
    ProbeChart screen;
    // Called through the class with the chart passed in; the series go, while the title and both
    // categories stay.
    ProbeChart::clearFigures(screen.chart);
    EXPECT_TRUE(screen.chart->model().series.isEmpty());
    EXPECT_EQ(screen.chart->model().title, QStringLiteral("Cotas"));
    EXPECT_EQ(screen.chart->model().categories.size(), 2);
}

TEST_P(ChartFamily, ThePictureIsWrittenAtTheChartsSizeAndReadBack)
{
    // The true argument gives the Bin folder the picture is written into; the next test passes
    // false for a folder that cannot take it.
    const ProgramFolder folder(true);
    ProbeChart screen;
    show(screen);
    // Resized after showing, so the picture is checked at the size the chart has now, not the
    // 320×200 it was built with.
    screen.resize(600, 420);
    const QSize size = screen.chart->size();
    const QImage image = screen.writeChartImage(screen.chart, QStringLiteral("GRAFICO1.BMP"));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), size);
    // The written file is read back from the Bin folder and must have the same size.
    EXPECT_EQ(QImage(folder.bin(QStringLiteral("GRAFICO1.BMP"))).size(), size);
    // A successful write must report nothing at all.
    EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join(u'|').toStdString();
}

TEST_P(ChartFamily, APictureThatCannotBeWrittenIsReportedAndGivesNoImage)
{
    const ProgramFolder folder(false);
    ProbeChart screen;
    show(screen);
    EXPECT_TRUE(screen.writeChartImage(screen.chart, QStringLiteral("GRAFICO2.BMP")).isNull());
    // Exactly one error must be reported, and it must name the file.
    const QStringList errors = recorder->texts(Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith(QStringLiteral("Não foi possível criar o arquivo "))) << errors.first().toStdString();
    EXPECT_TRUE(errors.first().contains(QStringLiteral("GRAFICO2.BMP")));
}

TEST_P(ChartFamily, ThePreviewShowsTheChartAloneAtItsProportions)
{
    ProbeChart screen;
    show(screen);
    screen.resize(600, 420);
    const QSize size = screen.chart->size();
    // Set inside the handler after its own assertion; a failing assertion only leaves the lambda,
    // so this flag is what fails the test when no preview appeared.
    bool shown = false;
    QString title;
    QString text;
    QSizeF imageMm;
    QSize imageSize;
    // modalDuring runs the preview call and passes the modal widget that appears to the second
    // function, where its page model is read.
    vetra::test::modalDuring([&] { screen.previewChart(screen.chart, QStringLiteral("Cotas do mês")); },
                             [&](QWidget *modal) {
                                 auto *preview = qobject_cast<vetra::report::ReportPreview *>(modal);
                                 ASSERT_NE(preview, nullptr);
                                 shown = true;
                                 const vetra::report::PageModel &model = preview->model();
                                 ASSERT_EQ(model.pageCount(), 1);
                                 title = model.title();
                                 text = model.pageText(0);
                                 // Takes the size of the image item on the page, both in pixels
                                 // and in millimetres.
                                 for (const auto &item : model.items(0)) {
                                     if (item.kind == vetra::report::PageItem::Kind::Image) {
                                         imageSize = item.image.size();
                                         imageMm = item.rect.size();
                                     }
                                 }
                             });
    ASSERT_TRUE(shown);
    EXPECT_EQ(title, QStringLiteral("Cotas do mês"));
    EXPECT_TRUE(text.trimmed().isEmpty()) << text.toStdString();   // the picture alone
    EXPECT_EQ(imageSize, size);
    ASSERT_GT(imageMm.width(), 0);
    // The image on the page keeps the chart's height-to-width ratio within 0.01, using the chart's
    // size, not the screen's 600×420.
    EXPECT_NEAR(imageMm.height() / imageMm.width(), double(size.height()) / size.width(), 0.01);
}

INSTANTIATE_TEST_SUITE_P(Engines, ChartFamily, vetra::test::allEngines(), vetra::test::engineName);

} // namespace chart_family
