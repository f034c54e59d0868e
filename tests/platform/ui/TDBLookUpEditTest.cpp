// The lookup edit and its list window over a real table, on both engines.

#include "support/Keyboard.h"
#include "support/MessageRecorder.h"
#include "support/TestDatabase.h"
#include "support/uitest.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/QueryTableModel.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TDBLookUpEdit.h"
#include "platform/ui/TfrmSearch.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <stdexcept>

using vetra::test::child;
using vetra::test::typeText;

namespace {

// A screen with a code edit, the lookup edit and a field after it; Enter and arrows move
// the focus as on the mode-button registers.
class LookupScreen : public vetra::ui::Screen
{
public:
    // The object name "edtCodigo" is what configure passes to setEditName, so the lookup edit
    // finds its code field by that name; the tests then read that same field to see which code a
    // pick wrote.
    LookupScreen()
    {
        setObjectName(QStringLiteral("frmLookupTeste"));
        auto *layout = new QVBoxLayout(this);
        edtCodigo = makeField<QLineEdit>(QStringLiteral("edtCodigo"), QStringLiteral("Código"));
        dleNome = makeField<TDBLookUpEdit>(QStringLiteral("dleNome"), QStringLiteral("Nome"));
        edtOutro = makeField<QLineEdit>(QStringLiteral("edtOutro"), QStringLiteral("Outro"));
        layout->addWidget(edtCodigo);
        layout->addWidget(dleNome);
        layout->addWidget(edtOutro);
        // With this focus move the Enter in the lookup edit still runs the search and leaves the
        // focus where it is, as OneHitFillsBothEditsWithoutTheList checks, while Tab goes on to
        // edtOutro.
        setFocusMove(vetra::ui::FocusMove::NavegaCampos);
    }

    // Set once in the constructor and read by the tests through the fixture's screen.
    QLineEdit *edtCodigo;
    TDBLookUpEdit *dleNome;
    QLineEdit *edtOutro;
};

// The list window is a transient child of the screen, which Qt already counts as active; wait
// for the window itself.
bool becomesActive(QWidget *w)
{
    // QTest::qWaitFor keeps the event loop running until the predicate holds or its default
    // timeout passes, and then returns false, so callers wrap it in ASSERT_TRUE and stop the test
    // instead of driving a window that never came up.
    return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; });
}

// Fails the test and closes any modal window other than the screen under test that shows up
// while it lives; stops with its scope, so it can never reach into the next test.
class NoModalWindow
{
public:
    // The check runs only while something processes events, such as a modal loop or a qWaitFor,
    // every 10 ms. A modal widget that is not a QDialog is only reported, not closed. The timer is
    // a member, so it stops when this object goes out of scope.
    explicit NoModalWindow(QWidget *screen)
    {
        // The lambda keeps the raw screen pointer, so the object must go out of scope before the
        // screen does; every test declares it inside its body, before TearDown resets the screen.
        QObject::connect(&m_timer, &QTimer::timeout, [screen] {
            if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != screen) {
                ADD_FAILURE() << "unexpected modal window " << modal->objectName().toStdString();
                if (auto *dialog = qobject_cast<QDialog *>(modal))
                    dialog->reject();
            }
        });
        m_timer.start(10);
    }

private:
    QTimer m_timer;
};

