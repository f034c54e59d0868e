/*
 * Edits the concluded-blocks register of the campaign chosen at login, on the mode-button base.
 * The campaign is shown read-only; it joins the district, coverage area and block number in the
 * key. Leaving the block field (keyExit) pads the block number, looks the row up, then either
 * refuses or shows the conclusion date and locks the key fields. Insert, change and delete call
 * the concluded functions with that key; change and delete also pass the as-read values stored by
 * keyExit. The area name comes from a lookup whose query is filtered by the chosen district.
 */
#include "larval/blocks/TfrmQuartConcl.h"

#include "framework/FormBuilder.h"
#include "framework/LookupDecl.h"
#include "framework/Session.h"
#include "larval/bulletin_parts/Fields.h"
#include "larval/records/bulletins/LarvalCommon.h"
#include "platform/db/Query.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/FieldValues.h"
#include "platform/ui/Formats.h"
#include "platform/ui/TDBLookUpEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using vetra::larval::CampaignKind;
using vetra::larval::ConcludedBlock;
using vetra::larval::LarvalDistricts;
namespace concluded = vetra::larval::concluded;

namespace {

// The method name for which the lookup lists the district's areas; any other method looks up one
// area by its number.
const QString doLookUp = QStringLiteral("DoLookUp");

} // namespace

TfrmQuartConcl::TfrmQuartConcl(QWidget *parent)
    : ModeButtonScreen(formTag, QStringLiteral("ZK740160   -   Quarteirões Concluídos"), parent)
{
    setObjectName(QStringLiteral("frmQuartConcl"));
    const vetra::framework::Session &s = vetra::framework::session();

    auto *fields = new QWidget(this);
    auto *fieldsLayout = new QVBoxLayout(fields);
    fieldsLayout->setContentsMargins(0, 0, 0, 0);

    gbPesq = vetra::framework::FormBuilder::makeGroup(fields, QStringLiteral("gbPesq"));
    auto *campaign = new QGridLayout(gbPesq);
    edtNridepes = vetra::larval::namedField<QLineEdit>(gbPesq, QStringLiteral("edtNridepes"));
    // The campaign number is only shown: it comes from the session and still goes into the key.
    edtNridepes->setReadOnly(true);
    edtDsidepes = vetra::larval::namedField<QLineEdit>(gbPesq, QStringLiteral("edtDsidepes"));
    vetra::framework::FormBuilder(campaign, gbPesq)
        .row({{QStringLiteral("Nº :"), edtNridepes}, {QStringLiteral("Descrição:"), edtDsidepes}});
    campaign->setColumnStretch(3, 1);
    gbPesq->setEnabled(false);
    fieldsLayout->addWidget(gbPesq);

    auto *group = new QGroupBox(QStringLiteral("Quarteirão Concluído"), fields);
    auto *grid = new QGridLayout(group);
    cbxDsidedis = vetra::larval::namedField<QComboBox>(group, QStringLiteral("cbxDsidedis"));
    cbxDsidedis->addItems(LarvalDistricts::concludedBlocks());
    edtNrideaab = vetra::larval::namedField<QLineEdit>(group, QStringLiteral("edtNrideaab"));
    // Choosing from the list writes the chosen nrideaab into the field named edtNrideaab.
    dleDsideaab = vetra::framework::makeLookupEdit(
        group, {.name = QStringLiteral("dleDsideaab"),
                .table = QStringLiteral("zk740030"),
                .lookupField = QStringLiteral("dsideaab"),
                .listFields = {QStringLiteral("dsideaab"), QStringLiteral("nrideaab")},
                .returnField = QStringLiteral("nrideaab"),
                .editName = QStringLiteral("edtNrideaab"),
                .accessibleName = QStringLiteral("Nome da Área de Abrangência")});
    edtCdquactm = vetra::larval::namedField<QLineEdit>(group, QStringLiteral("edtCdquactm"));
    mseDtfimqua = vetra::larval::namedField<vetra::ui::DateEdit>(group, QStringLiteral("mseDtfimqua"));
    vetra::framework::FormBuilder(grid, group)
        .row({{QStringLiteral("Distrito Sanitário:"), cbxDsidedis, 2}})
        .row({{QStringLiteral("Nº Área Abrang:"), edtNrideaab}, dleDsideaab})
        .row({{QStringLiteral("Nº do Quarteirão:"), edtCdquactm}})
        .row({{QStringLiteral("Conclusão:"), mseDtfimqua}});
    grid->setColumnStretch(2, 1);
    fieldsLayout->addWidget(group);

    // The areas numbered within the district's thousand (the typed name is not used), or the
    // area of that number in the district.
    dleDsideaab->setOnSendQuery([this](TDBLookUpEdit &sender, const QString &method, QStringList &lines, QString &) {
        // With no district chosen the parameter is a null variant rather than a code.
        const QVariant district = cbxDsidedis->currentIndex() < 0
                                      ? QVariant()
                                      : QVariant(LarvalDistricts::code(cbxDsidedis->currentText()));
        lines = method == doLookUp ? vetra::larval::concluded::districtAreasLookup()
                                   : vetra::larval::concluded::areaByNumberLookup();
        sender.setQueryParam(QStringLiteral("pnridedis"), district);
    });
    // A lookup error is reported only when no district is chosen; with a district set, this
    // handler shows nothing.
    dleDsideaab->setOnError([this](TDBLookUpEdit &, const std::exception &) {
        if (cbxDsidedis->currentIndex() < 0)
            refuse(dleDsideaab, QStringLiteral("Distrito Sanitário Inválido"));
    });

    setFields(edtCdquactm, {cbxDsidedis, edtNrideaab, dleDsideaab, mseDtfimqua}, fields);

    // Both handlers return true whatever they find; a wrong value is reported through refuse
    // instead.
    onLeave(edtNrideaab, [this] { edtNrideaabExit(); return true; }, {bitFinalizar, bitCancelar});
    onLeave(mseDtfimqua, [this] { mseDtfimquaExit(); return true; }, {bitFinalizar, bitCancelar});

    // FormShow: the campaign of the module chosen at login.
    if (s.vModulo == static_cast<int>(CampaignKind::Survey)) {
        gbPesq->setTitle(QStringLiteral("Pesquisa Larvária"));
        vetra::ui::showText(edtNridepes, s.vNridepes);
        vetra::ui::showText(edtDsidepes, s.vDsidepes);
    } else if (s.vModulo == static_cast<int>(CampaignKind::Treatment)) {
        gbPesq->setTitle(QStringLiteral("Tratamento Antivetorial"));
        vetra::ui::showText(edtNridepes, s.vNridetra);
        vetra::ui::showText(edtDsidepes, s.vDsidetra);
    }
    cbxDsidedis->setCurrentIndex(vetra::larval::bulletinInProgress().districtIndexOr(s));
}

