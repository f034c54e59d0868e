// The registered screens outside the editing and mode-button families that change or delete a row
// they listed, over one database that a second workstation also writes (SQLite and PostgreSQL).
// Each is opened through the registry as the menu does and driven with clicks and keys: A alone
// first (its action really writes), then A reads the row, B changes or removes it and commits,
// and A's action is refused with the message of the screen's guard while the row stays as B left
// it; where that message is "another user", A reads the row again in one action (the list read
// again, or the row picked again) and the action then writes. One table of cases, one driver; the
// screens left out are printed with the reason.

#include "DemoTwoWorkstations.h"
#include "support/CollarsTestFixture.h"
#include "support/Keyboard.h"
#include "support/RowChangedRefusal.h"
#include "support/StaffFixture.h"
#include "support/TestSession.h"
#include "support/uitest.h"

#include "app/AllScreens.h"
#include "app/FieldDemoData.h"
#include "collars/records/CollarBatch.h"
#include "collars/records/CollarReceipt.h"
#include "collars/records/StockMove.h"
#include "lab_intake/records/protocols/Protocols.h"
#include "lab_intake/records/reception/LabCodeDeletion.h"
#include "lab_results/records/results/Release.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "platform/db/FieldValue.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/MessageService.h"
#include "registers/records/staff/CentralSupervisor.h"
#include "registers/records/staff/StaffPassword.h"
#include "registers/records/streets/StreetDemoData.h"
#include "shell/startup/Deployment.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>

#include <iostream>

using vetra::db::Database;
using vetra::db::FieldValue;
using vetra::db::Query;
using vetra::test::execSql;
using vetra::test::rowsOf;

