/*
 * Builds three reports of the places treated in a treatment campaign within the dialog's dates.
 * Shared SQL fragments set the period and district range, join places to their bulletins and keep
 * only places not refused or closed. 351 and 373 hand their grouped rows to a district/area tree
 * and print a line per agent or per area, with totals for area, district and the whole report.
 * 3732 reads every district and groups the rows itself. UnitCounts tallies places into the six
 * unit-type columns and the total, and LarvalAgentFigures carries the per-agent sums.
 */
#include "larval/records/reports/LarvalReportTreated.h"

#include "larval/records/reports/LarvalReportBlocks.h"

#include <QHash>

#include <array>

namespace vetra::larval {

namespace {

using Area = LarvalReportTree::Area;

// The bulletins of the treatment worked within the dialog's period in the district range.
const QString treatedInPeriod = QStringLiteral(
    "Bol.nridetra = :pnridetra and Bol.nridedis between :pdisini and :pdisfim "
    "and Bol.dtreaatt between :pdtini and :pdtfim");

// Joins a bulletin to its places on campaign and bulletin id.
const QString placesOfBulletin = QStringLiteral("Bol.nridetra = Loc.nridetra and Bol.nrideatt = Loc.nrideatt");

// A place counts as treated unless it was refused or found closed; no pendency is null.
const QString treatedPlace = QStringLiteral("(Loc.cdpenloc is null or Loc.cdpenloc not in ('Fec', 'Rec'))");

// Figures are printed as plain decimals; perAgent uses this too, so its keys match those built in
// treated351.
QString n(qint64 value)
{
    return QString::number(value);
}

// Shared document setup that shows the dialog's own start and end texts as the period.
LarvalReportDocument treatedDocument(const QString &code, const QString &title, const LarvalReportChoice &c)
{
    LarvalReportDocument doc = reportDocument(code, title, c);
    doc.periodLabel = QStringLiteral("Período Selecionado: ") + c.startText + QStringLiteral(" a ") + c.endText;
    return doc;
}

// The districts with bulletins in the period and the areas of the rows given (district, area,
// description), each area once, in order.
LarvalReportTree treatmentTree(vetra::db::Database &db, const QVariantMap &binds, const QString &areaSql,
                               const QList<QVariantList> &rows)
{
    // The district list uses treatedInPeriod alone, so a district is listed when it has any
    // bulletin in the period, treated places or not; the areas come from areaSql.
    return LarvalReportTree::of(
        selectRows(db,
                   QStringLiteral("select distinct Bol.nridedis from zk740011 Bol where ") + treatedInPeriod
                       + QStringLiteral(" order by Bol.nridedis"),
                   binds),
        selectRows(db, areaSql, binds), rows);
}

// The six unit-type columns ("R", "C", "TB", "PE", "Out", "Sub") and the total.
struct UnitCounts
{
    // Indices 0 to 5 are the unitColumn columns and 6 is the total; all start at zero.
    std::array<qint64, 7> values{};

