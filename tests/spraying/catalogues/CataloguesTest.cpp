// The incident (637) and spraying-category (505) registers through their widgets, on both
// engines: keys, audit columns, the checks and their messages, deletes refused while a bulletin
// names the row, the category search with its sort, and the category list with its files.

#include "support/Keyboard.h"
#include "support/AccessibleEventLog.h"
#include "support/ScreenTest.h"
#include "support/PrintedValues.h"

#include "platform/db/Query.h"
#include "platform/report/Render.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/TextFit.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "spraying/catalogues/TfrmCategoriaBorrifacao.h"
#include "spraying/catalogues/TfrmConsultaBorrifacaoCategoria.h"
#include "support/FocusedForRetype.h"
#include "support/Keyboard.h"
#include "spraying/catalogues/TfrmIntercorrencia.h"
#include "spraying/catalogues/TfrmRelBarrifacaoCategoria.h"
#include "spraying/records/bulletins/SprayingCatalogues.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

using Button = vetra::ui::MessageService::Button;
using vetra::ui::DbEdit;

namespace {

// Seeds an incident straight through SQL, without the screen. The default status "ATIVO" is the
// value that the status combo's first entry stores in the save tests below.
void insertIncident(vetra::db::Database &db, int id, const QString &name, const QString &status = QStringLiteral("ATIVO"))
{
    execSql(db, QStringLiteral("insert into intercorrencia (id_intercorrencia, nome_intercorrencia, status) values (:i, :n, :s)"),
            {{QStringLiteral("i"), id}, {QStringLiteral("n"), name}, {QStringLiteral("s"), status}});
}

// Seeds a spraying category through SQL. The row is active unless told otherwise, and the
// description defaults to an empty QString.
void insertCategory(vetra::db::Database &db, int id, const QString &name, const QString &active = QStringLiteral("ATIVO"),
                    const QString &description = {})
{
    execSql(db, QStringLiteral("insert into Borrifacao_Categoria (id_Borrifacao_Categoria, nome, descricao, ind_ativacao)"
                               " values (:i, :n, :d, :a)"),
            {{QStringLiteral("i"), id}, {QStringLiteral("n"), name}, {QStringLiteral("d"), description},
             {QStringLiteral("a"), active}});
}

// A bulletin that names the incident and the category given (null: none).
void insertBulletin(vetra::db::Database &db, int numbole, const QVariant &incident, const QVariant &category)
{
    // num_idto_oper and nridedis are fixed at 1 and 1000 for every bulletin. Callers vary only the
    // bulletin number and the two references that the delete checks look at.
    execSql(db, QStringLiteral("insert into zk740051 (numbole, num_idto_oper, nridedis, id_intercorrencia,"
                               " id_Borrifacao_Categoria) values (:n, 1, 1000, :i, :c)"),
            {{QStringLiteral("n"), numbole}, {QStringLiteral("i"), incident}, {QStringLiteral("c"), category}});
}

// Adds nothing of its own: db(), the recorder and the screen helpers come from ScreenDbTest.
// TEST_P runs each test once per engine, as listed by the instantiations at the end.
class SprayingCatalogues : public vetra::test::ScreenDbTest
{
};

// ---- Incidents ----------------------------------------------------------------------------------

TEST_P(SprayingCatalogues, IncidentRegisterListsEveryIncidentOnOpening)
{
    // The count below is 2 after this one insert, so the table already holds a row when the test
    // starts. The inactive incident is still listed, because opening loads rows whatever their
    // status.
    insertIncident(db(), 2, QStringLiteral("CHUVA"), QStringLiteral("INATIVO"));
    TfrmIntercorrencia screen;
    show(screen);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Intercorrência"));
    EXPECT_EQ(screen.qryPrincipal().recordCount(), 2);
    auto *grid = w<vetra::ui::DbGrid>(&screen, "dbgPrincipal");
    QStringList titles;
    // The titles are read from the grid's column definitions, so the order checked is the order
    // the screen declares. The last title keeps its raw column name.
    for (const auto &c : grid->columns())
        titles << c.title;
    EXPECT_EQ(titles, (QStringList{"Código", "Intercorrência", "Descrição", "Quem inseriu", "Criação do registro",
                                   "Quem modificou", "modificado_em"}));
    // The combo holds two entries: index 0 stores "ATIVO" and index 1 stores "INATIVO", as the
    // save test shows.
    EXPECT_EQ(w<QComboBox>(&screen, "dbcStatus")->count(), 2);
}

TEST_P(SprayingCatalogues, TheIncidentGridLetsTheKeyboardGoAtItsEnds)
{
    insertIncident(db(), 2, QStringLiteral("CHUVA"));
    TfrmIntercorrencia screen;
    show(screen);
    ASSERT_EQ(screen.qryPrincipal().recordCount(), 2);
    auto *grid = w<vetra::ui::DbGrid>(&screen, "dbgPrincipal");
    auto *status = w<QComboBox>(&screen, "dbcStatus");
    // The rightmost model column: a plain Tab from this cell on the last row is where the grid
    // should give up the keyboard.
    const int lastColumn = grid->model()->columnCount() - 1;
    // Describes one key press from a given cell. cellColumn is checked only when staysInGrid is
    // true.
    struct Case
    {
        const char *what;
        int row;
        int column;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool staysInGrid;
        int cellColumn; // the current column afterwards, when it stays
    };
    // Row 1 is the last of the two records, so Tab from its last column is the grid's true end.
    // The Ctrl cases leave from the first cell and from the last cell alike, so Ctrl does not
    // depend on position.
    const Case cases[] = {
        {"Tab walks the cells", 0, 0, Qt::Key_Tab, {}, true, 1},
        {"Tab at the last cell leaves", 1, lastColumn, Qt::Key_Tab, {}, false, 0},
        {"Shift+Tab walks back", 1, 1, Qt::Key_Backtab, Qt::ShiftModifier, true, 0},
        {"Shift+Tab at the first cell leaves", 0, 0, Qt::Key_Backtab, Qt::ShiftModifier, false, 0},
        {"Ctrl+Tab leaves", 0, 0, Qt::Key_Tab, Qt::ControlModifier, false, 0},
        {"Ctrl+Shift+Tab leaves", 1, lastColumn, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The grid gets focus again before the cell is set, so each case starts inside the grid
        // wherever the previous case left the keyboard.
        grid->setFocus(Qt::OtherFocusReason);
        grid->setCurrentIndex(grid->model()->index(c.row, c.column));
        QTest::keyClick(grid, c.key, c.modifiers);
        // The record shown stays; only the cell moves.
        EXPECT_EQ(screen.qryPrincipal().row(), c.row);
        if (c.staysInGrid) {
            EXPECT_TRUE(grid->hasFocus());
            EXPECT_EQ(grid->currentIndex().column(), c.cellColumn);
            continue;
        }
        // After leaving, the focus must land on another widget of this same screen, not on nothing
        // or on another window.
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_NE(focus, grid);
        EXPECT_EQ(focus->window(), &screen);
        // Backwards the focus goes to the field listed before the grid.
        if (c.modifiers & Qt::ShiftModifier) {
            EXPECT_EQ(focus, status);
        }
    }
}

// A record move from a field leaves the keyboard in the field: the grid's current row follows
// the record without a reader announcing the grid's cell. In the grid, a move is the grid's focus.
TEST_P(SprayingCatalogues, ARecordMoveFromAFieldIsNoFocusOfTheGrid)
{
    // Together with the row already in the table there are three records, so Ctrl+End means row 2
    // and Ctrl+Home means row 0.
    insertIncident(db(), 2, QStringLiteral("CHUVA"));
    insertIncident(db(), 3, QStringLiteral("VENTO"));
    TfrmIntercorrencia screen;
    show(screen);
    ASSERT_EQ(screen.qryPrincipal().recordCount(), 3);
    auto *grid = w<vetra::ui::DbGrid>(&screen, "dbgPrincipal");
    vetra::test::ListeningReader reader;
    // Records accessibility events so that the grid's Focus events can be counted for each case
    // separately.
    vetra::test::AccessibleEventLog log;
    const struct
    {
        const char *field;
        Qt::Key key;
        int row; // the record's, and the grid's current row, afterwards
    } cases[] = {
        {"dbeNomeIntercorrencia", Qt::Key_End, 2},
        {"dbeNomeIntercorrencia", Qt::Key_Home, 0},
        {"dbmDescricao", Qt::Key_End, 2},
        {"dbcStatus", Qt::Key_Home, 0},
        {"dbgPrincipal", Qt::Key_End, 2},
        {"dbgPrincipal", Qt::Key_Home, 0},
    };
    for (const auto &c : cases) {
        // Each trace names the field and the key combination, so a failure shows which of the six
        // moves broke.
        SCOPED_TRACE(std::string(c.field) + (c.key == Qt::Key_End ? " Ctrl+End" : " Ctrl+Home"));
        // The grid appears in the table like any field. For the grid, the record move is expected
        // to produce a focus event; for the other fields it must not.
        auto *field = w<QWidget>(&screen, c.field);
        field->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(field->hasFocus());
        log.take(grid, QAccessible::Focus); // the field's own focus event
        // Sent to whichever widget has focus, so each field handles Ctrl+Home or Ctrl+End itself
        // rather than the grid handling it.
        vetra::test::press(c.key, Qt::ControlModifier);
        EXPECT_EQ(screen.qryPrincipal().row(), c.row);
        EXPECT_EQ(grid->currentIndex().row(), c.row);
        EXPECT_EQ(QApplication::focusWidget(), field);
        if (field == grid)
            EXPECT_GE(log.take(grid, QAccessible::Focus), 1) << "the grid's new cell has the focus";
        else
            EXPECT_EQ(log.take(grid, QAccessible::Focus), 0) << "the grid's cell was announced";
    }
}

// The new key is one more than the largest stored key. With the single row already in the table,
// that gives 2.
TEST_P(SprayingCatalogues, NewIncidentTakesTheNextKeyAndIsStamped)
{
    TfrmIntercorrencia screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actNovo"));
    // Typed in lower case. The stored name checked below is upper case, so the screen converts it
    // before saving.
    typeText(w<DbEdit>(&screen, "dbeNomeIntercorrencia"), QStringLiteral("falta de insumo"));
    w<QComboBox>(&screen, "dbcStatus")->setCurrentIndex(0);
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(recorder->texts(), QStringList{"Operação realizada com sucesso."});
    // Ordered by key, so rows[1] is the incident just added after the existing one.
    const auto rows = rowsOf(db(), QStringLiteral("select id_intercorrencia, nome_intercorrencia, status, inserido_por,"
                                                  " inserido_em, modificado_por from intercorrencia order by 1"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1][0].toInt(), 2);
    EXPECT_EQ(rows[1][1].toString(), QStringLiteral("FALTA DE INSUMO"));
    EXPECT_EQ(rows[1][2].toString(), QStringLiteral("ATIVO"));
    // An insert fills inserido_por with 77 and a valid inserido_em. modificado_por stays null
    // until the row is changed.
    EXPECT_EQ(rows[1][3].toInt(), 77);
    EXPECT_TRUE(rows[1][4].toDateTime().isValid());
    EXPECT_TRUE(rows[1][5].isNull());

    // A change stamps the other pair and keeps the insert's.
    recorder->clear();
    // Makes key 2 the current record before Alterar, since the list may be positioned on another
    // row after the save.
    ASSERT_TRUE(screen.qryPrincipal().locate(QStringLiteral("id_intercorrencia"), 2));
    clickAction(&screen, QStringLiteral("actAlterar"));
    w<QComboBox>(&screen, "dbcStatus")->setCurrentIndex(1);
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(recorder->texts(), QStringList{"Operação realizada com sucesso."});
    // inserido_por must still be 77 after the change, so an edit writes only the modified pair and
    // leaves the insert's pair alone.
    const auto changed = rowsOf(db(), QStringLiteral("select status, inserido_por, modificado_por, modificado_em"
                                                     " from intercorrencia where id_intercorrencia = 2"));
    EXPECT_EQ(changed[0][0].toString(), QStringLiteral("INATIVO"));
    EXPECT_EQ(changed[0][1].toInt(), 77);
    EXPECT_EQ(changed[0][2].toInt(), 77);
    EXPECT_TRUE(changed[0][3].toDateTime().isValid());
}

TEST_P(SprayingCatalogues, TheFirstIncidentOfAnEmptyTableGetsKeyOne)
{
    // Removes every incident, including the one the test starts with. This tests the empty case of
    // the key rule: with no stored key, the first one is 1.
    execSql(db(), QStringLiteral("delete from intercorrencia"));
    TfrmIntercorrencia screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actNovo"));
    typeText(w<DbEdit>(&screen, "dbeNomeIntercorrencia"), QStringLiteral("SEM INTERCORRÊNCIA"));
    w<QComboBox>(&screen, "dbcStatus")->setCurrentIndex(0);
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(scalar(db(), QStringLiteral("select max(id_intercorrencia) from intercorrencia")).toInt(), 1);
}

TEST_P(SprayingCatalogues, IncidentChecksInTheirOrder)
{
    // One failed save: the typed name, the status index (-1 means no entry chosen), the single
    // expected message and the widget that should receive focus.
    struct Case
    {
        const char *name;
        int status;
        const char *message;
        const char *focus;
    };
    // The first case has neither a name nor a status but expects only the name message, so the
    // name is checked first. The second case shows that blanks alone count as no name.
    const Case cases[] = {
        {"", -1, "Falta preencher o nome da intercorrência.", "dbeNomeIntercorrencia"},
        {"   ", 0, "Falta preencher o nome da intercorrência.", "dbeNomeIntercorrencia"},
        {"CHUVA", -1, "Falta informar o status.", "dbcStatus"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        recorder->clear();
        // A fresh screen for each case, so no insert state carries over from the previous refusal.
        TfrmIntercorrencia screen;
        show(screen);
        clickAction(&screen, QStringLiteral("actNovo"));
        typeText(w<DbEdit>(&screen, "dbeNomeIntercorrencia"), QString::fromUtf8(c.name));
        w<QComboBox>(&screen, "dbcStatus")->setCurrentIndex(c.status);
        clickAction(&screen, QStringLiteral("actGravar"));
        EXPECT_EQ(recorder->texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.focus));
        // After a refusal the row stays in editing state, and the table still holds only the one
        // row it started with.
        EXPECT_TRUE(screen.qryPrincipal().isEditing());
        EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from intercorrencia")).toInt(), 1);
    }
}

TEST_P(SprayingCatalogues, AFailedIncidentSaveSaysSoAndKeepsTheTypedRow)
{
    TfrmIntercorrencia screen;
    show(screen);
    // Writes are refused only after the screen has opened, so the initial load still reads the
    // table and only the save fails.
    vetra::test::refuseWrites(db(), QStringLiteral("intercorrencia"));
    clickAction(&screen, QStringLiteral("actNovo"));
    typeText(w<DbEdit>(&screen, "dbeNomeIntercorrencia"), QStringLiteral("GREVE"));
    w<QComboBox>(&screen, "dbcStatus")->setCurrentIndex(0);
    clickAction(&screen, QStringLiteral("actGravar"));
    // The failure is reported as an error message, not the success text, and nothing else is
    // shown.
    EXPECT_EQ(recorder->texts(Kind::Error), QStringList{"Erro ao tentar gravar."});
    EXPECT_EQ(screen.qryPrincipal().state(), vetra::db::Query::State::Insert);
    EXPECT_EQ(w<DbEdit>(&screen, "dbeNomeIntercorrencia")->text(), QStringLiteral("GREVE"));
    // No transaction may remain open after the failed save; otherwise the next write on this
    // connection would run inside it.
    EXPECT_FALSE(db().inTransaction());
    // Restores writes to the table once the checks are done.
    vetra::test::allowWrites(db(), QStringLiteral("intercorrencia"));
}

TEST_P(SprayingCatalogues, AnIncidentABulletinNamesIsNotDeleted)
{
    insertIncident(db(), 2, QStringLiteral("CHUVA"));
    insertIncident(db(), 3, QStringLiteral("GREVE"));
    // The bulletin names incident 2 only; its category is null.
    insertBulletin(db(), 1, 2, QVariant());
    TfrmIntercorrencia screen;
    show(screen);

    ASSERT_TRUE(screen.qryPrincipal().locate(QStringLiteral("id_intercorrencia"), 2));
    clickAction(&screen, QStringLiteral("actExcluir"));
    // For a row a bulletin names, the refusal is the only message: the confirmation question is
    // never asked.
    EXPECT_EQ(recorder->texts(), QStringList{"O registro não pode ser excluído pois já esta sendo usando em um boletim."});
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from intercorrencia")).toInt(), 3);

    // Not used: deleted after the question; No keeps it.
    ASSERT_TRUE(screen.qryPrincipal().locate(QStringLiteral("id_intercorrencia"), 3));
    recorder->clear();
    // The answer is queued before the click, so the recorder answers the question that Excluir
    // asks.
    recorder->answer(Button::No);
    clickAction(&screen, QStringLiteral("actExcluir"));
    EXPECT_EQ(recorder->texts(), QStringList{"Deseja realmente excluir este registro?"});
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from intercorrencia")).toInt(), 3);

    recorder->clear();
    recorder->answer(Button::Yes);
    clickAction(&screen, QStringLiteral("actExcluir"));
    EXPECT_EQ(recorder->texts(), (QStringList{"Deseja realmente excluir este registro?", "Registro excluído com sucesso."}));
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from intercorrencia where id_intercorrencia = 3")).toInt(), 0);
    // The deleted row also leaves the list, which keeps the starting row and incident 2.
    EXPECT_EQ(screen.qryPrincipal().recordCount(), 2);
}

// Excluir during an alteration: "Não" leaves the alteration as it was, typed text, enabled Gravar
// and focus included, and Gravar then stores it; "Sim" still deletes the stored row.
TEST_P(SprayingCatalogues, NoToTheDeleteQuestionKeepsTheAlterationTyped)
{
    namespace kb = vetra::test;
    insertIncident(db(), 2, QStringLiteral("CHUVA"));
    // Gives the row a description, so the memo opens with text that the typing can extend.
    execSql(db(), QStringLiteral("update intercorrencia set desc_intercorrencia = 'ANTIGA' where id_intercorrencia = 2"));
    TfrmIntercorrencia screen;
    show(screen);
    ASSERT_TRUE(screen.qryPrincipal().locate(QStringLiteral("id_intercorrencia"), 2));
    auto *memo = w<QPlainTextEdit>(&screen, "dbmDescricao");
    auto *gravar = w<QAction>(&screen, "actGravar");
    clickAction(&screen, QStringLiteral("actAlterar"));
    // Ctrl+End in the memo moves the caret to the end of its text. The text typed next is appended
    // after "ANTIGA".
    kb::click(memo);
    kb::press(Qt::Key_End, Qt::ControlModifier);
    kb::type(QStringLiteral(" e nova"));
    ASSERT_EQ(memo->toPlainText(), QStringLiteral("ANTIGA e nova"));

    recorder->answer(Button::No);
    clickAction(&screen, QStringLiteral("actExcluir"));
    EXPECT_EQ(recorder->texts(), QStringList{"Deseja realmente excluir este registro?"});
    // After "Não", the query is still in Edit state, the memo keeps its text and stays writable,
    // and Gravar stays enabled.
    EXPECT_EQ(screen.qryPrincipal().state(), vetra::db::Query::State::Edit);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("ANTIGA e nova"));
    EXPECT_FALSE(memo->isReadOnly());
    EXPECT_TRUE(gravar->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), memo);

