// "635 - Informação pós-resultado de exame." through its widgets, on both engines.

#include "support/Keyboard.h"
#include "support/ScreenTest.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "lab_results/notes/TfrmInformacaoPosResultado.h"

#include <QAction>
#include <QApplication>
#include <QToolBar>
#include <QTest>

namespace {

// Drives the post-result notes screen through its widgets against a test database, once per
// engine, and checks both what the screen shows and the rows it writes. The fixture's helpers seed
// notes and exams with plain SQL, find edits by object name and reach the tool bar button behind
// actPost. Each test seeds its data first and then opens a fresh screen that reads it. Every case
// clears the message recorder before acting, so the texts it checks come only from the action
// under test. success is the text that each accepted save or delete reports.
const QString success = QStringLiteral("Operação realizada com sucesso!");

class InformacaoPosResultadoScreen : public vetra::test::ScreenDbTest
{
protected:
    vetra::ui::DbEdit *edit(TfrmInformacaoPosResultado &screen, const char *name)
    {
        return child<vetra::ui::DbEdit>(&screen, QString::fromLatin1(name));
    }
    // Inserts an active note ('NAO') with no audit columns set, which is why the edit test later
    // finds Inserido_Por null.
    void addNote(int id, const QString &nome, const QString &descricao = QStringLiteral("D"))
    {
        execSql(db(),
                QStringLiteral("insert into informacaoPosResultado (Id_informacaoPosResultado, Nome, Descricao, "
                               "ind_inativo) values (:i, :n, :d, 'NAO')"),
                {{QStringLiteral("i"), id}, {QStringLiteral("n"), nome}, {QStringLiteral("d"), descricao}});
    }
    // Inserts an exam carrying note, or carrying no note when note is a null QVariant; every other
    // column is fixed, so rows differ only in identifier and note.
    void addExam(int id, const QVariant &note)
    {
        execSql(db(),
                QStringLiteral("insert into exame (Id_exame, Codamostra, Numboletim, Numdistrito, Numinca, "
                               "Id_informacaoPosResultado) values (:e, '3A77', 77, 3000, 9, :n)"),
                {{QStringLiteral("e"), id}, {QStringLiteral("n"), note}});
    }
    // Counts the table directly, apart from the screen's query, to prove that a refused save or
    // delete wrote nothing.
    int notes() { return scalar(db(), QStringLiteral("select count(*) from informacaoPosResultado")).toInt(); }
    // Gravar's button on the tool bar.
    static QWidget *gravar(TfrmInformacaoPosResultado &screen)
    {
        // The button is found through its action, so the tests click the widget a user would
        // rather than calling the action directly.
        return screen.findChild<QToolBar *>()->widgetForAction(screen.findChild<QAction *>(QStringLiteral("actPost")));
    }
};

// Runs on an empty table and on identifiers 2 and 5, expecting 1 and then 6: the new identifier
// follows the highest one present, not the row count, which would give 3.
TEST_P(InformacaoPosResultadoScreen, NewNoteStartsEnabledAndTakesTheHighestIdentifierPlusOne)
{
    struct Case
    {
        QList<int> existing;
        int expected;
    };
    for (const Case &c : {Case{{}, 1}, Case{{2, 5}, 6}}) {
        SCOPED_TRACE(c.expected);
        // Each case empties the table first, so the second case sees only 2 and 5 and not the row
        // the first case saved.
        execSql(db(), QStringLiteral("delete from informacaoPosResultado"));
        for (int id : c.existing)
            addNote(id, QStringLiteral("NOTA %1").arg(id));
        // Cleared before the screen opens, so a message raised while loading would also fail the
        // check after the save.
        recorder->clear();
        TfrmInformacaoPosResultado screen;
        show(screen);
        EXPECT_EQ(screen.windowTitle(), QStringLiteral("635 - Informação pós-resultado de exame."));
        // Read from the server before appending, so Inserido_Em, which is stamped during the save,
        // must be at or after it whatever the workstation clock says.
        const QDateTime before = db().serverNow();
        clickAction(&screen, QStringLiteral("actAppend"));
        EXPECT_EQ(QApplication::focusWidget(), edit(screen, "dbeNome"));
        auto *disabled = child<vetra::ui::DbCheckBox>(&screen, QStringLiteral("dbcDesabilitado"));
        EXPECT_FALSE(disabled->isChecked());
        // Typed in lower case: the stored name comes back upper-cased while the description keeps
        // its case.
        typeText(edit(screen, "dbeNome"), QStringLiteral("amostra hemolisada"));
        typeText(edit(screen, "dbeDescricao"), QStringLiteral("Refazer a coleta"));
        clickAction(&screen, QStringLiteral("actPost"));

        EXPECT_EQ(recorder->texts(), QStringList{success});
        const auto rows = rowsOf(db(),
                                 QStringLiteral("select Nome, Descricao, ind_inativo, Inserido_Por, Inserido_Em, "
                                                "Modificado_Por from informacaoPosResultado "
                                                "where Id_informacaoPosResultado = :i"),
                                 {{QStringLiteral("i"), c.expected}});
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0][0].toString(), QStringLiteral("AMOSTRA HEMOLISADA"));
        EXPECT_EQ(rows[0][1].toString(), QStringLiteral("Refazer a coleta"));
        EXPECT_EQ(rows[0][2].toString(), QStringLiteral("NAO"));
        EXPECT_EQ(rows[0][3].toInt(), 77);
        EXPECT_GE(rows[0][4].toDateTime(), before);
        EXPECT_TRUE(rows[0][5].isNull());
        // The query holds the new row as well: two seeded notes give a record count of 3.
        EXPECT_EQ(screen.qryPrincipal().recordCount(), c.existing.size() + 1);
        // The save must not leave a transaction open on the screen's connection.
        EXPECT_FALSE(db().inTransaction());
    }
}

