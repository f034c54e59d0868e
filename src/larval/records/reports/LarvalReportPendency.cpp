/*
 * Builds three reports (374, 375, 376) over the zk740011 bulletins of the chosen treatment,
 * district range and period, each laid out per health district and coverage area. Each report
 * selects its aggregate rows, passes them with the district and area lists to LarvalReportTree,
 * and then walks each district and its areas. It prints a block per area, a footer per district
 * and a final total. 374 and 376 reduce one grouped pendency query into Pendencies and format it
 * in two ways, while 375 groups places and loads per treatment type and agent into Loads. All
 * queries append treatedInPeriod, so the binds must supply :pnridetra, :pdisini, :pdisfim, :pdtini
 * and :pdtfim.
 */
#include "larval/records/reports/LarvalReportPendency.h"

#include "larval/records/reports/LarvalReportBlocks.h"

#include <QHash>

#include <algorithm>
#include <array>

namespace vetra::larval {

namespace {

using Area = LarvalReportTree::Area;

// The treatment's bulletins worked within the dialog's period in the district range.
const QString treatedInPeriod = QStringLiteral(
    "Att.nridetra = :pnridetra and Att.nridedis between :pdisini and :pdisfim "
    "and Att.dtreaatt between :pdtini and :pdtfim");

// Prints a count as plain decimal digits for grid cells and text lines.
QString n(qint64 value)
{
    return QString::number(value);
}

// The districts and areas of the period's bulletins, with the rows (district and area first).
LarvalReportTree treatmentTree(vetra::db::Database &db, const QVariantMap &binds, const QList<QVariantList> &rows)
{
    // Both lists use the treatedInPeriod filter, so only districts and areas with a bulletin in
    // the period appear. The area query inner-joins zk740030 to get the description, so an area
    // with no row there is left out.
    return LarvalReportTree::of(
        selectRows(db,
                   QStringLiteral("select distinct Att.nridedis from zk740011 Att where ") + treatedInPeriod
                       + QStringLiteral(" order by Att.nridedis"),
                   binds),
        selectRows(db,
                   QStringLiteral("select distinct Att.nridedis, Att.nrideaab, Aab.dsideaab from zk740011 Att, zk740030 Aab "
                                  "where ")
                       + treatedInPeriod
                       + QStringLiteral(" and Att.nridedis = Aab.nridedis and Att.nrideaab = Aab.nrideaab "
                                        "order by Att.nridedis, Att.nrideaab"),
                   binds),
        rows);
}

// The six unit-type columns, then the one of every type (other types count only there).
constexpr int kAll = 6;
using TypeCells = std::array<qint64, kAll + 1>;

// A negative column, given for a type unitColumn places in none of the six columns, adds only to
// the every-type cell. For example, addTo(c, 2, 5) and then addTo(c, -1, 3) leave c[2] = 5 and
// c[6] = 8.
void addTo(TypeCells &cells, int column, qint64 count)
{
    if (column >= 0)
        cells[column] += count;
    cells[kAll] += count;
}

// Adds cell by cell, including the every-type cell, so area figures roll up into district figures
// and district figures into the grand total.
void addAll(TypeCells &into, const TypeCells &from)
{
    for (int i = 0; i <= kAll; ++i)
        into[i] += from[i];
}

// Per area and unit type: closed, refused and treated places (a place without a pendency is a
// treated one), and the closed and refused places whose address a rescue bulletin settled.
const QString pendencyCounts = QStringLiteral(
    "select Att.nridedis, Att.nrideaab, Loc.tpuniloc, "
    "sum(case when Loc.cdpenloc = 'Fec' then 1 else 0 end), "
    "sum(case when Loc.cdpenloc = 'Rec' then 1 else 0 end), "
    "sum(case when Loc.cdpenloc = 'Fec' or Loc.cdpenloc = 'Rec' then 0 else 1 end), "
    "sum(case when Loc.cdpenloc = 'Fec' and Ende.tpsitent = 'S' then 1 else 0 end), "
    "sum(case when Loc.cdpenloc = 'Rec' and Ende.tpsitent = 'S' then 1 else 0 end) "
    "from zk740011 Att join zk740012 Loc on Att.nridetra = Loc.nridetra and Att.nrideatt = Loc.nrideatt "
    "left join zk740013 Ende on Ende.nridetra = Loc.nridetra and Ende.nrideatt = Loc.nrideatt "
    "and Ende.nrideloc = Loc.nrideloc where ");

// Holds the pendency sums of one area and, through add, those of a district or of the whole
// report. Each TypeCells keeps the six type columns and the every-type cell at kAll. treated is a
// single count because no grid splits it by type.
struct Pendencies
{
    TypeCells closed{};
    TypeCells refused{};
    TypeCells rescuedClosed{};
    TypeCells rescuedRefused{};
    qint64 treated = 0;

