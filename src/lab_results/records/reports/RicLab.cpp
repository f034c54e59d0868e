/*
 * Reads the figures for the laboratory's canine-inquiry statistics from the inquiry (zk740040),
 * bulletin (zk740041) and sample (zk740042) tables. Each report reader builds one statement, adds
 * the same district and laboratory-code month filters through addMonthCondition, then converts the
 * records into rows. readRic003 and readRic004 share the eight conditional counts in countColumns,
 * which countsAt reads back in the same order into RicCounts. readRic005 unions two grouped
 * selects and sums them so that each district, year and area gets both its reagent and result
 * totals. ricRatio and positividade turn those counts into percentages.
 */
#include "lab_results/records/reports/RicLab.h"

#include "lab_intake/records/reception/LabCode.h"
#include "platform/db/Query.h"

#include <algorithm>

namespace vetra::lab_results {

namespace {

// The eight counts over samples c, in the order of RicCounts.
const QString countColumns = QStringLiteral(
    "count(*) as recebidas,"
    " sum(case when c.confamostra = 'OK' then 1 else 0 end) as analisadas,"
    " sum(case when c.resultamostra = 'IN' then 1 else 0 end) as indeterminado,"
    " sum(case when c.resultamostra = 'AI' then 1 else 0 end) as impropria,"
    " sum(case when c.resultamostra = 'MO' then 1 else 0 end) as monitorado,"
    " sum(case when c.resultamostra = 'NR' then 1 else 0 end) as nao_reagente,"
    " sum(case when c.resultamostra in ('PO', 'RE') then 1 else 0 end) as reagente,"
    " sum(case when c.labamostradevolvida = '1' then 1 else 0 end) as devolvida");

// first is the column where the eight counts begin: 2 in readRic003 after year and month, and 1 in
// readRic004 after the description.
RicCounts countsAt(const vetra::db::Query &q, int row, int first)
{
    RicCounts c;
    c.recebidas = q.value(row, first).toLongLong();
    c.analisadas = q.value(row, first + 1).toLongLong();
    c.indeterminado = q.value(row, first + 2).toLongLong();
    c.impropria = q.value(row, first + 3).toLongLong();
    c.monitorado = q.value(row, first + 4).toLongLong();
    c.naoReagente = q.value(row, first + 5).toLongLong();
    c.reagente = q.value(row, first + 6).toLongLong();
    c.devolvida = q.value(row, first + 7).toLongLong();
    return c;
}

// "upper(substr(<bulletin>.codlab, 2, 2)) in (...)" over the chosen month's code or all twelve.
// Parameters are named with suffix, so the two sides of a union each bind their own.
void addMonthCondition(vetra::db::Query &q, const QString &bulletin, int month, const QString &suffix = {})
{
    // Month 0 means every month, giving one parameter per code. Any other month gives a single
    // parameter.
    QStringList codes;
    if (month == 0)
        codes = vetra::lab_intake::monthCodes();
    else
        codes << vetra::lab_intake::monthCode(month);
    QStringList params;
    for (int i = 0; i < codes.size(); ++i)
        params << QStringLiteral(":pmes%1%2").arg(suffix).arg(i);
    q.add(QStringLiteral("and upper(substr(%1.codlab, 2, 2)) in (%2)").arg(bulletin, params.join(QStringLiteral(", "))));
    for (int i = 0; i < codes.size(); ++i)
        q.bind(QStringLiteral("pmes%1%2").arg(suffix).arg(i), codes.at(i));
}

// The monthly report's own spelling.
const QStringList ric003MonthNames{
    QStringLiteral("Janeiro"), QStringLiteral("Feverreiro"), QStringLiteral("Março"),    QStringLiteral("Abril"),
    QStringLiteral("Maio"),    QStringLiteral("Junho"),      QStringLiteral("Julho"),    QStringLiteral("Agosto"),
    QStringLiteral("Setembro"), QStringLiteral("Outubro"),   QStringLiteral("Novembro"), QStringLiteral("Dezembro"),
};

} // namespace

// Adds field by field, so totals over several rows keep the same eight categories.
RicCounts &RicCounts::operator+=(const RicCounts &o)
{
    recebidas += o.recebidas;
    analisadas += o.analisadas;
    indeterminado += o.indeterminado;
    impropria += o.impropria;
    monitorado += o.monitorado;
    naoReagente += o.naoReagente;
    reagente += o.reagente;
    devolvida += o.devolvida;
    return *this;
}

double ricRatio(qint64 part, qint64 whole)
{
    // A zero whole gives 0 instead of dividing. For example, part 3 and whole 12 give 25.0.
    return whole == 0 ? 0.0 : double(part) * 100.0 / double(whole);
}

double Ric004Row::positividade() const
{
    return ricRatio(counts.reagente, counts.analisadas);
}

QStringList ricYears(vetra::db::Database &db)
{
    vetra::db::Query q(db);
    // In readRic003 to readRic005 the year is filtered as AnoReferencia = :pano, so these strings
    // are the values the dialog passes back.
    q.setSql(QStringLiteral("select distinct AnoReferencia from zk740040 where AnoReferencia is not null "
                            "and AnoReferencia <> '' order by AnoReferencia"));
    q.open();
    QStringList years;
    for (int r = 0; r < q.recordCount(); ++r)
        years << q.value(r, 0).toString().trimmed();
    // Trimming can make distinct stored values equal, so duplicates are removed after trimming
    // even though the select uses distinct.
    years.removeDuplicates();
    return years;
}

QList<Ric003Row> readRic003(vetra::db::Database &db, const RicChoice &choice)
{
    vetra::db::Query q(db);
    // Here a is the inquiry, b the bulletin and c the sample. The month column is the same code
    // expression that addMonthCondition filters on.
    q.add(QStringLiteral("select a.AnoReferencia, upper(substr(b.codlab, 2, 2)) as mes, ") + countColumns);
    q.add(QStringLiteral("from zk740040 a"));
    q.add(QStringLiteral(" join zk740041 b on b.numinca = a.numinca"));
    q.add(QStringLiteral(" join zk740042 c on c.numinca = b.numinca and c.numdistrito = b.numdistrito"));
    q.add(QStringLiteral("  and c.numboletim = b.numboletim"));
    q.add(QStringLiteral("where a.AnoReferencia = :pano"));
    q.bind(QStringLiteral("pano"), choice.year);
    if (choice.district != 0) {
        // The district is required on both the bulletin and the sample, under one parameter.
        q.add(QStringLiteral("and b.numdistrito = :pdistrito and c.numdistrito = :pdistrito"));
        q.bind(QStringLiteral("pdistrito"), choice.district);
    }
    addMonthCondition(q, QStringLiteral("b"), choice.month);
    // Grouping uses the full expression rather than the alias, so each year gets one row per
    // distinct month code.
    q.add(QStringLiteral("group by a.AnoReferencia, upper(substr(b.codlab, 2, 2))"));
    q.open();

    QList<Ric003Row> rows;
    for (int r = 0; r < q.recordCount(); ++r) {
        Ric003Row row;
        row.ano = q.value(r, 0).toString().trimmed();
        row.numeroMes = vetra::lab_intake::monthOfCode(q.value(r, 1).toString());
        // QList::value returns an empty name when the month number falls outside 1 to 12.
        row.nomeMes = ric003MonthNames.value(row.numeroMes - 1);
        row.counts = countsAt(q, r, 2);
        rows.append(row);
    }
    // Years compare as text, then months by number, so a row's month 10 follows month 9 rather
    // than month 1.
    std::sort(rows.begin(), rows.end(), [](const Ric003Row &a, const Ric003Row &b) {
        return std::tie(a.ano, a.numeroMes) < std::tie(b.ano, b.numeroMes);
    });
    return rows;
}

QList<Ric004Row> readRic004(vetra::db::Database &db, const RicChoice &choice)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select d.Descricao, ") + countColumns);
    q.add(QStringLiteral("from zk740040 a"));
    q.add(QStringLiteral(" join zk740041 b on b.numinca = a.numinca"));
    q.add(QStringLiteral(" join zk740042 c on c.numinca = b.numinca and c.numdistrito = b.numdistrito"));
    q.add(QStringLiteral("  and c.numboletim = b.numboletim"));
    // The district description joins through codJVX. Districts without a catalogue row drop out of
    // the report.
    q.add(QStringLiteral(" join distrito d on d.codJVX = b.numdistrito"));
    // Excludes the laboratory's own catalogue row by its exact description.
    q.add(QStringLiteral("where a.AnoReferencia = :pano and d.Descricao <> :plab"));
    q.bind(QStringLiteral("pano"), choice.year);
    q.bind(QStringLiteral("plab"), QStringLiteral("0000 - KOLVA"));
    if (choice.district != 0) {
        q.add(QStringLiteral("and b.numdistrito = :pdistrito and c.numdistrito = :pdistrito"));
        q.bind(QStringLiteral("pdistrito"), choice.district);
    }
    addMonthCondition(q, QStringLiteral("b"), choice.month);
    // Rows come back sorted by the database, so no sort is done afterwards.
    q.add(QStringLiteral("group by d.Descricao order by d.Descricao"));
    q.open();

