// The schema loader: embedded files, re-runs, namespaces, deployment rows.

#include "ScratchTable.h"
#include "support/TestDatabase.h"

#include "platform/db/Query.h"
#include "platform/db/SchemaLoader.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vetra::db;
using vetra::test::countRows;

namespace {

// A parameterized fixture, run on every engine that allEngines() lists, using the database, folder
// and engine that DbTest provides.
class DbSchema : public vetra::test::DbTest
{
};

SchemaLoader withExtraFile(const QString &name, const QByteArray &text)
{
    // The embedded set with one file appended after it. The result is a loader whose file list
    // differs only by that file.
    QList<SchemaLoader::File> files = SchemaLoader::embeddedFiles();
    files << SchemaLoader::File{name, text};
    return SchemaLoader(files);
}

TEST_P(DbSchema, SecondRunAppliesNothing)
{
    const QList<SchemaLoader::File> files = SchemaLoader::embeddedFiles();
    ASSERT_FALSE(files.isEmpty());
    EXPECT_EQ(files.first().name, QStringLiteral("000_platform.sql"));
    // apply returns the names of the files it applied. Here none remain, and schema_version holds
    // one row per embedded file.
    EXPECT_EQ(SchemaLoader().apply(db()), QStringList());
    EXPECT_EQ(countRows(db(), QStringLiteral("select count(*) from schema_version")), files.size());
}

TEST_P(DbSchema, NewFileIsAppliedOnceAndNamespaceTablesLandInTheirNamespace)
{
    const SchemaLoader loader = withExtraFile(QStringLiteral("900_teste.sql"),
                                              "-- a later subsystem's file\n"
                                              "CREATE TABLE padrao.AreaTeste (\n"
                                              "  Cod INTEGER NOT NULL PRIMARY KEY,\n"
                                              "  Nome VARCHAR(40),\n"
                                              "  Criada DATETIME\n"
                                              ");\n"
                                              "INSERT INTO padrao.AreaTeste (Cod, Nome, Criada) VALUES (1, 'ÁREA; UM', '2024-05-06 07:08:09');\n");
    // Adding a file changes the loader's fingerprint.
    EXPECT_NE(loader.fingerprint(), SchemaLoader().fingerprint());
    EXPECT_EQ(loader.apply(db()), QStringList({"900_teste.sql"}));
    EXPECT_EQ(loader.apply(db()), QStringList());

    Query q(db());
    // The semicolon inside the inserted text must not split the statement.
    q.setSql(QStringLiteral("select Nome, Criada from padrao.AreaTeste"));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    // Fields are looked up in lower case, although the file declares Nome and Criada.
    EXPECT_EQ(q.field(QStringLiteral("nome")).asString(), QStringLiteral("ÁREA; UM"));
    EXPECT_EQ(q.field(QStringLiteral("criada")).asDateTime(), QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));

    if (!isPostgres()) {
        // The table is in padrao.sqlite itself, as a connection on that file alone sees it.
        ConnectionParams p;
        // On SQLite the padrao namespace is its own file, padrao.sqlite, in the test's folder.
        p.database = QDir(testDb().folder()).filePath(QStringLiteral("padrao.sqlite"));
        Database padrao(QStringLiteral("DadosPadrao"), p);
        EXPECT_EQ(countRows(padrao, QStringLiteral("select count(*) from AreaTeste")), 1);
    }
}

TEST_P(DbSchema, FileChangedAfterItWasAppliedIsRefused)
{
    // A file applied once, then offered again with the same name and different text.
    withExtraFile(QStringLiteral("900_teste.sql"), "CREATE TABLE Teste (Cod INTEGER PRIMARY KEY);\n").apply(db());
    const SchemaLoader changed = withExtraFile(QStringLiteral("900_teste.sql"), "CREATE TABLE Teste (Cod INTEGER);\n");
    try {
        changed.apply(db());
        FAIL() << "an edited file was accepted";
    } catch (const DbError &e) {
        EXPECT_NE(std::string(e.what()).find("900_teste.sql"), std::string::npos) << e.what();
    }
}

