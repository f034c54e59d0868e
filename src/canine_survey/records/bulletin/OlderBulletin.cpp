/*
 * Builds and runs the older bulletin screen's SQL on zk740041. The look-ups come back as lines of
 * statement text for the screen to run. The small readers each select one bulletin through
 * olderBulletinCondition and bindOlderBulletin. insert and alter compose their column lists from
 * which codes were typed. alter and remove open a lock-taking Transaction and put the samples'
 * deletion and the protocol's detach ahead of the bulletin's own write. Each of those steps is
 * checked against the AsRead row, narrowed to the columns that step compares.
 */
#include "canine_survey/records/bulletin/OlderBulletin.h"

#include "canine_survey/records/bulletin/BulletinProtocol.h"
#include "canine_survey/records/samples/SampleDeletion.h"
#include "platform/db/AsRead.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vetra::canine_survey {

namespace {

// Pairs with olderBulletinCondition: the three parameter names here must match the ones in that
// text.
void bindOlderBulletin(vetra::db::Query &q, const BulletinKey &bulletin)
{
    q.bind(QStringLiteral("pnumboletim"), bulletin.numboletim);
    q.bind(QStringLiteral("pnumdistrito"), bulletin.numdistrito);
    q.bind(QStringLiteral("pnuminca"), bulletin.numinca);
}

const QString olderBulletinCondition =
    QStringLiteral("where numboletim = :pnumboletim and numdistrito = :pnumdistrito and numinca = :pnuminca");

} // namespace

QStringList OlderBulletin::staffLookup(bool byName)
{
    QStringList lines{QStringLiteral("select nmauxsan,cdauxsan,nridedis,tpvinsan,Cdatisan from zk740006")};
    if (byName) {
        // The ESCAPE clause lets a backslash in :StrParam make a % or _ literal; both sides are
        // upper-cased, so case is ignored.
        lines << QStringLiteral("where nridedis = :pnridedis and UPPER(nmauxsan) like UPPER(:StrParam) ESCAPE '\\'");
        lines << QStringLiteral("order by nmauxsan");
    } else {
        // By code the match is exact, so the statement has no ordering.
        lines << QStringLiteral("where nridedis = :pnridedis and cdauxsan = :StrParam");
    }
    return lines;
}

QStringList OlderBulletin::areaLookup(bool central, bool byPrefix)
{
    QStringList lines{QStringLiteral("select nrideaab, dsideaab from zk740030")};
    if (central) {
        // The central level types the beginning of the area's number.
        if (byPrefix) {
            // The number is cast to text so LIKE can match its leading digits: a :StrParam of
            // '12%' finds areas 12, 120 and 1234. The central branches bind no :pnridedis, so they
            // cover every district.
            lines << QStringLiteral("where CAST(nrideaab AS VARCHAR(10)) like :StrParam ESCAPE '\\'");
            lines << QStringLiteral("order by nrideaab");
        } else {
            lines << QStringLiteral("where nrideaab = :StrParam");
        }
        return lines;
    }
    if (byPrefix) {
        // A district searches by the area's name, ignoring case, and sees only its own areas.
        lines << QStringLiteral("where nridedis = :pnridedis and UPPER(dsideaab) like UPPER(:StrParam) ESCAPE '\\'");
        lines << QStringLiteral("order by dsideaab");
    } else {
        lines << QStringLiteral("where nrideaab = :StrParam and nridedis = :pnridedis");
    }
    return lines;
}

QStringList OlderBulletin::materials(vetra::db::Database &db)
{
    vetra::db::Query q(db);
    // Ordered by id, so an item's position in the list follows id order.
    q.add(QStringLiteral("select id_tipo_amostra, nome from tipo_amostra order by id_tipo_amostra"));
    q.open();
    QStringList items;
    for (q.first(); !q.eof(); q.next())
        items << q.field(QStringLiteral("id_tipo_amostra")).asString().trimmed() + QStringLiteral(" - ")
                     + q.field(QStringLiteral("nome")).asString().trimmed();
    return items;
}

void OlderBulletin::selectByKey(vetra::db::Query &q, const BulletinKey &bulletin)
{
    q.add(QStringLiteral("select * from zk740041"));
    // The number is bound as :boletim here rather than the :pnumboletim of olderBulletinCondition,
    // so bindOlderBulletin is not used.
    q.add(QStringLiteral("where numboletim = :boletim and numdistrito = :pnumdistrito and numinca = :pnuminca"));
    q.bind(QStringLiteral("boletim"), bulletin.numboletim);
    q.bind(QStringLiteral("pnumdistrito"), bulletin.numdistrito);
    q.bind(QStringLiteral("pnuminca"), bulletin.numinca);
}

std::optional<QVariant> OlderBulletin::storedSituation(vetra::db::Database &db, const BulletinKey &bulletin)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select sitboletim from zk740041"));
    q.add(olderBulletinCondition);
    bindOlderBulletin(q, bulletin);
    q.open();
    // No row gives nullopt, while a stored bulletin with a null sitboletim gives a present but
    // null QVariant, which keeps the two cases apart.
    if (q.isEmpty())
        return std::nullopt;
    return q.field(QStringLiteral("sitboletim")).asVariant();
}

