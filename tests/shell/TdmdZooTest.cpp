/*
 * Tests how the TdmdZoo data module starts up. It reads one dBase configuration table per alias
 * from Bin, points its connections at files under the program home, reports problems through the
 * recorded messages, and ends the start with StartupAborted when the main table is there but
 * unusable. DataModule gives each test its own ProgramHome and MessageRecorder under the C locale.
 * UnusableTable adds the files a start can choose between, plus a helper that builds the module
 * and returns its single error. SilentServer is a loopback listener that accepts and never
 * replies, so connection tests wait and can be counted. Each test writes its files first and then
 * constructs TdmdZoo, because the configuration happens during construction.
 */
#include "ProgramHome.h"
#include "support/MessageRecorder.h"

#include "support/uitest.h"

#include "framework/ConfigTable.h"
#include "framework/ConnectingWindow.h"
#include "framework/StartupAborted.h"
#include "framework/TNEBUConfigBDE.h"
#include "framework/TdmdZoo.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/files/DbfWriter.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLocale>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

using vetra::framework::ConfigTable;
using vetra::test::MessageRecorder;
using vetra::test::ProgramHome;

namespace {

// Every test starts under a machine locale that is not Portuguese and puts the old one back.
class DataModule : public ::testing::Test
{
protected:
    // Forcing the C locale first lets a test see the module switch the default locale to
    // Portuguese formats; TearDown restores the locale captured in m_saved.
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(m_saved); }

    // Every expected path comes from home.file, so the expectations follow whatever folder the
    // home resolves to.
    ProgramHome home;
    // Collects what the module shows, with kind, title and text, so tests can count and compare
    // messages instead of seeing dialogs.
    MessageRecorder messages;

private:
    // Default-constructed with the fixture, before SetUp runs, so it holds the default locale in
    // force at that moment.
    QLocale m_saved;
};

} // namespace

// Bin exists but is empty, so the main configurator reports result 2 with its missing-table text,
// yet no message is shown and the design-time file is used.
TEST_F(DataModule, StartsOnTheDesignTimeFilesWhenTheMainTableIsMissing)
{
    home.mkdir("Bin");
    // An empty file is enough for the server-clock query and the ad hoc query below to open on it.
    home.write("Dados/zzoo01.sqlite", {});
    // The global is checked as null first, so the later checks show this instance registering
    // itself and clearing the registration when destroyed.
    ASSERT_EQ(dmdZoo(), nullptr);
    {
        TdmdZoo dmd;
        EXPECT_EQ(dmdZoo(), &dmd);
        EXPECT_EQ(dmd.BDE_Vetra_ZPDR().lastResult(), 2);
        EXPECT_EQ(dmd.BDE_Vetra_ZPDR().lastMessage(),
                  "A tabela de configuração Vetra_ZPDR.dbf não foi encontrada no diretório " + home.file("Bin"));
        // Nothing is shown for it; the server clock was read on the embedded file.
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
        // With no configuration, the main connection stays on its design-time file under Dados.
        EXPECT_EQ(dmd.dtbZoo().params().database, home.file("Dados/zzoo01.sqlite"));
        ASSERT_TRUE(dmd.qryDataServer().isOpen());
        EXPECT_TRUE(dmd.qryDataServer().field("dataServer").asDateTime().isValid());

        // The shared query works on the same connection.
        dmd.queZPDR().setSql("select 1 + 1 as n");
        dmd.queZPDR().open();
        EXPECT_EQ(dmd.queZPDR().field("n").asInt(), 2);
        // queZPDR is bound to dtbZoo itself, not to a copy of it.
        EXPECT_EQ(&dmd.queZPDR().database(), &dmd.dtbZoo());
    }
    EXPECT_EQ(dmdZoo(), nullptr);
}

