#include "larval/records/LarvalArchiving.h"

#include "larval/records/LarvalExport.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/FieldValue.h"
#include "platform/db/Query.h"
#include "platform/db/RowTransfer.h"
#include "platform/db/SqlStatement.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <exception>
#include <map>
#include <optional>

namespace vetra::larval {

namespace {

// Rows moved per statement on the road through the program (blocks): few enough for every
// engine's parameter limit, many enough that the round trips do not dominate.
constexpr int kBlock = 100;

// The schema production's file is attached under on the history connection (both SQLite).
const QString kProductionSchema = QStringLiteral("expurgo_producao");

// "column = value" of the rows a step moves: the value is SQL text, a number or :pcampanha.
struct WhereTerm
{
    QString column;
    QString value;
};

struct TableRule
{
    QStringList key;               // primary key (zk740006: its unique staff code)
    QList<WhereTerm> surveyWhere;  // the campaign's rows in a survey run (all terms); empty: every row
    QList<WhereTerm> treatmentWhere;
};

const QHash<QString, TableRule> &tableRules()
{
    const auto keys = [](const char *text) { return QString::fromLatin1(text).split(QLatin1Char(',')); };
    const auto term = [](const char *column, const char *value) { return WhereTerm{QString::fromLatin1(column), QString::fromLatin1(value)}; };
    const QList<WhereTerm> survey{term("nridepes", ":pcampanha")};
    const QList<WhereTerm> treatment{term("nridetra", ":pcampanha")};
    static const QHash<QString, TableRule> rules{
        {QStringLiteral("zk740001"), {keys("nridepes"), survey, {}}},
        {QStringLiteral("zk740002"), {keys("nridepes,nrideati"), survey, {}}},
        {QStringLiteral("zk740003"), {keys("nridepes,nrideati,nrideamo"), survey, {}}},
        {QStringLiteral("zk740004"), {keys("nridepes,nrideati,nrideamo,nrideexa"), survey, {}}},
        {QStringLiteral("zk740005"), {keys("nridepes,nrideati,nrideamo"), survey, {}}},
        {QStringLiteral("zk740009"),
         {keys("tpidemod,nrideser,nridedis,nrideaab,cdquactm"), {term("tpidemod", "1"), term("nrideser", ":pcampanha")},
          {term("tpidemod", "2"), term("nrideser", ":pcampanha")}}},
        {QStringLiteral("zk740010"), {keys("nridetra"), {}, treatment}},
        {QStringLiteral("zk740011"), {keys("nridetra,nrideatt"), {}, treatment}},
        {QStringLiteral("zk740012"), {keys("nridetra,nrideatt,nrideloc"), {}, treatment}},
        {QStringLiteral("zk740013"), {keys("nridetra,nrideatt,nrideloc"), {}, treatment}},
        // Registers the campaign leans on: every row.
        {QStringLiteral("zk740006"), {keys("cdauxsan"), {}, {}}},
        {QStringLiteral("zk740007"), {keys("nrideano,nridesep"), {}, {}}},
        {QStringLiteral("zk740008"), {keys("nridedis,nrideaab,cdquactm"), {}, {}}},
        {QStringLiteral("zk740020"), {keys("nridedep"), {}, {}}},
        {QStringLiteral("zk740030"), {keys("nridedis,nrideaab"), {}, {}}},
    };
    return rules;
}

QList<WhereTerm> termsOf(const TableRule &rule, ArchiveKind kind)
{
    return kind == ArchiveKind::Survey ? rule.surveyWhere : rule.treatmentWhere;
}

// The terms as a condition: "nridepes = :pcampanha".
QString whereText(const QList<WhereTerm> &terms)
{
    QStringList parts;
    for (const WhereTerm &t : terms)
        parts << t.column + QStringLiteral(" = ") + t.value;
    return parts.join(QStringLiteral(" and "));
}

QString whereOf(const TableRule &rule, ArchiveKind kind)
{
    return whereText(termsOf(rule, kind));
}

// Runs a statement whose only parameter is the campaign (or none).
QSqlQuery runWithCampaign(vetra::db::Database &db, const QString &sql, int campaign)
{
    const vetra::db::SqlStatement statement(sql);
    QVariantList values;
    for (int i = 0; i < statement.occurrences().size(); ++i)
        values << campaign;
    return db.run(statement, values);
}

qint64 countRows(vetra::db::Database &db, const QString &table, const QString &where, int campaign)
{
    QString sql = QStringLiteral("select count(*) from ") + table;
    if (!where.isEmpty())
        sql += QStringLiteral(" where ") + where;
    QSqlQuery q = runWithCampaign(db, sql, campaign);
    return q.next() ? q.value(0).toLongLong() : 0;
}

QString keyText(const QVariantList &row, const QList<int> &keyColumns)
{
    QStringList parts;
    for (int c : keyColumns)
        parts << row.at(c).toString().trimmed();
    return parts.join(QChar(0x1f));
}

// A foreign key of a table: its columns and the parent's columns they name, in key order.
struct ForeignKey
{
    QString parent;
    QStringList columns;
    QStringList parentColumns;
};

// Names from the engine's catalogue go into SQL text: only plain identifiers are accepted.
QString plainName(vetra::db::Database &db, const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(name).hasMatch())
        throw vetra::db::DbError::usage(db.alias(), QStringLiteral("Nome inesperado no esquema: %1").arg(name));
    return name;
}

// The foreign keys of table as the engine's catalogue declares them.
QList<ForeignKey> foreignKeys(vetra::db::Database &db, const QString &table)
{
    const bool postgres = db.engine() == vetra::db::Engine::Postgres;
    const vetra::db::SqlStatement statement(
        postgres ? QStringLiteral("select c.oid, p.relname, a.attname, pa.attname from pg_constraint c "
                                  "join pg_class p on p.oid = c.confrelid "
                                  "cross join lateral unnest(c.conkey, c.confkey) with ordinality as k(col, pcol, n) "
                                  "join pg_attribute a on a.attrelid = c.conrelid and a.attnum = k.col "
                                  "join pg_attribute pa on pa.attrelid = c.confrelid and pa.attnum = k.pcol "
                                  "where c.contype = 'f' and c.conrelid = to_regclass(:ptable) order by c.oid, k.n")
                 : QStringLiteral("select id, \"table\", \"from\", \"to\" from pragma_foreign_key_list(:ptable) order by id, seq"));
    QSqlQuery q = db.run(statement, {table});
    QList<ForeignKey> keys;
    QVariant current;
    while (q.next()) {
        if (keys.isEmpty() || q.value(0) != current) {
            current = q.value(0);
            keys << ForeignKey{plainName(db, q.value(1).toString()), {}, {}};
        }
        keys.last().columns << plainName(db, q.value(2).toString());
        // SQLite leaves "to" empty when the key names the parent's primary key.
        keys.last().parentColumns << (q.value(3).isNull() ? QString() : plainName(db, q.value(3).toString()));
    }
    for (ForeignKey &key : keys) {
        if (!key.parentColumns.contains(QString()))
            continue;
        QSqlQuery pk = db.run(vetra::db::SqlStatement(QStringLiteral("select name from pragma_table_info(:ptable) where pk > 0 order by pk")),
                              {key.parent});
        key.parentColumns.clear();
        while (pk.next())
            key.parentColumns << plainName(db, pk.value(0).toString());
        if (key.parentColumns.size() != key.columns.size())
            throw vetra::db::DbError::usage(db.alias(), QStringLiteral("Chave de %1 sem correspondente em %2.").arg(table, key.parent));
    }
    return keys;
}

// The rows of the last parent of chain (as t0) that the rows of table picked by `where` refer to,
// following the keys of chain (table -> its parent -> that one's parent ...), as a condition over
// t0: "exists (select 1 from <prefix><child> t1 where ...)". `where` is written over table's own
// columns; prefix qualifies production's tables where they are not the connection's own.
QString referencedRows(const QString &table, const QString &where, const QList<ForeignKey> &chain, const QString &prefix)
{
    const qsizetype n = chain.size();
    QString inner = where.isEmpty() ? QString() : QLatin1Char('(') + where + QLatin1Char(')');
    for (qsizetype level = n; level >= 1; --level) {
        const ForeignKey &key = chain.at(n - level);
        const QString childTable = level == n ? table : chain.at(n - level - 1).parent;
        const QString child = QStringLiteral("t%1").arg(level);
        const QString parent = QStringLiteral("t%1").arg(level - 1);
        QStringList terms;
        for (qsizetype i = 0; i < key.columns.size(); ++i)
            terms << child + QLatin1Char('.') + key.columns.at(i) + QStringLiteral(" = ") + parent + QLatin1Char('.') + key.parentColumns.at(i);
        if (!inner.isEmpty())
            terms << inner;
        inner = QStringLiteral("exists (select 1 from ") + prefix + childTable + QLatin1Char(' ') + child + QStringLiteral(" where ")
                + terms.join(QStringLiteral(" and ")) + QLatin1Char(')');
    }
    return inner;
}

// "a.k1 = b.k1 and a.k2 = b.k2": the rows of a and b whose keys match.
QString keysMatch(const QStringList &key, const QString &a, const QString &b)
{
    QStringList terms;
    for (const QString &k : key)
        terms << a + QLatin1Char('.') + k + QStringLiteral(" = ") + b + QLatin1Char('.') + k;
    return terms.join(QStringLiteral(" and "));
}

// SQLite, the keys of tables that refer to table (itself included) as the schema declares them:
// the child's columns and the columns of table they name.
struct ReferringKey
{
    QString child;
    QStringList columns;
    QStringList parentColumns;
};

QList<ReferringKey> referringKeys(vetra::db::Database &db, const QString &table)
{
    QSqlQuery q = db.run(vetra::db::SqlStatement(QStringLiteral(
                             "select m.name, f.id, f.\"from\", f.\"to\" from sqlite_master m "
                             "join pragma_foreign_key_list(m.name, 'main') f "
                             "where m.type = 'table' and lower(f.\"table\") = lower(:ptable) order by m.name, f.id, f.seq")),
                         {table});
    QList<ReferringKey> keys;
    QVariant current;
    while (q.next()) {
        const QVariant id = QVariant(q.value(0).toString() + QLatin1Char('#') + q.value(1).toString());
        if (keys.isEmpty() || id != current) {
            current = id;
            keys << ReferringKey{plainName(db, q.value(0).toString()), {}, {}};
        }
        keys.last().columns << plainName(db, q.value(2).toString());
        keys.last().parentColumns << (q.value(3).isNull() ? QString() : plainName(db, q.value(3).toString()));
    }
    q = QSqlQuery();
    for (ReferringKey &key : keys) {
        if (!key.parentColumns.contains(QString()))
            continue;
        // The key names table's primary key.
        QSqlQuery pk = db.run(vetra::db::SqlStatement(QStringLiteral("select name from pragma_table_info(:ptable, 'main') where pk > 0 order by pk")),
                              {table});
        key.parentColumns.clear();
        while (pk.next())
            key.parentColumns << plainName(db, pk.value(0).toString());
        if (key.parentColumns.size() != key.columns.size())
            throw vetra::db::DbError::usage(db.alias(), QStringLiteral("Chave de %1 sem correspondente em %2.").arg(key.child, table));
    }
    return keys;
}

// Whether rows of other tables may refer to the rows of table that terms pick, by the keys that
// refer to it. A row of a child refers to a row of table only when its key columns equal the
// row's; when every column of terms is among those the key names, such a child row has the term's
// value in the matching column, and the absence of any child row with those values proves that
// none refers to the rows. False only when that proof holds for every key (or none refers to
// table); true when a child row may refer to them, or the terms name a column no key names.
bool mayBeReferred(vetra::db::Database &db, const QString &table, const QList<WhereTerm> &terms, int campaign)
{
    for (const ReferringKey &key : referringKeys(db, table)) {
        QStringList probe;
        for (const WhereTerm &t : terms) {
            qsizetype at = -1;
            for (qsizetype i = 0; i < key.parentColumns.size() && at < 0; ++i) {
                if (key.parentColumns.at(i).compare(t.column, Qt::CaseInsensitive) == 0)
                    at = i;
            }
            if (at < 0)
                return true;
            probe << QStringLiteral("c.") + key.columns.at(at) + QStringLiteral(" = ") + t.value;
        }
        if (probe.isEmpty())
            return true;
        QSqlQuery found = runWithCampaign(db, QStringLiteral("select 1 from ") + key.child + QStringLiteral(" c where ")
                                                  + probe.join(QStringLiteral(" and ")) + QStringLiteral(" limit 1"),
                                          campaign);
        if (found.next())
            return true;
    }
    return false;
}

// The foreign keys of history's table, checked for the rows of source's table (prefix) that
// condition picks (over t0, the campaign as :pcampanha): every key that names no NULL column names
// a row of history's parent. The check the engine makes row by row on insert, made for the whole set
// at once (its distinct keys) by a step that turned the engine's off. Throws the engine's
// foreign-key failure (SQLite's code and text) naming the first key without its parent row.
void checkParentsPresent(vetra::db::Database &history, const QString &table, const QString &prefix, const QString &condition,
                         const QStringList &copiedColumns, int campaign)
{
    for (const ForeignKey &key : foreignKeys(history, table)) {
        // A column of the history's own, absent from production, was not written.
        bool written = true;
        for (const QString &c : key.columns)
            written = written && copiedColumns.contains(c, Qt::CaseInsensitive);
        if (!written)
            continue;
        QStringList selected;
        QStringList terms;
        QStringList match;
        if (!condition.isEmpty())
            terms << QLatin1Char('(') + condition + QLatin1Char(')');
        for (qsizetype i = 0; i < key.columns.size(); ++i) {
            selected << QStringLiteral("t0.%1 as k%2").arg(key.columns.at(i)).arg(i);
            terms << QStringLiteral("t0.") + key.columns.at(i) + QStringLiteral(" is not null");
            match << QStringLiteral("p.%1 = k.k%2").arg(key.parentColumns.at(i)).arg(i);
        }
        const QString sql = QStringLiteral("select 1 from (select distinct ") + selected.join(QLatin1Char(',')) + QStringLiteral(" from ")
                            + prefix + table + QStringLiteral(" t0 where ") + terms.join(QStringLiteral(" and "))
                            + QStringLiteral(") k where not exists (select 1 from main.") + key.parent + QStringLiteral(" p where ")
                            + match.join(QStringLiteral(" and ")) + QStringLiteral(") limit 1");
        QSqlQuery missing = runWithCampaign(history, sql, campaign);
        if (missing.next())
            throw vetra::db::DbError(history.alias(), QStringLiteral("787"), QStringLiteral("FOREIGN KEY constraint failed"), sql);
    }
}

// Prepares and runs a positional statement on db with values bound in order.
QSqlQuery execPositional(vetra::db::Database &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery q(db.connection());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw db.failure(q.lastError(), sql);
    for (const QVariant &v : values)
        q.addBindValue(vetra::db::FieldValue::forBinding(v, db.engine()));
    if (!q.exec())
        throw db.failure(q, sql);
    return q;
}

} // namespace

