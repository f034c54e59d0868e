/*
 * Treatment field-activity screen for the places of a treatment bulletin. findBulletin() opens the
 * header row, showBulletin() shows it and closes the query, and bulletinReady() then sets the
 * quantity edits and the origin row. Leaving the sequence runs edtNridelocExit(), which reads the
 * place and, for a pending place, its address, keeping both as-read tokens. The insert, update and
 * delete actions build a PlaceSave from the fields and run it inside saved(). A nonzero pendency
 * makes the address required, and a rescue bulletin also needs a pending origin.
 */
#include "larval/treatment/TfrmAtvcmptra.h"

#include "framework/FormBuilder.h"
#include "framework/Session.h"
#include "larval/bulletin_parts/Fields.h"
#include "larval/bulletin_parts/PropertyAddress.h"
#include "larval/records/bulletins/LarvalCommon.h"
#include "larval/records/bulletins/TreatmentPlaces.h"
#include "larval/treatment/InsecticideQuantities.h"
#include "larval/treatment/RescueOrigin.h"
#include "larval/treatment/TreatmentHeader.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/FieldValues.h"
#include "platform/ui/Formats.h"
#include "platform/ui/TDBLookUpEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace vetra::larval;

TfrmAtvcmptra::TfrmAtvcmptra(QWidget *parent)
    : BulletinPlacesScreen(formTag, QStringLiteral("ZK740125   -   Atividade de Campo Tratamento"), parent)
{
    setObjectName(QStringLiteral("frmAtvcmptra"));
    // A single adapter is shared by the quantities, origin and address parts, so all their
    // refusals go through the screen's refuse().
    auto refuser = [this](QWidget *field, const QString &message) { refuse(field, message); };
    // Leaving a field toward Finalizar or Cancelar skips the checks, so the user can quit while a
    // field is still wrong.
    const QList<QWidget *> skip{bitFinalizar, bitCancelar};

    auto *fields = new QWidget(this);
    auto *fieldsLayout = new QVBoxLayout(fields);
    fieldsLayout->setContentsMargins(0, 0, 0, 0);
    m_header = new TreatmentHeader(fields, TreatmentHeader::Look::Shown);

    auto *activity = new QGroupBox(QStringLiteral("Atividade de campo "), fields);
    m_sequence = namedField<QLineEdit>(activity, QStringLiteral("edtNrideloc"));
    makeBlock(activity, QStringLiteral("edtCdquactm"), QStringLiteral("Número de Quarteirão não Informado."),
              QStringLiteral("Atenção! Quarteirão Concluído. Excluir do arquivo de Concluídos?"));
    m_blockEdit->setMaxLength(6);
    m_refusalForgetsLast = true;
    m_trimmedKeys = true;
    cbbTpuniloc = namedField<QComboBox>(activity, QStringLiteral("cbbTpuniloc"));
    cbbTpuniloc->addItems(UnitType::treatmentItems());
    m_quantities = new InsecticideQuantities(activity, refuser, skip);
    cbxCdpenloc = namedField<QComboBox>(activity, QStringLiteral("cbxCdpenloc"));
    cbxCdpenloc->addItems(Pendency::items());
    m_origin = new RescueOrigin(activity, refuser, [this](const treatment::Origin &origin) {
        // The lambda reads m_header on each call, so the state is looked up against the treatment
        // shown at that moment, not the one at construction.
        return treatment::originState(queZPDR().database(), m_header->treatment(), origin);
    }, skip);
    auto *activityGrid = new QGridLayout(activity);
    vetra::framework::FormBuilder activityRows(activityGrid, activity);
    activityRows.row({{QStringLiteral("Seq.:"), m_sequence}, {QStringLiteral("Nº do Quarteirão:"), m_blockEdit}})
        .row({{QStringLiteral("Tipo Unid. Inspec.:"), cbbTpuniloc}})
        .row({{QStringLiteral("Qtd. Larvicida:"), m_quantities->edtQtLarLoc},
              {QStringLiteral("Qtd. Adulticida:"), m_quantities->edtQtAduLoc}})
        .row({{QStringLiteral("Pendência:"), cbxCdpenloc}, {QStringLiteral("Concluiu Quateirão:"), cbbConcluiu}});
    m_origin->layOut(activityRows);
    activityGrid->setColumnStretch(3, 1);

    m_address = new PropertyAddress(fields, {QStringLiteral("edtNrendent"), QStringLiteral("edtDscoment")},
                                    PropertyAddress::NameSearch::Neighbourhoods, refuser, skip,
                                    QStringLiteral("Logradouro não cadastrado."));
    for (QWidget *group : {m_header->campaignGroup, m_header->bulletinGroup, activity, m_address->group})
        fieldsLayout->addWidget(group);

    setPlaceFields(
        m_header->edtNrideatt,
        {m_blockEdit, cbbTpuniloc, m_quantities->edtQtLarLoc, m_quantities->edtQtAduLoc, cbxCdpenloc, cbbConcluiu,
         m_origin->edtBolResg, m_origin->edtSeqResg},
        m_address->fields(), fields);

    // The sequence check is also skipped when focus goes to the bulletin number, so the user can
    // go back and change the bulletin.
    onLeave(m_sequence, [this] { edtNridelocExit(); return true; }, skip + QList<QWidget *>{m_header->edtNrideatt});
    checkBlockOnLeave(skip, skip);
    onLeave(cbxCdpenloc, [this] { cbxCdpenlocExit(); return true; }, skip);
    // The house number may stay empty; typed, it is a number.
    onLeave(m_address->number, [this] {
        QLineEdit *number = m_address->number;
        // The skip list lets the user move back to the pendency, concluded or street fields
        // without the number being checked.
        if (number->isEnabled() && !isBlank(number) && !isWholeNumber(number->text()))
            refuse(number, notWholeNumber());
        return true;
    }, skip + QList<QWidget *>{cbxCdpenloc, cbbConcluiu, m_address->edtNridelog, m_address->dleDsIdelog});

    // FormShow: the treatment, and the bulletin the header screen handed over.
    m_header->showTreatment();
    // An empty nrideatt means no bulletin was handed over.
    if (!bulletinInProgress().nrideatt.isEmpty())
        m_header->showHandOver(bulletinInProgress());
    m_origin->setShown(m_header->isRescue());
}

