#pragma once
// Item views whose rows are ticked, as assistive tools see them.

#include <QListView>
#include <QTreeView>

namespace vetra::ui {

// A tree or list view over a model whose first column holds the tick of each row. Assistive
// tools see it as a list with one item per row, named by the row's first column and ticked as
// that column is; the item's Toggle action ticks or unticks the row through the model, exactly
// as Space or a click on the box do. (Qt's own cells only select the row on Toggle: the tick
// list stayed as it was, and the highlighted row was no longer the one Space ticks.)
class TickTreeView : public QTreeView
{
    Q_OBJECT

public:
    explicit TickTreeView(QWidget *parent = nullptr);
};

class TickListView : public QListView
{
    Q_OBJECT

public:
    explicit TickListView(QWidget *parent = nullptr);
};

} // namespace vetra::ui