    // Typed with no click first, so this relies on the memo still having focus and its caret after
    // the question.
    kb::type(QStringLiteral("!"));
    recorder->clear();
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(recorder->texts(), QStringList{"Operação realizada com sucesso."});
    EXPECT_EQ(scalar(db(), QStringLiteral("select desc_intercorrencia from intercorrencia where id_intercorrencia = 2")).toString(),
              QStringLiteral("ANTIGA e nova!"));

    // Sim during an alteration drops it and deletes the row.
    clickAction(&screen, QStringLiteral("actAlterar"));
    // Alters again by typing into the memo. After "Sim", none of that typed text may stop the
    // delete.
    kb::type(memo, QStringLiteral("x"));
    recorder->clear();
    recorder->answer(Button::Yes);
    clickAction(&screen, QStringLiteral("actExcluir"));
    EXPECT_EQ(recorder->texts(), (QStringList{"Deseja realmente excluir este registro?", "Registro excluído com sucesso."}));
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from intercorrencia where id_intercorrencia = 2")).toInt(), 0);
    // Once deleted, the query returns to Browse, with no alteration pending.
    EXPECT_EQ(screen.qryPrincipal().state(), vetra::db::Query::State::Browse);
}

// A new incident being typed while the list's current row is one a bulletin names: Excluir refuses
// for that stored row, and the new one stays as typed.
TEST_P(SprayingCatalogues, ExcluirWhileANewIncidentIsTypedIsAboutTheStoredRow)
{
    insertIncident(db(), 2, QStringLiteral("CHUVA"));
    TfrmIntercorrencia screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actNovo"));
    // During the insert, the query's current row still refers to the stored record behind the new
    // one. Column 0 of that row gives its key.
    const QVariant behind = screen.qryPrincipal().value(screen.qryPrincipal().row(), 0);
    ASSERT_FALSE(behind.isNull());
    // The bulletin is added after the screen opened. The refusal therefore has to come from the
    // database at delete time, not from what was loaded on opening.
    insertBulletin(db(), 1, behind, QVariant());
    vetra::test::type(w<DbEdit>(&screen, "dbeNomeIntercorrencia"), QStringLiteral("GREVE"));
    clickAction(&screen, QStringLiteral("actExcluir"));
    EXPECT_EQ(recorder->texts(), QStringList{"O registro não pode ser excluído pois já esta sendo usando em um boletim."});
    EXPECT_EQ(screen.qryPrincipal().state(), vetra::db::Query::State::Insert);
    EXPECT_EQ(w<DbEdit>(&screen, "dbeNomeIntercorrencia")->text(), QStringLiteral("GREVE"));
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from intercorrencia where id_intercorrencia = :i"),
                     {{QStringLiteral("i"), behind}}).toInt(), 1);
}

