// The archiving screens (089, 090, 091) through their widgets, over a production and a history
// database of each engine.

#include "larval/LarvalCampaignData.h"
#include "support/RegisterScreenFixture.h"
#include "support/Relay.h"
#include "support/RowChangedRefusal.h"

#include "larval/archiving/CampaignPicker.h"
#include "larval/archiving/TForm1.h"
#include "larval/archiving/TFormExp.h"
#include "larval/archiving/TfrmExpurgo3.h"
#include "larval/records/LarvalArchiving.h"
#include "platform/db/DbError.h"
#include "platform/ui/DbGrid.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

using vetra::test::MessageRecorder;
using vetra::test::scalar;

// Drives the survey screen (TFormExp), the treatment screen (TForm1) and the row-removal screen
// (TfrmExpurgo3) through their widgets, with the whole suite run once per engine. SetUp creates a
// second, history database next to the fixture's production one, on the same engine, and seeds
// registers, two surveys and one treatment, so every test starts from the same rows. A test opens
// a screen, picks a campaign through the modal picker with pick(), answers the confirmation
// through a MessageRecorder, and then checks the step boxes, the gauge and row counts in both
// databases. archiveSurvey runs the record-level archiving directly, for tests that need a survey
// already moved before the removal screen acts. The silent-server suite reuses this fixture on
// Postgres only.
class ArchivingScreenTest : public vetra::test::RegisterScreenTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first so that db() exists before seeding. The tests below rely on
        // the seed giving survey 3 four zk740002 bulletins and eight zk740003 rows, survey 4 four
        // zk740003 rows, and treatment 6 six zk740012 rows, with zk740010 naming survey 3.
        RegisterScreenTest::SetUp();
        m_history = vetra::test::TestDatabase::create(GetParam(), QStringLiteral("SQLSRVZZOO_Pesq"));
        vetra::test::seedLarvalRegisters(db());
        vetra::test::seedSurvey(db(), 3, 4, 2);
        vetra::test::seedSurvey(db(), 4, 2, 2);
        vetra::test::seedTreatment(db(), 6, 3, 3, 2);
    }
    void TearDown() override
    {
        // m_history is dropped after the base teardown, the reverse of the order SetUp builds them
        // in.
        RegisterScreenTest::TearDown();
        m_history.reset();
    }

    vetra::db::Database &history() { return m_history->db(); }
    // Reads the query's first value as a 64-bit integer. Every caller here passes a count(*)
    // query.
    qint64 count(vetra::db::Database &d, const QString &sql) { return scalar(d, sql).toLongLong(); }

    // Step boxes are named CheckBox1, CheckBox2 and so on, numbered from 1, so box(step) finds the
    // box of that step.
    QCheckBox *box(int step) { return vetra::test::child<QCheckBox>(screen(), QStringLiteral("CheckBox%1").arg(step)); }
    QProgressBar *gauge() { return vetra::test::child<QProgressBar>(screen(), QStringLiteral("Gauge1")); }
    QGroupBox *group(const QString &name) { return vetra::test::child<QGroupBox>(screen(), name); }
    // The scroll area a group of steps stands in.
    QScrollArea *columnOf(const QString &groupName)
    {
        // Walks up from the group box through its parents and returns the nearest QScrollArea. It
        // returns nullptr when no ancestor is one, and the layout test asserts against that null.
        for (QWidget *w = group(groupName); w; w = w->parentWidget()) {
            if (auto *scroll = qobject_cast<QScrollArea *>(w))
                return scroll;
        }
        return nullptr;
    }

    // The survey's archive run through the records, as 089 does it.
    void archiveSurvey(int survey)
    {
        // Runs every survey step from 1 to lastStep in order, on one LarvalArchiving over both
        // databases. Each step must answer "S". ASSERT_EQ returns from this helper only, so a
        // caller goes on after a failed step, with that step's number in the report.
        vetra::larval::LarvalArchiving archiving(db(), history());
        for (int step = 1; step <= vetra::larval::LarvalArchiving::lastStep(vetra::larval::ArchiveKind::Survey); ++step)
            ASSERT_EQ(archiving.runStep(vetra::larval::ArchiveKind::Survey, survey, step), QStringLiteral("S")) << step;
    }

    // Opens the picker with pickerButton and presses `key` on the row of campaign (Enter picks).
    void pick(const QString &pickerButton, int campaign, Qt::Key key = Qt::Key_Return)
    {
        bool seen = false;
        // The handler fires when a modal opens during click(). It ignores a modal without a
        // DBGrid1 grid, so seen stays false unless a picker appeared, and the EXPECT_TRUE below
        // reports that case.
        vetra::test::whenModalShown([&](QWidget *modal) {
            auto *grid = modal->findChild<vetra::ui::DbGrid *>(QStringLiteral("DBGrid1"));
            if (!grid)
                return;
            seen = true;
            // Makes current the row whose first column equals campaign. If several rows match the
            // last one wins, and if none matches the current row is left as it was.
            for (int r = 0; r < grid->model()->rowCount(); ++r) {
                if (grid->model()->index(r, 0).data().toInt() == campaign)
                    grid->setCurrentIndex(grid->model()->index(r, 0));
            }
            // The key goes to the grid whether or not a row matched. The tests rely on Enter
            // taking the row and on any other key taking nothing.
            QTest::keyClick(grid, key);
        });
        click(pickerButton);
        EXPECT_TRUE(seen);
    }

    // The screen's own focus: a picker that just closed may leave the application without an
    // active window for a moment.
    QString screenFocus() const
    {
        // Returns an empty name when the screen has no focus widget, instead of dereferencing
        // null.
        return screen()->focusWidget() ? screen()->focusWidget()->objectName() : QString();
    }

    std::unique_ptr<vetra::test::TestDatabase> m_history;
};

