// The course register and the staff tick lists of vaccinations and course participations.

#include "shell/ShellFixture.h"
#include "support/FocusedForRetype.h"
#include "support/StaffFixture.h"
#include "support/Workstations.h"

#include "platform/db/Query.h"
#include "platform/db/SchemaLoader.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "shell/staff/TfrmCurso.h"
#include "shell/staff/TfrmUsuarioCurso.h"
#include "shell/staff/TfrmUsuarioVacina.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeView>
#include <functional>
#include <utility>

using vetra::test::child;
using vetra::test::clickOk;
using vetra::test::clickAction;
using vetra::test::execSql;
using vetra::test::kSaved;
using vetra::test::rowsOf;
using vetra::test::scalar;
using vetra::test::showScreen;
using vetra::test::typeText;
using Kind = vetra::ui::MessageService::Kind;

namespace {


// Writes a course row straight into the table, without going through the screens. The end date fim
// defaults to an empty QVariant. Only the Curso tests pass a real date here, so that dbeDtFim has
// something to show or clear.
void insertCurso(vetra::db::Database &db, int code, const QString &nome, const QVariant &fim = {})
{
    execSql(db, QStringLiteral("insert into Curso (CodCurso, Nome, DtFim) values (:c, :n, :f)"),
            {{QStringLiteral("c"), code}, {QStringLiteral("n"), nome}, {QStringLiteral("f"), fim}});
}

// Catalogue row only. The codes given here, 1 and 2, are the CodVacina values that insertVacinacao
// and vacinacoes take as vaccine.
void insertVacinaRow(vetra::db::Database &db, int code, const QString &nome)
{
    execSql(db, QStringLiteral("insert into Vacina (CodVacina, Nome) values (:c, :n)"),
            {{QStringLiteral("c"), code}, {QStringLiteral("n"), nome}});
}

// A person is the pair cdauxsan and nridedis, that is, staff code and district, as
// APersonHasOneRowPerVaccineAndYear shows. The row's own code is passed explicitly, so each test
// decides which CodUsuarioVacina values are taken and which gaps the screen must fill. Ano is
// bound as text, matching how the year combo lists it.
void insertVacinacao(vetra::db::Database &db, int code, int cdauxsan, int nridedis, int vacina, const QString &ano)
{
    execSql(db, QStringLiteral("insert into UsuarioVacina (CodUsuarioVacina, cdauxsan, nridedis, CodVacina, Ano) "
                               "values (:k, :c, :d, :v, :a)"),
            {{QStringLiteral("k"), code},
             {QStringLiteral("c"), cdauxsan},
             {QStringLiteral("d"), nridedis},
             {QStringLiteral("v"), vacina},
             {QStringLiteral("a"), ano}});
}

// The course counterpart of insertVacinacao, keyed by person and course with no year. The
// placeholder :v carries the course code.
void insertParticipacao(vetra::db::Database &db, int code, int cdauxsan, int nridedis, int curso)
{
    execSql(db, QStringLiteral("insert into UsuarioCurso (CodUsuarioCurso, cdauxsan, nridedis, CodCurso) "
                               "values (:k, :c, :d, :v)"),
            {{QStringLiteral("k"), code}, {QStringLiteral("c"), cdauxsan}, {QStringLiteral("d"), nridedis}, {QStringLiteral("v"), curso}});
}

// Each row as "code:person" (or just the code), in code order.
QStringList vacinacoes(vetra::db::Database &db, int vacina, const QString &ano)
{
    QStringList out;
    // Both vaccine and year are filtered, so rows of another year or vaccine never show up in a
    // comparison. The district is not printed. For example, the row with code 2 for person 7 reads
    // "2:7", and ordering by code keeps the expected lists stable across engines.
    for (const QVariantList &r : rowsOf(db, QStringLiteral("select CodUsuarioVacina, cdauxsan from UsuarioVacina "
                                                           "where CodVacina = :v and Ano = :a order by CodUsuarioVacina"),
                                        {{QStringLiteral("v"), vacina}, {QStringLiteral("a"), ano}}))
        out << QStringLiteral("%1:%2").arg(r[0].toInt()).arg(r[1].toInt());
    return out;
}

QStringList participacoes(vetra::db::Database &db, int curso)
{
    QStringList out;
    // Same shape as vacinacoes, filtered only on the course. Course participations have no year,
    // so one call covers every participation in that course.
    for (const QVariantList &r : rowsOf(db, QStringLiteral("select CodUsuarioCurso, cdauxsan from UsuarioCurso "
                                                           "where CodCurso = :c order by CodUsuarioCurso"),
                                        {{QStringLiteral("c"), curso}}))
        out << QStringLiteral("%1:%2").arg(r[0].toInt()).arg(r[1].toInt());
    return out;
}

// ---- the tick lists -------------------------------------------------------------------------

QTreeView *list(QWidget *screen)
{
    // The detail view, a QTreeView, is the widget every tick helper reads and drives.
    // EveryViewStyleOffersThePeopleAsTickableItems shows that the icon view shows the same ticks.
    return child<QTreeView>(screen, QStringLiteral("lvwDetalhes"));
}

// The list as "Nome[x]" / "Nome[ ]", in order.
QStringList listedTicks(QWidget *screen)
{
    // Only column 0 is read: its display text is the full name and its CheckStateRole is the tick.
    // Anything other than Qt::Checked, PartiallyChecked included, prints as "[ ]". Two listed
    // people give, for example, {"ANA SOUZA[x]", "BIA LIMA[ ]"}.
    QAbstractItemModel *m = list(screen)->model();
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r) {
        const bool ticked = m->data(m->index(r, 0), Qt::CheckStateRole).toInt() == Qt::Checked;
        out << m->data(m->index(r, 0)).toString() + (ticked ? QStringLiteral("[x]") : QStringLiteral("[ ]"));
    }
    return out;
}

// Ticks or unticks the row named nome with the keyboard, as the user would.
void setTicked(QWidget *screen, const QString &nome, bool ticked)
{
    // Space is pressed only when the current state differs from the wanted one, so asking for a
    // state already shown sends no key. The assertion then confirms that the view, not the helper,
    // changed the tick.
    QTreeView *view = list(screen);
    QAbstractItemModel *m = view->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        const QModelIndex index = m->index(r, 0);
        if (m->data(index).toString() != nome)
            continue;
        if ((m->data(index, Qt::CheckStateRole).toInt() == Qt::Checked) != ticked) {
            // The key goes to the view, and Space acts on its current item. Without focus and a
            // current index the press would toggle nothing, or the wrong row.
            view->setFocus();
            view->setCurrentIndex(index);
            QTest::keyClick(view, Qt::Key_Space);
        }
        // ASSERT inside a void helper only leaves the helper. The calling test goes on, but gtest
        // still records the failure. Only the first row with a matching name is handled.
        ASSERT_EQ(m->data(index, Qt::CheckStateRole).toInt() == Qt::Checked, ticked) << nome.toStdString();
        return;
    }
    // Reached only when no row's display text equals nome, for example an inactive or
    // other-district person the list leaves out.
    ADD_FAILURE() << "not listed: " << nome.toStdString();
}

