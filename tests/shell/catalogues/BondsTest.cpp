// The employment bond and job position registers, their searches and reports, and the accent
// removal both apply to typed text.

#include "BondsFixture.h"

#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "framework/Accents.h"
#include "framework/ScreenRegistry.h"
#include "shell/ShellScreens.h"
#include "shell/catalogues/TfrmEmpresa.h"
#include "framework/TfrmInformacoesRegistro.h"
#include "shell/catalogues/TfrmUsuarioCargo.h"
#include "shell/catalogues/TfrmUsuarioCargoConsulta.h"
#include "shell/catalogues/TfrmUsuarioCargoRelGeral.h"
#include "shell/catalogues/TfrmUsuarioVinculo.h"
#include "shell/catalogues/TfrmUsuarioVinculoConsulta.h"
#include "shell/catalogues/TfrmUsuarioVinculoRelGeral.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

using vetra::framework::CatalogueScreen;
using vetra::framework::CatalogueSearch;
using vetra::test::child;
using vetra::test::clickAction;
using vetra::test::execSql;
using vetra::test::rowsOf;
using vetra::test::scalar;
using vetra::test::showScreen;
using vetra::test::typeText;
using Kind = vetra::ui::MessageService::Kind;
using State = vetra::db::Query::State;

namespace {

// The two registers differ only in names.
struct Register
{
    // Label for the register, used only in failure traces and as the screenshot file name
    // ("vinculo" or "cargo").
    const char *name;
    // Builds a fresh register screen. Each test owns it through the unique_ptr, so it is destroyed
    // when the test body or loop pass ends.
    std::function<std::unique_ptr<CatalogueScreen>()> make;
    // Builds the register's search dialog over the given screen. The screen is passed twice: once
    // as the register whose rows the search replaces, and once as the dialog's parent.
    std::function<std::unique_ptr<CatalogueSearch>(CatalogueScreen &)> search;
    // Table and column names are spliced into the SQL text with arg(), so they must be exact
    // identifiers. Their case differs between the registers, as with "descricao" and "Descricao".
    QString table;
    // Code column: codes() sorts by it, and the code edit and the delete question show it.
    QString key;
    QString description;
    QString second; // the field after Descrição
    QString staffColumn;
    // Object name of the code edit on the screen. Tests read it to see which code a new or chosen
    // row got.
    const char *codeEdit;
    // Object name of the edit bound to the second column. Enter in the description must move the
    // focus here.
    const char *secondEdit;
};

// Built once on the first call, as a function-local static. The order is relied on: index 0 is the
// bond register and index 1 the position register, and several tests pick them or pair them with
// their cases by index.
const QList<Register> &registers()
{
    static const QList<Register> list{
        {"vinculo", [] { return std::make_unique<TfrmUsuarioVinculo>(); },
         [](CatalogueScreen &s) { return std::make_unique<TfrmUsuarioVinculoConsulta>(s, &s); },
         QStringLiteral("vinculo"), QStringLiteral("CodVinculo"), QStringLiteral("descricao"),
         QStringLiteral("observacao"), QStringLiteral("Vinculo"), "dbeCodVinculo", "dbeObservacao"},
        {"cargo", [] { return std::make_unique<TfrmUsuarioCargo>(); },
         [](CatalogueScreen &s) { return std::make_unique<TfrmUsuarioCargoConsulta>(s, &s); },
         QStringLiteral("cargo"), QStringLiteral("CodCargo"), QStringLiteral("Descricao"),
         QStringLiteral("CodigoCargo"), QStringLiteral("Cargo"), "dbeCodCargo", "dbeCodigoCargo"},
    };
    return list;
}

// Fills only the code, the description and the second column, leaving every other column to the
// table's default. The values go in as named binds, so only the column names are part of the SQL
// text.
void insertRow(vetra::db::Database &db, const Register &r, int code, const QString &description,
               const QString &second = {})
{
    execSql(db,
            QStringLiteral("insert into %1 (%2, %3, %4) values (:c, :d, :s)").arg(r.table, r.key, r.description, r.second),
            {{QStringLiteral("c"), code}, {QStringLiteral("d"), description}, {QStringLiteral("s"), second}});
}

// Codes straight from the table, in ascending order and independent of the screen. For example,
// after deleting code 3 from {1, 2, 3} it returns {1, 2}; an empty table gives an empty list.
QList<int> codes(vetra::db::Database &db, const Register &r)
{
    QList<int> result;
    for (const QVariantList &row : rowsOf(db, QStringLiteral("select %1 from %2 order by %1").arg(r.key, r.table)))
        result << row.value(0).toInt();
    return result;
}

// Codes the screen's query currently holds, read from column 0, so that column must be the code.
// The list is sorted, so the order the screen uses does not matter to the comparison.
QList<int> listed(vetra::db::Query &q)
{
    QList<int> result;
    for (int r = 0; r < q.recordCount(); ++r)
        result << q.value(r, 0).toInt();
    std::sort(result.begin(), result.end());
    return result;
}

vetra::ui::DbEdit *edit(QWidget *screen, const QString &name)
{
    return child<vetra::ui::DbEdit>(screen, name);
}

vetra::ui::DbEdit *descricao(QWidget *screen)
{
    return edit(screen, QStringLiteral("dbeDescricao"));
}

// Renders the first toolbar found as its action texts joined by spaces, with each separator as
// "|", e.g. "Novo ... Atualizar | Gravar Cancelar | ...".
QString toolBarText(QWidget *screen)
{
    QStringList bar;
    for (QAction *a : screen->findChild<QToolBar *>()->actions())
        bar << (a->isSeparator() ? QStringLiteral("|") : a->text());
    return bar.join(QLatin1Char(' '));
}

// Only the fourteen listed lowercase letters and their uppercase forms are replaced. Other
// accented letters, digits, punctuation and the empty string come back unchanged.
TEST(RetiraAcentos, ReplacesTheListedLettersOnly)
{
    struct Case
    {
        const char *in;
        const char *out;
    };
    const Case cases[] = {
        {"àâêôûãõáéíóúçü", "aaeouaoaeioucu"},
        {"ÀÂÊÔÛÃÕÁÉÍÓÚÇÜ", "AAEOUAOAEIOUCU"},
        {"Técnico útil", "Tecnico util"},
        {"AÇÃO SANITÁRIA", "ACAO SANITARIA"},
        {"è ì ò ù ñ ä È Ñ Ä", "è ì ò ù ñ ä È Ñ Ä"}, // not in the list
        {"abc 123 -/.", "abc 123 -/."},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vetra::framework::RetiraAcentos(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// Parameterised fixture: INSTANTIATE_TEST_SUITE_P below runs each of its tests once per database
// engine.
class BondsScreen : public vetra::test::StaffDbTest
{
};

// The new code is the highest existing code plus one. An empty table gives 1, and {1, 2, 5} gives
// 6, so the gap at 3 and 4 stays unused.
TEST_P(BondsScreen, NewRowTakesHighestCodePlusOneWithTheWorkstationDate)
{
    struct Case
    {
        QList<int> existing;
        int expected;
    };
    for (const Register &r : registers()) {
        // Gaps are not reused.
        for (const Case &c : {Case{{}, 1}, Case{{1, 2, 5}, 6}}) {
            SCOPED_TRACE(std::string(r.name) + " " + std::to_string(c.expected));
            // Each case starts from only its own rows, so the expected code depends on nothing but
            // Case::existing.
            execSql(db(), QStringLiteral("delete from ") + r.table);
            for (int code : c.existing)
                insertRow(db(), r, code, QStringLiteral("R%1").arg(code));
            // Cleared so that only the messages of this save are compared below.
            recorder->clear();

            auto screen = r.make();
            showScreen(*screen);
            clickAction(screen.get(), QStringLiteral("actNovo"));
            // Novo must leave the focus in the description, ready for typing.
            EXPECT_EQ(QApplication::focusWidget(), descricao(screen.get()));
            typeText(descricao(screen.get()), QStringLiteral("Efetivo"));
            clickAction(screen.get(), QStringLiteral("actGravar"));

            // Only Info messages are compared, and exactly one success message is expected.
            EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QStringLiteral("Operação realizada com sucesso!")});
            const auto rows = rowsOf(db(),
                                     QStringLiteral("select %1, InseridoPor, InseridoEm, ModificadoEm from %2 where %3 = :c")
                                         .arg(r.description, r.table, r.key),
                                     {{QStringLiteral("c"), c.expected}});
            ASSERT_EQ(rows.size(), 1);
            EXPECT_EQ(rows[0][0].toString(), QStringLiteral("Efetivo")); // typed case kept
            // The inserter is stored as 77 and the insert date as the workstation's midnight. The
            // modification date stays null on an insert.
            EXPECT_EQ(rows[0][1].toInt(), 77);
            EXPECT_EQ(rows[0][2].toDateTime(), vetra::test::workstationMidnight());
            EXPECT_TRUE(rows[0][3].isNull());
            EXPECT_EQ(edit(screen.get(), QString::fromLatin1(r.codeEdit))->text(), QString::number(c.expected));
            EXPECT_EQ(screen->qryPrincipal().recordCount(), 1); // reopened empty for the new row
            // The save must not leave a transaction open on either engine.
            EXPECT_FALSE(db().inTransaction());
        }
    }
}

// Runs once declining and once confirming. Only the Yes pass may change the stored row and its
// modifier columns.
TEST_P(BondsScreen, AChangeIsSavedOnlyAfterYesAndWithoutAMessage)
{
    for (const Register &r : registers()) {
        for (QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
            const bool yes = answer == QMessageBox::Yes;
            SCOPED_TRACE(std::string(r.name) + (yes ? " yes" : " no"));
            execSql(db(), QStringLiteral("delete from ") + r.table);
            insertRow(db(), r, 1, QStringLiteral("MUNICIPAL"));
            recorder->clear();

            auto screen = r.make();
            showScreen(*screen);
            clickAction(screen.get(), QStringLiteral("actAlterar"));
            // Moves the cursor to the end without selecting, so the typed text is appended:
            // "MUNICIPAL" + " CEDIDO" gives "MUNICIPAL CEDIDO".
            descricao(screen.get())->end(false);
            typeText(descricao(screen.get()), QStringLiteral(" CEDIDO"));
            // Queued before Gravar so that the confirmation question receives it.
            recorder->answer(answer);
            clickAction(screen.get(), QStringLiteral("actGravar"));

            // The question is the only message for both answers: a confirmed change, unlike a new
            // row, reports no success.
            EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Confirma a alteração deste registro?")});
            const auto rows = rowsOf(db(), QStringLiteral("select %1, ModificadoPor, ModificadoEm from %2").arg(r.description, r.table));
            ASSERT_EQ(rows.size(), 1);
            EXPECT_EQ(rows[0][0].toString(), yes ? QStringLiteral("MUNICIPAL CEDIDO") : QStringLiteral("MUNICIPAL"));
            // ModificadoPor is filled only when the change was confirmed, and it stays null after
            // No.
            EXPECT_EQ(rows[0][1].isNull(), !yes);
            if (yes) {
                EXPECT_EQ(rows[0][1].toInt(), 77);
                EXPECT_EQ(rows[0][2].toDateTime(), vetra::test::workstationMidnight());
            }
            // Both answers end in Browse. After No the typed text is dropped and the edit shows
            // the stored value again.
            EXPECT_EQ(screen->qryPrincipal().state(), State::Browse);
            EXPECT_EQ(descricao(screen.get())->text(), rows[0][0].toString());
        }
    }
}

TEST_P(BondsScreen, SearchesMatchByFieldAndWayAndBindTheText)
{
    struct Case
    {
        // Index into cbxCampo. 0 and 1 exist on both searches; 2 and 3 exist on the position
        // search only.
        int field;
        int match; // Qualquer parte, Campo Inteiro, Inicio
        const char *text;
        QList<int> expected;
    };
    // Shared by both registers: "Por Código" and "Por Descrição".
    const Case shared[] = {
        {0, 0, "1", {1, 12, 21}},
        {0, 1, " 12 ", {12}},
        {0, 2, "2", {2, 21}},
        {1, 0, "cipal", {1, 12}},
        {1, 1, "municipal", {1}},
        {1, 2, "est", {2}},
        {1, 1, "d'agua %", {21}},
        {1, 0, "' or 1=1 --", {}},
    };
    // Positions only: "Por Código do Cargo" and "Por Atribuição".
    const Case positions[] = {
        {2, 0, "-1", {1, 12}},
        {2, 1, "cbo-1%", {}}, // a typed % is only text
        {2, 1, "cbo-12", {12}},
        {2, 2, "cbo-2", {2}},
        {3, 0, "vacina", {12}},
        {3, 1, "VACINAR CAES", {12}},
    };
    for (const Register &r : registers()) {
        // The position register is recognised by its table name. Only it has the Atribuicao column
        // and the two extra search fields.
        const bool cargo = r.table == QLatin1String("cargo");
        execSql(db(), QStringLiteral("delete from ") + r.table);
        // Worked matches on code 1, 2, 12 and 21: any part of "1" gives 1, 12, 21; start "2" gives
        // 2, 21; whole field " 12 " gives only 12, so surrounding spaces are ignored.
        insertRow(db(), r, 1, QStringLiteral("MUNICIPAL"), QStringLiteral("CBO-11"));
        insertRow(db(), r, 2, QStringLiteral("ESTADUAL"), QStringLiteral("CBO-2"));
        insertRow(db(), r, 12, QStringLiteral("MUNICIPAL CEDIDO"), QStringLiteral("CBO-12"));
        // A quote and a % inside the data. The whole-field search "d'agua %" finds this row, so
        // both characters are matched as plain text, and the injection text "' or 1=1 --" finds
        // nothing.
        insertRow(db(), r, 21, QStringLiteral("D'AGUA %"), QStringLiteral("X"));
        if (cargo)
            execSql(db(), QStringLiteral("update cargo set Atribuicao = 'VACINAR CAES' where CodCargo = 12"));

        auto screen = r.make();
        showScreen(*screen);
        // The search is shown without being run modally, so the loop below can drive its controls
        // directly.
        auto search = r.search(*screen);
        showScreen(*search);
        // Both registers run the shared cases, and the position register also runs the four-field
        // cases.
        QList<Case> cases(std::begin(shared), std::end(shared));
        if (cargo)
            cases.append(QList<Case>(std::begin(positions), std::end(positions)));
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(r.name) + " " + std::to_string(c.field) + "/" + std::to_string(c.match) + " " + c.text);
            // Field, way and text are all set before Localizar, because each case may change any
            // of them.
            search->cbxCampo->setCurrentIndex(c.field);
            search->cbxCoincidir->setCurrentIndex(c.match);
            search->edtTexto->setText(QString::fromUtf8(c.text));
            QTest::mouseClick(search->bmpLocalizar, Qt::LeftButton);
            // Each search replaces the screen's rows. For example, field 2 any part "-1" matches
            // CBO-11 and CBO-12, giving {1, 12}.
            EXPECT_EQ(listed(screen->qryPrincipal()), c.expected);
        }
        // No search, including those that find nothing, may show a message.
        EXPECT_TRUE(recorder->entries().isEmpty());
    }
}

