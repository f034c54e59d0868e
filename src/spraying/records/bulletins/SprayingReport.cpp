/*
 * Reads the headers and houses of a list of spraying bulletins for the printout, and turns a
 * house's columns into its situation and address texts. readBulletinPrintRows packs the distinct
 * requested keys into one JSON array that is bound to both statements. It reads the headers first
 * and records, in a map keyed by the bulletin's three numbers, where each header landed. It then
 * reads every house in sequence order and appends each to its header through that map. Finally it
 * walks the original list, so order and repeats are kept. Both text builders skip any column that
 * filled() rejects.
 */
#include "spraying/records/bulletins/SprayingReport.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Formats.h"
#include "spraying/records/bulletins/SprayingBulletins.h"

#include <map>
#include <tuple>

namespace vetra::spraying {

namespace {

// A value counts only when it is non-null and its text is not blank after trimming, so a column
// holding only spaces is treated like a missing one.
bool filled(const QVariant &value)
{
    return !value.isNull() && !value.toString().trimmed().isEmpty();
}

using KeyTuple = std::tuple<int, int, int>;

// The key as an ordered tuple (numbole, operation, district), so std::map can order and compare
// bulletins; keyAt builds the same tuple from a result row.
KeyTuple tupleOf(const BulletinKey &k)
{
    return {k.numbole, k.numIdtoOper, k.nridedis};
}

// The bulletins wanted, as a table "wanted (numbole, oper, dis)" unpacked from one bound JSON array
// of [numbole, operation, district] triples, so the statement stays the same for any number of
// bulletins. Only the function that unpacks the array differs between the engines.
QString wantedBulletins(const vetra::db::Database &db)
{
    // Each engine's function yields one row per triple, whose element k.value ->> n reads position
    // n; everything else in the statement is shared.
    const QString elements = db.engine() == vetra::db::Engine::Postgres ? QStringLiteral("json_array_elements(cast(:pkeys as json))")
                                                                        : QStringLiteral("json_each(:pkeys)");
    return QStringLiteral("with wanted as (select cast(k.value ->> 0 as integer) as numbole, "
                          "cast(k.value ->> 1 as integer) as oper, cast(k.value ->> 2 as integer) as dis from ")
           + elements + QStringLiteral(" k)");
}

// For keys (12,3,5) and (13,3,5) this gives "[[12,3,5],[13,3,5]]". A comma goes before every
// triple except the first, which is told by the text having grown past its opening "[".
QString keysJson(const QList<BulletinKey> &keys)
{
    QString json = QStringLiteral("[");
    for (const BulletinKey &k : keys) {
        if (json.size() > 1)
            json += QLatin1Char(',');
        json += QStringLiteral("[%1,%2,%3]").arg(k.numbole).arg(k.numIdtoOper).arg(k.nridedis);
    }
    return json + QLatin1Char(']');
}

// Takes the field indexes in the same order as tupleOf, so a row's key finds the map entry made
// for the request.
KeyTuple keyAt(vetra::db::Query &q, int numbole, int oper, int district)
{
    return {q.field(numbole).asInt(), q.field(oper).asInt(), q.field(district).asInt()};
}

} // namespace

QList<BulletinPrintRow> readBulletinPrintRows(vetra::db::Database &db, const QList<BulletinKey> &bulletins)
{
    QList<BulletinKey> distinct;
    std::map<KeyTuple, int> slot; // key -> its row in headers, -1 until read
    for (const BulletinKey &k : bulletins) {
        // emplace fails for a key already seen, so each bulletin is read and placed once however
        // often it is listed; -1 marks it as not found yet.
        if (slot.emplace(tupleOf(k), -1).second)
            distinct.append(k);
    }
    // With nothing requested, no statement runs.
    if (distinct.isEmpty())
        return {};
    const QString keys = keysJson(distinct);

    // The header with the texts of its area and of its agent and supervisor (names of the
    // bulletin's district only).
    QList<BulletinPrintRow> headers;
    {
        vetra::db::Query q(db);
        q.add(wantedBulletins(db));
        q.add(QStringLiteral("select h.numbole, h.num_idto_oper, h.nridedis, h.areabrg, h.agesani, h.numsupe, h.datborr,"));
        q.add(QStringLiteral("h.semepid, h.catbole, ar.Des_area_abrn, upper(ag.nmauxsan) as agente,"));
        q.add(QStringLiteral("su.cdauxsan as cod_supervisor, upper(su.nmauxsan) as supervisor"));
        q.add(QStringLiteral("from wanted w"));
        // The inner join drops requested keys that have no header; their slot stays -1, which
        // later leaves them out and skips their houses.
        q.add(QStringLiteral("join zk740051 h on h.numbole = w.numbole and h.num_idto_oper = w.oper and h.nridedis = w.dis"));
        q.add(QStringLiteral("left join padrao.areaAbrang ar on ar.cod_area_abrn = h.areabrg"));
        q.add(QStringLiteral("left join zk740006 ag on ag.cdauxsan = h.agesani and ag.nridedis = h.nridedis"));
        q.add(QStringLiteral("left join zk740006 su on su.cdauxsan = h.numsupe and su.nridedis = h.nridedis"));
        q.bind(QStringLiteral("pkeys"), keys);
        q.open();
        const int numbole = q.fieldIndex(QStringLiteral("numbole")), oper = q.fieldIndex(QStringLiteral("num_idto_oper")),
                  district = q.fieldIndex(QStringLiteral("nridedis")), areabrg = q.fieldIndex(QStringLiteral("areabrg")),
                  agesani = q.fieldIndex(QStringLiteral("agesani")), numsupe = q.fieldIndex(QStringLiteral("numsupe")),
                  datborr = q.fieldIndex(QStringLiteral("datborr")), semepid = q.fieldIndex(QStringLiteral("semepid")),
                  catbole = q.fieldIndex(QStringLiteral("catbole")), areaName = q.fieldIndex(QStringLiteral("Des_area_abrn")),
                  agentName = q.fieldIndex(QStringLiteral("agente")), leader = q.fieldIndex(QStringLiteral("cod_supervisor")),
                  leaderName = q.fieldIndex(QStringLiteral("supervisor"));
        for (q.first(); !q.eof(); q.next()) {
            BulletinPrintRow row;
            row.numbole = q.field(numbole).asString();
            const QVariant area = q.field(areabrg).asVariant();
            // No area gives dashes; otherwise the trimmed code and the description are joined with
            // no separator between them.
            if (!filled(area))
                row.area = QStringLiteral("--------");
            else
                row.area = area.toString().trimmed() + q.field(areaName).asString().trimmed();
            const QVariant agent = q.field(agesani).asVariant();
            if (filled(agent))
                row.agent = agent.toString().trimmed() + QStringLiteral(" - ") + q.field(agentName).asString().trimmed();
            const QVariant supervisor = q.field(numsupe).asVariant();
            // The supervisor part needs both a supervisor code on the header and a staff row
            // matching it in the district, seen as a non-null cod_supervisor from the left join.
            // Without an agent the text then starts with the two blanks.
            if (filled(supervisor) && !q.field(leader).isNull())
                row.agent += QStringLiteral("  Encarreg.:") + supervisor.toString().trimmed() + QStringLiteral(" - ")
                             + q.field(leaderName).asString().trimmed();
            row.datborr = vetra::ui::formatDate(q.field(datborr).asDateTime().date());
            row.semepid = q.field(semepid).asString().trimmed();
            row.category = categoryText(q.field(catbole).asString().trimmed());
            // The key is read back from the row rather than taken from the request, because the
            // statement returns headers in no guaranteed order.
            slot[keyAt(q, numbole, oper, district)] = int(headers.size());
            headers.append(row);
        }
    }

    // Every house of those bulletins in sequence order, each put under its bulletin.
    {
        vetra::db::Query q(db);
        q.add(wantedBulletins(db));
        q.add(QStringLiteral("select h.numbole, h.num_idto_oper, h.nridedis, h.seqbole, h.nomprop, h.SituacaoBoletim, h.quacarg,"));
        q.add(QStringLiteral("h.proutil, h.uniborr, h.motirec, h.tiplogr, h.deslogr, h.numende, h.numapto"));
        q.add(QStringLiteral("from wanted w"));
        q.add(QStringLiteral("join zk740052 h on h.numbole = w.numbole and h.num_idto_oper = w.oper and h.nridedis = w.dis"));
        q.add(QStringLiteral("order by h.seqbole"));
        q.bind(QStringLiteral("pkeys"), keys);
        q.open();
        const int numbole = q.fieldIndex(QStringLiteral("numbole")), oper = q.fieldIndex(QStringLiteral("num_idto_oper")),
                  district = q.fieldIndex(QStringLiteral("nridedis"));
        // The columns after the key, in the select's order.
        const auto v = [&q, district](int n) { return q.field(district + n).asVariant(); };
        for (q.first(); !q.eof(); q.next()) {
            const auto found = slot.find(keyAt(q, numbole, oper, district));
            // Houses of a key with no header row are skipped, as are any whose key is not in the
            // map.
            if (found == slot.end() || found->second < 0)
                continue;
            // Offsets from district follow the select: +1 seqbole, +2 nomprop, +3 to +7 the
            // situation columns, +8 to +11 the address columns. Adding or moving a select column
            // shifts all of these.
            headers[found->second].houses.append({q.field(district + 1).asString().trimmed(),
                                                  q.field(district + 2).asString().trimmed(),
                                                  houseSituationText({v(3), v(4), v(5), v(6), v(7)}),
                                                  houseAddressText({v(8), v(9), v(10), v(11)})});
        }
    }

    QList<BulletinPrintRow> rows;
    // Reserves for the requested count with duplicates included, since a repeated key is appended
    // again.
    rows.reserve(bulletins.size());
    for (const BulletinKey &k : bulletins) {
        // at() finds every requested key, because each one was emplaced above. A repeat copies the
        // same header together with its houses.
        if (const int at = slot.at(tupleOf(k)); at >= 0)
            rows.append(headers.at(at));
    }
    return rows;
}

QString houseSituationText(const HouseSituationColumns &house)
{
    QString text;
    if (filled(house.situacaoBoletim)) {
        // Only 0 and 1 add text; any other situation code adds nothing.
        const int situation = house.situacaoBoletim.toInt();
        if (situation == 0)
            text += QStringLiteral("Casa trabalhada") + QStringLiteral(", ");
        else if (situation == 1)
            text += QStringLiteral("Casa não trabalhada") + QStringLiteral(", ");
    }
    if (filled(house.quacarg)) {
        // As the number reads, without trailing decimals: 2 is "2", 2.5 is "2,5".
        text += QStringLiteral("Qt Carga:") + vetra::ui::programLocale().toString(house.quacarg.toDouble(), 'g', 15)
                + QStringLiteral(", ");
    }
    if (filled(house.proutil))
        text += house.proutil.toString().trimmed() + QStringLiteral(", ");
    if (filled(house.uniborr)) {
        // The unit text ends with a period and no separator, so a refusal reason follows straight
        // after it; for example proutil "X" with uniborr 2 gives "X, Interna e externa.".
        switch (house.uniborr.toInt()) {
        case 0:
            text += QStringLiteral("Interna.");
            break;
        case 1:
            text += QStringLiteral("Externa.");
            break;
        case 2:
            text += QStringLiteral("Interna e externa.");
            break;
        default:
            break;
        }
    }
    if (filled(house.motirec)) {
        // Only codes 0 and 1 add text, and nothing is appended after them.
        switch (house.motirec.toInt()) {
        case 0:
            text += QStringLiteral("Fechada");
            break;
        case 1:
            text += QStringLiteral("Recusada");
            break;
        default:
            break;
        }
    }
    return text;
}

// For example RUA, DAS FLORES, 10 and an empty complement give "RUA DAS FLORES, 10". Without a
// house number the text ends in ", ".
QString houseAddressText(const HouseAddress &house)
{
    QString text;
    if (filled(house.tiplogr))
        text += house.tiplogr.toString().trimmed() + QLatin1Char(' ');
    if (filled(house.deslogr))
        text += house.deslogr.toString().trimmed() + QStringLiteral(", ");
    if (filled(house.numende))
        text += house.numende.toString().trimmed();
    if (filled(house.numapto))
        text += QStringLiteral(", ") + house.numapto.toString().trimmed();
    return text;
}

} // namespace vetra::spraying
