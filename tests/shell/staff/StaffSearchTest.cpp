// The staff search, the record-information dialog and the user register's search.

#include "support/StaffFixture.h"

#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "framework/TfrmInformacoesRegistro.h"
#include "shell/staff/TfrmPesquisaUsuario.h"
#include "shell/staff/TfrmUsuario.h"
#include "shell/staff/TfrmUsuarioConsulta.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using vetra::test::child;
using vetra::test::insertStaff;
using vetra::test::logIn;
using vetra::test::Staff;
using vetra::test::typeText;

namespace {

// Fixture that adds four staff rows in three districts (0, 1000 and 3000) to the SQLite staff
// fixture, so every search test below starts from the same table.
class StaffSearch : public vetra::test::StaffSqliteTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs before the inserts, so the rows go into the database that db()
        // returns once the base fixture has prepared it.
        StaffSqliteTest::SetUp();
        // The same code in two districts, and inactive and blocked rows, which the search lists too.
        insertStaff(db(), {7, 1000, QStringLiteral("maria souza"), QStringLiteral("MARIA SOUZA")});
        insertStaff(db(), {8, 3000, QStringLiteral("JOSE SILVA"), QStringLiteral("JOSE SILVA"), QStringLiteral("E")});
        insertStaff(db(), {9, 0, QStringLiteral("ANA SILVA"), QStringLiteral("ANA SILVA"), QStringLiteral("A"), QStringLiteral("1")});
        // Code 10 carries two different names. The search grid lists the shorter third value
        // ("PEDRO"). The register's Nome search in UserConsulta still finds it by "SILV", so this
        // row tells the two name columns apart.
        insertStaff(db(), {10, 3000, QStringLiteral("PEDRO"), QStringLiteral("PEDRO SILVEIRA")});
    }

    // The grid's rows as "district|code|name".
    static QStringList gridRows(TfrmPesquisaUsuario &dialog)
    {
        QStringList rows;
        // Reads the model behind the grid rather than painted cells, so each cell is the model's
        // display text and the column order is the model's own.
        QAbstractItemModel *m = dialog.dbgPesquisa->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                cells << m->data(m->index(r, c)).toString();
            // Joining the cells with '|' lets each case state a whole row as one string. With the
            // grid's three columns that reads district|code|name.
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
};

TEST_F(StaffSearch, FindsByCodeOrNameInEveryDistrict)
{
    // One search: the text typed into the code and name boxes, and the grid rows expected
    // afterwards, in order.
    struct Case
    {
        const char *code;
        const char *name;
        QStringList rows;
    };
    // The empty search lists all four rows in the order of district 0, then 1000, then 3000, with
    // code 8 before 10, so the list order is part of what is checked. " 8 " shows that spaces
    // around a code are ignored. "9" with "jose" finds nothing, so a row must match both boxes.
    const QList<Case> cases{
        {"", "", {QStringLiteral("CCZ|9|ANA SILVA"), QStringLiteral("D. S. NORTE|7|MARIA SOUZA"),
                  QStringLiteral("D. S. LESTE|8|JOSE SILVA"), QStringLiteral("D. S. LESTE|10|PEDRO")}},
        {" 8 ", "", {QStringLiteral("D. S. LESTE|8|JOSE SILVA")}},
        {"", "silva", {QStringLiteral("CCZ|9|ANA SILVA"), QStringLiteral("D. S. LESTE|8|JOSE SILVA")}},
        {"", "souza", {QStringLiteral("D. S. NORTE|7|MARIA SOUZA")}}, // the name is upper-cased as stored or not
        {"9", "jose", {}},
    };
    for (const Case &c : cases) {
        // Labels any failure with the case's code and name, since all cases share one test.
        SCOPED_TRACE(std::string(c.code) + "/" + c.name);
        TfrmPesquisaUsuario dialog;
        // Tag 1 is one of the two callers that the next test shows getting a choice back. Here it
        // only has to let the dialog search.
        dialog.setTag(1);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        typeText(dialog.edtCodigo, QString::fromLatin1(c.code));
        typeText(dialog.edtNome, QString::fromLatin1(c.name));
        // The name box upper-cases what is typed. The code box is not checked this way.
        EXPECT_EQ(dialog.edtNome->text(), QString::fromLatin1(c.name).toUpper());
        QTest::mouseClick(dialog.bmpPesquisar, Qt::LeftButton);
        EXPECT_EQ(gridRows(dialog), c.rows);
    }
    // No message box is raised by any case, including the one that finds nothing.
    EXPECT_TRUE(recorder->entries().isEmpty());
}

