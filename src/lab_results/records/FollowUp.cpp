/*
 * Gathers, per district and bulletin category, the dogs whose samples were repeated, and formats
 * each dog's chain of samples as lines. readFollowUp lists the districts, then each district's
 * categories that followUpCategoryLeftOut does not drop, then each category's first samples, and
 * fills each dog's chain through followUpChain. followUpChainLines numbers a chain's samples and
 * marks the one where the dog's name or address differs from the sample before. Every query binds
 * the inquiry number, and each chain stays within one inquiry.
 */
#include "lab_results/records/FollowUp.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QDateTime>

namespace vetra::lab_results {

namespace {

using vetra::db::Query;

// A null value reads as empty and any other value as its trimmed text, so trailing spaces reach
// neither comparisons nor printed lines.
QString text(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// Returns empty for a null or invalid date, otherwise day/month/year with two-digit day and month.
QString dateText(const QVariant &v)
{
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// A sample that repeats no other: its earlier-sample code is null or blank.
const QString isFirstSample = QStringLiteral("(a.codamostduvmon is null or trim(a.codamostduvmon) = '')");

// Appends to names in step with the returned codes, so names.at(i) belongs to codes.at(i). Given a
// district, it reads only that codJVX; otherwise it reads every district whose CodDistrito is not
// 10, ordered by codJVX.
QList<int> districts(vetra::db::Database &db, std::optional<int> district, QList<QString> &names)
{
    Query q(db);
    if (district) {
        q.setSql(QStringLiteral("select codJVX, Descricao from distrito where codJVX = :pcodigo"));
        q.bind(QStringLiteral("pcodigo"), *district);
    } else {
        q.setSql(QStringLiteral("select codJVX, Descricao from distrito where CodDistrito <> :plaboratorio order by codJVX"));
        q.bind(QStringLiteral("plaboratorio"), 10);
    }
    q.open();
    QList<int> codes;
    for (int r = 0; r < q.recordCount(); ++r) {
        codes << q.value(r, 0).toInt();
        names << text(q.value(r, 1));
    }
    return codes;
}

} // namespace

// The centre (district 0) and the health districts leave out different lists, and RE is in both.
// The comparison is made after trimming, so "RE " is left out too.
bool followUpCategoryLeftOut(int district, const QString &catboletim)
{
    static const QStringList centre{QStringLiteral("RE"), QStringLiteral("DE"), QStringLiteral("CE"), QStringLiteral("MO"),
                                    QStringLiteral("CP"), QStringLiteral("AM"), QStringLiteral("RH"), QStringLiteral("IN")};
    static const QStringList health{QStringLiteral("RE"), QStringLiteral("AD"), QStringLiteral("RC"), QStringLiteral("OB")};
    return (district == 0 ? centre : health).contains(catboletim.trimmed());
}

// Known codes match after trimming; an unknown code comes back exactly as passed, spaces included.
QString followUpCategoryLabel(const QString &catboletim)
{
    static const QMap<QString, QString> labels{
        {QStringLiteral("RE"), QStringLiteral("RE - Reagente")},
        {QStringLiteral("DE"), QStringLiteral("DE - Denúncia")},
        {QStringLiteral("CE"), QStringLiteral("CE - Censitário")},
        {QStringLiteral("MO"), QStringLiteral("MO - Monitorar")},
        {QStringLiteral("CP"), QStringLiteral("CP - Contra prova")},
        {QStringLiteral("AD"), QStringLiteral("AD - Adoção")},
        {QStringLiteral("AM"), QStringLiteral("AM - Amostral")},
        {QStringLiteral("RH"), QStringLiteral("RH - Raio humano")},
        {QStringLiteral("IN"), QStringLiteral("IN - Indeterminado")},
        {QStringLiteral("CA"), QStringLiteral("CA - Castração")},
        {QStringLiteral("RC"), QStringLiteral("RC - Resgate CCZ")},
        {QStringLiteral("OC"), QStringLiteral("OC - Observação CCZ")},
    };
    return labels.value(catboletim.trimmed(), catboletim);
}

// Returns the first sample and every sample reached by following codamostduvmon links forward
// within the inquiry. The left join keeps samples that have no bulletin row, and their dtcoleta is
// null.
QList<FollowUpSample> followUpChain(vetra::db::Database &db, int numinca, const QString &first)
{
    // The union drops codes already reached, so a chain that loops back ends. Samples never keyed
    // come first on both engines.
    Query q(db);
    q.setSql(QStringLiteral(
        "with recursive cadeia (codamostra) as ("
        " select cast(:pprimeira as varchar(9))"
        " union"
        " select a.codamostra from zk740042 a join cadeia c on a.codamostduvmon = c.codamostra"
        " where a.numinca = :pnuminca"
        ") "
        "select a.codamostra, a.nomecao, a.resultamostra, a.nompropri, a.tipolograd, a.desclograd, a.numendprop, "
        "a.aptocomprop, b.dtcoleta from zk740042 a "
        "left join zk740041 b on b.numinca = a.numinca and b.numdistrito = a.numdistrito and b.numboletim = a.numboletim "
        "where a.numinca = :pnuminca and a.codamostra in (select codamostra from cadeia) "
        "order by case when a.dtdigsequencia is null then 0 else 1 end, a.dtdigsequencia, a.codamostra"));
    // The one :pnuminca binding serves both the recursive step and the outer filter.
    q.bind(QStringLiteral("pprimeira"), first.trimmed());
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.open();
    QList<FollowUpSample> chain;
    // Fields are taken in the select's column order; numendprop and dtcoleta stay raw variants and
    // are formatted later by followUpChainLines.
    for (int r = 0; r < q.recordCount(); ++r)
        chain << FollowUpSample{text(q.value(r, 0)), text(q.value(r, 1)), text(q.value(r, 2)), text(q.value(r, 3)),
                                text(q.value(r, 4)), text(q.value(r, 5)), q.value(r, 6),      text(q.value(r, 7)),
                                q.value(r, 8)};
    return chain;
}

// Issues one category query per district, one first-sample query per category and one chain query
// per dog, so the number of statements grows with the data.
QList<FollowUpDistrict> readFollowUp(vetra::db::Database &db, int numinca, std::optional<int> district)
{
    QList<QString> names;
    const QList<int> codes = districts(db, district, names);
    QList<FollowUpDistrict> out;
    for (int d = 0; d < codes.size(); ++d) {
        // Categories are read without an inquiry filter. A category with no first samples in
        // numinca is still appended, with an empty dog list.
        FollowUpDistrict entry{codes.at(d), names.at(d), {}};
        Query categories(db);
        categories.setSql(QStringLiteral(
            "select distinct catboletim from zk740041 where numdistrito = :pdistrito and catboletim is not null "
            "order by catboletim"));
        categories.bind(QStringLiteral("pdistrito"), entry.codJVX);
        categories.open();
        for (int c = 0; c < categories.recordCount(); ++c) {
            const QString category = text(categories.value(c, 0));
            if (followUpCategoryLeftOut(entry.codJVX, category))
                continue;
            FollowUpCategory cat{category, {}};
            Query firsts(db);
            // A first sample has a blank earlier-sample code of its own and is named as the
            // earlier sample by at least one sample of the inquiry, so a dog sampled only once is
            // not listed.
            firsts.setSql(QStringLiteral(
                              "select distinct a.codamostra, a.nomecao from zk740042 a join zk740041 b "
                              "on b.numinca = a.numinca and b.numdistrito = a.numdistrito and b.numboletim = a.numboletim "
                              "where a.numinca = :pnuminca and a.numdistrito = :pdistrito and b.catboletim = :pcategoria and ")
                          + isFirstSample
                          + QStringLiteral(" and exists (select 1 from zk740042 r where r.numinca = :pnuminca "
                                           "and r.codamostduvmon = a.codamostra) order by a.codamostra"));
            firsts.bind(QStringLiteral("pnuminca"), numinca);
            firsts.bind(QStringLiteral("pdistrito"), entry.codJVX);
            firsts.bind(QStringLiteral("pcategoria"), category);
            firsts.open();
            for (int f = 0; f < firsts.recordCount(); ++f) {
                FollowUpDog dog{text(firsts.value(f, 0)), text(firsts.value(f, 1)), {}};
                dog.chain = followUpChain(db, numinca, dog.codamostra);
                cat.dogs << dog;
            }
            entry.categories << cat;
        }
        out << entry;
    }
    return out;
}

QString followUpDogHeader(const QString &nomecao)
{
    return QStringLiteral("-------------  ") + nomecao + QStringLiteral("  ----------------");
}

// Compares street name plus number only, leaving out street type and apartment, and never marks
// the first line. For a chain whose third sample has a new number, only the third line starts with
// "==>".
QStringList followUpChainLines(const QList<FollowUpSample> &chain)
{
    QStringList lines;
    QString previousName;
    QString previousAddress;
    for (int i = 0; i < chain.size(); ++i) {
        const FollowUpSample &s = chain.at(i);
        const QString address = s.desclograd + text(s.numendprop);
        const bool changed = i > 0 && (s.nomecao != previousName || address != previousAddress);
        previousName = s.nomecao;
        previousAddress = address;
        lines << (changed ? QStringLiteral("==>") : QString()) + QString::number(i + 1) + QStringLiteral("º Amostra - ")
                + s.codamostra + QLatin1Char(' ') + s.nomecao + QStringLiteral(" (") + s.resultamostra
                + QStringLiteral(") Prop.: ") + s.nompropri + QStringLiteral(", ") + s.tipolograd + QLatin1Char(' ')
                + s.desclograd + QStringLiteral(", Nº") + text(s.numendprop) + QLatin1Char(' ') + s.aptocomprop
                + QLatin1Char(' ') + dateText(s.dtcoleta);
    }
    return lines;
}

} // namespace vetra::lab_results
