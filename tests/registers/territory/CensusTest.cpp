// Census and sampling areas of the canine inquiries: numbering per inquiry and district, the
// checks, the district rules, the delete refusals by bulletin category, the printed list.

#include "support/FocusedForRetype.h"
#include "support/StaffFixture.h"

#include "platform/db/Query.h"
#include "platform/report/PageModel.h"
#include "platform/report/Render.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbMemo.h"
#include "framework/Session.h"
#include "registers/RegistersScreens.h"
#include "registers/territory/TfrmAmostral.h"
#include "registers/territory/TfrmCensitario.h"
#include "registers/territory/TfrmExportaDBF.h"
#include "registers/territory/TfrmRelCensitario.h"
#include "framework/ScreenRegistry.h"

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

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

// Success text every save on these screens is expected to record, used as the whole expected
// message list after a plain Gravar.
const QString saved = QStringLiteral("Operação realizada com sucesso!");
// Question the delete action asks when no bulletin refusal applies; tests answer it through the
// recorder before clicking actDeletar.
const QString deleteQuestion = QStringLiteral("O registro será excluído definitivamente. Confirma a exclusão?");

// Logs in user 77 as SUPERVISOR with the given district id and sets the session's inquiry to "5",
// so rows inserted with NumInca 5 belong to the current inquiry and rows with 6 to another one; id
// "0" is the central user in these tests.
void logInAs(const QString &nridedis)
{
    logIn(77, QStringLiteral("SUPERVISOR"), nridedis, nridedis + QStringLiteral(" - REGIONAL"));
    vetra::framework::session().vNumInca = QStringLiteral("5");
}

// Writes a census area straight into the table, bypassing the screen; the description is the name
// with a prefix, and the default count of 10 is why seeded rows end in " 10" in censusRows.
void insertCensus(vetra::db::Database &db, int inca, int district, int code, const QString &nome, int rg = 10)
{
    execSql(db,
            QStringLiteral("insert into Censitario (NumInca, NumDistrito, CodCen, Nome, Descricao, RG) "
                           "values (:i, :d, :c, :n, :desc, :rg)"),
            {{QStringLiteral("i"), inca},
             {QStringLiteral("d"), district},
             {QStringLiteral("c"), code},
             {QStringLiteral("n"), nome},
             {QStringLiteral("desc"), QStringLiteral("ÁREA ") + nome},
             {QStringLiteral("rg"), rg}});
}

// Writes a sampling area straight into the table with a null obs and the year fixed to '2024',
// which is why seeded rows list 2024 as their year.
void insertSampling(vetra::db::Database &db, int inca, int district, int code, const QString &nome)
{
    execSql(db,
            QStringLiteral("insert into Amostral (numinca, numDistrito, codAmostral, nome, obs, ano) "
                           "values (:i, :d, :c, :n, null, '2024')"),
            {{QStringLiteral("i"), inca}, {QStringLiteral("d"), district}, {QStringLiteral("c"), code}, {QStringLiteral("n"), nome}});
}

// Writes a bulletin whose RaioCensitario holds an area code; the delete refusals match it against
// an area's code together with the inquiry, district and category.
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

// Flattens the whole census table, ordered by its key, into "inquiry/district/code name count"
// strings, e.g. (5, 1000, 3, "JARDIM", 42) gives "5/1000/3 JARDIM 42", so a single comparison
// checks numbering and untouched rows together.
QStringList censusRows(vetra::db::Database &db)
{
    QStringList out;
    for (const QVariantList &r : rowsOf(db, QStringLiteral("select NumInca, NumDistrito, CodCen, Nome, RG from Censitario "
                                                          "order by NumInca, NumDistrito, CodCen")))
        out << QStringLiteral("%1/%2/%3 %4 %5").arg(r[0].toInt()).arg(r[1].toInt()).arg(r[2].toInt()).arg(r[3].toString()).arg(r[4].toInt());
    return out;
}

