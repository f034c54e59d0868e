// The action-list family through its clearest member, the vaccine register.

#include "support/StaffFixture.h"
#include "support/StaffFixture.h"
#include "support/Workstations.h"

#include "platform/db/Query.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "shell/ShellScreens.h"
#include "shell/staff/TfrmVacina.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <atomic>

using vetra::test::child;
using vetra::test::clickAction;
using vetra::test::execSql;
using vetra::test::rowsOf;
using vetra::test::scalar;
using vetra::test::typeText;
using Kind = vetra::ui::MessageService::Kind;

namespace {

// Writes one Vacina row directly through SQL with bound values, bypassing the screen. Names stay
// exactly as passed, the audit columns are left out of the insert, and the description defaults to
// an empty string.
void insertVacina(vetra::db::Database &db, int code, const QString &nome, const QString &descricao = {})
{
    execSql(db, QStringLiteral("insert into Vacina (CodVacina, Nome, Descricao) values (:c, :n, :d)"),
            {{QStringLiteral("c"), code}, {QStringLiteral("n"), nome}, {QStringLiteral("d"), descricao}});
}

// Reads every Nome in CodVacina order, so an expectation checks both the names and which code
// holds each. With code 1 RAIVA and code 2 altered to ANTITETÂNICA, it yields RAIVA, ANTITETÂNICA.
QStringList names(vetra::db::Database &db)
{
    QStringList result;
    for (const QVariantList &row : rowsOf(db, QStringLiteral("select Nome from Vacina order by CodVacina")))
        result << row.value(0).toString();
    return result;
}

// A vaccine register whose first new key is one that another workstation has just taken.
class RacedVacina : public TfrmVacina
{
public:
    // Zero means no stale key is pending; any other value is handed out once by newKey and then
    // cleared.
    qint64 staleKey = 0;

protected:
    // Returns staleKey on the first call after it is set and resets it to zero, so the next save
    // falls through to the screen's own key. For example, staleKey 1 with code 1 already stored
    // makes the first insert clash, and the retry takes a fresh number.
    qint64 newKey() override
    {
        if (staleKey) {
            const qint64 key = staleKey;
            staleKey = 0;
            return key;
        }
        return TfrmVacina::newKey();
    }
};

// Runs once on each engine that allEngines lists, through the instantiation further down. Its
// helpers show a screen, wait until it is the active window and find a field by its object name.
class VacinaScreen : public vetra::test::StaffDbTest
{
protected:
    void show(TfrmVacina &screen)
    {
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
    vetra::ui::DbEdit *edit(TfrmVacina &screen, const char *name)
    {
        return child<vetra::ui::DbEdit>(&screen, QString::fromLatin1(name));
    }
};

// Each case runs on an emptied table: no rows gives code 1, and codes 1, 2 and 5 give 6, the
// highest plus one.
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
        // Emptying the table per case makes the second case's highest code 5, with nothing left
        // over from the first case's save.
        execSql(db(), QStringLiteral("delete from Vacina"));
        for (int code : c.existing)
            insertVacina(db(), code, QStringLiteral("V%1").arg(code));
        // Clears the messages from the previous case, so only this save's message is compared.
        recorder->clear();

        TfrmVacina screen;
        show(screen);
        // Reads server time before the save, so the stored InseridoEm is bounded on both sides by
        // the server's clock rather than the test machine's.
        const QDateTime before = db().serverNow();
        clickAction(&screen, QStringLiteral("actNovo"));
        // Novo alone must put the focus in the name field, with no click.
        EXPECT_EQ(QApplication::focusWidget(), edit(screen, "dbeNome"));
        typeText(edit(screen, "dbeNome"), QStringLiteral("febre amarela"));
        typeText(edit(screen, "dbeDescricao"), QStringLiteral("dose única"));
        clickAction(&screen, QStringLiteral("actGravar"));

        EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QStringLiteral("Operação realizada com sucesso!")});
        const auto rows = rowsOf(db(), QStringLiteral("select Nome, Descricao, InseridoPor, InseridoEm, ModificadoPor "
                                                      "from Vacina where CodVacina = :c"),
                                 {{QStringLiteral("c"), c.expected}});
        ASSERT_EQ(rows.size(), 1);
        // The name and description typed in lower case are stored in upper case.
        EXPECT_EQ(rows[0][0].toString(), QStringLiteral("FEBRE AMARELA"));
        EXPECT_EQ(rows[0][1].toString(), QStringLiteral("DOSE ÚNICA"));
        EXPECT_EQ(rows[0][2].toInt(), 77);
        const QDateTime at = rows[0][3].toDateTime();
        EXPECT_TRUE(at.isValid());
        EXPECT_GE(at, before);
        EXPECT_LE(at, db().serverNow());
        // A new row carries no modifier; only an alteration fills ModificadoPor.
        EXPECT_TRUE(rows[0][4].isNull());
        // After a successful save the query is back in Browse, and the code field shows the key
        // just taken, for example 6 in the second case.
        EXPECT_EQ(screen.qryPrincipal().state(), vetra::db::Query::State::Browse);
        EXPECT_EQ(edit(screen, "dbeCodVacina")->text(), QString::number(c.expected));
        // A successful save must leave no transaction open.
        EXPECT_FALSE(db().inTransaction());
    }
}

// Voice input and automation fill fields through the accessibility interface, without keys.
TEST_P(VacinaScreen, ANameGivenThroughAccessibilityIsSavedAsShown)
{
    TfrmVacina screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actNovo"));
    QAccessibleInterface *nome = QAccessible::queryAccessibleInterface(edit(screen, "dbeNome"));
    // The field must offer an editable-text interface; otherwise the insertText call below would
    // go through a null pointer.
    ASSERT_NE(nome->editableTextInterface(), nullptr);
    // Inserting at position 0 into the empty field sends no key events. The name still shows upper
    // case at once, so the upper-casing does not depend on keystrokes.
    nome->editableTextInterface()->insertText(0, QStringLiteral("hepatite b"));
    QAccessible::queryAccessibleInterface(edit(screen, "dbeDescricao"))->setText(QAccessible::Value, QStringLiteral("três doses"));
    EXPECT_EQ(edit(screen, "dbeNome")->text(), QStringLiteral("HEPATITE B"));
    clickAction(&screen, QStringLiteral("actGravar"));

    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QStringLiteral("Operação realizada com sucesso!")});
    const auto rows = rowsOf(db(), QStringLiteral("select Nome, Descricao from Vacina"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("HEPATITE B"));
    // The description given as an accessibility Value also reaches the database upper-cased.
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("TRÊS DOSES"));
}

TEST_P(VacinaScreen, AlteringWritesTheChangeAndModifiedAudit)
{
    insertVacina(db(), 1, QStringLiteral("RAIVA"));
    insertVacina(db(), 2, QStringLiteral("TETANO"));
    TfrmVacina screen;
    show(screen);
    // Moves to the second row, which the audit checks below expect to be code 2.
    screen.qryPrincipal().next();
    clickAction(&screen, QStringLiteral("actAlterar"));
    vetra::ui::DbEdit *nome = edit(screen, "dbeNome");
    // Selecting everything first makes the typed name replace TETANO instead of being added to it.
    nome->selectAll();
    typeText(nome, QStringLiteral("antitetânica"));
    clickAction(&screen, QStringLiteral("actGravar"));

    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Operação realizada com sucesso!")});
    EXPECT_EQ(names(db()), (QStringList{QStringLiteral("RAIVA"), QStringLiteral("ANTITETÂNICA")}));
    const auto audit = rowsOf(db(), QStringLiteral("select ModificadoPor, ModificadoEm, InseridoPor from Vacina where CodVacina = 2"));
    // The alteration fills ModificadoPor and ModificadoEm. InseridoPor stays null because
    // insertVacina never set it and the update leaves it alone.
    EXPECT_EQ(audit[0][0].toInt(), 77);
    EXPECT_TRUE(audit[0][1].toDateTime().isValid());
    EXPECT_TRUE(audit[0][2].isNull());
}