ConcludedBlock TfrmAtvcmptra::concludedKey() const
{
    // The block here is trimmed only. placeSave() replaces it with the padded block before saving.
    return {CampaignKind::Treatment, m_header->treatment(), m_header->districtCode().toInt(),
            vetra::ui::toInt(m_header->edtNrideaab), m_blockEdit->text().trimmed()};
}

void TfrmAtvcmptra::HabilitaCampos()
{
    // After a save, the last block and bulletin refill their edits, unless the block was flagged
    // as invalid.
    if (!m_invalidBlock && !m_lastBlock.isEmpty())
        vetra::ui::showText(m_blockEdit, m_lastBlock);
    if (!m_lastBulletin.isEmpty())
        vetra::ui::showText(m_header->edtNrideatt, m_lastBulletin);
    BulletinPlacesScreen::HabilitaCampos();
}

void TfrmAtvcmptra::LimpaCampos()
{
    BulletinPlacesScreen::LimpaCampos();
    for (QComboBox *combo : {cbbTpuniloc, cbxCdpenloc})
        combo->setCurrentIndex(-1);
    m_quantities->clear();
    m_address->clear();
    m_origin->clear();
}

void TfrmAtvcmptra::quantitiesByType()
{
    // The edits follow the type only while typing, so merely viewing a place does not reopen them.
    if (isTyping())
        m_quantities->followType(m_header->cbbTpidetra->currentIndex());
}

std::optional<int> TfrmAtvcmptra::findBulletin()
{
    vetra::db::Query &q = queZPDR();
    if (!m_header->openRow(q))
        return std::nullopt;
    const int district = q.field(QStringLiteral("nridedis")).asInt();
    // Kept open for showBulletin() only when the bulletin will be shown.
    if (!ownsDistrict(vetra::framework::session(), district))
        q.close();
    return district;
}

void TfrmAtvcmptra::showBulletin()
{
    m_header->show(queZPDR());
    // Closing here pairs with findBulletin(), which left the query open for this call.
    queZPDR().close();
}

void TfrmAtvcmptra::bulletinReady()
{
    quantitiesByType();
    m_origin->setShown(m_header->isRescue());
}

int TfrmAtvcmptra::nextSequence()
{
    return treatment::nextPlace(queZPDR().database(), m_header->treatment(), m_header->bulletin());
}

