// Connections: registry, set-up functions, errors, namespaces and the history rebind.

#include "ScratchTable.h"
#include "support/TestDatabase.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace vetra::db;
using vetra::test::TestDatabase;

namespace {

class DbDatabase : public vetra::test::DbTest
{
};

QVariant scalar(Database &d, const QString &sql, const QVariantMap &params = {})
{
    Query q(d);
    q.setSql(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.bind(it.key(), it.value());
    q.open();
    return q.isEmpty() ? QVariant() : q.field(0).asVariant();
}

TEST_P(DbDatabase, ServerTimeComesFromGetdate)
{
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    const QDateTime server = db().serverNow();
    const QDateTime after = QDateTime::currentDateTime().addSecs(2);
    ASSERT_TRUE(server.isValid());
    // Same machine: the server's clock is the test's clock.
    EXPECT_GE(server, before);
    EXPECT_LE(server, after);
    EXPECT_EQ(server.time().msec(), 0);

    Query q(db());
    q.setSql(QStringLiteral("select getdate() as Data"));
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("data")).asDateTime().date(), server.date());
}

TEST_P(DbDatabase, UpperAndLowerFoldAccentedLetters)
{
    Query q(db());
    q.setSql(QStringLiteral("select upper(:s) as u, lower(:s) as l"));
    q.bind(QStringLiteral("s"), QStringLiteral("João Ávila çé"));
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("u")).asString(), QStringLiteral("JOÃO ÁVILA ÇÉ"));
    EXPECT_EQ(q.field(QStringLiteral("l")).asString(), QStringLiteral("joão ávila çé"));
}

TEST_P(DbDatabase, KeyViolationIsTellable)
{
    Query q(db());
    q.setSql(QStringLiteral("insert into distrito (codJVX, CodDistrito, Descricao) values (:j, :c, :d)"));
    q.bind(QStringLiteral("j"), 1000);
    q.bind(QStringLiteral("c"), 99);
    q.bind(QStringLiteral("d"), QStringLiteral("repetido"));
    try {
        q.exec();
        FAIL() << "a duplicate primary key was accepted";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.isKeyViolation()) << e.what();
        EXPECT_TRUE(QStringList({"1555", "23505"}).contains(e.nativeCode())) << e.nativeCode().toStdString();
        EXPECT_EQ(e.alias(), QStringLiteral("Vetra_ZPDR"));
        EXPECT_TRUE(e.statement().contains(QStringLiteral("insert into distrito")));
        // The user reads the engine's message; the statement is for the developer's log.
        EXPECT_EQ(QString::fromUtf8(e.what()), e.engineText());
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QStringLiteral("insert into"), Qt::CaseInsensitive));
        EXPECT_TRUE(e.details().startsWith(e.engineText()));
        EXPECT_TRUE(e.details().contains(QStringLiteral("insert into distrito")));
        EXPECT_TRUE(e.details().contains(e.nativeCode()));
    }

    // A clash on a UNIQUE column (not the primary key) is the same kind of error.
    q.bind(QStringLiteral("j"), 12345);
    q.bind(QStringLiteral("c"), 1);
    try {
        q.exec();
        FAIL() << "a duplicate unique column was accepted";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.isKeyViolation()) << e.what();
    }

    // Other constraint failures are not.
    q.bind(QStringLiteral("c"), 77);
    q.bind(QStringLiteral("d"), QVariant());
    try {
        q.exec();
        FAIL() << "a null in a NOT NULL column was accepted";
    } catch (const DbError &e) {
        EXPECT_FALSE(e.isKeyViolation()) << e.what();
        EXPECT_FALSE(e.nativeCode().isEmpty());
    }
}

TEST_P(DbDatabase, RegistryFindsConnectionsByAliasWithoutRegardToCase)
{
    EXPECT_EQ(Database::byAlias(QStringLiteral("vetra_zpdr")), &db());
    EXPECT_THROW(Database(QStringLiteral("VETRA_ZPDR"), testDb().params()), DbError);
    {
        Database second(QStringLiteral("Vetra_ZPDR_2"), testDb().params());
        EXPECT_EQ(Database::byAlias(QStringLiteral("Vetra_ZPDR_2")), &second);
        Query q(QStringLiteral("Vetra_ZPDR_2"));
        q.setSql(QStringLiteral("select count(*) from distrito"));
        q.open(); // connects on first use
        EXPECT_TRUE(second.isOpen());
        EXPECT_EQ(q.field(0).asInt(), 12);
    }
    EXPECT_EQ(Database::byAlias(QStringLiteral("Vetra_ZPDR_2")), nullptr);
    EXPECT_THROW(Query(QStringLiteral("Vetra_ZPDR_2")), DbError);
}

