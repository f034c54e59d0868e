#pragma once
// The block reports of the current larval survey, per health district and coverage area: blocks
// concluded (340), surveyed but not concluded (343), not surveyed (344), positive (360) and
// positive in strategic points (365).

#include "larval/records/reports/LarvalReportDocument.h"

#include <QMap>

namespace vetra::larval {

LarvalReportDocument blocks340(vetra::db::Database &db, const LarvalReportChoice &choice);
LarvalReportDocument blocks343(vetra::db::Database &db, const LarvalReportChoice &choice);
LarvalReportDocument blocks344(vetra::db::Database &db, const LarvalReportChoice &choice);
LarvalReportDocument blocks360(vetra::db::Database &db, const LarvalReportChoice &choice);
LarvalReportDocument blocks365(vetra::db::Database &db, const LarvalReportChoice &choice);

// The district -> coverage area -> rows shape most survey reports share, read with one statement
// per level: the districts, their areas (district, area, description), and the rows (district and
// area first).
struct LarvalReportTree
{
    struct Area
    {
        int district = 0;
        int area = 0;
        QString description;
    };
    QList<int> districts;
    QMap<int, QList<Area>> areas;                      // by district
    QMap<std::pair<int, int>, QList<QVariantList>> rows; // by district and area

    static LarvalReportTree of(const QList<QVariantList> &districts, const QList<QVariantList> &areas,
                               const QList<QVariantList> &rows);
    QList<QVariantList> rowsOf(const Area &area) const { return rows.value({area.district, area.area}); }
};

// The blocks of an area's rows, each counted once (rows of one block in several bulletins); a
// block of the same code in another area is that area's own.
int distinctBlocks(const QList<QVariantList> &rows, int column);

// "Área de Abrangência:  " with the area's number and description.
QString areaHeading(const LarvalReportTree::Area &area);

} // namespace vetra::larval
