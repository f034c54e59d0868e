#include "larval/bulletin_parts/BulletinPlacesScreen.h"

#include "framework/Session.h"
#include "larval/bulletin_parts/BlockConclusion.h"
#include "larval/bulletin_parts/Fields.h"
#include "larval/records/bulletins/LarvalCommon.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/MessageService.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace vetra::larval {

BulletinPlacesScreen::BulletinPlacesScreen(int formNumber, const QString &caption, QWidget *parent)
    : ModeButtonScreen(formNumber, caption, parent)
{
}

BlockConclusion *BulletinPlacesScreen::makeBlock(QWidget *parent, const BlockConclusion::Texts &texts)
{
    return new BlockConclusion(
        parent, texts, [this]() -> vetra::db::Database & { return queZPDR().database(); },
        [this] { return concludedKey(); }, [this](QWidget *field, const QString &message) { refuse(field, message); });
}

void BulletinPlacesScreen::HabilitaCampos()
{
    keyEdit()->setEnabled(true);
    m_sequence->setEnabled(!isMode("i"));
    for (QWidget *w : std::as_const(m_typedFields))
        w->setEnabled(isTyping());
    for (QPushButton *b : {bitAtualizar, bitCancelar, bitFinalizar})
        b->setEnabled(true);
    keyEdit()->setFocus(Qt::OtherFocusReason);
}

QString BulletinPlacesScreen::keyText(const QLineEdit *edit) const
{
    return m_trimmedKeys ? edit->text().trimmed() : edit->text();
}

void BulletinPlacesScreen::keyExit()
{
    QLineEdit *key = keyEdit();
    if (isBlank(key)) {
        refuse(key, QStringLiteral("Número do Boletim Inválido"));
        return;
    }
    if (keyText(key) != m_lastBulletin) {
        m_block->lastBlock.clear();
        const std::optional<int> district = findBulletin();
        if (!district) {
            refuse(key, QStringLiteral("Número do Boletim não Cadastrado"));
            return;
        }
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
    m_sequence->setText(QString::number(nextSequence()));
    m_block->block->setFocus(Qt::OtherFocusReason);
}

void BulletinPlacesScreen::LimpaCampos()
{
    if (!isMode("i"))
        m_sequence->clear();
    if (!isMode("i") || m_block->invalid)
        m_block->block->clear();
    m_block->cbbConcluiu->setCurrentIndex(-1);
}

void BulletinPlacesScreen::placeShown()
{
    m_sequence->setEnabled(false);
    if (isMode("e") || isMode("c")) {
        keyEdit()->setEnabled(false);
        bitAtualizar->setFocus(Qt::OtherFocusReason);
    } else {
        m_block->block->setFocus(Qt::OtherFocusReason);
    }
}

void BulletinPlacesScreen::afterMode()
{
    if (isTyping() && m_block->concludes())
        m_block->block->clear();
    if (isMode("i"))
        m_sequence->setText(QString::number(nextSequence()));
    if (!isMode("e"))
        handOver();
    m_lastBulletin = keyText(keyEdit());
    m_block->lastBlock = keyText(m_block->block);
    LimpaCampos();
}

bool BulletinPlacesScreen::saved(const std::function<void()> &save)
{
    try {
        save();
    } catch (const vetra::db::DbError &) {
        vetra::ui::messages().error(QStringLiteral("Erro ao gravar!"), this);
        return false;
    }
    return true;
}

} // namespace vetra::larval
