// One workstation alone (SQLite and PostgreSQL): every registered screen of the editing family that
// opens, through the registry, another window which writes rows the screen holds as read. The
// pairs are found by the walk itself: each button of the outer screen is pressed, each window it
// opens alters and adds rows as its family offers, and the database layer tells which tables that
// window wrote (vetra::db::OwnWrites); where one is the outer screen's own table, the outer screen
// then alters and saves its row, and deletes it: each says its own message, and nothing is told
// about another user. The program's own writes are never another user's change.
// The same for the mode-button family, each screen opened and its row reached as its case says
// (ModeButtonCases.h): its own buttons are pressed while the row is shown and while no mode is
// open, and where the window a button opens writes the screen's table, the screen alters and saves
// its row, then deletes it.

#include "DemoTwoWorkstations.h"
#include "ModeButtonCases.h"
#include "RegisteredScreens.h"
#include "support/IntakeWidgets.h"
#include "support/RowChangedRefusal.h"
#include "support/uitest.h"

#include "app/AllScreens.h"
#include "framework/MasterDetailScreen.h"
#include "framework/ModeButtonScreen.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "platform/db/DbError.h"
#include "platform/db/FieldValue.h"
#include "platform/db/OwnWrites.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/Screen.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QDate>
#include <QDialog>
#include <QHash>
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
using vetra::test::run;
using vetra::test::kRowChangedText;
using vetra::test::Declining;
using vetra::framework::ModeButtonScreen;
namespace mbc = vetra::test::mode_button_cases;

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

// Closes a window opened from the walked screen without its fields' checks.
void closeUnchecked(QWidget *window)
{
    for (vetra::ui::FieldHooks *hooks : window->findChildren<vetra::ui::FieldHooks *>())
        hooks->clear();
    if (auto *dialog = qobject_cast<QDialog *>(window))
        dialog->reject();
    else
        window->close();
}

// One of the screen's own buttons, as the user presses it.
void pressButton(MasterDetailScreen &screen, QObject *button)
{
    if (auto *action = qobject_cast<QAction *>(button))
        run(&screen, action);
    else if (auto *push = qobject_cast<QPushButton *>(button); push->isVisible() && push->isEnabled())
        QTest::mouseClick(push, Qt::LeftButton);
}

// A pair found by the walk: the screen, still open, and the window one of its own buttons opened,
// which wrote the screen's table. listedAll: the screen opened on every row of its table (not on
// none or a filtered list).
struct Pair
{
    MasterDetailScreen &screen;
    QObject *button;
    QString innerClass;
    bool listedAll;
};

// The walk: every registered screen of the editing family, opened by the district's user over the
// seeded demo, lists its rows and presses each of its own buttons; the window a button opens
// through the registry writes as its family offers, and the database layer tells which tables it
// wrote (vetra::db::OwnWrites). onPair runs once for each pair where that window wrote the screen's
// own table. The pairs, as "screen > window".
QStringList walkInnerWindows(Database &db, const std::function<void(const Pair &pair)> &onPair)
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
                if (w.alias.compare(db.alias(), Qt::CaseInsensitive) == 0)
                    writtenByInner << w.table;
            });
            real.open(screenClass, parent, prepare);
        });
    }

    QStringList pairs;
    for (const QString &screenClass : classes) {
        logInAndSeed(db);
        // A screen the district's user may not open shows nothing, and is no outer screen.
        const vetra::test::ModalWatch opened(
            [&](QWidget *shown) {
                auto *screen = qobject_cast<MasterDetailScreen *>(shown);
                if (!screen)
                    return;
                const QString held = screen->table().name.toLower();
                const bool listedAll = screen->qryPrincipal().isOpen()
                                       && screen->qryPrincipal().recordCount()
                                              >= vetra::test::scalar(db, QStringLiteral("select count(*) from ") + held).toInt();
                {
                    const vetra::test::Declining no;
                    if (!listRows(*screen))
                        return;
                }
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
                            closeUnchecked(window);
                        });
                        pressButton(*screen, button);
                    }
                    if (innerClass.isEmpty() || !writtenByInner.contains(held))
                        continue;
                    const QString pair = screenClass + QStringLiteral(" > ") + innerClass;
                    if (pairs.contains(pair))
                        continue;
                    pairs << pair;
                    onPair({*screen, button, innerClass, listedAll});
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
    return pairs;
}

