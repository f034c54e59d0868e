/*
 * Holds what the area registers share: the category codes, the session inquiry, the highest code
 * of a register's table within an inquiry and district, and whether an area has bulletins of a
 * category. Both look-ups empty the caller's query, bind inquiry and district, read one aggregate
 * and close the query again, so the caller gets it back closed.
 */
#include "registers/records/territory/AreaBulletins.h"

#include "platform/db/Query.h"
#include "framework/Session.h"

namespace vetra::registers {

const QString AreaBulletins::censusCategory = QStringLiteral("CE");
const QString AreaBulletins::samplingCategory = QStringLiteral("AM");
const QString AreaBulletins::humanCaseCategory = QStringLiteral("RH");

int AreaBulletins::numInca()
{
    // Trimmed, then converted; text that is not a number gives 0.
    return vetra::framework::session().vNumInca.trimmed().toInt();
}

qint64 AreaBulletins::highestCode(vetra::db::Query &query, const QString &table, const QString &codeColumn, int numInca,
                                 const QVariant &numDistrito)
{
    query.close();
    query.clear();
    // Aliasing the aggregate as Maior lets it be read by that name below.
    query.add(QStringLiteral("select max(") + codeColumn + QStringLiteral(") as Maior from ") + table);
    query.add(QStringLiteral("where NumInca = :pnuminca and NumDistrito = :pnumdistrito"));
    query.bind(QStringLiteral("pnuminca"), numInca);
    query.bind(QStringLiteral("pnumdistrito"), numDistrito);
    query.open();
    const qint64 highest = query.field(QStringLiteral("Maior")).asInt64();
    query.close();
    return highest;
}

bool AreaBulletins::used(vetra::db::Query &query, const QString &category, const QVariant &area, int numInca,
                         const QVariant &numDistrito)
{
    query.close();
    query.clear();
    query.add(QStringLiteral("select count(RaioCensitario) as valor from zk740041"));
    query.add(QStringLiteral("where RaioCensitario = :parea and numinca = :pnuminca and numdistrito = :pnumdistrito"));
    query.add(QStringLiteral("and catboletim = :pcatboletim"));
    query.bind(QStringLiteral("parea"), area);
    query.bind(QStringLiteral("pnuminca"), numInca);
    query.bind(QStringLiteral("pnumdistrito"), numDistrito);
    query.bind(QStringLiteral("pcatboletim"), category);
    query.open();
    // count(RaioCensitario) counts only rows where that column is not null; any count above 0
    // means the area is in use.
    const bool result = query.field(QStringLiteral("valor")).asInt64() > 0;
    query.close();
    return result;
}

} // namespace vetra::registers
