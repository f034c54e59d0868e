#include "platform/ui/TabOrder.h"

#include "platform/ui/DbGrid.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QStyleHints>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace vetra::ui {

// File-local helpers under a name of their own: the folder's sources are compiled in groups.
namespace {
namespace tab_order {

const char *const declarationName = "vetraTabOrder";

// A declared sequence, held by its first widget so that it goes where that widget goes.
class Declaration : public QObject
{
public:
    Declaration(QWidget *holder, const QList<QWidget *> &sequence)
        : QObject(holder)
        , serial(++s_serial)
    {
        setObjectName(QLatin1String(declarationName));
        for (QWidget *w : sequence) {
            if (w)
                widgets << QPointer<QWidget>(w);
        }
    }

    QList<QPointer<QWidget>> widgets;
    int serial;

private:
    static inline int s_serial = 0;
};

// Chains the window again once its controls moved: when its layout was redone (a control shown
// or hidden) and the first time each page of a stack shows (a page behind another has no
// geometry of its own before that).
class Rechain : public QObject
{
public:
    explicit Rechain(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        window->installEventFilter(this);
    }

    static Rechain *of(QWidget *window)
    {
        for (QObject *child : window->children()) {
            if (auto *rechain = dynamic_cast<Rechain *>(child))
                return rechain;
        }
        return new Rechain(window);
    }

    void watchPage(QWidget *page)
    {
        if (m_pages.contains(page))
            return;
        m_pages.insert(page);
        page->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window) {
            // The layout does its work after the filters: chain once it is done.
            if (event->type() == QEvent::LayoutRequest && !m_pending) {
                m_pending = true;
                QMetaObject::invokeMethod(this, [this] {
                    m_pending = false;
                    applyTabOrder(m_window);
                }, Qt::QueuedConnection);
            }
        } else if (event->type() == QEvent::Show && !event->spontaneous()) {
            watched->removeEventFilter(this);
            applyTabOrder(m_window);
        }
        return false;
    }

private:
    QWidget *m_window;
    QSet<QObject *> m_pages;
    bool m_pending = false;
};

// The proxy a widget hands its focus to from inside it (a tab widget's bar) takes no focus while
// it is hidden: Qt's own walk (the one the window's activation runs when nothing there has the
// focus) counts the widget as a stop while it shows and would put the focus on the hidden proxy.
// Its own policy comes back when it shows.
class HiddenProxy : public QObject
{
public:
    static void watch(QWidget *proxy)
    {
        for (QObject *child : proxy->children()) {
            if (dynamic_cast<HiddenProxy *>(child))
                return;
        }
        auto *watcher = new HiddenProxy(proxy);
        proxy->installEventFilter(watcher);
        watcher->follow();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::HideToParent || event->type() == QEvent::ShowToParent)
            follow();
        return false;
    }

private:
    explicit HiddenProxy(QWidget *proxy)
        : QObject(proxy)
        , m_proxy(proxy)
    {
    }

    void follow()
    {
        if (m_proxy->isHidden() && !m_shownPolicy) {
            m_shownPolicy = m_proxy->focusPolicy();
            m_proxy->setFocusPolicy(Qt::NoFocus);
        } else if (!m_proxy->isHidden() && m_shownPolicy) {
            m_proxy->setFocusPolicy(*m_shownPolicy);
            m_shownPolicy.reset();
            // A stop again: chained in its place.
            if (QWidget *window = m_proxy->window(); window->isVisible())
                applyTabOrder(window);
        }
    }

    QWidget *m_proxy;
    std::optional<Qt::FocusPolicy> m_shownPolicy;
};

// A table that walks its cells with Tab lets the focus go on from its last cell (Shift+Tab from
// its first), where Qt's table would go round its cells again and keep the keyboard.
class GridEnd : public QObject
{
public:
    static void watch(QTableView *table)
    {
        // The data-aware grid lets Tab go by itself.
        if (qobject_cast<DbGrid *>(table))
            return;
        for (QObject *child : table->children()) {
            if (dynamic_cast<GridEnd *>(child))
                return;
        }
        table->installEventFilter(new GridEnd(table));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        const bool backtab =
            key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && key->modifiers() & Qt::ShiftModifier);
        if (key->key() != Qt::Key_Tab && !backtab)
            return false;
        auto *table = static_cast<QTableView *>(watched);
        if (!table->tabKeyNavigation() || !tableTabEnds(table, !backtab))
            return false;
        focusNextTabStop(table->window(), !backtab);
        return true;
    }

