#pragma once
// What the distribution hub hands the team dialogs it opens (release to a team, loss and return)
// through the screen registry: the team of its selected row and its final date, and where the
// dialog's date changes go, so that the hub's refresh after the dialog closes computes the
// figures at the dialog's end date. A dialog takes it by deriving from
// vetra::framework::Receives<vetra::collars::HubTeam>.

#include "collars/records/StockMove.h"

#include <QDate>
#include <QString>
#include <functional>

namespace vetra::collars {

struct HubTeam
{
    // The selected row's team leader code, trimmed; empty when the hub's grid has no row.
    QString teamCode;
    QDate finalDate;
    // The dialog's start date changed: its start and end dates become the hub's.
    std::function<void(const QDate &start, const QDate &end)> periodChanged;
    // The dialog's end date changed: it becomes the hub's final date.
    std::function<void(const QDate &end)> finalDateChanged;
};

// What the hub's hidden bank page hands the split screen: the bank's totals, whose large
// collars are the quantity to split.
struct BankTotals
{
    Collars totals;
};

} // namespace vetra::collars
