/*
 * Shared behaviour of the bulletin place screens: the block and its conclusion answer, the key
 * exit that loads a bulletin, and enabling and clearing fields by mode. After a save it proposes
 * the next sequence and hands the bulletin over. Subclasses supply the lookups through the pure
 * virtuals, and the mode string from vModo() steers each step. makeBlock() and setPlaceFields()
 * must run before the leave hooks or HabilitaCampos() use the block, answer and sequence fields.
 * m_lastBulletin and m_lastBlock, recorded in afterMode(), let the next key and block exits skip
 * reloading what was just used.
 */
#include "larval/bulletin_parts/BulletinPlacesScreen.h"

#include "framework/Session.h"
#include "larval/bulletin_parts/Fields.h"
#include "larval/records/bulletins/LarvalCommon.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/MessageService.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace vetra::larval {

namespace {

// Index of "Sim" as makeBlock() adds the items; "Não" follows at 1.
constexpr int answeredYes = 0;

} // namespace

BulletinPlacesScreen::BulletinPlacesScreen(int formNumber, const QString &caption, QWidget *parent)
    : ModeButtonScreen(formNumber, caption, parent)
{
}

void BulletinPlacesScreen::makeBlock(QWidget *parent, const QString &blockName, const QString &blockMissing,
                                     const QString &reopenQuestion)
{
    m_blockEdit = namedField<QLineEdit>(parent, blockName);
    cbbConcluiu = namedField<QComboBox>(parent, QStringLiteral("cbbConcluiu"));
    cbbConcluiu->addItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    m_blockMissing = blockMissing;
    m_reopenQuestion = reopenQuestion;
}

void BulletinPlacesScreen::checkBlockOnLeave(const QList<QWidget *> &blockNotTowards,
                                             const QList<QWidget *> &answerNotTowards)
{
    onLeave(m_blockEdit, [this] { blockExit(); return true; }, blockNotTowards);
    onLeave(cbbConcluiu, [this] { return blockAnswered(); }, answerNotTowards);
}

bool BulletinPlacesScreen::blockAnswered()
{
    // Only -1, meaning nothing chosen, is refused; the result then comes from refuse().
    return cbbConcluiu->currentIndex() >= 0
        || refuse(cbbConcluiu, QStringLiteral("Selecione uma opção para o campo \"Concluiu Quarteirão\"."));
}

bool BulletinPlacesScreen::concludes() const
{
    return cbbConcluiu->currentIndex() == answeredYes;
}

void BulletinPlacesScreen::showConcluded()
{
    // Uses the key as the screen holds it now, so the block and area must be shown first.
    cbbConcluiu->setCurrentIndex(concluded::find(queZPDR().database(), concludedKey()) ? answeredYes : 1);
}

void BulletinPlacesScreen::blockExit()
{
    if (isBlank(m_blockEdit)) {
        refuse(m_blockEdit, m_blockMissing);
        return;
    }
    vetra::ui::showText(m_blockEdit, paddedBlock(m_blockEdit->text()));
    // The comparison runs after padding, so a block equal to the last accepted one skips the
    // lookup; keyExit() clears m_lastBlock for a new bulletin.
    if (m_blockEdit->text() == m_lastBlock)
        return;
    vetra::db::Database &db = queZPDR().database();
    const ConcludedBlock key = concludedKey();
    if (!concluded::find(db, key)) {
        // A block neither concluded nor in the register is invalid; a registered, unconcluded one
        // passes and resets the flag.
        m_invalidBlock = !concluded::inRegister(db, key.area, key.block);
        if (m_invalidBlock) {
            if (m_refusalForgetsLast)
                m_lastBlock.clear();
            refuse(m_blockEdit, QStringLiteral("Nº do Quarteirão não Cadastrado nesta Área de Abrangência"));
        }
        return;
    }
    // Declining keeps the block closed and moves the focus away from OK, so the place cannot be
    // saved with it.
    if (vetra::ui::messages().confirm(m_reopenQuestion, this))
        concluded::reopen(db, key);
    else
        (m_keepClosedFocus ? m_keepClosedFocus : m_blockEdit)->setFocus(Qt::OtherFocusReason);
}

