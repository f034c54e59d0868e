/*
 * Builds the "as read" part of an update or delete. Two parallel lists hold column names and their
 * values, filled from a query row or a kept list. They become SQL appended to a Query with its
 * parameters bound, which is then run and checked for a touched row. Columns keep the order they
 * were added in, and lookups by name ignore case.
 */
#include "platform/db/AsRead.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/FieldValue.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QDateTime>

namespace vetra::db {

AsRead &AsRead::add(const QString &column, const QVariant &value)
{
    m_columns << column;
    m_values << value;
    return *this;
}

AsRead AsRead::fromRow(const Query &q, int row, const QStringList &columns)
{
    AsRead r;
    for (const QString &c : columns) {
        // Each column is found by name in q; a missing one throws a usage error instead of being
        // left out of the comparison.
        const int index = q.fieldIndex(c);
        if (index < 0)
            throw DbError::usage(q.database().alias(), QStringLiteral("Campo não encontrado: ") + c, q.sql());
        r.add(c, q.storedValue(row, index));
    }
    return r;
}

AsRead AsRead::fromCurrentRow(const Query &q, const QStringList &columns)
{
    // A row below 0 means nothing has been read yet.
    if (q.row() < 0)
        throw DbError::usage(q.database().alias(), QStringLiteral("Não há registro lido."), q.sql());
    return fromRow(q, q.row(), columns);
}

AsRead AsRead::fromValues(const Query &q, const QVariantList &values, const QStringList &columns)
{
    AsRead r;
    for (const QString &c : columns) {
        const int index = q.fieldIndex(c);
        // An index past the list's end counts as missing, so a short kept row throws rather than
        // being read out of range.
        if (index < 0 || index >= values.size())
            throw DbError::usage(q.database().alias(), QStringLiteral("Campo não encontrado: ") + c, q.sql());
        r.add(c, values.at(index));
    }
    return r;
}

// The result keeps this snapshot's order, not the order of columns; names not held here are
// skipped without error.
AsRead AsRead::only(const QStringList &columns) const
{
    AsRead r;
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        if (columns.contains(m_columns.at(i), Qt::CaseInsensitive))
            r.add(m_columns.at(i), m_values.at(i));
    }
    return r;
}

// The first match wins, so a column added twice answers its first value; an unknown column gives a
// null QVariant.
QVariant AsRead::value(const QString &column) const
{
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).compare(column, Qt::CaseInsensitive) == 0)
            return m_values.at(i);
    }
    return {};
}

QString AsRead::condition(Engine engine, const QString &prefix) const
{
    QString text;
    int n = 0;
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        const QString &c = m_columns.at(i);
        const QVariant &v = m_values.at(i);
        if (FieldValue::bindsNull(v)) {
            text += QStringLiteral(" and ") + c + QStringLiteral(" is null");
            continue;
        }
        // n counts only non-null columns, so numbers follow values(): with a null, then b and c, b
        // gets :pAsRead0 and c gets :pAsRead1.
        const QString param = QLatin1Char(':') + prefix + QString::number(n++);
        if (v.metaType().id() == QMetaType::QDateTime) {
            // A date-time is bound in whole seconds. SQLite keeps it as text in more than one
            // shape (a midnight as the date alone, a fraction); PostgreSQL keeps microseconds.
            if (engine == Engine::Sqlite)
                text += QStringLiteral(" and datetime(") + c + QStringLiteral(") = datetime(") + param + QLatin1Char(')');
            else
                text += QStringLiteral(" and date_trunc('second', ") + c + QStringLiteral(") = ") + param;
        } else {
            text += QStringLiteral(" and ") + c + QStringLiteral(" = ") + param;
        }
    }
    return text;
}

QVariantList AsRead::values() const
{
    QVariantList list;
    // Drops exactly the values condition() wrote as "is null", keeping both lists in step.
    for (const QVariant &v : m_values) {
        if (!FieldValue::bindsNull(v))
            list << v;
    }
    return list;
}

void AsRead::addTo(Query &q) const
{
    if (isEmpty())
        return;
    // The condition and the bindings share this prefix, so the i-th bound value fills the i-th
    // parameter.
    const QString prefix = QStringLiteral("pAsRead");
    q.add(condition(q.database().engine(), prefix));
    const QVariantList bound = values();
    for (int i = 0; i < bound.size(); ++i)
        q.bind(prefix + QString::number(i), bound.at(i));
}

qint64 AsRead::exec(Query &q) const
{
    addTo(q);
    const qint64 rows = q.exec();
    check(rows, q);
    return rows;
}

void AsRead::check(qint64 rows, const Query &q)
{
    // No row touched means the row was changed or deleted since it was read.
    if (rows == 0)
        throw DbError::rowChanged(q.database().alias(), q.sql());
}

} // namespace vetra::db
