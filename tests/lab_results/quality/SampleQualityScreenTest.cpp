// The sample-quality chart (119) through its widgets on both engines: the month check, the five
// series of percentages per group, the 3-D box, the gauge, a failing statement, the quality report
// it previews and the monthly heterogeneous / mouldy / corrected report.

#include "lab_results/SampleQualityFixture.h"

#include "framework/ScreenRegistry.h"
#include "lab_results/quality/QualityScreens.h"
#include "lab_results/quality/TfrmGraficoQualidadeAmostra.h"
#include "lab_results/quality/TfrmRelQualidadeAmostra.h"
#include "lab_results/quality/TfrmRelQualidadeAmostra2.h"
#include "platform/chart/ChartView.h"
#include "platform/report/ReportPreview.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QCheckBox>
#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using Kind = vetra::ui::MessageService::Kind;
using vetra::test::child;
using vetra::test::execSql;

namespace {

// What a modal opened by some work showed: its class, its object name and, for a report preview
// only, the text of all its pages and whether the page is landscape.
struct Shown
{
    QString screenClass;
    QString objectName;
    QString text;
    bool landscape = false;
};

// What the modal that work opens shows, when it is a report preview.
Shown shownBy(const std::function<void()> &work)
{
    Shown shown;
    // modalDuring runs the work and hands the modal it opens to the lambda, which reads it while
    // it is still open.
    vetra::test::modalDuring(work, [&](QWidget *modal) {
        shown.screenClass = QString::fromLatin1(modal->metaObject()->className());
        shown.objectName = modal->objectName();
        // A screenshot is saved under the modal's object name.
        vetra::test::saveScreenshot(modal, modal->objectName());
        if (auto *preview = qobject_cast<vetra::report::ReportPreview *>(modal)) {
            for (int p = 0; p < preview->model().pageCount(); ++p)
                shown.text += preview->model().pageText(p) + QLatin1Char('\n');
            const QSizeF size = preview->model().pageSizeMm();
            // Landscape means the page is wider than it is tall, in millimetres.
            shown.landscape = size.width() > size.height();
        }
    });
    return shown;
}

// The bars of one group, in series order.
using Bars = std::array<double, 5>;

// Opens the chart screen before each test and finds its widgets by object name; the pointers stay
// valid until TearDown destroys the screen.
class SampleQualityScreen : public vetra::test::SampleQualityDbTest
{
protected:
    void SetUp() override
    {
        SampleQualityDbTest::SetUp();
        screen = std::make_unique<TfrmGraficoQualidadeAmostra>();
        screen->show();
        // An ASSERT in SetUp ends the test if the window never becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
        month = child<QComboBox>(screen.get(), QStringLiteral("cbbMesGrafico1"));
        update = child<QPushButton>(screen.get(), QStringLiteral("BitBtn2"));
        report = child<QPushButton>(screen.get(), QStringLiteral("bmpRelatorio"));
        gauge = child<QProgressBar>(screen.get(), QStringLiteral("gagGrafico"));
        chart = child<vetra::chart::ChartView>(screen.get(), QStringLiteral("Chart3"));
        threeD = child<QCheckBox>(screen.get(), QStringLiteral("CheckBox1"));
    }
    void TearDown() override
    {
        // The screen is destroyed before the base TearDown runs.
        screen.reset();
        SampleQualityDbTest::TearDown();
    }
    // Index 0 is the blank item, so an index equals the month number; for example 3 is "03 -
    // Março".
    void computeMonth(int index)
    {
        month->setCurrentIndex(index);
        QTest::mouseClick(update, Qt::LeftButton);
    }
    // Reads point `group` from each of the first five series, in series order; if the chart has
    // fewer series, those slots stay 0.
    Bars barsOf(int group) const
    {
        Bars bars{};
        const auto &series = chart->model().series;
        for (int s = 0; s < 5 && s < series.size(); ++s)
            bars[s] = series.at(s).points.value(group).value;
        return bars;
    }

