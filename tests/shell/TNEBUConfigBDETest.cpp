/*
 * Tests TNEBUConfigBDE::Configurar. It looks up a database alias in a dBase configuration table
 * under Bin, applies that row to a Database and tries the connection. It answers a code: 0 for
 * success, 1 when the alias has no row, 2 when the table, the row or a value is unusable, 3 when
 * the connection fails. It also answers a message and keeps both as lastResult and lastMessage.
 * Each Database starts on an embedded design-time file, so the tests can show whether the row's
 * parameters replaced it. The tests at the end need the run's PostgreSQL server and fail without
 * one.
 */
#include "ProgramHome.h"

#include "framework/ConfigTable.h"
#include "framework/TNEBUConfigBDE.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/files/DbfWriter.h"

#include <QFile>
#include <gtest/gtest.h>
#include <functional>

using vetra::db::ConnectionParams;
using vetra::db::Database;
using vetra::db::Engine;
using vetra::files::DbfField;
using vetra::framework::ConfigTable;
using vetra::test::ProgramHome;

namespace {

// A program folder with Bin, an empty embedded database "Dados/zzoo01.sqlite" and one
// "design.sqlite" standing for the design-time parameters.
class Configurator : public ::testing::Test
{
public:
    // Both files are written empty; the success cases show an empty file is enough for the
    // embedded engine to connect.
    void SetUp() override
    {
        home.mkdir("Bin");
        home.write("Dados/zzoo01.sqlite", {});
        home.write("Dados/design.sqlite", {});
        design.engine = Engine::Sqlite;
        design.database = home.file("Dados/design.sqlite");
        // Configurar looks for the table named by setTable in the folder given by setPath, so the
        // tests write their tables under Bin.
        config.setPath(home.file("Bin"));
        config.setTable("Vetra_ZPDR.dbf");
    }

    // Goes through ConfigTable, so the table has the full column set and the row defaults.
    void writeTable(const QList<ConfigTable::Row> &rows) { ConfigTable::write(home.file("Bin/Vetra_ZPDR.dbf"), rows); }

    // A table with its own columns, to stand for tables made by other tools.
    void writeTable(const QList<DbfField> &fields, const QList<QVariantList> &rows)
    {
        // The writer takes the fields as given, so a test can rename a column or retype them all;
        // close() finishes the file before Configurar reads it.
        vetra::files::DbfWriter w(home.file("Bin/Vetra_ZPDR.dbf"), fields);
        for (const QVariantList &r : rows)
            w.appendRow(r);
        w.close();
    }

    static ConfigTable::Row row(const QString &alias, const QString &server, const QString &database, bool keep = true)
    {
        // A row with a server gets the login "postgres", an embedded row no login; keep-connection
        // defaults to true.
        ConfigTable::Row r = ConfigTable::row(alias, server, database, server.isEmpty() ? QString() : QStringLiteral("postgres"));
        r.insert(ConfigTable::kKeepConnection, keep);
        return r;
    }

    ProgramHome home;
    ConnectionParams design;
    TNEBUConfigBDE config;
};

struct Outcome
{
    const char *what;
    std::function<void(Configurator &)> prepare;
    int code;
    std::function<QString(const ProgramHome &)> message; // exact, or the beginning when prefix
    bool prefix;
    bool connected;
    bool keepsDesignTime; // 1 and 2 leave the parameters the connection had
};

class ConfiguratorOutcomes : public Configurator
{
public:
    void run(const Outcome &c);
};

// The message starts with text in it, so a case expecting an empty message shows that Configurar
// overwrites it.
void ConfiguratorOutcomes::run(const Outcome &c)
{
    SCOPED_TRACE(c.what);
    c.prepare(*this);
    Database db("Vetra_ZPDR", design);
    QString mensagem = "anterior";
    const int code = config.Configurar(db, mensagem);
    EXPECT_EQ(code, c.code);
    const QString expected = c.message(home);
    if (c.prefix) {
        EXPECT_TRUE(mensagem.startsWith(expected)) << mensagem.toStdString();
        // For prefix cases the fixed beginning alone would fail, since the engine's own error must
        // follow it.
        EXPECT_GT(mensagem.size(), expected.size()) << "the engine's own text must follow";
    } else {
        EXPECT_EQ(mensagem, expected);
    }
    EXPECT_EQ(db.isOpen(), c.connected);
    if (c.keepsDesignTime) {
        EXPECT_EQ(db.params().database, design.database);
    }
    // The remembered result and message must equal what this call answered.
    EXPECT_EQ(config.lastResult(), code);
    EXPECT_EQ(config.lastMessage(), mensagem);
}

// Copies the full field list with one name changed, keeping type and width, so the table differs
// from the expected one by that name only.
QList<DbfField> fieldsRenamed(const QString &from, const QString &to)
{
    QList<DbfField> fields = ConfigTable::fields();
    for (DbfField &f : fields)
        if (f.name == from)
            f.name = to;
    return fields;
}

// Values in the field order a DbfWriter row needs; a key the row lacks gives an invalid QVariant.
QVariantList valuesOf(const ConfigTable::Row &r)
{
    QVariantList values;
    for (const DbfField &f : ConfigTable::fields())
        values << r.value(f.name);
    return values;
}

} // namespace