// One instantiation per engine from allEngines(), each named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, BondsScreen, vetra::test::allEngines(), vetra::test::engineName);

// SQLite-only fixture for behaviour that does not depend on the engine.
class Bonds : public vetra::test::StaffSqliteTest
{
};

TEST_F(Bonds, OpensWithEveryRowCaptionToolBarAndHelp)
{
    struct Case
    {
        const char *name;
        const char *caption;
        const char *toolBar;
    };
    // Indexed in step with registers(): entry 0 holds the bond caption and toolbar, entry 1 the
    // position ones.
    const Case cases[] = {
        {"vinculo", "Vinculo  - Usuário : SUPERVISOR ",
         "Novo Deletar Altear Atualizar | Gravar Cancelar | Consultar Imprimir Ajuda Sair"},
        {"cargo", "Cadastro de Cargos  - Usuário Logado : SUPERVISOR ",
         "Novo Alterar Deletar Atualizar | Gravar Cancelar | Consultar Imprimir Ajuda Sair"},
    };
    for (int i = 0; i < registers().size(); ++i) {
        const Register &r = registers()[i];
        SCOPED_TRACE(r.name);
        // Code 2 is inserted before code 1, yet the screen must open on code 1, which shows it
        // orders by code and not by insertion.
        insertRow(db(), r, 2, QStringLiteral("ESTADUAL"));
        insertRow(db(), r, 1, QStringLiteral("MUNICIPAL"));
        recorder->clear();
        auto screen = r.make();
        showScreen(*screen);
        vetra::test::saveScreenshot(screen.get(), QString::fromLatin1(r.name));
        EXPECT_EQ(screen->windowTitle(), QString::fromUtf8(cases[i].caption));
        EXPECT_EQ(toolBarText(screen.get()), QString::fromUtf8(cases[i].toolBar));
        // Both status panels come from the fixture's unit and survey data, not from the register.
        EXPECT_EQ(screen->statusPanel(0), QStringLiteral("0000 - NEBU CENTRAL / CCZ"));
        EXPECT_EQ(screen->statusPanel(1), QStringLiteral("Inquerito:12 - INQUÉRITO 2024"));
        EXPECT_EQ(screen->pageControl()->tabText(0), QStringLiteral("Principal"));
        EXPECT_EQ(screen->qryPrincipal().recordCount(), 2);
        EXPECT_EQ(edit(screen.get(), QString::fromLatin1(r.codeEdit))->text(), QStringLiteral("1"));
        // The code edit is read-only because the code is always computed on save.
        EXPECT_TRUE(edit(screen.get(), QString::fromLatin1(r.codeEdit))->isReadOnly());

        // Ajuda shows exactly one message, "Em construção!", offering only a No button.
        clickAction(screen.get(), QStringLiteral("actAjuda"));
        ASSERT_EQ(recorder->entries().size(), 1);
        EXPECT_EQ(recorder->entries()[0].text, QStringLiteral("Em construção!"));
        EXPECT_EQ(recorder->entries()[0].buttons, QMessageBox::StandardButtons(QMessageBox::No));
    }
}

