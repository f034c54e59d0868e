/*
 * Builds the survey count reports 341, 361, 3612, 363 and 364. Each report runs grouped SQL over
 * the survey bulletins (zk740002), joined to their units (zk740003) or exams (zk740004) and
 * restricted by the shared surveyedInPeriod clause. It then walks the district and coverage-area
 * tree from periodTree, writing headings, titles, detail rows, text-copy lines and footers into
 * the LarvalReportDocument. Area figures are summed into district totals and those into a grand
 * total, which is written only when the tree has at least one district. 3612 is the exception: it
 * ignores the district range and prints one flat row per district.
 */
#include "larval/records/reports/LarvalReportCounts.h"

#include "larval/records/reports/LarvalReportBlocks.h"

#include <QHash>

namespace vetra::larval {

namespace {

using Area = LarvalReportTree::Area;

// The bulletins of the survey worked within the dialog's period in the district range.
const QString surveyedInPeriod = QStringLiteral(
    "Ati.nridepes = :pnridepes and Ati.nridedis between :pdisini and :pdisfim "
    "and Ati.dtreaati between :pdtini and :pdtfim");

// For area 12 this gives "12 - " followed by the area's description; the 361, 363 and 364 rows use
// it as their first cell.
QString areaLabel(const Area &area)
{
    return QString::number(area.area) + QStringLiteral(" - ") + area.description;
}

// The areas of the period's bulletins, with their districts, in order.
LarvalReportTree periodTree(vetra::db::Database &db, const QVariantMap &binds, const QList<QVariantList> &rows,
                            bool withUnits = false)
{
    // With units, the survey units table is joined, so a district or area shows up only when one
    // of its period bulletins has at least one unit; without it, any bulletin in the period is
    // enough.
    const QString units = withUnits ? QStringLiteral(", zk740003 Amo") : QString();
    const QString unitJoin =
        withUnits ? QStringLiteral(" and Ati.nridepes = Amo.nridepes and Ati.nrideati = Amo.nrideati") : QString();
    // The rows go into the tree unchanged and are grouped by their first two columns, so every
    // query passed here must select district and area first.
    return LarvalReportTree::of(
        selectRows(db,
                   QStringLiteral("select distinct Ati.nridedis from zk740002 Ati") + units + QStringLiteral(" where ")
                       + surveyedInPeriod + unitJoin + QStringLiteral(" order by Ati.nridedis"),
                   binds),
        selectRows(db,
                   QStringLiteral("select distinct Ati.nridedis, Ati.nrideaab, AAb.dsideaab from zk740002 Ati, zk740030 AAb")
                       + units + QStringLiteral(" where ") + surveyedInPeriod + unitJoin
                       + QStringLiteral(" and Ati.nridedis = AAb.nridedis and Ati.nrideaab = AAb.nrideaab "
                                        "order by Ati.nridedis, Ati.nrideaab"),
                   binds),
        rows);
}

QString n(qint64 value)
{
    return QString::number(value);
}

} // namespace

// 341 ----------------------------------------------------------------------------------------------

namespace {

// Widths of 341's six title and detail columns: code, name, properties, days worked, yield and PE
// units.
const QList<double> agentWidths{20, 70, 25, 30, 30, 20};

// Totals line for an area, a district or the whole report: label, number of agents, units, days,
// mean yield as LarvalAgentFigures gives it, and PE units.
QList<LarvalReportCell> agentTotals(const QString &label, const LarvalAgentFigures &f)
{
    return {{label, 60},
            {n(f.agents), 30, Qt::AlignRight},
            {n(f.units), 25, Qt::AlignRight},
            {n(f.days), 30, Qt::AlignRight},
            {f.meanYield(), 30, Qt::AlignRight},
            {n(f.pe), 20, Qt::AlignRight}};
}

} // namespace

// Writes one detail row per agent of an area. An agent's days are distinct bulletin dates, so two
// bulletins on one day count as one day worked, and agents are matched to names by code and
// district together. The tree is read without the units join, so an area whose bulletins have no
// units still gets its heading, titles and a total line of zeros.
LarvalReportDocument counts341(vetra::db::Database &db, const LarvalReportChoice &c)
{
    LarvalReportDocument doc =
        reportDocument(QStringLiteral("ZK740341"), QStringLiteral("Imóveis Pesquisados por Agente Sanitário"), c);
    doc.periodLabel = c.dialogPeriodLabel();
    const QVariantMap binds = reportBinds(c, true);
    // Per district, area and agent: the properties, the distinct days worked and the PE units.
    const QList<QVariantList> agents = selectRows(
        db,
        QStringLiteral("select Ati.nridedis, Ati.nrideaab, Ati.cdauxsan, Aux.nmauxsan, count(Amo.nrideamo), "
                       "count(distinct Ati.dtreaati), sum(case when Amo.tpuniamo = 'PE' then 1 else 0 end) "
                       "from zk740002 Ati, zk740003 Amo, zk740006 Aux where ")
            + surveyedInPeriod
            + QStringLiteral(" and Ati.nridepes = Amo.nridepes and Ati.nrideati = Amo.nrideati "
                             "and Ati.cdauxsan = Aux.cdauxsan and Ati.nridedis = Aux.nridedis "
                             "group by Ati.nridedis, Ati.nrideaab, Ati.cdauxsan, Aux.nmauxsan "
                             "order by Ati.nridedis, Ati.nrideaab, Aux.nmauxsan"),
        binds);
    const LarvalReportTree tree = periodTree(db, binds, agents);
    LarvalAgentFigures grand;
    for (int district : tree.districts) {
        doc.heading(QStringLiteral("Distrito Sanitário: ") + districtLabel(district));
        LarvalAgentFigures inDistrict;
        for (const Area &area : tree.areas.value(district)) {
            doc.heading(areaHeading(area));
            doc.titles(cellsOf({QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Imóveis"),
                                QStringLiteral("Dias Trabalhados"), QStringLiteral("Rend. Homem/Dia "), QStringLiteral("PE (Qte)")},
                               agentWidths));
            LarvalAgentFigures inArea;
            for (const QVariantList &r : tree.rowsOf(area)) {
                const qint64 properties = r.at(4).toLongLong();
                const qint64 days = r.at(5).toLongLong();
                const qint64 pe = r.at(6).toLongLong();
                // Yield is properties over days: 45 properties in 3 days gives 15, formatted by
                // ratioFigure with "0,00" as the fallback text.
                const QString yield = ratioFigure(properties, days, QStringLiteral("0,00"));
                QList<LarvalReportCell> cells = cellsOf({printed(r.at(2)), printed(r.at(3)), n(properties), n(days), yield, n(pe)},
                                                        agentWidths);
                // The name column is set to left alignment after cellsOf has built the row.
                cells[1].alignment = Qt::AlignLeft;
                doc.detail(cells);
                // The text copy orders the columns differently from the printed row: district,
                // area, code, name, then days before properties, then PE, with the yield last.
                doc.textLine({n(district), n(area.area), printed(r.at(2)), printed(r.at(3)), n(days), n(properties), n(pe), yield});
                // Each detail row counts as one agent, and the yield carried into the totals is
                // the printed figure read back by figureValue.
                inArea.add({1, days, properties, pe, figureValue(yield)});
            }
            doc.footer(agentTotals(QStringLiteral("Total da Área de Abrang.:"), inArea));
            inDistrict.add(inArea);
        }
        doc.footer(agentTotals(QStringLiteral("Total do Distrito Sanitário:"), inDistrict));
        grand.add(inDistrict);
    }
    // With no district the document has no body at all. Otherwise a column title row precedes the
    // grand figures, which is why their own label is left empty.
    if (!tree.districts.isEmpty()) {
        doc.footer({{QStringLiteral("Total Geral"), 60},
                    {QStringLiteral("Nº de Agentes"), 30, Qt::AlignRight},
                    {QStringLiteral("Imóveis"), 25, Qt::AlignRight},
                    {QStringLiteral("Dias Trabalhados"), 30, Qt::AlignRight},
                    {QStringLiteral("Rend. Homem/Dia "), 30, Qt::AlignRight},
                    {QStringLiteral("PE (Qte)"), 20, Qt::AlignRight}});
        doc.footer(agentTotals(QString(), grand));
    }
    return doc;
}

// 361 and 3612 ---------------------------------------------------------------------------------------

namespace {

// Surveyed and positive unit counts of an area or district, with the PE share of each kept apart
// so the indices can be taken with and without PE.
struct Positivity
{
    qint64 surveyed = 0;
    qint64 surveyedPe = 0;
    qint64 positive = 0;
    qint64 positivePe = 0;

