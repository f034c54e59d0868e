// "035 - Histórico do Animal" through its widgets, on both engines: loading a sample, adding,
// changing and deleting occurrences under the district rules, the refusals that keep the entry
// pending, the code question, Enter moving on, and the individual history report.

#include "support/CanineFixture.h"
#include "lab_results/LabIds.h"

#include "framework/Session.h"
#include "lab_results/dog_history/TfrmHistoricoAnimal.h"
#include "lab_results/dog_history/TfrmRelHistoricoanimalUndividual.h"
#include "lab_results/records/history/DogHistory.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/ui/DateEdit.h"
#include "support/Keyboard.h"
#include "support/MessageRecorder.h"
#include "support/TestSession.h"
#include "support/uitest.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>

#include <functional>

using vetra::test::child;
using vetra::test::clickAction;
using vetra::test::execSql;
using vetra::test::lab::kInca;
using vetra::test::rowsOf;
using vetra::test::typeText;
using Kind = vetra::ui::MessageService::Kind;
using Mode = TfrmHistoricoAnimal::Mode;
namespace msg = vetra::lab_results::dogHistoryMessage;

namespace {

// Drives the animal history screen through its widgets on each engine and checks what the user
// would see and what lands in zk740043. The fixture seeds two staff members, a released sample
// 3A101 of the session's inquiry and a sample 4A101 of another inquiry. Helpers load a code, pick
// a type and date, seed occurrences straight into the table and read them back in key order. Each
// test acts through toolbar actions, keys or clicks, then compares the recorded messages, the
// focused widget, the screen's mode and the stored rows. historySaved is the message the recorder
// holds after a Gravar that writes.
const QString historySaved = QStringLiteral("Operação realizada com sucesso.");

// Fixture for the screen tests. Every test builds its own TfrmHistoricoAnimal on top of the rows
// SetUp seeds, and TEST_P runs it once per engine.
class HistoricoAnimalScreen : public vetra::test::CanineDbTest
{
protected:
    // Two users and two samples give the district rules something to tell apart. User 90 (ANA)
    // belongs to district 3000 and user 91 (BETO) to district 4000. 3A101 is in the session's
    // inquiry, while 4A101 is in inquiry 13, where this screen should not find it.
    void SetUp() override
    {
        CanineDbTest::SetUp();
        // The screen looks samples up in the inquiry named here, so it has to match the kInca used
        // by the bulletin below.
        vetra::framework::session().vNumInca = QString::number(kInca);
        vetra::test::insertStaff(db(), {90, 3000, QStringLiteral("ANA"), QStringLiteral("ANA")});
        vetra::test::insertStaff(db(), {91, 4000, QStringLiteral("BETO"), QStringLiteral("BETO")});
        // The bulletin carries protocol 5 and lab code 3JA5, which the loading test expects in
        // edtProtocolo and edtCodLab.
        addBulletin({kInca, 3000, 101}, 5, {}, QStringLiteral("3JA5"));
        addSample({kInca, 3000, 101}, QStringLiteral("3A101"));
        // A result shows only when confamostra is set. The loading test clears it to see edtResult
        // go blank.
        execSql(db(), QStringLiteral("update zk740042 set nomecao = 'REX', nompropri = 'JOAO', resultamostra = 'PO', "
                                     "confamostra = 'OK' where codamostra = '3A101'"));
        addBulletin({13, 4000, 101});
        addSample({13, 4000, 101}, QStringLiteral("4A101"));
    }

    // Logs in as user 90 or 91 with the given district. The audit texts and the own-district rule
    // are checked against this user.
    void asDistrict(int user, const QString &district)
    {
        vetra::test::logIn(user, user == 90 ? QStringLiteral("ANA") : QStringLiteral("BETO"), district,
                           district + QStringLiteral(" - DISTRITO"), QStringLiteral("OPE"));
        // Set again after logIn, so the screens read the fixture's inquiry whatever the log-in
        // left in the session.
        vetra::framework::session().vNumInca = QString::number(kInca);
    }

