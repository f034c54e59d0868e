/*
 * Inspected-properties screen of a survey bulletin, built on BulletinPlacesScreen, which drives
 * the flow through the overrides below. The header is shown read-only. findBulletin keeps the
 * found bulletin in m_found so that showBulletin can show it. Leaving the sequence reads the
 * property and records its as-read state, which a later change or delete hands to the database.
 * Inserts and updates go through save, which writes the property and, when concludes() says so,
 * the block's conclusion in one locking transaction. Deleting the last property of a block reopens
 * the block, and handOver passes the header, sequence, block and unit type on to the following
 * screen.
 */
#include "larval/survey/TfrmAtvcmppsc.h"

#include "framework/FormBuilder.h"
#include "larval/bulletin_parts/Fields.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/FieldValues.h"
#include "platform/ui/Formats.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace vetra::larval;

// The header is built with editable false, so its name fields get no searches on this screen.
TfrmAtvcmppsc::TfrmAtvcmppsc(QWidget *parent)
    : BulletinPlacesScreen(formTag, QStringLiteral("ZK740105   -   Pesquisa - Atividade de Campo "), parent)
    , m_header(this, false)
{
    setObjectName(QStringLiteral("frmAtvcmppsc"));
    auto *group = new QGroupBox(QStringLiteral("Atividade de campo "), this);
    // m_blockEdit and cbbConcluiu, used below, are base fields. makeBlock receives the block
    // field's name, the refusal for an invalid block and the question asked about a concluded
    // block.
    makeBlock(group, QStringLiteral("edtNridequa"), QStringLiteral("Número de Quarteirão Inválido"),
              QStringLiteral("Quarteirão Concluído. Excluir do arquivo de Concluído?"));
    cbbTpuniamo = namedField<QComboBox>(group, QStringLiteral("cbbTpuniamo"));
    cbbTpuniamo->addItems(UnitType::surveyItems());
    m_keepClosedFocus = cbbTpuniamo;
    m_sequence = namedField<QLineEdit>(group, QStringLiteral("edtNrideamo"));
    cbbtpexiamo = namedField<QComboBox>(group, QStringLiteral("cbbtpexiamo"));
    cbbtpexiamo->addItems(SampleTaken::items());
    vetra::framework::FormBuilder::grid(group)
        .row({{QStringLiteral("Nº do Quarteirão:"), m_blockEdit},
              {QStringLiteral("Tipo Unid. Inspec.:"), cbbTpuniamo},
              {QStringLiteral("Seq.:"), m_sequence}})
        .row({{QStringLiteral("Colheu Amostra:"), cbbtpexiamo},
              {QStringLiteral("Concluiu Quateirão:"), cbbConcluiu}});

    // The laboratory's exam screen is reached on its own; this button has no function.
    bitLaborat = makeButton(QStringLiteral("bitLaborat"), QStringLiteral("Laboratório"));
    bitLaborat->setEnabled(false);

    auto *fields = new QWidget(this);
    auto *column = new QVBoxLayout(fields);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_header.surveyGroup);
    column->addWidget(m_header.bulletinGroup);
    column->addWidget(group);
    column->addLayout(vetra::framework::FormBuilder::buttonRow({}, {bitLaborat}));

    // The bulletin number is the key field. The sequence is not among the data fields and gets its
    // own leave handler further down.
    setPlaceFields(m_header.edtNrideati, {m_blockEdit, cbbTpuniamo, cbbtpexiamo, cbbConcluiu}, {}, fields);
    // Sair stays available while a mode is open.
    for (QPushButton *mode : {bitIncluir, bitAlterar, bitExcluir, bitConsultar})
        connect(mode, &QPushButton::clicked, this, [this] { bitSair->setEnabled(true); });
    // Back to the bulletin number (a refused bulletin takes the focus there) is no leaving of the
    // property. Each exit decides itself where the focus goes.
    const QList<QWidget *> skipped{bitFinalizar, bitCancelar, bitSair, bitLaborat, keyEdit()};
    // A leave of the block towards any widget in skipped is not checked.
    checkBlockOnLeave(skipped, {});
    // The handler returns true in every case, so the leave goes on even after a refusal.
    // sequenceExit itself puts the focus back on the sequence when it refuses.
    onLeave(m_sequence, [this] { sequenceExit(); return true; }, skipped);
}

