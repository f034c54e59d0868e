#pragma once

#include "platform/db/FieldValue.h"
#include "platform/db/RowStore.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace vetra::db {

class Query;

// One column of a Query's current row, found by name without regard to case. Reads give the row
// being edited while the query is in insert or edit state. A Field is a light handle: it stays
// valid while its query keeps the same columns.
class Field
{
public:
    QString name() const;
    int index() const { return m_index; }

    QVariant asVariant() const;
    // The value's text in the program's formats (see FieldValue::toText); null gives "".
    QString asString() const;
    int asInt() const;
    qint64 asInt64() const;
    double asDouble() const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    bool asBool() const;
    bool isNull() const;

    // Only in insert or edit state.
    void setValue(const QVariant &value);
    void setNull();

private:
    friend class Query;
    Field(Query *query, int index) : m_query(query), m_index(index) {}

    // While the query browses a row: the row cache, the row's place in it and the column's kind;
    // nullptr while editing or with no row. The as...() readers take common values straight from
    // the cache and go through asVariant() otherwise.
    const RowStore *stored(int *row, ColumnKind *kind) const;

    Query *m_query;
    int m_index;
};

} // namespace vetra::db
