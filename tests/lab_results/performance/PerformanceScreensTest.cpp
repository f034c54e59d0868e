// The performance charts through their widgets on both engines: the inquiry's pages (630) with
// their refusals, figures and 3-D toggle, the monthly charts driven by the calendar, and the
// printing of a chart: its picture written at the chart's size into the program's Bin folder and
// the report of the server's current month beneath it.

#include "lab_results/PerformanceFixture.h"
#include "support/Keyboard.h"
#include "support/ProgramFolder.h"
#include "support/ScreenTest.h"

#include "lab_results/performance/PerformanceScreens.h"
#include "lab_results/performance/TfrmGraficoDesempenho.h"
#include "lab_results/performance/TfrmGraficos.h"
#include "platform/chart/ChartView.h"
#include "platform/report/ReportPreview.h"
#include "framework/ScreenRegistry.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using vetra::chart::ChartModel;
using vetra::test::ProgramFolder;
using vetra::chart::ChartView;

namespace {

// Exercises the two performance chart screens through their widgets on each engine, reading back
// each ChartView's model rather than its pixels. Small helpers flatten a chart's series into
// values, labels and names. previewOf catches the modal report preview that a print opens and
// records its page text and picture. The December figures the tests expect come from the fixture's
// database. addCurrentMonth adds the server's current month, so that the printed tables and the
// monthly screen's opening month have figures.
const QString noMonth = QStringLiteral("Falta selecionar o mês.");
const QString noData = QStringLiteral("Não ha dados a serem exibido!");

// series.value yields an empty series when the index is out of range, so an undrawn chart gives an
// empty list instead of failing.
QList<double> values(const ChartModel &model, int series)
{
    QList<double> v;
    for (const auto &point : model.series.value(series).points)
        v << point.value;
    return v;
}

QStringList labels(const ChartModel &model, int series)
{
    QStringList l;
    for (const auto &point : model.series.value(series).points)
        l << point.label;
    return l;
}

QStringList seriesNames(const ChartModel &model)
{
    QStringList names;
    for (const auto &s : model.series)
        names << s.name;
    return names;
}

// Bar labels of the total series in group order: indices 0 to 8 are districts 1000 to 9000 and
// index 9 is the centre, the same order the at() helper fills.
const QStringList groupNames{QStringLiteral("NORTE"),    QStringLiteral("SUL"),      QStringLiteral("LESTE"),
                             QStringLiteral("OESTE"),    QStringLiteral("CENTRO"),   QStringLiteral("NOROESTE"),
                             QStringLiteral("NORDESTE"), QStringLiteral("SUDOESTE"), QStringLiteral("SUDESTE"),
                             QStringLiteral("CCZ")};

// What a report preview showed: its page texts and the picture at the page's foot.
struct Preview
{
    // Stays false when no ReportPreview appears, as when the picture cannot be written.
    bool shown = false;
    // The text of every page, split at newlines and joined across pages, so a test can search the
    // whole report for a single printed row.
    QStringList lines;
    // Pixel size of the image item and the size of the rectangle it occupies on the page; when
    // there are several images, the last one found wins.
    QSize imageSize;
    QSizeF imageMm;
};

// Runs trigger, which opens a report preview modally, and reads the preview.
Preview previewOf(const std::function<void()> &trigger)
{
    Preview seen;
    vetra::test::modalDuring(trigger, [&](QWidget *modal) {
        // modalDuring hands over each modal window opened while trigger runs; only report previews
        // are read and any other window is ignored.
        if (auto *preview = qobject_cast<vetra::report::ReportPreview *>(modal)) {
            seen.shown = true;
            const vetra::report::PageModel &model = preview->model();
            for (int p = 0; p < model.pageCount(); ++p) {
                seen.lines << model.pageText(p).split(QLatin1Char('\n'));
                for (const auto &item : model.items(p)) {
                    if (item.kind == vetra::report::PageItem::Kind::Image) {
                        seen.imageSize = item.image.size();
                        seen.imageMm = item.rect.size();
                    }
                }
            }
        }
    });
    return seen;
}

class PerformanceScreens : public vetra::test::PerformanceDbTest
{
protected:
    static void show(QWidget &screen)
    {
        screen.show();
        // Waits for activation because several checks read QApplication::focusWidget, which
        // reports focus only inside the active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
    template <typename T>
    static T *w(QWidget *screen, const char *name)
    {
        return child<T>(screen, QString::fromLatin1(name));
    }
    // Chart1 is the district chart and Chart2 the laboratory chart on both screens.
    static const ChartModel &chart(QWidget *screen, const char *name) { return w<ChartView>(screen, name)->model(); }

    // A quota row of the server's current month (inquiry 11 comes first) and, in district 5000, a
    // sample typed now whose bulletin was delivered now in a protocol with a laboratory code and
    // released; and one typed now by the centre, not yet sent.
    vetra::lab_intake::QuotaMonth addCurrentMonth()
    {
        // Uses the server's clock, so the month added is the one the monthly screen opens on.
        const QDateTime now = db().serverNow();
        execSql(db(), QStringLiteral("insert into zk740040 (numinca, descinca, anoReferencia) values (11, 'ATUAL', '1999')"));
        // Quotas in group order: 55 for district 5000 at index 4 and 6 for the centre at index 9.
        // They reappear as the Cota Mês column of the printed tables.
        quota(11, 1, now.date().month(), now.date().year(), {0, 0, 0, 0, 55, 0, 0, 0, 0, 6});
        labCode(11, QStringLiteral("5AB1"), {});
        // District 5000's sample is typed, delivered in a coded protocol and released, so it
        // counts in each column and prints as 1 1 55.
        bulletin(11, 5000, 9, now, 9, QStringLiteral("5AB1"));
        sample(11, 5000, 9, QStringLiteral("5A9"), now, true);
        // The centre's sample is typed but not sent, which prints as CCZ 1 0 6 on the district
        // table and CCZ 0 0 6 on the laboratory table.
        bulletin(11, 0, 9, now, {}, {});
        sample(11, 0, 9, QStringLiteral("0A9"), now, false);
        // Year and month, compared with the monthly screen's chosen month.
        return {now.date().year(), now.date().month()};
    }
};

TEST_P(PerformanceScreens, TheInquiryPagesRefuseDrawAndToggleTheirCharts)
{
    TfrmGraficoDesempenho screen;
    show(screen);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Gráficos de Desempenho - Baseado na data de digitação e no "
                                                   "recebimento das amostras no laboratório."));
    auto *pages = w<QTabWidget>(&screen, "PageControl1");
    EXPECT_EQ(pages->tabText(0), QStringLiteral("Distrito "));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("Laboratório"));
    EXPECT_EQ(w<QComboBox>(&screen, "cbbMes")->itemText(3), QStringLiteral("03 - Março"));

    struct Case
    {
        int page;
        int month;   // 0: none chosen
        QStringList messages;
        QString title;
        QStringList series;
        QList<double> quota, first, second;
    };
    const QList<double> decemberQuotas{10, 20, 30, 40, 50, 60, 70, 80, 90, 5};
    const QList<double> zeros(10, 0);
    // Builds a ten-group list from index and value pairs: at({{0, 2}, {9, 1}}) gives 2 for
    // district 1000, 1 for the centre and 0 elsewhere.
    auto at = [](QMap<int, double> byGroup) {
        QList<double> v(10, 0);
        for (auto it = byGroup.cbegin(); it != byGroup.cend(); ++it)
            v[it.key()] = it.value();
        return v;
    };
    const QStringList districtSeries{QStringLiteral("Total de Amostra"), QStringLiteral("Amostra Digitada"),
                                     QStringLiteral("Amostra Enviada")};
    const QStringList laboratorySeries{QStringLiteral("Total de Amostra"), QStringLiteral("Amostra Recebida"),
                                       QStringLiteral("Amostra Analisada")};
    // All cases share one screen, so order matters: the fourth case runs after December was drawn,
    // and the district page keeps that title while the laboratory page's title never changes.
    const Case cases[] = {
        {0, 0, {noMonth}, QStringLiteral("Desempenho do Distritos"), {}, {}, {}, {}},
        {0, 1, {noData}, QStringLiteral("Desempenho do Distritos"), {}, {}, {}, {}},
        // Group index: 0 is 1000 ... 8 is 9000, 9 the centre.
        {0, 12, {}, QStringLiteral("Dezembro"), districtSeries, decemberQuotas, at({{0, 2}, {9, 1}}),
         at({{0, 3}, {2, 1}})},
        // A month without a row empties the chart and keeps the month's title.
        {0, 1, {noData}, QStringLiteral("Dezembro"), {}, {}, {}, {}},
        {1, 0, {noMonth}, QStringLiteral("Desempenho do Laboratório"), {}, {}, {}, {}},
        {1, 12, {}, QStringLiteral("Desempenho do Laboratório"), laboratorySeries, decemberQuotas,
         at({{0, 3}, {2, 1}}), at({{0, 2}, {2, 1}})},
        {1, 1, {noData}, QStringLiteral("Desempenho do Laboratório"), {}, {}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("page %1 month %2").arg(c.page).arg(c.month).toStdString());
        pages->setCurrentIndex(c.page);
        QComboBox *month = w<QComboBox>(&screen, c.page == 0 ? "cbbMes" : "cbbMesG2");
        month->setCurrentIndex(c.month);
        recorder->clear();
        vetra::test::click(w<QPushButton>(&screen, c.page == 0 ? "bmpAtualizar" : "bmpAtualizarG2"));
        EXPECT_EQ(recorder->texts(Kind::Info), c.messages);
        // Without a month, the refusal also sends focus back to that page's combo.
        if (c.month == 0) {
            EXPECT_EQ(QApplication::focusWidget(), month);
        }
        const ChartModel &model = chart(&screen, c.page == 0 ? "Chart1" : "Chart2");
        EXPECT_EQ(model.title, c.title);
        EXPECT_TRUE(model.view3D);
        EXPECT_EQ(seriesNames(model), c.series);
        // A refused draw leaves no series, so only the drawn cases check values, labels and
        // colours.
        if (c.series.isEmpty())
            continue;
        EXPECT_EQ(values(model, 0), c.quota);
        EXPECT_EQ(labels(model, 0), groupNames);
        EXPECT_EQ(values(model, 1), c.first);
        EXPECT_EQ(values(model, 2), c.second);
        EXPECT_EQ(model.series.at(0).color, QColor(Qt::red));
        // The total series is red on both pages; the third series is yellow for districts and blue
        // for the laboratory.
        EXPECT_EQ(model.series.at(2).color, c.page == 0 ? QColor(Qt::yellow) : QColor(Qt::blue));
    }

    // The 3-D view goes off and on, keeping what is drawn.
    pages->setCurrentIndex(1);
    w<QComboBox>(&screen, "cbbMesG2")->setCurrentIndex(12);
    QTest::mouseClick(w<QPushButton>(&screen, "bmpAtualizarG2"), Qt::LeftButton);
    // The first click turns 3-D off and the second turns it back on; both times, group 0's
    // received count stays 3.
    for (const bool on : {false, true}) {
        auto *box = w<QCheckBox>(&screen, "CheckBox2");
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));   // on its tick
        EXPECT_EQ(chart(&screen, "Chart2").view3D, on);
        EXPECT_EQ(values(chart(&screen, "Chart2"), 1).value(0), 3);
    }
    // CheckBox2 governs only Chart2, so the district chart is still 3-D.
    EXPECT_TRUE(chart(&screen, "Chart1").view3D);
}

