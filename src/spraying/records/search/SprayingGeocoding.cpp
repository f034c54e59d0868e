#include "spraying/records/search/SprayingGeocoding.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <algorithm>

namespace vetra::spraying {

const QString SprayingGeocoding::exact = QStringLiteral("EXATO");
const QString SprayingGeocoding::approximated = QStringLiteral("APROXIMADO");
const QString SprayingGeocoding::tooFar = QStringLiteral("DISTANCIA EXCESSIVA");
const QString SprayingGeocoding::notFound = QStringLiteral("NÃO ENCONTRADO");

namespace {

// A whole number of the int range, as the street database reads numbers; the sums and
// differences below then stay far from the limits of qint64.
std::optional<qint64> wholeNumber(const QString &text)
{
    bool ok = false;
    const qint64 n = text.trimmed().toInt(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

bool missing(const QVariant &value)
{
    return value.isNull() || value.toString().trimmed().isEmpty();
}

GeocodedHouse pointOf(const QString &outcome, const StreetHouse &house)
{
    return {outcome, house.x, house.y};
}

} // namespace

SprayingGeocoding::SprayingGeocoding(vetra::db::Database &db)
    : m_db(db)
{
}

std::optional<qint64> SprayingGeocoding::houseNumber(const QString &numImov)
{
    return wholeNumber(numImov.left(5));
}

QList<Neighbour> SprayingGeocoding::candidates(const QList<StreetHouse> &houses, qint64 number, qint64 tolerance)
{
    QList<Neighbour> sameSide;
    QList<Neighbour> anySide;
    for (const StreetHouse &house : houses) {
        const std::optional<qint64> n = houseNumber(house.numImov);
        // A house whose number cannot be read cannot be near or far: it is left out.
        if (!n || *n < number - tolerance || *n > number + tolerance)
            continue;
        anySide.append({*n, house});
        if ((*n - number) % 2 == 0)
            sameSide.append({*n, house});
    }
    QList<Neighbour> found = sameSide.isEmpty() ? anySide : sameSide;
    std::stable_sort(found.begin(), found.end(), [](const Neighbour &a, const Neighbour &b) {
        return a.number != b.number ? a.number < b.number : a.house.numImov < b.house.numImov;
    });
    return found;
}

GeocodedHouse SprayingGeocoding::decide(const QList<Neighbour> &candidates, qint64 number, qint64 tolerance)
{
    const Neighbour *lower = nullptr;
    const Neighbour *upper = nullptr;
    for (const Neighbour &c : candidates) {
        if (c.number <= number)
            lower = &c;
        else if (!upper)
            upper = &c;
    }
    if (!lower && !upper)
        return {notFound, std::nullopt, std::nullopt};
    const bool takeLower = lower && (!upper || number - lower->number < upper->number - number);
    if (takeLower) {
        if (lower->number < number - tolerance)
            return {tooFar, std::nullopt, std::nullopt};
        return pointOf(approximated, lower->house);
    }
    if (upper->number > number + tolerance)
        return {tooFar, std::nullopt, std::nullopt};
    return pointOf(approximated, upper->house);
}

GeocodedHouse SprayingGeocoding::choose(const QList<StreetHouse> &houses, qint64 number, qint64 tolerance)
{
    for (const StreetHouse &house : houses) {
        // The house itself: the whole stored number is the one sought ("00125" is 125).
        if (wholeNumber(house.numImov) == number)
            return pointOf(exact, house);
    }
    return decide(candidates(houses, number, tolerance), number, tolerance);
}

GeocodedHouse SprayingGeocoding::locate(const QVariant &street, const QVariant &number, const QString &tolerance)
{
    if (missing(street) || missing(number))
        return {};
    const std::optional<qint64> code = wholeNumber(street.toString());
    const std::optional<qint64> house = wholeNumber(number.toString());
    const std::optional<qint64> limit = wholeNumber(tolerance);
    if (!code || !house || !limit)
        return {notFound, std::nullopt, std::nullopt};
    try {
        // The street's houses with a point; their numbers are compared here, the same on both
        // engines whatever the text NUM_IMOV holds.
        vetra::db::Query q(m_db);
        q.setSql(QStringLiteral("select NUM_IMOV, Val_Cood_X, Val_Cood_Y from padrao.LogradouroImovel "
                                "where NUM_LOGR = :plogr and Val_Cood_X is not null and Val_Cood_Y is not null"));
        q.bind(QStringLiteral("plogr"), *code);
        q.open();
        QList<StreetHouse> houses;
        for (q.first(); !q.eof(); q.next())
            houses.append({q.field(0).asVariant().toString(), q.field(1).asDouble(), q.field(2).asDouble()});
        return choose(houses, *house, *limit);
    } catch (const vetra::db::DbError &e) {
        // The address is not found; a server that cannot be reached is no such outcome, and the
        // export stops there.
        if (e.isConnectionLost() || e.isWaitCancelled())
            throw;
        return {notFound, std::nullopt, std::nullopt};
    }
}

} // namespace vetra::spraying
