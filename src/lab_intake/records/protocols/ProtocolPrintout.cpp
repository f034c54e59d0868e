/*
 * Builds the data of the "Protocolo de Amostras" printout from the caller's bulletin rows plus a
 * few statements on zk740041, zk740042 and tipo_amostra. readProtocolPrintout reads the title
 * values (district, number, sample total, first and last material) from the first row's protocol.
 * It then reads all samples of every protocol the rows name and groups them by bulletin key. The
 * rows are dealt four to a ProtocolBand, each slot holding one bulletin and its samples.
 * ProtocolSlot and ProtocolBand then answer, per slot and line, what the report prints, padding
 * shorter lists with blanks.
 */
#include "lab_intake/records/protocols/ProtocolPrintout.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "registers/records/territory/HealthDistricts.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>

namespace vetra::lab_intake {

namespace {

using vetra::db::Query;
using Samples = QList<std::pair<QString, QString>>;

const QString notLocated = QStringLiteral("Não localizado.");

// Samples of the protocol's bulletins: the statements start from the protocol's bulletins rather
// than from every sample of the inquiry.
const QString inProtocol = QStringLiteral(
    "where a.numinca = :pnuminca and (a.numdistrito, a.numboletim) in "
    "(select p.numdistrito, p.numboletim from zk740041 p where p.numinca = :pnuminca and p.numproto = :pnumproto)");

// The protocol's sample materials, in name order; a bulletin without material gives an empty name.
QStringList materials(vetra::db::Database &db, int numinca, int numproto)
{
    // The left joins keep a sample whose bulletin or material type has no match, and coalesce
    // turns its null name into an empty string so it still sorts and prints.
    Query q(db);
    q.add(QStringLiteral("select distinct coalesce(c.nome, '') as material from zk740042 a"));
    q.add(QStringLiteral("left join zk740041 b on (a.numboletim = b.numboletim and a.numdistrito = b.numdistrito"));
    q.add(QStringLiteral("and a.numinca = b.numinca)"));
    q.add(QStringLiteral("left join tipo_amostra c on (b.tipomat = c.id_tipo_amostra)"));
    q.add(inProtocol);
    q.add(QStringLiteral("order by material"));
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.bind(QStringLiteral("pnumproto"), numproto);
    q.open();
    QStringList names;
    for (q.first(); !q.eof(); q.next())
        names << q.field(QStringLiteral("material")).asString();
    return names;
}

// count(*) always returns one row, so the field is read without stepping; a protocol without
// samples gives 0.
int sampleCount(vetra::db::Database &db, int numinca, int numproto)
{
    Query q(db);
    q.add(QStringLiteral("select count(*) as valor from zk740042 a"));
    q.add(inProtocol);
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.bind(QStringLiteral("pnumproto"), numproto);
    q.open();
    return q.field(QStringLiteral("valor")).asInt();
}

// A bulletin's full key.
struct BulletinKey
{
    int numinca = 0;
    int numdistrito = 0;
    int numboletim = 0;

    bool operator==(const BulletinKey &) const = default;
};

// Hashes the same three fields that the defaulted == compares, so keys that compare equal always
// land in the same bucket.
size_t qHash(const BulletinKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.numinca, key.numdistrito, key.numboletim);
}

// The samples of every bulletin of the protocols the rows name, by bulletin, each list in code
// order: one statement per protocol, whatever the number of its bulletins.
QHash<BulletinKey, Samples> samplesByBulletin(vetra::db::Database &db, const QList<ProtocolBulletinRow> &rows)
{
    QHash<BulletinKey, Samples> samples;
    QSet<std::pair<int, int>> protocols;
    for (const ProtocolBulletinRow &row : rows) {
        // Rows of one protocol share a single statement: nine bulletins of the same protocol cost
        // one query, not nine.
        if (protocols.contains({row.numinca, row.numproto}))
            continue;
        protocols.insert({row.numinca, row.numproto});
        Query q(db);
        q.add(QStringLiteral("select a.numinca, a.numdistrito, a.numboletim, a.codamostra, a.nomecao from zk740042 a"));
        q.add(inProtocol);
        q.add(QStringLiteral("order by a.codamostra"));
        q.bind(QStringLiteral("pnuminca"), row.numinca);
        q.bind(QStringLiteral("pnumproto"), row.numproto);
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            // The key comes from the sample's own columns, so each sample lands under its bulletin
            // even though the statement covers the whole protocol.
            samples[{q.field(0).asInt(), q.field(1).asInt(), q.field(2).asInt()}].append(
                {q.field(3).asString(), q.field(4).asString()});
        }
    }
    return samples;
}

} // namespace