// Collects one column of each loaded record in record order, whatever the field, so the grid's
// contents and order can be compared as a list.
QStringList gridCodes(vetra::db::Query &q, const QString &field)
{
    QStringList out;
    for (int r = 0; r < q.recordCount(); ++r)
        out << q.value(r, q.fieldIndex(field)).toString();
    return out;
}

// Chooses the district item as the user does: the combo's own activation, not a property set.
void chooseDistrict(vetra::ui::DbLookupCombo *combo, const QString &description)
{
    // A missing description fails the assertion and returns from this helper only; the calling
    // test then goes on.
    const int index = combo->findText(description);
    ASSERT_GE(index, 0) << description.toStdString();
    combo->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated in Qt, so the signal is emitted by hand to run
    // the screen's reaction to a user choice.
    emit combo->activated(index);
}

// A census register whose next numbers are ones another workstation has just taken.
class RacedCensitario : public TfrmCensitario
{
public:
    // Keys handed out in order before the real numbering is used; a test fills it with codes
    // already stored to simulate another workstation taking them first.
    QList<qint64> staleKeys;

protected:
    // Serves stale keys first and then defers to the screen's own numbering, so a retry after a
    // duplicate key reaches the real next number.
    qint64 newKey() override
    {
        if (!staleKeys.isEmpty())
            return staleKeys.takeFirst();
        return TfrmCensitario::newKey();
    }
};