    std::unique_ptr<TfrmGraficoQualidadeAmostra> screen;
    QComboBox *month = nullptr;
    QPushButton *update = nullptr;
    QPushButton *report = nullptr;
    QProgressBar *gauge = nullptr;
    vetra::chart::ChartView *chart = nullptr;
    QCheckBox *threeD = nullptr;
};

TEST_P(SampleQualityScreen, OpensWithTheMonthsTheReportOffAndThe3DViewOn)
{
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("frmGraficoQualidadeAmostra"));
    // Thirteen items: one blank item, then the twelve months.
    ASSERT_EQ(month->count(), 13);
    EXPECT_EQ(month->itemText(0), QString());
    EXPECT_EQ(month->itemText(3), QStringLiteral("03 - Março"));
    EXPECT_EQ(month->itemText(12), QStringLiteral("12 - Dezembro"));
    EXPECT_FALSE(report->isEnabled());
    EXPECT_TRUE(threeD->isChecked());
    EXPECT_FALSE(gauge->isVisible());
    EXPECT_EQ(update->text(), QStringLiteral("&Atualizar"));
    EXPECT_EQ(report->text(), QStringLiteral("Relatório..."));
}

// With the blank month the screen shows an Info message, puts the focus on the list and computes
// nothing.
TEST_P(SampleQualityScreen, WithoutAMonthNothingIsComputed)
{
    QTest::mouseClick(update, Qt::LeftButton);
    EXPECT_EQ(recorder->texts(), QStringList{TfrmGraficoQualidadeAmostra::monthMissing});
    EXPECT_EQ(recorder->entries().value(0).kind, Kind::Info);
    EXPECT_TRUE(month->hasFocus());
    EXPECT_FALSE(report->isEnabled());
    EXPECT_TRUE(chart->model().series.isEmpty());

    // A month computed, then the list emptied: the previous chart stays.
    computeMonth(3);
    recorder->clear();
    month->setCurrentIndex(0);
    QTest::mouseClick(update, Qt::LeftButton);
    EXPECT_EQ(recorder->texts(), QStringList{TfrmGraficoQualidadeAmostra::monthMissing});
    // The March figures from before the blank month remain, and the report stays enabled.
    EXPECT_EQ(barsOf(1), (Bars{50, 25, 0, 25, 25}));
    EXPECT_TRUE(report->isEnabled());
}

