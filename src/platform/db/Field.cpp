#include "platform/db/Field.h"

#include "platform/db/Query.h"

namespace vetra::db {

QString Field::name() const
{
    return m_query->m_names.at(m_index);
}

QVariant Field::asVariant() const
{
    return m_query->currentValue(m_index);
}

QString Field::asString() const
{
    return FieldValue::toText(asVariant());
}

int Field::asInt() const
{
    return int(FieldValue::toInt64(asVariant()));
}

qint64 Field::asInt64() const
{
    return FieldValue::toInt64(asVariant());
}

double Field::asDouble() const
{
    return FieldValue::toDouble(asVariant());
}

QDate Field::asDate() const
{
    return FieldValue::toDate(asVariant());
}

QDateTime Field::asDateTime() const
{
    return FieldValue::toDateTime(asVariant());
}

bool Field::asBool() const
{
    return FieldValue::toBool(asVariant());
}

bool Field::isNull() const
{
    return FieldValue::isNull(asVariant());
}

void Field::setValue(const QVariant &value)
{
    m_query->setCurrentValue(m_index, value);
}

void Field::setNull()
{
    m_query->setCurrentValue(m_index, QVariant());
}

} // namespace vetra::db
