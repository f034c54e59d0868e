/*
 * Builds and previews the delivery sheet of a protocol from a Sheet the caller fills. The title
 * band shows six facts in two columns, the detail band prints one line per envelope row, and the
 * summary band leaves room for the laboratory's signature and date. The constructor uses the
 * current time, while layout takes the print time as an argument.
 */
#include "lab_intake/older_protocols/TfrmRelatUL0001.h"

#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"
#include "platform/ui/Formats.h"

namespace {

QString dateText(const QVariant &value)
{
    // A null value prints blank instead of converting an empty variant to a date.
    return value.isNull() ? QString() : vetra::ui::formatDate(value.toDateTime().date());
}

} // namespace

TfrmRelatUL0001::TfrmRelatUL0001(const Sheet &sheet, QWidget *parent)
    : vetra::report::ReportPreview(layout(sheet, QDateTime::currentDateTime()), parent)
{
    setObjectName(QStringLiteral("frmRelatUL0001"));
}

vetra::report::PageModel TfrmRelatUL0001::layout(const Sheet &sheet, const QDateTime &printedAt)
{
    vetra::report::Report report(QStringLiteral("Protocolo de Entrega KOLVA"));
    report.setPageSize(QPageSize::A4);
    report.setPrintDateTime(printedAt);
    const double width = report.contentSize().width();

    vetra::report::Band &title = report.titleBand().setHeight(44);
    title.addLabel({0, 0, width, 7}, QStringLiteral("Protocolo de Entrega KOLVA")).setBold().setFontSize(13).setAlignment(Qt::AlignHCenter);
    title.addSystem({width - 50, 0, 50, 5}, vetra::report::SystemData::DateTime).setAlignment(Qt::AlignRight);
    // Six label and value pairs, laid out two to a line below.
    const QList<std::pair<QString, QString>> facts{
        {QStringLiteral("Número:"), sheet.numproto.toString()},
        {QStringLiteral("Distrito:"), sheet.district.toString()},
        {QStringLiteral("Previsão de entrega:"), dateText(sheet.delivery)},
        {QStringLiteral("Data do protocolo:"), dateText(sheet.protocolDate)},
        {QStringLiteral("Envelopes:"), QString::number(sheet.envelopes.size())},
        {QStringLiteral("Amostras:"), QString::number(sheet.samples)},
    };
    for (int i = 0; i < facts.size(); ++i) {
        // i / 2 picks the line and i % 2 the column; the fourth fact, i = 3, lands at y = 10 + 1 *
        // 6 = 16 and x = width / 2, and the last line sits at y = 22, above the rule at 42.
        const double y = 10 + (i / 2) * 6;
        const double x = (i % 2) * width / 2;
        title.addLabel({x, y, 40, 5}, facts.at(i).first).setBold();
        // The value leaves 2 mm before the next column, which starts at x + width / 2.
        title.addLabel({x + 40, y, width / 2 - 42, 5}, facts.at(i).second);
    }
    title.addLine({0, 42}, {width, 42});

    // An envelope's sample codes that are wider than the line go on under themselves, so the last
    // ones are never cut. Each line keeps a millimetre above it, so one that grew stays apart from
    // the next; the title gives it up, so the first page's lines print where they always did.
    constexpr double gap = 1;
    title.setHeight(44 - gap);
    vetra::report::Band &detail = report.detail().setHeight(6);
    detail.addField({0, gap, 25, 5}, QStringLiteral("bol")).setBold();
    detail.addField({25, gap, width - 25, 5}, QStringLiteral("amostras")).setFontSize(8).setAutoStretch();

    vetra::report::Band &summary = report.summary().setHeight(20);
    summary.addLabel({0, 8, 45, 5}, QStringLiteral("Responsável KOLVA: "));
    // The signature line stops at width - 60, short of the date label at width - 55.
    summary.addLine({45, 13}, {width - 60, 13});
    summary.addLabel({width - 55, 8, 12, 5}, QStringLiteral("Data:"));
    summary.addLabel({width - 42, 8, 42, 5}, QStringLiteral("___/___/______"));

    vetra::report::MemoryTable table({QStringLiteral("bol"), QStringLiteral("amostras")});
    // row.value(0) yields a null variant for an empty row, and the codes are the remaining entries
    // joined by two spaces.
    for (const QStringList &row : sheet.envelopes)
        table.addRow({row.value(0), row.mid(1).join(QStringLiteral("  "))});
    return report.layout(table);
}
