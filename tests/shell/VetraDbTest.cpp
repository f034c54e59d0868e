/*
 * Runs the vetra-db command-line tool as a child process against throwaway program folders and
 * checks what it leaves behind: folders, SQLite or PostgreSQL databases, the .dbf alias tables,
 * the version file, hashed first passwords and the printed output. vetraDb builds the environment
 * through environmentFor, starts the program, waits with no time limit and returns the exit code
 * and both output streams. localFiles and databaseState take snapshots that a second run must
 * leave equal. After init, several tests start the program's data module, login screen, menu,
 * splash or laudo reader in this process on that folder, and reset the session when they finish.
 * The PostgreSQL tests create uniquely named databases and roles on the server and drop them at
 * the end.
 */
#include "LoginFixture.h"
#include "ProgramHome.h"
#include "ShellTestPrograms.h"
#include "support/MessageRecorder.h"

#include "framework/TNEBUConfigBDE.h"
#include "lab_results/records/laudo/Laudo.h"
#include "framework/TdmdZoo.h"
#include "shell/startup/TfrmSplash.h"
#include "registers/records/staff/StaffPassword.h"
#include "shell/menu/TfrmMENU.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/files/DbfReader.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>

using vetra::db::ConnectionParams;
using vetra::db::Database;
using vetra::db::Engine;
using vetra::db::Query;
using vetra::test::MessageRecorder;
using vetra::test::ProgramHome;

