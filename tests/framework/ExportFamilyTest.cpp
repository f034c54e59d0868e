// The export family, once for every member: the run and leave buttons, Esc leaving, and a run
// declined before writing leaving no file and no outcome; then the order of a run (ready, write,
// outcome) and the progress, over a probe member.

#include "support/Keyboard.h"
#include "support/ScreenTest.h"

#include "framework/ExportScreen.h"
#include "framework/HandOver.h"
#include "framework/Session.h"
#include "lab_results/export/TfrmExportaDadosKOLVA.h"
#include "lab_results/records/reports/LabExport.h"
#include "larval/export/TfrmExpTab.h"
#include "registers/territory/TfrmMigraDados.h"
#include "larval/statistics/TfrmESTAT_PROD.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/os/ProgramFolder.h"
#include "spraying/olderexport/TfrmExportacaoBorrifacao.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <functional>
#include <stdexcept>

using vetra::framework::ExportScreen;
using Button = QMessageBox::StandardButton;

// Named: the test sources are built as one unit.
namespace export_family {

// One row of the table the family tests walk: how to build a fresh screen, the object names and
// expected captions (with their & mnemonic marker) of its run and leave buttons, how to stop its
// run before writing, and which messages that stop leaves.
struct ExportMember
{
    // Fed to SCOPED_TRACE, so a failed expectation inside the loop names the member it came from.
    const char *name;
    // Called once per member in each test, so every pass starts from a newly built screen; some
    // rows first set the session or hand data over.
    std::function<std::unique_ptr<ExportScreen>()> make;
    const char *run;
    QString runText;
    const char *leave;
    QString leaveText;
    // Declines the run at its first step (a file dialog cancelled, an answer No, a choice missing),
    // armed before the click.
    std::function<void(vetra::test::MessageRecorder &)> decline;
    // The messages a declined run leaves.
    QStringList declinedTexts;
    // Esc clicks the leave button; otherwise only the button leaves.
    bool escLeaves = true;
};

// Rebuilt on each call; the tests walk the rows in this order, and the lambdas capture nothing, so
// the list holds no state between tests.
QList<ExportMember> members()
{
    return {
        {"TfrmExportacaoBorrifacao", [] { return std::make_unique<TfrmExportacaoBorrifacao>(); }, "BitBtn3",
         QStringLiteral("&Exportar..."), "BitBtn1", QStringLiteral("&Sair"),
         [](vetra::test::MessageRecorder &) {
             // Armed before the click: the run opens a file dialog modally during the click, and
             // this hook receives it once it shows.
             vetra::test::whenModalShown([](QWidget *modal) {
                 ASSERT_NE(qobject_cast<QFileDialog *>(modal), nullptr);
                 // Rejecting closes the dialog as cancelled, so the member gets no file and must
                 // stop before writing.
                 static_cast<QDialog *>(modal)->reject();
             });
         },
         {}},
        {"TfrmExpTab",
         [] {
             // The table is handed over before the screen is returned, so it is already set when
             // the test shows the screen and clicks.
             auto screen = std::make_unique<TfrmExpTab>();
             vetra::framework::handOver(screen.get(), vetra::framework::ExportTable{2});
             return screen;
         },
         "bitAtualizar", QStringLiteral("OK"), "bitCancelar", QStringLiteral("&Sair"),
         [](vetra::test::MessageRecorder &recorder) { recorder.answer(Button::No); },
         {QStringLiteral("O arquivo destino conterá os valores da seleção informada. Continua?")}},
        {"TfrmESTAT_PROD", [] { return std::make_unique<TfrmESTAT_PROD>(); }, "BitOk", QStringLiteral("&OK"), "BitFechar",
         QStringLiteral("&Fechar"), [](vetra::test::MessageRecorder &) {},
         {QStringLiteral("Preenchimento obrigatório para Distrito Sanitário.")}},
        // No inquiry chosen: refused before the save dialog.
        {"TfrmExportaDadosKOLVA",
         [] {
             // The shared session is changed before the screen is built, so the run finds no
             // inquiry chosen and refuses with labExportNoInquiry.
             vetra::framework::session().vNumInca.clear();
             return std::make_unique<TfrmExportaDadosKOLVA>();
         },
         "BitBtn1", QStringLiteral("Planilha com confirmação de amostra."), "BitBtn3", QStringLiteral("&Sair"),
         [](vetra::test::MessageRecorder &) {}, {vetra::lab_results::labExportNoInquiry}},
        // No source file in the program's folder: nothing to migrate. Its buttons are on the second page.
        {"TfrmMigraDados",
         [] {
             auto screen = std::make_unique<TfrmMigraDados>();
             // Index 1 is the second page of PageControl1, where the run and leave buttons sit, so
             // they are on the shown page when clicked.
             vetra::test::child<QTabWidget>(screen.get(), QStringLiteral("PageControl1"))->setCurrentIndex(1);
             return screen;
         },
         "bitMigrarDados", QStringLiteral("&Migrar Dados"), "bitFechar2", QStringLiteral("&Fechar"),
         [](vetra::test::MessageRecorder &) {}, {QStringLiteral("Conecção com uma das Bases falhou! Tente novamente.")},
         false},
    };
}

// A member of its own, to follow a run step by step.
class Probe : public ExportScreen
{
public:
    // Builds the run/leave pair, a progress bar and a counter through the base's helpers; the bar
    // and counter pointers let tests read what the progress calls did.
    Probe()
    {
        makeRunButtons(QStringLiteral("run"), QStringLiteral("Exportar"), QStringLiteral("leave"), QStringLiteral("Sair"));
        bar = makeProgress(QStringLiteral("bar"), QStringLiteral("Exportação"));
        counter = makeCounter(QStringLiteral("counter"));
    }