TEST_P(DbDatabase, NamespaceTablesJoinTheProgramsTables)
{
    db().execDirect(QStringLiteral("CREATE TABLE padrao.RuaTeste (Cod INTEGER PRIMARY KEY, Nome VARCHAR(40), Distrito INTEGER)"));
    Query ins(db());
    ins.setSql(QStringLiteral("insert into padrao.RuaTeste (Cod, Nome, Distrito) values (:c, :n, :d)"));
    const QList<std::tuple<int, QString, int>> rows{{1, QStringLiteral("RUA A"), 1000}, {2, QStringLiteral("RUA B"), 3000}};
    for (const auto &[c, n, d] : rows) {
        ins.bind(QStringLiteral("c"), c);
        ins.bind(QStringLiteral("n"), n);
        ins.bind(QStringLiteral("d"), d);
        ins.exec();
    }
    Query q(db());
    q.add(QStringLiteral("select r.Nome, d.Descricao from padrao.RuaTeste r"));
    q.add(QStringLiteral("join distrito d on d.codJVX = r.Distrito"));
    q.add(QStringLiteral("order by r.Cod"));
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.field(QStringLiteral("Descricao")).asString(), QStringLiteral("1000 - D. S. NORTE"));
    q.next();
    EXPECT_EQ(q.field(QStringLiteral("nome")).asString(), QStringLiteral("RUA B"));
    EXPECT_EQ(q.field(QStringLiteral("descricao")).asString(), QStringLiteral("3000 - D. S. LESTE"));
}

TEST_P(DbDatabase, HistoryRebindMakesUnqualifiedNamesHistoryTables)
{
    db().execDirect(QStringLiteral("CREATE TABLE Movimento (Cod INTEGER PRIMARY KEY, Origem VARCHAR(20))"));
    db().execDirect(QStringLiteral("CREATE TABLE historico.Movimento (Cod INTEGER PRIMARY KEY, Origem VARCHAR(20))"));
    db().execDirect(QStringLiteral("INSERT INTO Movimento VALUES (1, 'atual')"));
    db().execDirect(QStringLiteral("INSERT INTO historico.Movimento VALUES (1, 'arquivo')"));
    const QString sql = QStringLiteral("select Origem from Movimento");

    ConnectionParams history = testDb().params();
    history.defaultNamespace = QStringLiteral("historico");
    if (!isPostgres())
        history.database = QDir(testDb().folder()).filePath(QStringLiteral("historico.sqlite"));
    db().rebind(history);
    EXPECT_EQ(scalar(db(), sql).toString(), QStringLiteral("arquivo"));
    EXPECT_EQ(scalar(db(), QStringLiteral("select Origem from historico.Movimento")).toString(), QStringLiteral("arquivo"));
    // Writes follow the same rule.
    db().execDirect(QStringLiteral("UPDATE Movimento SET Origem = 'arquivo 2'"));
    EXPECT_EQ(scalar(db(), QStringLiteral("select getdate()")).isNull(), false);

    db().rebind(testDb().params());
    EXPECT_EQ(scalar(db(), sql).toString(), QStringLiteral("atual"));
    EXPECT_EQ(scalar(db(), QStringLiteral("select Origem from historico.Movimento")).toString(), QStringLiteral("arquivo 2"));
}

INSTANTIATE_TEST_SUITE_P(Engines, DbDatabase, vetra::test::allEngines(), vetra::test::engineName);

TEST(DbSqlite, NamespaceFileOpenedDirectlyResolvesQualifiedAndUnqualifiedNames)
{
    auto t = TestDatabase::sqlite();
    t->db().execDirect(QStringLiteral("INSERT INTO zsci.zsci0010 (cdideuns, nmfanuns) VALUES (7, 'BAIRRO')"));

    ConnectionParams p;
    p.database = QDir(t->folder()).filePath(QStringLiteral("zsci.sqlite"));
    Database zsci(QStringLiteral("Vetra_ZSCI"), p);
    EXPECT_EQ(scalar(zsci, QStringLiteral("select nmfanuns from zsci.zsci0010 where cdideuns = 7")).toString(), QStringLiteral("BAIRRO"));
    EXPECT_EQ(scalar(zsci, QStringLiteral("select nmfanuns from zsci0010 where cdideuns = 7")).toString(), QStringLiteral("BAIRRO"));
    // The other namespace files beside it are attached too.
    EXPECT_TRUE(zsci.attachedNamespaces().contains(QStringLiteral("padrao")));
}

