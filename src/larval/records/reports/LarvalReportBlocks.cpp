/*
 * Builds the block reports 340, 343, 344, 360 and 365 as LarvalReportDocument values. Each report
 * runs three queries: one for districts, one for areas with their descriptions, and one for the
 * detail rows. LarvalReportTree::of groups the areas by district and the rows by district and
 * area. Each report then walks from district to area to rows, writing a heading for every district
 * and area, a title row, and then a detail row and a text line for each row. Footers close every
 * area and district with totals, and a grand total comes last. blocks360 and blocks365 share
 * positiveBlocks, which differs only in title, period filter and the 'PE' unit filter.
 */
#include "larval/records/reports/LarvalReportBlocks.h"

#include <QSet>

namespace vetra::larval {

// Districts come from column 0. Areas are keyed by district (column 0) with area number in column
// 1 and description in column 2. Rows are keyed by the pair of columns 0 and 1, so a row (3, 12,
// …) lands under {3, 12}. Lists keep query order, and rows or areas whose district is missing from
// districts are never printed.
LarvalReportTree LarvalReportTree::of(const QList<QVariantList> &districts, const QList<QVariantList> &areas,
                                      const QList<QVariantList> &rows)
{
    LarvalReportTree tree;
    for (const QVariantList &d : districts)
        tree.districts << d.at(0).toInt();
    for (const QVariantList &a : areas)
        tree.areas[a.at(0).toInt()] << Area{a.at(0).toInt(), a.at(1).toInt(), printed(a.at(2))};
    for (const QVariantList &r : rows)
        tree.rows[{r.at(0).toInt(), r.at(1).toInt()}] << r;
    return tree;
}

QString areaHeading(const LarvalReportTree::Area &area)
{
    // The area number, one space, then its description.
    return QStringLiteral("Área de Abrangência:  ") + QString::number(area.area) + QLatin1Char(' ') + area.description;
}

namespace {

QString countText(qint64 n)
{
    return QString::number(n);
}

// The concluded / not-concluded shape: block, its bulletins and their property counts.
struct BlockFigures
{
    // Number of distinct block codes; properties sums the per-row count column, so a block listed
    // under several bulletins adds to properties once per row.
    qint64 blocks = 0;
    qint64 properties = 0;
};

// Correlated subquery that refers to the aliases Ati and Amo, so it can only be appended to a
// query where both are in scope. It excludes blocks with a zk740009 row of tpidemod 1 for the same
// person, district and area, which are the rows blocks340 lists.
const QString notConcluded = QStringLiteral(
    "not exists (select Qua.cdquactm from zk740009 Qua where Qua.tpidemod = 1 and Qua.nrideser = Ati.nridepes "
    "and Qua.nridedis = Ati.nridedis and Qua.nrideaab = Ati.nrideaab and Qua.cdquactm = Amo.cdquactm)");

} // namespace

// Counts the distinct printed values of one column. For example, rows whose blocks are A, A and B
// give 2.
int distinctBlocks(const QList<QVariantList> &rows, int column)
{
    QSet<QString> blocks;
    for (const QVariantList &r : rows)
        blocks.insert(printed(r.at(column)));
    return int(blocks.size());
}

// Concluded blocks come from zk740009 rows with tpidemod 1, joined to the samples in zk740003 that
// visited them.
LarvalReportDocument blocks340(vetra::db::Database &db, const LarvalReportChoice &c)
{
    LarvalReportDocument doc = reportDocument(QStringLiteral("ZK740340"), QStringLiteral("Relação de Quarteirões Concluídos"), c);
    const QVariantMap binds = reportBinds(c);
    const LarvalReportTree tree = LarvalReportTree::of(
        selectRows(db,
                   QStringLiteral("select distinct Qua.nridedis from zk740009 Qua where Qua.tpidemod = 1 "
                                  "and Qua.nrideser = :pnridepes and Qua.nridedis between :pdisini and :pdisfim "
                                  "order by Qua.nridedis"),
                   binds),
        selectRows(db,
                   QStringLiteral("select distinct Qua.nridedis, Qua.nrideaab, Aab.dsideaab from zk740009 Qua, zk740030 Aab "
                                  "where Qua.tpidemod = 1 and Qua.nrideser = :pnridepes "
                                  "and Qua.nridedis between :pdisini and :pdisfim "
                                  "and Qua.nridedis = Aab.nridedis and Qua.nrideaab = Aab.nrideaab "
                                  "order by Qua.nridedis, Qua.nrideaab"),
                   binds),
        selectRows(db,
                   QStringLiteral("select Qua.nridedis, Qua.nrideaab, Qua.cdquactm, Qua.dtfimqua, Amo.nrideati, "
                                  "count(Amo.cdquactm) from zk740002 Ati, zk740003 Amo, zk740009 Qua "
                                  "where Qua.tpidemod = 1 and Qua.nrideser = :pnridepes "
                                  "and Qua.nridedis between :pdisini and :pdisfim "
                                  "and Ati.nridepes = Qua.nrideser and Ati.nridedis = Qua.nridedis "
                                  "and Ati.nrideaab = Qua.nrideaab and Ati.nridepes = Amo.nridepes "
                                  "and Ati.nrideati = Amo.nrideati and Amo.cdquactm = Qua.cdquactm "
                                  "group by Qua.nridedis, Qua.nrideaab, Qua.cdquactm, Qua.dtfimqua, Amo.nrideati "
                                  "order by Qua.nridedis, Qua.nrideaab, Qua.cdquactm, Amo.nrideati"),
                   binds));
    // One width for each of the four title cells and detail cells below.
    const QList<double> widths{40, 40, 40, 50};
    BlockFigures grand;
    for (int district : tree.districts) {
        doc.heading(QStringLiteral("Distrito Sanitário: ") + districtLabel(district));
        BlockFigures inDistrict;
        for (const LarvalReportTree::Area &area : tree.areas.value(district)) {
            doc.heading(areaHeading(area));
            doc.titles(cellsOf({QStringLiteral("Quarteirão"), QStringLiteral("Data Conclusão"), QStringLiteral("Nº do Boletim"),
                                QStringLiteral("Nº de Imóveis Pesquisados")},
                               widths));
            const QList<QVariantList> rows = tree.rowsOf(area);
            BlockFigures inArea;
            // Rows come one per block and bulletin, so the block count is distinct rather than
            // rows.size(). For example, block A under bulletins 4 and 7 counts once but adds both
            // property counts.
            inArea.blocks = distinctBlocks(rows, 2);
            for (const QVariantList &r : rows) {
                doc.detail(cellsOf({printed(r.at(2)), printed(r.at(3)), printed(r.at(4)), printed(r.at(5))}, widths));
                // The text line also carries district and area, which the detail row leaves to the
                // headings.
                doc.textLine({printed(r.at(0)), printed(r.at(1)), printed(r.at(2)), printed(r.at(3)), printed(r.at(4)),
                              printed(r.at(5))});
                // Column 5 is count(Amo.cdquactm), the number of properties for that block and
                // bulletin.
                inArea.properties += r.at(5).toLongLong();
            }
            doc.footer(QStringLiteral("Quarteirões Concluídos na Área de Abrangência: ") + countText(inArea.blocks)
                       + QStringLiteral("    Imóveis Pesquisados: ") + countText(inArea.properties));
            inDistrict.blocks += inArea.blocks;
            inDistrict.properties += inArea.properties;
        }
        doc.footer(QStringLiteral("Quarteirões Concluídos no Distrito Sanitário: ") + countText(inDistrict.blocks)
                   + QStringLiteral("    Imóveis Pesquisados : ") + countText(inDistrict.properties));
        grand.blocks += inDistrict.blocks;
        grand.properties += inDistrict.properties;
    }
    // The grand total is printed only when some district was listed.
    if (!tree.districts.isEmpty())
        doc.footer(QStringLiteral("Quarteirões Concluídos Total Geral:   ") + countText(grand.blocks)
                   + QStringLiteral("      Imóveis Pesquisados:   ") + countText(grand.properties));
    return doc;
}

LarvalReportDocument blocks343(vetra::db::Database &db, const LarvalReportChoice &c)
{
    LarvalReportDocument doc =
        reportDocument(QStringLiteral("ZK740343"), QStringLiteral("Relação de Quarteirões não Concluídos"), c);
    const QVariantMap binds = reportBinds(c);
    // The clause ends in "and " so that notConcluded completes it; the district query and the row
    // query both reuse it.
    const QString from = QStringLiteral(" from zk740002 Ati, zk740003 Amo where Ati.nridepes = :pnridepes "
                                        "and Ati.nridedis between :pdisini and :pdisfim "
                                        "and Ati.nridepes = Amo.nridepes and Ati.nrideati = Amo.nrideati and ")
                         + notConcluded;
    const QList<QVariantList> districts =
        selectRows(db, QStringLiteral("select distinct Ati.nridedis") + from + QStringLiteral(" order by Ati.nridedis"), binds);
    // No districts means no areas or rows can match either, so the other two queries are skipped.
    if (districts.isEmpty()) {
        // Nothing to list: the header says so and no text copy is made.
        doc.headerLines << QStringLiteral("***  Não Encontrado Quarteirão não Concluído");
        doc.textCopy = false;
        return doc;
    }
    const LarvalReportTree tree = LarvalReportTree::of(
        districts,
        selectRows(db,
                   QStringLiteral("select distinct Ati.nridedis, Ati.nrideaab, Aab.dsideaab from zk740002 Ati, "
                                  "zk740003 Amo, zk740030 Aab where Ati.nridepes = :pnridepes "
                                  "and Ati.nridedis between :pdisini and :pdisfim "
                                  "and Ati.nridepes = Amo.nridepes and Ati.nrideati = Amo.nrideati "
                                  "and Ati.nridedis = Aab.nridedis and Ati.nrideaab = Aab.nrideaab and ")
                       + notConcluded + QStringLiteral(" order by Ati.nridedis, Ati.nrideaab"),
                   binds),
        selectRows(db,
                   QStringLiteral("select Ati.nridedis, Ati.nrideaab, Amo.cdquactm, Ati.nrideati, count(Amo.cdquactm)")
                       + from
                       + QStringLiteral(" group by Ati.nridedis, Ati.nrideaab, Amo.cdquactm, Ati.nrideati "
                                        "order by Ati.nridedis, Ati.nrideaab, Amo.cdquactm, Ati.nrideati"),
                   binds));
    // Three widths for the three titles and detail cells.
    const QList<double> widths{40, 50, 55};
    BlockFigures grand;
    for (int district : tree.districts) {
        doc.heading(QStringLiteral("Distrito Sanitário: ") + districtLabel(district));
        BlockFigures inDistrict;
        for (const LarvalReportTree::Area &area : tree.areas.value(district)) {
            doc.heading(areaHeading(area));
            doc.titles(cellsOf({QStringLiteral("Quarteirão"), QStringLiteral("Nº do Boletim Diário"),
                                QStringLiteral("Nº de Imóveis Pesquisados")},
                               widths));
            const QList<QVariantList> rows = tree.rowsOf(area);
            BlockFigures inArea;
            inArea.blocks = distinctBlocks(rows, 2);
            for (const QVariantList &r : rows) {
                doc.detail(cellsOf({printed(r.at(2)), printed(r.at(3)), printed(r.at(4))}, widths));
                doc.textLine({printed(r.at(0)), printed(r.at(1)), printed(r.at(2)), printed(r.at(3)), printed(r.at(4))});
                // Column 4 is the count of properties for that block and bulletin.
                inArea.properties += r.at(4).toLongLong();
            }
            doc.footer(QStringLiteral("Quarteirões não Concluídos na Área de Abrangência: ") + countText(inArea.blocks)
                       + QStringLiteral("     Nº de Imóveis Pesquisados: ") + countText(inArea.properties));
            inDistrict.blocks += inArea.blocks;
            inDistrict.properties += inArea.properties;
        }
        doc.footer(QStringLiteral("Quarteirões não Concluídos no Distrito Sanitário : ") + countText(inDistrict.blocks)
                   + QStringLiteral("     Nº de Imóveis Pesquisados: ") + countText(inDistrict.properties));
        grand.blocks += inDistrict.blocks;
        grand.properties += inDistrict.properties;
    }
    // No guard is needed here, since the empty case returned earlier.
    doc.footer(QStringLiteral("Total Geral - Quarteirões não Concluídos: ") + countText(grand.blocks)
               + QStringLiteral("     Nº de Imóveis Pesquisados: ") + countText(grand.properties));
    return doc;
}

LarvalReportDocument blocks344(vetra::db::Database &db, const LarvalReportChoice &c)
{
    LarvalReportDocument doc =
        reportDocument(QStringLiteral("ZK740344"), QStringLiteral("Relação de Quarteirões Não Pesquisados"), c);
    const QVariantMap binds = reportBinds(c);
    // The district and area lists come from zk740008 and bind only the district range, not
    // reportBinds(c).
    const QList<QVariantList> districts = selectRows(
        db,
        QStringLiteral("select distinct nridedis from zk740008 where nridedis between :pdisini and :pdisfim "
                       "order by nridedis"),
        {{QStringLiteral("pdisini"), c.districtFirst}, {QStringLiteral("pdisfim"), c.districtLast}});
    const QList<QVariantList> areas = selectRows(
        db,
        QStringLiteral("select distinct Qua.nridedis, Qua.nrideaab, Aab.dsideaab from zk740008 Qua, zk740030 Aab "
                       "where Qua.nridedis between :pdisini and :pdisfim and Qua.nridedis = Aab.nridedis "
                       "and Qua.nrideaab = Aab.nrideaab order by Qua.nridedis, Qua.nrideaab"),
        {{QStringLiteral("pdisini"), c.districtFirst}, {QStringLiteral("pdisfim"), c.districtLast}});
    // Blocks are matched by area number and block code alone, whatever their district.
    const QList<QVariantList> blocks = selectRows(
        db,
        QStringLiteral("select t8.nrideaab, t8.cdquactm from zk740008 t8 "
                       "where t8.nrideaab in (select nrideaab from zk740008 where nridedis between :pdisini and :pdisfim) "
                       "and not exists (select ati.nridepes from zk740002 ati, zk740003 amo "
                       "where ati.nridepes = :pnridepes and ati.nrideaab = t8.nrideaab "
                       "and ati.nridepes = amo.nridepes and ati.nrideati = amo.nrideati and amo.cdquactm = t8.cdquactm) "
                       "order by t8.nrideaab, t8.cdquactm"),
        binds);
    QMap<int, QStringList> blocksOfArea;
    // Keyed by area number alone, so two districts with the same area number show the same list of
    // codes.
    for (const QVariantList &b : blocks)
        blocksOfArea[b.at(0).toInt()] << printed(b.at(1));
    // No rows are passed: the details of this report come from blocksOfArea instead of the tree.
    const LarvalReportTree tree = LarvalReportTree::of(districts, areas, {});
    const QList<double> widths{40};
    qint64 grand = 0;
    for (int district : tree.districts) {
        doc.heading(QStringLiteral("Distrito Sanitário: ") + districtLabel(district));
        qint64 inDistrict = 0;
        for (const LarvalReportTree::Area &area : tree.areas.value(district)) {
            doc.heading(areaHeading(area));
            doc.titles(cellsOf({QStringLiteral("Quarteirão")}, widths));
            const QStringList codes = blocksOfArea.value(area.area);
            for (const QString &code : codes) {
                doc.detail(cellsOf({code}, widths));
                doc.textLine({QString::number(district), QString::number(area.area), code});
            }
            doc.footer(QStringLiteral("Quarteirões não Pesquisados da Área de Abrangência: ") + countText(codes.size()));
            // The area's count is its number of codes, so the totals count blocks, not properties.
            inDistrict += codes.size();
        }
        doc.footer(QStringLiteral("Quarteirões não Pesquisados do Distrito Sanitário:  ") + countText(inDistrict));
        grand += inDistrict;
    }
    if (!tree.districts.isEmpty())
        doc.footer(QStringLiteral("Total Geral - Quarteirões não Pesquisados:  ") + countText(grand));
    return doc;
}

namespace {

// 360 and 365: the positive blocks, the second in strategic points within the dialog's period.
LarvalReportDocument positiveBlocks(vetra::db::Database &db, const LarvalReportChoice &c, bool strategicPoints)
{
    // The species name goes into the titles of both variants.
    const QString species = speciesName(c.species);
    LarvalReportDocument doc;
    if (strategicPoints) {
        doc = reportDocument(QStringLiteral("ZK740365"), QStringLiteral("Relação de Quarteirões Positivos PE"), c);
        static const QStringList separators{QStringLiteral("   -   "), QStringLiteral("  -   "), QStringLiteral(" -   ")};
        // The separator before the species name is picked by the species index, so each species
        // gets its own spacing in the preview title.
        doc.previewTitle = doc.title + separators.at(int(c.species)) + species;
        doc.periodLabel = c.dialogPeriodLabel();
    } else {
        doc = reportDocument(QStringLiteral("ZK740360"), QStringLiteral("Relação de Quarteirões Positivos   -   ") + species, c);
    }
    // The species column comes from a fixed list, never from typed text.
    const QString positive = QStringLiteral(" and Res.") + speciesColumn(c.species) + QStringLiteral(" > 0");
    // Only the strategic-points report limits by work date.
    const QString period = strategicPoints ? QStringLiteral(" and Ati.dtreaati between :pdtini and :pdtfim") : QString();
    // reportBinds receives strategicPoints, the same flag that adds :pdtini and :pdtfim to the
    // where clause.
    const QVariantMap binds = reportBinds(c, strategicPoints);
    const QString base = QStringLiteral(" from zk740004 Res, zk740002 Ati");
    // Shared by all three queries; the area query and the row query add their own table after
    // base, before this where clause.
    const QString where = QStringLiteral(" where Res.nridepes = :pnridepes") + positive
                          + QStringLiteral(" and Res.nridepes = Ati.nridepes and Res.nrideati = Ati.nrideati "
                                           "and Ati.nridedis between :pdisini and :pdisfim")
                          + period;
    const LarvalReportTree tree = LarvalReportTree::of(
        selectRows(db, QStringLiteral("select distinct Ati.nridedis") + base + where + QStringLiteral(" order by Ati.nridedis"),
                   binds),
        selectRows(db,
                   QStringLiteral("select distinct Ati.nridedis, Ati.nrideaab, AAb.dsideaab") + base
                       + QStringLiteral(", zk740030 AAb") + where
                       + QStringLiteral(" and Ati.nridedis = AAb.nridedis and Ati.nrideaab = AAb.nrideaab "
                                        "order by Ati.nridedis, Ati.nrideaab"),
                   binds),
        selectRows(db,
                   QStringLiteral("select distinct Ati.nridedis, Ati.nrideaab, Amo.cdquactm") + base
                       + QStringLiteral(", zk740003 Amo") + where
                       + QStringLiteral(" and Ati.nridepes = Amo.nridepes and Ati.nrideati = Amo.nrideati "
                                        "and Res.nrideamo = Amo.nrideamo")
                       + (strategicPoints ? QStringLiteral(" and Amo.tpuniamo = 'PE'") : QString())
                       + QStringLiteral(" order by Ati.nridedis, Ati.nrideaab, Amo.cdquactm"),
                   binds));
    const QList<double> widths{40};
    qint64 grand = 0;
    for (int district : tree.districts) {
        doc.heading(QStringLiteral("Distrito Sanitário:") + districtLabel(district));
        qint64 inDistrict = 0;
        for (const LarvalReportTree::Area &area : tree.areas.value(district)) {
            doc.heading(areaHeading(area));
            doc.titles(cellsOf({QStringLiteral("Quarteirão")}, widths));
            const QList<QVariantList> rows = tree.rowsOf(area);
            for (const QVariantList &r : rows) {
                doc.detail(cellsOf({printed(r.at(2))}, widths));
                doc.textLine({printed(r.at(0)), printed(r.at(1)), printed(r.at(2))});
            }
            doc.footer((strategicPoints ? QStringLiteral("Total de Quarteirões Positivos na Área de Abrangência - PE: ")
                                        : QStringLiteral("Nº de Quarteirões Positivos da Área de Abrangência: "))
                       + countText(rows.size()));
            inDistrict += rows.size();
        }
        doc.footer((strategicPoints ? QStringLiteral("Total de Quarteirões Positivos no Distrito Sanitário - PE:  ")
                                    : QStringLiteral("Nº de Quarteirões Positivos do Distrito Sanitário: "))
                   + countText(inDistrict));
        grand += inDistrict;
    }
    // The grand total is printed only when some district was listed.
    if (!tree.districts.isEmpty())
        doc.footer((strategicPoints ? QStringLiteral("Total de Quarteirões Positivos Geral - PE:  ")
                                    : QStringLiteral("Total de Quarteirões Positivos: "))
                   + countText(grand));
    return doc;
}

} // namespace

LarvalReportDocument blocks360(vetra::db::Database &db, const LarvalReportChoice &c)
{
    // The plain positive-blocks report: no period and no unit filter.
    return positiveBlocks(db, c, false);
}

LarvalReportDocument blocks365(vetra::db::Database &db, const LarvalReportChoice &c)
{
    // The strategic-points variant: work-date period and 'PE' units only.
    return positiveBlocks(db, c, true);
}

} // namespace vetra::larval
