/*
 * Collects the parameters for catalogue reports whose dialog is Param342 and runs them. receive
 * must come before the first show. It stores the number, enables the period, positivity and
 * district controls as the entry allows, and fills the dates from the session. FormShow then shows
 * the campaign, picks the user's district, and records the displayed dates as the bounds that
 * later typed dates must fall within. Leaving a date or the district list checks it. run builds
 * the choice from the controls and the session and opens the report preview.
 */
#include "larval/reports/TfrmParam342.h"

#include "framework/Session.h"
#include "larval/records/reports/LarvalReportCatalogue.h"
#include "larval/reports/LarvalReportPreview.h"
#include "platform/db/DbError.h"
#include "platform/ui/Application.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/MessageService.h"
#include "registers/records/territory/HealthDistricts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using vetra::larval::LarvalReportEntry;

namespace {

const QString dateFormat = QStringLiteral("dd/MM/yyyy");

// Text that does not parse, such as a blank mask, gives an invalid QDate.
QDate dateOf(const QString &text)
{
    return QDate::fromString(text.trimmed(), dateFormat);
}

} // namespace

TfrmParam342::TfrmParam342(QWidget *parent)
    : ReportSelection(QStringLiteral("ZK740342   -   Parâmetro"), parent)
{
    setObjectName(QStringLiteral("frmParam342"));
    // Enter stays in its field here.
    setFocusMove(vetra::ui::FocusMove::None);
    // No border icons: the dialog closes through "&Sair" only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    QLabel *title = addHeading(QStringLiteral("lblRelatorio"));
    title->setText(QStringLiteral("Relatório"));
    title->setAlignment(Qt::AlignHCenter);
    QFont big = title->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    title->setFont(big);

    grbModulo = addFieldsGroup({QStringLiteral("grbModulo"), QStringLiteral("Pesquisa Larvária")});
    edtNridepes = makeField<QLineEdit>(QStringLiteral("edtNridepes"));
    edtDsidepes = makeField<QLineEdit>(QStringLiteral("edtDsidepes"));
    // The campaign is shown for information only.
    for (QLineEdit *e : {edtNridepes, edtDsidepes}) {
        e->setReadOnly(true);
        e->setEnabled(false);
    }
    addField(QStringLiteral("Nº:"), edtNridepes);
    addField(QStringLiteral("Descrição:"), edtDsidepes);

    grbData = addFieldsGroup({QStringLiteral("grbData"), QStringLiteral("Período")}, Fields::Line);
    mseDtini = makeField<vetra::ui::DateEdit>(QStringLiteral("mseDtini"));
    mseDtfim = makeField<vetra::ui::DateEdit>(QStringLiteral("mseDtfim"));
    addField(QStringLiteral("Início:"), mseDtini);
    addField(QStringLiteral("Fim:"), mseDtfim);

    QList<Control> species;
    const QStringList names{QStringLiteral("rdbAegypti"), QStringLiteral("rdbAlbopictus"), QStringLiteral("rdbOutros")};
    // Option i stands for Species(i), and choice() maps the checked button back by the same index,
    // so the names must follow the enum's order.
    for (int i = 0; i < names.size(); ++i)
        species.append({names.at(i), vetra::larval::speciesName(vetra::larval::Species(i))});
    m_species = addOptions({QStringLiteral("rdgPositiv"), QStringLiteral("Positividade:")}, species, Qt::Horizontal);
    // The buttons' parent group is kept so that receive can enable or disable positivity as a
    // whole.
    rdgPositiv = static_cast<QGroupBox *>(m_species.first()->parentWidget());
    m_species.first()->setChecked(true);

    addFieldsGroup({QStringLiteral("grbDistrito"), QStringLiteral("Distrito Sanitário")});
    cbxDsidedis = addChoiceList({QStringLiteral("cbxDsidedis"), QStringLiteral("Distrito Sanitário:")},
                                vetra::larval::reportDistrictEntries());

    bitAtualizar = addRunButton(QStringLiteral("bitAtualizar"), QStringLiteral("&OK"));
    bitCancelar = addCloseButton(QStringLiteral("bitCancelar"), QStringLiteral("&Sair"));
    // Each handler returns true, because checkDate refuses the entry on its own.
    onLeave(mseDtini, [this] { checkDate(mseDtini, m_startBound); return true; }, {bitCancelar});
    onLeave(mseDtfim, [this] { checkDate(mseDtfim, m_endBound); return true; }, {bitCancelar});
    onLeave(cbxDsidedis, [this] { districtChosen(); return true; }, {bitCancelar});
}