std::optional<StoredDelivery> OlderBulletin::storedDelivery(vetra::db::Database &db, const BulletinKey &bulletin)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select dtentrega, numproto, codlab from zk740041"));
    q.add(olderBulletinCondition);
    bindOlderBulletin(q, bulletin);
    q.open();
    // nullopt only when the bulletin is not stored; any of the three fields may still be null.
    if (q.isEmpty())
        return std::nullopt;
    return StoredDelivery{q.field(QStringLiteral("dtentrega")).asVariant(),
                          q.field(QStringLiteral("numproto")).asVariant(),
                          q.field(QStringLiteral("codlab")).asVariant()};
}

QVariant OlderBulletin::protocolOf(vetra::db::Database &db, const BulletinKey &bulletin)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select numProto from zk740041"));
    q.add(olderBulletinCondition);
    bindOlderBulletin(q, bulletin);
    q.open();
    // Unlike storedSituation, this returns a null QVariant both for a bulletin that is not stored
    // and for one stored without a protocol.
    return q.isEmpty() ? QVariant() : q.field(QStringLiteral("numProto")).asVariant();
}

QStringList OlderBulletin::withoutSamples(vetra::db::Database &db, int district)
{
    vetra::db::Query q(db);
    // Lists the district's bulletins whose number appears in no sample row of the same district.
    q.add(QStringLiteral("select A.numboletim from zk740041 A where A.numdistrito = :pnumdistrito"));
    q.add(QStringLiteral("and not (A.numboletim in (select B.numboletim from zk740042 B"));
    q.add(QStringLiteral("where B.numdistrito = :pnumdistrito))"));
    q.add(QStringLiteral("order by A.numboletim"));
    q.bind(QStringLiteral("pnumdistrito"), district);
    q.open();
    QStringList numbers;
    for (q.first(); !q.eof(); q.next())
        numbers << q.field(QStringLiteral("numboletim")).asString().trimmed();
    return numbers;
}

void OlderBulletin::insert(vetra::db::Database &db, const BulletinKey &bulletin, const OlderBulletinFields &f)
{
    // A column with present false is left out of both the name list and the values, so the
    // statement never mentions it.
    struct Column
    {
        const char *name;
        QVariant value;
        bool present;
    };
    // dtdigboletim takes the server's clock. Example: with nrideaab and cdauxsan1 typed, cdauxsan2
    // and cdauxsan3 null and subCode empty, 14 of the 17 columns are inserted. A subCode that is
    // not a whole number becomes 0 through toLongLong.
    const QList<Column> columns{
        {"numboletim", bulletin.numboletim, true},
        {"numinca", bulletin.numinca, true},
        {"numdistrito", bulletin.numdistrito, true},
        {"dtdigboletim", db.serverNow(), true},
        {"nrideaab", f.nrideaab, !f.nrideaab.isNull()},
        {"dtcoleta", f.dtcoleta, true},
        {"dtentrega", f.dtentrega, true},
        {"cdauxsandig", f.cdauxsandig, true},
        {"cdauxsan1", f.cdauxsan1, !f.cdauxsan1.isNull()},
        {"cdauxsan2", f.cdauxsan2, !f.cdauxsan2.isNull()},
        {"cdauxsan3", f.cdauxsan3, !f.cdauxsan3.isNull()},
        {"nridesep", f.nridesep, true},
        {"catboletim", f.catboletim, true},
        {"numsuperv", f.numsuperv, true},
        {"tipomat", f.tipomat, true},
        {"RaioCensitario", f.subCode.isEmpty() ? QVariant() : QVariant(f.subCode.toLongLong()), !f.subCode.isEmpty()},
        {"sitboletim", f.sitboletim, true},
    };
    QStringList names;
    QStringList params;
    // Names and parameters come from the same filtered pass, so the nth name pairs with the nth
    // ':p' parameter, for example RaioCensitario with :pRaioCensitario.
    for (const Column &c : columns) {
        if (!c.present)
            continue;
        names << QString::fromLatin1(c.name);
        params << QStringLiteral(":p") + QString::fromLatin1(c.name);
    }
    vetra::db::Query q(db);
    q.add(QStringLiteral("insert into zk740041 (") + names.join(QLatin1Char(',')) + QStringLiteral(")"));
    q.add(QStringLiteral("values (") + params.join(QLatin1Char(',')) + QStringLiteral(")"));
    // The second walk applies the same present test, so only parameters that appear in the
    // statement get bound.
    for (const Column &c : columns) {
        if (c.present)
            q.bind(QStringLiteral("p") + QString::fromLatin1(c.name), c.value);
    }
    q.exec();
}