TEST_F(ConfiguratorOutcomes, EachOutcomeWithItsMessage)
{
    // Used where Configurar succeeds and must answer an empty message.
    const auto none = [](const ProgramHome &) { return QString(); };
    // The not-a-table case and the unanswered-server case compare only the beginning, because the
    // rest is the engine's text; the first case shows the alias matches regardless of letter case.
    const Outcome cases[] = {
        {"row found with the alias in lower case",
         [](Configurator &t) { t.writeTable({row("Outro", {}, "x.sqlite"), row("vetra_zpdr", {}, "Dados/zzoo01.sqlite")}); },
         0, none, false, true, false},
        {"no row for the alias",
         [](Configurator &t) { t.writeTable({row("Vetra_ZSCI", {}, "Dados/zzoo01.sqlite")}); },
         1, [](const ProgramHome &) { return QStringLiteral("Alias Vetra_ZPDR não cadastrado na tabela de configurações"); },
         false, false, true},
        {"empty table",
         [](Configurator &t) { t.writeTable(QList<ConfigTable::Row>{}); },
         1, [](const ProgramHome &) { return QStringLiteral("Alias Vetra_ZPDR não cadastrado na tabela de configurações"); },
         false, false, true},
        {"missing table file",
         [](Configurator &) {},
         2, [](const ProgramHome &h) {
             return QStringLiteral("A tabela de configuração Vetra_ZPDR.dbf não foi encontrada no diretório ") + h.file("Bin");
         },
         false, false, true},
        {"a column spelled otherwise",
         [](Configurator &t) {
             // Within the ten characters the file keeps of a name.
             t.writeTable(fieldsRenamed("bool_blob_edit_longging", "bool_blb_edit_longging"),
                          {valuesOf(row("Vetra_ZPDR", {}, "Dados/zzoo01.sqlite"))});
         },
         2, [](const ProgramHome &h) {
             // "bool_blb_edit_longging" already differs in its first ten characters ("bool_blb_e"
             // against "bool_blob_"), so no truncated match can find it.
             return QStringLiteral("O campo bool_blob_edit_longging não existe no arquivo %1.").arg(h.file("Bin/Vetra_ZPDR.dbf"));
         },
         false, false, true},
        {"no alias column, even without rows",
         [](Configurator &t) { t.writeTable(fieldsRenamed("str_alias", "alias"), {}); },
         2, [](const ProgramHome &h) {
             // Reported with no rows at all, so the columns are checked before any row is
             // searched.
             return QStringLiteral("O campo str_alias não existe no arquivo %1.").arg(h.file("Bin/Vetra_ZPDR.dbf"));
         },
         false, false, true},
        {"not a dBase table",
         [](Configurator &t) { t.home.write("Bin/Vetra_ZPDR.dbf", "isto não é uma tabela"); },
         2, [](const ProgramHome &) { return QStringLiteral("Não foi possível ler o arquivo"); }, true, false, true},
        {"an embedded file that is not there",
         [](Configurator &t) { t.writeTable({row("Vetra_ZPDR", {}, "Dados/nao_existe.sqlite")}); },
         3, [](const ProgramHome &h) {
             // Code 3 comes after the row was applied: the expected message carries the fully
             // resolved path, and the database no longer keeps its design-time parameters.
             return QStringLiteral("Vetra_ZPDR - Erro ao testar conexão.\rArquivo de banco de dados não encontrado: ")
                 + h.file("Dados/nao_existe.sqlite");
         },
         false, false, false},
        {"a PostgreSQL server that does not answer",
         [](Configurator &t) { t.writeTable({row("Vetra_ZPDR", "127.0.0.1:1", "zelmora")}); },
         3, [](const ProgramHome &) { return QStringLiteral("Vetra_ZPDR - Erro ao testar conexão."); }, true, false, false},
        {"a server name with a bad port",
         [](Configurator &t) { t.writeTable({row("Vetra_ZPDR", "dbserver:porta", "zelmora")}); },
         2, [](const ProgramHome &) { return QStringLiteral("Nome de servidor inválido: dbserver:porta"); }, false, false, true},
    };
    for (const Outcome &c : cases) {
        // Each case starts without a table file, since the previous case may have written one.
        QFile::remove(home.file("Bin/Vetra_ZPDR.dbf"));
        run(c);
    }
}

