#pragma once
// The screens that list rows and act on the one picked: the action refuses when no row is
// picked, may ask first, acts on the row, lists again and tells how it went. Members that act on
// what their form holds (a team found by its code, counts typed in) run the same sequence
// without a picked row: their checks, the question, the act, the figures again, the message.
// An act that changes or deletes the picked row hands its writer the row as listed
// (vetra::db::AsRead::fromCurrentRow(row, columns)); a refusal because another user changed it
// reaches the error box as its own warning.

#include "platform/ui/Screen.h"

#include <functional>

namespace vetra::db {
class Query;
}

namespace vetra::framework {

class PickActionScreen : public vetra::ui::Screen
{
    Q_OBJECT

public:
    using vetra::ui::Screen::Screen;

    // How a message is shown; the members keep the icons their users know.
    enum class Notice { Info, Warning, Error, OkQuestion, YesQuestion };
    // The buttons of a question: Yes and No, or OK and Cancel (Cancel the default).
    enum class Answers { YesNo, OkCancel };

    // What came of acting on a row: done or refused, and what to tell.
    struct Outcome
    {
        bool done = false;
        QString message;
        Notice as = Notice::Warning;
        // The list is read again; false keeps it as listed (a failure that changed nothing).
        bool relist = true;
        // Form actions: what follows the message (the counts emptied, the dialog closed, a
        // refusal on its field). An empty message tells nothing.
        std::function<void()> afterTelling;
    };

    struct Action
    {
        // Told when no row is picked: the list is closed or empty, or the row fails picks. Empty:
        // nothing is told.
        QString notFound;
        Notice notFoundAs = Notice::Warning;
        // More a row must have to count as picked (a key set, a code in use); none for any row.
        std::function<bool(vetra::db::Query &row)> picks;
        // A refusal of the picked row before anything is asked (empty: none); the list is read again
        // unless relistOnRefusal is false.
        std::function<QString(vetra::db::Query &row)> refusal;
        bool relistOnRefusal = true;
        // The question asked first (none: nothing is asked); Yes (or OK) goes on.
        std::function<QString(vetra::db::Query &row)> question;
        // Ask before looking for a row rather than after.
        bool askBeforePicking = false;
        // A No still lists again.
        bool reloadOnNo = false;
        std::function<Outcome(vetra::db::Query &row)> act;
        Answers answers = Answers::YesNo;
    };

    // An action on the form rather than on a picked row.
    struct FormAction
    {
        // The checks in order; false when one refused (and told so), which ends the action.
        std::function<bool()> checks;
        // The question asked after the checks (none: nothing is asked); Yes (or OK) goes on.
        std::function<QString()> question;
        std::function<Outcome()> act;
        Answers answers = Answers::YesNo;
    };

    // Run after each action that was done (the calling screen's figures).
    void setOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }

protected:
    // The list whose current row is the picked one; members with form actions only have none.
    virtual vetra::db::Query &pickList();
    // Lists the rows (or the figures) again after an action.
    virtual void reload() = 0;

    // The whole sequence of one action button.
    void runAction(const Action &action);
    void runFormAction(const FormAction &action);

    void notify(const QString &text, Notice as);
    // True when the user goes on: Yes, or OK.
    bool ask(const QString &text, Answers answers);

private:
    std::function<void()> m_onChange;
};

} // namespace vetra::framework