namespace registry_other_two_workstations {

using vetra::test::kRowChangedText;

using vetra::test::Agreeing;

// The test uses this fixture's db() and other: A's database and B's database, one per engine
// through the instantiation below. The class adds nothing of its own.
class RegisteredScreensOtherTwoWorkstations : public vetra::test::DemoTwoWorkstations
{
};

// ---- what the cases share -------------------------------------------------------------------

// The row A acts on alone (proving the action writes), and the row B changes under A.
enum class Target { Alone, Contested };

// Looks a child up by object name at any depth below screen and returns null when none matches.
// Each caller that goes on to use the child checks for null and throws, so a missing widget ends
// in a fault line rather than a crash.
template <typename T>
T *named(QWidget *screen, const char *name)
{
    return screen->findChild<T *>(QString::fromLatin1(name));
}

// A missing button throws std::runtime_error. The opening's catch turns this into "could not be
// driven: no button …" for that case, and the other cases still run.
void clickButton(QWidget *screen, const char *name)
{
    auto *button = named<QPushButton>(screen, name);
    if (!button)
        throw std::runtime_error(std::string("no button ") + name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// The tool bar's own button of the action.
void clickToolAction(QWidget *screen, const char *name)
{
    // Clicks the widget that a tool bar made for the action, not the action itself, so the press
    // goes through the button the user sees. The first tool bar that holds a visible button for
    // the action wins. If the action sits on no tool bar, or only behind a hidden button, the
    // helper throws instead of firing the action.
    auto *action = named<QAction>(screen, name);
    if (!action)
        throw std::runtime_error(std::string("no action ") + name);
    for (QToolBar *bar : screen->findChildren<QToolBar *>()) {
        if (QWidget *button = bar->widgetForAction(action); button && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    throw std::runtime_error(std::string("no visible button for ") + name);
}

// Gives the field focus, selects all its text and presses Delete, so the typed text replaces what
// was stored rather than being added to it. Text goes in as key presses through the test's
// keyboard helpers, not through setText, so the edit gets them as a user's typing.
void typeInto(QWidget *screen, const char *name, const QString &text)
{
    auto *edit = named<QLineEdit>(screen, name);
    if (!edit)
        throw std::runtime_error(std::string("no field ") + name);
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    vetra::test::press(edit, Qt::Key_Delete);
    vetra::test::typeText(edit, text);
}

// findText with its default flags wants an item whose whole text matches. The check comes before
// the mouse choice so that a list without the item fails with the list's name and the text that
// was sought.
void choose(QWidget *screen, const char *name, const QString &text)
{
    auto *combo = named<QComboBox>(screen, name);
    if (!combo || combo->findText(text) < 0)
        throw std::runtime_error(std::string("no choice ") + text.toStdString() + " in " + name);
    vetra::test::chooseWithMouse(combo, text);
}

// A click on the grid's row whose column holds key; the grid's list's current row must follow it.
void clickGridRow(QWidget *screen, const char *grid, const QString &column, const QVariant &key)
{
    // Works on the grid's query, not on the view's cells: the query must exist and be open, or the
    // grid has listed nothing yet.
    auto *view = named<vetra::ui::DbGrid>(screen, grid);
    Query *q = view ? view->query() : nullptr;
    if (!q || !q->isOpen())
        throw std::runtime_error(std::string("no list in ") + grid);
    // Compares the stored value and the key as FieldValue text, so an int key such as 9501 finds a
    // row whether the column holds it as a number or as text. The first match is clicked. If the
    // query's current row does not follow the click, the helper throws, because the screens'
    // actions work on that current record.
    for (int r = 0; r < q->recordCount(); ++r) {
        if (FieldValue::toText(q->storedValue(r, q->fieldIndex(column))) != FieldValue::toText(key))
            continue;
        vetra::test::clickRow(view, r);
        if (q->row() != r)
            throw std::runtime_error(std::string("the click did not pick the row in ") + grid);
        return;
    }
    throw std::runtime_error("the row " + FieldValue::toText(key).toStdString() + " is not listed in " + grid);
}

// Space on the item of a tick list as the keyboard ticks it: ticks it when tick, else unticks.
void tickInView(QAbstractItemView *view, const QModelIndex &index, bool tick)
{
    // Space turns a tick over, so it is pressed only when the item is not already in the wanted
    // state. Pressing it on an item already right would undo the tick.
    QAbstractItemModel *m = view->model();
    if ((m->data(index, Qt::CheckStateRole).toInt() == Qt::Checked) == tick)
        return;
    view->setFocus(Qt::OtherFocusReason);
    view->setCurrentIndex(index);
    vetra::test::press(view, Qt::Key_Space);
    // Reads the state again after the key. If Space did not move the tick, the helper throws with
    // the item's text, so a list that ignores the key is not taken as A's change.
    if ((m->data(index, Qt::CheckStateRole).toInt() == Qt::Checked) != tick)
        throw std::runtime_error("Space did not change the tick of " + m->data(index).toString().toStdString());
}

// Turns query rows into one comparable string: cells are joined by a space and rows by " / ". Rows
// {{905}} give "905", and two rows of two cells give "a b / c d". No rows give an empty string,
// which is how a deleted row shows in the stored-state checks.
QString joined(const QList<QVariantList> &rows)
{
    QStringList out;
    for (const QVariantList &row : rows) {
        QStringList cells;
        for (const QVariant &v : row)
            cells << FieldValue::toText(v);
        out << cells.join(QLatin1Char(' '));
    }
    return out.join(QStringLiteral(" / "));
}

// ---- the staff tick lists -------------------------------------------------------------------

// Two central people for the tick lists; a course and a vaccine of their own.
constexpr int kAna = 905;
// Ana is the row A acts on alone and Bia is the contested one, as personOf and personName map
// them.
constexpr int kBia = 906;

// The central login runs on every seeding, before the early return, so each opening of either tick
// screen gets its session. The rows themselves go in only once per database: course 901 already
// being there means both tick cases' people, course and vaccine already exist.
void seedTickPeople(Database &db)
{
    vetra::test::logIn(77, QStringLiteral("SUPERVISOR"), QStringLiteral("0"), QStringLiteral("0000 - NEBU CENTRAL / CCZ"),
                       QStringLiteral("SUP"));
    // Both tick lists share them.
    if (!rowsOf(db, QStringLiteral("select 1 from Curso where CodCurso = 901")).isEmpty())
        return;
    vetra::test::insertStaff(db, {kAna, 0, QStringLiteral("ANA"), QStringLiteral("ANA TESTE")});
    vetra::test::insertStaff(db, {kBia, 0, QStringLiteral("BIA"), QStringLiteral("BIA TESTE")});
    execSql(db, QStringLiteral("insert into Curso (CodCurso, Nome) values (901, 'CURSO DOS TESTES')"));
    execSql(db, QStringLiteral("insert into Vacina (CodVacina, Nome) values (901, 'VACINA DOS TESTES')"));
}

// The staff code of the target's person, used to read and change that person's tick rows.
int personOf(Target t)
{
    return t == Target::Alone ? kAna : kBia;
}

QString personName(Target t)
{
    return t == Target::Alone ? QStringLiteral("ANA TESTE") : QStringLiteral("BIA TESTE");
}

// The list as shown for the chosen course or vaccine, and A's change: the person's tick turned.
void turnTick(QWidget *screen, Target t)
{
    // bitOk shows the list for the course or vaccine already chosen. The person is found by the
    // text in column 0, and the tick is set to the opposite of what the list shows, so A's change
    // is always a turn of the shown state. If the person is not listed, the helper throws.
    clickButton(screen, "bitOk");
    auto *view = named<QTreeView>(screen, "lvwDetalhes");
    QAbstractItemModel *m = view->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        const QModelIndex index = m->index(r, 0);
        if (m->data(index).toString() == personName(t)) {
            tickInView(view, index, m->data(index, Qt::CheckStateRole).toInt() != Qt::Checked);
            return;
        }
    }
    throw std::runtime_error("not listed: " + personName(t).toStdString());
}

// B ticks the person (a row of its own) or unticks it (the person's rows go).
void tickElsewhere(Database &db, const QString &table, const QString &key, const QString &choice, int person)
{
    // The person counts as ticked when any row of the table holds them (cdauxsan, with nridedis 0)
    // for the choice's condition. If so, every such row is deleted. If not, one row is inserted.
    // Each call therefore flips the stored tick.
    const bool ticked = !rowsOf(db, QStringLiteral("select 1 from %1 where cdauxsan = :c and nridedis = 0 and %2")
                                        .arg(table, choice),
                                {{QStringLiteral("c"), person}})
                             .isEmpty();
    if (ticked) {
        execSql(db, QStringLiteral("delete from %1 where cdauxsan = :c and nridedis = 0 and %2").arg(table, choice),
                {{QStringLiteral("c"), person}});
        return;
    }
    // The two tables differ only in what they hold for the choice: a course code for UsuarioCurso,
    // and a vaccine code and year for UsuarioVacina.
    const QString columns = table == QLatin1String("UsuarioCurso") ? QStringLiteral("CodCurso") : QStringLiteral("CodVacina, Ano");
    const QString values = table == QLatin1String("UsuarioCurso") ? QStringLiteral("901") : QStringLiteral("901, '2010'");
    // The new key is one above the table's largest, and coalesce makes it 1 on an empty table. For
    // example, with the largest CodUsuarioCurso at 12, the row inserted is (13, 906, 0, 901).
    execSql(db, QStringLiteral("insert into %1 (%2, cdauxsan, nridedis, %3) select coalesce(max(%2), 0) + 1, :c, 0, %4 from %1")
                    .arg(table, key, columns, values),
            {{QStringLiteral("c"), person}});
}

// Lists the person's code once for each tick row under the choice. An unticked person gives "" and
// a ticked one gives "906", so any flip of the stored tick changes this text.
QString tickRows(Database &db, const QString &table, const QString &choice, int person)
{
    return joined(rowsOf(db, QStringLiteral("select cdauxsan from %1 where cdauxsan = :c and nridedis = 0 and %2").arg(table, choice),
                         {{QStringLiteral("c"), person}}));
}

// ---- the releases of bulletins for alteration -------------------------------------------------

const QString kSpecialPassword = QStringLiteral("segredo");

void seedReleases(Database &db)
{
    // Every later insert and screen of this case works in inquiry 3 through the session's
    // vNumInca.
    vetra::framework::session().vNumInca = QStringLiteral("3");
    // The central supervisor's password is the special one.
    if (rowsOf(db, QStringLiteral("select 1 from zk740006 where cdauxsan = 909 and nridedis = 0")).isEmpty())
        vetra::test::insertStaff(db, {909, 0, QStringLiteral("SUPERV"), QStringLiteral("SUPERVISOR DOS TESTES")});
    // The password is set on every seeding, even when user 909 already existed, so the typed
    // kSpecialPassword matches whatever an earlier run left.
    execSql(db, QStringLiteral("update zk740006 set cdsensan = :s where cdauxsan = 909 and nridedis = 0"),
            {{QStringLiteral("s"), vetra::registers::StaffPassword::hash(kSpecialPassword)}});
    // The parameter is deleted and then inserted, so exactly one parameter row names 909 as the
    // central supervisor, however many times this case is seeded.
    execSql(db, QStringLiteral("delete from Parametro where nome_parametro = :n"),
            {{QStringLiteral("n"), vetra::registers::CentralSupervisor::parameterName()}});
    execSql(db, QStringLiteral("insert into Parametro (nome_parametro, valor_parametro) values (:n, '909')"),
            {{QStringLiteral("n"), vetra::registers::CentralSupervisor::parameterName()}});
    // Both releases get the same limit, so releaseRows shows the same limit for either target and
    // differs only by id.
    const QDateTime limit(QDate(2030, 5, 10), QTime(17, 30, 15));
    for (const auto &[id, bulletin] : QList<QPair<int, int>>{{901, 925}, {902, 926}}) {
        execSql(db, QStringLiteral("insert into LiberaAlteracaoBoletim (id_LiberaAlteracaoBoletim, numinca, numdistrito, "
                                   "numboletim, dtLimite) values (:i, 3, 2000, :b, :l)"),
                {{QStringLiteral("i"), id}, {QStringLiteral("b"), bulletin}, {QStringLiteral("l"), limit}});
    }
}

// Alone acts on bulletin 925 (release 901), and Contested on bulletin 926 (release 902).
int releasedBulletin(Target t)
{
    return t == Target::Alone ? 925 : 926;
}

// The special password typed and the target's release ticked, the others not.
void tickRelease(QWidget *screen, Target t)
{
    // The password goes in before any tick. Every item of the list is then set, ticked for the
    // target's bulletin and unticked for the rest, so one removal acts on that release alone.
    typeInto(screen, "mkeSenha", kSpecialPassword);
    auto *list = named<QListWidget>(screen, "cklBoletimLiberado");
    bool found = false;
    for (int i = 0; i < list->count(); ++i) {
        // An item is the target's when its text starts with the bulletin and " - ". For Contested,
        // "926 - …" is ticked and "925 - …" is not.
        const bool mine = list->item(i)->text().startsWith(QString::number(releasedBulletin(t)) + QStringLiteral(" - "));
        found = found || mine;
        tickInView(list, list->model()->index(i, 0), mine);
    }
    if (!found)
        throw std::runtime_error("the release is not listed");
}

// Every release of the bulletin in district 2000, in id order. After B's extra release 903 for
// bulletin 926 this shows two rows, and after A's or B's removal it shows "".
QString releaseRows(Database &db, Target t)
{
    return joined(rowsOf(db, QStringLiteral("select id_LiberaAlteracaoBoletim, numinca, dtLimite from LiberaAlteracaoBoletim "
                                            "where numboletim = :b and numdistrito = 2000 order by 1"),
                         {{QStringLiteral("b"), releasedBulletin(t)}}));
}

// ---- the collar journal --------------------------------------------------------------------

// The demo's district 2000, its user and its team (which holds 20 collars of each size).
constexpr int kCollarDistrict = 2000;
// The district's user code as the login gives it, and the code the journal and receipt calls
// record as the acting user.
constexpr int kCollarUser = 2001;
// Computed once when the program starts, from the demo data's team leader of district 2000. The
// staff search and the journal rows use it.
const int kCollarTeam = vetra::app::FieldDemoData::teamLeader(kCollarDistrict);

// Logs in as the district's user. A balance for the district is seeded only when it has none, so
// later seedings keep whatever earlier runs left in stock.
void logInCollarDistrict(Database &db)
{
    vetra::test::logIn(kCollarUser, QStringLiteral("USUARIO DEMO 2000"), QString::number(kCollarDistrict),
                       QStringLiteral("2000 - D. S. SUL"), QStringLiteral("SUP"));
    if (!vetra::test::balanceOf(db, vetra::collars::StockHolder::ofDistrict(kCollarDistrict)))
        vetra::test::seedBalance(db, vetra::collars::StockHolder::ofDistrict(kCollarDistrict), {40, 40, 100});
}

// The journal rows each case acts on, by target.
QMap<Target, qint64> journalKeys;

// Joins the journal row's status with both balances, each as small/medium/large, or "-" where
// there is no balance row. An undo that writes changes the status or a balance, so any write shows
// in this text.
QString journalState(Database &db, Target t)
{
    const auto balance = [&](const vetra::collars::StockHolder &h) {
        const auto b = vetra::test::balanceOf(db, h);
        return b ? QStringLiteral("%1/%2/%3").arg(b->small).arg(b->medium).arg(b->large) : QStringLiteral("-");
    };
    return joined(rowsOf(db, QStringLiteral("select status_registro from Coleira_transacoes where id_coleira_transacoes = :k"),
                         {{QStringLiteral("k"), journalKeys.value(t)}}))
           + QStringLiteral(" district ") + balance(vetra::collars::StockHolder::ofDistrict(kCollarDistrict))
           + QStringLiteral(" team ") + balance(vetra::collars::StockHolder::ofTeam(kCollarDistrict, kCollarTeam));
}

// B undoes the same journal row through the records service, as its own screen would.
void undoneElsewhere(Database &db, Target t)
{
    // B undoes the row through the same records call A's screen leads to, with the key the seeding
    // stored for the contested target.
    vetra::collars::undoStockOperation(db, journalKeys.value(t), kCollarDistrict, kCollarUser);
}

// The team found as the user finds it: the staff search dialog, by the team's code, its row
// clicked and OK; the team's releases are listed then.
void findCollarTeam(QWidget *screen)
{
    // modalDuring runs the click and drives the dialog it brings up: the search by code, the
    // team's row picked by cdauxsan, then OK. shown is false when no dialog came up, and that
    // throws before the check on what was handed back.
    const bool shown = vetra::test::modalDuring([&] { clickButton(screen, "bmpLocalizar"); }, [](QWidget *search) {
        choose(search, "cbbSelecao", QStringLiteral("Código"));
        typeInto(search, "edtParametro", QString::number(kCollarTeam));
        clickButton(search, "bmpPesquisar");
        clickGridRow(search, "DBGrid1", QStringLiteral("cdauxsan"), kCollarTeam);
        clickButton(search, "bmpOK");
    });
    if (!shown)
        throw std::runtime_error("the staff search did not come up");
    // The search must leave the team's code in the screen's field, or the releases listed next are
    // not the team's.
    if (named<QLineEdit>(screen, "mkeCodACE")->text() != QString::number(kCollarTeam))
        throw std::runtime_error("the search did not hand the team back");
}

// ---- the collar receipts -------------------------------------------------------------------

// The allotments waiting for the district, by target; the district whose donations wait for it.
QMap<Target, qint64> allotmentKeys;
// The district that donates to kCollarDistrict in seedDonations.
constexpr int kDonorDistrict = 3000;

// Two allotments of a central batch to the district, waiting for its receipt.
void seedAllotments(Database &db)
{
    // Allotments are the central level's, so the seeding logs in as the central user first and
    // switches to the district's user at the end, for the screen.
    vetra::test::logIn(77, QStringLiteral("SUPERVISOR"), QStringLiteral("0"), QStringLiteral("0000 - NEBU CENTRAL / CCZ"),
                       QStringLiteral("SUP"));
    const QDate today = db.serverNow().date();
    // The batch number takes the number of keys held so far. The first seeding has an empty map
    // and gives "RECEB-0". Later seedings find two keys and give "RECEB-2".
    const qint64 batch = vetra::collars::insertBatch(
        db, {QStringLiteral("RECEB-%1").arg(allotmentKeys.size()), QStringLiteral("SCALIBOR"), today.addYears(2), today, 100});
    // Two allotments of that batch to district 2000, of 30 and 40 collars, keyed by target.
    allotmentKeys[Target::Alone] = vetra::collars::allot(db, batch, kCollarDistrict, 30);
    allotmentKeys[Target::Contested] = vetra::collars::allot(db, batch, kCollarDistrict, 40);
    logInCollarDistrict(db);
}

// The allotment as received (or not), the district's stock, and the receipts written for it.
QString allotmentState(Database &db, Target t)
{
    // Joins the allotment's status and confirmation, the district's balance, and the count of
    // receipt rows written for that allotment. A receipt moves the count from 0 to 1 and the
    // balance up, so it cannot pass unseen.
    const qint64 key = allotmentKeys.value(t);
    const auto b = vetra::test::balanceOf(db, vetra::collars::StockHolder::ofDistrict(kCollarDistrict));
    return joined(rowsOf(db, QStringLiteral("select Status_Registro, confirma_recebimento_distrito from Coleira_Distrito "
                                            "where Id_Coleira_Distrito = :k"),
                         {{QStringLiteral("k"), key}}))
           + QStringLiteral(" district ") + (b ? QStringLiteral("%1/%2/%3").arg(b->small).arg(b->medium).arg(b->large) : QStringLiteral("-"))
           + QStringLiteral(" receipts ")
           + joined(rowsOf(db, QStringLiteral("select count(*) from Coleira_transacoes where operacao = 'RecebimentoLote' "
                                              "and Id_Coleira_Distrito = :k"),
                           {{QStringLiteral("k"), key}}));
}

// The origin's choice switches the screen to the central level's list, whose rows are keyed by
// Id_Coleira_Distrito.
void pickAllotment(QWidget *screen, Target t)
{
    choose(screen, "cbbOrigem", QStringLiteral("Recebimento do nível central"));
    clickGridRow(screen, "dbgNivelCentral", QStringLiteral("Id_Coleira_Distrito"), allotmentKeys.value(t));
}

// Two donations of another district to the user's, waiting for its receipt.
void seedDonations(Database &db)
{
    // The donor gets a balance of 20 of each size only when it has none. The two donations are
    // applied as records calls before the district's login.
    const auto donor = vetra::collars::StockHolder::ofDistrict(kDonorDistrict);
    if (!vetra::test::balanceOf(db, donor))
        vetra::test::seedBalance(db, donor, {20, 20, 20});
    // journalKeys is shared with the undo cases. Each seeding overwrites both targets' keys, so
    // the donations' rows are the ones picked and checked here.
    journalKeys[Target::Alone] = vetra::collars::applyStockOperation(
        db, vetra::collars::donation(kDonorDistrict, kCollarDistrict, {1, 2, 0}, kCollarUser));
    journalKeys[Target::Contested] = vetra::collars::applyStockOperation(
        db, vetra::collars::donation(kDonorDistrict, kCollarDistrict, {0, 1, 3}, kCollarUser));
    logInCollarDistrict(db);
}

// The donation as received (or not), the district's stock, and the district's receipts.
QString donationState(Database &db, Target t)
{
    // The journal row's state plus the count of all donation receipts of district 2000, not only
    // this donation's. Any receipt adds one, so A's write shows even where the row's own status
    // did not change.
    return journalState(db, t) + QStringLiteral(" receipts ")
           + joined(rowsOf(db, QStringLiteral("select count(*) from Coleira_transacoes where operacao = 'TranferenciaDistritoRecebimento' "
                                              "and nridedis = :d"),
                           {{QStringLiteral("d"), kCollarDistrict}}));
}

// ---- the collar batches ---------------------------------------------------------------------

QMap<Target, qint64> batchKeys;

// Batches are the central level's.
void seedBatches(Database &db)
{
    // Batches are written as the central user.
    vetra::test::logIn(77, QStringLiteral("SUPERVISOR"), QStringLiteral("0"), QStringLiteral("0000 - NEBU CENTRAL / CCZ"),
                       QStringLiteral("SUP"));
    // From the second seeding on, the map holds keys, and the earlier WALK- batches are deleted so
    // that WALK-A and WALK-B can be inserted again as seeded.
    if (!batchKeys.isEmpty())
        execSql(db, QStringLiteral("delete from coleira_lote where Numero_Lote like 'WALK-%'"));
    const QDate today = db.serverNow().date();
    batchKeys[Target::Alone] = vetra::collars::insertBatch(
        db, {QStringLiteral("WALK-A"), QStringLiteral("SCALIBOR"), today.addYears(2), today, 100});
    batchKeys[Target::Contested] = vetra::collars::insertBatch(
        db, {QStringLiteral("WALK-B"), QStringLiteral("SCALIBOR"), today.addYears(2), today, 100});
}

// The list read again and the batch's row clicked: A has read it.
void pickBatch(QWidget *screen, Target t)
{
    // actAtualizar reads the list again before the click. The pick therefore sees what B
    // committed, and a pick after a refusal is A's re-read.
    clickToolAction(screen, "actAtualizar");
    clickGridRow(screen, "dbgGeral", QStringLiteral("Id_Coleira_Lote"), batchKeys.value(t));
}

// Number, maker, quantity and status of the target's batch. A's change to the quantity or B's
// change to the maker or number shows here, and a deleted batch gives "".
QString batchRow(Database &db, Target t)
{
    return joined(rowsOf(db, QStringLiteral("select Numero_Lote, Fabricante, Qt_Coleira_recebida, Status_Registro from coleira_lote "
                                            "where Id_Coleira_Lote = :k"),
                         {{QStringLiteral("k"), batchKeys.value(t)}}));
}

// The set clause goes into the SQL text as it stands, and the update always aims at the contested
// batch.
void changeBatchElsewhere(Database &other, const QString &set)
{
    execSql(other, QStringLiteral("update coleira_lote set %1 where Id_Coleira_Lote = :k").arg(set),
            {{QStringLiteral("k"), batchKeys.value(Target::Contested)}});
}

void deleteBatchElsewhere(Database &other)
{
    execSql(other, QStringLiteral("delete from coleira_lote where Id_Coleira_Lote = :k"),
            {{QStringLiteral("k"), batchKeys.value(Target::Contested)}});
}

// ---- the laboratory codes --------------------------------------------------------------------

QString labCodeOf(Target t)
{
    // Alone acts on code 3WA1 and Contested on 3WA2.
    return t == Target::Alone ? QStringLiteral("3WA1") : QStringLiteral("3WA2");
}

// The bulletins that hold those codes, 951 and 952.
int codedBulletin(Target t)
{
    return t == Target::Alone ? 951 : 952;
}

// Two codes of inquiry 3, each given to a bulletin, seen by a central user.
void seedLabCodes(Database &db)
{
    // The codes are seeded and listed for a central user in inquiry 3.
    vetra::test::logIn(77, QStringLiteral("SUPERVISOR"), QStringLiteral("0"), QStringLiteral("0000 - NEBU CENTRAL / CCZ"),
                       QStringLiteral("SUP"));
    vetra::framework::session().vNumInca = QStringLiteral("3");
    for (Target t : {Target::Alone, Target::Contested}) {
        // Each target gets a code row in zk740045 and a bulletin in zk740041 that names the code.
        execSql(db, QStringLiteral("insert into zk740045 (numinca, codlab, dtcodlab, cdauxsan) values (3, :c, :d, 77)"),
                {{QStringLiteral("c"), labCodeOf(t)}, {QStringLiteral("d"), QDateTime(QDate(2026, 3, 2), QTime(9, 0))}});
        execSql(db, QStringLiteral("insert into zk740041 (numinca, numdistrito, numboletim, codlab) values (3, 2000, :b, :c)"),
                {{QStringLiteral("b"), codedBulletin(t)}, {QStringLiteral("c"), labCodeOf(t)}});
    }
}

// The code's own row and the code as its bulletin holds it, joined by " | ", for example "3WA1 |
// 3WA1". A change to either row changes the text.
QString labCodeRows(Database &db, Target t)
{
    return joined(rowsOf(db, QStringLiteral("select codlab from zk740045 where numinca = 3 and codlab = :c"),
                         {{QStringLiteral("c"), labCodeOf(t)}}))
           + QStringLiteral(" | ")
           + joined(rowsOf(db, QStringLiteral("select codlab from zk740041 where numinca = 3 and numdistrito = 2000 and numboletim = :b"),
                           {{QStringLiteral("b"), codedBulletin(t)}}));
}

// ---- the protocols -------------------------------------------------------------------------

int protocolOf(Target t)
{
    // Protocols 9501 and 9502, one for each target.
    return t == Target::Alone ? 9501 : 9502;
}

// Their bulletins, 961 and 962.
int protocolBulletin(Target t)
{
    return t == Target::Alone ? 961 : 962;
}

// Two protocols of district 2000 generated in March, each with a bulletin not yet coded.
void seedProtocols(Database &db)
{
    // Central user, inquiry 3, and district 2000 in vNridedis2 for the protocol screen.
    vetra::test::logIn(77, QStringLiteral("SUPERVISOR"), QStringLiteral("0"), QStringLiteral("0000 - NEBU CENTRAL / CCZ"),
                       QStringLiteral("SUP"));
    vetra::framework::session().vNumInca = QStringLiteral("3");
    vetra::framework::session().vNridedis2 = QStringLiteral("2000");
    for (Target t : {Target::Alone, Target::Contested}) {
        // Each target gets a protocol of district 2000 and a bulletin that carries the protocol
        // and no laboratory code.
        execSql(db, QStringLiteral("insert into zk740044 (numinca, numproto, numdistrito, dataproto) values (3, :p, 2000, :d)"),
                {{QStringLiteral("p"), protocolOf(t)}, {QStringLiteral("d"), QDateTime(QDate(2026, 3, 10), QTime(10, 0))}});
        execSql(db, QStringLiteral("insert into zk740041 (numinca, numdistrito, numboletim, numproto) values (3, 2000, :b, :p)"),
                {{QStringLiteral("b"), protocolBulletin(t)}, {QStringLiteral("p"), protocolOf(t)}});
    }
}

// The protocol row and the protocol as its bulletin holds it, joined by " | ".
QString protocolRows(Database &db, Target t)
{
    return joined(rowsOf(db, QStringLiteral("select numproto, numdistrito from zk740044 where numinca = 3 and numproto = :p"),
                         {{QStringLiteral("p"), protocolOf(t)}}))
           + QStringLiteral(" | ")
           + joined(rowsOf(db, QStringLiteral("select numproto from zk740041 where numinca = 3 and numdistrito = 2000 and numboletim = :b"),
                           {{QStringLiteral("b"), protocolBulletin(t)}}));
}

// ---- the larval surveys ---------------------------------------------------------------------

int surveyOf(Target t)
{
    // Surveys 97 and 98.
    return t == Target::Alone ? 97 : 98;
}

// Two surveys in the production database the archiving works on (the main one), with nothing
// left to archive and no treatment naming them: their rows may go.
void seedSurveys(Database &db)
{
    // Each survey is deleted and then inserted, so every seeding, the one before a reopening
    // included, starts from the same row.
    vetra::test::logIn(77, QStringLiteral("SUPERVISOR"), QStringLiteral("0"), QStringLiteral("0000 - NEBU CENTRAL / CCZ"),
                       QStringLiteral("SUP"));
    for (Target t : {Target::Alone, Target::Contested}) {
        execSql(db, QStringLiteral("delete from zk740001 where nridepes = :n"), {{QStringLiteral("n"), surveyOf(t)}});
        execSql(db, QStringLiteral("insert into zk740001 (nridepes, dsidepes, tpidepes, peamopes, dtinipes, dtfimpes) "
                                   "values (:n, 'LIRAa DOS TESTES', 'LIR', 10.5, :a, :b)"),
                {{QStringLiteral("n"), surveyOf(t)},
                 {QStringLiteral("a"), QDateTime(QDate(2026, 3, 1), QTime(0, 0))},
                 {QStringLiteral("b"), QDateTime(QDate(2026, 3, 31), QTime(0, 0))}});
    }
}

// Every column the seeding wrote. B's edit of the description or A's and B's removal changes the
// text.
QString surveyRow(Database &db, Target t)
{
    return joined(rowsOf(db, QStringLiteral("select nridepes, dsidepes, tpidepes, peamopes, dtinipes, dtfimpes from zk740001 "
                                            "where nridepes = :n"),
                         {{QStringLiteral("n"), surveyOf(t)}}));
}

// ---- the dog histories ------------------------------------------------------------------------

QString dogOf(Target t)
{
    // The dogs' sample codes in bulletin 971.
    return t == Target::Alone ? QStringLiteral("3A971") : QStringLiteral("3A972");
}

// The occurrence keys, one for each dog.
int occurrenceOf(Target t)
{
    return t == Target::Alone ? 9701 : 9702;
}

// Two released dogs of a bulletin of district 3000, each with an occurrence the district entered.
void seedHistories(Database &db)
{
    // The histories are seeded and worked as a user of district 3000, in inquiry 12.
    vetra::test::logIn(77, QStringLiteral("SUPERVISOR"), QStringLiteral("3000"), QStringLiteral("3000 - DISTRITO"),
                       QStringLiteral("SUP"));
    vetra::framework::session().vNumInca = QStringLiteral("12");
    // Clears the bulletin's occurrences, dogs and bulletin row, in the reverse of the insert order
    // below, so a reseeding starts from the same rows.
    execSql(db, QStringLiteral("delete from zk740043 where numinca = 12 and numboletim = 971"));
    execSql(db, QStringLiteral("delete from zk740042 where numinca = 12 and numboletim = 971"));
    execSql(db, QStringLiteral("delete from zk740041 where numinca = 12 and numboletim = 971"));
    execSql(db, QStringLiteral("insert into zk740041 (numinca, numdistrito, numboletim, codlab, sitboletim, catboletim) "
                               "values (12, 3000, 971, '3JA9', 0, 'AM')"));
    // Each dog gets one occurrence keyed by occurrenceOf and entered by district 3000.
    for (Target t : {Target::Alone, Target::Contested}) {
        execSql(db, QStringLiteral("insert into zk740042 (numinca, numdistrito, numboletim, codamostra, tamanhoColeira, nomecao, "
                                   "nompropri, resultamostra, confamostra) values (12, 3000, 971, :c, 'NENHUM', 'REX', 'JOAO', 'PO', 'OK')"),
                {{QStringLiteral("c"), dogOf(t)}});
        execSql(db, QStringLiteral("insert into zk740043 (CodHistorico, codamostra, numboletim, numdistrito, numinca, tpocorlaudo, "
                                   "CodTipoHistorico, dtresultlaudo, Cddiglaudo, dtdiglaudo, numdistritoDig) "
                                   "values (:k, :c, 971, 3000, 12, 3, 3, :d, 77, :d, 3000)"),
                {{QStringLiteral("k"), occurrenceOf(t)},
                 {QStringLiteral("c"), dogOf(t)},
                 {QStringLiteral("d"), QDateTime(QDate(2012, 3, 1), QTime(0, 0))}});
    }
}

// The dog's history loaded and its occurrence clicked in the grid.
void pickOccurrence(QWidget *screen, Target t)
{
    // An edit still open from the previous step is cancelled first, so the sample field takes a
    // new code.
    if (auto *cancel = named<QAction>(screen, "actCancelar"); cancel && cancel->isEnabled())
        clickToolAction(screen, "actCancelar");
    // The code is typed and Tab leaves the field, which loads the dog's history.
    typeInto(screen, "edtAmostra", dogOf(t));
    vetra::test::press(named<QWidget>(screen, "edtAmostra"), Qt::Key_Tab);
    // The grid must list exactly the one occurrence the seeding gave the dog. Its first cell is
    // clicked at its centre, and the selection is checked so the next action has a row to work on.
    auto *grid = named<QTableWidget>(screen, "dbgPrincipal");
    if (!grid || grid->rowCount() != 1)
        throw std::runtime_error("the dog's occurrence is not listed");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(0, 0)).center());
    if (grid->selectedItems().isEmpty())
        throw std::runtime_error("the click did not select the occurrence");
}

// Type, result date and visit date. The visit date is the column B changes, and the type is what
// A's Gravar changes.
QString occurrenceRow(Database &db, Target t)
{
    return joined(rowsOf(db, QStringLiteral("select CodTipoHistorico, dtresultlaudo, dtvisitalaudo from zk740043 where CodHistorico = :k"),
                         {{QStringLiteral("k"), occurrenceOf(t)}}));
}

// B writes a visit date on the contested occurrence, a column A's pick does not touch, so only B's
// commit can account for it.
void visitDateElsewhere(Database &other)
{
    execSql(other, QStringLiteral("update zk740043 set dtvisitalaudo = :d where CodHistorico = :k"),
            {{QStringLiteral("d"), QDateTime(QDate(2012, 3, 2), QTime(0, 0))}, {QStringLiteral("k"), occurrenceOf(Target::Contested)}});
}

// Removes the contested occurrence. Its step has removes set, so no refresh is walked after it.
void occurrenceDeletedElsewhere(Database &other)
{
    execSql(other, QStringLiteral("delete from zk740043 where CodHistorico = :k"), {{QStringLiteral("k"), occurrenceOf(Target::Contested)}});
}

// Keeps only the digits, so a masked field's text compares with what was typed regardless of the
// mask's separators: "12-34" gives "1234".
QString digits(const QString &text)
{
    QString out;
    for (QChar c : text)
        if (c.isDigit())
            out += c;
    return out;
}

// ---- the laboratory code administration ------------------------------------------------------

// Codes of district 2000 and March (the month and district the screen lists by), each given to
// a bulletin of inquiry 3.
QString adminCodeOf(Target t)
{
    // Codes 2MR91 and 2MR92, one for each target.
    return t == Target::Alone ? QStringLiteral("2MR91") : QStringLiteral("2MR92");
}

// Their bulletins, 953 and 954.
int adminCodedBulletin(Target t)
{
    return t == Target::Alone ? 953 : 954;
}

// The laboratory user of the demo data, in inquiry 3, lists and removes these codes.
void seedAdminCodes(Database &db)
{
    vetra::test::logIn(vetra::app::FieldDemoData::laboratoryUser(), QStringLiteral("LABORATORIO KOLVA DEMO"), QStringLiteral("0"),
                       QStringLiteral("0000 - NEBU CENTRAL / CCZ"), QStringLiteral("ADM"));
    vetra::framework::session().vNumInca = QStringLiteral("3");
    for (Target t : {Target::Alone, Target::Contested}) {
        // Each target gets a code row in zk740045 and a bulletin of district 2000 that names it.
        execSql(db, QStringLiteral("insert into zk740045 (numinca, codlab, dtcodlab, cdauxsan) values (3, :c, :d, 9100)"),
                {{QStringLiteral("c"), adminCodeOf(t)}, {QStringLiteral("d"), QDateTime(QDate(2026, 3, 3), QTime(9, 0))}});
        execSql(db, QStringLiteral("insert into zk740041 (numinca, numdistrito, numboletim, codlab) values (3, 2000, :b, :c)"),
                {{QStringLiteral("b"), adminCodedBulletin(t)}, {QStringLiteral("c"), adminCodeOf(t)}});
    }
}

// The month and the district chosen, Ok, and the code clicked in the list.
void pickAdminCode(QWidget *screen, Target t)
{
    // The month and the district must both be chosen before BitBtn1 lists the codes. clickGridRow
    // then finds the target's codlab in gridproto.
    choose(screen, "cbxmes", QStringLiteral("03 - Março"));
    choose(screen, "cbxdistrito", QStringLiteral("2000 - D. S. SUL"));
    clickButton(screen, "BitBtn1");
    clickGridRow(screen, "gridproto", QStringLiteral("codlab"), adminCodeOf(t));
}

// The code's own row and its bulletin's code, joined by " | ", as in labCodeRows.
QString adminCodeRows(Database &db, Target t)
{
    return joined(rowsOf(db, QStringLiteral("select codlab from zk740045 where numinca = 3 and codlab = :c"),
                         {{QStringLiteral("c"), adminCodeOf(t)}}))
           + QStringLiteral(" | ")
           + joined(rowsOf(db, QStringLiteral("select codlab from zk740041 where numinca = 3 and numdistrito = 2000 and numboletim = :b"),
                           {{QStringLiteral("b"), adminCodedBulletin(t)}}));
}

// ---- the result entry -------------------------------------------------------------------------

// Inquiry 14 of the result entry: a received bulletin of district 3000 (protocol and laboratory
// code) whose two samples wait for their result, each with both exams already typed (DPP NE on
// the bulletin's material, ELISA NE on serum).
constexpr int kEntryInquiry = 14;

// The two samples of bulletin 981.
QString entrySampleOf(Target t)
{
    return t == Target::Alone ? QStringLiteral("3E9801") : QStringLiteral("3E9802");
}

// Each sample's two exams take consecutive ids: 9801 and 9802 for Alone, 9803 and 9804 for
// Contested. The first of each pair is the one B changes or deletes.
int firstExamOf(Target t)
{
    return t == Target::Alone ? 9801 : 9803;
}

// The laboratory user in inquiry 14.
void seedResultEntry(Database &db)
{
    vetra::test::logIn(vetra::app::FieldDemoData::laboratoryUser(), QStringLiteral("LABORATORIO KOLVA DEMO"), QStringLiteral("0"),
                       QStringLiteral("0000 - NEBU CENTRAL / CCZ"), QStringLiteral("ADM"));
    vetra::framework::session().vNumInca = QString::number(kEntryInquiry);
    // What an earlier opening left of the bulletin goes first.
    for (const char *table : {"exame", "zk740042", "zk740041"})
        execSql(db, QStringLiteral("delete from %1 where numinca = :i and numboletim = 981").arg(QLatin1String(table)),
                {{QStringLiteral("i"), kEntryInquiry}});
    // The bulletin carries protocol 9801 and code 3MR98, so the result entry finds it as received.
    execSql(db, QStringLiteral("insert into zk740041 (numinca, numdistrito, numboletim, numproto, codlab, sitboletim, catboletim, "
                               "tipomat) values (:i, 3000, 981, 9801, '3MR98', 0, 'AM', 2)"),
            {{QStringLiteral("i"), kEntryInquiry}});
    // Each sample gets two exams from the tuples (offset, method, material): (0, 1, 2) and (1, 2,
    // 1). So Alone's exams are 9801 (method 1, material 2) and 9802 (method 2, material 1).
    for (Target t : {Target::Alone, Target::Contested}) {
        execSql(db, QStringLiteral("insert into zk740042 (numinca, numdistrito, numboletim, codamostra, tamanhoColeira, nomecao) "
                                   "values (:i, 3000, 981, :c, 'NENHUM', 'REX')"),
                {{QStringLiteral("i"), kEntryInquiry}, {QStringLiteral("c"), entrySampleOf(t)}});
        for (const auto &[offset, method, material] : {std::tuple{0, 1, 2}, std::tuple{1, 2, 1}}) {
            execSql(db, QStringLiteral("insert into exame (Id_exame, Codamostra, Numboletim, Numdistrito, Numinca, Id_Tipo_resultado, "
                                       "Id_tipo_metodo_exame, Id_tipo_amostra, Dtresultamostra) values (:id, :c, 981, 3000, :i, 1, "
                                       ":m, :mat, :dt)"),
                    {{QStringLiteral("id"), firstExamOf(t) + offset},
                     {QStringLiteral("c"), entrySampleOf(t)},
                     {QStringLiteral("i"), kEntryInquiry},
                     {QStringLiteral("m"), method},
                     {QStringLiteral("mat"), material},
                     {QStringLiteral("dt"), QDateTime(QDate(2026, 5, 1), QTime(0, 0))}});
        }
    }
}

// The sample's code typed in the search field and Enter (the sample read again even when it is
// the one shown), then the first exam's result changed to PO with the mouse.
void typeFirstResult(QWidget *screen, Target t)
{
    // Return after the code reads the sample from the database, even when it is the one on the
    // screen, so every pick is a fresh read of B's committed rows.
    typeInto(screen, "mkeCodAmostra", entrySampleOf(t));
    vetra::test::press(named<QWidget>(screen, "mkeCodAmostra"), Qt::Key_Return);
    // The first result must show NE as seeded before A turns it to PO. A sample that failed to
    // load would otherwise pass as A's change.
    auto *result = named<QComboBox>(screen, "dblReslt_1");
    if (!result || result->currentText() != QLatin1String("NE"))
        throw std::runtime_error("the sample's first result is not shown");
    choose(screen, "dblReslt_1", QStringLiteral("PO"));
    if (result->currentText() != QLatin1String("PO"))
        throw std::runtime_error("the first result went to " + result->currentText().toStdString());
}

// The sample's exams in id order with result, dilution and change stamp, then the sample's own
// result fields. One parameter map binds both queries.
QString entryRows(Database &db, Target t)
{
    const QVariantMap sample{{QStringLiteral("i"), kEntryInquiry}, {QStringLiteral("c"), entrySampleOf(t)}};
    return joined(rowsOf(db, QStringLiteral("select Id_exame, Id_Tipo_resultado, Diluicao, Modificado_em from exame "
                                            "where Numinca = :i and Codamostra = :c order by Id_exame"),
                         sample))
           + QStringLiteral(" | ")
           + joined(rowsOf(db, QStringLiteral("select resultamostra, dtresultamostra, cddigkolva, LabAmostraDevolvida, "
                                              "VELDO_resultado_final from zk740042 where numinca = :i and codamostra = :c"),
                           sample));
}

// ---- the release of results -------------------------------------------------------------------

// Inquiry 15 of the release: a received bulletin of district 3000 whose two samples have their
// final result and are not released.
constexpr int kReleaseInquiry = 15;

// The two samples of bulletin 991.
QString releaseSampleOf(Target t)
{
    return t == Target::Alone ? QStringLiteral("3R9911") : QStringLiteral("3R9912");
}

// The laboratory user in inquiry 15, with a bulletin whose two samples have a result of NE and no
// release yet.
void seedResultRelease(Database &db)
{
    vetra::test::logIn(vetra::app::FieldDemoData::laboratoryUser(), QStringLiteral("LABORATORIO KOLVA DEMO"), QStringLiteral("0"),
                       QStringLiteral("0000 - NEBU CENTRAL / CCZ"), QStringLiteral("ADM"));
    vetra::framework::session().vNumInca = QString::number(kReleaseInquiry);
    execSql(db, QStringLiteral("insert into zk740041 (numinca, numdistrito, numboletim, numproto, codlab, sitboletim, catboletim) "
                               "values (:i, 3000, 991, 9901, '3MR99', 0, 'AM')"),
            {{QStringLiteral("i"), kReleaseInquiry}});
    for (Target t : {Target::Alone, Target::Contested}) {
        execSql(db, QStringLiteral("insert into zk740042 (numinca, numdistrito, numboletim, codamostra, tamanhoColeira, nomecao, "
                                   "resultamostra, dtresultamostra) values (:i, 3000, 991, :c, 'NENHUM', 'REX', 'NE', :d)"),
                {{QStringLiteral("i"), kReleaseInquiry},
                 {QStringLiteral("c"), releaseSampleOf(t)},
                 {QStringLiteral("d"), QDateTime(QDate(2026, 5, 2), QTime(10, 0))}});
    }
}

// findItems looks at every level of the tree for items whose text starts with text. There must be
// exactly one, or the prefix is ambiguous and the helper throws.
void clickTreeNode(QWidget *screen, const char *name, const QString &text)
{
    auto *tree = named<QTreeWidget>(screen, name);
    const QList<QTreeWidgetItem *> found = tree ? tree->findItems(text, Qt::MatchStartsWith | Qt::MatchRecursive)
                                                : QList<QTreeWidgetItem *>{};
    if (found.size() != 1)
        throw std::runtime_error("the node " + text.toStdString() + " is not in " + name);
    // The item is scrolled into view first, because visualItemRect of an item out of view gives no
    // point the click could land on.
    tree->scrollToItem(found.first());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found.first()).center());
    // The click must make the item current, since the screen lists the current node's samples.
    if (tree->currentItem() != found.first())
        throw std::runtime_error("the click did not pick " + text.toStdString());
}