TEST_P(ArchivingScreenTest, APickedSurveyRunsEveryStepWithItsTimes)
{
    // Records each message text and replies to a question with the answer queued by answer().
    MessageRecorder recorder;
    open<TFormExp>();
    EXPECT_EQ(screen()->windowTitle(), QStringLiteral("Expurgo [Pesquisa]"));
    // Ok stays disabled until a survey has been picked.
    EXPECT_FALSE(button(QStringLiteral("BitBtn1"))->isEnabled());
    EXPECT_EQ(box(1)->text(), QStringLiteral("Tabela: ZK740001"));
    EXPECT_EQ(box(12)->text(), QStringLiteral("Tabela: ZK740009"));
    // Box 17 shows the same table as box 1 but is disabled, and a full run leaves it unchecked.
    EXPECT_EQ(box(17)->text(), QStringLiteral("Tabela: ZK740001"));
    EXPECT_FALSE(box(17)->isEnabled());
    // The survey steps split between the two groups after step 11: step 11 sits in GroupBox1 and
    // step 12 in GroupBox2.
    EXPECT_EQ(box(11)->parentWidget()->objectName(), QStringLiteral("GroupBox1"));
    EXPECT_EQ(box(12)->parentWidget()->objectName(), QStringLiteral("GroupBox2"));

    // Any key but Enter leaves the screen as it was.
    pick(QStringLiteral("Button1"), 3, Qt::Key_Space);
    EXPECT_FALSE(button(QStringLiteral("BitBtn1"))->isEnabled());
    // Enter on survey 3 fills the label, enables Ok and moves focus onto it.
    pick(QStringLiteral("Button1"), 3);
    EXPECT_EQ(vetra::test::child<QLabel>(screen(), QStringLiteral("Label1"))->text(),
              QStringLiteral("Expurgo de dados do registro nº 3"));
    EXPECT_TRUE(button(QStringLiteral("BitBtn1"))->isEnabled());
    EXPECT_EQ(screenFocus(), QStringLiteral("BitBtn1"));

    recorder.answer(QMessageBox::Yes);
    click(QStringLiteral("BitBtn1"));
    EXPECT_EQ(recorder.texts(), QStringList{"Confirma o expurgo da pesquisa nº 3 - LIRAa 3?"});
    // A finished step's caption gains its start and end times, as "Tabela: ZK7400nn" followed by
    // three spaces, "Início: dd/mm/yyyy hh:mm:ss", two spaces, then "Fim:" with the same date-time
    // form.
    const QRegularExpression done(QStringLiteral("^Tabela: ZK7400\\d\\d   Início: \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d"
                                                 "  Fim: \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$"));
    for (int step = 1; step <= 16; ++step) {
        EXPECT_TRUE(box(step)->isChecked()) << step;
        EXPECT_TRUE(done.match(box(step)->text()).hasMatch()) << box(step)->text().toStdString();
    }
    EXPECT_FALSE(box(17)->isChecked());
    // The gauge counts finished steps out of 16, so a full run leaves its value equal to its
    // maximum.
    EXPECT_EQ(gauge()->value(), 16);
    EXPECT_EQ(gauge()->maximum(), 16);
    EXPECT_TRUE(vetra::test::child<QGroupBox>(screen(), QStringLiteral("GroupBox3"))->isEnabled());
    EXPECT_TRUE(button(QStringLiteral("BitBtn1"))->isEnabled());
    // When the run ends, focus returns to the picker button.
    EXPECT_EQ(screenFocus(), QStringLiteral("Button1"));
    // Survey 3's eight zk740003 rows are now in history and gone from production, while survey 4's
    // four rows stay in production.
    EXPECT_EQ(count(history(), QStringLiteral("select count(*) from zk740003 where nridepes = 3")), 8);
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from zk740003 where nridepes = 3")), 0);
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from zk740003 where nridepes = 4")), 4);

    // Picking another campaign clears the progress.
    pick(QStringLiteral("Button1"), 4);
    // A new pick resets each box's check and caption, and sets the gauge back to 0.
    EXPECT_FALSE(box(1)->isChecked());
    EXPECT_EQ(box(1)->text(), QStringLiteral("Tabela: ZK740001"));
    EXPECT_EQ(gauge()->value(), 0);
}