    // The defaults make an unconfigured Probe go through: ready says yes and write does nothing.
    std::function<bool()> onReady = [] { return true; };
    std::function<void(Probe &)> onWrite = [](Probe &) {};
    // Returned by doneMessage; the "no box asked" case shows that an empty text raises no info
    // box.
    QString message = QStringLiteral("Feito.");
    // When true, failed() passes the error on to whoever called runExport instead of ending the
    // run there.
    bool rethrow = false;
    // Each override appends its step here in call order, and the tests compare the whole list.
    QStringList steps;
    QProgressBar *bar;
    QLabel *counter;

    using ExportScreen::showProgress;
    using ExportScreen::startProgress;
    using ExportScreen::finishProgress;

protected:
    // Records the step before asking onReady, so a refusal still shows "ready" and nothing after
    // it.
    bool ready() override
    {
        steps << QStringLiteral("ready");
        return onReady();
    }
    // onWrite gets the Probe itself so a test can drive the progress calls from inside the run.
    void write() override
    {
        steps << QStringLiteral("write");
        onWrite(*this);
    }
    QString doneMessage() const override { return message; }
    void done() override { steps << QStringLiteral("done"); }
    // The bare throw rethrows the exception being handled; AFailureTheMemberDoesNotReportGoesOn
    // shows it reaching runExport's caller.
    void failed(const std::exception &error) override
    {
        steps << QStringLiteral("failed: ") + QString::fromUtf8(error.what());
        if (rethrow)
            throw;
    }
};

// A member with two run buttons for one run.
class TwoRuns : public ExportScreen
{
public:
    // This overload takes a list of run buttons and one leave pair; the counter gets its own "%1 /
    // %2" wording instead of the default.
    TwoRuns()
    {
        makeRunButtons({{QStringLiteral("first"), QStringLiteral("Uma")}, {QStringLiteral("second"), QStringLiteral("Outra")}},
                       {QStringLiteral("leave"), QStringLiteral("Sair")});
        counter = makeCounter(QStringLiteral("counter"), QStringLiteral("%1 / %2"));
    }
    // One runChoice() per write; the clicks second, first, second give 1, 0, 1, the button's place
    // in the list.
    QList<int> choices;
    QLabel *counter;
    using ExportScreen::showProgress;
    using ExportScreen::startProgress;

protected:
    void write() override { choices << runChoice(); }
    // Empty, so no info box follows each run.
    QString doneMessage() const override { return {}; }
    // Rethrows every error, so a failure surfaces in the test instead of being turned into a
    // message.
    void failed(const std::exception &) override { throw; }
};

class ExportFamily : public vetra::test::ScreenDbTest
{
protected:
    // Points VETRA_HOME at this test's temporary folder and keeps the former value for TearDown;
    // the session gets fixed values for the fields the members read.
    void SetUp() override
    {
        ScreenDbTest::SetUp();
        m_formerHome = qgetenv("VETRA_HOME");
        qputenv("VETRA_HOME", m_home.path().toUtf8());
        vetra::framework::Session &s = vetra::framework::session();
        s.vModulo = 1;
        s.vNridepes = QStringLiteral("3");
    }
    void TearDown() override
    {
        // qgetenv gives a null array for an unset variable, which is not the same as one set
        // empty; this restores exactly the state found.
        if (m_formerHome.isNull())
            qunsetenv("VETRA_HOME");
        else
            qputenv("VETRA_HOME", m_formerHome);
        ScreenDbTest::TearDown();
    }