const QList<ArchiveStep> &LarvalArchiving::steps(ArchiveKind kind)
{
    const auto c = [](int n, const char *t) { return ArchiveStep{n, QString::fromLatin1(t), true}; };
    const auto d = [](int n, const char *t) { return ArchiveStep{n, QString::fromLatin1(t), false}; };
    static const QList<ArchiveStep> survey{c(1, "ZK740001"),  c(2, "ZK740007"),  c(3, "ZK740030"),  c(4, "ZK740002"),
                                           c(5, "ZK740003"),  c(6, "ZK740020"),  c(7, "ZK740004"),  c(8, "ZK740005"),
                                           c(9, "ZK740006"),  c(10, "ZK740008"), c(11, "ZK740009"), d(12, "ZK740009"),
                                           d(13, "ZK740005"), d(14, "ZK740004"), d(15, "ZK740003"), d(16, "ZK740002")};
    static const QList<ArchiveStep> treatment{c(1, "ZK740010"), c(2, "ZK740011"), c(3, "ZK740012"), c(4, "ZK740013"),
                                              c(5, "ZK740009"), d(6, "ZK740009"), d(7, "ZK740013"), d(8, "ZK740012"),
                                              d(9, "ZK740011"), d(10, "ZK740010")};
    return kind == ArchiveKind::Survey ? survey : treatment;
}

