#include "larval/reports/TfrmParam342.h"

#include "framework/FormBuilder.h"
#include "framework/Session.h"
#include "larval/records/reports/LarvalReportCatalogue.h"
#include "larval/reports/LarvalReportPreview.h"
#include "platform/ui/Application.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/MessageService.h"
#include "registers/records/territory/HealthDistricts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using vetra::larval::LarvalReportEntry;

namespace {

const QString dateFormat = QStringLiteral("dd/MM/yyyy");

QDate dateOf(const QString &text)
{
    return QDate::fromString(text.trimmed(), dateFormat);
}

} // namespace

TfrmParam342::TfrmParam342(QWidget *parent)
    : vetra::ui::Screen(parent)
{
    setObjectName(QStringLiteral("frmParam342"));
    setWindowTitle(QStringLiteral("ZK740342   -   Parâmetro"));
    // No border icons: the dialog closes through "&Sair" only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Relatório"), this);
    title->setObjectName(QStringLiteral("lblRelatorio"));
    title->setAlignment(Qt::AlignHCenter);
    QFont big = title->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    title->setFont(big);
    layout->addWidget(title);

    grbModulo = new QGroupBox(QStringLiteral("Pesquisa Larvária"), this);
    grbModulo->setObjectName(QStringLiteral("grbModulo"));
    auto *moduleForm = new QFormLayout(grbModulo);
    edtNridepes = new QLineEdit(grbModulo);
    edtNridepes->setObjectName(QStringLiteral("edtNridepes"));
    edtDsidepes = new QLineEdit(grbModulo);
    edtDsidepes->setObjectName(QStringLiteral("edtDsidepes"));
    for (QLineEdit *e : {edtNridepes, edtDsidepes}) {
        e->setReadOnly(true);
        e->setEnabled(false);
    }
    vetra::framework::FormBuilder(moduleForm, grbModulo)
        .row(QStringLiteral("Nº:"), edtNridepes)
        .row(QStringLiteral("Descrição:"), edtDsidepes);
    layout->addWidget(grbModulo);

    grbData = new QGroupBox(QStringLiteral("Período"), this);
    grbData->setObjectName(QStringLiteral("grbData"));
    mseDtini = new vetra::ui::DateEdit(grbData);
    mseDtini->setObjectName(QStringLiteral("mseDtini"));
    mseDtfim = new vetra::ui::DateEdit(grbData);
    mseDtfim->setObjectName(QStringLiteral("mseDtfim"));
    vetra::framework::FormBuilder::line(grbData).row(
        {{QStringLiteral("Início:"), mseDtini}, {QStringLiteral("Fim:"), mseDtfim}});
    layout->addWidget(grbData);

    rdgPositiv = new QGroupBox(QStringLiteral("Positividade:"), this);
    rdgPositiv->setObjectName(QStringLiteral("rdgPositiv"));
    auto *species = new QHBoxLayout(rdgPositiv);
    const QStringList names{QStringLiteral("rdbAegypti"), QStringLiteral("rdbAlbopictus"), QStringLiteral("rdbOutros")};
    for (int i = 0; i < 3; ++i) {
        auto *option = new QRadioButton(vetra::larval::speciesName(vetra::larval::Species(i)), rdgPositiv);
        option->setObjectName(names.at(i));
        species->addWidget(option);
        m_species << option;
    }
    m_species.first()->setChecked(true);
    layout->addWidget(rdgPositiv);

    auto *districtGroup = new QGroupBox(QStringLiteral("Distrito Sanitário"), this);
    districtGroup->setObjectName(QStringLiteral("grbDistrito"));
    auto *districtForm = new QFormLayout(districtGroup);
    cbxDsidedis = new QComboBox(districtGroup);
    cbxDsidedis->setObjectName(QStringLiteral("cbxDsidedis"));
    cbxDsidedis->addItems(vetra::larval::reportDistrictEntries());
    cbxDsidedis->setCurrentIndex(-1);
    vetra::framework::FormBuilder(districtForm, districtGroup)
        .row(QStringLiteral("Distrito Sanitário:"), cbxDsidedis);
    layout->addWidget(districtGroup);

    bitAtualizar = makeButton(QStringLiteral("bitAtualizar"), QStringLiteral("&OK"));
    bitCancelar = makeButton(QStringLiteral("bitCancelar"), QStringLiteral("&Sair"));
    layout->addLayout(vetra::framework::FormBuilder::buttonRow({}, {bitAtualizar, bitCancelar}));
    setCancelButton(bitCancelar);

    connect(bitAtualizar, &QPushButton::clicked, this, &TfrmParam342::bitAtualizarClick);
    connect(bitCancelar, &QPushButton::clicked, this, &QDialog::reject);
    onLeave(mseDtini, [this] { checkDate(mseDtini, m_startBound); return true; }, {bitCancelar});
    onLeave(mseDtfim, [this] { checkDate(mseDtfim, m_endBound); return true; }, {bitCancelar});
    onLeave(cbxDsidedis, [this] { districtChosen(); return true; }, {bitCancelar});
}