QStringList OlderBulletin::alteredColumns()
{
    // Names every column alter's SET can write, the optional codes included. remove passes the
    // same list, so both compare the same columns of the row as read.
    return {QStringLiteral("dtdigboletim"), QStringLiteral("nrideaab"),   QStringLiteral("cdauxsan1"),
            QStringLiteral("cdauxsan2"),    QStringLiteral("cdauxsan3"),  QStringLiteral("cdauxsandig"),
            QStringLiteral("dtcoleta"),     QStringLiteral("dtentrega"),  QStringLiteral("nridesep"),
            QStringLiteral("catboletim"),   QStringLiteral("numsuperv"),  QStringLiteral("tipomat"),
            QStringLiteral("RaioCensitario"), QStringLiteral("sitboletim")};
}

void OlderBulletin::alter(vetra::db::Database &db, const BulletinKey &key, const OlderBulletinFields &f,
                          const BulletinKey &ruleKey, bool deleteSamples, bool detachProtocol,
                          const DeletionActor &actor, const vetra::db::AsRead &asRead)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("update zk740041 set"));
    q.add(QStringLiteral("dtdigboletim = :pdtdigboletim,"));
    // Each alteration restamps dtdigboletim with the server's time.
    q.bind(QStringLiteral("pdtdigboletim"), db.serverNow());
    // An emptied optional code keeps the stored one.
    const std::pair<const QVariant &, const char *> optional[] = {
        {f.nrideaab, "nrideaab"}, {f.cdauxsan1, "cdauxsan1"}, {f.cdauxsan2, "cdauxsan2"}, {f.cdauxsan3, "cdauxsan3"}};
    // Each typed code adds its own 'column = :pcolumn,' line; the trailing comma always has the
    // fixed assignments after it. With only cdauxsan2 null, the SET runs dtdigboletim, nrideaab,
    // cdauxsan1, cdauxsan3, then the fixed columns.
    for (const auto &[value, column] : optional) {
        if (value.isNull())
            continue;
        const QString name = QString::fromLatin1(column);
        q.add(name + QStringLiteral(" = :p") + name + QStringLiteral(","));
        q.bind(QStringLiteral("p") + name, value);
    }
    q.add(QStringLiteral("cdauxsandig = :pcdauxsandig, dtcoleta = :pdtcoleta, dtentrega = :pdtentrega,"));
    q.add(QStringLiteral("nridesep = :pnridesep, catboletim = :pcatboletim, numsuperv = :pnumsuperv,"));
    q.add(QStringLiteral("tipomat = :ptipomat, RaioCensitario = :pRaioCensitario, sitboletim = :psitboletim"));
    q.add(olderBulletinCondition);
    q.bind(QStringLiteral("pcdauxsandig"), f.cdauxsandig);
    q.bind(QStringLiteral("pdtcoleta"), f.dtcoleta);
    q.bind(QStringLiteral("pdtentrega"), f.dtentrega);
    q.bind(QStringLiteral("pnridesep"), f.nridesep);
    q.bind(QStringLiteral("pcatboletim"), f.catboletim);
    q.bind(QStringLiteral("pnumsuperv"), f.numsuperv);
    q.bind(QStringLiteral("ptipomat"), f.tipomat);
    // An empty subCode binds 0 here; text that is not a whole number also becomes 0 through
    // toLongLong.
    q.bind(QStringLiteral("pRaioCensitario"), f.subCode.isEmpty() ? 0 : f.subCode.toLongLong());
    q.bind(QStringLiteral("psitboletim"), f.sitboletim);
    bindOlderBulletin(q, key);

    // The statement is built before the transaction. From here the samples go first, then the
    // detach, then the header, so a throw at any step skips the commit.
    vetra::db::Transaction tx(db, vetra::db::Transaction::takesLocks);
    // ruleKey, not key, selects the samples to delete and the protocol to detach.
    if (deleteSamples)
        SampleDeletion::deleteSamples(db, ruleKey, actor);
    if (detachProtocol)
        BulletinProtocol::detach(db, ruleKey, asRead.only(BulletinProtocol::versionColumns()));
    asRead.only(alteredColumns()).exec(q);
    tx.commit();
}

DeletionOutcome OlderBulletin::remove(vetra::db::Database &db, const BulletinKey &key, bool hasProtocol,
                                      const DeletionActor &actor, const vetra::db::AsRead &asRead)
{
    // The samples with their exams, marks and collars, the bulletin and the log row: all or nothing.
    vetra::db::Transaction tx(db, vetra::db::Transaction::takesLocks);
    // First, as the deletion and the sample save take it, so the detach's row locks come after.
    lockBulletin(db, key);
    // Without a protocol no detach runs, so the protocol's version columns are not compared.
    if (hasProtocol)
        BulletinProtocol::detach(db, key, asRead.only(BulletinProtocol::versionColumns()));
    // The protocol is gone by now: the rest of the row as read.
    const DeletionOutcome outcome = SampleDeletion::deleteBulletin(db, key, actor, asRead.only(alteredColumns()));
    // When nothing was deleted, the transaction is left uncommitted and the outcome is returned as
    // it came.
    if (outcome.deleted)
        tx.commit();
    return outcome;
}

} // namespace vetra::canine_survey