TEST_P(VacinaScreen, FailedSaveRollsBackShowsTheErrorAndKeepsTheTypedRow)
{
    insertVacina(db(), 1, QStringLiteral("RAIVA"));
    RacedVacina screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actNovo"));
    typeText(edit(screen, "dbeNome"), QStringLiteral("HEPATITE B"));
    // Set after Novo and the typing but before Gravar. The key is therefore drawn at save time and
    // comes out as 1, the code RAIVA already holds.
    screen.staleKey = 1; // another workstation saved code 1 after this one read the highest code
    clickAction(&screen, QStringLiteral("actGravar"));

    // Exactly one message, of kind Error; its text is only required to be non-empty, not to have a
    // fixed wording.
    ASSERT_EQ(recorder->entries().size(), 1);
    EXPECT_EQ(recorder->entries()[0].kind, Kind::Error);
    EXPECT_FALSE(recorder->entries()[0].text.isEmpty());
    // The failed save leaves RAIVA alone and closes its transaction. The screen stays in Insert
    // with the typed name, so the user can save again without retyping.
    EXPECT_EQ(names(db()), QStringList{QStringLiteral("RAIVA")});
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(screen.qryPrincipal().state(), vetra::db::Query::State::Insert);
    EXPECT_EQ(edit(screen, "dbeNome")->text(), QStringLiteral("HEPATITE B"));
    EXPECT_EQ(screen.qryPrincipal().recordCount(), 1);

    // Saving again takes a fresh number.
    recorder->clear();
    // staleKey is zero now, so this save draws its key from TfrmVacina::newKey and lands after
    // RAIVA.
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Operação realizada com sucesso!")});
    EXPECT_EQ(names(db()), (QStringList{QStringLiteral("RAIVA"), QStringLiteral("HEPATITE B")}));
}

TEST_P(VacinaScreen, FailedChangeKeepsTheRowBeingChanged)
{
    insertVacina(db(), 1, QStringLiteral("RAIVA"));
    TfrmVacina screen;
    show(screen);
    // Alterar acts on the only row, RAIVA.
    clickAction(&screen, QStringLiteral("actAlterar"));
    // Moving the cursor to the end without selecting makes the typed text append, giving RAIVA
    // CANINA.
    edit(screen, "dbeNome")->end(false);
    typeText(edit(screen, "dbeNome"), QStringLiteral(" CANINA"));
    // The row went away under the screen: the change touches no row.
    execSql(db(), QStringLiteral("delete from Vacina"));
    clickAction(&screen, QStringLiteral("actGravar"));

    // The update matches no row and is reported as exactly one error. The screen stays in Edit
    // with the typed value, and no transaction is left open.
    ASSERT_EQ(recorder->texts(Kind::Error).size(), 1);
    EXPECT_EQ(screen.qryPrincipal().state(), vetra::db::Query::State::Edit);
    EXPECT_EQ(edit(screen, "dbeNome")->text(), QStringLiteral("RAIVA CANINA"));
    EXPECT_FALSE(db().inTransaction());
}

// COALESCE turns the empty table's null max into 0, so numbering starts at 1. The same query is
// handed to the numbering helpers and used for the final checks.
const QString kHighestVacina = QStringLiteral("select COALESCE(max(CodVacina), 0) from Vacina");

// Other workstations keep numbering vaccines while this one saves new ones: every save here takes
// its first number, and the codes run from 1 without a gap or a repeat.
TEST_P(VacinaScreen, SavesWhileOtherWorkstationsNumberVaccines)
{
    TfrmVacina screen;
    show(screen);
    // Two more workstations on the same connection parameters insert vaccines alongside this
    // screen and count their inserts in theirs.
    vetra::test::Workstations others(testDb().params(), 2);
    // Atomic because it is added to while the screen saves, and read for the total afterwards.
    std::atomic<int> theirs{0};
    vetra::test::keepNumbering(
        others, QStringLiteral("Vacina"), kHighestVacina,
        [](vetra::db::Database &d, qint64 key, int station) { insertVacina(d, int(key), QStringLiteral("OUTRA %1").arg(station)); },
        theirs);
    constexpr int kSaves = 12;
    // Each round is a full Novo, typed name and Gravar, and the screen must save all twelve
    // without an error while the others insert.
    for (int i = 0; i < kSaves; ++i) {
        clickAction(&screen, QStringLiteral("actNovo"));
        typeText(edit(screen, "dbeNome"), QStringLiteral("vacina %1").arg(i));
        clickAction(&screen, QStringLiteral("actGravar"));
    }
    // Turns an exception from the other workstations into a test failure that carries its message,
    // instead of letting it end the run.
    try {
        others.finish();
    } catch (const std::exception &e) {
        FAIL() << e.what();
    }

    EXPECT_EQ(recorder->texts(Kind::Error), QStringList());
    EXPECT_EQ(recorder->texts(Kind::Info).size(), kSaves);
    // The row count must equal the highest code. For example, 12 of ours and 30 of theirs must
    // give 42 rows whose top code is 42.
    const qint64 total = kSaves + theirs;
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from Vacina")).toLongLong(), total);
    EXPECT_EQ(scalar(db(), kHighestVacina).toLongLong(), total);
    // The screen stores names upper-cased, so "vacina 3" is matched as VACINA 3.
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from Vacina where Nome like 'VACINA %'")).toLongLong(), kSaves);
}

