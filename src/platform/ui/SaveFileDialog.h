#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace vetra::ui {

// What one save-as question shows: the dialog's object name (tests find it by that), caption,
// starting folder, name filters and the suffix a bare name gets.
struct SaveFileRequest
{
    QString objectName;
    QString title;
    QString folder;
    QStringList nameFilters;
    QString defaultSuffix;
    // Off where the write replaces a file of that name without asking.
    bool confirmOverwrite = true;
};

struct SaveFileChoice
{
    QString path;
    QString nameFilter; // the filter selected when the name was accepted
};

// Asks modally (Qt's own dialog, the same on every desktop) for a file to write; nothing when
// the user cancels.
std::optional<SaveFileChoice> askSaveFile(QWidget *parent, const SaveFileRequest &request);

} // namespace vetra::ui