TEST_P(RegisteredScreensOneWorkstation, TheProgramsOwnWritesAreNeverAnotherUsersChange)
{
    QStringList faults;
    const QStringList pairs = walkInnerWindows(db(), [&](const Pair &p) {
        const QString pair = QString::fromLatin1(p.screen.metaObject()->className()) + QStringLiteral(" > ") + p.innerClass;
        MasterDetailScreen *screen = &p.screen;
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
    });

    // The header of the spraying bulletin, whose houses stamp it, is one of them.
    EXPECT_TRUE(pairs.contains(QStringLiteral("TfrmBorrifaCabecalho > TfrmBorrifaItens"))) << pairs.join(u'\n').toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    std::cout << "pairs walked:\n  " << pairs.join(QStringLiteral("\n  ")).toStdString() << std::endl;
}

// A field's text replaced by keys, as the user selects it and types.
void typeOver(QWidget *window, const char *name, const QString &text)
{
    auto *field = window->findChild<QLineEdit *>(QString::fromLatin1(name));
    ASSERT_NE(field, nullptr) << name;
    vetra::test::click(field);
    vetra::test::press(field, Qt::Key_A, Qt::ControlModifier);
    vetra::test::type(field, text);
}

void choose(QWidget *window, const char *name, int index)
{
    auto *combo = window->findChild<QComboBox *>(QString::fromLatin1(name));
    ASSERT_NE(combo, nullptr) << name;
    combo->setCurrentIndex(index);
}

void runAction(QWidget *window, const char *name)
{
    auto *action = window->findChild<QAction *>(QString::fromLatin1(name));
    ASSERT_NE(action, nullptr) << name;
    run(window, action);
}

// A screen of the editing family whose list opens on none or some of its table's rows, and a
// window of its own that writes the row in front: how the user types a new row after Novo, and
// what that window writes over it.
struct NewRowCase
{
    const char *screen;
    std::function<void(QWidget *screen)> type;
    const char *inner;
    std::function<void(QWidget *inner, Agreeing &boxes, Database &db)> write;
};

const QList<NewRowCase> &newRowCases()
{
    static const QList<NewRowCase> cases{
        // The spraying bulletin's header, which opens on no header; its houses' editor adds a
        // house and alters its number, which stamps the header.
        {"TfrmBorrifaCabecalho",
         [](QWidget *screen) {
             typeOver(screen, "dbeCodArea", QStringLiteral("201"));
             typeOver(screen, "dbeAgSanitario", QStringLiteral("2002"));
             typeOver(screen, "dbeDataColeta", QDate::currentDate().toString(QStringLiteral("ddMMyyyy")));
             typeOver(screen, "dbeCodSupervisor", QStringLiteral("2004"));
             choose(screen, "dblCategoria", 0);
         },
         "TfrmBorrifaItens",
         [](QWidget *items, Agreeing &boxes, Database &db) {
             runAction(items, "actAppend");
             typeOver(items, "dbeQuarteirao",
                      vetra::test::scalar(db, QStringLiteral("select min(cdquactm) from zk740008 where nridedis = 2000 and nrideaab = 201"))
                          .toString());
             choose(items, "cbbSituacao", 1);
             choose(items, "cbbMotivo", 0);
             boxes.declined << QStringLiteral("Operação realizada com sucesso! \rdeseja continuar a inserção?");
             runAction(items, "actPost");
             runAction(items, "actEdit");
             typeOver(items, "dbeNumLograd", QStringLiteral("6"));
             runAction(items, "actPost");
         }},
    };
    return cases;
}