// Each bar is a share of its group's base; for example group 1 in March has 2 heterogeneous and 1
// mouldy sample out of 4 (the report's Total row), which gives 50 and 25.
TEST_P(SampleQualityScreen, TheFiveSeriesArePercentagesOfEachGroupsBase)
{
    const struct
    {
        int month;
        std::array<Bars, 10> groups;
    } cases[] = {
        // March: the centre's one accepted sample is H, M and C; its returned one still counts.
        {3,
         {Bars{100, 100, 100, 100, 0}, Bars{50, 25, 0, 25, 25}, Bars{}, Bars{}, Bars{}, Bars{}, Bars{}, Bars{}, Bars{},
          Bars{0, 100, 0, 0, 0}}},
        {12, {Bars{}, Bars{}, Bars{100, 0, 0, 0, 0}, Bars{}, Bars{}, Bars{}, Bars{}, Bars{}, Bars{}, Bars{}}},
        {1, {Bars{}, Bars{}, Bars{0, 100, 0, 0, 0}, Bars{}, Bars{}, Bars{}, Bars{}, Bars{}, Bars{}, Bars{}}},
        {10, {Bars{}, Bars{}, Bars{}, Bars{}, Bars{}, Bars{}, Bars{}, Bars{}, Bars{}, Bars{}}},
    };
    for (const auto &c : cases) {
        computeMonth(c.month);
        // A screenshot is saved for March only.
        if (c.month == 3)
            vetra::test::saveScreenshot(screen.get());
        // No message may appear for any month; on failure the joined texts are printed.
        EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join(u'|').toStdString();
        ASSERT_EQ(chart->model().series.size(), 5);
        for (int g = 0; g < 10; ++g)
            EXPECT_EQ(barsOf(g), c.groups[g]) << "month " << c.month << " group " << g;
        EXPECT_TRUE(report->isEnabled());
        EXPECT_FALSE(gauge->isVisible());
        // After a successful computation the gauge is hidden and back at 0; compare the failing
        // case, where it stays visible at 5.
        EXPECT_EQ(gauge->value(), 0);
    }

    const vetra::chart::ChartModel &model = chart->model();
    const QStringList titles{QStringLiteral("Heterogenia"), QStringLiteral("Mofada"), QStringLiteral("Corrigida"),
                             QStringLiteral("Amostra Devolvida"), QStringLiteral("Digitado sem amostra")};
    const QList<QColor> colours{QColor(Qt::red), QColor(0, 128, 0), QColor(Qt::yellow), QColor(Qt::white),
                                QColor(Qt::blue)};
    // The five series always come in the same order, with the same names and colours, and each has
    // one point per group, ten in all.
    for (int s = 0; s < 5; ++s) {
        EXPECT_EQ(model.series.at(s).name, titles.at(s));
        EXPECT_EQ(model.series.at(s).color, colours.at(s));
        ASSERT_EQ(model.series.at(s).points.size(), 10);
    }
    // Only the first series names the groups, which the axis shows.
    EXPECT_EQ(model.series.at(0).points.at(0).label, QStringLiteral("CCZ"));
    EXPECT_EQ(model.series.at(0).points.at(1).label, QStringLiteral("NORTE"));
    EXPECT_EQ(model.series.at(0).points.at(9).label, QStringLiteral("SUDESTE"));
    // The other series carry no labels.
    EXPECT_TRUE(model.series.at(1).points.at(1).label.isEmpty());
    EXPECT_TRUE(model.title.isEmpty());
    EXPECT_TRUE(model.legendVisible);
    EXPECT_EQ(chart->chart()->legend()->alignment(), Qt::AlignBottom);
}

// The check box only switches the drawing, gradient in 3-D and solid when flat; the figures stay
// the same.
TEST_P(SampleQualityScreen, TheBoxTurnsThe3DViewOffAndOnKeepingTheFigures)
{
    computeMonth(3);
    EXPECT_TRUE(chart->model().view3D);
    // Returns NoBrush when the first series is not a bar series or has no sets, so a missing chart
    // fails both brush checks.
    auto brushOfFirstSet = [this] {
        auto *bars = qobject_cast<QBarSeries *>(chart->chart()->series().value(0));
        return bars && !bars->barSets().isEmpty() ? bars->barSets().constFirst()->brush().style() : Qt::NoBrush;
    };
    EXPECT_EQ(brushOfFirstSet(), Qt::LinearGradientPattern);

    QTest::mouseClick(threeD, Qt::LeftButton);
    EXPECT_FALSE(threeD->isChecked());
    EXPECT_FALSE(chart->model().view3D);
    EXPECT_EQ(brushOfFirstSet(), Qt::SolidPattern);
    vetra::test::saveScreenshot(screen.get());
    EXPECT_EQ(barsOf(1), (Bars{50, 25, 0, 25, 25}));

    QTest::mouseClick(threeD, Qt::LeftButton);
    EXPECT_TRUE(chart->model().view3D);
    EXPECT_EQ(brushOfFirstSet(), Qt::LinearGradientPattern);

    // A new computation keeps the view the box shows.
    QTest::mouseClick(threeD, Qt::LeftButton);
    // Computed with the box unchecked, the new chart stays flat.
    computeMonth(12);
    EXPECT_FALSE(chart->model().view3D);
}