// The fixture is parameterised by database engine, so each test below runs once per engine against
// a fresh lookup_item table and a new LookupScreen whose lookup edit is configured by configure.
class LookUpEdit : public vetra::test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Two number and two text columns, in this order; PropertiesFollowTheTableAndEachOther
        // expects tableColumns in exactly this order and textColumns to be nome and sigla.
        db().execDirect(QStringLiteral("CREATE TABLE lookup_item (codigo INTEGER NOT NULL PRIMARY KEY, "
                                       "nome VARCHAR(40), sigla VARCHAR(5), distrito INTEGER)"));
        // Each row serves a case: codes 1 to 3 are the three names starting "JO" for several hits,
        // 5 and 6 make a literal percent sign differ from a prefix, 7 holds a quote, 8 and 9 tell
        // an underscore from any character, 10 and 11 have text codes "7" and "007", and 12 has
        // accents for a single hit typed in lower case.
        const struct
        {
            int codigo;
            const char *nome;
            const char *sigla;
            int distrito;
        } rows[] = {
            {1, "JOSÉ LIMA", "JL", 1000},    {2, "JOANA PRADO", "JP", 2000}, {3, "JOCA RAMOS", "JR", 1000},
            {4, "MARIA", "M", 1000},         {5, "50% DESCONTO", "5", 1000}, {6, "500 GRAMAS", "500", 1000},
            {7, "D'ÁGUA", "DA", 1000},       {8, "A_B", "AB", 1000},         {9, "AXB", "AX", 1000},
            {10, "ZÉ SETE", "7", 1000},      {11, "ZÉ ZERO", "007", 1000},   {12, "CONCEIÇÃO", "CC", 1000},
        };
        // One Query per row, with every value bound rather than placed in the SQL, so the quote in
        // "D'ÁGUA" and the percent sign in "50% DESCONTO" go in unchanged.
        for (const auto &r : rows) {
            vetra::db::Query q(db());
            q.setSql(QStringLiteral("insert into lookup_item (codigo, nome, sigla, distrito) values (:c, :n, :s, :d)"));
            q.bind(QStringLiteral("c"), r.codigo);
            q.bind(QStringLiteral("n"), QString::fromUtf8(r.nome));
            q.bind(QStringLiteral("s"), QString::fromUtf8(r.sigla));
            q.bind(QStringLiteral("d"), r.distrito);
            q.exec();
        }
        // A static shared by every search window; it is reset here because
        // AutoSizedWindowsFitTheirColumns expects the edit to turn it on, and the fixed-size test
        // expects 400 by 185 with it off.
        TfrmSearch::AutoSizeWindow = false;
        // The screen is built after the rows are inserted, since configure reads the table when it
        // sets the table and return field.
        screen = std::make_unique<LookupScreen>();
        configure(screen->dleNome, QStringLiteral("codigo"));
        screen->show();
        // An ASSERT in SetUp ends the test here, so no key events are sent to a screen that never
        // became active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    }

    // Each step undoes one thing SetUp or a test may have left behind.
    void TearDown() override
    {
        // A test may arm the lost-server failure and fail before it is consumed; disarming here
        // keeps it from hitting the next test's first query.
        vetra::db::Database::disarmLostServer();
        // Reset before the base TearDown, so the screen is gone while the database is still there.
        screen.reset();
        DbTest::TearDown();
    }

    // As a form file sets it: ListFields after LookUpField, before ReturnField and SortField.
    static void configure(TDBLookUpEdit *e, const QString &returnField)
    {
        // Setting the table triggers a read of its columns, which setReturnField then uses to set
        // the edit's Tag, so the database name goes first.
        e->setDataBaseName(QStringLiteral("Vetra_ZPDR"));
        // The "dbo." prefix is dropped in the statement, which reads "from lookup_item".
        e->setTableName(QStringLiteral("dbo.lookup_item"));
        e->setLookUpField(QStringLiteral("nome"));
        e->setListFields({QStringLiteral("nome"), QStringLiteral("distrito")});
        e->setReturnField(returnField);
        e->setSortField(QStringLiteral("nome"));
        // Names the code field that a pick fills and that SearchByReturnField reads.
        e->setEditName(QStringLiteral("edtCodigo"));
    }

    TDBLookUpEdit *dle() { return screen->dleNome; }

    // Focus comes first so the typed keys reach the edit, and clear drops any earlier text. With
    // the default mdSearchOnEnterKey the Return runs the search. Tests that expect the list window
    // register their whenModalShown handler before calling this and check the results after it
    // returns.
    void typeAndEnter(const QString &text)
    {
        dle()->setFocus(Qt::OtherFocusReason);
        dle()->clear();
        typeText(dle(), text);
        vetra::test::press(dle(), Qt::Key_Return);
    }

    // Reads one named column of every row of an open query as text, in the query's order; the
    // lookup tests compare its result with whole lists, so the order matters.
    static QStringList column(const vetra::db::Query &q, const QString &name)
    {
        QStringList values;
        const int c = q.fieldIndex(name);
        for (int r = 0; r < q.recordCount(); ++r)
            values << q.value(r, c).toString();
        return values;
    }

    // Reads the model behind the grid rather than the grid, so hidden columns still count. With
    // list fields nome, distrito, codigo, column 0 holds the names and column 2 the codes.
    static QStringList gridColumn(TfrmSearch *w, int column)
    {
        QStringList values;
        for (int r = 0; r < w->dtsList->rowCount(); ++r)
            values << w->dtsList->data(w->dtsList->index(r, column)).toString();
        return values;
    }

    // Most tests end by asserting that no entry was recorded, which is how an unexpected error box
    // makes them fail.
    vetra::test::MessageRecorder messages;
    std::unique_ptr<LookupScreen> screen;
};

