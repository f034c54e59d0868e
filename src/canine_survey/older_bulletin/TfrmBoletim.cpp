/*
 * Screen 029's behaviour on top of the mode-button family: the constructor wraps an
 * OlderBulletinHeader as the screen's fields and wires its three buttons, and the family's
 * routines are overridden to open and close the sample and protocol buttons as well. The key exit
 * looks the typed number up in queZPDR, shows a found bulletin and keeps its as-read row, which an
 * alteration or deletion passes on while the same number is still shown. Inclusion writes under
 * vNumInca2 and then opens the sample screen for the new number. Alteration passes the header's
 * pending sample and protocol changes. Deletion stops while a protocol is attached and no
 * detachment is pending. Sair lists the district's bulletins without samples before closing.
 */
#include "canine_survey/older_bulletin/TfrmBoletim.h"

#include "canine_survey/older_bulletin/OlderBulletinHeader.h"
#include "canine_survey/older_samples/OlderSampleBulletin.h"
#include "canine_survey/printing/TfrmResumoBoletim.h"
#include "canine_survey/records/bulletin/OlderBulletin.h"
#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FieldValues.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

using vetra::canine_survey::BulletinKey;
using vetra::canine_survey::OlderBulletin;
using vetra::canine_survey::OlderBulletinHeader;
using vetra::db::Query;
using vetra::framework::session;
using vetra::ui::messages;

namespace {

// Used as the fallback text for saveFailureText, and as the message when a deletion returns
// without deleting and without throwing.
const QString sqlError = QStringLiteral("Erro na Execução do Comando SQL");

// The family's buttons under this screen's names, without Ajuda.
vetra::framework::ModeButtonScreen::StandardDecl boletimLook()
{
    // Only names and captions are set here; the mode buttons take no caption, and ajudaShown false
    // leaves the help button out.
    vetra::framework::ModeButtonScreen::StandardDecl d;
    d.incluir.name = QStringLiteral("btnIncluir");
    d.alterar.name = QStringLiteral("btnAlterar");
    d.consultar.name = QStringLiteral("btnConsultar");
    d.excluir.name = QStringLiteral("btnExcluir");
    d.sair.name = QStringLiteral("btnSair");
    d.ok = {QStringLiteral("btnOk"), QStringLiteral("&Ok")};
    d.cancelar = {QStringLiteral("btnCancelar"), QStringLiteral("&Cancelar")};
    d.finalizar = {QStringLiteral("btnFinalizar"), QStringLiteral("&Finalizar")};
    d.ajudaShown = false;
    return d;
}

} // namespace