// The district chosen, Localizar, the sample's node clicked, and its tick turned with Space: a
// release where the list shows none, the release taken back where it shows one.
void turnRelease(QWidget *screen, Target t)
{
    // The district is chosen and Localizar fills the tree. The node's prefix ends in ". ", so the
    // sample 3R9911 does not also match a longer code that starts the same way.
    choose(screen, "cbbDistrito", QStringLiteral("3000 - D.S. LESTE"));
    clickButton(screen, "bbtLocalizar");
    clickTreeNode(screen, "tvwDistrito", QStringLiteral("Amostra nº:") + releaseSampleOf(t) + QStringLiteral(". "));
    auto *list = named<QTreeView>(screen, "ltvPrincipal");
    QAbstractItemModel *m = list->model();
    // The list must hold that one sample alone, so the tick turned is the target's. The tick goes
    // to the opposite of what is shown.
    if (m->rowCount() != 1 || m->data(m->index(0, 0)).toString() != releaseSampleOf(t))
        throw std::runtime_error("the sample is not listed alone");
    tickInView(list, m->index(0, 0), m->data(m->index(0, 0), Qt::CheckStateRole).toInt() != Qt::Checked);
}

// The sample's result fields and release fields. A release by A or by B fills the release fields,
// and B's second entry of the result changes the result fields.
QString releaseMarkRows(Database &db, Target t)
{
    return joined(rowsOf(db, QStringLiteral("select resultamostra, dtresultamostra, confamostra, dtconfamostra, respconfamostra "
                                            "from zk740042 where numinca = :i and codamostra = :c"),
                         {{QStringLiteral("i"), kReleaseInquiry}, {QStringLiteral("c"), releaseSampleOf(t)}}));
}

