/*
 * Generates protocols for the older intake flows and moves their bulletins through a DBF delivery
 * buffer. olderQuotaFigures and olderQuotaItems read a district's monthly quota and counts for
 * display. generateOlderProtocol checks that same quota under a table lock before numbering a
 * protocol within its inquiry and handing the bulletins to takeEveryBulletin.
 * generateOldestProtocol only caps the sample count, and numbers across the whole protocol table.
 * Both generators run inside allOrNothing, so a refusal thrown midway writes nothing;
 * protocolBulletins groups a protocol's sample codes per bulletin for writeDeliveryBuffer, and
 * readDeliveryBuffer reads such a file back.
 */
#include "lab_intake/records/protocols/OlderProtocol.h"

#include "lab_intake/records/AllOrNothing.h"
#include "lab_intake/records/reception/LabCode.h"
#include "lab_intake/records/protocols/ProtocolNumber.h"
#include "lab_intake/records/protocols/Protocols.h"
#include "lab_intake/records/quota/QuotaTable.h"

#include "platform/db/Database.h"
#include "platform/db/LockTable.h"
#include "platform/db/NextKey.h"
#include "platform/db/Query.h"
#include "platform/files/DbfReader.h"
#include "platform/files/DbfWriter.h"

using vetra::db::Query;

