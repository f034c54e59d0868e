#pragma once
// A laid-out report: its pages with every item at its final place, ready to paint or inspect.

#include "platform/report/PageItem.h"

#include <QList>
#include <QPageLayout>

namespace vetra::report {

class PageModel
{
public:
    PageModel() = default;
    PageModel(const QPageLayout &layout, const QString &title);

    const QPageLayout &pageLayout() const { return m_layout; }
    // Paper size in mm, orientation applied.
    QSizeF pageSizeMm() const;
    const QString &title() const { return m_title; }

    int pageCount() const { return int(m_pages.size()); }
    const QList<PageItem> &items(int page) const { return m_pages.at(page); }

    // The texts of a page in reading order: items whose tops are within a
    // millimetre form one line, left to right, separated by a space.
    QString pageText(int page) const;

    int addPage();
    // Returns the item's index on its page.
    int addItem(int page, const PageItem &item);
    PageItem &item(int page, int index) { return m_pages[page][index]; }

private:
    QPageLayout m_layout;
    QString m_title;
    QList<QList<PageItem>> m_pages;
};

// The width in mm of the widest line of text in font, measured as the layout measures every
// text it places (at print resolution): what a page item's text takes of its rectangle.
double printedWidthMm(const QString &text, const QFont &font);

} // namespace vetra::report