void TfrmAtvcmppsc::firstShown()
{
    // The survey is shown first, then the bulletin handed over by the header screen fills the
    // header.
    m_header.showSurvey();
    m_header.showHandOver(bulletinInProgress());
}

int TfrmAtvcmppsc::bulletinNumber() const
{
    // toInt throws vetra::ui::ConversionError when the bulletin field holds no number. Callers
    // such as concludedKey and typedProperty inherit this.
    return vetra::ui::toInt(m_header.edtNrideati);
}

ConcludedBlock TfrmAtvcmppsc::concludedKey() const
{
    // The conclusion is keyed by campaign kind, survey, district, area and block text. Each part
    // must convert, or the call throws.
    return {CampaignKind::Survey, m_header.survey(), m_header.districtCode(),
            vetra::ui::toInt(m_header.edtNrideaab), m_blockEdit->text()};
}

SurveyProperty TfrmAtvcmppsc::typedProperty() const
{
    // The field order follows SurveyProperty: survey, bulletin, sequence, block, unit type text
    // and sample text.
    return {m_header.survey(), bulletinNumber(), vetra::ui::toInt(m_sequence), m_blockEdit->text(),
            cbbTpuniamo->currentText(), cbbtpexiamo->currentText()};
}

void TfrmAtvcmppsc::HabilitaCampos()
{
    // A block marked invalid is not remembered, so m_lastBlock keeps the last valid one. The
    // bulletin is always remembered before the base re-enables the fields.
    if (!m_invalidBlock)
        m_lastBlock = m_blockEdit->text();
    m_lastBulletin = m_header.edtNrideati->text();
    BulletinPlacesScreen::HabilitaCampos();
}

void TfrmAtvcmppsc::LimpaCampos()
{
    // After the base clears its fields, both combos are set to no selection, so ValidaCampos
    // refuses them until the user picks a new value.
    BulletinPlacesScreen::LimpaCampos();
    for (QComboBox *c : {cbbTpuniamo, cbbtpexiamo})
        c->setCurrentIndex(-1);
}

bool TfrmAtvcmppsc::ValidaCampos()
{
    // The checks run in screen order, and the first failure refuses with the focus on that field
    // and returns false.
    if (isBlank(m_header.edtNrideati))
        return refuse(m_header.edtNrideati, QStringLiteral("Número do Boletim Inválido."));
    if (isBlank(m_sequence))
        return refuse(m_sequence, QStringLiteral("Número de Ordem da Unidade Inspecionada Inválido."));
    // m_invalidBlock is set by the base's block check when the block is left, so a block that
    // failed there is refused here even when it is not blank.
    if (isBlank(m_blockEdit) || m_invalidBlock)
        return refuse(m_blockEdit, QStringLiteral("Número do Quarteirão Inválido."));
    if (cbbTpuniamo->currentIndex() < 0)
        return refuse(cbbTpuniamo, QStringLiteral("Tipo de Unidade Inspecionada Inválida."));
    if (cbbtpexiamo->currentIndex() < 0)
        return refuse(cbbtpexiamo, QStringLiteral("Identificador Inválido"));
    return true;
}

void TfrmAtvcmppsc::save(const std::function<void(vetra::db::Database &)> &write)
{
    // The conclusion choice, the block key and the work date are read from the screen before the
    // transaction opens, so the transaction holds only the writes.
    const bool concluding = concludes();
    const ConcludedBlock key = concludedKey();
    const QDate worked = m_header.mseDtreaati->date();
    vetra::db::Database &db = queZPDR().database();
    // If write or conclude throws, commit is never reached, and the property and the conclusion
    // are never committed one without the other.
    vetra::db::Transaction tx(db, vetra::db::Transaction::takesLocks);
    write(db);
    if (concluding)
        concluded::conclude(db, key, worked);
    tx.commit();
}

void TfrmAtvcmppsc::IncluiRegistro()
{
    if (!ValidaCampos())
        return;
    const SurveyProperty property = typedProperty();
    // When saved reports a failure, the screen stays as it is. On success the focus goes back to
    // the block for the next property.
    if (!saved([&] { save([&](vetra::db::Database &db) { SurveyProperties::insert(db, property); }); }))
        return;
    m_blockEdit->setFocus(Qt::OtherFocusReason);
    afterMode();
}