TEST_F(Bonds, EnterRemovesAccentsFromEveryEditThenMovesTheFocus)
{
    for (const Register &r : registers()) {
        SCOPED_TRACE(r.name);
        auto screen = r.make();
        showScreen(*screen);
        clickAction(screen.get(), QStringLiteral("actNovo"));
        vetra::ui::DbEdit *second = edit(screen.get(), QString::fromLatin1(r.secondEdit));
        // Enter in the description strips its accents ("Técnico útil" becomes "Tecnico util") and
        // moves the focus to the second edit.
        typeText(descricao(screen.get()), QStringLiteral("Técnico útil"));
        QTest::keyClick(descricao(screen.get()), Qt::Key_Return);
        EXPECT_EQ(descricao(screen.get())->text(), QStringLiteral("Tecnico util"));
        EXPECT_EQ(QApplication::focusWidget(), second);

        // Every edit, not only the one Enter was pressed in.
        typeText(second, QStringLiteral("AÇÃO ñ"));
        descricao(screen.get())->setFocus();
        // Moves the cursor to the end so that " é" is appended rather than inserted at the front.
        vetra::test::press(Qt::Key_End);
        typeText(descricao(screen.get()), QStringLiteral(" é"));
        // The keypad Enter key behaves like Return. It strips both edits, giving "ACAO ñ" and
        // "Tecnico util e".
        QTest::keyClick(descricao(screen.get()), Qt::Key_Enter);
        EXPECT_EQ(second->text(), QStringLiteral("ACAO ñ"));
        EXPECT_EQ(descricao(screen.get())->text(), QStringLiteral("Tecnico util e"));
        EXPECT_EQ(screen->qryPrincipal().state(), State::Insert); // Enter never saves

        // The stripped texts are what gets stored, including the untouched "ñ".
        clickAction(screen.get(), QStringLiteral("actGravar"));
        const auto rows = rowsOf(db(), QStringLiteral("select %1, %2 from %3").arg(r.description, r.second, r.table));
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0][0].toString(), QStringLiteral("Tecnico util e"));
        EXPECT_EQ(rows[0][1].toString(), QStringLiteral("ACAO ñ"));
    }
}

