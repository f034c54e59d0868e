// The census-with-collar (642) and collar-exchange (643) area registers, each case run over both:
// numbering per inquiry and chosen district, the checks, the district hold, the delete refusals
// by bulletin category, a failed save, and what sets the twins apart.

#include "support/StaffFixture.h"

#include "platform/db/Query.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupCombo.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "collars/areas/AreaScreens.h"
#include "collars/areas/TfrmCensitarioColeira.h"
#include "collars/areas/TfrmTrocaColeira.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <memory>

using vetra::collars::CollarAreaRegister;
using vetra::collars::CollarAreaVariant;
using vetra::test::actionEnabled;
using vetra::test::child;
using vetra::test::clickAction;
using vetra::test::execSql;
using vetra::test::logIn;
using vetra::test::rowsOf;
using vetra::test::scalar;
using vetra::test::typeText;
using Kind = vetra::ui::MessageService::Kind;
using State = vetra::db::Query::State;

namespace {

// Every successful save in these tests reports exactly this one text, so the recorder's texts are
// compared against a list holding only it.
const QString saved = QStringLiteral("Operação realizada com sucesso!");
// The confirmation asked before a delete; it is recorded whether the answer is Yes or No, so it
// alone shows that a delete got past its checks.
const QString deleteQuestion = QStringLiteral("O registro será excluído definitivamente. Confirma a exclusão?");

// The user is always 77, which the saves later write into InseridoPor and MotificadoPor; the
// inquiry is always 5, so seeded rows of inquiry 6 serve as ones that must never show. The status
// panels read "1000 - REGIONAL" and "INQUÉRITO 5" from these values.
void logInAs(const QString &nridedis)
{
    logIn(77, QStringLiteral("SUPERVISOR"), nridedis, nridedis + QStringLiteral(" - REGIONAL"));
    vetra::framework::session().vNumInca = QStringLiteral("5");
    vetra::framework::session().vTituloInquerito = QStringLiteral("INQUÉRITO 5");
}

// One register of the pair: a name for the traces, the variant holding its table, number column,
// messages and behaviour flags, and a factory for a fresh screen.
struct Twin
{
    const char *name;
    const CollarAreaVariant &variant;
    // A plain function pointer, which the captureless lambdas in the table convert to.
    std::unique_ptr<CollarAreaRegister> (*make)();
};

// Order matters: index 0 is the 642 register and index 1 the 643, and the bulletin test picks a
// twin and its other by that index.
const Twin twins[] = {
    {"642", CollarAreaVariant::censusWithCollar(), [] { return std::unique_ptr<CollarAreaRegister>(new TfrmCensitarioColeira); }},
    {"643", CollarAreaVariant::collarExchange(), [] { return std::unique_ptr<CollarAreaRegister>(new TfrmTrocaColeira); }},
};

// Written through the variant's own table and number column, so one helper seeds either register;
// RG is always 10 and Descricao is "ÁREA " plus the name, which is why expected rows end in 10
// unless a test typed another count.
void insertArea(vetra::db::Database &db, const CollarAreaVariant &v, int inca, int district, int number, const QString &nome)
{
    execSql(db,
            QStringLiteral("insert into ") + v.table + QStringLiteral(" (NumInca, NumDistrito, ") + v.numberColumn
                + QStringLiteral(", Nome, Descricao, RG) values (:i, :d, :n, :nome, :desc, 10)"),
            {{QStringLiteral("i"), inca},
             {QStringLiteral("d"), district},
             {QStringLiteral("n"), number},
             {QStringLiteral("nome"), nome},
             {QStringLiteral("desc"), QStringLiteral("ÁREA ") + nome}});
}

// A bulletin whose RaioCensitario holds an area number; the delete test pairs it with area number
// 3 and varies category, inquiry and district.
void insertBulletin(vetra::db::Database &db, int inca, int district, int number, const QString &category, int area)
{
    execSql(db,
            QStringLiteral("insert into zk740041 (numinca, numdistrito, numboletim, catboletim, RaioCensitario) "
                           "values (:i, :d, :n, :c, :a)"),
            {{QStringLiteral("i"), inca},
             {QStringLiteral("d"), district},
             {QStringLiteral("n"), number},
             {QStringLiteral("c"), category},
             {QStringLiteral("a"), area}});
}

// "inquiry/district/number NAME RG", in key order.
QStringList areaRows(vetra::db::Database &db, const CollarAreaVariant &v)
{
    QStringList out;
    // Sorted by the three key columns so the compared lists keep one order; an area of inquiry 5,
    // district 1000, number 1, named NORTE with RG 10 reads "5/1000/1 NORTE 10".
    const QString sql = QStringLiteral("select NumInca, NumDistrito, ") + v.numberColumn + QStringLiteral(", Nome, RG from ")
        + v.table + QStringLiteral(" order by NumInca, NumDistrito, ") + v.numberColumn;
    for (const QVariantList &r : rowsOf(db, sql))
        out << QStringLiteral("%1/%2/%3 %4 %5").arg(r[0].toInt()).arg(r[1].toInt()).arg(r[2].toInt()).arg(r[3].toString()).arg(r[4].toInt());
    return out;
}

QStringList listed(vetra::db::Query &q)
{
    QStringList out;
    // Reads Nome by row index through value(row, column), giving every record the screen's query
    // holds.
    for (int r = 0; r < q.recordCount(); ++r)
        out << q.value(r, q.fieldIndex(QStringLiteral("Nome"))).toString();
    return out;
}

void chooseDistrict(vetra::ui::DbLookupCombo *combo, const QString &description)
{
    // Matched on the whole text, such as "1000 - D. S. NORTE"; an ASSERT here returns only from
    // this helper, so the calling test goes on after the failure.
    const int index = combo->findText(description);
    ASSERT_GE(index, 0) << description.toStdString();
    combo->setCurrentIndex(index);
    // Set by code, the index change alone does not emit activated, which Qt emits on user choice;
    // emitting it by hand makes whatever is connected to that choice run as after a click.
    emit combo->activated(index);
}

// Parameterised by engine at the end of the file, so each test runs once per engine from
// allEngines(); db() and recorder come from the staff fixture.
class CollarAreas : public vetra::test::StaffDbTest
{
protected:
    void show(QWidget &screen)
    {
        screen.show();
        // The focus checks read QApplication::focusWidget(), which only follows an active window,
        // so each screen is waited on until active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
    template <typename T = vetra::ui::DbEdit>
    T *field(QWidget &screen, const char *name)
    {
        // Looks a widget up by object name, as a DbEdit unless another type is asked for.
        return child<T>(&screen, QString::fromLatin1(name));
    }
    // Novo, name, district, count, Gravar.
    void add(CollarAreaRegister &screen, const QString &nome, const QString &district, const QString &rg)
    {
        clickAction(&screen, QStringLiteral("actNovo"));
        typeText(field(screen, "dbeNome"), nome);
        // An empty district or count leaves that field as it is, which is how the checks test
        // provokes the refusals of the district and the count.
        if (!district.isEmpty())
            chooseDistrict(field<vetra::ui::DbLookupCombo>(screen, "dblDistrito"), district);
        if (!rg.isEmpty())
            typeText(field(screen, "dbeRG"), rg);
        // Gravar is clicked whatever was typed, so a refusal shows as the message recorded, not as
        // a missing click.
        clickAction(&screen, QStringLiteral("actGravar"));
    }
};

TEST_P(CollarAreas, AreasAreNumberedWithinTheInquiryAndTheChosenDistrict)
{
    // Each expected number is one past the highest of inquiry 5 in the chosen district among the
    // rows seeded below: district 1000 holds 1 and 2, giving 3; district 2000 holds 4, giving 5;
    // district 3000 holds only 7 of inquiry 6, giving 1, or 2 once PRIMEIRA LESTE is seeded as
    // number 1.
    const struct
    {
        const char *user;
        const char *district;
        const char *nome;
        int expected;
    } cases[] = {
        // The central level's own code (0) has rows too: its areas still number within the district chosen.
        {"0", "1000 - D. S. NORTE", "jardim", 3},
        {"0", "3000 - D. S. LESTE", "primeira leste", 1},
        {"0", "2000 - D. S. SUL", "vila sul", 5},
        {"0", "3000 - D. S. LESTE", "segunda leste", 2},
        {"1000", "1000 - D. S. NORTE", "vila norte", 3},
        {"2000", "2000 - D. S. SUL", "centro sul", 5},
    };
    for (const Twin &twin : twins) {
        const CollarAreaVariant &v = twin.variant;
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(twin.name) + " user " + c.user + " " + c.nome);
            // The table is emptied per case, so numbers never carry over from an earlier case or
            // twin.
            execSql(db(), QStringLiteral("delete from ") + v.table);
            insertArea(db(), v, 5, 1000, 1, QStringLiteral("VILA A"));
            insertArea(db(), v, 5, 1000, 2, QStringLiteral("VILA B"));
            // A row under the central level's own code (0) with the high number 9, which must not
            // raise the numbers of any district chosen.
            insertArea(db(), v, 5, 0, 9, QStringLiteral("DO NIVEL CENTRAL"));
            insertArea(db(), v, 6, 3000, 7, QStringLiteral("OUTRO INQUERITO"));
            insertArea(db(), v, 5, 2000, 4, QStringLiteral("SUL"));
            // Only the "segunda leste" case seeds a first area in district 3000, which moves its
            // expected number from 1 to 2.
            if (QByteArray(c.nome).startsWith("segunda"))
                insertArea(db(), v, 5, 3000, 1, QStringLiteral("PRIMEIRA LESTE"));
            logInAs(QString::fromLatin1(c.user));
            recorder->clear();
            std::unique_ptr<CollarAreaRegister> screen = twin.make();
            show(*screen);
            add(*screen, QString::fromUtf8(c.nome), QString::fromUtf8(c.district), QStringLiteral("42"));
            EXPECT_EQ(recorder->texts(), QStringList{saved});
            // The district code is the first four characters of the description, "3000 - D. S.
            // LESTE" giving 3000.
            const int district = QString::fromLatin1(c.district).left(4).toInt();
            // The lookup uses the name upper-cased, as the register stores names in capitals; a
            // match on the typed lower-case name would find nothing.
            EXPECT_EQ(scalar(db(),
                             QStringLiteral("select ") + v.numberColumn + QStringLiteral(" from ") + v.table
                                 + QStringLiteral(" where NumInca = 5 and NumDistrito = :d and Nome = :n"),
                             {{QStringLiteral("d"), district}, {QStringLiteral("n"), QString::fromUtf8(c.nome).toUpper()}})
                          .toInt(),
                      c.expected);
            // After the save the screen browses the new row and shows the same number the table
            // holds, with no transaction left open.
            EXPECT_EQ(screen->qryPrincipal().state(), State::Browse);
            EXPECT_EQ(screen->qryPrincipal().field(v.numberColumn).asInt(), c.expected);
            EXPECT_FALSE(db().inTransaction());
            // The save says who inserted the row.
            EXPECT_EQ(scalar(db(), QStringLiteral("select InseridoPor from ") + v.table + QStringLiteral(" where Nome = :n"),
                             {{QStringLiteral("n"), QString::fromUtf8(c.nome).toUpper()}})
                          .toInt(),
                      77);
        }
    }
}