private:
    using QObject::QObject;
};

// Whether Tab stops on widget in window now: it takes the focus by Tab itself (no proxy), and is
// enabled, shown and of some size.
bool takesTabNow(const QWidget *widget, const QWidget *window)
{
    const Qt::FocusPolicy byTab =
        QGuiApplication::styleHints()->tabFocusBehavior() == Qt::TabFocusAllControls ? Qt::TabFocus : Qt::StrongFocus;
    return widget != window && widget->window() == window && !widget->focusProxy()
        && (widget->focusPolicy() & byTab) == byTab && widget->isEnabled() && widget->isVisibleTo(window)
        && !widget->size().isEmpty();
}

bool isTabStop(const QWidget *w)
{
    if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
        return false;
    // An item view's editors live and die with their cell.
    for (const QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        if (qobject_cast<const QAbstractItemView *>(p))
            return false;
    }
    return true;
}

bool isBlock(const QWidget *w)
{
    return qobject_cast<const QGroupBox *>(w) || w->metaObject() == &QFrame::staticMetaObject
        || qobject_cast<const QStackedWidget *>(w) || qobject_cast<const QToolBar *>(w)
        || qobject_cast<const QStackedWidget *>(w->parentWidget());
}

struct Item
{
    QWidget *widget;
    QRect rect; // in the block's coordinates
    bool block;
};

// The Tab stops and blocks that stand directly in block, looking through plain containers.
void gather(QWidget *container, QWidget *block, QList<Item> &items)
{
    for (QObject *child : container->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w || w->isWindow())
            continue;
        const QRect rect(w->mapTo(block, QPoint(0, 0)), w->size());
        if (isBlock(w))
            items.append({w, rect, true});
        else if (isTabStop(w))
            items.append({w, rect, false});
        else
            gather(w, block, items);
    }
}

void readingOrder(QWidget *block, int rowTolerance, QList<QWidget *> &out)
{
    if (isTabStop(block))
        out << block; // a checkable group box before its contents
    QList<Item> items;
    gather(block, block, items);
    if (auto *stack = qobject_cast<QStackedWidget *>(block)) {
        std::stable_sort(items.begin(), items.end(),
                         [stack](const Item &a, const Item &b) { return stack->indexOf(a.widget) < stack->indexOf(b.widget); });
    } else {
        // A hidden control has no place of its own yet: it waits at the end until it shows.
        const auto hidden =
            std::stable_partition(items.begin(), items.end(), [](const Item &i) { return !i.widget->isHidden(); });
        std::stable_sort(items.begin(), hidden, [](const Item &a, const Item &b) { return a.rect.top() < b.rect.top(); });
        for (auto row = items.begin(); row != hidden;) {
            const int top = row->rect.top();
            const auto end = std::find_if(row, hidden, [&](const Item &i) { return i.rect.top() > top + rowTolerance; });
            std::stable_sort(row, end, [](const Item &a, const Item &b) { return a.rect.left() < b.rect.left(); });
            row = end;
        }
    }
    for (const Item &item : std::as_const(items)) {
        if (item.block)
            readingOrder(item.widget, rowTolerance, out);
        else
            out << item.widget;
    }
}

// The Tab stops a declared widget stands for: itself, or those inside it, in order.
QList<QWidget *> standsFor(QWidget *declared, const QList<QWidget *> &order)
{
    if (isTabStop(declared))
        return {declared};
    if (QWidget *proxy = declared->focusProxy(); proxy && isTabStop(proxy))
        return {proxy};
    QList<QWidget *> inside;
    for (QWidget *w : order) {
        if (declared->isAncestorOf(w))
            inside << w;
    }
    return inside;
}