    // Created per fixture and removed when the fixture is destroyed, after TearDown has already
    // put VETRA_HOME back.
    QTemporaryDir m_home;
    QByteArray m_formerHome;
};

// Walks all five members: captions, no auto-default, and Esc or the leave button closing the
// screen as rejected.
TEST_P(ExportFamily, EveryMemberHasItsRunAndLeaveButtonsAndEscLeaves)
{
    for (const ExportMember &m : members()) {
        SCOPED_TRACE(m.name);
        auto screen = m.make();
        show(*screen);
        auto *run = w<QPushButton>(screen.get(), m.run);
        auto *leave = w<QPushButton>(screen.get(), m.leave);
        EXPECT_EQ(run->text(), m.runText);
        EXPECT_EQ(leave->text(), m.leaveText);
        // Enter in a field never presses them.
        EXPECT_FALSE(run->autoDefault());
        EXPECT_FALSE(leave->autoDefault());
        vetra::test::press(screen.get(), Qt::Key_Escape);
        // With escLeaves true, Esc must hide the screen; TfrmMigraDados sets it false, so Esc must
        // leave it shown and the click below closes it.
        EXPECT_NE(screen->isVisible(), m.escLeaves);
        if (!m.escLeaves)
            QTest::mouseClick(leave, Qt::LeftButton);
        EXPECT_FALSE(screen->isVisible());
        // Leaving either way ends the dialog as Rejected.
        EXPECT_EQ(screen->result(), QDialog::Rejected);
    }
    // Opening and leaving may raise no message for any member.
    EXPECT_TRUE(recorder->entries().isEmpty());
}

TEST_P(ExportFamily, EveryMemberDeclinedBeforeWritingLeavesNoFileAndNoOutcome)
{
    for (const ExportMember &m : members()) {
        SCOPED_TRACE(m.name);
        // Cleared each pass, so the texts compared below are only this member's.
        recorder->clear();
        auto screen = m.make();
        show(*screen);
        // Armed before the click, because the declining dialog or box shows modally inside the
        // click.
        m.decline(*recorder);
        QTest::mouseClick(w<QPushButton>(screen.get(), m.run), Qt::LeftButton);
        // The exact list, in order; for the cancelled file dialog it is empty.
        EXPECT_EQ(recorder->texts(), m.declinedTexts);
        EXPECT_TRUE(screen->isVisible());
        // After a declined run the screen stays open with its run button usable again.
        EXPECT_TRUE(w<QPushButton>(screen.get(), m.run)->isEnabled());
        // Nothing may reach the export folder, which lies under this test's temporary VETRA_HOME.
        EXPECT_TRUE(QDir(vetra::os::exportFolder()).entryList(QDir::Files).isEmpty());
    }
}

TEST_P(ExportFamily, ARunIsReadyThenWriteThenTheOutcome)
{
    struct Case
    {
        const char *name;
        bool ready;
        bool throws;
        QString message;
        QStringList steps;
        QStringList infos;
    };
    // Not ready stops after "ready" with no box; a throwing write ends in "failed: ..." and no
    // info; an empty message still runs done but asks no box.
    const QList<Case> cases = {
        {"went through", true, false, QStringLiteral("Feito."), {"ready", "write", "done"}, {"Feito."}},
        {"no box asked", true, false, QString(), {"ready", "write", "done"}, {}},
        {"not ready", false, false, QStringLiteral("Feito."), {"ready"}, {}},
        {"write failed", true, true, QStringLiteral("Feito."), {"ready", "write", "failed: disco cheio"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        recorder->clear();
        Probe probe;
        // Captures the case by reference; the list outlives each Probe, which ends with its loop
        // pass.
        probe.onReady = [&c] { return c.ready; };
        probe.onWrite = [&c](Probe &) {
            if (c.throws)
                throw std::runtime_error("disco cheio");
        };
        probe.message = c.message;
        show(probe);
        QTest::mouseClick(w<QPushButton>(&probe, "run"), Qt::LeftButton);
        EXPECT_EQ(probe.steps, c.steps);
        // Only Info messages are compared, so the error a failing member might report stays
        // outside this check.
        EXPECT_EQ(recorder->texts(Kind::Info), c.infos);
        EXPECT_TRUE(probe.isVisible());
    }
}

TEST_P(ExportFamily, AFailureTheMemberDoesNotReportGoesOn)
{
    // Called directly, without showing or clicking, so the rethrown error reaches the test as an
    // exception.
    Probe probe;
    probe.rethrow = true;
    probe.onWrite = [](Probe &) { throw std::runtime_error("outro"); };
    EXPECT_THROW(probe.runExport(), std::runtime_error);
    EXPECT_EQ(probe.steps, (QStringList{"ready", "write", "failed: outro"}));
    // Even the rethrown failure raises no message box.
    EXPECT_TRUE(recorder->entries().isEmpty());
}

// A run that loses its server is no failure for the member to word: the application's error box
// tells it, once, and the run stops there.
TEST_P(ExportFamily, ALostServerGoesToTheErrorBoxNotToTheMember)
{
    Probe probe;
    probe.onWrite = [this](Probe &) {
        // Armed just before a query, so the next query fails as if the server had gone.
        vetra::db::Database::armLostServer();
        scalar(db(), QStringLiteral("select count(*) from zk740006"));
    };
    show(probe);
    QTest::mouseClick(w<QPushButton>(&probe, "run"), Qt::LeftButton);
    // The one query used the arm up, so nothing leaks into later tests.
    EXPECT_FALSE(vetra::db::Database::lostServerArmed());
    // failed() is never called: the lost server skips the member's own error handling and done.
    EXPECT_EQ(probe.steps, (QStringList{"ready", "write"}));
    // Exactly one message: the application's connection-lost text naming this database's server.
    EXPECT_EQ(recorder->texts(), QStringList{vetra::db::DbError::connectionLostText(db().serverName())});
    EXPECT_TRUE(probe.isVisible());
}

TEST_P(ExportFamily, TheProgressCountsAndGrowsPastItsTotal)
{
    Probe probe;
    probe.onWrite = [](Probe &p) {
        // Sets the bar's end to 3 and its value to 0 before any row is shown.
        p.startProgress(3);
        EXPECT_EQ(p.bar->maximum(), 3);
        EXPECT_EQ(p.bar->value(), 0);
        p.showProgress(2);
        EXPECT_EQ(p.counter->text(), QStringLiteral("2 de 3."));
        EXPECT_EQ(p.bar->value(), 2);
        // More rows than counted first: the bar's end follows.
        p.showProgress(5);
        // The counter keeps the first total, 3, while the bar's end moves up to the 5 rows shown.
        EXPECT_EQ(p.counter->text(), QStringLiteral("5 de 3."));
        EXPECT_EQ(p.bar->maximum(), 5);
        EXPECT_EQ(p.bar->value(), 5);
    };
    probe.runExport();
    EXPECT_EQ(probe.steps, (QStringList{"ready", "write", "done"}));

    // Nothing to write: the bar still has an end, and finishing fills it.
    probe.startProgress(0);
    EXPECT_EQ(probe.bar->maximum(), 1);
    EXPECT_EQ(probe.bar->value(), 0);
    probe.finishProgress();
    EXPECT_EQ(probe.bar->value(), 1);
}

TEST_P(ExportFamily, EachRunButtonStartsTheRunAndSaysWhichItWas)
{
    TwoRuns screen;
    show(screen);
    // Each click runs a full export through the clicked button; the order is chosen so that both
    // buttons run and one repeats.
    for (const char *button : {"second", "first", "second"})
        QTest::mouseClick(w<QPushButton>(&screen, button), Qt::LeftButton);
    EXPECT_EQ(screen.choices, (QList<int>{1, 0, 1}));
    // Tab runs through the run buttons in order, then to the leave button.
    auto *first = w<QPushButton>(&screen, "first");
    // The focus chain follows the list given to makeRunButtons, then reaches leave.
    EXPECT_EQ(first->nextInFocusChain(), w<QPushButton>(&screen, "second"));
    EXPECT_EQ(w<QPushButton>(&screen, "second")->nextInFocusChain(), w<QPushButton>(&screen, "leave"));
}

TEST_P(ExportFamily, TheCounterCountsInTheMembersOwnWords)
{
    TwoRuns screen;
    // Called without showing or running the screen; the counter text is set all the same.
    screen.startProgress(4);
    screen.showProgress(3);
    EXPECT_EQ(screen.counter->text(), QStringLiteral("3 / 4"));
    screen.showProgress(6);
    // The total stays 4 when more rows than counted are shown.
    EXPECT_EQ(screen.counter->text(), QStringLiteral("6 / 4"));
}

// Every test runs once per engine listed by allEngines, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, ExportFamily, vetra::test::allEngines(), vetra::test::engineName);

} // namespace export_family