    // Reads the columns in pendencyCounts order: 2 unit type, 3 closed, 4 refused, 5 treated, 6
    // rescued closed and 7 rescued refused. The district and area in columns 0 and 1 are not read
    // here.
    static Pendencies of(const QList<QVariantList> &rows)
    {
        Pendencies p;
        for (const QVariantList &r : rows) {
            // Types that share a first letter add up in their cell.
            const int column = unitColumn(printed(r.at(2)));
            addTo(p.closed, column, r.at(3).toLongLong());
            addTo(p.refused, column, r.at(4).toLongLong());
            p.treated += r.at(5).toLongLong();
            addTo(p.rescuedClosed, column, r.at(6).toLongLong());
            addTo(p.rescuedRefused, column, r.at(7).toLongLong());
        }
        return p;
    }
    void add(const Pendencies &o)
    {
        addAll(closed, o.closed);
        addAll(refused, o.refused);
        addAll(rescuedClosed, o.rescuedClosed);
        addAll(rescuedRefused, o.rescuedRefused);
        treated += o.treated;
    }
    // Visited properties are every place of the bulletins, of any type. For example, 40 treated, 6
    // closed and 4 refused give 50 visited.
    qint64 visited() const { return treated + closed[kAll] + refused[kAll]; }
    // A column's pendencies are its closed plus refused places, and pending(kAll) gives the figure
    // for every type. rescued sums the two rescue counts in the same way.
    qint64 pending(int column) const { return closed[column] + refused[column]; }
    qint64 rescued(int column) const { return rescuedClosed[column] + rescuedRefused[column]; }
};

// Grouping by district, area and unit type gives each area one row per unit type found. The left
// join keeps places without an address row; their tpsitent is null, so they count as not rescued.
QList<QVariantList> pendencyRows(vetra::db::Database &db, const QVariantMap &binds)
{
    return selectRows(db, pendencyCounts + treatedInPeriod
                              + QStringLiteral(" group by Att.nridedis, Att.nrideaab, Loc.tpuniloc"),
                      binds);
}

} // namespace

// 374 ------------------------------------------------------------------------------------------------

namespace {

// One label column, then a count and a share for each of the six types and for the total, which
// makes fifteen widths in the order pendencyTitles builds them.
const QList<double> pendencyWidths{20, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 12, 25};

// Gives one empty corner, two titles per type from unitColumnTitles and two for the total. That
// matches the fifteen widths only while unitColumnTitles has six entries.
QStringList pendencyTitles()
{
    QStringList titles{QString()};
    for (const QString &type : unitColumnTitles())
        titles << type << QStringLiteral("%");
    return titles << QStringLiteral("Total") << QStringLiteral("%");
}

// "Fechado", "Recusa" and "Total": each count beside its share of the visited properties; the
// total of the "Total" row is the visited properties themselves.
QList<QStringList> pendencyGrid(const Pendencies &p)
{
    // Every share divides by visited, so a type's closed cell shows its part of all visited
    // properties, not of its own type. The Total row skips the every-type pending count and ends
    // with visited and a label instead, which keeps all three lines at fifteen cells.
    const qint64 visited = p.visited();
    auto withShare = [visited](QStringList &line, qint64 count) {
        line << n(count) << ratioFigure(count, visited, QStringLiteral("0,00"), 100);
    };
    QStringList closed{QStringLiteral("Fechado")};
    QStringList refused{QStringLiteral("Recusa")};
    QStringList total{QStringLiteral("Total")};
    for (int i = 0; i <= kAll; ++i) {
        withShare(closed, p.closed[i]);
        withShare(refused, p.refused[i]);
        if (i < kAll)
            withShare(total, p.pending(i));
    }
    total << n(visited) << QStringLiteral("(Tot. Visitados)");
    return {closed, refused, total};
}

} // namespace

// Each area prints a heading, the titles, the three grid lines and one text line. The text line
// carries campaign, district and area, then the six closed and six refused type counts, leaving
// out the every-type cells. District and grand footers print the same grid over summed Pendencies.
LarvalReportDocument pendency374(vetra::db::Database &db, const LarvalReportChoice &c)
{
    LarvalReportDocument doc =
        reportDocument(QStringLiteral("ZK740374"), QStringLiteral("Pendências por Tipo de Unidade Inspecionada"), c);
    doc.periodLabel = c.dialogPeriodLabel();
    const QVariantMap binds = treatmentBinds(c, true);
    const LarvalReportTree tree = treatmentTree(db, binds, pendencyRows(db, binds));
    Pendencies grand;
    for (int district : tree.districts) {
        doc.heading(QStringLiteral("Distrito Sanitário: ") + districtLabel(district));
        Pendencies inDistrict;
        // An area's Pendencies come only from the rows the tree holds for it, and they are added
        // into the district after printing.
        for (const Area &area : tree.areas.value(district)) {
            const Pendencies p = Pendencies::of(tree.rowsOf(area));
            doc.heading(areaHeading(area));
            doc.titles(cellsOf(pendencyTitles(), pendencyWidths));
            for (const QStringList &line : pendencyGrid(p))
                doc.detail(cellsOf(line, pendencyWidths));
            QStringList text{n(c.campaign), n(district), n(area.area)};
            for (int i = 0; i < kAll; ++i)
                text << n(p.closed[i]);
            for (int i = 0; i < kAll; ++i)
                text << n(p.refused[i]);
            doc.textLine(text);
            inDistrict.add(p);
        }
        doc.footer(QStringLiteral("Total do Distrito Sanitário"));
        for (const QStringList &line : pendencyGrid(inDistrict))
            doc.footer(cellsOf(line, pendencyWidths));
        grand.add(inDistrict);
    }
    // One chosen district prints no grand total.
    if (!tree.districts.isEmpty() && c.allDistricts()) {
        doc.footer(QStringLiteral("Total Geral"));
        for (const QStringList &line : pendencyGrid(grand))
            doc.footer(cellsOf(line, pendencyWidths));
    }
    return doc;
}

// 376 ------------------------------------------------------------------------------------------------

namespace {

// Eight cells per line, one for each entry of a rescueGrid line.
const QList<double> rescueWidths{25, 22, 22, 22, 22, 22, 22, 25};

// Per unit type and for every type: pendencies and rescues, closed, refused and both, and the
// share of the pendencies rescued.
QList<QStringList> rescueGrid(const Pendencies &p)
{
    // Seven lines: the six types from unitColumnTitles, then Total for the every-type cell at
    // kAll. The last cell is rescued over pending scaled by 100. For example, 8 closed and 2
    // refused pendencies with 3 and 1 rescued give 4 of 10, a value of 40 before ratioFigure
    // formats it.
    const QStringList labels = unitColumnTitles() << QStringLiteral("Total");
    QList<QStringList> lines;
    for (int i = 0; i <= kAll; ++i)
        lines << QStringList{labels.at(i),
                             n(p.closed[i]),
                             n(p.refused[i]),
                             n(p.pending(i)),
                             n(p.rescuedClosed[i]),
                             n(p.rescuedRefused[i]),
                             n(p.rescued(i)),
                             ratioFigure(p.rescued(i), p.pending(i), QStringLiteral("0,00"), 100)};
    return lines;
}

void rescueTitles(LarvalReportDocument &doc)
{
    // The group heading widths add up to the title row: 25 + 66 + 66 + 25 = 25 + 6 × 22 + 25 =
    // 182. Each 66 therefore spans three columns of 22.
    doc.add(LarvalReportRow::Kind::Heading, {{QString(), 25},
                                             {QStringLiteral("Pendências"), 66, Qt::AlignHCenter},
                                             {QStringLiteral("Resgates"), 66, Qt::AlignHCenter},
                                             {QString(), 25}});
    doc.titles(cellsOf({QString(), QStringLiteral("Fechado"), QStringLiteral("Recusa"), QStringLiteral("Total"),
                        QStringLiteral("Fechado"), QStringLiteral("Recusa"), QStringLiteral("Total"), QStringLiteral("%")},
                       rescueWidths));
}

} // namespace

// Uses the same tree and Pendencies as 374, but prints the rescue grid per area, district and,
// when every district is chosen, the whole report.
LarvalReportDocument rescue376(vetra::db::Database &db, const LarvalReportChoice &c)
{
    LarvalReportDocument doc =
        reportDocument(QStringLiteral("ZK740376"), QStringLiteral("Resgate de Pendências por Tipo de Unidade Inspecionada"), c);
    doc.periodLabel = c.dialogPeriodLabel();
    const QVariantMap binds = treatmentBinds(c, true);
    const LarvalReportTree tree = treatmentTree(db, binds, pendencyRows(db, binds));
    // The text copy names the "Sub" type "P".
    const QStringList textTypes{QStringLiteral("R"), QStringLiteral("C"), QStringLiteral("TB"),
                                QStringLiteral("PE"), QStringLiteral("Out"), QStringLiteral("P")};
    Pendencies grand;
    for (int district : tree.districts) {
        doc.heading(districtLabel(district));
        Pendencies inDistrict;
        for (const Area &area : tree.areas.value(district)) {
            const Pendencies p = Pendencies::of(tree.rowsOf(area));
            doc.heading(areaHeading(area));
            rescueTitles(doc);
            for (const QStringList &line : rescueGrid(p))
                doc.detail(cellsOf(line, rescueWidths));
            // The text copy gets one line per type column and none for the every-type cell.
            for (int i = 0; i < kAll; ++i)
                doc.textLine({n(c.campaign), n(district), n(area.area), textTypes.at(i), n(p.pending(i)), n(p.rescued(i))});
            inDistrict.add(p);
        }
        doc.footer(QStringLiteral("Total do Distrito Sanitário"));
        for (const QStringList &line : rescueGrid(inDistrict))
            doc.footer(cellsOf(line, rescueWidths));
        grand.add(inDistrict);
    }
    // As in 374, the grand total prints only when every district was chosen.
    if (!tree.districts.isEmpty() && c.allDistricts()) {
        doc.footer(QStringLiteral("Total Geral"));
        for (const QStringList &line : rescueGrid(grand))
            doc.footer(cellsOf(line, rescueWidths));
    }
    return doc;
}

// 375 ------------------------------------------------------------------------------------------------

namespace {

// Holds the places per type column and in total, and the larvicide and adulticide loads, for one
// agent block, an area, a district or the report. agents is 1 per agent block and summed up to the
// area. At district level it is replaced by a count of distinct agents.
struct Loads
{
    qint64 agents = 0;
    TypeCells places{};
    double larvicide = 0;
    double adulticide = 0;

