/*
 * Builds the RCI-15 and ZK74102 monthly controls from bulletins (zk740041), their samples
 * (zk740042) and the quota table (zk740047). Each reader first aggregates counts in SQL, grouped
 * by the two-character month code cut from the bulletin's laboratory code, the district and a
 * computed result column. It folds those counts into hashes keyed by countKey, then walks the
 * quota table's months, emitting one line per monthlyDistricts row plus a total. RCI-15 adds
 * quotas, an unfit-sample note and the samples collected but never received; ZK74102 adds package
 * counts.
 */
#include "lab_results/records/reports/MonthlyReports.h"

#include "framework/Districts.h"
#include "lab_intake/records/reception/LabCode.h"
#include "lab_intake/records/quota/Quota.h"
#include "lab_intake/records/quota/QuotaTable.h"
#include "platform/db/Query.h"

#include <QHash>
#include <algorithm>

namespace vetra::lab_results {

namespace {

// The laboratory's own unit, which is left out of the district list.
constexpr int laboratoryDistrictCode = 10;

// The join of a bulletin b to its samples s.
const QString bulletinSamples = QStringLiteral(
    "from zk740041 b join zk740042 s on s.numinca = b.numinca and s.numdistrito = b.numdistrito "
    "and s.numboletim = b.numboletim");

// The month of a quota row's cotames; 0 when it is not a month.
int monthOf(const QString &cotames)
{
    bool ok = false;
    const int month = cotames.trimmed().toInt(&ok);
    // Text that is not a number and numbers outside 1 to 12, such as "x" or "13", both give 0.
    return ok && month >= 1 && month <= 12 ? month : 0;
}

qint64 countKey(int district, const QString &code)
{
    // Combines district and month into one hash key as district × 100 + month; district 3 with a
    // code that monthOfCode reads as month 4 gives 304.
    return qint64(district) * 100 + vetra::lab_intake::monthOfCode(code);
}

} // namespace

QList<MonthlyDistrict> monthlyDistricts(vetra::db::Database &db)
{
    QList<MonthlyDistrict> districts;
    for (const auto &d : vetra::framework::districtRows(db, {.exceptUnit = laboratoryDistrictCode})) {
        // The units of the quota table: the centre and the nine districts, not the central level.
        if (vetra::lab_intake::quotaIndexOfDistrict(d.code) >= 0)
            districts.append({d.code, d.name.trimmed()});
    }
    return districts;
}

QString shortDistrictName(const QString &descricao)
{
    // Drops the first 13 characters; a description of 13 characters or fewer leaves nothing and
    // becomes "CCZ".
    const QString name = descricao.mid(13).trimmed();
    return name.isEmpty() ? QStringLiteral("CCZ") : name;
}

Rci15Counts &Rci15Counts::operator+=(const Rci15Counts &o)
{
    naoReagente += o.naoReagente;
    reagente += o.reagente;
    indeterminado += o.indeterminado;
    monitorar += o.monitorar;
    ai += o.ai;
    devolucao += o.devolucao;
    semAmostra += o.semAmostra;
    semResultado += o.semResultado;
    cota += o.cota;
    return *this;
}

QString unfitNote(qint64 unfit)
{
    // Zero unfit samples gets its own sentence instead of a count of 0.
    if (unfit == 0)
        return QStringLiteral("OBS: Todas as amostras eluíram durante o exame, ou seja não ouve amostra imprópria.");
    return QStringLiteral("OBS: %1 amostra(s) não eluíram durante o exame e por isso não tiveram resultados e foram "
                          "consideradas impróprias.")
        .arg(unfit);
}

QStringList rci15MonthItems(vetra::db::Database &db, const QVariant &numinca)
{
    vetra::db::Query q(db);
    q.setSql(QStringLiteral("select distinct cotames from zk740047 where numinca = :pnuminca order by cotames"));
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.open();
    QStringList items{allMonthsItem};
    for (int r = 0; r < q.recordCount(); ++r) {
        const QString stored = q.value(r, 0).toString().trimmed();
        items << stored + QStringLiteral(" - ") + vetra::lab_intake::quotaMonthName(stored);
    }
    return items;
}

QList<Rci15Month> readRci15(vetra::db::Database &db, const QVariant &numinca, int month)
{
    using vetra::lab_intake::monthCode;
    const int year = vetra::lab_intake::inquiryReferenceYear(db, numinca);

    // The months: the quota rows' cotames, in the order of their years and numbers.
    QList<std::pair<int, int>> months; // (year of the row, month)
    {
        vetra::db::Query q(db);
        // Each distinct cotames is kept once with its smallest cotaAno, which is used only for
        // ordering. Rows whose cotames is not a month are skipped, and so are other months when a
        // single month was chosen.
        q.setSql(QStringLiteral("select cotames, min(cotaAno) from zk740047 where numinca = :pnuminca group by cotames"));
        q.bind(QStringLiteral("pnuminca"), numinca);
        q.open();
        for (int r = 0; r < q.recordCount(); ++r) {
            const int m = monthOf(q.value(r, 0).toString());
            if (m != 0 && (month == 0 || m == month))
                months.append({q.value(r, 1).toInt(), m});
        }
        // The (year, month) pairs sort by year first, so a November of one year comes before a
        // February of the next.
        std::sort(months.begin(), months.end());
    }

    // Quotas of the reference year by month and district.
    QHash<qint64, qint64> quotas;
    {
        const QStringList &columns = vetra::lab_intake::quotaColumns();
        vetra::db::Query q(db);
        // Reads one column per quota unit, as quotaColumns lists them. Only rows of the reference
        // year are read, so the quotas of other years count as zero.
        q.setSql(QStringLiteral("select cotames, %1 from zk740047 where numinca = :pnuminca and cotaAno = :pano")
                     .arg(columns.join(QStringLiteral(", "))));
        q.bind(QStringLiteral("pnuminca"), numinca);
        q.bind(QStringLiteral("pano"), year);
        q.open();
        for (int r = 0; r < q.recordCount(); ++r) {
            const int m = monthOf(q.value(r, 0).toString());
            for (int c = 0; c < columns.size(); ++c)
                quotas[qint64(vetra::lab_intake::quotaDistrict(c)) * 100 + m] += q.value(r, c + 1).toLongLong();
        }
    }

    // Every sample of the inquiry with a laboratory code, in the first column that takes it.
    QHash<qint64, Rci15Counts> counts;
    QHash<int, qint64> unfit;
    {
        vetra::db::Query q(db);
        q.add(QStringLiteral("select mes, distrito, coluna, count(*) as n, sum(ai) as ai from ("));
        // The month code is the second and third characters of the bulletin's laboratory code,
        // upper-cased.
        q.add(QStringLiteral(" select upper(substr(b.codlab, 2, 2)) as mes, b.numdistrito as distrito,"));
        // The CASE takes the first branch that holds, so each sample lands in exactly one column.
        // A released sample typed without a sample goes to S before D is considered, and an
        // unreleased one goes to P. A released RE result is renamed PO so it shares the reagente
        // count with PO.
        q.add(QStringLiteral("  case when s.confamostra = 'OK' and s.LabSemComAmostra = '0' then 'S'"));
        q.add(QStringLiteral("       when s.confamostra = 'OK' and s.LabAmostraDevolvida = '1' then 'D'"));
        q.add(QStringLiteral("       when s.confamostra is null or s.confamostra <> 'OK' then 'P'"));
        q.add(QStringLiteral("       when s.resultamostra = 'RE' then 'PO'"));
        q.add(QStringLiteral("       else s.resultamostra end as coluna,"));
        // The ai flag is set for every released AI sample, whatever column the CASE gave it, and
        // it feeds the unfit total rather than the column counts.
        q.add(QStringLiteral("  case when s.confamostra = 'OK' and s.resultamostra = 'AI' then 1 else 0 end as ai"));
        q.add(QStringLiteral(" ") + bulletinSamples);
        q.add(QStringLiteral(" where b.numinca = :pnuminca and b.codlab is not null and b.codlab <> ''"));
        q.add(QStringLiteral(") x group by mes, distrito, coluna"));
        q.bind(QStringLiteral("pnuminca"), numinca);
        q.open();
        for (int r = 0; r < q.recordCount(); ++r) {
            const QString code = q.value(r, 0).toString();
            const int m = vetra::lab_intake::monthOfCode(code);
            // Codes whose month part monthOfCode does not recognise are skipped entirely,
            // including their unfit samples.
            if (m == 0)
                continue;
            Rci15Counts &c = counts[countKey(q.value(r, 1).toInt(), code)];
            const QString column = q.value(r, 2).toString().trimmed();
            const qint64 n = q.value(r, 3).toLongLong();
            // Unfit samples are totalled per month only, across every district, including
            // districts that are not listed.
            unfit[m] += q.value(r, 4).toLongLong();
            // A column value that none of the branches below names is counted nowhere.
            if (column == QLatin1String("S"))
                c.semAmostra += n;
            else if (column == QLatin1String("D"))
                c.devolucao += n;
            else if (column == QLatin1String("P"))
                c.semResultado += n;
            else if (column == QLatin1String("NR"))
                c.naoReagente += n;
            else if (column == QLatin1String("PO"))
                c.reagente += n;
            else if (column == QLatin1String("IN"))
                c.indeterminado += n;
            else if (column == QLatin1String("MO"))
                c.monitorar += n;
            else if (column == QLatin1String("AI"))
                c.ai += n;
        }
    }

    const QList<MonthlyDistrict> districts = monthlyDistricts(db);
    QList<Rci15Month> report;
    for (const auto &[rowYear, m] : months) {
        Q_UNUSED(rowYear)
        Rci15Month out;
        out.month = m;
        out.monthName = vetra::lab_intake::quotaMonthName(QString::number(m));
        const QString code = monthCode(m);
        for (const MonthlyDistrict &d : districts) {
            // A district with no samples gets all-zero counts from value()'s default. The lookup
            // builds its key through the same countKey used in the counting step, with the month's
            // code from monthCode.
            Rci15Line line{d.code, shortDistrictName(d.descricao), counts.value(countKey(d.code, code))};
            line.counts.cota = quotas.value(qint64(d.code) * 100 + m);
            // This total sums only the listed districts; its quota is replaced just below.
            out.total += line.counts;
            out.lines.append(line);
        }
        // The total line's quota is the month's whole row, the columns of no listed district too.
        out.total.cota = 0;
        for (int c = 0; c < vetra::lab_intake::quotaColumns().size(); ++c)
            out.total.cota += quotas.value(qint64(vetra::lab_intake::quotaDistrict(c)) * 100 + m);

        // Collected in the month of the reference year, never given to the laboratory.
        const vetra::lab_intake::MonthPeriod period = vetra::lab_intake::monthPeriod({year, m});
        vetra::db::Query q(db);
        // count(*) over the join counts samples, not bulletins, per district.
        q.add(QStringLiteral("select b.numdistrito, count(*) ") + bulletinSamples);
        q.add(QStringLiteral("where b.numinca = :pnuminca and b.numproto is null"));
        q.add(QStringLiteral("and b.dtcoleta >= :pde and b.dtcoleta < :pate group by b.numdistrito"));
        q.bind(QStringLiteral("pnuminca"), numinca);
        q.bind(QStringLiteral("pde"), period.from);
        q.bind(QStringLiteral("pate"), period.to);
        q.open();
        QHash<int, qint64> collected;
        for (int r = 0; r < q.recordCount(); ++r)
            collected[q.value(r, 0).toInt()] = q.value(r, 1).toLongLong();
        for (const MonthlyDistrict &d : districts) {
            // Only listed districts with a positive count are named, in district order; each entry
            // begins with a space, so the text starts with one.
            if (const qint64 n = collected.value(d.code); n > 0)
                out.notArrived += QStringLiteral(" %1(%2)").arg(shortDistrictName(d.descricao)).arg(n);
        }
        if (out.notArrived.isEmpty())
            out.notArrived = noRecordText;

        // A month with no unfit samples yields 0 and the all-eluted note.
        out.unfit = unfit.value(m);
        out.unfitNote = unfitNote(out.unfit);
        report.append(out);
    }
    return report;
}

// ---- ZK74102 ----

Zk74102Counts &Zk74102Counts::operator+=(const Zk74102Counts &o)
{
    pacotes += o.pacotes;
    ai += o.ai;
    in += o.in;
    mo += o.mo;
    nr += o.nr;
    re += o.re;
    sa += o.sa;
    pendente += o.pendente;
    devolvidas += o.devolvidas;
    return *this;
}

QList<Zk74102Month> readZk74102(vetra::db::Database &db, const QVariant &numinca)
{
    // The report's own spellings.
    static const QStringList headings{
        QStringLiteral("Janeiro / "), QStringLiteral("Fevereiro / "), QStringLiteral("Março / "),
        QStringLiteral("Abrio / "),   QStringLiteral("Maio / "),      QStringLiteral("Junho / "),
        QStringLiteral("Julho / "),   QStringLiteral("Agosto / "),    QStringLiteral("Setembro / "),
        QStringLiteral("Outubro / "), QStringLiteral("Novembro / "),  QStringLiteral("Dezembro / "),
    };

    QHash<qint64, Zk74102Counts> counts;
    {
        vetra::db::Query q(db);
        // pacotes counts distinct laboratory codes per month code and district, so several
        // bulletins sharing one code count as a single package.
        q.add(QStringLiteral("select upper(substr(codlab, 2, 2)) as mes, numdistrito, count(distinct codlab)"));
        q.add(QStringLiteral("from zk740041 where numinca = :pnuminca and codlab is not null and codlab <> ''"));
        q.add(QStringLiteral("group by upper(substr(codlab, 2, 2)), numdistrito"));
        q.bind(QStringLiteral("pnuminca"), numinca);
        q.open();
        for (int r = 0; r < q.recordCount(); ++r)
            counts[countKey(q.value(r, 1).toInt(), q.value(r, 0).toString())].pacotes = q.value(r, 2).toLongLong();
    }
    {
        vetra::db::Query q(db);
        q.add(QStringLiteral("select mes, distrito, coluna, count(*) from ("));
        q.add(QStringLiteral(" select upper(substr(b.codlab, 2, 2)) as mes, b.numdistrito as distrito,"));
        // An unreleased sample goes to P before anything else, and a released one with an empty
        // result goes to D. A PO result is renamed RE, so both count under re.
        q.add(QStringLiteral("  case when s.confamostra is null or s.confamostra <> 'OK' then 'P'"));
        q.add(QStringLiteral("       when s.resultamostra is null or trim(s.resultamostra) = '' then 'D'"));
        q.add(QStringLiteral("       when s.resultamostra = 'PO' then 'RE'"));
        q.add(QStringLiteral("       else s.resultamostra end as coluna"));
        q.add(QStringLiteral(" ") + bulletinSamples);
        q.add(QStringLiteral(" where b.numinca = :pnuminca and b.codlab is not null and b.codlab <> ''"));
        q.add(QStringLiteral(") x group by mes, distrito, coluna"));
        q.bind(QStringLiteral("pnuminca"), numinca);
        q.open();
        for (int r = 0; r < q.recordCount(); ++r) {
            Zk74102Counts &c = counts[countKey(q.value(r, 1).toInt(), q.value(r, 0).toString())];
            const QString column = q.value(r, 2).toString().trimmed();
            const qint64 n = q.value(r, 3).toLongLong();
            // A column value outside the eight named here is counted nowhere.
            if (column == QLatin1String("P"))
                c.pendente += n;
            else if (column == QLatin1String("D"))
                c.devolvidas += n;
            else if (column == QLatin1String("AI"))
                c.ai += n;
            else if (column == QLatin1String("IN"))
                c.in += n;
            else if (column == QLatin1String("MO"))
                c.mo += n;
            else if (column == QLatin1String("NR"))
                c.nr += n;
            else if (column == QLatin1String("RE"))
                c.re += n;
            else if (column == QLatin1String("SA"))
                c.sa += n;
        }
    }

    vetra::db::Query q(db);
    q.setSql(QStringLiteral("select cotames, cotaAno from zk740047 where numinca = :pnuminca"));
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.open();
    // Each quota row is kept rather than grouped, so two rows for the same month yield two report
    // months.
    QList<std::tuple<int, int, QString, QVariant>> rows; // year, month, cotames, cotaAno
    for (int r = 0; r < q.recordCount(); ++r) {
        const QString cotames = q.value(r, 0).toString();
        // cotaAno is read twice: as an int for sorting and as the original value for the heading.
        rows.append({q.value(r, 1).toInt(), monthOf(cotames), cotames, q.value(r, 1)});
    }
    // Rows sort by year, then month; within a year, a row whose month is unreadable (0) comes
    // first.
    std::sort(rows.begin(), rows.end(),
              [](const auto &a, const auto &b) { return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b)); });

    const QList<MonthlyDistrict> districts = monthlyDistricts(db);
    QList<Zk74102Month> report;
    for (const auto &[year, m, cotames, cotaAno] : rows) {
        Q_UNUSED(year)
        Q_UNUSED(cotames)
        Zk74102Month out;
        if (m != 0)
            out.heading = headings.at(m - 1) + cotaAno.toString();
        for (const MonthlyDistrict &d : districts) {
            // A month outside 1 to 12 matches no laboratory code.
            const Zk74102Counts c = m == 0 ? Zk74102Counts{} : counts.value(countKey(d.code, vetra::lab_intake::monthCode(m)));
            out.lines.append({d.code, d.descricao, c});
            // The total sums only the listed districts; the quota units are not involved in
            // ZK74102.
            out.total += c;
        }
        report.append(out);
    }
    return report;
}

} // namespace vetra::lab_results