// The layout that holds widget as one of its items, looking through nested layouts.
QLayout *holdingLayout(QLayout *layout, const QWidget *widget)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == widget)
            return layout;
        if (QLayout *inner = item->layout()) {
            if (QLayout *found = holdingLayout(inner, widget))
                return found;
        }
    }
    return nullptr;
}

// Whether w, laid out as one item, is a field: a Tab stop other than a push button, or a plain
// container of one (a composite field). A group box or frame is a block of its own, not a field.
bool isField(QWidget *w)
{
    if (qobject_cast<const QPushButton *>(w))
        return false;
    if (isTabStop(w))
        return true;
    if (QWidget *proxy = w->focusProxy(); proxy && isTabStop(proxy))
        return true;
    if (isBlock(w))
        return false;
    for (QWidget *inner : w->findChildren<QWidget *>()) {
        if (!qobject_cast<const QPushButton *>(inner) && isTabStop(inner))
            return true;
    }
    return false;
}

// A push button laid out in the same line as fields belongs to them (a look-up, a search of the
// filters): it keeps its place. A button of a row or column of buttons is one of the window's
// commands.
bool laidOutAmongFields(const QWidget *button)
{
    QWidget *parent = button->parentWidget();
    QLayout *layout = parent && parent->layout() ? holdingLayout(parent->layout(), button) : nullptr;
    if (!layout)
        return false;
    for (int i = 0; i < layout->count(); ++i) {
        QWidget *w = layout->itemAt(i)->widget();
        if (w && w != button && !w->isHidden() && isField(w))
            return true;
    }
    return false;
}

QList<Declaration *> declarations(QObject *root, Qt::FindChildOptions options)
{
    QList<Declaration *> found;
    for (QObject *o : root->findChildren<QObject *>(QLatin1String(declarationName), options)) {
        if (auto *d = dynamic_cast<Declaration *>(o))
            found << d;
    }
    return found;
}

} // namespace tab_order
} // namespace

void declareTabOrder(const QList<QWidget *> &widgets)
{
    const auto first = std::find_if(widgets.cbegin(), widgets.cend(), [](QWidget *w) { return w != nullptr; });
    if (first == widgets.cend())
        return;
    QWidget *holder = *first;
    // A widget holds one declaration: declaring again from it replaces the former one.
    qDeleteAll(tab_order::declarations(holder, Qt::FindDirectChildrenOnly));
    new tab_order::Declaration(holder, widgets);
    if (QWidget *window = holder->window(); window != holder && window->isVisible())
        applyTabOrder(window);
}

QList<QList<QWidget *>> declaredTabOrders(QWidget *window)
{
    QList<tab_order::Declaration *> found = tab_order::declarations(window, Qt::FindChildrenRecursively);
    std::sort(found.begin(), found.end(),
              [](const tab_order::Declaration *a, const tab_order::Declaration *b) { return a->serial < b->serial; });
    QList<QList<QWidget *>> declared;
    for (const tab_order::Declaration *d : std::as_const(found)) {
        if (d->parent() && static_cast<QWidget *>(d->parent())->window() != window)
            continue;
        QList<QWidget *> widgets;
        for (const QPointer<QWidget> &w : d->widgets) {
            if (w && w->window() == window)
                widgets << w.data();
        }
        declared << widgets;
    }
    return declared;
}