TEST_F(DataModule, AliasesPointAtTheirPlacesInTheProgramFolder)
{
    home.write("Dados/zzoo01.sqlite", {});
    TdmdZoo dmd;
    // Each row pairs a connection with its alias, its design-time file relative to home, and its
    // default namespace; an empty namespace means none is set.
    const struct { vetra::db::Database *db; const char *alias, *file, *ns; } connections[] = {
        {&dmd.dtbZoo(), "Vetra_ZPDR", "Dados/zzoo01.sqlite", ""},
        {&dmd.dbZsci______(), "Vetra_ZSCI", "Dados/zsci.sqlite", "zsci"},
        {&dmd.DatabasePadrao(), "DadosPadrao", "Dados/padrao.sqlite", "padrao"},
        {&dmd.dtbHistorico(), "SQLSRVZZOO_Pesq", "Dados/zzoo01_pesq.sqlite", ""},
    };
    for (const auto &c : connections) {
        SCOPED_TRACE(c.alias);
        EXPECT_EQ(c.db->alias(), c.alias);
        // Database::byAlias returns this very object, so code that looks connections up by alias
        // reaches the module's instances.
        EXPECT_EQ(vetra::db::Database::byAlias(c.alias), c.db);
        EXPECT_EQ(c.db->params().database, home.file(c.file));
        EXPECT_EQ(c.db->params().defaultNamespace, c.ns);
        // File connections carry no credentials.
        EXPECT_TRUE(c.db->params().user.isEmpty());
        EXPECT_TRUE(c.db->params().password.isEmpty());
    }
    // The two folder-based databases are checked by their path, one pointing at the export folder
    // and one at Bin.
    EXPECT_EQ(dmd.dtbDBF().alias(), "Vetra_DBF");
    EXPECT_EQ(dmd.dtbDBF().path(), home.file("Arquivo_exportado"));
    EXPECT_EQ(dmd.dtbExportacaoDados().alias(), "ExportacaoDados");
    EXPECT_EQ(dmd.dtbExportacaoDados().path(), home.file("Bin"));
    // Each of the five configurators reads its own table, named after its alias, from Bin.
    const struct { TNEBUConfigBDE *c; const char *table; } configurators[] = {
        {&dmd.BDE_Vetra_ZPDR(), "Vetra_ZPDR.dbf"}, {&dmd.BDE_Vetra_ZSCI(), "Vetra_ZSCI.dbf"},
        {&dmd.BDE_DadosPadrao(), "DadosPadrao.dbf"}, {&dmd.BDE_DadosControle(), "DadosControle.dbf"},
        {&dmd.BDE_SQLSRVZZOO_Pesq(), "SQLSRVZZOO_Pesq.dbf"},
    };
    for (const auto &c : configurators) {
        EXPECT_EQ(c.c->Path(), home.file("Bin"));
        EXPECT_EQ(c.c->Table(), c.table);
    }
}

TEST_F(DataModule, ConfiguresTheThreeConnectionsFromTheirTables)
{
    home.write("Dados/zzoo01.sqlite", {});
    home.write("Dados/outro.sqlite", {});
    home.mkdir("Bin");
    // The main row points elsewhere and drops the connection after the test; the others are
    // not configured (no row): they keep the design-time files.
    ConfigTable::Row main = ConfigTable::row("Vetra_ZPDR", {}, "Dados/outro.sqlite");
    // Turning keepConnection off shows that the row's fields, not only its file, reach the
    // connection parameters.
    main.insert(ConfigTable::kKeepConnection, false);
    ConfigTable::write(home.file("Bin/Vetra_ZPDR.dbf"), {main});
    // The ZSCI table exists but holds only an "Outro" row, giving result 1 and a shown error;
    // DadosPadrao has no table at all, giving result 2 and no message.
    ConfigTable::write(home.file("Bin/Vetra_ZSCI.dbf"), {ConfigTable::row("Outro", {}, "x")});

    TdmdZoo dmd;
    EXPECT_EQ(dmd.BDE_Vetra_ZPDR().lastResult(), 0);
    EXPECT_EQ(dmd.dtbZoo().params().database, home.file("Dados/outro.sqlite"));
    EXPECT_FALSE(dmd.dtbZoo().params().keepConnection);
    // The client host name is filled in from the configurator's own lookup of the computer's name.
    EXPECT_EQ(dmd.dtbZoo().params().clientHostName, TNEBUConfigBDE::ObterNomeComputador());
    EXPECT_EQ(dmd.BDE_Vetra_ZSCI().lastResult(), 1);
    EXPECT_EQ(dmd.BDE_Vetra_ZSCI().lastMessage(), "Alias Vetra_ZSCI não cadastrado na tabela de configurações");
    EXPECT_EQ(dmd.dbZsci______().params().database, home.file("Dados/zsci.sqlite"));
    EXPECT_EQ(dmd.BDE_DadosPadrao().lastResult(), 2);
    // DadosControle is never called; the history alias waits for the login.
    EXPECT_TRUE(dmd.BDE_DadosControle().lastMessage().isEmpty());
    // The history configurator has not run yet: it keeps no parameter lines until the module
    // switches to history.
    EXPECT_TRUE(dmd.BDE_SQLSRVZZOO_Pesq().parameterLines().isEmpty());
    // The server clock opened the main connection on the row's file.
    EXPECT_TRUE(dmd.qryDataServer().isOpen());
    // The table without the alias's row is said; the missing one is not.
    EXPECT_EQ(messages.texts(MessageRecorder::Kind::Error),
              QStringList{"Alias Vetra_ZSCI não cadastrado na tabela de configurações"});
    // Exactly one message in total: the missing DadosPadrao table adds nothing.
    EXPECT_EQ(messages.texts().size(), 1);
}

