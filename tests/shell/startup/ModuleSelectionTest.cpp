// The module selection: its lists and messages, the session values per module, and what it asks
// of the main window (operation menu, the two picture passes around the menu building).

#include "shell/LoginFixture.h"

#include "framework/ScreenRegistry.h"
#include "shell/ShellScreens.h"
#include "shell/startup/CampaignPictures.h"
#include "shell/startup/TfrmUtilitarioSistema.h"
#include "shell/menu/MainMenuHost.h"

#include "platform/ui/DbGrid.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QGroupBox>
#include <QPointer>
#include <functional>

using namespace vetra::test;
using vetra::shell::MainMenuHost;
using vetra::framework::session;

namespace {

// Records the main window's calls in order.
class RecordingHost : public MainMenuHost
{
public:
    // Each override only appends a fixed tag to calls, so a test can compare the whole order of
    // the main window's calls, repeats included, against one QStringList.
    void installOperationMenu() override { calls << "operationMenu"; }
    void showCampaignPicture(CampaignPicture picture) override
    {
        // Only Encoleiramento is told apart; any other CampaignPicture value is recorded as
        // "imgLeishmaniose".
        calls << (picture == CampaignPicture::Encoleiramento ? "imgEncoleiramento" : "imgLeishmaniose");
    }
    void actMontarMenu() override { calls << "actMontarMenu"; }

    // Starts empty in every test because gtest builds a fresh fixture per test; tests that open
    // the dialog several times clear it themselves between runs.
    QStringList calls;
};

// Compared exactly, accents and final period included, with what MessageRecorder caught from the
// dialog's notice when an item is chosen.
const QString kCanineMessage = QStringLiteral("ATENÇÃO! Os dados serão gravados, para o Inquérito Canino Selecionado.");
const QString kOperationMessage = QStringLiteral("ATENÇÃO! Os dados serão gravados, para a Operação de Inseticida Selecionada.");

// The reference year is derived from the start date as text, so an inquiry starting {2023, 1, 2}
// is stored with anoReferencia "2023".
void insertInquiry(vetra::db::Database &db, int numero, const QString &descricao, const QDate &inicio, const QDate &fim)
{
    execSql(db,
            "insert into zk740040 (numinca, descinca, dtinicioinca, dtfiminca, anoReferencia) values (:n, :d, :i, :f, :a)",
            {{"n", numero}, {"d", descricao}, {"i", inicio}, {"f", fim}, {"a", QString::number(inicio.year())}});
}

// The last argument fills numinca, which ties the operation to an inquiry number; the setup ties
// operation 7 to inquiry 3 and operation 5 to inquiry 2.
void insertOperation(vetra::db::Database &db, int numero, const QString &descricao, const QDateTime &inicio,
                     const QDateTime &fim, int inquerito)
{
    execSql(db,
            "insert into zk740050 (NUM_IDTO_OPER, DES_OPER, DAT_INIC_OPER, DAT_FIM_OPER, numinca) values (:n, :d, :i, :f, :q)",
            {{"n", numero}, {"d", descricao}, {"i", inicio}, {"f", fim}, {"q", inquerito}});
}

// Runs once per database engine. Each test starts with a reset session under profile "ADM", three
// inquiries, two operations, a fresh MessageRecorder and the recording host registered as the main
// window.
class ModuleSelection : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        vetra::framework::resetSession();
        // "ADM" is one of the two profiles the utility-button test expects to enable the utility
        // action.
        session().vCdatisan = "ADM";
        // Inserted out of key order: "last" is the highest key on both engines.
        insertInquiry(db(), 2, "INQUERITO CANINO 2023", {2023, 1, 2}, {2023, 12, 20});
        // With keys 1, 2 and 3 the grid lists three rows in key order, so the preselected inquiry
        // 3 sits on row 2, which is what the canine test checks.
        insertInquiry(db(), 3, "INQUERITO CANINO 2024", {2024, 2, 5}, {2024, 11, 29});
        insertInquiry(db(), 1, "INQUERITO CANINO 2022", {2022, 3, 1}, {2022, 10, 31});
        // Operation 7 has the highest key and is the one preselected. Its start and end carry
        // times, yet the session is expected to get date-only texts such as "04/03/2024".
        insertOperation(db(), 7, "OPERAÇÃO NORTE", {{2024, 3, 4}, {8, 30}}, {{2024, 6, 28}, {17, 0}}, 3);
        insertOperation(db(), 5, "OPERAÇÃO SUL", {{2023, 3, 4}, {8, 30}}, {{2023, 6, 28}, {17, 0}}, 2);
        recorder = std::make_unique<MessageRecorder>();
        // The fixture member's address is registered; TearDown unregisters it before the fixture
        // is destroyed.
        vetra::shell::setMainMenuHost(&host);
    }
    void TearDown() override
    {
        // Unregistered first, so no code run during the rest of teardown can reach a host that is
        // about to go away.
        vetra::shell::setMainMenuHost(nullptr);
        recorder.reset();
        vetra::framework::resetSession();
        DbTest::TearDown();
    }

    // EXPECT rather than ASSERT, so the dialog is returned even when it never becomes active, and
    // the test's own checks report what went wrong.
    std::unique_ptr<TfrmModulos> open()
    {
        auto modulos = std::make_unique<TfrmModulos>();
        modulos->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(modulos.get()));
        return modulos;
    }
    // The radio is looked up by object name. ASSERT_NE only returns from this helper, so a missing
    // item makes the calling test go on and fail in its later checks.
    static void choose(TfrmModulos &m, const QString &item)
    {
        auto *radio = child<QRadioButton>(&m, item);
        ASSERT_NE(radio, nullptr);
        // On the round mark: a radio wider than its text takes clicks only there.
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
    }

    RecordingHost host;
    std::unique_ptr<MessageRecorder> recorder;
};