bool focusNextTabStop(QWidget *window, bool next)
{
    // Qt's own walk counts a widget with a proxy where the widget stands and lands on the proxy
    // even when that is hidden, where the focus then does not go: Tab would stay put. This walk
    // follows the chain as applyTabOrder made it and stops only on a control that can be seen.
    QWidget *from = window->focusWidget();
    if (!from || from->window() != window)
        from = window;
    // The chain is a ring through the window; the bound only guards against a broken one.
    qsizetype left = window->findChildren<QWidget *>().size() + 1;
    for (QWidget *w = next ? from->nextInFocusChain() : from->previousInFocusChain(); w != from && left-- > 0;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (tab_order::takesTabNow(w, window)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

bool tableTabEnds(QTableView *table, bool next)
{
    // Qt's next cell wraps round (or stays) at the end: the walk is over when it does not go on.
    struct Cursor : QTableView
    {
        static QModelIndex step(QTableView *table, bool next)
        {
            return (table->*(&Cursor::moveCursor))(next ? MoveNext : MovePrevious, Qt::NoModifier);
        }
    };
    const QModelIndex current = table->currentIndex();
    if (!current.isValid())
        return true;
    const QModelIndex to = Cursor::step(table, next);
    if (!to.isValid())
        return true;
    const auto place = [table](const QModelIndex &i) {
        return std::pair(table->verticalHeader()->visualIndex(i.row()),
                         table->horizontalHeader()->visualIndex(i.column()));
    };
    return next ? !(place(current) < place(to)) : !(place(to) < place(current));
}

bool isTabButton(const QWidget *widget)
{
    if (qobject_cast<const QPushButton *>(widget))
        return !tab_order::laidOutAmongFields(widget);
    if (!qobject_cast<const QToolButton *>(widget))
        return false;
    for (const QWidget *p = widget->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        if (qobject_cast<const QToolBar *>(p))
            return true;
    }
    return false;
}

QList<QWidget *> tabOrder(QWidget *window)
{
    QList<QWidget *> order;
    tab_order::readingOrder(window, QFontMetrics(window->font()).height() / 2, order);
    order.removeAll(window);
    std::stable_partition(order.begin(), order.end(), [](const QWidget *w) { return !isTabButton(w); });

    for (const QList<QWidget *> &declared : declaredTabOrders(window)) {
        QList<QWidget *> sequence;
        for (QWidget *w : declared) {
            for (QWidget *stop : tab_order::standsFor(w, order)) {
                if (!sequence.contains(stop))
                    sequence << stop;
            }
        }
        sequence.removeIf([&order](QWidget *stop) { return !order.contains(stop); });
        if (sequence.isEmpty())
            continue;
        qsizetype at = order.size();
        for (QWidget *stop : std::as_const(sequence))
            at = std::min(at, order.indexOf(stop));
        // The sequence goes, whole, where its earliest member stood (nothing before it moves).
        order.removeIf([&sequence](QWidget *w) { return sequence.contains(w); });
        for (qsizetype i = 0; i < sequence.size(); ++i)
            order.insert(at + i, sequence.at(i));
    }
    return order;
}

void applyTabOrder(QWidget *window)
{
    // Tab would still stop on a widget that hands its focus to a proxy (a tab widget to its bar, a
    // spin box's edit to the box), wherever that widget stands in the chain, and land on the
    // proxy out of its place: such a widget keeps the mouse's focus only.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        QWidget *proxy = w->focusProxy();
        while (proxy && proxy->focusProxy())
            proxy = proxy->focusProxy();
        if (proxy && w->isAncestorOf(proxy))
            tab_order::HiddenProxy::watch(proxy);
        if (proxy && (w->focusPolicy() & Qt::TabFocus) && tab_order::isTabStop(proxy)) {
            // A focus policy set on a widget passes on to its proxy: not this one.
            QWidget *own = w->focusProxy();
            w->setFocusProxy(nullptr);
            w->setFocusPolicy(w->focusPolicy() & Qt::ClickFocus ? Qt::ClickFocus : Qt::NoFocus);
            w->setFocusProxy(own);
        }
    }
    // A memo is one stop like any field: Tab leaves it (typing a tab character would trap the
    // keyboard user in it). A table walking its cells leaves from its last one.
    for (QTableView *table : window->findChildren<QTableView *>())
        tab_order::GridEnd::watch(table);
    for (QPlainTextEdit *memo : window->findChildren<QPlainTextEdit *>())
        memo->setTabChangesFocus(true);
    for (QTextEdit *memo : window->findChildren<QTextEdit *>())
        memo->setTabChangesFocus(true);
    const QList<QWidget *> order = tabOrder(window);
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));

    tab_order::Rechain *rechain = tab_order::Rechain::of(window);
    for (QStackedWidget *stack : window->findChildren<QStackedWidget *>()) {
        if (stack->window() != window)
            continue;
        for (int i = 0; i < stack->count(); ++i) {
            if (QWidget *page = stack->widget(i); !page->isVisible())
                rechain->watchPage(page);
        }
    }
}

} // namespace vetra::ui
