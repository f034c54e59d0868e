/*
 * Builds and previews the printed list of a protocol's bulletins and their sample codes. The
 * constructor hands ReportPreview the page model from the static layout, stamped with the current
 * time; layout can also be called on its own with a fixed print time. layout fills a memory table
 * with one row for each line of up to nine codes. The report repeats the detail band for each row,
 * and the page header reads delivery and material from the row a page starts on.
 */
#include "lab_intake/older_protocols/TfrmRelProtocolo.h"

#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"
#include "platform/ui/Formats.h"

namespace {

// A bulletin with 20 codes takes rows at offsets 0, 9 and 18, holding 9, 9 and 2 codes.
constexpr int codesPerLine = 9;

} // namespace

TfrmRelProtocolo::TfrmRelProtocolo(qint64 numproto, int district,
                                   const QList<vetra::lab_intake::ProtocolBulletin> &bulletins, QWidget *parent)
    : vetra::report::ReportPreview(layout(numproto, district, bulletins, QDateTime::currentDateTime()), parent)
{
    setObjectName(QStringLiteral("frmRelProtocolo"));
}

QString TfrmRelProtocolo::materialText(const QVariant &tipomat)
{
    // The trimmed text is compared, so an int 0 and a string "0 " both give the filter-paper text;
    // the returned words keep their trailing space.
    const QString t = tipomat.toString().trimmed();
    if (t == QLatin1String("0"))
        return QStringLiteral("Papel Filtro ");
    if (t == QLatin1String("1"))
        return QStringLiteral("Soro ");
    return t;
}

vetra::report::PageModel TfrmRelProtocolo::layout(qint64 numproto, int district,
                                                  const QList<vetra::lab_intake::ProtocolBulletin> &bulletins,
                                                  const QDateTime &printedAt)
{
    vetra::report::Report report(QStringLiteral("Protocolo das Amostras encaminhadas para o KOLVA"));
    report.setPageSize(QPageSize::A4);
    report.setPrintDateTime(printedAt);
    const double width = report.contentSize().width();

    // Each page names the protocol with the delivery date and material of its current bulletin.
    vetra::report::Band &header = report.pageHeader().setHeight(24);
    header.addLabel({0, 0, width, 7}, QStringLiteral("Protocolo das Amostras encaminhadas para o KOLVA"))
        .setBold()
        .setAlignment(Qt::AlignHCenter);
    header.addSystem({width - 50, 0, 50, 5}, vetra::report::SystemData::DateTime).setAlignment(Qt::AlignRight);
    header.addLabel({0, 9, 22, 5}, QStringLiteral("Protocolo:")).setBold();
    header.addLabel({22, 9, 25, 5}, QString::number(numproto));
    header.addLabel({50, 9, 18, 5}, QStringLiteral("Distrito:")).setBold();
    header.addLabel({68, 9, 20, 5}, QString::number(district));
    header.addLabel({0, 15, 40, 5}, QStringLiteral("Previsão de entrega:")).setBold();
    header.addField({40, 15, 30, 5}, QStringLiteral("entrega"));
    header.addLabel({75, 15, 18, 5}, QStringLiteral("Material:")).setBold();
    header.addField({93, 15, 40, 5}, QStringLiteral("material"));
    header.addLine({0, 22}, {width, 22});

    vetra::report::Band &detail = report.detail().setHeight(5);
    detail.addField({0, 0, 25, 5}, QStringLiteral("boletim")).setBold();
    detail.addField({25, 0, width - 25, 5}, QStringLiteral("amostras"));

    // Sums every bulletin's code count; a bulletin with no codes adds zero but still gets a row
    // below.
    qint64 total = 0;
    vetra::report::MemoryTable table(
        {QStringLiteral("boletim"), QStringLiteral("amostras"), QStringLiteral("entrega"), QStringLiteral("material")});
    for (const auto &b : bulletins) {
        total += b.codes.size();
        // A null delivery prints blank rather than going through toDateTime.
        const QString delivery = b.dtentrega.isNull() ? QString() : vetra::ui::formatDate(b.dtentrega.toDateTime().date());
        // The "|| i == 0" keeps one row for a bulletin with no codes, so its number still prints
        // beside an empty codes column; mid from offset 0 of an empty list gives an empty list.
        for (int i = 0; i < b.codes.size() || i == 0; i += codesPerLine) {
            // Only a bulletin's first row carries its number, and continuation rows leave that
            // column null. Every row repeats delivery and material, because the page header shows
            // the values of whichever row begins the page.
            table.addRow({i == 0 ? QVariant(b.numboletim) : QVariant(), b.codes.mid(i, codesPerLine).join(QStringLiteral("  ")),
                          delivery, materialText(b.tipomat)});
        }
    }

    vetra::report::Band &summary = report.summary().setHeight(10);
    summary.addLabel({0, 3, 40, 5}, QStringLiteral("Total de Amostras :")).setBold();
    summary.addLabel({40, 3, 30, 5}, QString::number(total));
    return report.layout(table);
}