// Three refusals from one seeded note: an empty name, an empty description, and "hemolisada ",
// which clashes with HEMOLISADA despite its case and trailing space. Each refusal leaves the new
// row in Insert state and the table at one row.
TEST_P(InformacaoPosResultadoScreen, SaveRefusesEachMissingFieldAndATakenNameKeepingTheRow)
{
    addNote(1, QStringLiteral("HEMOLISADA"), QStringLiteral("Primeira"));
    struct Case
    {
        QString name;
        QString description;
        Kind kind;
        QString message;
        const char *focus;
    };
    // The name clash is reported as Info while the missing fields are Warnings, and the recorder's
    // entries keep their kind so the test can tell them apart.
    const Case cases[] = {
        {QString(), QStringLiteral("X"), Kind::Warning, QStringLiteral("Falta informar o nome."), "dbeNome"},
        {QStringLiteral("NOVA"), QString(), Kind::Warning, QStringLiteral("Falta preencher o campo descrição."),
         "dbeDescricao"},
        {QStringLiteral("hemolisada "), QStringLiteral("Outra"), Kind::Info,
         QStringLiteral("Já existe um usuário cadastrado com este nome."), "dbeNome"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        recorder->clear();
        TfrmInformacaoPosResultado screen;
        show(screen);
        clickAction(&screen, QStringLiteral("actAppend"));
        // An empty value in a case means the field is left untouched, not typed as empty.
        if (!c.name.isEmpty())
            typeText(edit(screen, "dbeNome"), c.name);
        if (!c.description.isEmpty())
            typeText(edit(screen, "dbeDescricao"), c.description);
        vetra::test::click(gravar(screen));
        ASSERT_EQ(recorder->entries().size(), 1);
        EXPECT_EQ(recorder->entries()[0].kind, c.kind);
        EXPECT_EQ(recorder->entries()[0].text, c.message);
        // In the field named, its text selected for a retype.
        auto *field = edit(screen, c.focus);
        EXPECT_EQ(QApplication::focusWidget(), field);
        EXPECT_EQ(field->selectedText(), field->text());
        EXPECT_EQ(screen.qryPrincipal().state(), vetra::db::Query::State::Insert);
        // The edit keeps what was typed, upper-cased and with its trailing space, so a refusal
        // never discards the user's text.
        EXPECT_EQ(edit(screen, "dbeNome")->text(), c.name.toUpper());
        EXPECT_EQ(notes(), 1);
    }
}

// The taken name is typed over at once, and Gravar stores the new one with its description.
TEST_P(InformacaoPosResultadoScreen, ATakenNameIsRetypedAtOnceAndSaved)
{
    addNote(1, QStringLiteral("HEMOLISADA"), QStringLiteral("Primeira"));
    TfrmInformacaoPosResultado screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actAppend"));
    typeText(edit(screen, "dbeNome"), QStringLiteral("hemolisada"));
    typeText(edit(screen, "dbeDescricao"), QStringLiteral("Outra"));
    vetra::test::click(gravar(screen));
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Já existe um usuário cadastrado com este nome.")});
    recorder->clear();
    // type() sends keys to whatever has focus. They land in dbeNome only because the refusal
    // focused it with its text selected, so LIPEMICA replaces HEMOLISADA instead of being
    // appended.
    vetra::test::type(QStringLiteral("lipemica"));
    vetra::test::click(gravar(screen));
    EXPECT_EQ(recorder->texts(), QStringList{success});
    // The new note takes identifier 2 and keeps the description typed before the refusal.
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select Id_informacaoPosResultado, Nome, Descricao from informacaoPosResultado "
                                          "order by Id_informacaoPosResultado")),
              (QList<QVariantList>{{1, QStringLiteral("HEMOLISADA"), QStringLiteral("Primeira")},
                                   {2, QStringLiteral("LIPEMICA"), QStringLiteral("Outra")}}));
}