    // Typing and focus checks need a window the system has activated; the test stops here if it
    // never becomes active.
    static void show(QWidget &screen)
    {
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
    // Finds a named child of the screen through vetra::test::child, typed as T.
    template <typename T>
    static T *w(QWidget &screen, const char *name)
    {
        return child<T>(&screen, QString::fromLatin1(name));
    }

    // Types a code into edtAmostra the way a user would. The field is cleared first so the new
    // code does not add to the old one.
    void load(TfrmHistoricoAnimal &screen, const QString &code)
    {
        auto *edit = w<QLineEdit>(screen, "edtAmostra");
        edit->setFocus();
        edit->clear();
        typeText(edit, code);
        // Left as the user leaves it.
        vetra::test::press(edit, Qt::Key_Tab);
    }
    // Chooses the type of code in the list and types the date.
    void enter(TfrmHistoricoAnimal &screen, int type, const QString &date)
    {
        auto *types = w<QComboBox>(screen, "cbbTipoOcorrencia");
        // Matches the combo text by its "N - " prefix, so a type of 6 picks the entry starting "6
        // - ". With -1 nothing starts "-1 - ", findText gives -1, and the combo is left with
        // nothing chosen.
        types->setCurrentIndex(types->findText(QString::number(type) + QStringLiteral(" - "), Qt::MatchStartsWith));
        auto *dateEdit = w<QLineEdit>(screen, "mkeDataOcorrencia");
        dateEdit->setFocus();
        // Selecting first makes the typed digits replace the whole date. For example, "10032012"
        // becomes 10/03/2012, as the adding test confirms in the stored row.
        dateEdit->selectAll();
        typeText(dateEdit, date);
    }
    // Writes an occurrence straight to zk740043 for sample 3A101, bulletin 101, district 3000. The
    // entry date equals the occurrence date. numdistritoDig records the district that entered it,
    // and the entering user is 91 for 4000 and 90 otherwise. The inquiry is written as the literal
    // 12, not kInca.
    void occurrence(int number, int type, const QDate &date, int enteredBy)
    {
        // Both tpocorlaudo and CodTipoHistorico take the same type, so a seeded row looks like one
        // the screen saved.
        execSql(db(),
                QStringLiteral("insert into zk740043 (CodHistorico, codamostra, numboletim, numdistrito, numinca, "
                               "tpocorlaudo, CodTipoHistorico, dtresultlaudo, Cddiglaudo, dtdiglaudo, numdistritoDig) "
                               "values (:k, '3A101', 101, 3000, 12, :t, :t, :dt, :u, :dt, :dig)"),
                {{QStringLiteral("k"), number},
                 {QStringLiteral("t"), type},
                 {QStringLiteral("dt"), QDateTime(date, QTime(0, 0))},
                 {QStringLiteral("u"), enteredBy == 4000 ? 91 : 90},
                 {QStringLiteral("dig"), enteredBy}});
    }
    // Gives key, type, date and entering district of every occurrence in key order, in the shape
    // the tests compare against literal lists.
    QList<QVariantList> stored()
    {
        return rowsOf(db(), QStringLiteral("select CodHistorico, CodTipoHistorico, dtresultlaudo, numdistritoDig "
                                           "from zk740043 order by CodHistorico"));
    }
};

// The default session is used here, and its entry audit names ANA and district D. S. LESTE for a
// row seeded by district 3000.
TEST_P(HistoricoAnimalScreen, LoadingACodeShowsTheDogAndItsHistoryOrRefuses)
{
    occurrence(1, 3, QDate(2012, 3, 1), 3000);
    TfrmHistoricoAnimal screen;
    show(screen);
    EXPECT_TRUE(screen.windowTitle().startsWith(QStringLiteral("155 - Histórico do Animal  - Usuário Logado : ")));
    load(screen, QStringLiteral("3A101"));
    // An empty recorder means the lookup found the sample without any box.
    EXPECT_TRUE(recorder->texts().isEmpty());
    EXPECT_EQ(w<QLineEdit>(screen, "edtDistrito")->text(), QStringLiteral("3000"));
    EXPECT_EQ(w<QLineEdit>(screen, "edtBoletim")->text(), QStringLiteral("101"));
    EXPECT_EQ(w<QLineEdit>(screen, "edtProtocolo")->text(), QStringLiteral("5"));
    EXPECT_EQ(w<QLineEdit>(screen, "edtCodLab")->text(), QStringLiteral("3JA5"));
    EXPECT_EQ(w<QLineEdit>(screen, "edtNomeAnimal")->text(), QStringLiteral("REX"));
    EXPECT_EQ(w<QLineEdit>(screen, "edtNomeProprietario")->text(), QStringLiteral("JOAO"));
    EXPECT_EQ(w<QLineEdit>(screen, "edtResult")->text(), QStringLiteral("PO"));
    auto *grid = w<QTableWidget>(screen, "dbgPrincipal");
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("3 - Em Tratamento"));
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("01/03/2012"));
    EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("Inserido por ANA no dia 01/03/2012 do distrito D. S. LESTE"));
    // Selecting a grid row copies its type and date into the entry fields below.
    grid->selectRow(0);
    EXPECT_EQ(w<QComboBox>(screen, "cbbTipoOcorrencia")->currentText(), QStringLiteral("3 - Em Tratamento"));
    EXPECT_EQ(w<vetra::ui::DateEdit>(screen, "mkeDataOcorrencia")->date(), QDate(2012, 3, 1));

    // An unreleased result stays blank; a code of another inquiry is not found.
    execSql(db(), QStringLiteral("update zk740042 set confamostra = null"));
    // Reloading the same code re-reads the sample, so the cleared confamostra shows at once.
    load(screen, QStringLiteral("3A101"));
    EXPECT_TRUE(w<QLineEdit>(screen, "edtResult")->text().isEmpty());
    load(screen, QStringLiteral("4A101"));
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Registro não encontrado.")});
    // Back in the code, selected for another one.
    auto *code = w<QLineEdit>(screen, "edtAmostra");
    EXPECT_EQ(QApplication::focusWidget(), code);
    EXPECT_EQ(code->selectedText(), QStringLiteral("4A101"));
    // Novo on it refuses it the same way, and the keyboard stays in the code.
    recorder->clear();
    // Clicks the toolbar button itself rather than triggering the action, so focus moves the way
    // it does for a mouse.
    vetra::test::click(w<QToolBar>(screen, "tbrPrincipal")->widgetForAction(w<QAction>(screen, "actNovo")));
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Registro não encontrado.")});
    EXPECT_EQ(QApplication::focusWidget(), code);
    EXPECT_EQ(code->selectedText(), QStringLiteral("4A101"));
    // The refused code also clears the dog fields and empties the grid, so nothing of 3A101 stays
    // beside 4A101.
    EXPECT_TRUE(w<QLineEdit>(screen, "edtNomeAnimal")->text().isEmpty());
    EXPECT_EQ(grid->rowCount(), 0);
}