    QList<Ric004Row> rows;
    for (int r = 0; r < q.recordCount(); ++r)
        rows.append({q.value(r, 0).toString().trimmed(), countsAt(q, r, 1)});
    return rows;
}

QList<Ric005Row> readRic005(vetra::db::Database &db, const RicChoice &choice, bool censusOnly)
{
    // The reagent samples and those with a result, each side of the union with the same conditions.
    const auto side = [&](vetra::db::Query &q, const QString &columns, const QString &extra, const QString &suffix) {
        q.add(QStringLiteral(" select a.numdistrito as distrito, c.AnoReferencia as ano, b.nrideaab as area, ") + columns);
        q.add(QStringLiteral(" from zk740042 a"));
        q.add(QStringLiteral("  join zk740041 b on b.numinca = a.numinca and b.numdistrito = a.numdistrito"));
        q.add(QStringLiteral("   and b.numboletim = a.numboletim"));
        q.add(QStringLiteral("  join zk740040 c on c.numinca = b.numinca"));
        q.add(QStringLiteral(" where a.numdistrito is not null and a.numdistrito <> 0"));
        q.add(QStringLiteral("  and b.nrideaab is not null and b.nrideaab <> 0 and a.confamostra = 'OK'"));
        q.add(QStringLiteral("  and c.AnoReferencia = :pano%1").arg(suffix));
        q.bind(QStringLiteral("pano") + suffix, choice.year);
        if (censusOnly)
            q.add(QStringLiteral("  and b.catboletim = 'CE'"));
        if (choice.district != 0) {
            q.add(QStringLiteral("  and a.numdistrito = :pdistrito%1").arg(suffix));
            q.bind(QStringLiteral("pdistrito") + suffix, choice.district);
        }
        // The suffix keeps each side's month parameters apart, as with :pano and :pdistrict above.
        addMonthCondition(q, QStringLiteral("b"), choice.month, suffix);
        if (!extra.isEmpty())
            q.add(QStringLiteral("  and ") + extra);
        q.add(QStringLiteral(" group by a.numdistrito, c.AnoReferencia, b.nrideaab"));
    };

    vetra::db::Query q(db);
    // Each side fills one count and sets the other to 0. Summing over the union merges them: side
    // rows (1000, 2020, 5, 3, 0) and (1000, 2020, 5, 0, 10) become one row with 3 reagents and 10
    // total.
    q.add(QStringLiteral("select d.Descricao, x.ano, x.area, sum(x.reagentes), sum(x.totalamostras) from ("));
    side(q, QStringLiteral("count(*) as reagentes, 0 as totalamostras"), QStringLiteral("a.resultamostra in ('RE', 'PO')"),
         QStringLiteral("r"));
    q.add(QStringLiteral(" union all"));
    // A sample counts toward the total only with a nonblank result, so reagentes never exceed
    // total for the same key.
    side(q, QStringLiteral("0 as reagentes, count(*) as totalamostras"),
         QStringLiteral("a.resultamostra is not null and trim(a.resultamostra) <> ''"), QStringLiteral("t"));
    // The join to distrito happens after the union, so both sides are mapped to descriptions the
    // same way.
    q.add(QStringLiteral(") x join distrito d on d.codJVX = x.distrito"));
    q.add(QStringLiteral("group by d.Descricao, x.ano, x.area order by d.Descricao, x.ano, x.area"));
    q.open();

    QList<Ric005Row> rows;
    for (int r = 0; r < q.recordCount(); ++r)
        rows.append({q.value(r, 0).toString().trimmed(), q.value(r, 1).toString().trimmed(), q.value(r, 2).toInt(),
                     q.value(r, 3).toLongLong(), q.value(r, 4).toLongLong()});
    return rows;
}

} // namespace vetra::lab_results
