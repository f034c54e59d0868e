/*
 * Lays a LarvalReportDocument out as a PageModel, with all positions in millimetres from the
 * paper's corner. Pages walks the rows from top to bottom and keeps the next row's top in m_y. It
 * starts a new page when a row asks for one or when the row would pass m_bottom. Each page gets
 * the header, a rule, the footer with its number and, when wanted, the latest titles row again.
 * Texts are fitted once, after all pages are built.
 */
#include "larval/reports/LarvalReportLayout.h"

#include "platform/report/TextFit.h"

#include <QFont>
#include <QPageLayout>
#include <QPageSize>

namespace vetra::larval {

namespace {

// The values are millimetres, because pageSizeMm gives the paper size. kRow is the height of every
// text line, and kFooter is the band kept above the bottom margin for the page number.
constexpr double kMargin = 10;
constexpr double kRow = 5;
constexpr double kFooter = 8;

using vetra::report::PageItem;
using vetra::report::PageModel;
using Kind = LarvalReportRow::Kind;

QFont fontOf(double points, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Items are placed from the paper's corner; the margins tell where texts may be drawn.
QPageLayout pageLayout(const LarvalReportDocument &doc)
{
    QPageLayout layout(QPageSize(doc.a4 ? QPageSize::A4 : QPageSize::Letter),
                       doc.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(kMargin, kMargin, kMargin, kMargin));
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

class Pages
{
public:
    Pages(const LarvalReportDocument &doc, const QDateTime &printed)
        : m_doc(doc)
        , m_printed(printed)
        , m_model(pageLayout(doc), doc.previewTitle.isEmpty() ? doc.title : doc.previewTitle)
    {
        // For A4 portrait (210 by 297) with 10 mm margins, the width is 190 and the bottom is 297
        // - 10 - 8 = 279.
        const QSizeF paper = m_model.pageSizeMm();
        m_width = paper.width() - 2 * kMargin;
        m_bottom = paper.height() - kMargin - kFooter;
    }

    PageModel run()
    {
        startPage();
        for (const LarvalReportRow &row : m_doc.rows) {
            // The titles row is remembered before the page-break check. When it opens a page
            // itself, startPage(true) keeps it from being printed twice. m_titles points into
            // m_doc.rows, which outlives run.
            if (row.kind == Kind::Titles)
                m_titles = &row;
            // With m_y at 276, 276 + 5 = 281 is past 279, so the row goes to a new page.
            if (row.newPage || m_y + kRow > m_bottom)
                startPage(row.kind == Kind::Titles);
            printRow(row);
        }
        // Fitting runs over the finished model, so it sees every item of every page.
        vetra::report::fitTexts(m_model);
        return m_model;
    }

private:
    void text(double x, double y, double w, const QString &value, double points = 8, bool bold = false,
              Qt::Alignment align = Qt::AlignLeft)
    {
        PageItem item;
        item.kind = PageItem::Kind::Text;
        item.rect = QRectF(x, y, w, kRow);
        item.text = value;
        item.font = fontOf(points, bold);
        // Texts always hang from the top of their row box.
        item.alignment = align | Qt::AlignTop;
        m_model.addItem(m_page, item);
    }
    void rule(double y)
    {
        PageItem item;
        item.kind = PageItem::Kind::Line;
        item.line = QLineF(kMargin, y, kMargin + m_width, y);
        item.penWidth = 0.2;
        m_model.addItem(m_page, item);
    }

    void startPage(bool titlesFollow = false)
    {
        m_page = m_model.addPage();
        ++m_pageNumber;
        double y = kMargin;
        const double side = 45;
        text(kMargin, y, side, m_printed.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        text(kMargin + side, y, m_width - 2 * side, QStringLiteral("Vetra - Zelmora"), 10, true, Qt::AlignHCenter);
        text(kMargin + m_width - side, y, side, QStringLiteral("KIRVANTE"), 10, true, Qt::AlignRight);
        y += kRow;
        text(kMargin, y, side, m_doc.code);
        text(kMargin + side, y, m_width - 2 * side, m_doc.title, 11, true, Qt::AlignHCenter);
        y += kRow + 1;
        if (!m_doc.campaignLabel.isEmpty() || !m_doc.periodLabel.isEmpty()) {
            text(kMargin, y, m_width / 2, m_doc.campaignLabel);
            text(kMargin + m_width / 2, y, m_width / 2, m_doc.periodLabel, 8, false, Qt::AlignRight);
            y += kRow;
        }
        for (const QString &line : m_doc.headerLines) {
            text(kMargin, y, m_width, line, 8, true);
            y += kRow;
        }
        rule(y + 0.5);
        m_y = y + 2;
        // The footer sits 2 mm under m_bottom, inside the band kept by kFooter.
        text(kMargin, m_bottom + 2, m_width, m_doc.pageFooter + QLatin1Char(' ') + QString::number(m_pageNumber), 8,
             false, Qt::AlignRight);
        // The titles are printed again only when the document asks for repeated titles and the
        // next row is not a titles row itself.
        if (m_titles && !titlesFollow && (m_doc.repeatTitles || m_pageNumber == 1))
            printRow(*m_titles);
    }

    void printRow(const LarvalReportRow &row)
    {
        // Titles and every other kind of row except Detail print in bold.
        const bool bold = row.kind != Kind::Detail;
        double x = kMargin;
        for (const LarvalReportCell &cell : row.cells) {
            // An empty cell still moves x on by its width, so the later cells keep their columns.
            if (!cell.text.isEmpty())
                text(x, m_y, cell.width, cell.text, 8, bold, cell.alignment);
            x += cell.width;
        }
        m_y += kRow;
        if (row.kind == Kind::Titles)
            rule(m_y - 0.3);
    }

    const LarvalReportDocument &m_doc;
    QDateTime m_printed;
    PageModel m_model;
    const LarvalReportRow *m_titles = nullptr;
    double m_width = 0;
    double m_bottom = 0;
    double m_y = 0;
    // Stays -1 until the first addPage.
    int m_page = -1;
    int m_pageNumber = 0;
};

} // namespace

PageModel layoutLarvalReport(const LarvalReportDocument &doc, const QDateTime &printed)
{
    return Pages(doc, printed).run();
}

} // namespace vetra::larval
