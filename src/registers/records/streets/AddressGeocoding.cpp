/*
 * Geocodes an address from its street code and house number. classify parses the stored values,
 * locate searches the street's houses, and outcome turns the result into the export's word. houses
 * reads a street's houses once per object and keeps them in m_streets, so later locate calls on
 * the same street reuse the list. A street with no houses is kept as an empty list too and is not
 * queried again.
 */
#include "registers/records/streets/AddressGeocoding.h"

#include "platform/db/Query.h"

#include <cstdlib>

namespace vetra::registers {

namespace {

// Parses a stored value as a whole number after trimming blanks: " 00035 " gives 35, while null,
// blank text or text such as "12A" gives none.
std::optional<qint64> wholeNumber(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    bool ok = false;
    const qint64 n = value.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

} // namespace

AddressGeocoding::AddressGeocoding(vetra::db::Database &db)
    : m_db(db)
{
}

const QList<AddressGeocoding::House> &AddressGeocoding::houses(qint64 street)
{
    auto found = m_streets.find(street);
    if (found != m_streets.end())
        return found->second;
    // A street holds a few hundred houses at most; numbers are compared here, which keeps the
    // zero-padded text key out of arithmetic on both engines.
    QList<House> list;
    vetra::db::Query q(m_db);
    q.setSql(QStringLiteral("select NUM_IMOV, Val_Cood_X, Val_Cood_Y from padrao.LogradouroImovel "
                            "where NUM_LOGR = :plogr and Val_Cood_X is not null and Val_Cood_Y is not null"));
    q.bind(QStringLiteral("plogr"), street);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        if (const std::optional<qint64> house = wholeNumber(q.field(0).asVariant()))
            list.append({*house, QPointF(q.field(1).asDouble(), q.field(2).asDouble())});
    }
    // std::map keeps its nodes in place, so the returned reference stays valid when later streets
    // are added.
    return m_streets.emplace(street, std::move(list)).first->second;
}

GeocodedAddress AddressGeocoding::locate(qint64 street, qint64 number)
{
    GeocodedAddress best;
    // Starting one past the limit lets the first same-side house within the limit win on the
    // strict comparison, so best's still-empty number is never read.
    qint64 bestDistance = approximationLimit + 1;
    for (const House &house : houses(street)) {
        const qint64 distance = std::llabs(house.number - number);
        if (distance == 0)
            return {house.point.x(), house.point.y(), std::nullopt};
        // Even numbers stand on one side of the street, odd ones on the other.
        if (distance % 2 != 0 || distance > approximationLimit)
            continue;
        // Ties go to the lower number. For 37, houses 33 and 41 are both 4 away, so 33 lends its
        // point; house 10 is 27 away, which is odd, so it is skipped.
        if (distance < bestDistance || (distance == bestDistance && house.number < *best.approximatedNumber)) {
            bestDistance = distance;
            best = {house.point.x(), house.point.y(), house.number};
        }
    }
    return best;
}

QString AddressGeocoding::outcome(const GeocodedAddress &found)
{
    if (found.y && found.approximatedNumber)
        return QStringLiteral("APROXIMADO");
    if (found.y)
        return QStringLiteral("EXATO");
    if (!found.approximatedNumber)
        return QStringLiteral("DISTANCIA EXCESSIVA");
    return {};
}

AddressGeocoding::Classified AddressGeocoding::classify(const QVariant &street, const QVariant &number)
{
    const std::optional<qint64> code = wholeNumber(street);
    const std::optional<qint64> house = wholeNumber(number);
    if (!code && !house)
        return {{}, QStringLiteral("ENDERECO INCOMPLETO")};
    if (!code || !house)
        return {};
    const GeocodedAddress found = locate(*code, *house);
    return {found, outcome(found)};
}

} // namespace vetra::registers