void TfrmQuartConcl::HabilitaCampos()
{
    edtNrideaab->setEnabled(true);
    dleDsideaab->setEnabled(true);
    edtCdquactm->setEnabled(true);
    // A district user keeps the district he logged in with.
    const bool central = vetra::framework::session().vIndDistrito == 0;
    cbxDsidedis->setEnabled(central);
    if (central)
        cbxDsidedis->setFocus(Qt::OtherFocusReason);
    else
        edtNrideaab->setFocus(Qt::OtherFocusReason);
    // The date can be edited only when inserting ("i") or changing ("a"); in the other modes it is
    // only shown.
    const bool dated = vModo() == QLatin1String("i") || vModo() == QLatin1String("a");
    mseDtfimqua->setEnabled(dated);
    for (QPushButton *b : {bitAtualizar, bitCancelar, bitFinalizar})
        b->setEnabled(true);
}

// Only the block and date are cleared, so the district and area stay for the next block of the
// same area.
void TfrmQuartConcl::LimpaCampos()
{
    edtCdquactm->clear();
    mseDtfimqua->clear();
}

void TfrmQuartConcl::focusBlock()
{
    edtCdquactm->setFocus(Qt::OtherFocusReason);
}

ConcludedBlock TfrmQuartConcl::key() const
{
    ConcludedBlock k;
    k.kind = static_cast<CampaignKind>(vetra::framework::session().vModulo);
    k.campaign = vetra::ui::toInt(edtNridepes);
    k.district = LarvalDistricts::code(cbxDsidedis->currentText());
    k.area = vetra::ui::toInt(edtNrideaab);
    // The block is taken as text, in the padded form keyExit and IncluiRegistro leave in the
    // field.
    k.block = edtCdquactm->text();
    return k;
}

void TfrmQuartConcl::edtNrideaabExit()
{
    // An empty area number passes here; ValidaCampos refuses it later.
    if (edtNrideaab->text().trimmed().isEmpty())
        return;
    if (cbxDsidedis->currentIndex() < 0) {
        refuse(dleDsideaab, QStringLiteral("Distrito Sanitário Inválido"));
        return;
    }
    // With a number and a district, the lookup searches by the area number, with the district as
    // its query parameter.
    dleDsideaab->SearchByReturnField();
}

void TfrmQuartConcl::mseDtfimquaExit()
{
    // The date is checked only in insert and change modes, where it is editable.
    if (vModo() != QLatin1String("i") && vModo() != QLatin1String("a"))
        return;
    // An invalid date and one that cannot be converted end in the same refusal: the caught
    // ConversionError falls through to refuse.
    try {
        if (mseDtfimqua->date().isValid())
            return;
    } catch (const vetra::ui::ConversionError &) {
    }
    refuse(mseDtfimqua, QStringLiteral("Data Inválida"));
}