void TfrmAtvcmppsc::AlteraRegistro()
{
    if (!ValidaCampos())
        return;
    const SurveyProperty property = typedProperty();
    // shownAsRead is the state recorded by sequenceExit when the property was read.
    save([&](vetra::db::Database &db) { SurveyProperties::update(db, property, shownAsRead()); });
    HabilitaCampos();
    m_sequence->setFocus(Qt::OtherFocusReason);
    afterMode();
}

void TfrmAtvcmppsc::ExcluiRegistro()
{
    // Survey, sequence and block key are taken before the transaction. The block key is needed to
    // reopen the conclusion after the row is gone.
    vetra::db::Database &db = queZPDR().database();
    const int survey = m_header.survey();
    const int sequence = vetra::ui::toInt(m_sequence);
    const ConcludedBlock key = concludedKey();
    {
        vetra::db::Transaction tx(db);
        // A false result means the property has exams, as the message says. The transaction is
        // rolled back and the refusal lands on Atualizar.
        if (!SurveyProperties::remove(db, survey, bulletinNumber(), sequence, shownAsRead())) {
            tx.rollback();
            refuse(bitAtualizar, QStringLiteral("Unidade Inspecionada possui Exames cadastrados. Exclusão não permitida."));
            return;
        }
        // The last property of a block in the survey takes its conclusion with it.
        if (!SurveyProperties::blockWorked(db, survey, key.block))
            concluded::reopen(db, key);
        tx.commit();
    }
    LimpaCampos();
    HabilitaCampos();
}

void TfrmAtvcmppsc::ConsultaRegistro()
{
    // Consulting writes nothing. The mode is closed, the fields are re-enabled, and the focus
    // returns to the sequence for the next lookup.
    afterMode();
    HabilitaCampos();
    m_sequence->setFocus(Qt::OtherFocusReason);
}

void TfrmAtvcmppsc::handOver()
{
    // The header fields go first, then this screen's sequence, block and unit type text. The exam
    // screen reads these in its firstShown.
    LarvalBulletinInProgress &h = bulletinInProgress();
    m_header.storeHandOver(h);
    h.nrideamo = m_sequence->text();
    h.cdquactm = m_blockEdit->text();
    h.tpuniamo = cbbTpuniamo->currentText();
}

int TfrmAtvcmppsc::nextSequence()
{
    // The next sequence is numbered within the survey and the bulletin shown.
    return SurveyProperties::nextSequence(queZPDR().database(), m_header.survey(), bulletinNumber());
}

void TfrmAtvcmppsc::keyExit()
{
    // A leave of the key towards Sair or Laborat does not look the bulletin up.
    if (QApplication::focusWidget() == bitSair || QApplication::focusWidget() == bitLaborat)
        return;
    BulletinPlacesScreen::keyExit();
}

std::optional<int> TfrmAtvcmppsc::findBulletin()
{
    // The found bulletin stays in m_found for showBulletin. Only its district goes back to the
    // base, and nullopt when the number is not stored.
    m_found = SurveyBulletins::find(queZPDR().database(), m_header.survey(), bulletinNumber());
    return m_found ? std::optional<int>(m_found->district) : std::nullopt;
}

void TfrmAtvcmppsc::showBulletin()
{
    // This dereferences m_found, so it relies on findBulletin having found a bulletin first.
    m_header.show(queZPDR().database(), *m_found);
    m_lastBulletin = m_header.edtNrideati->text();
}

void TfrmAtvcmppsc::sequenceExit()
{
    if (isBlank(m_sequence)) {
        refuse(m_sequence, QStringLiteral("Número de Ordem Inválido"));
        return;
    }
    vetra::db::AsRead asRead;
    const auto property = SurveyProperties::find(queZPDR().database(), m_header.survey(), bulletinNumber(),
                                                 vetra::ui::toInt(m_sequence), &asRead);
    // The as-read state is recorded before the found check, so a missing sequence leaves the state
    // of this failed read rather than the previous property's.
    setShownAsRead(asRead);
    if (!property) {
        refuse(m_sequence, QStringLiteral("Nº de Ordem não cadastrado"));
        return;
    }
    vetra::ui::showText(m_blockEdit, property->block);
    // The stored unit type and sample texts are turned back into combo indexes.
    cbbTpuniamo->setCurrentIndex(UnitType::surveyIndexOf(property->unitType));
    cbbtpexiamo->setCurrentIndex(SampleTaken::indexOf(property->sample));
    // The concluded state of the block is shown before the base is told that a place is on screen.
    showConcluded();
    placeShown();
}
