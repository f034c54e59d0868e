/*
 * Writes and reads the Monitoracao print log. logLaudoPrints turns the session's user and district
 * into numbers or nulls and inserts one row per sample, all inside one transaction and all stamped
 * with one server time. readPrintLog runs two queries: one for the district catalogue and one for
 * every matching log row. It groups the rows by nridedis in a hash and hands each group to the
 * district whose codJVX matches. printLogUsers feeds the user filter of that listing, and
 * printedDateTime formats the occurrence column for display.
 */
#include "lab_results/records/laudo/PrintLog.h"

#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/FieldValue.h"
#include "platform/db/NextKey.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QHash>

namespace vetra::lab_results {

namespace {

// A session value as the log stores it: null when the session has none.
QVariant sessionNumber(const QString &text)
{
    // A blank or non-numeric session value such as "" or "abc" becomes a null variant, so the
    // column is stored as null rather than 0; " 12 " gives 12 once trimmed.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? QVariant(value) : QVariant();
}

} // namespace

QString printedDateTime(const QVariant &value)
{
    if (value.isNull())
        return {};
    const QDateTime when = vetra::db::FieldValue::toDateTime(value);
    // A value that cannot be read as a date-time still prints, as its stored text.
    if (!when.isValid())
        return vetra::db::FieldValue::toText(value);
    // Midnight is taken as a date-only value: it prints just the day, while 14:05:00 prints the
    // day and the time.
    if (when.time() == QTime(0, 0))
        return when.date().toString(QStringLiteral("dd/MM/yyyy"));
    return when.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QDateTime logLaudoPrints(vetra::db::Database &db, const QList<LaudoSample> &samples)
{
    const vetra::framework::Session &s = vetra::framework::session();
    const QVariant user = sessionNumber(s.vCdauxsan);
    const QVariant district = sessionNumber(s.vNridedis);

    // Every row is written inside this one transaction and commits together below. The next-key
    // read of each insert also runs inside it.
    vetra::db::Transaction tx(db, vetra::db::Transaction::takesLocks);
    // One time for the whole run, so the rows of one print show as one occurrence.
    const QDateTime now = db.serverNow();
    for (const LaudoSample &sample : samples) {
        // insertWithNextKey gets the highest CodMonitoracao from the first callback and passes the
        // new key to the second, which does the insert.
        vetra::db::insertWithNextKey(
            db, QStringLiteral("Monitoracao"), {},
            [&db] { return vetra::db::readHighestKey(db, QStringLiteral("select max(CodMonitoracao) from Monitoracao")); },
            [&](qint64 key) {
                vetra::db::Query q(db);
                q.add(QStringLiteral("insert into Monitoracao (CodMonitoracao, CodTipoOcorMonit, cdauxsan, nridedis,"
                                     " dataOcorencia, codAmostra, numinca)"));
                q.add(QStringLiteral("values (:pcod, :ptipo, :pcdauxsan, :pnridedis, :pdata, :pcodamostra, :pnuminca)"));
                q.bind(QStringLiteral("pcod"), key);
                q.bind(QStringLiteral("ptipo"), laudoPrintAction);
                q.bind(QStringLiteral("pcdauxsan"), user);
                q.bind(QStringLiteral("pnridedis"), district);
                q.bind(QStringLiteral("pdata"), now);
                q.bind(QStringLiteral("pcodamostra"), sample.codamostra);
                q.bind(QStringLiteral("pnuminca"), sample.numinca);
                q.exec();
            });
    }
    tx.commit();
    // The time returned is exactly the one stored in every row of this run.
    return now;
}

PrintLogListing readPrintLog(vetra::db::Database &db, const PrintLogFilter &filter)
{
    PrintLogListing listing;
    // The printed-at stamp is the server's clock, the same source as the logged times.
    listing.printedAt = db.serverNow();

    vetra::db::Query districts(db);
    districts.add(QStringLiteral("select CodDistrito, Descricao, codJVX from distrito"));
    // A null district lists every catalogue row; otherwise only the row whose codJVX equals it.
    if (!filter.district.isNull()) {
        districts.add(QStringLiteral("where codJVX = :pcodjvx"));
        districts.bind(QStringLiteral("pcodjvx"), filter.district);
    }
    districts.add(QStringLiteral("order by CodDistrito"));
    districts.open();

    // Every listed log row at once, spread over its district below. The user filter applies only
    // with a district chosen.
    const QVariant user = filter.district.isNull() ? QVariant() : filter.userCode;
    vetra::db::Query rows(db);
    rows.add(QStringLiteral("select m.CodMonitoracao, m.CodTipoOcorMonit, m.cdauxsan, m.nridedis, m.dataOcorencia,"
                            " t.nome, z.nmauxsan"));
    rows.add(QStringLiteral("from Monitoracao m"));
    rows.add(QStringLiteral("join tipoOcorMonit t on (t.CodTipoOcorMonit = m.CodTipoOcorMonit)"));
    rows.add(QStringLiteral("left join zk740006 z on (z.cdauxsan = m.cdauxsan and z.nridedis = m.nridedis)"));
    // Rows without a district are never listed, since no district group could hold them.
    rows.add(QStringLiteral("where m.nridedis is not null"));
    if (!filter.district.isNull()) {
        rows.add(QStringLiteral("and m.nridedis = :pnridedis"));
        rows.bind(QStringLiteral("pnridedis"), filter.district);
    }
    if (!user.isNull()) {
        rows.add(QStringLiteral("and m.cdauxsan = :pcdauxsan"));
        rows.bind(QStringLiteral("pcdauxsan"), user);
    }
    rows.add(QStringLiteral("order by m.CodMonitoracao"));
    rows.open();

    // The hash is keyed by nridedis. Appending keeps each group in the query's CodMonitoracao
    // order.
    QHash<int, QList<PrintLogLine>> byDistrict;
    for (rows.first(); !rows.eof(); rows.next()) {
        PrintLogLine line;
        const vetra::db::Field code = rows.field(QStringLiteral("cdauxsan"));
        const QString name = rows.field(QStringLiteral("nmauxsan")).asString().trimmed();
        // With code 12 and name "N" this gives "12 - N". With code 12 and a blank or missing name
        // it gives "12...". With no code it gives "...".
        if (code.isNull())
            line.user = QStringLiteral("...");
        else if (name.isEmpty())
            line.user = code.asString() + QStringLiteral("...");
        else
            line.user = code.asString() + QStringLiteral(" - ") + name;
        line.action = rows.field(QStringLiteral("nome")).asString();
        line.occurredAt = printedDateTime(rows.field(QStringLiteral("dataOcorencia")).asVariant());
        // Rows are grouped on the district number, which is matched below against the catalogue's
        // codJVX, not against CodDistrito.
        byDistrict[rows.field(QStringLiteral("nridedis")).asInt()].append(line);
    }

    for (districts.first(); !districts.eof(); districts.next()) {
        PrintLogDistrict district;
        district.descricao = districts.field(QStringLiteral("Descricao")).asString();
        const vetra::db::Field codJVX = districts.field(QStringLiteral("codJVX"));
        // A district row without a code lists nothing.
        if (!codJVX.isNull())
            district.lines = byDistrict.value(codJVX.asInt());
        listing.districts.append(district);
    }
    return listing;
}

QList<PrintLogUser> printLogUsers(vetra::db::Database &db, int district)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select cdauxsan, upper(nmauxsan) as nmauxsan, nridedis from zk740006"));
    // Only users with Bloqueado "0" and Controle "A" are offered. Both values are bound as text.
    q.add(QStringLiteral("where nridedis = :pnridedis and Bloqueado = :pbloqueado and Controle = :pcontrole"));
    q.add(QStringLiteral("order by nmauxsan"));
    q.bind(QStringLiteral("pnridedis"), district);
    q.bind(QStringLiteral("pbloqueado"), QStringLiteral("0"));
    q.bind(QStringLiteral("pcontrole"), QStringLiteral("A"));
    q.open();
    QList<PrintLogUser> users;
    for (q.first(); !q.eof(); q.next())
        users.append({q.field(QStringLiteral("cdauxsan")).asInt(), q.field(QStringLiteral("nmauxsan")).asString().trimmed()});
    return users;
}

} // namespace vetra::lab_results