// With either keep value Configurar answers 0 and applies the row's parameters; only the open
// state afterwards differs.
TEST_F(Configurator, KeepConnectionDecidesWhetherItStaysConnected)
{
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "kept" : "not kept");
        writeTable({row("Vetra_ZPDR", {}, "Dados/zzoo01.sqlite", keep)});
        Database db("Vetra_ZPDR", design);
        QString mensagem;
        ASSERT_EQ(config.Configurar(db, mensagem), 0) << mensagem.toStdString();
        EXPECT_EQ(db.isOpen(), keep);
        // Either way the next use connects on the row's parameters.
        EXPECT_EQ(db.params().database, home.file("Dados/zzoo01.sqlite"));
        EXPECT_EQ(db.params().keepConnection, keep);
        EXPECT_TRUE(db.serverNow().isValid());
    }
}

TEST_F(Configurator, ValuesOfAnyColumnTypeAreReadAsText)
{
    // Another tool may have made every column a character one: "2" and "T" still count.
    QList<DbfField> fields;
    // Every column becomes a 40-character text field, as another tool might make it.
    for (const DbfField &f : ConfigTable::fields())
        fields << DbfField::character(f.name, 40);
    ConfigTable::Row r = row("Vetra_ZPDR", {}, "Dados/zzoo01.sqlite");
    // As text these must still read as the number 2 and as true.
    r.insert(ConfigTable::kIsolation, "2");
    r.insert(ConfigTable::kKeepConnection, "T");
    writeTable(fields, {valuesOf(r)});
    {
        Database db("Vetra_ZPDR", design);
        QString mensagem;
        EXPECT_EQ(config.Configurar(db, mensagem), 0) << mensagem.toStdString();
        EXPECT_EQ(db.params().isolationLevel, 2);
        EXPECT_TRUE(db.params().keepConnection);
        EXPECT_TRUE(db.isOpen());
    }

    // A text that is no number cannot be an isolation level.
    r.insert(ConfigTable::kIsolation, "alto");
    writeTable(fields, {valuesOf(r)});
    Database db("Vetra_ZPDR", design);
    QString mensagem;
    // Code 2 with the database still on the design file: the bad value stops Configurar before any
    // parameter is applied, and its message names the value.
    EXPECT_EQ(config.Configurar(db, mensagem), 2);
    EXPECT_TRUE(mensagem.contains("alto")) << mensagem.toStdString();
    EXPECT_EQ(db.params().database, design.database);
    EXPECT_FALSE(db.isOpen());
}

TEST_F(Configurator, ParameterLinesCarryTheRowButNeverThePassword)
{
    // The server at port 1 does not answer, so Configurar ends with code 3, but only after reading
    // the row and building its parameter lines.
    ConfigTable::Row r = row("Vetra_ZPDR", "127.0.0.1:1", "zelmora");
    r.insert(ConfigTable::kPassword, "s3gredo!");
    writeTable({r});
    Database db("Vetra_ZPDR", design);
    QString mensagem;
    ASSERT_EQ(config.Configurar(db, mensagem), 3);
    EXPECT_FALSE(mensagem.contains("s3gredo!"));
    const QStringList lines = config.parameterLines();
    // One line for each of the 24 parameters of ConfigTable::lines, in that order.
    ASSERT_EQ(lines.size(), 24);
    EXPECT_EQ(lines[0], "DATABASE NAME=zelmora");
    EXPECT_EQ(lines[1], "SERVER NAME=127.0.0.1:1");
    // USER NAME takes the login "postgres" that row() set for a row with a server.
    EXPECT_EQ(lines[2], "USER NAME=postgres");
    // Columns whose first ten characters are the same are each read from their own.
    EXPECT_EQ(lines[4], "SCHEMA CACHE SIZE=8");
    EXPECT_EQ(lines[10], "SCHEMA CACHE TIME=-1");
    EXPECT_EQ(lines[8], "SQLPASSTHRU MODE=SHARED AUTOCOMMIT");
    EXPECT_EQ(lines[12], "MAX ROWS=-1");
    // HOST NAME comes from the computer's name, which no column holds.
    EXPECT_EQ(lines[16], "HOST NAME=" + TNEBUConfigBDE::ObterNomeComputador());
    EXPECT_EQ(lines[19], "ENABLE BCD=FALSE");
    // The password line shows four asterisks whatever the password's length.
    EXPECT_EQ(lines[23], "PASSWORD=****");
    EXPECT_FALSE(lines.join('\n').contains("s3gredo!"));
    // The password itself reaches the connection, nothing else.
    EXPECT_EQ(db.params().password, "s3gredo!");
    EXPECT_EQ(db.params().clientHostName, TNEBUConfigBDE::ObterNomeComputador());

    // A call that reads no row leaves no lines behind.
    QFile::remove(home.file("Bin/Vetra_ZPDR.dbf"));
    // The code is not checked here; only the cleared lines matter.
    config.Configurar(db, mensagem);
    EXPECT_TRUE(config.parameterLines().isEmpty());
}