// Fixture for the screen tests, run once per database engine by the instantiation at the end.
class AreaScreens : public vetra::test::StaffDbTest
{
protected:
    // Waits until the window is active so that focus checks and key clicks reach its widgets.
    void show(QWidget &screen)
    {
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
    // Looks a named child up on the screen, as a DbEdit unless another widget type is given.
    template <typename T = vetra::ui::DbEdit>
    T *field(QWidget &screen, const char *name)
    {
        return child<T>(&screen, QString::fromLatin1(name));
    }
    // Novo, name, district, count, Gravar.
    void addCensus(TfrmCensitario &screen, const QString &nome, const QString &district, const QString &rg)
    {
        clickAction(&screen, QStringLiteral("actNovo"));
        typeText(field(screen, "dbeNome"), nome);
        if (!district.isEmpty())
            chooseDistrict(field<vetra::ui::DbLookupCombo>(screen, "dblDistrito"), district);
        if (!rg.isEmpty())
            typeText(field(screen, "dbeRg"), rg);
        clickAction(&screen, QStringLiteral("actGravar"));
    }
};

// The new code is the highest code of the same inquiry and district plus one, starting at 1; other
// inquiries and districts do not count.
TEST_P(AreaScreens, CensusAreasAreNumberedWithinInquiryAndDistrict)
{
    logInAs(QStringLiteral("0"));
    insertCensus(db(), 5, 1000, 1, QStringLiteral("VILA A"));
    insertCensus(db(), 5, 1000, 2, QStringLiteral("VILA B"));
    insertCensus(db(), 6, 1000, 7, QStringLiteral("OUTRO INQUERITO"));
    insertCensus(db(), 5, 3000, 4, QStringLiteral("LESTE"));

    TfrmCensitario screen;
    show(screen);
    // Expected codes: NORTE already has 1 and 2 in inquiry 5, so "jardim" gets 3; SUL has none, so
    // 1 and then 2; LESTE's 4 in 3000 and the 7 of inquiry 6 play no part.
    const struct
    {
        const char *district;
        const char *nome;
        int expected;
    } cases[] = {
        {"1000 - D. S. NORTE", "jardim", 3}, // after 1 and 2 of the same inquiry and district
        {"2000 - D. S. SUL", "centro sul", 1}, // first of its district
        {"2000 - D. S. SUL", "vila sul", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nome);
        recorder->clear();
        addCensus(screen, QString::fromUtf8(c.nome), QString::fromUtf8(c.district), QStringLiteral("42"));
        EXPECT_EQ(recorder->texts(), QStringList{saved});
        // The district number is the first four characters of the combo text, e.g. "2000 - D. S.
        // SUL" gives 2000; the name is looked up upper-cased because that is how it is stored.
        const int district = QString::fromLatin1(c.district).left(4).toInt();
        EXPECT_EQ(scalar(db(), QStringLiteral("select CodCen from Censitario where NumInca = 5 and NumDistrito = :d and Nome = :n"),
                         {{QStringLiteral("d"), district}, {QStringLiteral("n"), QString::fromUtf8(c.nome).toUpper()}})
                      .toInt(),
                  c.expected);
        // After each save the query is back in Browse and no transaction is left open, so the next
        // Novo starts clean.
        EXPECT_EQ(screen.qryPrincipal().state(), State::Browse);
        EXPECT_FALSE(db().inTransaction());
    }
    // The seeded rows keep their codes and counts, and the saved ones carry the typed count 42.
    EXPECT_EQ(censusRows(db()), (QStringList{"5/1000/1 VILA A 10", "5/1000/2 VILA B 10", "5/1000/3 JARDIM 42",
                                             "5/2000/1 CENTRO SUL 42", "5/2000/2 VILA SUL 42", "5/3000/4 LESTE 10",
                                             "6/1000/7 OUTRO INQUERITO 10"}));
}

// Within its inquiry and district: the number read was taken meanwhile, the next one is saved.
TEST_P(AreaScreens, ASecondWorkstationsNumberIsRetriedWithinTheInquiryAndDistrict)
{
    logInAs(QStringLiteral("1000"));
    insertCensus(db(), 5, 1000, 1, QStringLiteral("VILA A"));
    insertCensus(db(), 5, 2000, 2, QStringLiteral("OUTRO DISTRITO"));
    RacedCensitario screen;
    show(screen);

    // Key 1 is already used by VILA A in district 1000, so the first insert collides; the retry
    // takes 2, which district 2000's own code 2 does not block.
    screen.staleKeys = {1};
    addCensus(screen, QStringLiteral("VILA NOVA"), QStringLiteral("1000 - D. S. NORTE"), QStringLiteral("3"));
    EXPECT_EQ(recorder->texts(), QStringList{saved});
    EXPECT_EQ(censusRows(db()), (QStringList{"5/1000/1 VILA A 10", "5/1000/2 VILA NOVA 3", "5/2000/2 OUTRO DISTRITO 10"}));
    // An empty list shows the stale key was consumed, so the save went through the overridden
    // numbering rather than around it.
    EXPECT_TRUE(screen.staleKeys.isEmpty());
    EXPECT_FALSE(db().inTransaction());
}

// Each case leaves exactly one field empty; the checks run name, then district, then count, and
// stop at the first failure.
TEST_P(AreaScreens, CensusChecksRefuseInOrderPaintTheFieldAndSaveNothing)
{
    logInAs(QStringLiteral("0"));
    TfrmCensitario screen;
    show(screen);
    const struct
    {
        const char *nome;
        const char *district;
        const char *rg;
        const char *message;
        const char *focus;
    } cases[] = {
        {"", "1000 - D. S. NORTE", "5", "Falta digitar o nome!", "dbeNome"},
        {"VILA", "", "5", "Selecione o distrito!", "dblDistrito"},
        {"VILA", "1000 - D. S. NORTE", "", "Informe a quantidade de animais no censo canino!", "dbeRg"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        recorder->clear();
        addCensus(screen, QString::fromUtf8(c.nome), QString::fromUtf8(c.district), QString::fromUtf8(c.rg));
        // Exactly one message per refusal: a Question kind with only an Ok button, carrying the
        // check's text.
        ASSERT_EQ(recorder->entries().size(), 1);
        EXPECT_EQ(recorder->entries()[0].kind, Kind::Question);
        EXPECT_EQ(recorder->entries()[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        EXPECT_EQ(recorder->entries()[0].text, QString::fromUtf8(c.message));
        // The refused field gets focus and a yellow base colour; a key press in it restores the
        // normal colour.
        QWidget *painted = QApplication::focusWidget();
        ASSERT_NE(painted, nullptr);
        EXPECT_EQ(painted->objectName(), QString::fromLatin1(c.focus));
        EXPECT_EQ(painted->palette().color(QPalette::Base), QColor(Qt::yellow));
        // Typing in it gives the window colour back.
        QTest::keyClick(painted, Qt::Key_End);
        EXPECT_NE(painted->palette().color(QPalette::Base), QColor(Qt::yellow));
        // The record stays in Insert after a refusal, so it is cancelled before the next case, and
        // nothing reaches the table.
        EXPECT_EQ(screen.qryPrincipal().state(), State::Insert);
        clickAction(&screen, QStringLiteral("actCancelar"));
    }
    EXPECT_TRUE(censusRows(db()).isEmpty());
}

// Rows of inquiry 6 never show; the central user starts with an empty grid and sees every district
// of inquiry 5 only after Atualizar.
TEST_P(AreaScreens, CentralUserSeesNothingUntilAtualizarThenEveryDistrictDistrictUserOnlyHisOwn)
{
    insertCensus(db(), 5, 1000, 1, QStringLiteral("NORTE UM"));
    insertCensus(db(), 5, 2000, 1, QStringLiteral("SUL UM"));
    insertCensus(db(), 6, 2000, 2, QStringLiteral("OUTRO INQUERITO"));

    logInAs(QStringLiteral("0"));
    {
        TfrmCensitario screen;
        show(screen);
        EXPECT_EQ(screen.windowTitle(), QStringLiteral("Censitário  - Usuário logado: SUPERVISOR "));
        EXPECT_EQ(screen.qryPrincipal().recordCount(), 0);
        auto *districts = field<vetra::ui::DbLookupCombo>(screen, "dblDistrito");
        // The central user is offered nine districts, the first being NORTE.
        EXPECT_EQ(districts->count(), 9);
        EXPECT_EQ(districts->itemText(0), QStringLiteral("1000 - D. S. NORTE"));
        clickAction(&screen, QStringLiteral("actAtualizar"));
        EXPECT_EQ(gridCodes(screen.qryPrincipal(), QStringLiteral("Nome")), (QStringList{"NORTE UM", "SUL UM"}));

        // The district is part of the key: it is locked while a central user alters an area.
        clickAction(&screen, QStringLiteral("actAlterar"));
        EXPECT_FALSE(districts->isEnabled());
        // Selecting all first makes the typed "77" replace the stored 10 instead of joining it.
        field(screen, "dbeRg")->selectAll();
        typeText(field(screen, "dbeRg"), QStringLiteral("77"));
        clickAction(&screen, QStringLiteral("actGravar"));
        EXPECT_EQ(recorder->texts(), QStringList{saved});
        // The district combo is enabled again once the altered record is saved.
        EXPECT_TRUE(districts->isEnabled());
        EXPECT_EQ(censusRows(db()).first(), QStringLiteral("5/1000/1 NORTE UM 77"));
    }
    // A district user's grid is filled on opening and holds only his district, and his combo
    // offers that single district; Atualizar gives the same list.
    logInAs(QStringLiteral("2000"));
    {
        TfrmCensitario screen;
        show(screen);
        EXPECT_EQ(gridCodes(screen.qryPrincipal(), QStringLiteral("Nome")), QStringList{"SUL UM"});
        auto *districts = field<vetra::ui::DbLookupCombo>(screen, "dblDistrito");
        ASSERT_EQ(districts->count(), 1);
        EXPECT_EQ(districts->itemText(0), QStringLiteral("2000 - D. S. SUL"));
        clickAction(&screen, QStringLiteral("actAtualizar"));
        EXPECT_EQ(gridCodes(screen.qryPrincipal(), QStringLiteral("Nome")), QStringList{"SUL UM"});
    }
}

TEST_P(AreaScreens, AreasUsedByABulletinOfTheirOwnCategoryAreNotDeleted)
{
    // The same column holds the codes of several registers: only the area's own category counts.
    const struct
    {
        // Both registers' areas share district 1000 and code 3, and the bulletin points at code 3,
        // so only the category and the bulletin's inquiry decide the outcome.
        bool census; // the census register, else the sampling one
        const char *category;
        int bulletinInquiry;
        bool refused;
    } cases[] = {
        {true, "CE", 5, true},   {true, "AM", 5, false}, {true, "CE", 6, false}, {true, "CC", 5, false},
        {false, "AM", 5, true},  {false, "CE", 5, false}, {false, "AM", 6, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.census ? "census " : "sampling ") + c.category + " " + std::to_string(c.bulletinInquiry));
        // All three tables are emptied on each pass so every case starts from one area of each
        // register and one bulletin.
        execSql(db(), QStringLiteral("delete from Censitario"));
        execSql(db(), QStringLiteral("delete from Amostral"));
        execSql(db(), QStringLiteral("delete from zk740041"));
        insertCensus(db(), 5, 1000, 3, QStringLiteral("CENSO"));
        insertSampling(db(), 5, 1000, 3, QStringLiteral("AMOSTRA"));
        insertBulletin(db(), c.bulletinInquiry, 1000, 1, QString::fromLatin1(c.category), 3);
        logInAs(QStringLiteral("1000"));
        recorder->clear();
        // The confirmation is asked only when no refusal applies, so Yes is queued just for those
        // cases.
        if (!c.refused)
            recorder->answer(QMessageBox::Yes);

        // Both screens are held through their shared base so one code path opens and deletes
        // either register.
        std::unique_ptr<vetra::framework::ActionListScreen> screen;
        if (c.census)
            screen = std::make_unique<TfrmCensitario>();
        else
            screen = std::make_unique<TfrmAmostral>();
        show(*screen);
        ASSERT_EQ(screen->qryPrincipal().recordCount(), 1);
        clickAction(screen.get(), QStringLiteral("actDeletar"));

        const QString refusal = c.census
            ? QStringLiteral("Este censitário faz parte de algum boletim, razão pela qual não é possível exclui-lo!")
            : QStringLiteral("Este amostral faz parte de algum boletim, razão pela qual não é possível exclui-lo!");
        EXPECT_EQ(recorder->texts(), QStringList{c.refused ? refusal : deleteQuestion});
        const QString table = c.census ? QStringLiteral("Censitario") : QStringLiteral("Amostral");
        // A refusal leaves the area in both the table and the grid; an accepted delete removes it
        // from both.
        EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from ") + table).toInt(), c.refused ? 1 : 0);
        EXPECT_EQ(screen->qryPrincipal().recordCount(), c.refused ? 1 : 0);
        // The other register is untouched.
        const QString other = c.census ? QStringLiteral("Amostral") : QStringLiteral("Censitario");
        EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from ") + other).toInt(), 1);
    }
}

TEST_P(AreaScreens, AnsweringNoKeepsTheCensusAreaAndListsAsAtualizar)
{
    insertCensus(db(), 5, 1000, 1, QStringLiteral("NORTE"));
    insertCensus(db(), 5, 2000, 1, QStringLiteral("SUL"));
    logInAs(QStringLiteral("0"));
    TfrmCensitario screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actAtualizar"));
    // Moving to the last row first shows that answering No reloads the list as Atualizar does,
    // which puts the cursor back on the first row.
    screen.qryPrincipal().last();
    recorder->answer(QMessageBox::No);
    clickAction(&screen, QStringLiteral("actDeletar"));
    EXPECT_EQ(recorder->texts(), QStringList{deleteQuestion});
    EXPECT_EQ(gridCodes(screen.qryPrincipal(), QStringLiteral("Nome")), (QStringList{"NORTE", "SUL"}));
    EXPECT_EQ(screen.qryPrincipal().row(), 0);

    // Yes deletes the chosen district's area only.
    screen.qryPrincipal().last();
    recorder->clear();
    recorder->answer(QMessageBox::Yes);
    clickAction(&screen, QStringLiteral("actDeletar"));
    EXPECT_EQ(censusRows(db()), QStringList{"5/1000/1 NORTE 10"});
    EXPECT_EQ(gridCodes(screen.qryPrincipal(), QStringLiteral("Nome")), QStringList{"NORTE"});
}

// A refusal about the area (a bulletin uses it) while its RG is being altered: the RG keeps its
// caret, and the digit typed next is stored where it was typed.
TEST_P(AreaScreens, ARefusalAboutTheAreaKeepsTheCaretInTheRgBeingAltered)
{
    namespace kb = vetra::test;
    insertCensus(db(), 5, 1000, 3, QStringLiteral("CENSO"));
    insertBulletin(db(), 5, 1000, 1, QStringLiteral("CE"), 3);
    logInAs(QStringLiteral("1000"));
    TfrmCensitario screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actAlterar"));
    // The count starts at 10; End and then "5" make it "105" before the delete is tried.
    auto *rg = field(screen, "dbeRg");
    kb::click(rg);
    kb::press(Qt::Key_End);
    kb::type(QStringLiteral("5"));
    {
        // Boxes shown while this object lives are answered and their texts collected, so the
        // refusal box closes without the recorder.
        kb::AnsweredBoxes boxes;
        clickAction(&screen, QStringLiteral("actDeletar"));
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral(
                                     "Este censitário faz parte de algum boletim, razão pela qual não é possível exclui-lo!")});
    }
    // Once the box has closed and the screen is active again, the count field still has focus with
    // its caret at the end.
    ASSERT_TRUE(QTest::qWaitFor([&screen] { return screen.isActiveWindow(); }));
    ASSERT_TRUE(rg->hasFocus());
    EXPECT_EQ(rg->text(), QStringLiteral("105"));
    // The next digit lands after the caret: "105" becomes "1057", which is the value saved.
    kb::type(QStringLiteral("7"));
    recorder->clear();
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(recorder->texts(), QStringList{saved});
    EXPECT_EQ(censusRows(db()), QStringList{"5/1000/3 CENSO 1057"});
}

TEST_P(AreaScreens, SamplingAreasCheckTheYearAndAreNumberedWithinInquiryAndDistrict)
{
    insertSampling(db(), 5, 1000, 4, QStringLiteral("DISTRITO NORTE"));
    insertSampling(db(), 6, 0, 9, QStringLiteral("OUTRO INQUERITO"));
    logInAs(QStringLiteral("0"));
    TfrmAmostral screen;
    show(screen);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Cadastro de Amostral  - Usuário logado: SUPERVISOR "));
    EXPECT_EQ(screen.qryPrincipal().recordCount(), 0);

    // Only a year of four characters is accepted; "ab c" passes because it has four, while "07"
    // and "" are refused; accepted saves number 1 and 2 under the central level.
    const struct
    {
        const char *ano;
        bool accepted;
        int expected;
    } cases[] = {{"07", false, 0}, {"", false, 0}, {"2024", true, 1}, {"ab c", true, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ano);
        recorder->clear();
        clickAction(&screen, QStringLiteral("actNovo"));
        // After Novo the year field has focus, so it is the first field typed.
        EXPECT_EQ(QApplication::focusWidget(), field(screen, "dbeAno"));
        typeText(field(screen, "dbeAno"), QString::fromLatin1(c.ano));
        typeText(field(screen, "dbeNome"), QStringLiteral("área central"));
        clickAction(&screen, QStringLiteral("actGravar"));
        if (c.accepted) {
            EXPECT_EQ(recorder->texts(),
                      QStringList{QStringLiteral("Operação realizada com sucesso! \rO código do amostral é: %1").arg(c.expected)});
            EXPECT_EQ(screen.qryPrincipal().state(), State::Browse);
        } else {
            EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Formatação errada no campo ano. Ele devera ser de 4 dígitos.")});
            // After the format refusal the year field is left in the state readyForRetype checks,
            // and the insert is cancelled.
            EXPECT_TRUE(vetra::test::readyForRetype(field(screen, "dbeAno")));
            clickAction(&screen, QStringLiteral("actCancelar"));
        }
    }
    // The central level's areas stay under district 0, apart from the districts'.
    QStringList stored;
    for (const QVariantList &r : rowsOf(db(), QStringLiteral("select numinca, numDistrito, codAmostral, nome, ano from Amostral "
                                                             "order by numinca, numDistrito, codAmostral")))
        stored << QStringLiteral("%1/%2/%3 %4 %5").arg(r[0].toInt()).arg(r[1].toInt()).arg(r[2].toInt()).arg(r[3].toString(), r[4].toString());
    // The name is stored upper-cased while the year keeps its case; inquiry 6's code 9 under
    // district 0 did not raise inquiry 5's numbering.
    EXPECT_EQ(stored, (QStringList{"5/0/1 ÁREA CENTRAL 2024", "5/0/2 ÁREA CENTRAL ab c", "5/1000/4 DISTRITO NORTE 2024",
                                   "6/0/9 OUTRO INQUERITO 2024"}));

    // The district user sees only his district's sampling area, not the central level's.
    logInAs(QStringLiteral("1000"));
    TfrmAmostral district;
    show(district);
    EXPECT_EQ(gridCodes(district.qryPrincipal(), QStringLiteral("nome")), QStringList{"DISTRITO NORTE"});
}

TEST_P(AreaScreens, AlteringASamplingAreaKeepsItsNumber)
{
    insertSampling(db(), 5, 1000, 4, QStringLiteral("NORTE"));
    logInAs(QStringLiteral("1000"));
    TfrmAmostral screen;
    show(screen);
    // Altering reuses the stored code 4 instead of taking a new number, and the success message
    // still reports it.
    clickAction(&screen, QStringLiteral("actAlterar"));
    field(screen, "dbeNome")->selectAll();
    typeText(field(screen, "dbeNome"), QStringLiteral("norte novo"));
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Operação realizada com sucesso! \rO código do amostral é: 4")});
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select codAmostral, nome from Amostral")).value(0),
              (QVariantList{4, QStringLiteral("NORTE NOVO")}));
}

