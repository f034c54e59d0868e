/*
 * Builds the read-only views of a master-detail screen and the tree items they show. Each declared
 * view is appended to m_views and its caption label, or a null slot, to m_captions at the same
 * moment, so one index finds both. Views placed in the row go into a grid made on first use:
 * captions in grid row 0, views in row 1. One running column counter is shared by the views and by
 * the caption-less columns. The static helpers build tree items, grouping consecutive rows by a
 * master key into master nodes with detail children.
 */
#include "framework/MasterDetailView.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>

#include <algorithm>

namespace vetra::framework {

MasterDetailView::~MasterDetailView() = default;

QLabel *MasterDetailView::captionOf(const QWidget *view) const
{
    // Both lists grow together in declare(), so the view's index is also its caption's index; a
    // view never declared gives -1 and so nullptr.
    const qsizetype at = m_views.indexOf(view);
    return at < 0 ? nullptr : m_captions.at(at);
}

QTreeWidget *MasterDetailView::addTree(const View &view)
{
    auto *tree = addView<QTreeWidget>(view);
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setUniformRowHeights(true);
    return tree;
}

QListWidget *MasterDetailView::addList(const View &view)
{
    return addView<QListWidget>(view);
}

void MasterDetailView::declare(QWidget *view, const View &setup)
{
    // A label is made only for a non-empty caption. The view's colour goes in Text and the label's
    // in WindowText, the role a label draws with; an invalid colour leaves both with the style's
    // palette.
    QLabel *label = setup.caption.isEmpty() ? nullptr : makeLabel(setup.caption, view);
    if (setup.textColour.isValid()) {
        QPalette pal = view->palette();
        pal.setColor(QPalette::Text, setup.textColour);
        view->setPalette(pal);
        if (label) {
            QPalette text = label->palette();
            text.setColor(QPalette::WindowText, setup.textColour);
            label->setPalette(text);
        }
    }
    // Recorded before the inRow test, so views the member places itself still count for views(),
    // captionOf() and clearViews().
    m_views << view;
    m_captions << label;
    if (!setup.inRow)
        return;
    // With column -1 the first two views take columns 0 and 1, each caption in row 0 directly
    // above its view.
    const int column = takeColumn(setup.column, setup.stretch);
    if (label)
        viewRow()->addWidget(label, 0, column);
    viewRow()->addWidget(view, 1, column);
}

int MasterDetailView::takeColumn(int at, int stretch)
{
    // An explicit column past the counter moves the counter beyond it: with m_columns 1 and at 3,
    // column 3 is used and m_columns becomes 4. A lower explicit column leaves the counter
    // unchanged, and the stretch set last for a column wins.
    const int column = at < 0 ? m_columns : at;
    m_columns = std::max(m_columns, column + 1);
    viewRow()->setColumnStretch(column, stretch);
    return column;
}

void MasterDetailView::addViewColumn(QLayout *content, int stretch, int column)
{
    viewRow()->addLayout(content, 1, takeColumn(column, stretch));
}

void MasterDetailView::addViewColumn(QWidget *content, int stretch, int column)
{
    viewRow()->addWidget(content, 1, takeColumn(column, stretch));
}

QGridLayout *MasterDetailView::viewRow()
{
    if (!m_row) {
        // Made without a parent, so it shows only once the member adds it to its layout; row 1
        // takes all extra height, so views grow and captions keep theirs.
        m_row = new QGridLayout;
        m_row->setRowStretch(1, 1);
    }
    return m_row;
}

void MasterDetailView::clearViews()
{
    // Only trees and lists are emptied; any other type declared through addView keeps its
    // contents.
    for (QWidget *view : std::as_const(m_views)) {
        if (auto *tree = qobject_cast<QTreeWidget *>(view))
            tree->clear();
        else if (auto *list = qobject_cast<QListWidget *>(view))
            list->clear();
    }
}

QTreeWidgetItem *MasterDetailView::node(const QString &text, const QIcon &icon, const QList<std::pair<int, QVariant>> &data)
{
    // Returned without parent or tree for the caller to insert. Text, icon and data all sit in
    // column 0, the only column addTree gives.
    auto *item = new QTreeWidgetItem(QStringList{text});
    if (!icon.isNull())
        item->setIcon(0, icon);
    for (const auto &[role, value] : data)
        item->setData(0, role, value);
    return item;
}

QTreeWidgetItem *MasterDetailView::masterNode(const QString &text, const QStringList &details)
{
    auto *node = new QTreeWidgetItem(QStringList{text});
    QList<QTreeWidgetItem *> children;
    children.reserve(details.size());
    for (const QString &detail : details)
        children << new QTreeWidgetItem(QStringList{detail});
    node->addChildren(children);
    return node;
}

QList<QTreeWidgetItem *> MasterDetailView::groupedNodes(int rowCount, const Grouping &grouping)
{
    QList<QTreeWidgetItem *> nodes;
    QTreeWidgetItem *current = nullptr;
    QVariant currentKey;
    // Only adjacent rows join: keys A, A, B, A give three masters, the last A a new one. A null
    // current forces a node for row 0, and a rowCount of 0 gives an empty list.
    for (int r = 0; r < rowCount; ++r) {
        const QVariant key = grouping.masterKey(r);
        if (!current || key != currentKey) {
            current = new QTreeWidgetItem(QStringList{grouping.masterText(r)});
            // The key is stored under Qt::UserRole on the master, and only on the master.
            current->setData(0, Qt::UserRole, key);
            nodes << current;
            currentKey = key;
        }
        // Constructing with current as parent appends the detail to it, so the item needs no
        // variable.
        new QTreeWidgetItem(current, QStringList{grouping.detailText(r)});
    }
    return nodes;
}

QTreeWidgetItem *MasterDetailView::selectedMaster(const QTreeWidget *tree)
{
    QTreeWidgetItem *node = tree->currentItem();
    // Null when there is no current item, when it is not selected, or when it has a parent, that
    // is, a detail row.
    if (!node || !node->isSelected() || node->parent())
        return nullptr;
    return node;
}

} // namespace vetra::framework
