// The action-list family through its clearest member, the vaccine register.

#include "support/Keyboard.h"
#include "support/RowChangedRefusal.h"
#include "support/StaffFixture.h"

#include "platform/db/Query.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "framework/ScreenRegistry.h"
#include "shell/ShellScreens.h"
#include "shell/staff/TfrmVacina.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>

using vetra::test::child;
using vetra::test::clickAction;
using vetra::test::execSql;
using vetra::test::rowsOf;
using vetra::test::scalar;
using vetra::test::typeText;
using Kind = vetra::ui::MessageService::Kind;

namespace {

void insertVacina(vetra::db::Database &db, int code, const QString &nome, const QString &descricao = {})
{
    execSql(db, QStringLiteral("insert into Vacina (CodVacina, Nome, Descricao) values (:c, :n, :d)"),
            {{QStringLiteral("c"), code}, {QStringLiteral("n"), nome}, {QStringLiteral("d"), descricao}});
}

QStringList names(vetra::db::Database &db)
{
    QStringList result;
    for (const QVariantList &row : rowsOf(db, QStringLiteral("select Nome from Vacina order by CodVacina")))
        result << row.value(0).toString();
    return result;
}

class VacinaScreen : public vetra::test::StaffDbTest
{
protected:
    void show(TfrmVacina &screen)
    {
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
    // Looks up a DbEdit on the screen by its object name, such as "dbeNome" or "dbeDescricao".
    vetra::ui::DbEdit *edit(TfrmVacina &screen, const char *name)
    {
        return child<vetra::ui::DbEdit>(&screen, QString::fromLatin1(name));
    }
    // Alterar, then added typed after what the name holds, as the user adds it; the name.
    vetra::ui::DbEdit *alterTheName(TfrmVacina &screen, const QString &added)
    {
        // Clicking the name puts the caret where the click lands, so Key_End is needed to move it
        // to the end before typing; added is then appended, e.g. "RAIVA" plus " HUMANA" gives
        // "RAIVA HUMANA". The edit is returned so a test can move its caret or read it back.
        clickAction(&screen, QStringLiteral("actAlterar"));
        vetra::ui::DbEdit *nome = edit(screen, "dbeNome");
        vetra::test::click(nome);
        vetra::test::press(Qt::Key_End);
        vetra::test::type(added);
        return nome;
    }
};

// The code of a new row is the highest existing code plus one. An empty table gives 1, and codes
// 1, 2 and 5 give 6, not the free 3.
TEST_P(VacinaScreen, NewVaccineTakesHighestCodePlusOneWithAuditColumnsAndMessage)
{
    struct Case
    {
        QList<int> existing;
        int expected;
    };
    // Gaps are not reused.
    for (const Case &c : {Case{{}, 1}, Case{{1, 2, 5}, 6}}) {
        SCOPED_TRACE(c.expected);
        // Each case starts from an emptied table and a cleared recorder, so a row or message from
        // the previous case cannot leak into this one.
        execSql(db(), QStringLiteral("delete from Vacina"));
        for (int code : c.existing)
            insertVacina(db(), code, QStringLiteral("V%1").arg(code));
        recorder->clear();

        TfrmVacina screen;
        show(screen);
        // The time is taken from the server clock, not the local one, so InseridoEm is compared on
        // the same clock that wrote it; before and the later serverNow() bound the stored time.
        const QDateTime before = db().serverNow();
        clickAction(&screen, QStringLiteral("actNovo"));
        // actNovo puts the focus in the name field, so the user can type at once.
        EXPECT_EQ(QApplication::focusWidget(), edit(screen, "dbeNome"));
        typeText(edit(screen, "dbeNome"), QStringLiteral("febre amarela"));
        typeText(edit(screen, "dbeDescricao"), QStringLiteral("dose única"));
        clickAction(&screen, QStringLiteral("actGravar"));

        // Exactly one Info message, the success text, is expected.
        EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QStringLiteral("Operação realizada com sucesso!")});
        const auto rows = rowsOf(db(), QStringLiteral("select Nome, Descricao, InseridoPor, InseridoEm, ModificadoPor "
                                                      "from Vacina where CodVacina = :c"),
                                 {{QStringLiteral("c"), c.expected}});
        ASSERT_EQ(rows.size(), 1);
        // The text is typed in lower case but stored in upper case, accented letters included:
        // "dose única" becomes "DOSE ÚNICA".
        EXPECT_EQ(rows[0][0].toString(), QStringLiteral("FEBRE AMARELA"));
        EXPECT_EQ(rows[0][1].toString(), QStringLiteral("DOSE ÚNICA"));
        // InseridoPor is checked against the fixed value 77 and the insert time must fall in the
        // window; ModificadoPor stays null on an insert.
        EXPECT_EQ(rows[0][2].toInt(), 77);
        const QDateTime at = rows[0][3].toDateTime();
        EXPECT_TRUE(at.isValid());
        EXPECT_GE(at, before);
        EXPECT_LE(at, db().serverNow());
        EXPECT_TRUE(rows[0][4].isNull());
        // After the save, the query is back in Browse, the code field shows the assigned code, and
        // no transaction is left open.
        EXPECT_EQ(screen.qryPrincipal().state(), vetra::db::Query::State::Browse);
        EXPECT_EQ(edit(screen, "dbeCodVacina")->text(), QString::number(c.expected));
        EXPECT_FALSE(db().inTransaction());
    }
}

