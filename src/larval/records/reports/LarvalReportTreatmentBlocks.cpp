/*
 * Builds three block reports of one treatment over a district range, each with a heading per
 * district and per coverage area, detail lines and totals. Each report runs its district, area and
 * row queries, hands them to LarvalReportTree::of, then walks districts and areas in the tree's
 * order, writing a printed detail and a textLine for every row. Figures carries sums upward: each
 * area's totals are added into its district, and each district into the grand total. The grand
 * total is written only when at least one district was found. 350 lists blocks with a conclusion
 * row in zk740009, 353 lists treated places whose block has no such row, and 354 lists register
 * blocks with no treated place at all.
 */
#include "larval/records/reports/LarvalReportTreatmentBlocks.h"

#include "larval/records/reports/LarvalReportBlocks.h"

namespace vetra::larval {

namespace {

using Area = LarvalReportTree::Area;

// Formats every count printed in cells, footers and text lines.
QString n(qint64 value)
{
    return QString::number(value);
}

// Block, bulletin and property figures of one level (area, district, report).
struct Figures
{
    qint64 blocks = 0;
    qint64 bulletins = 0;
    qint64 properties = 0;

    // Adds another level's figures into this one. Each area is added to its district, and each
    // district to the grand total, after that level's footer is written.
    void add(const Figures &o)
    {
        blocks += o.blocks;
        bulletins += o.bulletins;
        properties += o.properties;
    }
};

// The footer has five cells: the label, then the block and property counts aligned right. The
// bulletins figure is not printed.
QList<LarvalReportCell> blockTotals(const QString &label, const Figures &f)
{
    return {{label, 60},
            {QStringLiteral("Quarteirões:"), 25},
            {n(f.blocks), 20, Qt::AlignRight},
            {QStringLiteral("Imóveis Tratados:"), 35},
            {n(f.properties), 20, Qt::AlignRight}};
}

// A place of a bulletin whose block the treatment has not concluded in the bulletin's area.
const QString notConcluded = QStringLiteral(
    "not exists (select Qua.cdquactm from zk740009 Qua where Qua.tpidemod = 2 and Qua.nrideser = Att.nridetra "
    "and Qua.nridedis = Att.nridedis and Qua.nrideaab = Att.nrideaab and Qua.cdquactm = Loc.cdquactm)");

} // namespace

// A block counts as concluded when zk740009 has a row with tpidemod 2 for the chosen treatment and
// a district in range. All three queries share that where clause. They give the tree its
// districts, its areas named from zk740030, and one row per block and bulletin with that
// bulletin's place count on the block.
LarvalReportDocument treatmentBlocks350(vetra::db::Database &db, const LarvalReportChoice &c)
{
    LarvalReportDocument doc =
        reportDocument(QStringLiteral("ZK740350"), QStringLiteral("Relação de Quarteirões Concluídos"), c);
    // The queries bind :pnridetra, :pdisini and :pdisfim, so these binds must carry all three.
    const QVariantMap binds = treatmentBinds(c);
    const QString concluded = QStringLiteral(" where Qua.tpidemod = 2 and Qua.nrideser = :pnridetra "
                                             "and Qua.nridedis between :pdisini and :pdisfim");
    const LarvalReportTree tree = LarvalReportTree::of(
        selectRows(db, QStringLiteral("select distinct Qua.nridedis from zk740009 Qua") + concluded
                           + QStringLiteral(" order by Qua.nridedis"),
                   binds),
        selectRows(db,
                   QStringLiteral("select distinct Qua.nridedis, Qua.nrideaab, Aab.dsideaab from zk740009 Qua, zk740030 Aab")
                       + concluded
                       + QStringLiteral(" and Qua.nridedis = Aab.nridedis and Qua.nrideaab = Aab.nrideaab "
                                        "order by Qua.nridedis, Qua.nrideaab"),
                   binds),
        selectRows(db,
                   QStringLiteral("select Qua.nridedis, Qua.nrideaab, Qua.cdquactm, Qua.dtfimqua, Att.nrideatt, "
                                  "count(Loc.nrideloc) from zk740011 Att, zk740012 Loc, zk740009 Qua")
                       + concluded
                       + QStringLiteral(" and Att.nridetra = Qua.nrideser and Att.nridedis = Qua.nridedis "
                                        "and Att.nrideaab = Qua.nrideaab and Att.nridetra = Loc.nridetra "
                                        "and Att.nrideatt = Loc.nrideatt and Loc.cdquactm = Qua.cdquactm "
                                        "group by Qua.nridedis, Qua.nrideaab, Qua.cdquactm, Qua.dtfimqua, Att.nrideatt "
                                        "order by Qua.nridedis, Qua.nrideaab, Qua.cdquactm, Att.nrideatt"),
                   binds));
    // The four widths match the four titles and the four detail cells: block, conclusion date,
    // bulletin and place count.
    const QList<double> widths{40, 40, 40, 50};
    Figures grand;
    for (int district : tree.districts) {
        doc.heading(QStringLiteral("Distrito Sanitário: ") + districtLabel(district));
        Figures inDistrict;
        for (const Area &area : tree.areas.value(district)) {
            doc.heading(areaHeading(area));
            doc.titles(cellsOf({QStringLiteral("Quarteirão"), QStringLiteral("Data Conclusão"), QStringLiteral("Nº do Boletim"),
                                QStringLiteral("Nº de Imóveis Tratados")},
                               widths));
            // Each row holds district, area, block code, conclusion date, bulletin and place count
            // at indexes 0 to 5.
            const QList<QVariantList> rows = tree.rowsOf(area);
            Figures inArea;
            // A block worked by two bulletins yields two rows, so blocks are counted by
            // distinctBlocks over the code in column 2 rather than by rows.size().
            inArea.blocks = distinctBlocks(rows, 2);
            for (const QVariantList &r : rows) {
                doc.detail(cellsOf({printed(r.at(2)), printed(r.at(3)), printed(r.at(4)), printed(r.at(5))}, widths));
                doc.textLine({n(district), n(area.area), printed(r.at(2)), printed(r.at(3)), printed(r.at(4)),
                              printed(r.at(5))});
                // Every row adds its places, so a block shared by two bulletins contributes the
                // places of both.
                inArea.properties += r.at(5).toLongLong();
            }
            doc.footer(blockTotals(QStringLiteral("Total da Área de Abrangência:"), inArea));
            inDistrict.add(inArea);
        }
        doc.footer(blockTotals(QStringLiteral("Total do Distrito Sanitário"), inDistrict));
        grand.add(inDistrict);
    }
    // With no district in range no heading was printed, so no grand total is written either.
    if (!tree.districts.isEmpty())
        doc.footer(blockTotals(QStringLiteral("Total Geral"), grand));
    return doc;
}

// notConcluded is appended to the where clause of all three queries and refers to the Att and Loc
// aliases. Each query must therefore name zk740011 as Att and zk740012 as Loc, or the correlated
// subquery cannot resolve.
LarvalReportDocument treatmentBlocks353(vetra::db::Database &db, const LarvalReportChoice &c)
{
    LarvalReportDocument doc =
        reportDocument(QStringLiteral("ZK740353"), QStringLiteral("Relação de Quarteirões não Concluídos"), c);
    const QVariantMap binds = treatmentBinds(c);
    const QString treated = QStringLiteral(" where Att.nridetra = :pnridetra and Att.nridedis between :pdisini and :pdisfim "
                                           "and Att.nridetra = Loc.nridetra and Att.nrideatt = Loc.nrideatt and ")
                            + notConcluded;
    const LarvalReportTree tree = LarvalReportTree::of(
        selectRows(db, QStringLiteral("select distinct Att.nridedis from zk740011 Att, zk740012 Loc") + treated
                           + QStringLiteral(" order by Att.nridedis"),
                   binds),
        // The area's name comes from its own district's row.
        selectRows(db,
                   QStringLiteral("select distinct Att.nridedis, Att.nrideaab, Aab.dsideaab "
                                  "from zk740011 Att, zk740012 Loc, zk740030 Aab")
                       + treated
                       + QStringLiteral(" and Att.nridedis = Aab.nridedis and Att.nrideaab = Aab.nrideaab "
                                        "order by Att.nridedis, Att.nrideaab"),
                   binds),
        selectRows(db,
                   QStringLiteral("select Att.nridedis, Att.nrideaab, Loc.cdquactm, Att.nrideatt, count(Loc.nrideloc) "
                                  "from zk740011 Att, zk740012 Loc")
                       + treated
                       + QStringLiteral(" group by Att.nridedis, Att.nrideaab, Loc.cdquactm, Att.nrideatt "
                                        "order by Att.nridedis, Att.nrideaab, Loc.cdquactm, Att.nrideatt"),
                   binds));
    // There are three columns: block, daily bulletin and place count.
    const QList<double> widths{40, 50, 55};
    // Unlike 350's cell footer, these totals are a single text that also carries the bulletin
    // count.
    auto totals = [](const QString &label, const Figures &f) {
        return label + n(f.blocks) + QStringLiteral("      Nº de Boletins: ") + n(f.bulletins)
               + QStringLiteral("      Imóveis Tratados: ") + n(f.properties);
    };
    Figures grand;
    for (int district : tree.districts) {
        doc.heading(QStringLiteral("Distrito Sanitário: ") + districtLabel(district));
        Figures inDistrict;
        for (const Area &area : tree.areas.value(district)) {
            doc.heading(areaHeading(area));
            doc.titles(cellsOf({QStringLiteral("Quarteirão"), QStringLiteral("Nº do Boletim Diário"),
                                QStringLiteral("Nº de Imóveis Tratados")},
                               widths));
            // Rows hold district, area, block code, bulletin and place count at indexes 0 to 4.
            const QList<QVariantList> rows = tree.rowsOf(area);
            Figures inArea;
            inArea.blocks = distinctBlocks(rows, 2);
            // One bulletin per block row: a bulletin that treated two blocks counts twice.
            inArea.bulletins = rows.size();
            for (const QVariantList &r : rows) {
                doc.detail(cellsOf({printed(r.at(2)), printed(r.at(3)), printed(r.at(4))}, widths));
                doc.textLine({n(district), n(area.area), printed(r.at(2)), printed(r.at(3)), printed(r.at(4))});
                inArea.properties += r.at(4).toLongLong();
            }
            doc.footer(totals(QStringLiteral("Área de Abrangência - Quarteirões não Concluídos: "), inArea));
            inDistrict.add(inArea);
        }
        doc.footer(totals(QStringLiteral("Distrito Sanitário  - Quarteirões não Concluídos: "), inDistrict));
        grand.add(inDistrict);
    }
    if (!tree.districts.isEmpty())
        doc.footer(totals(QStringLiteral("Total Geral - Quarteirões não Concluídos: "), grand));
    return doc;
}

// Districts and areas come from the register zk740008 and depend only on the district range. An
// area whose every block was treated still gets a heading and a total of 0.
LarvalReportDocument treatmentBlocks354(vetra::db::Database &db, const LarvalReportChoice &c)
{
    LarvalReportDocument doc =
        reportDocument(QStringLiteral("ZK740354"), QStringLiteral("Relação de Quarteirões Não Tratados"), c);
    // The district and area queries bind only the range; the block query takes the full treatment
    // binds for :pnridetra.
    const QVariantMap range{{QStringLiteral("pdisini"), c.districtFirst}, {QStringLiteral("pdisfim"), c.districtLast}};
    const QList<QVariantList> districts = selectRows(
        db,
        QStringLiteral("select distinct nridedis from zk740008 where nridedis between :pdisini and :pdisfim "
                       "order by nridedis"),
        range);
    const QList<QVariantList> areas = selectRows(
        db,
        QStringLiteral("select distinct Qua.nridedis, Qua.nrideaab, Aab.dsideaab from zk740008 Qua, zk740030 Aab "
                       "where Qua.nridedis between :pdisini and :pdisfim and Qua.nridedis = Aab.nridedis "
                       "and Qua.nrideaab = Aab.nrideaab order by Qua.nridedis, Qua.nrideaab"),
        range);
    // Register blocks and treated places meet by area number and block code, whatever the district.
    const QList<QVariantList> blocks = selectRows(
        db,
        QStringLiteral("select t8.nrideaab, t8.cdquactm from zk740008 t8 "
                       "where t8.nrideaab in (select nrideaab from zk740008 where nridedis between :pdisini and :pdisfim) "
                       "and not exists (select Att.nridetra from zk740011 Att, zk740012 Loc "
                       "where Att.nridetra = :pnridetra and Att.nrideaab = t8.nrideaab "
                       "and Att.nridetra = Loc.nridetra and Att.nrideatt = Loc.nrideatt and Loc.cdquactm = t8.cdquactm) "
                       "order by t8.nrideaab, t8.cdquactm"),
        treatmentBinds(c));
    // Codes are grouped by area number alone, so an area number found in two districts lists the
    // same codes under both.
    QMap<int, QStringList> blocksOfArea;
    for (const QVariantList &b : blocks)
        blocksOfArea[b.at(0).toInt()] << printed(b.at(1));
    // The tree gets no rows, because each area's codes are looked up in blocksOfArea instead.
    const LarvalReportTree tree = LarvalReportTree::of(districts, areas, {});
    const QList<double> widths{40};
    qint64 grand = 0;
    for (int district : tree.districts) {
        doc.heading(QStringLiteral("Distrito Sanitário: ") + districtLabel(district));
        qint64 inDistrict = 0;
        for (const Area &area : tree.areas.value(district)) {
            doc.heading(areaHeading(area));
            doc.titles(cellsOf({QStringLiteral("Quarteirão")}, widths));
            // An area with no untreated block gets an empty list, so it prints no details and a
            // total of 0.
            const QStringList codes = blocksOfArea.value(area.area);
            for (const QString &code : codes) {
                doc.detail(cellsOf({code}, widths));
                doc.textLine({n(district), n(area.area), code});
            }
            doc.footer(QStringLiteral("Total de Quarteirões da Área de Abrangência: ") + n(codes.size()));
            inDistrict += codes.size();
        }
        doc.footer(QStringLiteral("Total de Quarteirões do Distrito Sanitário : ") + n(inDistrict));
        grand += inDistrict;
    }
    if (!tree.districts.isEmpty())
        doc.footer(QStringLiteral("Total de Quarteirões - Geral: ") + n(grand));
    return doc;
}

} // namespace vetra::larval
