/*
 * Runs the older monthly performance screen: the district and laboratory charts for the month
 * shown in the calendar, with a toolbar and a status bar. When it is first shown, and whenever the
 * calendar moves to another month, both charts are reloaded for that month. Each page's
 * "Informações" button writes its chart to its own file and opens that page's report with the
 * picture. The toolbar's print button previews the district chart on its own.
 */
#include "lab_results/performance/TfrmGraficos.h"

#include "lab_results/performance/PerformanceCharts.h"
#include "lab_results/performance/TfrmRelGraficoInformacao2.h"
#include "lab_results/performance/TfrmRelGraficoInformacao3.h"
#include "lab_results/records/reports/Performance.h"
#include "platform/chart/ChartView.h"
#include "platform/db/Database.h"
#include "platform/db/MainConnection.h"
#include "framework/Session.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using vetra::framework::session;
using namespace vetra::lab_results;

namespace {

const QString districtTitle = QStringLiteral("Desempenho do Distritos");
const QString laboratoryTitle = QStringLiteral("Desempenho do Laboratório");

} // namespace

TfrmGraficos::TfrmGraficos(QWidget *parent)
    : vetra::framework::ChartScreen(parent)
{
    setObjectName(QStringLiteral("frmGraficos"));
    setWindowTitle(QStringLiteral("Gráficos"));

    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    auto toolButton = [bar](const QString &name, const QString &text) {
        auto *b = new QToolButton(bar);
        b->setObjectName(name);
        b->setText(text);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bar->addWidget(b);
        return b;
    };
    ToolButton1 = toolButton(QStringLiteral("ToolButton1"), QStringLiteral("&Imprimir Gráfico"));
    ToolButton3 = toolButton(QStringLiteral("ToolButton3"), QStringLiteral("&Fechar"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    Chart1 = makeChart(QStringLiteral("Chart1"), emptyPerformanceChart(districtTitle, false), {480, 300});
    Chart2 = makeChart(QStringLiteral("Chart2"), emptyPerformanceChart(laboratoryTitle, false), {480, 300});
    CheckBox1 = make3DBox(QStringLiteral("CheckBox1"), Chart1, false);
    CheckBox2 = make3DBox(QStringLiteral("CheckBox2"), Chart2, false);
    // The month comes from the page the calendar shows, not from a clicked day. Changing the page
    // is what reloads the charts.
    mtcCalendario = makeField<QCalendarWidget>(QStringLiteral("mtcCalendario"), QStringLiteral("Mês dos gráficos"));
    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QStringLiteral("Informações "));
    BitBtn2 = makeButton(QStringLiteral("BitBtn2"), QStringLiteral("Informações "));

    auto *districts = new QWidget;
    districts->setObjectName(QStringLiteral("TabSheet1"));
    auto *districtsLayout = new QHBoxLayout(districts);
    auto *chart1Column = new QVBoxLayout;
    chart1Column->addWidget(CheckBox1);
    chart1Column->addWidget(Chart1, 1);
    districtsLayout->addLayout(chart1Column, 1);
    auto *side = new QVBoxLayout;
    side->addWidget(mtcCalendario);
    side->addWidget(BitBtn1);
    side->addStretch(1);
    districtsLayout->addLayout(side);
    PageControl1->addTab(districts, districtTitle);

    auto *laboratory = new QWidget;
    laboratory->setObjectName(QStringLiteral("TabSheet2"));
    auto *laboratoryLayout = new QVBoxLayout(laboratory);
    laboratoryLayout->addWidget(CheckBox2);
    laboratoryLayout->addWidget(Chart2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn2);
    laboratoryLayout->addLayout(buttons);
    PageControl1->addTab(laboratory, laboratoryTitle);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(PageControl1, 1);
    // Two status panels, filled in FormShow with the session's regional and the inquiry's title.
    layout->addWidget(createStatusBar(QStringLiteral("StatusBar1"), 2));

    connect(ToolButton1, &QToolButton::clicked, this, &TfrmGraficos::ToolButton1Click);
    connect(ToolButton3, &QToolButton::clicked, this, &QDialog::accept);
    connect(mtcCalendario, &QCalendarWidget::currentPageChanged, this, &TfrmGraficos::mtcCalendarioGetMonthInfo);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmGraficos::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmGraficos::BitBtn2Click);
}

TfrmGraficos::~TfrmGraficos() = default;

vetra::lab_intake::QuotaMonth TfrmGraficos::chosenMonth() const
{
    return {mtcCalendario->yearShown(), mtcCalendario->monthShown()};
}

// Runs once, when the screen first appears. By then the session values and the calendar's month
// are available for the first load.
void TfrmGraficos::firstShown()
{
    FormShow();
}

void TfrmGraficos::FormShow()
{
    // The title names the logged-in user. The two charts then load for the calendar's initial
    // month.
    setWindowTitle(QStringLiteral("Gráficos - Usuário Logado: ") + session().vNmauxsan + QLatin1Char(' '));
    setStatusPanel(0, session().vRegional);
    setStatusPanel(1, session().vTituloInquerito);
    actDistritoGraficoExecute();
    actDistritoGrafico2Execute();
}

// Moving the calendar to another month reloads both charts, including the one on the page not
// being shown.
void TfrmGraficos::mtcCalendarioGetMonthInfo()
{
    actDistritoGraficoExecute();
    actDistritoGrafico2Execute();
}

void TfrmGraficos::actDistritoGraficoExecute()
{
    // No check is made for a missing quota row here, so the chart takes whatever the figures hold
    // for that month.
    Chart1->setModel(performanceChart(PerformanceChart::Districts, PerformanceLabels::Monthly,
                                      monthDistrictPerformance(vetra::db::mainConnection(), chosenMonth()), districtTitle,
                                      CheckBox1->isChecked()));
}

void TfrmGraficos::actDistritoGrafico2Execute()
{
    Chart2->setModel(performanceChart(PerformanceChart::Laboratory, PerformanceLabels::Monthly,
                                      monthLaboratoryPerformance(vetra::db::mainConnection(), chosenMonth()), laboratoryTitle,
                                      CheckBox2->isChecked()));
}

// Previews only the district chart, whichever tab is open.
void TfrmGraficos::ToolButton1Click()
{
    previewChart(Chart1, districtTitle);
}

void TfrmGraficos::BitBtn1Click()
{
    const QImage image = writeChartImage(Chart1, QStringLiteral("GRAFICO1.BMP"));
    if (image.isNull())
        return;
    TfrmRelGraficoInformacao2 report(this);
    report.setChart(image);
    report.exec();
}

// The laboratory chart goes to a file of its own and to the other report form, so the two pictures
// never overwrite each other.
void TfrmGraficos::BitBtn2Click()
{
    const QImage image = writeChartImage(Chart2, QStringLiteral("GRAFICO2.BMP"));
    if (image.isNull())
        return;
    TfrmRelGraficoInformacao3 report(this);
    report.setChart(image);
    report.exec();
}