// Each picker lists its register; a double click takes nothing, Enter takes the current row and
// closes, and Enter on an empty list neither takes nor closes.
TEST_P(ArchivingScreenTest, APickerTakesTheRowEnterIsPressedOn)
{
    // Each case gives a picker factory, the register table the picker must list in full, a
    // campaign in that table, and the description chosen() must carry back.
    const struct
    {
        std::function<std::unique_ptr<vetra::larval::CampaignPicker>()> make;
        const char *table;
        int campaign;
        QString description;
    } cases[] = {
        {[] { return std::make_unique<TFrmNumPesq>(); }, "zk740001", 4, QStringLiteral("LIRAa 4")},
        {[] { return std::make_unique<TFrmNumTrat>(); }, "zk740010", 6, QStringLiteral("TRAT 6")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.table);
        std::unique_ptr<vetra::larval::CampaignPicker> picker = c.make();
        picker->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(picker.get()));
        vetra::ui::DbGrid *grid = vetra::test::child<vetra::ui::DbGrid>(picker.get(), QStringLiteral("DBGrid1"));
        const QAbstractItemModel *rows = grid->model();
        // The grid lists every row of the register table, one grid row per table row.
        ASSERT_EQ(rows->rowCount(), int(count(db(), QStringLiteral("select count(*) from %1").arg(c.table))));
        int row = -1;
        for (int r = 0; r < rows->rowCount(); ++r) {
            if (rows->index(r, 0).data().toInt() == c.campaign)
                row = r;
        }
        ASSERT_GE(row, 0);
        // A double click on a cell of the campaign's row must leave the picker open with nothing
        // chosen. Only the Enter below accepts the dialog.
        const QModelIndex cell = rows->index(row, 1);
        grid->setCurrentIndex(cell);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        EXPECT_TRUE(picker->isVisible());
        EXPECT_FALSE(picker->chosen().has_value());
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_FALSE(picker->isVisible());
        // After Enter, chosen() carries both the number and the description of the current row.
        EXPECT_EQ(picker->result(), QDialog::Accepted);
        ASSERT_TRUE(picker->chosen().has_value());
        EXPECT_EQ(picker->chosen()->number, c.campaign);
        EXPECT_EQ(picker->chosen()->description, c.description);
    }

    // With zk740010 emptied the treatment picker has no rows, and Enter must neither close it nor
    // set a choice.
    vetra::test::execSql(db(), QStringLiteral("delete from zk740010"));
    TFrmNumTrat empty;
    empty.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&empty));
    QTest::keyClick(vetra::test::child<vetra::ui::DbGrid>(&empty, QStringLiteral("DBGrid1")), Qt::Key_Return);
    EXPECT_TRUE(empty.isVisible());
    EXPECT_FALSE(empty.chosen().has_value());
}

