#pragma once
// What the spraying search screens share: the main connection, the user's district, their date
// pickers and filter lists.

#include <QStringList>

class QComboBox;
class QDateEdit;

namespace vetra::db {
class Database;
}

namespace vetra::spraying {

// The main connection (Vetra_ZPDR); throws DbError when it is not open.
vetra::db::Database &searchDb();
// The logged-in user's district; 0 at the central level.
int searchUserDistrict();
// A date picker with its calendar and "dd/MM/yyyy".
QDateEdit *searchDatePicker(QDateEdit *edit);
// A list whose empty first item puts no condition, then items.
void fillFilterList(QComboBox *list, const QStringList &items);

} // namespace vetra::spraying