// BETO of district 4000 adds to a sample of district 3000. This shows that adding is not limited
// to the sample's district.
TEST_P(HistoricoAnimalScreen, ADistrictAddsAnOccurrenceWithItsEntryAudit)
{
    asDistrict(91, QStringLiteral("4000"));
    TfrmHistoricoAnimal screen;
    show(screen);
    load(screen, QStringLiteral("3A101"));
    clickAction(&screen, QStringLiteral("actNovo"));
    // Novo needs a loaded sample to switch into Adding, and it puts the keyboard in the type list
    // first.
    EXPECT_EQ(screen.mode(), Mode::Adding);
    EXPECT_EQ(QApplication::focusWidget(), w<QComboBox>(screen, "cbbTipoOcorrencia"));
    enter(screen, 6, QStringLiteral("10032012"));
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(recorder->texts(), QStringList{historySaved});
    EXPECT_EQ(screen.mode(), Mode::Browsing);
    // The first occurrence of the sample gets key 1. Type 6 on "10032012" is stored as 10/03/2012
    // at midnight, with the entering district 4000.
    EXPECT_EQ(stored(), (QList<QVariantList>{{1, 6, QDateTime(QDate(2012, 3, 10), QTime(0, 0)), 4000}}));
    auto *grid = w<QTableWidget>(screen, "dbgPrincipal");
    ASSERT_EQ(grid->rowCount(), 1);
    // Only the ends are checked, because the middle holds the day of entry, which depends on when
    // the test runs.
    EXPECT_TRUE(grid->item(0, 2)->text().startsWith(QStringLiteral("Inserido por BETO no dia ")));
    EXPECT_TRUE(grid->item(0, 2)->text().endsWith(QStringLiteral(" do distrito D. S. OESTE")));
}

// Gravar clicked with the mouse: each refusal names the type or the date it is about, the keyboard
// is there with its text selected, and the entry stays pending with nothing written.
TEST_P(HistoricoAnimalScreen, RefusedSavesLeaveTheFocusInTheirFieldAndWriteNothing)
{
    // A type-6 occurrence on 10/03/2012 closes the case. It makes the date and second-closing
    // refusals possible.
    occurrence(1, 6, QDate(2012, 3, 10), 3000);
    struct Case
    {
        const char *name;
        // -1 leaves the type list with nothing chosen, and an empty date leaves the date
        // untouched.
        int type; // -1: none chosen
        QString date;
        QString message;
        const char *focus;
    };
    // Each row pairs one refused input with its message and the widget that must get the focus.
    // With the closing occurrence on 10/03, type 3 on 05/04 comes after it, type 5 on 05/04 closes
    // a second time, and type 5 on 01/03 closes before it.
    const Case cases[] = {
        {"no type", -1, QStringLiteral("01032012"), msg::noType, "cbbTipoOcorrencia"},
        {"no date", 3, QString(), msg::noDate, "mkeDataOcorrencia"},
        {"code 12", 12, QStringLiteral("01032012"), msg::centralOnly, "cbbTipoOcorrencia"},
        {"after the closing one", 3, QStringLiteral("05042012"), msg::mustPrecedeClosing(QDate(2012, 3, 10)),
         "mkeDataOcorrencia"},
        {"a second closing one after it", 5, QStringLiteral("05042012"), msg::alreadyClosed, "cbbTipoOcorrencia"},
        {"a closing one before it", 5, QStringLiteral("01032012"), msg::inconsistent, "cbbTipoOcorrencia"},
    };
    asDistrict(90, QStringLiteral("3000"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        recorder->clear();
        // A fresh screen per case, so a refusal cannot carry over into the next one.
        TfrmHistoricoAnimal screen;
        show(screen);
        load(screen, QStringLiteral("3A101"));
        clickAction(&screen, QStringLiteral("actNovo"));
        // Only the no-type case with a date and the no-date case with a type reach enter. The
        // index is then cleared again for the no-type case.
        if (c.type >= 0 || !c.date.isEmpty())
            enter(screen, c.type, c.date);
        if (c.type < 0)
            w<QComboBox>(screen, "cbbTipoOcorrencia")->setCurrentIndex(-1);
        vetra::test::click(w<QToolBar>(screen, "tbrPrincipal")->widgetForAction(w<QAction>(screen, "actGravar")));
        EXPECT_EQ(recorder->texts(), QStringList{c.message});
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.focus));
        if (auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget())) {
            // The whole text being selected means typing replaces it straight away.
            EXPECT_EQ(edit->selectedText(), edit->displayText());
        }
        EXPECT_EQ(screen.mode(), Mode::Adding);
        // Only the seeded row, so no refused Gravar wrote anything.
        EXPECT_EQ(stored().size(), 1);
    }
}

