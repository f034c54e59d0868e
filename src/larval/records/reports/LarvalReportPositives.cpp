/*
 * Builds two reports over the zk740002 bulletins of the chosen campaign and district range: 362
 * lists the addresses of properties positive for the chosen species in the period, and 366 counts
 * positive tubes by deposit type and unit type. Both first select the districts and areas into a
 * LarvalReportTree, then print per area, per district and in total. 362 takes its detail rows from
 * the tree, while 366 reads its counts from a hash keyed by district, area and deposit and sums
 * seven-cell rows with the Cells helpers.
 */
#include "larval/records/reports/LarvalReportPositives.h"

#include "larval/records/reports/LarvalReportBlocks.h"

#include <QHash>

namespace vetra::larval {

namespace {

using Area = LarvalReportTree::Area;

QString n(qint64 value)
{
    return QString::number(value);
}

} // namespace

// Rows for each area come from the tree, and each new property adds one to the area, district and
// grand counts.
LarvalReportDocument positives362(vetra::db::Database &db, const LarvalReportChoice &c)
{
    LarvalReportDocument doc = reportDocument(
        QStringLiteral("ZK740362"), QStringLiteral("Relação de Endereço dos Imóveis Positivos   -   ") + speciesName(c.species), c);
    doc.periodLabel = c.dialogPeriodLabel();
    const QVariantMap binds = reportBinds(c, true);
    // The species column comes from a fixed list.
    const QString positive = QStringLiteral(" and Res.") + speciesColumn(c.species) + QStringLiteral(" > 0");
    // The filter joins Ati to Res and requires the species column to be above zero, so the
    // district and area lists hold only those with a positive result. The same string serves two
    // queries whose from clauses both name Ati and Res.
    const QString bulletins = QStringLiteral(" where Ati.nridepes = :pnridepes and Ati.nridedis between :pdisini and :pdisfim "
                                             "and Ati.dtreaati between :pdtini and :pdtfim "
                                             "and Ati.nridepes = Res.nridepes and Ati.nrideati = Res.nrideati")
                              + positive;
    const LarvalReportTree tree = LarvalReportTree::of(
        selectRows(db, QStringLiteral("select distinct Ati.nridedis from zk740004 Res, zk740002 Ati") + bulletins
                           + QStringLiteral(" order by Ati.nridedis"),
                   binds),
        selectRows(db,
                   QStringLiteral("select distinct Ati.nridedis, Ati.nrideaab, AAb.dsideaab from zk740002 Ati, zk740004 Res, "
                                  "zk740030 AAb")
                       + bulletins
                       + QStringLiteral(" and Ati.nridedis = AAb.nridedis and Ati.nrideaab = AAb.nrideaab "
                                        "order by Ati.nridedis, Ati.nrideaab"),
                   binds),
        // One row per positive tube of a property with an address.
        selectRows(db,
                   QStringLiteral("select Ati.nridedis, Ati.nrideaab, Ati.nrideati, Amo.nrideamo, Amo.cdquactm, "
                                  "Ender.nridelog, Ender.nrendenp, Ender.dscomenp, Dep.dsidedep, Logr.ctidelgr, Logr.nmidelgr "
                                  "from zk740002 Ati "
                                  "join zk740003 Amo on Ati.nridepes = Amo.nridepes and Ati.nrideati = Amo.nrideati "
                                  "join zk740004 Res on Amo.nridepes = Res.nridepes and Amo.nrideati = Res.nrideati "
                                  "and Amo.nrideamo = Res.nrideamo "
                                  "join zk740005 Ender on Amo.nridepes = Ender.nridepes and Amo.nrideati = Ender.nrideati "
                                  "and Amo.nrideamo = Ender.nrideamo "
                                  "join zk740020 Dep on Res.nridedep = Dep.nridedep "
                                  "left join zsci.zsci0090 Logr on Logr.cdidelgr = Ender.nridelog "
                                  "where Ati.nridepes = :pnridepes and Ati.nridedis between :pdisini and :pdisfim "
                                  "and Ati.dtreaati between :pdtini and :pdtfim")
                       + positive
                       + QStringLiteral(" order by Ati.nridedis, Ati.nrideaab, Amo.cdquactm, Ati.nrideati, Amo.nrideamo, "
                                        "Res.nrideexa"),
                   binds));
    // Five cells: block, address, bulletin, sequence and container types.
    const QList<double> widths{25, 95, 20, 15, 40};
    QStringList last; // the bulletin, unit, block and address of the last printed property
    qint64 grand = 0;
    for (int district : tree.districts) {
        doc.heading(QStringLiteral("Distrito Sanitário:") + districtLabel(district));
        qint64 inDistrict = 0;
        for (const Area &area : tree.areas.value(district)) {
            doc.heading(areaHeading(area));
            doc.titles(cellsOf({QStringLiteral("Quarteirão"), QStringLiteral("Endereço"), QStringLiteral("Boletim"),
                                QStringLiteral("Seq"), QStringLiteral("Tipos de Recipientes")},
                               widths));
            qint64 inArea = 0;
            for (const QVariantList &r : tree.rowsOf(area)) {
                // Street type and name come from the left-joined street table in columns 9 and 10,
                // followed by the number and complement from columns 6 and 7.
                const QString address = printed(r.at(9)) + QLatin1Char(' ') + printed(r.at(10)) + QStringLiteral(", ")
                                        + printed(r.at(6)) + QStringLiteral("  -  ") + printed(r.at(7));
                // Bulletin, sequence, block and address identify a property. Rows are ordered by
                // block, bulletin, sequence and exam, so a property's tubes are adjacent and
                // comparing with last finds each new one.
                const QStringList property{printed(r.at(2)), printed(r.at(3)), printed(r.at(4)), address};
                // Four empty strings, so a repeated property prints blank identifying cells but
                // still prints its container.
                QStringList shown(4);
                if (property != last) {
                    // A property's further positive tubes print only their container.
                    ++inArea;
                    last = property;
                    shown = property;
                }
                // The grid shows block and address first, while the text line below keeps the
                // bulletin, sequence, block and address order.
                doc.detail({{shown.at(2), 25}, {shown.at(3), 95}, {shown.at(0), 20, Qt::AlignRight},
                            {shown.at(1), 15, Qt::AlignRight}, {printed(r.at(8)), 40}});
                doc.textLine({n(district), n(area.area), shown.at(0), shown.at(1), shown.at(2), shown.at(3), printed(r.at(8))});
            }
            doc.footer(QStringLiteral("Total de Endereços Positivos da Área de Abrangência: ") + n(inArea));
            inDistrict += inArea;
        }
        doc.footer(QStringLiteral("Total de Endereços Positivos do Distrito Sanitário : ") + n(inDistrict));
        grand += inDistrict;
    }
    // The grand count prints whenever any district appears.
    if (!tree.districts.isEmpty())
        doc.footer(QStringLiteral("Total de Endereços Positivos: ") + n(grand));
    return doc;
}

namespace {

// Seven cells: R, C, TB, PE, Out, Sub and Total.
using Cells = QList<qint64>;

// One decimal string per cell, in order.
QStringList texts(const Cells &cells)
{
    QStringList out;
    for (qint64 v : cells)
        out << n(v);
    return out;
}

// Sums into the cells of to only. from.value(i) gives 0 past the end of from, so a shorter from
// adds nothing to the cells it lacks.
void addInto(Cells &to, const Cells &from)
{
    for (int i = 0; i < to.size(); ++i)
        to[i] += from.value(i);
}

} // namespace

// Counts tubes over the whole campaign and district range, since these binds have no period.
LarvalReportDocument positives366(vetra::db::Database &db, const LarvalReportChoice &c)
{
    LarvalReportDocument doc = reportDocument(
        QStringLiteral("ZK740366"), QStringLiteral("Recipientes Positivos por Tipo de Unidade Inspecionada"), c);
    const QVariantMap binds{{QStringLiteral("pnridepes"), c.campaign},
                            {QStringLiteral("pdisini"), c.districtFirst},
                            {QStringLiteral("pdisfim"), c.districtLast}};
    const QString bulletins =
        QStringLiteral(" where Ati.nridepes = :pnridepes and Ati.nridedis between :pdisini and :pdisfim");
    const LarvalReportTree tree = LarvalReportTree::of(
        selectRows(db, QStringLiteral("select distinct Ati.nridedis from zk740002 Ati") + bulletins
                           + QStringLiteral(" order by Ati.nridedis"),
                   binds),
        selectRows(db,
                   QStringLiteral("select distinct Ati.nridedis, Ati.nrideaab, Aab.dsideaab from zk740002 Ati, zk740030 Aab")
                       + bulletins
                       + QStringLiteral(" and Ati.nridedis = Aab.nridedis and Ati.nrideaab = Aab.nrideaab "
                                        "order by Ati.nridedis, Ati.nrideaab"),
                   binds),
        {});
    // The deposit types size the tables, however many there are.
    const QList<QVariantList> deposits =
        selectRows(db, QStringLiteral("select nridedep, dsidedep from zk740020 order by nridedep"));
    // Positive (Aedes aegypti) tubes per district, area, deposit type and unit type.
    QHash<QString, Cells> counts;
    // Tubes count only where the exam shows nraegexa above zero. Grouping by deposit and unit type
    // gives one row per pair, and several pairs can add into one hash entry.
    const QList<QVariantList> rows = selectRows(
        db,
        QStringLiteral("select Ati.nridedis, Ati.nrideaab, Lab.nridedep, Amo.tpuniamo, count(*) "
                       "from zk740002 Ati, zk740003 Amo, zk740004 Lab")
            + bulletins
            + QStringLiteral(" and Ati.nridepes = Amo.nridepes and Ati.nrideati = Amo.nrideati "
                             "and Amo.nridepes = Lab.nridepes and Amo.nrideati = Lab.nrideati "
                             "and Amo.nrideamo = Lab.nrideamo and Lab.nraegexa > 0 "
                             "group by Ati.nridedis, Ati.nrideaab, Lab.nridedep, Amo.tpuniamo"),
        binds);
    // The print loop looks up entries with int district and area values, so these keys match only
    // while toString gives the same digits for the query's values and for those ints.
    auto key = [](const QVariant &district, const QVariant &area, const QVariant &deposit) {
        return district.toString() + QLatin1Char('/') + area.toString() + QLatin1Char('/') + deposit.toString();
    };
    for (const QVariantList &r : rows) {
        Cells &cells = counts[key(r.at(0), r.at(1), r.at(2))];
        // A new entry starts empty, and resize gives it seven zero cells before the first add.
        cells.resize(7, 0);
        const qint64 count = r.at(4).toLongLong();
        // Types that share a first letter add up in their cell.
        if (const int column = unitColumn(printed(r.at(3))); column >= 0)
            cells[column] += count;
        // Cell 6 is the total for every type, so types with no column still count there.
        cells[6] += count;
    }

    const QList<double> widths{15, 55, 17, 17, 17, 17, 17, 17, 20};
    QStringList titles{QStringLiteral("Recipiente"), QStringLiteral("Tipo de Unidade Inspecionada")};
    titles << unitColumnTitles() << QStringLiteral("Total");
    // Prints a deposit-by-type matrix under its own heading and titles, with a footer of column
    // sums. matrix must hold one Cells per deposit, in the order of deposits.
    auto summary = [&](const QString &heading, const QList<Cells> &matrix, const QString &totalLabel) {
        doc.heading(heading);
        doc.titles(cellsOf(titles, widths));
        Cells total(7, 0);
        for (int d = 0; d < deposits.size(); ++d) {
            doc.detail(cellsOf(QStringList{printed(deposits.at(d).at(0)), printed(deposits.at(d).at(1))} + texts(matrix.at(d)),
                               widths));
            addInto(total, matrix.at(d));
        }
        doc.footer(cellsOf(QStringList{totalLabel, QString()} + texts(total), widths));
    };

    QList<Cells> grand(deposits.size(), Cells(7, 0));
    for (int district : tree.districts) {
        doc.heading(QStringLiteral("Distrito Sanitário:") + districtLabel(district));
        QList<Cells> inDistrict(deposits.size(), Cells(7, 0));
        for (const Area &area : tree.areas.value(district)) {
            doc.heading(areaHeading(area));
            doc.titles(cellsOf(titles, widths));
            Cells inArea(7, 0);
            for (int d = 0; d < deposits.size(); ++d) {
                // An area with no tubes of a deposit gets an empty list, which resize turns into
                // seven zeros, so every deposit prints a line.
                Cells cells = counts.value(key(district, area.area, deposits.at(d).at(0)));
                cells.resize(7, 0);
                const QStringList shown = texts(cells);
                doc.detail(cellsOf(QStringList{printed(deposits.at(d).at(0)), printed(deposits.at(d).at(1))} + shown, widths));
                doc.textLine(QStringList{n(c.campaign), n(district), n(area.area), printed(deposits.at(d).at(0)),
                                         printed(deposits.at(d).at(1))}
                             + shown);
                addInto(inArea, cells);
                addInto(inDistrict[d], cells);
            }
            doc.footer(cellsOf(QStringList{QStringLiteral("Total na Área de Abrangência:"), QStringLiteral("Tipo de Unidade Inspecionada")}
                                   + texts(inArea),
                               widths));
        }
        // Every district gets its deposit summary, whatever the district range.
        summary(QStringLiteral("Total no Distrito Sanitário:"), inDistrict, QStringLiteral("Total"));
        for (int d = 0; d < deposits.size(); ++d)
            addInto(grand[d], inDistrict.at(d));
    }
    // The grand summary closes the report of every district only.
    if (c.allDistricts() && !tree.districts.isEmpty())
        summary(QStringLiteral("Total Geral:"), grand, QStringLiteral("Total"));
    return doc;
}

} // namespace vetra::larval
