/*
 * Builds address look-ups on the padrao street tables into a query the caller owns. Each method
 * closes and clears the query before adding its statement, so one query serves all of them in
 * turn.
 */
#include "registers/records/streets/StreetAddressSearch.h"

#include "platform/db/Query.h"
#include "registers/records/streets/StreetViewSearch.h"

namespace vetra::registers {

void StreetAddressSearch::byNameWithPostalCode(vetra::db::Query &query, const QString &typed)
{
    // One column list serves select, group by and order by, keeping the three in step.
    const QString columns = QStringLiteral("n.NOM_LOGR, n.NUM_SEQU_LOGR, n.NUM_LOGR, n.TIP_LOGR, c.NUM_CEP, b.NOM_BAIR");
    query.close();
    query.clear();
    query.add(QStringLiteral("select ") + columns);
    // The joins are inner, so a street without a postal code or without a neighbourhood row gives
    // no row.
    query.add(QStringLiteral("from padrao.CEPLogradouro c, padrao.LogradouroNome n, padrao.Bairro b, padrao.BairroLogradouro bl"));
    query.add(QStringLiteral("where n.NUM_LOGR = c.NUM_LOGR and c.NUM_LOGR = bl.NUM_LOGR and bl.NUM_BAIR = b.NUM_BAIR"));
    query.add(QStringLiteral("and UPPER(n.NOM_LOGR) like UPPER(:pnome) escape '\\'"));
    query.add(QStringLiteral("group by ") + columns);
    query.add(QStringLiteral("order by ") + columns);
    query.bind(QStringLiteral("pnome"), StreetViewSearch::containsPattern(typed));
    query.open();
}

void StreetAddressSearch::byPostalCode(vetra::db::Query &query, qint64 postalCode)
{
    query.close();
    query.clear();
    query.add(QStringLiteral("select c.NUM_CEP, n.NUM_SEQU_LOGR, n.NOM_LOGR, n.TIP_LOGR, n.NOM_FNET_LOGR, n.NUM_LOGR"));
    query.add(QStringLiteral("from padrao.CEPLogradouro c, padrao.LogradouroNome n"));
    query.add(QStringLiteral("where c.NUM_LOGR = n.NUM_LOGR and c.NUM_CEP = :pcep"));
    query.add(QStringLiteral("order by n.NUM_LOGR, n.NUM_SEQU_LOGR"));
    query.bind(QStringLiteral("pcep"), postalCode);
    query.open();
}

std::optional<QPointF> StreetAddressSearch::houseCoordinates(vetra::db::Query &query, qint64 street, qint64 sequence,
                                                             qint64 number)
{
    query.close();
    query.clear();
    query.add(QStringLiteral("select i.Val_Cood_X, i.Val_Cood_Y"));
    query.add(QStringLiteral("from padrao.LogradouroNome n, padrao.LogradouroImovel i"));
    query.add(QStringLiteral("where n.NUM_LOGR = i.NUM_LOGR and n.NUM_SEQU_LOGR = :pseq and n.NUM_LOGR = :plogr"));
    query.add(QStringLiteral("and i.NUM_IMOV = :pimov"));
    query.bind(QStringLiteral("pseq"), sequence);
    query.bind(QStringLiteral("plogr"), street);
    // NUM_IMOV is compared as text, so the number goes in padded: house 35 is looked up as
    // "00035".
    query.bind(QStringLiteral("pimov"), houseKey(number));
    query.open();
    std::optional<QPointF> found;
    if (!query.isEmpty())
        found = QPointF(query.field(0).asDouble(), query.field(1).asDouble());
    // Closing after the read leaves the caller's query idle whether or not a house was found.
    query.close();
    return found;
}

QString StreetAddressSearch::houseKey(qint64 number)
{
    // Width 5 is a minimum: 35 gives "00035", while a six-digit number such as 123456 keeps all
    // six digits.
    return QStringLiteral("%1").arg(number, 5, 10, QLatin1Char('0'));
}

} // namespace vetra::registers