// The default values are checked on an unconfigured edit that no screen owns.
TEST_P(LookUpEdit, PropertiesFollowTheTableAndEachOther)
{
    TDBLookUpEdit edit;
    EXPECT_EQ(edit.about(), QStringLiteral("..."));
    EXPECT_EQ(edit.filterOption(), TDBLookUpEdit::foBeginWith);
    EXPECT_EQ(edit.style(), TDBLookUpEdit::stLookUpWindow);
    EXPECT_EQ(edit.mode(), TDBLookUpEdit::mdSearchOnEnterKey);
    EXPECT_EQ(edit.lookUpWindowOptions(), TDBLookUpEdit::lwoShowButtons | TDBLookUpEdit::lwoShowLookUpEdit);
    EXPECT_EQ(edit.gridOptions(), TDBLookUpEdit::TGridOptions(TDBLookUpEdit::goRowSelect));
    // These defaults are the sizes that SeveralHitsShowTheWindowSortedAndThePickFillsBothEdits and
    // the drop-down test later find on the window.
    EXPECT_EQ(edit.lookUpWindowHeight(), 105);
    EXPECT_EQ(edit.lookUpWindowWidth(), 400);

    configure(&edit, QStringLiteral("codigo"));
    // The return field is appended because the list fields did not name it.
    EXPECT_EQ(edit.listFields(), QStringList({"nome", "distrito", "codigo"}));
    // With no caption set, the window title is the lookup field.
    EXPECT_EQ(edit.lookUpWindowCaption(), QStringLiteral("nome"));
    EXPECT_EQ(edit.tableColumns(), QStringList({"codigo", "nome", "sigla", "distrito"}));
    // Only the VARCHAR columns count as text; SearchByReturnField binds the code as text for these
    // and as a number for the rest.
    EXPECT_EQ(edit.textColumns(), QStringList({"nome", "sigla"}));
    // The return field is matched against the table's columns whatever its case. Tag 1 marks a
    // text return column and tag 2 a number one, as these two expectations show. The earlier
    // return field stays in the list.
    edit.setReturnField(QStringLiteral("SIGLA"));
    EXPECT_EQ(edit.tag(), 1);
    EXPECT_EQ(edit.listFields(), QStringList({"nome", "distrito", "codigo", "SIGLA"}));
    edit.setReturnField(QStringLiteral("codigo"));
    EXPECT_EQ(edit.tag(), 2);

    // A table that cannot be read leaves the screen's Tag as it was.
    TDBLookUpEdit unread;
    unread.setTag(1);
    unread.setDataBaseName(QStringLiteral("Vetra_ZPDR"));
    unread.setTableName(QStringLiteral("nao_existe"));
    unread.setReturnField(QStringLiteral("codigo"));
    // A table that cannot be read gives no column list, and the Tag set before stays 1.
    EXPECT_EQ(unread.tag(), 1);
    EXPECT_TRUE(unread.tableColumns().isEmpty());
    // A server out of reach is no answer about the table: the error goes on.
    vetra::db::Database::armLostServer();
    EXPECT_THROW(unread.setTableName(QStringLiteral("dbo.lookup_item")), vetra::db::DbError);
    // Armed means the next database access fails as a lost server; false afterwards shows that the
    // call above consumed it.
    EXPECT_FALSE(vetra::db::Database::lostServerArmed());

    // An entry with an alias counts as the column.
    edit.setListFields({QStringLiteral("nome Descricao")});
    edit.setSortField(QStringLiteral("distrito"));
    edit.setLookUpField(QStringLiteral("sigla"));
    edit.setLookUpField(QStringLiteral("nome"));
    // Setting the sort field appends distrito and the first lookup field appends sigla. Going back
    // to nome adds nothing, because "nome Descricao" already counts as nome, and sigla is not
    // taken out.
    EXPECT_EQ(edit.listFields(), QStringList({"nome Descricao", "distrito", "sigla"}));
    EXPECT_EQ(edit.lookUpWindowCaption(), QStringLiteral("nome"));
}

// The expected pattern is what the handler finds in StrParam after the typed text is escaped and
// the filter option adds its wildcards.
struct StatementCase
{
    TDBLookUpEdit::TFilterOption option;
    const char *typed;
    const char *pattern;
};

TEST_P(LookUpEdit, StatementComesFromThePropertiesAndTheTextOnlyFromTheParameter)
{
    QStringList lines;
    QString param;
    // The handler receives the statement lines and the parameter by reference before the query
    // runs; here it only copies them for the checks.
    dle()->setOnSendQuery([&](TDBLookUpEdit &, const QString &method, QStringList &queryLines, QString &strParam) {
        EXPECT_EQ(method, QStringLiteral("DoLookUp"));
        lines = queryLines;
        param = strParam;
    });
    // Traced through the last case: the typed text 50%_\' becomes 50\%\_\\' because percent,
    // underscore and backslash each get a backslash, the quote is kept because the value is bound,
    // and foBeginWith then adds the trailing %. Empty text gives a lone "%" under foBeginWith and
    // foBetween alike.
    const StatementCase cases[] = {
        {TDBLookUpEdit::foBeginWith, "jo", "jo%"},
        {TDBLookUpEdit::foEndWith, "jo", "%jo"},
        {TDBLookUpEdit::foBetween, "jo", "%jo%"},
        {TDBLookUpEdit::foBetween, "", "%"},
        {TDBLookUpEdit::foBeginWith, "", "%"},
        {TDBLookUpEdit::foBeginWith, "50%_\\'", "50\\%\\_\\\\'%"},
    };
    for (const StatementCase &c : cases) {
        SCOPED_TRACE(c.typed);
        dle()->setFilterOption(c.option);
        dle()->DoLookUp(QString::fromUtf8(c.typed));
        EXPECT_EQ(param, QString::fromUtf8(c.pattern));
        // The statement is the same for every case: the typed text reaches the server only through
        // :StrParam, both sides are put in upper case, and the backslash is declared as the
        // escape.
        EXPECT_EQ(lines, QStringList({"Select nome, distrito, codigo from lookup_item where UPPER(nome)",
                                      " like UPPER(:StrParam) ESCAPE '\\' ", " order by nome"}));
    }

    // A return and a sort column missing from the list are selected after it, without a blank.
    dle()->setSortField(QStringLiteral("sigla"));
    // GetListFields hands back the list itself, so assigning it skips the setter that would append
    // codigo; the statement has to add the return column and the sort column on its own.
    dle()->GetListFields() = QStringList{QStringLiteral("nome")};
    dle()->setFilterOption(TDBLookUpEdit::foBeginWith);
    dle()->DoLookUp(QStringLiteral("jo"));
    EXPECT_EQ(lines, QStringList({"Select nome,codigo,sigla from lookup_item where UPPER(nome)",
                                  " like UPPER(:StrParam) ESCAPE '\\' ", " order by sigla"}));
    ASSERT_NE(dle()->LookUpQuery(), nullptr);
    EXPECT_EQ(dle()->LookUpQuery()->fieldNames(), QStringList({"nome", "codigo", "sigla"}));
    // The rows come in sigla order (JL, JP, JR), not by name, which shows that order by follows
    // the new sort field.
    EXPECT_EQ(column(*dle()->LookUpQuery(), QStringLiteral("nome")),
              QStringList({"JOSÉ LIMA", "JOANA PRADO", "JOCA RAMOS"}));
    EXPECT_TRUE(messages.entries().isEmpty());
}

