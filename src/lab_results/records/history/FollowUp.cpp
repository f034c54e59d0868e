/*
 * Builds the follow-up of dogs whose sample was repeated within an inquiry. For each district it
 * lists the bulletin categories that are not left out, the first samples of each category that a
 * later sample repeats, and each first sample's chain of repeats. It also turns a chain into the
 * text lines a listing prints. readFollowUp reads the districts, the categories and the repeated
 * first samples, then loads every chainable sample once into ChainSamples and walks each dog's
 * chain in memory. followUpChain does the same for a single code. Chains come back in keying
 * order, and followUpChainLines marks each sample whose dog name or address differs from the one
 * before it.
 */
#include "lab_results/records/history/FollowUp.h"

#include "framework/Districts.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <utility>

namespace vetra::lab_results {

namespace {

using vetra::db::Query;

// Null gives an empty string; any other value is converted and trimmed, so padded stored text
// compares equal to typed text.
QString text(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// A null or invalid date gives an empty string rather than a placeholder.
QString dateText(const QVariant &v)
{
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// A sample that repeats no other: its earlier-sample code is null or blank.
const QString isFirstSample = QStringLiteral("(a.codamostduvmon is null or trim(a.codamostduvmon) = '')");

// Reads either the one given district or every district that the filter with exceptUnit 10
// returns. names gets each trimmed name appended in the same order as the returned codes, so
// callers pair the two lists by index.
QList<int> districts(vetra::db::Database &db, std::optional<int> district, QList<QString> &names)
{
    const vetra::framework::DistrictFilter filter =
        district ? vetra::framework::DistrictFilter{.only = *district} : vetra::framework::DistrictFilter{.exceptUnit = 10};
    QList<int> codes;
    for (const auto &d : vetra::framework::districtRows(db, filter)) {
        codes << d.code;
        names << text(d.name);
    }
    return codes;
}

// The samples of an inquiry that can stand in a chain, read once, and the chains built from them
// in memory: a chain is its first code and every code whose sample names a code already reached
// as the one it repeats (each code once, so a loop in the data ends), listed as the samples
// carrying those codes, by keying time.
class ChainSamples
{
public:
    // Every sample that repeats another or that is repeated, or carries such a sample's code
    // (codes repeat across bulletins); and the sample coded `extra`, when given. A blank
    // earlier-sample code names no sample, as it marks a first sample.
    ChainSamples(vetra::db::Database &db, int numinca, const QString &extra = {})
    {
        Query q(db);
        q.add(QStringLiteral(
            "select a.codamostra, a.codamostduvmon, a.nomecao, a.resultamostra, a.nompropri, a.tipolograd, a.desclograd, "
            "a.numendprop, a.aptocomprop, b.dtcoleta from zk740042 a "
            "left join zk740041 b on b.numinca = a.numinca and b.numdistrito = a.numdistrito and b.numboletim = a.numboletim "
            "where a.numinca = :pnuminca and (a.codamostra in (select r.codamostduvmon from zk740042 r "
            "where r.numinca = :pnuminca and trim(r.codamostduvmon) <> '') "
            "or a.codamostra in (select r.codamostra from zk740042 r where r.numinca = :pnuminca "
            "and trim(r.codamostduvmon) <> '')"));
        // The extra code is ORed inside the parenthesised condition, so a sample that neither
        // repeats nor is repeated is still read and can form a chain of its own.
        if (!extra.isEmpty())
            q.add(QStringLiteral("or a.codamostra = :pprimeira"));
        // Samples never keyed come first on both engines.
        q.add(QStringLiteral(") order by case when a.dtdigsequencia is null then 0 else 1 end, a.dtdigsequencia, a.codamostra"));
        q.bind(QStringLiteral("pnuminca"), numinca);
        if (!extra.isEmpty())
            q.bind(QStringLiteral("pprimeira"), extra);
        q.open();
        m_samples.reserve(q.recordCount());
        for (int r = 0; r < q.recordCount(); ++r) {
            const QString code = q.value(r, 0).toString();
            // A code can belong to several samples, so each code keeps every position it has in
            // m_samples.
            m_rowsOf[code] << int(m_samples.size());
            const QString earlier = q.value(r, 1).toString();
            // A blank earlier code marks a first sample rather than a link, so it is skipped; both
            // hash keys are the untrimmed strings as read.
            if (!earlier.trimmed().isEmpty())
                m_repeatsOf[earlier] << code;
            m_samples << FollowUpSample{text(q.value(r, 0)), text(q.value(r, 2)), text(q.value(r, 3)), text(q.value(r, 4)),
                                        text(q.value(r, 5)), text(q.value(r, 6)), q.value(r, 7),      text(q.value(r, 8)),
                                        q.value(r, 9)};
        }
    }

    // Walks from first through m_repeatsOf with a stack. reached holds every code ever queued, so
    // each code is expanded once and a loop such as A naming B and B naming A stops after both.
    // Example: if B names A and C names B, chainOf("A") collects the rows of A, B and C.
    QList<FollowUpSample> chainOf(const QString &first) const
    {
        QSet<QString> reached{first};
        QList<QString> pending{first};
        QList<int> rows;
        while (!pending.isEmpty()) {
            const QString code = pending.takeLast();
            rows << m_rowsOf.value(code);
            for (const QString &repeat : m_repeatsOf.value(code)) {
                if (!reached.contains(repeat)) {
                    reached.insert(repeat);
                    pending << repeat;
                }
            }
        }
        // Positions follow the query's order, so sorting them restores keying order whatever order
        // the walk reached the codes in. A code that was never read adds no rows.
        std::sort(rows.begin(), rows.end());
        QList<FollowUpSample> chain;
        chain.reserve(rows.size());
        for (int row : rows)
            chain << m_samples.at(row);
        return chain;
    }

private:
    QList<FollowUpSample> m_samples;            // in keying order
    QHash<QString, QList<int>> m_rowsOf;        // code -> its samples' places
    QHash<QString, QList<QString>> m_repeatsOf; // code -> the codes of the samples naming it
};

} // namespace

// District 0 uses the centre's list and every other district uses the health list, after trimming.
// For example, "RE " is left out everywhere, while "AD" is left out only outside district 0.
bool followUpCategoryLeftOut(int district, const QString &catboletim)
{
    static const QStringList centre{QStringLiteral("RE"), QStringLiteral("DE"), QStringLiteral("CE"), QStringLiteral("MO"),
                                    QStringLiteral("CP"), QStringLiteral("AM"), QStringLiteral("RH"), QStringLiteral("IN")};
    static const QStringList health{QStringLiteral("RE"), QStringLiteral("AD"), QStringLiteral("RC"), QStringLiteral("OB")};
    return (district == 0 ? centre : health).contains(catboletim.trimmed());
}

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
    // A code missing from the map comes back exactly as given, untrimmed.
    return labels.value(catboletim.trimmed(), catboletim);
}

QList<FollowUpSample> followUpChain(vetra::db::Database &db, int numinca, const QString &first)
{
    // Passing the trimmed code as extra makes sure its sample is read even when nothing repeats
    // it; the chain is then that sample alone. An empty code adds no extra clause.
    return ChainSamples(db, numinca, first.trimmed()).chainOf(first.trimmed());
}

QList<FollowUpDistrict> readFollowUp(vetra::db::Database &db, int numinca, std::optional<int> district)
{
    QList<QString> names;
    const QList<int> codes = districts(db, district, names);

    // The categories of every bulletin by district, of any inquiry.
    Query categories(db);
    categories.add(QStringLiteral("select distinct numdistrito, catboletim from zk740041 where catboletim is not null"));
    if (district)
        categories.add(QStringLiteral("and numdistrito = :pdistrito"));
    categories.add(QStringLiteral("order by numdistrito, catboletim"));
    if (district)
        categories.bind(QStringLiteral("pdistrito"), *district);
    categories.open();
    QHash<int, QStringList> categoriesOf;
    for (int c = 0; c < categories.recordCount(); ++c)
        categoriesOf[categories.value(c, 0).toInt()] << text(categories.value(c, 1));

    // The inquiry's first samples that a later one repeats, by district and stored category.
    Query firsts(db);
    firsts.add(QStringLiteral("select distinct a.numdistrito, b.catboletim, a.codamostra, a.nomecao from zk740042 a "
                              "join zk740041 b on b.numinca = a.numinca and b.numdistrito = a.numdistrito "
                              "and b.numboletim = a.numboletim where a.numinca = :pnuminca and ")
               + isFirstSample
               + QStringLiteral(" and a.codamostra in (select r.codamostduvmon from zk740042 r "
                                "where r.numinca = :pnuminca and r.codamostduvmon is not null)"));
    if (district)
        firsts.add(QStringLiteral("and a.numdistrito = :pdistrito"));
    firsts.add(QStringLiteral("order by a.numdistrito, b.catboletim, a.codamostra, a.nomecao"));
    firsts.bind(QStringLiteral("pnuminca"), numinca);
    if (district)
        firsts.bind(QStringLiteral("pdistrito"), *district);
    firsts.open();
    QHash<std::pair<int, QString>, QList<FollowUpDog>> dogsOf;
    for (int f = 0; f < firsts.recordCount(); ++f) {
        // A row whose bulletin has no category is dropped; such a category is never listed, so the
        // dog could not be shown.
        if (firsts.value(f, 1).isNull())
            continue;
        // toString keeps the stored category untrimmed, so the key matches the trimmed listed
        // category only when no padding was stored.
        dogsOf[{firsts.value(f, 0).toInt(), firsts.value(f, 1).toString()}]
            << FollowUpDog{text(firsts.value(f, 2)), text(firsts.value(f, 3)), {}};
    }

    // No dog, no chain to read.
    const std::optional<ChainSamples> chains =
        dogsOf.isEmpty() ? std::nullopt : std::make_optional<ChainSamples>(db, numinca);
    // Every district read gets an entry, even one with no categories.
    QList<FollowUpDistrict> out;
    for (int d = 0; d < codes.size(); ++d) {
        FollowUpDistrict entry{codes.at(d), names.at(d), {}};
        for (const QString &category : categoriesOf.value(entry.codJVX)) {
            if (followUpCategoryLeftOut(entry.codJVX, category))
                continue;
            // The category as listed (trimmed) names the bulletins that store exactly that text.
            FollowUpCategory cat{category, dogsOf.value({entry.codJVX, category})};
            // chains is empty only when dogsOf is empty, and then every cat.dogs is empty too, so
            // this dereference runs only when chains was built.
            for (FollowUpDog &dog : cat.dogs)
                dog.chain = chains->chainOf(dog.codamostra);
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

QStringList followUpChainLines(const QList<FollowUpSample> &chain)
{
    QStringList lines;
    QString previousName;
    QString previousAddress;
    for (int i = 0; i < chain.size(); ++i) {
        const FollowUpSample &s = chain.at(i);
        // The compared address is the street description plus the trimmed number. A change only in
        // street type or apartment does not mark the line.
        const QString address = s.desclograd + text(s.numendprop);
        const bool changed = i > 0 && (s.nomecao != previousName || address != previousAddress);
        previousName = s.nomecao;
        previousAddress = address;
        // Numbering starts at 1 from the sample's place in the chain. The collection date is
        // printed as dd/MM/yyyy, or left empty when it is missing.
        lines << (changed ? QStringLiteral("==>") : QString()) + QString::number(i + 1) + QStringLiteral("º Amostra - ")
                + s.codamostra + QLatin1Char(' ') + s.nomecao + QStringLiteral(" (") + s.resultamostra
                + QStringLiteral(") Prop.: ") + s.nompropri + QStringLiteral(", ") + s.tipolograd + QLatin1Char(' ')
                + s.desclograd + QStringLiteral(", Nº") + text(s.numendprop) + QLatin1Char(' ') + s.aptocomprop
                + QLatin1Char(' ') + dateText(s.dtcoleta);
    }
    return lines;
}

} // namespace vetra::lab_results
