// The login's database choice on a program folder made by "vetra-db init": "Pesquisa" moves the
// main connection to the history database (a second copy of the whole schema), "Processamento"
// in a later login brings it back.

#include "shell/LoginFixture.h"
#include "shell/ProgramHome.h"

#include "framework/ConfigTable.h"
#include "shell/startup/ProgramFolderSetup.h"
#include "framework/TdmdZoo.h"

#include <QDir>

using vetra::db::ConnectionParams;
using vetra::db::Database;
using vetra::db::Engine;
using vetra::shell::ProgramFolderSetup;
using vetra::framework::session;
using namespace vetra::test;

namespace {

// Each engine gets its own program folder from a demo ProgramFolderSetup; on Postgres a fresh
// empty database is created first and dropped, with its history twin, after the test.
class HistorySwitch : public ::testing::TestWithParam<Engine>
{
protected:
    void SetUp() override
    {
        vetra::framework::resetSession();
        if (GetParam() == Engine::Postgres) {
            const ConnectionParams server = pgServer();
            m_admin = std::make_unique<Database>(uniqueName("admin"), server);
            // Lower-cased because the name goes into CREATE and DROP unquoted, where Postgres
            // folds identifiers to lower case.
            m_name = uniqueName("vetra_hist").toLower();
            m_admin->execDirect(QString("CREATE DATABASE %1").arg(m_name)); // letters, digits and '_'
            ProgramFolderSetup setup(home.path(), {server.host, server.port, m_name, server.user});
            setup.setDemo(true);
            setup.run();
            // An empty value means setup made no demo user 1001, and the assert below stops the
            // test before any login.
            demoPassword = setup.firstPasswords().value(1001);
        } else {
            ProgramFolderSetup setup(home.path());
            setup.setDemo(true);
            setup.run();
            demoPassword = setup.firstPasswords().value(1001);
        }
        ASSERT_FALSE(demoPassword.isEmpty());
    }
    // Drops both the production database and its history copy; WITH (FORCE) ends connections still
    // open on them, and on Sqlite m_admin is null so nothing is dropped.
    void TearDown() override
    {
        vetra::framework::resetSession();
        if (m_admin) {
            for (const QString &name : {m_name, ProgramFolderSetup::historyDatabaseName(m_name)})
                m_admin->execDirect(QString("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
        }
    }

    // Logs the demo user of district 1000 in and takes the canine inquiry.
    void logIn(bool pesquisa)
    {
        TfrmIdentUsu login;
        showActive(login);
        chooseUser(login, "1000", "USUARIO DEMO 1000");
        typePassword(login, demoPassword.toLower());
        (pesquisa ? login.rdbPesquisa : login.rdbProcessamento)->setChecked(true);
        // CanineInquiry answers the module selection that a successful OK opens.
        EXPECT_TRUE(clickOk(login, ModulesAnswer::CanineInquiry));
        EXPECT_EQ(login.result(), QDialog::Accepted);
    }

    // Opens its own connection with the given parameters, apart from TdmdZoo's, so it shows what
    // each database really holds.
    static QStringList vaccines(const ConnectionParams &params)
    {
        Database db(uniqueName("inspect"), params);
        QStringList names;
        for (const QVariantList &row : rowsOf(db, "select Nome from Vacina order by CodVacina"))
            names << row.value(0).toString();
        return names;
    }

    ProgramHome home;
    MessageRecorder messages;
    QString demoPassword; // the first password of the demo user 1001

private:
    std::unique_ptr<Database> m_admin;
    QString m_name;
};

TEST_P(HistorySwitch, PesquisaMovesTheSessionToTheHistoryDatabaseAndProcessamentoBringsItBack)
{
    TdmdZoo dmd;
    // Captured before the login, since the switch repoints dtbZoo and its params change with it.
    const ConnectionParams production = dmd.dtbZoo().params();
    // Marks production's campaign so the return to it can be recognized later through vDescInca.
    execSql(dmd.dtbZoo(), "update zk740040 set descinca = 'INQUERITO DE PRODUCAO'");

    logIn(true);
    // vBanco reads 1 on the history database and 0 on production.
    EXPECT_EQ(session().vBanco, 1);
    EXPECT_TRUE(dmd.onHistoryDatabase());
    EXPECT_EQ(dmd.dtbZoo().alias(), "Vetra_ZPDR");
    // The module selection ran on the history database's own campaigns.
    EXPECT_EQ(session().vNumInca, "1");
    EXPECT_TRUE(session().vDescInca.startsWith("INQUERITO CANINO ")) << session().vDescInca.toStdString();
    // One row goes into each database through the same dtbZoo; each database ending with only its
    // own row proves the connection really moved both ways.
    execSql(dmd.dtbZoo(), "insert into Vacina (CodVacina, Nome) values (1, 'NA PESQUISA')");
    const ConnectionParams history = dmd.dtbZoo().params();
    EXPECT_NE(history.database, production.database);
    EXPECT_TRUE(history.defaultNamespace.isEmpty());

    logIn(false);
    EXPECT_EQ(session().vBanco, 0);
    EXPECT_FALSE(dmd.onHistoryDatabase());
    EXPECT_EQ(session().vDescInca, "INQUERITO DE PRODUCAO");
    execSql(dmd.dtbZoo(), "insert into Vacina (CodVacina, Nome) values (2, 'NA PRODUCAO')");

    EXPECT_EQ(vaccines(history), QStringList{"NA PESQUISA"});
    EXPECT_EQ(vaccines(production), QStringList{"NA PRODUCAO"});
    EXPECT_TRUE(messages.texts(MessageRecorder::Kind::Error).isEmpty()) << messages.texts().join('|').toStdString();
}

TEST_P(HistorySwitch, AHistoryDatabaseThatCannotOpenShowsTheErrorAndTheLoginStays)
{
    // Breaks the history database: on Sqlite its embedded file is removed, on Postgres its
    // configuration is rewritten to name a database that is never created.
    if (GetParam() == Engine::Sqlite)
        QFile::remove(home.file(ProgramFolderSetup::embeddedHistoryFile()));
    else
        vetra::framework::ConfigTable::write(home.file("Bin/SQLSRVZZOO_Pesq.dbf"),
                                         {vetra::framework::ConfigTable::row("SQLSRVZZOO_Pesq", pgServerName(), "sem_banco_pesq")});
    TdmdZoo dmd;
    TfrmIdentUsu login;
    showActive(login);
    chooseUser(login, "1000", "USUARIO DEMO 1000");
    typePassword(login, demoPassword.toLower());
    login.rdbPesquisa->setChecked(true);
    // OK fails with exactly one error, and the login stays open on production.
    EXPECT_FALSE(clickOk(login));
    ASSERT_EQ(messages.texts(MessageRecorder::Kind::Error).size(), 1) << messages.texts().join('|').toStdString();
    // The configurator's words, not the engine's alone.
    EXPECT_TRUE(messages.texts(MessageRecorder::Kind::Error).first().startsWith("SQLSRVZZOO_Pesq - Erro ao testar conexão."))
        << messages.texts().first().toStdString();
    EXPECT_TRUE(login.isVisible());
    EXPECT_FALSE(dmd.onHistoryDatabase());
    // The values written before the switch keep their contents.
    EXPECT_EQ(session().vCdauxsan, "1001");
    EXPECT_EQ(session().vBanco, 1);

    // Back on "Processamento" the same dialog logs in on production.
    login.rdbProcessamento->setChecked(true);
    // Retried from the same dialog, the login reaches production's staff table, where user 1001
    // has one row.
    EXPECT_TRUE(clickOk(login));
    EXPECT_FALSE(dmd.onHistoryDatabase());
    EXPECT_EQ(vetra::test::scalar(dmd.dtbZoo(), "select count(*) from zk740006 where cdauxsan = 1001").toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, HistorySwitch, allEngines(), engineName);

} // namespace
