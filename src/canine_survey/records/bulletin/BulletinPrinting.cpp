/*
 * Builds the queries behind bulletin printing and the bulletin summary. The select functions close
 * and clear the caller's query, add the statement and bind its parameters, and leave opening to
 * the caller. registerPrintDate and summary run their own queries on a database. BulletinSelection
 * picks bulletins by number, by protocol or by collection period, and addPeriod gives every period
 * filter the same day-bound form. The sample queries share bulletinOfSample and order by
 * codamostra.
 */
#include "canine_survey/records/bulletin/BulletinPrinting.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace vetra::canine_survey {

namespace {

// A collection period of whole days: the stored collection may carry a time of day, and the
// embedded engine compares dates as text, so the end is the next day, left out.
void addPeriod(vetra::db::Query &q, const QString &column, const BulletinSelection &s)
{
    q.add(QStringLiteral("and ") + column + QStringLiteral(" >= :pdataini and ") + column
          + QStringLiteral(" < :pdatafimseguinte"));
    // A period ending on day D binds D+1 as the excluded end, so a collection at any time of day D
    // is still included; an invalid end binds a null QVariant.
    q.bind(QStringLiteral("pdataini"), s.from);
    q.bind(QStringLiteral("pdatafimseguinte"), s.to.isValid() ? QVariant(s.to.addDays(1)) : QVariant());
}

void bindBulletin(vetra::db::Query &q, const BulletinKey &k)
{
    q.bind(QStringLiteral("pnuminca"), k.numinca);
    q.bind(QStringLiteral("pnumdistrito"), k.numdistrito);
    q.bind(QStringLiteral("pnumboletim"), k.numboletim);
}

const QString bulletinOfSample =
    QStringLiteral("where numinca = :pnuminca and numdistrito = :pnumdistrito and numboletim = :pnumboletim");

} // namespace

void BulletinPrinting::selectBulletins(vetra::db::Query &q, const BulletinSelection &s)
{
    // Closing and clearing first lets the same query object be reused for another selection.
    q.close();
    q.clear();
    q.add(QStringLiteral("select A.numboletim, A.numdistrito, A.numinca, A.nrideaab, C.dsideaab, A.dtcoleta,"));
    q.add(QStringLiteral("A.dtentrega, A.cdauxsan1, A.cdauxsan2, A.nridesep, A.numsuperv, A.sitboletim, A.numproto,"));
    q.add(QStringLiteral("A.codlab, U.nmauxsan, A.catboletim,"));
    // Only this bulletin's samples: another inquiry may use the same number.
    q.add(QStringLiteral("(select count(*) from zk740042 B where B.numinca = A.numinca"));
    q.add(QStringLiteral("and B.numdistrito = A.numdistrito and B.numboletim = A.numboletim) as totalamostras"));
    q.add(QStringLiteral("from zk740041 A"));
    // The area of the bulletin's own district; a bulletin without area or leader still prints.
    q.add(QStringLiteral("left join zk740030 C on C.nrideaab = A.nrideaab and C.nridedis = A.numdistrito"));
    // The leader's name comes from zk740006 within the bulletin's district; the left join leaves
    // nmauxsan null when no row matches.
    q.add(QStringLiteral("left join zk740006 U on U.cdauxsan = A.numsuperv and U.nridedis = A.numdistrito"));
    q.add(QStringLiteral("where A.numinca = :pnuminca and A.numdistrito = :pnumdistrito"));
    q.bind(QStringLiteral("pnuminca"), s.numinca);
    q.bind(QStringLiteral("pnumdistrito"), s.numdistrito);
    // Protocol uses s.number as the protocol number; Period ignores s.number.
    switch (s.by) {
    case BulletinSelection::By::Bulletin:
        q.add(QStringLiteral("and A.numboletim = :pnumboletim"));
        q.bind(QStringLiteral("pnumboletim"), s.number);
        break;
    case BulletinSelection::By::Protocol:
        q.add(QStringLiteral("and A.numproto = :pnumproto"));
        q.bind(QStringLiteral("pnumproto"), s.number);
        break;
    case BulletinSelection::By::Period:
        addPeriod(q, QStringLiteral("A.dtcoleta"), s);
        break;
    }
    q.add(QStringLiteral("order by A.numboletim"));
}

