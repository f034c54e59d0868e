/*
 * Builds the sample-quality chart screen: one tab holding the chart, the 3-D box and a hidden
 * gauge in a single grid cell, above a row with month, update, report and close. "Atualizar" reads
 * the chosen month into m_tallies and redraws the chart. Only then is "Relatório..." enabled; it
 * reuses m_tallies' month code, so the two steps must run in that order. The group names are read
 * once in the constructor and label every redraw.
 */
#include "lab_results/quality/TfrmGraficoQualidadeAmostra.h"

#include "framework/Session.h"
#include "lab_intake/records/reception/LabCode.h"
#include "platform/db/Database.h"
#include "lab_results/quality/SampleQualityChart.h"
#include "lab_results/quality/TfrmRelQualidadeAmostra2.h"
#include "platform/chart/ChartView.h"
#include "platform/db/MainConnection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using vetra::framework::session;

TfrmGraficoQualidadeAmostra::TfrmGraficoQualidadeAmostra(QWidget *parent)
    : vetra::framework::ChartScreen(parent)
    , m_groupNames(vetra::lab_results::sampleQualityGroupNames())
{
    setObjectName(QStringLiteral("frmGraficoQualidadeAmostra"));
    setWindowTitle(QStringLiteral("frmGraficoQualidadeAmostra"));

    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    auto *pageLayout = new QVBoxLayout(page);

    // The chart fills the page; the 3-D box sits in its top left corner and the gauge in its middle.
    auto *area = new QGridLayout;
    Chart3 = makeChart(QStringLiteral("Chart3"), {}, {600, 360});
    area->addWidget(Chart3, 0, 0);
    CheckBox1 = make3DBox(QStringLiteral("CheckBox1"), Chart3, true);
    area->addWidget(CheckBox1, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    gagGrafico = makeField<QProgressBar>(QStringLiteral("gagGrafico"), QStringLiteral("Progresso"));
    gagGrafico->setRange(0, 100);
    gagGrafico->setValue(0);
    gagGrafico->setMinimumWidth(240);
    gagGrafico->hide();
    area->addWidget(gagGrafico, 0, 0, Qt::AlignCenter);
    pageLayout->addLayout(area, 1);

    auto *bottom = new QHBoxLayout;
    cbbMesGrafico1 = makeField<QComboBox>(QStringLiteral("cbbMesGrafico1"), QStringLiteral("Mês"));
    // The empty first item leaves no month chosen, and BitBtn2Click refuses to run until one is
    // picked.
    cbbMesGrafico1->addItems({QString(), QStringLiteral("01 - Janeiro"), QStringLiteral("02 - Fevereiro"),
                              QStringLiteral("03 - Março"), QStringLiteral("04 - Abril"), QStringLiteral("05 - Maio"),
                              QStringLiteral("06 - Junho"), QStringLiteral("07 - Julho"), QStringLiteral("08 - Agosto"),
                              QStringLiteral("09 - Setembro"), QStringLiteral("10 - Outubro"),
                              QStringLiteral("11 - Novembro"), QStringLiteral("12 - Dezembro")});
    BitBtn2 = makeButton(QStringLiteral("BitBtn2"), QStringLiteral("&Atualizar"));
    bmpRelatorio = makeButton(QStringLiteral("bmpRelatorio"), QStringLiteral("Relatório..."));
    // Stays disabled until an update succeeds, because the report reads the month code stored in
    // m_tallies.
    bmpRelatorio->setEnabled(false);
    BitBtn4 = makeButton(QStringLiteral("BitBtn4"), QStringLiteral("&Fechar"));
    bottom->addWidget(cbbMesGrafico1);
    bottom->addWidget(BitBtn2);
    bottom->addWidget(bmpRelatorio);
    bottom->addStretch(1);
    bottom->addWidget(BitBtn4);
    pageLayout->addLayout(bottom);

    auto *pages = new QTabWidget;
    pages->setObjectName(QStringLiteral("PageControl1"));
    pages->addTab(page, QStringLiteral("Qualidade das Amostras e Amostras Devolvidas"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages);

    connect(BitBtn2, &QPushButton::clicked, this, &TfrmGraficoQualidadeAmostra::BitBtn2Click);
    connect(bmpRelatorio, &QPushButton::clicked, this, &TfrmGraficoQualidadeAmostra::bmpRelatorioClick);
    connect(BitBtn4, &QPushButton::clicked, this, &TfrmGraficoQualidadeAmostra::bmpFecharMensalClick);

    setWindowState(windowState() | Qt::WindowMaximized);
}

TfrmGraficoQualidadeAmostra::~TfrmGraficoQualidadeAmostra() = default;

void TfrmGraficoQualidadeAmostra::BitBtn2Click()
{
    if (cbbMesGrafico1->currentText().trimmed().isEmpty()) {
        refuse(cbbMesGrafico1, monthMissing);
        return;
    }
    gagGrafico->setValue(0);
    gagGrafico->show();
    // Cleared before the read, so a read that fails does not leave the previous month's figures in
    // place.
    m_tallies = {};
    // The first two characters of the item give the month: "03 - Março" becomes 3, which monthCode
    // turns into the code passed to the read.
    const QString code = vetra::lab_intake::monthCode(cbbMesGrafico1->currentText().left(2).toInt());
    gagGrafico->setValue(5);
    // A failing statement reaches the error box with the gauge left where it stopped.
    m_tallies = vetra::lab_results::readSampleQuality(vetra::db::mainConnection(), session().vNumInca.trimmed().toInt(),
                                                      code);
    gagGrafico->setValue(80);
    // drawChart uses the tallies just stored and the current state of the 3-D box.
    drawChart();
    gagGrafico->setValue(100);
    bmpRelatorio->setEnabled(true);
    // The gauge is hidden and set back to 0, ready for the next update.
    gagGrafico->hide();
    gagGrafico->setValue(0);
}

void TfrmGraficoQualidadeAmostra::bmpRelatorioClick()
{
    vetra::db::Database &db = vetra::db::mainConnection();
    // The without-sample cells are read again, every dog counted, for the month last computed.
    const vetra::lab_results::SampleQualityTallies again =
        vetra::lab_results::readSampleQuality(db, session().vNumInca.trimmed().toInt(), m_tallies.monthCode);
    // Starts from zero for each group and copies each withoutSampleAll from the second read. The
    // other figures passed to sampleQualityLabels stay those of m_tallies.
    std::array<qint64, vetra::lab_results::sampleQualityGroupCount> without{};
    for (int g = 0; g < vetra::lab_results::sampleQualityGroupCount; ++g)
        without[g] = again.groups[g].withoutSampleAll;
    const QMap<QString, QString> labels =
        vetra::lab_results::sampleQualityLabels(m_tallies, without, cbbMesGrafico1->currentText(), session().vDescInca);
    // The report is shown modally and is given the server's current time.
    TfrmRelQualidadeAmostra2 report(labels, db.serverNow(), this);
    report.exec();
}

void TfrmGraficoQualidadeAmostra::bmpFecharMensalClick()
{
    close();
}

void TfrmGraficoQualidadeAmostra::drawChart()
{
    Chart3->setModel(vetra::lab_results::sampleQualityChart(m_tallies, m_groupNames, CheckBox1->isChecked()));
}
