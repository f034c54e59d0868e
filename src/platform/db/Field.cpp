/*
 * Reads and writes one column of a Query's current row. Each typed reader first asks stored() for
 * the browsed row in the query's cache. For the common pairs of tag and column kind, it converts
 * the cell directly. Every other case, and any read while editing or with no row, goes through
 * asVariant() and the matching FieldValue conversion, so both paths give the same value. Writes
 * always go to the query's setCurrentValue().
 */
#include "platform/db/Field.h"

#include "platform/db/Query.h"

namespace vetra::db {

// The readers below give exactly FieldValue::toX(asVariant()); for the common cases they read the
// cached cell directly instead of building a QVariant (and, for dates kept as text, a QString).

using Tag = RowStore::Tag;

// Returns null unless the query is browsing a valid row and the column exists. The current
// position is mapped through m_order to the row's place in the store.
const RowStore *Field::stored(int *row, ColumnKind *kind) const
{
    const Query &q = *m_query;
    if (q.m_state != Query::State::Browse || q.m_row < 0 || m_index >= q.m_cols)
        return nullptr;
    *row = q.m_order[size_t(q.m_row)];
    *kind = q.m_kinds[size_t(m_index)];
    return &q.m_store;
}

QString Field::name() const
{
    return m_query->m_names.at(m_index);
}

QVariant Field::asVariant() const
{
    return m_query->currentValue(m_index);
}

// Only Plain text and integers are taken directly. Doubles and dates need toText's comma and
// dd/MM/yyyy formats, so they take the general path.
QString Field::asString() const
{
    int row = 0;
    ColumnKind kind = ColumnKind::Plain;
    if (const RowStore *s = stored(&row, &kind)) {
        const Tag tag = s->tag(row, m_index);
        if (tag == Tag::Null)
            return {};
        if (kind == ColumnKind::Plain && tag == Tag::Text)
            return QString::fromUtf8(s->utf8(row, m_index));
        if (kind == ColumnKind::Plain && (tag == Tag::Int || tag == Tag::LongLong))
            return QString::number(s->integer(row, m_index));
    }
    return FieldValue::toText(asVariant());
}

// The 64-bit value is narrowed by a plain cast.
int Field::asInt() const
{
    return int(asInt64());
}

// A double cell truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
qint64 Field::asInt64() const
{
    int row = 0;
    ColumnKind kind = ColumnKind::Plain;
    if (const RowStore *s = stored(&row, &kind)) {
        const Tag tag = s->tag(row, m_index);
        if (tag == Tag::Null)
            return 0;
        if (kind == ColumnKind::Plain && (tag == Tag::Int || tag == Tag::LongLong || tag == Tag::Bool))
            return s->integer(row, m_index);
        if (kind == ColumnKind::Plain && tag == Tag::Double)
            return qint64(s->real(row, m_index)); // truncates, as FieldValue::toInt64 does
    }
    return FieldValue::toInt64(asVariant());
}

double Field::asDouble() const
{
    int row = 0;
    ColumnKind kind = ColumnKind::Plain;
    if (const RowStore *s = stored(&row, &kind)) {
        const Tag tag = s->tag(row, m_index);
        if (tag == Tag::Null)
            return 0.0;
        if (kind == ColumnKind::Plain && tag == Tag::Double)
            return s->real(row, m_index);
        if (kind == ColumnKind::Plain && (tag == Tag::Int || tag == Tag::LongLong || tag == Tag::Bool))
            return double(s->integer(row, m_index));
    }
    return FieldValue::toDouble(asVariant());
}

QDate Field::asDate() const
{
    int row = 0;
    ColumnKind kind = ColumnKind::Plain;
    if (const RowStore *s = stored(&row, &kind)) {
        const Tag tag = s->tag(row, m_index);
        if (tag == Tag::Null)
            return {};
        // Text is parsed whatever the kind: a DateTime column's text is read as a date-time and
        // its date is kept, and any other text is read as a date. A Date cell of a DateTime column
        // is left to the general path.
        if (tag == Tag::Text)
            return kind == ColumnKind::DateTime ? FieldValue::dateTimeFromUtf8(s->utf8(row, m_index)).date()
                                                : FieldValue::dateFromUtf8(s->utf8(row, m_index));
        if (tag == Tag::Date && kind != ColumnKind::DateTime)
            return s->date(row, m_index);
    }
    return FieldValue::toDate(asVariant());
}

QDateTime Field::asDateTime() const
{
    int row = 0;
    ColumnKind kind = ColumnKind::Plain;
    if (const RowStore *s = stored(&row, &kind)) {
        const Tag tag = s->tag(row, m_index);
        if (tag == Tag::Null)
            return {};
        // A Date column's text becomes that date at midnight; other text is parsed as a full
        // date-time.
        if (tag == Tag::Text)
            return kind == ColumnKind::Date ? QDateTime(FieldValue::dateFromUtf8(s->utf8(row, m_index)), QTime(0, 0))
                                            : FieldValue::dateTimeFromUtf8(s->utf8(row, m_index));
        if (tag == Tag::Date && kind != ColumnKind::DateTime)
            return QDateTime(s->date(row, m_index), QTime(0, 0));
    }
    return FieldValue::toDateTime(asVariant());
}

// Numbers count as true when non-zero, so 0.5 is true. Text such as "SIM" goes through
// FieldValue::toBool.
bool Field::asBool() const
{
    int row = 0;
    ColumnKind kind = ColumnKind::Plain;
    if (const RowStore *s = stored(&row, &kind)) {
        const Tag tag = s->tag(row, m_index);
        if (tag == Tag::Null)
            return false;
        if (kind == ColumnKind::Plain && (tag == Tag::Int || tag == Tag::LongLong || tag == Tag::Bool))
            return s->integer(row, m_index) != 0;
        if (kind == ColumnKind::Plain && tag == Tag::Double)
            return s->real(row, m_index) != 0.0;
    }
    return FieldValue::toBool(asVariant());
}

bool Field::isNull() const
{
    int row = 0;
    ColumnKind kind = ColumnKind::Plain;
    if (const RowStore *s = stored(&row, &kind))
        return s->tag(row, m_index) == Tag::Null; // the store keeps no null QVariants
    return FieldValue::isNull(asVariant());
}

void Field::setValue(const QVariant &value)
{
    m_query->setCurrentValue(m_index, value);
}

// An invalid QVariant is what FieldValue::isNull treats as null.
void Field::setNull()
{
    m_query->setCurrentValue(m_index, QVariant());
}

} // namespace vetra::db
