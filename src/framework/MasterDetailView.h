#pragma once
// The viewing side of the master-detail family: master rows shown with their detail rows (a
// protocol's bulletins with their samples), read-only, in views side by side, each under the
// caption that names it. Nothing is edited in the views; the member's buttons move, write or
// read again through its records library.
//
// A member declares its views in its constructor, in tab order; each goes into the view row
// (caption above, view under it) unless told otherwise, and the member puts viewRow() into its
// layout. Between views a column without caption may hold anything (the buttons that move a
// bulletin from one tree to the other).
//
//   trvDisponivel = addTree({"trvDisponivel", "Amostras:"});
//   addViewColumn(moveButtons);
//   trvProtocolo = addTree({"trvProtocolo", "Protocolo:"});
//   layout->addLayout(viewRow(), 1);

#include "platform/ui/Screen.h"

#include <QColor>
#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

class QGridLayout;
class QLabel;
class QLayout;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace vetra::framework {

class MasterDetailView : public vetra::ui::Screen
{
    Q_OBJECT

public:
    struct View
    {
        QString name;
        // The label over the view, its buddy; empty: none.
        QString caption;
        // For a view whose caption does not name it well enough (or that has none).
        QString accessibleName;
        // The text of the view and of its caption (late bulletins stand out in red); none: the style's.
        QColor textColour = {};
        // Column stretch in the view row.
        int stretch = 1;
        // The column of the view row; -1: the next one. Views are declared in tab order, which
        // need not be the order they stand in.
        int column = -1;
        // False: the member places the view itself (a splitter, a group box).
        bool inRow = true;
    };

    ~MasterDetailView() override;

    // Every view declared, in order.
    const QList<QWidget *> &views() const { return m_views; }
    // The label over view; nullptr when it has none.
    QLabel *captionOf(const QWidget *view) const;

    // A node with its icon (none: null) and the values it carries, by item data role.
    static QTreeWidgetItem *node(const QString &text, const QIcon &icon = {},
                                 const QList<std::pair<int, QVariant>> &data = {});
    // A master node and one child per detail text.
    static QTreeWidgetItem *masterNode(const QString &text, const QStringList &details);
    // Rows ordered by master, grouped: each run of rows with the same master key becomes one node
    // (its text from the run's first row) with one child per row, in the rows' order.
    struct Grouping
    {
        std::function<QVariant(int row)> masterKey;
        std::function<QString(int row)> masterText;
        std::function<QString(int row)> detailText;
    };
    static QList<QTreeWidgetItem *> groupedNodes(int rowCount, const Grouping &grouping);
    // The current node of tree when it is selected and a master (top-level) node; nullptr otherwise.
    static QTreeWidgetItem *selectedMaster(const QTreeWidget *tree);

protected:
    using vetra::ui::Screen::Screen;

    // A one-column tree without header whose rows are all one height (thousands of samples need
    // no measuring).
    QTreeWidget *addTree(const View &view);
    QListWidget *addList(const View &view);
    // Any other view, declared the same way.
    template <typename T>
    T *addView(const View &view)
    {
        T *widget = makeField<T>(view.name, view.accessibleName);
        declare(widget, view);
        return widget;
    }
    // A column of the view row without caption (at -1: the next one).
    void addViewColumn(QLayout *content, int stretch = 0, int column = -1);
    void addViewColumn(QWidget *content, int stretch = 0, int column = -1);

    // The views side by side under their captions; the member puts it into its layout.
    QGridLayout *viewRow();

    // Empties every tree and list declared.
    void clearViews();

private:
    void declare(QWidget *view, const View &setup);
    // The column to fill: at, or the next one; stretched so.
    int takeColumn(int at, int stretch);

    QGridLayout *m_row = nullptr;
    int m_columns = 0;
    QList<QWidget *> m_views;
    QList<QLabel *> m_captions;
};

} // namespace vetra::framework