    // otherTypesInTotal decides whether a type with no column still counts in the total. Example:
    // 5 places of such a type add 5 to the total with true (373) and nothing with false (3732).
    void count(const QString &type, qint64 places, bool otherTypesInTotal)
    {
        // Types sharing a first letter add up in their column.
        const int column = unitColumn(type);
        if (column >= 0)
            values[column] += places;
        if (column >= 0 || otherTypesInTotal)
            values[6] += places;
    }
    void add(const UnitCounts &o)
    {
        for (size_t i = 0; i < values.size(); ++i)
            values[i] += o.values[i];
    }
    QStringList cells() const
    {
        QStringList out;
        for (qint64 v : values)
            out << n(v);
        return out;
    }
};

// Seven titles follow the label column; unitWidths has eight widths, 62 for the label and 18 or 20
// for the figures.
const QStringList unitTitles{QStringLiteral("Res."), QStringLiteral("Com."), QStringLiteral("TB"), QStringLiteral("PE"),
                             QStringLiteral("Out."), QStringLiteral("Sub."), QStringLiteral("Total")};
const QList<double> unitWidths{62, 18, 18, 18, 18, 18, 18, 20};

} // namespace

// 351 ----------------------------------------------------------------------------------------------

namespace {

// Code, name, days worked, places, PE and yield.
const QList<double> agentWidths{20, 70, 25, 25, 25, 25};

// The label takes 70 and the agent count 20, swapping the widths of the code and name columns, so
// the row still spans the same 190 as a detail line.
QList<LarvalReportCell> agentTotals(const QString &label, const LarvalAgentFigures &f)
{
    return {{label, 70},
            {n(f.agents), 20, Qt::AlignRight},
            {n(f.days), 25, Qt::AlignRight},
            {n(f.units), 25, Qt::AlignRight},
            {n(f.pe), 25, Qt::AlignRight},
            {f.meanYield(), 25, Qt::AlignRight}};
}

// A figure per district, area and agent (the first three columns of each row, the figure fourth).
QHash<QString, qint64> perAgent(const QList<QVariantList> &rows)
{
    // Keys are district/area/agent with the numbers printed by n, the same form treated351 builds;
    // insert replaces an earlier value for a repeated key.
    QHash<QString, qint64> figures;
    for (const QVariantList &r : rows)
        figures.insert(n(r.at(0).toLongLong()) + QLatin1Char('/') + n(r.at(1).toLongLong()) + QLatin1Char('/')
                           + n(r.at(2).toLongLong()),
                       r.at(3).toLongLong());
    return figures;
}

} // namespace

LarvalReportDocument treated351(vetra::db::Database &db, const LarvalReportChoice &c)
{
    LarvalReportDocument doc =
        treatedDocument(QStringLiteral("ZK740351"), QStringLiteral("Imóveis Tratados por Agente Sanitário"), c);
    const QVariantMap binds = treatmentBinds(c, true);
    // Shared by the three statements so their figures are per district, area and agent. The agents
    // statement joins zk740006 inwardly, which leaves out an agent with no staff row in the
    // district, and it counts only places passing treatedPlace.
    const QString grouping = QStringLiteral(" group by Bol.nridedis, Bol.nrideaab, Bol.cdauxsan");
    // One row per agent of an area with treated places.
    const QList<QVariantList> agents = selectRows(
        db,
        QStringLiteral("select Bol.nridedis, Bol.nrideaab, Bol.cdauxsan, Aux.nmauxsan, count(Loc.nrideloc) "
                       "from zk740011 Bol, zk740012 Loc, zk740006 Aux where ")
            + treatedInPeriod + QStringLiteral(" and ") + placesOfBulletin + QStringLiteral(" and ") + treatedPlace
            + QStringLiteral(" and Bol.nridedis = Aux.nridedis and Bol.cdauxsan = Aux.cdauxsan") + grouping
            + QStringLiteral(", Aux.nmauxsan order by Bol.nridedis, Bol.nrideaab, Bol.cdauxsan"),
        binds);
    // Days worked: the distinct dates of the agent's bulletins in the area, whatever their places.
    const QHash<QString, qint64> days = perAgent(selectRows(
        db,
        QStringLiteral("select Bol.nridedis, Bol.nrideaab, Bol.cdauxsan, count(distinct Bol.dtreaatt) from zk740011 Bol where ")
            + treatedInPeriod + grouping,
        binds));
    // PE places whatever their pendency.
    const QHash<QString, qint64> pe = perAgent(selectRows(
        db,
        QStringLiteral("select Bol.nridedis, Bol.nrideaab, Bol.cdauxsan, count(Loc.nrideloc) from zk740011 Bol, zk740012 Loc "
                       "where ")
            + treatedInPeriod + QStringLiteral(" and ") + placesOfBulletin + QStringLiteral(" and Loc.tpuniloc = 'PE'")
            + grouping,
        binds));
    // Unlike the agents statement, the area statement does not require a treated place.
    const LarvalReportTree tree = treatmentTree(
        db, binds,
        QStringLiteral("select distinct Bol.nridedis, Bol.nrideaab, Aab.dsideaab from zk740011 Bol, zk740030 Aab where ")
            + treatedInPeriod
            + QStringLiteral(" and Bol.nridedis = Aab.nridedis and Bol.nrideaab = Aab.nrideaab "
                             "order by Bol.nridedis, Bol.nrideaab"),
        agents);
    LarvalAgentFigures grand;
    for (int district : tree.districts) {
        doc.heading(QStringLiteral("Distrito Sanitário: ") + districtLabel(district));
        LarvalAgentFigures inDistrict;
        for (const Area &area : tree.areas.value(district)) {
            doc.heading(areaHeading(area));
            doc.titles(cellsOf({QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Dias Trabalhados"),
                                QStringLiteral("Imóveis"), QStringLiteral("PE (Qte)"), QStringLiteral("Rend. Homem/Dia ")},
                               agentWidths));
            LarvalAgentFigures inArea;
            for (const QVariantList &r : tree.rowsOf(area)) {
                // Built exactly like perAgent's keys, so the days and PE hashes match; a missing
                // key reads 0.
                const QString key = n(district) + QLatin1Char('/') + n(area.area) + QLatin1Char('/') + n(r.at(2).toLongLong());
                const qint64 places = r.at(4).toLongLong();
                const qint64 agentDays = days.value(key);
                const qint64 agentPe = pe.value(key);
                // Places per day worked, with "0,00" passed as the fallback text.
                const QString yield = ratioFigure(places, agentDays, QStringLiteral("0,00"));
                QList<LarvalReportCell> cells =
                    cellsOf({printed(r.at(2)), printed(r.at(3)), n(agentDays), n(places), n(agentPe), yield}, agentWidths);
                // The name column is left aligned.
                cells[1].alignment = Qt::AlignLeft;
                doc.detail(cells);
                doc.textLine({n(district), n(area.area), printed(r.at(2)), printed(r.at(3)), n(agentDays), n(places),
                              n(agentPe), yield});
                // Each line adds one agent; the yield is read back from its printed text by
                // figureValue.
                inArea.add({1, agentDays, places, agentPe, figureValue(yield)});
            }
            doc.footer(agentTotals(QStringLiteral("Total da Área de Abrang.:"), inArea));
            inDistrict.add(inArea);
        }
        doc.footer(agentTotals(QStringLiteral("Total do Distrito Sanitário:"), inDistrict));
        grand.add(inDistrict);
    }
    if (!tree.districts.isEmpty()) {
        // A caption over the agent count: 50 + 40 ends at 90, exactly where the total row's label
        // (70) and agent count (20) end.
        doc.footer({{QString(), 50}, {QStringLiteral("Nº de Agentes Sanitários"), 40, Qt::AlignRight}});
        doc.footer(agentTotals(QStringLiteral("Total Geral:"), grand));
    }
    return doc;
}

// 373 ----------------------------------------------------------------------------------------------

LarvalReportDocument treated373(vetra::db::Database &db, const LarvalReportChoice &c)
{
    LarvalReportDocument doc =
        treatedDocument(QStringLiteral("ZK740373"), QStringLiteral("Relação de Imóveis Tratados por Tipo de Unidade"), c);
    const QVariantMap binds = treatmentBinds(c, true);
    // Both statements below use this from and where, so the tree's areas are exactly those with
    // treated places.
    const QString treatedOfArea =
        QStringLiteral(" from zk740011 Bol, zk740012 Loc, zk740030 Aab where ") + treatedInPeriod + QStringLiteral(" and ")
        + placesOfBulletin + QStringLiteral(" and ") + treatedPlace
        + QStringLiteral(" and Bol.nridedis = Aab.nridedis and Bol.nrideaab = Aab.nrideaab");
    // One row per area and unit type; an area without treated places has none.
    const QList<QVariantList> rows = selectRows(
        db,
        QStringLiteral("select Bol.nridedis, Bol.nrideaab, Aab.dsideaab, Loc.tpuniloc, count(Loc.nrideloc)") + treatedOfArea
            + QStringLiteral(" group by Bol.nridedis, Bol.nrideaab, Aab.dsideaab, Loc.tpuniloc "
                             "order by Bol.nridedis, Bol.nrideaab, Loc.tpuniloc"),
        binds);
    const LarvalReportTree tree = treatmentTree(
        db, binds,
        QStringLiteral("select distinct Bol.nridedis, Bol.nrideaab, Aab.dsideaab") + treatedOfArea
            + QStringLiteral(" order by Bol.nridedis, Bol.nrideaab"),
        rows);
    UnitCounts grand;
    for (int district : tree.districts) {
        doc.heading(QStringLiteral("Distrito Sanitário: ") + districtLabel(district));
        // The titles come once per district, above all of its area lines.
        doc.titles(cellsOf(QStringList{QStringLiteral("Área de Abrangência")} + unitTitles, unitWidths));
        UnitCounts inDistrict;
        for (const Area &area : tree.areas.value(district)) {
            UnitCounts line;
            // true: a type with no column still goes into the area's total.
            for (const QVariantList &r : tree.rowsOf(area))
                line.count(printed(r.at(3)), r.at(4).toLongLong(), true);
            const QStringList cells = line.cells();
            doc.detail(cellsOf(QStringList{n(area.area) + QStringLiteral(" - ") + area.description} + cells, unitWidths));
            // The text copy leaves out the total and keeps only the six columns.
            doc.textLine(QStringList{n(district), n(area.area)} + cells.mid(0, 6));
            inDistrict.add(line);
        }
        doc.footer(cellsOf(QStringList{QStringLiteral("Total do Distrito Sanitário:")} + inDistrict.cells(), unitWidths));
        grand.add(inDistrict);
    }
    if (!tree.districts.isEmpty()) {
        doc.footer(QStringLiteral("Total Geral"));
        doc.footer(cellsOf(QStringList{QStringLiteral("Tipo de Unidade Inspecionada: ")} + unitTitles, unitWidths));
        doc.footer(cellsOf(QStringList{QStringLiteral("Total:")} + grand.cells(), unitWidths));
    }
    return doc;
}

// 3732 ---------------------------------------------------------------------------------------------

LarvalReportDocument treated3732(vetra::db::Database &db, const LarvalReportChoice &c)
{
    LarvalReportDocument doc = treatedDocument(
        QStringLiteral("ZK740373_2"), QStringLiteral("Quantidade de Imóveis Tratados por Distrito Sanitário"), c);
    doc.previewTitle = QStringLiteral("Relação de Imóveis Tratados por Tipo de Unidade");
    // Every district with treated places in the period, whatever the dialog's district.
    QVariantMap binds = treatmentBinds(c, true);
    // The statement below has no district placeholders, so the district binds are removed to match
    // it.
    binds.remove(QStringLiteral("pdisini"));
    binds.remove(QStringLiteral("pdisfim"));
    const QList<QVariantList> rows = selectRows(
        db,
        QStringLiteral("select Bol.nridedis, Loc.tpuniloc, count(Loc.nrideloc) from zk740011 Bol, zk740012 Loc "
                       "where Bol.nridetra = :pnridetra and Bol.dtreaatt between :pdtini and :pdtfim and ")
            + placesOfBulletin + QStringLiteral(" and ") + treatedPlace
            + QStringLiteral(" group by Bol.nridedis, Loc.tpuniloc order by Bol.nridedis, Loc.tpuniloc"),
        binds);
    // With no treated places, the document gets neither the extra header line nor the titles.
    if (rows.isEmpty())
        return doc;
    doc.headerLines << QStringLiteral("Tipo de Unidade Inspecionada: ");
    doc.titles(cellsOf(QStringList{QStringLiteral("Distrito Sanitário")} + unitTitles, unitWidths));
    UnitCounts grand;
    // Rows are ordered by district, so each district is one run; the inner loop moves i on to the
    // next district's first row.
    for (qsizetype i = 0; i < rows.size();) {
        const int district = rows.at(i).at(0).toInt();
        // The district's total is the sum of its six columns: a type of no column is left out.
        UnitCounts line;
        for (; i < rows.size() && rows.at(i).at(0).toInt() == district; ++i)
            line.count(printed(rows.at(i).at(1)), rows.at(i).at(2).toLongLong(), false);
        doc.detail(cellsOf(QStringList{districtShortLabel(district)} + line.cells(), unitWidths));
        grand.add(line);
    }
    doc.footer(cellsOf(QStringList{QStringLiteral("Total Geral")} + grand.cells(), unitWidths));
    return doc;
}

} // namespace vetra::larval