TEST_P(ArchivingScreenTest, AFailedStepStopsTheRunWithItsMessageAndTheRunAgainFinishes)
{
    MessageRecorder recorder;
    open<TFormExp>();
    pick(QStringLiteral("Button1"), 3);
    // Refusing writes to history's zk740004 makes the run fail at the step that writes that table.
    // The checks below show this is step 8.
    vetra::test::refuseWrites(history(), QStringLiteral("zk740004"));
    recorder.answer(QMessageBox::Yes);
    click(QStringLiteral("BitBtn1"));
    // The step's message first, then the table the engine refused and its reason.
    const QStringList lines = recorder.texts().last().split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.first(), QStringLiteral("Erro Inserindo Registros na Tabela ZK740004"));
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("Tabela ZK740004: "))) << lines.at(1).toStdString();
    EXPECT_TRUE(recorder.texts().last().contains(QStringLiteral("recusado")));
    // Steps 1 to 7 finished before the refused one, and step 7's caption carries its end time.
    for (int step = 1; step <= 7; ++step)
        EXPECT_TRUE(box(step)->isChecked()) << step;
    EXPECT_TRUE(box(7)->text().contains(QStringLiteral("  Fim: ")));
    EXPECT_FALSE(box(8)->isChecked());
    EXPECT_EQ(gauge()->value(), 7);
    EXPECT_TRUE(vetra::test::child<QGroupBox>(screen(), QStringLiteral("GroupBox3"))->isEnabled());
    EXPECT_TRUE(button(QStringLiteral("BitBtn1"))->isEnabled());
    // Production still holds all eight of survey 3's zk740003 rows after the stopped run.
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from zk740003 where nridepes = 3")), 8);

    // With writes allowed again, a second confirmed run shows only its confirmation message and
    // reaches step 16.
    vetra::test::allowWrites(history(), QStringLiteral("zk740004"));
    recorder.clear();
    recorder.answer(QMessageBox::Yes);
    click(QStringLiteral("BitBtn1"));
    EXPECT_EQ(recorder.texts().size(), 1);
    EXPECT_EQ(gauge()->value(), 16);
    // After the failure and the rerun, history holds exactly four bulletins and eight zk740004
    // rows for survey 3, the counts of one copy of the seed, and production holds no bulletins for
    // it.
    EXPECT_EQ(count(history(), QStringLiteral("select count(*) from zk740002 where nridepes = 3")), 4);
    EXPECT_EQ(count(history(), QStringLiteral("select count(*) from zk740004 where nridepes = 3")), 8);
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from zk740002 where nridepes = 3")), 0);
}

TEST_P(ArchivingScreenTest, NoOrABusyCampaignRunsNothing)
{
    MessageRecorder recorder;
    open<TFormExp>();
    pick(QStringLiteral("Button1"), 3);
    // Answering No runs nothing: no box is checked and history's zk740001 stays empty.
    recorder.answer(QMessageBox::No);
    click(QStringLiteral("BitBtn1"));
    EXPECT_FALSE(box(1)->isChecked());
    EXPECT_EQ(count(history(), QStringLiteral("select count(*) from zk740001")), 0);

    // Another workstation archives survey 3 now.
    vetra::db::Database other(QStringLiteral("Vetra_ZPDR_outra"), testDb().params());
    const vetra::larval::ArchiveLock held(other, vetra::larval::ArchiveKind::Survey, 3);
    ASSERT_TRUE(held.acquired());
    recorder.clear();
    recorder.answer(QMessageBox::Yes);
    click(QStringLiteral("BitBtn1"));
    // With the lock held elsewhere, the run reports the campaign as already in progress and copies
    // nothing, leaving Ok and GroupBox3 enabled for another try.
    EXPECT_EQ(recorder.texts().last(), QStringLiteral("O expurgo da pesquisa nº 3 - LIRAa 3 já está em andamento em outra estação."));
    EXPECT_FALSE(box(1)->isChecked());
    EXPECT_EQ(count(history(), QStringLiteral("select count(*) from zk740001")), 0);
    EXPECT_TRUE(button(QStringLiteral("BitBtn1"))->isEnabled());
    EXPECT_TRUE(vetra::test::child<QGroupBox>(screen(), QStringLiteral("GroupBox3"))->isEnabled());
}