// ---- the table of cases ----------------------------------------------------------------------

struct BStep
{
    // The step's label. It starts each fault line this step produces.
    const char *what;
    // Runs on B's database and commits there before A acts.
    std::function<void(Database &other)> change;
    // What A is told when it is not the case's refusal (the screen's own check comes first).
    QString refusal = {};
    // B takes the row away: nothing is left for A to act on after a refresh.
    bool removes = false;
};

struct Case
{
    // The registered class name. registry.open takes it, and with the action it labels the case in
    // the results.
    const char *screenClass;
    // The action walked, for whoever reads the run.
    const char *action;
    // The rows of both targets, and the session the screen needs.
    std::function<void(Database &)> seed;
    // A lists the target's row and picks it (and types A's change): A has read it.
    std::function<void(QWidget *, Target)> pick;
    // The click that writes.
    std::function<void(QWidget *)> act;
    // The target's stored rows as text: what A's action writes.
    std::function<QString(Database &, Target)> stored;
    // B's changes of the contested row, each committed after A read it.
    QList<BStep> b;
    // What A is told.
    QString refusal;
    // A's typed change still on the screen after the refusal; none where A typed nothing.
    std::function<bool(QWidget *)> kept = {};
    // A's action leaves the row where the next pick cannot find it as seeded (taken away, or no
    // longer waiting for A's change): its refresh is walked once B's other steps are done, on the
    // rows seeded again, in the screen opened again.
    bool actsOnce = false;
};