// On opening, OK and the rdgModulo1 group are disabled, no radio in any group is checked and no
// notice has been shown yet.
TEST_P(ModuleSelection, OpensWithNothingChosenAndOkDisabled)
{
    auto m = open();
    EXPECT_EQ(m->windowTitle(), "ZK740900   -   Seleciona Módulo do Sistema");
    EXPECT_FALSE(m->bitAtualizar->isEnabled());
    EXPECT_FALSE(m->rdgModulo1->isEnabled());
    for (QRadioButton *r : m->findChildren<QRadioButton *>())
        EXPECT_FALSE(r->isChecked()) << r->objectName().toStdString();
    EXPECT_TRUE(recorder->texts().isEmpty());
}

TEST_P(ModuleSelection, CanineInquiryPreselectsTheLastInquiryAndOkWritesItsValues)
{
    // An operation value from another module is set before opening; after the canine OK it must
    // still read "5", because the canine choice does not clear it.
    session().vNumIdtoOper = "5"; // another module's values stay
    auto m = open();
    choose(*m, "rdgModulo2_0");
    EXPECT_EQ(recorder->texts(), QStringList{kCanineMessage});
    EXPECT_EQ(m->grbTabela->title(), "Inquérito Canino");
    EXPECT_TRUE(m->bitAtualizar->isEnabled());
    // The grid must be bound to the canine query, and the query's current record must be key 3 on
    // grid row 2.
    EXPECT_EQ(m->DBGrid1->query(), &m->queInqCan());
    EXPECT_EQ(m->queInqCan().recordCount(), 3);
    EXPECT_EQ(m->queInqCan().field("numinca").asInt(), 3);
    EXPECT_EQ(m->DBGrid1->currentIndex().row(), 2);
    EXPECT_EQ(m->DBGrid1->model()->headerData(1, Qt::Horizontal).toString(), "Descrição do Inquétito Canino");
    saveScreenshot(m.get(), "TfrmModulos");

    QTest::mouseClick(m->bitAtualizar, Qt::LeftButton);
    EXPECT_EQ(m->result(), QDialog::Accepted);
    const vetra::framework::Session &s = session();
    EXPECT_EQ(s.vTipoModulo, "0");
    EXPECT_EQ(s.vModulo, 3);
    EXPECT_EQ(s.vNomeModulo, "Inquérito Canino");
    EXPECT_EQ(s.vNumInca, "3");
    EXPECT_EQ(s.vNumInca2, "3");
    // All three inquiry numbers take the chosen key, while vDescInca2 stays empty and only the
    // first description is written.
    EXPECT_EQ(s.vNumInca3, "3");
    EXPECT_EQ(s.vDescInca, "INQUERITO CANINO 2024");
    EXPECT_TRUE(s.vDescInca2.isEmpty());
    EXPECT_EQ(s.vDtInicioInca, "05/02/2024");
    EXPECT_EQ(s.vDtFimInca, "29/11/2024");
    EXPECT_EQ(s.vDtInicioInca2, "05/02/2024");
    EXPECT_EQ(s.vDtFimInca2, "29/11/2024");
    // The title is built as "Inquerito:" + number + " - " + description + " Semana de " + start +
    // " a " + end, with dates as dd/MM/yyyy.
    EXPECT_EQ(s.vTituloInquerito, "Inquerito:3 - INQUERITO CANINO 2024 Semana de 05/02/2024 a 29/11/2024");
    EXPECT_EQ(s.vNumIdtoOper, "5");
    EXPECT_FALSE(s.vSair);
    // The two picture passes come around actMontarMenu. For a description such as "INQUERITO
    // CANINO 2024", both passes show the Leishmaniose picture.
    EXPECT_EQ(host.calls, QStringList({"imgLeishmaniose", "actMontarMenu", "imgLeishmaniose"}));
}