void TfrmParam342::receive(const vetra::framework::ReportNumber &number)
{
    m_number = number.value;
    const LarvalReportEntry *entry = vetra::larval::larvalReportEntry(m_number);
    // An unknown number leaves the controls as they were built.
    if (!entry)
        return;
    grbData->setEnabled(entry->period != LarvalReportEntry::Period::Off);
    rdgPositiv->setEnabled(entry->positivity);
    cbxDsidedis->setEnabled(entry->districts != LarvalReportEntry::Districts::Off);
    // The list is replaced by the nine districts with nothing selected, so districtChosen refuses
    // until the user picks one.
    if (entry->districts == LarvalReportEntry::Districts::NineOnly) {
        cbxDsidedis->clear();
        cbxDsidedis->addItems(vetra::registers::HealthDistricts::items());
        cbxDsidedis->setCurrentIndex(-1);
    }
    const vetra::framework::Session &s = vetra::framework::session();
    // With Period::Off the dates are left untouched.
    if (entry->period == LarvalReportEntry::Period::Survey) {
        vetra::ui::showText(mseDtini, s.vDtinipes);
        vetra::ui::showText(mseDtfim, s.vDtfimpes);
    } else if (entry->period == LarvalReportEntry::Period::Treatment) {
        vetra::ui::showText(mseDtini, s.vDtinitra);
        vetra::ui::showText(mseDtfim, s.vDtfintra);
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
    // Any other module value leaves the campaign fields and the group title as they were.
    if (s.vModulo == 1) {
        grbModulo->setTitle(QStringLiteral("Pesquisa Larvária"));
        vetra::ui::showText(edtNridepes, s.vNridepes);
        vetra::ui::showText(edtDsidepes, s.vDsidepes);
    } else if (s.vModulo == 2) {
        grbModulo->setTitle(QStringLiteral("Tratamento Antivetorial"));
        vetra::ui::showText(edtNridepes, s.vNridetra);
        vetra::ui::showText(edtDsidepes, s.vDsidetra);
    }
    // toInt gives 0 for an empty or non-digit first character. With a district starting with "3",
    // ten entries select index 3 and nine entries select index 2. With 0, the qMax keeps the
    // nine-entry list at index 0.
    const int digit = s.vNridedis2.left(1).toInt();
    if (cbxDsidedis->count() == 10)
        cbxDsidedis->setCurrentIndex(digit);
    else // the nine districts alone: the user's, the first one for the central level
        cbxDsidedis->setCurrentIndex(qMax(digit - 1, 0));
    // The bounds are the dates shown at this moment, which receive set from the session.
    m_startBound = mseDtini->text();
    m_endBound = mseDtfim->text();
}

void TfrmParam342::checkDate(vetra::ui::DateEdit *edit, const QString &bound)
{
    QDate typed;
    try {
        // A conversion error leaves typed invalid, which is refused below.
        typed = edit->date();
    } catch (const vetra::ui::ConversionError &) {
    }
    const QDate first = dateOf(m_startBound);
    const QDate last = dateOf(m_endBound);
    // An unreadable typed date or bound restores the field's bound and refuses the field.
    if (!typed.isValid() || !first.isValid() || !last.isValid()) {
        vetra::ui::showText(edit, bound);
        refuse(edit, QStringLiteral("Data Inválida"));
        return;
    }
    if (first <= typed && typed <= last)
        return;
    // The article agrees with the module name in the group title, which FormShow set.
    const QString article = vetra::framework::session().vModulo == 1 ? QStringLiteral("desta ") : QStringLiteral("deste ");
    vetra::ui::showText(edit, bound);
    refuse(edit, QStringLiteral("Esta data não faz parte do intervalo ") + article + grbModulo->title() + QLatin1Char('.'));
}

// The index is -1 only when nothing is selected, as after the nine-district reload.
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
    // Without an entry, a default entry that carries only the number decides which session fields
    // fill the choice.
    vetra::larval::LarvalReportChoice c = vetra::larval::sessionReportChoice(entry ? *entry : none);
    c.districtIndex = cbxDsidedis->currentIndex();
    c.districtEntry = cbxDsidedis->currentText();
    // The first and last district numbers come from the selected entry's text.
    const auto [first, last] = vetra::larval::districtRange(c.districtEntry);
    c.districtFirst = first;
    c.districtLast = last;
    c.startText = mseDtini->text();
    c.endText = mseDtfim->text();
    // The options form one radio group, so at most one is checked and it sets the species.
    for (int i = 0; i < m_species.size(); ++i)
        if (m_species.at(i)->isChecked())
            c.species = vetra::larval::Species(i);
    return c;
}

void TfrmParam342::run(const vetra::framework::ReportFilter &)
{
    // The district is checked again, because run can be reached without leaving the list.
    if (!districtChosen())
        return;
    const LarvalReportEntry *entry = vetra::larval::larvalReportEntry(m_number);
    // Numbers whose entry names another dialog are ignored.
    if (!entry || entry->dialog != LarvalReportEntry::Dialog::Param342)
        return;
    try {
        vetra::larval::runLarvalReport(*entry, choice(), this);
    } catch (...) {
        vetra::db::rethrowDatabaseError();
        vetra::ui::Application::handleEscaped(std::current_exception());
    }
}
