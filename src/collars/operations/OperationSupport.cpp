/*
 * Helpers shared by the collar operation screens, grouped around a few jobs. Some read the
 * session's district and user code, and the server's date. Others parse a typed leader code, and
 * look up staff rows and the district's ready stock through the main connection. Others build the
 * team figures grid and lay out the undo screens. Another undoes a journal row and returns the
 * stock refusal as a value instead of throwing it. The grid helpers work as a set: makeFiguresGrid
 * creates the empty 7-by-4 table, setGridHeads writes row 0 and column 0, showFigures fills rows 1
 * to 6 in columns 1 to 3, and remainingShown reads row 6 back.
 */
#include "collars/operations/OperationSupport.h"

#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"

#include "collars/distribution/TfrmDistColeiraEquipePesq.h"
#include "collars/records/StockLists.h"
#include "platform/ui/FieldText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using vetra::framework::session;

namespace vetra::collars::ops {

namespace {

// Creates the item on the first write to a cell, with no editable flag, so the user cannot type
// into it. Later writes reuse the same item, and the grid owns it after setItem.
void setCell(QTableWidget *grid, int row, int column, const QString &text)
{
    auto *item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid->setItem(row, column, item);
    }
    item->setText(text);
}

} // namespace

int userDistrict()
{
    // The session keeps the district as text. It is trimmed and converted, and text that is not a
    // number gives 0 through QString::toInt.
    return session().vNridedis.trimmed().toInt();
}

int userCode()
{
    return session().vCdauxsan.trimmed().toInt();
}

QDate serverToday()
{
    return vetra::db::mainConnection().serverNow().date();
}

// For example, " 12 " gives 12, while "" or "12a" fail the conversion and give nullopt. This lets
// callers tell an empty field from a typed "0", which gives 0.
std::optional<int> leaderCode(const QString &text)
{
    bool ok = false;
    const int code = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return code;
}

std::optional<StaffMember> staffMember(int district, int code)
{
    return vetra::shell::StaffAccounts::member(vetra::db::mainConnection(), district, code);
}

Collars districtCounts(int district)
{
    return StockLists::districtReady(vetra::db::mainConnection(), district);
}

bool hasDistrictRow(int district)
{
    return StockLists::hasDistrictRow(vetra::db::mainConnection(), district);
}

QTableWidget *makeFiguresGrid(QWidget *parent)
{
    // Row 0 holds the size heads and column 0 the row captions. That leaves rows 1 to 6 for
    // figures and columns 1 to 3 for small, medium and large.
    auto *grid = new QTableWidget(7, 4, parent);
    grid->setObjectName(QStringLiteral("stgPrincipal"));
    grid->setAccessibleName(QStringLiteral("Quantidades da equipe"));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return grid;
}

void setGridHeads(QTableWidget *grid, const QStringList &rowCaptions)
{
    const QStringList heads{QStringLiteral("Pequena"), QStringLiteral("Média"), QStringLiteral("Grande")};
    for (int c = 0; c < heads.size(); ++c)
        setCell(grid, 0, c + 1, heads.at(c));
    // Only six captions fit, in rows 1 to 6. Extra captions are dropped, and a shorter list leaves
    // the lower caption cells as they were.
    for (int r = 0; r < rowCaptions.size() && r < 6; ++r)
        setCell(grid, r + 1, 0, rowCaptions.at(r));
}

void showFigures(QTableWidget *grid, const TeamFigures &figures)
{
    // This order must match the captions the screens pass to setGridHeads. Remaining comes last
    // and is computed by TeamFigures::remaining() rather than read from a field.
    const Collars rows[] = {figures.delivered, figures.lost, figures.returned,
                            figures.used,      figures.adjusted, figures.remaining()};
    for (int r = 0; r < 6; ++r) {
        setCell(grid, r + 1, 1, QString::number(rows[r].small));
        setCell(grid, r + 1, 2, QString::number(rows[r].medium));
        setCell(grid, r + 1, 3, QString::number(rows[r].large));
    }
}

QString gridCell(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text() : QString();
}

// Reads row 6, the remaining row showFigures writes, so the result is what the user currently sees
// and not a fresh database read.
Collars remainingShown(const QTableWidget *grid)
{
    return {gridCell(grid, 6, 1).trimmed().toInt(), gridCell(grid, 6, 2).trimmed().toInt(),
            gridCell(grid, 6, 3).trimmed().toInt()};
}

void listTeamOperations(db::Query &query, int district, int leader, const QString &word, bool absolute)
{
    TeamJournal::openTeamOperations(query, district, leader, word, absolute);
}

// apply runs only when the dialog returns a team. Cancelling it leaves the caller's fields as they
// are.
void searchTeam(QWidget *parent, const std::function<void(const QString &, const QString &)> &apply)
{
    if (const auto team = TfrmDistColeiraEquipePesq::chooseTeam(parent))
        apply(team->cdauxsan, team->nmauxsan);
}

void searchTeamInto(QWidget *parent, QLineEdit *code, QLineEdit *name)
{
    searchTeam(parent, [code, name](const QString &teamCode, const QString &teamName) {
        vetra::ui::showText(code, teamCode);
        vetra::ui::showText(name, teamName);
    });
}

QGridLayout *teamRows(QLabel *codeCaption, QLineEdit *code, QLabel *nameCaption, QLineEdit *name, QPushButton *search)
{
    auto *top = new QGridLayout;
    top->addWidget(codeCaption, 0, 0);
    top->addWidget(code, 1, 0);
    top->addWidget(nameCaption, 0, 1);
    top->addWidget(name, 1, 1);
    top->addWidget(search, 1, 2);
    return top;
}

void layOutListScreen(QWidget *screen, QLayout *top, const QString &listTitle, QWidget *list,
                      const QList<QWidget *> &buttons, QWidget *statusBar)
{
    auto *frame = new QGroupBox(listTitle, screen);
    (new QVBoxLayout(frame))->addWidget(list);
    auto *row = new QHBoxLayout;
    // The stretch before the buttons pushes them to the right edge in the order given.
    row->addStretch(1);
    for (QWidget *button : buttons)
        row->addWidget(button);
    auto *layout = new QVBoxLayout(screen);
    if (top)
        layout->addLayout(top);
    layout->addWidget(frame, 1);
    layout->addLayout(row);
    layout->addWidget(statusBar);
}

std::optional<StockRefused> undoJournalRow(vetra::db::Query &row)
{
    try {
        // The picked row's id_coleira_transacoes field names the operation to undo. The undo runs
        // for the session's district and records the session's user code.
        undoStockOperation(vetra::db::mainConnection(), row.field(QStringLiteral("id_coleira_transacoes")).asInt64(),
                           userDistrict(), userCode());
    } catch (const StockRefused &refused) {
        // Only StockRefused is turned into a return value; any other exception leaves this
        // function.
        return refused;
    }
    return std::nullopt;
}

QString messageForSize(const StockRefused &refused, const QString &small, const QString &medium,
                       const QString &large)
{
    // A refusal that names no size keeps its own text instead of any of the three supplied
    // messages.
    if (!refused.size())
        return refused.message();
    switch (*refused.size()) {
    case CollarSize::Small:
        return small;
    case CollarSize::Medium:
        return medium;
    case CollarSize::Large:
        // Large leaves the switch, so it and any value outside the three cases fall through to the
        // large message.
        break;
    }
    return large;
}

} // namespace vetra::collars::ops
