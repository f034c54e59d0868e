/*
 * Reads the rows behind the sample reports. sampleReportDistricts picks the districts to report
 * on, and returnedSamples lists the returned samples of one inquiry and district.
 * returnedSamplesPerDistrict counts those samples for every district in one grouped query.
 * euthanisedDogs lists the samples of a district collected in a date range that have history rows.
 * Every text column goes through text(), so a null comes back as an empty string and any other
 * value is trimmed.
 */
#include "lab_results/records/reports/SampleReport.h"

#include "framework/Districts.h"
#include "platform/db/Database.h"
#include "platform/db/FieldValue.h"
#include "platform/db/Query.h"

namespace vetra::lab_results {

namespace {

using vetra::db::Query;

QString text(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

} // namespace

QList<SampleReportDistrict> sampleReportDistricts(vetra::db::Database &db, std::optional<int> district)
{
    // Given a district, the filter selects only that code. Without one, the filter passes every
    // row except those with unit 10.
    const vetra::framework::DistrictFilter filter =
        district ? vetra::framework::DistrictFilter{.only = *district} : vetra::framework::DistrictFilter{.exceptUnit = 10};
    QList<SampleReportDistrict> out;
    for (const auto &d : vetra::framework::districtRows(db, filter))
        out << SampleReportDistrict{d.code, text(d.name)};
    return out;
}

QList<ReturnedSample> returnedSamples(vetra::db::Database &db, int numinca, int numdistrito)
{
    Query q(db);
    // Only LabAmostraDevolvida equal to '1' counts as returned; the bulletin's collection date
    // plays no part here.
    q.setSql(QStringLiteral("select numboletim, codamostra, nomecao, resultamostra, nompropri, tipolograd, desclograd, "
                            "numendprop from zk740042 where numinca = :pnuminca and LabAmostraDevolvida = '1' "
                            "and numdistrito = :pdistrito order by numdistrito, numboletim, codamostra"));
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.bind(QStringLiteral("pdistrito"), numdistrito);
    q.open();
    QList<ReturnedSample> out;
    for (int r = 0; r < q.recordCount(); ++r)
        out << ReturnedSample{q.value(r, 0).toInt(),
                              text(q.value(r, 1)),
                              text(q.value(r, 2)),
                              text(q.value(r, 3)),
                              text(q.value(r, 4)),
                              text(q.value(r, 5)) + QStringLiteral(": ") + text(q.value(r, 6)) + QStringLiteral(", ")
                                  + text(q.value(r, 7)) + QStringLiteral(".")};
    return out;
}

QMap<int, int> returnedSamplesPerDistrict(vetra::db::Database &db, int numinca)
{
    Query q(db);
    // count(codamostra) skips null codes. A district with no returned samples is missing from the
    // map, not present with 0.
    q.setSql(QStringLiteral("select numdistrito, count(codamostra) from zk740042 where numinca = :pnuminca "
                            "and LabAmostraDevolvida = '1' group by numdistrito"));
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.open();
    QMap<int, int> out;
    for (int r = 0; r < q.recordCount(); ++r)
        out.insert(q.value(r, 0).toInt(), q.value(r, 1).toInt());
    return out;
}

QList<EuthanisedDog> euthanisedDogs(vetra::db::Database &db, int numdistrito, const QDate &start, const QDate &end)
{
    Query q(db);
    // The inner join with zk740043 drops samples that have no history row. Grouping collapses
    // several history rows into one line, which carries the latest dtresultlaudo.
    q.setSql(QStringLiteral(
        "select a.codamostra, a.nomecao, a.resultamostra, b.dtcoleta, max(h.dtresultlaudo), a.nompropri, a.tipolograd, "
        "a.desclograd, a.numendprop, a.aptocomprop from zk740042 a "
        "join zk740041 b on b.numinca = a.numinca and b.numdistrito = a.numdistrito and b.numboletim = a.numboletim "
        "join zk740043 h on h.codamostra = a.codamostra and h.numinca = a.numinca and h.numboletim = a.numboletim "
        "and h.numdistrito = a.numdistrito "
        "where a.numdistrito = :pdistrito and b.dtcoleta >= :pinicio and b.dtcoleta < :pfimExclusivo "
        "group by a.numinca, a.codamostra, a.nomecao, a.resultamostra, b.dtcoleta, a.nompropri, a.tipolograd, "
        "a.desclograd, a.numendprop, a.aptocomprop order by b.dtcoleta, a.codamostra"));
    q.bind(QStringLiteral("pdistrito"), numdistrito);
    q.bind(QStringLiteral("pinicio"), start.startOfDay());
    // End is inclusive: the bound is the start of the day after end, so a sample collected at any
    // time on the end day still counts. With start equal to end, exactly that one day is covered.
    q.bind(QStringLiteral("pfimExclusivo"), end.addDays(1).startOfDay());
    q.open();
    QList<EuthanisedDog> out;
    for (int r = 0; r < q.recordCount(); ++r)
        out << EuthanisedDog{text(q.value(r, 0)),
                             text(q.value(r, 1)),
                             text(q.value(r, 2)),
                             q.value(r, 3),
                             // An aggregate has no declared type: SQLite gives it back as text.
                             QVariant(vetra::db::FieldValue::toDateTime(q.value(r, 4))),
                             text(q.value(r, 5)),
                             text(q.value(r, 6)) + QLatin1Char(' ') + text(q.value(r, 7)) + QStringLiteral(" Nº")
                                 + text(q.value(r, 8)) + QLatin1Char(' ') + text(q.value(r, 9))};
    return out;
}

} // namespace vetra::lab_results
