// Archiving a larval survey on a program folder made as "vetra-db init" makes it, with and
// without --demo, on both engines: there the history database is a second copy of the schema
// without production's own registers (the administrator's profile, the staff), so the rows the
// archived rows refer to must reach it first. Through the records, and through the screens.

#include "larval/LarvalCampaignData.h"
#include "support/uitest.h"

#include "app/FieldDemoData.h"
#include "framework/TdmdZoo.h"
#include "larval/archiving/ArchivingScreen.h"
#include "larval/archiving/TFormExp.h"
#include "larval/archiving/TfrmExpurgo3.h"
#include "larval/records/LarvalArchiving.h"
#include "platform/ui/DbGrid.h"
#include "registers/records/streets/StreetDemoData.h"
#include "shell/startup/ProgramFolderSetup.h"

#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

using vetra::db::Engine;
using vetra::larval::ArchiveKind;
using vetra::larval::LarvalArchiving;
using vetra::shell::ProgramFolderSetup;
using vetra::test::MessageRecorder;
using vetra::test::rowsOf;
using vetra::test::scalar;

// The survey that is seeded and archived; the SQL counts, the grid searches and the removal
// message ("nº 9") all depend on this number.
constexpr int kSurvey = 9;

// One folder variant; the instantiation runs the four pairs of engine and demo flag.
struct FolderCase
{
    Engine engine;
    bool demo;
};

std::string folderCaseName(const ::testing::TestParamInfo<FolderCase> &info)
{
    // Gives test names such as "SqliteDemo" and "PostgresPlain".
    return std::string(info.param.engine == Engine::Sqlite ? "Sqlite" : "Postgres") + (info.param.demo ? "Demo" : "Plain");
}

class ArchivingOnInitFolder : public ::testing::TestWithParam<FolderCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        // Both presence and value are saved so TearDown can restore or unset VETRA_HOME.
        m_hadHome = qEnvironmentVariableIsSet("VETRA_HOME");
        m_oldHome = qgetenv("VETRA_HOME");
        qputenv("VETRA_HOME", QFile::encodeName(m_home.path()));
        vetra::test::clearSession();

        // What "vetra-db init [--demo]" does, in the same order.
        if (GetParam().engine == Engine::Postgres) {
            // An empty database of the server, as the administrator names it.
            m_server = vetra::test::TestDatabase::postgres(QStringLiteral("vetra_init_servidor"));
            // The parameters are kept for TearDown, which derives the history database's name from
            // them. The test's own connection is closed before the folder setup works on the same
            // database.
            m_serverParams = m_server->params();
            m_server->db().close();
            ProgramFolderSetup setup(m_home.path(), {m_serverParams.host, m_serverParams.port, m_serverParams.database,
                                                     m_serverParams.user});
            setup.setDemo(GetParam().demo);
            setup.run();
        } else {
            ProgramFolderSetup setup(m_home.path());
            setup.setDemo(GetParam().demo);
            setup.run();
        }
        // Created after the folder setup, so production() reaches the databases that setup made.
        m_dmd = std::make_unique<TdmdZoo>();
        if (GetParam().demo) {
            // Demo data goes into production only; the history database gets nothing here.
            vetra::registers::StreetDemoData::install(production());
            vetra::app::FieldDemoData::install(production());
        }
        // The first test asserts what this seeds: 1 survey row, 4 bulletins, 12 properties, 12
        // exams, 4 rows in zk740005 and 1 concluded block.
        vetra::test::seedSurvey(production(), kSurvey, 4, 3);
        // Logs in as staff member 9998, whom the first test finds in profile 2, ADMINISTRADOR.
        vetra::test::logIn(9998, QStringLiteral("ADMINISTRADOR"), QStringLiteral("0000"), QStringLiteral("0000 - CCZ"));
    }

    void TearDown() override
    {
        // The data module and its connections go before the history database is dropped.
        m_dmd.reset();
        vetra::test::clearSession();
        if (m_server) {
            // The drop runs from the "postgres" maintenance database, because PostgreSQL cannot
            // drop the database a session is connected to.
            vetra::db::ConnectionParams maintenance = m_serverParams;
            maintenance.database = QStringLiteral("postgres");
            vetra::db::Database admin(QStringLiteral("vetra_init_admin"), maintenance);
            // Only the history database, named from the server database by historyDatabaseName, is
            // dropped here.
            admin.execDirect(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)")
                                 .arg(ProgramFolderSetup::historyDatabaseName(m_serverParams.database)));
            admin.close();
            m_server.reset();
        }
        if (m_hadHome)
            qputenv("VETRA_HOME", m_oldHome);
        else
            qunsetenv("VETRA_HOME");
    }

    vetra::db::Database &production() { return m_dmd->dtbZoo(); }
    vetra::db::Database &history() { return vetra::larval::archiveHistoryDatabase(); }

    static qint64 count(vetra::db::Database &db, const QString &sql) { return scalar(db, sql).toLongLong(); }

    static QList<qint64> surveyRows(vetra::db::Database &db)
    {
        QList<qint64> n;
        for (const char *table : {"zk740001", "zk740002", "zk740003", "zk740004", "zk740005"})
            n << count(db, QStringLiteral("select count(*) from %1 where nridepes = %2").arg(QLatin1String(table)).arg(kSurvey));
        n << count(db, QStringLiteral("select count(*) from zk740009 where tpidemod = 1 and nrideser = %1").arg(kSurvey));
        return n;
    }

    // The staff, by code, with the profile each belongs to.
    static QStringList staff(vetra::db::Database &db)
    {
        QStringList rows;
        // One "code|profile" entry per staff member, so both databases can be compared line by
        // line.
        for (const QVariantList &row : rowsOf(db, QStringLiteral("select cdauxsan, CodUsuarioGrupo from zk740006 order by cdauxsan")))
            rows << row.value(0).toString() + QLatin1Char('|') + row.value(1).toString();
        return rows;
    }
    static QStringList profiles(vetra::db::Database &db)
    {
        QStringList rows;
        for (const QVariantList &row : rowsOf(db, QStringLiteral("select CodUsuarioGrupo, Nome from UsuarioGrupo order by CodUsuarioGrupo")))
            rows << row.value(0).toString() + QLatin1Char('|') + row.value(1).toString();
        return rows;
    }

    // What the survey archive leaves behind in both databases.
    void expectArchived(const QList<qint64> &before, const QStringList &productionProfiles)
    {
        // History holds every row that production had before the run. Production keeps only the
        // survey's own row in zk740001, giving {1,0,0,0,0,0}.
        EXPECT_EQ(surveyRows(history()), before);
        EXPECT_EQ(surveyRows(production()), (QList<qint64>{1, 0, 0, 0, 0, 0}));
        EXPECT_EQ(staff(history()), staff(production()));
        // The administrator's profile came along; the history's own profiles stay as they were.
        EXPECT_EQ(profiles(history()), productionProfiles);
        // Areas and blocks must match in number, because the archived rows refer to them.
        EXPECT_EQ(count(history(), QStringLiteral("select count(*) from zk740030")),
                  count(production(), QStringLiteral("select count(*) from zk740030")));
        EXPECT_EQ(count(history(), QStringLiteral("select count(*) from zk740008")),
                  count(production(), QStringLiteral("select count(*) from zk740008")));
    }

    // A member, so it exists from construction through SetUp and TearDown.
    MessageRecorder m_quiet; // nothing here may wait on a real message box
    QTemporaryDir m_home;
    bool m_hadHome = false;
    QByteArray m_oldHome;
    std::unique_ptr<vetra::test::TestDatabase> m_server;
    vetra::db::ConnectionParams m_serverParams;
    std::unique_ptr<TdmdZoo> m_dmd;
};

