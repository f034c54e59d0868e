/*
 * Applies a list of SQL schema files to a database once each, keeping each applied file's name and
 * checksum in schema_version. The files come from the embedded resource folder or from the caller,
 * and the constructor sorts them by name, which fixes the order apply() runs them in. apply()
 * skips recorded files, refuses one whose text changed since it was recorded, and runs each new
 * file's statements, mapped to the engine's types, inside a transaction of its own.
 * createEmbedded() makes a new SQLite main file and applies this loader's files to it.
 */
#include "platform/db/SchemaLoader.h"

#include "platform/db/Database.h"
#include "platform/db/SqlStatement.h"
#include "platform/db/Transaction.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>
#include <algorithm>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initSchemaResource()
{
    Q_INIT_RESOURCE(vetra_schema);
}

namespace vetra::db {

namespace {

QString checksum(const QByteArray &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex());
}

int schemaLoaderAliasSeq = 0;

} // namespace

QList<SchemaLoader::File> SchemaLoader::embeddedFiles()
{
    // The static's initializer runs only on the first call, so the resource is registered once per
    // process.
    static const bool once = (initSchemaResource(), true);
    Q_UNUSED(once);
    QList<File> files;
    const QDir dir(QStringLiteral(":/db"));
    const QStringList names = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        QFile f(dir.filePath(name));
        // A file that cannot be opened is left out of the list without an error.
        if (f.open(QIODevice::ReadOnly))
            files << File{name, f.readAll()};
    }
    return files;
}

SchemaLoader::SchemaLoader(QList<File> files) : m_files(std::move(files))
{
    // Names compare as strings, so "10_a.sql" runs before "9_b.sql"; a zero-padded prefix keeps
    // numeric order.
    std::sort(m_files.begin(), m_files.end(), [](const File &a, const File &b) { return a.name < b.name; });
}

QString SchemaLoader::fingerprint() const
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const File &f : m_files) {
        h.addData(f.name.toUtf8());
        // The zero byte keeps name and text apart: name "ab" with text "c" hashes differently from
        // name "a" with text "bc".
        h.addData(QByteArrayView("\0", 1));
        h.addData(f.text);
        h.addData(QByteArrayView("\0", 1));
    }
    // Only the first 16 hex digits, 64 bits of the hash, are kept.
    return QString::fromLatin1(h.result().toHex().left(16));
}

QStringList SchemaLoader::splitStatements(const QString &text)
{
    QStringList statements;
    QString current;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        // Only whole comment lines are dropped; a "--" after code on the same line stays in the
        // statement.
        if (line.startsWith(QLatin1String("--")))
            continue;
        // A statement ends only at a line whose last character is ';': "CREATE TABLE t (", "a
        // INT", ");" gives "CREATE TABLE t (\na INT\n)". Text left without a final ';' still
        // becomes the last statement.
        if (line.endsWith(QLatin1Char(';'))) {
            current += line.left(line.size() - 1);
            if (!current.trimmed().isEmpty())
                statements << current.trimmed();
            current.clear();
        } else if (!line.isEmpty()) {
            current += line + QLatin1Char('\n');
        }
    }
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

QString SchemaLoader::mapTypes(const QString &statement, Engine engine)
{
    if (engine != Engine::Postgres)
        return statement;
    static const QRegularExpression datetime(QStringLiteral("\\bDATETIME\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression blob(QStringLiteral("\\bBLOB\\b"), QRegularExpression::CaseInsensitiveOption);
    // Odd pieces of a split on quotes are inside literals ('' inside a literal gives an empty piece).
    QStringList pieces = statement.split(QLatin1Char('\''));
    // For "a DATETIME DEFAULT 'DATETIME'" the pieces are "a DATETIME DEFAULT ", "DATETIME" and "",
    // so only the type outside the literal becomes TIMESTAMP.
    for (qsizetype i = 0; i < pieces.size(); i += 2) {
        pieces[i].replace(datetime, QStringLiteral("TIMESTAMP"));
        pieces[i].replace(blob, QStringLiteral("BYTEA"));
    }
    return pieces.join(QLatin1Char('\''));
}

QStringList SchemaLoader::apply(Database &db) const
{
    const ConnectionParams &p = db.params();
    // A SQLite file whose base name is one of the namespaces is taken as that namespace's file,
    // not the main database.
    const bool sqliteOnNamespace = p.engine == Engine::Sqlite
        && Database::namespaces().contains(QFileInfo(p.database).completeBaseName().toLower());
    if (!p.defaultNamespace.isEmpty() || sqliteOnNamespace)
        throw DbError::usage(db.alias(), QStringLiteral("O esquema deve ser aplicado na conexão do banco principal."));

    db.ensureNamespaces();
    if (p.engine == Engine::Postgres)
        db.execDirect(QStringLiteral("CREATE OR REPLACE FUNCTION public.getdate() RETURNS timestamp LANGUAGE sql STABLE "
                                     "AS 'select localtimestamp(0)'"));
    db.execDirect(mapTypes(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version (file_name VARCHAR(120) PRIMARY KEY, "
                                          "checksum VARCHAR(64) NOT NULL, applied_at DATETIME NOT NULL)"),
                           p.engine));

    QHash<QString, QString> applied;
    {
        QSqlQuery q = db.run(SqlStatement(QStringLiteral("select file_name, checksum from schema_version")), {});
        while (q.next())
            applied.insert(q.value(0).toString(), q.value(1).toString());
    }

    const SqlStatement record(QStringLiteral("insert into schema_version (file_name, checksum, applied_at) values (:f, :c, :t)"));
    QStringList done;
    for (const File &file : m_files) {
        const QString sum = checksum(file.text);
        const auto it = applied.constFind(file.name);
        // Files applied earlier in this call stay committed when a later one is refused here.
        if (it != applied.constEnd()) {
            if (*it != sum)
                throw DbError::usage(db.alias(), QStringLiteral("O arquivo de esquema %1 mudou depois de aplicado.").arg(file.name));
            continue;
        }
        // The record is inserted in the same transaction as the file's statements, so a file
        // counts as applied only once its commit has run.
        Transaction tx(db);
        for (const QString &statement : splitStatements(QString::fromUtf8(file.text))) {
            try {
                db.execDirect(mapTypes(statement, p.engine));
            } catch (const DbError &e) {
                // The file's name is prefixed to the engine's text, so the error names the schema
                // file that failed.
                throw DbError(e.alias(), e.nativeCode(), file.name + QStringLiteral(": ") + e.engineText(), e.statement());
            }
        }
        db.run(record, {file.name, sum, QDateTime::currentDateTime()});
        tx.commit();
        done << file.name;
    }
    return done;
}

QStringList SchemaLoader::createEmbedded(const QString &folder, const QString &mainFileName) const
{
    if (!QDir().mkpath(folder))
        throw DbError::usage({}, QStringLiteral("Não foi possível criar a pasta ") + folder);
    const QString mainFile = QDir(folder).filePath(mainFileName);
    Database::createSqliteFile(mainFile);
    ConnectionParams params;
    params.engine = Engine::Sqlite;
    params.database = mainFile;
    // The counter gives each connection opened here an alias of its own.
    Database db(QStringLiteral("vetra_schema_%1").arg(++schemaLoaderAliasSeq), params);
    return apply(db);
}

} // namespace vetra::db
