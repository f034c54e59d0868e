#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace vetra::db {
class Database;
}

namespace vetra::framework {

// One row of the district catalogue (table distrito): codJVX and Descricao as stored.
struct DistrictRow
{
    int code = 0;
    QString name;
};

// Which rows a list wants; an empty filter keeps every row.
struct DistrictFilter
{
    std::optional<int> only;       // codJVX = only
    std::optional<int> from;       // codJVX >= from
    std::optional<int> to;         // codJVX <= to
    std::optional<int> exceptCode; // codJVX <> exceptCode
    std::optional<int> exceptUnit; // CodDistrito <> exceptUnit (the laboratory's unit number)
};

// The catalogue's rows that filter keeps, in code order.
QList<DistrictRow> districtRows(vetra::db::Database &db, const DistrictFilter &filter = {});

} // namespace vetra::framework