// ---- Categories ---------------------------------------------------------------------------------

// Alterar, the caret put at the end of "Nome:" and more typed, Excluir by its key answered "Não":
// the name keeps its caret, and what is typed next is added there and stored by Ctrl+Alt+Enter.
TEST_P(SprayingCatalogues, NoToTheDeleteQuestionKeepsTheCaretInTheCategoryBeingAltered)
{
    namespace kb = vetra::test;
    insertCategory(db(), 1, QStringLiteral("AM - AMOSTRAL"));
    TfrmCategoriaBorrifacao screen;
    show(screen);
    // Puts category 1 on the register directly, because this screen opens empty.
    screen.showCategory(1);
    clickAction(&screen, QStringLiteral("actAlterar"));
    auto *nome = w<DbEdit>(&screen, "dbeNome");
    kb::click(nome);
    // End moves the caret after the stored name, so " ZZ" is appended to it.
    kb::press(Qt::Key_End);
    kb::type(QStringLiteral(" ZZ"));
    {
        // Answers this one question with "Não". Its texts are the questions actually shown while
        // the box is active.
        kb::AnsweredBoxes boxes;
        boxes.answer({Button::No});
        // Ctrl+Delete is Excluir's key here, pressed while the name field has the keyboard.
        kb::press(Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(boxes.texts(), QStringList{"O registro será excluído definitivamente. Confirma a exclusão?"});
    }
    kb::type(nome, QStringLiteral("Q"));
    // Ctrl+Alt+Return triggers Gravar. The stored name shows that " ZZ" and "Q" were joined at the
    // same caret.
    kb::press(Qt::Key_Return, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(recorder->texts(), QStringList{"Operação realizada com sucesso!"});
    EXPECT_EQ(scalar(db(), QStringLiteral("select nome from Borrifacao_Categoria where id_Borrifacao_Categoria = 1")).toString(),
              QStringLiteral("AM - AMOSTRAL ZZQ"));
}

TEST_P(SprayingCatalogues, CategoryRegisterOpensEmptyAndListsOnRefresh)
{
    insertCategory(db(), 1, QStringLiteral("AM - AMOSTRAL"));
    insertCategory(db(), 2, QStringLiteral("CE - CENSITÁRIO"));
    TfrmCategoriaBorrifacao screen;
    show(screen);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("405 - Categoria de Borrifação."));
    // Unlike the incident screen, this screen loads nothing when it opens; Atualizar fills it.
    EXPECT_TRUE(screen.qryPrincipal().isEmpty());
    clickAction(&screen, QStringLiteral("actAtualizar"));
    EXPECT_EQ(screen.qryPrincipal().recordCount(), 2);
}

TEST_P(SprayingCatalogues, NewCategoryIsActiveUpperCaseAndNumbered)
{
    // Only key 4 exists, and the new category gets 5. The next key is the largest plus one, and
    // keys 1 to 3 are not reused.
    insertCategory(db(), 4, QStringLiteral("AM - AMOSTRAL"));
    TfrmCategoriaBorrifacao screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actNovo"));
    // A new category starts with its activation box checked, so a save without touching the box
    // stores "ATIVO".
    EXPECT_TRUE(w<vetra::ui::DbCheckBox>(&screen, "DBCheckBox1")->isChecked());
    typeText(w<DbEdit>(&screen, "dbeNome"), QStringLiteral("cpa - cão positivo amostral"));
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(recorder->texts(), QStringList{"Operação realizada com sucesso!"});
    const auto rows = rowsOf(db(), QStringLiteral("select nome, ind_ativacao, inseridoPor, inseridoEm from Borrifacao_Categoria"
                                                  " where id_Borrifacao_Categoria = 5"));
    ASSERT_EQ(rows.size(), 1);
    // The upper-case conversion also covers the accented letters.
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("CPA - CÃO POSITIVO AMOSTRAL"));
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("ATIVO"));
    EXPECT_EQ(rows[0][2].toInt(), 77);
    EXPECT_TRUE(rows[0][3].toDateTime().isValid());
}

