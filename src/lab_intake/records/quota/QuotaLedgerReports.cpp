/*
 * Counts an inquiry's samples for one month for the laboratory's monthly reports.
 * monthlyResultCounts groups samples per district and result description, mapping the two sample
 * flags onto fixed descriptions, and monthlyResultTotals folds those rows into delivered and
 * analysed totals. monthlyDiagnosisCounts counts, per district, the released, returned and
 * empty-handed samples. Both queries pick the month by the two letters at positions 2 and 3 of the
 * laboratory code, which monthCodeOfName derives from the dialog's month names.
 */
#include "lab_intake/records/quota/QuotaLedgerReports.h"

#include "lab_intake/records/reception/LabCode.h"
#include "platform/db/Query.h"

namespace vetra::lab_intake {

QList<MonthlyResultCount> monthlyResultCounts(vetra::db::Database &db, const QVariant &numinca, const QString &monthCode)
{
    // The flags are tested before the result, so a sample flagged both ways counts only under "Sem
    // Amostra". The where clause still needs a described result, so a flagged sample without one
    // is dropped. The district text is up to 20 characters from the 8th of its description.
    vetra::db::Query q(db);
    q.setSql(QStringLiteral(
        "select e.distrito, e.descricao, count(*) as quantidade from ("
        " select substr(d.descricao, 8, 20) as distrito,"
        "  case when a.LabSemComAmostra = '1' then :psem"
        "       when a.LabAmostraDevolvida = '1' then :pdevolvida"
        "       else c.descricao end as descricao"
        " from zk740042 a"
        " left join zk740041 b on (a.numinca = b.numinca and a.numdistrito = b.numdistrito and a.numboletim = b.numboletim)"
        " left join tipo_resultado c on (a.resultamostra = c.nome)"
        " left join distrito d on (a.numdistrito = d.codJVX)"
        " where c.descricao is not null and a.numinca = :pnuminca and substr(b.codlab, 2, 2) = :pmes"
        ") e group by e.distrito, e.descricao order by e.distrito, e.descricao"));
    // The case labels are bound from the same constants monthlyResultTotals compares against, so
    // the two always agree.
    q.bind(QStringLiteral("psem"), withoutSample);
    q.bind(QStringLiteral("pdevolvida"), returnedSample);
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.bind(QStringLiteral("pmes"), monthCode);
    q.open();
    QList<MonthlyResultCount> out;
    // Columns are read by position: district, description, count.
    for (int r = 0; r < q.recordCount(); ++r)
        out.append({q.value(r, 0).toString(), q.value(r, 1).toString(), q.value(r, 2).toLongLong()});
    return out;
}

MonthlyResultTotals monthlyResultTotals(const QList<MonthlyResultCount> &rows)
{
    // Example: rows "Sem Amostra" 2, "Amostra Devolvida" 3 and "Positivo" 5 give delivered 8 and
    // analysed 5.
    MonthlyResultTotals t;
    for (const MonthlyResultCount &row : rows) {
        if (row.description == withoutSample)
            continue;
        t.delivered += row.quantity;
        if (row.description != returnedSample)
            t.analysed += row.quantity;
    }
    return t;
}

const QStringList &reportMonthNames()
{
    // The list order is the month number less one; monthCodeOfName relies on it.
    static const QStringList names{QStringLiteral("JANEIRO"),  QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"),
                                   QStringLiteral("ABRIL"),    QStringLiteral("MAIO"),      QStringLiteral("JUNHO"),
                                   QStringLiteral("JULHO"),    QStringLiteral("AGOSTO"),    QStringLiteral("SETEMBRO"),
                                   QStringLiteral("OUTUBRO"),  QStringLiteral("NOVEMBRO"),  QStringLiteral("DEZEMBRO")};
    return names;
}

QString monthCodeOfName(const QString &name)
{
    // "MARÇO" is at index 2, giving month 3 and "MR". An unknown name has index -1, giving month
    // 0, for which monthCode returns an empty string.
    return monthCode(int(reportMonthNames().indexOf(name)) + 1);
}

QList<MonthlyDiagnosisCount> monthlyDiagnosisCounts(vetra::db::Database &db, const QVariant &numinca,
                                                    const QString &monthCode)
{
    vetra::db::Query q(db);
    // Inner joins drop samples with no zk740041 row or whose code letters match no mes_codlab row.
    // Each sum is separate, so one sample can count in several columns. The month columns are
    // fixed by :pmes, so there is one row per district.
    q.setSql(QStringLiteral(
        "select a.numdistrito, m.mes_int, m.mes_descricao, m.mes_char,"
        " sum(case when a.confamostra = :pok then 1 else 0 end),"
        " sum(case when a.LabAmostraDevolvida = '1' then 1 else 0 end),"
        " sum(case when a.LabSemComAmostra = '1' then 1 else 0 end)"
        " from zk740042 a"
        " join zk740041 b on (a.numinca = b.numinca and a.numdistrito = b.numdistrito and a.numboletim = b.numboletim)"
        " join mes_codlab m on (substr(b.codlab, 2, 2) = m.mes_char)"
        " where a.numinca = :pnuminca and m.mes_char = :pmes"
        " group by a.numdistrito, m.mes_int, m.mes_descricao, m.mes_char"
        " order by a.numdistrito, m.mes_int, m.mes_descricao, m.mes_char"));
    q.bind(QStringLiteral("pok"), QStringLiteral("OK"));
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.bind(QStringLiteral("pmes"), monthCode);
    q.open();
    QList<MonthlyDiagnosisCount> out;
    for (int r = 0; r < q.recordCount(); ++r)
        out.append({q.value(r, 0).toInt(), q.value(r, 1).toInt(), q.value(r, 2).toString(), q.value(r, 3).toString(),
                    q.value(r, 4).toLongLong(), q.value(r, 5).toLongLong(), q.value(r, 6).toLongLong()});
    return out;
}

} // namespace vetra::lab_intake
