/*
 * A bulletin place's block edit and its "Concluiu Quarteirão" answer, both created on the parent
 * widget and driven by callbacks. The database and key callbacks are called on each lookup, so
 * they follow whatever campaign and area the screen shows at that moment. Refusals go back through
 * the screen's own refuse callback. The checks run only once checkOnLeave() has attached them.
 */
#include "larval/bulletin_parts/BlockConclusion.h"

#include "platform/ui/MessageService.h"
#include "platform/ui/Screen.h"

#include <QComboBox>
#include <QLineEdit>

namespace vetra::larval {

namespace {

// Index of "Sim" as the constructor adds the items; "Não" follows at 1.
constexpr int answeredYes = 0;

} // namespace

BlockConclusion::BlockConclusion(QWidget *parent, const Texts &texts, std::function<vetra::db::Database &()> database,
                                 std::function<ConcludedBlock()> key, Refuse refuse)
    : QObject(parent)
    , block(new QLineEdit(parent))
    , cbbConcluiu(new QComboBox(parent))
    , m_texts(texts)
    , m_database(std::move(database))
    , m_key(std::move(key))
    , m_refuse(std::move(refuse))
{
    block->setObjectName(texts.blockName);
    cbbConcluiu->setObjectName(QStringLiteral("cbbConcluiu"));
    cbbConcluiu->addItems({QStringLiteral("Sim"), QStringLiteral("Não")});
}

void BlockConclusion::checkOnLeave(const QList<QWidget *> &blockNotTowards, const QList<QWidget *> &answerNotTowards)
{
    vetra::ui::FieldHooks &hooks = vetra::ui::FieldHooks::of(this);
    hooks.onLeave(block, [this] { blockExit(); return true; }, blockNotTowards);
    hooks.onLeave(cbbConcluiu, [this] { return answered(); }, answerNotTowards);
}

bool BlockConclusion::answered()
{
    // Only -1, meaning no item chosen, is refused.
    if (cbbConcluiu->currentIndex() >= 0)
        return true;
    m_refuse(cbbConcluiu, QStringLiteral("Selecione uma opção para o campo \"Concluiu Quarteirão\"."));
    return false;
}

bool BlockConclusion::concludes() const
{
    return cbbConcluiu->currentIndex() == answeredYes;
}

void BlockConclusion::showConcluded()
{
    // The lookup uses the key as the screen holds it now, so it must be called once the block and
    // area are shown.
    cbbConcluiu->setCurrentIndex(concluded::find(m_database(), m_key()) ? answeredYes : 1);
}

void BlockConclusion::blockExit()
{
    if (block->text().trimmed().isEmpty()) {
        m_refuse(block, m_texts.blockMissing);
        return;
    }
    // The block is padded before the comparison, so re-entering the last accepted block, padded or
    // not, skips the lookup.
    block->setText(paddedBlock(block->text()));
    if (block->text() == lastBlock)
        return;
    vetra::db::Database &db = m_database();
    const ConcludedBlock key = m_key();
    if (!concluded::find(db, key)) {
        // A block that is neither concluded nor registered is invalid; a registered, unconcluded
        // one passes and resets the flag.
        invalid = !concluded::inRegister(db, key.area, key.block);
        if (invalid) {
            if (refusalForgetsLast)
                lastBlock.clear();
            m_refuse(block, QStringLiteral("Nº do Quarteirão não Cadastrado nesta Área de Abrangência"));
        }
        return;
    }
    // Declining to reopen keeps the block closed and puts the focus back, so the user has to
    // change the block to go on.
    if (vetra::ui::messages().confirm(m_texts.reopenQuestion, block->window()))
        concluded::reopen(db, key);
    else
        (keepClosedFocus ? keepClosedFocus : block)->setFocus(Qt::OtherFocusReason);
}

} // namespace vetra::larval
