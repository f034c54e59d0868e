/*
 * Builds the district query from the filter's set fields, each one bound as a parameter.
 */
#include "framework/Districts.h"

#include "platform/db/Query.h"

namespace vetra::framework {

QList<DistrictRow> districtRows(vetra::db::Database &db, const DistrictFilter &filter)
{
    vetra::db::Query q(db);
    // "1 = 1" lets every condition start with "and". Example: from 3 and to 7 give "… where 1 = 1
    // and codJVX >= :pfrom and codJVX <= :pto order by codJVX".
    q.add(QStringLiteral("select codJVX, Descricao from distrito where 1 = 1"));
    const auto condition = [&q](const std::optional<int> &value, const char *test, const char *name) {
        if (!value)
            return;
        q.add(QStringLiteral("and ") + QLatin1String(test) + QStringLiteral(" :") + QLatin1String(name));
        q.bind(QLatin1String(name), *value);
    };
    condition(filter.only, "codJVX =", "ponly");
    condition(filter.from, "codJVX >=", "pfrom");
    condition(filter.to, "codJVX <=", "pto");
    condition(filter.exceptCode, "codJVX <>", "pexceptcode");
    condition(filter.exceptUnit, "CodDistrito <>", "pexceptunit");
    q.add(QStringLiteral("order by codJVX"));
    q.open();
    QList<DistrictRow> rows;
    for (int r = 0; r < q.recordCount(); ++r)
        rows.append({q.value(r, 0).toInt(), q.value(r, 1).toString()});
    return rows;
}

} // namespace vetra::framework