TEST_P(PerformanceScreens, PrintingWritesTheChartAtItsSizeAboveTheCurrentMonthsTable)
{
    // A Bin folder the screen can write to; the picture file is read back from it.
    const ProgramFolder folder(true);
    addCurrentMonth();
    TfrmGraficoDesempenho screen;
    show(screen);
    // Resized so the chart has a known size before printing; the written picture must match it
    // pixel for pixel.
    screen.resize(900, 700);
    w<QComboBox>(&screen, "cbbMes")->setCurrentIndex(12);
    QTest::mouseClick(w<QPushButton>(&screen, "bmpAtualizar"), Qt::LeftButton);
    const QSize chartSize = w<ChartView>(&screen, "Chart1")->size();

    const Preview seen = previewOf([&] { QTest::mouseClick(w<QPushButton>(&screen, "bmpImprimir"), Qt::LeftButton); });
    ASSERT_TRUE(seen.shown);
    // A successful print raises no message of any kind.
    EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join(u'|').toStdString();
    const QImage written(folder.bin(QStringLiteral("GRAFICO1.BMP")));
    ASSERT_FALSE(written.isNull());
    EXPECT_EQ(written.size(), chartSize);
    EXPECT_EQ(seen.imageSize, chartSize);
    // At this chart size, the picture is placed on the page at 193.4 by 118.5, within 0.01.
    EXPECT_NEAR(seen.imageMm.width(), 193.4, 0.01);
    EXPECT_NEAR(seen.imageMm.height(), 118.5, 0.01);

    // December's chart, the current month's table: the laboratory row without figures.
    for (const QString &title : {QStringLiteral("Vetra - Zelmora"), QStringLiteral("KIRVANTE")})
        EXPECT_TRUE(std::any_of(seen.lines.cbegin(), seen.lines.cend(), [&](const QString &l) { return l.contains(title); }));
    // The chart is December's, but the table is the current month's: CCZ typed 1, sent 0, quota 6;
    // 5000 has one of each and 55; 1000 is all zero; the laboratory row 0000 - KOLVA prints
    // without figures.
    for (const QString &line : {QStringLiteral("Desempenho do Distritos"),
                                QStringLiteral("Distrito Sanitário Digitada Enviada Cota Mês"),
                                QStringLiteral("0000 - CCZ 1 0 6"), QStringLiteral("0000 - KOLVA"),
                                QStringLiteral("1000 - D. S. NORTE 0 0 0"), QStringLiteral("5000 - D. S. CENTRO 1 1 55")})
        EXPECT_TRUE(seen.lines.contains(line)) << line.toStdString() << "\n" << seen.lines.join(u'\n').toStdString();

    // Printing again overwrites the picture at the chart's new size.
    screen.resize(700, 600);
    const QSize smaller = w<ChartView>(&screen, "Chart1")->size();
    ASSERT_NE(smaller, chartSize);
    // Triggering actImprimeG1 prints as well, overwriting GRAFICO1.BMP at the smaller size.
    EXPECT_TRUE(previewOf([&] { screen.findChild<QAction *>(QStringLiteral("actImprimeG1"))->trigger(); }).shown);
    EXPECT_EQ(QImage(folder.bin(QStringLiteral("GRAFICO1.BMP"))).size(), smaller);
}