void BulletinPrinting::selectBulletinSamples(vetra::db::Query &q, const BulletinKey &bulletin)
{
    q.close();
    q.clear();
    q.add(QStringLiteral("select numquart, nompropri, tipolograd, desclograd, numendprop, aptocomprop, nomecao,"));
    q.add(QStringLiteral("codamostra, codamostduvmon from zk740042"));
    q.add(bulletinOfSample);
    q.add(QStringLiteral("order by codamostra"));
    bindBulletin(q, bulletin);
}

void BulletinPrinting::selectPendingSamples(vetra::db::Query &q, const PendingFilter &f)
{
    q.close();
    q.clear();
    q.add(QStringLiteral("select B.codamostra, A.numboletim, A.dtcoleta, A.catboletim"));
    q.add(QStringLiteral("from zk740041 A, zk740042 B"));
    q.add(QStringLiteral("where A.numboletim = B.numboletim and A.numdistrito = B.numdistrito"));
    q.add(QStringLiteral("and A.numinca = B.numinca"));
    // Rows must have the given refusal reason, a null emirelat and sitboletim 1; registerPrintDate
    // is the function here that sets emirelat.
    q.add(QStringLiteral("and B.motivorecusa = :pmotivorecusa and A.emirelat is null"));
    q.add(QStringLiteral("and A.numdistrito = :pnumdistrito and A.nrideaab = :pnrideaab"));
    q.add(QStringLiteral("and A.catboletim = :pcatboletim and A.numinca = :pnuminca and A.sitboletim = 1"));
    q.add(QStringLiteral("order by A.numboletim, B.codamostra"));
    q.bind(QStringLiteral("pmotivorecusa"), f.motivorecusa);
    q.bind(QStringLiteral("pnumdistrito"), f.numdistrito);
    q.bind(QStringLiteral("pnrideaab"), f.nrideaab);
    q.bind(QStringLiteral("pcatboletim"), f.catboletim);
    q.bind(QStringLiteral("pnuminca"), f.numinca);
}

void BulletinPrinting::selectPendingBulletins(vetra::db::Query &q, const BulletinSelection &s)
{
    q.close();
    q.clear();
    q.add(QStringLiteral("select numboletim, numinca, numdistrito, dtdigboletim, nrideaab, dtcoleta, dtentrega,"));
    q.add(QStringLiteral("cdauxsandig, cdauxsan1, cdauxsan2, nridesep, catboletim, numsuperv, tipomat, sitboletim"));
    q.add(QStringLiteral("from zk740041 where sitboletim = 1 and numdistrito = :pnumdistrito and numinca = :pnuminca"));
    q.bind(QStringLiteral("pnumdistrito"), s.numdistrito);
    q.bind(QStringLiteral("pnuminca"), s.numinca);
    // Every mode except Period, Protocol included, filters by bulletin number with s.number.
    if (s.by == BulletinSelection::By::Period) {
        addPeriod(q, QStringLiteral("dtcoleta"), s);
    } else {
        q.add(QStringLiteral("and numboletim = :pnumboletim"));
        q.bind(QStringLiteral("pnumboletim"), s.number);
    }
    q.add(QStringLiteral("order by numboletim"));
}

void BulletinPrinting::selectPendingBulletinSamples(vetra::db::Query &q, const BulletinKey &bulletin)
{
    q.close();
    q.clear();
    q.add(QStringLiteral("select Codamostra, numquart, nompropri, tipolograd, desclograd, numendprop, aptocomprop,"));
    q.add(QStringLiteral("nomecao, motivorecusa, outmotivrec from zk740042"));
    q.add(bulletinOfSample);
    q.add(QStringLiteral("order by codamostra"));
    bindBulletin(q, bulletin);
}

