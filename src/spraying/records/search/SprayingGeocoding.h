#pragma once
// The map point of a sprayed house from the standard street database's houses
// (padrao.LogradouroImovel), as the older search's export finds it: the house itself ("EXATO"),
// else the nearer neighbour within a tolerance of house numbers, on the same side of the street
// when that side has one ("APROXIMADO"). A neighbour is never invented: with no house within the
// tolerance the answer is "NÃO ENCONTRADO", and a point is only ever given with "EXATO" or
// "APROXIMADO".

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace vetra::db {
class Database;
}

namespace vetra::spraying {

struct GeocodedHouse
{
    // "EXATO", "APROXIMADO", "DISTANCIA EXCESSIVA" or "NÃO ENCONTRADO"; empty when the house
    // lacks its street code or number and nothing was looked up.
    QString outcome;
    std::optional<double> x;
    std::optional<double> y;

    bool operator==(const GeocodedHouse &) const = default;
};

// A house of the street as the street database keeps it.
struct StreetHouse
{
    QString numImov; // NUM_IMOV as stored ("00125")
    double x = 0;
    double y = 0;
};

// A house that may stand in for the one sought, with its number read.
struct Neighbour
{
    qint64 number = 0;
    StreetHouse house;
};

class SprayingGeocoding
{
public:
    static const QString exact;        // "EXATO"
    static const QString approximated; // "APROXIMADO"
    static const QString tooFar;       // "DISTANCIA EXCESSIVA"
    static const QString notFound;     // "NÃO ENCONTRADO"

    // Reads on db, which has the padrao namespace (every connection has it).
    explicit SprayingGeocoding(vetra::db::Database &db);

    // street and number as the sprayed house keeps them (numbers, or text holding them; null or
    // blank: missing), tolerance as typed in house numbers. A missing street or number looks
    // nothing up (empty outcome). A street, number or tolerance that is not a whole number, or a
    // database error, gives "NÃO ENCONTRADO".
    GeocodedHouse locate(const QVariant &street, const QVariant &number, const QString &tolerance);

    // The steps on the houses of one street, without the database.
    static GeocodedHouse choose(const QList<StreetHouse> &houses, qint64 number, qint64 tolerance);
    // The number of a house: the first five characters of NUM_IMOV; none when they are not a
    // whole number.
    static std::optional<qint64> houseNumber(const QString &numImov);
    // The houses that may stand in for number, in number order: those within the tolerance on
    // the same side of the street (same parity), or on either side when that side has none.
    static QList<Neighbour> candidates(const QList<StreetHouse> &houses, qint64 number, qint64 tolerance);
    // Between the last candidate not above number and the first one above it, the nearer (the
    // upper one on a tie) lends its point, unless it lies beyond the tolerance.
    static GeocodedHouse decide(const QList<Neighbour> &candidates, qint64 number, qint64 tolerance);

private:
    vetra::db::Database &m_db;
};

} // namespace vetra::spraying