void chooseIn(QWidget *screen, const char *combo, const QString &text)
{
    // findText with its default flags needs the exact, case-sensitive item text. A miss gives -1
    // and the assertion stops the helper before setCurrentIndex.
    auto *box = child<QComboBox>(screen, QString::fromLatin1(combo));
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    // A programmatic index change still emits the combo's change signals.
    // AnotherChoiceEmptiesTheListUntilOkLoadsIt depends on this, because the screen empties the
    // list on any new choice.
    box->setCurrentIndex(index);
}

// Makes the engine refuse every new participation row of staff code 6.
void refuseRowsOf6(vetra::db::Database &db, const QString &table)
{
    // Postgres needs a trigger function plus a row trigger with a WHEN clause. The other engine
    // takes the RAISE(ABORT) body inline. The table name goes into the trigger name, so the helper
    // can be called once per table. Only inserts of staff code 6 are refused, so deletions in the
    // same save still run until the failing insert.
    if (db.engine() == vetra::db::Engine::Postgres) {
        db.execDirect(QStringLiteral("create or replace function falha_6() returns trigger language plpgsql as "
                                     "$$ begin raise exception 'recusado'; end $$"));
        db.execDirect(QStringLiteral("create trigger recusa_%1 before insert on %1 for each row when (new.cdauxsan = 6) "
                                     "execute function falha_6()").arg(table));
    } else {
        db.execDirect(QStringLiteral("create trigger recusa_%1 before insert on %1 when new.cdauxsan = 6 "
                                     "begin select raise(abort, 'recusado'); end").arg(table));
    }
}

// A vaccination screen whose first free code is one that another workstation has just taken.
class RacedUsuarioVacina : public TfrmUsuarioVacina
{
public:
    // -1 means no race is simulated. A value of 0 or more is handed out once by lowestFreeCode and
    // then reset to -1 through std::exchange, so every later call asks the real screen.
    qint64 staleCode = -1;

protected:
    // Overrides the screen's choice of the next code. The save walk therefore sees a code that is
    // already stored and must recover from the clash.
    qint64 lowestFreeCode() override
    {
        if (staleCode >= 0)
            return std::exchange(staleCode, -1);
        return TfrmUsuarioVacina::lowestFreeCode();
    }
};

// Central staff ANA (5) and BIA (6), an inactive central CAIO (7), DAVI (8) of district 1000;
// vaccines RAIVA (1) and TETANO (2); courses PRIMEIROS SOCORROS (1) and MANEJO (2).
void insertStaffAndCatalogues(vetra::db::Database &db)
{
    using vetra::test::insertStaff;
    // The fields read as staff code, district, short name and full name. District 0 is the central
    // unit that the default login sees.
    insertStaff(db, {5, 0, QStringLiteral("ANA"), QStringLiteral("ANA SOUZA")});
    insertStaff(db, {6, 0, QStringLiteral("BIA"), QStringLiteral("BIA LIMA")});
    // Only code 7 gets the fifth field. The tests then treat code 7 as inactive: never listed,
    // while its old rows are kept.
    insertStaff(db, {7, 0, QStringLiteral("CAIO"), QStringLiteral("CAIO REIS"), QStringLiteral("E")});
    insertStaff(db, {8, 1000, QStringLiteral("DAVI"), QStringLiteral("DAVI MELO")});
    // The nickname that ListsTheActiveStaffOfTheUsersDistrictWithTheirColumns reads back in the
    // Apelido column of code 5's row.
    execSql(db, QStringLiteral("update zk740006 set Apelido = 'NINA' where cdauxsan = 5"));
    insertVacinaRow(db, 1, QStringLiteral("RAIVA"));
    insertVacinaRow(db, 2, QStringLiteral("TETANO"));
    insertCurso(db, 1, QStringLiteral("PRIMEIROS SOCORROS"));
    insertCurso(db, 2, QStringLiteral("MANEJO"));
}

// Runs against every engine, as INSTANTIATE_TEST_SUITE_P below sets up. SetUp calls the base first
// so the database exists before the staff and catalogues are seeded.
class TickLists : public vetra::test::StaffDbTest
{
protected:
    void SetUp() override
    {
        StaffDbTest::SetUp();
        insertStaffAndCatalogues(db());
    }
};

// The list shows only the active central staff, 5 and 6. Code 7's 2009 row is not shown and must
// survive. Code 6's 2008 row belongs to another year, so 6 starts unticked.
TEST_P(TickLists, GravarAddsTheTickedAndRemovesTheUntickedInOneWalk)
{
    insertVacinacao(db(), 0, 5, 0, 1, QStringLiteral("2009"));
    insertVacinacao(db(), 1, 6, 0, 1, QStringLiteral("2008"));
    insertVacinacao(db(), 2, 7, 0, 1, QStringLiteral("2009")); // inactive now: kept
    TfrmUsuarioVacina screen;
    showScreen(screen);
    chooseIn(&screen, "dblVacina", QStringLiteral("RAIVA"));
    chooseIn(&screen, "cbxAno", QStringLiteral("2009"));
    clickOk(&screen);
    // Code 5 is ticked from row 0. Code 6 is unticked because its only RAIVA row is for 2008.
    EXPECT_EQ(listedTicks(&screen), (QStringList{QStringLiteral("ANA SOUZA[x]"), QStringLiteral("BIA LIMA[ ]")}));

    setTicked(&screen, QStringLiteral("ANA SOUZA"), false);
    setTicked(&screen, QStringLiteral("BIA LIMA"), true);
    clickAction(&screen, QStringLiteral("actGravar"));

    EXPECT_EQ(recorder->texts(), QStringList{kSaved});
    EXPECT_FALSE(db().inTransaction());
    // Unticking 5 frees code 0 within the same save, and the new row for 6 takes it: "0:6". Row 2
    // of the inactive code 7 stays as it was.
    EXPECT_EQ(vacinacoes(db(), 1, QStringLiteral("2009")), (QStringList{QStringLiteral("0:6"), QStringLiteral("2:7")}));
    EXPECT_EQ(vacinacoes(db(), 1, QStringLiteral("2008")), QStringList{QStringLiteral("1:6")});

    // Saving the same ticks again changes nothing.
    recorder->clear();
    // A second save with the ticks unchanged must neither delete nor add rows, and must still
    // report the save.
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(recorder->texts(), QStringList{kSaved});
    EXPECT_EQ(vacinacoes(db(), 1, QStringLiteral("2009")), (QStringList{QStringLiteral("0:6"), QStringLiteral("2:7")}));
}

