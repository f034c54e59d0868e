/*
 * Finds and stores the epidemiological weeks of zk740007. ofDate and overlapping reject invalid
 * dates and pass their range to firstMeeting, which answers the earliest stored week that meets
 * the range. insertUnlessOverlapping runs that same check and its insert inside one transaction
 * while holding the table lock, so the check and the write see the same rows.
 */
#include "registers/records/territory/EpiWeek.h"

#include "platform/db/LockTable.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vetra::registers {

namespace {

// Periods are compared as "starts before the day after the end and ends on or after the
// start": exact for dates, and still right for a row whose end carries a time of day.
std::optional<EpiWeek> firstMeeting(vetra::db::Database &db, const QDate &first, const QDate &last)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select nrideano, nridesep, dtinisep, dtfimsep, dsidesep from zk740007"));
    q.add(QStringLiteral("where dtinisep < :pdiaseguinte and dtfimsep >= :pdia"));
    // When several weeks meet the range, the earliest start wins; year and number break ties, so
    // the same answer always comes back.
    q.add(QStringLiteral("order by dtinisep, nrideano, nridesep"));
    // The end bound is the day after last, compared with a strict "<". A week starting on 10 Mar
    // meets a range ending on 10 Mar because 10 Mar < 11 Mar, and a start of 10 Mar 14:00 still
    // counts.
    q.bind(QStringLiteral("pdiaseguinte"), last.addDays(1));
    q.bind(QStringLiteral("pdia"), first);
    q.open();
    // Only the first row is read; no row meeting the range means no week.
    if (q.isEmpty())
        return std::nullopt;
    EpiWeek week;
    week.year = q.field(QStringLiteral("nrideano")).asInt();
    week.number = q.field(QStringLiteral("nridesep")).asInt();
    week.first = q.field(QStringLiteral("dtinisep")).asDate();
    week.last = q.field(QStringLiteral("dtfimsep")).asDate();
    week.label = q.field(QStringLiteral("dsidesep")).asString().trimmed();
    return week;
}

} // namespace

std::optional<EpiWeek> EpiWeek::ofDate(vetra::db::Database &db, const QDate &date)
{
    // An invalid date gives no week, without running the query.
    if (!date.isValid())
        return std::nullopt;
    return firstMeeting(db, date, date);
}

std::optional<EpiWeek> EpiWeek::overlapping(vetra::db::Database &db, const QDate &first, const QDate &last)
{
    if (!first.isValid() || !last.isValid())
        return std::nullopt;
    return firstMeeting(db, first, last);
}

std::optional<EpiWeek> EpiWeek::insertUnlessOverlapping(vetra::db::Database &db, const EpiWeek &week)
{
    vetra::db::Transaction tx(db);
    // The lock is taken inside the transaction and before the overlap check, so the check sees
    // every committed week.
    vetra::db::lockTable(db, QStringLiteral("zk740007"));
    // An overlapping week is answered back and the function returns before commit, so nothing is
    // inserted.
    if (std::optional<EpiWeek> other = overlapping(db, week.first, week.last))
        return other;
    vetra::db::Query q(db);
    q.add(QStringLiteral("insert into zk740007 (nrideano, nridesep, dtinisep, dtfimsep, dsidesep)"));
    q.add(QStringLiteral("values (:pnrideano, :pnridesep, :pdtinisep, :pdtfimsep, :pdsidesep)"));
    q.bind(QStringLiteral("pnrideano"), week.year);
    q.bind(QStringLiteral("pnridesep"), week.number);
    q.bind(QStringLiteral("pdtinisep"), week.first);
    q.bind(QStringLiteral("pdtfimsep"), week.last);
    q.bind(QStringLiteral("pdsidesep"), week.label);
    q.exec();
    // Commit is reached only after exec returns; an insert that throws never gets here.
    tx.commit();
    return std::nullopt;
}

} // namespace vetra::registers