// A code handed in by the caller is searched across every district.
TEST_F(StaffSearch, CallerCodeFindsItInEveryDistrict)
{
    // Row 11 adds another code in district 1000. Even so, only the exact code 10 of district 3000
    // comes back.
    insertStaff(db(), {11, 1000, QStringLiteral("X"), QStringLiteral("X")});
    TfrmPesquisaUsuario dialog;
    dialog.setTag(2);
    dialog.setCodigo(QStringLiteral("10"));
    // Called directly without show(), so the search runs without the dialog being on screen.
    dialog.bmpPesquisarClick();
    EXPECT_EQ(gridRows(dialog), QStringList{QStringLiteral("D. S. LESTE|10|PEDRO")});
}

TEST_F(StaffSearch, OkHandsTheChosenRowBackOnlyToItsTwoCallers)
{
    // The caller's tag, whether the dialog ends with OK or with its close box, and the code and
    // name the caller should receive, if any.
    struct Case
    {
        int tag;
        bool ok;
        std::optional<TfrmPesquisaUsuario::Choice> expected;
    };
    const QList<Case> cases{
        {1, true, TfrmPesquisaUsuario::Choice{QStringLiteral("8"), QStringLiteral("JOSE SILVA")}},
        {2, true, TfrmPesquisaUsuario::Choice{QStringLiteral("8"), QStringLiteral("JOSE SILVA")}},
        {3, true, std::nullopt},  // another caller: OK only closes
        {1, false, std::nullopt}, // the close box hands nothing back
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        TfrmPesquisaUsuario dialog;
        dialog.setTag(c.tag);
        // Code 8 matches only one row, so that row is the current one when OK is pressed.
        dialog.setCodigo(QStringLiteral("8"));
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QTest::mouseClick(dialog.bmpPesquisar, Qt::LeftButton);
        if (c.ok)
            QTest::mouseClick(dialog.bitOk, Qt::LeftButton);
        else
            dialog.close();
        // OK and the close box both hide the dialog, whichever tag it has.
        EXPECT_FALSE(dialog.isVisible());
        // ASSERT ends this case when presence differs, so the chosen() dereferences below run only
        // when a choice exists.
        ASSERT_EQ(dialog.chosen().has_value(), c.expected.has_value());
        if (c.expected) {
            EXPECT_EQ(dialog.chosen()->cdauxsan, c.expected->cdauxsan);
            EXPECT_EQ(dialog.chosen()->nmauxsan, c.expected->nmauxsan);
        }
    }
    // With nothing found the caller receives empty text.
    TfrmPesquisaUsuario empty;
    // This dialog is never shown or searched. OK with tag 1 still hands back a choice, and its
    // code is empty text rather than no value.
    empty.setTag(1);
    QTest::mouseClick(empty.bitOk, Qt::LeftButton);
    ASSERT_TRUE(empty.chosen().has_value());
    EXPECT_TRUE(empty.chosen()->cdauxsan.isEmpty());
}