TEST_P(LookUpEdit, OneHitFillsBothEditsWithoutTheList)
{
    QStringList seen;
    QStringList events;
    // The bool passed by reference lets OnStart cancel the search;
    // SearchByReturnFieldWithoutAUsableCodeChangesNothing uses it.
    dle()->setOnStart([&](TDBLookUpEdit &, const QString &method, bool &) { events << QStringLiteral("OnStart ") + method; });
    dle()->setAfterOpen([&](vetra::db::Query &q) { events << QStringLiteral("AfterOpen %1").arg(q.recordCount()); });
    dle()->setOnEndQuery([&](TDBLookUpEdit &, vetra::db::Query &q) {
        events << QStringLiteral("OnEndQuery ") + q.field(QStringLiteral("nome")).asString();
    });
    dle()->setOnNotFound([&](TDBLookUpEdit &) { events << QStringLiteral("OnNotFound"); });
    // The description and the code arrive by reference, and whatever the handler leaves in them is
    // what the edits receive: "CONCEIÇÃO" plus " (escolhida)", and "0" + "12" = "012".
    dle()->setOnSelect([&](TDBLookUpEdit &sender, const QString &method, QString &description, QString &code) {
        events << QStringLiteral("OnSelect");
        seen << method << description << code;
        // Further columns of the chosen row come from the open search query.
        seen << sender.LookUpQuery()->field(QStringLiteral("distrito")).asString();
        description += QStringLiteral(" (escolhida)");
        code = QStringLiteral("0") + code;
    });
    NoModalWindow noList(screen.get());
    // Typed in lower case; the upper-case comparison on both sides finds the one row "CONCEIÇÃO",
    // so the list window never opens.
    typeAndEnter(QStringLiteral("conceição"));

    EXPECT_EQ(seen, QStringList({"DoLookUp", "CONCEIÇÃO", "12", "1000"}));
    // OnEndQuery comes after OnSelect, with the query still on the chosen row.
    EXPECT_EQ(events, QStringList({"OnStart DoLookUp", "AfterOpen 1", "OnSelect", "OnEndQuery CONCEIÇÃO"}));
    EXPECT_EQ(dle()->text(), QStringLiteral("CONCEIÇÃO (escolhida)"));
    EXPECT_EQ(screen->edtCodigo->text(), QStringLiteral("012"));
    // Enter searched; it did not move the focus.
    EXPECT_EQ(QApplication::focusWidget(), dle());
    EXPECT_TRUE(messages.entries().isEmpty());
}

TEST_P(LookUpEdit, SeveralHitsShowTheWindowSortedAndThePickFillsBothEdits)
{
    int selections = 0;
    dle()->setOnSelect([&](TDBLookUpEdit &, const QString &method, QString &, QString &) {
        EXPECT_EQ(method, QStringLiteral("DoLookUp"));
        ++selections;
    });
    bool shown = false;
    vetra::test::whenModalShown([&](QWidget *modal) {
        auto *w = qobject_cast<TfrmSearch *>(modal);
        ASSERT_NE(w, nullptr);
        shown = true;
        ASSERT_TRUE(becomesActive(w));
        vetra::test::saveScreenshot(w, QStringLiteral("TfrmSearch"));
        // The window style opens the list with ShowMode 1, the drop-down with 2.
        EXPECT_EQ(TfrmSearch::ShowMode, 1);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("nome"));
        EXPECT_TRUE(w->pnEdit->isVisible());
        EXPECT_TRUE(w->pnButtons->isVisible());
        EXPECT_EQ(w->width(), 400);
        // The window is 80 higher than lookUpWindowHeight while both the edit panel and the button
        // panel show.
        EXPECT_EQ(w->height(), 105 + 80);
        EXPECT_EQ(w->edLookUp->text(), QStringLiteral("jo"));
        EXPECT_EQ(QApplication::focusWidget(), w->edLookUp);
        // Every column of the query; the grid has no title row by default.
        EXPECT_EQ(w->dtsList->columnCount(), 3);
        EXPECT_FALSE(w->dbgrList->horizontalHeader()->isVisible());
        // Rows are sorted by nome, so JOANA, JOCA, JOSÉ, while their codes in column 2 come out as
        // 2, 3, 1.
        EXPECT_EQ(gridColumn(w, 0), QStringList({"JOANA PRADO", "JOCA RAMOS", "JOSÉ LIMA"}));
        EXPECT_EQ(gridColumn(w, 2), QStringList({"2", "3", "1"}));

        // Down from the window's search edit puts the focus on the grid at the first row; one more
        // Down moves to JOCA RAMOS, and Return takes it and closes the window.
        vetra::test::press(w->edLookUp, Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), w->dbgrList);
        vetra::test::press(w->dbgrList, Qt::Key_Down);
        vetra::test::press(w->dbgrList, Qt::Key_Return);
        EXPECT_FALSE(w->isVisible());
    });
    typeAndEnter(QStringLiteral("jo"));

    EXPECT_TRUE(shown);
    EXPECT_EQ(selections, 1);
    EXPECT_EQ(dle()->text(), QStringLiteral("JOCA RAMOS"));
    EXPECT_EQ(screen->edtCodigo->text(), QStringLiteral("3"));
    EXPECT_FALSE(dle()->aborted());
    // The search query is closed once the pick from the window is done.
    EXPECT_FALSE(dle()->LookUpQuery()->isOpen());
    EXPECT_TRUE(messages.entries().isEmpty());
}