qint64 BulletinPrinting::registerPrintDate(vetra::db::Database &db, const BulletinSelection &s, const QDate &printed)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("update zk740041 set emirelat = :pemirelat"));
    q.add(QStringLiteral("where numinca = :pnuminca and numdistrito = :pnumdistrito"));
    // The print day is stored as a date-time at midnight.
    q.bind(QStringLiteral("pemirelat"), QDateTime(printed, QTime(0, 0)));
    q.bind(QStringLiteral("pnuminca"), s.numinca);
    q.bind(QStringLiteral("pnumdistrito"), s.numdistrito);
    // Number or period chooses the rows as in selectPendingBulletins; the result is the count that
    // exec returns.
    if (s.by == BulletinSelection::By::Period) {
        addPeriod(q, QStringLiteral("dtcoleta"), s);
    } else {
        q.add(QStringLiteral("and numboletim = :pnumboletim"));
        q.bind(QStringLiteral("pnumboletim"), s.number);
    }
    return q.exec();
}

std::optional<BulletinSummary> BulletinPrinting::summary(vetra::db::Database &db, const BulletinKey &bulletin)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select numboletim, numproto, codlab from zk740041"));
    q.add(bulletinOfSample);
    bindBulletin(q, bulletin);
    q.open();
    // With no bulletin row the result is nullopt, and FormShow then leaves the summary empty.
    if (q.isEmpty())
        return std::nullopt;
    BulletinSummary s;
    s.numboletim = q.field(QStringLiteral("numboletim")).asInt();
    s.numproto = q.field(QStringLiteral("numproto")).asVariant();
    // A blank or all-space codlab becomes a null variant, so the laboratory lookup below is
    // skipped.
    const QString codlab = q.field(QStringLiteral("codlab")).asString().trimmed();
    s.codlab = codlab.isEmpty() ? QVariant() : QVariant(codlab);
    // Closing before clear lets the same Query run the two lookups that follow.
    q.close();

    // The protocol date is read only for a bulletin with a protocol, within the bulletin's
    // district and inquiry; when no protocol row is found, dataproto stays null.
    if (!s.numproto.isNull()) {
        q.clear();
        q.add(QStringLiteral("select dataproto from zk740044"));
        q.add(QStringLiteral("where numproto = :pnumproto and numdistrito = :pnumdistrito and numinca = :pnuminca"));
        q.bind(QStringLiteral("pnumproto"), s.numproto);
        q.bind(QStringLiteral("pnumdistrito"), bulletin.numdistrito);
        q.bind(QStringLiteral("pnuminca"), bulletin.numinca);
        q.open();
        if (!q.isEmpty())
            s.dataproto = q.field(QStringLiteral("dataproto")).asVariant();
        q.close();
    }
    if (!s.codlab.isNull()) {
        // The code is unique within an inquiry only: the bulletin's inquiry names the reception.
        q.clear();
        q.add(QStringLiteral("select dtcodlab from zk740045 where codlab = :pcodlab and numinca = :pnuminca"));
        q.bind(QStringLiteral("pcodlab"), s.codlab);
        q.bind(QStringLiteral("pnuminca"), bulletin.numinca);
        q.open();
        if (!q.isEmpty())
            s.dtcodlab = q.field(QStringLiteral("dtcodlab")).asVariant();
        q.close();
    }
    return s;
}

// Selects exactly the eight columns that the summary grid declares, ordered by sample code.
void BulletinPrinting::selectSummarySamples(vetra::db::Query &q, const BulletinKey &bulletin)
{
    q.close();
    q.clear();
    q.add(QStringLiteral("select codamostra, dtdigsequencia, resultamostra, dtresultamostra, resultelisa, resultrifi,"));
    q.add(QStringLiteral("confamostra, dtconfamostra from zk740042"));
    q.add(bulletinOfSample);
    q.add(QStringLiteral("order by codamostra"));
    bindBulletin(q, bulletin);
}

} // namespace vetra::canine_survey