TEST_P(ArchivingScreenTest, ATreatmentRunsItsTenSteps)
{
    MessageRecorder recorder;
    // On the treatment screen Button2 opens the picker and Button1 runs the archive.
    open<TForm1>();
    EXPECT_EQ(screen()->windowTitle(), QStringLiteral("Expurgo [Tratamento]"));
    EXPECT_FALSE(button(QStringLiteral("Button1"))->isEnabled());
    // On this screen, step 6 shows table ZK740009 and already sits in GroupBox2.
    EXPECT_EQ(box(6)->text(), QStringLiteral("Tabela: ZK740009"));
    EXPECT_EQ(box(6)->parentWidget()->objectName(), QStringLiteral("GroupBox2"));
    pick(QStringLiteral("Button2"), 6);
    EXPECT_EQ(screenFocus(), QStringLiteral("Button1"));
    recorder.answer(QMessageBox::Yes);
    click(QStringLiteral("Button1"));
    EXPECT_EQ(recorder.texts(), QStringList{"Confirma o expurgo do tratamento nº 6 - TRAT 6?"});
    for (int step = 1; step <= 10; ++step)
        EXPECT_TRUE(box(step)->isChecked()) << step;
    EXPECT_EQ(gauge()->value(), 10);
    EXPECT_EQ(screenFocus(), QStringLiteral("Button2"));
    // Production's zk740010 ends empty, and treatment 6's six zk740012 rows are in history.
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from zk740010")), 0);
    EXPECT_EQ(count(history(), QStringLiteral("select count(*) from zk740012 where nridetra = 6")), 6);
}

TEST_P(ArchivingScreenTest, TheSurveyRowGoesOnceNoTreatmentNamesItAndItsBulletinsAreArchived)
{
    MessageRecorder recorder;
    open<TfrmExpurgo3>();
    EXPECT_EQ(screen()->windowTitle(), QStringLiteral("Expurgo [Tabela ZK740001]"));
    auto *grid = vetra::test::child<vetra::ui::DbGrid>(screen(), QStringLiteral("DBGrid1"));
    // The grid lists the two seeded surveys in zk740001.
    ASSERT_EQ(grid->model()->rowCount(), 2);
    // Survey 3 comes first; treatment 6 still names it.
    click(QStringLiteral("btOk"));
    // btOk acts on the first row, survey 3. It is refused while zk740010 still names it, and the
    // grid keeps both rows.
    EXPECT_EQ(recorder.texts(), QStringList{"Não foi possível remover o registro nº 3, pois ainda existe uma referência em ZK740010 "
                                            "\"Tratamento Anti-Vetorial\" no Banco de Processamento"});
    EXPECT_EQ(grid->model()->rowCount(), 2);

    // No treatment names it now, but its bulletins are still in production.
    vetra::test::execSql(db(), QStringLiteral("update zk740010 set nridepes = 4"));
    recorder.clear();
    click(QStringLiteral("btOk"));
    // This refusal is a single warning rather than an error. It points to screen 089 because
    // survey 3's four bulletins are still in production.
    ASSERT_EQ(recorder.entries().size(), 1);
    EXPECT_EQ(recorder.entries().first().kind, vetra::ui::MessageService::Kind::Warning);
    EXPECT_EQ(recorder.texts(), QStringList{"Não foi possível remover o registro nº 3, pois ainda existem boletins ou quarteirões "
                                            "concluídos desta pesquisa no Banco de Processamento. Expurgue-os antes em \"089 - Pesquisa\"."});
    EXPECT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from zk740002 where nridepes = 3")), 4);

    // Once survey 3 is archived, the same Ok removes its row and the grid drops to one.
    archiveSurvey(3);
    recorder.clear();
    click(QStringLiteral("btOk"));
    EXPECT_EQ(recorder.texts(), QStringList{"Registro nº 3 Foi removido da tabela ZK740001 no Banco de Processamento"});
    EXPECT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from zk740001 where nridepes = 3")), 0);
    // The archived bulletins stay where 089 put them.
    EXPECT_EQ(count(history(), QStringLiteral("select count(*) from zk740002 where nridepes = 3")), 4);

    // With no treatment left and survey 4 archived, the next Ok empties the grid. Ok on an empty
    // grid then reports that there is nothing to remove.
    vetra::test::execSql(db(), QStringLiteral("delete from zk740010"));
    archiveSurvey(4);
    recorder.clear();
    click(QStringLiteral("btOk"));
    EXPECT_EQ(grid->model()->rowCount(), 0);
    recorder.clear();
    click(QStringLiteral("btOk"));
    EXPECT_EQ(recorder.texts(), QStringList{"Não existe registros a serem expurgados"});
}

