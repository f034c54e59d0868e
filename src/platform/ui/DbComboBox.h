#pragma once
// A drop-down list of fixed items bound to a field.

#include <QComboBox>
#include <QVariant>

namespace vetra::db {
class Query;
}

namespace vetra::ui {

class FieldLink;

// Items come from QComboBox's own addItem()/addItems(). Choosing an item writes its value:
// the data given with addItem(text, value), or the item's text when it has none. Any change
// of the current item counts as a choice (the list, the keys, setCurrentIndex(), an assistive
// tool), except the moves that adding or removing items makes by itself; no item chosen writes
// null. The item whose value
// matches the field is shown (compared as text, blanks around ignored); none when no item
// matches. After changing the items, call link().refresh().
//
// While the query is not editing, the list neither opens nor follows keys or the wheel.
class DbComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit DbComboBox(QWidget *parent = nullptr);

    void bind(db::Query &query, const QString &fieldName);
    FieldLink &link() const { return *m_link; }

    // What choosing item index writes.
    QVariant itemValue(int index) const;
    // The item whose value matches value; -1 when none does.
    int findValue(const QVariant &value) const;

    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void chosen(int index);
    void watchItems();

    FieldLink *m_link;
    QAbstractItemModel *m_watched = nullptr;
    bool m_itemsChanging = false;
};

} // namespace vetra::ui
