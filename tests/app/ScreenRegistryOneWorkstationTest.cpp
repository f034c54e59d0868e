// One workstation alone (SQLite and PostgreSQL): every registered screen of the editing family that
// opens, through the registry, another window which writes rows the screen holds as read. The
// pairs are found by the walk itself: each button of the outer screen is pressed, each window it
// opens alters and adds rows as its family offers, and the database layer tells which tables that
// window wrote (vetra::db::OwnWrites); where one is the outer screen's own table, the outer screen
// then alters and saves its row, and deletes it: each says its own message, and nothing is told
// about another user. The program's own writes are never another user's change.

#include "DemoTwoWorkstations.h"
#include "RegisteredScreens.h"
#include "support/RowChangedRefusal.h"
#include "support/uitest.h"

#include "app/AllScreens.h"
#include "framework/MasterDetailScreen.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "platform/db/OwnWrites.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/Screen.h"

#include <QAction>
#include <QDate>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QToolBar>

#include <iostream>

namespace registry_one_workstation {

using vetra::db::Database;
using vetra::db::Query;
using vetra::framework::MasterDetailScreen;
using Action = vetra::ui::DatasetActions::Action;
using vetra::test::Agreeing;
using vetra::test::kRowChangedText;

class RegisteredScreensOneWorkstation : public vetra::test::DemoTwoWorkstations
{
};

// Rows the walk needs that the demo lacks, for the user of district 2000 in the demo's operation:
// a spraying bulletin with a house (its header, and the houses' editor over it).
const QStringList seeds{
    QStringLiteral("insert into intercorrencia (id_intercorrencia, nome_intercorrencia, status) select 1, "
                   "'SEM INTERCORRENCIA', 'ATIVO' where not exists (select 1 from intercorrencia where id_intercorrencia = 1)"),
    QStringLiteral("delete from zk740052 where numbole = 1 and nridedis = 2000"),
    QStringLiteral("delete from zk740051 where numbole = 1 and nridedis = 2000"),
    QStringLiteral("insert into zk740051 (numbole, num_idto_oper, nridedis, areabrg, datborr, agesani, numsupe, catbole, "
                   "id_Borrifacao_Categoria, id_intercorrencia, numsitu, numdigi, datdigi) "
                   "select 1, :operation, 2000, 201, :today, 2002, 2004, 'DE', id_Borrifacao_Categoria, 1, 0, 2001, :today "
                   "from Borrifacao_Categoria where nome like 'DE %'"),
    QStringLiteral("insert into zk740052 (seqbole, numbole, num_idto_oper, nridedis, numquat, nomprop, deslogr, numende, "
                   "SituacaoBoletim, quacarg, proutil, uniborr, numdigi, datdigi) values ('A', 1, :operation, 2000, "
                   "'0001', 'JOSE DA SILVA', 'DAS FLORES', 10, 0, 1.5, 'DELTAMETRINA - SC', 2, 2001, :today)"),
};

void logInAndSeed(Database &db)
{
    vetra::test::logIn(2001, vetra::test::scalar(db, QStringLiteral("select nmauxsan from zk740006 where cdauxsan = 2001")).toString(),
                       QStringLiteral("2000"), QStringLiteral("2000 - DISTRITO"), QStringLiteral("OPE"));
    vetra::framework::Session &s = vetra::framework::session();
    s.vNumInca = s.vNumInca2 = s.vNumInca3 = vetra::test::scalar(db, QStringLiteral("select min(numinca) from zk740040")).toString();
    s.vNumIdtoOper = s.vNumIdtoOper2 = s.vNumIdtoOper3
        = vetra::test::scalar(db, QStringLiteral("select min(NUM_IDTO_OPER) from zk740050")).toString();
    for (const QString &sql : seeds) {
        QVariantMap values;
        if (sql.contains(QLatin1String(":operation")))
            values.insert(QStringLiteral("operation"), s.vNumIdtoOper.toInt());
        if (sql.contains(QLatin1String(":today")))
            values.insert(QStringLiteral("today"), QDate::currentDate());
        vetra::test::execSql(db, sql, values);
    }
}

// The action as the user reaches it: its tool button when shown, else the action; an error goes to
// the error box as from any click.
void run(QWidget *screen, QAction *action)
{
    for (QToolBar *bar : screen->findChildren<QToolBar *>()) {
        QWidget *button = bar->widgetForAction(action);
        if (button && button->isVisible() && button->isEnabled()) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    try {
        action->trigger();
    } catch (const std::exception &e) {
        vetra::ui::Application::showError(e, screen);
    }
}

// Lists the rows as the user does (Atualizar); false when none is listed.
bool listRows(MasterDetailScreen &screen)
{
    QAction *refresh = screen.datasetActions().action(Action::Refresh);
    if (refresh->isEnabled())
        run(&screen, refresh);
    return screen.qryPrincipal().isOpen() && !screen.qryPrincipal().isEmpty();
}

// What the family offers to write in a window: a new row saved (its checks may refuse the empty
// one, which is then dropped) and the first listed row altered and saved.
void insertAndAlter(MasterDetailScreen &screen)
{
    vetra::ui::DatasetActions &actions = screen.datasetActions();
    if (actions.action(Action::New)->isEnabled()) {
        run(&screen, actions.action(Action::New));
        run(&screen, actions.action(Action::Post));
        if (screen.qryPrincipal().isEditing())
            run(&screen, actions.action(Action::Cancel));
    }
    if (!listRows(screen))
        return;
    screen.qryPrincipal().first();
    if (!actions.action(Action::Edit)->isEnabled())
        return;
    run(&screen, actions.action(Action::Edit));
    run(&screen, actions.action(Action::Post));
    if (screen.qryPrincipal().isEditing())
        run(&screen, actions.action(Action::Cancel));
}

// The buttons of a screen that are its own, not the family's: those that may open another window.
QList<QObject *> ownButtons(MasterDetailScreen &screen)
{
    QSet<QAction *> family;
    for (Action a : {Action::New, Action::Edit, Action::Delete, Action::Refresh, Action::Post, Action::Cancel, Action::First,
                     Action::Prior, Action::Next, Action::Last})
        family << screen.datasetActions().action(a);
    family << screen.actFechar();
    QList<QObject *> buttons;
    for (QAction *a : screen.findChildren<QAction *>()) {
        if (!family.contains(a) && a->isEnabled() && !a->isSeparator() && !a->menu())
            buttons << a;
    }
    for (QPushButton *b : screen.findChildren<QPushButton *>()) {
        if (b->isVisible() && b->isEnabled())
            buttons << b;
    }
    return buttons;
}

TEST_P(RegisteredScreensOneWorkstation, TheProgramsOwnWritesAreNeverAnotherUsersChange)
{
    vetra::framework::ScreenRegistry real;
    vetra::app::registerAllScreens(real);
    const QStringList classes = real.screenClasses();

    // Every window opened from a screen goes through this: the walk writes in it as its family
    // offers, and notes the tables its writers wrote.
    QPointer<QWidget> outer;
    QSet<QString> writtenByInner;
    QString innerClass;
    for (const QString &screenClass : classes) {
        vetra::framework::screens().add(screenClass, [&, screenClass](QWidget *parent, const vetra::framework::ScreenRegistry::Prepare &prepare) {
            if (!outer || !parent || parent->window() != outer.data()) {
                real.open(screenClass, parent, prepare);
                return;
            }
            innerClass = screenClass;
            const vetra::db::OwnWrites::Listener seen([&](const vetra::db::OwnWrites::Write &w) {
                if (w.alias.compare(db().alias(), Qt::CaseInsensitive) == 0)
                    writtenByInner << w.table;
            });
            real.open(screenClass, parent, prepare);
        });
    }

    QStringList pairs, faults;
    for (const QString &screenClass : classes) {
        logInAndSeed(db());
        // A screen the district's user may not open shows nothing, and is no outer screen.
        const vetra::test::ModalWatch opened(
            [&](QWidget *shown) {
                auto *screen = qobject_cast<MasterDetailScreen *>(shown);
                if (!screen)
                    return;
                {
                    const vetra::test::Declining no;
                    if (!listRows(*screen))
                        return;
                }
                const QString held = screen->table().name.toLower();
                outer = screen;
                for (QObject *button : ownButtons(*screen)) {
                    if (!screen->isVisible() || !screen->qryPrincipal().isOpen() || screen->qryPrincipal().isEmpty())
                        break;
                    writtenByInner.clear();
                    innerClass.clear();
                    {
                        const vetra::test::Declining no;
                        // The window the button opens through the registry writes as its family
                        // offers; any other (a report, a file dialog) is closed unseen.
                        const vetra::test::ModalWatch windows([&](QWidget *window) {
                            auto *inner = qobject_cast<MasterDetailScreen *>(window);
                            if (inner && !innerClass.isEmpty() && innerClass == QLatin1String(window->metaObject()->className())) {
                                const Agreeing yes;
                                insertAndAlter(*inner);
                                inner->qryPrincipal().cancel();
                            }
                            for (vetra::ui::FieldHooks *hooks : window->findChildren<vetra::ui::FieldHooks *>())
                                hooks->clear();
                            if (auto *dialog = qobject_cast<QDialog *>(window))
                                dialog->reject();
                            else
                                window->close();
                        });
                        if (auto *action = qobject_cast<QAction *>(button))
                            run(screen, action);
                        else if (auto *push = qobject_cast<QPushButton *>(button); push->isVisible() && push->isEnabled())
                            QTest::mouseClick(push, Qt::LeftButton);
                    }
                    if (innerClass.isEmpty() || !writtenByInner.contains(held))
                        continue;
                    const QString pair = screenClass + QStringLiteral(" > ") + innerClass;
                    if (pairs.contains(pair))
                        continue;
                    pairs << pair;
                    // The outer screen alters and saves its row, then deletes it.
                    Agreeing boxes;
                    vetra::ui::DatasetActions &actions = screen->datasetActions();
                    run(screen, actions.action(Action::Edit));
                    run(screen, actions.action(Action::Post));
                    if (boxes.texts.contains(kRowChangedText) || screen->qryPrincipal().isEditing() || boxes.texts.isEmpty())
                        faults << pair + QStringLiteral(": Gravar said ") + boxes.texts.join(QStringLiteral(" / "));
                    screen->qryPrincipal().cancel();
                    boxes.texts.clear();
                    run(screen, actions.action(Action::Delete));
                    const QStringList afterQuestion = boxes.texts.mid(1);
                    if (boxes.texts.contains(kRowChangedText) || afterQuestion.isEmpty())
                        faults << pair + QStringLiteral(": Excluir said ") + boxes.texts.join(QStringLiteral(" / "));
                    break;
                }
                outer = nullptr;
                for (vetra::ui::FieldHooks *hooks : shown->findChildren<vetra::ui::FieldHooks *>())
                    hooks->clear();
                screen->qryPrincipal().cancel();
            },
            1);
        real.open(screenClass, nullptr);
    }
    // The registry as the program has it again.
    vetra::app::registerAllScreens(vetra::framework::screens());

    // The header of the spraying bulletin, whose houses stamp it, is one of them.
    EXPECT_TRUE(pairs.contains(QStringLiteral("TfrmBorrifaCabecalho > TfrmBorrifaItens"))) << pairs.join(u'\n').toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    std::cout << "pairs walked:\n  " << pairs.join(QStringLiteral("\n  ")).toStdString() << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Engines, RegisteredScreensOneWorkstation, vetra::test::allEngines(), vetra::test::engineName);

} // namespace registry_one_workstation
