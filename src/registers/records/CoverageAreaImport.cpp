/*
 * Loads coverage areas from a dBase table into zk740030. Every row is read into memory, ordered by
 * district and then area number, and inserted one statement at a time. The count of inserted rows
 * is returned.
 */
#include "registers/records/CoverageAreaImport.h"

#include "platform/db/Query.h"
#include "platform/files/DbfReader.h"

#include <QVariant>
#include <algorithm>
#include <cmath>
#include <vector>

namespace vetra::registers {

namespace {

struct Area
{
    qint64 district = 0;
    qint64 number = 0;
    QString name;
    QString formerCode;
    QVariant size;
};

qint64 whole(const QVariant &v)
{
    // Rounds half away from zero, so 2.5 becomes 3. A null or non-numeric variant reads as 0.0 and
    // becomes 0.
    return std::llround(v.toDouble());
}

} // namespace

int CoverageAreaImport::run(vetra::db::Database &db, const QString &abrangcsPath)
{
    // A few hundred areas: read them all to put them in the order of district and area.
    std::vector<Area> areas;
    vetra::files::DbfReader table(abrangcsPath);
    while (table.next()) {
        Area a;
        a.district = whole(table.value(QStringLiteral("cddist")));
        a.number = whole(table.value(QStringLiteral("cdnebu")));
        a.name = table.value(QStringLiteral("dsarea")).toString();
        a.formerCode = table.value(QStringLiteral("cdold")).toString();
        const QVariant size = table.value(QStringLiteral("area"));
        // A missing size stays a null QVariant, so the column is bound as null rather than 0.
        if (!size.isNull())
            a.size = whole(size);
        areas.push_back(std::move(a));
    }
    // stable_sort keeps file order among rows with the same district and area number.
    std::stable_sort(areas.begin(), areas.end(), [](const Area &x, const Area &y) {
        return x.district != y.district ? x.district < y.district : x.number < y.number;
    });

    vetra::db::Query insert(db);
    insert.add(QStringLiteral("insert into zk740030 "));
    insert.add(QStringLiteral("(nridedis,nrideaab,dsideaab,nrantaab,tmideaab)"));
    insert.add(QStringLiteral(" values (:pnridedis,:pnrideaab,:pdsideaab,:pnrantaab,:ptmideaab)"));
    int inserted = 0;
    for (const Area &a : areas) {
        // The district code is stored times 1000, so district 3 becomes 3000.
        insert.bind(QStringLiteral("pnridedis"), a.district * 1000);
        insert.bind(QStringLiteral("pnrideaab"), a.number);
        insert.bind(QStringLiteral("pdsideaab"), a.name);
        insert.bind(QStringLiteral("pnrantaab"), a.formerCode);
        insert.bind(QStringLiteral("ptmideaab"), a.size);
        insert.exec();
        ++inserted;
    }
    return inserted;
}

} // namespace vetra::registers