// Editing note 1 without touching its name must not clash with itself. Ticking Desabilitado stores
// SIM, and the note stays in both the query and the grid.
TEST_P(InformacaoPosResultadoScreen, AChangeKeepingItsOwnNameSavesAndDisablingKeepsTheNoteListed)
{
    addNote(1, QStringLiteral("HEMOLISADA"), QStringLiteral("Primeira"));
    addNote(2, QStringLiteral("MOFADA"));
    TfrmInformacaoPosResultado screen;
    show(screen);
    // Moves the screen's query to note 1 so that Alterar works on that record.
    ASSERT_TRUE(screen.qryPrincipal().locate(QStringLiteral("Id_informacaoPosResultado"), 1));
    clickAction(&screen, QStringLiteral("actEdit"));
    edit(screen, "dbeDescricao")->setFocus();
    // End puts the caret after the existing text, so the typing appends and gives "Primeira
    // revista".
    vetra::test::press(Qt::Key_End);
    typeText(edit(screen, "dbeDescricao"), QStringLiteral(" revista"));
    auto *disabled = child<vetra::ui::DbCheckBox>(&screen, QStringLiteral("dbcDesabilitado"));
    // Clicked six pixels in at mid-height, so the click lands on the box's tick rather than its
    // caption.
    QTest::mouseClick(disabled, Qt::LeftButton, {}, QPoint(6, disabled->height() / 2));
    EXPECT_TRUE(disabled->isChecked());
    clickAction(&screen, QStringLiteral("actPost"));

    EXPECT_EQ(recorder->texts(), QStringList{success});
    const auto rows = rowsOf(db(), QStringLiteral("select Nome, Descricao, ind_inativo, Modificado_Por, Inserido_Por "
                                                  "from informacaoPosResultado where Id_informacaoPosResultado = 1"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("HEMOLISADA"));
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("Primeira revista"));
    EXPECT_EQ(rows[0][2].toString(), QStringLiteral("SIM"));
    EXPECT_EQ(rows[0][3].toInt(), 77);
    // Stays null because addNote never set it; the edit fills only Modificado_Por.
    EXPECT_TRUE(rows[0][4].isNull());
    EXPECT_EQ(screen.qryPrincipal().recordCount(), 2);
    auto *grid = child<vetra::ui::DbGrid>(&screen, QStringLiteral("dbgPrincipal"));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->model()->rowCount(), 2);
    // The edited note's grid row shows SIM in column 2, and column 1 is headed Nome.
    EXPECT_EQ(grid->model()->data(grid->model()->index(0, 2)).toString(), QStringLiteral("SIM"));
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome"));
}

// Note 1 is carried by exams 40 and 31 and is refused without any question; the message names exam
// 31. Note 2 is carried by no exam, because exam 50's note is null, so the screen asks first and
// deletes only on Yes.
TEST_P(InformacaoPosResultadoScreen, DeleteIsRefusedForANoteAnExamCarriesAndOtherwiseAsks)
{
    addNote(1, QStringLiteral("HEMOLISADA"));
    addNote(2, QStringLiteral("MOFADA"));
    addExam(40, 1);
    addExam(31, 1);
    addExam(50, QVariant());
    struct Case
    {
        int id;
        QList<vetra::ui::MessageService::Button> answers;
        QStringList messages;
        bool gone;
    };
    // The screen's question must match exactly, including the \r between its two halves and the
    // identifier 2.
    const QString question = QStringLiteral("Você esta preste a deletar definitivamento o registro: 2\r deseje continuar?");
    const Case cases[] = {
        {1, {}, {QStringLiteral("Reste registro está sendo usado na amostra de exame: 31")}, false},
        {2, {QMessageBox::No}, {question}, false},
        {2, {QMessageBox::Yes}, {question, success}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        recorder->clear();
        // Answers are queued before the screen opens and are consumed by the confirmation. The
        // refusal case queues none because no question is asked.
        for (auto a : c.answers)
            recorder->answer(a);
        TfrmInformacaoPosResultado screen;
        show(screen);
        ASSERT_TRUE(screen.qryPrincipal().locate(QStringLiteral("Id_informacaoPosResultado"), c.id));
        clickAction(&screen, QStringLiteral("actDelete"));
        EXPECT_EQ(recorder->texts(), c.messages);
        EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from informacaoPosResultado where "
                                              "Id_informacaoPosResultado = :i"),
                         {{QStringLiteral("i"), c.id}})
                      .toInt(),
                  c.gone ? 0 : 1);
        // After each outcome the screen's list must match the table, so a delete also drops the
        // row from the query.
        EXPECT_EQ(screen.qryPrincipal().recordCount(), notes());
    }
}