TEST_P(VacinaScreen, FailedChangeKeepsTheRowBeingChanged)
{
    insertVacina(db(), 1, QStringLiteral("RAIVA"));
    TfrmVacina screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actAlterar"));
    // end(false) puts the caret after "RAIVA" without selecting text, so the typed " CANINA" is
    // appended rather than replacing the name.
    edit(screen, "dbeNome")->end(false);
    typeText(edit(screen, "dbeNome"), QStringLiteral(" CANINA"));
    // The row went away under the screen: the change touches no row, and says that another user
    // changed or deleted it.
    execSql(db(), QStringLiteral("delete from Vacina"));
    clickAction(&screen, QStringLiteral("actGravar"));

    // texts() without a kind returns every recorded message, so the row-changed text must be the
    // only one and no success message is shown.
    EXPECT_EQ(recorder->texts(), QStringList{vetra::test::kRowChangedText});
    // A failed change leaves the query in Edit with the typed text, so the user can retry or
    // cancel; no transaction is left open.
    EXPECT_EQ(screen.qryPrincipal().state(), vetra::db::Query::State::Edit);
    EXPECT_EQ(edit(screen, "dbeNome")->text(), QStringLiteral("RAIVA CANINA"));
    EXPECT_FALSE(db().inTransaction());
}

// "Não" to the delete question during an alteration leaves the name as typed, the caret where it
// was: the next key is added there and stored so.
TEST_P(VacinaScreen, NoToTheDeleteQuestionKeepsTheCaretInTheNameBeingAltered)
{
    namespace kb = vetra::test;
    insertVacina(db(), 1, QStringLiteral("RAIVA"));
    TfrmVacina screen;
    show(screen);
    alterTheName(screen, QStringLiteral(" HUMANA"));
    {
        // The boxes object answers the next message box with No, and its scope limits it to the
        // delete question. The text check shows that this question was the only box shown.
        kb::AnsweredBoxes boxes;
        boxes.answer({QMessageBox::No});
        clickAction(&screen, QStringLiteral("actExcluir"));
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("O registro será excluído definitivamente. Confirma a exclusão?")});
    }
    // The caret is still at the end of "RAIVA HUMANA", so "X" lands there, and the row is still in
    // edit, so Gravar stores "RAIVA HUMANAX".
    kb::type(edit(screen, "dbeNome"), QStringLiteral("X"));
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QStringLiteral("Operação realizada com sucesso!")});
    EXPECT_EQ(names(db()), QStringList{QStringLiteral("RAIVA HUMANAX")});
}