// No sqlite file exists, so the clock query fails; the failure is shown once, naming the main
// file, and construction still completes and registers the module.
TEST_F(DataModule, ServerClockFailureIsShownAndStartUpGoesOn)
{
    // No database anywhere: the clock cannot be read.
    TdmdZoo dmd;
    EXPECT_FALSE(dmd.qryDataServer().isOpen());
    ASSERT_EQ(messages.texts(MessageRecorder::Kind::Error).size(), 1);
    EXPECT_TRUE(messages.texts().first().contains(home.file("Dados/zzoo01.sqlite"))) << messages.texts().first().toStdString();
    EXPECT_EQ(dmdZoo(), &dmd);
}

// Both machine locales use '.' as decimal point, so the comma and the dd/MM/yyyy dates seen
// afterwards can only come from the module.
TEST_F(DataModule, DatesAndDecimalsInThePortugueseFormatsWhateverTheMachine)
{
    for (const QLocale &machine : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        SCOPED_TRACE(machine.name().toStdString());
        // The fixture's TearDown puts back the locale saved before the loop, so changing the
        // default here does not leak into other tests.
        QLocale::setDefault(machine);
        ASSERT_EQ(QLocale().decimalPoint(), ".");
        // Each iteration builds a fresh module, destroyed at the end of the loop body, so the
        // switch is observed under each machine locale in turn.
        home.write("Dados/zzoo01.sqlite", {});
        TdmdZoo dmd;
        const QLocale after;
        EXPECT_EQ(after.toString(QDate(2024, 3, 5), QLocale::ShortFormat), "05/03/2024");
        // 1234.5 with two decimals must come out as 1234,50: a comma decimal point and no group
        // separator.
        EXPECT_EQ(after.toString(1234.5, 'f', 2), "1234,50");
        EXPECT_EQ(after.decimalPoint(), ",");
        // Widgets made afterwards follow them too.
        QDoubleSpinBox number;
        number.setDecimals(2);
        number.setValue(2.5);
        EXPECT_EQ(number.text(), "2,50");
        QDateEdit date(QDate(2023, 7, 7));
        EXPECT_EQ(date.text(), "07/07/2023");
    }
}

TEST_F(DataModule, AnErrorEscapingTheConfigurationEndsTheStart)
{
    // One std::exception and one thrown value of a type outside that hierarchy show that any
    // escaping throw is caught, not only standard errors.
    const std::function<void()> failures[] = {
        [] { throw std::runtime_error("falhou"); },
        [] { throw 42; },
    };
    for (const auto &fail : failures) {
        // Cleared on each pass so every failure is counted on its own.
        messages.clear();
        // Any throw inside guardConfiguration becomes exactly one error with a fixed text,
        // followed by StartupAborted.
        EXPECT_THROW(TdmdZoo::guardConfiguration(fail), vetra::framework::StartupAborted);
        ASSERT_EQ(messages.entries().size(), 1);
        EXPECT_EQ(messages.entries().first().kind, MessageRecorder::Kind::Error);
        EXPECT_EQ(messages.entries().first().text, "Erro ao conectar com o banco de dados");
    }
    messages.clear();
    bool ran = false;
    // When the callable returns normally it runs once, nothing is thrown, and nothing is shown.
    EXPECT_NO_THROW(TdmdZoo::guardConfiguration([&] { ran = true; }));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(messages.texts().isEmpty());
}