QString LarvalArchiving::failureMessage(ArchiveKind kind, int step)
{
    const QList<ArchiveStep> &all = steps(kind);
    if (step < 1 || step > all.size())
        return {};
    const ArchiveStep &s = all.at(step - 1);
    return (s.copy ? QStringLiteral("Erro Inserindo Registros na Tabela ") : QStringLiteral("Erro Excluindo Registros na Tabela "))
        + s.table;
}

LarvalArchiving::LarvalArchiving(vetra::db::Database &production, vetra::db::Database &history)
    : m_production(production)
    , m_history(history)
{
    // A session moved to the history database reaches it through the production alias too: the
    // copies would find every row in place and the deletes would empty the history itself.
    const vetra::db::ConnectionParams &a = production.params();
    const vetra::db::ConnectionParams &b = history.params();
    const bool same = a.engine == b.engine
                      && (a.engine == vetra::db::Engine::Sqlite
                              ? QFileInfo(a.database).absoluteFilePath() == QFileInfo(b.database).absoluteFilePath()
                              : a.database == b.database && a.host == b.host && a.port == b.port);
    if (same)
        throw vetra::db::DbError::usage(history.alias(),
                                        QStringLiteral("O Banco de Dados de Pesquisa é o próprio Banco de Dados de Processamento."));
}

