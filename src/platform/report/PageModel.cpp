#include "platform/report/PageModel.h"

#include <algorithm>

namespace vetra::report {

PageModel::PageModel(const QPageLayout &layout, const QString &title)
    : m_layout(layout)
    , m_title(title)
{
}

QSizeF PageModel::pageSizeMm() const
{
    return m_layout.fullRect(QPageLayout::Millimeter).size();
}

int PageModel::addPage()
{
    m_pages.append(QList<PageItem>());
    return int(m_pages.size()) - 1;
}

int PageModel::addItem(int page, const PageItem &item)
{
    m_pages[page].append(item);
    return int(m_pages[page].size()) - 1;
}

QList<QStringList> PageModel::pageLines(int page) const
{
    QList<const PageItem *> texts;
    for (const PageItem &item : m_pages.at(page)) {
        if (item.kind == PageItem::Kind::Text && !item.text.isEmpty())
            texts.append(&item);
    }
    std::stable_sort(texts.begin(), texts.end(), [](const PageItem *a, const PageItem *b) {
        return a->rect.top() < b->rect.top();
    });

    constexpr double sameLine = 1.0; // mm
    QList<QStringList> lines;
    for (qsizetype i = 0; i < texts.size();) {
        const double top = texts.at(i)->rect.top();
        qsizetype end = i;
        while (end < texts.size() && texts.at(end)->rect.top() - top < sameLine)
            ++end;
        QList<const PageItem *> line(texts.begin() + i, texts.begin() + end);
        std::stable_sort(line.begin(), line.end(), [](const PageItem *a, const PageItem *b) {
            return a->rect.left() < b->rect.left();
        });
        QStringList parts;
        for (const PageItem *item : line)
            parts.append(item->text);
        lines.append(parts);
        i = end;
    }
    return lines;
}

QString PageModel::pageText(int page) const
{
    QStringList lines;
    for (const QStringList &parts : pageLines(page))
        lines.append(parts.join(QLatin1Char(' ')));
    return lines.join(QLatin1Char('\n'));
}

} // namespace vetra::report
