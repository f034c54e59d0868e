/*
 * Builds two production reports of one treatment over a district range and the dialog's work-date
 * period, with every query filtered by bulletinsInPeriod. 367 groups bulletins and treated places
 * per typist within each district, giving each typist's share of the district and the bulletins
 * per typing day. 396 lists each bulletin under its district and coverage area. Each line shows
 * places per unit type, refused and closed places and loads, gathered from a second query keyed by
 * bulletin number. Placed holds those figures, and its add and texts methods keep area, district
 * and grand totals in the same eleven cells as the detail lines.
 */
#include "larval/records/reports/LarvalReportTreatmentProduction.h"

#include "larval/records/reports/LarvalReportBlocks.h"

#include <QHash>

namespace vetra::larval {

namespace {

using Area = LarvalReportTree::Area;

QString n(qint64 value)
{
    return QString::number(value);
}

// The bulletins of the treatment in the district range whose work date lies in the dialog's period.
const QString bulletinsInPeriod =
    QStringLiteral(" where Att.nridetra = :pnridetra and Att.nridedis between :pdisini and :pdisfim "
                   "and Att.dtreaatt between :pdtini and :pdtfim");

// The figures of one bulletin or of a level: places per unit type (R, C, TB, PE, Out, Sub, Total),
// refused and closed places, the loads of larvicide and adulticide and the bulletins counted.
struct Placed
{
    // Indexes 0 to 5 receive the unit-type columns chosen by unitColumn, and index 6 is the total
    // of every place.
    QList<qint64> cells = QList<qint64>(7, 0);
    qint64 refused = 0;
    qint64 closed = 0;
    QVariant larvicide; // null while no place carried a load
    // Like larvicide, this stays null until a load is added.
    QVariant adulticide;
    // 396 sets this to 1 on each listed bulletin, so the sums count bulletins.
    qint64 bulletins = 0;