// A fresh table on each call. The lambdas capture the course and vaccine conditions by value, so
// they outlive this function.
QList<Case> cases()
{
    // The conditions go into the tick lists' SQL as they stand.
    const QString course = QStringLiteral("CodCurso = 901");
    const QString vaccine = QStringLiteral("CodVacina = 901 and Ano = '2010'");
    QList<Case> list;
    // Both B steps make the same call, which flips Bia's stored tick. Whether a step ticks or
    // unticks follows the state that the step before it, and that step's refresh, left behind.
    list << Case{"TfrmUsuarioCurso",
                 "Gravar",
                 seedTickPeople,
                 [](QWidget *s, Target t) {
                     choose(s, "dblCurso", QStringLiteral("CURSO DOS TESTES"));
                     turnTick(s, t);
                 },
                 [](QWidget *s) { clickToolAction(s, "actGravar"); },
                 [course](Database &db, Target t) { return tickRows(db, QStringLiteral("UsuarioCurso"), course, personOf(t)); },
                 {{"B ticks the person A ticked",
                   [course](Database &o) {
                       tickElsewhere(o, QStringLiteral("UsuarioCurso"), QStringLiteral("CodUsuarioCurso"), course, kBia);
                   }},
                  {"B unticks the person A unticked",
                   [course](Database &o) {
                       tickElsewhere(o, QStringLiteral("UsuarioCurso"), QStringLiteral("CodUsuarioCurso"), course, kBia);
                   }}},
                 kRowChangedText};
    // The same walk as the course list, with the vaccine and its year chosen before the list is
    // shown.
    list << Case{"TfrmUsuarioVacina",
                 "Gravar",
                 seedTickPeople,
                 [](QWidget *s, Target t) {
                     choose(s, "dblVacina", QStringLiteral("VACINA DOS TESTES"));
                     choose(s, "cbxAno", QStringLiteral("2010"));
                     turnTick(s, t);
                 },
                 [](QWidget *s) { clickToolAction(s, "actGravar"); },
                 [vaccine](Database &db, Target t) { return tickRows(db, QStringLiteral("UsuarioVacina"), vaccine, personOf(t)); },
                 {{"B ticks the person A ticked",
                   [vaccine](Database &o) {
                       tickElsewhere(o, QStringLiteral("UsuarioVacina"), QStringLiteral("CodUsuarioVacina"), vaccine, kBia);
                   }},
                  {"B unticks the person A unticked",
                   [vaccine](Database &o) {
                       tickElsewhere(o, QStringLiteral("UsuarioVacina"), QStringLiteral("CodUsuarioVacina"), vaccine, kBia);
                   }}},
                 kRowChangedText};
    // A ticks one release and removes it with BitBtn2.
    list << Case{"TfrmLiberaAlteracao",
                 "removal",
                 seedReleases,
                 tickRelease,
                 [](QWidget *s) { clickButton(s, "BitBtn2"); },
                 releaseRows,
                 {{"B records a second release of the bulletin",
                   [](Database &o) {
                       // B adds release 903 for the contested bulletin 926, so the list A read no
                       // longer matches the stored releases.
                       execSql(o, QStringLiteral("insert into LiberaAlteracaoBoletim (id_LiberaAlteracaoBoletim, numinca, "
                                                 "numdistrito, numboletim, dtLimite) values (903, 3, 2000, 926, :l)"),
                               {{QStringLiteral("l"), QDateTime(QDate(2031, 1, 2), QTime(8, 0))}});
                   }},
                  {"B removes the bulletin's releases",
                   [](Database &o) {
                       // All of bulletin 926's releases go. The step has removes set, so no
                       // refresh follows it.
                       execSql(o, QStringLiteral("delete from LiberaAlteracaoBoletim where numboletim = 926 and numdistrito = 2000"));
                   },
                   {},
                   true}},
                 kRowChangedText};
    // A's removal takes its release away, so the next pick could not find it as seeded. The
    // refresh is walked in a reopened screen on reseeded rows.
    list.back().actsOnce = true;
    // Two team losses are applied as records calls for the seeding. The pick lists the team's
    // losses and clicks the target's journal row.
    list << Case{"TfrmDesfazerOperacoes",
                 "undo",
                 [](Database &db) {
                     logInCollarDistrict(db);
                     const QDate today = db.serverNow().date();
                     journalKeys[Target::Alone] = vetra::collars::applyStockOperation(
                         db, vetra::collars::teamLoss(kCollarDistrict, kCollarTeam, {1, 0, 0}, today, kCollarUser));
                     journalKeys[Target::Contested] = vetra::collars::applyStockOperation(
                         db, vetra::collars::teamLoss(kCollarDistrict, kCollarTeam, {0, 1, 0}, today, kCollarUser));
                 },
                 [](QWidget *s, Target t) {
                     typeInto(s, "mkeCodACE", QString::number(kCollarTeam));
                     vetra::test::press(named<QWidget>(s, "mkeCodACE"), Qt::Key_Tab);
                     choose(s, "cbbOperacao", QStringLiteral("Perda"));
                     clickButton(s, "BitBtn1");
                     // The list comes from BitBtn1 after the team and the operation are set.
                     // Without it the grid has no open query and clickGridRow throws.
                     clickGridRow(s, "DBGrid1", QStringLiteral("id_coleira_transacoes"), journalKeys.value(t));
                 },
                 [](QWidget *s) { clickButton(s, "bmpExcluirOperacao"); },
                 journalState,
                 {{"B undoes the same loss", [](Database &o) { undoneElsewhere(o, Target::Contested); }}},
                 QStringLiteral("Registro não encontrado.")};
    // Two splits of the district's stock, each with its own quantities, so each journal row stands
    // for a distinct operation.
    list << Case{"TfrmExcluirFracionamento",
                 "undo",
                 [](Database &db) {
                     logInCollarDistrict(db);
                     journalKeys[Target::Alone] = vetra::collars::applyStockOperation(
                         db, vetra::collars::split(kCollarDistrict, {1, 1, 1}, {2, 2, 2}, kCollarUser));
                     journalKeys[Target::Contested] = vetra::collars::applyStockOperation(
                         db, vetra::collars::split(kCollarDistrict, {2, 1, 1}, {3, 2, 2}, kCollarUser));
                 },
                 [](QWidget *s, Target t) {
                     clickGridRow(s, "dbgPrincipal", QStringLiteral("id_coleira_transacoes"), journalKeys.value(t));
                 },
                 [](QWidget *s) { clickButton(s, "BitBtn2"); },
                 journalState,
                 {{"B undoes the same split", [](Database &o) { undoneElsewhere(o, Target::Contested); }}},
                 QStringLiteral("Registro não encontrado.")};
    // Two releases to the team. The pick goes through findCollarTeam before it clicks the row,
    // because the team's releases are listed only then.
    list << Case{"TfrmExcluiLiberacaoEquipe",
                 "undo",
                 [](Database &db) {
                     logInCollarDistrict(db);
                     const QDate today = db.serverNow().date();
                     journalKeys[Target::Alone] = vetra::collars::applyStockOperation(
                         db, vetra::collars::releaseToTeam(kCollarDistrict, kCollarTeam, {1, 0, 0}, today, kCollarUser));
                     journalKeys[Target::Contested] = vetra::collars::applyStockOperation(
                         db, vetra::collars::releaseToTeam(kCollarDistrict, kCollarTeam, {0, 1, 0}, today, kCollarUser));
                 },
                 [](QWidget *s, Target t) {
                     findCollarTeam(s);
                     clickGridRow(s, "dbgPrincipal", QStringLiteral("id_coleira_transacoes"), journalKeys.value(t));
                 },
                 [](QWidget *s) { clickButton(s, "BitBtn2"); },
                 journalState,
                 {{"B undoes the same release", [](Database &o) { undoneElsewhere(o, Target::Contested); }}},
                 QStringLiteral("Registro não encontrado.")};
    // B receives the contested allotment first, so A's receipt must find it already received.
    list << Case{"TfrmColeirasRecebeDistrito",
                 "receipt of an allotment",
                 seedAllotments,
                 pickAllotment,
                 [](QWidget *s) { clickButton(s, "BitBtn2"); },
                 allotmentState,
                 {{"B receives the same allotment",
                   [](Database &o) {
                       vetra::collars::receiveAllotment(o, allotmentKeys.value(Target::Contested), kCollarDistrict, kCollarUser);
                   }}},
                 QStringLiteral("Registro não encontrado.")};
    // The same screen and pick, but B's step withdraws the allotment from the central level
    // instead of receiving it.
    list << Case{"TfrmColeirasRecebeDistrito",
                 "receipt of a withdrawn allotment",
                 seedAllotments,
                 pickAllotment,
                 [](QWidget *s) { clickButton(s, "BitBtn2"); },
                 allotmentState,
                 {{"the central level withdraws the allotment at B",
                   [](Database &o) { vetra::collars::excludeAllotment(o, allotmentKeys.value(Target::Contested)); }}},
                 QStringLiteral("Registro não encontrado.")};
    // The district donations' list is reached by the origin's choice and keyed by the journal row.
    list << Case{"TfrmColeirasRecebeDistrito",
                 "receipt of a donation",
                 seedDonations,
                 [](QWidget *s, Target t) {
                     choose(s, "cbbOrigem", QStringLiteral("Doação de distrito"));
                     clickGridRow(s, "dbgDistrito", QStringLiteral("id_coleira_transacoes"), journalKeys.value(t));
                 },
                 [](QWidget *s) { clickButton(s, "BitBtn2"); },
                 donationState,
                 {{"B receives the same donation",
                   [](Database &o) {
                       vetra::collars::receiveDonation(o, journalKeys.value(Target::Contested), kCollarDistrict, kCollarUser);
                   }}},
                 QStringLiteral("Registro não encontrado.")};
    // A reads the batch, enters the edit with actAlterar and types a quantity of 90. kept checks
    // the 90 still stands after the refusal.
    list << Case{"TfrmRegistroColeira",
                 "Gravar",
                 seedBatches,
                 [](QWidget *s, Target t) {
                     pickBatch(s, t);
                     clickToolAction(s, "actAlterar");
                     typeInto(s, "bdeQuantidadeColeiraSES", QStringLiteral("90"));
                 },
                 [](QWidget *s) { clickToolAction(s, "actGravar"); },
                 batchRow,
                 {{"B changes the maker", [](Database &o) { changeBatchElsewhere(o, QStringLiteral("Fabricante = 'BAYER'")); }},
                  {"B deletes the batch", deleteBatchElsewhere, {}, true}},
                 kRowChangedText,
                 [](QWidget *s) { return named<QLineEdit>(s, "bdeQuantidadeColeiraSES")->text() == QLatin1String("90"); }};
    // The Excluir case. The actsOnce flag below is needed because A's deletion takes its batch
    // away.
    list << Case{"TfrmRegistroColeira",
                 "Excluir",
                 seedBatches,
                 pickBatch,
                 [](QWidget *s) { clickToolAction(s, "actExcluir"); },
                 batchRow,
                 {{"B changes the batch number", [](Database &o) { changeBatchElsewhere(o, QStringLiteral("Numero_Lote = 'XY-1'")); }},
                  // The exclusion's own check finds the batch gone before anything is asked.
                  {"B deletes the batch", deleteBatchElsewhere, QStringLiteral("Registro não encontrado."), true}},
                 kRowChangedText};
    list.back().actsOnce = true;
    // B deletes the contested code through the same lab_intake call, with
    // CodeWithoutBulletins::NotFound.
    list << Case{"TfrmExcluiCodLab",
                 "removal",
                 seedLabCodes,
                 [](QWidget *s, Target t) { clickGridRow(s, "dbgPrincipal", QStringLiteral("codlab"), labCodeOf(t)); },
                 [](QWidget *s) { clickButton(s, "BitBtn1"); },
                 labCodeRows,
                 {{"B deletes the same code",
                   [](Database &o) {
                       vetra::lab_intake::deleteLabCode(o, 3, labCodeOf(Target::Contested),
                                                        vetra::lab_intake::CodeWithoutBulletins::NotFound);
                   }}},
                 vetra::lab_intake::labCodeMessage::notFound};
    // The month and Ok list the protocols, and the target's numproto is clicked in gridproto.
    list << Case{"TfrmProtolocoAdm",
                 "removal",
                 seedProtocols,
                 [](QWidget *s, Target t) {
                     choose(s, "cbxmes", QStringLiteral("03 - Março"));
                     clickButton(s, "BitBtn1");
                     clickGridRow(s, "gridproto", QStringLiteral("numproto"), protocolOf(t));
                 },
                 [](QWidget *s) { clickButton(s, "btnproto"); },
                 protocolRows,
                 {{"B deletes the same protocol",
                   [](Database &o) { vetra::lab_intake::deleteProtocol(o, 3, protocolOf(Target::Contested), 2000); }}},
                 vetra::lab_intake::protocolMessage::notFound};
    // A removes a survey with btOk. B either edits the description, which is refused as another
    // user's change, or removes the survey.
    list << Case{"TfrmExpurgo3",
                 "removal",
                 seedSurveys,
                 [](QWidget *s, Target t) { clickGridRow(s, "DBGrid1", QStringLiteral("nridepes"), surveyOf(t)); },
                 [](QWidget *s) { clickButton(s, "btOk"); },
                 surveyRow,
                 {{"B edits the survey's description",
                   [](Database &o) {
                       execSql(o, QStringLiteral("update zk740001 set dsidepes = 'LIRAa REVISTO' where nridepes = :n"),
                               {{QStringLiteral("n"), surveyOf(Target::Contested)}});
                   }},
                  {"B removes the survey",
                   [](Database &o) {
                       execSql(o, QStringLiteral("delete from zk740001 where nridepes = :n"), {{QStringLiteral("n"), surveyOf(Target::Contested)}});
                   },
                   {},
                   true}},
                 kRowChangedText};
    // A's removal leaves no survey for the next pick, so each refresh is walked in a reopened
    // screen.
    list.back().actsOnce = true;
    // A edits the picked occurrence: a new type from the list, then a typed date over the stored
    // one.
    list << Case{"TfrmHistoricoAnimal",
                 "Gravar",
                 seedHistories,
                 [](QWidget *s, Target t) {
                     pickOccurrence(s, t);
                     // The label is clicked after the pick and before the type list is used.
                     QTest::mouseClick(named<QWidget>(s, "lblDistrito"), Qt::LeftButton);
                     // The type chosen in its list, then the date typed over the stored one.
                     auto *types = named<QComboBox>(s, "cbbTipoOcorrencia");
                     // The first item whose text starts with "9 - " is chosen with the mouse. The
                     // check after it makes sure the list really moved to that type.
                     vetra::test::chooseWithMouse(types, types->itemText(types->findText(QStringLiteral("9 - "), Qt::MatchStartsWith)));
                     if (!types->currentText().startsWith(QStringLiteral("9 - ")))
                         throw std::runtime_error("the type went to " + types->currentText().toStdString());
                     // The list closed, a click in the date gives it the keys.
                     if (!QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }))
                         throw std::runtime_error("the type list stayed open");
                     // A real click in the field, selectAll, then the eight digits. The check
                     // compares digits only, so the mask's separators do not matter.
                     auto *date = named<QLineEdit>(s, "mkeDataOcorrencia");
                     vetra::test::click(date);
                     date->selectAll();
                     vetra::test::typeText(date, QStringLiteral("06032012"));
                     if (digits(date->text()) != QLatin1String("06032012"))
                         throw std::runtime_error("the date shows " + date->text().toStdString());
                 },
                 [](QWidget *s) { clickToolAction(s, "actGravar"); },
                 occurrenceRow,
                 {{"B records the visit date", visitDateElsewhere}, {"B deletes the occurrence", occurrenceDeletedElsewhere, {}, true}},
                 kRowChangedText,
                 [](QWidget *s) { return digits(named<QLineEdit>(s, "mkeDataOcorrencia")->text()) == QLatin1String("06032012"); }};
    // Deletion of the picked occurrence. B's steps are the same as those of the Gravar case above.
    list << Case{"TfrmHistoricoAnimal",
                 "Deletar",
                 seedHistories,
                 pickOccurrence,
                 [](QWidget *s) { clickToolAction(s, "actDeletar"); },
                 occurrenceRow,
                 {{"B records the visit date", visitDateElsewhere}, {"B deletes the occurrence", occurrenceDeletedElsewhere, {}, true}},
                 kRowChangedText};
    // A's deletion leaves nothing for the next pick.
    list.back().actsOnce = true;
    // Removal of a code through BitBtn2, with B deleting the same code first.
    list << Case{"TfrmcodkolvaAdm",
                 "Excluir",
                 seedAdminCodes,
                 pickAdminCode,
                 [](QWidget *s) { clickButton(s, "BitBtn2"); },
                 adminCodeRows,
                 {{"B deletes the same code",
                   [](Database &o) {
                       vetra::lab_intake::deleteLabCode(o, 3, adminCodeOf(Target::Contested),
                                                        vetra::lab_intake::CodeWithoutBulletins::NotFound);
                   }}},
                 vetra::lab_intake::labCodeMessage::notFound};
    // A turns the contested sample's first exam to PO. B changes that exam's dilution or deletes
    // the exam before A's Gravar.
    list << Case{"TfrmResultadoKolv",
                 "Gravar",
                 seedResultEntry,
                 typeFirstResult,
                 [](QWidget *s) { clickButton(s, "bmpGravar"); },
                 entryRows,
                 {{"B changes the first exam's dilution",
                   [](Database &o) {
                       execSql(o, QStringLiteral("update exame set Diluicao = '1:80' where Id_exame = :k"),
                               {{QStringLiteral("k"), firstExamOf(Target::Contested)}});
                   }},
                  {"B deletes the first exam",
                   [](Database &o) {
                       execSql(o, QStringLiteral("delete from exame where Id_exame = :k"),
                               {{QStringLiteral("k"), firstExamOf(Target::Contested)}});
                   },
                   {},
                   true}},
                 kRowChangedText,
                 [](QWidget *s) { return named<QComboBox>(s, "dblReslt_1")->currentText() == QLatin1String("PO"); }};
    // After the refresh A's save stores the result: the sample no longer waits for it.
    list.back().actsOnce = true;
    // A turns the sample's release tick. B either releases it first or types its final result
    // again.
    list << Case{"TfrmLabLiberaResultado",
                 "Gravar",
                 seedResultRelease,
                 turnRelease,
                 [](QWidget *s) { clickToolAction(s, "actGravar"); },
                 releaseMarkRows,
                 {{"B releases the sample",
                   [](Database &o) {
                       execSql(o, QStringLiteral("update zk740042 set confamostra = 'OK', dtconfamostra = :d, respconfamostra = 9100 "
                                                 "where numinca = :i and codamostra = :c"),
                               {{QStringLiteral("d"), QDateTime(QDate(2026, 5, 3), QTime(8, 15))},
                                {QStringLiteral("i"), kReleaseInquiry},
                                {QStringLiteral("c"), releaseSampleOf(Target::Contested)}});
                   }},
                  {"B types the final result again",
                   [](Database &o) {
                       execSql(o, QStringLiteral("update zk740042 set resultamostra = 'PO', dtresultamostra = :d "
                                                 "where numinca = :i and codamostra = :c"),
                               {{QStringLiteral("d"), QDateTime(QDate(2026, 5, 3), QTime(9, 0))},
                                {QStringLiteral("i"), kReleaseInquiry},
                                {QStringLiteral("c"), releaseSampleOf(Target::Contested)}});
                   }}},
                 vetra::lab_results::releaseMessage::changedElsewhere({releaseSampleOf(Target::Contested)})};
    // The order of the cases is the order of the walk and of the report.
    return list;
}

