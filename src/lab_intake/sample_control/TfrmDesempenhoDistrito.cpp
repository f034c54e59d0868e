/*
 * A chart screen comparing sample figures per health district plus the centre (CCZ) for the
 * current month of the session's inquiry. One tab shows district figures (typed vs sent) and the
 * other laboratory figures (received vs analysed). FormShow, reached through firstShown, sets the
 * title and status panels from the session, fills both charts and then opens the laboratory tab.
 * m_db is the main connection and supplies both the figures and the server's date. Print and Help
 * show only an informational message.
 */
#include "lab_intake/sample_control/TfrmDesempenhoDistrito.h"

#include "lab_intake/IntakeSession.h"

#include "framework/Session.h"
#include "platform/chart/ChartView.h"
#include "platform/db/Database.h"
#include "platform/db/MainConnection.h"
#include "platform/ui/MessageService.h"
#include "registers/records/territory/HealthDistricts.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

using vetra::framework::session;

namespace {

// Captions of the two tabs.
const QString districtTitle = QStringLiteral("Desempenho do Distritos");
const QString laboratoryTitle = QStringLiteral("Desempenho do Laboratório");

} // namespace

TfrmDesempenhoDistrito::TfrmDesempenhoDistrito(QWidget *parent)
    : ChartScreen(parent)
    , m_db(vetra::db::mainConnection())
{
    setObjectName(QStringLiteral("frmDesempenhoDistrito"));
    setWindowTitle(QStringLiteral("Controle de Amostras"));
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);

    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto action = [this, bar](const QString &name, const QString &text) {
        auto *a = new QAction(text, this);
        a->setObjectName(name);
        bar->addAction(a);
        return a;
    };
    actImprimir = action(QStringLiteral("actImprimir"), QStringLiteral("&Imprimir"));
    actAjuda = action(QStringLiteral("actAjuda"), QStringLiteral("&Ajuda"));
    actFechar = action(QStringLiteral("actFechar"), QStringLiteral("&Fechar"));

    chtGeral = makeChart(QStringLiteral("chtGeral"), {}, {0, 0});
    chtGeral2 = makeChart(QStringLiteral("chtGeral2"), {}, {0, 0});
    memDesempenho = makeField<QPlainTextEdit>(QStringLiteral("memDesempenho"), QStringLiteral("Desempenho dos distritos"));
    memDesempenhoLab = makeField<QPlainTextEdit>(QStringLiteral("memDesempenhoLab"), QStringLiteral("Desempenho do laboratório"));
    // Both memos are read-only; only the code writes them.
    for (QPlainTextEdit *memo : {memDesempenho, memDesempenhoLab})
        memo->setReadOnly(true);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(makePage(QStringLiteral("TabSheet1"), chtGeral, memDesempenho,
                                  {QStringLiteral("scbZoo"), QStringLiteral("scbHorizontal"), QStringLiteral("scbVerdical"),
                                   QStringLiteral("scbRatacao"), QStringLiteral("scbElevacao")}),
                         districtTitle);
    PageControl1->addTab(makePage(QStringLiteral("TabSheet5"), chtGeral2, memDesempenhoLab,
                                  {QStringLiteral("scbZoo2"), QStringLiteral("scbHorizontal2"), QStringLiteral("scbVerdical2"),
                                   QStringLiteral("scbRotacao2"), QStringLiteral("scbElevacao2")}),
                         laboratoryTitle);

    // The status bar is created with two panels, which FormShow fills with the region and the
    // inquiry title.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(PageControl1, 1);
    layout->addWidget(createStatusBar(QStringLiteral("StatusBar1"), 2));
    resize(1000, 680);

    // Both actions only show an informational message.
    connect(actImprimir, &QAction::triggered, this,
            [this] { vetra::ui::messages().info(QStringLiteral("Em desenvolvimento."), this); });
    connect(actAjuda, &QAction::triggered, this,
            [this] { vetra::ui::messages().info(QStringLiteral("Em desenvolvimento."), this); });
    connect(actFechar, &QAction::triggered, this, &QDialog::close);
}

TfrmDesempenhoDistrito::~TfrmDesempenhoDistrito() = default;

// The chart takes three quarters of the page width (stretch 3 to 1); the memo sits above the view
// controls built for the chart's sliders.
QWidget *TfrmDesempenhoDistrito::makePage(const QString &name, vetra::chart::ChartView *chart, QPlainTextEdit *memo,
                                          const QStringList &sliderNames)
{
    auto *page = new QWidget;
    page->setObjectName(name);
    QGroupBox *controls = makeViewControls(chart, sliderNames, page);
    auto *side = new QVBoxLayout;
    side->addWidget(memo, 1);
    side->addWidget(controls);
    auto *layout = new QHBoxLayout(page);
    layout->addWidget(chart, 3);
    layout->addLayout(side, 1);
    return page;
}