TfrmBoletim::TfrmBoletim(QWidget *parent)
    : ModeButtonScreen(formTag, QStringLiteral("029 - Inquérito Canino - Boletim Diário"), boletimLook(), parent)
    , m_qryAuxuliar(std::make_unique<Query>(QStringLiteral("Vetra_ZPDR")))
{
    setObjectName(QStringLiteral("frmBoletim"));
    m_qryAuxuliar->setObjectName(QStringLiteral("qryAuxuliar"));
    queZPDR().setObjectName(QStringLiteral("queZPDR"));

    // The header reads the open mode and refuses fields through these callbacks, so its checks
    // follow the screen's current mode without holding the screen itself.
    m_header = new OlderBulletinHeader(
        m_qryAuxuliar->database(), [this] { return vModo(); },
        [this](QWidget *field, const QString &message) { return refuse(field, message); }, this);
    setFields(m_header->txtBoletim, m_header->dataFields(), m_header);
    // Two panels: firstShown writes the inquiry into panel 0 and the regional into panel 1.
    layout()->addWidget(createStatusBar(QStringLiteral("StatusBar1"), 2));
    connect(m_header->btnamostra, &QPushButton::clicked, this, &TfrmBoletim::btnamostraClick);
    // The older protocol screen takes nothing but the session.
    connect(m_header->SpeedButton1, &QPushButton::clicked, this,
            [this] { vetra::framework::screens().open(QStringLiteral("TfrmDistritoProtocolo"), this); });
    connect(m_header->SpeedButton2, &QPushButton::clicked, this, &TfrmBoletim::SpeedButton2Click);
    resize(640, 560);

    // The family's handlers run first; these add what this screen does on top. OK takes the
    // mode's caption.
    for (QPushButton *mode : {bitIncluir, bitAlterar, bitConsultar, bitExcluir})
        onModeButton(mode, [this, mode] { showModeOpened(mode->text()); });
    // After Cancelar or Finalizar, the header empties the sub-code and shows its caption and edit
    // again for the category still chosen.
    for (QPushButton *closing : {bitCancelar, bitFinalizar})
        connect(closing, &QPushButton::clicked, m_header, &OlderBulletinHeader::showCodeCaption);
    // The family's connection would close the dialog at once. It is replaced so that btnSairClick
    // can first warn about bulletins without samples and then reject.
    disconnect(bitSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(bitSair, &QPushButton::clicked, this, &TfrmBoletim::btnSairClick);
}

TfrmBoletim::~TfrmBoletim() = default;

void TfrmBoletim::firstShown()
{
    m_header->fillLists();
    setStatusPanel(0, QStringLiteral("Inquérito Canino Nº") + session().vNumInca2 + QStringLiteral(":")
                          + session().vDescInca2);
    setStatusPanel(1, session().vRegional);
}

// ---- The family's routines ------------------------------------------------------------------------

void TfrmBoletim::HabilitaCampos()
{
    ModeButtonScreen::HabilitaCampos();
    // The delivery date opens only while the situation is not at index 1. The sample button opens
    // only in modes "a" and "c".
    m_header->txtdtentrega->setEnabled(m_header->txtsitboletimc->currentIndex() != 1);
    m_header->btnamostra->setEnabled(vModo() == QLatin1String("a") || vModo() == QLatin1String("c"));
}

void TfrmBoletim::DesabilitaCampos()
{
    ModeButtonScreen::DesabilitaCampos();
    m_header->btnamostra->setEnabled(false);
}

void TfrmBoletim::HabilitaBotoes()
{
    ModeButtonScreen::HabilitaBotoes();
    // The protocol button returns with the family's buttons; showModeOpened closes it again once a
    // mode is open.
    m_header->SpeedButton1->setEnabled(true);
}

void TfrmBoletim::showModeOpened(const QString &okCaption)
{
    m_header->SpeedButton1->setEnabled(false);
    bitAtualizar->setText(okCaption);
    // In mode "i" the sub-code is left as it is; every other mode refreshes its caption.
    if (vModo() != QLatin1String("i"))
        m_header->showCodeCaption();
    keyEdit()->setFocus(Qt::OtherFocusReason);
}

void TfrmBoletim::setLocked(bool locked)
{
    // This serves both to lock a bulletin sent to the laboratory and, from LimpaCampos, to unlock
    // again. On unlocking, the sample button follows the same mode rule as in HabilitaCampos.
    bitAtualizar->setEnabled(!locked);
    for (QWidget *field : dataFields())
        field->setEnabled(!locked);
    m_header->btnamostra->setEnabled(!locked && (vModo() == QLatin1String("a") || vModo() == QLatin1String("c")));
}

void TfrmBoletim::LimpaCampos()
{
    ModeButtonScreen::LimpaCampos();
    m_header->clear();
    // Clearing always unlocks, so a locked bulletin does not leave OK and the fields closed for
    // the next number.
    setLocked(false);
    keyEdit()->setEnabled(true);
    keyEdit()->setFocus(Qt::OtherFocusReason);
}

bool TfrmBoletim::ValidaCampos()
{
    return m_header->validate();
}

// ---- Reading a bulletin -----------------------------------------------------------------------------

void TfrmBoletim::selectByKey(Query &q)
{
    // The look-up keys the number under vNumInca. Inclusion and the new key of an alteration use
    // vNumInca2, and deletion uses vNumInca3.
    OlderBulletin::selectByKey(q, m_header->keyOf(session().vNumInca));
}

void TfrmBoletim::showRecord(Query &q)
{
    m_header->showRecord(q);
}

void TfrmBoletim::keyExit()
{
    // With no number typed, nothing is looked up and the fields keep what they had.
    if (keyEdit()->text().trimmed().isEmpty())
        return;
    Query &q = queZPDR();
    q.close();
    q.clear();
    selectByKey(q);
    q.open();
    const bool found = !q.isEmpty();
    const bool inserting = vModo() == QLatin1String("i");
    // There are four cases. Found and not inserting goes on to show the row. Found while inserting
    // is refused and only the number is cleared. Not found outside insertion is refused and every
    // field is cleared. Not found while inserting returns silently, so the user can type the new
    // bulletin.
    if (!found || inserting) {
        q.close();
        // A new number must be free, any other must be stored.
        if (found == inserting) {
            refuse(keyEdit(), found ? QStringLiteral("Boletim já Cadastrado na Base de Dados")
                                    : QStringLiteral("Boletim não Cadastrado na Base de Dados"));
            if (found)
                keyEdit()->clear();
            else
                LimpaCampos();
        }
        return;
    }
    // Sample deletion and protocol detachment pending for the previous bulletin must not be
    // applied to this one.
    m_header->dropPending();
    // Sent to the laboratory: only the supervisor who opened the session may change it.
    const bool locked = !q.field(QStringLiteral("codlab")).asVariant().toString().trimmed().isEmpty()
                        && session().vNomeLiberador.trimmed().isEmpty();
    if (locked)
        messages().warning(QStringLiteral("Boletim encaminhado ao KOLVA - Não será possível excluir ou alterar o registro"),
                           this);
    m_shownNumber = keyEdit()->text().trimmed();
    // This is captured before showRecord, while the query still stands on the found row, and it
    // survives the query's close; bulletinAsRead hands it to alteration and deletion.
    const vetra::db::AsRead asRead = vetra::db::AsRead::fromCurrentRow(q, q.fieldNames());
    showRecord(q);
    // A window opened from here that writes the bulletin (its protocol) has it read again.
    setShownAsRead(asRead, ReadAgain::ByKey);
    q.close();
    // The lock comes after the row is shown, so the stored values stay visible with OK and the
    // fields closed.
    if (locked)
        setLocked(true);
}

// ---- OK -----------------------------------------------------------------------------------------------

vetra::db::AsRead TfrmBoletim::bulletinAsRead() const
{
    // For example, with bulletin 12 shown and the key retyped as 13, the row read belongs to 12,
    // so an empty AsRead is passed instead.
    return keyEdit()->text().trimmed() == m_shownNumber ? shownAsRead() : vetra::db::AsRead();
}

void TfrmBoletim::IncluiRegistro()
{
    // When the header's checks fail, it has already refused the field, and nothing is written.
    if (!m_header->readyToSave())
        return;
    // A ConversionError from typedFields is thrown outside the try, so the DbError handler never
    // catches it.
    const vetra::canine_survey::OlderBulletinFields typed = m_header->typedFields();
    try {
        OlderBulletin::insert(queZPDR().database(), m_header->keyOf(session().vNumInca2), typed);
    } catch (const vetra::db::DbError &e) {
        messages().warning(vetra::db::saveFailureText(e, sqlError), this);
        return;
    }
    // The number is read before the key is cleared, so the sample screen opens for the bulletin
    // just inserted.
    const int number = keyEdit()->text().trimmed().toInt();
    keyEdit()->clear();
    openSampleScreen(number);
}

void TfrmBoletim::AlteraRegistro()
{
    if (!m_header->readyToSave())
        return;
    // Read before the statement's own failures are caught: a date that is no day goes to the
    // error box, not to the database's message.
    const vetra::canine_survey::OlderBulletinFields typed = m_header->typedFields();
    try {
        // The new key is read under vNumInca2 and the key to change under vNumInca, together with
        // the header's pending sample deletion and protocol detachment.
        OlderBulletin::alter(queZPDR().database(), m_header->keyOf(session().vNumInca2), typed,
                             m_header->keyOf(session().vNumInca), m_header->deleteSamples(),
                             m_header->detachProtocol(), vetra::canine_survey::DeletionActor::fromSession(),
                             bulletinAsRead());
    } catch (const vetra::db::DbError &e) {
        messages().warning(vetra::db::saveFailureText(e, sqlError), this);
        keyEdit()->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The pending changes are dropped only after a successful write; after a failure they stay for
    // the next OK.
    m_header->dropPending();
    info(QStringLiteral("Registro alterado com sucesso!"));
    keyEdit()->setFocus(Qt::OtherFocusReason);
}

void TfrmBoletim::ExcluiRegistro()
{
    if (!ValidaCampos() || !messages().confirm(QStringLiteral("Deseja Excluir o Registro Selecionado?"), this))
        return;
    const BulletinKey key = m_header->keyOf(session().vNumInca3);
    // The protocol is read under the same vNumInca3 key that remove receives.
    const QVariant numproto = OlderBulletin::protocolOf(queZPDR().database(), key);
    // Detachment is pending only after a new delivery date on a protocolled bulletin. Without it,
    // an attached protocol blocks the deletion and its number is shown.
    if (!numproto.isNull() && !m_header->detachProtocol()) {
        info(QStringLiteral("Para efetuar esta operação você deverá primeiro excluir o protocolo nº ")
             + numproto.toString() + QStringLiteral(" ."));
        return;
    }
    vetra::canine_survey::DeletionOutcome outcome;
    QString told;
    try {
        outcome = OlderBulletin::remove(queZPDR().database(), key, !numproto.isNull(),
                                        vetra::canine_survey::DeletionActor::fromSession(), bulletinAsRead());
        told = outcome.deleted ? QStringLiteral("Operação realizada com sucesso!") : sqlError;
    } catch (const vetra::db::DbError &e) {
        // A row-changed DbError is folded into the outcome, so the thrown and returned cases share
        // the check below.
        outcome.rowChanged = e.isRowChanged();
        told = vetra::db::saveFailureText(e, sqlError);
    }
    if (outcome.rowChanged) {
        // Nothing was deleted: the bulletin stays on screen for the user to read.
        messages().warning(vetra::db::DbError::rowChangedText(), this);
        return;
    }
    // Success and the other failures alike end with the screen cleared after the message.
    messages().warning(told, this);
    LimpaCampos();
    keyEdit()->setFocus(Qt::OtherFocusReason);
}

// ---- Other buttons --------------------------------------------------------------------------------

void TfrmBoletim::openSampleScreen(int number)
{
    // The sample screen receives the key (vNumInca2, the district and the number), the category's
    // first two characters, the situation index as text, the material and the area.
    const vetra::canine_survey::OlderSampleBulletin bulletin{
        {session().vNumInca2.trimmed().toInt(), OlderBulletinHeader::district(), number},
        m_header->txtcategoriac->currentText().left(2), QString::number(m_header->txtsitboletimc->currentIndex()),
        m_header->material(), m_header->txtArea->text().trimmed()};
    vetra::framework::screens().open(QStringLiteral("TfrmSequencias"), this,
                                     [&](QWidget *screen) { vetra::framework::handOver(screen, bulletin); });
}

void TfrmBoletim::btnamostraClick()
{
    if (keyEdit()->text().trimmed().isEmpty()) {
        // This refusal is given as a warning, unlike the refusals made through the header.
        refuse(keyEdit(), QStringLiteral("Selecione um Boletim para Digitar o Código da Amostra"), Refusal::Warning);
        return;
    }
    openSampleScreen(keyEdit()->text().trimmed().toInt());
    keyEdit()->setFocus(Qt::OtherFocusReason);
}

void TfrmBoletim::SpeedButton2Click()
{
    if (keyEdit()->text().trimmed().isEmpty()) {
        refuse(keyEdit(), QStringLiteral("Boletim incorreto"));
        return;
    }
    // The summary is modal, keyed on the typed number.
    TfrmResumoBoletim summary(vetra::ui::toInt(keyEdit()), this);
    summary.exec();
}

void TfrmBoletim::btnSairClick()
{
    // Bulletins of the district without any sample, the last read first.
    QString list;
    const QStringList numbers =
        OlderBulletin::withoutSamples(m_qryAuxuliar->database(), session().vNridedis.trimmed().toInt());
    // Each number is put in front of the ones before it, so the list reads in the reverse of
    // withoutSamples' order.
    for (const QString &number : numbers)
        list = number + QStringLiteral(", ") + list;
    if (!numbers.isEmpty())
        info(QStringLiteral("Cadastre a seqüência ou exclua os boletins:\"") + list.chopped(1) + QStringLiteral("\" "));
    // The screen closes whether or not the list was shown.
    reject();
}