TEST_P(CollarAreas, ChecksRefuseInOrderMarkTheFieldAndSaveNothing)
{
    const struct
    {
        const char *nome;
        const char *district;
        const char *rg;
        const char *message;
        const char *focus;
    } cases[] = {
        {"  ", "1000 - D. S. NORTE", "5", "Falta digitar o nome!", "dbeNome"},
        {"VILA", "", "5", "Selecione o distrito!", "dblDistrito"},
        {"VILA", "1000 - D. S. NORTE", "", "Informe a quantidade de animais no censo canino!", "dbeRG"},
    };
    // Logged in at the central level, which offers every district, so the district left blank in
    // one case is the only reason for that refusal.
    logInAs(QStringLiteral("0"));
    for (const Twin &twin : twins) {
        std::unique_ptr<CollarAreaRegister> screen = twin.make();
        show(*screen);
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(twin.name) + " " + c.message);
            recorder->clear();
            add(*screen, QString::fromUtf8(c.nome), QString::fromUtf8(c.district), QString::fromUtf8(c.rg));
            ASSERT_EQ(recorder->entries().size(), 1);
            // The refusal comes as a question kind offering only Ok.
            EXPECT_EQ(recorder->entries()[0].kind, Kind::Question);
            EXPECT_EQ(recorder->entries()[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
            EXPECT_EQ(recorder->entries()[0].text, QString::fromUtf8(c.message));
            QWidget *marked = QApplication::focusWidget();
            ASSERT_NE(marked, nullptr);
            EXPECT_EQ(marked->objectName(), QString::fromLatin1(c.focus));
            // The refused field gets focus and a yellow background.
            EXPECT_EQ(marked->palette().color(QPalette::Base), QColor(Qt::yellow));
            // Still inserting, so nothing was saved; Cancelar clears the row before the next case
            // types into a fresh one.
            EXPECT_EQ(screen->qryPrincipal().state(), State::Insert);
            clickAction(screen.get(), QStringLiteral("actCancelar"));
        }
        // After all three refusals neither register's table holds any row.
        EXPECT_TRUE(areaRows(db(), twin.variant).isEmpty());
    }
}