TEST_P(SprayingCatalogues, UncheckingTheActivationTakesTheCategoryOffTheBulletinList)
{
    insertCategory(db(), 1, QStringLiteral("AM - AMOSTRAL"));
    insertCategory(db(), 2, QStringLiteral("DE - DENÚNCIA"));
    // Both seeded categories are active before the change, so the drop to one below comes from the
    // uncheck alone.
    ASSERT_EQ(vetra::spraying::activeCategories(db()).size(), 2);
    TfrmCategoriaBorrifacao screen;
    show(screen);
    screen.showCategory(2);
    clickAction(&screen, QStringLiteral("actAlterar"));
    // Space toggles the box off, so the save stores "INATIVO".
    QTest::keyClick(w<vetra::ui::DbCheckBox>(&screen, "DBCheckBox1"), Qt::Key_Space);
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(scalar(db(), QStringLiteral("select ind_ativacao from Borrifacao_Categoria where id_Borrifacao_Categoria = 2"))
                  .toString(),
              QStringLiteral("INATIVO"));
    // A change stamps ModificadoPor with 77, the same value an insert puts in inseridoPor.
    EXPECT_EQ(scalar(db(), QStringLiteral("select ModificadoPor from Borrifacao_Categoria where id_Borrifacao_Categoria = 2"))
                  .toInt(),
              77);
    const auto active = vetra::spraying::activeCategories(db());
    ASSERT_EQ(active.size(), 1);
    // activeCategories now returns only category 1, so the inactive one is gone from the bulletin
    // list.
    EXPECT_EQ(active[0].id, 1);
}

