#pragma once
// What the spraying search screens share: the main connection, the user's district, their date
// pickers and filter lists.

#include <QStringList>

#include <functional>

class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace vetra::db {
class Database;
}

namespace vetra::spraying {

// The logged-in user's district; 0 at the central level.
int searchUserDistrict();
// A date picker with its calendar and "dd/MM/yyyy".
QDateEdit *searchDatePicker(QDateEdit *edit);
// A list whose empty first item puts no condition, then items.
void fillFilterList(QComboBox *list, const QStringList &items);
// An edit never narrower than it needs to show sample whole in its own font.
void widenForText(QLineEdit *edit, const QString &sample);

// The filter page's grid: label and field side by side, pairsPerRow pairs a row.
class FilterGrid
{
public:
    using LabelMaker = std::function<QLabel *(const QString &text, QWidget *field)>;
    FilterGrid(QGridLayout *grid, LabelMaker label, int pairsPerRow = 4);
    void place(const QString &label, QWidget *field);
    // The row the next field goes to.
    int row() const { return m_row; }

private:
    QGridLayout *m_grid;
    LabelMaker m_label;
    int m_pairsPerRow;
    int m_row = 0;
    int m_col = 0;
};

} // namespace vetra::spraying