QString LarvalArchiving::runStep(ArchiveKind kind, int campaign, int step, const std::function<void(qint64)> &rows)
{
    m_lastFailure.clear();
    const QList<ArchiveStep> &all = steps(kind);
    if (step < 1 || step > all.size()) {
        m_lastFailure = QStringLiteral("Passo %1 inexistente.").arg(step);
        return QStringLiteral("N");
    }
    const ArchiveStep &s = all.at(step - 1);
    const QString table = s.table.toLower();
    m_writing = table;
    try {
        return s.copy ? copyStep(kind, step, campaign, rows) : deleteStep(table, kind, campaign);
    } catch (const vetra::db::DbError &e) {
        // The step's transaction is rolled back by now: it did nothing.
        m_lastFailure = QStringLiteral("Tabela %1: %2").arg(m_writing.toUpper(), e.message());
        return QStringLiteral("N");
    }
}

QString LarvalArchiving::copyStep(ArchiveKind kind, int step, int campaign, const std::function<void(qint64)> &rows)
{
    const QList<ArchiveStep> &all = steps(kind);
    const QString table = all.at(step - 1).table.toLower();
    const TableRule &rule = tableRules().value(table);
    const QString where = whereOf(rule, kind);
    // The tables the run copied before this step: what this step's rows refer to there is
    // in the history database already (their rows carry the campaign's key, or are all of them).
    QSet<QString> copiedBefore;
    for (int i = 0; i < step - 1; ++i) {
        if (all.at(i).copy)
            copiedBefore.insert(all.at(i).table.toLower());
    }

    // The road the rows take (see the header). The attachment comes before the step's
    // transaction, as SQLite refuses ATTACH inside one, and goes after the transaction ends.
    std::optional<vetra::db::SqliteSourceAttachment> attachment;
    if (m_production.engine() == vetra::db::Engine::Sqlite && m_history.engine() == vetra::db::Engine::Sqlite)
        attachment.emplace(m_history, m_production, kProductionSchema);
    if (attachment && attachment->attached())
        m_road = Road::Attached;
    else if (vetra::db::canCopyPostgresRows(m_production, m_history))
        m_road = Road::Streamed;
    else
        m_road = Road::Blocks;
    // Production's tables as the statements of the history connection name them.
    const QString source = m_road == Road::Attached ? attachment->prefix() : QString();
    // On that road the engine's foreign keys stay off for the step and each copy checks its rows'
    // parents itself, by their distinct keys (checkParentsPresent): the engine would look each
    // row's parent up on its own. Off before the transaction, on again after it.
    std::optional<vetra::db::SqliteForeignKeysOff> keysOff;
    if (m_road == Road::Attached)
        keysOff.emplace(m_history);
    m_checkParents = keysOff && keysOff->active();

    vetra::db::Transaction tx(m_history);
    // What the step's rows refer to goes first, each parent after its own parents: rows of
    // table -> parent -> ... along chain; path holds the chain's tables.
    std::function<void(const QList<ForeignKey> &, const QStringList &)> copyReferenced =
        [&](const QList<ForeignKey> &chain, const QStringList &path) {
            const QString head = chain.isEmpty() ? table : chain.last().parent;
            for (const ForeignKey &key : foreignKeys(m_production, head)) {
                const QString parent = key.parent.toLower();
                // A key back into the chain (a table referring to itself) has its rows there.
                if (path.contains(parent) || copiedBefore.contains(parent))
                    continue;
                QList<ForeignKey> longer = chain;
                longer << key;
                copyReferenced(longer, path + QStringList{parent});
                m_writing = key.parent;
                copyRows(key.parent, key.parentColumns, referencedRows(table, where, longer, source), campaign, true, {});
            }
        };
    copyReferenced({}, {table});

    m_writing = table;
    // Nothing of the campaign in the history yet (the usual first run): no row can clash.
    const bool mayClash = countRows(m_history, table, where, campaign) > 0;
    copyRows(table, rule.key, where, campaign, mayClash, rows);
    tx.commit();
    return QStringLiteral("S");
}