// Each AreaScreens test runs once per engine from allEngines, with engineName naming each run.
INSTANTIATE_TEST_SUITE_P(Engines, AreaScreens, vetra::test::allEngines(), vetra::test::engineName);

// Fixture for tests that need one database only, here SQLite.
class Areas : public vetra::test::StaffSqliteTest
{
protected:
    void show(QWidget &screen)
    {
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
};

TEST_F(Areas, DescriptionStopsAtTheColumnsLimitWithTheWarning)
{
    logInAs(QStringLiteral("1000"));
    TfrmCensitario screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actNovo"));
    auto *memo = child<vetra::ui::DbMemo>(&screen, QStringLiteral("dbmDescricao"));
    memo->setFocus(Qt::OtherFocusReason);
    // Starting one character short of the limit: "y" reaches the limit exactly with no warning,
    // and "z" is refused with the warning, leaving the text at the limit and ending in "y".
    memo->setPlainText(QString(TfrmCensitario::descricaoLimit - 1, QLatin1Char('x')));
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Y);
    EXPECT_TRUE(recorder->texts().isEmpty());
    QTest::keyClick(memo, Qt::Key_Z);
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Você extravasou o limite máximo de caracter para este campo!")});
    EXPECT_EQ(memo->toPlainText().size(), TfrmCensitario::descricaoLimit);
    EXPECT_TRUE(memo->toPlainText().endsWith(QLatin1Char('y')));
    // Deleting is still possible at the limit.
    QTest::keyClick(memo, Qt::Key_Backspace);
    EXPECT_EQ(memo->toPlainText().size(), TfrmCensitario::descricaoLimit - 1);
}

