/*
 * Builds and reads the animal-control centre's list of released samples. prepareCczPositives only
 * writes and binds the statement into a query the caller owns; the caller opens it.
 * cczPositiveLines then turns its rows into printable lines with a composed address and rewinds
 * the query.
 */
#include "lab_intake/records/tracking/TrackingCcz.h"

#include "lab_intake/records/tracking/Tracking.h"
#include "platform/db/Query.h"

namespace vetra::lab_intake {

void prepareCczPositives(vetra::db::Query &q, int numinca, int cczDistrito, const QString &result)
{
    // Clearing first lets a query be reused for another district or result without old text
    // remaining; the query is left unopened.
    q.clear();
    q.add(QStringLiteral("select s.* from zk740042 s"));
    q.add(QStringLiteral("join zk740041 b on (b.numinca = s.numinca and b.numboletim = s.numboletim"));
    q.add(QStringLiteral("and b.numdistrito = s.numdistrito)"));
    // Samples are chosen by CCZDistrito rather than numdistrito, so they may come from any
    // district of the inquiry.
    q.add(QStringLiteral("where b.numinca = :pnuminca and s.CCZDistrito = :pcczdistrito"));
    q.add(QStringLiteral("and b.numproto is not null and coalesce(b.codlab, '') <> ''"));
    q.add(QStringLiteral("and coalesce(s.confamostra, '') <> '' and s.resultamostra = :presultado"));
    q.add(QStringLiteral("and coalesce(s.tpocorlaudo, '') = ''"));
    q.add(QStringLiteral("and ") + notInOpenHistory(QStringLiteral("s.numboletim"), QStringLiteral("pcentro"),
                                                     QStringLiteral("pnuminca")));
    // One order on both engines.
    q.add(QStringLiteral("order by s.numdistrito, s.numboletim, s.codamostra"));
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.bind(QStringLiteral("pcczdistrito"), cczDistrito);
    q.bind(QStringLiteral("presultado"), result);
    // pcentro is fixed at 0, making the open-history check look at the centre's district 0 instead
    // of the sample's own district.
    q.bind(QStringLiteral("pcentro"), 0);
}

QString cczAddress(const QString &tipolograd, const QString &desclograd, const QString &numendprop,
                   const QString &aptocomprop)
{
    // ("Rua", "Alfa", "12", " ") gives "Rua: Alfa ,Nº:12"; with "ap 3" it gives "Rua: Alfa ,Nº:12
    // , ap 3"; only the emptiness test trims the complement.
    QString text = tipolograd + QStringLiteral(": ") + desclograd + QStringLiteral(" ,Nº:") + numendprop;
    if (!aptocomprop.trimmed().isEmpty())
        text += QStringLiteral(" , ") + aptocomprop;
    return text;
}

QList<CczPositiveLine> cczPositiveLines(vetra::db::Query &q)
{
    QList<CczPositiveLine> lines;
    for (q.first(); !q.eof(); q.next()) {
        CczPositiveLine line;
        line.cczDistrito = q.field(QStringLiteral("CCZDistrito")).asVariant();
        line.resultamostra = q.field(QStringLiteral("resultamostra")).asString();
        line.numboletim = q.field(QStringLiteral("numboletim")).asInt();
        line.codamostra = q.field(QStringLiteral("codamostra")).asString();
        line.nomecao = q.field(QStringLiteral("nomecao")).asString();
        line.nompropri = q.field(QStringLiteral("nompropri")).asString();
        line.numquart = q.field(QStringLiteral("numquart")).asString();
        line.endereco = cczAddress(q.field(QStringLiteral("tipolograd")).asString(),
                                   q.field(QStringLiteral("desclograd")).asString(),
                                   q.field(QStringLiteral("numendprop")).asString(),
                                   q.field(QStringLiteral("aptocomprop")).asString());
        lines << line;
    }
    // The query is left on its first row, so the caller can read it again after the lines are
    // built.
    q.first();
    return lines;
}

} // namespace vetra::lab_intake
