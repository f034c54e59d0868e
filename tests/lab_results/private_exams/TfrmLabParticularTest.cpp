// "010 - Laboratório Particular" through its widgets, on both engines: numbering (also against
// another workstation), the stored CNPJ, the question after every save, the state list and the
// delete that does nothing.

#include "support/ScreenTest.h"
#include "support/Workstations.h"

#include "lab_results/PrivateExamFixture.h"

#include "platform/db/Query.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "framework/BrazilianStates.h"
#include "lab_results/private_exams/TfrmLabParticular.h"

#include <QApplication>
#include <QMessageBox>

namespace {

using State = vetra::db::Query::State;
const QString kMoreLabsQuestion = QStringLiteral("Deseja continuar cadastrando mais laboratório?");
const QString kHighestLab = QStringLiteral("select max(CodLab) from LabParticular");

// Callback handed to HeldNumbering: it inserts one laboratory under the key it is given, and the
// fixed name keeps those rows apart from the one this screen saves.
void otherWorkstationsLab(vetra::db::Database &db, qint64 key)
{
    execSql(db, QStringLiteral("insert into LabParticular (CodLab, NomeLab) values (:k, 'OUTRA ESTAÇÃO')"),
            {{QStringLiteral("k"), key}});
}

// Screen tests for the laboratory register; the db() connection, recorder, show() and
// clickAction() come from ScreenDbTest, and each test runs once per engine.
class LabParticularScreen : public vetra::test::ScreenDbTest
{
protected:
    // Finds a data-bound edit on the screen by its object name, so each test can type into a field
    // the way a user would.
    vetra::ui::DbEdit *edit(TfrmLabParticular &s, const char *name) { return w<vetra::ui::DbEdit>(&s, name); }
    // Counts rows straight from the database, apart from the screen's query, so the two can be
    // compared after a save.
    int labs() { return scalar(db(), QStringLiteral("select count(*) from LabParticular")).toInt(); }
};

TEST_P(LabParticularScreen, ANewLaboratoryTakesTheHighestCodePlusOneAndItsCnpjDigits)
{
    // With an empty table the new code is 1; with codes 3 and 7 it is 7 + 1 = 8, not the row count
    // plus one (3), so gaps are not filled.
    struct Case
    {
        bool existing;
        int expected;
    };
    for (const Case &c : {Case{false, 1}, Case{true, 8}}) {
        SCOPED_TRACE(c.expected);
        // Emptied on every pass so each case numbers only from its own rows.
        execSql(db(), QStringLiteral("delete from LabParticular"));
        if (c.existing) {
            vetra::test::insertPrivateLab(db(), 3, QStringLiteral("LAB TRES"));
            vetra::test::insertPrivateLab(db(), 7, QStringLiteral("LAB SETE"));
        }
        // Cleared so the check on the recorder's texts sees only this case's question.
        recorder->clear();
        TfrmLabParticular screen;
        show(screen);
        EXPECT_EQ(screen.windowTitle(), QStringLiteral("010 - Laboratório Particular"));
        clickAction(&screen, QStringLiteral("actNovo"));
        EXPECT_EQ(screen.qryPrincipal().state(), State::Insert);
        // The new laboratory is typed over an empty list, so the query holds no rows while
        // inserting.
        EXPECT_EQ(screen.qryPrincipal().recordCount(), 0) << "the new laboratory is typed over an empty list";
        EXPECT_EQ(QApplication::focusWidget(), edit(screen, "dbeNome"));
        // Typed in lower case; the checks below expect it stored in upper case.
        typeText(edit(screen, "dbeNome"), QStringLiteral("laboratório vida"));
        // Typed with its mask; the stored value keeps the digits only, 12345678000190.
        typeText(edit(screen, "dbeCnpj"), QStringLiteral("12.345.678/0001-90"));
        typeText(edit(screen, "dbeLogradouro"), QStringLiteral("rua a"));
        typeText(edit(screen, "dbeNumLogr"), QStringLiteral("55"));
        typeText(edit(screen, "dbeCEP"), QStringLiteral("30110-010"));
        typeText(edit(screen, "dbeCidade"), QStringLiteral("belo horizonte"));
        w<vetra::ui::DbComboBox>(&screen, "dbcUF")->setCurrentText(QStringLiteral("SP"));
        // The answer is queued before the click because the question comes up during the save.
        recorder->answer(QMessageBox::No);
        clickAction(&screen, QStringLiteral("actGravar"));

        EXPECT_EQ(recorder->texts(), QStringList{kMoreLabsQuestion});
        const auto rows = rowsOf(db(),
                                 QStringLiteral("select NomeLab, CNPJ, desLogradouro, numLogr, cep, cidade, UF, "
                                                "InseridoPor from LabParticular where CodLab = :c"),
                                 {{QStringLiteral("c"), c.expected}});
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0][0].toString(), QStringLiteral("LABORATÓRIO VIDA"));
        EXPECT_EQ(rows[0][1].toString(), QStringLiteral("12345678000190"));
        EXPECT_EQ(rows[0][2].toString(), QStringLiteral("RUA A"));
        EXPECT_EQ(rows[0][3].toInt(), 55);
        EXPECT_EQ(rows[0][4].toString(), QStringLiteral("30110-010"));
        EXPECT_EQ(rows[0][5].toString(), QStringLiteral("BELO HORIZONTE"));
        EXPECT_EQ(rows[0][6].toString(), QStringLiteral("SP"));
        // InseridoPor stays null: the register writes no audit columns.
        EXPECT_TRUE(rows[0][7].isNull()) << "the register writes no audit columns";
        // No: every laboratory listed, browsing.
        EXPECT_EQ(screen.qryPrincipal().state(), State::Browse);
        // After No the query is reopened with every stored laboratory, so its count matches
        // labs().
        EXPECT_EQ(screen.qryPrincipal().recordCount(), labs());
        // The save must not leave a transaction open.
        EXPECT_FALSE(db().inTransaction());
    }
}