TEST_P(ArchivingScreenTest, TheSurveyPickedAgainAfterAnotherUsersChangeIsReadAgainAndGoes)
{
    MessageRecorder recorder;
    // Survey 3 is made removable first: no treatment names it, and its rows are archived.
    vetra::test::execSql(db(), QStringLiteral("delete from zk740010"));
    archiveSurvey(3);
    open<TfrmExpurgo3>();
    auto *grid = vetra::test::child<vetra::ui::DbGrid>(screen(), QStringLiteral("DBGrid1"));
    // Clicks column 1 of row 0, which selects survey 3 as the grid listed it.
    const auto clickFirstRow = [grid] {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
    };
    // Survey 3, the first row, as listed; then another user renames it.
    clickFirstRow();
    // Renaming the row in production after the grid read it makes the removal refuse with the
    // row-changed text and keep the row.
    vetra::test::execSql(db(), QStringLiteral("update zk740001 set dsidepes = 'REVISTA' where nridepes = 3"));
    click(QStringLiteral("btOk"));
    EXPECT_EQ(recorder.texts(), QStringList{vetra::test::kRowChangedText});
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from zk740001 where nridepes = 3")), 1);

    // Picking the same row again reads it again: the removal then goes.
    clickFirstRow();
    recorder.clear();
    click(QStringLiteral("btOk"));
    EXPECT_EQ(recorder.texts(), QStringList{"Registro nº 3 Foi removido da tabela ZK740001 no Banco de Processamento"});
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from zk740001 where nridepes = 3")), 0);
}

TEST_P(ArchivingScreenTest, AnErrorOtherThanAReferenceIsNoReferenceWarning)
{
    MessageRecorder recorder;
    vetra::test::execSql(db(), QStringLiteral("delete from zk740010"));
    archiveSurvey(3);
    // Refusing DELETE on production's zk740001 makes the removal fail for a reason other than a
    // reference. The screen shows one error whose text does not name ZK740010.
    vetra::test::refuseWrites(db(), QStringLiteral("zk740001"), QStringLiteral("DELETE"));
    open<TfrmExpurgo3>();
    click(QStringLiteral("btOk"));
    ASSERT_EQ(recorder.entries().size(), 1);
    EXPECT_EQ(recorder.entries().first().kind, vetra::ui::MessageService::Kind::Error);
    EXPECT_FALSE(recorder.texts().first().contains(QStringLiteral("ZK740010")));
    // Both surveys remain in zk740001 because the delete was refused.
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from zk740001")), 2);
}

