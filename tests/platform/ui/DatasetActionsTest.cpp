/*
 * Checks DatasetActions, which gives a query ten QActions: their names, texts and shortcuts, which
 * ones are enabled in each query state, the default work each does when triggered, handlers that
 * replace a default, rights that hold an action back, a switch that stops following the state,
 * shortcuts and refresh failures in a shown window, and what tool bar buttons tell assistive
 * tools. Each test takes the fixture's animal query, builds DatasetActions on it, then drives the
 * query or triggers actions and reads the result. enabledNames turns the enabled set into one
 * string, so one comparison checks all ten actions.
 */
#include "support/Keyboard.h"
#include "DataAwareTest.h"

#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbNavigator.h"
#include "support/MessageRecorder.h"

#include <QAccessible>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace vetra::ui;
using vetra::db::Query;
using Action = DatasetActions::Action;

namespace {

using DatasetActionsTest = vetra::test::DataAwareTest;

// This order fixes the order of names in enabledNames, so every expected string below lists
// actions as New, Edit, Delete, Refresh, Post, Cancel, First, Prior, Next, Last; the same set
// written in another order fails to compare.
const Action allActions[] = {Action::New,    Action::Edit,  Action::Delete, Action::Refresh, Action::Post,
                             Action::Cancel, Action::First, Action::Prior,  Action::Next,    Action::Last};

// The enabled actions by their object names, in the order above.
QString enabledNames(const DatasetActions &actions)
{
    // Names are joined with single spaces; with nothing enabled the result is empty, which
    // compares equal both to "" and to QString() in the expectations.
    QStringList names;
    for (Action a : allActions) {
        if (actions.action(a)->isEnabled())
            names << actions.action(a)->objectName();
    }
    return names.join(QLatin1Char(' '));
}

// Each action must also be found by its object name among the DatasetActions' children, so
// findChild returns the same object as action().
TEST_F(DatasetActionsTest, NamesTextsAndShortcuts)
{
    auto q = animals();
    DatasetActions actions(*q);
    struct Expected
    {
        Action action;
        const char *name;
        const char *text;
        QKeySequence shortcut;
    };
    // Post, Cancel and the four moves expect an empty QKeySequence, that is, no shortcut at all.
    const Expected expected[] = {
        {Action::New, "actNovo", "Novo", QKeySequence(Qt::Key_Insert)},
        {Action::Edit, "actAlterar", "Alterar", QKeySequence(Qt::Key_F2)},
        {Action::Delete, "actExcluir", "Excluir", QKeySequence(Qt::CTRL | Qt::Key_Delete)},
        {Action::Refresh, "actAtualizar", "Atualizar", QKeySequence(Qt::Key_F5)},
        {Action::Post, "actGravar", "Gravar", {}},
        {Action::Cancel, "actCancelar", "Cancelar", {}},
        {Action::First, "actPrimeiro", "Primeiro", {}},
        {Action::Prior, "actAnterior", "Anterior", {}},
        {Action::Next, "actProximo", "Próximo", {}},
        {Action::Last, "actUltimo", "Último", {}},
    };
    for (const Expected &e : expected) {
        SCOPED_TRACE(e.name);
        QAction *a = actions.action(e.action);
        EXPECT_EQ(a->objectName(), QString::fromLatin1(e.name));
        // Próximo and Último hold accented letters written as UTF-8 in the source, hence fromUtf8
        // for texts, while object names are plain Latin-1.
        EXPECT_EQ(a->text(), QString::fromUtf8(e.text));
        EXPECT_EQ(a->shortcut(), e.shortcut);
        EXPECT_FALSE(a->toolTip().isEmpty());
        EXPECT_EQ(actions.findChild<QAction *>(QString::fromLatin1(e.name)), a);
    }
}

// Each case builds its own query and DatasetActions and only then moves the query, so the enabled
// set has to follow state changes made after construction.
TEST_F(DatasetActionsTest, EnableByTheQueryState)
{
    struct Case
    {
        const char *state;
        std::function<void(Query &)> reach;
        const char *enabled;
    };
    // Worked cases: an open empty query enables only Novo, Alterar and Atualizar; on the first of
    // three rows Primeiro and Anterior are off; while inserting or editing Alterar and the moves
    // are off and Gravar and Cancelar on; appending into an empty query also leaves Excluir off.
    const Case cases[] = {
        {"closed", [](Query &) {}, ""},
        {"open, empty",
         [](Query &q) {
             q.setSql(QStringLiteral("select * from Animal where Cod < 0"));
             q.open();
         },
         "actNovo actAlterar actAtualizar"},
        {"open, first row", [](Query &q) { q.open(); }, "actNovo actAlterar actExcluir actAtualizar actProximo actUltimo"},
        {"open, middle row",
         [](Query &q) {
             q.open();
             q.next();
         },
         "actNovo actAlterar actExcluir actAtualizar actPrimeiro actAnterior actProximo actUltimo"},
        {"open, last row",
         [](Query &q) {
             q.open();
             q.last();
         },
         "actNovo actAlterar actExcluir actAtualizar actPrimeiro actAnterior"},
        {"inserting",
         [](Query &q) {
             q.open();
             q.insert();
         },
         "actNovo actExcluir actAtualizar actGravar actCancelar"},
        {"inserting into an empty query",
         [](Query &q) {
             q.setSql(QStringLiteral("select * from Animal where Cod < 0"));
             q.open();
             q.append();
         },
         "actNovo actAtualizar actGravar actCancelar"},
        {"editing",
         [](Query &q) {
             q.open();
             q.next();
             q.edit();
         },
         "actNovo actExcluir actAtualizar actGravar actCancelar"},
        {"edited, then cancelled",
         [](Query &q) {
             q.open();
             q.next();
             q.edit();
             q.cancel();
         },
         "actNovo actAlterar actExcluir actAtualizar actPrimeiro actAnterior actProximo actUltimo"},
        {"edited, then posted",
         [](Query &q) {
             q.open();
             q.next();
             q.edit();
             q.post();
         },
         "actNovo actAlterar actExcluir actAtualizar actPrimeiro actAnterior actProximo actUltimo"},
        {"closed again",
         [](Query &q) {
             // Closing straight from Edit must leave nothing enabled, as for a query never opened.
             q.open();
             q.edit();
             q.close();
         },
         ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.state);
        // A fresh query per case is needed because some cases replace its SQL with one that
        // returns no rows.
        auto q = animals();
        DatasetActions actions(*q);
        c.reach(*q);
        EXPECT_EQ(enabledNames(actions), QString::fromLatin1(c.enabled));
    }
}

TEST_F(DatasetActionsTest, DefaultOperationsWithoutHandlers)
{
    auto q = animals();
    auto *nome = add<DbEdit>(QStringLiteral("edtNome"));
    nome->bind(*q, QStringLiteral("Nome"));
    DatasetActions actions(*q);
    showForm();
    q->open();
    // run asserts the action is enabled before triggering it, so each step also checks that the
    // state rule let it through; the ASSERT only leaves the lambda.
    auto run = [&](Action a) {
        ASSERT_TRUE(actions.action(a)->isEnabled());
        actions.action(a)->trigger();
    };

    run(Action::Next);
    EXPECT_EQ(q->row(), 1);
    run(Action::Last);
    run(Action::Prior);
    run(Action::First);
    EXPECT_EQ(q->row(), 0);
    EXPECT_FALSE(actions.action(Action::Prior)->isEnabled());
    run(Action::Next);
    // Prior moves from row 1 back to row 0, yet Prior stays enabled, as the next run asserts; only
    // a prior made on the first row turns it off, so enabling goes by the query's flag, not its
    // row number.
    run(Action::Prior);
    EXPECT_EQ(q->row(), 0);
    // prior() on the first row sets bof without a signal; the actions still see it.
    run(Action::Prior);
    EXPECT_FALSE(actions.action(Action::Prior)->isEnabled());

    run(Action::Edit);
    EXPECT_EQ(q->state(), Query::State::Edit);
    nome->setFocus(Qt::OtherFocusReason);
    nome->selectAll();
    vetra::test::type(nome, "BOB");
    // Cancel drops the typed BOB: the control shows the stored REX again.
    run(Action::Cancel);
    EXPECT_EQ(nome->text(), QStringLiteral("REX"));

    run(Action::New);
    EXPECT_EQ(q->state(), Query::State::Insert);
    // No control is bound to Cod, the key, so it is set on the field directly; Nome comes from
    // typing into the bound edit.
    q->field(QStringLiteral("Cod")).setValue(9);
    vetra::test::type(nome, "NOVO");
    run(Action::Post);
    // The posted row is counted but not yet written: after Refresh the table still has only the
    // setup's three rows.
    EXPECT_EQ(q->recordCount(), 4);
    EXPECT_EQ(nome->text(), QStringLiteral("NOVO"));

    // The new row went in before REX; TROVÃO is last.
    run(Action::Last);
    // Deleting TROVÃO, the last row, leaves MIAU, the row before it, current.
    run(Action::Delete);
    EXPECT_EQ(q->recordCount(), 3);
    EXPECT_EQ(nome->text(), QStringLiteral("MIAU"));
    EXPECT_TRUE(q->hasPendingUpdates());
    // Refresh reads the table again: the pending changes are gone.
    run(Action::Refresh);
    EXPECT_FALSE(q->hasPendingUpdates());
    EXPECT_EQ(q->recordCount(), 3);
    EXPECT_EQ(nome->text(), QStringLiteral("REX"));
}

TEST_F(DatasetActionsTest, TheScreensHandlerRunsInsteadOfTheDefault)
{
    auto q = animals();
    DatasetActions actions(*q);
    q->open();
    QStringList ran;
    // These handlers only record their names, so the defaults never run: the query stays in Browse
    // with three rows.
    actions.setHandler(Action::New, [&] { ran << QStringLiteral("novo"); });
    actions.setHandler(Action::Delete, [&] { ran << QStringLiteral("excluir"); });
    actions.setHandler(Action::Refresh, [&] {
        ran << QStringLiteral("atualizar");
        // runDefault lets a handler do the action's usual work itself; here it reopens the query,
        // which is why the row goes back to 0 after next().
        actions.runDefault(Action::Refresh);
    });
    actions.action(Action::New)->trigger();
    actions.action(Action::Delete)->trigger();
    EXPECT_EQ(q->state(), Query::State::Browse);
    EXPECT_EQ(q->recordCount(), 3);

    q->next();
    actions.action(Action::Refresh)->trigger();
    EXPECT_EQ(q->row(), 0); // reopened by the default the handler chose to run

    // An edit action still does its default; cleared handlers give the default back.
    actions.action(Action::Edit)->trigger();
    EXPECT_EQ(q->state(), Query::State::Edit);
    // An empty function clears the handler, so New inserts by default again.
    actions.setHandler(Action::New, {});
    actions.action(Action::New)->trigger();
    EXPECT_EQ(q->state(), Query::State::Insert);
    EXPECT_EQ(ran, (QStringList{QStringLiteral("novo"), QStringLiteral("excluir"), QStringLiteral("atualizar")}));
}

TEST_F(DatasetActionsTest, ADisallowedActionStaysDisabledAcrossStates)
{
    auto q = animals();
    DatasetActions actions(*q);
    bool ran = false;
    actions.setHandler(Action::Edit, [&] { ran = true; });
    // Edit is held back even though it has a handler; triggering a disabled QAction does nothing,
    // so the handler must not run in any step.
    actions.setAllowed(Action::Edit, false);
    actions.setAllowed(Action::Delete, false);

    // The steps go through browsing, inserting, cancelling and reopening, and in each New stays on
    // while only the two disallowed actions are held back.
    const std::function<void()> steps[] = {
        [&] { q->open(); },
        [&] { q->next(); },
        [&] { q->insert(); },
        [&] { q->cancel(); },
        [&] { q->last(); },
        [&] { q->open(); },
    };
    for (const auto &step : steps) {
        step();
        EXPECT_FALSE(actions.action(Action::Edit)->isEnabled());
        EXPECT_FALSE(actions.action(Action::Delete)->isEnabled());
        EXPECT_TRUE(actions.action(Action::New)->isEnabled());
        actions.action(Action::Edit)->trigger();
    }
    EXPECT_FALSE(ran);
    EXPECT_FALSE(actions.isAllowed(Action::Edit));

    // With the query browsing again, allowing Edit enables it at once, and the trigger reaches the
    // handler rather than the default.
    actions.setAllowed(Action::Edit, true);
    EXPECT_TRUE(actions.action(Action::Edit)->isEnabled());
    actions.action(Action::Edit)->trigger();
    EXPECT_TRUE(ran);
    // Allowed again, the state rule still decides.
    q->edit();
    EXPECT_FALSE(actions.action(Action::Edit)->isEnabled());
}

// A tool bar never bound to its query: every action stays enabled whatever the state, and only
// the rights still hold one back, except the moves while a row is being inserted or edited;
// bound again, the state rule decides once more.
TEST_F(DatasetActionsTest, ActionsThatDoNotFollowTheStateAreHeldOnlyByTheRights)
{
    auto q = animals();
    DatasetActions actions(*q);
    actions.setAllowed(Action::Delete, false);
    // Set after the rights, so Excluir stays off in every step while the other actions no longer
    // follow the state.
    actions.setFollowsState(false);
    struct Step
    {
        const char *name;
        std::function<void()> reach;
        const char *enabled;
    };
    const Step steps[] = {
        {"closed", [] {}, "actNovo actAlterar actAtualizar actGravar actCancelar actPrimeiro actAnterior actProximo actUltimo"},
        {"open", [&] { q->open(); },
         "actNovo actAlterar actAtualizar actGravar actCancelar actPrimeiro actAnterior actProximo actUltimo"},
        {"inserting", [&] { q->insert(); }, "actNovo actAlterar actAtualizar actGravar actCancelar"},
        {"cancelled", [&] { q->cancel(); },
         "actNovo actAlterar actAtualizar actGravar actCancelar actPrimeiro actAnterior actProximo actUltimo"},
        {"editing", [&] { q->edit(); }, "actNovo actAlterar actAtualizar actGravar actCancelar"},
        {"posted, on the last row",
         [&] {
             // Posting returns to Browse and last() puts the query on its last row, which the
             // checks after the loop rely on.
             q->post();
             q->last();
         },
         "actNovo actAlterar actAtualizar actGravar actCancelar actPrimeiro actAnterior actProximo actUltimo"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.reach();
        EXPECT_EQ(enabledNames(actions), QString::fromLatin1(step.enabled));
    }
    // Turning the switch back on recomputes at once on the last browsed row: Gravar and Próximo go
    // off while Alterar stays on, with no further state change needed.
    actions.setFollowsState(true);
    EXPECT_FALSE(actions.action(Action::Post)->isEnabled());
    EXPECT_FALSE(actions.action(Action::Next)->isEnabled());
    EXPECT_TRUE(actions.action(Action::Edit)->isEnabled());
}

TEST_F(DatasetActionsTest, ShortcutsWorkOnTheScreen)
{
    auto q = animals();
    auto *nome = add<DbEdit>(QStringLiteral("edtNome"));
    nome->bind(*q, QStringLiteral("Nome"));
    DatasetActions actions(*q);
    QWidget *form = showForm();
    // Adding the actions to the shown window lets their shortcuts reach them while the edit inside
    // it has focus.
    form->addActions(actions.actions());
    q->open();
    nome->setFocus(Qt::OtherFocusReason);

    vetra::test::press(nome, Qt::Key_F2);
    EXPECT_EQ(q->state(), Query::State::Edit);
    vetra::test::type(nome, "X");
    // F5 while editing takes the query back to Browse and the typed X is gone: the control shows
    // REX, the value before the edit.
    vetra::test::press(nome, Qt::Key_F5);
    EXPECT_EQ(q->state(), Query::State::Browse);
    EXPECT_EQ(nome->text(), QStringLiteral("REX"));
}

// A refresh that fails (here the table is gone for a while, as a lost server makes every
// statement fail) leaves the query closed: Atualizar stays offered, and once the table is back
// it brings the rows, the other actions and the navigator back in the same window.
TEST_F(DatasetActionsTest, AFailedRefreshKeepsRefreshOfferedUntilItWorksAgain)
{
    // The recorder collects the messages raised during the test, so errors from a failed refresh
    // can be counted.
    vetra::test::MessageRecorder messages;
    auto q = animals();
    auto *nome = add<DbEdit>(QStringLiteral("edtNome"));
    nome->bind(*q, QStringLiteral("Nome"));
    auto *navigator = add<DbNavigator>(QStringLiteral("navAnimais"));
    navigator->bind(*q);
    DatasetActions actions(*q);
    QWidget *form = showForm();
    form->addActions(actions.actions());
    q->open();
    q->next();
    const QString onARow = QStringLiteral("actNovo actAlterar actExcluir actAtualizar actPrimeiro actAnterior actProximo actUltimo");
    ASSERT_EQ(enabledNames(actions), onARow);

    db().execDirect(QStringLiteral("ALTER TABLE Animal RENAME TO AnimalFora"));
    vetra::test::press(nome, Qt::Key_F5);
    // Through the shortcut the failure arrives as exactly one error message; on a mismatch every
    // recorded text is printed.
    EXPECT_EQ(messages.texts(MessageService::Kind::Error).size(), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_FALSE(q->isOpen());
    EXPECT_TRUE(q->lastOpenFailed());
    // After a failed reopen the query is closed with lastOpenFailed set, and unlike a query never
    // opened it still offers Atualizar; the navigator's buttons are off.
    EXPECT_EQ(enabledNames(actions), QStringLiteral("actAtualizar"));
    for (auto which : {DbNavigator::Button::First, DbNavigator::Button::Next})
        EXPECT_FALSE(navigator->button(which)->isEnabled());

    // Still failing: still offered.
    messages.clear();
    vetra::test::press(nome, Qt::Key_F5);
    EXPECT_EQ(messages.texts(MessageService::Kind::Error).size(), 1);
    EXPECT_EQ(enabledNames(actions), QStringLiteral("actAtualizar"));

    db().execDirect(QStringLiteral("ALTER TABLE AnimalFora RENAME TO Animal"));
    messages.clear();
    // With the table back, F5 reopens without any message on the first row, so the first-row set
    // returns, without Primeiro and Anterior.
    vetra::test::press(nome, Qt::Key_F5);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    ASSERT_TRUE(q->isOpen());
    EXPECT_FALSE(q->lastOpenFailed());
    EXPECT_EQ(q->recordCount(), 3);
    EXPECT_EQ(nome->text(), QStringLiteral("REX"));
    EXPECT_EQ(enabledNames(actions), QStringLiteral("actNovo actAlterar actExcluir actAtualizar actProximo actUltimo"));
    EXPECT_TRUE(navigator->button(DbNavigator::Button::Next)->isEnabled());

    // A query closed on purpose offers nothing, whatever failed before.
    db().execDirect(QStringLiteral("ALTER TABLE Animal RENAME TO AnimalFora"));
    // Called directly, open() throws instead of reporting a message, and that failure alone offers
    // Atualizar again.
    EXPECT_ANY_THROW(q->open());
    EXPECT_EQ(enabledNames(actions), QStringLiteral("actAtualizar"));
    q->close();
    EXPECT_EQ(enabledNames(actions), QString());
    db().execDirect(QStringLiteral("ALTER TABLE AnimalFora RENAME TO Animal"));
}

TEST_F(DatasetActionsTest, ToolBarButtonsTellAssistiveToolsTheirShortcuts)
{
    auto q = animals();
    DatasetActions actions(*q);
    auto *bar = add<QToolBar>(QStringLiteral("ToolBar1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addActions(actions.actions());
    // The ampersand marks a mnemonic; the accessible name is expected without it. Being checkable,
    // the button must report a CheckBox role and a toggle action.
    auto *search = new QAction(QStringLiteral("&Pesquisar"), bar);
    search->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_P), QKeySequence(Qt::Key_F3)});
    search->setCheckable(true);
    bar->addAction(search);
    // A button that runs its action or opens a menu of others beside it.
    auto *print = new QAction(QStringLiteral("Imprimir"), bar);
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    auto *printMenu = new QMenu(bar);
    printMenu->addAction(QStringLiteral("Relação"));
    print->setMenu(printMenu);
    bar->addAction(print);
    // widgetForAction gives the QToolButton made for print; MenuButtonPopup splits it into a part
    // that runs the action and an arrow that opens the menu, which the cases expect as the
    // ButtonMenu role and a showMenu action.
    qobject_cast<QToolButton *>(bar->widgetForAction(print))->setPopupMode(QToolButton::MenuButtonPopup);
    showForm();
    q->open();

    struct Case
    {
        QAction *action;
        QString name;
        QAccessible::Role role;
        QString actionName; // what pressing the button is called
        // Shortcuts are reported as text, one entry per shortcut: Insert as "Ins", Ctrl with
        // Delete as "Ctrl+Del", and an action with none as an empty list.
        QStringList keys;
    };
    const QString press = QAccessibleActionInterface::pressAction();
    const Case cases[] = {
        {actions.action(Action::New), QStringLiteral("Novo"), QAccessible::PushButton, press, {QStringLiteral("Ins")}},
        {actions.action(Action::Delete), QStringLiteral("Excluir"), QAccessible::PushButton, press,
         {QStringLiteral("Ctrl+Del")}},
        {actions.action(Action::Refresh), QStringLiteral("Atualizar"), QAccessible::PushButton, press,
         {QStringLiteral("F5")}},
        {actions.action(Action::Next), QStringLiteral("Próximo"), QAccessible::PushButton, press, {}},
        {search, QStringLiteral("Pesquisar"), QAccessible::CheckBox, QAccessibleActionInterface::toggleAction(),
         {QStringLiteral("Ctrl+P"), QStringLiteral("F3")}},
        {print, QStringLiteral("Imprimir"), QAccessible::ButtonMenu, press, {QStringLiteral("Ctrl+I")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        QWidget *button = bar->widgetForAction(c.action);
        ASSERT_NE(button, nullptr);
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->text(QAccessible::Name), c.name);
        EXPECT_EQ(face->role(), c.role);
        QAccessibleActionInterface *acting = face->actionInterface();
        ASSERT_NE(acting, nullptr);
        ASSERT_TRUE(acting->actionNames().contains(c.actionName)) << acting->actionNames().join(u',').toStdString();
        EXPECT_EQ(acting->keyBindingsForAction(c.actionName), c.keys);
        // Key bindings belong only to the press or toggle action; setFocus must list none.
        EXPECT_EQ(acting->keyBindingsForAction(QAccessibleActionInterface::setFocusAction()), QStringList{});
    }

    QAccessibleInterface *printing = QAccessible::queryAccessibleInterface(bar->widgetForAction(print));
    EXPECT_TRUE(printing->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    EXPECT_TRUE(printing->state().hasPopup);
    ASSERT_EQ(printing->childCount(), 1);
    EXPECT_EQ(printing->child(0)->object(), printMenu);

    // Pressed through its interface, the button runs its action.
    QAccessibleInterface *refresh = QAccessible::queryAccessibleInterface(bar->widgetForAction(actions.action(Action::Refresh)));
    // The query is put in Edit first, so pressing the refresh button through its interface can be
    // seen to bring it back to Browse.
    q->edit();
    ASSERT_EQ(q->state(), Query::State::Edit);
    refresh->actionInterface()->doAction(press);
    EXPECT_EQ(q->state(), Query::State::Browse);
    QAccessibleInterface *searching = QAccessible::queryAccessibleInterface(bar->widgetForAction(search));
    // Toggling through the interface checks the QAction itself, and the button then reports the
    // checked state.
    searching->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(search->isChecked());
    EXPECT_TRUE(searching->state().checked);
}

} // namespace
