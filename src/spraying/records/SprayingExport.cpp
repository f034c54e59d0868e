/*
 * Copies one whole spraying table into a dBase file. The constructor reads the table's columns
 * from the engine's catalogue and maps each one to a dBase field with columnFor. write then
 * selects every row, matches each catalogue column to its position in the result by name, and
 * hands rows and columns to streamToDbf. rowCount runs a separate count, so it can differ from the
 * rows written if the table changes in between.
 */
#include "spraying/records/SprayingExport.h"

#include "framework/DbfStream.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/SqlStatement.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

using vetra::files::DbfField;

namespace vetra::spraying {

QString sprayingTableName(SprayingTable table)
{
    switch (table) {
    case SprayingTable::Bulletins: return QStringLiteral("zk740051");
    case SprayingTable::Houses: return QStringLiteral("zk740052");
    case SprayingTable::Categories: return QStringLiteral("Borrifacao_Categoria");
    }
    // Reached only for a value outside the enum's members.
    return {};
}

QString sprayingExportPath(const QString &chosen)
{
    // The test ignores case: "out.DBF" is kept as it is, and "out" becomes "out.dbf".
    if (chosen.endsWith(QStringLiteral(".dbf"), Qt::CaseInsensitive))
        return chosen;
    return chosen + QStringLiteral(".dbf");
}

ExportColumn SprayingExport::columnFor(const QString &column, const QString &declaredType)
{
    ExportColumn c{column, {}, false};
    c.field = DbfField::forColumn(column, declaredType, &c.dateTime);
    return c;
}

SprayingExport::SprayingExport(vetra::db::Database &db, SprayingTable table)
    : m_db(db)
    , m_table(table)
{
    vetra::db::Query q(db);
    // Both catalogue queries give the name and the declared type in table order, which becomes the
    // field order of the file. PostgreSQL skips system columns (attnum <= 0) and dropped ones.
    if (db.engine() == vetra::db::Engine::Postgres) {
        q.add(QStringLiteral("select a.attname, format_type(a.atttypid, a.atttypmod)"));
        q.add(QStringLiteral("from pg_attribute a"));
        q.add(QStringLiteral("where a.attrelid = to_regclass(:ptable) and a.attnum > 0 and not a.attisdropped"));
        q.add(QStringLiteral("order by a.attnum"));
    } else {
        q.add(QStringLiteral("select name, type from pragma_table_info(:ptable) order by cid"));
    }
    q.bind(QStringLiteral("ptable"), sprayingTableName(table));
    q.open();
    for (int r = 0; r < q.recordCount(); ++r)
        m_columns << columnFor(q.value(r, 0).toString(), q.value(r, 1).toString());
    if (m_columns.isEmpty())
        throw vetra::db::DbError::usage(db.alias(), QStringLiteral("A tabela %1 não existe.").arg(sprayingTableName(table)));
}

QList<DbfField> SprayingExport::fields() const
{
    QList<DbfField> list;
    for (const ExportColumn &c : m_columns)
        list << c.field;
    return list;
}

qint64 SprayingExport::rowCount() const
{
    const vetra::db::SqlStatement count(QStringLiteral("select count(*) from ") + sprayingTableName(m_table));
    QSqlQuery q = m_db.run(count, {});
    // A result with no row to fetch reads as 0.
    return q.next() ? q.value(0).toLongLong() : 0;
}

qint64 SprayingExport::write(const QString &path, const std::function<void(qint64)> &progress) const
{
    const vetra::db::SqlStatement select(QStringLiteral("select * from ") + sprayingTableName(m_table));
    // Forward only: the engines hand the rows over as they are read, none kept behind.
    QSqlQuery rows = m_db.run(select, {});
    const QSqlRecord record = rows.record();
    QList<vetra::framework::DbfStreamColumn> stream;
    for (const ExportColumn &c : m_columns) {
        const int index = record.indexOf(c.column);
        // A catalogue column that is absent from the select's result stops the copy before any row
        // is streamed. This happens, for example, when the table changed after the constructor
        // ran.
        if (index < 0)
            throw vetra::db::DbError::usage(m_db.alias(), QStringLiteral("A coluna %1 não foi lida.").arg(c.column),
                                            select.text());
        stream.append({index, c.field, c.dateTime});
    }
    return vetra::framework::streamToDbf(m_db, rows, select.text(), stream, path, progress);
}

} // namespace vetra::spraying
