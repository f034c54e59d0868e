#pragma once
// Look-ups of an address in the standard street database for screens that store a street with
// its postal code, neighbourhood and the house's coordinates: streets by part of their name with
// postal code and neighbourhood, the streets of a postal code, and the coordinates of a house.
// Street-code look-ups are StreetViewSearch::byCode.

#include <QPointF>
#include <QString>
#include <optional>

namespace vetra::db {
class Query;
}

namespace vetra::registers {

class StreetAddressSearch
{
public:
    // Opens query on the names holding typed (any case, typed wildcards taken literally) of the
    // streets that have a postal code and a neighbourhood: NOM_LOGR, NUM_SEQU_LOGR, NUM_LOGR,
    // TIP_LOGR, NUM_CEP, NOM_BAIR, one row per distinct combination, in that order.
    static void byNameWithPostalCode(vetra::db::Query &query, const QString &typed);

    // Opens query on the street names of a postal code (eight digits as a number): NUM_CEP,
    // NUM_SEQU_LOGR, NOM_LOGR, TIP_LOGR, NOM_FNET_LOGR, NUM_LOGR.
    static void byPostalCode(vetra::db::Query &query, qint64 postalCode);

    // The coordinates of house number on the street's name sequence; none when the street
    // database does not hold that house. Runs on query (emptied first, closed after).
    static std::optional<QPointF> houseCoordinates(vetra::db::Query &query, qint64 street, qint64 sequence,
                                                   qint64 number);

    // A house number as LogradouroImovel.NUM_IMOV keeps it: five digits, zero-padded.
    static QString houseKey(qint64 number);
};

} // namespace vetra::registers