void LarvalArchiving::copyRows(const QString &table, const QStringList &key, const QString &condition, int campaign,
                               bool mayClash, const std::function<void(qint64)> &rows)
{
    QStringList columns;
    for (const auto &[column, type] : LarvalExport::tableColumns(m_production, table))
        columns << plainName(m_production, column);
    QList<int> keyColumns;
    for (const QString &k : key) {
        int index = -1;
        for (int c = 0; c < columns.size() && index < 0; ++c) {
            if (columns.at(c).compare(k, Qt::CaseInsensitive) == 0)
                index = c;
        }
        if (index < 0)
            throw vetra::db::DbError::usage(m_production.alias(), QStringLiteral("Coluna %1 ausente em %2.").arg(k, table));
        keyColumns << index;
    }

    QStringList selected;
    for (const QString &c : columns)
        selected << QStringLiteral("t0.") + c;
    const QString columnList = columns.join(QLatin1Char(','));

    if (m_road == Road::Attached) {
        // One statement: the rows go from the attached production file into the history's own
        // table without leaving the engine.
        QStringList terms;
        if (!condition.isEmpty())
            terms << QLatin1Char('(') + condition + QLatin1Char(')');
        if (mayClash)
            terms << QStringLiteral("not exists (select 1 from main.") + table + QStringLiteral(" h where ")
                         + keysMatch(key, QStringLiteral("h"), QStringLiteral("t0")) + QLatin1Char(')');
        QString sql = QStringLiteral("insert into main.") + table + QStringLiteral(" (") + columnList + QStringLiteral(") select ")
                      + selected.join(QLatin1Char(',')) + QStringLiteral(" from ") + kProductionSchema + QLatin1Char('.') + table
                      + QStringLiteral(" t0");
        if (!terms.isEmpty())
            sql += QStringLiteral(" where ") + terms.join(QStringLiteral(" and "));
        QSqlQuery insert = runWithCampaign(m_history, sql, campaign);
        const qint64 inserted = insert.numRowsAffected();
        insert = QSqlQuery();
        if (m_checkParents)
            checkParentsPresent(m_history, table, kProductionSchema + QLatin1Char('.'), condition, columns, campaign);
        if (rows)
            rows(inserted);
        return;
    }

    if (m_road == Road::Streamed) {
        // COPY out of production streamed into COPY into the history. The campaign is a number,
        // written into the text: COPY takes no parameters.
        QString select = QStringLiteral("select ") + selected.join(QLatin1Char(',')) + QStringLiteral(" from ") + table + QStringLiteral(" t0");
        if (!condition.isEmpty())
            select += QStringLiteral(" where ") + QString(condition).replace(QStringLiteral(":pcampanha"), QString::number(campaign));
        if (!mayClash) {
            vetra::db::copyPostgresRows(m_production, select, m_history, table, columns, rows);
            return;
        }
        // Rows of the history may clash: they go through a table of the transaction's own, and
        // from there only those whose key the history lacks.
        const QString staging = QStringLiteral("expurgo_lote");
        m_history.execDirect(QStringLiteral("create temporary table ") + staging + QStringLiteral(" on commit drop as select ") + columnList
                             + QStringLiteral(" from ") + table + QStringLiteral(" with no data"));
        vetra::db::copyPostgresRows(m_production, select, m_history, staging, columns, rows);
        QStringList fromStaging;
        for (const QString &c : columns)
            fromStaging << QStringLiteral("s.") + c;
        m_history.execDirect(QStringLiteral("insert into ") + table + QStringLiteral(" (") + columnList + QStringLiteral(") select ")
                             + fromStaging.join(QLatin1Char(',')) + QStringLiteral(" from ") + staging
                             + QStringLiteral(" s where not exists (select 1 from ") + table + QStringLiteral(" h where ")
                             + keysMatch(key, QStringLiteral("h"), QStringLiteral("s")) + QLatin1Char(')'));
        m_history.execDirect(QStringLiteral("drop table ") + staging);
        return;
    }

    // Blocks: the rows read from production and written into the history through the program.
    QString from = QStringLiteral(" from ") + table + QStringLiteral(" t0");
    if (!condition.isEmpty())
        from += QStringLiteral(" where ") + condition;
    const QString select = QStringLiteral("select ") + selected.join(QLatin1Char(',')) + from;
    QSqlQuery source = runWithCampaign(m_production, select, campaign);

    const QString rowMarks = QLatin1Char('(') + QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
    QStringList keyTerms;
    for (const QString &k : key)
        keyTerms << k + QStringLiteral(" = ?");
    const QString keyMatch = QLatin1Char('(') + keyTerms.join(QStringLiteral(" and ")) + QLatin1Char(')');

    qint64 moved = 0;
    std::map<int, QSqlQuery> inserts;
    QList<QVariantList> block;
    block.reserve(kBlock);
    const auto flush = [&] {
        if (block.isEmpty())
            return;
        QSet<QString> present;
        if (mayClash) {
            QStringList terms;
            QVariantList keys;
            for (const QVariantList &row : block) {
                terms << keyMatch;
                for (int c : keyColumns)
                    keys << row.at(c);
            }
            QSqlQuery found = execPositional(m_history, QStringLiteral("select ") + key.join(QLatin1Char(','))
                                                            + QStringLiteral(" from ") + table + QStringLiteral(" where ")
                                                            + terms.join(QStringLiteral(" or ")),
                                             keys);
            QList<int> order;
            for (int i = 0; i < key.size(); ++i)
                order << i;
            while (found.next()) {
                QVariantList values;
                for (int i = 0; i < key.size(); ++i)
                    values << found.value(i);
                present.insert(keyText(values, order));
            }
        }
        QVariantList values;
        int count = 0;
        for (const QVariantList &row : block) {
            if (mayClash && present.contains(keyText(row, keyColumns)))
                continue;
            values << row;
            ++count;
        }
        if (count > 0) {
            // A statement per block size, prepared once: most blocks are full ones.
            auto prepared = inserts.find(count);
            if (prepared == inserts.end()) {
                const QString sql = QStringLiteral("insert into ") + table + QStringLiteral(" (") + columns.join(QLatin1Char(','))
                                    + QStringLiteral(") values ") + QStringList(count, rowMarks).join(QLatin1Char(','));
                QSqlQuery q(m_history.connection());
                if (!q.prepare(sql))
                    throw m_history.failure(q.lastError(), sql);
                prepared = inserts.emplace(count, std::move(q)).first;
            }
            QSqlQuery &insert = prepared->second;
            for (int i = 0; i < values.size(); ++i)
                insert.bindValue(i, vetra::db::FieldValue::forBinding(values.at(i), m_history.engine()));
            if (!insert.exec())
                throw m_history.failure(insert, insert.lastQuery());
        }
        moved += block.size();
        block.clear();
        if (rows)
            rows(moved);
    };

    while (source.next()) {
        QVariantList row;
        row.reserve(columns.size());
        for (int c = 0; c < columns.size(); ++c)
            row << source.value(c);
        block << row;
        if (block.size() == kBlock)
            flush();
    }
    // next() also ends on a failed fetch: that must not pass for the end of the table.
    if (source.lastError().isValid())
        throw m_production.failure(source, select);
    flush();
}