TEST(DbSqlite, MissingFileFailsInsteadOfCreatingAnEmptyDatabase)
{
    QTemporaryDir dir;
    ConnectionParams p;
    p.database = dir.filePath(QStringLiteral("naoexiste.sqlite"));
    Database d(QStringLiteral("Vetra_ZPDR"), p);
    EXPECT_THROW(d.open(), DbError);
    EXPECT_FALSE(d.isOpen());
    EXPECT_FALSE(QFileInfo::exists(p.database));
}

TEST(DbSqlite, LikeOperatorIsCaseBlindForAccentedLetters)
{
    auto t = TestDatabase::sqlite();
    const QList<std::pair<QString, bool>> cases{
        {QStringLiteral("select 'JOÃO' like 'joão%'"), true},
        {QStringLiteral("select 'João' like 'Joao'"), false},
        {QStringLiteral("select 'a%c' like 'a!%c' escape '!'"), true},
        {QStringLiteral("select 'abc' like 'a!%c' escape '!'"), false},
    };
    for (const auto &[sql, expected] : cases)
        EXPECT_EQ(scalar(t->db(), sql).toInt(), expected ? 1 : 0) << sql.toStdString();
}

TEST(DbSqlite, UpperGivesWhatQtGivesForEveryKindOfLetter)
{
    // Latin-1 letters take a road of their own; each case must still equal QString::toUpper().
    auto t = TestDatabase::sqlite();
    const QStringList cases{
        QString(),
        QStringLiteral("abc xyz 019 _-/"),
        QStringLiteral("ação, pé, côco, Müller, øre, þorn, ð"),
        QStringLiteral("ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞ"),
        QStringLiteral("àáâãäåæçèéêëìíîïðñòóôõö÷øùúûüýþ"),
        QStringLiteral("ß straße"),       // becomes "SS"
        QStringLiteral("ÿ"),              // leaves Latin-1
        QStringLiteral("5 µg"),           // the micro sign too
        QStringLiteral("ª º ¡ ¿ « » ° ±"), // no upper case
        QStringLiteral(" nbsp"),
        QStringLiteral("ελληνικά кириллица"),
        QStringLiteral("ǆ ﬁ 😀 €"),
    };
    for (const QString &text : cases) {
        SCOPED_TRACE(text.toStdString());
        const QVariant upper = scalar(t->db(), QStringLiteral("select upper(:t)"), {{QStringLiteral("t"), text}});
        EXPECT_EQ(upper.toString(), text.toUpper());
        EXPECT_EQ(upper.isNull(), text.isNull());
    }
    EXPECT_EQ(scalar(t->db(), QStringLiteral("select upper(12)")).toString(), QStringLiteral("12"));
    EXPECT_EQ(scalar(t->db(), QStringLiteral("select typeof(upper(12))")).toString(), QStringLiteral("text"));
}

TEST(DbSqlite, QtAndThisProgramShareOneSqliteLibrary)
{
    // The functions are registered through Qt's handle: only valid with one libsqlite3 in the process.
    auto t = TestDatabase::sqlite();
    EXPECT_EQ(scalar(t->db(), QStringLiteral("select sqlite_version()")).toString(), QString::fromLatin1(sqlite3_libversion()));
}

TEST(DbPostgres, MissingServerDescriptionFailsWithAClearMessage)
{
    const QByteArray saved = qgetenv("VETRA_TEST_PG_DIR");
    qputenv("VETRA_TEST_PG_DIR", "/nonexistent-vetra-pg");
    try {
        TestDatabase::postgres();
        ADD_FAILURE() << "postgres() succeeded without a server description";
    } catch (const std::exception &e) {
        EXPECT_NE(std::string(e.what()).find("pg_start"), std::string::npos) << e.what();
    }
    qputenv("VETRA_TEST_PG_DIR", saved);
}

} // namespace