TEST(RecordInformation, ShowsTheAuditValuesAsStored)
{
    vetra::test::MessageRecorder recorder;
    TfrmInformacoesRegistro dialog;
    // The inserter is 77 and the modifier's two values are null QVariants. The test expects them
    // as empty labels, not as a zero or a placeholder.
    dialog.setAudit(77, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)), QVariant(), QVariant());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Informações do Registro"));
    EXPECT_EQ(dialog.lblInseridoPor->text(), QStringLiteral("77"));
    // The insert time is shown day/month/year with a 24-hour clock and seconds.
    EXPECT_EQ(dialog.lblInseridoEm->text(), QStringLiteral("05/03/2024 14:07:09"));
    EXPECT_TRUE(dialog.lblModificadoPor->text().isEmpty());
    EXPECT_TRUE(dialog.lblModificadoEm->text().isEmpty());
    // Only labels with a buddy are collected, so the value labels are left out and the captions
    // come in findChildren order.
    QStringList captions;
    for (QLabel *l : dialog.findChildren<QLabel *>()) {
        if (l->buddy())
            captions << l->text();
    }
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Criado por : "), QStringLiteral("Criado Em :"),
                                     QStringLiteral("Alterado por : "), QStringLiteral("Alterado em :")}));
    QTest::mouseClick(dialog.bitOk, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    // OK accepts the dialog rather than only hiding it.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// Reuses the four StaffSearch rows for the consultation dialog that searches the user register.
class UserConsulta : public StaffSearch
{
protected:
    // The register's rows as codes, in order.
    static QList<int> codes(TfrmUsuario &owner)
    {
        QList<int> result;
        // The dialog rebuilds the owner register's main query, so the codes are read from there
        // and not from the dialog's grid.
        vetra::db::Query &q = owner.qryPrincipal();
        for (int r = 0; r < q.recordCount(); ++r)
            result << q.value(r, q.fieldIndex(QStringLiteral("cdauxsan"))).toInt();
        return result;
    }
    static void search(TfrmUsuarioConsulta &dialog, const QString &field, const QString &text)
    {
        // Chooses the column to search by its shown text, then clears the box so text from an
        // earlier search is not left in front of the new text.
        dialog.cbxCampo->setCurrentText(field);
        dialog.edtTexto->clear();
        typeText(dialog.edtTexto, text);
        QTest::mouseClick(dialog.bmpLocalizar, Qt::LeftButton);
    }
};

TEST_F(UserConsulta, LocalizarRebuildsTheRegistersRowsWithinTheUsersDistrict)
{
    struct Case
    {
        const char *nridedis;
        const char *regional;
        const char *field;
        const char *text;
        QList<int> codes;
    };
    // Results come ordered by district and then by code: "silv" from the central unit gives 9
    // (district 0), then 8 and 10 (district 3000). "1" under Código matches only 10 among codes 7
    // to 10. A text that is not a number finds nothing. "MARIA" under Logun finds the row stored
    // in lower case.
    const QList<Case> cases{
        {"0", "0000 - NEBU CENTRAL / CCZ", "Nome", "silv", {9, 8, 10}}, // every district
        {"3000", "3000 - D. S. LESTE", "Nome", "SILV", {8, 10}},
        {"3000", "3000 - D. S. LESTE", "Distrito", "20", {}},           // the district condition comes first
        {"0", "0000 - NEBU CENTRAL / CCZ", "Distrito", "30", {8, 10}},
        {"0", "0000 - NEBU CENTRAL / CCZ", "Código", "1", {10}},
        {"0", "0000 - NEBU CENTRAL / CCZ", "Código", "A'B", {}},        // no number: nothing found
        {"0", "0000 - NEBU CENTRAL / CCZ", "Logun", "MARIA", {7}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.regional) + " " + c.field + " " + c.text);
        // Each case logs in with its own district, and the district decides which rows the search
        // may return.
        logIn(9, QStringLiteral("ANA"), QString::fromLatin1(c.nridedis), QString::fromLatin1(c.regional));
        TfrmUsuario owner;
        // Built on the owner register so that Localizar fills the owner's query.
        TfrmUsuarioConsulta dialog(owner);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        search(dialog, QString::fromUtf8(c.field), QString::fromUtf8(c.text));
        EXPECT_EQ(codes(owner), c.codes);
        // The dialog grid shows as many rows as the register holds after the search.
        EXPECT_EQ(dialog.dbgConsulta->model()->rowCount(), c.codes.size());
    }
    EXPECT_TRUE(recorder->entries().isEmpty());
}

TEST_F(UserConsulta, TypingPositionsTheRegisterAndOkLeavesItThere)
{
    TfrmUsuario owner;
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    // The callback runs while the modal consultation dialog, opened by actConsultar below, is on
    // screen. The checks inside therefore happen before clickAction returns.
    vetra::test::whenModalShown([&](QWidget *modal) {
        auto *dialog = qobject_cast<TfrmUsuarioConsulta *>(modal);
        ASSERT_NE(dialog, nullptr);
        // The dialog opens with Logun as the search column.
        EXPECT_EQ(dialog->cbxCampo->currentText(), QStringLiteral("Logun"));
        search(*dialog, QStringLiteral("Distrito"), QStringLiteral("0")); // every row
        // District text "0" lists codes 9, 7, 8, 10: district 0 first, then 1000, then 3000.
        ASSERT_EQ(codes(owner), (QList<int>{9, 7, 8, 10}));
        dialog->cbxCampo->setCurrentText(QStringLiteral("Logun"));
        dialog->edtTexto->clear();
        typeText(dialog->edtTexto, QStringLiteral("pe"));
        // Typing alone, without Localizar, moves the register's current row to the first match.
        // "pe" lands on code 10.
        EXPECT_EQ(owner.qryPrincipal().field(QStringLiteral("cdauxsan")).asInt(), 10);
        dialog->cbxCampo->setCurrentText(QStringLiteral("Código"));
        dialog->edtTexto->clear();
        typeText(dialog->edtTexto, QStringLiteral("x")); // not a number: ignored
        EXPECT_EQ(owner.qryPrincipal().field(QStringLiteral("cdauxsan")).asInt(), 10);
        dialog->edtTexto->clear();
        typeText(dialog->edtTexto, QStringLiteral("7"));
        // Under Código, the typed number moves the register to that code, here 7.
        EXPECT_EQ(owner.qryPrincipal().field(QStringLiteral("cdauxsan")).asInt(), 7);
        QTest::mouseClick(dialog->bitOk, Qt::LeftButton);
        EXPECT_FALSE(dialog->isVisible());
    });
    vetra::test::clickAction(&owner, QStringLiteral("actConsultar"));
    // After the modal closes, the register is still on the row that OK left it on.
    EXPECT_EQ(owner.qryPrincipal().field(QStringLiteral("cdauxsan")).asInt(), 7);
    // The district box shows the central unit's entry although row 7 belongs to district 1000.
    EXPECT_EQ(child<QComboBox>(&owner, QStringLiteral("dblDistrito"))->currentText(), QStringLiteral("0000 - CCZ"));
}

} // namespace