TEST_P(DbSchema, FailingFileLeavesNothingBehind)
{
    // The second insert repeats primary key 1, so the file fails after its CREATE TABLE has run.
    const SchemaLoader broken = withExtraFile(QStringLiteral("900_teste.sql"),
                                              "CREATE TABLE Teste (Cod INTEGER PRIMARY KEY);\n"
                                              "INSERT INTO Teste VALUES (1);\n"
                                              "INSERT INTO Teste VALUES (1);\n");
    try {
        broken.apply(db());
        FAIL() << "a failing file was recorded as applied";
    } catch (const DbError &e) {
        EXPECT_NE(std::string(e.what()).find("900_teste.sql"), std::string::npos) << e.what();
    }
    // No schema_version row is recorded. Teste is not left behind either, since otherwise the
    // fixed file's CREATE TABLE below would fail.
    EXPECT_EQ(countRows(db(), QStringLiteral("select count(*) from schema_version where file_name = '900_teste.sql'")), 0);
    // Fixed, it applies.
    EXPECT_EQ(withExtraFile(QStringLiteral("900_teste.sql"), "CREATE TABLE Teste (Cod INTEGER PRIMARY KEY);\n").apply(db()),
              QStringList({"900_teste.sql"}));
}

TEST_P(DbSchema, DistrictCatalogueHoldsTheUnitsOfTheService)
{
    Query q(db());
    // Twelve rows: the lowest code, codes 10 and 11, and d * 1000 for d = 1 to 9. For example, d =
    // 3 gives codJVX 3000, CodDistrito 3, and a description starting '3000 - D. S. '.
    q.setSql(QStringLiteral("select codJVX, CodDistrito, Descricao from distrito order by codJVX"));
    q.open();
    ASSERT_EQ(q.recordCount(), 12);
    EXPECT_EQ(q.field(QStringLiteral("descricao")).asString(), QStringLiteral("0000 - CCZ"));
    ASSERT_TRUE(q.locate(QStringLiteral("codjvx"), 10));
    EXPECT_EQ(q.field(QStringLiteral("descricao")).asString(), QStringLiteral("0000 - KOLVA"));
    ASSERT_TRUE(q.locate(QStringLiteral("codjvx"), 11));
    EXPECT_EQ(q.field(QStringLiteral("descricao")).asString(), QStringLiteral("11 - Nível Central - BAXEL"));
    for (int d = 1; d <= 9; ++d) {
        ASSERT_TRUE(q.locate(QStringLiteral("codjvx"), d * 1000));
        EXPECT_EQ(q.field(QStringLiteral("coddistrito")).asInt(), d);
        EXPECT_TRUE(q.field(QStringLiteral("descricao")).asString().startsWith(QStringLiteral("%1 - D. S. ").arg(d * 1000)));
    }
    // The settings table exists with its columns; its rows belong to later files.
    EXPECT_EQ(countRows(db(), QStringLiteral("select count(*) from Parametro where nome_parametro = 'x' and valor_parametro = 'y'")), 0);
}

TEST_P(DbSchema, RefusesAConnectionThatDoesNotReachTheProgramsTables)
{
    ConnectionParams history = testDb().params();
    // A connection whose default namespace is historico, on its own file under SQLite. The loader
    // refuses to apply the schema through it.
    history.defaultNamespace = QStringLiteral("historico");
    if (!isPostgres())
        history.database = QDir(testDb().folder()).filePath(QStringLiteral("historico.sqlite"));
    Database d(QStringLiteral("SQLSRVZZOO_Pesq"), history);
    EXPECT_THROW(SchemaLoader().apply(d), DbError);
}

INSTANTIATE_TEST_SUITE_P(Engines, DbSchema, vetra::test::allEngines(), vetra::test::engineName);

TEST(DbSchemaEmbedded, CreatesTheFileSetInAFolderOnce)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Vetra"));
    // Creates the embedded databases in a new folder, and returns the names of every embedded file
    // applied.
    const QStringList applied = SchemaLoader().createEmbedded(folder);
    EXPECT_EQ(applied.size(), SchemaLoader::embeddedFiles().size());
    for (const char *f : {"zzoo01.sqlite", "zsci.sqlite", "padrao.sqlite", "historico.sqlite"})
        EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(QString::fromLatin1(f)))) << f;
    // A second call on the same folder applies nothing.
    EXPECT_EQ(SchemaLoader().createEmbedded(folder), QStringList());
}

} // namespace
