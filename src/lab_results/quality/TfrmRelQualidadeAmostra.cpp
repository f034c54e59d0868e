/*
 * Builds the yearly sample-quality report. The constructor reads the monthly sheet for the
 * session's inquiry number and the given year, then hands layout's page model to ReportPreview.
 * layout makes each district a master row carrying its accumulated counts, prints the district's
 * monthly lines through a sub-detail, and closes each district with a group footer. countFields,
 * countValues and addCountFields share one column order, so all three must change together.
 */
#include "lab_results/quality/TfrmRelQualidadeAmostra.h"

#include "framework/Session.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"
#include "platform/report/StandardHeader.h"

using vetra::lab_results::MonthlyQualityCounts;
using vetra::lab_results::monthlyQualityPercent;

namespace {

// countValues yields its values in this order; a leading 'p' marks a percentage column, which
// addCountFields draws wider.
const QStringList countFields{QStringLiteral("total"), QStringLiteral("h"), QStringLiteral("ph"), QStringLiteral("m"),
                              QStringLiteral("pm"),    QStringLiteral("c"), QStringLiteral("pc")};

QVariantList countValues(const MonthlyQualityCounts &c)
{
    return {c.total,
            c.heterogeneous,
            monthlyQualityPercent(c.heterogeneous, c.total),
            c.mouldy,
            monthlyQualityPercent(c.mouldy, c.total),
            c.corrected,
            monthlyQualityPercent(c.corrected, c.total)};
}

// Label, then the total and each class with its percentage, at the same places in every band.
constexpr double kLabel = 40;
constexpr double kCount = 20;
constexpr double kPercent = 22;

// Lays the seven fields from x = 40 with no gaps: total at 40, h at 60, ph at 80 (22 wide), m at
// 102, pm at 122, c at 144 and pc at 164, ending at 186.
void addCountFields(vetra::report::Band &band, double top, const QString &prefix = {})
{
    double x = kLabel;
    for (const QString &field : countFields) {
        // "total" does not start with 'p', so only ph, pm and pc get the wider percentage width.
        const double w = field.startsWith(u'p') ? kPercent : kCount;
        band.addField({x, top, w, 4.5}, prefix + field).setAlignment(Qt::AlignRight);
        x += w;
    }
}

} // namespace

TfrmRelQualidadeAmostra::TfrmRelQualidadeAmostra(vetra::db::Database &db, int year, QWidget *parent)
    : vetra::report::ReportPreview(
          layout(vetra::lab_results::readMonthlyQuality(db, vetra::framework::session().vNumInca.trimmed().toInt(), year)),
          parent)
{
    setObjectName(QStringLiteral("frmRelQualidadeAmostra"));
}

vetra::report::PageModel TfrmRelQualidadeAmostra::layout(const vetra::lab_results::MonthlyQualitySheet &sheet)
{
    vetra::report::Report report(title);
    // The print time, the header date and the time label all come from the sheet's printedAt, so
    // they agree.
    report.setPrintDateTime(sheet.printedAt);
    const double width = report.contentSize().width();
    vetra::report::Band &header =
        vetra::report::addStandardPageHeader(report, QStringLiteral("Rel.:"), title, sheet.printedAt.date());
    const double top = header.height();
    header.addLabel({width - 40, top, 40, 5}, sheet.printedAt.time().toString(QStringLiteral("HH:mm:ss")))
        .setFontSize(8)
        .setAlignment(Qt::AlignRight);
    // The band grows by 6 to make room for the time label placed under the standard header.
    header.setHeight(top + 6);

    // The districts are the master rows; their months print below each as child rows.
    QStringList fields{QStringLiteral("codJVX"), QStringLiteral("Descricao")};
    for (const QString &f : countFields)
        fields << QStringLiteral("acc_") + f;
    auto districts = vetra::report::MemoryTable(fields);
    QList<std::shared_ptr<const vetra::report::DataSource>> months;
    QStringList lineFields{QStringLiteral("mes")};
    lineFields << countFields;
    for (const vetra::lab_results::MonthlyQualityDistrict &d : sheet.districts) {
        districts.addRow(QVariantList{d.code, d.descricao} + countValues(d.accumulated));
        auto lines = std::make_shared<vetra::report::MemoryTable>(lineFields);
        for (const vetra::lab_results::MonthlyQualityLine &line : d.lines)
            lines->addRow(QVariantList{line.label} + countValues(line.counts));
        // The months list is filled in district order, so row n of districts matches months[n] in
        // the sub-detail.
        months << lines;
    }

    vetra::report::Band &heading = report.detail().setHeight(13);
    heading.addLabel({0, 1, 38, 5}, QStringLiteral("Distrito Sanitário :")).setBold();
    heading.addField({38, 1, width - 38, 5}, QStringLiteral("Descricao")).setBold();
    const struct
    {
        const char *text;
        double x;
    } heads[] = {{"Total", kLabel},
                 {"Heterogênea", kLabel + kCount},
                 {"Mofada", kLabel + 2 * kCount + kPercent},
                 {"Corrigida", kLabel + 3 * kCount + 2 * kPercent}};
    for (const auto &h : heads)
        heading.addLabel({h.x, 7, kCount, 5}, QString::fromUtf8(h.text)).setBold().setAlignment(Qt::AlignRight);
    heading.addLine({0, 12.5}, {width, 12.5}).setPenWidth(0.1);

    vetra::report::SubDetail &sub = report.addSubDetail(
        [months](const vetra::report::DataSource &, int row) { return months.value(row); });
    vetra::report::Band &line = sub.detail().setHeight(5);
    line.addField({0, 0.5, kLabel, 4.5}, QStringLiteral("mes"));
    addCountFields(line, 0.5);

    // One group per district: its footer closes the district with the accumulated figures.
    vetra::report::Band &footer = report.addGroup(QStringLiteral("codJVX")).footer().setHeight(8);
    footer.addLine({0, 0.5}, {width, 0.5}).setPenWidth(0.1);
    footer.addLabel({0, 1.5, kLabel, 5}, QStringLiteral("Acumulado no Período :")).setBold();
    addCountFields(footer, 1.5, QStringLiteral("acc_"));
    return report.layout(districts);
}
