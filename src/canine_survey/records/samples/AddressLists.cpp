/*
 * Runs the address look-ups: the block queries read zk740008, and the street, area and street-type
 * queries read the padrao schema. The two block and sector readers open their own query and return
 * plain lists. The open methods fill and open a query the caller owns, and the caller then reads
 * its rows. openAreaBlocks alone resets its query first and narrows it by the district condition
 * that BlockList supplies.
 */
#include "canine_survey/records/samples/AddressLists.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "registers/records/territory/BlockList.h"

#include <QVariantMap>

namespace vetra::canine_survey {

QList<QVariant> AddressLists::sectorsOfBlock(vetra::db::Database &db, int district, const QVariant &area,
                                             const QString &block)
{
    vetra::db::Query sectors(db);
    // There is no DISTINCT, so each matching row gives one entry, read by position from column 0.
    sectors.setSql(QStringLiteral("select nrsetctm from zk740008 where nridedis = :pdistrito and nrideaab = :parea "
                                  "and cdquactm = :pquadra"));
    sectors.bind(QStringLiteral("pdistrito"), district);
    sectors.bind(QStringLiteral("parea"), area);
    sectors.bind(QStringLiteral("pquadra"), block);
    sectors.open();
    QList<QVariant> found;
    for (sectors.first(); !sectors.eof(); sectors.next())
        found << sectors.field(0).asVariant();
    return found;
}

QList<std::pair<QVariant, QString>> AddressLists::blockInDistrict(vetra::db::Database &db, int district,
                                                                  const QString &block)
{
    vetra::db::Query inDistrict(db);
    // DISTINCT folds repeated sector and area pairs; more than one pair means the block code
    // occurs in several sectors or areas of the district.
    inDistrict.setSql(QStringLiteral("select distinct nrsetctm, nrideaab from zk740008 where nridedis = :pdistrito "
                                     "and cdquactm = :pquadra"));
    inDistrict.bind(QStringLiteral("pdistrito"), district);
    inDistrict.bind(QStringLiteral("pquadra"), block);
    inDistrict.open();
    QList<std::pair<QVariant, QString>> found;
    for (inDistrict.first(); !inDistrict.eof(); inDistrict.next())
        found.append({inDistrict.field(0).asVariant(), inDistrict.field(1).asString().trimmed()});
    return found;
}

void AddressLists::openStreetByCode(vetra::db::Query &streets, qlonglong code)
{
    streets.add(QStringLiteral("select a.NUM_LOGR, a.NUM_SEQU_LOGR, a.TIP_LOGR, a.NOM_LOGR, b.NOM_BAIR"));
    streets.add(QStringLiteral("from padrao.PesquisaLograd a"));
    streets.add(QStringLiteral("left join padrao.Bairro b on (a.NUM_BAIR = b.NUM_BAIR)"));
    // The WHERE tests on b drop any street without a neighbourhood row, because a null sit_regt
    // fails the = 'A' test. Only streets whose neighbourhood passes both tests come back.
    streets.add(QStringLiteral("where a.NUM_LOGR = :pcodigo and b.sit_regt = 'A' and b.tip_clss_bair = 'O'"));
    streets.bind(QStringLiteral("pcodigo"), code);
    streets.open();
}

void AddressLists::openCityAreas(vetra::db::Query &areas, std::optional<int> healthDistrict)
{
    areas.add(QStringLiteral("select DES_AREA_ABRN, COD_AREA_ABRN from padrao.AreaAbrang"));
    // An empty optional adds no WHERE, so every area of the city is listed.
    if (healthDistrict) {
        areas.add(QStringLiteral("where COD_DITR_SANI = :pditr"));
        areas.bind(QStringLiteral("pditr"), *healthDistrict);
    }
    areas.add(QStringLiteral("order by COD_AREA_ABRN"));
    areas.open();
}

void AddressLists::openStreetTypes(vetra::db::Query &types)
{
    types.add(QStringLiteral("select Tip_logr, Des_tip_logr from padrao.tipoLogradouro order by Des_tip_logr"));
    types.open();
}

void AddressLists::openAreaBlocks(vetra::db::Query &blocks, const QVariant &area)
{
    // Closing and clearing first lets the same query be reopened for another area without adding
    // to its earlier text.
    blocks.close();
    blocks.clear();
    blocks.add(QStringLiteral("select nrideaab, cdquactm from zk740008"));
    blocks.add(QStringLiteral("where nrideaab = :parea"));
    QVariantMap params;
    // districtCondition returns the condition's text and fills params with the values it needs; an
    // empty text adds no restriction.
    const QString district = vetra::registers::BlockList::districtCondition(QStringLiteral("nridedis"), params);
    if (!district.isEmpty())
        blocks.add(QStringLiteral("and ") + district);
    blocks.add(QStringLiteral("order by cdquactm"));
    blocks.bind(QStringLiteral("parea"), area);
    // Each parameter districtCondition put in params is bound under its own key.
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        blocks.bind(it.key(), it.value());
    blocks.open();
}

} // namespace vetra::canine_survey
