/*
 * Gives callers' queries the intake look-ups over an inquiry's samples, bulletins, protocols and
 * laboratory codes. Each open... method clears the query, builds the statement piece by piece with
 * add, binds the parameters that its added pieces use, and opens it. protocolResults instead runs
 * its own query and copies each row out as a list of nine values. The sample search appends a
 * filter only for each criterion that was given, so an empty search returns every protocolled,
 * coded sample of the inquiry.
 */
#include "lab_intake/records/tracking/SampleLookups.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QDateTime>

namespace vetra::lab_intake {

namespace {

// One column list is shared by both branches of openCheck, so both give rows of the same shape.
const QString checkColumns = QStringLiteral(
    "a.numboletim, a.codamostra, a.dtdigsequencia, a.resultamostra, a.dtresultamostra, a.resultelisa, a.resultrifi, "
    "a.confamostra, a.dtconfamostra");

} // namespace

void SampleLookups::openSampleSearch(db::Query &query, const SampleSearch &search)
{
    query.clear();
    // Inner joins: only samples whose bulletin has a protocol and a laboratory code are found.
    query.add(QStringLiteral("select b.codamostra, b.nompropri, b.tipolograd, b.desclograd, b.numendprop, b.aptocomprop, "
                             "b.nomecao, a.numboletim, a.dtcoleta, a.nridesep, a.tipomat, c.numproto, c.dataproto, "
                             "d.codlab, d.dtcodlab, b.resultamostra, b.dtresultamostra, b.resultelisa, b.resultrifi, "
                             "b.dtconfamostra"));
    // Every table is joined on x.numinca, so all rows belong to the searched inquiry. The code
    // table is joined on codlab exactly as stored.
    query.add(QStringLiteral("from zk740040 x join zk740041 a on a.numinca = x.numinca "
                             "join zk740042 b on b.numinca = x.numinca and b.numboletim = a.numboletim "
                             "and b.numdistrito = a.numdistrito "
                             "join zk740044 c on c.numinca = x.numinca and c.numproto = a.numproto "
                             "join zk740045 d on d.numinca = x.numinca and d.codlab = a.codlab"));
    query.add(QStringLiteral("where x.numinca = :pnuminca"));
    if (!search.owner.isEmpty()) {
        // The owner, street and dog filters use exact equality, so a name must match as stored,
        // with no partial match.
        query.add(QStringLiteral("and b.nompropri = :pnompropri"));
        query.bind(QStringLiteral("pnompropri"), search.owner);
    }
    if (!search.street.isEmpty()) {
        query.add(QStringLiteral("and b.desclograd = :pdesclograd"));
        query.bind(QStringLiteral("pdesclograd"), search.street);
    }
    // The test is whether a house number was given at all, so 0 is a searchable number.
    if (search.houseNumber) {
        query.add(QStringLiteral("and b.numendprop = :pnumendprop"));
        query.bind(QStringLiteral("pnumendprop"), *search.houseNumber);
    }
    if (!search.dog.isEmpty()) {
        query.add(QStringLiteral("and b.nomecao = :pnomecao"));
        query.bind(QStringLiteral("pnomecao"), search.dog);
    }
    // A day is the whole day; a final date alone also bounds the search.
    if (search.from.isValid()) {
        query.add(QStringLiteral("and a.dtcoleta >= :pdtcoletaini"));
        // Starting at midnight includes the whole first day.
        query.bind(QStringLiteral("pdtcoletaini"), QDateTime(search.from, QTime(0, 0)));
    }
    if (search.from.isValid() || search.to.isValid()) {
        query.add(QStringLiteral("and a.dtcoleta < :pdtcoletafim"));
        // The upper bound is midnight after the final day, or after the start day when no final
        // date is given. From 3 May alone searches 3 May 00:00 up to 4 May 00:00. To 10 May alone
        // searches everything before 11 May 00:00.
        query.bind(QStringLiteral("pdtcoletafim"),
                   QDateTime((search.to.isValid() ? search.to : search.from).addDays(1), QTime(0, 0)));
    }
    query.add(QStringLiteral("order by a.numboletim, b.codamostra"));
    query.bind(QStringLiteral("pnuminca"), search.numinca);
    query.open();
}

void SampleLookups::openBulletinResults(db::Query &query, const QVariant &numinca, const QVariant &district,
                                        const QVariant &bulletin)
{
    // The three keys select the rows directly, without joins, so samples are listed whether or not
    // their bulletin is protocolled or coded.
    query.clear();
    query.add(QStringLiteral("select codamostra, nomecao, resultamostra, dtresultamostra, dtdigamostra, cddigkolva, "
                             "resultelisa, resultrifi, confamostra, respconfamostra, dtconfamostra"));
    query.add(QStringLiteral("from zk740042 where numinca = :pnuminca and numdistrito = :pnumdistrito "
                             "and numboletim = :pnumboletim"));
    query.add(QStringLiteral("order by codamostra"));
    query.bind(QStringLiteral("pnuminca"), numinca);
    query.bind(QStringLiteral("pnumdistrito"), district);
    query.bind(QStringLiteral("pnumboletim"), bulletin);
    query.open();
}

void SampleLookups::openCheck(db::Query &query, CheckBy by, int number, int district, const QVariant &numinca)
{
    query.clear();
    // The bulletin or protocol of that number in the district, of the inquiry.
    if (by == CheckBy::Bulletin) {
        query.add(QStringLiteral("select ") + checkColumns + QStringLiteral(" from zk740042 a"));
        query.add(QStringLiteral("where a.numinca = :pnuminca and a.numdistrito = :pnumdistrito "
                                 "and a.numboletim = :pnumboletim"));
        query.add(QStringLiteral("order by a.codamostra"));
        query.bind(QStringLiteral("pnumboletim"), number);
    } else {
        query.add(QStringLiteral("select ") + checkColumns + QStringLiteral(" from zk740042 a"));
        query.add(QStringLiteral("join zk740041 b on b.numinca = a.numinca and b.numdistrito = a.numdistrito "
                                 "and b.numboletim = a.numboletim"));
        // The exists clause yields nothing for a protocol number that has no row in zk740044, even
        // if bulletins carry that number.
        query.add(QStringLiteral("where b.numinca = :pnuminca and b.numdistrito = :pnumdistrito "
                                 "and b.numproto = :pnumproto and exists ("
                                 "select 1 from zk740044 c where c.numinca = b.numinca and c.numproto = b.numproto)"));
        query.add(QStringLiteral("order by a.numboletim, a.codamostra"));
        query.bind(QStringLiteral("pnumproto"), number);
    }
    // The district and inquiry are common to both branches and are bound once, after either
    // branch.
    query.bind(QStringLiteral("pnumdistrito"), district);
    query.bind(QStringLiteral("pnuminca"), numinca);
    query.open();
}

QList<QVariantList> SampleLookups::protocolResults(db::Database &db, const QVariant &numinca, int numproto)
{
    db::Query q(db);
    q.add(QStringLiteral("select b.codLab, a.codamostra, a.resultAmostra, a.dtconfAmostra, a.dtDigSequencia, a.confAmostra, "
                         "a.respconfamostra, a.resultRifi, a.resultElisa"));
    q.add(QStringLiteral("from zk740041 b join zk740042 a on a.numinca = b.numinca and a.numdistrito = b.numdistrito "
                         "and a.numboletim = b.numboletim"));
    // Bulletins are matched by protocol number only, so the samples of bulletins not yet received
    // appear with their codLab as stored.
    q.add(QStringLiteral("where b.numinca = :pnuminca and b.numproto = :pnumproto"));
    q.add(QStringLiteral("order by b.numdistrito, b.numboletim, a.codamostra"));
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.bind(QStringLiteral("pnumproto"), numproto);
    q.open();
    QList<QVariantList> rows;
    for (int r = 0; r < q.recordCount(); ++r) {
        QVariantList values;
        // Nine matches the length of the select list above, whose order the header's column list
        // follows; changing the columns means changing this count.
        for (int c = 0; c < 9; ++c)
            values << q.value(r, c);
        rows << values;
    }
    return rows;
}

} // namespace vetra::lab_intake
