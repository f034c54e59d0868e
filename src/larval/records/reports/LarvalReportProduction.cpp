/*
 * Builds two reports over the bulletins keyed in for one campaign within a district range. 395
 * loads the bulletins with their agent, supervisor and typist names and tallies each bulletin's
 * units per type column into a hash keyed by bulletin id. It then walks a district/area tree and
 * prints one line per bulletin, folding Typed sums into area, district and grand totals. 397 reads
 * per-typist bulletin counts and per-typist unit counts for the dialog's dates. It walks the
 * typists grouped by district and sums each district before printing, so every line can show its
 * share.
 */
#include "larval/records/reports/LarvalReportProduction.h"

#include "larval/records/reports/LarvalReportBlocks.h"

#include <QHash>

namespace vetra::larval {

namespace {

using Area = LarvalReportTree::Area;

// Every figure is printed as a plain decimal with no grouping.
QString n(qint64 value)
{
    return QString::number(value);
}

// Seven unit columns (R, C, TB, PE, Out, Sub, Total), the samples and the bulletins.
struct Typed
{
    // Indices 0 to 5 follow unitColumn's columns and index 6 is the total; add and texts assume
    // exactly seven entries.
    QList<qint64> cells = QList<qint64>(7, 0);
    // Units whose tpexiamo is 'Sim', as counted by the units statement in production395.
    qint64 samples = 0;
    // Each printed bulletin sets this to 1, so summed Typed values count bulletins.
    qint64 bulletins = 0;