namespace {

// The bytes of a whole configuration table with one row.
QByteArray wholeTable(const ProgramHome &home, const ConfigTable::Row &row)
{
    // Writing through ConfigTable gives a byte-exact valid table that the cases can then cut or
    // overwrite.
    const QString scratch = home.file("Bin/scratch.dbf");
    ConfigTable::write(scratch, {row});
    QFile f(scratch);
    // If the scratch file cannot be read back the result is empty, and the size assertions in the
    // callers then fail.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    f.close();
    // The scratch file is removed so Bin holds only the tables each case writes.
    QFile::remove(scratch);
    return bytes;
}

// A table with every column, one renamed.
void writeRenamed(const QString &path, const QString &from, const QString &to, const ConfigTable::Row &row)
{
    QList<vetra::files::DbfField> fields = ConfigTable::fields();
    QVariantList values;
    // Values are taken by each column's original name before the rename, so the renamed column
    // still carries the row's value and only its header name differs.
    for (vetra::files::DbfField &f : fields) {
        values << row.value(f.name);
        if (f.name == from)
            f.name = to;
    }
    vetra::files::DbfWriter w(path, fields);
    w.appendRow(values);
    w.close();
}

// Main connection's table in place, beside a design-time file the start could fall back to.
class UnusableTable : public DataModule
{
protected:
    // Both the design-time file and the row's file exist, so a start that succeeds can be told
    // apart by the file it chose.
    void SetUp() override
    {
        DataModule::SetUp();
        home.mkdir("Bin");
        home.write("Dados/zzoo01.sqlite", {});
        home.write("Dados/outro.sqlite", {});
    }

    QString table() const { return home.file("Bin/Vetra_ZPDR.dbf"); }
    // With no server no fourth argument is given; with a server the row also gets "vetra". By
    // default the row names Dados/outro.sqlite.
    ConfigTable::Row mainRow(const QString &server = {}, const QString &database = "Dados/outro.sqlite") const
    {
        return ConfigTable::row("Vetra_ZPDR", server, database, server.isEmpty() ? QString() : QStringLiteral("vetra"));
    }

    // Starts the data module; answers the one error shown when it ended the start, or "" when
    // it started (which it then must have done on the row's file, silently).
    QString startExpectingTheEnd()
    {
        // Cleared so the single-message count below covers this start only.
        messages.clear();
        try {
            // The module lives only inside the try, so a successful start is also destroyed before
            // this returns.
            TdmdZoo dmd;
            EXPECT_EQ(dmd.dtbZoo().params().database, home.file("Dados/outro.sqlite"));
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
            return {};
        } catch (const vetra::framework::StartupAborted &) {
        }
        // An aborted construction must leave no module registered.
        EXPECT_EQ(dmdZoo(), nullptr);
        if (messages.entries().size() != 1) {
            ADD_FAILURE() << "shown: " << messages.texts().join('|').toStdString();
            // "?" matches no expected text, so the case's own comparison fails as well.
            return QStringLiteral("?");
        }
        EXPECT_EQ(messages.entries().first().kind, MessageRecorder::Kind::Error);
        EXPECT_EQ(messages.entries().first().title, "VETRA - Zelmora");
        return messages.entries().first().text;
    }
};

} // namespace