TEST_F(Bonds, FocusEnteringPagePrincipalSavesThePendingRowAndStartsANewOne)
{
    for (const Register &r : registers()) {
        SCOPED_TRACE(r.name);
        recorder->clear();
        auto screen = r.make();
        showScreen(*screen);
        QTabBar *tabs = screen->pageControl()->tabBar();
        vetra::ui::DbEdit *second = edit(screen.get(), QString::fromLatin1(r.secondEdit));

        // A blank description keeps the row as it is.
        clickAction(screen.get(), QStringLiteral("actNovo"));
        // The tab bar takes the focus and the second edit then receives it by Tab, which counts as
        // entering the page. With a blank description nothing is stored.
        tabs->setFocus(Qt::MouseFocusReason);
        second->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        EXPECT_TRUE(codes(db(), r).isEmpty());

        typeText(descricao(screen.get()), QStringLiteral("EFETIVO"));
        // Moves inside the page do not count.
        second->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        EXPECT_TRUE(codes(db(), r).isEmpty());

        // Entering the page from the tab bar again, now with a description, stores the row as code
        // 1, reports success and starts a new empty insert.
        tabs->setFocus(Qt::MouseFocusReason);
        descricao(screen.get())->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        EXPECT_EQ(codes(db(), r), QList<int>{1});
        // One success message only: the earlier blank entry recorded nothing.
        EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Operação realizada com sucesso!")});
        EXPECT_EQ(screen->qryPrincipal().state(), State::Insert);
        EXPECT_TRUE(descricao(screen.get())->text().isEmpty());

        // Alterar moves the focus into the page itself: that is no entry by the user.
        clickAction(screen.get(), QStringLiteral("actCancelar"));
        // The tab bar holds the focus again, so Alterar's own focus move into the page would look
        // like an entry if it counted.
        tabs->setFocus(Qt::MouseFocusReason);
        recorder->clear();
        clickAction(screen.get(), QStringLiteral("actAlterar"));
        QCoreApplication::processEvents();
        EXPECT_EQ(screen->qryPrincipal().state(), State::Edit);
        // No message means Alterar's focus move saved nothing. The screen is in Edit, not a new
        // Insert.
        EXPECT_TRUE(recorder->entries().isEmpty());
    }
}