// Another workstation holds forty new codes uncommitted: the save waits for them and takes the
// next, where it used to clash and fail.
TEST_P(VacinaScreen, SaveWaitsForFortyCodesAnotherWorkstationHolds)
{
    TfrmVacina screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actNovo"));
    typeText(edit(screen, "dbeNome"), QStringLiteral("febre amarela"));
    // The other connection holds forty uncommitted codes on Vacina, numbered through the same
    // highest-code query, each row inserted as OUTRA.
    vetra::test::HeldNumbering other(testDb().params(), QStringLiteral("Vacina"), kHighestVacina, 40,
                                     [](vetra::db::Database &d, qint64 key) { insertVacina(d, int(key), QStringLiteral("OUTRA")); });
    other.waitUntilHeld();
    other.release();
    clickAction(&screen, QStringLiteral("actGravar"));
    const bool waited = other.finish();

    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Operação realizada com sucesso!")});
    // With forty codes taken by the other connection, the save gets 41, and the table ends with 41
    // rows.
    EXPECT_EQ(edit(screen, "dbeCodVacina")->text(), QStringLiteral("41"));
    EXPECT_EQ(names(db()).size(), 41);
    // The wait itself is asserted only on PostgreSQL; on the other engines only the resulting code
    // and count are checked.
    if (isPostgres())
        EXPECT_TRUE(waited) << "the save did not wait for the other workstation";
}

// Instantiates every VacinaScreen test once per engine in allEngines, naming each run with
// engineName.
INSTANTIATE_TEST_SUITE_P(Engines, VacinaScreen, vetra::test::allEngines(), vetra::test::engineName);