QString LarvalArchiving::deleteStep(const QString &table, ArchiveKind kind, int campaign)
{
    const TableRule &rule = tableRules().value(table);
    const QString where = whereOf(rule, kind);
    // The step's delete, inside the transaction tx holds on production.
    const auto deleteRows = [&](vetra::db::Transaction &tx) {
        const qint64 inProduction = countRows(m_production, table, where, campaign);
        const qint64 inHistory = countRows(m_history, table, where, campaign);
        if (inHistory < inProduction) {
            m_lastFailure = QStringLiteral("Tabela %1: %2 registros no Banco de Dados de Processamento, %3 no Banco de Dados de Pesquisa.")
                                .arg(table.toUpper())
                                .arg(inProduction)
                                .arg(inHistory);
            return QStringLiteral("N");
        }
        runWithCampaign(m_production, QStringLiteral("delete from ") + table + QStringLiteral(" where ") + where, campaign);
        tx.commit();
        return QStringLiteral("S");
    };
    // SQLite: when no row of another table may refer to the rows deleted (mayBeReferred, judged
    // under the step's write lock, so none can come meanwhile), the engine's foreign keys have
    // nothing to refuse nor to cascade, and the delete runs with them off: they would look each
    // row's children up, and take the rows out in two passes. Otherwise they judge it as always.
    if (m_production.engine() == vetra::db::Engine::Sqlite) {
        const vetra::db::SqliteForeignKeysOff keysOff(m_production);
        if (keysOff.active()) {
            vetra::db::Transaction tx(m_production);
            if (!mayBeReferred(m_production, table, termsOf(rule, kind), campaign))
                return deleteRows(tx);
        }
    }
    vetra::db::Transaction tx(m_production);
    return deleteRows(tx);
}