TEST_F(Bonds, DeleteAsksByCodeThenReloadsAndTheHighestCodeComesBack)
{
    for (const Register &r : registers()) {
        SCOPED_TRACE(r.name);
        for (int code : {1, 2, 3})
            insertRow(db(), r, code, QStringLiteral("R%1").arg(code));
        recorder->clear();
        auto screen = r.make();
        showScreen(*screen);
        // Selects code 3, the last row in code order, which the delete question must name.
        screen->qryPrincipal().last();
        // Compared character for character, including the double space and the trailing space.
        const QString question = QStringLiteral("O registro nº 3, será excluido definitivamente!  Deseja continuar? ");

        recorder->answer(QMessageBox::No);
        clickAction(screen.get(), QStringLiteral("actExcluir"));
        EXPECT_EQ(recorder->texts(), QStringList{question});
        // After No, all three rows are still in the table.
        EXPECT_EQ(codes(db(), r), (QList<int>{1, 2, 3}));

        // Row 3 is selected again before the second, confirmed delete.
        screen->qryPrincipal().last();
        recorder->answer(QMessageBox::Yes);
        clickAction(screen.get(), QStringLiteral("actExcluir"));
        EXPECT_EQ(codes(db(), r), (QList<int>{1, 2}));
        // The screen reloads after a delete, holding the two remaining rows.
        EXPECT_EQ(screen->qryPrincipal().recordCount(), 2);

        // The new row gets 2 + 1 = 3: once the highest code is deleted, that code is given out
        // again.
        clickAction(screen.get(), QStringLiteral("actNovo"));
        typeText(descricao(screen.get()), QStringLiteral("R3"));
        clickAction(screen.get(), QStringLiteral("actGravar"));
        EXPECT_EQ(codes(db(), r), (QList<int>{1, 2, 3}));
    }
}

