/*
 * Lays out the RCI-15 monthly sample control. The constructor reads the session inquiry's months
 * (all of them, or the one given) and lays them out with the server's time and the inquiry period
 * from the session. layout fills an in-memory table with one row per district line; each row also
 * carries the month's name, its not-arrived figure, its unfit note and its totals. It groups the
 * rows by month name and prints, for each month, a heading, one row per district, and a footer
 * with the totals, the not-arrived figure and the note. The page footer carries two lines of
 * explanatory text.
 */
#include "lab_results/monthly/TfrmRelMensalAmontra.h"

#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/MainConnection.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"
#include "platform/report/StandardHeader.h"

#include <functional>

using vetra::lab_results::Rci15Counts;
using vetra::lab_results::Rci15Month;

namespace {

// A printed figure: its heading, and how it is read from a count set, whether that is a district
// line or the month total.
struct Column
{
    QString head;
    std::function<qint64(const Rci15Counts &)> value;
};

// The figures' columns after "Distrito", in print order.
const QList<Column> &columns()
{
    // analisada() and recebida() are computed by the counts type, while the other entries are
    // stored counts. The 11 entries give the fields c0..c10 and t0..t10.
    static const QList<Column> list{
        {QStringLiteral("Analisada"), [](const Rci15Counts &c) { return c.analisada(); }},
        {QStringLiteral("Não reagente"), [](const Rci15Counts &c) { return c.naoReagente; }},
        {QStringLiteral("Reagente"), [](const Rci15Counts &c) { return c.reagente; }},
        {QStringLiteral("Indeterminado"), [](const Rci15Counts &c) { return c.indeterminado; }},
        {QStringLiteral("Devolução"), [](const Rci15Counts &c) { return c.devolucao; }},
        {QStringLiteral("Digit. S/ Amostra"), [](const Rci15Counts &c) { return c.semAmostra; }},
        {QStringLiteral("S/ Resultado"), [](const Rci15Counts &c) { return c.semResultado; }},
        {QStringLiteral("Monitorar"), [](const Rci15Counts &c) { return c.monitorar; }},
        {QStringLiteral("A.I."), [](const Rci15Counts &c) { return c.ai; }},
        {QStringLiteral("Cota"), [](const Rci15Counts &c) { return c.cota; }},
        {QStringLiteral("Recebida"), [](const Rci15Counts &c) { return c.recebida(); }},
    };
    return list;
}

constexpr double districtWidth = 44;
constexpr double rowHeight = 5;

// Joins the session's start and end texts of the inquiry with " a " and uses them unchanged. Empty
// session values give just " a ".
QString readPeriod()
{
    const auto &s = vetra::framework::session();
    return s.vDtInicioInca2 + QStringLiteral(" a ") + s.vDtFimInca2;
}

} // namespace

// The server time is read once and used for the page date, the printed date/time and the header
// text alike.
TfrmRelMensalAmontra::TfrmRelMensalAmontra(int month, QWidget *parent)
    : vetra::report::ReportPreview(
          layout(vetra::lab_results::readRci15(vetra::db::mainConnection(), vetra::framework::session().vNumInca.trimmed().toInt(),
                                               month),
                 vetra::db::mainConnection().serverNow(), readPeriod()),
          parent)
{
    setObjectName(QStringLiteral("frmRelMensalAmontra"));
}