QStringList LarvalArchiving::surveyColumns()
{
    return {QStringLiteral("nridepes"), QStringLiteral("dsidepes"), QStringLiteral("tpidepes"),
            QStringLiteral("peamopes"), QStringLiteral("dtinipes"), QStringLiteral("dtfimpes")};
}

LarvalArchiving::SurveyRemoval LarvalArchiving::removeSurvey(vetra::db::Database &production, int nridepes,
                                                             const vetra::db::AsRead &asRead)
{
    vetra::db::Transaction tx(production);
    if (countRows(production, QStringLiteral("zk740010"), QStringLiteral("nridepes = :pcampanha"), nridepes) > 0)
        return SurveyRemoval::StillReferenced;
    // What the survey's own steps delete (its children go with the bulletins).
    const TableRule &bulletins = tableRules().value(QStringLiteral("zk740002"));
    const TableRule &blocks = tableRules().value(QStringLiteral("zk740009"));
    if (countRows(production, QStringLiteral("zk740002"), whereText(bulletins.surveyWhere), nridepes) > 0
        || countRows(production, QStringLiteral("zk740009"), whereText(blocks.surveyWhere), nridepes) > 0)
        return SurveyRemoval::BulletinsInProduction;
    // Deleted as it was listed: a row changed or removed since by another user is refused whole,
    // and the transaction ends with nothing done here.
    vetra::db::Query removal(production);
    removal.setSql(QStringLiteral("delete from zk740001 where nridepes = :pcampanha"));
    removal.bind(QStringLiteral("pcampanha"), nridepes);
    asRead.exec(removal);
    tx.commit();
    return SurveyRemoval::Removed;
}