QString ProtocolSlot::caption() const
{
    return filled ? QStringLiteral("Boletim:") : QString();
}

QString ProtocolSlot::number() const
{
    // A filled slot whose bulletin has no samples still prints "Boletim:" but no number.
    return filled && !samples.isEmpty() ? QString::number(numboletim) : QString();
}

int ProtocolBand::boundSlot() const
{
    int bound = 0;
    for (int k = 0; k < slotCount; ++k) {
        // Slot k counts as longest when no slot has more samples; later k overwrite bound, so
        // sizes 3, 5, 5, 0 give 2, and a band with no samples at all gives 3.
        const auto longest = std::all_of(places.cbegin(), places.cend(), [&](const ProtocolSlot &other) {
            return places.at(k).samples.size() >= other.samples.size();
        });
        if (longest)
            bound = k;
    }
    return bound;
}

int ProtocolBand::lineCount() const
{
    // max with 1 keeps one line under a band whose bound slot is empty, so its captions still
    // print.
    return std::max<int>(1, int(places.at(boundSlot()).samples.size()));
}

QString ProtocolBand::code(int slot, int line) const
{
    const auto &samples = places.at(slot).samples;
    // Lines beyond a slot's own list come back blank, so a slot with 2 samples under a 5-line band
    // prints 3 empty lines.
    return line < samples.size() ? samples.at(line).first : QString();
}

QString ProtocolBand::dogName(int slot, int line) const
{
    const auto &samples = places.at(slot).samples;
    return line < samples.size() ? QStringLiteral(" - ") + samples.at(line).second : QString();
}

QString protocolDistrictText(int numdistrito)
{
    if (numdistrito == 0)
        return QStringLiteral("CCZ");
    // Only exact thousands from 1000 to 9000 index the health district list: 3000 reads item 2,
    // and the text after " - D. S. " follows "D.S. ".
    if (numdistrito % 1000 == 0 && numdistrito >= 1000 && numdistrito <= 9000) {
        const QString item = vetra::registers::HealthDistricts::items().at(numdistrito / 1000 - 1);
        return QStringLiteral("D.S. ") + item.section(QStringLiteral(" - D. S. "), 1);
    }
    // Any other value prints as is: 2500 gives "2500".
    return QString::number(numdistrito);
}

ProtocolPrintout readProtocolPrintout(vetra::db::Database &db, int numinca, const QList<ProtocolBulletinRow> &qryPrincipal,
                                      int vTotalBoletim)
{
    ProtocolPrintout out;
    out.totalBoletim = vTotalBoletim;
    // The title band prints on the first row.
    QStringList names;
    // With no rows the title stays blank, the sample total stays 0 and both materials fall back to
    // notLocated.
    if (!qryPrincipal.isEmpty()) {
        const ProtocolBulletinRow &first = qryPrincipal.first();
        out.district = protocolDistrictText(first.numdistrito);
        out.numproto = QString::number(first.numproto);
        out.totalAmostras = sampleCount(db, numinca, first.numproto);
        names = materials(db, numinca, first.numproto);
    }
    out.materialFirst = names.isEmpty() ? notLocated : names.first();
    out.materialLast = names.isEmpty() ? QStringLiteral("Material: ") + notLocated
                                       : QStringLiteral("Material: ") + names.last();

    const QHash<BulletinKey, Samples> samples = samplesByBulletin(db, qryPrincipal);
    // Rows are dealt in chunks of four: six rows give two bands, and slots 2 and 3 of the second
    // stay unfilled.
    for (qsizetype i = 0; i < qryPrincipal.size(); i += ProtocolBand::slotCount) {
        ProtocolBand band;
        for (int k = 0; k < ProtocolBand::slotCount && i + k < qryPrincipal.size(); ++k) {
            const ProtocolBulletinRow &row = qryPrincipal.at(i + k);
            band.places[k].filled = true;
            band.places[k].numboletim = row.numboletim;
            // value returns an empty list for a bulletin with no samples, which its slot then
            // prints as blank.
            band.places[k].samples = samples.value({row.numinca, row.numdistrito, row.numboletim});
        }
        out.bands.append(band);
    }
    return out;
}

} // namespace vetra::lab_intake