TEST_P(CollarAreas, DistrictUsersAreHeldToTheirDistrictTheCentralLevelListsEveryDistrictAfterAtualizar)
{
    for (const Twin &twin : twins) {
        SCOPED_TRACE(twin.name);
        const CollarAreaVariant &v = twin.variant;
        insertArea(db(), v, 5, 1000, 1, QStringLiteral("NORTE UM"));
        insertArea(db(), v, 5, 2000, 1, QStringLiteral("SUL UM"));
        insertArea(db(), v, 6, 2000, 2, QStringLiteral("OUTRO INQUERITO"));

        logInAs(QStringLiteral("2000"));
        {
            std::unique_ptr<CollarAreaRegister> screen = twin.make();
            show(*screen);
            // District 2000 sees only its own area of inquiry 5: not district 1000's, not inquiry
            // 6's.
            EXPECT_EQ(listed(screen->qryPrincipal()), QStringList{"SUL UM"});
            auto *districts = field<vetra::ui::DbLookupCombo>(*screen, "dblDistrito");
            ASSERT_EQ(districts->count(), 1);
            EXPECT_EQ(districts->itemText(0), QStringLiteral("2000 - D. S. SUL"));
            clickAction(screen.get(), QStringLiteral("actAtualizar"));
            // Atualizar does not widen a district user's list.
            EXPECT_EQ(listed(screen->qryPrincipal()), QStringList{"SUL UM"});

            // A row that names another district is refused, whatever put it there.
            recorder->clear();
            clickAction(screen.get(), QStringLiteral("actNovo"));
            typeText(field(*screen, "dbeNome"), QStringLiteral("INTRUSA"));
            typeText(field(*screen, "dbeRG"), QStringLiteral("3"));
            // The district is set straight on the query field, past the combo that offers only
            // 2000, so the refusal is shown to come from the save itself.
            screen->qryPrincipal().field(QStringLiteral("NumDistrito")).setValue(1000);
            clickAction(screen.get(), QStringLiteral("actGravar"));
            EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Não é permitido realizar cadastro para outro distrito.")});
            EXPECT_EQ(screen->qryPrincipal().state(), State::Insert);
            clickAction(screen.get(), QStringLiteral("actCancelar"));
        }
        logInAs(QStringLiteral("0"));
        {
            std::unique_ptr<CollarAreaRegister> screen = twin.make();
            show(*screen);
            // The central level's own code holds no areas.
            EXPECT_EQ(screen->qryPrincipal().recordCount(), 0);
            auto *districts = field<vetra::ui::DbLookupCombo>(*screen, "dblDistrito");
            // Nine districts, from 1000 NORTE first to 9000 SUDESTE last.
            ASSERT_EQ(districts->count(), 9);
            EXPECT_EQ(districts->itemText(0), QStringLiteral("1000 - D. S. NORTE"));
            EXPECT_EQ(districts->itemText(8), QStringLiteral("9000 - D. S. SUDESTE"));
            clickAction(screen.get(), QStringLiteral("actAtualizar"));
            // Atualizar lists every district's areas of inquiry 5, but still not inquiry 6's.
            EXPECT_EQ(listed(screen->qryPrincipal()), (QStringList{"NORTE UM", "SUL UM"}));
        }
        // The table is as seeded: the intruding row was never written.
        EXPECT_EQ(areaRows(db(), v), (QStringList{"5/1000/1 NORTE UM 10", "5/2000/1 SUL UM 10", "6/2000/2 OUTRO INQUERITO 10"}));
    }
}

