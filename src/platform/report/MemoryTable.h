#pragma once
// A data source held in memory: fixed fields, rows appended in order.

#include "platform/report/DataSource.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace vetra::db {
class Query;
}

namespace vetra::report {

class MemoryTable : public DataSource
{
public:
    explicit MemoryTable(const QStringList &fields = {});

    // The rows an open query holds, with its field names and values as the query gives them
    // (dates as QDate/QDateTime). A copy: the query may be closed or run again afterwards.
    static MemoryTable fromQuery(const vetra::db::Query &query);

    // One value per field, in the order of fields(); missing values are null.
    void addRow(const QVariantList &values);

    const QStringList &fields() const { return m_fields; }
    int rowCount() const override;
    // Field names match without regard to case, as the database's do.
    QVariant value(int row, const QString &field) const override;

private:
    QStringList m_fields;
    QHash<QString, int> m_index;
    QList<QVariantList> m_rows;
};

} // namespace vetra::report