// The code is changed while adding and left with the server lost: the lost server's box once and
// the focus back in the code; left again untouched, it is not looked up, yet Gravar stores the
// occurrence under the bulletin of the code it stores.
TEST_P(HistoricoAnimalScreen, GravarStoresTheBulletinOfTheCodeItStoresAfterALostLookUp)
{
    // A second sample of the same inquiry and district, on bulletin 102, which the stored row must
    // carry instead of 101.
    addBulletin({kInca, 3000, 102});
    addSample({kInca, 3000, 102}, QStringLiteral("3B102"));
    asDistrict(91, QStringLiteral("4000"));
    TfrmHistoricoAnimal screen;
    show(screen);
    load(screen, QStringLiteral("3A101"));
    clickAction(&screen, QStringLiteral("actNovo"));
    ASSERT_EQ(screen.mode(), Mode::Adding);
    auto *code = w<QLineEdit>(screen, "edtAmostra");
    code->setFocus();
    code->selectAll();
    typeText(code, QStringLiteral("3B102"));
    recorder->clear();
    // The next database call fails as a lost server. The flag turning false below shows that the
    // lookup on leaving the code made that call once.
    vetra::db::Database::armLostServer();
    vetra::test::press(Qt::Key_Tab);
    EXPECT_FALSE(vetra::db::Database::lostServerArmed());
    EXPECT_EQ(recorder->texts(), QStringList{vetra::db::DbError::connectionLostText(db().serverName())});
    EXPECT_EQ(QApplication::focusWidget(), code);
    EXPECT_EQ(code->selectedText(), QStringLiteral("3B102"));
    // Leaving the unchanged code again starts no lookup, so the screen still shows 3A101's dog
    // while the field holds 3B102.
    vetra::test::press(Qt::Key_Tab);

    enter(screen, 6, QStringLiteral("10032012"));
    recorder->clear();
    vetra::test::click(w<QToolBar>(screen, "tbrPrincipal")->widgetForAction(w<QAction>(screen, "actGravar")));
    EXPECT_EQ(recorder->texts(), QStringList{historySaved});
    // Gravar takes the bulletin from the code it stores, giving 3B102 with bulletin 102, not 101
    // from the dog still on screen.
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select codamostra, numdistrito, numboletim from zk740043")),
              (QList<QVariantList>{{QStringLiteral("3B102"), 3000, 102}}));
}

// The date refused for coming after the closing occurrence is typed again at once, and Gravar
// stores it with the type chosen.
TEST_P(HistoricoAnimalScreen, ADateRefusedByTheClosingOccurrenceIsRetypedAtOnce)
{
    // The closing occurrence on 10/03/2012 makes 05/04/2012 too late for type 3.
    occurrence(1, 6, QDate(2012, 3, 10), 3000);
    asDistrict(90, QStringLiteral("3000"));
    TfrmHistoricoAnimal screen;
    show(screen);
    load(screen, QStringLiteral("3A101"));
    clickAction(&screen, QStringLiteral("actNovo"));
    enter(screen, 3, QStringLiteral("05042012"));
    QWidget *gravar = w<QToolBar>(screen, "tbrPrincipal")->widgetForAction(w<QAction>(screen, "actGravar"));
    vetra::test::click(gravar);
    EXPECT_EQ(recorder->texts(), QStringList{msg::mustPrecedeClosing(QDate(2012, 3, 10))});
    recorder->clear();
    // Typed without a target widget: it goes where the refusal left the focus, the date with its
    // text selected. So 05/03/2012 replaces 05/04/2012 in place.
    vetra::test::type(QStringLiteral("05032012"));
    vetra::test::click(gravar);
    EXPECT_EQ(recorder->texts(), QStringList{historySaved});
    // The new row gets key 2 and keeps the type 3 chosen before the refusal.
    EXPECT_EQ(stored(), (QList<QVariantList>{{1, 6, QDateTime(QDate(2012, 3, 10), QTime(0, 0)), 3000},
                                             {2, 3, QDateTime(QDate(2012, 3, 5), QTime(0, 0)), 3000}}));
}