// Fixture for the tests built on StaffSqliteTest rather than repeated per engine, with the same
// show-and-wait helper.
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
    // Code 2 goes in before code 1. TETANO in the grid's first row and 1 in the code field then
    // show code order, not insertion order.
    insertVacina(db(), 2, QStringLiteral("RAIVA"), QStringLiteral("ANUAL"));
    insertVacina(db(), 1, QStringLiteral("TETANO"));
    TfrmVacina screen;
    show(screen);
    vetra::test::saveScreenshot(&screen);

    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Cadastro de vacina - Usuário : SUPERVISOR "));
    EXPECT_EQ(screen.statusPanel(0), QStringLiteral("0000 - NEBU CENTRAL / CCZ"));
    EXPECT_EQ(screen.statusPanel(1), QStringLiteral("Inquerito:12 - INQUÉRITO 2024"));
    QStringList bar;
    // Separators are written as "|", so the whole tool bar, order included, is compared as one
    // string.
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
    // Grid column 1 holds the name, and column 2 is headed Descrição.
    EXPECT_EQ(grid->model()->data(grid->model()->index(0, 1)).toString(), QStringLiteral("TETANO"));
    EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Descrição"));

    auto *code = child<vetra::ui::DbEdit>(&screen, QStringLiteral("dbeCodVacina"));
    EXPECT_EQ(code->text(), QStringLiteral("1"));
    // Labels name their fields.
    bool found = false;
    // Every label reading Vacina must have the name field as its buddy, and found makes sure at
    // least one such label exists.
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
    // Lists the enabled actions in the fixed order of all, joined by spaces, so each state is
    // compared as one string.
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
    // In Browse the fields are read-only, so typing cannot start an edit; only Novo and Alterar
    // open them.
    EXPECT_TRUE(nome->isReadOnly());

    clickAction(&screen, QStringLiteral("actNovo"));
    // In Insert, Alterar and Excluir turn off and Gravar and Cancelar turn on. The code field
    // stays read-only because the key is never typed.
    EXPECT_EQ(enabled(), QStringLiteral("actNovo actAtualizar actGravar actCancelar actFechar"));
    EXPECT_FALSE(nome->isReadOnly());
    EXPECT_TRUE(child<vetra::ui::DbEdit>(&screen, QStringLiteral("dbeCodVacina"))->isReadOnly());
    typeText(nome, QStringLiteral("RAIVA"));
    clickAction(&screen, QStringLiteral("actGravar"));
    // Back in Browse with one row, Excluir is now on.
    EXPECT_EQ(enabled(), QStringLiteral("actNovo actAlterar actExcluir actAtualizar actFechar"));
    EXPECT_TRUE(nome->isReadOnly());

    clickAction(&screen, QStringLiteral("actAlterar"));
    // In Edit, only Alterar turns off, and Novo and Excluir stay on; Cancelar then returns to the
    // Browse set.
    EXPECT_EQ(enabled(), QStringLiteral("actNovo actExcluir actAtualizar actGravar actCancelar actFechar"));
    clickAction(&screen, QStringLiteral("actCancelar"));
    EXPECT_EQ(enabled(), QStringLiteral("actNovo actAlterar actExcluir actAtualizar actFechar"));
}

TEST_F(Vacina, EnterMovesTheFocusAndNeverSaves)
{
    TfrmVacina screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actNovo"));
    auto *nome = child<vetra::ui::DbEdit>(&screen, QStringLiteral("dbeNome"));
    ASSERT_EQ(QApplication::focusWidget(), nome);
    typeText(nome, QStringLiteral("RAIVA"));
    // Return in the name field moves the focus to the description. Keypad Enter there neither
    // saves nor shows a message, so the row stays unsaved in Insert.
    QTest::keyClick(nome, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), child<vetra::ui::DbEdit>(&screen, QStringLiteral("dbeDescricao")));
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

    // On the last row, V3, answering No keeps all three rows, but the query is still reloaded and
    // returns to its first row.
    screen.qryPrincipal().last();
    recorder->answer(QMessageBox::No);
    clickAction(&screen, QStringLiteral("actExcluir"));
    EXPECT_EQ(recorder->texts(Kind::Question), QStringList{question});
    EXPECT_EQ(names(db()), (QStringList{QStringLiteral("V1"), QStringLiteral("V2"), QStringLiteral("V3")}));
    EXPECT_EQ(screen.qryPrincipal().row(), 0); // reloaded: back on the first row

    // From row 0, next lands on V2 and Yes deletes it; the reload leaves two records with the
    // cursor on the first.
    screen.qryPrincipal().next();
    recorder->answer(QMessageBox::Yes);
    clickAction(&screen, QStringLiteral("actExcluir"));
    EXPECT_EQ(names(db()), (QStringList{QStringLiteral("V1"), QStringLiteral("V3")}));
    EXPECT_EQ(screen.qryPrincipal().recordCount(), 2);
    EXPECT_EQ(screen.qryPrincipal().row(), 0);
}

TEST_F(Vacina, DeletingAVaccineGivenToStaffIsRefused)
{
    insertVacina(db(), 1, QStringLiteral("RAIVA"));
    // A UsuarioVacina row points at CodVacina 1, so the vaccine is in use.
    execSql(db(), QStringLiteral("insert into UsuarioVacina (CodUsuarioVacina, cdauxsan, nridedis, CodVacina, Ano) "
                                 "values (0, 5, 1000, 1, '2009')"));
    TfrmVacina screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actExcluir"));
    // The refusal is the only message, so no confirmation question comes before it, and RAIVA
    // stays.
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral(
                                     "A operação não pode ser realizada pois esta vacina já foi aplicada a funcionários!")});
    EXPECT_EQ(names(db()), QStringList{QStringLiteral("RAIVA")});
}

