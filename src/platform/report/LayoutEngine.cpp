/*
 * Lays a report out on pages. run walks the data rows once, placing group headers, the detail band
 * (in one or more columns), sub-details and group footers, then the summary. It moves a y cursor
 * down in mm and opens a new page when a band would pass the limit above the page footer.
 * findGroups first records, for each group level and row, the first and last rows of the group
 * that holds that row; those ranges serve as aggregate scopes and decide when headers and footers
 * print. layBand turns a band into PageItems and a height without placing them, so callers can
 * measure before put adds them to the model. Page numbers are written as items are placed, but
 * page counts wait until the last page exists.
 */
#include "platform/report/LayoutEngine.h"

#include "platform/report/TextFit.h"
#include "platform/report/TextMeasure.h"

#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace vetra::report {

namespace {

// Tolerance on height comparisons, so a band that ends exactly at the limit after summing mm
// values is not pushed to the next page.
constexpr double kEpsilon = 1e-6;

// How many characters of text the first line of width takes: up to a word boundary, or anywhere
// in a word longer than the line. A word broken anywhere is broken after its last hyphen or slash
// on the line instead, where it has one: a code such as a batch number "LOTE-2026/ABC-0123456789"
// keeps its parts whole (the usual rules keep a hyphen with the digits after it).
qsizetype firstLine(const QString &text, const QFont &font, double widthMm)
{
    QTextLayout layout(text, font, &measureDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(widthMm * pixelsPerMm());
    // qMax(1, …) makes every line take at least one character, so the loop in breakLines always
    // makes progress.
    qsizetype taken = qMax(1, line.textLength());
    layout.endLayout();
    // Moves the break only when it falls between two letters or digits. Example:
    // "LOTE-2026/ABC-0123456789" broken after "LOTE-2026/AB" (12 characters) scans back to the '/'
    // and returns 10, so the line is "LOTE-2026/". The scan stops at any other non-alphanumeric
    // character and never returns 0.
    if (taken < text.size() && text.at(taken - 1).isLetterOrNumber() && text.at(taken).isLetterOrNumber()) {
        for (qsizetype at = taken - 1; at > 0; --at) {
            if (text.at(at - 1) == QLatin1Char('-') || text.at(at - 1) == QLatin1Char('/'))
                return at;
            if (!text.at(at - 1).isLetterOrNumber())
                break;
        }
    }
    return taken;
}

QStringList breakLines(const QString &text, const QFont &font, double widthMm, bool wrap)
{
    // Each '\n' starts a paragraph. Without wrap the paragraphs are returned as they are, however
    // wide.
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    if (!wrap)
        return paragraphs;
    QStringList lines;
    for (const QString &paragraph : paragraphs) {
        if (paragraph.isEmpty()) {
            // An empty paragraph stays as an empty line, so consecutive newlines keep their
            // vertical space.
            lines.append(QString());
            continue;
        }
        for (QString rest = paragraph; !rest.isEmpty();) {
            const qsizetype taken = firstLine(rest, font, widthMm);
            QString part = rest.left(taken);
            // Spaces where the line breaks are chopped, so they take no width on the printed line.
            while (part.endsWith(QLatin1Char(' ')))
                part.chop(1);
            lines.append(part);
            rest = rest.mid(taken);
        }
    }
    return lines;
}

// Tells integer types apart from all others, so that a Sum over integers alone comes back as a
// whole number.
bool isIntegral(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// Items whose text depends on the page they end up on.
bool needsPage(const ReportItem &item)
{
    return item.kind == ItemKind::System
        && (item.system == SystemData::PageNumber || item.system == SystemData::PageCount
            || item.system == SystemData::PageNumberOfCount);
}

} // namespace

// m_when is fixed once, so every date and time item on every page shows the same moment.
LayoutEngine::LayoutEngine(const Report &report, const DataSource &data)
    : m_report(report)
    , m_data(data)
    , m_rows(data.rowCount())
    , m_when(report.printDateTime().isValid() ? report.printDateTime() : QDateTime::currentDateTime())
{
}

PageModel LayoutEngine::run()
{
    const QPageLayout layout = m_report.pageLayout();
    m_model = PageModel(layout, m_report.title());
    m_content = m_report.contentSize();
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    m_origin = QPointF(margins.left(), margins.top());
    const int columns = m_report.detailColumns();
    // Width of one detail column: the content width minus the gaps between columns, shared out.
    // Example: 190 mm with 3 columns and a 5 mm gap gives (190 − 10) / 3 = 60 mm.
    m_cellWidth = (m_content.width() - m_report.columnGap() * (columns - 1)) / columns;
    findGroups();

    const auto &groups = m_report.groups();
    const int levels = int(groups.size());
    startPage();
    for (int row = 0; row < m_rows; ++row) {
        m_row = row;
        // When a group starts, every group inside it starts too; one new page serves them all.
        int first = 0;
        // first is the outermost level whose group starts at this row. findGroups restarts every
        // inner level when an outer one changes, so all levels from first on start here too.
        while (first < levels && m_groupStart[first][row] != row)
            ++first;
        if (first < levels) {
            // Ends a partly filled line of detail columns, so the headers go below it.
            closeLine();
            const bool force = std::any_of(groups.begin() + first, groups.end(),
                                           [](const Group &g) { return g.forcesNewPage(); });
            // Only levels starting here can force a page. row > 0 and m_pageHasBody keep this from
            // opening an empty page.
            if (force && row > 0 && m_pageHasBody)
                newPage();
            // Moves to a new page unless the headers fit together with the first detail row and
            // any kept footers.
            keepHeadersWithRow(first, row);
            for (int g = first; g < levels; ++g)
                place(groups[g].header(), groupScope(g, row));
        }
        placeDetail(row);
        for (const SubDetail &sub : m_report.subDetails())
            placeSubDetail(sub, row);
        // Footers print from the innermost level out, but only for levels that end at this row.
        for (int g = levels - 1; g >= 0; --g) {
            if (m_groupEnd[g][row] == row)
                place(groups[g].footer(), groupScope(g, row));
        }
    }
    closeLine();
    // A page break during the summary makes startPage use this row. With no rows m_row is 0 and
    // m_rows is 0, so startPage uses no current row.
    m_row = qMax(0, m_rows - 1);
    // With no rows allRows(-1) has row -1 and last -1, so aggregates cover nothing.
    place(m_report.summary(), allRows(m_rows - 1));
    finishPage();

    const int total = m_model.pageCount();
    for (const PendingCount &p : m_pendingCounts) {
        const QString value = p.item->system == SystemData::PageCount
            ? QString::number(total)
            : QStringLiteral("%1 de %2").arg(p.page + 1).arg(total);
        m_model.item(p.page, p.index).text = p.item->text + value;
    }
    // Runs only after every text, page counts included, is final.
    fitTexts(m_model);
    return std::move(m_model);
}

void LayoutEngine::findGroups()
{
    const auto &groups = m_report.groups();
    const int levels = int(groups.size());
    m_groupStart.assign(levels, std::vector<int>(m_rows));
    m_groupEnd.assign(levels, std::vector<int>(m_rows));
    std::vector<QVariant> previous(levels);
    for (int row = 0; row < m_rows; ++row) {
        // Once a level differs, changed stays true for every inner level, so those levels restart
        // even when their own key is unchanged. Example: keys (A,1) then (B,1) start both levels
        // at row 1.
        bool changed = row == 0; // a change in an outer group breaks every inner one
        for (int g = 0; g < levels; ++g) {
            const QVariant key = groups[g].key(m_data, row);
            // previous begins with invalid QVariants, but row 0 is already marked as changed.
            changed = changed || key != previous[g];
            previous[g] = key;
            m_groupStart[g][row] = changed ? row : m_groupStart[g][row - 1];
        }
    }
    for (int g = 0; g < levels; ++g) {
        for (int row = m_rows - 1; row >= 0; --row) {
            // A row ends its group when it is the final row or the next row starts a new group at
            // this level. Scanning upward copies that end to every earlier row of the group.
            const bool last = row == m_rows - 1 || m_groupStart[g][row + 1] == row + 1;
            m_groupEnd[g][row] = last ? row : m_groupEnd[g][row + 1];
        }
    }
}

LayoutEngine::Scope LayoutEngine::groupScope(int level, int row) const
{
    // The scope is the source, the current row, and the first and last rows of the group.
    return {&m_data, row, m_groupStart[level][row], m_groupEnd[level][row]};
}

LayoutEngine::Scope LayoutEngine::allRows(int row) const
{
    // A row outside the data gives -1 (no current row); Field items then format an invalid value.
    // With no rows last is -1, so aggregates loop over nothing.
    return {&m_data, row >= 0 && row < m_rows ? row : -1, 0, m_rows - 1};
}

// The range of the innermost group that holds the row, or all rows when there are no groups or no
// such row.
LayoutEngine::Scope LayoutEngine::innerScope(int row) const
{
    const int levels = int(m_report.groups().size());
    if (levels == 0 || row < 0 || row >= m_rows)
        return allRows(row);
    return groupScope(levels - 1, row);
}

QVariant LayoutEngine::aggregate(const ReportItem &item, const Scope &bandScope) const
{
    // A report-wide aggregate ignores the band's scope and covers all rows.
    const Scope scope = item.scope == AggregateScope::Report ? allRows(-1) : bandScope;
    // With neither a field nor a valueFn each row is counted, and a Sum stays 0.
    const bool perValue = item.valueFn || !item.field.isEmpty();
    qlonglong count = 0;
    double sum = 0;
    bool integral = true;
    for (int row = scope.first; scope.source && row <= scope.last; ++row) {
        if (!perValue) {
            ++count;
            continue;
        }
        const QVariant v = item.valueFn ? item.valueFn(*scope.source, row) : scope.source->value(row, item.field);
        // Invalid and null values are neither counted nor summed.
        if (!v.isValid() || v.isNull())
            continue;
        ++count;
        if (item.aggregate == Aggregate::Sum) {
            bool ok = false;
            // A value that does not convert to a number is still counted but not summed.
            const double d = v.toDouble(&ok);
            if (ok) {
                sum += d;
                integral = integral && isIntegral(v);
            }
        }
    }
    if (item.aggregate == Aggregate::Count)
        return count;
    // Any aggregate other than Count returns the sum: a qlonglong when every summed value was an
    // integer type, otherwise a double. Example: 2 and 3 give 5 as qlonglong; 2 and 2.5 give 4.5.
    return integral ? QVariant(qlonglong(std::llround(sum))) : QVariant(sum);
}

QString LayoutEngine::itemText(const ReportItem &item, const Scope &scope) const
{
    switch (item.kind) {
    case ItemKind::Field: {
        QVariant v;
        // A Field with no current row formats an invalid QVariant.
        if (scope.source && scope.row >= 0)
            v = item.valueFn ? item.valueFn(*scope.source, scope.row) : scope.source->value(scope.row, item.field);
        return item.text + item.format.apply(v);
    }
    case ItemKind::Aggregate:
        return item.text + item.format.apply(aggregate(item, scope));
    case ItemKind::System:
        switch (item.system) {
        case SystemData::Date:
            return item.text + m_when.toString(QStringLiteral("dd/MM/yyyy"));
        case SystemData::Time:
            return item.text + m_when.toString(QStringLiteral("HH:mm:ss"));
        case SystemData::DateTime:
            return item.text + m_when.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        default:
            // Page number and count are filled in by put and by run.
            return item.text; // page data: filled in when placed
        }
    default:
        return item.text;
    }
}

LayoutEngine::Laid LayoutEngine::layBand(const Band &band, const Scope &scope) const
{
    Laid laid;
    laid.height = band.height();
    if (laid.height <= 0) { // a band given items but no height keeps them from the next band
        for (const ReportItem &item : band.items())
            laid.height = qMax(laid.height, item.rect.bottom());
    }
    for (const ReportItem &item : band.items()) {
        PageItem out;
        out.rect = item.rect;
        switch (item.kind) {
        case ItemKind::Line:
            out.kind = PageItem::Kind::Line;
            out.line = item.line;
            out.penWidth = item.penWidth;
            break;
        case ItemKind::Box:
            out.kind = PageItem::Kind::Box;
            out.penWidth = item.penWidth;
            out.fill = item.fill;
            break;
        case ItemKind::Image:
            out.kind = PageItem::Kind::Image;
            out.image = item.image;
            // Scales the image to fit inside the rectangle and centers it there. Example: a
            // 400×200 image in a 50×50 mm rectangle becomes 50×25 mm, starting 12.5 mm from the
            // top.
            if (item.aspectMode == Qt::KeepAspectRatio && !item.image.isNull()) {
                const QSizeF size = QSizeF(item.image.size()).scaled(item.rect.size(), Qt::KeepAspectRatio);
                out.rect = QRectF(item.rect.center() - QPointF(size.width(), size.height()) / 2, size);
            }
            break;
        default: {
            out.kind = PageItem::Kind::Text;
            out.font = item.font();
            out.alignment = item.alignment;
            QStringList lines = breakLines(itemText(item, scope), out.font, item.rect.width(), item.wordWrap);
            const double lineHeight = lineHeightMm(out.font);
            if (item.autoStretch) {
                // The rectangle grows to hold every line, and the band grows down to the item's
                // bottom, so later bands start lower.
                out.rect.setHeight(qMax(item.rect.height(), lines.size() * lineHeight));
                laid.height = qMax(laid.height, out.rect.bottom());
            } else {
                // Lines below the item's rectangle are not printed; one line always is.
                const int fit = qMax(1, int(item.rect.height() / lineHeight + 0.01));
                if (lines.size() > fit)
                    lines = lines.mid(0, fit);
            }
            out.text = lines.join(QLatin1Char('\n'));
            if (needsPage(item))
                laid.pageData.append({int(laid.items.size()), &item});
            break;
        }
        }
        laid.items.append(out);
    }
    return laid;
}

void LayoutEngine::put(const Laid &laid, double x, double y)
{
    // Item rectangles are relative to the band, so they are shifted by the page margins plus the
    // band's position.
    const QPointF offset = m_origin + QPointF(x, y);
    QList<int> indexes;
    for (PageItem item : laid.items) {
        item.rect.translate(offset);
        item.line.translate(offset);
        indexes.append(m_model.addItem(m_page, item));
    }
    for (const auto &[at, item] : laid.pageData) {
        // The page number is known now; page counts are deferred until run has made every page.
        if (item->system == SystemData::PageNumber)
            m_model.item(m_page, indexes.at(at)).text = item->text + QString::number(m_page + 1);
        else
            m_pendingCounts.push_back({m_page, indexes.at(at), item});
    }
}

void LayoutEngine::place(const Band &band, const Scope &scope)
{
    if (band.isEmpty())
        return;
    closeLine();
    const Laid laid = layBand(band, scope);
    // A band that does not fit moves to a new page only when this page already has body. On an
    // empty page it is put anyway, so an oversized band cannot keep opening new pages.
    if (m_y + laid.height > m_limit + kEpsilon && m_pageHasBody)
        newPage();
    put(laid, 0, m_y);
    m_y += laid.height;
    m_pageHasBody = true;
}

double LayoutEngine::keptFooterHeight(int row) const
{
    const auto &groups = m_report.groups();
    double footers = 0;
    double kept = 0;
    // Footers print innermost first; an outer group can only end where the inner ones do.
    for (int g = int(groups.size()) - 1; g >= 0 && m_groupEnd[g][row] == row; --g) {
        if (!groups[g].footer().isEmpty())
            footers += layBand(groups[g].footer(), groupScope(g, row)).height;
        if (groups[g].keepsFooter())
            kept = footers;
    }
    return kept;
}

void LayoutEngine::keepHeadersWithRow(int first, int row)
{
    const auto &groups = m_report.groups();
    double needed = 0;
    for (int g = first; g < int(groups.size()); ++g) {
        if (!groups[g].header().isEmpty())
            needed += layBand(groups[g].header(), groupScope(g, row)).height;
    }
    const Band &detail = m_report.detail();
    if (!detail.isEmpty())
        needed += layBand(detail, innerScope(row)).height + keptFooterHeight(row);
    if (m_y + needed > m_limit + kEpsilon && m_pageHasBody)
        newPage();
}

void LayoutEngine::placeDetail(int row)
{
    const Band &detail = m_report.detail();
    if (detail.isEmpty())
        return;
    const Laid laid = layBand(detail, innerScope(row));
    const double kept = keptFooterHeight(row);
    // The first column starts a new line, so the page check is made here.
    if (m_column == 0) {
        if (m_y + laid.height + kept > m_limit + kEpsilon && m_pageHasBody)
            newPage();
        m_lineTop = m_y;
        m_lineHeight = 0;
    } else if (m_lineTop + qMax(m_lineHeight, laid.height) + kept > m_limit + kEpsilon) {
        closeLine();
        newPage();
        m_lineTop = m_y;
        m_lineHeight = 0;
    }
    put(laid, m_column * (m_cellWidth + m_report.columnGap()), m_lineTop);
    m_lineHeight = qMax(m_lineHeight, laid.height);
    m_pageHasBody = true;
    // Gives the page footer the scope of the last detail row printed.
    m_lastPrinted = row;
    // Filling the last column closes the line, which moves y below its tallest cell.
    if (++m_column == m_report.detailColumns())
        closeLine();
}

void LayoutEngine::closeLine()
{
    if (m_column == 0)
        return;
    m_y = m_lineTop + m_lineHeight;
    m_column = 0;
}

void LayoutEngine::placeSubDetail(const SubDetail &sub, int row)
{
    const std::shared_ptr<const DataSource> child = sub.rowsFor(m_data, row);
    // A null child source counts as having no rows.
    const int count = child ? child->rowCount() : 0;
    if (count == 0 && !sub.printsIfEmpty())
        return;
    // The header's scope covers all child rows; its current row is the first, or -1 when there are
    // none.
    const Scope all{child.get(), count > 0 ? 0 : -1, 0, count - 1};
    place(sub.header(), all);
    // With no child rows and printsIfEmpty set, the detail prints once with no current row.
    if (count == 0)
        place(sub.detail(), all);
    for (int c = 0; c < count; ++c)
        place(sub.detail(), {child.get(), c, 0, count - 1});
    place(sub.footer(), {child.get(), count - 1, 0, count - 1});
}

void LayoutEngine::startPage()
{
    m_page = m_model.addPage();
    m_y = 0;
    // Body bands stop at this limit, above the page footer.
    m_limit = m_content.height() - m_report.pageFooter().height();
    m_pageHasBody = false;
    // Page headers use the current row's innermost group, or no row once the data is done.
    const Scope scope = innerScope(m_row < m_rows ? m_row : -1);
    auto header = [&](const Band &band, const Scope &s) {
        if (band.isEmpty())
            return;
        const Laid laid = layBand(band, s);
        put(laid, 0, m_y);
        m_y += laid.height;
    };
    header(m_report.pageHeader(), scope);
    if (m_page == 0 && !m_report.titleBand().isEmpty()) {
        header(m_report.titleBand(), allRows(0));
        // The title counts as body, so a band that does not fit under it moves to the next page
        // instead of being squeezed in.
        m_pageHasBody = true;
    }
    header(m_report.columnHeader(), scope);
}

void LayoutEngine::finishPage()
{
    const Band &footer = m_report.pageFooter();
    if (footer.isEmpty())
        return;
    // The page footer sits at the bottom of the content area, whatever y the body reached.
    put(layBand(footer, innerScope(m_lastPrinted)), 0, m_content.height() - footer.height());
}

void LayoutEngine::newPage()
{
    // The current page is finished before the next one starts, so page footers and numbers go to
    // the right page.
    finishPage();
    startPage();
}

} // namespace vetra::report