TEST_P(PerformanceScreens, APictureThatCannotBeWrittenIsReportedAndNothingIsPreviewed)
{
    // A Bin folder that cannot take the file. No chart is drawn first; the failed write alone
    // stops the preview and gives exactly one Error naming GRAFICO1.BMP.
    const ProgramFolder folder(false);
    TfrmGraficoDesempenho screen;
    show(screen);
    const Preview seen = previewOf([&] { QTest::mouseClick(w<QPushButton>(&screen, "bmpImprimir"), Qt::LeftButton); });
    EXPECT_FALSE(seen.shown);
    const QStringList errors = recorder->texts(Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith(QStringLiteral("Não foi possível criar o arquivo "))) << errors.first().toStdString();
    EXPECT_TRUE(errors.first().contains(QStringLiteral("GRAFICO1.BMP")));
}

TEST_P(PerformanceScreens, TheMonthlyChartsFollowTheCalendarAndPrintTheLaboratoryReport)
{
    const ProgramFolder folder(true);
    const vetra::lab_intake::QuotaMonth current = addCurrentMonth();
    // Session values that the screen shows in status panels 0 and 1.
    vetra::framework::session().vRegional = QStringLiteral("0000 - NEBU CENTRAL / CCZ");
    vetra::framework::session().vTituloInquerito = QStringLiteral("INQUÉRITO 2025");
    TfrmGraficos screen;
    show(screen);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Gráficos - Usuário Logado: SUPERVISOR "));
    EXPECT_EQ(screen.statusPanel(0), QStringLiteral("0000 - NEBU CENTRAL / CCZ"));
    EXPECT_EQ(screen.statusPanel(1), QStringLiteral("INQUÉRITO 2025"));
    // Opened on the current month.
    EXPECT_EQ(screen.chosenMonth(), current);
    // The screen opens on the server's current month, so addCurrentMonth's figures are drawn at
    // once: quota 55 and one analysed sample for district 5000.
    EXPECT_EQ(values(chart(&screen, "Chart1"), 0).value(4), 55);
    EXPECT_EQ(values(chart(&screen, "Chart2"), 2).value(4), 1);

    auto *calendar = w<QCalendarWidget>(&screen, "mtcCalendario");
    // Turning the calendar page alone redraws both charts; no button is clicked.
    calendar->setCurrentPage(2025, 12);
    const ChartModel &districts = chart(&screen, "Chart1");
    EXPECT_EQ(districts.title, QStringLiteral("Desempenho do Distritos"));
    EXPECT_EQ(values(districts, 0), (QList<double>{10, 20, 30, 40, 50, 60, 70, 80, 90, 5}));
    EXPECT_EQ(values(districts, 1), (QList<double>{3, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(values(districts, 2), (QList<double>{4, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(labels(districts, 0), groupNames);
    // Group 0 and the centre, which have samples, carry full district labels; group 1, which has
    // none, is blank.
    EXPECT_EQ(labels(districts, 1).value(0), QStringLiteral("1000 - D.S. NORTE"));
    EXPECT_EQ(labels(districts, 1).value(1), QString());
    EXPECT_EQ(labels(districts, 1).value(9), QStringLiteral("0000 - CCZ"));
    const ChartModel &laboratory = chart(&screen, "Chart2");
    EXPECT_EQ(seriesNames(laboratory), (QStringList{QStringLiteral("Total de Amostra"), QStringLiteral("Amostra Recebida"),
                                                    QStringLiteral("Amostra Analisada")}));
    // The laboratory chart labels its groups without the district number.
    EXPECT_EQ(labels(laboratory, 0).value(0), QStringLiteral("D.S. NORTE"));
    EXPECT_EQ(labels(laboratory, 0).value(9), QStringLiteral("CCZ"));
    EXPECT_EQ(values(laboratory, 1), (QList<double>{4, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(values(laboratory, 2), (QList<double>{3, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    // A month without quota row or samples: zero bars for every group.
    calendar->setCurrentPage(2023, 6);
    // Unlike the inquiry screen's refusal, the monthly screen still draws, with ten zeros.
    EXPECT_EQ(values(chart(&screen, "Chart1"), 0), QList<double>(10, 0));
    EXPECT_EQ(values(chart(&screen, "Chart2"), 1), QList<double>(10, 0));

    // Back to December before printing, so the previews show drawn charts.
    calendar->setCurrentPage(2025, 12);
    // The district chart alone, as shown.
    const Preview chartAlone =
        previewOf([&] { QTest::mouseClick(w<QToolButton>(&screen, "ToolButton1"), Qt::LeftButton); });
    ASSERT_TRUE(chartAlone.shown);
    // ToolButton1 previews the district chart alone, at its shown size.
    EXPECT_EQ(chartAlone.imageSize, w<ChartView>(&screen, "Chart1")->size());

    w<QTabWidget>(&screen, "PageControl1")->setCurrentIndex(1);
    const QSize chartSize = w<ChartView>(&screen, "Chart2")->size();
    // BitBtn2 on the laboratory page writes GRAFICO2.BMP at Chart2's size and prints the current
    // month's laboratory table, where CCZ has nothing received or analysed against its quota of 6.
    const Preview seen = previewOf([&] { QTest::mouseClick(w<QPushButton>(&screen, "BitBtn2"), Qt::LeftButton); });
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(QImage(folder.bin(QStringLiteral("GRAFICO2.BMP"))).size(), chartSize);
    EXPECT_EQ(seen.imageSize, chartSize);
    for (const QString &line : {QStringLiteral("Desempenho do Laboratório"),
                                QStringLiteral("Distrito Sanitário Recebida Analisada Cota Mês"),
                                QStringLiteral("0000 - CCZ 0 0 6"), QStringLiteral("5000 - D. S. CENTRO 1 1 55"),
                                QStringLiteral("1000 - D. S. NORTE 0 0 0")})
        EXPECT_TRUE(seen.lines.contains(line)) << line.toStdString() << "\n" << seen.lines.join(u'\n').toStdString();
}

// Runs each TEST_P in this file once per engine, named after the engine.
INSTANTIATE_TEST_SUITE_P(Engines, PerformanceScreens, vetra::test::allEngines(), vetra::test::engineName);

// A plain TEST, since no database is involved: registering the performance screens must make both
// reachable by their class names.
TEST(PerformanceScreenRegistry, BothChartScreensOpenByTheirClassNames)
{
    vetra::framework::ScreenRegistry registry;
    vetra::lab_results::registerPerformanceScreens(registry);
    EXPECT_TRUE(registry.contains(QStringLiteral("TfrmGraficoDesempenho")));
    EXPECT_TRUE(registry.contains(QStringLiteral("TfrmGraficos")));
}

} // namespace