// Two workstations: the note A's list shows is deleted only as it was read. B renames it, or
// deletes it, and commits: A's Excluir says the other user changed it, never that it deleted it,
// and B's row stays.
TEST_P(InformacaoPosResultadoScreen, ADeleteOverAnotherWorkstationsChangeIsRefused)
{
    // A second connection under its own name plays workstation B; its statements take effect
    // outside the screen's connection.
    vetra::db::Database other(QStringLiteral("WorkstationB"), testDb().params());
    for (const char *otherSql : {"update informacaoPosResultado set Descricao = 'OUTRA' where Id_informacaoPosResultado = 2",
                                 "delete from informacaoPosResultado where Id_informacaoPosResultado = 2"}) {
        SCOPED_TRACE(otherSql);
        // Reset for each case, because the delete case removes note 2; it is seeded again before
        // the screen reads it.
        execSql(db(), QStringLiteral("delete from informacaoPosResultado"));
        addNote(2, QStringLiteral("MOFADA"));
        TfrmInformacaoPosResultado screen;
        show(screen);
        ASSERT_TRUE(screen.qryPrincipal().locate(QStringLiteral("Id_informacaoPosResultado"), 2));
        // Runs after the screen has read note 2, so the screen's copy is stale when Excluir is
        // clicked.
        execSql(other, QString::fromLatin1(otherSql));
        recorder->clear();
        recorder->answer(QMessageBox::Yes);
        clickAction(&screen, QStringLiteral("actDelete"));
        // Both B's update and B's delete give exactly the row-changed warning, and no success
        // message.
        EXPECT_EQ(recorder->texts(Kind::Warning), QStringList{vetra::db::DbError::rowChangedText()});
        EXPECT_TRUE(recorder->texts(Kind::Info).isEmpty());
        // Read through B's connection. After B's update the description is OUTRA; after B's delete
        // no row comes back, and the null value reads as an empty string.
        EXPECT_EQ(scalar(other, QStringLiteral("select Descricao from informacaoPosResultado")).toString(),
                  QLatin1String(otherSql).startsWith(QLatin1String("update")) ? QStringLiteral("OUTRA") : QString());
    }
}

TEST_P(InformacaoPosResultadoScreen, TheInUseRefusalIsAWarning)
{
    addNote(1, QStringLiteral("HEMOLISADA"));
    addExam(7, 1);
    TfrmInformacaoPosResultado screen;
    show(screen);
    // No locate is needed: with a single note, the current record is already note 1.
    clickAction(&screen, QStringLiteral("actDelete"));
    EXPECT_EQ(recorder->texts(Kind::Warning),
              QStringList{QStringLiteral("Reste registro está sendo usado na amostra de exame: 7")});
}

TEST_P(InformacaoPosResultadoScreen, ADistrictUserNeitherInsertsChangesNorDeletes)
{
    addNote(1, QStringLiteral("HEMOLISADA"));
    // Staff 601 of district 3000 is logged in with that district before the screen opens, so the
    // screen sets its actions for a district user.
    vetra::test::insertStaff(db(), vetra::test::Staff{601, 3000, QStringLiteral("ZE"), QStringLiteral("ZE")});
    vetra::test::logIn(601, QStringLiteral("ZE"), QStringLiteral("3000"), QStringLiteral("3000 - D. S. LESTE"));
    TfrmInformacaoPosResultado screen;
    show(screen);
    for (const char *action : {"actAppend", "actEdit", "actDelete"})
        EXPECT_FALSE(vetra::test::actionEnabled(&screen, QString::fromLatin1(action))) << action;
    // The editing actions are disabled, but the list still loads, so the note can still be read.
    EXPECT_EQ(screen.qryPrincipal().recordCount(), 1);
}

// Runs each TEST_P above once per engine from allEngines, with the engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, InformacaoPosResultadoScreen, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
