/*
 * Runs the sequence behind a screen's action buttons, either on the picked row of a list or on the
 * form: checks, an optional question, the act, a relist through the member's reload(), the change
 * callback and a message. Every message and question goes through the shared message service, over
 * this screen. Only members whose actions need a row override pickList(); the base throws, so
 * runAction on a screen without a list ends in an exception.
 */
#include "framework/PickActionScreen.h"

#include "platform/db/Query.h"
#include "platform/ui/MessageService.h"

#include <stdexcept>

namespace vetra::framework {

using vetra::ui::messages;

// Each notice kind maps to one message-service call; the two question kinds offer a single button,
// so their answer is not read.
void PickActionScreen::notify(const QString &text, Notice as)
{
    switch (as) {
    case Notice::Info:
        messages().info(text, this);
        break;
    case Notice::Warning:
        messages().warning(text, this);
        break;
    case Notice::Error:
        messages().error(text, this);
        break;
    case Notice::OkQuestion:
        messages().question(text, QMessageBox::Ok, QMessageBox::Ok, this);
        break;
    case Notice::YesQuestion:
        messages().question(text, QMessageBox::Yes, QMessageBox::Yes, this);
        break;
    }
}

bool PickActionScreen::ask(const QString &text, Answers answers)
{
    if (answers == Answers::YesNo)
        return messages().confirm(text, this);
    // Cancel is the default button, so only an explicit OK makes this true.
    return messages().question(text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, this)
           == QMessageBox::Ok;
}

vetra::db::Query &PickActionScreen::pickList()
{
    throw std::logic_error("a screen without a list ran a row action");
}

void PickActionScreen::runAction(const Action &action)
{
    vetra::db::Query &list = pickList();
    // True when there is no question, or when the user answered Yes or OK; askBeforePicking
    // decides whether it is called before or after the row checks, and only one of the two calls
    // runs.
    auto asked = [&] { return !action.question || ask(action.question(list), action.answers); };
    if (action.askBeforePicking && !asked())
        return;
    // A closed or empty list, or a current row that picks rejects, counts as no row picked;
    // notFound is told only when it is set.
    if (!list.isOpen() || list.isEmpty() || (action.picks && !action.picks(list))) {
        if (!action.notFound.isEmpty())
            notify(action.notFound, action.notFoundAs);
        return;
    }
    if (action.refusal) {
        const QString refused = action.refusal(list);
        if (!refused.isEmpty()) {
            notify(refused, action.notFoundAs);
            if (action.relistOnRefusal)
                reload();
            return;
        }
    }
    // When the question comes after picking, a No ends the action; the list is read again only
    // when reloadOnNo is set.
    if (!action.askBeforePicking && !asked()) {
        if (action.reloadOnNo)
            reload();
        return;
    }
    const Outcome outcome = action.act(list);
    // The list is read again either way, unless the outcome says otherwise: a refusal may come
    // from a row changed elsewhere.
    if (outcome.relist)
        reload();
    if (outcome.done && m_onChange)
        m_onChange();
    notify(outcome.message, outcome.as);
}

void PickActionScreen::runFormAction(const FormAction &action)
{
    if (action.checks && !action.checks())
        return;
    if (action.question && !ask(action.question(), action.answers))
        return;
    const Outcome outcome = action.act();
    if (outcome.relist)
        reload();
    if (outcome.done && m_onChange)
        m_onChange();
    if (!outcome.message.isEmpty())
        notify(outcome.message, outcome.as);
    if (outcome.afterTelling)
        outcome.afterTelling();
}

} // namespace vetra::framework