TEST_P(TickLists, NewCodesAreTheLowestFreeFromZero)
{
    struct Case
    {
        QList<int> existing;
        QStringList ticked;
        QStringList expected; // new codes, in the order of the list
    };
    // Traces: with {0,1,3} taken, 5 then 6 get 2 and 4. With {1,2} taken, 6 gets 0. With {0,1,2}
    // taken, 5 gets 3. With {0,2,5} taken, 5 and 6 get 1 and 3. Codes are handed out in list
    // order, 5 before 6.
    const QList<Case> cases{
        {{}, {QStringLiteral("ANA SOUZA")}, {QStringLiteral("0:5")}},
        {{0, 1, 3}, {QStringLiteral("ANA SOUZA"), QStringLiteral("BIA LIMA")}, {QStringLiteral("2:5"), QStringLiteral("4:6")}},
        {{1, 2}, {QStringLiteral("BIA LIMA")}, {QStringLiteral("0:6")}},
        {{0, 1, 2}, {QStringLiteral("ANA SOUZA")}, {QStringLiteral("3:5")}},
        {{0, 2, 5}, {QStringLiteral("ANA SOUZA"), QStringLiteral("BIA LIMA")}, {QStringLiteral("1:5"), QStringLiteral("3:6")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected.join(QLatin1Char(' ')).toStdString());
        // Each case starts from an empty table, so the codes in use are exactly c.existing.
        execSql(db(), QStringLiteral("delete from UsuarioVacina"));
        // The codes in use belong to DAVI's vaccinations of other years.
        for (int code : c.existing)
            insertVacinacao(db(), code, 8, 1000, 2, QString::number(1990 + code));
        // A fresh screen per case keeps one case's loaded ticks from reaching the next.
        TfrmUsuarioVacina screen;
        showScreen(screen);
        chooseIn(&screen, "dblVacina", QStringLiteral("RAIVA"));
        chooseIn(&screen, "cbxAno", QStringLiteral("2010"));
        clickOk(&screen);
        for (const QString &nome : c.ticked)
            setTicked(&screen, nome, true);
        clickAction(&screen, QStringLiteral("actGravar"));
        EXPECT_EQ(vacinacoes(db(), 1, QStringLiteral("2010")), c.expected);
    }
}

TEST_P(TickLists, ACodeTakenMeanwhileIsRetriedWithTheNextOne)
{
    // Codes 0 and 1 are taken by another district's person under another vaccine, so they never
    // appear in the list.
    insertVacinacao(db(), 0, 8, 1000, 2, QStringLiteral("2005"));
    insertVacinacao(db(), 1, 8, 1000, 2, QStringLiteral("2006"));
    RacedUsuarioVacina screen;
    showScreen(screen);
    chooseIn(&screen, "dblVacina", QStringLiteral("TETANO"));
    chooseIn(&screen, "cbxAno", QStringLiteral("2007"));
    clickOk(&screen);
    setTicked(&screen, QStringLiteral("ANA SOUZA"), true);
    // Set after OK and the tick, so only the save's first code request returns the stale 0, which
    // clashes with the stored row 0.
    screen.staleCode = 0; // read as free before another workstation saved it
    clickAction(&screen, QStringLiteral("actGravar"));

    EXPECT_EQ(recorder->texts(), QStringList{kSaved});
    // The row ends at 2, the lowest code free of rows 0 and 1. This holds whatever codes were
    // tried after the clash, and only one saved message is shown.
    EXPECT_EQ(vacinacoes(db(), 2, QStringLiteral("2007")), QStringList{QStringLiteral("2:5")});
    EXPECT_FALSE(db().inTransaction());
}

// Another workstation holds forty new vaccination codes uncommitted: the walk waits for them and
// takes the next free code, where it used to clash on every one of them and give up.
TEST_P(TickLists, GravarWaitsForFortyCodesAnotherWorkstationHolds)
{
    TfrmUsuarioVacina screen;
    showScreen(screen);
    chooseIn(&screen, "dblVacina", QStringLiteral("RAIVA"));
    chooseIn(&screen, "cbxAno", QStringLiteral("2010"));
    clickOk(&screen);
    setTicked(&screen, QStringLiteral("ANA SOUZA"), true);
    // Codes from 0, as the lowest free code would give them.
    vetra::test::HeldNumbering other(testDb().params(), QStringLiteral("UsuarioVacina"),
                                     QStringLiteral("select COALESCE(max(CodUsuarioVacina), -1) from UsuarioVacina"), 40,
                                     [](vetra::db::Database &d, qint64 key) {
                                         // One vaccination a year: a person takes a vaccine once a year.
                                         insertVacinacao(d, int(key), 8, 1000, 2, QString::number(1960 + key));
                                     });
    // Calls go in this order: wait until the 40 codes are held, release, save, then finish. finish
    // reports whether the save had to wait.
    other.waitUntilHeld();
    other.release();
    clickAction(&screen, QStringLiteral("actGravar"));
    const bool waited = other.finish();

    EXPECT_EQ(recorder->texts(), QStringList{kSaved});
    // Codes 0 to 39 end up with the other workstation's rows, so the first code left for code 5 is
    // 40.
    EXPECT_EQ(vacinacoes(db(), 1, QStringLiteral("2010")), QStringList{QStringLiteral("40:5")});
    // Whether the save waited is asserted only on Postgres. On other engines only the saved row
    // and the message are checked.
    if (isPostgres()) {
        EXPECT_TRUE(waited) << "the save did not wait for the other workstation";
    }
}

TEST_P(TickLists, AFailureRollsTheWholeWalkBack)
{
    // Both tables get the refusing trigger, so the same setup serves both screens in the loop
    // below.
    refuseRowsOf6(db(), QStringLiteral("UsuarioVacina"));
    refuseRowsOf6(db(), QStringLiteral("UsuarioCurso"));
    // Code 5 has a RAIVA 2009 row and a course-1 row to start with, both with code 0. Unticking 5
    // deletes them before the refused insert for 6.
    insertVacinacao(db(), 0, 5, 0, 1, QStringLiteral("2009"));
    insertParticipacao(db(), 0, 5, 0, 1);
    for (const char *which : {"vacina", "curso"}) {
        SCOPED_TRACE(which);
        recorder->clear();
        // Held as QDialog so both screen types go through the same OK, tick and save steps. Only
        // the choices differ.
        std::unique_ptr<QDialog> screen;
        if (qstrcmp(which, "vacina") == 0) {
            screen = std::make_unique<TfrmUsuarioVacina>();
            showScreen(*screen);
            chooseIn(screen.get(), "dblVacina", QStringLiteral("RAIVA"));
            chooseIn(screen.get(), "cbxAno", QStringLiteral("2009"));
        } else {
            screen = std::make_unique<TfrmUsuarioCurso>();
            showScreen(*screen);
            chooseIn(screen.get(), "dblCurso", QStringLiteral("PRIMEIROS SOCORROS"));
        }
        clickOk(screen.get());
        // ANA's removal comes first in the walk, BIA's new row fails.
        setTicked(screen.get(), QStringLiteral("ANA SOUZA"), false);
        setTicked(screen.get(), QStringLiteral("BIA LIMA"), true);
        clickAction(screen.get(), QStringLiteral("actGravar"));

        // Only the error message is shown. The size check on all entries rules out a "saved"
        // message slipping in next to it.
        EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QStringLiteral("Erro ao gravar!")});
        EXPECT_EQ(recorder->entries().size(), 1);
        // The failed save must not leave a transaction open, or the next save would run inside it.
        EXPECT_FALSE(db().inTransaction());
        // The ticks stay for another try.
        EXPECT_EQ(listedTicks(screen.get()), (QStringList{QStringLiteral("ANA SOUZA[ ]"), QStringLiteral("BIA LIMA[x]")}));
    }
    // Code 5's rows are back after the rollback, although the walk had already deleted them before
    // the insert for 6 failed.
    EXPECT_EQ(vacinacoes(db(), 1, QStringLiteral("2009")), QStringList{QStringLiteral("0:5")});
    EXPECT_EQ(participacoes(db(), 1), QStringList{QStringLiteral("0:5")});
}