TEST_P(SprayingCatalogues, CategoryNeedsAName)
{
    TfrmCategoriaBorrifacao screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actNovo"));
    // Saves with nothing typed, so the only check this screen makes on a new row fails.
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(recorder->texts(), QStringList{"Falta preencher o nome!"});
    EXPECT_EQ(QApplication::focusWidget(), w<DbEdit>(&screen, "dbeNome"));
    // The category table starts empty in the fixture, so a count of 0 means the refused save wrote
    // nothing.
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from Borrifacao_Categoria")).toInt(), 0);

    // Cancelar drops only the row being typed.
    clickAction(&screen, QStringLiteral("actCancelar"));
    // Cancelar ends the insert, and the query is no longer editing.
    EXPECT_FALSE(screen.qryPrincipal().isEditing());
}

TEST_P(SprayingCatalogues, ACategoryABulletinNamesIsNotDeleted)
{
    insertCategory(db(), 1, QStringLiteral("AM - AMOSTRAL"));
    insertCategory(db(), 2, QStringLiteral("IN - INDETERMINADO"));
    // Bulletin 1 names incident 1, the row the table starts with, and category 1.
    insertBulletin(db(), 1, 1, 1);
    TfrmCategoriaBorrifacao screen;
    show(screen);
    screen.showCategory(1);
    clickAction(&screen, QStringLiteral("actExcluir"));
    // The refusal is a single message whose two lines are separated by a carriage return. As with
    // incidents, no question is asked before it.
    EXPECT_EQ(recorder->texts(), QStringList{"O registro não pode ser excluído.\rExiste animal neste grupo."});
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from Borrifacao_Categoria")).toInt(), 2);

    screen.showCategory(2);
    recorder->clear();
    recorder->answer(Button::Yes);
    clickAction(&screen, QStringLiteral("actExcluir"));
    // Category 2 is not named by any bulletin, so after the queued "Sim" it is deleted and one
    // category remains.
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from Borrifacao_Categoria")).toInt(), 1);
}