TEST_P(CollarAreas, AnAreaNamedByABulletinOfItsOwnCategoryIsNotDeleted)
{
    // RaioCensitario holds the numbers of several registers: only the area's own category,
    // inquiry and district count.
    const struct
    {
        bool census; // the 642 register, else 643
        const char *category;
        int inquiry;
        int district;
        bool refused;
    } cases[] = {
        {true, "CC", 5, 1000, true},   {true, "TC", 5, 1000, false}, {true, "CE", 5, 1000, false},
        {true, "CC", 6, 1000, false},  {true, "CC", 5, 2000, false}, {false, "TC", 5, 1000, true},
        {false, "CC", 5, 1000, false}, {false, "RH", 5, 1000, false}, {false, "TC", 6, 1000, false},
        {false, "TC", 5, 2000, false},
    };
    for (const auto &c : cases) {
        const Twin &twin = twins[c.census ? 0 : 1];
        const Twin &other = twins[c.census ? 1 : 0];
        SCOPED_TRACE(std::string(twin.name) + " " + c.category + " " + std::to_string(c.inquiry) + " "
                     + std::to_string(c.district));
        // Both registers' tables and the bulletins are emptied so each case stands alone.
        for (const Twin &t : twins)
            execSql(db(), QStringLiteral("delete from ") + t.variant.table);
        execSql(db(), QStringLiteral("delete from zk740041"));
        insertArea(db(), twin.variant, 5, 1000, 3, QStringLiteral("AREA"));
        // The other register gets an area with the same key, to show that a delete in one never
        // touches the other's table.
        insertArea(db(), other.variant, 5, 1000, 3, QStringLiteral("GEMEA"));
        insertBulletin(db(), c.inquiry, c.district, 1, QString::fromLatin1(c.category), 3);
        logInAs(QStringLiteral("1000"));
        recorder->clear();
        // Yes is queued only where the delete is expected to ask; a refusal asks nothing, so its
        // recorded texts hold the used message alone.
        if (!c.refused)
            recorder->answer(QMessageBox::Yes);

        std::unique_ptr<CollarAreaRegister> screen = twin.make();
        show(*screen);
        ASSERT_EQ(screen->qryPrincipal().recordCount(), 1);
        clickAction(screen.get(), QStringLiteral("actDeletar"));

        EXPECT_EQ(recorder->texts(), QStringList{c.refused ? twin.variant.usedMessage : deleteQuestion});
        EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from ") + twin.variant.table).toInt(), c.refused ? 1 : 0);
        EXPECT_EQ(screen->qryPrincipal().recordCount(), c.refused ? 1 : 0);
        EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from ") + other.variant.table).toInt(), 1);
    }
}