void BulletinPlacesScreen::setPlaceFields(QLineEdit *key, const QList<QWidget *> &typed,
                                          const QList<QWidget *> &others, QWidget *fieldsWidget)
{
    m_typedFields = typed;
    // The sequence comes first, ahead of the typed fields and then the others.
    setFields(key, QList<QWidget *>{m_sequence} + typed + others, fieldsWidget);
}

void BulletinPlacesScreen::HabilitaCampos()
{
    keyEdit()->setEnabled(true);
    // In insert the sequence is proposed by nextSequence(), so only the other modes let it be
    // typed.
    m_sequence->setEnabled(!isMode("i"));
    for (QWidget *w : std::as_const(m_typedFields))
        w->setEnabled(isTyping());
    for (QPushButton *b : {bitAtualizar, bitCancelar, bitFinalizar})
        b->setEnabled(true);
    keyEdit()->setFocus(Qt::OtherFocusReason);
}

QString BulletinPlacesScreen::keyText(const QLineEdit *edit) const
{
    // With m_trimmedKeys, "12 " and "12" count as the same bulletin or block.
    return m_trimmedKeys ? edit->text().trimmed() : edit->text();
}

void BulletinPlacesScreen::keyExit()
{
    QLineEdit *key = keyEdit();
    if (isBlank(key)) {
        refuse(key, QStringLiteral("Número do Boletim Inválido"));
        return;
    }
    // A new bulletin forgets the last block, so its first block is looked up even when it equals
    // the previous one.
    if (keyText(key) != m_lastBulletin) {
        m_lastBlock.clear();
        const std::optional<int> district = findBulletin();
        if (!district) {
            refuse(key, QStringLiteral("Número do Boletim não Cadastrado"));
            return;
        }
        // A bulletin of another district also disables OK and empties the key before it is
        // refused.
        if (!ownsDistrict(vetra::framework::session(), *district)) {
            bitAtualizar->setEnabled(false);
            key->clear();
            refuse(key, QStringLiteral("Boletim não Pertence ao Distrito Sanitário"));
            return;
        }
        bitAtualizar->setEnabled(true);
        showBulletin();
    }
    bulletinReady();
    if (!isMode("i")) {
        m_sequence->setFocus(Qt::OtherFocusReason);
        return;
    }
    // In insert, when nextSequence() returns 4, the sequence shows "4" and the focus skips it to
    // the block.
    vetra::ui::showText(m_sequence, QString::number(nextSequence()));
    m_blockEdit->setFocus(Qt::OtherFocusReason);
}

void BulletinPlacesScreen::LimpaCampos()
{
    // In insert the sequence and a valid block are kept for the next place; an invalid block is
    // always emptied.
    if (!isMode("i"))
        m_sequence->clear();
    if (!isMode("i") || m_invalidBlock)
        m_blockEdit->clear();
    // -1 leaves the answer unset, so blockAnswered() refuses it until one is chosen.
    cbbConcluiu->setCurrentIndex(-1);
}

void BulletinPlacesScreen::placeShown()
{
    m_sequence->setEnabled(false);
    // In "e" and "c" the key is locked so the shown place stays the one acted on.
    if (isMode("e") || isMode("c")) {
        keyEdit()->setEnabled(false);
        bitAtualizar->setFocus(Qt::OtherFocusReason);
    } else {
        m_blockEdit->setFocus(Qt::OtherFocusReason);
    }
}

void BulletinPlacesScreen::afterMode()
{
    // A block just concluded by this save is emptied so it is not proposed for the next place.
    if (isTyping() && concludes())
        m_blockEdit->clear();
    if (isMode("i"))
        vetra::ui::showText(m_sequence, QString::number(nextSequence()));
    // In mode "e" nothing is handed over.
    if (!isMode("e"))
        handOver();
    // Taken before LimpaCampos(); when the block was emptied just above, m_lastBlock becomes empty
    // and the next block is looked up.
    m_lastBulletin = keyText(keyEdit());
    m_lastBlock = keyText(m_blockEdit);
    LimpaCampos();
}

bool BulletinPlacesScreen::saved(const std::function<void()> &save)
{
    // Only DbError is caught here; any other exception reaches the caller.
    try {
        save();
    } catch (const vetra::db::DbError &e) {
        vetra::ui::messages().error(vetra::db::saveFailureText(e, QStringLiteral("Erro ao gravar!")), this);
        return false;
    }
    return true;
}

} // namespace vetra::larval