TEST_P(ModuleSelection, ChoosingARowInTheGridTakesThatRow)
{
    auto m = open();
    choose(*m, "rdgModulo2_0");
    // Clicking column 1 of row 0 moves the query to the first row in key order, inquiry 1, so OK
    // writes 1 instead of the preselected 3.
    QTest::mouseClick(m->DBGrid1->viewport(), Qt::LeftButton, {},
                      m->DBGrid1->visualRect(m->DBGrid1->model()->index(0, 1)).center());
    QTest::mouseClick(m->bitAtualizar, Qt::LeftButton);
    EXPECT_EQ(session().vNumInca, "1");
    EXPECT_EQ(session().vDescInca, "INQUERITO CANINO 2022");
}

TEST_P(ModuleSelection, OperationAfterTheCanineInquiryKeepsTheCanineValuesAndInstallsItsMenu)
{
    {
        // The inner scope destroys the first dialog before the second opens, so only one
        // TfrmModulos exists at a time.
        auto canine = open();
        choose(*canine, "rdgModulo2_0");
        QTest::mouseClick(canine->bitAtualizar, Qt::LeftButton);
    }
    host.calls.clear();
    recorder->clear();
    // This is a copy taken after the canine OK, so the later checks can prove that the operation
    // OK leaves the inquiry values unchanged.
    const vetra::framework::Session before = session();

    auto m = open();
    choose(*m, "rdgModulo2_1");
    EXPECT_EQ(recorder->texts(), QStringList{kOperationMessage});
    EXPECT_EQ(m->grbTabela->title(), "Operação de Inseticida");
    EXPECT_EQ(m->queOpeIns().field("NUM_IDTO_OPER").asInt(), 7);
    QTest::mouseClick(m->bitAtualizar, Qt::LeftButton);

    const vetra::framework::Session &s = session();
    EXPECT_EQ(s.vTipoModulo, "1");
    EXPECT_EQ(s.vNomeModulo, "Operação de Inseticida");
    EXPECT_EQ(s.vNumIdtoOper, "7");
    EXPECT_EQ(s.vNumIdtoOper2, "7");
    EXPECT_EQ(s.vNumIdtoOper3, "7");
    EXPECT_EQ(s.vDesOper, "OPERAÇÃO NORTE");
    EXPECT_EQ(s.vDesOper2, "OPERAÇÃO NORTE");
    EXPECT_EQ(s.vDesOper3, "OPERAÇÃO NORTE");
    EXPECT_EQ(s.vDatInicOper, "04/03/2024");
    EXPECT_EQ(s.vDatInicOper2, "04/03/2024");
    EXPECT_EQ(s.vDatFimOper, "28/06/2024");
    EXPECT_EQ(s.vDatFimOper2, "28/06/2024");
    // vModulo reads 3 after the operation OK, the same value the canine OK wrote.
    EXPECT_EQ(s.vModulo, 3);
    EXPECT_EQ(s.vNumInca, before.vNumInca);
    EXPECT_EQ(s.vDescInca, before.vDescInca);
    EXPECT_EQ(s.vDtInicioInca, before.vDtInicioInca);
    EXPECT_EQ(s.vTituloInquerito, before.vTituloInquerito);
    // The pictures still follow the canine inquiry's description.
    EXPECT_EQ(host.calls, QStringList({"operationMenu", "imgLeishmaniose", "actMontarMenu", "imgLeishmaniose"}));
}