TEST_F(Bonds, NovoAlterarAndClosingDropAPendingChangeWithoutAsking)
{
    for (const Register &r : registers()) {
        SCOPED_TRACE(r.name);
        insertRow(db(), r, 1, QStringLiteral("MUNICIPAL"));
        {
            // Scoped so that the screen is closed and destroyed before the message and table
            // checks below.
            auto screen = r.make();
            showScreen(*screen);
            clickAction(screen.get(), QStringLiteral("actAlterar"));
            typeText(descricao(screen.get()), QStringLiteral("X"));
            // Novo during an unsaved change switches to Insert without asking and without storing
            // "X".
            clickAction(screen.get(), QStringLiteral("actNovo"));
            EXPECT_EQ(screen->qryPrincipal().state(), State::Insert);
            typeText(descricao(screen.get()), QStringLiteral("Y"));
            // Atualizar drops the pending new row and reloads the single stored row.
            clickAction(screen.get(), QStringLiteral("actAtualizar"));
            EXPECT_EQ(screen->qryPrincipal().recordCount(), 1);
            clickAction(screen.get(), QStringLiteral("actAlterar"));
            typeText(descricao(screen.get()), QStringLiteral("Z"));
            // Fechar closes the screen with a change still pending, again without asking.
            clickAction(screen.get(), QStringLiteral("actFechar"));
            EXPECT_FALSE(screen->isVisible());
        }
        EXPECT_TRUE(recorder->entries().isEmpty());
        // None of the three typed changes reached the table.
        EXPECT_EQ(scalar(db(), QStringLiteral("select %1 from %2").arg(r.description, r.table)).toString(),
                  QStringLiteral("MUNICIPAL"));
        // Empties the table so that later tests in this run start clean.
        execSql(db(), QStringLiteral("delete from ") + r.table);
    }
}

TEST_F(Bonds, ConsultarLeavesTheRegisterOnTheRowChosenInTheSearch)
{
    for (const Register &r : registers()) {
        SCOPED_TRACE(r.name);
        for (int code : {1, 2, 3})
            insertRow(db(), r, code, QStringLiteral("R%1").arg(code));
        auto screen = r.make();
        showScreen(*screen);
        bool seen = false;
        // The first callback runs on the modal the next action opens. The second callback reports
        // a failure when no modal appears.
        vetra::test::whenModalShown([&](QWidget *modal) {
            auto *search = qobject_cast<CatalogueSearch *>(modal);
            ASSERT_NE(search, nullptr);
            seen = true;
            // Selects the third grid row, code 3 of the three rows, then confirms with OK.
            search->dbgConsulta->setCurrentIndex(search->dbgConsulta->model()->index(2, 0));
            QTest::mouseClick(search->bitOk, Qt::LeftButton);
        }, [] { ADD_FAILURE() << "no search appeared"; });
        clickAction(screen.get(), QStringLiteral("actConsultar"));
        EXPECT_TRUE(seen);
        // After the search closes, the register shows the chosen row: code 3, description R3.
        EXPECT_EQ(edit(screen.get(), QString::fromLatin1(r.codeEdit))->text(), QStringLiteral("3"));
        EXPECT_EQ(descricao(screen.get())->text(), QStringLiteral("R3"));
        execSql(db(), QStringLiteral("delete from ") + r.table);
    }
}