// ---- Category search ----------------------------------------------------------------------------

class CategorySearch : public SprayingCatalogues
{
protected:
    // The rows are chosen to separate the search rules. 3 ends with "DE" but does not start with
    // it, 4 holds a literal "%", and 2 is inactive, showing that the search ignores activation.
    void SetUp() override
    {
        SprayingCatalogues::SetUp();
        insertCategory(db(), 1, QStringLiteral("DE - DENÚNCIA"));
        insertCategory(db(), 2, QStringLiteral("AM - AMOSTRAL"), QStringLiteral("INATIVO"));
        insertCategory(db(), 3, QStringLiteral("CA - CASTRAÇÃO DE"));
        insertCategory(db(), 4, QStringLiteral("DEN%"));
    }

    // Reads the codes from column 0 of the search results. It returns an empty list when the
    // results query is not open.
    static QStringList found(TfrmConsultaBorrifacaoCategoria &search)
    {
        QStringList ids;
        vetra::db::Query &q = search.results();
        if (!q.isOpen())
            return ids;
        for (int r = 0; r < q.recordCount(); ++r)
            ids << q.value(r, 0).toString();
        return ids;
    }

    // Picks the search field (-1 leaves none chosen), replaces the text and presses Localizar.
    // Every search goes through the button, never the Enter key.
    void find(TfrmConsultaBorrifacaoCategoria &search, int field, const QString &text)
    {
        w<QComboBox>(&search, "cbbSelecione")->setCurrentIndex(field);
        auto *edit = w<QLineEdit>(&search, "edtTexto");
        edit->clear();
        typeText(edit, text);
        QTest::mouseClick(w<QPushButton>(&search, "bmpLocalizar"), Qt::LeftButton);
    }
};