TEST_P(TickLists, CourseParticipationsAreTickedAndSaved)
{
    // Code 5 already takes part in MANEJO (course 2), and code 6 only in course 1, so 6 starts
    // unticked here.
    insertParticipacao(db(), 0, 5, 0, 2);
    insertParticipacao(db(), 1, 6, 0, 1);
    TfrmUsuarioCurso screen;
    showScreen(screen);
    chooseIn(&screen, "dblCurso", QStringLiteral("MANEJO"));
    clickOk(&screen);
    EXPECT_EQ(listedTicks(&screen), (QStringList{QStringLiteral("ANA SOUZA[x]"), QStringLiteral("BIA LIMA[ ]")}));
    setTicked(&screen, QStringLiteral("BIA LIMA"), true);
    clickAction(&screen, QStringLiteral("actGravar"));

    EXPECT_EQ(recorder->texts(), QStringList{kSaved});
    // Codes 0 and 1 are taken, so 6's new MANEJO row gets 2. Course 1 keeps 6's old row untouched.
    EXPECT_EQ(participacoes(db(), 2), (QStringList{QStringLiteral("0:5"), QStringLiteral("2:6")}));
    EXPECT_EQ(participacoes(db(), 1), QStringList{QStringLiteral("1:6")});
}

// Every vaccination row as "code:person:district:vaccine:year", in code order.
QStringList allVacinacoes(vetra::db::Database &db)
{
    QStringList out;
    // Prints every column that identifies a row, district included, so a test can prove that rows
    // outside the screen's choice are unchanged byte for byte.
    for (const QVariantList &r : rowsOf(db, QStringLiteral("select CodUsuarioVacina, cdauxsan, nridedis, CodVacina, Ano "
                                                           "from UsuarioVacina order by CodUsuarioVacina")))
        out << QStringLiteral("%1:%2:%3:%4:%5").arg(r[0].toInt()).arg(r[1].toInt()).arg(r[2].toInt()).arg(r[3].toInt()).arg(r[4].toString());
    return out;
}

// The list's item for nome as an assistive tool sees it.
QAccessibleInterface *accessibleItem(QWidget *screen, const QString &nome)
{
    // Walks the accessibility children of the detail tree and matches by Name. A null interface or
    // no match gives a recorded failure and nullptr, which the caller must check.
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(list(screen));
    for (int i = 0; view && i < view->childCount(); ++i) {
        QAccessibleInterface *item = view->child(i);
        if (item && item->text(QAccessible::Name) == nome)
            return item;
    }
    ADD_FAILURE() << "no accessible item " << nome.toStdString();
    return nullptr;
}

// Ticks or unticks nome with the item's Toggle action, as a screen reader or voice control does.
void toggleThroughAccessibility(QWidget *screen, const QString &nome)
{
    // The checks confirm the item is checkable and offers Toggle before it is used. The resulting
    // tick is left for the caller to check.
    if (QAccessibleInterface *item = accessibleItem(screen, nome)) {
        ASSERT_TRUE(item->state().checkable);
        ASSERT_NE(item->actionInterface(), nullptr);
        ASSERT_TRUE(item->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        item->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    }
}

TEST_P(TickLists, SavesTouchOnlyThePeopleVaccineAndYearOnScreen)
{
    // Each of these four rows lies outside what the screen may touch, and each must come through
    // every save unchanged.
    insertVacinacao(db(), 0, 8, 1000, 1, QStringLiteral("2009")); // another district's person
    insertVacinacao(db(), 1, 5, 0, 1, QStringLiteral("2008"));    // ANA, another year
    insertVacinacao(db(), 2, 6, 0, 2, QStringLiteral("2009"));    // BIA, another vaccine
    insertVacinacao(db(), 3, 7, 0, 1, QStringLiteral("2009"));    // CAIO, no longer listed
    const QStringList before = allVacinacoes(db());
    TfrmUsuarioVacina screen;
    showScreen(screen);
    chooseIn(&screen, "dblVacina", QStringLiteral("RAIVA"));
    chooseIn(&screen, "cbxAno", QStringLiteral("2009"));
    clickOk(&screen);
    // Both start unticked: code 5's RAIVA row is for 2008 and code 6's 2009 row is for vaccine 2.
    ASSERT_EQ(listedTicks(&screen), (QStringList{QStringLiteral("ANA SOUZA[ ]"), QStringLiteral("BIA LIMA[ ]")}));

    toggleThroughAccessibility(&screen, QStringLiteral("ANA SOUZA"));
    toggleThroughAccessibility(&screen, QStringLiteral("BIA LIMA"));
    EXPECT_EQ(listedTicks(&screen), (QStringList{QStringLiteral("ANA SOUZA[x]"), QStringLiteral("BIA LIMA[x]")}));
    EXPECT_TRUE(accessibleItem(&screen, QStringLiteral("BIA LIMA"))->state().checked);
    // Codes 0 to 3 are taken, so the new rows for 5 and 6 get 4 and 5, in list order.
    const QStringList saved = before + QStringList{QStringLiteral("4:5:0:1:2009"), QStringLiteral("5:6:0:1:2009")};

    struct Step
    {
        const char *what;
        std::function<void()> change;
        QStringList expected;
    };
    const Step steps[] = {
        {"first save", [] {}, saved},
        {"the same ticks again", [] {}, saved},
        {"BIA unticked and ticked again",
         [&] {
             toggleThroughAccessibility(&screen, QStringLiteral("BIA LIMA"));
             setTicked(&screen, QStringLiteral("BIA LIMA"), true);
         },
         saved},
        {"BIA's mark set through the model",
         [&] {
             QAbstractItemModel *m = list(&screen)->model();
             // Row 1 is code 6, the second in list order. The saved rows must stay exactly as they
             // were after this partial mark.
             m->setData(m->index(1, 0), int(Qt::PartiallyChecked), Qt::CheckStateRole);
         },
         saved},
        {"ANA unticked", [&] { toggleThroughAccessibility(&screen, QStringLiteral("ANA SOUZA")); },
         before + QStringList{QStringLiteral("5:6:0:1:2009")}},
        {"and saved once more", [] {}, before + QStringList{QStringLiteral("5:6:0:1:2009")}},
    };
    // Steps run in order on one screen, so each builds on the ticks left by the step before.
    // Untick followed by retick must keep code 5 at 5 and not renumber it.
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        recorder->clear();
        step.change();
        clickAction(&screen, QStringLiteral("actGravar"));
        EXPECT_EQ(recorder->texts(), QStringList{kSaved});
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(allVacinacoes(db()), step.expected);
    }
}

