/*
 * Copies a query result into a dBase file one row at a time. The way each column is written
 * (plain, date or date-time as text) is worked out once before the loop, so each row only looks it
 * up. Only the current row's values are held in memory.
 */
#include "framework/DbfStream.h"

#include "platform/db/Database.h"
#include "platform/db/FieldValue.h"
#include "platform/files/DbfWriter.h"

#include <QSqlError>
#include <QSqlQuery>
#include <vector>

namespace vetra::framework {

qint64 streamToDbf(vetra::db::Database &db, QSqlQuery &rows, const QString &statement,
                   const QList<DbfStreamColumn> &columns, const QString &path,
                   const std::function<void(qint64)> &progress)
{
    constexpr qint64 progressStep = 1000;
    using vetra::db::ColumnKind;
    using vetra::db::FieldValue;
    QList<vetra::files::DbfField> fields;
    std::vector<ColumnKind> kinds;
    for (const DbfStreamColumn &c : columns) {
        fields << c.field;
        // The dateTime flag wins over the field type: a D field marked dateTime is still written
        // as text.
        kinds.push_back(c.dateTime                                            ? ColumnKind::DateTime
                        : c.field.type == vetra::files::DbfField::Type::Date ? ColumnKind::Date
                                                                              : ColumnKind::Plain);
    }
    vetra::files::DbfWriter out(path, fields, vetra::files::DbfWriter::Option::Export);
    QVariantList values;
    values.reserve(columns.size());
    while (rows.next()) {
        // The one list is cleared and reused, so only its first reserve allocates.
        values.clear();
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const QVariant v = rows.value(columns.at(i).source);
            const ColumnKind kind = kinds[size_t(i)];
            if (kind == ColumnKind::Plain)
                values << v;
            else if (kind == ColumnKind::Date)
                values << FieldValue::normalized(v, kind);
            else
                values << (FieldValue::isNull(v) ? QVariant() : QVariant(FieldValue::toText(FieldValue::normalized(v, kind))));
        }
        out.appendRow(values);
        // Reports at 1000, 2000 and so on; the last partial count comes after the loop.
        if (progress && out.rowCount() % progressStep == 0)
            progress(out.rowCount());
    }
    // next() also ends on a failed fetch: that must not pass for the end of the table.
    if (rows.lastError().isValid())
        throw db.failure(rows, statement);
    // Closed only once the fetch error has been checked, so a failed fetch never finishes the
    // file.
    out.close();
    if (progress)
        progress(out.rowCount());
    return out.rowCount();
}

} // namespace vetra::framework