    void add(const Typed &o)
    {
        for (int i = 0; i < 7; ++i)
            cells[i] += o.cells.at(i);
        samples += o.samples;
        bulletins += o.bulletins;
    }
    // Only the seven unit cells become text; callers print samples and bulletins themselves.
    QStringList texts() const
    {
        QStringList out;
        for (qint64 v : cells)
            out << n(v);
        return out;
    }
};

// Fourteen widths: six text columns, the seven unit columns, then the samples column, in the order
// of the titles built in production395.
const QList<double> bulletinWidths{12, 18, 9, 34, 34, 9, 9, 9, 9, 9, 9, 9, 11, 14};

// The label and bulletin count take 55 + 61 = 116, the summed width of the six text columns
// (12+18+9+34+34+9), so the seven unit figures and the samples land under their detail columns.
QList<LarvalReportCell> typedTotals(const QString &label, const Typed &t)
{
    QList<LarvalReportCell> cells{{label, 55}, {QStringLiteral("Nº de Boletins: ") + n(t.bulletins), 61}};
    const QStringList values = t.texts();
    for (int i = 0; i < 7; ++i)
        cells << LarvalReportCell{values.at(i), bulletinWidths.at(6 + i), Qt::AlignRight};
    cells << LarvalReportCell{n(t.samples), 14, Qt::AlignRight};
    return cells;
}

} // namespace

LarvalReportDocument production395(vetra::db::Database &db, const LarvalReportChoice &c)
{
    LarvalReportDocument doc =
        reportDocument(QStringLiteral("ZK740395"), QStringLiteral("Relação de Boletins Digitados por Distrito Sanitário"), c);
    // Every statement below ends in the same where clause and is bound to these three values.
    const QVariantMap binds{{QStringLiteral("pnridepes"), c.campaign},
                            {QStringLiteral("pdisini"), c.districtFirst},
                            {QStringLiteral("pdisfim"), c.districtLast}};
    const QString bulletinsOf =
        QStringLiteral(" where Ati.nridepes = :pnridepes and Ati.nridedis between :pdisini and :pdisfim");
    // Agent and supervisor are joined outward: a bulletin whose names are missing is still listed.
    const QList<QVariantList> bulletins = selectRows(
        db,
        QStringLiteral("select Ati.nridedis, Ati.nrideaab, Ati.nrideati, Ati.dtreaati, Ati.nridetur, Age.nmauxsan, "
                       "Sup.nmauxsan, Ati.cddigati from zk740002 Ati "
                       "left join zk740006 Age on Ati.nridedis = Age.nridedis and Ati.cdauxsan = Age.cdauxsan "
                       "left join zk740006 Sup on Ati.nridedis = Sup.nridedis and Ati.cdsupati = Sup.cdauxsan")
            + bulletinsOf + QStringLiteral(" order by Ati.nridedis, Ati.nrideaab, Ati.nrideati"),
        binds);
    // Units per bulletin and type, with the samples collected.
    QHash<int, Typed> typed;
    // One row per bulletin and unit type: count(*) is the units of that type, and the sum counts
    // those with tpexiamo 'Sim', kept as samples.
    for (const QVariantList &r :
         selectRows(db,
                    QStringLiteral("select Ati.nrideati, Amo.tpuniamo, count(*), "
                                   "sum(case when Amo.tpexiamo = 'Sim' then 1 else 0 end) "
                                   "from zk740002 Ati, zk740003 Amo")
                        + bulletinsOf
                        + QStringLiteral(" and Ati.nridepes = Amo.nridepes and Ati.nrideati = Amo.nrideati "
                                         "group by Ati.nrideati, Amo.tpuniamo"),
                    binds)) {
        // Keyed by the bulletin id alone; operator[] creates a zeroed entry the first time a
        // bulletin is seen.
        Typed &t = typed[r.at(0).toInt()];
        const qint64 count = r.at(2).toLongLong();
        // Types that share a first letter add up in their cell.
        if (const int column = unitColumn(printed(r.at(1))); column >= 0)
            t.cells[column] += count;
        // The total takes every unit, so a type with no column still counts in Total. Example: 3
        // units of such a type and 2 of a typed column give that column 2 and Total 5.
        t.cells[6] += count;
        t.samples += r.at(3).toLongLong();
    }
    // The tree gets the districts and the areas (district, area, description) that have bulletins,
    // plus the bulletin rows, whose first two columns are district and area.
    const LarvalReportTree tree = LarvalReportTree::of(
        selectRows(db, QStringLiteral("select distinct Ati.nridedis from zk740002 Ati") + bulletinsOf
                           + QStringLiteral(" order by Ati.nridedis"),
                   binds),
        selectRows(db,
                   QStringLiteral("select distinct Ati.nridedis, Ati.nrideaab, Aab.dsideaab from zk740002 Ati, zk740030 Aab")
                       + bulletinsOf
                       + QStringLiteral(" and Ati.nridedis = Aab.nridedis and Ati.nrideaab = Aab.nrideaab "
                                        "order by Ati.nridedis, Ati.nrideaab"),
                   binds),
        bulletins);
    QStringList titles{QStringLiteral("Boletim"), QStringLiteral("Data"), QStringLiteral("Turma"),
                       QStringLiteral("Agente Sanitário"), QStringLiteral("Supervisor"), QStringLiteral("Dig.")};
    // The titles line up with bulletinWidths only when unitColumnTitles yields six entries,
    // leaving Total and the samples as the last two.
    titles << unitColumnTitles() << QStringLiteral("Total") << QStringLiteral("Amostras Coletadas");
    Typed grand;
    for (int district : tree.districts) {
        doc.heading(QStringLiteral("Distrito Sanitário: ") + districtLabel(district));
        Typed inDistrict;
        for (const Area &area : tree.areas.value(district)) {
            doc.heading(areaHeading(area));
            doc.titles(cellsOf(titles, bulletinWidths));
            Typed inArea;
            for (const QVariantList &r : tree.rowsOf(area)) {
                // value() returns a zeroed Typed for a bulletin with no units, which then prints a
                // line of zeros.
                Typed t = typed.value(r.at(2).toInt());
                // Set on the copy so that summing lines counts one per bulletin.
                t.bulletins = 1;
                const QStringList cells = t.texts();
                QList<LarvalReportCell> line = cellsOf(QStringList{printed(r.at(2)), shortDate(r.at(3)), printed(r.at(4)),
                                                                   printed(r.at(5)), printed(r.at(6)), printed(r.at(7))}
                                                           + cells + QStringList{n(t.samples)},
                                                       bulletinWidths);
                // Columns 3 and 4 hold the agent and supervisor names.
                line[3].alignment = Qt::AlignLeft;
                line[4].alignment = Qt::AlignLeft;
                doc.detail(line);
                // The text copy puts campaign, district and area in front and carries the raw date
                // rather than shortDate's form.
                doc.textLine(QStringList{n(c.campaign), n(district), n(area.area), printed(r.at(2)), printed(r.at(3)),
                                         printed(r.at(4)), printed(r.at(5)), printed(r.at(6))}
                             + cells + QStringList{n(t.samples)});
                inArea.add(t);
            }
            doc.footer(typedTotals(QStringLiteral("Total na Área de Abrangência:"), inArea));
            inDistrict.add(inArea);
        }
        doc.footer(typedTotals(QStringLiteral("Total no Distrito Sanitário:"), inDistrict));
        grand.add(inDistrict);
    }
    // An empty report gets no grand total.
    if (!tree.districts.isEmpty())
        doc.footer(typedTotals(QStringLiteral("Total Geral:"), grand));
    return doc;
}

LarvalReportDocument production397(vetra::db::Database &db, const LarvalReportChoice &c)
{
    LarvalReportDocument doc =
        reportDocument(QStringLiteral("ZK740397"), QStringLiteral("Produção por Distrito Sanitário / Digitador"), c);
    doc.previewTitle = QStringLiteral("Boletins Digitados por Digitador");
    doc.periodLabel = c.dialogPeriodLabel();
    const QVariantMap binds = reportBinds(c, true);
    // Unlike 395, bulletins are also limited to the dialog's dates through :pdtini and :pdtfim.
    const QString inPeriod = QStringLiteral(" where Ati.nridepes = :pnridepes and Ati.nridedis between :pdisini and :pdisfim "
                                            "and Ati.dtreaati between :pdtini and :pdtfim");
    // Per typist: bulletins and distinct typing days; a typist without a staff row of the district
    // is listed with an empty name.
    const QList<QVariantList> typists = selectRows(
        db,
        QStringLiteral("select Ati.nridedis, Ati.cddigati, Age.nmauxsan, count(Ati.nrideati), count(distinct Ati.dtdigati) "
                       "from zk740002 Ati "
                       "left join zk740006 Age on Ati.nridedis = Age.nridedis and Ati.cddigati = Age.cdauxsan")
            + inPeriod
            + QStringLiteral(" group by Ati.nridedis, Ati.cddigati, Age.nmauxsan order by Ati.nridedis, "
                             "coalesce(Age.nmauxsan, ''), Ati.cddigati"),
        binds);
    // A typist whose bulletins have no units gets no entry here.
    QHash<QString, qint64> items; // "district/typist" -> units
    for (const QVariantList &r : selectRows(
             db,
             QStringLiteral("select Ati.nridedis, Ati.cddigati, count(Amo.nrideamo) from zk740002 Ati, zk740003 Amo") + inPeriod
                 + QStringLiteral(" and Ati.nridepes = Amo.nridepes and Ati.nrideati = Amo.nrideati "
                                  "group by Ati.nridedis, Ati.cddigati"),
             binds))
        items.insert(r.at(0).toString() + QLatin1Char('/') + r.at(1).toString(), r.at(2).toLongLong());
    // Builds the key the same way as the insert above; a missing key yields 0.
    auto itemsOf = [&](const QVariantList &r) {
        return items.value(r.at(0).toString() + QLatin1Char('/') + r.at(1).toString());
    };

    const QList<double> widths{50, 16, 22, 24, 20, 24, 14, 24};
    const QStringList titles{QStringLiteral("Nome do Digitador"), QStringLiteral("Código"), QStringLiteral("Qte Boletins"),
                             QStringLiteral("% Boletins"), QStringLiteral("Qte Ítens"), QStringLiteral("% Ítens"),
                             QStringLiteral("Dias"), QStringLiteral("Média Bol./Dia")};
    // Percent of the district figure; when the district total is zero, "-" is printed instead of
    // dividing.
    auto share = [](qint64 part, qint64 whole) {
        return whole == 0 ? QStringLiteral("-") : ratioFigure(part, whole, QStringLiteral("-"), 100) + QStringLiteral(" %");
    };
    qint64 grandBulletins = 0;
    qint64 grandItems = 0;
    // Because typists is ordered by district, each district is a contiguous run from first up to
    // end.
    int first = 0;
    while (first < typists.size()) {
        const int district = typists.at(first).at(0).toInt();
        int end = first;
        qint64 districtBulletins = 0;
        qint64 districtItems = 0;
        // The first pass sums the run's bulletins and units so each line can show its share.
        // Example: typists with 30 and 10 bulletins are shown as 30 and 10 over 40.
        while (end < typists.size() && typists.at(end).at(0).toInt() == district) {
            districtBulletins += typists.at(end).at(3).toLongLong();
            districtItems += itemsOf(typists.at(end));
            ++end;
        }
        doc.heading(QStringLiteral("Distrito Sanitário:") + districtLabel(district));
        doc.titles(cellsOf(titles, widths));
        for (int i = first; i < end; ++i) {
            const QVariantList &r = typists.at(i);
            const qint64 bulletins = r.at(3).toLongLong();
            const qint64 days = r.at(4).toLongLong();
            const qint64 units = itemsOf(r);
            // The last cell is bulletins per distinct typing day, or "-" when there are no days.
            QList<LarvalReportCell> line =
                cellsOf({printed(r.at(2)), printed(r.at(1)), n(bulletins), share(bulletins, districtBulletins), n(units),
                         share(units, districtItems), n(days),
                         days == 0 ? QStringLiteral("-") : ratioFigure(bulletins, days, QStringLiteral("-"))},
                        widths);
            doc.detail(line);
            doc.textLine({n(c.campaign), n(district), printed(r.at(1)), printed(r.at(2)), n(bulletins), n(units)});
        }
        // The footer cells fall on the detail grid: 66 spans name and code (50+16), then 22, 24,
        // 20 and 24 match the next four columns.
        doc.footer({{QStringLiteral("Total do Distrito Sanitário"), 66},
                    {QStringLiteral("Qte Boletins"), 22},
                    {n(districtBulletins), 24, Qt::AlignRight},
                    {QStringLiteral("Qte Ítens"), 20},
                    {n(districtItems), 24, Qt::AlignRight}});
        grandBulletins += districtBulletins;
        grandItems += districtItems;
        // Moves on to the first row of the next district.
        first = end;
    }
    // The grand total closes the report of every district only.
    if (c.allDistricts() && !typists.isEmpty())
        doc.footer({{QStringLiteral("Total Geral:"), 66},
                    {QStringLiteral("Qte Boletins"), 22},
                    {n(grandBulletins), 24, Qt::AlignRight},
                    {QStringLiteral("Qte Ítens"), 20},
                    {n(grandItems), 24, Qt::AlignRight}});
    return doc;
}

} // namespace vetra::larval