TEST_P(CollarAreas, DeleteWithoutARowWarnsAndAnsweringNoStillListsAsAtualizar)
{
    logInAs(QStringLiteral("0"));
    for (const Twin &twin : twins) {
        SCOPED_TRACE(twin.name);
        const CollarAreaVariant &v = twin.variant;
        insertArea(db(), v, 5, 1000, 1, QStringLiteral("NORTE"));
        insertArea(db(), v, 5, 2000, 1, QStringLiteral("SUL"));
        std::unique_ptr<CollarAreaRegister> screen = twin.make();
        show(*screen);

        // Nothing listed (the central level's own code has no areas): the census register's
        // Deletar follows the empty list, the exchange register's says there is nothing.
        ASSERT_TRUE(screen->qryPrincipal().isEmpty());
        // With nothing listed the census register disables Deletar; the exchange register keeps it
        // enabled and answers a click with a warning.
        EXPECT_EQ(actionEnabled(screen.get(), QStringLiteral("actDeletar")), !v.actionsFollowQuery);
        if (!v.actionsFollowQuery) {
            recorder->clear();
            clickAction(screen.get(), QStringLiteral("actDeletar"));
            ASSERT_EQ(recorder->entries().size(), 1);
            EXPECT_EQ(recorder->entries()[0].kind, Kind::Warning);
            EXPECT_EQ(recorder->entries()[0].text, QStringLiteral("Nenhum registro localizado para exclusão."));
        }

        clickAction(screen.get(), QStringLiteral("actAtualizar"));
        ASSERT_EQ(listed(screen->qryPrincipal()), (QStringList{"NORTE", "SUL"}));
        // The cursor goes to SUL, the last row, so the delete aims at district 2000's area.
        screen->qryPrincipal().last();
        recorder->clear();
        recorder->answer(QMessageBox::No);
        clickAction(screen.get(), QStringLiteral("actDeletar"));
        EXPECT_EQ(recorder->texts(), QStringList{deleteQuestion});
        // Answering No keeps both rows listed, as after Atualizar.
        EXPECT_EQ(listed(screen->qryPrincipal()), (QStringList{"NORTE", "SUL"}));

        // Yes deletes the chosen district's area only.
        screen->qryPrincipal().last();
        recorder->clear();
        recorder->answer(QMessageBox::Yes);
        clickAction(screen.get(), QStringLiteral("actDeletar"));
        // Only district 2000's row is gone, from the table and from the list.
        EXPECT_EQ(areaRows(db(), v), QStringList{"5/1000/1 NORTE 10"});
        EXPECT_EQ(listed(screen->qryPrincipal()), QStringList{"NORTE"});
    }
}