void TfrmQuartConcl::keyExit()
{
    // Going back to the district or the area is no leaving of the block.
    QWidget *next = QApplication::focusWidget();
    if (next == cbxDsidedis || next == edtNrideaab || next == dleDsideaab)
        return;
    if (edtCdquactm->text().trimmed().isEmpty()) {
        refuse(edtCdquactm, QStringLiteral("Número de Quarteirão Inválido."));
        return;
    }
    // The block number is padded and shown padded before the key is built, so the find and any
    // later write use the same form.
    vetra::ui::showText(edtCdquactm, vetra::larval::paddedBlock(edtCdquactm->text()));
    const ConcludedBlock k = key();
    vetra::db::AsRead asRead;
    // find fills asRead with the row as read; setShownAsRead keeps it for AlteraRegistro and
    // ExcluiRegistro.
    const std::optional<concluded::Found> row = concluded::find(queZPDR().database(), k, &asRead);
    setShownAsRead(asRead);
    const bool inserting = vModo() == QLatin1String("i");
    // No row found: a block missing from the area register is always refused, and a registered one
    // is refused as not concluded only outside insert and change modes. In insert that is the
    // expected case, and in change nothing more happens.
    if (!row) {
        if (!concluded::inRegister(queZPDR().database(), k.area, k.block))
            refuse(edtCdquactm, QStringLiteral("Nº do Quarteirão não Cadastrado nesta Área de Abrangência"));
        else if (!inserting && vModo() != QLatin1String("a"))
            refuse(edtCdquactm, QStringLiteral("Quarteirão não Concluido"));
        return;
    }
    // A row found while inserting means the block is already concluded.
    if (inserting) {
        refuse(edtCdquactm, QStringLiteral("Quarteirão Concluido"));
        return;
    }
    mseDtfimqua->setDate(row->date);
    // With the row shown, the key fields are locked so the following change or delete works on
    // this key.
    for (QWidget *w : QList<QWidget *>{cbxDsidedis, edtNrideaab, dleDsideaab, edtCdquactm})
        w->setEnabled(false);
    // In change mode focus goes to the date; in the other modes, to Atualizar.
    if (vModo() == QLatin1String("a"))
        mseDtfimqua->setFocus(Qt::OtherFocusReason);
    else
        bitAtualizar->setFocus(Qt::OtherFocusReason);
}

void TfrmQuartConcl::selectByKey(vetra::db::Query &query)
{
    vetra::larval::concluded::selectDate(query, key());
}

void TfrmQuartConcl::showRecord(vetra::db::Query &query)
{
    mseDtfimqua->setDate(query.field(QStringLiteral("dtfimqua")).asDate());
}

bool TfrmQuartConcl::ValidaCampos()
{
    // The area needs both its number and the lookup's text.
    if (edtNrideaab->text().trimmed().isEmpty() || dleDsideaab->text().trimmed().isEmpty())
        return refuse(edtNrideaab, QStringLiteral("Área de Abrangência Inválida"));
    if (edtCdquactm->text().trimmed().isEmpty())
        return refuse(edtCdquactm, QStringLiteral("Nº do Quarteirão Inválido"));
    // Only a blank date is checked here; a typed but invalid date was already refused on leaving
    // the date field in insert and change.
    if (mseDtfimqua->isBlank())
        return refuse(mseDtfimqua, QStringLiteral("Data Inválida"));
    return true;
}

void TfrmQuartConcl::IncluiRegistro()
{
    if (!ValidaCampos())
        return;
    // Padded again before the key is built, as in keyExit.
    vetra::ui::showText(edtCdquactm, vetra::larval::paddedBlock(edtCdquactm->text()));
    const ConcludedBlock k = key();
    // A false result from conclude is refused as an already concluded block, and the key is not
    // stored.
    if (!concluded::conclude(queZPDR().database(), k, mseDtfimqua->date())) {
        refuse(edtCdquactm, QStringLiteral("Quarteirão Concluido"));
        return;
    }
    // GuardaChave runs only after a successful conclude; the block and date are then cleared for
    // the next block.
    GuardaChave();
    LimpaCampos();
    focusBlock();
}

void TfrmQuartConcl::AlteraRegistro()
{
    if (!ValidaCampos())
        return;
    // The change passes the as-read values kept by keyExit together with the new date.
    concluded::changeDate(queZPDR().database(), key(), mseDtfimqua->date(), shownAsRead());
    LimpaCampos();
    // RestauraChave comes after clearing and before HabilitaCampos unlocks the key fields that
    // keyExit disabled.
    RestauraChave();
    HabilitaCampos();
    focusBlock();
}

void TfrmQuartConcl::ExcluiRegistro()
{
    // The row is reopened by its key and the as-read values; the key fields are then unlocked for
    // the next block.
    concluded::reopen(queZPDR().database(), key(), shownAsRead());
    LimpaCampos();
    HabilitaCampos();
    focusBlock();
}

void TfrmQuartConcl::ConsultaRegistro()
{
    // A query leaves the district and area and unlocks the fields the same way as after a change.
    LimpaCampos();
    HabilitaCampos();
    focusBlock();
}