// Every pair the walk finds whose screen opens on none or some of its rows: a row made with Novo
// and saved, then the window writes over it; once it closes the screen shows that row, with its
// key and its values as stored, and its Gravar and Excluir go through with their own messages.
TEST_P(RegisteredScreensOneWorkstation, ARowMadeSinceTheScreenOpenedStaysInFrontOnceItsWindowWroteIt)
{
    QStringList covered, faults;
    const QStringList pairs = walkInnerWindows(db(), [&](const Pair &p) {
        if (p.listedAll)
            return;
        MasterDetailScreen &screen = p.screen;
        const QString screenClass = QString::fromLatin1(screen.metaObject()->className());
        const QString pair = screenClass + QStringLiteral(" > ") + p.innerClass;
        const NewRowCase *how = nullptr;
        for (const NewRowCase &c : newRowCases())
            if (screenClass == QLatin1String(c.screen) && p.innerClass == QLatin1String(c.inner))
                how = &c;
        if (!how) {
            faults << pair + QStringLiteral(": no new row is typed for it here");
            return;
        }
        covered << pair;
        Query &q = screen.qryPrincipal();
        vetra::ui::DatasetActions &actions = screen.datasetActions();
        const auto fault = [&](const QString &what, const QStringList &said) {
            faults << pair + QStringLiteral(": ") + what + QStringLiteral(" said ") + said.join(QStringLiteral(" / "));
        };

        Agreeing boxes;
        run(&screen, actions.action(Action::New));
        how->type(&screen);
        run(&screen, actions.action(Action::Post));
        if (q.isEditing() || q.isEmpty()) {
            fault(QStringLiteral("the new row's Gravar"), boxes.texts);
            return;
        }
        const QStringList &keys = screen.table().keyColumns;
        QVariantList key;
        QStringList where;
        for (const QString &k : keys) {
            key << q.field(k).asVariant();
            where << k + QStringLiteral(" = :") + k;
        }
        const auto stored = [&](const QString &column) {
            QVariantMap values;
            for (int i = 0; i < keys.size(); ++i)
                values.insert(keys.at(i), key.at(i));
            return vetra::db::FieldValue::toText(vetra::test::scalar(
                db(), QStringLiteral("select %1 from %2 where %3").arg(column, screen.table().name, where.join(QStringLiteral(" and "))),
                values));
        };

        boxes.texts.clear();
        {
            const vetra::test::ModalWatch windows([&](QWidget *window) {
                if (QLatin1String(window->metaObject()->className()) == p.innerClass)
                    how->write(window, boxes, db());
                closeUnchecked(window);
            });
            pressButton(screen, p.button);
        }

        // The same row in front, as stored now.
        QVariantList shownKey;
        for (const QString &k : keys)
            shownKey << (q.isEmpty() ? QVariant() : q.field(k).asVariant());
        if (shownKey != key) {
            faults << pair + QStringLiteral(": the row in front is no longer the new one");
            return;
        }
        for (const QString &c : screen.table().columns) {
            if (!screen.table().writeOnly.contains(c)
                && vetra::db::FieldValue::toText(q.field(c).asVariant()) != stored(c))
                faults << pair + QStringLiteral(": ") + c + QStringLiteral(" shows ")
                              + vetra::db::FieldValue::toText(q.field(c).asVariant()) + QStringLiteral(", stored ") + stored(c);
        }

        boxes.texts.clear();
        run(&screen, actions.action(Action::Edit));
        if (!q.isEditing())
            fault(QStringLiteral("Alterar"), boxes.texts);
        run(&screen, actions.action(Action::Post));
        if (boxes.texts.contains(kRowChangedText) || q.isEditing() || boxes.texts.isEmpty())
            fault(QStringLiteral("Gravar"), boxes.texts);
        q.cancel();
        boxes.texts.clear();
        run(&screen, actions.action(Action::Delete));
        if (boxes.texts.contains(kRowChangedText) || boxes.texts.mid(1).isEmpty() || !stored(keys.first()).isEmpty())
            fault(QStringLiteral("Excluir"), boxes.texts);
    });

    // The spraying bulletin's header is one of them.
    EXPECT_TRUE(covered.contains(QStringLiteral("TfrmBorrifaCabecalho > TfrmBorrifaItens"))) << pairs.join(u'\n').toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    std::cout << "new rows walked:\n  " << covered.join(QStringLiteral("\n  ")).toStdString() << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Engines, RegisteredScreensOneWorkstation, vetra::test::allEngines(), vetra::test::engineName);

// The mode-button walk: the demo with the cases' session and rights.
class ModeButtonScreensOneWorkstation : public vetra::test::DemoTwoWorkstations
{
protected:
    void SetUp() override
    {
        DemoTwoWorkstations::SetUp();
        mbc::startSession(db());
    }
    void TearDown() override
    {
        vetra::larval::resetBulletinInProgress();
        DemoTwoWorkstations::TearDown();
    }
};