namespace {

// code stays -1 when the program did not finish or did not exit normally, so a crash never passes
// as exit code 0.
struct ProgramRun
{
    int code = -1;
    QString out;
    QString err;
};

// Starts from the system environment and points VETRA_HOME at the test folder. The offscreen
// platform lets the GUI run with no display, and removing VETRA_ADMIN_PASSWORD keeps an outer
// value from choosing the administrator's password.
QProcessEnvironment environmentFor(const ProgramHome &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VETRA_HOME", home.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.remove("VETRA_ADMIN_PASSWORD");
    // The accounts' hashes as cheap as the test program's own: a demo folder has a dozen, each
    // checked here too, which at the program's work factor takes most of a minute on a busy machine.
    env.insert("VETRA_PASSWORD_HASH", "minimal");
    return env;
}

// Entries in extraEnv with a null value remove that variable, and others set it. Passing a null
// VETRA_PASSWORD_HASH therefore undoes the "minimal" that environmentFor inserts.
ProgramRun vetraDb(const ProgramHome &home, const QStringList &args, const QMap<QString, QString> &extraEnv = {},
                   const char *program = VETRA_DB_PROGRAM)
{
    QProcess p;
    QProcessEnvironment env = environmentFor(home);
    for (auto it = extraEnv.cbegin(); it != extraEnv.cend(); ++it) {
        if (it.value().isNull())
            env.remove(it.key());
        else
            env.insert(it.key(), it.value());
    }
    p.setProcessEnvironment(env);
    p.start(QString::fromUtf8(program), args);
    ProgramRun r;
    // There is no timeout. A false return, such as for a program that never started, is followed
    // by a kill, and the run is reported with code -1 and a fixed error text.
    if (!p.waitForFinished(-1)) {
        p.kill();
        p.waitForFinished();
        r.err = "vetra-db did not finish";
        return r;
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// What a second run must leave alone: contents and modification times of the local files.
QMap<QString, QString> localFiles(const ProgramHome &home)
{
    QMap<QString, QString> files;
    // Covers the version file and every file in Bin. Files that cannot be opened are skipped, so a
    // vanished file shows up as a missing key.
    QStringList names{"contoleVer.txt"};
    for (const QString &f : QDir(home.file("Bin")).entryList(QDir::Files))
        names << "Bin/" + f;
    for (const QString &name : names) {
        QFile f(home.file(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        // Each value is the SHA-256 hex digest, a space and the modification time in milliseconds.
        // Equal maps mean the same bytes and no rewrite.
        files.insert(name, QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex())
                               + ' ' + QString::number(QFileInfo(f).lastModified().toMSecsSinceEpoch()));
    }
    return files;
}

// Joins each row's fields with '|' in column order, for example "1|18|..." for a controleVer row;
// an empty result gives an empty list.
QStringList rows(Database &db, const QString &sql)
{
    Query q(db);
    q.setSql(sql);
    q.open();
    QStringList out;
    for (q.first(); !q.eof(); q.next()) {
        QStringList values;
        for (int i = 0; i < q.fieldCount(); ++i)
            values << q.field(i).asString();
        out << values.join('|');
    }
    return out;
}

// Snapshot of the applied migration files followed by the version rows, both in a fixed order,
// read over a freshly named connection.
QStringList databaseState(const ConnectionParams &params)
{
    Database db(vetra::test::uniqueName("inspect"), params);
    return rows(db, "select file_name, checksum, applied_at from schema_version order by file_name")
        + rows(db, "select CodControleVer, Ver, Descricao, Data from controleVer order by CodControleVer");
}

// The embedded main database, Dados/zzoo01.sqlite in the program folder.
ConnectionParams embeddedMain(const ProgramHome &home)
{
    ConnectionParams p;
    p.engine = Engine::Sqlite;
    p.database = home.file("Dados/zzoo01.sqlite");
    return p;
}

// Each alias table must hold exactly one row with the given server, database and login, and an
// empty password.
void expectConfigRow(const ProgramHome &home, const QString &alias, const QString &server, const QString &database,
                     const QString &login)
{
    SCOPED_TRACE(alias.toStdString());
    vetra::files::DbfReader table(home.file("Bin/" + alias + ".dbf"));
    ASSERT_TRUE(table.next());
    EXPECT_EQ(table.value("str_alias").toString(), alias);
    EXPECT_EQ(table.value("str_serv_name").toString(), server);
    EXPECT_EQ(table.value("str_dtb_name").toString(), database);
    EXPECT_EQ(table.value("str_login").toString(), login);
    EXPECT_EQ(table.value("str_password").toString(), ""); // never written by the tool
    EXPECT_FALSE(table.next());
}

// The first passwords "vetra-db init" printed, by account code: the central accounts' lines and
// the demo table's.
QMap<int, QString> printedPasswords(const QString &out)
{
    QMap<int, QString> passwords;
    // Matches the central accounts' lines, which give the code and a ten-character password. A
    // later match for the same code overwrites an earlier one.
    static const QRegularExpression central("^(?:Supervisor|Administrador) central: código (\\d+), senha inicial ([A-Z0-9]{10})$",
                                            QRegularExpression::MultilineOption);
    // Matches the demo table rows: two spaces, a four-digit district, the account code, and a
    // ten-character password at the end of the line.
    static const QRegularExpression demo("^  \\d{4}  (\\d+)  .*  ([A-Z0-9]{10})$", QRegularExpression::MultilineOption);
    for (const QRegularExpression *re : {&central, &demo}) {
        for (auto it = re->globalMatch(out); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            passwords.insert(m.captured(1).toInt(), m.captured(2));
        }
    }
    return passwords;
}

// The passwords differ, each opens its own account, and none opens the next account's (a full
// cross check would cost a slow hash per pair).
void expectEachPasswordOpensOnlyItsAccount(Database &db, const QMap<int, QString> &passwords)
{
    const QStringList all = passwords.values();
    // A set built from the passwords must be as large as the list, so no two accounts share one.
    EXPECT_EQ(QSet<QString>(all.cbegin(), all.cend()).size(), all.size()) << all.join(' ').toStdString();
    const QList<int> codes = passwords.keys();
    for (int i = 0; i < codes.size(); ++i) {
        Query q(db);
        q.setSql("select cdsensan from zk740006 where cdauxsan = :pcod");
        q.bind("pcod", codes[i]);
        q.open();
        ASSERT_FALSE(q.isEmpty()) << codes[i];
        const QString stored = q.field("cdsensan").asString();
        EXPECT_TRUE(vetra::registers::StaffPassword::verify(stored, passwords[codes[i]])) << codes[i];
        // The neighbour wraps round, so the last account is tried against the first one's
        // password. A map with one entry skips the negative check because next equals the code
        // itself.
        const int next = codes[(i + 1) % codes.size()];
        if (next != codes[i]) {
            EXPECT_FALSE(vetra::registers::StaffPassword::verify(stored, passwords[next])) << next << " on " << codes[i];
        }
    }
}

} // namespace

TEST(VetraDbInit, CreatesTheEmbeddedProgramFolderAndASecondRunChangesNothing)
{
    ProgramHome home;
    // Removing the folder makes init create the folder itself as well as its contents.
    QDir(home.path()).removeRecursively(); // the folder itself is made too

    const ProgramRun first = vetraDb(home, {"init"});
    ASSERT_EQ(first.code, 0) << first.err.toStdString();
    for (const char *dir : {"Bin", "Arquivo_exportado", "Dados"}) {
        EXPECT_TRUE(QFileInfo(home.file(dir)).isDir()) << dir;
    }
    for (const char *db : {"zzoo01", "zsci", "padrao", "historico", "zzoo01_pesq"}) {
        EXPECT_TRUE(QFileInfo(home.file(QString("Dados/%1.sqlite").arg(db))).isFile()) << db;
    }
    expectConfigRow(home, "Vetra_ZPDR", "", "Dados/zzoo01.sqlite", "");
    expectConfigRow(home, "Vetra_ZSCI", "", "Dados/zsci.sqlite", "");
    expectConfigRow(home, "DadosPadrao", "", "Dados/padrao.sqlite", "");
    expectConfigRow(home, "DadosControle", "", "Dados/zzoo01.sqlite", "");
    expectConfigRow(home, "SQLSRVZZOO_Pesq", "", "Dados/zzoo01_pesq.sqlite", "");
    QFile version(home.file("contoleVer.txt"));
    ASSERT_TRUE(version.open(QIODevice::ReadOnly));
    // The version file holds 18 with a CRLF line end.
    EXPECT_EQ(version.readAll(), "18\r\n");
    version.close();

    const QStringList stateBefore = databaseState(embeddedMain(home));
    // Exactly one controleVer row must have code 1 and version 18, and the 100_shell.sql migration
    // must be recorded.
    EXPECT_TRUE(stateBefore.filter(QRegularExpression("^1\\|18\\|")).size() == 1) << stateBefore.join('\n').toStdString();
    EXPECT_FALSE(stateBefore.filter(QRegularExpression("^100_shell\\.sql\\|")).isEmpty());
    const auto filesBefore = localFiles(home);
    ASSERT_EQ(filesBefore.size(), 6);

    const ProgramRun second = vetraDb(home, {"init"});
    ASSERT_EQ(second.code, 0) << second.err.toStdString();
    // A second init reports nothing to do and must leave every local file's bytes and times, and
    // the database snapshot, unchanged.
    EXPECT_TRUE(second.out.startsWith("Nada a fazer")) << second.out.toStdString();
    EXPECT_EQ(localFiles(home), filesBefore);
    EXPECT_EQ(databaseState(embeddedMain(home)), stateBefore);
}

TEST(VetraDbInit, GivesTheSupervisorAndTheAdministratorEachAFirstPasswordOfItsOwnAndNoDemo)
{
    ProgramHome home;
    const ProgramRun first = vetraDb(home, {"init"});
    ASSERT_EQ(first.code, 0) << first.err.toStdString();
    const QMap<int, QString> passwords = printedPasswords(first.out);
    // A plain init prints exactly the two central accounts, 9998 and 9999, each with a different
    // password, and no demo text.
    ASSERT_EQ(passwords.keys(), (QList<int>{9998, 9999})) << first.out.toStdString();
    EXPECT_NE(passwords[9998], passwords[9999]);
    EXPECT_FALSE(first.out.contains("demonstração")) << first.out.toStdString();
    const ProgramRun second = vetraDb(home, {"init"});
    // A second run prints no password, since both accounts already exist.
    EXPECT_FALSE(second.out.contains("senha")) << second.out.toStdString();
    {
        Database db(vetra::test::uniqueName("inspect"), embeddedMain(home));
        EXPECT_EQ(rows(db, "select cdauxsan from zk740006 order by cdauxsan"), (QStringList{"9998", "9999"}));
        expectEachPasswordOpensOnlyItsAccount(db, passwords);
        // The central supervisor's code is stored as a parameter, and account 9999 sits in group 1
        // with attribute SUP.
        EXPECT_EQ(rows(db, "select valor_parametro from Parametro where nome_parametro = 'CodigoSupervisorCentral'"),
                  QStringList{"9999"});
        EXPECT_EQ(rows(db, "select nridedis, Distrito, cdatisan, Controle, Bloqueado, CodUsuarioGrupo from zk740006 "
                           "where cdauxsan = 9999"),
                  QStringList{"0|0|SUP|A|0|1"});
        EXPECT_EQ(rows(db, "select nmauxsan, nridedis, Distrito, cdatisan, Controle, Bloqueado from zk740006 "
                           "where cdauxsan = 9998"),
                  QStringList{"ADMINISTRADOR CENTRAL|0|0|ADM|A|0"});
        // The administrator's profile opens the user and profile registers and nothing else.
        EXPECT_EQ(rows(db, "select g.Nome, f.NomeReal, r.Inserir, r.Alterar, r.Excluir, r.Consultar, r.Visualizar "
                           "from zk740006 u join UsuarioGrupo g on g.CodUsuarioGrupo = u.CodUsuarioGrupo "
                           "join UsuarioGrupoFrm r on r.CodUsuarioGrupo = g.CodUsuarioGrupo "
                           "join formulario f on f.CodFormulario = r.CodFormulario where u.cdauxsan = 9998 "
                           "order by f.NomeReal"),
                  (QStringList{"ADMINISTRADOR|TfrmPerfil|SIM|SIM|SIM|SIM|SIM",
                               "ADMINISTRADOR|TfrmUsuario|SIM|SIM|SIM|SIM|SIM"}));
        // No demo campaigns and no demo streets.
        EXPECT_EQ(rows(db, "select (select count(*) from zk740040) + (select count(*) from zk740050) "
                           "+ (select count(*) from padrao.Logradouro)"),
                  QStringList{"0"});
    }

    MessageRecorder messages;
    TdmdZoo dmd;
    TfrmIdentUsu login;
    vetra::test::showActive(login);
    vetra::test::chooseUser(login, "0000", "ADMINISTRADOR CENTRAL");
    vetra::test::typePassword(login, passwords[9999]);
    // The supervisor's password does not open the administrator's account and gives only the
    // mismatch message.
    EXPECT_FALSE(vetra::test::clickOk(login));
    EXPECT_EQ(messages.texts(), QStringList{"Senha não confere!"});
    messages.clear();
    // A lower-cased copy of the administrator's password still logs in, with no message, and the
    // session then holds account 9998 at the central regional.
    vetra::test::typePassword(login, passwords[9998].toLower());
    EXPECT_TRUE(vetra::test::clickOk(login));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(vetra::framework::session().vCdauxsan, "9998");
    EXPECT_EQ(vetra::framework::session().vRegional, "0000 - NEBU CENTRAL / CCZ");

    // On the main menu the group rights leave it the two registers.
    TfrmMENU menu;
    menu.setTerminate([] {});
    // Applies the group rights to the menu entries. Of the four entries checked, only mnu602 and
    // mnu121 must stay enabled.
    menu.aplicaPermissoesMenu();
    for (const char *name : {"mnu602", "mnu121", "mnu030", "mnu001"}) {
        SCOPED_TRACE(name);
        auto *entry = vetra::test::child<QAction>(&menu, QString::fromLatin1(name));
        ASSERT_NE(entry, nullptr);
        const bool opens = QByteArray(name) == "mnu602" || QByteArray(name) == "mnu121";
        EXPECT_EQ(entry->isEnabled(), opens);
    }
    // Clears the session so the logged-in account does not carry over into later tests.
    vetra::framework::resetSession();
}

TEST(VetraDbInit, HashesTheFirstPasswordsAtTheProgramsWorkFactorUnlessItsTestBuildIsAskedForTheLeast)
{
    // libsodium's interactive factor (64 MiB, two passes) and its minimum (8 KiB, one pass). The
    // shipped tool ignores the variable; only the test programs' build of it takes it.
    const struct
    {
        const char *name;
        const char *program;
        QString variable; // null: not set
        QString parameters;
    } cases[] = {
        {"not set", VETRA_DB_PROGRAM, QString(), QStringLiteral("m=65536,t=2")},
        {"minimal", VETRA_DB_PROGRAM, QStringLiteral("minimal"), QStringLiteral("m=8,t=1")},
        {"shipped tool, minimal", VETRA_DB_SHIPPED_PROGRAM, QStringLiteral("minimal"), QStringLiteral("m=65536,t=2")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ProgramHome home;
        // A null variable removes VETRA_PASSWORD_HASH entirely, so the "not set" case sees the
        // program's default work factor.
        const ProgramRun r = vetraDb(home, {"init"}, {{QStringLiteral("VETRA_PASSWORD_HASH"), c.variable}}, c.program);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        Database db(vetra::test::uniqueName("inspect"), embeddedMain(home));
        const QStringList hashes = rows(db, "select cdsensan from zk740006 order by cdauxsan");
        ASSERT_EQ(hashes.size(), 2);
        for (const QString &hash : hashes)
            EXPECT_TRUE(hash.startsWith("$argon2id$v=19$" + c.parameters + ",p=1$")) << hash.toStdString();
    }
}

TEST(VetraDbInit, DemoAddsTheDistrictAndLaboratoryAccountsEachWithItsOwnPasswordAndTheCampaigns)
{
    ProgramHome home;
    const ProgramRun plain = vetraDb(home, {"init"});
    ASSERT_EQ(plain.code, 0) << plain.err.toStdString();
    // --demo runs on a folder that plain init already filled, so it prints no central account line
    // again.
    const ProgramRun demo = vetraDb(home, {"init", "--demo"});
    ASSERT_EQ(demo.code, 0) << demo.err.toStdString();
    EXPECT_FALSE(demo.out.contains("Supervisor central")) << demo.out.toStdString();
    const QMap<int, QString> passwords = printedPasswords(demo.out);
    // The demo prints ten accounts of its own, and the district 1000 line carries a ten-character
    // password.
    EXPECT_EQ(passwords.keys(), (QList<int>{1001, 2001, 3001, 4001, 5001, 6001, 7001, 8001, 9001, 9100}));
    EXPECT_TRUE(QRegularExpression("\n  1000  1001  USUARIO DEMO 1000  ADM  [A-Z0-9]{10}\n").match(demo.out).hasMatch())
        << demo.out.toStdString();
    EXPECT_TRUE(demo.out.contains("  0000  9100  LABORATORIO KOLVA DEMO  ADM  ")) << demo.out.toStdString();
    EXPECT_TRUE(demo.out.contains("Inquérito canino e operação de inseticida de demonstração criados\n"));
    EXPECT_TRUE(demo.out.contains("Inquérito canino e operação de inseticida de demonstração criados no banco de pesquisa"));
    const ProgramRun again = vetraDb(home, {"init", "--demo"});
    ASSERT_EQ(again.code, 0) << again.err.toStdString();
    // A repeated --demo run finds nothing to do.
    EXPECT_TRUE(again.out.startsWith("Nada a fazer")) << again.out.toStdString();
    {
        Database db(vetra::test::uniqueName("inspect"), embeddedMain(home));
        // There are 12 hashed accounts: the two central ones and the ten demo ones. Eleven of them
        // sit in group 1, and each campaign table has one row.
        EXPECT_EQ(rows(db, "select count(*) from zk740006 where cdsensan like '$argon2id$%'"), QStringList{"12"});
        expectEachPasswordOpensOnlyItsAccount(db, passwords);
        EXPECT_EQ(rows(db, "select count(*) from zk740006 where CodUsuarioGrupo = 1"), QStringList{"11"});
        EXPECT_EQ(rows(db, "select (select count(*) from zk740040), (select count(*) from zk740050)"), QStringList{"1|1"});
        EXPECT_NE(rows(db, "select count(*) from padrao.Logradouro"), QStringList{"0"});
    }
}

TEST(VetraDbInit, TheSupervisorUnlocksADemoUserWhoLogsInWithItsOwnPassword)
{
    ProgramHome home;
    const ProgramRun first = vetraDb(home, {"init", "--demo"});
    ASSERT_EQ(first.code, 0) << first.err.toStdString();
    const QMap<int, QString> passwords = printedPasswords(first.out);
    ASSERT_TRUE(passwords.contains(9999) && passwords.contains(1001)) << first.out.toStdString();

    MessageRecorder messages;
    TdmdZoo dmd;
    TfrmIdentUsu login;
    vetra::test::showActive(login);
    vetra::test::chooseUser(login, "0000", "SUPERVISOR CENTRAL");
    vetra::test::typePassword(login, passwords[9999].toLower());
    // The supervisor's correct password does not end the login: a welcome message says the
    // district user enters with its own password.
    EXPECT_FALSE(vetra::test::clickOk(login));
    EXPECT_EQ(messages.texts(), QStringList{"Bem vindo ao sistema SUPERVISOR CENTRAL.\rDeixa que o usuário do distrito "
                                            "entra com a senha dele."});
    vetra::test::chooseUser(login, "1000", "USUARIO DEMO 1000");
    vetra::test::typePassword(login, passwords[1001]);
    // The district user then logs in with its own password. The session records that user, the
    // supervisor as the one who released it, group 1, and inquiry 1 of the current year.
    EXPECT_TRUE(vetra::test::clickOk(login, vetra::test::ModulesAnswer::CanineInquiry));
    const vetra::framework::Session &s = vetra::framework::session();
    EXPECT_EQ(s.vCdauxsan, "1001");
    EXPECT_EQ(s.vNomeLiberador, "SUPERVISOR CENTRAL");
    EXPECT_EQ(s.vCodUsuarioGrupo, "1");
    EXPECT_EQ(s.vNumInca, "1");
    EXPECT_EQ(s.vDescInca, QString("INQUERITO CANINO %1").arg(QDate::currentDate().year()));
    vetra::framework::resetSession();
}

// A laudo of a demo sample names the sample's area: each demo area has one code, and its name,
// in the area register and in the standard street database the laudo reads the name from.
TEST(VetraDbInit, DemoLaudoNamesTheAreaOfEveryDistrictsSample)
{
    ProgramHome home;
    const ProgramRun init = vetraDb(home, {"init", "--demo"});
    ASSERT_EQ(init.code, 0) << init.err.toStdString();
    MessageRecorder messages;
    TdmdZoo dmd;
    Database &db = dmd.dtbZoo();
    // Takes the highest inquiry number, which the demo campaign row provides.
    const QStringList inquiry = rows(db, "select max(numinca) from zk740040");
    ASSERT_EQ(inquiry.size(), 1);
    const int numinca = inquiry.first().toInt();

    // One bulletin of the district's demo area, with one sample, per district.
    QList<vetra::lab_results::LaudoSample> samples;
    QStringList expected;
    // Each row gives a district, its demo area code and the area name; one bulletin with one
    // sample is added per district.
    for (const QString &row : rows(db, "select nridedis, nrideaab, dsideaab from zk740030 order by nridedis")) {
        const QStringList area = row.split('|');
        const int district = area.at(0).toInt();
        Query bulletin(db);
        bulletin.setSql("insert into zk740041 (numinca, numdistrito, numboletim, nrideaab, dtcoleta, catboletim, sitboletim) "
                        "values (:pinca, :pdistrito, 1, :parea, :pcoleta, 'AM', 0)");
        bulletin.bind("pinca", numinca);
        bulletin.bind("pdistrito", district);
        bulletin.bind("parea", area.at(1).toInt());
        // Collected today at 08:00 in the district's area, as bulletin number 1.
        bulletin.bind("pcoleta", QDateTime(QDate::currentDate(), QTime(8, 0)));
        bulletin.exec();
        // The sample code is the district divided by 1000 followed by A1, so district 1000 gives
        // 1A1 and district 9000 gives 9A1.
        const QString code = QString::number(district / 1000) + "A1";
        Query sample(db);
        sample.setSql("insert into zk740042 (numinca, numdistrito, numboletim, codamostra, numquart) "
                      "values (:pinca, :pdistrito, 1, :pcodigo, '00001')");
        sample.bind("pinca", numinca);
        sample.bind("pdistrito", district);
        sample.bind("pcodigo", code);
        sample.exec();
        samples.append({numinca, district, code});
        // The fragment each sample line must contain is the area code and name as the area
        // register holds them, then the block number.
        expected << ", Área:" + area.at(1) + "-" + area.at(2) + ", Quad.N°00001,";
    }
    ASSERT_EQ(samples.size(), 9);

    // Samples are read in the order they were built, so line i is compared with expected fragment
    // i.
    const vetra::lab_results::LaudoData laudo = vetra::lab_results::readLaudo(db, samples);
    ASSERT_EQ(laudo.samples.size(), samples.size());
    for (int i = 0; i < samples.size(); ++i) {
        const QString line = vetra::lab_results::laudoPage(laudo.samples.at(i)).sampleLine;
        EXPECT_TRUE(line.contains(expected.at(i))) << line.toStdString() << " lacks " << expected.at(i).toStdString();
        EXPECT_FALSE(laudo.samples.at(i).areaName.trimmed().isEmpty()) << line.toStdString();
    }
    // The first district's line must name area 101 with its full name.
    EXPECT_TRUE(vetra::lab_results::laudoPage(laudo.samples.first()).sampleLine.contains(
        ", Área:101-CENTRO DE SAÚDE VILA NORTE, "));
}

TEST(VetraDbInit, TakesTheAdministratorsPasswordFromTheEnvironmentWithoutPrintingIt)
{
    ProgramHome home;
    const ProgramRun first = vetraDb(home, {"init"}, {{"VETRA_ADMIN_PASSWORD", "Minha-Senha"}});
    ASSERT_EQ(first.code, 0) << first.err.toStdString();
    // The output names the variable instead of printing the password, and no letter case of the
    // password's first word appears.
    EXPECT_TRUE(first.out.contains("Administrador central: código 9998, senha inicial a de VETRA_ADMIN_PASSWORD\n"))
        << first.out.toStdString();
    EXPECT_FALSE(first.out.contains("Minha", Qt::CaseInsensitive));
    // The supervisor still gets a password of its own.
    EXPECT_EQ(printedPasswords(first.out).keys(), QList<int>{9999});

    MessageRecorder messages;
    TdmdZoo dmd;
    TfrmIdentUsu login;
    vetra::test::showActive(login);
    vetra::test::chooseUser(login, "0000", "ADMINISTRADOR CENTRAL");
    // The password from the environment, typed in lower case, logs the administrator in at
    // district 0.
    vetra::test::typePassword(login, "minha-senha");
    EXPECT_TRUE(vetra::test::clickOk(login));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(vetra::framework::session().vCdauxsan, "9998");
    EXPECT_EQ(vetra::framework::session().vNridedis, "0");
    vetra::framework::resetSession();
}

TEST(VetraDbInit, DatabasesAndConfigurationTablesAreTheOwnersOnlyWhateverTheUmask)
{
    struct UmaskGuard
    {
        // Umask 0 means any restricted mode must come from the tool itself. The destructor
        // restores the old mask even when an assertion ends the test early.
        mode_t saved = ::umask(0);
        ~UmaskGuard() { ::umask(saved); }
    } noUmask;
    ProgramHome home;
    const ProgramRun first = vetraDb(home, {"init", "--demo"});
    ASSERT_EQ(first.code, 0) << first.err.toStdString();
    QStringList files;
    for (const QString &folder : {QStringLiteral("Dados"), QStringLiteral("Bin")}) {
        for (const QFileInfo &f : QDir(home.file(folder)).entryInfoList(QDir::Files | QDir::Hidden))
            files << folder + '/' + f.fileName();
    }
    // At least five names contain .sqlite, and exactly five are .dbf; the check applies only to
    // those.
    EXPECT_GE(files.filter(".sqlite").size(), 5) << files.join(' ').toStdString();
    EXPECT_EQ(files.filter(".dbf").size(), 5) << files.join(' ').toStdString();
    const QFileDevice::Permissions user = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    for (const QString &name : std::as_const(files)) {
        if (!name.contains(".sqlite") && !name.endsWith(".dbf"))
            continue; // the updater's files
        // Masking out the current user's bits leaves owner, group and others, which must come to
        // exactly owner read and write.
        EXPECT_EQ(QFileInfo(home.file(name)).permissions() & ~user, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
            << name.toStdString();
    }
    // The exports to come hold owners' names and addresses: so does their folder.
    EXPECT_EQ(QFileInfo(home.file("Arquivo_exportado")).permissions() & ~user,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(VetraDbInit, RefusesWhatItDoesNotKnow)
{
    ProgramHome home;
    // Each wrong command line must exit with 2 and print the usage line on stderr.
    const QStringList wrong[] = {
        {}, {"frobnicate"}, {"init", "--postgresql", "dbserver"}, {"init", "--database", "zelmora"},
        {"init", "--user", "vetra"}, {"init", "--postgresql", "dbserver:x", "--database", "zelmora"}, {"init", "--outra", "x"},
    };
    for (const QStringList &args : wrong) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const ProgramRun r = vetraDb(home, args);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.err.startsWith("uso: vetra-db")) << r.err.toStdString();
    }
    // None of the refused runs creates anything in the folder.
    EXPECT_TRUE(QDir(home.path()).isEmpty());
}

TEST(VetraDbInit, FreshFolderStartsOnAllThreeAliasesWithoutTheUpdater)
{
    ProgramHome home;
    ASSERT_EQ(vetraDb(home, {"init"}).code, 0);
    MessageRecorder messages;
    TdmdZoo dmd;
    // Each of the three aliases loads with result 0 and 24 parameter lines, with no message shown.
    for (TNEBUConfigBDE *c : {&dmd.BDE_Vetra_ZPDR(), &dmd.BDE_Vetra_ZSCI(), &dmd.BDE_DadosPadrao()}) {
        EXPECT_EQ(c->lastResult(), 0) << c->objectName().toStdString() << ": " << c->lastMessage().toStdString();
        EXPECT_EQ(c->parameterLines().size(), 24);
    }
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(dmd.qryDataServer().field("dataServer").asDateTime().isValid());
    // Each alias reaches its own tables: the program's, and the namespaces unqualified.
    Query padrao(dmd.DatabasePadrao());
    // The padrao namespace is reachable through the padrao alias, and the main alias reads version
    // 18.
    padrao.setSql("select count(*) as n from padrao.sqlite_master");
    EXPECT_NO_THROW(padrao.open());
    Query zoo(dmd.dtbZoo());
    zoo.setSql("select Ver from controleVer");
    zoo.open();
    EXPECT_EQ(zoo.field("Ver").asInt(), 18);

    // The published version is the installed one: no updater, though one is there.
    QFile older(TfrmSplash::olderUpdater());
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("#!/bin/sh\n");
    older.close();
    // An executable older updater is placed where the splash looks, yet the splash still asks for
    // no updater.
    older.setPermissions(older.permissions() | QFileDevice::ExeOwner);
    TfrmSplash splash;
    splash.FormShow();
    EXPECT_EQ(splash.updaterRequested(), QString());
}

TEST(VetraDbInit, LoginSwitchRebindsTheMainConnectionToTheHistoryDatabase)
{
    ProgramHome home;
    ASSERT_EQ(vetraDb(home, {"init", "--demo"}).code, 0);
    {
        ConnectionParams p;
        p.database = home.file("Dados/zzoo01_pesq.sqlite");
        // Puts a marker table holding 7 into the research database before the data module opens,
        // so reading it back proves the switch.
        Database history("history_setup", p);
        history.execDirect("create table marca (x integer)");
        history.execDirect("insert into marca (x) values (7)");
    }
    MessageRecorder messages;
    TdmdZoo dmd;
    dmd.bindHistoryDatabase();
    EXPECT_TRUE(dmd.onHistoryDatabase());
    EXPECT_EQ(dmd.BDE_SQLSRVZZOO_Pesq().lastResult(), 0) << dmd.BDE_SQLSRVZZOO_Pesq().lastMessage().toStdString();
    // After the switch the connection keeps the main alias name but reads the research file, where
    // the marker is found.
    EXPECT_EQ(dmd.dtbZoo().alias(), "Vetra_ZPDR"); // screens keep naming the main alias
    EXPECT_TRUE(dmd.dtbZoo().isOpen());
    Query q(dmd.dtbZoo());
    q.setSql("select x from marca");
    q.open();
    EXPECT_EQ(q.field("x").asInt(), 7);
    // A full schema of its own, with the namespaces still beside it.
    EXPECT_EQ(rows(dmd.dtbZoo(), "select count(*) from zk740006"), QStringList{"0"});
    EXPECT_EQ(rows(dmd.dtbZoo(), "select count(*) from zk740040"), QStringList{"1"});
    EXPECT_NO_THROW(rows(dmd.dtbZoo(), "select count(*) from padrao.tipoLogradouro"));

    // Switching back points the connection at the main file, where the single SUP account is found
    // again.
    dmd.bindProductionDatabase();
    EXPECT_FALSE(dmd.onHistoryDatabase());
    EXPECT_EQ(dmd.dtbZoo().params().database, home.file("Dados/zzoo01.sqlite"));
    EXPECT_EQ(rows(dmd.dtbZoo(), "select count(*) from zk740006 where cdatisan = 'SUP'"), QStringList{"1"});
}

TEST(VetraDbInit, HistorySwitchFailureReachesTheCaller)
{
    ProgramHome home;
    ASSERT_EQ(vetraDb(home, {"init"}).code, 0);
    // With the research file deleted, the switch throws DbError to the caller and its
    // configuration reports result 3. The connection stays on the main database, which still
    // answers version 18.
    QFile::remove(home.file("Dados/zzoo01_pesq.sqlite"));
    MessageRecorder messages;
    TdmdZoo dmd;
    EXPECT_THROW(dmd.bindHistoryDatabase(), vetra::db::DbError);
    EXPECT_EQ(dmd.BDE_SQLSRVZZOO_Pesq().lastResult(), 3);
    EXPECT_FALSE(dmd.onHistoryDatabase());
    EXPECT_EQ(rows(dmd.dtbZoo(), "select Ver from controleVer"), QStringList{"18"});
}

TEST(VetraDbInit, OnAPostgresServerTheRowsPointAtIt)
{
    const ConnectionParams server = vetra::test::pgServer();
    Database admin(vetra::test::uniqueName("admin"), server);
    const QString name = vetra::test::uniqueName("vetra_init").toLower();
    admin.execDirect(QString("CREATE DATABASE %1").arg(name)); // a name made of letters, digits and '_'
    {
        ProgramHome home;
        const QString serverName = vetra::test::pgServerName();
        // The same arguments serve both runs, so the second must find nothing to do.
        const QStringList args{"init", "--postgresql", serverName, "--database", name, "--user", server.user};
        const ProgramRun first = vetraDb(home, args);
        ASSERT_EQ(first.code, 0) << first.err.toStdString();
        EXPECT_TRUE(first.out.contains("Banco de pesquisa criado: " + name + "_pesq")) << first.out.toStdString();
        // In server mode no Dados folder is made. Four aliases point at the named database and the
        // research alias at the same name with _pesq.
        EXPECT_FALSE(QFileInfo::exists(home.file("Dados")));
        for (const char *alias : {"Vetra_ZPDR", "Vetra_ZSCI", "DadosPadrao", "DadosControle"})
            expectConfigRow(home, alias, serverName, name, server.user);
        expectConfigRow(home, "SQLSRVZZOO_Pesq", serverName, name + "_pesq", server.user);

        ConnectionParams db = server;
        db.database = name;
        const QStringList stateBefore = databaseState(db);
        const ProgramRun second = vetraDb(home, args);
        ASSERT_EQ(second.code, 0) << second.err.toStdString();
        EXPECT_TRUE(second.out.startsWith("Nada a fazer")) << second.out.toStdString();
        // The server's notices on what is already there ("... already exists, skipping") are not the tool's.
        for (const ProgramRun *run : {&first, &second})
            EXPECT_EQ(run->err, QString()) << run->err.toStdString();
        EXPECT_EQ(databaseState(db), stateBefore);
        {
            // Puts a marker holding 9 in the research database, read back after the data module
            // switches to it.
            ConnectionParams historyDb = db;
            historyDb.database = name + "_pesq";
            Database setup(vetra::test::uniqueName("setup"), historyDb);
            setup.execDirect("create table marca (x integer)");
            setup.execDirect("insert into marca (x) values (9)");
        }

        MessageRecorder messages;
        {
            TdmdZoo dmd;
            for (TNEBUConfigBDE *c : {&dmd.BDE_Vetra_ZPDR(), &dmd.BDE_Vetra_ZSCI(), &dmd.BDE_DadosPadrao()}) {
                EXPECT_EQ(c->lastResult(), 0) << c->objectName().toStdString() << ": " << c->lastMessage().toStdString();
            }
            EXPECT_EQ(dmd.dtbZoo().engine(), Engine::Postgres);
            EXPECT_TRUE(dmd.qryDataServer().field("dataServer").asDateTime().isValid());
            TfrmSplash splash;
            splash.FormShow();
            EXPECT_EQ(splash.updaterRequested(), QString());

            dmd.bindHistoryDatabase();
            Query q(dmd.dtbZoo());
            q.setSql("select x from marca");
            q.open();
            EXPECT_EQ(q.field("x").asInt(), 9);
        }
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    }
    // WITH (FORCE) drops the databases even when connections are still open on them.
    admin.execDirect(QString("DROP DATABASE %1 WITH (FORCE)").arg(name));
    admin.execDirect(QString("DROP DATABASE %1_pesq WITH (FORCE)").arg(name));
}

TEST(VetraDbInit, OnAPostgresServerCreatesTheMissingDatabaseWhenTheUserMay)
{
    const ConnectionParams server = vetra::test::pgServer();
    Database admin(vetra::test::uniqueName("admin"), server);
    const QString name = vetra::test::uniqueName("vetra_new").toLower();
    const QString role = vetra::test::uniqueName("sem_createdb").toLower();
    // A role that may log in but may not create databases.
    admin.execDirect(QString("CREATE ROLE %1 LOGIN NOCREATEDB").arg(role)); // letters, digits and '_'
    // Counts pg_database rows with the given name, so it is true only when that database exists.
    const auto exists = [&](const QString &database) {
        Query q(admin);
        q.setSql("select count(*) as n from pg_database where datname = :pnome");
        q.bind("pnome", database);
        q.open();
        return q.field("n").asInt() == 1;
    };
    {
        // A user who may not create databases is told so, in the tool's words.
        ProgramHome home;
        const ProgramRun refused = vetraDb(home, {"init", "--postgresql", vetra::test::pgServerName(), "--database", name,
                                                  "--user", role});
        // The refused run exits with 1, gives the tool's own message, and creates no database.
        EXPECT_EQ(refused.code, 1);
        EXPECT_TRUE(refused.err.startsWith("vetra-db: O banco " + name + " não existe e não pôde ser criado ("))
            << refused.err.toStdString();
        EXPECT_FALSE(exists(name));
    }
    {
        ProgramHome home;
        const ProgramRun first = vetraDb(home, {"init", "--postgresql", vetra::test::pgServerName(), "--database", name,
                                                "--user", server.user});
        ASSERT_EQ(first.code, 0) << first.err.toStdString();
        // A user allowed to create databases gets the folder, the main database and the research
        // database. A second run finds nothing to do.
        EXPECT_TRUE(first.out.startsWith("Pasta criada")) << first.out.toStdString();
        EXPECT_TRUE(first.out.contains("\nBanco criado: " + name + "\n")) << first.out.toStdString();
        EXPECT_TRUE(first.out.contains("Banco de pesquisa criado: " + name + "_pesq")) << first.out.toStdString();
        ConnectionParams created = server;
        created.database = name;
        EXPECT_FALSE(databaseState(created).isEmpty());
        expectConfigRow(home, "Vetra_ZPDR", vetra::test::pgServerName(), name, server.user);
        const ProgramRun second = vetraDb(home, {"init", "--postgresql", vetra::test::pgServerName(), "--database", name,
                                                 "--user", server.user});
        ASSERT_EQ(second.code, 0) << second.err.toStdString();
        EXPECT_TRUE(second.out.startsWith("Nada a fazer")) << second.out.toStdString();
    }
    admin.execDirect(QString("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    admin.execDirect(QString("DROP DATABASE IF EXISTS %1_pesq WITH (FORCE)").arg(name));
    admin.execDirect(QString("DROP ROLE %1").arg(role));
}

TEST(VetraDbInit, OnAPostgresServerThatRefusesTheUserLeavesNoFolderBehind)
{
    // A role the server does not have; without --user libpq takes PGUSER, else the system's user.
    const QString role = vetra::test::uniqueName("sem_papel").toLower();
    const QString name = vetra::test::uniqueName("vetra_recusa").toLower();
    const struct
    {
        const char *what;
        QStringList user;
        QMap<QString, QString> env;
        QString hint; // what to do about the user
    } cases[] = {
        {"the system's user", {}, {{"PGUSER", role}},
         "Sem --user, o usuário do banco é o do sistema (ou o de PGUSER); informe-o com --user USUARIO."},
        {"--user", {"--user", role}, {},
         "Confira o usuário de --user (" + role + "): ele deve existir no servidor e poder entrar no banco " + name
             + ", com a senha de PGPASSWORD ou do arquivo de senhas do PostgreSQL."},
    };
    const QString refused = "vetra-db: O servidor " + vetra::test::pgServerName() + " recusou a conexão (";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ProgramHome home;
        const QString folder = home.file("Vetra");
        QMap<QString, QString> env = c.env;
        // VETRA_HOME points at a subfolder that does not exist yet, so the check at the end can
        // tell whether the tool created it.
        env.insert("VETRA_HOME", folder);
        const ProgramRun r = vetraDb(home, QStringList{"init", "--postgresql", vetra::test::pgServerName(), "--database", name} + c.user, env);
        EXPECT_EQ(r.code, 1);
        ASSERT_TRUE(r.err.startsWith(refused)) << r.err.toStdString();
        // The server's own words, which name the role, then the tool's hint.
        const QString server = r.err.mid(refused.size()).section(QStringLiteral("). "), 0, 0);
        EXPECT_TRUE(server.contains(role)) << r.err.toStdString();
        EXPECT_EQ(r.err.trimmed(), refused + server + "). " + c.hint);
        EXPECT_FALSE(QFileInfo::exists(folder));
    }
}

TEST(VetraProgram, StartsOnTheDemoFolderThroughTheSplashToTheMainWindow)
{
    ProgramHome home;
    ASSERT_EQ(vetraDb(home, {"init"}).code, 0);
    QProcess vetra;
    vetra.setProcessEnvironment(environmentFor(home));
    vetra.start(VETRA_PROGRAM, {});
    ASSERT_TRUE(vetra.waitForStarted());
    // The splash's files show it ran; then the main window's loop keeps the program up.
    const QStringList files = TfrmSplash::updaterFiles();
    // Waits up to 30 seconds for every updater file the splash writes, or until the program exits.
    const bool splashRan = QTest::qWaitFor([&] {
        return std::all_of(files.cbegin(), files.cend(), [](const QString &f) { return QFileInfo::exists(f); })
            || vetra.state() == QProcess::NotRunning;
    }, 30000);
    EXPECT_TRUE(splashRan);
    // The program must still be running 1.5 seconds later, meaning the main window's loop took
    // over; it is then killed.
    EXPECT_FALSE(vetra.waitForFinished(1500)) << "vetra ended: " << vetra.readAllStandardError().toStdString();
    vetra.kill();
    vetra.waitForFinished();
}

TEST(VetraDbFill, AddsSyntheticRowsToTheMainDatabaseOnlyUpToTheAskedCount)
{
    ProgramHome home;
    ASSERT_EQ(vetraDb(home, {"init"}).code, 0);
    const ProgramRun first = vetraDb(home, {"fill", "--rows", "500"});
    ASSERT_EQ(first.code, 0) << first.err.toStdString();
    EXPECT_TRUE(first.out.contains("500 linhas novas")) << first.out.toStdString();
    // Filling to 500 twice adds 500 rows and then none, leaving ids 1 to 500 in bench_fetch.
    const ProgramRun again = vetraDb(home, {"fill", "--rows", "500"});
    ASSERT_EQ(again.code, 0) << again.err.toStdString();
    EXPECT_TRUE(again.out.contains("0 linhas novas")) << again.out.toStdString();

    Database db(vetra::test::uniqueName("filled"), embeddedMain(home));
    EXPECT_EQ(rows(db, "select count(*), min(id), max(id) from bench_fetch"), QStringList{"500|1|500"});
    // A row count that is not a number is refused with exit code 2.
    EXPECT_EQ(vetraDb(home, {"fill", "--rows", "dez"}).code, 2);
}

TEST(VetraDbFill, WithoutAProgramFolderSaysWhatIsMissing)
{
    ProgramHome home;
    // Without init there is no alias table, so fill exits with 1 and names the missing
    // Vetra_ZPDR.dbf.
    const ProgramRun r = vetraDb(home, {"fill", "--rows", "10"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("Vetra_ZPDR.dbf")) << r.err.toStdString();
}
