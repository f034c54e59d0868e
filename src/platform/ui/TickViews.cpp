/*
 * Makes assistive tools see TickTreeView and TickListView as a list with one checkable item per
 * row. The first view constructed installs an accessibility factory once for the whole process;
 * that factory answers only for these two classes, with a TickList. TickList creates a TickItem
 * for a row when it is first asked for it and registers it with QAccessible. It keeps the item
 * with the row's persistent index, and deletes it when the row goes, the model changes, or the
 * list itself is destroyed. A TickItem reads its name, description, state and tick from the model,
 * and its Toggle action writes the tick back through setData.
 */
#include "platform/ui/TickViews.h"

#include "platform/ui/Accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QList>
#include <QPersistentModelIndex>
#include <QPointer>

namespace vetra::ui {

namespace {

// A null view gives a null model.
QAbstractItemModel *modelOf(const QAbstractItemView *view)
{
    return view ? view->model() : nullptr;
}

// An item with no QObject of its own. It stays valid only while the view exists, the row exists,
// and the view still shows the same model; replacing the model makes every older item invalid.
class TickItem : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    TickItem(QAbstractItemView *view, const QModelIndex &index)
        : m_view(view)
        , m_index(index)
    {
    }

    bool isValid() const override { return m_view && m_index.isValid() && m_index.model() == modelOf(m_view); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    // The parent is the view's own interface, which the factory below provides as a TickList.
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_view.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name:
            return m_index.data(Qt::DisplayRole).toString();
        case QAccessible::Description: {
            // The row's other columns, as the detailed view shows them.
            QStringList others;
            const QAbstractItemModel *model = m_index.model();
            // Column 0 is already the Name. For example, column 1 with header "Size" and value
            // "4", and column 2 with an empty header and value "x", give "Size: 4, x".
            for (int c = 1; c < model->columnCount(m_index.parent()); ++c) {
                const QString header = model->headerData(c, Qt::Horizontal).toString();
                const QString value = model->index(m_index.row(), c, m_index.parent()).data().toString();
                others << (header.isEmpty() ? value : header + QStringLiteral(": ") + value);
            }
            return others.join(QStringLiteral(", "));
        }
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // visualRect is in viewport coordinates; its corner is mapped to screen coordinates
        // because assistive tools expect those.
        const QRect r = m_view->visualRect(m_index);
        return QRect(m_view->viewport()->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const Qt::ItemFlags flags = m_index.flags();
        s.checkable = flags.testFlag(Qt::ItemIsUserCheckable);
        // Only Qt::Checked counts as checked, so a partly checked row reports unchecked.
        s.checked = m_index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        s.disabled = !flags.testFlag(Qt::ItemIsEnabled) || !m_view->isEnabled();
        s.invisible = !m_view->isVisible();
        s.selectable = flags.testFlag(Qt::ItemIsSelectable);
        s.selected = m_view->selectionModel() && m_view->selectionModel()->isSelected(m_index);
        s.focusable = true;
        // Only the row is compared, so the item is focused whichever column of that row is
        // current.
        s.focused = holdsFocus(m_view) && m_view->currentIndex().row() == m_index.row();
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        // Rows that cannot be ticked offer no action.
        return state().checkable ? QStringList{toggleAction()} : QStringList{};
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    void doAction(const QString &name) override
    {
        const QAccessible::State s = state();
        // Other action names, rows that cannot be ticked and disabled rows are ignored. A partly
        // checked row counts as unchecked, so toggling it sets Checked.
        if (name != toggleAction() || !s.checkable || s.disabled)
            return;
        const Qt::CheckState next = s.checked ? Qt::Unchecked : Qt::Checked;
        m_view->model()->setData(m_index, int(next), Qt::CheckStateRole);
        // After the model changes, the changed checked state is announced for this item so that
        // tools read it again.
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }

private:
    QPointer<QAbstractItemView> m_view;
    QPersistentModelIndex m_index;
};

// Items are created only when asked for and are then reused, so a tool gets the same interface for
// the same row each time.
class TickList : public QAccessibleWidget
{
public:
    explicit TickList(QAbstractItemView *view)
        : QAccessibleWidget(view, QAccessible::List)
    {
    }

    ~TickList() override
    {
        // The items were registered with QAccessible, so they are deleted through their ids rather
        // than directly.
        for (const Item &item : std::as_const(m_items))
            QAccessible::deleteAccessibleInterface(item.id);
    }

    int childCount() const override
    {
        const QAbstractItemModel *model = modelOf(view());
        // Only the rows directly under the root index count; with no model the list is empty.
        return model ? model->rowCount(view()->rootIndex()) : 0;
    }

    QAccessibleInterface *child(int index) const override
    {
        QAbstractItemModel *model = modelOf(view());
        if (!model || index < 0 || index >= childCount())
            return nullptr;
        // Stale items are dropped first so that a removed row's item is never returned for the
        // index of another row.
        forgetStale();
        const QModelIndex modelIndex = model->index(index, 0, view()->rootIndex());
        for (const Item &item : std::as_const(m_items)) {
            if (item.index == modelIndex)
                return QAccessible::accessibleInterface(item.id);
        }
        auto *item = new TickItem(view(), modelIndex);
        // The registry owns the new item from here on; the destructor and forgetStale delete it by
        // its id.
        m_items.append({QPersistentModelIndex(modelIndex), QAccessible::registerAccessibleInterface(item)});
        return item;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (const Item &item : std::as_const(m_items)) {
            if (QAccessible::accessibleInterface(item.id) == child)
                return item.index.isValid() ? item.index.row() : -1;
        }
        return -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        // The point comes in screen coordinates and indexAt expects viewport coordinates.
        const QPoint local = view()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex at = view()->indexAt(local);
        return at.isValid() ? child(at.row()) : nullptr;
    }

    QAccessibleInterface *focusChild() const override
    {
        const QModelIndex current = view()->currentIndex();
        // There is no focused child unless the view has the focus and a current row.
        return view()->hasFocus() && current.isValid() ? child(current.row()) : nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? accessibleNameOf(view()) : QAccessibleWidget::text(t);
    }

    Relations relations(QAccessible::Relation match) const override
    {
        return namedLabelsOnly(QAccessibleWidget::relations(match));
    }

    QAccessible::State state() const override
    {
        QAccessible::State st = QAccessibleWidget::state();
        // The current row reports the focus while the list holds it.
        st.focused = holdsFocus(view()) && !view()->currentIndex().isValid();
        return st;
    }

private:
    // The cast holds because the factory creates TickList only for the two view classes.
    QAbstractItemView *view() const { return static_cast<QAbstractItemView *>(widget()); }

    // Rows removed, or the model reset or replaced, leave items that no row stands behind.
    void forgetStale() const
    {
        for (auto it = m_items.begin(); it != m_items.end();) {
            if (!it->index.isValid() || it->index.model() != modelOf(view())) {
                QAccessible::deleteAccessibleInterface(it->id);
                // erase returns the next element, so the loop moves on without skipping any item.
                it = m_items.erase(it);
            } else {
                ++it;
            }
        }
    }

    // A persistent index follows its row as rows come and go, so a plain list (a few dozen
    // rows) rather than a hash keyed by it.
    struct Item
    {
        QPersistentModelIndex index;
        QAccessible::Id id;
    };
    mutable QList<Item> m_items;
};

// Asked with the most derived class name first, which Qt's own factory does not know.
QAccessibleInterface *tickListFactory(const QString &, QObject *object)
{
    // Any other object gets null, which leaves it to the other installed factories and Qt's own.
    if (qobject_cast<TickTreeView *>(object) || qobject_cast<TickListView *>(object))
        return new TickList(static_cast<QAbstractItemView *>(object));
    return nullptr;
}

void installFactory()
{
    // A function-local static is initialized once, so however many views are built, the factory is
    // installed only once.
    static const bool installed = [] {
        QAccessible::installFactory(tickListFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

TickTreeView::TickTreeView(QWidget *parent)
    : QTreeView(parent)
{
    installFactory();
}

TickListView::TickListView(QWidget *parent)
    : QListView(parent)
{
    installFactory();
}

} // namespace vetra::ui