void TfrmParam342::receive(const vetra::framework::ReportNumber &number)
{
    m_number = number.value;
    const LarvalReportEntry *entry = vetra::larval::larvalReportEntry(m_number);
    if (!entry)
        return;
    grbData->setEnabled(entry->period != LarvalReportEntry::Period::Off);
    rdgPositiv->setEnabled(entry->positivity);
    cbxDsidedis->setEnabled(entry->districts != LarvalReportEntry::Districts::Off);
    if (entry->districts == LarvalReportEntry::Districts::NineOnly) {
        cbxDsidedis->clear();
        cbxDsidedis->addItems(vetra::registers::HealthDistricts::items());
        cbxDsidedis->setCurrentIndex(-1);
    }
    const vetra::framework::Session &s = vetra::framework::session();
    if (entry->period == LarvalReportEntry::Period::Survey) {
        mseDtini->setText(s.vDtinipes);
        mseDtfim->setText(s.vDtfimpes);
    } else if (entry->period == LarvalReportEntry::Period::Treatment) {
        mseDtini->setText(s.vDtinitra);
        mseDtfim->setText(s.vDtfintra);
    }
}

void TfrmParam342::firstShown()
{
    FormShow();
}

void TfrmParam342::FormShow()
{
    const vetra::framework::Session &s = vetra::framework::session();
    setWindowTitle(QStringLiteral("ZK740342   -   Parâmetro    Relatório nº ") + QString::number(m_number));
    if (s.vModulo == 1) {
        grbModulo->setTitle(QStringLiteral("Pesquisa Larvária"));
        edtNridepes->setText(s.vNridepes);
        edtDsidepes->setText(s.vDsidepes);
    } else if (s.vModulo == 2) {
        grbModulo->setTitle(QStringLiteral("Tratamento Antivetorial"));
        edtNridepes->setText(s.vNridetra);
        edtDsidepes->setText(s.vDsidetra);
    }
    const int digit = s.vNridedis2.left(1).toInt();
    if (cbxDsidedis->count() == 10)
        cbxDsidedis->setCurrentIndex(digit);
    else // the nine districts alone: the user's, the first one for the central level
        cbxDsidedis->setCurrentIndex(qMax(digit - 1, 0));
    m_startBound = mseDtini->text();
    m_endBound = mseDtfim->text();
}

void TfrmParam342::checkDate(vetra::ui::DateEdit *edit, const QString &bound)
{
    QDate typed;
    try {
        typed = edit->date();
    } catch (const vetra::ui::ConversionError &) {
    }
    const QDate first = dateOf(m_startBound);
    const QDate last = dateOf(m_endBound);
    if (!typed.isValid() || !first.isValid() || !last.isValid()) {
        edit->setText(bound);
        refuse(edit, QStringLiteral("Data Inválida"));
        return;
    }
    if (first <= typed && typed <= last)
        return;
    const QString article = vetra::framework::session().vModulo == 1 ? QStringLiteral("desta ") : QStringLiteral("deste ");
    edit->setText(bound);
    refuse(edit, QStringLiteral("Esta data não faz parte do intervalo ") + article + grbModulo->title() + QLatin1Char('.'));
}

bool TfrmParam342::districtChosen()
{
    if (cbxDsidedis->currentIndex() >= 0)
        return true;
    return refuse(cbxDsidedis, QStringLiteral("Preenchimento obrigatório para Distrito Sanitário."));
}

vetra::larval::LarvalReportChoice TfrmParam342::choice() const
{
    const LarvalReportEntry *entry = vetra::larval::larvalReportEntry(m_number);
    LarvalReportEntry none;
    none.number = m_number;
    vetra::larval::LarvalReportChoice c = vetra::larval::sessionReportChoice(entry ? *entry : none);
    c.districtIndex = cbxDsidedis->currentIndex();
    c.districtEntry = cbxDsidedis->currentText();
    const auto [first, last] = vetra::larval::districtRange(c.districtEntry);
    c.districtFirst = first;
    c.districtLast = last;
    c.startText = mseDtini->text();
    c.endText = mseDtfim->text();
    for (int i = 0; i < m_species.size(); ++i)
        if (m_species.at(i)->isChecked())
            c.species = vetra::larval::Species(i);
    return c;
}

void TfrmParam342::bitAtualizarClick()
{
    if (!districtChosen())
        return;
    const LarvalReportEntry *entry = vetra::larval::larvalReportEntry(m_number);
    if (!entry || entry->dialog != LarvalReportEntry::Dialog::Param342)
        return;
    try {
        vetra::larval::runLarvalReport(*entry, choice(), this);
    } catch (...) {
        vetra::ui::Application::handleEscaped(std::current_exception());
    }
}