// With zk740050 emptied, the operation list opens with no rows. The notice still appears but OK
// stays disabled, and switching back to the canine list, which has three rows, enables it.
TEST_P(ModuleSelection, AnEmptyListKeepsOkDisabled)
{
    execSql(db(), "delete from zk740050");
    auto m = open();
    choose(*m, "rdgModulo2_1");
    EXPECT_EQ(recorder->texts(), QStringList{kOperationMessage});
    EXPECT_FALSE(m->bitAtualizar->isEnabled());
    choose(*m, "rdgModulo2_0");
    EXPECT_TRUE(m->bitAtualizar->isEnabled());
}

// Each item of the four groups not yet built shows "Módulo em Desenvolvimento.", disables OK and
// closes the canine query that the earlier choice opened. Choosing in one group unchecks every
// other group, so exactly one radio is checked at a time.
TEST_P(ModuleSelection, ModulesNotBuiltSayItAndDisableOkUntilLeishmaniasesIsChosen)
{
    auto m = open();
    choose(*m, "rdgModulo2_0");
    recorder->clear();
    for (const char *item : {"rdgModulo4_0", "rdgModulo5_0", "rdgModulo3_0", "rdgModulo6_0"}) {
        SCOPED_TRACE(item);
        choose(*m, item);
        EXPECT_EQ(recorder->texts(), QStringList{"Módulo em Desenvolvimento."});
        EXPECT_FALSE(m->bitAtualizar->isEnabled());
        EXPECT_FALSE(m->queInqCan().isOpen());
        // Only the chosen group keeps a selection.
        int checked = 0;
        for (QRadioButton *r : m->findChildren<QRadioButton *>())
            checked += r->isChecked() ? 1 : 0;
        EXPECT_EQ(checked, 1);
        EXPECT_TRUE(child<QRadioButton>(m.get(), item)->isChecked());
        recorder->clear();
    }
    choose(*m, "rdgModulo2_0");
    EXPECT_TRUE(m->bitAtualizar->isEnabled());
    // Going back to the canine item also unchecks the last item that was not built.
    EXPECT_FALSE(child<QRadioButton>(m.get(), "rdgModulo6_0")->isChecked());
}