// The text of a PDF as pdftotext reads it.
QString pdfText(const vetra::report::PageModel &model)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("rel641.pdf"));
    EXPECT_TRUE(vetra::report::renderToPdf(model, pdf));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(-1));
    EXPECT_EQ(p.exitCode(), 0);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(Areas, Rel641ListsTheInquirysAreasByDistrict)
{
    logInAs(QStringLiteral("0"));
    vetra::framework::Session &s = vetra::framework::session();
    s.vDescInca = QStringLiteral("INQUÉRITO 2024");
    s.vDtInicioInca2 = QStringLiteral("01/02/2024");
    s.vDtFimInca2 = QStringLiteral("30/11/2024");
    // Rows are inserted out of order, district 2000 first and code 2 before 1, so the order in the
    // text comes from the report itself.
    insertCensus(db(), 5, 2000, 1, QStringLiteral("VILA SUL"), 31);
    insertCensus(db(), 5, 1000, 2, QStringLiteral("JARDIM NORTE"), 58);
    insertCensus(db(), 5, 1000, 1, QStringLiteral("CENTRO NORTE"), 12);
    insertCensus(db(), 6, 1000, 1, QStringLiteral("DE OUTRO INQUERITO"), 9);

    // The report is built for inquiry 5; its header carries the session's description and the
    // start and end dates joined by " a ".
    const QString text = pdfText(TfrmRelCensitario(5).build());
    for (const char *expected : {"REL641", "INQUÉRITO 2024 01/02/2024 a 30/11/2024", "1000 - D. S. NORTE", "2000 - D. S. SUL",
                                 "Cód. Censitário:", "RG:", "Nome:", "CENTRO NORTE", "JARDIM NORTE", "VILA SUL"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_FALSE(text.contains(QStringLiteral("DE OUTRO INQUERITO")));
    // Districts in order, each with its areas in number order under it.
    const QStringList order{"1000 - D. S. NORTE", "CENTRO NORTE", "JARDIM NORTE", "2000 - D. S. SUL", "VILA SUL"};
    // Each item must be found after the previous one, which proves districts in order with their
    // areas in code order beneath each.
    qsizetype at = -1;
    for (const QString &item : order) {
        const qsizetype next = text.indexOf(item, at + 1);
        EXPECT_GT(next, at) << item.toStdString();
        at = next;
    }
    // Code 2, count 58 and name JARDIM NORTE appear on one line separated only by spaces, so the
    // columns line up per area.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\b2\\s+58\\s+JARDIM NORTE")).match(text).hasMatch()) << text.toStdString();
}

TEST_F(Areas, PrintActionPreviewsTheReport)
{
    logInAs(QStringLiteral("1000"));
    insertCensus(db(), 5, 1000, 1, QStringLiteral("CENTRO NORTE"));
    TfrmCensitario screen;
    show(screen);
    QString previewClass;
    // The preview opens as a modal; its class name is captured when it is shown.
    vetra::test::whenModalShown([&](QWidget *modal) { previewClass = QString::fromLatin1(modal->metaObject()->className()); });
    clickAction(&screen, QStringLiteral("Action1"));
    EXPECT_EQ(previewClass, QStringLiteral("vetra::report::ReportPreview"));
}

TEST_F(Areas, ScreensOpenFromTheMenuByClassName)
{
    logInAs(QStringLiteral("1000"));
    // Every registers screen is registered by class name and opened as a modal; the window shown
    // must be of the class asked for.
    vetra::framework::ScreenRegistry registry;
    vetra::registers::registerScreens(registry);
    for (const char *name : {"TfrmCensitario", "TfrmAmostral", "TfrmExportaDBF", "TfrmTipoLogradouro"}) {
        SCOPED_TRACE(name);
        QString shown;
        QList<QWidget *> controls;
        vetra::test::whenModalShown([&](QWidget *modal) {
            shown = QString::fromLatin1(modal->metaObject()->className());
            controls = modal->findChildren<QWidget *>();
        });
        EXPECT_TRUE(registry.open(QString::fromLatin1(name), nullptr));
        EXPECT_EQ(shown, QString::fromLatin1(name));
        // The export screen opens as a window with no child widgets.
        if (shown == QLatin1String("TfrmExportaDBF")) {
            EXPECT_TRUE(controls.isEmpty()); // an empty window
        }
    }
}

} // namespace