TEST_P(CollarAreas, AFailedSaveRollsBackAndKeepsTheTypedRow)
{
    logInAs(QStringLiteral("1000"));
    for (const Twin &twin : twins) {
        SCOPED_TRACE(twin.name);
        const CollarAreaVariant &v = twin.variant;
        insertArea(db(), v, 5, 1000, 1, QStringLiteral("PRIMEIRA"));
        std::unique_ptr<CollarAreaRegister> screen = twin.make();
        show(*screen);
        // With writes to the register's table refused, the save fails after its checks pass.
        vetra::test::refuseWrites(db(), v.table);
        recorder->clear();
        add(*screen, QStringLiteral("segunda"), QStringLiteral("1000 - D. S. NORTE"), QStringLiteral("8"));
        // The failure is reported as an info message, the transaction is rolled back, and the
        // table keeps only its first row.
        EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Erro ao tentar gravar.")});
        EXPECT_EQ(recorder->entries().value(0).kind, Kind::Info);
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(areaRows(db(), v), QStringList{"5/1000/1 PRIMEIRA 10"});
        // The typed row survives, still inserting and already upper-cased, so the user can save it
        // again unchanged.
        EXPECT_EQ(screen->qryPrincipal().state(), State::Insert);
        EXPECT_EQ(screen->qryPrincipal().field(QStringLiteral("Nome")).asString(), QStringLiteral("SEGUNDA"));

        // Saved again once the server takes it.
        vetra::test::allowWrites(db(), v.table);
        recorder->clear();
        // Once writes are allowed the same row saves as number 2, one past PRIMEIRA's 1, with the
        // typed count 8.
        clickAction(screen.get(), QStringLiteral("actGravar"));
        EXPECT_EQ(recorder->texts(), QStringList{saved});
        EXPECT_EQ(areaRows(db(), v), (QStringList{"5/1000/1 PRIMEIRA 10", "5/1000/2 SEGUNDA 8"}));
    }
}

TEST_P(CollarAreas, AlterarChangesNameCountAndDescriptionButNeverMovesTheArea)
{
    for (const Twin &twin : twins) {
        SCOPED_TRACE(twin.name);
        const CollarAreaVariant &v = twin.variant;
        insertArea(db(), v, 5, 1000, 4, QStringLiteral("NORTE"));
        logInAs(QStringLiteral("0"));
        std::unique_ptr<CollarAreaRegister> screen = twin.make();
        show(*screen);
        clickAction(screen.get(), QStringLiteral("actAtualizar"));
        clickAction(screen.get(), QStringLiteral("actAlterar"));
        // Selecting the field's text first makes the typing replace the old value rather than
        // append to it.
        field(*screen, "dbeNome")->selectAll();
        typeText(field(*screen, "dbeNome"), QStringLiteral("norte novo"));
        field(*screen, "dbeRG")->selectAll();
        typeText(field(*screen, "dbeRG"), QStringLiteral("55"));
        // A new district is chosen as well, but the row stays 5/1000/4.
        chooseDistrict(field<vetra::ui::DbLookupCombo>(*screen, "dblDistrito"), QStringLiteral("3000 - D. S. LESTE"));
        recorder->clear();
        clickAction(screen.get(), QStringLiteral("actGravar"));
        EXPECT_EQ(recorder->texts(), QStringList{saved});
        EXPECT_EQ(areaRows(db(), v), QStringList{"5/1000/4 NORTE NOVO 55"});
        // The change is stamped with user 77 and a modification time.
        EXPECT_EQ(scalar(db(), QStringLiteral("select MotificadoPor from ") + v.table).toInt(), 77);
        EXPECT_FALSE(scalar(db(), QStringLiteral("select ModificadoEm from ") + v.table).isNull());
    }
}