TEST_F(UnusableTable, TheMainTableThatIsThereButUnusableIsSaidOnceAndTheStartEnds)
{
    const QByteArray whole = wholeTable(home, mainRow());
    // The cases expect a cut at 300 bytes to stop inside the header and the last 40 bytes to lie
    // in the record, which needs a table well over a thousand bytes.
    ASSERT_GT(whole.size(), 1000);
    const struct
    {
        const char *what;
        std::function<void()> prepare;
        // With prefix, only the start is compared, because the engine's own text follows the
        // configurator's words.
        QString shown; // exact, or its beginning when prefix
        bool prefix;
    } cases[] = {
        {"empty file", [&] { home.write("Bin/Vetra_ZPDR.dbf", {}); },
         "Não foi possível ler o arquivo " + table() + " como tabela dBase", true},
        {"cut inside the header", [&] { home.write("Bin/Vetra_ZPDR.dbf", whole.left(300)); },
         "Não foi possível ler o arquivo " + table() + " como tabela dBase", true},
        {"cut inside the row", [&] { home.write("Bin/Vetra_ZPDR.dbf", whole.left(whole.size() - 40)); },
         "Erro ao ler o registro 1 do arquivo " + table(), true},
        {"garbage", [&] { home.write("Bin/Vetra_ZPDR.dbf", QByteArray(whole.size(), '\xA5')); },
         "Não foi possível ler o arquivo " + table() + " como tabela dBase", true},
        {"a column named otherwise",
         [&] { writeRenamed(table(), "str_dtb_name", "str_db_name", mainRow()); },
         "O campo str_dtb_name não existe no arquivo " + table() + ".", false},
        {"no row for the alias",
         [&] { ConfigTable::write(table(), {ConfigTable::row("Outro", {}, "Dados/outro.sqlite")}); },
         "Alias Vetra_ZPDR não cadastrado na tabela de configurações", false},
        {"a server name that is no server", [&] { ConfigTable::write(table(), {mainRow("dbserver:porta", "zelmora")}); },
         "Nome de servidor inválido: dbserver:porta", false},
        {"a file the row names that is not there",
         [&] { ConfigTable::write(table(), {mainRow({}, "Dados/nao_existe.sqlite")}); },
         "Vetra_ZPDR - Erro ao testar conexão.\rArquivo de banco de dados não encontrado: "
             + home.file("Dados/nao_existe.sqlite"),
         false},
        // The engine's own text follows the configurator's words, once.
        {"a server that does not answer", [&] { ConfigTable::write(table(), {mainRow("127.0.0.1:1", "zelmora")}); },
         "Vetra_ZPDR - Erro ao testar conexão.", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with no table left over from the previous one.
        QFile::remove(table());
        c.prepare();
        const QString shown = startExpectingTheEnd();
        if (c.prefix) {
            EXPECT_TRUE(shown.startsWith(c.shown)) << shown.toStdString();
        } else {
            EXPECT_EQ(shown, c.shown);
        }
    }
}

TEST_F(UnusableTable, EveryCutOfTheMainTableEndsTheStartWithOneMessageUnlessOnlyTheEndMarkIsGone)
{
    const QByteArray whole = wholeTable(home, mainRow());
    // The table ends with the dBase end-of-file byte, which the last cuts below remove on its own.
    ASSERT_EQ(whole.back(), '\x1A'); // the end-of-file mark
    QList<qsizetype> cuts;
    // Every seventh length from 0 is tried, then the last three. With a 1200-byte table that gives
    // 0, 7, …, 1197, then 1198, 1199 and 1200.
    for (qsizetype n = 0; n < whole.size(); n += 7)
        cuts << n;
    cuts << whole.size() - 2 << whole.size() - 1 << whole.size();
    for (const qsizetype n : std::as_const(cuts)) {
        SCOPED_TRACE(n);
        home.write("Bin/Vetra_ZPDR.dbf", whole.left(n));
        const QString shown = startExpectingTheEnd();
        // Dropping only the end mark, or nothing, still reads as a valid table, so the start
        // succeeds quietly on the row's file.
        if (n >= whole.size() - 1) {
            EXPECT_EQ(shown, QString());
        } else {
            // Any other cut fails either while reading the table itself or while reading its
            // single record.
            EXPECT_TRUE(shown.startsWith("Não foi possível ler o arquivo " + table())
                        || shown.startsWith("Erro ao ler o registro 1 do arquivo " + table()))
                << shown.toStdString();
        }
    }
}

TEST_F(UnusableTable, TheOtherAliasesTablesAreSaidInOneMessageAndTheStartGoesOn)
{
    // The main table is valid, so only the other aliases fail and the start must go on.
    ConfigTable::write(table(), {mainRow()});
    home.write("Bin/Vetra_ZSCI.dbf", "isto não é uma tabela");
    // DadosPadrao names a server on loopback port 1, which does not answer, so its connection test
    // fails with the engine's own text.
    ConfigTable::write(home.file("Bin/DadosPadrao.dbf"), {ConfigTable::row("DadosPadrao", "127.0.0.1:1", "zelmora")});
    TdmdZoo dmd;
    EXPECT_EQ(dmdZoo(), &dmd);
    EXPECT_EQ(dmd.dtbZoo().params().database, home.file("Dados/outro.sqlite"));
    EXPECT_TRUE(dmd.qryDataServer().isOpen());
    ASSERT_EQ(messages.entries().size(), 1) << messages.texts().join('|').toStdString();
    EXPECT_EQ(messages.entries().first().kind, MessageRecorder::Kind::Error);
    // One message after the other, each on its lines; the engine's text below the configurator's.
    EXPECT_EQ(messages.entries().first().text,
              dmd.BDE_Vetra_ZSCI().lastMessage() + '\r' + dmd.BDE_DadosPadrao().lastMessage());
    EXPECT_TRUE(dmd.BDE_Vetra_ZSCI().lastMessage().startsWith("Não foi possível ler o arquivo " + home.file("Bin/Vetra_ZSCI.dbf")))
        << dmd.BDE_Vetra_ZSCI().lastMessage().toStdString();
    // The DadosPadrao message splits into the configurator's line and a non-empty engine line.
    const QStringList padrao = dmd.BDE_DadosPadrao().lastMessage().split('\r');
    ASSERT_EQ(padrao.size(), 2) << dmd.BDE_DadosPadrao().lastMessage().toStdString();
    EXPECT_EQ(padrao[0], "DadosPadrao - Erro ao testar conexão.");
    EXPECT_FALSE(padrao[1].trimmed().isEmpty());
}

TEST_F(UnusableTable, WithoutAnyTableOrEvenTheBinFolderNothingIsSaid)
{
    for (const bool bin : {true, false}) {
        SCOPED_TRACE(bin ? "empty Bin" : "no Bin");
        // The folder is removed only on the second pass, so the first pass sees an empty Bin and
        // the second sees none.
        if (!bin)
            QDir(home.file("Bin")).removeRecursively();
        messages.clear();
        TdmdZoo dmd;
        for (TNEBUConfigBDE *c : {&dmd.BDE_Vetra_ZPDR(), &dmd.BDE_Vetra_ZSCI(), &dmd.BDE_DadosPadrao()}) {
            EXPECT_EQ(c->lastResult(), 2);
            // All three configurators record the missing table as result 2 with the missing-table
            // flag, and none of them is shown.
            EXPECT_TRUE(c->lastTableMissing());
        }
        EXPECT_EQ(dmd.dtbZoo().params().database, home.file("Dados/zzoo01.sqlite"));
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    }
}

TEST_F(UnusableTable, AnUnusableHistoryTableStopsTheSwitchWithTheConfiguratorsWords)
{
    ConfigTable::write(table(), {mainRow()});
    home.write("Dados/zzoo01_pesq.sqlite", {}); // the history alias's design-time file
    TdmdZoo dmd;
    // Without a table the history alias keeps its design-time file.
    dmd.bindHistoryDatabase();
    EXPECT_TRUE(dmd.onHistoryDatabase());
    EXPECT_EQ(dmd.dtbZoo().params().database, home.file("Dados/zzoo01_pesq.sqlite"));
    // Going back to production puts dtbZoo back on the main row's file, which each case below then
    // checks.
    dmd.bindProductionDatabase();

    const QString history = home.file("Bin/SQLSRVZZOO_Pesq.dbf");
    const struct
    {
        const char *what;
        std::function<void()> prepare;
        QString shown;
        bool prefix;
    } cases[] = {
        {"garbage", [&] { home.write("Bin/SQLSRVZZOO_Pesq.dbf", "lixo"); },
         "Não foi possível ler o arquivo " + history + " como tabela dBase", true},
        {"no row for the alias", [&] { ConfigTable::write(history, {ConfigTable::row("Outro", {}, "x")}); },
         "Alias SQLSRVZZOO_Pesq não cadastrado na tabela de configurações", false},
        {"a server that does not answer",
         [&] { ConfigTable::write(history, {ConfigTable::row("SQLSRVZZOO_Pesq", "127.0.0.1:1", "zelmora_pesq")}); },
         "SQLSRVZZOO_Pesq - Erro ao testar conexão.", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        try {
            // A failing switch throws DbError whose text is the history configurator's last
            // message; the module then stays on production.
            dmd.bindHistoryDatabase();
            ADD_FAILURE() << "switched";
        } catch (const vetra::db::DbError &e) {
            const QString shown = QString::fromUtf8(e.what());
            EXPECT_EQ(shown, dmd.BDE_SQLSRVZZOO_Pesq().lastMessage());
            if (c.prefix) {
                EXPECT_TRUE(shown.startsWith(c.shown)) << shown.toStdString();
            } else {
                EXPECT_EQ(shown, c.shown);
            }
        }
        EXPECT_FALSE(dmd.onHistoryDatabase());
        EXPECT_EQ(dmd.dtbZoo().params().database, home.file("Dados/outro.sqlite"));
    }
    // The history failures reach only the caller, through the exception; nothing goes through the
    // shown messages.
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
}

namespace {

// A database server that has stopped answering: it takes every connection and never says a
// word, so each client waits for its connect timeout. Counts what it saw. Plain sockets, watched
// by this thread's event loop, which the start-up keeps running while it waits.
class SilentServer
{
public:
    // The address is zero-filled, so port 0 lets the kernel choose a free loopback port, which
    // getsockname reads back. Any failure leaves m_port at 0, so listening() is false.
    SilentServer()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), length) != 0 || ::listen(m_fd, 16) != 0
            || ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        // The notifier calls take whenever the listening socket has a connection waiting;
        // m_context as receiver ties the slot's life to the server.
        m_listener = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
        QObject::connect(m_listener.get(), &QSocketNotifier::activated, &m_context, [this] { take(); });
    }
    // Clients go first, then the listener's notifier, so no notifier is still watching a
    // descriptor when it is closed.
    ~SilentServer()
    {
        m_clients.clear();
        m_listener.reset();
        if (m_fd >= 0)
            ::close(m_fd);
    }

    // Uses the host:port form that the configuration rows' server field takes.
    QString name() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    bool listening() const { return m_port != 0; }
    // The most connections it held at one time.
    int mostAtOnce() const { return m_mostAtOnce; }

    // Run once, from inside the event loop at the first accepted connection, while the start-up is
    // still waiting.
    std::function<void()> onFirstConnection;

private:
    // A client's socket, closed when the client hangs up or the server ends.
    struct Client
    {
        // Each client socket has its own read notifier; the destructor disables it before closing,
        // so it never watches a closed descriptor.
        explicit Client(int socket) : fd(socket), notifier(socket, QSocketNotifier::Read) {}
        ~Client()
        {
            notifier.setEnabled(false);
            ::close(fd);
        }
        int fd;
        QSocketNotifier notifier;
    };

    void take()
    {
        // A failed accept is ignored; the notifier fires again if a connection is still pending.
        const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            return;
        auto client = std::make_unique<Client>(fd);
        // What the client sends is read and dropped; a read of nothing is its hang-up. The socket
        // goes once its notifier has returned.
        QObject::connect(&client->notifier, &QSocketNotifier::activated, &m_context, [this, fd] {
            char buffer[256];
            if (::read(fd, buffer, sizeof buffer) > 0)
                return;
            m_clients.at(fd)->notifier.setEnabled(false);
            --m_open;
            // Erasing is deferred to a zero timer because destroying the Client here would delete
            // the notifier whose signal is running; the entry stays in the map until then.
            QTimer::singleShot(0, &m_context, [this, fd] { m_clients.erase(fd); });
        });
        m_clients.emplace(fd, std::move(client));
        // The peak of simultaneously open clients is what proves the connection tests ran in
        // parallel.
        m_mostAtOnce = std::max(m_mostAtOnce, ++m_open);
        // std::exchange returns the previous flag, so the callback runs only for the first
        // connection ever accepted.
        if (!std::exchange(m_firstSeen, true) && onFirstConnection)
            onFirstConnection();
    }

    // Queued erases use this object as context, so any still pending are dropped when the server
    // is destroyed.
    QObject m_context; // ends the queued work with the server
    int m_fd = -1;
    quint16 m_port = 0;
    std::unique_ptr<QSocketNotifier> m_listener;
    std::map<int, std::unique_ptr<Client>> m_clients;
    int m_open = 0;
    int m_mostAtOnce = 0;
    bool m_firstSeen = false;
};

