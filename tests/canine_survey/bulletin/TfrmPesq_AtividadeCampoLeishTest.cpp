// The bulletin search dialog through its widgets: each selection with its text, typed "%" and
// letters in code fields, the user's district only, the grid's names, and the chosen bulletin
// handed back to the screen that opened it through the registry.

#include "support/CanineFixture.h"

#include "canine_survey/bulletin/BulletinChoice.h"
#include "canine_survey/bulletin/BulletinScreens.h"
#include "canine_survey/bulletin/TfrmPesq_AtividadeCampoLeish.h"
#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "platform/db/Query.h"
#include "support/TestSession.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>

using vetra::canine_survey::BulletinChoice;
using vetra::canine_survey::BulletinKey;
using vetra::test::child;
using vetra::test::execSql;
using vetra::test::typeText;
using vetra::test::whenModalShown;
using Kind = vetra::ui::MessageService::Kind;
using Sel = TfrmPesq_AtividadeCampoLeish::Selection;

namespace {

// Each test runs once for every engine that allEngines lists. SetUp seeds staff and six bulletins
// so that only bulletins 1, 2 and 3 match both inquiry 3 and district 2000, which the logged-in
// user has. The other three each differ in exactly one way: district 3000, inquiry 2, or district
// 0.
class PesqBoletimScreen : public vetra::test::CanineDbTest
{
protected:
    void SetUp() override
    {
        CanineDbTest::SetUp();
        // The login comes before the inserts so that the session already carries district 2000 and
        // inquiry 3 when the screen builds its filter.
        logInAs(QStringLiteral("2000"));
        // Codes 11 to 15, 55 and 66 belong to district 2000. "Diego 50%" and "Eva 500" are there
        // so a typed "%" can be told apart from a wildcard: "50%" must match only the first.
        const std::pair<int, const char *> district2000[] = {
            {11, "Ana Souza"}, {12, "Bruno Lima"}, {13, "Carla Dias"}, {14, "Diego 50%"},
            {15, "Eva 500"},   {55, "Encarregado Silva"}, {66, "Digitador Dois"},
        };
        for (const auto &[code, name] : district2000)
            vetra::test::insertStaff(db(), {code, 2000, QString::fromUtf8(name), QString::fromUtf8(name)});
        // People of another district: a bulletin naming them shows no name.
        vetra::test::insertStaff(db(), {21, 3000, QStringLiteral("Zeca Tres"), QStringLiteral("Zeca Tres")});
        // Codes 21 and 22 exist only in district 3000, so bulletin 3 shows their codes but no
        // names.
        vetra::test::insertStaff(db(), {22, 3000, QStringLiteral("Zulu Tres"), QStringLiteral("Zulu Tres")});

        // The arguments are the key {inquiry, district, number}, then agents 1 to 3, the leader
        // and the typist. Bulletin 2 makes 11 the typist and 14 the leader, so code and name
        // searches on different roles give different results.
        bulletin({3, 2000, 1}, 11, 12, 13, 55, 66);
        bulletin({3, 2000, 2}, 12, 11, 15, 14, 11);
        bulletin({3, 2000, 3}, 13, 14, 21, 22, 66);
        // Bulletin 4 has the same people as bulletin 1 but lies in district 3000. Bulletin 5 is in
        // inquiry 2. Bulletin 6 is in district 0. The user in district 2000 must find none of
        // them.
        bulletin({3, 3000, 4}, 11, 12, 13, 55, 66);
        bulletin({2, 2000, 5}, 11, 12, 13, 55, 66);
        bulletin({3, 0, 6}, 11, 12, 13, 55, 66);
    }
    void logInAs(const QString &district)
    {
        // The user is typist 66. vNumInca is set to "3", and the cases below show bulletins of any
        // other inquiry staying hidden.
        vetra::test::logIn(66, QStringLiteral("DIGITADOR"), district, QStringLiteral("REGIONAL"), QStringLiteral("OPE"));
        vetra::framework::session().vNumInca = QStringLiteral("3");
    }
    // Every bulletin gets the same collection and typing timestamps, on consecutive days, along
    // with category 'CP' and situation 0. Only the key and the five people vary.
    void bulletin(const BulletinKey &k, const QVariant &a1, const QVariant &a2, const QVariant &a3, const QVariant &leader,
                  const QVariant &typist)
    {
        execSql(db(),
                QStringLiteral("insert into zk740041 (numinca, numdistrito, numboletim, cdauxsan1, cdauxsan2, cdauxsan3, "
                               "numsuperv, cdauxsandig, dtcoleta, dtdigboletim, catboletim, sitboletim) "
                               "values (:i, :d, :b, :a1, :a2, :a3, :s, :g, :c, :t, 'CP', 0)"),
                {{QStringLiteral("i"), k.numinca},
                 {QStringLiteral("d"), k.numdistrito},
                 {QStringLiteral("b"), k.numboletim},
                 {QStringLiteral("a1"), a1},
                 {QStringLiteral("a2"), a2},
                 {QStringLiteral("a3"), a3},
                 {QStringLiteral("s"), leader},
                 {QStringLiteral("g"), typist},
                 {QStringLiteral("c"), QDateTime(QDate(2026, 12, 1), QTime(0, 0))},
                 {QStringLiteral("t"), QDateTime(QDate(2026, 12, 2), QTime(9, 30))}});
    }
    void show(QWidget &screen)
    {
        screen.show();
        // An ASSERT inside a void helper returns from show only. The calling test keeps running
        // but is marked failed.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
    static QComboBox *selecao(QWidget *s) { return child<QComboBox>(s, QStringLiteral("cbbSelecao")); }
    static QLineEdit *texto(QWidget *s) { return child<QLineEdit>(s, QStringLiteral("edtTexto")); }
    static vetra::ui::DbGrid *grid(QWidget *s) { return child<vetra::ui::DbGrid>(s, QStringLiteral("DBGrid1")); }
    static void click(QWidget *s, const char *name)
    {
        QTest::mouseClick(child<QPushButton>(s, QString::fromLatin1(name)), Qt::LeftButton);
    }
    // The text box is cleared before typing, so the typed text replaces the previous search's text
    // instead of being added to it. BitBtn1 is the button that runs the search.
    static void searchFor(QWidget *s, int selection, const QString &text)
    {
        selecao(s)->setCurrentIndex(selection);
        texto(s)->clear();
        typeText(texto(s), text);
        click(s, "BitBtn1");
    }
    // The bulletin numbers the grid lists, in its order.
    static QList<int> listed(QWidget *s)
    {
        QList<int> numbers;
        QAbstractItemModel *m = grid(s)->model();
        // Column 0 is read as the bulletin number, which GridShowsEachPersonsOwnName confirms
        // through its "Boletim" title.
        for (int row = 0; row < m->rowCount(); ++row)
            numbers << m->data(m->index(row, 0)).toInt();
        return numbers;
    }
    static QString cell(QWidget *s, int row, const QString &title)
    {
        QAbstractItemModel *m = grid(s)->model();
        // Columns are found by header title, so the tests do not depend on column order.
        for (int column = 0; column < m->columnCount(); ++column) {
            if (m->headerData(column, Qt::Horizontal).toString() == title)
                return m->data(m->index(row, column)).toString();
        }
        // An unknown title fails the test, even when the caller only checks that the returned
        // empty string is empty.
        ADD_FAILURE() << "no column " << title.toStdString();
        return {};
    }
};

TEST_P(PesqBoletimScreen, EachSelectionFindsTheBulletinsOfTheInquiryAndDistrict)
{
    TfrmPesq_AtividadeCampoLeish screen;
    show(screen);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Pesquisa"));
    EXPECT_EQ(selecao(&screen)->count(), 7);
    EXPECT_EQ(selecao(&screen)->itemText(Sel::NomeEncarregado), QStringLiteral("Nome encarregado"));
    EXPECT_TRUE(selecao(&screen)->itemText(Sel::Todos).isEmpty());

    struct Case
    {
        Sel selection;
        const char *text;
        QList<int> found;
    };
    // Example: CodAgente "11" finds 1 (agent 1) and 2 (agent 2), but not 4, which is in another
    // district. Code 55 appears only as a leader, so it finds nothing. Code 21 finds 3 by code
    // alone. "va 5" matches "Eva 500" in bulletin 2 regardless of case. "50%" matches only Diego,
    // agent 2 of bulletin 3; in bulletin 2 Diego is the leader, not an agent.
    const Case cases[] = {
        {Sel::Todos, "", {1, 2, 3}},
        // The empty item puts no condition, whatever is typed.
        {Sel::Todos, "abc", {1, 2, 3}},
        {Sel::NumBoletim, "2", {2}},
        // Another district's and another inquiry's bulletins are not found.
        {Sel::NumBoletim, "4", {}},
        {Sel::NumBoletim, "5", {}},
        {Sel::CodAgente, "11", {1, 2}},
        {Sel::CodAgente, "13", {1, 3}},
        {Sel::CodAgente, "15", {2}},
        {Sel::CodAgente, "55", {}},
        {Sel::CodAgente, "21", {3}},
        {Sel::NomeAgente, "bruno", {1, 2}},
        {Sel::NomeAgente, "DIAS", {1, 3}},
        {Sel::NomeAgente, "va 5", {2}},
        // "%" stands for itself: "EVA 500" does not match.
        {Sel::NomeAgente, "50%", {3}},
        {Sel::NomeAgente, "_", {}},
        {Sel::NomeAgente, "Encarregado", {}},
        // The names are those of the bulletin's district.
        {Sel::NomeAgente, "zeca", {}},
        {Sel::CodEncarregado, "55", {1}},
        {Sel::CodEncarregado, "14", {2}},
        {Sel::NomeEncarregado, "silva", {1}},
        {Sel::NomeEncarregado, "diego", {2}},
        {Sel::NomeEncarregado, "zulu", {}},
        {Sel::CodEncarregado, "22", {3}},
        {Sel::CodDigitador, "66", {1, 3}},
        {Sel::CodDigitador, "11", {2}},
    };
    // Each failure message names the selection and the text. After every search the title reports
    // the number of rows, for example "2 Registros encontrados.".
    for (const Case &c : cases) {
        searchFor(&screen, c.selection, QString::fromUtf8(c.text));
        EXPECT_EQ(listed(&screen), c.found) << c.selection << " '" << c.text << "'";
        EXPECT_EQ(screen.windowTitle(), QStringLiteral("%1 Registros encontrados.").arg(c.found.size()))
            << c.selection << " '" << c.text << "'";
    }
    // None of these searches may raise a message.
    EXPECT_TRUE(recorder->entries().isEmpty()) << recorder->texts().join(QLatin1Char('|')).toStdString();
}

TEST_P(PesqBoletimScreen, GridShowsEachPersonsOwnName)
{
    TfrmPesq_AtividadeCampoLeish screen;
    show(screen);
    searchFor(&screen, Sel::NumBoletim, QStringLiteral("1"));
    ASSERT_EQ(listed(&screen), QList<int>{1});
    // Names were inserted in mixed case, but the grid shows them in upper case, each looked up by
    // its own code and role.
    const std::pair<const char *, const char *> expected[] = {
        {"Boletim", "1"},           {"Cód. Digitador", "66"},      {"Digitador", "DIGITADOR DOIS"},
        {"Cód.agente1", "11"},      {"Agente 1", "ANA SOUZA"},     {"Cód.agente2", "12"},
        {"Agente 2", "BRUNO LIMA"}, {"Cód.agente3", "13"},         {"Agente 3", "CARLA DIAS"},
        {"Cód. supervisor", "55"},  {"Supervisor", "ENCARREGADO SILVA"},
    };
    for (const auto &[title, value] : expected)
        EXPECT_EQ(cell(&screen, 0, QString::fromUtf8(title)), QString::fromUtf8(value)) << title;
    // The dates are checked only by their day/month/year prefix, so the time part and its format
    // are left open.
    EXPECT_TRUE(cell(&screen, 0, QStringLiteral("Data Coleta")).startsWith(QStringLiteral("01/12/2026")));
    EXPECT_TRUE(cell(&screen, 0, QStringLiteral("Data digitação")).startsWith(QStringLiteral("02/12/2026")));

    searchFor(&screen, Sel::NumBoletim, QStringLiteral("3"));
    ASSERT_EQ(listed(&screen), QList<int>{3});
    EXPECT_EQ(cell(&screen, 0, QStringLiteral("Agente 2")), QStringLiteral("DIEGO 50%"));
    EXPECT_EQ(cell(&screen, 0, QStringLiteral("Cód.agente3")), QStringLiteral("21"));
    // Agent 3 (code 21) and the supervisor (code 22) belong to district 3000, so their name cells
    // are empty even though the agent code is still shown.
    EXPECT_TRUE(cell(&screen, 0, QStringLiteral("Agente 3")).isEmpty());
    EXPECT_TRUE(cell(&screen, 0, QStringLiteral("Supervisor")).isEmpty());
}

TEST_P(PesqBoletimScreen, LettersOrNothingInACodeSelectionGetTheConversionMessage)
{
    TfrmPesq_AtividadeCampoLeish screen;
    show(screen);
    // A successful search fills the grid first, so the check below proves that a failed search
    // empties it.
    searchFor(&screen, Sel::Todos, QString());
    ASSERT_EQ(listed(&screen).size(), 3);

    // The cases cover trailing letters, letters alone, empty text and SQL-like text. All four must
    // give the same conversion error.
    const std::pair<Sel, const char *> cases[] = {
        {Sel::NumBoletim, "1a"}, {Sel::CodAgente, "x"}, {Sel::CodEncarregado, ""}, {Sel::CodDigitador, "1 or 1=1"},
    };
    for (const auto &[selection, text] : cases) {
        recorder->clear();
        searchFor(&screen, selection, QString::fromLatin1(text));
        ASSERT_EQ(recorder->entries().size(), 1) << text;
        EXPECT_EQ(recorder->entries().first().kind, Kind::Error);
        // The message quotes the text exactly as typed, including the empty case as ''.
        EXPECT_EQ(recorder->entries().first().text, QStringLiteral("'%1' não é um valor inteiro válido").arg(QLatin1String(text)));
        // The title stays at the searching text and the grid is left empty, because the search
        // stops at the conversion error.
        EXPECT_EQ(screen.windowTitle(), QStringLiteral("Pesquisando aguarde..."));
        EXPECT_TRUE(listed(&screen).isEmpty()) << text;
    }
}

TEST_P(PesqBoletimScreen, TheCentralLevelFindsOnlyDistrictZero)
{
    // District "0" acts as the central level. It sees only bulletin 6, and bulletin 1 of district
    // 2000 stays hidden.
    logInAs(QStringLiteral("0"));
    TfrmPesq_AtividadeCampoLeish screen;
    show(screen);
    searchFor(&screen, Sel::Todos, QString());
    EXPECT_EQ(listed(&screen), QList<int>{6});
    searchFor(&screen, Sel::NumBoletim, QStringLiteral("1"));
    EXPECT_TRUE(listed(&screen).isEmpty());
}

TEST_P(PesqBoletimScreen, EnterMovesFromSelectionToText)
{
    TfrmPesq_AtividadeCampoLeish screen;
    show(screen);
    selecao(&screen)->setFocus();
    // Return in the combo box only moves focus to the text field. It neither accepts nor closes
    // the dialog.
    QTest::keyClick(selecao(&screen), Qt::Key_Return);
    EXPECT_TRUE(texto(&screen)->hasFocus());
    EXPECT_EQ(screen.result(), QDialog::Rejected);
    EXPECT_TRUE(screen.isVisible());
}

// Opens the dialog as the field bulletin does and runs what on it; the keys handed back.
QList<BulletinKey> openAndRun(const std::function<void(QWidget *)> &what)
{
    // The registry is built the same way the field bulletin builds it, so the dialog is reached
    // through registerBulletinScreens rather than constructed directly.
    vetra::framework::ScreenRegistry registry;
    vetra::canine_survey::registerBulletinScreens(registry);
    QList<BulletinKey> chosen;
    // Every key the dialog hands back is appended, so a test can check both how many keys arrived
    // and which ones.
    const BulletinChoice choice{[&chosen](const BulletinKey &k) { chosen << k; }};
    bool shown = false;
    // what runs while the dialog is modal. shown checks that the modal widget really is this
    // dialog.
    whenModalShown([&](QWidget *w) {
        shown = QString::fromLatin1(w->metaObject()->className()) == QLatin1String("TfrmPesq_AtividadeCampoLeish");
        what(w);
    });
    // handOver gives the dialog the BulletinChoice as it is opened. The checks after open rely on
    // the dialog having closed by then.
    EXPECT_TRUE(registry.open(QStringLiteral("TfrmPesq_AtividadeCampoLeish"), nullptr,
                              [&](QWidget *w) { vetra::framework::handOver(w, choice); }));
    EXPECT_TRUE(shown);
    return chosen;
}

TEST_P(PesqBoletimScreen, OkHandsBackTheCurrentBulletin)
{
    const QList<BulletinKey> chosen = openAndRun([](QWidget *w) {
        searchFor(w, Sel::CodAgente, QStringLiteral("11"));
        ASSERT_EQ(listed(w), (QList<int>{1, 2}));
        // The result order is {1, 2}, so row 1 is bulletin 2 and the expected key is {3, 2000, 2}.
        grid(w)->setCurrentIndex(grid(w)->model()->index(1, 0));
        click(w, "bmpOK");
        EXPECT_FALSE(w->isVisible());
    });
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.first(), (BulletinKey{3, 2000, 2}));
}

TEST_P(PesqBoletimScreen, AClickOnAColumnTitleHandsBackToo)
{
    const QList<BulletinKey> chosen = openAndRun([](QWidget *w) {
        searchFor(w, Sel::NumBoletim, QStringLiteral("3"));
        QHeaderView *header = grid(w)->horizontalHeader();
        // The click lands 5 pixels inside section 2 and halfway down the header. Any title click
        // hands back the current row, which here is bulletin 3.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
        EXPECT_FALSE(w->isVisible());
    });
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.first(), (BulletinKey{3, 2000, 3}));
}

TEST_P(PesqBoletimScreen, OkWithNothingFoundOrBeforeSearchingHandsNothingBack)
{
    // Three ways of closing must hand back nothing: OK after a search with no rows, OK before any
    // search, and reject with rows listed.
    EXPECT_TRUE(openAndRun([](QWidget *w) {
                    searchFor(w, Sel::NumBoletim, QStringLiteral("99"));
                    ASSERT_TRUE(listed(w).isEmpty());
                    click(w, "bmpOK");
                    EXPECT_FALSE(w->isVisible());
                }).isEmpty());
    EXPECT_TRUE(openAndRun([](QWidget *w) {
                    click(w, "bmpOK");
                    EXPECT_FALSE(w->isVisible());
                }).isEmpty());
    // Closed another way, the current row is not handed back.
    EXPECT_TRUE(openAndRun([](QWidget *w) {
                    searchFor(w, Sel::Todos, QString());
                    ASSERT_FALSE(listed(w).isEmpty());
                    static_cast<QDialog *>(w)->reject();
                }).isEmpty());
}

// The suite is instantiated once per engine, and each test name carries engineName's label.
INSTANTIATE_TEST_SUITE_P(Engines, PesqBoletimScreen, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