namespace vetra::lab_intake {

namespace {

const QString protocolTable = QStringLiteral("zk740044");
const QString quotaTable = QStringLiteral("zk740047");
// A bulletin row in the buffer holds at most this many sample codes; writeDeliveryBuffer refuses a
// longer bulletin instead of cutting it.
constexpr int bufferColumns = 14;

const QString samplesWithBulletins = QStringLiteral(
    "from zk740042 a join zk740041 b on b.numinca = a.numinca and b.numdistrito = a.numdistrito "
    "and b.numboletim = a.numboletim");
// Matches a bulletin without a laboratory code, whether its codlab is null or an empty string.
const QString noLabCode = QStringLiteral("coalesce(b.codlab, '') = ''");
// Bounds are the period from monthPeriod, with the end excluded, so a collection at the very start
// of the next month is not counted.
const QString collectedInMonth = QStringLiteral("b.dtcoleta >= :pini and b.dtcoleta < :pfim");

void bindPeriod(Query &q, QuotaMonth month)
{
    const MonthPeriod period = monthPeriod(month);
    q.bind(QStringLiteral("pini"), period.from);
    q.bind(QStringLiteral("pfim"), period.to);
}

// Reads the first value of the first row; an empty result counts as 0.
qint64 count(Query &q)
{
    q.open();
    return q.isEmpty() ? 0 : q.value(0, 0).toLongLong();
}

qint64 monthQuota(vetra::db::Database &db, int district, QuotaMonth month)
{
    // A district without a quota column has a quota of 0, and no statement runs.
    const int column = quotaIndexOfDistrict(district);
    if (column < 0)
        return 0;
    Query q(db);
    // The district picks the column by name from quotaColumns(). When several quota rows match the
    // year and month, count() returns the first one in inquiry and quota-code order.
    q.setSql(QStringLiteral("select q.%1 from zk740040 x join zk740047 q on q.numinca = x.numinca "
                            "where x.anoReferencia = :pano and trim(q.cotames) = :pmes order by q.numinca, q.CodigoCota")
                 .arg(quotaColumns().at(column)));
    q.bind(QStringLiteral("pano"), QString::number(month.year));
    // The month is bound as text without padding: month 3 binds "3", which matches a cotames
    // stored as " 3" once trimmed.
    q.bind(QStringLiteral("pmes"), QString::number(month.month));
    return count(q);
}

// Received by the laboratory: the bulletin's code is one of its inquiry's, of the month's code
// (or, without a chosen month, collected in the month), and the inquiry is of the year.
qint64 sentSamples(vetra::db::Database &db, int district, QuotaMonth month, bool chosen)
{
    Query q(db);
    q.add(QStringLiteral("select count(*)"));
    q.add(samplesWithBulletins);
    // Joining zk740045 counts only bulletins whose code is registered among its inquiry's codes.
    q.add(QStringLiteral("join zk740045 c on c.codlab = b.codlab and c.numinca = b.numinca"));
    q.add(QStringLiteral("join zk740040 x on x.numinca = b.numinca"));
    q.add(QStringLiteral("where b.numdistrito = :pnumdistrito and x.anoReferencia = :pano"));
    // With a chosen month, the second and third characters of the code (substr is 1-based) must
    // equal the month's code letters; otherwise the collection date decides.
    if (chosen) {
        q.add(QStringLiteral("and substr(b.codlab, 2, 2) = :pmescod"));
        q.bind(QStringLiteral("pmescod"), monthCode(month.month));
    } else {
        q.add(QStringLiteral("and ") + collectedInMonth);
        bindPeriod(q, month);
    }
    q.bind(QStringLiteral("pnumdistrito"), district);
    q.bind(QStringLiteral("pano"), QString::number(month.year));
    return count(q);
}

// Samples of the inquiry collected in the month whose bulletin has no code yet; inProtocolOnly
// keeps those already packed.
qint64 waitingSamples(vetra::db::Database &db, int district, const QVariant &numinca, QuotaMonth month, bool inProtocolOnly)
{
    Query q(db);
    q.add(QStringLiteral("select count(*)"));
    q.add(samplesWithBulletins);
    q.add(QStringLiteral("where b.numinca = :pnuminca and b.numdistrito = :pnumdistrito and ") + noLabCode);
    q.add(QStringLiteral("and ") + collectedInMonth);
    if (inProtocolOnly)
        q.add(QStringLiteral("and coalesce(b.numproto, 0) <> 0"));
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.bind(QStringLiteral("pnumdistrito"), district);
    bindPeriod(q, month);
    return count(q);
}

void insertProtocol(vetra::db::Database &db, const QVariant &numinca, qint64 numproto, int district,
                    const QVariant &dataproto, const QVariant &user, const QVariant &codigoCota)
{
    Query q(db);
    q.setSql(QStringLiteral("insert into zk740044 (numinca, numproto, numdistrito, dataproto, cdauxsan, codigoCota) "
                            "values (:pnuminca, :pnumproto, :pnumdistrito, :pdataproto, :pcdauxsan, :pcodigocota)"));
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.bind(QStringLiteral("pnumproto"), numproto);
    q.bind(QStringLiteral("pnumdistrito"), district);
    q.bind(QStringLiteral("pdataproto"), dataproto);
    q.bind(QStringLiteral("pcdauxsan"), user);
    q.bind(QStringLiteral("pcodigocota"), codigoCota);
    q.exec();
}

const QStringList &monthNames()
{
    static const QStringList names{
        QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"), QStringLiteral("Abril"),
        QStringLiteral("Maio"), QStringLiteral("Junho"), QStringLiteral("Julho"), QStringLiteral("Agosto"),
        QStringLiteral("Setembro"), QStringLiteral("Outubro"), QStringLiteral("Novembro"), QStringLiteral("Dezembro")};
    return names;
}

} // namespace

OlderQuotaFigures olderQuotaFigures(vetra::db::Database &db, int district, const QVariant &numinca, QuotaMonth month,
                                    bool chosen)
{
    OlderQuotaFigures figures;
    figures.quota = monthQuota(db, district, month);
    figures.sent = sentSamples(db, district, month, chosen);
    figures.notSent = waitingSamples(db, district, numinca, month, false);
    return figures;
}

QList<OlderQuotaItem> olderQuotaItems(vetra::db::Database &db, const QVariant &numinca)
{
    Query q(db);
    q.setSql(QStringLiteral("select CodigoCota, cotames, cotaAno from zk740047 where numinca = :pnuminca "
                            "order by CodigoCota desc"));
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.open();
    QList<OlderQuotaItem> items;
    // Items come in descending quota code order.
    for (int r = 0; r < q.recordCount(); ++r) {
        const int month = q.value(r, 1).toString().trimmed().toInt();
        const int year = q.value(r, 2).toInt();
        // A month outside 1-12 leaves the name empty rather than indexing past the list.
        const QString name = month >= 1 && month <= 12 ? monthNames().at(month - 1) : QString();
        // For example, quota code 5 with cotames " 3" gives "5 -  Março " followed by the year.
        // The double space comes from " - " plus the separate space.
        items << OlderQuotaItem{q.value(r, 0).toString() + QStringLiteral(" - ") + QLatin1Char(' ') + name +
                                    QLatin1Char(' ') + q.value(r, 2).toString(),
                                q.value(r, 0), QuotaMonth{year, month}};
    }
    return items;
}

qint64 generateOlderProtocol(vetra::db::Database &db, const OlderProtocolRequest &request)
{
    // The list is computed once and feeds the emptiness check, the sample count and
    // takeEveryBulletin alike.
    const QList<int> bulletins = distinctBulletins(request.bulletins);
    return allOrNothing(db, [&] {
        // Two workstations of the district charging the same month check it one after the other.
        vetra::db::lockTable(db, quotaTable, {request.district, request.quota.year, request.quota.month});
        if (bulletins.isEmpty())
            throw IntakeRefused(protocolMessage::noBulletins);
        const qint64 samples = samplesOfBulletins(db, request.numinca, request.district, bulletins);
        // Above maxOlderProtocolSamples the request is refused before the quota is even read.
        if (samples > maxOlderProtocolSamples)
            throw IntakeRefused(olderProtocolMessage::tooManySamples);
        const qint64 quota = monthQuota(db, request.district, request.quota);
        // Samples already under a code of the month and the inquiry's packed samples still without
        // a code are disjoint, since one set has a code and the other has none. Each sample is
        // therefore counted once.
        const qint64 committed = sentSamples(db, request.district, request.quota, true) +
                                 waitingSamples(db, request.district, request.numinca, request.quota, true);
        // Worked case: with a quota of 100, 60 sent and 30 packed, 10 remain; a request of 10
        // samples passes and one of 11 is refused.
        if (quota - committed - samples < 0)
            throw IntakeRefused(protocolMessage::noQuota);

        const QDate today = db.serverNow().date();
        // The key scope is the inquiry, and the highest number is read per inquiry, so each
        // inquiry keeps its own sequence.
        const qint64 numproto = vetra::db::insertWithNextKey(
            db, protocolTable, {request.numinca}, [&] { return highestProtocolNumber(db, request.numinca); },
            [&](qint64 key) {
                // The protocol is dated the server's today at midnight, and codigoCota is written
                // as 0.
                insertProtocol(db, request.numinca, key, request.district, QDateTime(today, QTime(0, 0)), request.user, 0);
            });
        // The bulletins are taken only after the protocol row exists, under its new number.
        takeEveryBulletin(db, request.numinca, request.district, bulletins, numproto);
        return numproto;
    });
}

bool fitsOldestProtocol(qint64 total, qint64 count)
{
    // A protocol of exactly maxOldestProtocolSamples fits; one sample more does not.
    return total + count <= maxOldestProtocolSamples;
}

qint64 generateOldestProtocol(vetra::db::Database &db, const OldestProtocolRequest &request)
{
    const QList<int> bulletins = distinctBulletins(request.bulletins);
    return allOrNothing(db, [&] {
        if (bulletins.isEmpty())
            throw IntakeRefused(protocolMessage::noBulletins);
        const qint64 samples = samplesOfBulletins(db, request.numinca, request.district, bulletins);
        // Oldest protocols have no quota check and no quota lock; only this sample limit applies.
        if (!fitsOldestProtocol(0, samples))
            throw IntakeRefused(olderProtocolMessage::oldestLimit);
        // Numbered over the whole table: its lock has no scope.
        const qint64 numproto = vetra::db::insertWithNextKey(
            db, protocolTable, {},
            [&] { return vetra::db::readHighestKey(db, QStringLiteral("select max(numproto) from zk740044")); },
            [&](qint64 key) {
                // Unlike the older flow, the date is the request's own and codigoCota is null.
                insertProtocol(db, request.numinca, key, request.district, QDateTime(request.date, QTime(0, 0)),
                               request.user, QVariant());
            });
        takeEveryBulletin(db, request.numinca, request.district, bulletins, numproto);
        return numproto;
    });
}

QList<ProtocolBulletin> protocolBulletins(vetra::db::Database &db, const QVariant &numinca, qint64 numproto, int district)
{
    Query q(db);
    q.add(QStringLiteral("select b.numboletim, b.dtentrega, b.tipomat, a.codamostra"));
    q.add(samplesWithBulletins);
    // Only bulletins whose protocol row exists in the same inquiry and district are listed.
    q.add(QStringLiteral("join zk740044 p on p.numinca = b.numinca and p.numproto = b.numproto "
                         "and p.numdistrito = b.numdistrito"));
    q.add(QStringLiteral("where b.numinca = :pnuminca and b.numproto = :pnumproto and b.numdistrito = :pnumdistrito"));
    q.add(QStringLiteral("order by b.numboletim, a.codamostra"));
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.bind(QStringLiteral("pnumproto"), numproto);
    q.bind(QStringLiteral("pnumdistrito"), district);
    q.open();
    QList<ProtocolBulletin> out;
    for (int r = 0; r < q.recordCount(); ++r) {
        const int number = q.value(r, 0).toInt();
        // Rows are ordered by bulletin, so a new group starts exactly when the bulletin number
        // changes; every row then adds its trimmed code to the current group.
        if (out.isEmpty() || out.last().numboletim != number)
            out << ProtocolBulletin{number, q.value(r, 1), q.value(r, 2), {}};
        out.last().codes << q.value(r, 3).toString().trimmed();
    }
    return out;
}

void writeDeliveryBuffer(const QString &path, const QList<ProtocolBulletin> &bulletins)
{
    for (const ProtocolBulletin &b : bulletins) {
        // The whole list is checked before the writer is opened, so a refused bulletin stops the
        // export before any row is written.
        if (b.codes.size() > bufferColumns)
            throw IntakeRefused(olderProtocolMessage::bulletinTooLong.arg(b.numboletim));
    }
    QList<vetra::files::DbfField> fields{vetra::files::DbfField::character(QStringLiteral("bol"), 9)};
    for (int i = 1; i <= bufferColumns; ++i)
        fields << vetra::files::DbfField::character(QStringLiteral("a%1").arg(i), i == 6 ? 20 : 10);
    vetra::files::DbfWriter out(path, fields, vetra::files::DbfWriter::Option::Export);
    for (const ProtocolBulletin &b : bulletins) {
        QVariantList row{QString::number(b.numboletim)};
        for (int i = 0; i < bufferColumns; ++i)
            row << (i < b.codes.size() ? QVariant(b.codes.at(i)) : QVariant());
        out.appendRow(row);
    }
    out.close();
}

QList<QStringList> readDeliveryBuffer(const QString &path)
{
    vetra::files::DbfReader buffer(path);
    QList<QStringList> rows;
    while (buffer.next()) {
        QStringList row{buffer.value(QStringLiteral("bol")).toString().trimmed()};
        QStringList codes;
        for (int i = 1; i <= bufferColumns; ++i)
            codes << buffer.value(QStringLiteral("a%1").arg(i)).toString().trimmed();
        // Trailing empty columns are dropped, so a bulletin written with 3 codes reads back as its
        // number plus 3 codes; empty columns between codes are kept.
        while (!codes.isEmpty() && codes.last().isEmpty())
            codes.removeLast();
        // Each row is the bulletin number followed by its codes.
        rows << row + codes;
    }
    return rows;
}

} // namespace vetra::lab_intake