TEST_P(TickLists, APersonHasOneRowPerVaccineAndYear)
{
    insertVacinacao(db(), 0, 5, 0, 1, QStringLiteral("2009"));
    insertVacinacao(db(), 1, 5, 0, 1, QStringLiteral("2010"));
    // The same staff code in district 1000 is a different person, so the unique rule lets this row
    // in.
    insertVacinacao(db(), 2, 5, 1000, 1, QStringLiteral("2009")); // the same code in another district is another person
    // The duplicate must throw. Reaching ADD_FAILURE means the engine stored it.
    try {
        insertVacinacao(db(), 3, 5, 0, 1, QStringLiteral("2009"));
        ADD_FAILURE() << "a second row for the same person, vaccine and year was stored";
    } catch (const vetra::db::DbError &e) {
        EXPECT_TRUE(e.isKeyViolation()) << e.what();
    }
}

TEST_P(TickLists, TheOneRowRuleDropsRepeatedRowsOfAnOlderDatabaseKeepingTheLowestCode)
{
    // A database from before the rule: its repeated rows, and the rule's file not yet applied.
    db().execDirect(QStringLiteral("DROP INDEX ux_usuariovacina_pessoa"));
    // Removing the file's version entry makes SchemaLoader treat it as not applied, so apply runs
    // it again over the duplicates inserted below.
    execSql(db(), QStringLiteral("delete from schema_version where file_name = '150_staff_vaccinations.sql'"));
    // Code 6 has 2009 rows at codes 0, 2 and 5. Code 5 has 2009 rows at 1 and 3, plus a 2010 row
    // at 4.
    insertVacinacao(db(), 0, 6, 0, 1, QStringLiteral("2009"));
    insertVacinacao(db(), 1, 5, 0, 1, QStringLiteral("2009"));
    insertVacinacao(db(), 2, 6, 0, 1, QStringLiteral("2009"));
    insertVacinacao(db(), 3, 5, 0, 1, QStringLiteral("2009"));
    insertVacinacao(db(), 4, 5, 0, 1, QStringLiteral("2010"));
    insertVacinacao(db(), 5, 6, 0, 1, QStringLiteral("2009"));

    // apply returns the files it ran, and here it must run only the one whose entry was removed.
    EXPECT_EQ(vetra::db::SchemaLoader().apply(db()), QStringList{QStringLiteral("150_staff_vaccinations.sql")});
    // Lowest code per person, vaccine and year wins: 0 for code 6, 1 for code 5, and 4 for code 5
    // in 2010.
    EXPECT_EQ(allVacinacoes(db()), (QStringList{QStringLiteral("0:6:0:1:2009"), QStringLiteral("1:5:0:1:2009"),
                                                QStringLiteral("4:5:0:1:2010")}));
    // The rule is back in force after apply, so another 2009 row for code 6 is refused.
    EXPECT_THROW(insertVacinacao(db(), 6, 6, 0, 1, QStringLiteral("2009")), vetra::db::DbError);
}

// Each TEST_P above runs once per engine from allEngines, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, TickLists, vetra::test::allEngines(), vetra::test::engineName);

// Screen behaviour that does not depend on the engine, run only against SQLite.
class TickScreens : public vetra::test::StaffSqliteTest
{
protected:
    void SetUp() override
    {
        StaffSqliteTest::SetUp();
        insertStaffAndCatalogues(db());
    }
};

TEST_F(TickScreens, AnotherChoiceEmptiesTheListUntilOkLoadsIt)
{
    // RAIVA 2009 ticks code 5. TETANO 2009 ticks code 6. RAIVA 2010 ticks code 6.
    insertVacinacao(db(), 0, 5, 0, 1, QStringLiteral("2009"));
    insertVacinacao(db(), 1, 6, 0, 2, QStringLiteral("2009"));
    insertVacinacao(db(), 2, 6, 0, 1, QStringLiteral("2010"));
    TfrmUsuarioVacina screen;
    showScreen(screen);
    chooseIn(&screen, "dblVacina", QStringLiteral("RAIVA"));
    chooseIn(&screen, "cbxAno", QStringLiteral("2009"));
    clickOk(&screen);
    EXPECT_TRUE(vetra::test::actionEnabled(&screen, QStringLiteral("actGravar")));
    setTicked(&screen, QStringLiteral("BIA LIMA"), true);

    struct Case
    {
        const char *combo;
        QString text;
        QStringList expected;
    };
    // Choices change one at a time, so the cases form a sequence: TETANO 2009, then TETANO 2010,
    // which has no rows, then RAIVA 2010.
    for (const Case &c : {Case{"dblVacina", QStringLiteral("TETANO"), {QStringLiteral("ANA SOUZA[ ]"), QStringLiteral("BIA LIMA[x]")}},
                          Case{"cbxAno", QStringLiteral("2010"), {QStringLiteral("ANA SOUZA[ ]"), QStringLiteral("BIA LIMA[ ]")}},
                          Case{"dblVacina", QStringLiteral("RAIVA"), {QStringLiteral("ANA SOUZA[ ]"), QStringLiteral("BIA LIMA[x]")}}}) {
        SCOPED_TRACE(c.text.toStdString());
        chooseIn(&screen, c.combo, c.text);
        // Any new choice empties the list and disables Gravar and Cancelar, so ticks loaded for
        // another choice cannot be saved under the new one.
        EXPECT_TRUE(listedTicks(&screen).isEmpty());
        EXPECT_FALSE(vetra::test::actionEnabled(&screen, QStringLiteral("actGravar")));
        EXPECT_FALSE(vetra::test::actionEnabled(&screen, QStringLiteral("actCancelar")));
        clickOk(&screen);
        EXPECT_EQ(listedTicks(&screen), c.expected);
        EXPECT_TRUE(vetra::test::actionEnabled(&screen, QStringLiteral("actGravar")));
    }
    // Nothing was saved on the way: BIA's tick for RAIVA 2009 never reached the database.
    EXPECT_EQ(vacinacoes(db(), 1, QStringLiteral("2009")), QStringList{QStringLiteral("0:5")});
    // No message at all: a choice change neither saves nor asks about the unsaved tick.
    EXPECT_TRUE(recorder->entries().isEmpty());
}