QStringList TfrmDesempenhoDistrito::groupLabels()
{
    QStringList labels;
    // The text after " - D. S. " gets the prefix "D.S. ": "Norte - D. S. 3" becomes "D.S. 3"; an
    // item without the separator yields "D.S. " alone.
    for (const QString &item : vetra::registers::HealthDistricts::items())
        labels << QStringLiteral("D.S. ") + item.section(QStringLiteral(" - D. S. "), 1);
    // CCZ comes last; actDistritoGraficoExecute reads the centre from the last group index, so the
    // categories and the figures' lists must share this order.
    labels << QStringLiteral("CCZ");
    return labels;
}

vetra::chart::ChartModel TfrmDesempenhoDistrito::chartModel(const vetra::lab_intake::SampleControlFigures &figures,
                                                           const QString &firstName, const QString &secondName)
{
    vetra::chart::ChartModel model;
    model.kind = vetra::chart::ChartKind::HorizontalBar;
    model.view3D = true;
    model.categories = groupLabels();
    // Each value becomes one point in list order, so the point at index i lines up with category
    // i.
    auto series = [](const QString &name, const QColor &colour, const QList<qint64> &values) {
        vetra::chart::ChartSeries s;
        s.name = name;
        s.color = colour;
        for (qint64 v : values)
            s.points << vetra::chart::ChartPoint{double(v), QString(), QColor()};
        return s;
    };
    model.series << series(QStringLiteral("Total de Amostra"), QColor(Qt::red), figures.quota)
                 << series(firstName, QColor(0, 128, 0), figures.first)
                 << series(secondName, QColor(Qt::yellow), figures.second);
    return model;
}

void TfrmDesempenhoDistrito::firstShown()
{
    FormShow();
}

vetra::lab_intake::QuotaMonth TfrmDesempenhoDistrito::currentMonth()
{
    // The date comes from the database server, not the local clock, so the month follows the
    // server.
    const QDate today = m_db.serverNow().date();
    return {today.year(), today.month()};
}

void TfrmDesempenhoDistrito::FormShow()
{
    const auto &s = session();
    setWindowTitle(QStringLiteral("Controle de Amostras - Usuário Logado: ") + s.vNmauxsan + QLatin1Char(' '));
    setStatusPanel(0, s.vRegional);
    setStatusPanel(1, s.vTituloInquerito);
    actDistritoGraficoExecute();
    actLaboratorioGraficoExecute();
    // Index 1 is the laboratory tab.
    PageControl1->setCurrentIndex(1);
}

void TfrmDesempenhoDistrito::actDistritoGraficoExecute()
{
    const auto figures = vetra::lab_intake::districtSampleControl(m_db, vetra::lab_intake::sessionInquiry(), currentMonth());
    chtGeral->setModel(chartModel(figures, QStringLiteral("Amostra Digitada"), QStringLiteral("Amostra Enviada")));
    // The centre's figures go to the laboratory page's box; the district page's stays empty.
    constexpr int centre = vetra::lab_intake::sampleControlGroupCount - 1;
    memDesempenhoLab->clear();
    memDesempenhoLab->appendPlainText(QStringLiteral("CCZ"));
    // The memo is cleared first, so repeated runs replace its text rather than append to it.
    memDesempenhoLab->appendPlainText(QStringLiteral("Cota Total: %1 ").arg(figures.quota.at(centre)));
    memDesempenhoLab->appendPlainText(QStringLiteral("Amostra Digitadas:%1 ").arg(figures.first.at(centre)));
    memDesempenhoLab->appendPlainText(QStringLiteral("Amostra Enviada: %1 ").arg(figures.second.at(centre)));
    memDesempenhoLab->appendPlainText(QStringLiteral(" "));
}

void TfrmDesempenhoDistrito::actLaboratorioGraficoExecute()
{
    // Same month and inquiry as the district chart, so both tabs describe the same period.
    const auto figures = vetra::lab_intake::laboratorySampleControl(m_db, vetra::lab_intake::sessionInquiry(), currentMonth());
    chtGeral2->setModel(chartModel(figures, QStringLiteral("Amostra Recebida"), QStringLiteral("Amostra Analisada")));
}