// Five ways of selecting the operation item must each run its handler exactly once. Each case
// starts from an item in another group, so every way has to move the selection across groups.
TEST_P(ModuleSelection, AnItemChosenAnyWayRunsItsHandlerOnce)
{
    using Choose = std::function<void(QRadioButton *)>;
    const auto action = [](const QString &name) {
        // Builds a chooser that runs the named accessible action on the radio's accessibility
        // interface.
        return [name](QRadioButton *r) { QAccessible::queryAccessibleInterface(r)->actionInterface()->doAction(name); };
    };
    const struct
    {
        const char *how;
        Choose choose;
    } cases[] = {
        {"mouse", [](QRadioButton *r) { QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(6, r->height() / 2)); }},
        {"accessible toggle", action(QAccessibleActionInterface::toggleAction())},
        {"accessible press", action(QAccessibleActionInterface::pressAction())},
        {"setChecked", [](QRadioButton *r) { r->setChecked(true); }},
        {"keyboard", [](QRadioButton *r) {
             // The radio gets focus first, so the Space key reaches it the way a keyboard user
             // would press it.
             r->setFocus(Qt::TabFocusReason);
             QTest::keyClick(r, Qt::Key_Space);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        recorder->clear();
        auto m = open();
        choose(*m, "rdgModulo4_0");
        // Drops the "Módulo em Desenvolvimento." notice from the first choice, so only the tested
        // way's notice is counted.
        recorder->clear();
        c.choose(child<QRadioButton>(m.get(), "rdgModulo2_1"));
        // The accessible press clicks a moment later, as a click animates.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder->texts().isEmpty(); }));
        // Delivers any events still pending after the first notice, so a second run of the handler
        // would show up as a second text in the check below.
        QCoreApplication::processEvents();
        EXPECT_EQ(recorder->texts(), QStringList{kOperationMessage});
        EXPECT_TRUE(m->bitAtualizar->isEnabled());
        EXPECT_EQ(m->DBGrid1->query(), &m->queOpeIns());
        EXPECT_EQ(m->grbTabela->title(), "Operação de Inseticida");
        EXPECT_FALSE(child<QRadioButton>(m.get(), "rdgModulo4_0")->isChecked());
        // The module name is written to the session by the choice alone, before OK is pressed.
        EXPECT_EQ(session().vNomeModulo, "Operação de Inseticida");
    }

    // A click on the item already chosen runs it again, as before.
    auto m = open();
    choose(*m, "rdgModulo2_0");
    choose(*m, "rdgModulo2_0");
    // Choosing the same item twice yields two notices, so the handler is not skipped when the item
    // is already checked.
    EXPECT_EQ(recorder->texts().count(kCanineMessage), 2);
}

// Per the table, the pass before actMontarMenu shows Encoleiramento for the upper-case
// descriptions containing "ENCOLEIRAMENTO" or "COLEIRA", and Leishmaniose otherwise. The pass
// after it shows Leishmaniose for "INQUERITO" and Encoleiramento for "ENCOLEIRAMENTO", in that
// order, and nothing otherwise. The lower-case case shows that matching is case-sensitive.
TEST_P(ModuleSelection, PicturesFollowTheWordsOfTheInquiryDescription)
{
    const struct { const char *descricao; QStringList calls; } cases[] = {
        {"INQUERITO CANINO 2025", {"imgLeishmaniose", "actMontarMenu", "imgLeishmaniose"}},
        {"INQUERITO ENCOLEIRAMENTO", {"imgEncoleiramento", "actMontarMenu", "imgLeishmaniose", "imgEncoleiramento"}},
        {"ENCOLEIRAMENTO 2025", {"imgEncoleiramento", "actMontarMenu", "imgEncoleiramento"}},
        {"CAMPANHA COLEIRA", {"imgEncoleiramento", "actMontarMenu"}},
        {"inquerito encoleiramento", {"imgLeishmaniose", "actMontarMenu"}},
        {"BUSCA ATIVA", {"imgLeishmaniose", "actMontarMenu"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.descricao);
        // Only inquiry 3 is changed, because it is the row preselected and written by OK, so each
        // case drives the pictures through that description.
        execSql(db(), "update zk740040 set descinca = :d where numinca = 3", {{"d", QString::fromUtf8(c.descricao)}});
        host.calls.clear();
        auto m = open();
        choose(*m, "rdgModulo2_0");
        QTest::mouseClick(m->bitAtualizar, Qt::LeftButton);
        EXPECT_EQ(host.calls, c.calls);
    }
}

// With no host registered, OK still accepts the dialog and writes the session; the fixture's host,
// which is no longer registered, records nothing.
TEST_P(ModuleSelection, WithoutAMainWindowOkOnlyWritesTheSession)
{
    vetra::shell::setMainMenuHost(nullptr);
    auto m = open();
    choose(*m, "rdgModulo2_1");
    QTest::mouseClick(m->bitAtualizar, Qt::LeftButton);
    EXPECT_EQ(m->result(), QDialog::Accepted);
    EXPECT_EQ(session().vNumIdtoOper, "7");
    EXPECT_TRUE(host.calls.isEmpty());
}

// Both ways of leaving reject the dialog, set vSair, close the canine query and write no inquiry.
// The session is reset on every pass, so a vSair left by the Sair pass cannot satisfy the Esc
// pass.
TEST_P(ModuleSelection, SairAndEscSetVSair)
{
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Esc" : "Sair");
        vetra::framework::resetSession();
        auto m = open();
        choose(*m, "rdgModulo2_0");
        if (escape)
            QTest::keyClick(m->DBGrid1, Qt::Key_Escape);
        else
            QTest::mouseClick(m->bitSair, Qt::LeftButton);
        EXPECT_TRUE(session().vSair);
        EXPECT_EQ(m->result(), QDialog::Rejected);
        EXPECT_FALSE(m->queInqCan().isOpen());
        EXPECT_TRUE(session().vNumInca.isEmpty());
    }
    // Neither way of leaving calls the main window.
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_P(ModuleSelection, SystemUtilityButtonStaysHiddenAndIsEnabledForAdmAndSup)
{
    const struct { const char *profile; bool enabled; } cases[] = {
        {"ADM", true}, {"SUP", true}, {"OPE", false}, {"CON", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.profile);
        session().vCdatisan = c.profile;
        auto m = open();
        // The button is expected to stay hidden for every profile; only its enabled state and the
        // action's state follow the profile.
        EXPECT_FALSE(m->bmpUtilitarioSistema->isVisible());
        EXPECT_EQ(m->bmpUtilitarioSistema->isEnabled(), c.enabled);
        EXPECT_EQ(m->actUtilitarioSistema->isEnabled(), c.enabled);
    }
}

// The action reaches the utility window through the registry as the shell registers it; the
// window frees itself when it closes.
TEST_P(ModuleSelection, SystemUtilityActionOpensTheUtilityWindowOverTheSelection)
{
    // A fresh registry is filled as the shell fills it and swapped into the global one; the second
    // swap puts the previous registry back.
    vetra::framework::ScreenRegistry registry;
    vetra::shell::registerShellScreens(registry);
    std::swap(vetra::framework::screens(), registry);
    auto m = open();
    QString shownClass;
    QWidget *shownParent = nullptr;
    QPointer<QWidget> shown;
    // The first callback records the modal window and closes it. The second callback is expected
    // to run only if no modal window appears.
    whenModalShown([&](QWidget *window) {
        shownClass = QString::fromLatin1(window->metaObject()->className());
        shownParent = window->parentWidget();
        shown = window;
        window->close();
    }, [] { ADD_FAILURE() << "the utility window did not appear"; });
    // The checks below read what the callback stored, so the window must be shown and closed while
    // trigger() runs.
    m->actUtilitarioSistema->trigger();
    std::swap(vetra::framework::screens(), registry);
    EXPECT_EQ(shownClass, QStringLiteral("TfrmUtilitarioSistema"));
    EXPECT_EQ(shownParent, m.get());
    // QPointer turns null once the widget is deleted, which shows that the window freed itself
    // after close.
    EXPECT_TRUE(shown.isNull()) << "the utility window frees itself when it closes";
}

TEST(CampaignPictures, AreDrawnAtTheAskedSizeAndDiffer)
{
    const QSize size(480, 160);
    const QImage leish = vetra::shell::CampaignPictures::leishmaniose(size).toImage();
    const QImage coleira = vetra::shell::CampaignPictures::encoleiramento(size).toImage();
    EXPECT_EQ(leish.size(), size);
    EXPECT_EQ(coleira.size(), size);
    EXPECT_NE(leish, coleira);
    // picture() with Encoleiramento must produce exactly the same pixels as encoleiramento() at
    // the same size.
    EXPECT_EQ(vetra::shell::CampaignPictures::picture(MainMenuHost::CampaignPicture::Encoleiramento, size).toImage(),
              coleira);
}

// Every TEST_P above runs once for each engine from allEngines(), and engineName labels each
// instance.
INSTANTIATE_TEST_SUITE_P(Engines, ModuleSelection, allEngines(), engineName);

} // namespace