// As the user meets it, with real boxes: an impossible date typed, then Gravar by its key or its
// button. One refusal says so once; the box coming up is no leaving of the date, and once it is
// answered the keyboard is back in the date, with nothing written.
TEST_P(HistoricoAnimalScreen, GravarOnAnImpossibleDateSaysSoOnceAndLeavesTheFocusInTheDate)
{
    // A non-closing occurrence, so the only refusal left is the date itself.
    occurrence(1, 3, QDate(2012, 3, 1), 3000);
    struct Case
    {
        const char *name;
        QString typed;
        // Triggers Gravar in one of two ways: the Alt+G shortcut, or a click on the tool button.
        std::function<void(TfrmHistoricoAnimal &)> gravar;
    };
    // 31/02/2012 has no day 31 in February, and 00002012 has a zero day and month, so both dates
    // are impossible.
    const Case cases[] = {
        {"Alt+G", QStringLiteral("31022012"), [](TfrmHistoricoAnimal &) { vetra::test::press(Qt::Key_G, Qt::AltModifier); }},
        {"the tool button", QStringLiteral("00002012"),
         [](TfrmHistoricoAnimal &screen) {
             auto *bar = w<QToolBar>(screen, "tbrPrincipal");
             vetra::test::click(bar->widgetForAction(w<QAction>(screen, "actGravar")));
         }},
    };
    asDistrict(90, QStringLiteral("3000"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TfrmHistoricoAnimal screen;
        show(screen);
        load(screen, QStringLiteral("3A101"));
        clickAction(&screen, QStringLiteral("actNovo"));
        auto *types = w<QComboBox>(screen, "cbbTipoOcorrencia");
        types->setCurrentIndex(types->findText(QStringLiteral("6 - "), Qt::MatchStartsWith));
        auto *date = w<vetra::ui::DateEdit>(screen, "mkeDataOcorrencia");
        // TabFocusReason makes the date look entered by the keyboard, so leaving it later is
        // checked the way a user meets it.
        date->setFocus(Qt::TabFocusReason);
        vetra::test::type(date, c.typed);
        ASSERT_EQ(QApplication::focusWidget(), date);
        {
            // AnsweredBoxes answers the real message boxes that show up inside this block and
            // keeps their texts.
            vetra::test::AnsweredBoxes boxes;
            c.gravar(screen);
            // The box took the activation, so the screen must be active again before focus is
            // compared.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
            // Exactly one box, so the date check on the focus change and the one in Gravar do not
            // both report.
            EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Data invalida!")});
        }
        EXPECT_EQ(QApplication::focusWidget(), date);
        EXPECT_EQ(screen.mode(), Mode::Adding);
        EXPECT_EQ(stored().size(), 1);
    }
}

// Leaving an impossible date with Tab says so and brings the keyboard back; a date put right lets
// it go.
TEST_P(HistoricoAnimalScreen, LeavingAnImpossibleDateSaysSoAndKeepsTheFocusThere)
{
    TfrmHistoricoAnimal screen;
    show(screen);
    load(screen, QStringLiteral("3A101"));
    clickAction(&screen, QStringLiteral("actNovo"));
    auto *date = w<vetra::ui::DateEdit>(screen, "mkeDataOcorrencia");
    date->setFocus(Qt::TabFocusReason);
    // 2011 is not a leap year, so 29/02/2011 does not exist, while 28/02/2011 in the second half
    // does.
    vetra::test::type(date, QStringLiteral("29022011"));
    {
        vetra::test::AnsweredBoxes boxes;
        vetra::test::press(Qt::Key_Tab);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Data invalida!")});
    }
    EXPECT_EQ(QApplication::focusWidget(), date);

    date->selectAll();
    vetra::test::type(date, QStringLiteral("28022011"));
    vetra::test::press(Qt::Key_Tab);
    // With a valid date Tab moves on, and no message is recorded.
    EXPECT_NE(QApplication::focusWidget(), date);
    EXPECT_TRUE(recorder->texts().isEmpty());
}

TEST_P(HistoricoAnimalScreen, OnlyTheEnteringDistrictChangesOrDeletesARow)
{
    // Row 1 was entered by district 3000 and row 2 by district 4000, with dates 01/03 and 05/03.
    // The grid shows them in that order.
    occurrence(1, 3, QDate(2012, 3, 1), 3000);
    occurrence(2, 7, QDate(2012, 3, 5), 4000);
    asDistrict(90, QStringLiteral("3000"));
    TfrmHistoricoAnimal screen;
    show(screen);
    load(screen, QStringLiteral("3A101"));
    auto *grid = w<QTableWidget>(screen, "dbgPrincipal");
    auto *label = w<QLabel>(screen, "lblDistrito");

    // Another district's row: neither changed nor deleted.
    grid->selectRow(1);
    // A click on this label puts the screen into Changing for the selected row, as the mode check
    // below shows.
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(screen.mode(), Mode::Changing);
    enter(screen, 7, QStringLiteral("06032012"));
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(recorder->texts(), QStringList{msg::otherDistrict});
    // Cancelar leaves Changing, so the delete that follows is checked on its own.
    clickAction(&screen, QStringLiteral("actCancelar"));
    grid->selectRow(1);
    recorder->clear();
    clickAction(&screen, QStringLiteral("actDeletar"));
    EXPECT_EQ(recorder->texts(), QStringList{msg::otherDistrict});
    EXPECT_EQ(stored().size(), 2);

    // Its own row: not moved before a later occurrence of another type; changed after it, with
    // the change audit, then deleted after the question.
    grid->selectRow(0);
    recorder->clear();
    // Row 0 is ANA's own occurrence. Moving it to 02/03 would put it before the 05/03 occurrence
    // of type 7, and that is refused with the focus in the date.
    QTest::mouseClick(label, Qt::LeftButton);
    enter(screen, 9, QStringLiteral("02032012"));
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(recorder->texts(), QStringList{msg::dateBlocksChange(QStringLiteral("Mudou-se"))});
    EXPECT_EQ(QApplication::focusWidget(), w<QLineEdit>(screen, "mkeDataOcorrencia"));
    EXPECT_EQ(screen.mode(), Mode::Changing);
    recorder->clear();
    // After the 05/03 occurrence the change is allowed, and the audit records who changed it and
    // from which district.
    enter(screen, 9, QStringLiteral("06032012"));
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(recorder->texts(), QStringList{historySaved});
    const QList<QVariantList> changed =
        rowsOf(db(), QStringLiteral("select CodTipoHistorico, dtresultlaudo, ModificadoPor, ModificadoDistrito "
                                    "from zk740043 where CodHistorico = 1"));
    // ModificadoPor is user 90 and ModificadoDistrito is 3000, taken from the session of
    // asDistrict.
    EXPECT_EQ(changed, (QList<QVariantList>{{9, QDateTime(QDate(2012, 3, 6), QTime(0, 0)), 90, 3000}}));
    ASSERT_EQ(grid->rowCount(), 2);
    // Now dated 06/03, the changed row sorts after the 05/03 one and moves to grid row 1.
    EXPECT_TRUE(grid->item(1, 2)->text().contains(QStringLiteral(" e alterado dia ")));

    grid->selectRow(1);
    recorder->clear();
    // The confirmation is answered Yes before it is asked, so the deletion goes ahead.
    recorder->answer(QMessageBox::Yes);
    clickAction(&screen, QStringLiteral("actDeletar"));
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("O registro será excluído definitivamente.")});
    // Only occurrence 2 of district 4000 is left, which shows the selected row was occurrence 1.
    EXPECT_EQ(stored(), (QList<QVariantList>{{2, 7, QDateTime(QDate(2012, 3, 5), QTime(0, 0)), 4000}}));
    EXPECT_EQ(grid->rowCount(), 1);
}

