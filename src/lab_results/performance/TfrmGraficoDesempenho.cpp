/*
 * Runs the inquiry's monthly performance screen, with a district page and a laboratory page, each
 * with a chart, a 3-D check box and a month list. The one Refresh action serves both pages and
 * loads the figures of the current inquiry for the month chosen on the page being shown. A month
 * without a quota row leaves the chart cleared and tells the user there is no data. Printing is
 * offered only on the district page: it writes Chart1 to a file and passes that picture to a
 * report whose table covers the server's current month, whatever month is chosen on screen.
 */
#include "lab_results/performance/TfrmGraficoDesempenho.h"

#include "lab_results/performance/PerformanceCharts.h"
#include "lab_results/performance/TfrmRelGraficoInformacao2.h"
#include "lab_results/records/reports/Performance.h"
#include "lab_intake/records/quota/QuotaTable.h"
#include "platform/chart/ChartView.h"
#include "platform/db/Database.h"
#include "platform/db/MainConnection.h"
#include "platform/ui/MessageService.h"
#include "framework/Session.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using vetra::framework::session;
using vetra::ui::messages;
using namespace vetra::lab_results;

namespace {

const QString noMonth = QStringLiteral("Falta selecionar o mês.");
const QString noData = QStringLiteral("Não ha dados a serem exibido!");
const QString districtTitle = QStringLiteral("Desempenho do Distritos");
const QString laboratoryTitle = QStringLiteral("Desempenho do Laboratório");

} // namespace

TfrmGraficoDesempenho::TfrmGraficoDesempenho(QWidget *parent)
    : vetra::framework::ChartScreen(parent)
{
    setObjectName(QStringLiteral("frmGraficoDesempenho"));
    setWindowTitle(QStringLiteral(
        "Gráficos de Desempenho - Baseado na data de digitação e no recebimento das amostras no laboratório."));
    setWindowState(windowState() | Qt::WindowMaximized);

    // One action serves both pages' Refresh buttons. actChameCargaG_1_2Execute then picks the page
    // by the current tab.
    actChameCargaG_1_2 = new QAction(QStringLiteral("&Atualizar"), this);
    actChameCargaG_1_2->setObjectName(QStringLiteral("actChameCargaG_1_2"));
    connect(actChameCargaG_1_2, &QAction::triggered, this, &TfrmGraficoDesempenho::actChameCargaG_1_2Execute);
    actImprimeG1 = new QAction(QStringLiteral("&Imprimir"), this);
    actImprimeG1->setObjectName(QStringLiteral("actImprimeG1"));
    connect(actImprimeG1, &QAction::triggered, this, &TfrmGraficoDesempenho::actImprimeG1Execute);
    actFechar = new QAction(QStringLiteral("&Fechar"), this);
    actFechar->setObjectName(QStringLiteral("actFechar"));
    connect(actFechar, &QAction::triggered, this, &QDialog::accept);

    // The buttons only trigger their action, so a button and its action always run the same
    // handler.
    auto button = [this](const QString &name, QAction *action) {
        QPushButton *b = makeButton(name, action->text());
        connect(b, &QPushButton::clicked, action, &QAction::trigger);
        return b;
    };
    // One page: its chart with the 3-D check box above the panel of the month and the buttons.
    auto page = [&](const QString &name, const QString &caption, vetra::chart::ChartView *chart, QCheckBox *check,
                    QComboBox *month, const QList<QPushButton *> &buttons) {
        auto *sheet = new QWidget;
        sheet->setObjectName(name);
        auto *layout = new QVBoxLayout(sheet);
        layout->addWidget(check);
        layout->addWidget(chart, 1);
        auto *panel = new QHBoxLayout;
        panel->addWidget(makeLabel(QStringLiteral("Mês :"), month));
        panel->addWidget(month);
        panel->addStretch(1);
        for (QPushButton *b : buttons)
            panel->addWidget(b);
        layout->addLayout(panel);
        PageControl1->addTab(sheet, caption);
    };
    // Each list starts with the empty item, so no month is chosen until the user picks one.
    auto monthList = [this](const QString &name) {
        auto *list = makeField<QComboBox>(name);
        list->addItems(performanceMonthItems());
        return list;
    };
    // Both charts start empty with the 3-D view on, which matches the check boxes' initial state.
    auto chart = [this](const QString &name, const QString &title) {
        return makeChart(name, emptyPerformanceChart(title, true), {480, 300});
    };

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setDocumentMode(true);
    Chart1 = chart(QStringLiteral("Chart1"), districtTitle);
    Chart2 = chart(QStringLiteral("Chart2"), laboratoryTitle);
    CheckBox1 = make3DBox(QStringLiteral("CheckBox1"), Chart1, true);
    CheckBox2 = make3DBox(QStringLiteral("CheckBox2"), Chart2, true);
    cbbMes = monthList(QStringLiteral("cbbMes"));
    cbbMesG2 = monthList(QStringLiteral("cbbMesG2"));
    page(QStringLiteral("TabSheet1"), QStringLiteral("Distrito "), Chart1, CheckBox1, cbbMes,
         {button(QStringLiteral("bmpAtualizar"), actChameCargaG_1_2), button(QStringLiteral("bmpImprimir"), actImprimeG1),
          button(QStringLiteral("bmpFechar"), actFechar)});
    page(QStringLiteral("TabSheet2"), QStringLiteral("Laboratório"), Chart2, CheckBox2, cbbMesG2,
         {button(QStringLiteral("bmpAtualizarG2"), actChameCargaG_1_2), button(QStringLiteral("bmpFecharG2"), actFechar)});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
}

