#pragma once
// What the spraying search screens share: the main connection, the user's district, their date
// pickers and filter lists.

#include <QStringList>

class QComboBox;
class QDateEdit;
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

} // namespace vetra::spraying
