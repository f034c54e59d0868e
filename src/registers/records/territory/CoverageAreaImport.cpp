#include "registers/records/territory/CoverageAreaImport.h"

#include "platform/db/Query.h"
#include "platform/files/DbfReader.h"

#include <QVariant>
#include <algorithm>
#include <limits>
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

// What the columns of zk740030 hold: smallint keys (the district digit is stored times 1000),
// texts of 40 and 3 characters, and a size that stays a whole number exactly in a double.
constexpr qint64 smallintMin = std::numeric_limits<qint16>::min();
constexpr qint64 smallintMax = std::numeric_limits<qint16>::max();
constexpr qint64 exactInDouble = qint64(1) << 53;

} // namespace

int CoverageAreaImport::run(vetra::db::Database &db, const QString &abrangcsPath)
{
    // A few hundred areas: read them all to put them in the order of district and area. A value
    // that does not fit its column refuses the table here, before anything is inserted.
    std::vector<Area> areas;
    vetra::files::DbfReader table(abrangcsPath);
    while (table.next()) {
        Area a;
        a.district = table.wholeNumber(QStringLiteral("cddist"), smallintMin / 1000, smallintMax / 1000).value_or(0);
        a.number = table.wholeNumber(QStringLiteral("cdnebu"), smallintMin, smallintMax).value_or(0);
        a.name = table.text(QStringLiteral("dsarea"), 40);
        a.formerCode = table.text(QStringLiteral("cdold"), 3);
        if (const auto size = table.wholeNumber(QStringLiteral("area"), -exactInDouble, exactInDouble))
            a.size = *size;
        areas.push_back(std::move(a));
    }
    std::stable_sort(areas.begin(), areas.end(), [](const Area &x, const Area &y) {
        return x.district != y.district ? x.district < y.district : x.number < y.number;
    });

    vetra::db::Query insert(db);
    insert.add(QStringLiteral("insert into zk740030 "));
    insert.add(QStringLiteral("(nridedis,nrideaab,dsideaab,nrantaab,tmideaab)"));
    insert.add(QStringLiteral(" values (:pnridedis,:pnrideaab,:pdsideaab,:pnrantaab,:ptmideaab)"));
    int inserted = 0;
    for (const Area &a : areas) {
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