TEST_F(TickScreens, OkNeedsEveryChoice)
{
    {
        TfrmUsuarioVacina screen;
        showScreen(screen);
        // With no vaccine chosen the vaccine message comes first. With a vaccine but no year, the
        // year message comes next.
        clickOk(&screen);
        // Each refusal leaves the keyboard in the list it names.
        EXPECT_TRUE(vetra::test::readyForRetype(child<QWidget>(&screen, QStringLiteral("dblVacina"))));
        chooseIn(&screen, "dblVacina", QStringLiteral("TETANO"));
        clickOk(&screen);
        EXPECT_TRUE(vetra::test::readyForRetype(child<QWidget>(&screen, QStringLiteral("cbxAno"))));
        EXPECT_EQ(recorder->texts(Kind::Info),
                  (QStringList{QStringLiteral("Selecione a vacina!"), QStringLiteral("Selecione o ano!")}));
        EXPECT_TRUE(listedTicks(&screen).isEmpty());
        EXPECT_FALSE(vetra::test::actionEnabled(&screen, QStringLiteral("actGravar")));
    }
    recorder->clear();
    TfrmUsuarioCurso screen;
    showScreen(screen);
    clickOk(&screen);
    // The course screen has only one choice, so a single message names it.
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QStringLiteral("Selecione o curso!")});
    EXPECT_TRUE(vetra::test::readyForRetype(child<QWidget>(&screen, QStringLiteral("dblCurso"))));
    EXPECT_TRUE(listedTicks(&screen).isEmpty());
}

TEST_F(TickScreens, ListsTheActiveStaffOfTheUsersDistrictWithTheirColumns)
{
    // A district-1000 login sees only that district's active staff, which is code 8 alone.
    vetra::test::logIn(40, QStringLiteral("DISTRITAL"), QStringLiteral("1000"), QStringLiteral("1000 - D. S. NORTE"));
    TfrmUsuarioCurso screen;
    showScreen(screen);
    chooseIn(&screen, "dblCurso", QStringLiteral("MANEJO"));
    clickOk(&screen);
    EXPECT_EQ(listedTicks(&screen), QStringList{QStringLiteral("DAVI MELO[ ]")});

    // The central login sees codes 5 and 6. Code 7 is inactive and code 8 is in another district.
    vetra::test::logIn(77, QStringLiteral("SUPERVISOR"), QStringLiteral("0"), QStringLiteral("0000 - NEBU CENTRAL / CCZ"));
    TfrmUsuarioCurso central;
    showScreen(central);
    chooseIn(&central, "dblCurso", QStringLiteral("MANEJO"));
    clickOk(&central);
    QAbstractItemModel *m = list(&central)->model();
    ASSERT_EQ(m->rowCount(), 2);
    QStringList headers;
    for (int c = 0; c < m->columnCount(); ++c)
        headers << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{QStringLiteral("Nome"), QStringLiteral("Apelido"), QStringLiteral("Código"),
                                    QStringLiteral("Distrito")}));
    // Row 0 is code 5, with the nickname set in insertStaffAndCatalogues, its code, and district
    // 0.
    EXPECT_EQ(m->data(m->index(0, 1)).toString(), QStringLiteral("NINA"));
    EXPECT_EQ(m->data(m->index(0, 2)).toString(), QStringLiteral("5"));
    EXPECT_EQ(m->data(m->index(0, 3)).toString(), QStringLiteral("0"));
}

TEST_F(TickScreens, SelecionarTodosAndCancelar)
{
    TfrmUsuarioVacina screen;
    showScreen(screen);
    chooseIn(&screen, "dblVacina", QStringLiteral("RAIVA"));
    // The year 2005 has no rows, so every tick starts off and any tick seen comes from the box.
    chooseIn(&screen, "cbxAno", QStringLiteral("2005"));
    clickOk(&screen);
    auto *all = child<QCheckBox>(&screen, QStringLiteral("chkSelecionarTodos"));
    // x of 6 lands on the indicator. The layout gives the check box its full width, and a click on
    // the empty part might miss the box.
    const QPoint box(6, all->height() / 2); // on the box, not the empty width the layout gives it
    QTest::mouseClick(all, Qt::LeftButton, {}, box);
    EXPECT_EQ(listedTicks(&screen), (QStringList{QStringLiteral("ANA SOUZA[x]"), QStringLiteral("BIA LIMA[x]")}));
    QTest::mouseClick(all, Qt::LeftButton, {}, box);
    EXPECT_EQ(listedTicks(&screen), (QStringList{QStringLiteral("ANA SOUZA[ ]"), QStringLiteral("BIA LIMA[ ]")}));
    // The box is left ticked on purpose, so Cancelar must be seen to untick it.
    QTest::mouseClick(all, Qt::LeftButton, {}, box);
    ASSERT_TRUE(all->isChecked());

    clickAction(&screen, QStringLiteral("actCancelar"));
    // Cancelar clears the list and the box and disables Gravar, the same way a new choice does.
    EXPECT_TRUE(listedTicks(&screen).isEmpty());
    EXPECT_FALSE(all->isChecked());
    EXPECT_FALSE(vetra::test::actionEnabled(&screen, QStringLiteral("actGravar")));
    // OK again reads the database: nothing was saved, and the box starts unticked.
    clickOk(&screen);
    EXPECT_EQ(listedTicks(&screen), (QStringList{QStringLiteral("ANA SOUZA[ ]"), QStringLiteral("BIA LIMA[ ]")}));
    EXPECT_TRUE(recorder->entries().isEmpty());
    // Ticking everyone and cancelling wrote nothing to the table.
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from UsuarioVacina")).toInt(), 0);
}