// What a case's screen needs besides its row for a window it opens to have something to write:
// the sample's bulletin in a protocol not received yet, for the reception opened from the result
// entry.
const QHash<QString, QStringList> forInnerWindows{
    {QStringLiteral("TfrmResultado"),
     {QStringLiteral("update zk740041 set codlab = null, numproto = 9401 where numinca = 93 and numdistrito = 2000 "
                     "and numboletim = 94")}},
};

// The mode buttons, OK and the rest of the family's look, whatever the member calls them: they
// open no window.
bool familyButton(const QString &name)
{
    static const QSet<QString> family{"incluir", "alterar", "excluir", "consultar", "ajuda", "sair",
                                      "atualizar", "ok", "cancelar", "finalizar"};
    QString n = name.toLower();
    if (n.startsWith(QLatin1String("bit")) || n.startsWith(QLatin1String("btn")))
        n = n.mid(3);
    return family.contains(n);
}

QList<QPushButton *> ownButtons(ModeButtonScreen &screen)
{
    QList<QPushButton *> buttons;
    for (QPushButton *b : screen.findChildren<QPushButton *>())
        if (b->isVisible() && b->isEnabled() && !familyButton(b->objectName()))
            buttons << b;
    return buttons;
}

QPushButton *button(QWidget *screen, const char *name)
{
    auto *b = name ? screen->findChild<QPushButton *>(QString::fromUtf8(name)) : nullptr;
    return b && b->isVisible() && b->isEnabled() ? b : nullptr;
}

// The case's mode button, then the path to its row: true when the row came up.
bool showRow(QWidget *screen, const mbc::Case &c, const char *modeButton)
{
    if (c.askedKey) {
        vetra::test::whenModalShown([&c](QWidget *box) {
            if (auto *typed = box->findChild<QLineEdit *>()) {
                vetra::test::type(typed, QString::fromUtf8(c.askedKey));
                vetra::test::press(typed, Qt::Key_Return);
            }
        });
    }
    QPushButton *mode = button(screen, modeButton);
    if (!mode)
        return false;
    QTest::mouseClick(mode, Qt::LeftButton);
    for (const mbc::Step &step : c.path)
        if (!mbc::takeStep(screen, step).isEmpty())
            return false;
    auto *field = screen->findChild<QLineEdit *>(QString::fromUtf8(c.field));
    return field && !field->text().isEmpty();
}

void finish(QWidget *screen, const mbc::Case &c)
{
    if (QPushButton *b = button(screen, c.look.finalizar))
        QTest::mouseClick(b, Qt::LeftButton);
}

// What the family offers in a mode-button window: its case's row altered along the case's path.
void alterAlongCase(ModeButtonScreen &window)
{
    const QString windowClass = QString::fromLatin1(window.metaObject()->className());
    for (const mbc::Case &c : mbc::cases()) {
        if (windowClass != QLatin1String(c.screen) || c.leftOut || c.deleteOnly)
            continue;
        if (showRow(&window, c, c.look.alterar)) {
            auto *field = window.findChild<QLineEdit *>(QString::fromUtf8(c.field));
            vetra::test::click(field);
            vetra::test::press(field, Qt::Key_A, Qt::ControlModifier);
            vetra::test::type(field, QString::fromUtf8(c.first.typed));
            if (QPushButton *ok = button(&window, c.look.ok))
                QTest::mouseClick(ok, Qt::LeftButton);
        }
        finish(&window, c);
        return;
    }
}

// The laboratory's reception: a protocol of the inquiry not received yet gets a code nobody has.
void receiveAProtocol(QWidget &window, Database &db)
{
    const QVariant numproto = vetra::test::scalar(
        db, QStringLiteral("select min(numproto) from zk740041 where numinca = :i and numproto is not null "
                           "and (codlab is null or trim(codlab) = '')"),
        {{QStringLiteral("i"), vetra::framework::session().vNumInca.toInt()}});
    if (numproto.isNull())
        return;
    QString code;
    for (int n = 91; code.isEmpty(); ++n) {
        const QString tried = QStringLiteral("9JA%1").arg(n);
        if (vetra::test::scalar(db, QStringLiteral("select count(*) from zk740045 where codlab = :c"),
                                {{QStringLiteral("c"), tried}})
                .toInt()
            == 0)
            code = tried;
    }
    vetra::test::leaveWithEnter(window.findChild<QLineEdit *>(QStringLiteral("txtproto")), numproto.toString());
    vetra::test::leaveWithEnter(window.findChild<QLineEdit *>(QStringLiteral("txtcodlab")), code);
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("btnok")), Qt::LeftButton);
}