void TfrmAtvcmptra::readRowAgain()
{
    // The number is locked once its place is shown.
    m_sequence->setEnabled(true);
    // edtNridelocExit() returns early on a disabled sequence edit, so it must be enabled first.
    edtNridelocExit();
}

void TfrmAtvcmptra::edtNridelocExit()
{
    // In insert mode no place is read, because the sequence is for a new place.
    if (isMode("i") || !m_sequence->isEnabled())
        return;
    if (isBlank(m_sequence)) {
        refuse(m_sequence, QStringLiteral("Número de Ordem inválido."));
        return;
    }
    quantitiesByType();
    vetra::db::Database &db = queZPDR().database();
    vetra::db::AsRead placeAsRead;
    const std::optional<treatment::Place> place = treatment::readPlace(
        db, m_header->treatment(), m_header->bulletin(), vetra::ui::toInt(m_sequence), &placeAsRead);
    // The place's token is stored even when no place is found. The old address token is dropped so
    // a previous place's token cannot reach this save.
    setShownAsRead(placeAsRead);
    m_addressShown.reset();
    if (!place) {
        refuse(m_sequence, QStringLiteral("Nº de Ordem não cadastrado."));
        return;
    }
    vetra::ui::showText(m_blockEdit, place->block);
    cbbTpuniloc->setCurrentIndex(UnitType::treatmentIndexOf(place->unitType));
    m_quantities->show(place->larvicide, place->adulticide);
    cbxCdpenloc->setCurrentIndex(place->pendency);
    showConcluded();
    // An address is read only for a pending place and can be edited only in alter mode. If no
    // address row exists, m_addressShown stays empty.
    if (place->pendency != 0) {
        m_address->setEnabled(isMode("a"));
        vetra::db::AsRead addressAsRead;
        if (const auto a = treatment::readAddress(db, place->treatment, place->bulletin, place->place, &addressAsRead)) {
            m_address->show(a->street, a->number, a->complement);
            m_addressShown = addressAsRead;
        }
    }
    placeShown();
    // This runs after placeShown() so its lock wins. In alter or delete mode on another district's
    // bulletin, every data field and the OK button are disabled.
    if ((isMode("a") || isMode("e"))
        && !ownsDistrictIndex(vetra::framework::session(), m_header->cbxNridedis->currentIndex())) {
        for (QWidget *w : dataFields())
            w->setEnabled(false);
        bitAtualizar->setText(QStringLiteral("OK"));
        bitAtualizar->setEnabled(false);
        info(QStringLiteral("Operação não Permitida para este Perfil de Usuário. Distrito Sanitário não é o de "
                            "Entrada no Sistema."));
    }
}

void TfrmAtvcmptra::cbxCdpenlocExit()
{
    // Index 0 means no pendency, so the address is closed and cleared. Any other index opens the
    // address only when both quantities are 0, and noneUsed() refuses otherwise.
    if (cbxCdpenloc->currentIndex() < 0) {
        refuse(cbxCdpenloc, QStringLiteral("Selecione uma opção para o campo \"Pendências\"."));
        return;
    }
    if (cbxCdpenloc->currentIndex() == 0) {
        m_address->setEnabled(false);
        m_address->clear();
        return;
    }
    if (m_quantities->noneUsed())
        m_address->setEnabled(true);
}

bool TfrmAtvcmptra::ValidaCampos()
{
    if (isBlank(m_header->edtNrideatt))
        return refuse(m_header->edtNrideatt, QStringLiteral("Número do Boletim Inválido"));
    if (isBlank(m_sequence))
        return refuse(m_sequence, QStringLiteral("Número do local Inválido"));
    if (isBlank(m_blockEdit))
        return refuse(m_blockEdit, QStringLiteral("Número do Quarteirão não informado"));
    if (m_invalidBlock)
        return refuse(m_blockEdit, QStringLiteral("Nº do Quarteirão não Cadastrado"));
    if (cbbTpuniloc->currentIndex() < 0)
        return refuse(cbbTpuniloc, QStringLiteral("Tipo de Unidade de Inspeção Inválida"));
    if (cbxCdpenloc->currentIndex() < 0)
        return refuse(cbxCdpenloc, QStringLiteral("Selecione uma opção para o campo \"Pendências\"."));
    if (!blockAnswered())
        return false;
    // A pending place takes its address: the pendency decides, whatever the fields' state.
    if (cbxCdpenloc->currentIndex() != 0) {
        if (isBlank(m_address->edtNridelog))
            return refuse(m_address->edtNridelog, QStringLiteral("Código do Logradouro Inválido"));
        if (isBlank(m_address->dleDsIdelog))
            return refuse(m_address->dleDsIdelog, QStringLiteral("Descrição do Logradouro Inválido"));
        if (isBlank(m_address->number))
            return refuse(m_address->number, QStringLiteral("Número do Endereço não Informado"));
    }
    return true;
}