TEST_F(TickScreens, SelecionarTodosTickedWithoutAClickTicksEveryone)
{
    TfrmUsuarioVacina screen;
    showScreen(screen);
    chooseIn(&screen, "dblVacina", QStringLiteral("RAIVA"));
    chooseIn(&screen, "cbxAno", QStringLiteral("2005"));
    clickOk(&screen);
    auto *all = child<QCheckBox>(&screen, QStringLiteral("chkSelecionarTodos"));
    // The Toggle action changes the box without a mouse click. The list must follow the box's
    // state however it changes.
    QAccessibleActionInterface *box = QAccessible::queryAccessibleInterface(all)->actionInterface();
    box->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(listedTicks(&screen), (QStringList{QStringLiteral("ANA SOUZA[x]"), QStringLiteral("BIA LIMA[x]")}));
    box->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(listedTicks(&screen), (QStringList{QStringLiteral("ANA SOUZA[ ]"), QStringLiteral("BIA LIMA[ ]")}));
}

TEST_F(TickScreens, EveryViewStyleOffersThePeopleAsTickableItems)
{
    TfrmUsuarioCurso screen;
    showScreen(screen);
    chooseIn(&screen, "dblCurso", QStringLiteral("MANEJO"));
    clickOk(&screen);
    // The detail tree and the icon list are checked in turn against the same loaded list.
    for (const char *viewName : {"lvwDetalhes", "lvwIcones"}) {
        SCOPED_TRACE(viewName);
        QAccessibleInterface *view = QAccessible::queryAccessibleInterface(child<QAbstractItemView>(&screen, QString::fromLatin1(viewName)));
        ASSERT_NE(view, nullptr);
        // Two children, one per listed person. Header items are not counted.
        ASSERT_EQ(view->childCount(), 2);
        QAccessibleInterface *bia = view->child(1);
        EXPECT_EQ(bia->text(QAccessible::Name), QStringLiteral("BIA LIMA"));
        EXPECT_EQ(bia->parent(), view);
        EXPECT_EQ(view->indexOfChild(bia), 1);
        // The state is read before toggling, so the check works whatever the item started at.
        const bool before = bia->state().checked;
        bia->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        EXPECT_NE(bia->state().checked, before);
    }
    // Ticked once in each view: back where it started.
    EXPECT_EQ(listedTicks(&screen), (QStringList{QStringLiteral("ANA SOUZA[ ]"), QStringLiteral("BIA LIMA[ ]")}));

    // A new list gives new items; the old ones are gone with their rows.
    clickOk(&screen);
    // After OK reloads, the items come from the new rows. Child 0 must be code 5 again, not a
    // stale item.
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(list(&screen));
    ASSERT_EQ(view->childCount(), 2);
    EXPECT_EQ(view->child(0)->text(QAccessible::Name), QStringLiteral("ANA SOUZA"));
}