// Yes after a save with no field typed still stores the row under code 1, and the screen goes
// straight into a new insert with the focus on the name; the next save then takes code 2.
TEST_P(LabParticularScreen, YesStartsAnotherLaboratoryAndAnEmptyOneIsSaved)
{
    TfrmLabParticular screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actNovo"));
    recorder->answer(QMessageBox::Yes);
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(recorder->texts(), QStringList{kMoreLabsQuestion});
    EXPECT_EQ(labs(), 1);
    EXPECT_EQ(scalar(db(), QStringLiteral("select CodLab from LabParticular")).toInt(), 1);
    EXPECT_EQ(screen.qryPrincipal().state(), State::Insert);
    EXPECT_EQ(screen.qryPrincipal().recordCount(), 0);
    EXPECT_EQ(QApplication::focusWidget(), edit(screen, "dbeNome"));

    typeText(edit(screen, "dbeNome"), QStringLiteral("segundo"));
    recorder->answer(QMessageBox::No);
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(scalar(db(), QStringLiteral("select NomeLab from LabParticular where CodLab = 2")).toString(),
              QStringLiteral("SEGUNDO"));
}

// Editing laboratory 4 keeps its code, leaves code 9 as it was and asks the same question.
TEST_P(LabParticularScreen, AChangeKeepsTheCodeAndAsksTheSameQuestion)
{
    vetra::test::insertPrivateLab(db(), 4, QStringLiteral("LAB QUATRO"));
    vetra::test::insertPrivateLab(db(), 9, QStringLiteral("LAB NOVE"));
    TfrmLabParticular screen;
    show(screen);
    // Moves the current record to code 4 first, so that actAlterar edits that row.
    ASSERT_TRUE(screen.qryPrincipal().locate(QStringLiteral("CodLab"), 4));
    clickAction(&screen, QStringLiteral("actAlterar"));
    // Cleared first so the typed name replaces the old one rather than being appended to it.
    edit(screen, "dbeNome")->clear();
    typeText(edit(screen, "dbeNome"), QStringLiteral("lab renomeado"));
    recorder->answer(QMessageBox::No);
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(recorder->texts(), QStringList{kMoreLabsQuestion});
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select CodLab, NomeLab from LabParticular order by CodLab")),
              (QList<QVariantList>{{4, QStringLiteral("LAB RENOMEADO")}, {9, QStringLiteral("LAB NOVE")}}));
}

// actDeletar shows no message and the single row stays.
TEST_P(LabParticularScreen, DeletarLeavesTheRegisterUnchanged)
{
    vetra::test::insertPrivateLab(db(), 1, QStringLiteral("LAB UM"));
    TfrmLabParticular screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actDeletar"));
    EXPECT_TRUE(recorder->texts().isEmpty());
    EXPECT_EQ(labs(), 1);
}

// The state list holds exactly the 27 abbreviations in the framework's order, the home state
// first, and no blank item.
TEST_P(LabParticularScreen, TheStateListHasTheTwentySevenStatesHomeStateFirst)
{
    TfrmLabParticular screen;
    show(screen);
    auto *uf = w<vetra::ui::DbComboBox>(&screen, "dbcUF");
    QStringList items;
    for (int i = 0; i < uf->count(); ++i)
        items << uf->itemText(i);
    EXPECT_EQ(items.size(), 27);
    EXPECT_EQ(items, vetra::framework::stateAbbreviations());
    EXPECT_EQ(items.first(), vetra::framework::homeState());
    EXPECT_FALSE(items.contains(QString()));
}

// Another connection adds 30 laboratories while this screen is inserting; the saved code is 5 + 30
// + 1 = 36 and the table ends with 1 + 30 + 1 = 32 rows.
TEST_P(LabParticularScreen, ASaveNumbersAfterTheLaboratoriesAnotherWorkstationIsAdding)
{
    vetra::test::insertPrivateLab(db(), 5, QStringLiteral("LAB CINCO"));
    TfrmLabParticular screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actNovo"));
    typeText(edit(screen, "dbeNome"), QStringLiteral("desta estação"));
    vetra::test::HeldNumbering other(testDb().params(), QStringLiteral("LabParticular"), kHighestLab, 30,
                                     &otherWorkstationsLab);
    // The save below is clicked only after the other connection holds and has been released.
    other.waitUntilHeld();
    other.release();
    recorder->answer(QMessageBox::No);
    clickAction(&screen, QStringLiteral("actGravar"));
    // finish() reports whether the save had to wait for the other connection.
    const bool waited = other.finish();

    EXPECT_EQ(recorder->texts(), QStringList{kMoreLabsQuestion});
    EXPECT_EQ(scalar(db(), QStringLiteral("select CodLab from LabParticular where NomeLab = :n"),
                     {{QStringLiteral("n"), QStringLiteral("DESTA ESTAÇÃO")}})
                  .toInt(),
              5 + 30 + 1);
    EXPECT_EQ(labs(), 32);
    // The wait is asserted only on PostgreSQL; on the other engine only the numbering is checked.
    if (isPostgres()) {
        EXPECT_TRUE(waited) << "the save did not wait for the other workstation";
    }
}

// Runs every test once per engine from allEngines(), each instance named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, LabParticularScreen, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
