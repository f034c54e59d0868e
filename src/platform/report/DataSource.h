#pragma once
// The rows a report reads, independent of where they come from.

#include <QString>
#include <QVariant>
#include <functional>

namespace vetra::report {

// A read-only table of rows with named fields. A database query reaches the
// report engine through a thin adapter to this interface.
class DataSource
{
public:
    virtual ~DataSource() = default;
    virtual int rowCount() const = 0;
    // The value of a field in a row; an invalid QVariant for an unknown field or row.
    virtual QVariant value(int row, const QString &field) const = 0;
};

// Computes a value from a row: data fields, group keys and aggregates use it
// where a plain field name is not enough.
using ValueFn = std::function<QVariant(const DataSource &source, int row)>;

} // namespace vetra::report