TEST_P(ArchivingScreenTest, TheWindowKeepsItsSizeWhileTheCaptionsGrow)
{
    open<TFormExp>();
    // The screen opens within 1024×768.
    ASSERT_LE(screen()->width(), 1024);
    ASSERT_LE(screen()->height(), 768);
    // Narrowed by the user: no caption of a run fits its column any more.
    screen()->resize(700, 520);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QSize opened = screen()->size();
    ASSERT_EQ(opened, QSize(700, 520));
    pick(QStringLiteral("Button1"), 3);
    messages.answer(QMessageBox::Yes);
    click(QStringLiteral("BitBtn1"));
    ASSERT_EQ(gauge()->value(), 16);
    // Flushing layout and other posted events lets any growth caused by the captions take effect
    // before the size is compared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();

    // The longer captions must not enlarge the window, and the minimum size hint stays within
    // 1024×768.
    EXPECT_EQ(screen()->size(), opened);
    EXPECT_LE(screen()->minimumSizeHint().width(), 1024);
    EXPECT_LE(screen()->minimumSizeHint().height(), 768);
    // After a run both step groups are disabled.
    EXPECT_FALSE(group(QStringLiteral("GroupBox1"))->isEnabled());
    EXPECT_FALSE(group(QStringLiteral("GroupBox2"))->isEnabled());
    // "Ok" and both columns stand whole within the window.
    const auto placed = [&](QWidget *w) { return QRect(w->mapTo(screen(), QPoint(0, 0)), w->size()); };
    EXPECT_TRUE(screen()->rect().contains(placed(button(QStringLiteral("BitBtn1")))));
    for (const QString &name : {QStringLiteral("GroupBox1"), QStringLiteral("GroupBox2")}) {
        QScrollArea *column = columnOf(name);
        ASSERT_NE(column, nullptr) << name.toStdString();
        EXPECT_TRUE(screen()->rect().contains(placed(column))) << name.toStdString();
    }
    // The captions keep their whole text, and the column scrolls to its end.
    const int last = 16;
    EXPECT_TRUE(box(last)->text().contains(QStringLiteral("  Fim: ")));
    QScrollArea *column = columnOf(QStringLiteral("GroupBox2"));
    QScrollBar *across = column->horizontalScrollBar();
    EXPECT_TRUE(across->isEnabled());
    EXPECT_GT(across->maximum(), 0);
    // Once the column is scrolled fully right, the last caption's right edge lies within the
    // viewport, and its width is at least its size hint, so its text is not cut.
    across->setValue(across->maximum());
    const QRect shown(box(last)->mapTo(column->viewport(), QPoint(0, 0)), box(last)->size());
    EXPECT_GE(box(last)->width(), box(last)->sizeHint().width());
    EXPECT_LE(shown.right(), column->viewport()->width());
}

// Both databases on one server, whose link falls silent while a step asks for its rows: the run
// stops at that step with its message, after one watched wait (one probe the silent link holds
// unanswered), and nothing of the run waits for the server again after the message (the run's
// lock is let go with the connection that held it).
class ArchivingSilentServer : public ArchivingScreenTest
{
};

TEST_P(ArchivingSilentServer, ARunCutByASilentServerWaitsOnceAndTellsOnce)
{
    MessageRecorder recorder;
    open<TFormExp>();
    pick(QStringLiteral("Button1"), 3);
    // The relay takes the production server's port. Both connections go through it until the
    // RelayedConnection objects are destroyed.
    vetra::test::Relay relay(db().params().port);
    const vetra::test::RelayedConnection relayedProduction(relay, db());
    const vetra::test::RelayedConnection relayedHistory(relay, history());
    const vetra::test::ProbedWaits probed;
    // The relay stops passing traffic at the first simple-query message whose text begins with
    // "COPY (", so step 1's read of rows gets no answer.
    relay.stopAt([](const vetra::test::Relay::Message &m) { return m.type == 'Q' && m.body.startsWith("COPY ("); });
    recorder.answer(QMessageBox::Yes);
    click(QStringLiteral("BitBtn1"));
    // Exactly two messages appear: the confirmation, and step 1's failure, whose second line
    // carries the connection-lost text for the production server.
    EXPECT_EQ(recorder.texts(),
              (QStringList{QStringLiteral("Confirma o expurgo da pesquisa nº 3 - LIRAa 3?"),
                           QStringLiteral("Erro Inserindo Registros na Tabela ZK740001\nTabela ZK740001: ")
                               + vetra::db::DbError::connectionLostText(db().serverName())}));
    // The relay held exactly one message without an answer.
    EXPECT_EQ(relay.heldUnanswered(), 1);
    EXPECT_FALSE(box(2)->isChecked());
    EXPECT_TRUE(button(QStringLiteral("BitBtn1"))->isEnabled());
    // Resumes traffic before the relayed connections and the relay go out of scope.
    relay.resume();
}

// Every base test runs on each engine. The silent-server suite runs on Postgres only, the protocol
// whose 'Q' message the relay filter matches.
INSTANTIATE_TEST_SUITE_P(Engines, ArchivingScreenTest, vetra::test::allEngines(), vetra::test::engineName);
INSTANTIATE_TEST_SUITE_P(Postgres, ArchivingSilentServer, ::testing::Values(vetra::db::Engine::Postgres),
                         vetra::test::engineName);

} // namespace
