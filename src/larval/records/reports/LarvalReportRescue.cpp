/*
 * Produces two blank field bulletins for a rescue treatment from one shared statement that lists
 * the open places of the chosen campaign, district and area. Both walk the rows in agent order and
 * open a labelled section whenever the agent code changes. 392 prints one numbered place per line
 * with three empty columns to fill in, restarting the count on a new page after 23 lines. 393
 * sorts each agent's places by street, heads each street and packs four place slots into one line,
 * putting each later agent on a new page.
 */
#include "larval/records/reports/LarvalReportRescue.h"

namespace vetra::larval {

namespace {

// The open places of the chosen area: agent, place, block, address, unit type and street, one
// statement ordered by agent name, bulletin and place.
QList<QVariantList> openPlaces(vetra::db::Database &db, const LarvalReportChoice &c, const QString &order)
{
    // A negative agent means no single agent was chosen, so the code range opens to 0..999999.
    const bool oneAgent = c.agent >= 0;
    // Columns by index: 0 agent code, 1 agent name, 2 bulletin, 3 place, 4 block, 5 street code, 6
    // number, 7 dscoment, 8 unit type, 9 and 10 the street's ctidelgr and nmidelgr. The inner join
    // on zk740006 drops places of agents with no staff row in the district. The street join is
    // outer, so a place without a street row is still listed. The district id is the first four
    // characters of districtEntry.
    return selectRows(
        db,
        QStringLiteral("select bol.cdauxsan, aux.nmauxsan, loc.nrideatt, loc.nrideloc, loc.cdquactm, ende.nridelog, "
                       "ende.nrendent, ende.dscoment, loc.tpuniloc, logr.ctidelgr, logr.nmidelgr "
                       "from zk740011 bol "
                       "join zk740012 loc on bol.nridetra = loc.nridetra and bol.nrideatt = loc.nrideatt "
                       "join zk740013 ende on loc.nridetra = ende.nridetra and loc.nrideatt = ende.nrideatt "
                       "and loc.nrideloc = ende.nrideloc "
                       "join zk740006 aux on bol.nridedis = aux.nridedis and bol.cdauxsan = aux.cdauxsan "
                       "left join zsci.zsci0090 logr on logr.cdidelgr = ende.nridelog "
                       "where bol.nridetra = :pnridetra and bol.nridedis = :pnridedis and bol.nrideaab = :pnrideaab "
                       "and bol.cdauxsan between :pcdauxsanini and :pcdauxsanfim and ende.tpsitent <> 'S' "
                       "order by aux.nmauxsan, bol.cdauxsan, ")
            + order,
        {{QStringLiteral("pnridetra"), c.campaign},
         {QStringLiteral("pnridedis"), c.districtEntry.left(4).toInt()},
         {QStringLiteral("pnrideaab"), c.area},
         {QStringLiteral("pcdauxsanini"), oneAgent ? c.agent : 0},
         {QStringLiteral("pcdauxsanfim"), oneAgent ? c.agent : 999999}});
}

// leftJustified does not truncate, so a label longer than width comes back whole and the value
// follows right after it.
QString padded(const QString &label, int width)
{
    return label.leftJustified(width, QLatin1Char(' '));
}

// Built from columns 9 and 10 of an openPlaces row.
QString street(const QVariantList &r)
{
    return printed(r.at(9)) + QLatin1Char(' ') + printed(r.at(10));
}

// Eleven spaces fill each of the three columns the agent writes in by hand.
const QString blanks = QString(11, QLatin1Char(' '));

} // namespace

LarvalReportDocument rescue392(vetra::db::Database &db, const LarvalReportChoice &c)
{
    // Filled field by field rather than through reportDocument; the header labels are padded to
    // fixed widths so the values start at set positions.
    LarvalReportDocument doc;
    doc.code = QStringLiteral("ZK740392");
    doc.title = QStringLiteral("TRATAMENTO ANTIVETORIAL");
    doc.previewTitle = QStringLiteral("Boletim Diário Tratamento Antivetorial nº: ________ ");
    doc.pageFooter = QStringLiteral("Pág.:");
    doc.headerLines << QStringLiteral("BOLETIM DIÁRIO Nº:________")
                    << padded(QStringLiteral("Nº do tratamento:"), 47) + QString::number(c.campaign) + QStringLiteral(" - ")
                           + c.campaignLabel
                    << padded(QStringLiteral("Período do Tratamento:"), 35) + c.campaignStart + QStringLiteral(" a ")
                           + c.campaignEnd
                    << padded(QStringLiteral("Área de Abrangência:"), 56) + QString::number(c.area) + QStringLiteral(" - ")
                           + c.areaDescription
                    << padded(QStringLiteral("Distrito Sanitário:"), 54) + c.districtEntry.left(25)
                    << QStringLiteral("      Tipo do Tratamento:                                FR - Focal Resgate")
                    << QStringLiteral("Bairro:                                        Supervisor:                    Turma: ")
                    << QStringLiteral("Data: ____/____/________       Semana epidem. nº :             ");
    // Within each agent, places follow bulletin, then place.
    const QList<QVariantList> places = openPlaces(db, c, QStringLiteral("bol.nrideatt, loc.nrideloc"));
    // Ten widths, one per title below.
    const QList<double> widths{10, 15, 46, 12, 15, 25, 18, 19, 19, 17};
    const QStringList titles{QStringLiteral("Seq."),           QStringLiteral("Nº  Quart."),
                             QStringLiteral("Endereço"),       QStringLiteral("Nº"),
                             QStringLiteral("Cód. Logr."),     QStringLiteral("Bol.Seq. Origem"),
                             QStringLiteral("T.          Unid."), QStringLiteral("Carga  Larvic."),
                             QStringLiteral("Carga Adultic."), QStringLiteral("Pendências")};
    QList<LarvalReportCell> titleCells;
    for (int i = 0; i < titles.size(); ++i)
        titleCells << LarvalReportCell{titles.at(i), widths.at(i)};
    doc.titles(titleCells);
    // The Seq. counter, restarted for each agent and on each new page.
    int line = 0;
    QVariant agent;
    for (const QVariantList &r : places) {
        bool newPage = false;
        // agent starts invalid, so the first row always opens a heading.
        if (r.at(0) != agent) {
            // A new agent goes on under his own label, his places numbered from 1.
            agent = r.at(0);
            line = 1;
            doc.heading(padded(QStringLiteral("Agente Sanitário:"), 56) + printed(r.at(0)) + QStringLiteral(" - ")
                        + printed(r.at(1)));
        } else if (++line > 23) {
            newPage = true;
            line = 1;
        }
        const QString address = street(r) + QStringLiteral("   ") + printed(r.at(7));
        QList<LarvalReportCell> cells;
        // Order follows the titles: sequence, block, street with dscoment, number, street code,
        // bulletin - place, unit type, then the three blanks.
        const QStringList texts{QString::number(line), printed(r.at(4)), address, printed(r.at(6)), printed(r.at(5)),
                                printed(r.at(2)) + QStringLiteral(" - ") + printed(r.at(3)), printed(r.at(8)),
                                blanks, blanks, blanks};
        for (int i = 0; i < texts.size(); ++i)
            cells << LarvalReportCell{texts.at(i), widths.at(i)};
        doc.add(LarvalReportRow::Kind::Detail, cells, newPage);
    }
    // No text copy is kept for this sheet, and no textLine is written.
    doc.textCopy = false;
    return doc;
}

LarvalReportDocument rescue393(vetra::db::Database &db, const LarvalReportChoice &c)
{
    LarvalReportDocument doc;
    doc.code = QStringLiteral("ZK740394");
    doc.title = QStringLiteral("TRATAMENTO ANTIVETORIAL");
    doc.landscape = true;
    doc.pageFooter = QStringLiteral("Pág.:");
    doc.headerLines << QStringLiteral("BOLETIM DIÁRIO Nº:________")
                    << QStringLiteral("      T. Trat.:                                               FR - Focal Resgate")
                    << QStringLiteral("Superv.:                    Turma:                    Data: ____/____/________"
                                      "                    Sem. epid.:")
                    << QStringLiteral("Per. Trat.: ") + c.campaignStart + QStringLiteral(" a ") + c.campaignEnd
                           + QStringLiteral("     Trat.: ") + QString::number(c.campaign) + QStringLiteral(" - ") + c.campaignLabel
                    << QStringLiteral("D.S.: ") + c.districtEntry + QStringLiteral("     A. A.: ") + QString::number(c.area)
                           + QLatin1Char('-') + c.areaDescription;
    // Within each agent, places are sorted by street code first, so each street's places are
    // contiguous under one street heading.
    const QList<QVariantList> places = openPlaces(db, c, QStringLiteral("ende.nridelog, bol.nrideatt, loc.nrideloc"));
    // One slot per place, four to a line.
    const QList<std::pair<QString, double>> slot{{QStringLiteral("Sq."), 7},     {QStringLiteral("Quart."), 11},
                                                 {QStringLiteral("Nº"), 9},      {QStringLiteral("Bol. Seq. "), 14},
                                                 {QStringLiteral("Unid."), 8},   {QStringLiteral("Lv."), 5},
                                                 {QStringLiteral("Ad."), 5},     {QStringLiteral("Pd."), 5}};
    // The eight slot titles repeat four times, 32 cells; the slot widths sum to 64, so a full line
    // spans 256.
    QList<LarvalReportCell> titles;
    for (int s = 0; s < 4; ++s)
        for (const auto &[title, width] : slot)
            titles << LarvalReportCell{title, width};
    QVariant agent;
    QVariant currentStreet;
    int number = 0;
    QList<LarvalReportCell> line;
    // Writes the pending cells as one detail row, if there are any, and starts an empty line.
    auto flush = [&] {
        if (!line.isEmpty())
            doc.detail(line);
        line.clear();
    };
    for (const QVariantList &r : places) {
        if (r.at(0) != agent) {
            // A partly filled line of the previous agent is written before the new heading. That
            // heading asks for a new page whenever agent is already valid, that is, for every
            // agent but the first.
            flush();
            // Each agent starts a sheet of his own, his places numbered on across streets.
            doc.add(LarvalReportRow::Kind::Heading,
                    {{QStringLiteral("Agente sanitário: ") + printed(r.at(0)) + QStringLiteral(" - ") + printed(r.at(1)), 250}},
                    agent.isValid());
            doc.titles(titles);
            agent = r.at(0);
            // Clearing the street forces a street heading for the agent's first place, even when
            // it is on the previous agent's street.
            currentStreet = QVariant();
            number = 0;
        }
        // A street change also flushes, so places of two streets never share a line.
        if (r.at(5) != currentStreet) {
            flush();
            currentStreet = r.at(5);
            doc.heading(street(r) + QStringLiteral("   Cod. Log.: ") + printed(r.at(5)), 250);
        }
        // Numbering runs on across streets and restarts only with a new agent.
        ++number;
        const QStringList texts{QString::number(number), printed(r.at(4)), printed(r.at(6)),
                                printed(r.at(2)) + QStringLiteral(" - ") + printed(r.at(3)), printed(r.at(8)),
                                QStringLiteral("___"), QStringLiteral("___"), QStringLiteral("___")};
        for (int i = 0; i < texts.size(); ++i)
            line << LarvalReportCell{texts.at(i), slot.at(i).second};
        // Four slots of eight cells make a full line. Example: a street with six places prints one
        // line of four, then a line of two once the street or agent changes or the rows end.
        if (line.size() == 4 * slot.size())
            flush();
    }
    // Writes the last partial line.
    flush();
    doc.textCopy = false;
    return doc;
}

} // namespace vetra::larval