// With zk740041 renamed a statement fails: one Error message, the gauge stays visible where it
// stopped, at 5, and the report stays off; the table is renamed back at the end.
TEST_P(SampleQualityScreen, AFailingStatementLeavesTheGaugeWhereItStopped)
{
    execSql(db(), QStringLiteral("alter table zk740041 rename to zk740041_fora"));
    computeMonth(3);
    ASSERT_EQ(recorder->entries().size(), 1);
    EXPECT_EQ(recorder->entries().value(0).kind, Kind::Error);
    EXPECT_TRUE(gauge->isVisible());
    EXPECT_EQ(gauge->value(), 5);
    EXPECT_FALSE(report->isEnabled());
    execSql(db(), QStringLiteral("alter table zk740041_fora rename to zk740041"));
}

TEST_P(SampleQualityScreen, TheReportPrintsTheCountsWithTheirShares)
{
    computeMonth(3);
    // Opens a landscape preview named frmRelQualidadeAmostra2.
    const Shown shown = shownBy([&] { QTest::mouseClick(report, Qt::LeftButton); });
    EXPECT_EQ(shown.objectName, QStringLiteral("frmRelQualidadeAmostra2"));
    EXPECT_TRUE(shown.landscape);
    // The cell for a group with no sample of that kind.
    const QString zero = QStringLiteral(" 0 (0,00%)");
    const QStringList lines{
        QStringLiteral(" Março / INQUÉRITO 2024"),
        QStringLiteral("Distrito: CCZ NORTE SUL LESTE OESTE CENTRO NOROESTE NORDESTE SUDOESTE SUDESTE Totais:"),
        QStringLiteral("Heterogenia: 1 (100,00%) 2 (50,00%)") + zero.repeated(8) + QStringLiteral(" 3 (50,00%)"),
        QStringLiteral("Mofada: 1 (100,00%) 1 (25,00%)") + zero.repeated(7) + QStringLiteral(" 1 (100,00%) 3 (50,00%)"),
        QStringLiteral("Corrigida: 1 (100,00%)") + zero.repeated(9) + QStringLiteral(" 1 (16,67%)"),
        QStringLiteral("Amostra Devolvida: 1 (100,00%) 1 (25,00%)") + zero.repeated(8) + QStringLiteral(" 2 (33,33%)"),
        QStringLiteral("Total: 1 4 0 0 0 0 0 0 0 1 6"),
        // Every dog counted here, "S/N" too; the groups without any keep the design's text.
        QStringLiteral("Digitado sem Amostra: 0 (0,00) 2 (50,00%)") + QStringLiteral(" 0 (0,00)").repeated(8)
            + QStringLiteral(" 2 (33,33%)"),
        QStringLiteral("Distribuição de amostras e seu percentual em relação o total analisado."),
        QStringLiteral("As amostras apresentadas aqui, já tiveram seu resultado confirmado pelo laboratório."),
    };
    // Every expected line must appear somewhere in the text; on failure the line and the whole
    // text are printed.
    for (const QString &line : lines)
        EXPECT_TRUE(shown.text.contains(line)) << line.toStdString() << "\n" << shown.text.toStdString();
    EXPECT_TRUE(shown.text.contains(TfrmRelQualidadeAmostra2::title));
}

// Choosing December without updating prints December in the heading but keeps the March counts;
// only the last row is read again, so group 1 now shows 3 of 4, 75,00%.
TEST_P(SampleQualityScreen, AnotherMonthChosenWithoutUpdatingPrintsTheLastFiguresUnderItsName)
{
    computeMonth(3);
    month->setCurrentIndex(12);
    // A sample typed after the computation without material shows in the report's last row only.
    execSql(db(), QStringLiteral("update zk740042 set LabSemComAmostra = '0' where numinca = 12 and codamostra = '1D1'"));
    const Shown shown = shownBy([&] { QTest::mouseClick(report, Qt::LeftButton); });
    EXPECT_TRUE(shown.text.contains(QStringLiteral(" Dezembro / INQUÉRITO 2024"))) << shown.text.toStdString();
    EXPECT_TRUE(shown.text.contains(QStringLiteral("Heterogenia: 1 (100,00%) 2 (50,00%)"))) << shown.text.toStdString();
    EXPECT_TRUE(shown.text.contains(QStringLiteral("Total: 1 4 0 0 0 0 0 0 0 1 6"))) << shown.text.toStdString();
    EXPECT_TRUE(shown.text.contains(QStringLiteral("Digitado sem Amostra: 0 (0,00) 3 (75,00%)"))) << shown.text.toStdString();
}