// Cancelar drops the date typed with the entry: a refused change shows the occurrence's stored date
// again, and a new entry cancelled leaves none, so nothing refused stays on screen.
TEST_P(HistoricoAnimalScreen, CancelarPutsBackTheStoredDate)
{
    // The same pair as the district test: row 2 belongs to district 4000, so ANA's change to it is
    // refused.
    occurrence(1, 3, QDate(2012, 3, 1), 3000);
    occurrence(2, 7, QDate(2012, 3, 5), 4000);
    asDistrict(90, QStringLiteral("3000"));
    TfrmHistoricoAnimal screen;
    show(screen);
    load(screen, QStringLiteral("3A101"));
    auto *grid = w<QTableWidget>(screen, "dbgPrincipal");
    auto *date = w<vetra::ui::DateEdit>(screen, "mkeDataOcorrencia");
    grid->selectRow(1);
    QTest::mouseClick(w<QLabel>(screen, "lblDistrito"), Qt::LeftButton);
    ASSERT_EQ(screen.mode(), Mode::Changing);
    enter(screen, 7, QStringLiteral("06032012"));
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(recorder->texts(), QStringList{msg::otherDistrict});
    clickAction(&screen, QStringLiteral("actCancelar"));
    // Cancelar shows the stored 05/03/2012 again, not the refused 06/03.
    EXPECT_EQ(date->date(), QDate(2012, 3, 5));

    clickAction(&screen, QStringLiteral("actNovo"));
    enter(screen, 3, QStringLiteral("06032012"));
    clickAction(&screen, QStringLiteral("actCancelar"));
    // A cancelled new entry leaves the date blank, and the two seeded rows are unchanged.
    EXPECT_TRUE(date->isBlank());
    EXPECT_EQ(stored().size(), 2);
}

TEST_P(HistoricoAnimalScreen, DeleteWithoutARowSaysWhy)
{
    TfrmHistoricoAnimal screen;
    show(screen);
    load(screen, QStringLiteral("3A101"));
    // With no occurrences loaded there is nothing to delete, so the action is disabled.
    EXPECT_FALSE(screen.findChild<QAction *>(QStringLiteral("actDeletar"))->isEnabled());
    // District 0 makes the entering user 90 in the helper. Reloading the code is what brings the
    // row into the grid.
    occurrence(1, 3, QDate(2012, 3, 1), 0);
    load(screen, QStringLiteral("3A101"));
    w<QTableWidget>(screen, "dbgPrincipal")->clearSelection();
    clickAction(&screen, QStringLiteral("actDeletar"));
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Selecione o registro para a exclusão.")});
    EXPECT_EQ(stored().size(), 1);
}

// Runs the screen fixture's tests once for each engine from allEngines, with test names taken from
// engineName.
INSTANTIATE_TEST_SUITE_P(Engines, HistoricoAnimalScreen, vetra::test::allEngines(), vetra::test::engineName);