TEST_F(Bonds, ThePositionSearchRemovesAccentsOnEnterAndTheBondSearchDoesNot)
{
    const Register &vinculo = registers()[0];
    const Register &cargo = registers()[1];
    struct Case
    {
        const Register &r;
        QString expected;
    };
    // The bond search must keep the accents of the typed text, while the position search removes
    // them.
    for (const Case &c : {Case{vinculo, QStringLiteral("atribuição")}, Case{cargo, QStringLiteral("atribuicao")}}) {
        SCOPED_TRACE(c.r.name);
        auto screen = c.r.make();
        showScreen(*screen);
        QString text;
        bool movedOn = false;
        vetra::test::whenModalShown([&](QWidget *modal) {
            auto *search = qobject_cast<CatalogueSearch *>(modal);
            ASSERT_NE(search, nullptr);
            // The register's own activation may still be on its way: let it pass first.
            QCoreApplication::processEvents();
            // The search is activated and the test waits until it is the active window, so that
            // the keystrokes reach its text edit.
            search->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(search));
            search->edtTexto->setFocus();
            typeText(search->edtTexto, QStringLiteral("atribuição"));
            QTest::keyClick(search->edtTexto, Qt::Key_Return);
            text = search->edtTexto->text();
            // In both searches, Enter moves the focus from the text to the way-of-matching combo.
            movedOn = QApplication::focusWidget() == search->cbxCoincidir;
        }, [] { ADD_FAILURE() << "no search appeared"; });
        clickAction(screen.get(), QStringLiteral("actConsultar"));
        EXPECT_EQ(text, c.expected);
        EXPECT_TRUE(movedOn);
    }
}