TEST_P(CategorySearch, ByCodeOrByTheBeginningOfTheName)
{
    TfrmConsultaBorrifacaoCategoria search;
    show(search);
    struct Case
    {
        int field;
        const char *text;
        QStringList ids;
    };
    // Field 0 searches by code and field 1 by the start of the name. "de" finding the same rows as
    // "DE" shows the name search ignores case. An empty name finds all four rows.
    const Case cases[] = {
        {0, "3", {"3"}},
        {0, "9", {}},
        {1, "DE", {"1", "4"}},
        {1, "de", {"1", "4"}},
        // Typed wildcards stand for themselves.
        {1, "DEN%", {"4"}},
        {1, "_E", {}},
        {1, "", {"1", "2", "3", "4"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        find(search, c.field, QString::fromUtf8(c.text));
        QStringList ids = found(search);
        // The lists are sorted first, because this test checks which rows are found, not their
        // order.
        ids.sort();
        EXPECT_EQ(ids, c.ids);
    }
    // None of these searches shows a message, including the ones that find nothing.
    EXPECT_TRUE(recorder->texts().isEmpty());
}

// Refused with what is wrong: the text a code cannot be, or no field chosen for it. The keyboard
// is then there, the text selected, and what is typed at once searches.
TEST_P(CategorySearch, ATextTheFieldCannotTakeIsRefused)
{
    TfrmConsultaBorrifacaoCategoria search;
    show(search);
    const QString refusal = QStringLiteral("Verifique se o campo selecionado e o texto estão preenchidos corretamente.");
    // "DE" cannot be a code, so this search under the code field is refused.
    find(search, 0, QStringLiteral("DE"));
    EXPECT_EQ(recorder->texts(), QStringList{refusal});
    EXPECT_TRUE(vetra::test::readyForRetype(w<QWidget>(&search, "edtTexto")));
    // The refused text is selected, so the "3" typed next replaces it, and the next search uses
    // the code field still chosen.
    vetra::test::type(QStringLiteral("3"));
    vetra::test::click(w<QPushButton>(&search, "bmpLocalizar"));
    EXPECT_EQ(found(search), QStringList{"3"});

    recorder->clear();
    // Text with no field chosen is also refused. This time the keyboard goes to the field combo.
    find(search, -1, QStringLiteral("DE"));
    EXPECT_EQ(recorder->texts(), QStringList{refusal});
    EXPECT_TRUE(vetra::test::readyForRetype(w<QWidget>(&search, "cbbSelecione")));
    // The rows from the earlier search are no longer listed after this refusal.
    EXPECT_TRUE(found(search).isEmpty());
}

TEST_P(CategorySearch, ATitleClickSortsTheRowsFoundByItsColumn)
{
    TfrmConsultaBorrifacaoCategoria search;
    show(search);
    find(search, 1, QString());
    auto *grid = w<vetra::ui::DbGrid>(&search, "dbgConsulta");
    // Clicks 5 pixels inside the left edge of a column title, halfway down the header.
    const auto clickTitle = [&](int column) {
        QHeaderView *header = grid->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };
    clickTitle(1);
    EXPECT_EQ(search.orderBy(), QStringLiteral("nome"));
    // By name, "DE - DENÚNCIA" comes before "DEN%" because the space sorts before "N" at the third
    // character.
    EXPECT_EQ(found(search), (QStringList{"2", "3", "1", "4"}));
    clickTitle(2);
    EXPECT_EQ(search.orderBy(), QStringLiteral("ind_ativacao"));
    EXPECT_EQ(found(search).size(), 4);
    // "ATIVO" sorts before "INATIVO", so the only inactive row, 2, is last. The three active rows
    // tie, so only the size and the last row are checked.
    EXPECT_EQ(found(search).last(), QStringLiteral("2"));
    // A later search keeps the order and its condition.
    find(search, 1, QStringLiteral("DE"));
    clickTitle(0);
    // After the new search, the column 0 title orders the two "DE" matches by code.
    EXPECT_EQ(found(search), (QStringList{"1", "4"}));
}

TEST_P(CategorySearch, TheChosenCategoryComesBackToTheRegister)
{
    TfrmCategoriaBorrifacao screen;
    show(screen);
    struct Case
    {
        const char *how;
        QStringList listed;
    };
    // Four ways out of the search: Sair after a search, the apostrophe key, a double click on a
    // cell, and Sair with no search. Only the last brings nothing back.
    for (const Case &c : {Case{"sair", {"3"}}, Case{"apostrophe", {"3"}}, Case{"double", {"3"}}, Case{"nothing", {}}}) {
        SCOPED_TRACE(c.how);
        // Empties the register before each case, so the rows listed afterwards come only from this
        // case's search.
        screen.reopenEmpty();
        bool done = false;
        const QString how = QString::fromLatin1(c.how);
        // Runs once the search window opens as a modal. An ASSERT failing inside this lambda
        // returns from the lambda only, and done then stays false.
        vetra::test::whenModalShown([&](QWidget *modal) {
            auto *search = qobject_cast<TfrmConsultaBorrifacaoCategoria *>(modal);
            ASSERT_NE(search, nullptr);
            if (how != QLatin1String("nothing")) {
                find(*search, 0, QStringLiteral("3"));
                // Makes the first found row current, so every way out has a chosen row.
                search->results().first();
            }
            auto *grid = w<vetra::ui::DbGrid>(search, "dbgConsulta");
            if (how == QLatin1String("apostrophe")) {
                QTest::keyClick(grid, Qt::Key_Apostrophe);
            } else if (how == QLatin1String("double")) {
                const QRect cell = grid->visualRect(grid->model()->index(0, 1));
                ASSERT_TRUE(cell.isValid());
                // A single click first selects the cell, then the double click on the same point
                // chooses it.
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            } else {
                // Both the "sair" and "nothing" cases leave through Sair. Their different results
                // come only from whether a search ran beforehand.
                QTest::mouseClick(w<QPushButton>(search, "bmpSair"), Qt::LeftButton);
            }
            done = true;
        });
        clickAction(&screen, QStringLiteral("actPesquisar"));
        // Fails if the search window never opened or the handler stopped early.
        EXPECT_TRUE(done);
        QStringList listed;
        for (int r = 0; r < screen.qryPrincipal().recordCount(); ++r)
            listed << screen.qryPrincipal().value(r, 0).toString();
        EXPECT_EQ(listed, c.listed);
    }
}

// ---- Category list ------------------------------------------------------------------------------

TEST_P(SprayingCatalogues, TheCategoryListAndItsFiles)
{
    insertCategory(db(), 2, QStringLiteral("CE - CENSITÁRIO"), QStringLiteral("INATIVO"), QStringLiteral("Setor, censitário"));
    // The categories are inserted out of key order, and their descriptions hold a comma and
    // quotes. This exercises the list's order and the escaping each file format needs.
    insertCategory(db(), 1, QStringLiteral("AM - AMOSTRAL"), QStringLiteral("ATIVO"), QStringLiteral("Área \"amostral\""));
    // Builds the page model from the database alone, with no screen involved.
    const vetra::report::PageModel model = TfrmRelBarrifacaoCategoria(db()).build();
    ASSERT_EQ(model.pageCount(), 1);
    const QString page = model.pageText(0);
    // Each row prints as code, " - ", name, activation in parentheses, then the description.
    for (const char *text : {"Vetra - Zelmora", "KIRVANTE", "REL:0000", "Relação de Categorias de Borrifação",
                             "Código / Nome: Descrição", "1 - AM - AMOSTRAL(ATIVO) Área \"amostral\"",
                             "2 - CE - CENSITÁRIO(INATIVO) Setor, censitário"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text << "\n" << page.toStdString();
    // Row 1 prints before row 2 although it was inserted second, so the list is ordered by code.
    EXPECT_LT(page.indexOf(QStringLiteral("1 - AM")), page.indexOf(QStringLiteral("2 - CE")));

    QTemporaryDir dir;
    using vetra::report::ReportFileFormat;
    struct Case
    {
        const char *name;
        ReportFileFormat format;
        QByteArray expected;
    };
    // The text case checks the second row's line. In CSV, the description with quotes is wrapped
    // in quotes with its inner quotes doubled, and the one with a comma is quoted, while the first
    // column is left bare. HTML writes the quotes as &quot;.
    const Case cases[] = {
        {"lista.txt", ReportFileFormat::Text, QByteArrayLiteral("2 - CE - CENSIT\xC1RIO(INATIVO) Setor, censit\xE1rio\r\n")},
        {"lista.csv", ReportFileFormat::Csv,
         QByteArrayLiteral("1 - AM - AMOSTRAL(ATIVO),\"\xC1rea \"\"amostral\"\"\"\r\n2 - CE - CENSIT\xC1RIO(INATIVO),\"Setor, censit\xE1rio\"\r\n")},
        {"lista.html", ReportFileFormat::Html,
         QByteArrayLiteral("<tr><td>1 - AM - AMOSTRAL(ATIVO)</td><td>\xC3\x81rea &quot;amostral&quot;</td></tr>")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        // The format follows from the file's extension alone.
        EXPECT_EQ(vetra::report::reportFileFormatOf(path), c.format);
        ASSERT_TRUE(vetra::report::saveReport(model, path, c.format));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.contains(c.expected)) << bytes.toStdString();
    }
    // Saving into a folder that does not exist returns false rather than creating the folder.
    EXPECT_FALSE(vetra::report::saveReport(model, dir.filePath(QStringLiteral("falta/lista.txt")), ReportFileFormat::Text));
}

// A name as long as the field takes (100 characters): it goes on under itself in its column, and
// the activation after it prints whole.
TEST_P(SprayingCatalogues, TheCategoryListPrintsALongNameWithItsActivation)
{
    // A name filled out to the field's full length of 100 characters.
    const QString name = vetra::test::valueOfLength(QStringLiteral("CE - CENSITÁRIO DO JARDIM DAS ACÁCIAS"), 100);
    insertCategory(db(), 2, name, QStringLiteral("INATIVO"), QStringLiteral("Setor, censitário"));
    const vetra::report::PageModel model = TfrmRelBarrifacaoCategoria(db()).build();
    ASSERT_EQ(model.pageCount(), 1);
    // The row as it would print on one line, for comparison with the wrapped text.
    const QString line = QStringLiteral("2 - ") + name + QStringLiteral("(INATIVO)");
    bool found = false;
    for (const vetra::report::PageItem &item : model.items(0)) {
        if (item.kind != vetra::report::PageItem::Kind::Text || !item.text.startsWith(QStringLiteral("2 - ")))
            continue;
        found = true;
        // Wrapping may break the name at its spaces, so newlines and spaces are removed on both
        // sides before comparing. No character may be lost.
        EXPECT_EQ(QString(item.text).remove(QLatin1Char('\n')).remove(QLatin1Char(' ')).toStdString(),
                  QString(line).remove(QLatin1Char(' ')).toStdString());
        // The drawn text must equal the laid-out text, so nothing was cut or shortened when the
        // item was drawn.
        EXPECT_EQ(item.drawnText.toStdString(), item.text.toStdString());
        EXPECT_TRUE(item.text.endsWith(QStringLiteral("(INATIVO)"))) << item.text.toStdString();
    }
    EXPECT_TRUE(found);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("categorias.pdf"));
    ASSERT_TRUE(vetra::report::renderToPdf(model, pdf));
    // Checks in the rendered PDF that the whole row and its description lie within the model's
    // printable area.
    const QStringList faults = vetra::test::wholeValueFaults(pdf, {line, QStringLiteral("Setor, censitário")},
                                                            vetra::report::printableArea(model));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

TEST_P(SprayingCatalogues, ImprimirPreviewsTheListAndSavesItAsAFile)
{
    insertCategory(db(), 1, QStringLiteral("AM - AMOSTRAL"), QStringLiteral("ATIVO"), QStringLiteral("Área amostral"));
    TfrmCategoriaBorrifacao screen;
    show(screen);
    QTemporaryDir dir;
    // The path has no extension, so the extension must come from the filter chosen in the dialog.
    const QString path = dir.filePath(QStringLiteral("categorias"));
    QString preview;
    QString saveDialog;
    // The first modal is the preview. Its Salvar action opens the save dialog, which is handled by
    // the nested callback.
    vetra::test::whenModalShown([&](QWidget *modal) {
        preview = modal->objectName();
        QAction *save = modal->findChild<QAction *>(QStringLiteral("actSalvar"));
        ASSERT_NE(save, nullptr);
        // Registered before Salvar is triggered, so the save dialog that opens is the one this
        // handler receives.
        vetra::test::whenModalShown([&](QWidget *dialog) {
            saveDialog = dialog->objectName();
            if (auto *files = qobject_cast<QFileDialog *>(dialog)) {
                // Chooses the third filter. value(2) returns an empty string if the dialog offers
                // fewer filters.
                files->selectNameFilter(files->nameFilters().value(2));
                vetra::test::chooseFile(files, path);
            }
        });
        save->trigger();
    });
    clickAction(&screen, QStringLiteral("actImprimir"));
    EXPECT_EQ(preview, QStringLiteral("frmRelBarrifacaoCategoria"));
    EXPECT_EQ(saveDialog, QStringLiteral("sdgSalvar"));
    // Without an extension the filter chosen gives it.
    QFile file(path + QStringLiteral(".csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Without a comma or quotes in the description, the CSV line carries it unquoted.
    EXPECT_TRUE(file.readAll().contains(QByteArrayLiteral("1 - AM - AMOSTRAL(ATIVO),\xC1rea amostral\r\n")));
    EXPECT_TRUE(recorder->texts().isEmpty());
}

// Both fixtures are instantiated separately, because CategorySearch is a fixture of its own even
// though it derives from SprayingCatalogues.
INSTANTIATE_TEST_SUITE_P(Engines, SprayingCatalogues, vetra::test::allEngines(), vetra::test::engineName);
INSTANTIATE_TEST_SUITE_P(Engines, CategorySearch, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
