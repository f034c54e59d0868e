/*
 * Builds, for one inquiry and district, the protocol -> bulletin -> sample tree of a tracking
 * stage from set-based statements. protocolNumbers fixes which protocols the stage shows and in
 * what order. readRows then streams every bulletin and sample row of the stage in protocol,
 * bulletin and code order, and for Released, closingOccurrences supplies each sample's closing
 * occurrence. trackingTree joins these results through a hash from numproto to list index, so rows
 * of protocols outside the first list are dropped. The remaining functions format samples for
 * display, map results to image numbers, build the shared open-history SQL condition and look up
 * single values.
 */
#include "lab_intake/records/tracking/Tracking.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/Formats.h"

#include <QHash>
#include <functional>

namespace vetra::lab_intake {

namespace {

bool isSet(const QString &text)
{
    // Whitespace-only text counts as not set; trackingTree uses this to drop unconfirmed samples
    // from the Released rows.
    return !text.trimmed().isEmpty();
}

// Inquiry and district are always bound, the month bounds only when a month is set, because
// addMonthCondition writes :pfrom and :puntil into the text only then; both must see the same
// filter so placeholders and bound values agree.
void bindFilter(vetra::db::Query &q, const TrackingFilter &filter)
{
    q.bind(QStringLiteral("pnuminca"), filter.numinca);
    q.bind(QStringLiteral("pnumdistrito"), filter.numdistrito);
    if (filter.month) {
        q.bind(QStringLiteral("pfrom"), filter.month->from);
        q.bind(QStringLiteral("puntil"), filter.month->until);
    }
}

void addMonthCondition(vetra::db::Query &q, const TrackingFilter &filter)
{
    // Half-open range: for March 2024, from is 2024-03-01 00:00 and until is 2024-04-01 00:00, so
    // a collection at 2024-03-31 23:59 is in and one at 2024-04-01 00:00 is out.
    if (filter.month)
        q.add(QStringLiteral("and b.dtcoleta >= :pfrom and b.dtcoleta < :puntil"));
}

// The month takes no part in these statements, so a protocol is listed even when none of its
// bulletins falls in the month; trackingTree then keeps it with no bulletins.
QList<int> protocolNumbers(vetra::db::Database &db, TrackingStage stage, const TrackingFilter &filter)
{
    vetra::db::Query q(db);
    switch (stage) {
    case TrackingStage::NotReceived:
        q.add(QStringLiteral("select distinct b.numproto from zk740041 b"));
        q.add(QStringLiteral("where b.numinca = :pnuminca and b.numdistrito = :pnumdistrito"));
        // A missing laboratory code may be null or empty; coalesce treats both as ''.
        q.add(QStringLiteral("and b.numproto is not null and coalesce(b.codlab, '') = ''"));
        break;
    case TrackingStage::InLaboratory:
        q.add(QStringLiteral("select distinct b.numproto from zk740041 b"));
        q.add(QStringLiteral("join zk740042 s on (s.numinca = b.numinca and s.numdistrito = b.numdistrito"));
        q.add(QStringLiteral("and s.numboletim = b.numboletim)"));
        q.add(QStringLiteral("where b.numinca = :pnuminca and s.numdistrito = :pnumdistrito"));
        q.add(QStringLiteral("and b.numproto is not null and coalesce(b.codlab, '') <> ''"));
        // A protocol qualifies when at least one of its received samples has no confamostra yet.
        q.add(QStringLiteral("and coalesce(s.confamostra, '') = ''"));
        break;
    case TrackingStage::Released:
        q.add(QStringLiteral("select distinct b.numproto from zk740041 b"));
        q.add(QStringLiteral("join zk740042 s on (s.numinca = b.numinca and s.numdistrito = b.numdistrito"));
        q.add(QStringLiteral("and s.numboletim = b.numboletim)"));
        q.add(QStringLiteral("where b.numinca = :pnuminca and s.numdistrito = :pnumdistrito"));
        q.add(QStringLiteral("and b.numproto is not null and coalesce(b.codlab, '') <> ''"));
        // A protocol qualifies through one confirmed sample with a result other than NR and no
        // occurrence of its own; readRows does not repeat these tests, so every confirmed sample
        // of such a protocol is shown.
        q.add(QStringLiteral("and coalesce(s.confamostra, '') <> '' and s.resultamostra <> 'NR'"));
        q.add(QStringLiteral("and coalesce(s.tpocorlaudo, '') = ''"));
        // The condition reuses the pnumdistrito and pnuminca names bound below, so one pair of
        // bindings serves both the outer query and the subquery.
        q.add(QStringLiteral("and ") + notInOpenHistory(QStringLiteral("s.numboletim"), QStringLiteral("pnumdistrito"),
                                                         QStringLiteral("pnuminca")));
        break;
    }
    // Ascending numbers become the tree's top-level order; only two parameters are bound because
    // no month condition was added.
    q.add(QStringLiteral("order by b.numproto"));
    q.bind(QStringLiteral("pnuminca"), filter.numinca);
    q.bind(QStringLiteral("pnumdistrito"), filter.numdistrito);
    q.open();
    QList<int> numbers;
    for (q.first(); !q.eof(); q.next())
        numbers << q.field(QStringLiteral("numproto")).asInt();
    return numbers;
}

// Every bulletin of the stage in the district with its samples as rows (one row with a null
// sample for a bulletin that has none to show).
void readRows(vetra::db::Database &db, TrackingStage stage, const TrackingFilter &filter,
              const std::function<void(vetra::db::Query &)> &onRow)
{
    vetra::db::Query q(db);
    // With a left join, s's columns come back null for a bulletin that has no matching sample;
    // trackingTree reads a null codamostra as "no sample".
    q.add(QStringLiteral("select b.numproto, b.numboletim, s.numdistrito, s.codamostra, s.nomecao, s.resultamostra,"));
    q.add(QStringLiteral("s.confamostra from zk740041 b"));
    switch (stage) {
    case TrackingStage::NotReceived:
        q.add(QStringLiteral("left join zk740042 s on (s.numinca = b.numinca and s.numdistrito = b.numdistrito"));
        q.add(QStringLiteral("and s.numboletim = b.numboletim)"));
        q.add(QStringLiteral("where coalesce(b.codlab, '') = ''"));
        break;
    case TrackingStage::InLaboratory:
        // Every received bulletin, even one whose samples are all released.
        q.add(QStringLiteral("left join zk740042 s on (s.numinca = b.numinca and s.numdistrito = b.numdistrito"));
        // The confamostra test sits in the join condition rather than in where, so a bulletin
        // whose samples are all released still yields one row with null sample columns instead of
        // vanishing.
        q.add(QStringLiteral("and s.numboletim = b.numboletim and coalesce(s.confamostra, '') = '')"));
        q.add(QStringLiteral("where coalesce(b.codlab, '') <> ''"));
        break;
    case TrackingStage::Released:
        // Bulletins that have samples; the unreleased ones are dropped when the tree is built.
        q.add(QStringLiteral("join zk740042 s on (s.numinca = b.numinca and s.numdistrito = b.numdistrito"));
        q.add(QStringLiteral("and s.numboletim = b.numboletim)"));
        q.add(QStringLiteral("where coalesce(b.codlab, '') <> ''"));
        break;
    }
    // These common conditions follow each stage's where clause with "and".
    q.add(QStringLiteral("and b.numinca = :pnuminca and b.numdistrito = :pnumdistrito and b.numproto is not null"));
    addMonthCondition(q, filter);
    // trackingTree starts a new bulletin only when numboletim changes from the previous row, so
    // the rows of one bulletin must be adjacent; this order guarantees it and also sorts samples
    // by code.
    q.add(QStringLiteral("order by b.numproto, b.numboletim, s.codamostra"));
    bindFilter(q, filter);
    q.open();
    for (q.first(); !q.eof(); q.next())
        onRow(q);
}

// Bulletin 42 with code " A7 " gives "42/A7"; trackingTree looks up with an already trimmed code,
// so both sides agree.
QString occurrenceKey(int numboletim, const QString &codamostra)
{
    return QString::number(numboletim) + QLatin1Char('/') + codamostra.trimmed();
}

// The closing occurrence (5, 6, 12) of each dog of the district, by bulletin and code.
QHash<QString, QString> closingOccurrences(vetra::db::Database &db, const TrackingFilter &filter)
{
    vetra::db::Query q(db);
    // The occurrence is trimmed in SQL so it compares equal to the codes occurrenceSuffix tests.
    q.add(QStringLiteral("select numboletim, codamostra, trim(tpocorlaudo) as ocorrencia from zk740043"));
    q.add(QStringLiteral("where numinca = :pnuminca and numdistrito = :pnumdistrito"));
    q.add(QStringLiteral("and trim(tpocorlaudo) in ('5', '6', '12')"));
    // The latest occurrence wins when a dog has several.
    q.add(QStringLiteral("order by CodHistorico"));
    q.bind(QStringLiteral("pnuminca"), filter.numinca);
    q.bind(QStringLiteral("pnumdistrito"), filter.numdistrito);
    q.open();
    QHash<QString, QString> found;
    // QHash::insert replaces the value of an existing key, which is how the last row in
    // CodHistorico order wins.
    for (q.first(); !q.eof(); q.next())
        found.insert(occurrenceKey(q.field(QStringLiteral("numboletim")).asInt(),
                                   q.field(QStringLiteral("codamostra")).asString()),
                     q.field(QStringLiteral("ocorrencia")).asString());
    return found;
}

} // namespace

CollectionMonth collectionMonth(const QString &year, int month)
{
    // The year is converted before the month is checked, so a non-numeric year throws first.
    const int y = vetra::ui::toInt(year.trimmed());
    // Checked before the QDate is built, so an invalid month never reaches QDate.
    if (month < 1 || month > 12)
        throw vetra::ui::ConversionError(QStringLiteral("'%1' não é um mês válido").arg(month));
    const QDate first(y, month, 1);
    // Day 1 plus one month gives the next month's first day, crossing the year: ("2023", 12) gives
    // [2023-12-01 00:00, 2024-01-01 00:00).
    return {QDateTime(first, QTime(0, 0)), QDateTime(first.addMonths(1), QTime(0, 0))};
}

QList<TrackedProtocol> trackingTree(vetra::db::Database &db, TrackingStage stage, const TrackingFilter &filter)
{
    QList<TrackedProtocol> tree;
    // Maps each protocol number to its index in tree, so readRows' rows find their protocol in
    // constant time.
    QHash<int, qsizetype> place;
    for (int numproto : protocolNumbers(db, stage, filter)) {
        place.insert(numproto, tree.size());
        tree.append(TrackedProtocol{numproto, {}});
    }
    // With no protocols, no further statement is run.
    if (tree.isEmpty())
        return tree;

    // Only the Released tree shows occurrences; other stages get an empty hash, leaving
    // tpocorlaudo empty.
    const QHash<QString, QString> occurrences =
        stage == TrackingStage::Released ? closingOccurrences(db, filter) : QHash<QString, QString>();
    readRows(db, stage, filter, [&](vetra::db::Query &q) {
        const auto at = place.constFind(q.field(QStringLiteral("numproto")).asInt());
        if (at == place.constEnd())
            return; // a bulletin of a protocol the stage does not show
        TrackedProtocol &protocol = tree[*at];
        const int numboletim = q.field(QStringLiteral("numboletim")).asInt();
        // Example rows (P1,B3,a), (P1,B3,b), (P1,B4,null) give P1 with B3 [a, b] and B4 [].
        if (protocol.bulletins.isEmpty() || protocol.bulletins.last().numboletim != numboletim)
            protocol.bulletins.append(TrackedBulletin{numboletim, {}});
        // The bulletin is appended before this test, so a bulletin without samples stays in the
        // tree with an empty sample list.
        if (q.field(QStringLiteral("codamostra")).isNull())
            return;
        // Released rows include unconfirmed samples; they are dropped here after their bulletin
        // was added, so a bulletin whose samples are all unconfirmed shows empty.
        if (stage == TrackingStage::Released && !isSet(q.field(QStringLiteral("confamostra")).asString()))
            return;
        TrackedSample sample;
        sample.numdistrito = q.field(QStringLiteral("numdistrito")).asInt();
        sample.numboletim = numboletim;
        sample.codamostra = q.field(QStringLiteral("codamostra")).asString().trimmed();
        sample.nomecao = q.field(QStringLiteral("nomecao")).asString();
        sample.resultamostra = q.field(QStringLiteral("resultamostra")).asString().trimmed();
        // A sample with no closing occurrence gets the empty string that QHash::value returns for
        // a missing key.
        sample.tpocorlaudo = occurrences.value(occurrenceKey(numboletim, sample.codamostra));
        protocol.bulletins.last().samples.append(sample);
    });
    return tree;
}

QString occurrenceSuffix(const QString &tpocorlaudo)
{
    // Trimmed so that a stored " 5" still matches.
    const QString code = tpocorlaudo.trimmed();
    if (code == QLatin1String("5"))
        return QStringLiteral(" ( Eutanásia Particular )");
    if (code == QLatin1String("6"))
        return QStringLiteral(" ( Morto )");
    if (code == QLatin1String("12"))
        return QStringLiteral(" ( Eutanásia CCZ )");
    return {};
}

QString trackedSampleText(const TrackedSample &sample, bool withOccurrence)
{
    QString text = QStringLiteral("Amost.: ") + sample.codamostra + QStringLiteral(" - ") + sample.nomecao;
    if (withOccurrence)
        text += occurrenceSuffix(sample.tpocorlaudo);
    return text;
}

int resultImage(const QString &resultamostra)
{
    // Trimmed before comparing; empty or unknown results fall through to 15.
    const QString result = resultamostra.trimmed();
    if (result == QLatin1String("PO"))
        return 12;
    if (result == QLatin1String("IN") || result == QLatin1String("MO"))
        return 14;
    if (result == QLatin1String("NR"))
        return 11;
    return 15;
}

QString notInOpenHistory(const QString &column, const QString &districtParam, const QString &incaParam)
{
    // The parameter names are pasted into the text after ':' as given, e.g. ("s.numboletim",
    // "pnumdistrito", "pnuminca") yields ":pnumdistrito" and ":pnuminca"; any occurrence other
    // than 5, 6 or 12 on the bulletin excludes it.
    return column + QStringLiteral(" not in (select h.numboletim from zk740043 h where h.numdistrito = :")
           + districtParam + QStringLiteral(" and h.numinca = :") + incaParam
           + QStringLiteral(" and trim(h.tpocorlaudo) not in ('5', '6', '12'))");
}

} // namespace vetra::lab_intake

namespace vetra::lab_intake {

QString inquiryReferenceYear(vetra::db::Database &db, int numinca)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select anoReferencia from zk740040 where numinca = :pnuminca"));
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.open();
    // An unknown inquiry leaves no row and yields an empty string.
    return q.eof() ? QString() : q.field(QStringLiteral("anoReferencia")).asString().trimmed();
}

std::optional<QString> trackedDogName(vetra::db::Database &db, int numinca, int numdistrito, int numboletim,
                                      const QString &codamostra)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select nomecao from zk740042 where numinca = :pnuminca and numdistrito = :pnumdistrito"));
    q.add(QStringLiteral("and numboletim = :pnumboletim and codamostra = :pcodamostra"));
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.bind(QStringLiteral("pnumdistrito"), numdistrito);
    q.bind(QStringLiteral("pnumboletim"), numboletim);
    // The code is bound as given, untrimmed, so it must match the stored value exactly.
    q.bind(QStringLiteral("pcodamostra"), codamostra);
    q.open();
    if (q.eof())
        return std::nullopt;
    return q.field(QStringLiteral("nomecao")).asString();
}

} // namespace vetra::lab_intake