    // The sum stays null until the first non-null load, which keeps "no load at all" apart from a
    // summed 0. For example, null + 2.5 gives 2.5, and adding a null afterwards leaves 2.5.
    static void addLoad(QVariant &sum, const QVariant &load)
    {
        if (load.isNull())
            return;
        sum = (sum.isNull() ? 0.0 : sum.toDouble()) + load.toDouble();
    }
    void add(const Placed &o)
    {
        for (int i = 0; i < 7; ++i)
            cells[i] += o.cells.at(i);
        refused += o.refused;
        closed += o.closed;
        addLoad(larvicide, o.larvicide);
        addLoad(adulticide, o.adulticide);
        bulletins += o.bulletins;
    }
    // The seven type cells, the two pendencies and the two loads as printed.
    QStringList texts(bool totals) const
    {
        QStringList out;
        for (qint64 v : cells)
            out << n(v);
        out << n(refused) << n(closed);
        // A bulletin without loads leaves its load cells empty; the totals print their sums.
        out << (totals && larvicide.isNull() ? QStringLiteral("0") : printed(larvicide))
            << (totals && adulticide.isNull() ? QStringLiteral("0") : printed(adulticide));
        return out;
    }
};

// There are seventeen widths. The six leading bulletin columns sum to 99. Then come seven type
// cells (six of 7 and Total of 9), two pendency cells of 7 and two load cells of 14.
const QList<double> bulletinWidths{11, 17, 9, 25, 25, 12, 7, 7, 7, 7, 7, 7, 9, 7, 7, 14, 14};

// The label (50) and the bulletin count (49) together span the 99 of the six leading columns. The
// eleven values from texts(true) then line up under their columns, using the widths from index 6.
QList<LarvalReportCell> placedTotals(const QString &label, const Placed &p)
{
    QList<LarvalReportCell> cells{{label, 50}, {QStringLiteral("Nº de Boletins: ") + n(p.bulletins), 49}};
    const QStringList values = p.texts(true);
    for (int i = 0; i < values.size(); ++i)
        cells << LarvalReportCell{values.at(i), bulletinWidths.at(6 + i), Qt::AlignRight};
    return cells;
}

} // namespace

// Bulletins and typing days come from one query and places from a second, matched in memory by
// key. Counting places in the same grouped join with zk740012 would repeat each bulletin once per
// place and inflate the bulletin count.
LarvalReportDocument treatmentProduction367(vetra::db::Database &db, const LarvalReportChoice &c)
{
    LarvalReportDocument doc =
        reportDocument(QStringLiteral("ZK740367"), QStringLiteral("Produção por Distrito Sanitário / Digitador"), c);
    doc.previewTitle = QStringLiteral("Boletins Digitados por Digitador");
    doc.periodLabel = QStringLiteral("Período Selecionado: ") + c.startText + QStringLiteral(" a ") + c.endText;
    // These queries also bind :pdtini and :pdtfim, so the binds must carry the period as well as
    // the treatment and district range.
    const QVariantMap binds = treatmentBinds(c, true);
    // Per typist: bulletins and distinct typing days; a typist without a staff row of the district
    // is listed with an empty name, and sorts first on both engines.
    const QList<QVariantList> typists = selectRows(
        db,
        QStringLiteral("select Att.nridedis, Att.cddigatt, Age.nmauxsan, count(Att.nrideatt), count(distinct Att.dtdigatt) "
                       "from zk740011 Att "
                       "left join zk740006 Age on Att.nridedis = Age.nridedis and Att.cddigatt = Age.cdauxsan")
            + bulletinsInPeriod
            + QStringLiteral(" group by Att.nridedis, Att.cddigatt, Age.nmauxsan "
                             "order by Att.nridedis, coalesce(Age.nmauxsan, ''), Att.cddigatt"),
        binds);
    QHash<QString, qint64> places; // "district/typist" -> treated places
    // Both queries return district and typist code, so district 3 and typist 12 meet under "3/12".
    // A typist with no places has no entry, and value() then gives 0.
    auto key = [](const QVariant &district, const QVariant &typist) {
        return district.toString() + QLatin1Char('/') + typist.toString();
    };
    for (const QVariantList &r :
         selectRows(db,
                    QStringLiteral("select Att.nridedis, Att.cddigatt, count(Loc.nrideloc) from zk740011 Att, zk740012 Loc")
                        + bulletinsInPeriod
                        + QStringLiteral(" and Att.nridetra = Loc.nridetra and Att.nrideatt = Loc.nrideatt "
                                         "group by Att.nridedis, Att.cddigatt"),
                    binds))
        places.insert(key(r.at(0), r.at(1)), r.at(2).toLongLong());

    // The eight widths match the eight titles and the eight cells of each detail line.
    const QList<double> widths{16, 50, 22, 22, 20, 22, 14, 24};
    // The two share columns have no title of their own.
    const QStringList titles{QStringLiteral("Código"), QStringLiteral("Nome do Digitador"), QStringLiteral("Qte Boletins"),
                             QString(), QStringLiteral("Qte Ítens"), QString(), QStringLiteral("Dias"),
                             QStringLiteral("Média Bol./Dia")};
    // Returns "-" when the district total is 0. Otherwise it formats part over whole through
    // ratioFigure with factor 100 and appends a percent sign.
    auto share = [](qint64 part, qint64 whole) {
        return whole == 0 ? QStringLiteral("-") : ratioFigure(part, whole, QStringLiteral("-"), 100) + QStringLiteral(" %");
    };
    auto totals = [](const QString &label, qint64 bulletins, qint64 items) {
        return QList<LarvalReportCell>{{label, 60},
                                       {QStringLiteral("Qte Boletins"), 28},
                                       {n(bulletins), 22, Qt::AlignRight},
                                       {QStringLiteral("Qte Ítens"), 20},
                                       {n(items), 22, Qt::AlignRight}};
    };
    qint64 grandBulletins = 0;
    qint64 grandItems = 0;
    // Rows ordered by district form contiguous runs. Each pass first finds the run [first, end)
    // and sums its bulletins and items, because every line's share needs the district totals
    // before it is printed.
    for (int first = 0; first < typists.size();) {
        const int district = typists.at(first).at(0).toInt();
        int end = first;
        qint64 districtBulletins = 0;
        qint64 districtItems = 0;
        for (; end < typists.size() && typists.at(end).at(0).toInt() == district; ++end) {
            districtBulletins += typists.at(end).at(3).toLongLong();
            districtItems += places.value(key(typists.at(end).at(0), typists.at(end).at(1)));
        }
        doc.add(LarvalReportRow::Kind::Heading,
                {{QStringLiteral("Distrito Sanitário:"), 30}, {districtLabel(district), 160}});
        doc.titles(cellsOf(titles, widths));
        for (int i = first; i < end; ++i) {
            const QVariantList &r = typists.at(i);
            const qint64 bulletins = r.at(3).toLongLong();
            const qint64 days = r.at(4).toLongLong();
            const qint64 items = places.value(key(r.at(0), r.at(1)));
            // The last cell is bulletins per typing day, or "-" when no day was counted.
            QList<LarvalReportCell> line =
                cellsOf({printed(r.at(1)), printed(r.at(2)), n(bulletins), share(bulletins, districtBulletins), n(items),
                         share(items, districtItems), n(days),
                         days == 0 ? QStringLiteral("-") : ratioFigure(bulletins, days, QStringLiteral("-"))},
                        widths);
            // Only the typist name cell is set to left alignment.
            line[1].alignment = Qt::AlignLeft;
            doc.detail(line);
            // The text line carries campaign, district, typist code and name, bulletins and items,
            // without the shares or days.
            doc.textLine({n(c.campaign), n(district), printed(r.at(1)), printed(r.at(2)), n(bulletins), n(items)});
        }
        doc.footer(totals(QStringLiteral("Total do Distrito Sanitário"), districtBulletins, districtItems));
        grandBulletins += districtBulletins;
        grandItems += districtItems;
        // The next pass starts at the first row of the following district.
        first = end;
    }
    // The grand total closes the report of every district only.
    if (c.allDistricts() && !typists.isEmpty())
        doc.footer(totals(QStringLiteral("Total Geral:"), grandBulletins, grandItems));
    return doc;
}

// The bulletin query is also the tree's row list. rowsOf(area) therefore yields district, area,
// bulletin number, work date, team, agent name, supervisor name and typist code at indexes 0 to 7.
LarvalReportDocument treatmentProduction396(vetra::db::Database &db, const LarvalReportChoice &c)
{
    LarvalReportDocument doc =
        reportDocument(QStringLiteral("ZK740396"), QStringLiteral("Boletins Digitados  por Distrito Sanitário"), c);
    const QVariantMap binds = treatmentBinds(c, true);
    // Agent and supervisor are joined outward: a bulletin whose names are missing is still listed.
    const QList<QVariantList> bulletins = selectRows(
        db,
        QStringLiteral("select Att.nridedis, Att.nrideaab, Att.nrideatt, Att.dtreaatt, Att.nridetur, Age.nmauxsan, "
                       "Sup.nmauxsan, Att.cddigatt from zk740011 Att "
                       "left join zk740006 Age on Att.nridedis = Age.nridedis and Att.cdauxsan = Age.cdauxsan "
                       "left join zk740006 Sup on Att.nridedis = Sup.nridedis and Att.cdsupatt = Sup.cdauxsan")
            + bulletinsInPeriod + QStringLiteral(" order by Att.nridedis, Att.nrideaab, Att.nrideatt"),
        binds);
    // Places per bulletin and unit type with their pendencies and loads.
    QHash<int, Placed> placed;
    for (const QVariantList &r :
         selectRows(db,
                    QStringLiteral("select Att.nrideatt, Loc.tpuniloc, count(Loc.nrideloc), "
                                   "sum(case when substr(Loc.cdpenloc, 1, 1) = 'R' then 1 else 0 end), "
                                   "sum(case when substr(Loc.cdpenloc, 1, 1) = 'F' then 1 else 0 end), "
                                   "sum(Loc.qtlarloc), sum(Loc.qtaduloc) from zk740011 Att, zk740012 Loc")
                        + bulletinsInPeriod
                        + QStringLiteral(" and Att.nridetra = Loc.nridetra and Att.nrideatt = Loc.nrideatt "
                                         "group by Att.nrideatt, Loc.tpuniloc"),
                    binds)) {
        // A bulletin has one row per unit type, so its Placed accumulates across rows; operator[]
        // creates an empty one on first use.
        Placed &p = placed[r.at(0).toInt()];
        const qint64 count = r.at(2).toLongLong();
        // Types that share a first letter add up in their cell.
        if (const int column = unitColumn(printed(r.at(1))); column >= 0)
            p.cells[column] += count;
        // Every place counts in the total cell, including a type with no column (unitColumn below
        // 0).
        p.cells[6] += count;
        // Refused and closed places are those whose pendency code starts with R or F respectively.
        p.refused += r.at(3).toLongLong();
        p.closed += r.at(4).toLongLong();
        Placed::addLoad(p.larvicide, r.at(5));
        Placed::addLoad(p.adulticide, r.at(6));
    }
    const LarvalReportTree tree = LarvalReportTree::of(
        selectRows(db, QStringLiteral("select distinct Att.nridedis from zk740011 Att") + bulletinsInPeriod
                           + QStringLiteral(" order by Att.nridedis"),
                   binds),
        selectRows(db,
                   QStringLiteral("select distinct Att.nridedis, Att.nrideaab, Aab.dsideaab from zk740011 Att, zk740030 Aab")
                       + bulletinsInPeriod
                       + QStringLiteral(" and Att.nridedis = Aab.nridedis and Att.nrideaab = Aab.nrideaab "
                                        "order by Att.nridedis, Att.nrideaab"),
                   binds),
        bulletins);
    QStringList titles{QStringLiteral("Boletim"),       QStringLiteral("Data"),       QStringLiteral("Turma"),
                       QStringLiteral("Ag. Sanitário"), QStringLiteral("Supervisor"), QStringLiteral("Digitador")};
    titles << unitColumnTitles() << QStringLiteral("Total") << QStringLiteral("Rec") << QStringLiteral("Fech")
           << QStringLiteral("Larvicida") << QStringLiteral("Adulticida");
    // The group captions over the type, pendency and load columns.
    const QList<LarvalReportCell> groups{{QString(), 99},
                                         {QStringLiteral("Tipo de Unidade Inspecionada"), 51},
                                         {QStringLiteral("Pendências"), 14},
                                         {QStringLiteral("Consumo"), 28}};
    Placed grand;
    for (int district : tree.districts) {
        doc.heading(QStringLiteral("Distrito Sanitário: ") + districtLabel(district));
        Placed inDistrict;
        for (const Area &area : tree.areas.value(district)) {
            doc.heading(areaHeading(area));
            // The caption widths 99, 51, 14 and 28 are the sums of bulletinWidths over the
            // leading, type, pendency and load columns.
            doc.add(LarvalReportRow::Kind::Heading, groups);
            doc.titles(cellsOf(titles, bulletinWidths));
            Placed inArea;
            for (const QVariantList &r : tree.rowsOf(area)) {
                // A bulletin with no places gets a default Placed: zero counts and null loads.
                Placed p = placed.value(r.at(2).toInt());
                p.bulletins = 1;
                // texts(false) prints null loads as they are; only the footers' texts(true) writes
                // 0 in their place.
                const QStringList cells = p.texts(false);
                QList<LarvalReportCell> line = cellsOf(QStringList{printed(r.at(2)), shortDate(r.at(3)), printed(r.at(4)),
                                                                   printed(r.at(5)), printed(r.at(6)), printed(r.at(7))}
                                                           + cells,
                                                       bulletinWidths);
                line[3].alignment = Qt::AlignLeft;
                line[4].alignment = Qt::AlignLeft;
                doc.detail(line);
                // The text line puts the raw date, not shortDate's form, and puts campaign,
                // district and area ahead of the bulletin fields.
                doc.textLine(QStringList{n(c.campaign), n(district), n(area.area), printed(r.at(2)), printed(r.at(3)),
                                         printed(r.at(4)), printed(r.at(5)), printed(r.at(6))}
                             + cells);
                inArea.add(p);
            }
            doc.footer(placedTotals(QStringLiteral("Total na Área de Abrangência:"), inArea));
            inDistrict.add(inArea);
        }
        doc.footer(placedTotals(QStringLiteral("Total no Distrito Sanitário:"), inDistrict));
        grand.add(inDistrict);
    }
    // With no district found nothing was printed, so the grand total is skipped.
    if (!tree.districts.isEmpty())
        doc.footer(placedTotals(QStringLiteral("Total Geral:"), grand));
    return doc;
}

} // namespace vetra::larval