// A save refused because another workstation changed the vaccine since it was read: the name being
// altered keeps its text and caret, and the key typed next lands there, in the row being changed.
TEST_P(VacinaScreen, ASaveRefusedAsChangedByAnotherUserKeepsTheCaretInTheName)
{
    namespace kb = vetra::test;
    insertVacina(db(), 1, QStringLiteral("VACINA 81"));
    TfrmVacina screen;
    show(screen);
    auto *nome = alterTheName(screen, QStringLiteral(" A"));
    // Position 6 lies right after "VACINA", before " 81 A", so the caret is not simply left at the
    // end where typing stopped.
    nome->setCursorPosition(6);
    // Another connection changes only Descricao, not Nome, and that alone is enough to refuse this
    // screen's save.
    vetra::test::onOtherWorkstation(testDb().params(),
                                    QStringLiteral("update Vacina set Descricao = 'OUTRA' where CodVacina = 1"));
    // Clearing the recorder here means the texts checked below come only from the save.
    recorder->clear();
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(recorder->texts(), QStringList{vetra::test::kRowChangedText});
    EXPECT_EQ(screen.qryPrincipal().state(), vetra::db::Query::State::Edit);
    EXPECT_EQ(nome->text(), QStringLiteral("VACINA 81 A"));
    EXPECT_EQ(nome->cursorPosition(), 6);
    ASSERT_TRUE(nome->hasFocus());
    // "Z" is inserted at position 6, giving "VACINAZ 81 A". The query's Nome field is checked too,
    // showing that the key reached the row being changed and not only the widget.
    kb::type(QStringLiteral("Z"));
    EXPECT_EQ(nome->text(), QStringLiteral("VACINAZ 81 A"));
    EXPECT_EQ(screen.qryPrincipal().field(QStringLiteral("Nome")).asString(), QStringLiteral("VACINAZ 81 A"));
}

// Each VacinaScreen test runs once for every engine that allEngines() yields, and engineName names
// each run.
INSTANTIATE_TEST_SUITE_P(Engines, VacinaScreen, vetra::test::allEngines(), vetra::test::engineName);