TEST_P(LookUpEdit, TheWindowsSearchEditSearchesAgainAndOkTakesTheRow)
{
    vetra::test::whenModalShown([&](QWidget *modal) {
        auto *w = qobject_cast<TfrmSearch *>(modal);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(becomesActive(w));
        // Selecting all first makes the typed "ma" replace "jo", so the window searches "ma%" and
        // finds only MARIA.
        w->edLookUp->selectAll();
        typeText(w->edLookUp, QStringLiteral("ma"));
        vetra::test::press(w->edLookUp, Qt::Key_Return);
        EXPECT_EQ(gridColumn(w, 0), QStringList({"MARIA"}));
        // Searching again from the window's own edit keeps the window open; only the OK click
        // takes the row.
        EXPECT_TRUE(w->isVisible());
        QTest::mouseClick(w->btnOk, Qt::LeftButton);
        EXPECT_FALSE(w->isVisible());
    });
    typeAndEnter(QStringLiteral("jo"));

    EXPECT_EQ(dle()->text(), QStringLiteral("MARIA"));
    EXPECT_EQ(screen->edtCodigo->text(), QStringLiteral("4"));
}

TEST_P(LookUpEdit, NoHitFiresNotFoundAndKeepsTheText)
{
    int notFound = 0;
    dle()->setOnNotFound([&](TDBLookUpEdit &) { ++notFound; });
    // A code put in beforehand, to show that a search with no hit leaves it alone.
    screen->edtCodigo->setText(QStringLiteral("99"));
    NoModalWindow noList(screen.get());
    typeAndEnter(QStringLiteral("xyz"));

    EXPECT_EQ(notFound, 1);
    EXPECT_EQ(dle()->text(), QStringLiteral("xyz"));
    EXPECT_EQ(screen->edtCodigo->text(), QStringLiteral("99"));
    EXPECT_TRUE(messages.entries().isEmpty());
}

TEST_P(LookUpEdit, EscInTheListAbortsAndLeavesBothEdits)
{
    int aborts = 0;
    int selections = 0;
    dle()->setOnAbort([&](TDBLookUpEdit &) { ++aborts; });
    dle()->setOnSelect([&](TDBLookUpEdit &, const QString &, QString &, QString &) { ++selections; });
    screen->edtCodigo->setText(QStringLiteral("99"));
    bool shown = false;
    vetra::test::whenModalShown([&](QWidget *modal) {
        auto *w = qobject_cast<TfrmSearch *>(modal);
        ASSERT_NE(w, nullptr);
        shown = true;
        ASSERT_TRUE(becomesActive(w));
        // The focus is put on the grid so the Escape comes from the list itself.
        w->dbgrList->setFocus(Qt::OtherFocusReason);
        vetra::test::press(w->dbgrList, Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible());
    });
    typeAndEnter(QStringLiteral("jo"));

    EXPECT_TRUE(shown);
    EXPECT_EQ(aborts, 1);
    EXPECT_EQ(selections, 0);
    // aborted() stays true after the window closes, and neither edit is changed.
    EXPECT_TRUE(dle()->aborted());
    EXPECT_EQ(dle()->text(), QStringLiteral("jo"));
    EXPECT_EQ(screen->edtCodigo->text(), QStringLiteral("99"));
    EXPECT_FALSE(dle()->LookUpQuery()->isOpen());
}

// One way for OnSendQuery to change the search, with the description and code that the single row
// left should write to the edits.
struct RewriteCase
{
    const char *name;
    std::function<void(TDBLookUpEdit &, QStringList &, QString &)> rewrite;
    const char *description;
    const char *code;
};

TEST_P(LookUpEdit, OnSendQueryRewritesTheStatementWithOrWithoutTheParameter)
{
    const RewriteCase cases[] = {
        {"narrowed to a district, typed text still bound",
         [](TDBLookUpEdit &sender, QStringList &lines, QString &) {
             // Index 2 is the " order by nome" line, so the extra condition goes between the like
             // clause and the ordering; "jo%" within district 2000 leaves only JOANA PRADO.
             lines.insert(2, QStringLiteral(" and distrito = :pdistrito"));
             // An extra named parameter the handler binds on top of :StrParam.
             sender.setQueryParam(QStringLiteral("pdistrito"), 2000);
         },
         "JOANA PRADO", "2"},
        {"the handler's own value rebound",
         [](TDBLookUpEdit &, QStringList &, QString &strParam) { strParam = QStringLiteral("mar%"); },
         "MARIA", "4"},
        {"replaced by a statement without :StrParam, run unbound",
         [](TDBLookUpEdit &, QStringList &lines, QString &) {
             // With no :StrParam in the lines the statement runs without binding it, and its own
             // condition picks code 11.
             lines = QStringList{QStringLiteral("select nome, codigo from lookup_item"),
                                 QStringLiteral("where codigo = 11")};
         },
         "ZÉ ZERO", "11"},
    };
    for (const RewriteCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The lambda refers to the case by reference; it is replaced on the next pass, while c is
        // still alive.
        dle()->setOnSendQuery([&](TDBLookUpEdit &sender, const QString &, QStringList &lines, QString &strParam) {
            c.rewrite(sender, lines, strParam);
        });
        dle()->clear();
        screen->edtCodigo->clear();
        // Declared inside the loop, so each pass checks its own search and the watcher stops at
        // the end of the pass.
        NoModalWindow noList(screen.get());
        dle()->DoLookUp(QStringLiteral("jo"));
        // Each rewrite leaves exactly one row, which fills both edits without the list.
        EXPECT_EQ(dle()->LookUpQuery()->recordCount(), 1);
        EXPECT_EQ(dle()->text(), QString::fromUtf8(c.description));
        EXPECT_EQ(screen->edtCodigo->text(), QString::fromUtf8(c.code));
    }
    EXPECT_TRUE(messages.entries().isEmpty());
}