TEST_F(TickScreens, ThePopUpMenuSwitchesTheFourViewStyles)
{
    TfrmUsuarioVacina screen;
    showScreen(screen);
    // lvwUsuarios is the stack holding the detail tree and the icon list. The view styles switch
    // which page it shows.
    auto *stack = child<QStackedWidget>(&screen, QStringLiteral("lvwUsuarios"));
    auto *icons = child<QListView>(&screen, QStringLiteral("lvwIcones"));
    QStringList menu;
    // The pop-up menu is the detail tree's own action list, shown through Qt::ActionsContextMenu.
    for (QAction *a : list(&screen)->actions())
        menu << a->text();
    EXPECT_EQ(menu, (QStringList{QStringLiteral("&Ícones"), QStringLiteral("&Lista"), QStringLiteral("&Detalhes"),
                                 QStringLiteral("&Lado a Lado")}));
    EXPECT_EQ(list(&screen)->contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_EQ(stack->currentWidget(), list(&screen));

    struct Case
    {
        const char *action;
        QWidget *shown;
        QListView::ViewMode mode;
        QListView::Flow flow;
    };
    // Three styles reuse the icon list with different mode and flow. Detail switches back to the
    // tree, and it comes last so the screen ends where it began.
    for (const Case &c : {Case{"mniIcones", icons, QListView::IconMode, QListView::LeftToRight},
                          Case{"mniLista", icons, QListView::ListMode, QListView::TopToBottom},
                          Case{"mniLadoALado", icons, QListView::ListMode, QListView::LeftToRight},
                          Case{"mniDetalhes", list(&screen), QListView::ListMode, QListView::LeftToRight}}) {
        SCOPED_TRACE(c.action);
        child<QAction>(&screen, QString::fromLatin1(c.action))->trigger();
        EXPECT_EQ(stack->currentWidget(), c.shown);
        // Each menu action must show as checked once triggered, so the menu marks the current
        // style.
        EXPECT_TRUE(child<QAction>(&screen, QString::fromLatin1(c.action))->isChecked());
        if (c.shown == icons) {
            EXPECT_EQ(icons->viewMode(), c.mode);
            EXPECT_EQ(icons->flow(), c.flow);
        }
    }
}

TEST_F(TickScreens, CaptionsStatusAndToolBars)
{
    TfrmUsuarioVacina vacina;
    TfrmUsuarioCurso curso;
    struct Case
    {
        QDialog *screen;
        QString caption;
    };
    // Captions end with the logged-in user's name and a trailing space. The expected strings must
    // match exactly.
    for (const Case &c : {Case{&vacina, QStringLiteral("Controle de Vacina - Usuário : SUPERVISOR ")},
                          Case{&curso, QStringLiteral("Curos e Treinamento - Usuário : SUPERVISOR ")}}) {
        SCOPED_TRACE(c.caption.toStdString());
        showScreen(*c.screen);
        vetra::test::saveScreenshot(c.screen);
        EXPECT_EQ(c.screen->windowTitle(), c.caption);
        // Both dialogs are used as vetra::ui::Screen to reach the status panels. Panel 0 is the
        // login's unit and panel 1 the survey.
        auto *screen = static_cast<vetra::ui::Screen *>(c.screen);
        EXPECT_EQ(screen->statusPanel(0), QStringLiteral("0000 - NEBU CENTRAL / CCZ"));
        EXPECT_EQ(screen->statusPanel(1), QStringLiteral("Inquerito:12 - INQUÉRITO 2024"));
        QStringList bar;
        for (QAction *a : c.screen->findChild<QToolBar *>()->actions())
            bar << (a->isSeparator() ? QStringLiteral("|") : a->text());
        EXPECT_EQ(bar.join(QLatin1Char(' ')), QStringLiteral("Gravar Cancelar | Fechar"));
        EXPECT_EQ(child<QTabWidget>(c.screen, QStringLiteral("PageControl1"))->tabText(0), QStringLiteral("&Principal"));
        // Fechar hides the screen, and the loop then goes on to the other one.
        clickAction(c.screen, QStringLiteral("actFechar"));
        EXPECT_FALSE(c.screen->isVisible());
    }
    // The vaccine list shows name and code; no year is chosen at first.
    auto *vacinas = child<QComboBox>(&vacina, QStringLiteral("dblVacina"));
    ASSERT_EQ(vacinas->count(), 2);
    EXPECT_EQ(vacinas->itemText(0), QStringLiteral("RAIVA"));
    // Column 1 of the vaccine combo's model holds the code, here 1 for RAIVA.
    EXPECT_EQ(vacinas->model()->data(vacinas->model()->index(0, 1)).toString(), QStringLiteral("1"));
    auto *anos = child<QComboBox>(&vacina, QStringLiteral("cbxAno"));
    // Index -1 means no year is chosen, which is why OK first asks for one.
    EXPECT_EQ(anos->currentIndex(), -1);
    QStringList years;
    for (int i = 0; i < anos->count(); ++i)
        years << anos->itemText(i);
    EXPECT_EQ(years.join(QLatin1Char(' ')), QStringLiteral("2005 2006 2007 2008 2009 2010"));
}

// ---- the course register ----------------------------------------------------------------------

class CursoScreen : public vetra::test::StaffDbTest
{
};

// Course codes are the highest plus one, not the lowest free. With {1,2,5} taken the new code is
// 6, and gaps 3 and 4 stay unused. An empty table gives 1.
TEST_P(CursoScreen, NewCourseTakesHighestPlusOneWithDatesAndAudit)
{
    struct Case
    {
        QList<int> existing;
        int expected;
    };
    for (const Case &c : {Case{{}, 1}, Case{{1, 2, 5}, 6}}) {
        SCOPED_TRACE(c.expected);
        // Each case starts with exactly the codes it lists.
        execSql(db(), QStringLiteral("delete from Curso"));
        for (int code : c.existing)
            insertCurso(db(), code, QStringLiteral("C%1").arg(code));
        recorder->clear();
        TfrmCurso screen;
        showScreen(screen);
        clickAction(&screen, QStringLiteral("actNovo"));
        auto *nome = child<vetra::ui::DbEdit>(&screen, QStringLiteral("dbeNome"));
        // actNovo puts the keyboard in the name, so typing starts there.
        EXPECT_EQ(QApplication::focusWidget(), nome);
        typeText(nome, QStringLiteral("manejo de cães"));
        auto *inicio = child<vetra::ui::DbEdit>(&screen, QStringLiteral("dbeDtInicio"));
        inicio->setFocus();
        // Moves the cursor to the mask's start, so the eight digits fill day, month and year in
        // order.
        inicio->home(false);
        typeText(inicio, QStringLiteral("01032024"));
        typeText(child<vetra::ui::DbEdit>(&screen, QStringLiteral("dbeDescricao")), QStringLiteral("teórico"));
        clickAction(&screen, QStringLiteral("actGravar"));

        EXPECT_EQ(recorder->texts(), QStringList{kSaved});
        const auto rows = rowsOf(db(), QStringLiteral("select Nome, DtInicio, DtFim, Descricao, InseridoPor, InseridoEm "
                                                      "from Curso where CodCurso = :c"),
                                 {{QStringLiteral("c"), c.expected}});
        ASSERT_EQ(rows.size(), 1);
        // Typed text is stored upper-case, accented letters included.
        EXPECT_EQ(rows[0][0].toString(), QStringLiteral("MANEJO DE CÃES"));
        // "01032024" reads as day 01, month 03, year 2024, which gives 1 March 2024.
        EXPECT_EQ(rows[0][1].toDateTime().date(), QDate(2024, 3, 1));
        EXPECT_TRUE(rows[0][2].isNull()); // left at the bare mask
        EXPECT_EQ(rows[0][3].toString(), QStringLiteral("TEÓRICO"));
        // InseridoPor holds the logged-in user's code, 77. InseridoEm must be set to a valid time.
        EXPECT_EQ(rows[0][4].toInt(), 77);
        EXPECT_TRUE(rows[0][5].toDateTime().isValid());
        EXPECT_FALSE(db().inTransaction());
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, CursoScreen, vetra::test::allEngines(), vetra::test::engineName);

// Course screen checks that do not depend on the engine, run only against SQLite.
class Curso : public vetra::test::StaffSqliteTest
{
};

TEST_F(Curso, OpensWithCaptionToolBarPagesAndGrid)
{
    insertCurso(db(), 1, QStringLiteral("MANEJO"), QDate(2024, 5, 10));
    TfrmCurso screen;
    showScreen(screen);
    vetra::test::saveScreenshot(&screen);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Cursos e Treinamentos - Usuário : SUPERVISOR "));
    QStringList bar;
    for (QAction *a : screen.findChild<QToolBar *>()->actions())
        bar << (a->isSeparator() ? QStringLiteral("|") : a->text());
    EXPECT_EQ(bar.join(QLatin1Char(' ')), QStringLiteral("Novo Alterar Excluir Atualizar | Gravar Cancelar | Fechar"));
    ASSERT_EQ(screen.pageControl()->count(), 2);
    EXPECT_EQ(screen.pageControl()->tabText(0), QStringLiteral("&Principal"));
    EXPECT_EQ(screen.pageControl()->tabText(1), QStringLiteral("&Geral"));
    // A stored 2024-05-10 shows as day/month/year in the masked edit.
    EXPECT_EQ(child<vetra::ui::DbEdit>(&screen, QStringLiteral("dbeDtFim"))->text(), QStringLiteral("10/05/2024"));
    auto *grid = child<vetra::ui::DbGrid>(&screen, QStringLiteral("dbgPrincipal"));
    QStringList headers;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        headers << grid->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Data de Inicio"),
                                    QStringLiteral("Data final"), QStringLiteral("Descrição")}));
    // The code is read-only because the screen assigns it on save.
    EXPECT_TRUE(child<vetra::ui::DbEdit>(&screen, QStringLiteral("dbeCodCurso"))->isReadOnly());
}

TEST_F(Curso, ADateClearedToItsMaskIsSavedAsNull)
{
    insertCurso(db(), 1, QStringLiteral("MANEJO"), QDate(2024, 5, 10));
    TfrmCurso screen;
    showScreen(screen);
    clickAction(&screen, QStringLiteral("actAlterar"));
    auto *fim = child<vetra::ui::DbEdit>(&screen, QStringLiteral("dbeDtFim"));
    fim->setFocus();
    fim->selectAll();
    // Select all plus Delete leaves only the mask's separators, shown as "//" once trimmed.
    QTest::keyClick(fim, Qt::Key_Delete);
    EXPECT_EQ(fim->text().trimmed(), QStringLiteral("//"));
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(recorder->texts(), QStringList{kSaved});
    // A date cleared to its mask is saved as null, not as an invalid date.
    EXPECT_TRUE(scalar(db(), QStringLiteral("select DtFim from Curso where CodCurso = 1")).isNull());
    // An edit records the user in ModificadoPor, just as a new course records it in InseridoPor.
    EXPECT_EQ(scalar(db(), QStringLiteral("select ModificadoPor from Curso where CodCurso = 1")).toInt(), 77);
}

} // namespace
