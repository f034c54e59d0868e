/*
 * Collects a report's header lines and body lines, tagging each body line with the district
 * counter current when it was added, and turns them into a page model. The layout builds a fixed
 * page header, a group on that counter so each district starts a new page under its name, and a
 * detail band that prints one line per row.
 */
#include "lab_results/sample_reports/LineReport.h"

#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"

namespace vetra::lab_results {

namespace {
constexpr double kRow = 5;
}

LineReport::LineReport(const QString &code, const QString &title, QPageLayout::Orientation orientation,
                       const QDateTime &printed)
    : m_code(code)
    , m_title(title)
    , m_orientation(orientation)
    , m_printed(printed)
{
}

void LineReport::addHeaderLine(const QString &text)
{
    m_headerLines << text;
}

void LineReport::startDistrict(const QString &name)
{
    // The counter, not the name, keys the page group, so two districts with the same name, or the
    // unnamed summary, still get pages of their own.
    ++m_district;
    m_districtName = name;
}

void LineReport::addLine(const QString &text, bool bold)
{
    // Lines added before any district go into an unnamed district 0.
    if (m_district < 0)
        startDistrict({});
    m_lines << Line{m_district, m_districtName, text, bold};
}

void LineReport::startSummary()
{
    startDistrict({});
}

vetra::report::PageModel LineReport::layout() const
{
    vetra::report::Report report(m_title);
    report.setPageSize(QPageSize::A4);
    report.setOrientation(m_orientation);
    report.setPrintDateTime(m_printed);
    const double width = report.contentSize().width();

    vetra::report::Band &header = report.pageHeader();
    header.addSystem({0, 0, 50, kRow}, vetra::report::SystemData::DateTime).setFontSize(8);
    header.addLabel({0, 0, width, kRow}, QStringLiteral("Vetra - Zelmora")).setBold().setAlignment(Qt::AlignHCenter);
    header.addLabel({width - 50, 0, 50, kRow}, QStringLiteral("KIRVANTE")).setFontSize(8).setAlignment(Qt::AlignRight);
    header.addLabel({0, kRow, 50, kRow}, m_code).setFontSize(8);
    header.addLabel({0, kRow, width, kRow}, m_title).setBold().setAlignment(Qt::AlignHCenter);
    header.addSystem({width - 50, kRow, 50, kRow}, vetra::report::SystemData::PageNumber, QStringLiteral("Pag.: "))
        .setFontSize(8)
        .setAlignment(Qt::AlignRight);
    // Header lines start under the two title rows. With two header lines y ends at 20 mm, the rule
    // is drawn at 20.5, and the band is 20.5 high.
    double y = 2 * kRow;
    for (const QString &line : m_headerLines) {
        header.addLabel({0, y, width, kRow}, line).setFontSize(9);
        y += kRow;
    }
    header.addLine({0, y + 0.5}, {width, y + 0.5});
    // A line longer than the width (a long name with the result, the dates or the address after
    // it) goes on under itself. Each line keeps a millimetre above it, so one that grew stays apart
    // from the next; the header and the district's heading give it up, so every line prints where
    // it always did.
    constexpr double gap = 1;
    header.setHeight(y + 1.5 - gap);

    vetra::report::MemoryTable rows(
        {QStringLiteral("distrito"), QStringLiteral("nome"), QStringLiteral("negrito"), QStringLiteral("texto")});
    // A bold line fills only the "negrito" column and a plain one only "texto", so the two
    // overlapping detail fields print each line once, in its own weight.
    for (const Line &l : m_lines)
        rows.addRow({l.district, l.districtName, l.bold ? l.text : QString(), l.bold ? QString() : l.text});

    vetra::report::Group &district = report.addGroup(QStringLiteral("distrito"));
    district.setForceNewPage();
    district.header().addField({0, gap, width, kRow}, QStringLiteral("nome")).setBold();
    district.header().setHeight(kRow + 1);
    vetra::report::Band &detail = report.detail().setHeight(kRow);
    detail.addField({0, gap, width, kRow - gap}, QStringLiteral("negrito")).setBold().setFontSize(9).setAutoStretch();
    detail.addField({0, gap, width, kRow - gap}, QStringLiteral("texto")).setFontSize(9).setAutoStretch();
    return report.layout(rows);
}

} // namespace vetra::lab_results