TEST_P(CollarAreas, TheTwinsDifferAsTheirVariantsSay)
{
    logInAs(QStringLiteral("1000"));
    // The shown caption ends with this session name.
    vetra::framework::session().vNmauxsan = QStringLiteral("MARIA");
    for (const Twin &twin : twins) {
        SCOPED_TRACE(twin.name);
        const CollarAreaVariant &v = twin.variant;
        insertArea(db(), v, 5, 1000, 1, QStringLiteral("NORTE"));
        insertArea(db(), v, 5, 2000, 1, QStringLiteral("SUL"));
        std::unique_ptr<CollarAreaRegister> screen = twin.make();
        // Before show the caption is the design one; showing it appends the variant's shown
        // caption and the user's name.
        EXPECT_EQ(screen->windowTitle(), v.designCaption);
        show(*screen);
        EXPECT_EQ(screen->windowTitle(), v.shownCaption + QStringLiteral("MARIA"));
        EXPECT_EQ(screen->statusPanel(0), QStringLiteral("1000 - REGIONAL"));
        EXPECT_EQ(screen->statusPanel(1), QStringLiteral("INQUÉRITO 5"));

        // Saving while browsing: only the census register's tool bar follows the query.
        EXPECT_EQ(actionEnabled(screen.get(), QStringLiteral("actGravar")), !v.actionsFollowQuery);
        EXPECT_EQ(actionEnabled(screen.get(), QStringLiteral("actCancelar")), !v.actionsFollowQuery);
        EXPECT_TRUE(actionEnabled(screen.get(), QStringLiteral("actNovo")));

        // Enter in "Nome:" moves on only in the census register.
        clickAction(screen.get(), QStringLiteral("actNovo"));
        QWidget *nome = field(*screen, "dbeNome");
        ASSERT_EQ(QApplication::focusWidget(), nome);
        QTest::keyClick(nome, Qt::Key_Return);
        // Enter in Nome moves the focus only where the variant says it does.
        EXPECT_EQ(QApplication::focusWidget() != nome, v.enterMovesFocus);
        typeText(nome, QStringLiteral("digitada"));

        // Entering "Geral" lists the user's district again (dropping the row being typed) only
        // in the census register.
        auto *pages = child<QTabWidget>(screen.get(), QStringLiteral("PageControl1"));
        // Page 1 is "Geral"; the census register rereads the user's district there, dropping the
        // typed row, while the exchange register stays inserting.
        pages->setCurrentIndex(1);
        if (v.gridPageRereadsList) {
            EXPECT_EQ(screen->qryPrincipal().state(), State::Browse);
            EXPECT_EQ(listed(screen->qryPrincipal()), QStringList{"NORTE"});
        } else {
            EXPECT_EQ(screen->qryPrincipal().state(), State::Insert);
        }
        auto *grid = child<vetra::ui::DbGrid>(screen.get(), QStringLiteral("dbgPrincipal"));
        ASSERT_EQ(grid->columns().size(), 4);
        // The grid has four columns and only the fourth's title differs between the twins.
        EXPECT_EQ(grid->columns().at(3).title, v.descricaoTitle);
        // Drops the row the exchange register left inserting, before the screen goes.
        screen->qryPrincipal().cancel();
    }
}

// Runs every CollarAreas test once per engine, each named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, CollarAreas, vetra::test::allEngines(), vetra::test::engineName);

// Opening by name needs no variety of engine, so this fixture uses SQLite only.
class CollarAreaScreens : public vetra::test::StaffSqliteTest
{
};

TEST_F(CollarAreaScreens, OpenFromTheMenuByClassName)
{
    logInAs(QStringLiteral("1000"));
    vetra::framework::ScreenRegistry registry;
    vetra::collars::registerAreaScreens(registry);
    for (const char *name : {"TfrmCensitarioColeira", "TfrmTrocaColeira"}) {
        SCOPED_TRACE(name);
        QString shown;
        // The hook is set before open() so it sees the screen that call shows modally and records
        // that screen's class name.
        vetra::test::whenModalShown([&](QWidget *modal) { shown = QString::fromLatin1(modal->metaObject()->className()); });
        EXPECT_TRUE(registry.open(QString::fromLatin1(name), nullptr));
        // Each registered name opens a screen of exactly that class.
        EXPECT_EQ(shown, QString::fromLatin1(name));
    }
}

} // namespace