TEST_F(Bonds, RecordInformationOfTheBond)
{
    const Register &r = registers()[0];
    TfrmUsuarioVinculo screen;
    showScreen(screen);
    // With no rows, the action shows "Não há registro!" instead of the dialog.
    screen.actInformacoes()->trigger();
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Não há registro!")});

    // The inserted row has an inserter, an insert date and a modifier, but ModificadoEm is left
    // null, so the last label must be empty.
    execSql(db(), QStringLiteral("insert into vinculo (CodVinculo, descricao, InseridoPor, InseridoEm, ModificadoPor) "
                                 "values (1, 'MUNICIPAL', 77, :em, 78)"),
            {{QStringLiteral("em"), QDateTime(QDate(2024, 3, 5), QTime(0, 0))}});
    // Puts the screen into Insert. The information action must drop that pending row before
    // showing the stored one.
    clickAction(&screen, QStringLiteral("actNovo"));
    QStringList labels;
    vetra::test::whenModalShown([&](QWidget *modal) {
        auto *info = qobject_cast<TfrmInformacoesRegistro *>(modal);
        ASSERT_NE(info, nullptr);
        labels << info->lblInseridoPor->text() << info->lblInseridoEm->text() << info->lblModificadoPor->text()
               << info->lblModificadoEm->text();
    }, [] { ADD_FAILURE() << "no dialog appeared"; });
    screen.actInformacoes()->trigger();
    // The pending new row was dropped and the rows reopened.
    EXPECT_EQ(labels, (QStringList{QStringLiteral("77"), QStringLiteral("05/03/2024 00:00:00"), QStringLiteral("78"), QString()}));
    EXPECT_EQ(screen.qryPrincipal().state(), State::Browse);
    // Dropping the pending row added nothing to the table.
    EXPECT_EQ(codes(db(), r), QList<int>{1});

    // The pop-up menu offers it first.
    auto *menu = screen.findChild<QMenu *>(QStringLiteral("PopupMenu1"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions().value(0)->text(), QStringLiteral("&Informações do Registro"));
}

TEST_F(Bonds, GeneralReportsListEveryRowUnderTheStandardHeader)
{
    execSql(db(), QStringLiteral("insert into vinculo (CodVinculo, descricao, observacao) values "
                                 "(2, 'ESTADUAL', 'CEDIDO AO MUNICÍPIO'), (1, 'MUNICIPAL', NULL)"));
    execSql(db(), QStringLiteral("insert into cargo (CodCargo, Descricao, CodigoCargo, Atribuicao) values "
                                 "(1, 'AGENTE DE ZOONOSES', 'CBO-5151', 'VACINAÇÃO E CAPTURA')"));
    // The printed date comes from the server clock, so the expected text is read the same way.
    const QString today = db().serverNow().date().toString(QStringLiteral("dd/MM/yyyy"));
    struct Case
    {
        const char *name;
        std::function<vetra::report::PageModel()> build;
        QStringList expected;
    };
    const Case cases[] = {
        {"vinculo", [] { return TfrmUsuarioVinculoRelGeral().build(); },
         {QStringLiteral("Relatório Geral de Vínculo"), QStringLiteral("VinculoGeral"), QStringLiteral("Código"),
          QStringLiteral("Descricao"), QStringLiteral("Observacao"), QStringLiteral("MUNICIPAL"),
          QStringLiteral("CEDIDO AO MUNICÍPIO")}},
        {"cargo", [] { return TfrmUsuarioCargoRelGeral().build(); },
         {QStringLiteral("Relatório Geral de Cargo"), QStringLiteral("VinculoGeral"), QStringLiteral("Descrição do Cargo"),
          QStringLiteral("Cód. Cargo"), QStringLiteral("Atribuições"), QStringLiteral("AGENTE DE ZOONOSES"),
          QStringLiteral("CBO-5151"), QStringLiteral("VACINAÇÃO E CAPTURA")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const vetra::report::PageModel model = c.build();
        // Each report with this data fits on one page.
        ASSERT_EQ(model.pageCount(), 1);
        const QString pdf = vetra::test::pdfText(model);
        // Each report also carries the standard header texts, the page number and today's date.
        for (const QString &text : c.expected + QStringList{QStringLiteral("Vetra - Zelmora"), QStringLiteral("KIRVANTE"),
                                                             QStringLiteral("Pag.: 1"), today})
            EXPECT_TRUE(pdf.contains(text)) << text.toStdString();
    }
    // One line per bond, in code order.
    const QString page = TfrmUsuarioVinculoRelGeral().build().pageText(0);
    // "1 MUNICIPAL" must precede "2 ESTADUAL ...", which shows the rows are listed in code order.
    EXPECT_LT(page.indexOf(QStringLiteral("1 MUNICIPAL")), page.indexOf(QStringLiteral("2 ESTADUAL CEDIDO AO MUNICÍPIO")));
    // Needed with the check above: a missing line gives indexOf -1, which would pass the less-than
    // check on its own.
    EXPECT_GE(page.indexOf(QStringLiteral("1 MUNICIPAL")), 0);
}

TEST_F(Bonds, ImprimirPreviewsTheGeneralReport)
{
    for (const Register &r : registers()) {
        SCOPED_TRACE(r.name);
        insertRow(db(), r, 1, QStringLiteral("MUNICIPAL"));
        auto screen = r.make();
        showScreen(*screen);
        // previewedBy captures the report model instead of showing it. An empty optional means no
        // preview was opened.
        const auto model = vetra::test::previewedBy([&] { clickAction(screen.get(), QStringLiteral("actImprimir")); });
        ASSERT_TRUE(model.has_value());
        EXPECT_TRUE(model->pageText(0).contains(QStringLiteral("MUNICIPAL")));
        EXPECT_TRUE(model->pageText(0).contains(QStringLiteral("Relatório Geral de")));
    }
}

TEST_F(Bonds, TheRegistryOpensEachRegisterByItsClassName)
{
    // A fresh registry holding only the shell's screens.
    vetra::framework::ScreenRegistry registry;
    vetra::shell::registerShellScreens(registry);
    for (const char *name : {"TfrmUsuarioVinculo", "TfrmUsuarioCargo", "TfrmEmpresa"}) {
        SCOPED_TRACE(name);
        QString opened;
        vetra::test::whenModalShown([&](QWidget *modal) {
            opened = QString::fromLatin1(modal->metaObject()->className());
            // Dialogs are rejected so that open() returns; the class name is read before that.
            if (auto *d = qobject_cast<QDialog *>(modal))
                d->reject();
        }, [] { ADD_FAILURE() << "no screen appeared"; });
        // open() must succeed by class name and show a screen of exactly that class.
        EXPECT_TRUE(registry.open(QString::fromLatin1(name), nullptr));
        EXPECT_EQ(opened, QString::fromLatin1(name));
    }
}

} // namespace