// What a window opened from the walked screen writes: what its family offers, or its own action.
void writeIn(QWidget *window, Database &db)
{
    const Agreeing yes;
    if (auto *editing = qobject_cast<MasterDetailScreen *>(window)) {
        insertAndAlter(*editing);
        editing->qryPrincipal().cancel();
    } else if (auto *modes = qobject_cast<ModeButtonScreen *>(window)) {
        alterAlongCase(*modes);
    } else if (QLatin1String(window->metaObject()->className()) == QLatin1String("TfrmcodKolva")) {
        receiveAProtocol(*window, db);
    }
    for (vetra::ui::FieldHooks *hooks : window->findChildren<vetra::ui::FieldHooks *>())
        hooks->clear();
}

TEST_P(ModeButtonScreensOneWorkstation, TheProgramsOwnWritesAreNeverAnotherUsersChange)
{
    vetra::framework::ScreenRegistry &registry = vetra::framework::screens();
    const vetra::framework::ScreenRegistry before = registry;
    const auto restore = qScopeGuard([&] { registry = before; });
    vetra::app::registerAllScreens(registry);
    const vetra::framework::Session base = vetra::framework::session();
    QStringList pairs, faults;
    for (const mbc::Case &asListed : mbc::cases()) {
        if (asListed.leftOut)
            continue;
        // A screen another case is opened from shows the row that case's window belongs to.
        mbc::Case c = asListed;
        QStringList rows = c.needs;
        for (const mbc::Case &inner : mbc::cases()) {
            if (inner.opener && QLatin1String(inner.opener) == QLatin1String(c.screen) && inner.openerWhere) {
                c.path = inner.openerPath.mid(1);
                c.where = inner.openerWhere;
                rows += inner.needs;
                rows << QString::fromUtf8(inner.row);
            }
        }
        vetra::framework::session() = base;
        if (c.session)
            c.session(vetra::framework::session());
        mbc::grantRights(db(), c.formTag);
        // Rows an earlier walk deleted are written again; those still there stay.
        for (const QString &sql : rows + QStringList{QString::fromUtf8(c.row)}) {
            try {
                vetra::test::execSql(db(), sql);
            } catch (const vetra::db::DbError &e) {
                if (!e.isKeyViolation())
                    throw;
            }
        }
        for (const QString &sql : forInnerWindows.value(QString::fromUtf8(c.screen)))
            vetra::test::execSql(db(), sql);
        const QString screenClass = QString::fromUtf8(c.screen);
        const QString held = QString::fromUtf8(c.table).toLower();
        const auto stored = [&](const char *column) {
            return vetra::db::FieldValue::toText(vetra::test::scalar(
                db(), QStringLiteral("select %1 from %2 where %3").arg(QString::fromUtf8(column), held, QString::fromUtf8(c.where))));
        };
        const auto rowsLeft = [&] {
            return vetra::test::scalar(db(), QStringLiteral("select count(*) from %1 where %2").arg(held, QString::fromUtf8(c.where)))
                .toInt();
        };
        const auto walkOn = [&](QWidget *shown) {
            auto *screen = qobject_cast<ModeButtonScreen *>(shown);
            if (!screen)
                return;
            Agreeing boxes;
            if (c.declined)
                boxes.declined << QString::fromUtf8(c.declined);
            const char *showing = c.deleteOnly ? c.look.excluir : c.look.alterar;
            QSet<QString> pressed;
            bool paired = false;
            int typing = 0;
            // Each own button, first while the row is shown, then while no mode is open.
            for (const bool rowShown : {true, false}) {
                finish(screen, c);
                if (rowShown && !showRow(screen, c, showing)) {
                    faults << screenClass + QStringLiteral(": the row did not come up: ") + boxes.texts.join(QStringLiteral(" / "));
                    return;
                }
                for (QPushButton *own : ownButtons(*screen)) {
                    if (pressed.contains(own->objectName()) || !own->isVisible() || !own->isEnabled())
                        continue;
                    pressed << own->objectName();
                    QSet<QString> tables;
                    QString innerClass;
                    {
                        const vetra::db::OwnWrites::Listener seen([&](const vetra::db::OwnWrites::Write &w) {
                            if (w.alias.compare(db().alias(), Qt::CaseInsensitive) == 0)
                                tables << w.table.toLower();
                        });
                        // Whatever the window opens after it, once it is closed, is closed unseen.
                        std::unique_ptr<vetra::test::ModalWatch> rest;
                        const vetra::test::ModalWatch inner(
                            [&](QWidget *window) {
                                innerClass = QString::fromLatin1(window->metaObject()->className());
                                writeIn(window, db());
                                if (auto *dialog = qobject_cast<QDialog *>(window))
                                    dialog->reject();
                                else
                                    window->close();
                                rest = std::make_unique<vetra::test::ModalWatch>(nullptr);
                            },
                            1);
                        const Declining no;
                        QTest::mouseClick(own, Qt::LeftButton);
                    }
                    if (innerClass.isEmpty() || !tables.contains(held))
                        continue;
                    const QString pair = screenClass + QStringLiteral(" > ") + innerClass;
                    if (!pairs.contains(pair))
                        pairs << pair;
                    paired = true;
                    if (c.deleteOnly || !c.column)
                        continue;
                    // The screen alters and saves its row: the row it shows now, or once shown again.
                    boxes.texts.clear();
                    auto *field = screen->findChild<QLineEdit *>(QString::fromUtf8(c.field));
                    if (!rowShown || field->text().isEmpty() || !field->isEnabled()) {
                        finish(screen, c);
                        if (!showRow(screen, c, c.look.alterar)) {
                            faults << pair + QStringLiteral(": the row did not come up again: ") + boxes.texts.join(QStringLiteral(" / "));
                            continue;
                        }
                    }
                    const mbc::Value &value = typing++ % 2 ? c.second : c.first;
                    vetra::test::click(field);
                    vetra::test::press(field, Qt::Key_A, Qt::ControlModifier);
                    vetra::test::type(field, QString::fromUtf8(value.typed));
                    QTest::mouseClick(button(screen, c.look.ok), Qt::LeftButton);
                    const QString expected = QString::fromUtf8(value.stored ? value.stored : value.typed);
                    if (boxes.texts.contains(kRowChangedText) || stored(c.column) != expected)
                        faults << pair + QStringLiteral(": OK of Alterar stored ") + stored(c.column) + QStringLiteral(" and said ")
                                      + boxes.texts.join(QStringLiteral(" / "));
                    finish(screen, c);
                    if (rowShown && !showRow(screen, c, showing))
                        break;
                }
            }
            // Then the screen deletes its row.
            finish(screen, c);
            if (!paired || !c.look.excluir)
                return;
            boxes.texts.clear();
            if (!showRow(screen, c, c.look.excluir)) {
                faults << screenClass + QStringLiteral(": the row did not come up for Excluir: ") + boxes.texts.join(QStringLiteral(" / "));
                return;
            }
            QTest::mouseClick(button(screen, c.look.ok), Qt::LeftButton);
            if (boxes.texts.contains(kRowChangedText) || (rowsLeft() != 0 && boxes.texts.isEmpty()))
                faults << screenClass + QStringLiteral(": OK of Excluir said ") + boxes.texts.join(QStringLiteral(" / "));
            finish(screen, c);
        };
        mbc::openCase(registry, c, walkOn, faults);
    }

    // The known pairs are among those the walk found: it cannot pass by finding none.
    for (const char *known : {"TfrmResultado > TfrmcodKolva"})
        EXPECT_TRUE(pairs.contains(QString::fromUtf8(known))) << known << " not found in:\n" << pairs.join(u'\n').toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    std::cout << "mode-button pairs walked:\n  " << pairs.join(QStringLiteral("\n  ")).toStdString() << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Engines, ModeButtonScreensOneWorkstation, vetra::test::allEngines(), vetra::test::engineName);

} // namespace registry_one_workstation
