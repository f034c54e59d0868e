#pragma once
// The coordinates of an address (street code and house number) from the standard street
// database's houses, and how well the address was found. This is the street database's
// geocoding procedure, written here: an exact house gives its own point; otherwise the nearest
// house on the same side of the same street within a distance limit lends its point and its
// number; beyond the limit nothing is found.

#include <QList>
#include <QPointF>
#include <QString>
#include <QVariant>
#include <map>
#include <optional>

namespace vetra::db {
class Database;
}

namespace vetra::registers {

struct GeocodedAddress
{
    std::optional<double> x;
    std::optional<double> y;
    // The house number whose point was used when the address itself is not in the database.
    std::optional<qint64> approximatedNumber;
};

// Reads each street's houses once, the first time one of its addresses is asked for, so an
// export of many rows costs one statement per street.
class AddressGeocoding
{
public:
    // Farthest house number, on the same side of the street, that may stand in for a missing one.
    static constexpr qint64 approximationLimit = 100;

    // On the database that holds the padrao schema (every connection has it attached).
    explicit AddressGeocoding(vetra::db::Database &db);

    GeocodedAddress locate(qint64 street, qint64 number);

    // The word an export writes for an address: "ENDERECO INCOMPLETO" without street code and
    // number (nothing is looked up); empty with only one of them; otherwise "EXATO",
    // "APROXIMADO" or "DISTANCIA EXCESSIVA" from the located point.
    static QString outcome(const GeocodedAddress &found);

    struct Classified
    {
        GeocodedAddress address;
        QString outcome;
    };
    // Both steps for stored values: street code and house number as text or numbers, blank or
    // null meaning missing. A value that is not a whole number counts as missing.
    Classified classify(const QVariant &street, const QVariant &number);

private:
    struct House
    {
        qint64 number;
        QPointF point;
    };
    const QList<House> &houses(qint64 street);

    vetra::db::Database &m_db;
    std::map<qint64, QList<House>> m_streets;
};

} // namespace vetra::registers
