#include "spraying/records/SprayingExport.h"

#include "platform/db/Database.h"
#include "platform/db/FieldValue.h"
#include "platform/db/Query.h"
#include "platform/db/SqlStatement.h"
#include "platform/files/DbfWriter.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <vector>

using vetra::files::DbfField;

namespace vetra::spraying {

namespace {

constexpr qint64 kProgressStep = 1000;
} // namespace

QString sprayingTableName(SprayingTable table)
{
    switch (table) {
    case SprayingTable::Bulletins: return QStringLiteral("zk740051");
    case SprayingTable::Houses: return QStringLiteral("zk740052");
    case SprayingTable::Categories: return QStringLiteral("Borrifacao_Categoria");
    }
    return {};
}

QString sprayingExportPath(const QString &chosen)
{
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
    return q.next() ? q.value(0).toLongLong() : 0;
}

qint64 SprayingExport::write(const QString &path, const std::function<void(qint64)> &progress) const
{
    const vetra::db::SqlStatement select(QStringLiteral("select * from ") + sprayingTableName(m_table));
    // Forward only: the engines hand the rows over as they are read, none kept behind.
    QSqlQuery rows = m_db.run(select, {});
    const QSqlRecord record = rows.record();
    std::vector<int> source;
    std::vector<vetra::db::ColumnKind> kinds;
    for (const ExportColumn &c : m_columns) {
        const int index = record.indexOf(c.column);
        if (index < 0)
            throw vetra::db::DbError::usage(m_db.alias(), QStringLiteral("A coluna %1 não foi lida.").arg(c.column),
                                            select.text());
        source.push_back(index);
        kinds.push_back(c.dateTime                                       ? vetra::db::ColumnKind::DateTime
                        : c.field.type == DbfField::Type::Date           ? vetra::db::ColumnKind::Date
                                                                         : vetra::db::ColumnKind::Plain);
    }

    vetra::files::DbfWriter out(path, fields(), vetra::files::DbfWriter::Option::Export);
    QVariantList values;
    values.reserve(m_columns.size());
    while (rows.next()) {
        values.clear();
        for (size_t i = 0; i < source.size(); ++i) {
            const QVariant v = rows.value(source[i]);
            switch (kinds[i]) {
            case vetra::db::ColumnKind::Plain:
                values << v;
                break;
            case vetra::db::ColumnKind::Date:
                values << vetra::db::FieldValue::normalized(v, kinds[i]);
                break;
            case vetra::db::ColumnKind::DateTime:
                values << (vetra::db::FieldValue::isNull(v)
                               ? QVariant()
                               : QVariant(vetra::db::FieldValue::toText(vetra::db::FieldValue::normalized(v, kinds[i]))));
                break;
            }
        }
        out.appendRow(values);
        if (progress && out.rowCount() % kProgressStep == 0)
            progress(out.rowCount());
    }
    // next() also ends on a failed fetch: that must not pass for the end of the table.
    if (rows.lastError().isValid())
        throw m_db.failure(rows, select.text());
    out.close();
    if (progress)
        progress(out.rowCount());
    return out.rowCount();
}

} // namespace vetra::spraying
