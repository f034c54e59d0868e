#pragma once
// What the collar operation screens share: the user's district and code, the staff row of a team
// leader, the district's ready collars, the six team figures shown in a string grid, and the
// team search opened through the registry.

#include "collars/records/StockMove.h"
#include "collars/records/TeamFigures.h"
#include "collars/records/TeamJournal.h"
#include "shell/records/StaffAccounts.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace vetra::db {
class Database;
class Query;
}

namespace vetra::collars::ops {

int userDistrict();
int userCode();
QDate serverToday();

// A team leader code as typed; nullopt when empty or not a number.
std::optional<int> leaderCode(const QString &text);

using StaffMember = vetra::shell::StaffAccounts::Member;
std::optional<StaffMember> staffMember(int district, int code);

// The district row's ready collars; zero when the district has none.
Collars districtCounts(int district);
bool hasDistrictRow(int district);

// The figures grid: 4 columns by 7 rows, the first row and column holding the heads.
QTableWidget *makeFiguresGrid(QWidget *parent);
void setGridHeads(QTableWidget *grid, const QStringList &rowCaptions);
void showFigures(QTableWidget *grid, const TeamFigures &figures);
// Row 6 as shown; an empty or unreadable cell counts 0.
Collars remainingShown(const QTableWidget *grid);
QString gridCell(const QTableWidget *grid, int row, int column);

// The active journal rows of one kind of a team, newest first, with the recorder's and the
// leader's names (quemInseriuRegistro, equipe); quantities as stored or as absolute values.
void listTeamOperations(vetra::db::Query &query, int district, int leader, const QString &word, bool absolute);

// Opens the team search dialog; its answer goes to apply.
void searchTeam(QWidget *parent, const std::function<void(const QString &code, const QString &name)> &apply);

// The same, the answer going to the code and name fields.
void searchTeamInto(QWidget *parent, QLineEdit *code, QLineEdit *name);

// The team rows of the undo screens: the two captions above the code and name fields, the search
// button beside them.
QGridLayout *teamRows(QLabel *codeCaption, QLineEdit *code, QLabel *nameCaption, QLineEdit *name, QPushButton *search);
// The undo screens' body, top to bottom: the top rows (none when null), the list in its titled
// frame, the buttons at the right, the status bar.
void layOutListScreen(QWidget *screen, QLayout *top, const QString &listTitle, QWidget *list,
                      const QList<QWidget *> &buttons, QWidget *statusBar);

// Undoes the operation of the picked journal row for the user's district; the refusal when the
// stock does not allow it, nothing when it was undone.
std::optional<StockRefused> undoJournalRow(vetra::db::Query &row);

// The message of the size a refusal names; the refusal's own text when it names none.
QString messageForSize(const StockRefused &refused, const QString &small, const QString &medium,
                       const QString &large);

} // namespace vetra::collars::ops