TfrmGraficoDesempenho::~TfrmGraficoDesempenho() = default;

void TfrmGraficoDesempenho::actChameCargaG_1_2Execute()
{
    // Tab 0 is the district page. Any other index loads the laboratory chart.
    if (PageControl1->currentIndex() == 0)
        actCarregaG1Execute();
    else
        actCarregaG2Execute();
}

int TfrmGraficoDesempenho::chosenMonth(QComboBox *list)
{
    // An empty selection gives 0. refuse shows the no-month message against that list, and the
    // callers stop on 0.
    const int month = performanceMonthOf(list->currentText());
    if (month == 0)
        refuse(list, noMonth);
    return month;
}

void TfrmGraficoDesempenho::actCarregaG1Execute()
{
    const int month = chosenMonth(cbbMes);
    if (month == 0)
        return;
    // The chart is cleared before the query, so if no quota row is found the user sees an empty
    // chart rather than the previous month's.
    clearFigures(Chart1);
    const PerformanceFigures figures = inquiryDistrictPerformance(vetra::db::mainConnection(), session().vNumInca, month);
    if (!figures.quota.found) {
        messages().info(noData, this);
        return;
    }
    // The district chart takes the month's name as its title.
    Chart1->setModel(performanceChart(PerformanceChart::Districts, PerformanceLabels::Inquiry, figures,
                                      vetra::lab_intake::quotaMonthName(QString::number(month)),
                                      CheckBox1->isChecked()));
}

void TfrmGraficoDesempenho::actCarregaG2Execute()
{
    const int month = chosenMonth(cbbMesG2);
    if (month == 0)
        return;
    clearFigures(Chart2);
    const PerformanceFigures figures = inquiryLaboratoryPerformance(vetra::db::mainConnection(), session().vNumInca, month);
    if (!figures.quota.found) {
        messages().info(noData, this);
        return;
    }
    // The laboratory chart keeps whatever title it already shows.
    Chart2->setModel(performanceChart(PerformanceChart::Laboratory, PerformanceLabels::Inquiry, figures,
                                      Chart2->model().title, CheckBox2->isChecked()));
}

void TfrmGraficoDesempenho::actImprimeG1Execute()
{
    // A null image means the picture could not be produced, and then no report opens.
    const QImage image = writeChartImage(Chart1, QStringLiteral("GRAFICO1.BMP"));
    if (image.isNull())
        return;
    TfrmRelGraficoInformacao2 report(this);
    report.setChart(image);
    report.exec();
}