TEST_P(SampleQualityScreen, FecharClosesTheScreen)
{
    // BitBtn4 closes the screen.
    QTest::mouseClick(child<QPushButton>(screen.get(), QStringLiteral("BitBtn4")), Qt::LeftButton);
    EXPECT_FALSE(screen->isVisible());
}

// The fixture's screen is destroyed first, so the only window of that class is the one the
// registry opens, as a modal.
TEST_P(SampleQualityScreen, TheRegistryOpensTheChartByItsClassName)
{
    screen.reset();
    vetra::framework::ScreenRegistry registry;
    vetra::lab_results::registerQualityScreens(registry);
    const Shown shown = shownBy([&] { EXPECT_TRUE(registry.open(QStringLiteral("TfrmGraficoQualidadeAmostra"), nullptr)); });
    EXPECT_EQ(shown.screenClass, QStringLiteral("TfrmGraficoQualidadeAmostra"));
}

// The monthly report is built straight from the database for 2024, outside the chart. District
// 1000 adds up 5 + 1 + 0 + 0 = 6 samples, with 2 heterogeneous (33,33%) and 1 mouldy (16,67%).
TEST_P(SampleQualityScreen, TheMonthlyReportListsEachDistrictsMonthsAndItsAccumulatedFigures)
{
    TfrmRelQualidadeAmostra monthly(db(), 2024);
    EXPECT_EQ(monthly.objectName(), QStringLiteral("frmRelQualidadeAmostra"));
    QString text;
    for (int p = 0; p < monthly.model().pageCount(); ++p)
        text += monthly.model().pageText(p) + QLatin1Char('\n');
    EXPECT_EQ(monthly.model().title(), TfrmRelQualidadeAmostra::title);
    const QStringList lines{
        QStringLiteral("Distrito Sanitário : 1000 - D. S. NORTE"),
        QStringLiteral("Total Heterogênea Mofada Corrigida"),
        QStringLiteral("Março/2024 5 1 20,00% 1 20,00% 1 20,00%\nAbril/2024 1 1 100,00% 0 0,00% 0 0,00%\n"
                       "Dezembro/2024 0 0 0,00% 0 0,00% 0 0,00%\nJaneiro/2024 0 0 0,00% 0 0,00% 0 0,00%\n"
                       "Acumulado no Período : 6 2 33,33% 1 16,67% 1 16,67%"),
        QStringLiteral("Distrito Sanitário : 2000 - D. S. SUL"),
        QStringLiteral("Dezembro/2024 1 1 100,00% 0 0,00% 0 0,00%\nJaneiro/2024 1 0 0,00% 0 0,00% 0 0,00%\n"
                       "Acumulado no Período : 2 1 50,00% 0 0,00% 0 0,00%"),
        QStringLiteral("Distrito Sanitário : 0000 - KOLVA"),
        QStringLiteral("Distrito Sanitário : 9000 - D. S. SUDESTE"),
        QStringLiteral("Acumulado no Período : 0 0 0,00% 0 0,00% 0 0,00%"),
    };
    for (const QString &line : lines)
        EXPECT_TRUE(text.contains(line)) << line.toStdString() << "\n" << text.toStdString();
    // District 0000 is listed under the name KOLVA, not CCZ.
    EXPECT_FALSE(text.contains(QStringLiteral("0000 - CCZ")));
}

// Every test runs once on each engine.
INSTANTIATE_TEST_SUITE_P(Engines, SampleQualityScreen, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