TEST_P(ArchivingOnInitFolder, TheSurveyArchiveRunsEveryStepThroughTheRecords)
{
    // The case as the folder makes it: staff in a profile the history database lacks.
    const QStringList productionProfiles = profiles(production());
    // The administrator is staff in profile 2, which history lacks; archiving must copy that
    // profile before the staff that refer to it.
    ASSERT_TRUE(staff(production()).contains(QStringLiteral("9998|2")));
    ASSERT_TRUE(productionProfiles.contains(QStringLiteral("2|ADMINISTRADOR")));
    ASSERT_FALSE(profiles(history()).contains(QStringLiteral("2|ADMINISTRADOR")));
    const QList<qint64> before = surveyRows(production());
    ASSERT_EQ(before, (QList<qint64>{1, 4, 12, 12, 4, 1}));

    LarvalArchiving archiving(production(), history());
    // Every step from 1 to the last must answer "S"; a failure reports the step and the
    // archiving's last failure text.
    for (int step = 1; step <= LarvalArchiving::lastStep(ArchiveKind::Survey); ++step)
        ASSERT_EQ(archiving.runStep(ArchiveKind::Survey, kSurvey, step), QStringLiteral("S"))
            << step << ": " << archiving.lastFailure().toStdString();
    expectArchived(before, productionProfiles);

    // A second run finds everything in place.
    for (int step = 1; step <= LarvalArchiving::lastStep(ArchiveKind::Survey); ++step)
        ASSERT_EQ(archiving.runStep(ArchiveKind::Survey, kSurvey, step), QStringLiteral("S")) << step;
    // A second run must leave the same result, so repeating a step adds no duplicate rows.
    expectArchived(before, productionProfiles);
}