    void add(const Loads &o)
    {
        agents += o.agents;
        addAll(places, o.places);
        larvicide += o.larvicide;
        adulticide += o.adulticide;
    }
};

// A load as typed: whole numbers print without decimals.
QString amount(double value)
{
    return printed(QVariant(value));
}

// Nine cells: the six type columns, the every-type total and the two loads. They line up with
// loadWidths from its third entry onwards.
QStringList loadCells(const Loads &l)
{
    QStringList cells;
    for (qint64 count : l.places)
        cells << n(count);
    return cells << amount(l.larvicide) << amount(l.adulticide);
}

// Code and name, then the nine cells of loadCells, for eleven widths.
const QList<double> loadWidths{15, 76, 10, 10, 10, 10, 10, 10, 12, 14, 14};

QList<LarvalReportCell> loadFooter(const QString &label, const Loads &l)
{
    // Label, agent title and count take 45 + 38 + 8 = 91, the same as code plus name (15 + 76).
    // Figure i then takes loadWidths at i + 2, so the footer figures sit under the detail columns.
    QList<LarvalReportCell> cells{{label, 45}, {QStringLiteral("Nº de Agentes Sanitários"), 38}, {n(l.agents), 8, Qt::AlignRight}};
    const QStringList figures = loadCells(l);
    for (int i = 0; i < figures.size(); ++i)
        cells << LarvalReportCell{figures.at(i), loadWidths.at(i + 2), Qt::AlignRight};
    return cells;
}

void loadTitles(LarvalReportDocument &doc, const QString &treatmentType)
{
    // After the 91 of code and name, the unit-type heading spans 6 × 10 + 12 = 72 and the loads
    // heading spans 14 + 14 = 28.
    doc.add(LarvalReportRow::Kind::Heading, {{QStringLiteral("Tipo de Tratamento:"), 35}, {treatmentType, 20}});
    doc.add(LarvalReportRow::Kind::Heading, {{QString(), 91},
                                             {QStringLiteral("Tipo de Unidade Inspecionada"), 72, Qt::AlignHCenter},
                                             {QStringLiteral("Cargas"), 28, Qt::AlignHCenter}});
    QStringList titles{QStringLiteral("Código"), QStringLiteral("Nome")};
    titles << unitColumnTitles() << QStringLiteral("Total") << QStringLiteral("Larvic.") << QStringLiteral("Adult.");
    doc.titles(cellsOf(titles, loadWidths));
}

} // namespace

LarvalReportDocument consumption375(vetra::db::Database &db, const LarvalReportChoice &c)
{
    LarvalReportDocument doc = reportDocument(
        QStringLiteral("ZK740375"), QStringLiteral("Consumo de Larvicidas e Adulticidas por Tipo de Tratamento"), c);
    doc.previewTitle = QStringLiteral("Imóveis Tratados por Agente Sanitário");
    doc.periodLabel = QStringLiteral("Período Selecionado: ") + c.startText + QStringLiteral(" a ") + c.endText;
    const QVariantMap binds = treatmentBinds(c, true);
    // Per area, treatment type, agent and unit type: the places and their loads, whatever their pendency.
    const QList<QVariantList> rows = selectRows(
        db,
        QStringLiteral("select Att.nridedis, Att.nrideaab, rtrim(Att.tpidetra), Att.cdauxsan, Aux.nmauxsan, "
                       "rtrim(Loc.tpuniloc), count(Loc.nrideloc), sum(Loc.qtlarloc), sum(Loc.qtaduloc) "
                       "from zk740011 Att join zk740012 Loc on Att.nridetra = Loc.nridetra and Att.nrideatt = Loc.nrideatt "
                       "join zk740006 Aux on Aux.nridedis = Att.nridedis and Aux.cdauxsan = Att.cdauxsan where ")
            + treatedInPeriod
            + QStringLiteral(" group by Att.nridedis, Att.nrideaab, rtrim(Att.tpidetra), Att.cdauxsan, Aux.nmauxsan, "
                             "rtrim(Loc.tpuniloc) order by 1, 2, 3, 4, 6"),
        binds);
    // The treatment types of each area's bulletins.
    QHash<std::pair<int, int>, QStringList> types;
    // Each (district, area) key lists its treatment types once and in order, and this sets the
    // order of the type sections within the area.
    for (const QVariantList &r :
         selectRows(db,
                    QStringLiteral("select distinct Att.nridedis, Att.nrideaab, rtrim(Att.tpidetra) from zk740011 Att where ")
                        + treatedInPeriod + QStringLiteral(" order by 1, 2, 3"),
                    binds))
        types[{r.at(0).toInt(), r.at(1).toInt()}] << printed(r.at(2));
    // The distinct agents of each district's bulletins.
    QHash<int, qint64> districtAgents;
    // count(distinct) counts an agent once per district, even if they worked several areas or
    // treatment types there.
    for (const QVariantList &r :
         selectRows(db,
                    QStringLiteral("select Att.nridedis, count(distinct Att.cdauxsan) from zk740011 Att where ")
                        + treatedInPeriod + QStringLiteral(" group by Att.nridedis"),
                    binds))
        districtAgents.insert(r.at(0).toInt(), r.at(1).toLongLong());

    // The tree lists every district and area with a bulletin in the period. The detail rows
    // inner-join zk740006, so a bulletin whose agent is missing there adds no detail.
    const LarvalReportTree tree = treatmentTree(db, binds, rows);
    Loads grand;
    for (int district : tree.districts) {
        doc.heading(QStringLiteral("Distrito Sanitário:") + districtLabel(district));
        Loads inDistrict;
        for (const Area &area : tree.areas.value(district)) {
            doc.heading(areaHeading(area));
            const QList<QVariantList> own = tree.rowsOf(area);
            Loads inArea;
            for (const QString &type : types.value({district, area.area})) {
                loadTitles(doc, type);
                // The area's rows of this type come one agent after another.
                for (qsizetype at = 0; at < own.size();) {
                    if (printed(own.at(at).at(2)) != type) {
                        ++at;
                        continue;
                    }
                    const QVariant agent = own.at(at).at(3);
                    const QString name = printed(own.at(at).at(4));
                    QList<QVariantList> units;
                    // The block stops at the first row whose type or agent differs, leaving at on
                    // that row for the outer loop.
                    for (; at < own.size() && printed(own.at(at).at(2)) == type && own.at(at).at(3) == agent; ++at)
                        units << own.at(at);
                    // The agent's types in the order of the columns, other types last, whatever the collation.
                    std::stable_sort(units.begin(), units.end(), [](const QVariantList &a, const QVariantList &b) {
                        // Casting to unsigned turns a negative column into a very large value, so
                        // other types sort after the six columns. stable_sort keeps the query
                        // order among rows in the same column.
                        return unsigned(unitColumn(printed(a.at(5)))) < unsigned(unitColumn(printed(b.at(5))));
                    });
                    Loads perAgent;
                    perAgent.agents = 1;
                    for (const QVariantList &r : units) {
                        const QString unit = printed(r.at(5));
                        const qint64 count = r.at(6).toLongLong();
                        const double larvicide = r.at(7).toDouble();
                        const double adulticide = r.at(8).toDouble();
                        const int column = unitColumn(unit);
                        // Other types count in the agent's total and loads only.
                        addTo(perAgent.places, column, count);
                        perAgent.larvicide += larvicide;
                        perAgent.adulticide += adulticide;
                        // Other types have no column in the text copy, so they get no text line.
                        if (column >= 0)
                            doc.textLine({n(c.campaign), n(district), n(area.area), type, printed(agent), name, unit,
                                          n(count), amount(larvicide), amount(adulticide), QString()});
                    }
                    QList<LarvalReportCell> cells = cellsOf(QStringList{printed(agent), name} + loadCells(perAgent), loadWidths);
                    // cellsOf builds the row with the widths, and the name cell is then set to
                    // align left.
                    cells[1].alignment = Qt::AlignLeft;
                    doc.detail(cells);
                    inArea.add(perAgent);
                }
            }
            // An agent under two treatment types counts twice in the area.
            doc.footer(loadFooter(QStringLiteral("Total da Área de Abrang.:"), inArea));
            inDistrict.add(inArea);
        }
        // The district counts its distinct agents.
        inDistrict.agents = districtAgents.value(district);
        doc.footer(loadFooter(QStringLiteral("Total do Distrito Sanitário:"), inDistrict));
        grand.add(inDistrict);
    }
    // Unlike 374 and 376, this grand total prints whenever any district appears, even when only
    // one was chosen.
    if (!tree.districts.isEmpty())
        doc.footer(loadFooter(QStringLiteral("Total Geral:"), grand));
    return doc;
}

} // namespace vetra::larval