treatment::PlaceSave TfrmAtvcmptra::placeSave() const
{
    using vetra::ui::toInt;
    treatment::PlaceSave s;
    s.placeAsRead = shownAsRead();
    s.addressShown = m_addressShown;
    // The pendency is stored as the combo index, and the block is padded.
    s.place = {m_header->treatment(),
               m_header->bulletin(),
               toInt(m_sequence),
               paddedBlock(m_blockEdit->text()),
               cbbTpuniloc->currentText(),
               m_quantities->larvicide(),
               m_quantities->adulticide(),
               cbxCdpenloc->currentIndex()};
    // The address is filled only for a pending place. Otherwise it keeps its default values.
    if (s.place.pendency != 0) {
        s.address.street = toInt(m_address->edtNridelog);
        s.address.number = toInt(m_address->number);
        s.address.complement = m_address->complement->text();
    }
    if (concludes()) {
        s.concludes = concludedKey();
        // The concluded key takes the padded block so that it matches the saved place, and its
        // date comes from the header's date edit.
        s.concludes->block = s.place.block;
        s.concludedOn = m_header->mseDtreaatt->date();
    }
    return s;
}

void TfrmAtvcmptra::IncluiRegistro()
{
    if (!ValidaCampos())
        return;
    std::optional<treatment::Origin> origin;
    // An origin is required only on a rescue bulletin. ready() has already shown the refusal when
    // it returns none.
    if (m_header->isRescue() && !(origin = m_origin->ready()))
        return;
    treatment::PlaceSave s = placeSave();
    s.rescue = origin;
    treatment::SaveResult result = treatment::SaveResult::Saved;
    // When saved() returns false, nothing more is done. A completed insert can still report an
    // origin problem through result, which is checked next.
    if (!saved([&] { result = treatment::insertPlace(queZPDR().database(), s); }))
        return;
    if (result != treatment::SaveResult::Saved) {
        m_origin->refuseSave(result);
        return;
    }
    placeDone();
    // After an insert the screen stays in insert mode and puts focus on the block for the next
    // place.
    m_blockEdit->setFocus(Qt::OtherFocusReason);
}

void TfrmAtvcmptra::AlteraRegistro()
{
    // An update runs only after ValidaCampos() passes, and its saved() wrapper must succeed before
    // the screen goes back to the sequence.
    if (ValidaCampos() && saved([this] { treatment::updatePlace(queZPDR().database(), placeSave()); }))
        backToSequence();
}

void TfrmAtvcmptra::ExcluiRegistro()
{
    if (saved([this] {
            // Both as-read tokens are passed, so the place and the address are deleted only as
            // they were read.
            treatment::deletePlace(queZPDR().database(), m_header->treatment(), m_header->bulletin(),
                                   vetra::ui::toInt(m_sequence), shownAsRead(), m_addressShown);
        }))
        backToSequence();
}

void TfrmAtvcmptra::ConsultaRegistro()
{
    backToSequence();
}

void TfrmAtvcmptra::backToSequence()
{
    placeDone();
    // HabilitaCampos() after placeDone() refills the last bulletin and block for the next place.
    HabilitaCampos();
    m_sequence->setFocus(Qt::OtherFocusReason);
}

void TfrmAtvcmptra::placeDone()
{
    afterMode();
    // The address stays closed until a pending place or pendency opens it again.
    m_address->setEnabled(false);
}

void TfrmAtvcmptra::handOver()
{
    LarvalBulletinInProgress &b = bulletinInProgress();
    m_header->storeHandOver(b);
    // The bulletin's treatment, block and unit type are stored trimmed, for the screen that
    // receives the hand-over.
    b.nridetra2 = m_header->edtNridetra->text().trimmed();
    b.cdquactm = m_blockEdit->text().trimmed();
    b.tpuniloc = cbbTpuniloc->currentText();
}