vetra::report::PageModel TfrmRelMensalAmontra::layout(const QList<Rci15Month> &months, const QDateTime &serverNow,
                                                      const QString &periodo)
{
    vetra::report::Report report(title);
    report.setPageSize(QPageSize::A4);
    report.setOrientation(QPageLayout::Landscape);
    report.setPrintDateTime(serverNow);
    const double width = report.contentSize().width();
    // For example, with a content width of 264, each of the 11 columns gets (264 − 44) / 11 = 20.
    const double cell = (width - districtWidth) / columns().size();

    vetra::report::Band &header = vetra::report::addStandardPageHeader(report, code, title, serverNow.date());
    const double top = header.height();
    header.addLabel({0, top, width / 2, rowHeight}, QStringLiteral("Período de ") + periodo)
        .setFontSize(8);
    // Prints the server time as day/month/year with seconds, aligned right on the same row as the
    // period.
    header.addLabel({width / 2, top, width / 2, rowHeight}, serverNow.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")))
        .setFontSize(8)
        .setAlignment(Qt::AlignRight);
    header.setHeight(top + rowHeight + 1);

    // One row per month and district; the month's own figures repeat on each of its rows.
    QStringList fields{QStringLiteral("mes"), QStringLiteral("distrito"), QStringLiteral("semEntrada"),
                       QStringLiteral("obs")};
    for (int c = 0; c < columns().size(); ++c)
        fields << QStringLiteral("c%1").arg(c) << QStringLiteral("t%1").arg(c);
    vetra::report::MemoryTable rows(fields);
    for (int m = 0; m < months.size(); ++m) {
        const Rci15Month &month = months.at(m);
        for (const auto &line : month.lines) {
            // The month name is the group key, so a month's rows must share that name and follow
            // one another, which the nested loop gives. The not-arrived figure and the note repeat
            // on each row so the group footer can read them.
            QVariantList values{month.monthName, line.name, month.notArrived, month.unfitNote};
            for (const Column &column : columns())
                values << column.value(line.counts) << column.value(month.total);
            rows.addRow(values);
        }
    }

    vetra::report::Group &group = report.addGroup(QStringLiteral("mes"));
    vetra::report::Band &heads = group.header().setHeight(2 * rowHeight + 2);
    heads.addField({0, 0, width, rowHeight}, QStringLiteral("mes")).setBold();
    heads.addLabel({0, rowHeight + 1, districtWidth, rowHeight}, QStringLiteral("Distrito")).setBold().setFontSize(8);
    for (int c = 0; c < columns().size(); ++c)
        heads.addLabel({districtWidth + c * cell, rowHeight + 1, cell, rowHeight}, columns().at(c).head)
            .setBold()
            .setFontSize(7)
            .setAlignment(Qt::AlignRight);

    vetra::report::Band &detail = report.detail().setHeight(rowHeight);
    detail.addField({0, 0, districtWidth, rowHeight}, QStringLiteral("distrito")).setFontSize(8);
    for (int c = 0; c < columns().size(); ++c)
        detail.addField({districtWidth + c * cell, 0, cell, rowHeight}, QStringLiteral("c%1").arg(c))
            .setFontSize(8)
            .setAlignment(Qt::AlignRight);

    // 4 rows plus 3 holds the totals row at 1, the not-arrived line at rowHeight + 2 = 7 and the
    // note at 2 × rowHeight + 2 = 12, so the note ends at 17 of 23.
    vetra::report::Band &footer = group.footer().setHeight(4 * rowHeight + 3);
    footer.addLine({0, 0.5}, {width, 0.5});
    footer.addLabel({0, 1, districtWidth, rowHeight}, QStringLiteral("Total:")).setBold().setFontSize(8);
    for (int c = 0; c < columns().size(); ++c)
        footer.addField({districtWidth + c * cell, 1, cell, rowHeight}, QStringLiteral("t%1").arg(c))
            .setBold()
            .setFontSize(8)
            .setAlignment(Qt::AlignRight);
    // The caption takes the first 80 units, and the not-arrived value fills the rest of the width.
    footer.addLabel({0, rowHeight + 2, 80, rowHeight}, vetra::lab_results::notArrivedCaption).setFontSize(8);
    footer.addField({80, rowHeight + 2, width - 80, rowHeight}, QStringLiteral("semEntrada")).setFontSize(8);
    footer.addField({0, 2 * rowHeight + 2, width, rowHeight}, QStringLiteral("obs")).setFontSize(8);

    // Two text rows under a rule, printed on every page.
    vetra::report::Band &pageFooter = report.pageFooter().setHeight(2 * rowHeight + 1);
    pageFooter.addLine({0, 0.5}, {width, 0.5});
    pageFooter.addLabel({0, 1, width, rowHeight},
                        QStringLiteral("As colunas \"Digit. S/ Amostra\" e \"Devolução\", não são contabilizadas."))
        .setFontSize(7);
    pageFooter.addLabel({0, 1 + rowHeight, width, rowHeight},
                        QStringLiteral("Quadro de distribuição de amostra em sua regional e seu resultado, com entrada no "
                                       "laboratório."))
        .setFontSize(7);
    return report.layout(rows);
}
