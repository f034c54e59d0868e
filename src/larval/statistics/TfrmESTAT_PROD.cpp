/*
 * Counts the production statistics for a period, for a district or all districts and for a unit
 * type, showing each count as it finishes and writing one row per count to a table in the export
 * folder. ExportScreen drives OK: ready checks the district, write does the counting and done
 * enables printing, which reads the same table back through report 411. Every change of the dates,
 * district or unit type disables printing again, so the printout only pairs the table with the
 * inputs it was counted for.
 */
#include "larval/statistics/TfrmESTAT_PROD.h"

#include "framework/FormBuilder.h"
#include "larval/records/reports/ProductionStatistics.h"
#include "larval/statistics/TFrmRela411.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/MainConnection.h"
#include "platform/os/ProgramFolder.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/MessageService.h"
#include "registers/records/territory/HealthDistricts.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using vetra::larval::ProductionStatistics;

namespace {

vetra::ui::DatePicker *datePicker(QWidget *parent, const QString &name)
{
    // Both pickers start on today's date.
    auto *picker = new vetra::ui::DatePicker(QDate::currentDate(), parent);
    picker->setObjectName(name);
    return picker;
}

} // namespace

TfrmESTAT_PROD::TfrmESTAT_PROD(QWidget *parent)
    : ExportScreen(parent)
{
    setObjectName(QStringLiteral("frmESTAT_PROD"));
    setWindowTitle(QStringLiteral("631 - Estatística de Produção"));

    auto *startBox = new QGroupBox(QStringLiteral(" Data inicial "), this);
    dttmpikDtini = datePicker(startBox, QStringLiteral("dttmpikDtini"));
    dttmpikDtini->setAccessibleName(QStringLiteral("Data inicial do período"));
    (new QHBoxLayout(startBox))->addWidget(dttmpikDtini);
    auto *endBox = new QGroupBox(QStringLiteral(" Data final "), this);
    dttmpikDtfin = datePicker(endBox, QStringLiteral("dttmpikDtfin"));
    dttmpikDtfin->setAccessibleName(QStringLiteral("Data final do período"));
    (new QHBoxLayout(endBox))->addWidget(dttmpikDtfin);

    auto *districtBox = new QGroupBox(QStringLiteral(" Distrito Sanitário "), this);
    cbxDsidedis = new QComboBox(districtBox);
    cbxDsidedis->setObjectName(QStringLiteral("cbxDsidedis"));
    // Entry 0, "0000", stands for all districts; write reads its code as 0 and sets no district
    // bounds.
    cbxDsidedis->addItem(QStringLiteral("0000 - Todos Distritos"));
    cbxDsidedis->addItems(vetra::registers::HealthDistricts::items());
    // No district is chosen at start, so ready refuses until one is picked.
    cbxDsidedis->setCurrentIndex(-1);
    auto *districtLayout = new QHBoxLayout(districtBox);
    auto *districtLabel = new QLabel(QStringLiteral("Distrito Sanitário:"), districtBox);
    districtLabel->setBuddy(cbxDsidedis);
    districtLayout->addWidget(districtLabel);
    districtLayout->addWidget(cbxDsidedis, 1);

    auto *RadioGroup1 = new QGroupBox(QStringLiteral(" Tipo Local "), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    rbTodos = new QRadioButton(QStringLiteral("&Todos"), RadioGroup1);
    rbTodos->setObjectName(QStringLiteral("rbTodos"));
    rbPE = new QRadioButton(QStringLiteral("&PE"), RadioGroup1);
    rbPE->setObjectName(QStringLiteral("rbPE"));
    rbTodos->setChecked(true);
    auto *radios = new QHBoxLayout(RadioGroup1);
    radios->addWidget(rbTodos);
    radios->addWidget(rbPE);

    auto *results = new QGroupBox(QStringLiteral(" Resultado da pesquisa "), this);
    auto *form = new QFormLayout(results);
    // Edit i, label i and count i share the index i, which matches processes().at(i).
    for (int i = 0; i < ProductionStatistics::countCount; ++i) {
        auto *edit = new QLineEdit(results);
        edit->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        edit->setReadOnly(true);
        auto *label = new QLabel(ProductionStatistics::processes().at(i) + QLatin1Char(':'), results);
        label->setBuddy(edit);
        form->addRow(label, edit);
        m_edits << edit;
    }

    makeRunButtons(QStringLiteral("BitOk"), QStringLiteral("&OK"), QStringLiteral("BitFechar"), QStringLiteral("&Fechar"));
    BitOk = runButton();
    BitFechar = leaveButton();
    bitImprime = makeButton(QStringLiteral("bitImprime"), QStringLiteral("&Imprime"));
    // Stays disabled until done runs after a completed calculation.
    bitImprime->setEnabled(false);
    connect(bitImprime, &QPushButton::clicked, this, &TfrmESTAT_PROD::bitImprimeClick);
    connect(cbxDsidedis, &QComboBox::currentIndexChanged, this, &TfrmESTAT_PROD::cbxDsidedisChange);
    // Only rbTodos is connected: toggled fires on both checking and unchecking, so a switch in
    // either direction disables printing.
    connect(rbTodos, &QRadioButton::toggled, this, &TfrmESTAT_PROD::RadioGroup1Click);
    connect(dttmpikDtini, &vetra::ui::DatePicker::dateChanged, this, &TfrmESTAT_PROD::dttmpikDtiniChange);
    connect(dttmpikDtfin, &vetra::ui::DatePicker::dateChanged, this, &TfrmESTAT_PROD::dttmpikDtfinChange);

    auto *layout = new QVBoxLayout(this);
    auto *dates = new QHBoxLayout;
    dates->addWidget(startBox);
    dates->addWidget(endBox);
    layout->addLayout(dates);
    layout->addWidget(districtBox);
    layout->addWidget(RadioGroup1);
    layout->addWidget(results);
    layout->addLayout(vetra::framework::FormBuilder::buttonRow({}, {BitOk, bitImprime, BitFechar}));
    resize(620, 480);
}

QString TfrmESTAT_PROD::tablePath()
{
    // The file that write fills and the print reads back.
    return QDir(vetra::os::exportFolder()).filePath(ProductionStatistics::fileName());
}

bool TfrmESTAT_PROD::ready()
{
    // True with a district chosen; otherwise the result of refuse, which is called only in that
    // case.
    return cbxDsidedis->currentIndex() >= 0
        || refuse(cbxDsidedis, QStringLiteral("Preenchimento obrigatório para Distrito Sanitário."));
}

void TfrmESTAT_PROD::write()
{
    vetra::ui::showText(m_edits.at(0), QStringLiteral("Calculando..."));
    for (int i = 1; i < m_edits.size(); ++i)
        vetra::ui::showText(m_edits.at(i), QStringLiteral("Aguarde..."));
    // The placeholders are painted before the counts block the event loop.
    repaint();

    vetra::larval::ProductionSelection selection;
    selection.start = dttmpikDtini->date();
    selection.end = dttmpikDtfin->date();
    // An entry starting "0005" gives 5 and bounds both ends to district 5; "0000" gives 0 and
    // leaves the selection's own district bounds.
    const int code = cbxDsidedis->currentText().left(4).toInt();
    if (code != 0) {
        selection.firstDistrict = code;
        selection.lastDistrict = code;
    }
    // peOnly is set only when PE is checked.
    selection.peOnly = rbPE->isChecked();

    vetra::db::Database *db = &vetra::db::mainConnection();
    ProductionStatistics::Table table(tablePath());
    const QString startText = selection.start.toString(QStringLiteral("dd/MM/yyyy"));
    const QString endText = selection.end.toString(QStringLiteral("dd/MM/yyyy"));
    for (int i = 0; i < ProductionStatistics::countCount; ++i) {
        // Edit 0 already shows "Calculando..." from above; each later edit switches from
        // "Aguarde..." just before its own count.
        if (i > 0) {
            vetra::ui::showText(m_edits.at(i), QStringLiteral("Calculando..."));
            m_edits.at(i)->repaint();
        }
        const qint64 n = ProductionStatistics::count(*db, i, selection);
        // Each row carries the period as day/month/year text, the process name and its count,
        // which are the columns report 411 reads.
        table.append({startText, endText, ProductionStatistics::processes().at(i), n});
        vetra::ui::showText(m_edits.at(i), QString::number(n));
        // Repainting just this edit shows its count while the next one runs.
        m_edits.at(i)->repaint();
    }
    table.close();
}

void TfrmESTAT_PROD::done()
{
    // Printing comes on only after a full write.
    bitImprime->setEnabled(true);
}

void TfrmESTAT_PROD::bitImprimeClick()
{
    TFrmRela411 report(tablePath(), cbxDsidedis->currentText(), rbPE->isChecked() ? QStringLiteral("PE") : QStringLiteral("Todos"),
                       this);
    // Modal, so it returns when the preview closes.
    report.exec();
}

void TfrmESTAT_PROD::cbxDsidedisChange()
{
    // Each input change disables printing until the next OK recounts.
    bitImprime->setEnabled(false);
}

void TfrmESTAT_PROD::RadioGroup1Click()
{
    bitImprime->setEnabled(false);
}

void TfrmESTAT_PROD::dttmpikDtiniChange()
{
    bitImprime->setEnabled(false);
}

void TfrmESTAT_PROD::dttmpikDtfinChange()
{
    bitImprime->setEnabled(false);
}