// A computer name of up to 15 characters is kept whole, and one of 16 or more gives an empty name
// rather than a shortened one.
TEST(ConfiguratorHostName, LongerThanTheOldBufferGivesNoName)
{
    const struct { const char *computer, *host; } cases[] = {
        {"", ""},
        {"ESTACAO01", "ESTACAO01"},
        {"ESTACAO-DISTR-1", "ESTACAO-DISTR-1"}, // 15 characters: fits beside the terminating zero
        {"ESTACAO-DISTR-12", ""},               // 16: does not
        {"estacao-do-laboratorio-kolva", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TNEBUConfigBDE::clientHostName(c.computer), c.host) << c.computer;
    }
}

// ---- On the PostgreSQL server of the run --------------------------------------------------------

namespace {

// Opens the query and answers the first column of its first row as text; used for SHOW commands.
QString scalarText(Database &db, const QString &sql)
{
    vetra::db::Query q(db);
    q.setSql(sql);
    q.open();
    return q.field(0).asString();
}

} // namespace

// Levels 0 and 1 both give read committed and 2 gives repeatable read; application_name is
// "vetra@" plus the host name, or just "vetra" when there is none.
TEST_F(Configurator, PostgresRowConnectsWithItsIsolationAndHostName)
{
    const struct { int level; const char *expected; } cases[] = {
        {0, "read committed"}, {1, "read committed"}, {2, "repeatable read"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.level);
        // Each pass rewrites the table with one row on the run's server, using its built-in
        // "postgres" database.
        ConfigTable::Row r = row("Vetra_ZPDR", vetra::test::pgServerName(), "postgres");
        r.insert(ConfigTable::kIsolation, c.level);
        writeTable({r});
        Database db("Vetra_ZPDR", design);
        QString mensagem;
        ASSERT_EQ(config.Configurar(db, mensagem), 0) << mensagem.toStdString();
        EXPECT_EQ(mensagem, "");
        EXPECT_TRUE(db.isOpen());
        EXPECT_EQ(db.engine(), Engine::Postgres);
        EXPECT_EQ(scalarText(db, "show transaction_isolation"), c.expected);
        const QString host = TNEBUConfigBDE::ObterNomeComputador();
        EXPECT_EQ(scalarText(db, "show application_name"), host.isEmpty() ? QString("vetra") : "vetra@" + host);
    }
}

TEST_F(Configurator, PostgresKeepConnectionAndNamespaceOfTheAlias)
{
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "kept" : "not kept");
        // This alias uses its own table file, so the configurator is pointed at it too; its
        // namespace must reach search_path whether the connection stays open or not.
        ConfigTable::write(home.file("Bin/DadosPadrao.dbf"), {row("DadosPadrao", vetra::test::pgServerName(), "postgres", keep)});
        config.setTable("DadosPadrao.dbf");
        Database db("DadosPadrao", design);
        QString mensagem;
        ASSERT_EQ(config.Configurar(db, mensagem), 0) << mensagem.toStdString();
        EXPECT_EQ(db.isOpen(), keep);
        // The standard street database's tables answer unqualified on its own connection.
        EXPECT_EQ(scalarText(db, "show search_path"), "padrao, public");
    }
}