bool isForeignKeyViolation(const vetra::db::DbError &error)
{
    return error.nativeCode() == QLatin1String("787") || error.nativeCode() == QLatin1String("23503");
}

ArchiveLock::ArchiveLock(vetra::db::Database &production, ArchiveKind kind, int campaign)
    : m_db(production)
    , m_scope(QStringLiteral("%1:%2").arg(kind == ArchiveKind::Survey ? QStringLiteral("pesquisa") : QStringLiteral("tratamento")).arg(campaign))
{
    if (production.engine() == vetra::db::Engine::Postgres) {
        const vetra::db::SqlStatement lock(
            QStringLiteral("select pg_try_advisory_lock(hashtext(:pname), hashtext(:pscope))"));
        QSqlQuery q = production.run(lock, {QStringLiteral("larval_archiving"), m_scope});
        m_acquired = q.next() && q.value(0).toBool();
        return;
    }
    const QFileInfo file(production.params().database);
    const QString folder = file.isAbsolute() ? file.absolutePath() : QDir::tempPath();
    m_file = std::make_unique<QLockFile>(QDir(folder).filePath(QStringLiteral(".expurgo-") + QString(m_scope).replace(QLatin1Char(':'), QLatin1Char('-')) + QStringLiteral(".lock")));
    // Only a dead holder makes a lock stale: a run may take longer than any fixed time.
    m_file->setStaleLockTime(0);
    m_acquired = m_file->tryLock(0);
}

ArchiveLock::~ArchiveLock() noexcept(false)
{
    if (!m_acquired)
        return;
    if (m_file) {
        m_file->unlock();
        return;
    }
    try {
        const vetra::db::SqlStatement unlock(QStringLiteral("select pg_advisory_unlock(hashtext(:pname), hashtext(:pscope))"));
        m_db.run(unlock, {QStringLiteral("larval_archiving"), m_scope});
    } catch (const vetra::db::DbError &e) {
        // A connection that is gone took its session lock with it.
        if (!e.isConnectionLost() && std::uncaught_exceptions() == 0)
            throw;
    }
}

void setCampaignRows(db::Query &q, ArchiveKind kind, CampaignOrder order)
{
    if (kind == ArchiveKind::Treatment)
        q.setSql(QStringLiteral("select * from zk740010"));
    else if (order == CampaignOrder::ByNumber)
        q.setSql(QStringLiteral("select * from zk740001 order by nridepes"));
    else
        q.setSql(QStringLiteral("select * from zk740001"));
}

} // namespace vetra::larval