// The screens of this walk's scope that are not in the table, and why.
const QList<QPair<const char *, const char *>> kLeftOut{
    {"TfrmColeiraEquipe", "a release to a team: relative stock updates (refused below zero) and a new journal row; "
                          "another workstation's change is added to, not written over"},
    {"TfrmColeirasDevolucao", "inserts a planning row and a bank row only"},
    {"TfrmColeirasPerdas", "inserts a planning row only"},
    {"TfrmDistribuicaoColeiraEquipe", "its reachable buttons open other registered screens; the planning tab whose "
                                      "Excluir changes a listed row is hidden in the program (its writer refuses a row "
                                      "excluded or removed since, by records test)"},
    {"TfrmDoarParaOutroDistrito", "a donation: relative stock update and a new journal row"},
    {"TfrmFracionarColeirasGrande", "a split: relative stock update and a new journal row"},
    {"TfrmPerdaDevolucao", "a loss or return: relative stock updates and a new journal row"},
    {"TfrmDistritoProtocolo", "a new protocol: inserts, and stamps bulletins only while they have none (refused with "
                              "its own message); nothing read is written over"},
    {"TfrmDistritoProtocolo2", "the same as TfrmDistritoProtocolo"},
    {"Tfrmprotocolo", "the same as TfrmDistritoProtocolo"},
    {"TfrmcodKolva", "a reception: inserts the code and stamps bulletins only while they have none (refused with "
                     "its own message)"},
    {"TfrmLabMovimentacaoAmostra", "reads only"},
    {"TfrmConsBol400", "reads only"},
    {"TfrmConsBol401", "reads only"},
    {"TfrmControleCota", "relative quota moves refused without balance, and new ledger rows"},
    {"TfrmIdentUsu", "reads only (the login)"},
    {"TfrmModulos", "reads only (the module and inquiry chosen)"},
    {"TfrmExportaDBF", "an empty screen: nothing to act on"},
};