TEST_P(ArchivingOnInitFolder, TheScreensArchiveTheSurveyAndThenRemoveItsRow)
{
    // A local recorder, so this test counts only its own message boxes.
    MessageRecorder messages;
    const QStringList productionProfiles = profiles(production());
    const QList<qint64> before = surveyRows(production());
    {
        TFormExp screen;
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        bool picked = false;
        // The hook ignores modals without DBGrid1. In the picker it selects the row whose first
        // column is kSurvey and confirms it with Return.
        vetra::test::whenModalShown([&](QWidget *modal) {
            auto *grid = modal->findChild<vetra::ui::DbGrid *>(QStringLiteral("DBGrid1"));
            if (!grid)
                return;
            for (int r = 0; r < grid->model()->rowCount(); ++r) {
                if (grid->model()->index(r, 0).data().toInt() == kSurvey) {
                    grid->setCurrentIndex(grid->model()->index(r, 0));
                    picked = true;
                }
            }
            QTest::keyClick(grid, Qt::Key_Return);
        });
        QTest::mouseClick(vetra::test::child<QPushButton>(&screen, QStringLiteral("Button1")), Qt::LeftButton);
        ASSERT_TRUE(picked);
        // The Yes answer is queued before BitBtn1 is clicked, so the confirmation box gets it.
        messages.answer(QMessageBox::Yes);
        QTest::mouseClick(vetra::test::child<QPushButton>(&screen, QStringLiteral("BitBtn1")), Qt::LeftButton);
        // The confirmation only: a run that ends well says nothing.
        EXPECT_EQ(messages.texts().size(), 1) << messages.texts().join(QLatin1Char('|')).toStdString();
        // The screen runs 16 steps: the gauge ends at 16 and each step ticks its CheckBox1 to
        // CheckBox16.
        EXPECT_EQ(vetra::test::child<QProgressBar>(&screen, QStringLiteral("Gauge1"))->value(), 16);
        for (int step = 1; step <= 16; ++step)
            EXPECT_TRUE(vetra::test::child<QCheckBox>(&screen, QStringLiteral("CheckBox%1").arg(step))->isChecked()) << step;
        // The screen is closed inside the block, so it is destroyed before the databases are
        // checked.
        screen.close();
    }
    expectArchived(before, productionProfiles);

    // With its bulletins archived, the survey's own row may go.
    messages.clear();
    // With the bulletins archived, this screen removes the survey's own row from production.
    TfrmExpurgo3 removal;
    removal.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&removal));
    auto *grid = vetra::test::child<vetra::ui::DbGrid>(&removal, QStringLiteral("DBGrid1"));
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        if (grid->model()->index(r, 0).data().toInt() == kSurvey)
            grid->setCurrentIndex(grid->model()->index(r, 0));
    }
    QTest::mouseClick(vetra::test::child<QPushButton>(&removal, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Registro nº 9 Foi removido da tabela ZK740001 no Banco de Processamento")});
    EXPECT_EQ(count(production(), QStringLiteral("select count(*) from zk740001 where nridepes = 9")), 0);
    // The history copy stays; only production loses the row.
    EXPECT_EQ(count(history(), QStringLiteral("select count(*) from zk740001 where nridepes = 9")), 1);
}

TEST_P(ArchivingOnInitFolder, InAHistorySessionTheSurveyRowScreenListsAndRemovesNothing)
{
    // Archived through the records first, so the survey row exists in both databases.
    LarvalArchiving archiving(production(), history());
    for (int step = 1; step <= LarvalArchiving::lastStep(ArchiveKind::Survey); ++step)
        ASSERT_EQ(archiving.runStep(ArchiveKind::Survey, kSurvey, step), QStringLiteral("S")) << step;
    const QString surveyRow = QStringLiteral("select count(*) from zk740001 where nridepes = %1").arg(kSurvey);
    // The survey's own row is in both databases now: either could lose it.
    ASSERT_EQ(count(production(), surveyRow), 1);
    ASSERT_EQ(count(history(), surveyRow), 1);

    // The login's "[ Pesquisa ]": the main connection is the history database.
    m_dmd->bindHistoryDatabase();
    ASSERT_TRUE(m_dmd->onHistoryDatabase());
    MessageRecorder messages;
    {
        TfrmExpurgo3 removal;
        removal.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&removal));
        // In a history session the grid lists no survey to remove.
        EXPECT_EQ(vetra::test::child<vetra::ui::DbGrid>(&removal, QStringLiteral("DBGrid1"))->model()->rowCount(), 0);
        QTest::mouseClick(vetra::test::child<QPushButton>(&removal, QStringLiteral("btOk")), Qt::LeftButton);
        removal.close();
    }
    // The refusal text is recorded twice, and neither database loses the survey row.
    EXPECT_EQ(messages.texts(), QStringList(2, vetra::larval::historySessionRefusal()));
    EXPECT_EQ(count(history(), surveyRow), 1);
    // production() goes through dtbZoo, which the history binding had redirected, so production is
    // bound back before counting there.
    m_dmd->bindProductionDatabase();
    EXPECT_EQ(count(production(), surveyRow), 1);
}

// Runs each test on SQLite and PostgreSQL, each with and without demo data.
INSTANTIATE_TEST_SUITE_P(Folders, ArchivingOnInitFolder,
                         ::testing::Values(FolderCase{Engine::Sqlite, false}, FolderCase{Engine::Sqlite, true},
                                           FolderCase{Engine::Postgres, false}, FolderCase{Engine::Postgres, true}),
                         folderCaseName);

} // namespace