// The tests below use the StaffSqliteTest fixture and are not repeated per engine.
class Vacina : public vetra::test::StaffSqliteTest
{
protected:
    void show(TfrmVacina &screen)
    {
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
};

TEST_F(Vacina, OpensWithEveryRowCaptionStatusPagesAndToolBar)
{
    // Code 2 is inserted before code 1, so "TETANO" in grid row 0 and "1" in the code field show
    // that rows are ordered by code, not by insertion, and that the first row is current.
    insertVacina(db(), 2, QStringLiteral("RAIVA"), QStringLiteral("ANUAL"));
    insertVacina(db(), 1, QStringLiteral("TETANO"));
    TfrmVacina screen;
    show(screen);
    vetra::test::saveScreenshot(&screen);

    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Cadastro de vacina - Usuário : SUPERVISOR "));
    EXPECT_EQ(screen.statusPanel(0), QStringLiteral("0000 - NEBU CENTRAL / CCZ"));
    EXPECT_EQ(screen.statusPanel(1), QStringLiteral("Inquerito:12 - INQUÉRITO 2024"));
    QStringList bar;
    // Separators are written as "|", so the joined string also checks how the tool bar is grouped.
    for (QAction *a : screen.findChild<QToolBar *>()->actions())
        bar << (a->isSeparator() ? QStringLiteral("|") : a->text());
    EXPECT_EQ(bar.join(QLatin1Char(' ')), QStringLiteral("Novo Alterar Excluir Atualizar | Gravar Cancel | Fechar"));
    QTabWidget *pages = screen.pageControl();
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->tabText(0), QStringLiteral("&Principal"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("Geral"));

    auto *grid = child<vetra::ui::DbGrid>(&screen, QStringLiteral("dbgPrincipal"));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(grid->model()->data(grid->model()->index(0, 1)).toString(), QStringLiteral("TETANO"));
    // Column 1 holds the name and column 2 is headed "Descrição"; column 0 is not checked here.
    EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Descrição"));

    auto *code = child<vetra::ui::DbEdit>(&screen, QStringLiteral("dbeCodVacina"));
    EXPECT_EQ(code->text(), QStringLiteral("1"));
    // Labels name their fields.
    bool found = false;
    // Each label with the text "Vacina" must have the name edit as its buddy, and at least one
    // such label must exist.
    for (QLabel *l : screen.findChildren<QLabel *>()) {
        if (l->text() == QStringLiteral("Vacina")) {
            EXPECT_EQ(l->buddy(), child<vetra::ui::DbEdit>(&screen, QStringLiteral("dbeNome")));
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(Vacina, ActionsFollowTheQueryStateAndFieldsDoNotStartEditing)
{
    TfrmVacina screen;
    show(screen);
    const QStringList all{QStringLiteral("actNovo"), QStringLiteral("actAlterar"), QStringLiteral("actExcluir"),
                          QStringLiteral("actAtualizar"), QStringLiteral("actGravar"), QStringLiteral("actCancelar"),
                          QStringLiteral("actFechar")};
    // Builds the names of the enabled actions, in the fixed order of all, joined by spaces, so a
    // single string comparison checks all seven actions.
    auto enabled = [&] {
        QStringList on;
        for (const QString &name : all) {
            if (vetra::test::actionEnabled(&screen, name))
                on << name;
        }
        return on.join(QLatin1Char(' '));
    };
    // Empty table: nothing to delete.
    EXPECT_EQ(enabled(), QStringLiteral("actNovo actAlterar actAtualizar actFechar"));
    auto *nome = child<vetra::ui::DbEdit>(&screen, QStringLiteral("dbeNome"));
    // In Browse the fields are read-only, so typing into them cannot start an edit.
    EXPECT_TRUE(nome->isReadOnly());

    clickAction(&screen, QStringLiteral("actNovo"));
    // During an insert, actAlterar and actExcluir are off and actGravar and actCancelar are on.
    EXPECT_EQ(enabled(), QStringLiteral("actNovo actAtualizar actGravar actCancelar actFechar"));
    EXPECT_FALSE(nome->isReadOnly());
    // The code stays read-only even while inserting, because the screen assigns it on save as the
    // first test shows.
    EXPECT_TRUE(child<vetra::ui::DbEdit>(&screen, QStringLiteral("dbeCodVacina"))->isReadOnly());
    typeText(nome, QStringLiteral("RAIVA"));
    clickAction(&screen, QStringLiteral("actGravar"));
    // Now that a row exists, actExcluir is enabled as well.
    EXPECT_EQ(enabled(), QStringLiteral("actNovo actAlterar actExcluir actAtualizar actFechar"));
    EXPECT_TRUE(nome->isReadOnly());

    clickAction(&screen, QStringLiteral("actAlterar"));
    // During an alteration actAlterar is disabled, but actExcluir stays enabled.
    EXPECT_EQ(enabled(), QStringLiteral("actNovo actExcluir actAtualizar actGravar actCancelar actFechar"));
    clickAction(&screen, QStringLiteral("actCancelar"));
    EXPECT_EQ(enabled(), QStringLiteral("actNovo actAlterar actExcluir actAtualizar actFechar"));
}

// Enter must move the focus from field to field and never save.
TEST_F(Vacina, EnterMovesTheFocusAndNeverSaves)
{
    TfrmVacina screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actNovo"));
    auto *nome = child<vetra::ui::DbEdit>(&screen, QStringLiteral("dbeNome"));
    ASSERT_EQ(QApplication::focusWidget(), nome);
    typeText(nome, QStringLiteral("RAIVA"));
    // Return in the name field moves the focus to the description field.
    QTest::keyClick(nome, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), child<vetra::ui::DbEdit>(&screen, QStringLiteral("dbeDescricao")));
    // Enter in the description field is checked too: nothing is recorded, no row is written, and
    // the query stays in Insert.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    EXPECT_TRUE(recorder->entries().isEmpty());
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from Vacina")).toInt(), 0);
    EXPECT_EQ(screen.qryPrincipal().state(), vetra::db::Query::State::Insert);
}

TEST_F(Vacina, DeleteAsksThenDeletesAndReloadsEitherWay)
{
    for (int code : {1, 2, 3})
        insertVacina(db(), code, QStringLiteral("V%1").arg(code));
    TfrmVacina screen;
    show(screen);
    const QString question = QStringLiteral("O registro será excluído definitivamente. Confirma a exclusão?");

    // The current row is moved to the last row (V3) so that the reload after a No is visible as a
    // return to row 0.
    screen.qryPrincipal().last();
    recorder->answer(QMessageBox::No);
    clickAction(&screen, QStringLiteral("actExcluir"));
    EXPECT_EQ(recorder->texts(Kind::Question), QStringList{question});
    EXPECT_EQ(names(db()), (QStringList{QStringLiteral("V1"), QStringLiteral("V2"), QStringLiteral("V3")}));
    EXPECT_EQ(screen.qryPrincipal().row(), 0); // reloaded: back on the first row

    // From row 0, next() selects V2. Answering Yes deletes V2 only, leaving two rows, and the
    // reload puts the screen back on row 0.
    screen.qryPrincipal().next();
    recorder->answer(QMessageBox::Yes);
    clickAction(&screen, QStringLiteral("actExcluir"));
    EXPECT_EQ(names(db()), (QStringList{QStringLiteral("V1"), QStringLiteral("V3")}));
    EXPECT_EQ(screen.qryPrincipal().recordCount(), 2);
    EXPECT_EQ(screen.qryPrincipal().row(), 0);
}

TEST_F(Vacina, NovoAtualizarAndClosingDropAPendingChangeWithoutAsking)
{
    insertVacina(db(), 1, QStringLiteral("RAIVA"));
    {
        TfrmVacina screen;
        show(screen);
        clickAction(&screen, QStringLiteral("actAlterar"));
        typeText(child<vetra::ui::DbEdit>(&screen, QStringLiteral("dbeNome")), QStringLiteral("X"));
        // actNovo during an alteration drops the typed "X" without asking and starts an insert.
        clickAction(&screen, QStringLiteral("actNovo"));
        EXPECT_EQ(screen.qryPrincipal().state(), vetra::db::Query::State::Insert);
        // actAtualizar during the insert drops it and returns to Browse.
        clickAction(&screen, QStringLiteral("actAtualizar"));
        EXPECT_EQ(screen.qryPrincipal().state(), vetra::db::Query::State::Browse);
        clickAction(&screen, QStringLiteral("actAlterar"));
        typeText(child<vetra::ui::DbEdit>(&screen, QStringLiteral("dbeNome")), QStringLiteral("Y"));
        // actFechar with "Y" pending hides the screen without a question.
        clickAction(&screen, QStringLiteral("actFechar"));
        EXPECT_FALSE(screen.isVisible());
    }
    // No message of any kind was recorded, and the table still holds only "RAIVA".
    EXPECT_TRUE(recorder->entries().isEmpty());
    EXPECT_EQ(names(db()), QStringList{QStringLiteral("RAIVA")});
}

TEST_F(Vacina, TheMenuOpensItByItsClassName)
{
    vetra::framework::ScreenRegistry registry;
    vetra::shell::registerShellScreens(registry);
    // registerShellScreens must register exactly these class names, in this order.
    EXPECT_EQ(registry.screenClasses(), QStringList({"TFRMSobre", "TfrmCurso", "TfrmEmpresa", "TfrmIdentUsu", "TfrmModulos", "TfrmPerfil", "TfrmPesquisaUsuario", "TfrmSelRelPrincipal", "TfrmTrocaSenha", "TfrmUsuario",
                                                     "TfrmUsuarioCargo", "TfrmUsuarioCurso", "TfrmUsuarioVacina", "TfrmUsuarioVinculo",
                                                     "TfrmUtilitarioSistema", "TfrmVacina"}));
    bool opened = false;
    // When a modal appears, the callback records whether it is a TfrmVacina and rejects it if it
    // is a QDialog, so the modal loop ends and open can return. The second callback fails the test
    // if no modal appears.
    vetra::test::whenModalShown([&](QWidget *modal) {
        opened = qobject_cast<TfrmVacina *>(modal) != nullptr;
        if (auto *d = qobject_cast<QDialog *>(modal))
            d->reject();
    }, [] { ADD_FAILURE() << "no screen appeared"; });
    // The screen is opened by its class-name string, as a menu would open it.
    EXPECT_TRUE(registry.open("TfrmVacina", nullptr));
    EXPECT_TRUE(opened);
}

} // namespace