// After the refusal, A's way back is one action: the row read again as the screen reads it (its
// list refreshed or the row picked again), A's change made again where the reading dropped it;
// A's action then writes over B's row.
void refreshed(const Case &c, const BStep &step, const QString &asB, QWidget *screen, Database &db, Agreeing &boxes,
               QStringList &faults)
{
    // Cleared so that only the messages of this pick and action count.
    boxes.texts.clear();
    // The re-read. pick lists or picks the row again as its case does, and makes A's change again
    // where the reading dropped it.
    c.pick(screen, Target::Contested);
    c.act(screen);
    // A refusal after the re-read is a fault. A row still exactly as B left it means the action
    // wrote nothing, which is a fault too.
    if (boxes.texts.contains(c.refusal))
        faults << QString::fromLatin1(step.what) + QStringLiteral(": after the refresh A was told ") + boxes.texts.join(QStringLiteral(" / "));
    else if (c.stored(db, Target::Contested) == asB)
        faults << QString::fromLatin1(step.what) + QStringLiteral(": after the refresh A's action wrote nothing (")
                      + boxes.texts.join(QStringLiteral(" / ")) + QLatin1Char(')');
}

// One screen: A alone, then A against each of B's changes. faults says what went wrong; later
// gets B's changes whose refresh is walked in the screen opened again (Case::actsOnce).
void walk(const Case &c, QWidget *screen, Database &db, Database &other, Agreeing &boxes, QStringList &faults,
          QList<const BStep *> &later)
{
    // The snapshot for Alone is taken before the pick, so a change written by the pick itself
    // counts the same as one written by the action.
    const QString before = c.stored(db, Target::Alone);
    c.pick(screen, Target::Alone);
    c.act(screen);
    // The first act goes on a row no one else touched, so any refusal is a fault, and a row left
    // as before is one too.
    if (boxes.texts.contains(c.refusal))
        faults << QStringLiteral("a row nobody else touched was refused");
    if (c.stored(db, Target::Alone) == before)
        faults << QStringLiteral("A alone wrote nothing (") + boxes.texts.join(QStringLiteral(" / ")) + QLatin1Char(')');
    // For each of B's steps: A reads the contested row, B commits its change, and the stored text
    // is taken as B left it. Then A acts.
    for (const BStep &step : c.b) {
        c.pick(screen, Target::Contested);
        step.change(other);
        const QString asB = c.stored(db, Target::Contested);
        boxes.texts.clear();
        c.act(screen);
        // A step's own refusal, where it has one, stands in place of the case's.
        if (!boxes.texts.contains(step.refusal.isEmpty() ? c.refusal : step.refusal))
            faults << QString::fromLatin1(step.what) + QStringLiteral(": A was told ") + boxes.texts.join(QStringLiteral(" / "));
        // kept is asked only where the case defines it, that is, where A typed a change that must
        // stay on the screen after the refusal.
        if (c.kept && !c.kept(screen))
            faults << QString::fromLatin1(step.what) + QStringLiteral(": what A typed went");
        // Any difference from asB means A's refused action still wrote.
        if (const QString now = c.stored(db, Target::Contested); now != asB)
            faults << QString::fromLatin1(step.what) + QStringLiteral(": the row went from ") + asB + QStringLiteral(" to ") + now;
        // Only a row still there, whose change A was told as another user's, has a refresh to walk.
        if (step.removes || (step.refusal.isEmpty() ? c.refusal : step.refusal) != kRowChangedText)
            continue;
        // Where A's action leaves no row to pick again as seeded, the step is kept for a reopened
        // screen. The pointer is into c.b, which lives as long as the list the test's loop walks.
        if (c.actsOnce)
            later << &step;
        else
            refreshed(c, step, asB, screen, db, boxes, faults);
    }
}

