/*
 * Finds map coordinates for a house number on a street from padrao.LogradouroImovel and labels the
 * result. classify parses the street and house values, calls locate, and passes the result to
 * outcome for the label. locate scans the street's geocoded houses for an exact number, or else
 * the nearest same-side number within approximationLimit.
 */
#include "registers/records/AddressGeocoding.h"

#include "platform/db/Query.h"

#include <cstdlib>

namespace vetra::registers {

namespace {

// The value's text is trimmed and then parsed. A null value or non-numeric text such as "12A"
// gives nullopt, while " 0042 " gives 42.
std::optional<qint64> wholeNumber(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    bool ok = false;
    const qint64 n = value.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

} // namespace

GeocodedAddress AddressGeocoding::locate(vetra::db::Database &db, qint64 street, qint64 number)
{
    // A street holds a few hundred houses at most: read them once and choose here, which keeps
    // the zero-padded text key out of arithmetic on both engines.
    vetra::db::Query q(db);
    q.setSql(QStringLiteral("select NUM_IMOV, Val_Cood_X, Val_Cood_Y from padrao.LogradouroImovel "
                            "where NUM_LOGR = :plogr and Val_Cood_X is not null and Val_Cood_Y is not null"));
    q.bind(QStringLiteral("plogr"), street);
    q.open();
    GeocodedAddress best;
    // Starts one past the limit, so any accepted distance beats it.
    qint64 bestDistance = approximationLimit + 1;
    for (q.first(); !q.eof(); q.next()) {
        const std::optional<qint64> house = wholeNumber(q.field(0).asVariant());
        if (!house)
            continue;
        const qint64 distance = std::llabs(*house - number);
        if (distance == 0)
            return {q.field(1).asDouble(), q.field(2).asDouble(), std::nullopt};
        // Even numbers stand on one side of the street, odd ones on the other.
        if (distance % 2 != 0 || distance > approximationLimit)
            continue;
        // On equal distance the lower house wins: for house 10, houses 8 and 12 are both 2 away
        // and 8 is kept. The first candidate always passes on distance < bestDistance, so
        // approximatedNumber is set before it is read.
        if (distance < bestDistance || (distance == bestDistance && *house < *best.approximatedNumber)) {
            bestDistance = distance;
            best = {q.field(1).asDouble(), q.field(2).asDouble(), *house};
        }
    }
    return best;
}

QString AddressGeocoding::outcome(const GeocodedAddress &found)
{
    // y and an approximated number give APROXIMADO, y alone gives EXATO, neither gives DISTANCIA
    // EXCESSIVA, and an approximated number without y gives an empty label.
    if (found.y && found.approximatedNumber)
        return QStringLiteral("APROXIMADO");
    if (found.y)
        return QStringLiteral("EXATO");
    if (!found.approximatedNumber)
        return QStringLiteral("DISTANCIA EXCESSIVA");
    return {};
}

AddressGeocoding::Classified AddressGeocoding::classify(vetra::db::Database &db, const QVariant &street,
                                                        const QVariant &number)
{
    const std::optional<qint64> code = wholeNumber(street);
    const std::optional<qint64> house = wholeNumber(number);
    // Both values missing is labelled as an incomplete address. Only one missing returns an empty
    // classification without querying.
    if (!code && !house)
        return {{}, QStringLiteral("ENDERECO INCOMPLETO")};
    if (!code || !house)
        return {};
    const GeocodedAddress found = locate(db, *code, *house);
    return {found, outcome(found)};
}

} // namespace vetra::registers
