/*
 * Builds the block select as separate lines so callers can add their own conditions and order:
 * selectLines gives the columns, the from and the catalogue joins, ending in "where 1=1", and
 * districtCondition gives an optional district restriction with its parameter.
 */
#include "registers/records/territory/BlockList.h"

#include "framework/Session.h"

namespace vetra::registers {

QStringList BlockList::catalogueJoins()
{
    // Left joins keep blocks whose type, status or cycle is missing; the joined names then come
    // back null.
    return {QStringLiteral("left join zk740008_tipo b on (a.id_zk740008_tipo = b.id_zk740008_tipo)"),
            QStringLiteral("left join zk740008_Status c on (a.id_zk740008_Status = c.id_zk740008_Status)"),
            QStringLiteral("left join zk740008_ciclo_vida_quadra d on (a.id_zk740008_ciclo_vida_quadra = d.id_zk740008_ciclo_vida_quadra)")};
}

QStringList BlockList::selectLines()
{
    QStringList lines{QStringLiteral("select a.nridedis, a.nrideaab, a.nrsetctm, a.cdquactm, a.cdzonctm, a.nrsetcen,"),
                      QStringLiteral("a.coo_x, a.coo_y, b.nome as tipo, c.nome as status, d.nome as ciclo"),
                      QStringLiteral("from zk740008 a")};
    lines << catalogueJoins();
    lines << QStringLiteral("where 1=1");
    return lines;
}

QString BlockList::districtCondition(const QString &column, QVariantMap &params)
{
    const QString district = vetra::framework::session().vNridedis.trimmed();
    // Empty or "0" means the central level: no condition, and params is left as it was.
    if (district.isEmpty() || district == QLatin1String("0"))
        return {};
    // Example: vNridedis " 3000" binds 3000 and returns the column followed by " = :pnridedis".
    params.insert(QStringLiteral("pnridedis"), district.toInt());
    return column + QStringLiteral(" = :pnridedis");
}

} // namespace vetra::registers