TEST_P(LookUpEdit, TypedQuoteAndWildcardsMatchLiterally)
{
    const struct
    {
        const char *typed;
        QStringList found;
    } cases[] = {
        {"50%", {"50% DESCONTO"}},
        {"50", {"50% DESCONTO", "500 GRAMAS"}},
        {"d'", {"D'ÁGUA"}},
        {"a_", {"A_B"}},
        {"%", {}},
        {"' or 1=1 --", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        dle()->DoLookUp(QString::fromUtf8(c.typed));
        EXPECT_EQ(column(*dle()->LookUpQuery(), QStringLiteral("nome")), c.found);
    }
    EXPECT_TRUE(messages.entries().isEmpty());
}

struct CodeCase
{
    const char *returnField;
    const char *code;
    bool found;
    const char *description;
};

TEST_P(LookUpEdit, SearchByReturnFieldBindsTheCodeAsNumberOrTextByTheColumn)
{
    // codigo is a number column, so "3" and " 03" both become 3 and find JOCA RAMOS. sigla is
    // text, so "007" and "7" find different rows and "07" finds none.
    const CodeCase cases[] = {
        {"codigo", "3", true, "JOCA RAMOS"},
        {"codigo", " 03", true, "JOCA RAMOS"},
        {"sigla", "007", true, "ZÉ ZERO"},
        {"sigla", "7", true, "ZÉ SETE"},
        {"codigo", "99", false, ""},
        {"sigla", "07", false, ""},
    };
    for (const CodeCase &c : cases) {
        SCOPED_TRACE(std::string(c.returnField) + " " + c.code);
        QStringList methods;
        int notFound = 0;
        // The return field changes on every pass, and with it the Tag that says whether the code
        // is bound as text or as a number.
        dle()->setReturnField(QString::fromUtf8(c.returnField));
        dle()->setOnSelect([&](TDBLookUpEdit &, const QString &method, QString &description, QString &) {
            methods << method;
            // In a search by code the description set by the handler is not used: on a hit the
            // edit shows the row's name, and with no hit it ends up empty rather than keeping
            // "antes".
            description = QStringLiteral("ignorado");
        });
        dle()->setOnNotFound([&](TDBLookUpEdit &) { ++notFound; });
        dle()->setText(QStringLiteral("antes"));
        screen->edtCodigo->setText(QString::fromUtf8(c.code));

        EXPECT_EQ(dle()->SearchByReturnField(), c.found);
        EXPECT_EQ(dle()->text(), QString::fromUtf8(c.description));
        EXPECT_EQ(methods, c.found ? QStringList{"SearchByReturnField"} : QStringList{});
        EXPECT_EQ(notFound, c.found ? 0 : 1);
        // The code field keeps exactly what was put in it, leading blank and zeros included.
        EXPECT_EQ(screen->edtCodigo->text(), QString::fromUtf8(c.code));
        EXPECT_FALSE(dle()->LookUpQuery()->isOpen());
    }
    EXPECT_TRUE(messages.entries().isEmpty());
}

TEST_P(LookUpEdit, SearchByReturnFieldWithoutAUsableCodeChangesNothing)
{
    dle()->setText(QStringLiteral("antes"));
    // A code of blanks only makes the search return false without touching the description.
    screen->edtCodigo->setText(QStringLiteral("   "));
    EXPECT_FALSE(dle()->SearchByReturnField());
    EXPECT_EQ(dle()->text(), QStringLiteral("antes"));

    // A number column and a code that is not a number: the conversion error reaches the caller.
    screen->edtCodigo->setText(QStringLiteral("abc"));
    // The error comes out of SearchByReturnField itself, before the description changes.
    EXPECT_THROW(dle()->SearchByReturnField(), vetra::ui::ConversionError);
    EXPECT_EQ(dle()->text(), QStringLiteral("antes"));

    bool started = false;
    dle()->setOnStart([&](TDBLookUpEdit &, const QString &method, bool &execute) {
        EXPECT_EQ(method, QStringLiteral("SearchByReturnField"));
        EXPECT_TRUE(execute);
        started = true;
        // Turning execute off cancels the search, which then returns false with the description as
        // it was.
        execute = false;
    });
    screen->edtCodigo->setText(QStringLiteral("3"));
    EXPECT_FALSE(dle()->SearchByReturnField());
    EXPECT_TRUE(started);
    EXPECT_EQ(dle()->text(), QStringLiteral("antes"));
}

// What the search's own handlers raise goes to OnError, or to the error box without one; a
// database error goes to the error box whatever the screen set, so that no OnError turns it into
// nothing. Either way what was typed stays.
TEST_P(LookUpEdit, AHandlersErrorGoesToOnErrorOrTheErrorBoxAndADatabaseErrorToTheBox)
{
    QStringList reported;
    dle()->setOnError([&](TDBLookUpEdit &, const std::exception &error) { reported << QString::fromUtf8(error.what()); });
    // A handler that throws stands for any error raised inside the search's own handlers.
    dle()->setOnNotFound([](TDBLookUpEdit &) { throw std::runtime_error("Nada encontrado"); });
    NoModalWindow noList(screen.get());
    typeAndEnter(QStringLiteral("xyz"));
    EXPECT_EQ(reported, QStringList{QStringLiteral("Nada encontrado")});
    EXPECT_TRUE(messages.entries().isEmpty());

    // With OnError cleared, the same error becomes an error box whose text is the exception's
    // message.
    dle()->setOnError(nullptr);
    typeAndEnter(QStringLiteral("xyz"));
    ASSERT_EQ(messages.entries().size(), 1);
    EXPECT_EQ(messages.entries().first().kind, vetra::ui::MessageService::Kind::Error);
    EXPECT_EQ(messages.entries().first().text, QStringLiteral("Nada encontrado"));
    messages.clear();

    dle()->setOnNotFound(nullptr);
    dle()->setOnError([&](TDBLookUpEdit &, const std::exception &error) { reported << QString::fromUtf8(error.what()); });
    reported.clear();
    // The table no longer exists, so the search itself fails with a database error that skips
    // OnError although one is set.
    dle()->setTableName(QStringLiteral("nao_existe"));
    typeAndEnter(QStringLiteral("jo"));
    EXPECT_TRUE(reported.isEmpty()) << reported.join('|').toStdString();
    ASSERT_EQ(messages.entries().size(), 1);
    EXPECT_EQ(messages.entries().first().kind, vetra::ui::MessageService::Kind::Error);
    // The engine's own message, naming the table.
    EXPECT_TRUE(messages.entries().first().text.contains(QStringLiteral("nao_existe"))) << messages.entries().first().text.toStdString();
    EXPECT_EQ(dle()->text(), QStringLiteral("jo"));
    // The code field was empty from SetUp and stays so.
    EXPECT_TRUE(screen->edtCodigo->text().isEmpty());
    messages.clear();

    // A lost server as well, met by the search by code too.
    dle()->setTableName(QStringLiteral("dbo.lookup_item"));
    screen->edtCodigo->setText(QStringLiteral("3"));
    // The next database access fails as a lost server, and here the search by code passes the
    // DbError on to the caller instead of the error box.
    vetra::db::Database::armLostServer();
    // The cast drops the returned bool, which is not used inside EXPECT_THROW.
    EXPECT_THROW(static_cast<void>(dle()->SearchByReturnField()), vetra::db::DbError);
    EXPECT_FALSE(vetra::db::Database::lostServerArmed());
    EXPECT_TRUE(reported.isEmpty());
}

TEST_P(LookUpEdit, DoubleClickAndLeavingTheEditSearchAsTheModeSays)
{
    NoModalWindow noList(screen.get());
    dle()->setText(QStringLiteral("mar"));
    // A double click searches whatever the mode, and "mar" has a single hit, so both edits are
    // filled without the list.
    QTest::mouseDClick(dle(), Qt::LeftButton);
    EXPECT_EQ(dle()->text(), QStringLiteral("MARIA"));
    EXPECT_EQ(screen->edtCodigo->text(), QStringLiteral("4"));

    // Leaving the edit searches only with mdSearchOnExit, and never clears what was typed.
    for (const auto mode : {TDBLookUpEdit::mdSearchOnEnterKey, TDBLookUpEdit::mdSearchOnExit}) {
        SCOPED_TRACE(int(mode));
        dle()->setMode(mode);
        screen->edtCodigo->clear();
        dle()->setFocus(Qt::OtherFocusReason);
        dle()->clear();
        typeText(dle(), QStringLiteral("joc"));
        // Tab is what leaves the edit here; the focus lands on edtOutro in both modes.
        vetra::test::press(dle(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), screen->edtOutro);
        const bool searched = mode == TDBLookUpEdit::mdSearchOnExit;
        EXPECT_EQ(dle()->text(), searched ? QStringLiteral("JOCA RAMOS") : QStringLiteral("joc"));
        EXPECT_EQ(screen->edtCodigo->text(), searched ? QStringLiteral("3") : QString());
    }
    EXPECT_TRUE(messages.entries().isEmpty());
}

TEST_P(LookUpEdit, AutoSizedWindowsFitTheirColumns)
{
    // Without lwoShowLookUpEdit the window has no search edit, and lwoAutoSize sizes it to its
    // columns.
    dle()->setLookUpWindowOptions(TDBLookUpEdit::lwoShowButtons | TDBLookUpEdit::lwoAutoSize);
    bool shown = false;
    vetra::test::whenModalShown([&](QWidget *modal) {
        auto *w = qobject_cast<TfrmSearch *>(modal);
        ASSERT_NE(w, nullptr);
        shown = true;
        EXPECT_TRUE(TfrmSearch::AutoSizeWindow);
        EXPECT_FALSE(w->pnEdit->isVisible());
        int columns = 0;
        for (int c = 0; c < w->dtsList->columnCount(); ++c)
            columns += w->dbgrList->columnWidth(c);
        // The width is the sum of the column widths plus 30, unless the window's minimum width is
        // larger.
        EXPECT_EQ(w->width(), qMax(columns + 30, w->minimumWidth()));
        EXPECT_GE(w->minimumWidth(), 225); // the buttons keep their room
        ASSERT_TRUE(becomesActive(w));
        // Without the search edit, Enter on the window takes the current row.
        vetra::test::press(w, Qt::Key_Return);
        EXPECT_FALSE(w->isVisible());
    });
    typeAndEnter(QStringLiteral("jo"));
    EXPECT_TRUE(shown);
    EXPECT_EQ(dle()->text(), QStringLiteral("JOANA PRADO"));
}

TEST_P(LookUpEdit, DropDownFollowsTheTypingWithoutTakingTheFocus)
{
    dle()->setStyle(TDBLookUpEdit::stDropDown);
    // In this mode each typed character runs a search of its own.
    dle()->setMode(TDBLookUpEdit::mdSearchOnChange);
    dle()->setFocus(Qt::OtherFocusReason);
    // Any modal window would fail the test: the drop-down list shows without a modal loop.
    NoModalWindow notModal(screen.get());
    typeText(dle(), QStringLiteral("jo"));

    TfrmSearch *w = dle()->searchWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(TfrmSearch::ShowMode, 2);
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(w->pnEdit->isVisible());
    EXPECT_FALSE(w->pnButtons->isVisible());
    // The frameless list sits one pixel left of the edit's left edge and overlaps its last pixel
    // row, as wide as the edit and lookUpWindowHeight high, since neither panel shows.
    EXPECT_EQ(w->geometry(), QRect(dle()->mapToGlobal(QPoint(0, 0)) + QPoint(-1, dle()->height() - 1),
                                   QSize(dle()->width(), 105)));
    EXPECT_EQ(QApplication::focusWidget(), dle());
    EXPECT_EQ(gridColumn(w, 0), QStringList({"JOANA PRADO", "JOCA RAMOS", "JOSÉ LIMA"}));

    // Down from the edit activates the list and puts the focus on its grid at the first row; one
    // more Down moves to JOCA RAMOS.
    vetra::test::press(dle(), Qt::Key_Down);
    ASSERT_TRUE(becomesActive(w));
    EXPECT_EQ(QApplication::focusWidget(), w->dbgrList);
    vetra::test::press(w->dbgrList, Qt::Key_Down);
    vetra::test::press(w->dbgrList, Qt::Key_Return);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(dle()->text(), QStringLiteral("JOCA RAMOS"));
    EXPECT_EQ(screen->edtCodigo->text(), QStringLiteral("3"));

    // Typing again opens the list again; once one row is left it fills both edits at once,
    // and Enter closes the list.
    dle()->setFocus(Qt::OtherFocusReason);
    dle()->selectAll();
    typeText(dle(), QStringLiteral("jo"));
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(gridColumn(w, 0).size(), 3);
    // With "jos" only JOSÉ LIMA is left, and that single row fills both edits while the list is
    // still open.
    typeText(dle(), QStringLiteral("s"));
    EXPECT_EQ(gridColumn(w, 0), QStringList({"JOSÉ LIMA"}));
    EXPECT_EQ(dle()->text(), QStringLiteral("JOSÉ LIMA"));
    EXPECT_EQ(screen->edtCodigo->text(), QStringLiteral("1"));
    vetra::test::press(dle(), Qt::Key_Return);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(dle()->text(), QStringLiteral("JOSÉ LIMA"));
    EXPECT_TRUE(messages.entries().isEmpty());
}

TEST_P(LookUpEdit, AfterTheListClosesFocusingTheEditReachesTheEdit)
{
    // The same check runs for both styles: the drop-down opened by typing and the modal window
    // opened by Enter.
    for (const bool dropDown : {true, false}) {
        SCOPED_TRACE(dropDown ? "drop-down" : "window");
        dle()->setStyle(dropDown ? TDBLookUpEdit::stDropDown : TDBLookUpEdit::stLookUpWindow);
        dle()->setMode(dropDown ? TDBLookUpEdit::mdSearchOnChange : TDBLookUpEdit::mdSearchOnEnterKey);
        dle()->setFocus(Qt::OtherFocusReason);
        dle()->clear();
        if (dropDown) {
            typeText(dle(), QStringLiteral("jo"));
            TfrmSearch *w = dle()->searchWindow();
            ASSERT_TRUE(w && w->isVisible());
            vetra::test::press(dle(), Qt::Key_Down);
            ASSERT_TRUE(becomesActive(w));
            // Return on the first row of the grid picks JOANA PRADO in both styles.
            vetra::test::press(w->dbgrList, Qt::Key_Return);
        } else {
            vetra::test::whenModalShown([&](QWidget *modal) {
                auto *w = qobject_cast<TfrmSearch *>(modal);
                ASSERT_NE(w, nullptr);
                ASSERT_TRUE(becomesActive(w));
                vetra::test::press(w->edLookUp, Qt::Key_Down);
                vetra::test::press(w->dbgrList, Qt::Key_Return);
            });
            typeText(dle(), QStringLiteral("jo"));
            vetra::test::press(dle(), Qt::Key_Return);
        }
        TfrmSearch *w = dle()->searchWindow();
        ASSERT_FALSE(w->isVisible());
        EXPECT_EQ(dle()->text(), QStringLiteral("JOANA PRADO"));

        // The screen takes the keys again, and going back to the edit lands in it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == screen.get(); }));
        screen->edtOutro->setFocus(Qt::TabFocusReason);
        dle()->setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(QApplication::focusWidget(), dle());
        EXPECT_FALSE(w->dbgrList->hasFocus());
        // The keys go to whatever has the focus, so the appended "X" shows that the edit gets them
        // and the hidden grid does not.
        vetra::test::press(Qt::Key_End);
        typeText(QApplication::focusWidget(), QStringLiteral("X"));
        EXPECT_EQ(dle()->text(), QStringLiteral("JOANA PRADOX"));
    }
}

// Runs every test of the suite once for each engine that allEngines lists, naming each run by
// engineName.
INSTANTIATE_TEST_SUITE_P(Engines, LookUpEdit, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