// Finds the connecting window among the top-level widgets by its object name, or returns null when
// none exists.
QWidget *connectingWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("connectingWindow"))
            return w;
    }
    return nullptr;
}

} // namespace

TEST_F(DataModule, ServersThatDoNotAnswerAreWaitedForOnceUnderAWindowThatNamesThem)
{
    SilentServer silent;
    ASSERT_TRUE(silent.listening());
    const QStringList aliases{"Vetra_ZPDR", "Vetra_ZSCI", "DadosPadrao"};
    for (const QString &alias : aliases)
        ConfigTable::write(home.mkdir("Bin") + '/' + alias + ".dbf", {ConfigTable::row(alias, silent.name(), "zelmora", "vetra")});

    bool shownFirst = false;
    QString shownText;
    QString shownTitle;
    // The window is sampled at the moment the first test reaches the server, which shows it is
    // already up and naming the server before any connection is made.
    silent.onFirstConnection = [&] {
        QWidget *window = connectingWindow();
        shownFirst = window && window->isVisible();
        if (window)
            shownTitle = window->windowTitle();
        if (auto *label = window ? window->findChild<QLabel *>("lblConectando") : nullptr)
            shownText = label->text();
        vetra::test::saveScreenshot(window);
    };
    // The main alias cannot connect, so construction ends the start.
    EXPECT_THROW(TdmdZoo dmd, vetra::framework::StartupAborted);

    // Up and saying where it connects before the first test reached the server; gone afterwards.
    EXPECT_TRUE(shownFirst);
    EXPECT_EQ(shownText, "Conectando ao servidor de banco de dados " + silent.name() + "…");
    // The program's name titles the start's windows as every other.
    EXPECT_EQ(shownTitle, "VETRA - Zelmora");
    // The window is gone once construction has thrown.
    EXPECT_EQ(connectingWindow(), nullptr);
    // The three tests waited at the same time: one timeout in all, not three in a row.
    EXPECT_GE(silent.mostAtOnce(), aliases.size());
    // Each alias's failure is said as before, in one message, the engine's words below each.
    ASSERT_EQ(messages.texts(MessageRecorder::Kind::Error).size(), 1) << messages.texts().join('|').toStdString();
    EXPECT_EQ(messages.entries().first().title, "VETRA - Zelmora");
    const QStringList lines = messages.texts().first().split('\r');
    // Two lines per alias, in alias order: the configurator's words, then the engine's.
    ASSERT_EQ(lines.size(), 2 * aliases.size()) << messages.texts().first().toStdString();
    for (qsizetype i = 0; i < aliases.size(); ++i) {
        EXPECT_EQ(lines.at(2 * i), aliases.at(i) + " - Erro ao testar conexão.");
        EXPECT_FALSE(lines.at(2 * i + 1).trimmed().isEmpty());
    }
}

TEST(ConnectingWindowText, NamesEachServerOnce)
{
    using vetra::framework::ConnectingWindow;
    // Empty names and repeats are dropped, with the first occurrence keeping its place. One server
    // takes the singular wording, and with none the name is left out. The last two names are
    // joined by "e" and earlier ones by commas; for example, {db1, "", db2:5433, db1} gives "db1 e
    // db2:5433".
    const struct { QStringList servers; const char *text; } cases[] = {
        {{"db1", "db1", "db1"}, "Conectando ao servidor de banco de dados db1…"},
        {{"", ""}, "Conectando ao servidor de banco de dados…"},
        {{"db1", "", "db2:5433", "db1"}, "Conectando aos servidores de banco de dados db1 e db2:5433…"},
        {{"a", "b", "c"}, "Conectando aos servidores de banco de dados a, b e c…"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ConnectingWindow::text(c.servers), c.text) << c.servers.join(',').toStdString();
}