TEST_P(HistoricoAnimalScreen, TheCodeQuestionFillsTheCodeTrimmedAndFindLoadsIt)
{
    occurrence(1, 3, QDate(2012, 3, 1), 3000);
    TfrmHistoricoAnimal screen;
    show(screen);
    auto *code = w<QLineEdit>(screen, "edtAmostra");
    auto *grid = w<QTableWidget>(screen, "dbgPrincipal");

    // Localizar: the answer, trimmed, is loaded.
    QString title;
    QString label;
    // The handler runs when the next modal dialog opens. It records the question's texts and
    // answers with a padded code, which the screen must trim.
    vetra::test::whenModalShown([&](QWidget *modal) {
        auto *dialog = qobject_cast<QInputDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), QStringLiteral("dlgCodigoAmostra"));
        title = dialog->windowTitle();
        label = dialog->labelText();
        dialog->setTextValue(QStringLiteral("  3A101 "));
        dialog->accept();
    });
    clickAction(&screen, QStringLiteral("actConsultar"));
    EXPECT_EQ(title, QStringLiteral("Histórico do animal."));
    EXPECT_EQ(label, QStringLiteral("Digite o código da amostra."));
    EXPECT_EQ(code->text(), QStringLiteral("3A101"));
    EXPECT_EQ(w<QLineEdit>(screen, "edtNomeAnimal")->text(), QStringLiteral("REX"));
    EXPECT_EQ(grid->rowCount(), 1);

    // A cancelled question leaves the loaded dog as it was.
    vetra::test::whenModalShown([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
    clickAction(&screen, QStringLiteral("actConsultar"));
    EXPECT_EQ(code->text(), QStringLiteral("3A101"));
    EXPECT_EQ(grid->rowCount(), 1);

    // Novo without a code asks for it and only fills the field; Atualizar without one asks and loads.
    code->clear();
    vetra::test::whenModalShown([](QWidget *modal) {
        auto *dialog = qobject_cast<QInputDialog *>(modal);
        dialog->setTextValue(QStringLiteral(" 3A101"));
        dialog->accept();
    });
    // Novo with an empty code asks for it but only fills the field. It does not load the sample,
    // so the mode stays Browsing.
    clickAction(&screen, QStringLiteral("actNovo"));
    EXPECT_EQ(code->text(), QStringLiteral("3A101"));
    EXPECT_EQ(screen.mode(), Mode::Browsing);
    // Typing needs the screen active again after the question.
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    // A not-found code clears the dog, so the Atualizar below has something to load again.
    load(screen, QStringLiteral("4A101"));
    ASSERT_EQ(recorder->texts(), QStringList{QStringLiteral("Registro não encontrado.")});
    ASSERT_TRUE(w<QLineEdit>(screen, "edtNomeAnimal")->text().isEmpty());
    recorder->clear();
    code->clear();
    vetra::test::whenModalShown([](QWidget *modal) {
        auto *dialog = qobject_cast<QInputDialog *>(modal);
        dialog->setTextValue(QStringLiteral("3A101"));
        dialog->accept();
    });
    // Atualizar with an empty code asks for it, then loads it without any message.
    clickAction(&screen, QStringLiteral("actAtualizar"));
    EXPECT_EQ(w<QLineEdit>(screen, "edtNomeAnimal")->text(), QStringLiteral("REX"));
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_TRUE(recorder->texts().isEmpty());
}

TEST_P(HistoricoAnimalScreen, EnterMovesOnFromTheCodeTypeAndDogFieldsButNotFromTheDate)
{
    TfrmHistoricoAnimal screen;
    show(screen);
    auto *code = w<QLineEdit>(screen, "edtAmostra");
    code->setFocus();
    typeText(code, QStringLiteral("3A101"));
    // Return acts like Tab here: it leaves the code, which loads the dog, and moves to the type
    // list.
    QTest::keyClick(code, Qt::Key_Return);
    // Leaving the code loaded the dog.
    EXPECT_EQ(QApplication::focusWidget(), w<QComboBox>(screen, "cbbTipoOcorrencia"));
    EXPECT_EQ(w<QLineEdit>(screen, "edtNomeAnimal")->text(), QStringLiteral("REX"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    auto *date = w<QLineEdit>(screen, "mkeDataOcorrencia");
    EXPECT_EQ(QApplication::focusWidget(), date);
    // Return in the date does not move the focus.
    QTest::keyClick(date, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), date);
    auto *district = w<QLineEdit>(screen, "edtDistrito");
    district->setFocus();
    // In the read-only dog fields Return moves on to the next one, from district to bulletin.
    QTest::keyClick(district, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w<QLineEdit>(screen, "edtBoletim"));
}

// The report of the fixture's dog: its data, its typed occurrences in date order and the OBS line.
class HistoricoAnimalReport : public HistoricoAnimalScreen
{
protected:
    // Adds what the report prints: the inquiry's title and dates, the dog's sex, address and
    // result date, the bulletin's collection and delivery dates, and three occurrences.
    void SetUp() override
    {
        HistoricoAnimalScreen::SetUp();
        auto &s = vetra::framework::session();
        s.vDescInca = QStringLiteral("INQUÉRITO CANINO 2012");
        s.vDtInicioInca2 = QStringLiteral("01/01/2012");
        s.vDtFimInca2 = QStringLiteral("31/12/2012");
        execSql(db(), QStringLiteral("update zk740042 set CaoSexo = 'F', tipolograd = 'RUA', desclograd = 'DAS FLORES', "
                                     "numendprop = 45, aptocomprop = 'FUNDOS', "
                                     "dtresultamostra = :r where codamostra = '3A101'"),
                {{QStringLiteral("r"), QDateTime(QDate(2012, 2, 20), QTime(0, 0))}});
        // zk740041 holds the bulletin's collection and delivery dates. The report prints them as
        // 01/02/2012 and 03/02/2012.
        execSql(db(), QStringLiteral("update zk740041 set dtcoleta = :c, dtentrega = :e where numinca = 12"),
                {{QStringLiteral("c"), QDateTime(QDate(2012, 2, 1), QTime(0, 0))},
                 {QStringLiteral("e"), QDateTime(QDate(2012, 2, 3), QTime(0, 0))}});
        // Inserted with key 2 before key 1, so the report's order can only come from the dates,
        // 01/03 before 10/03.
        occurrence(2, 6, QDate(2012, 3, 10), 3000);
        occurrence(1, 3, QDate(2012, 3, 1), 3000);
        // A row that carries only its code is not listed, but the OBS line still reads it.
        execSql(db(), QStringLiteral("insert into zk740043 (CodHistorico, codamostra, numboletim, numdistrito, numinca, "
                                     "tpocorlaudo, dtresultlaudo) values (3, '3A101', 101, 3000, 12, '9', :d)"),
                {{QStringLiteral("d"), QDateTime(QDate(2012, 3, 5), QTime(0, 0))}});
    }

    // Joins every page's text, each followed by a newline, so callers can split the whole report
    // into lines.
    static QString textOf(const vetra::report::PageModel &model)
    {
        QString text;
        for (int p = 0; p < model.pageCount(); ++p)
            text += model.pageText(p) + QLatin1Char('\n');
        return text;
    }

    // Clicks Imprimir and gives the text of the preview it opens (empty when none opens).
    QString print(TfrmHistoricoAnimal &screen)
    {
        QString text;
        // modalDuring clicks Imprimir and hands over any modal that opens. Only a preview of this
        // report fills the text, so a refusal with no preview gives an empty string.
        vetra::test::modalDuring([&] { clickAction(&screen, QStringLiteral("actImprimir")); }, [&](QWidget *modal) {
            if (auto *preview = qobject_cast<TfrmRelHistoricoanimalUndividual *>(modal))
                text = textOf(preview->model());
        });
        return text;
    }
};

TEST_P(HistoricoAnimalReport, ImprimirPrintsTheHeaderTheDogItsOccurrencesAndTheObsLine)
{
    TfrmHistoricoAnimal screen;
    show(screen);
    load(screen, QStringLiteral("3A101"));
    const QString text = print(screen);
    EXPECT_TRUE(recorder->texts().isEmpty());
    const QStringList lines = text.split(QLatin1Char('\n'));
    // The server's date and time at the top left.
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} Vetra - Zelmora ZK74000$")).match(lines.at(0)).hasMatch())
        << lines.at(0).toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d KIRVANTE$")).match(lines.at(1)).hasMatch())
        << lines.at(1).toStdString();
    // Each part must be a whole line of the report, not just a piece of text somewhere in it.
    for (const QString &part :
         {QStringLiteral("INQUÉRITO CANINO 2012"), QStringLiteral("De 01/01/2012 a 31/12/2012."),
          QStringLiteral("DADOS DO CADASTRO"),
          QStringLiteral("Distrito: D.S. LESTE Sexo: Fêmea"), QStringLiteral("Protocolo: 5 Data da Coleta: 01/02/2012"),
          QStringLiteral("Código Laboratório: 3JA5 Data entrega lab.: 03/02/2012"),
          QStringLiteral("Boletim: 101 Data resultado: 20/02/2012"), QStringLiteral("Código da amostra: 3A101 Resultado: PO"),
          QStringLiteral("Nome do animal: REX"), QStringLiteral("Endereço: RUA DAS FLORES 45, FUNDOS"),
          QStringLiteral("Data ocorrência: Ocorrência:"), QStringLiteral("01/03/2012 Em Tratamento"),
          QStringLiteral("10/03/2012 Morto"),
          QStringLiteral("OBS: Caso finalizado pela ocorrência \"Morto\" no dia 10/03/2012.")})
        EXPECT_TRUE(lines.contains(part)) << part.toStdString() << "\nnot a line of:\n" << text.toStdString();
    // In date order; the row without a type is not listed.
    EXPECT_LT(text.indexOf(QStringLiteral("Em Tratamento")), text.indexOf(QStringLiteral("10/03/2012 Morto")));
    // The type-9 row that carries only tpocorlaudo does not appear among the listed occurrences.
    EXPECT_FALSE(text.contains(QStringLiteral("Recusa")));
}

TEST_P(HistoricoAnimalReport, TheObsLineAndTheDataFollowTheSample)
{
    struct Case
    {
        const char *name;
        QString update; // applied to the sample before printing
        QStringList present;
        QStringList absent;
    };
    // The cases change one thing each. An NR result replaces the closing-occurrence OBS line. Sex
    // X is printed as it stands and an empty complement drops ", FUNDOS". A null house number
    // leaves a blank before the comma.
    const Case cases[] = {
        {"NR ends the case whatever happened", QStringLiteral("update zk740042 set resultamostra = 'NR'"),
         {QStringLiteral("OBS: Animal com resultado NR, não reagente.\r caso finalizado.")},
         {QStringLiteral("Caso finalizado")}},
        {"other sex and no complement", QStringLiteral("update zk740042 set CaoSexo = 'X', aptocomprop = ''"),
         {QStringLiteral("Distrito: D.S. LESTE Sexo: X"), QStringLiteral("Endereço: RUA DAS FLORES 45")},
         {QStringLiteral("FUNDOS")}},
        {"no house number", QStringLiteral("update zk740042 set numendprop = null"),
         {QStringLiteral("Endereço: RUA DAS FLORES , FUNDOS")}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The four columns are read before the case changes them and written back after it, so
        // every case starts from the fixture's sample.
        const auto before = rowsOf(db(), QStringLiteral("select resultamostra, CaoSexo, aptocomprop, numendprop "
                                                       "from zk740042 where codamostra = '3A101'"));
        execSql(db(), c.update);
        // Lays out the report from the data directly, without the screen, for sample 3A101 in the
        // fixture's inquiry.
        const QString text =
            textOf(TfrmRelHistoricoanimalUndividual::layout(vetra::lab_results::readHistoryReport(db(), QStringLiteral("3A101"), kInca)));
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (const QString &part : c.present)
            EXPECT_TRUE(lines.contains(part)) << part.toStdString() << "\nnot a line of:\n" << text.toStdString();
        for (const QString &part : c.absent)
            EXPECT_FALSE(text.contains(part)) << part.toStdString();
        execSql(db(), QStringLiteral("update zk740042 set resultamostra = :r, CaoSexo = :s, aptocomprop = :a, numendprop = :n "
                                     "where codamostra = '3A101'"),
                {{QStringLiteral("r"), before.at(0).at(0)},
                 {QStringLiteral("s"), before.at(0).at(1)},
                 {QStringLiteral("a"), before.at(0).at(2)},
                 {QStringLiteral("n"), before.at(0).at(3)}});
    }
}

TEST_P(HistoricoAnimalReport, ACodeOfNoSampleOfTheInquiryPrintsNoDataAndNoCodeIsRefused)
{
    // 4A101 belongs to inquiry 13.
    const QString text =
        textOf(TfrmRelHistoricoanimalUndividual::layout(vetra::lab_results::readHistoryReport(db(), QStringLiteral("4A101"), kInca)));
    EXPECT_TRUE(text.contains(QStringLiteral("ZK74000")));
    EXPECT_FALSE(text.contains(QStringLiteral("Distrito:")));
    EXPECT_FALSE(text.contains(QStringLiteral("Data ocorrência:")));
    EXPECT_TRUE(text.contains(QStringLiteral("OBS: ") + vetra::lab_results::reportObsDashes));

    TfrmHistoricoAnimal screen;
    show(screen);
    // With no code typed, Imprimir opens no preview. It reports noSampleCode and leaves the
    // keyboard in the code field.
    EXPECT_TRUE(print(screen).isEmpty());
    EXPECT_EQ(recorder->texts(), QStringList{msg::noSampleCode});
    EXPECT_EQ(QApplication::focusWidget(), w<QLineEdit>(screen, "edtAmostra"));
}

// Runs the report tests once for each engine, just like the screen fixture.
INSTANTIATE_TEST_SUITE_P(Engines, HistoricoAnimalReport, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