TEST_F(Vacina, NovoAtualizarAndClosingDropAPendingChangeWithoutAsking)
{
    insertVacina(db(), 1, QStringLiteral("RAIVA"));
    {
        TfrmVacina screen;
        show(screen);
        clickAction(&screen, QStringLiteral("actAlterar"));
        typeText(child<vetra::ui::DbEdit>(&screen, QStringLiteral("dbeNome")), QStringLiteral("X"));
        // Novo with a pending change switches to Insert without asking, and Atualizar then drops
        // the new row back to Browse.
        clickAction(&screen, QStringLiteral("actNovo"));
        EXPECT_EQ(screen.qryPrincipal().state(), vetra::db::Query::State::Insert);
        clickAction(&screen, QStringLiteral("actAtualizar"));
        EXPECT_EQ(screen.qryPrincipal().state(), vetra::db::Query::State::Browse);
        clickAction(&screen, QStringLiteral("actAlterar"));
        typeText(child<vetra::ui::DbEdit>(&screen, QStringLiteral("dbeNome")), QStringLiteral("Y"));
        // Fechar with a typed change closes without a question and without saving.
        clickAction(&screen, QStringLiteral("actFechar"));
        EXPECT_FALSE(screen.isVisible());
    }
    EXPECT_TRUE(recorder->entries().isEmpty());
    EXPECT_EQ(names(db()), QStringList{QStringLiteral("RAIVA")});
}

TEST_F(Vacina, GroupRightsOfNaoDisableNovoAlterarExcluir)
{
    insertVacina(db(), 1, QStringLiteral("RAIVA"));
    vetra::test::insertGroup(db(), 3, QStringLiteral("DISTRITO"));
    vetra::test::insertGroup(db(), 4, QStringLiteral("SEM LINHA"));
    // Group 3 gets NAO, SIM, NAO, and group 4 has no rights row. Group 3 loses Novo and Excluir,
    // while group 4, with no row, keeps all three.
    vetra::test::insertRights(db(), 3, TfrmVacina::formTag, QStringLiteral("NAO"), QStringLiteral("SIM"), QStringLiteral("NAO"));
    struct Case
    {
        const char *group;
        bool novo, alterar, excluir;
    };
    for (const Case &c : {Case{"3", false, true, false}, Case{"4", true, true, true}}) {
        SCOPED_TRACE(c.group);
        // The group is set in the session before each screen is built; Atualizar stays enabled
        // whatever the rights.
        vetra::framework::session().vCodUsuarioGrupo = QString::fromLatin1(c.group);
        TfrmVacina screen;
        show(screen);
        EXPECT_EQ(vetra::test::actionEnabled(&screen, QStringLiteral("actNovo")), c.novo);
        EXPECT_EQ(vetra::test::actionEnabled(&screen, QStringLiteral("actAlterar")), c.alterar);
        EXPECT_EQ(vetra::test::actionEnabled(&screen, QStringLiteral("actExcluir")), c.excluir);
        EXPECT_TRUE(vetra::test::actionEnabled(&screen, QStringLiteral("actAtualizar")));
    }
}

TEST_F(Vacina, TheMenuOpensItByItsClassName)
{
    // A fresh registry with the shell screens registered, from which the screen is opened by its
    // class name string.
    vetra::framework::ScreenRegistry registry;
    vetra::shell::registerShellScreens(registry);
    bool opened = false;
    // The callback records whether the modal window is a TfrmVacina and rejects it when it is a
    // dialog, so open can return. If no modal appears in time, the failure callback runs.
    vetra::test::whenModalShown([&](QWidget *modal) {
        opened = qobject_cast<TfrmVacina *>(modal) != nullptr;
        if (auto *d = qobject_cast<QDialog *>(modal))
            d->reject();
    }, 5000, [] { ADD_FAILURE() << "no screen appeared"; });
    EXPECT_TRUE(registry.open("TfrmVacina", nullptr));
    EXPECT_TRUE(opened);
}

} // namespace