    void add(const Positivity &o)
    {
        surveyed += o.surveyed;
        surveyedPe += o.surveyedPe;
        positive += o.positive;
        positivePe += o.positivePe;
    }
    // The four counts and the building indices: gross, without PE and PE.
    QStringList cells(const QString &fallback) const
    {
        // Indices are ratios scaled by 100. With 200 surveyed (20 of them PE) and 10 positive (4
        // of those PE), gross is 10/200 = 5, without PE is 6/180 = 3.33 and PE is 4/20 = 20.
        // Detail rows pass "0,00" as the fallback and totals pass "0".
        return {n(surveyed),
                n(surveyedPe),
                n(positive),
                n(positivePe),
                ratioFigure(positive, surveyed, fallback, 100),
                ratioFigure(positive - positivePe, surveyed - surveyedPe, fallback, 100),
                ratioFigure(positivePe, surveyedPe, fallback, 100)};
    }
    // Reads four adjacent columns starting at first, in the order positivityCounts selects them:
    // 361 rows start at 2 after district and area, and 3612 rows start at 1 after the district.
    static Positivity of(const QVariantList &row, int first)
    {
        return {row.at(first).toLongLong(), row.at(first + 1).toLongLong(), row.at(first + 2).toLongLong(),
                row.at(first + 3).toLongLong()};
    }
};

// The area or district label, then the seven cells from Positivity::cells.
const QList<double> positivityWidths{75, 25, 25, 25, 25, 28, 28, 28};

QStringList positivityTitles(const QString &first)
{
    return {first,
            QStringLiteral("Pesquisados"),
            QStringLiteral("Pesquisados PE"),
            QStringLiteral("Positivos"),
            QStringLiteral("Positivos PE"),
            QStringLiteral("Bruto (%)"),
            QStringLiteral("Sem PE (%)"),
            QStringLiteral("PE (%)")};
}

// Surveyed, surveyed PE, positive and positive PE units, the species from a fixed list.
QString positivityCounts(Species species)
{
    // A unit is positive when any of its exam rows has the species column above zero; exists
    // counts the unit once however many exam rows match.
    const QString positive = QStringLiteral("exists (select Res.nrideamo from zk740004 Res where Amo.nridepes = Res.nridepes "
                                            "and Amo.nrideati = Res.nrideati and Amo.nrideamo = Res.nrideamo and Res.")
                             + speciesColumn(species) + QStringLiteral(" > 0)");
    // Four aggregates in the order Positivity::of reads them: all units, PE units, positive units
    // and positive PE units.
    return QStringLiteral("count(Amo.nrideamo), sum(case when Amo.tpuniamo = 'PE' then 1 else 0 end), "
                          "sum(case when ")
           + positive + QStringLiteral(" then 1 else 0 end), sum(case when Amo.tpuniamo = 'PE' and ") + positive
           + QStringLiteral(" then 1 else 0 end)");
}

QString positivityTitle(Species species)
{
    return QStringLiteral("Total de Imóveis Pesquisados / Positivos   -   ") + speciesName(species);
}

} // namespace

// Writes one grouped row per area. The tree is read with the units join, so its areas are those
// that can have a row, and an area without one still prints zeros. Titles are repeated under each
// district heading.
LarvalReportDocument counts361(vetra::db::Database &db, const LarvalReportChoice &c)
{
    LarvalReportDocument doc = reportDocument(QStringLiteral("ZK740361"), positivityTitle(c.species), c);
    doc.periodLabel = c.dialogPeriodLabel();
    doc.landscape = true;
    const QVariantMap binds = reportBinds(c, true);
    const QList<QVariantList> rows = selectRows(
        db,
        QStringLiteral("select Ati.nridedis, Ati.nrideaab, ") + positivityCounts(c.species)
            + QStringLiteral(" from zk740002 Ati, zk740003 Amo where ") + surveyedInPeriod
            + QStringLiteral(" and Ati.nridepes = Amo.nridepes and Ati.nrideati = Amo.nrideati "
                             "group by Ati.nridedis, Ati.nrideaab order by Ati.nridedis, Ati.nrideaab"),
        binds);
    const LarvalReportTree tree = periodTree(db, binds, rows, true);
    Positivity grand;
    for (int district : tree.districts) {
        doc.heading(QStringLiteral("Distrito Sanitário:") + districtLabel(district));
        doc.titles(cellsOf(positivityTitles(QStringLiteral("Área de Abrangência")), positivityWidths));
        Positivity inDistrict;
        for (const Area &area : tree.areas.value(district)) {
            const QList<QVariantList> own = tree.rowsOf(area);
            const Positivity p = own.isEmpty() ? Positivity() : Positivity::of(own.first(), 2);
            const QStringList cells = p.cells(QStringLiteral("0,00"));
            doc.detail(cellsOf(QStringList{areaLabel(area)} + cells, positivityWidths));
            // The text copy carries the district and area numbers instead of the label and uses
            // the same seven cells.
            doc.textLine(QStringList{n(district), n(area.area)} + cells);
            inDistrict.add(p);
        }
        grand.add(inDistrict);
        // District totals are summed from the area counts, and the indices are recomputed from
        // those sums rather than averaged from the area indices.
        doc.footer(cellsOf(QStringList{QStringLiteral("Total do Distrito Sanitário:")} + inDistrict.cells(QStringLiteral("0")),
                           positivityWidths));
    }
    if (!tree.districts.isEmpty())
        doc.footer(cellsOf(QStringList{QStringLiteral("Total Geral")} + grand.cells(QStringLiteral("0")), positivityWidths));
    return doc;
}

LarvalReportDocument counts3612(vetra::db::Database &db, const LarvalReportChoice &c)
{
    LarvalReportDocument doc = reportDocument(QStringLiteral("ZK740361_2"), positivityTitle(c.species), c);
    doc.periodLabel = c.dialogPeriodLabel();
    doc.landscape = true;
    // Every district with bulletins in the period, whatever the dialog's district.
    const QList<QVariantList> rows = selectRows(
        db,
        QStringLiteral("select Ati.nridedis, ") + positivityCounts(c.species)
            + QStringLiteral(" from zk740002 Ati, zk740003 Amo where Ati.nridepes = :pnridepes "
                             "and Ati.dtreaati between :pdtini and :pdtfim "
                             "and Ati.nridepes = Amo.nridepes and Ati.nrideati = Amo.nrideati "
                             "group by Ati.nridedis order by Ati.nridedis"),
        {{QStringLiteral("pnridepes"), c.campaign},
         {QStringLiteral("pdtini"), c.periodStart().date()},
         {QStringLiteral("pdtfim"), c.periodEnd()}});
    // When no bulletin falls in the period, the document has no titles or rows.
    if (rows.isEmpty())
        return doc;
    doc.titles(cellsOf(positivityTitles(QStringLiteral("Distrito Sanitário")), positivityWidths));
    Positivity grand;
    for (const QVariantList &r : rows) {
        const Positivity p = Positivity::of(r, 1);
        // Rows are printed in the district order the query sorts them, labelled by
        // districtShortLabel, and no text-copy line is written.
        doc.detail(cellsOf(QStringList{districtShortLabel(r.at(0).toInt())} + p.cells(QStringLiteral("0,00")), positivityWidths));
        grand.add(p);
    }
    doc.footer(cellsOf(QStringList{QStringLiteral("Total Geral")} + grand.cells(QStringLiteral("0")), positivityWidths));
    return doc;
}

// 363 ------------------------------------------------------------------------------------------------

LarvalReportDocument counts363(vetra::db::Database &db, const LarvalReportChoice &c)
{
    LarvalReportDocument doc =
        reportDocument(QStringLiteral("ZK740363"), QStringLiteral("Relação de Imóveis Pesquisados por Tipo de Unidade"), c);
    doc.periodLabel = c.dialogPeriodLabel();
    const QVariantMap binds = reportBinds(c, true);
    const QList<QVariantList> rows = selectRows(
        db,
        QStringLiteral("select Ati.nridedis, Ati.nrideaab, Amo.tpuniamo, count(Amo.tpuniamo) "
                       "from zk740002 Ati, zk740003 Amo where ")
            + surveyedInPeriod
            + QStringLiteral(" and Ati.nridepes = Amo.nridepes and Ati.nrideati = Amo.nrideati "
                             "group by Ati.nridedis, Ati.nrideaab, Amo.tpuniamo order by Ati.nridedis, Ati.nrideaab"),
        binds);
    const LarvalReportTree tree = periodTree(db, binds, rows, true);
    // Nine widths: the area label and the eight sums.
    const QList<double> widths{55, 16, 16, 16, 16, 16, 16, 25, 17};
    const QStringList titles{QStringLiteral("Área de Abrangência"), QStringLiteral("Res."), QStringLiteral("Com."),
                             QStringLiteral("TB"), QStringLiteral("PE"), QStringLiteral("Out."), QStringLiteral("Sub."),
                             QStringLiteral("Total sem PE"), QStringLiteral("Total")};
    // Six unit columns, "Total sem PE" and "Total".
    using Sums = QList<qint64>;
    auto cellsOfSums = [](const Sums &s) {
        QStringList cells;
        for (qint64 v : s)
            cells << n(v);
        return cells;
    };
    Sums grand(8, 0);
    for (int district : tree.districts) {
        doc.heading(QStringLiteral("Distrito Sanitário:") + districtLabel(district));
        doc.titles(cellsOf(titles, widths));
        Sums inDistrict(8, 0);
        for (const Area &area : tree.areas.value(district)) {
            Sums line(8, 0);
            for (const QVariantList &r : tree.rowsOf(area)) {
                const qint64 count = r.at(3).toLongLong();
                const QString type = printed(r.at(2));
                // A type that unitColumn does not place (column below zero) still counts in both
                // totals.
                const int column = unitColumn(type);
                // Types that share a first letter ("PE", "PC", "PR") add up in their cell.
                if (column >= 0)
                    line[column] += count;
                // Every type starting with P is left out of "Total sem PE", not only PE. With 30
                // units of other types, 5 PE and 2 PC, column 6 holds 30 and column 7 holds 37.
                if (!type.startsWith(QLatin1Char('P')))
                    line[6] += count;
                line[7] += count;
            }
            const QStringList cells = cellsOfSums(line);
            doc.detail(cellsOf(QStringList{areaLabel(area)} + cells, widths));
            // The text copy takes only the six unit columns, without the two totals.
            doc.textLine(QStringList{n(district), n(area.area)} + cells.mid(0, 6));
            for (int i = 0; i < 8; ++i)
                inDistrict[i] += line[i];
        }
        for (int i = 0; i < 8; ++i)
            grand[i] += inDistrict[i];
        doc.footer(cellsOf(QStringList{QStringLiteral("Total do Distrito Sanitário:")} + cellsOfSums(inDistrict), widths));
    }
    if (!tree.districts.isEmpty())
        doc.footer(cellsOf(QStringList{QStringLiteral("Total Geral")} + cellsOfSums(grand), widths));
    return doc;
}

// 364 ------------------------------------------------------------------------------------------------

LarvalReportDocument counts364(vetra::db::Database &db, const LarvalReportChoice &c)
{
    LarvalReportDocument doc =
        reportDocument(QStringLiteral("ZK740364"), QStringLiteral("Quantidade de Imóveis/Amostras/Tubitos/Larvas"), c);
    doc.periodLabel = c.dialogPeriodLabel();
    doc.landscape = true;
    const QVariantMap binds = reportBinds(c, true);
    const QList<QVariantList> units = selectRows(
        db,
        QStringLiteral("select Ati.nridedis, Ati.nrideaab, count(Amo.nrideamo), "
                       "sum(case when Amo.tpexiamo = 'Sim' then 1 else 0 end) from zk740002 Ati, zk740003 Amo where ")
            + surveyedInPeriod
            + QStringLiteral(" and Ati.nridepes = Amo.nridepes and Ati.nrideati = Amo.nrideati "
                             "group by Ati.nridedis, Ati.nrideaab"),
        binds);
    // Exams are counted in a separate query, because joining units and exams in one grouping would
    // multiply each count by the other table's rows; the two results meet in the figures hash.
    const QList<QVariantList> exams = selectRows(
        db,
        QStringLiteral("select Ati.nridedis, Ati.nrideaab, count(Lab.nrideexa), "
                       "sum(case when Lab.nraegexa > 0 then 1 else 0 end), sum(Lab.nraegexa), sum(Lab.nralbexa), "
                       "sum(Lab.nroutexa) from zk740002 Ati, zk740004 Lab where ")
            + surveyedInPeriod
            + QStringLiteral(" and Ati.nridepes = Lab.nridepes and Ati.nrideati = Lab.nrideati "
                             "group by Ati.nridedis, Ati.nrideaab"),
        binds);
    // Slots 0 and 1 come from units (all units, and units whose sample field is 'Sim'). Slots 2 to
    // 6 come from exams: tubes analysed, tubes with Aedes aegypti, and larvae of aegypti,
    // albopictus and others.
    QHash<QString, QList<qint64>> figures; // "district/area" -> the seven figures
    auto key = [](const QVariantList &r) { return r.at(0).toString() + QLatin1Char('/') + r.at(1).toString(); };
    for (const QVariantList &r : units) {
        QList<qint64> &f = figures[key(r)];
        // resize keeps the values already set and zero-fills the rest, so a key returned by only
        // one query still has seven figures.
        f.resize(7, 0);
        f[0] = r.at(2).toLongLong();
        f[1] = r.at(3).toLongLong();
    }
    for (const QVariantList &r : exams) {
        QList<qint64> &f = figures[key(r)];
        f.resize(7, 0);
        for (int i = 0; i < 5; ++i)
            f[2 + i] = r.at(2 + i).toLongLong(); // an empty sum (no exam) reads as 0
    }
    // The tree is read without the units join and with no rows, so areas with bulletins but no
    // units appear, with zero figures taken from the hash.
    const LarvalReportTree tree = periodTree(db, binds, {});
    const QList<double> widths{72, 25, 25, 28, 28, 28, 28, 25};
    const QStringList titles{QStringLiteral("Área de Abrangência"), QStringLiteral("Imóveis Pesq."),
                             QStringLiteral("Nº de Amostras"), QStringLiteral("Nº Tub. Analisados"),
                             QStringLiteral("Tubitos com Aedes aegypti"), QStringLiteral("Nº de Larvas Aedes aegypti"),
                             QStringLiteral("Nº de Larvas Aedes albopictus"), QStringLiteral("Nº de Larvas Outros")};
    auto texts = [](const QList<qint64> &f) {
        QStringList out;
        for (qint64 v : f)
            out << n(v);
        return out;
    };
    QList<qint64> grand(7, 0);
    for (int district : tree.districts) {
        doc.heading(QStringLiteral("Distrito Sanitário:") + districtLabel(district));
        doc.titles(cellsOf(titles, widths));
        QList<qint64> inDistrict(7, 0);
        for (const Area &area : tree.areas.value(district)) {
            // The key is rebuilt from the tree's numbers and must match the text the queries gave
            // for district and area. An area missing from the hash reads as an empty list and is
            // padded to seven zeros.
            QList<qint64> f = figures.value(n(district) + QLatin1Char('/') + n(area.area));
            f.resize(7, 0);
            doc.detail(cellsOf(QStringList{areaLabel(area)} + texts(f), widths));
            // Unlike the other reports' text copies, this one includes the area description.
            doc.textLine(QStringList{n(district), n(area.area), area.description} + texts(f));
            for (int i = 0; i < 7; ++i)
                inDistrict[i] += f[i];
        }
        for (int i = 0; i < 7; ++i)
            grand[i] += inDistrict[i];
        doc.footer(cellsOf(QStringList{QStringLiteral("Total do Distrito Sanitário:")} + texts(inDistrict), widths));
    }
    if (!tree.districts.isEmpty())
        doc.footer(cellsOf(QStringList{QStringLiteral("Total Geral:")} + texts(grand), widths));
    return doc;
}

} // namespace vetra::larval