// A's refresh after B's step, on the rows as seeded: A reads the row, B's change, A's refusal, then
// the refresh.
void walkRefresh(const Case &c, const BStep &step, QWidget *screen, Database &db, Database &other, Agreeing &boxes,
                 QStringList &faults)
{
    // A fresh screen on reseeded rows: A reads, B's change commits, A must be told
    // kRowChangedText. Then comes the refresh.
    c.pick(screen, Target::Contested);
    step.change(other);
    const QString asB = c.stored(db, Target::Contested);
    boxes.texts.clear();
    c.act(screen);
    if (!boxes.texts.contains(kRowChangedText))
        faults << QString::fromLatin1(step.what) + QStringLiteral(", again: A was told ") + boxes.texts.join(QStringLiteral(" / "));
    refreshed(c, step, asB, screen, db, boxes, faults);
}

// Each case runs once in a screen opened through the registry. Each later step runs in one more
// opening, reseeded. The test fails listing every case with a fault.
TEST_P(RegisteredScreensOtherTwoWorkstations, NoActionOverwritesAnotherWorkstationsChange)
{
    vetra::framework::ScreenRegistry registry;
    vetra::app::registerAllScreens(registry);
    QStringList passed, failed;
    for (const Case &c : cases()) {
        // The label joins class and action, for example "TfrmRegistroColeira(Excluir)", because
        // two rows of the table share a screen class.
        const QString screenClass = QString::fromLatin1(c.screenClass) + QLatin1Char('(') + QString::fromUtf8(c.action) + QLatin1Char(')');
        QStringList faults;
        QList<const BStep *> later;
        // The rows seeded, the screen opened through the registry and driven, then closed as the
        // user leaves it, a change still typed given up.
        const auto opened = [&](const std::function<void(QWidget *, Agreeing &)> &drive) {
            // Each opening seeds its rows first. This is why the later walks find the rows as
            // seeded.
            c.seed(db());
            bool shown = false;
            // The watch drives the modal screen once it shows. A helper's runtime_error becomes a
            // fault line, so one case cannot stop the rest.
            vetra::test::whenModalShown([&](QWidget *screen) {
                shown = true;
                Agreeing boxes;
                try {
                    drive(screen, boxes);
                } catch (const std::exception &e) {
                    faults << QStringLiteral("could not be driven: ") + QString::fromUtf8(e.what());
                }
                // The screen is closed as a user leaves it, giving up any change still typed, so
                // registry.open can return.
                if (auto *dialog = qobject_cast<QDialog *>(screen))
                    dialog->reject();
            });
            // registry.open returns after the screen is closed, and shown tells whether the watch
            // ever saw it.
            EXPECT_TRUE(registry.open(QString::fromLatin1(c.screenClass), nullptr)) << c.screenClass;
            EXPECT_TRUE(shown) << c.screenClass << " did not come up";
            // The watches are dropped, so this opening's driver does not fire on the next case's
            // screen.
            vetra::test::dropModalWatches();
        };
        // The main walk comes first, and it fills later. Each kept step then gets an opening of
        // its own.
        opened([&](QWidget *screen, Agreeing &boxes) { walk(c, screen, db(), *other, boxes, faults, later); });
        for (const BStep *step : std::as_const(later))
            opened([&](QWidget *screen, Agreeing &boxes) { walkRefresh(c, *step, screen, db(), *other, boxes, faults); });
        (faults.isEmpty() ? passed : failed) << screenClass + (faults.isEmpty() ? QString() : QStringLiteral(": ") + faults.join(QStringLiteral("; ")));
    }
    // One expectation for all cases, with each failed case and its faults on a line.
    EXPECT_TRUE(failed.isEmpty()) << failed.join(QLatin1Char('\n')).toStdString();
    // The screens outside the table are printed with their reasons next to the passed ones, in
    // every run.
    QStringList leftOut;
    for (const auto &[screenClass, reason] : kLeftOut)
        leftOut << QString::fromLatin1(screenClass) + QStringLiteral(": ") + QString::fromUtf8(reason);
    std::cout << "passed: " << passed.join(QLatin1Char(' ')).toStdString() << "\nleft out:\n  "
              << leftOut.join(QStringLiteral("\n  ")).toStdString() << std::endl;
}

// One instantiation for each engine that allEngines gives, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, RegisteredScreensOtherTwoWorkstations, vetra::test::allEngines(), vetra::test::engineName);

} // namespace registry_other_two_workstations
