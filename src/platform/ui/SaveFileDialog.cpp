/*
 * Builds a Qt widget save dialog from a SaveFileRequest, keeping Qt's defaults when filters or
 * suffix are empty, and gives two of its labels their combo boxes as buddies. It answers the first
 * selected path with the selected filter, or nothing on cancel or an empty selection.
 */
#include "platform/ui/SaveFileDialog.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>

namespace vetra::ui {

std::optional<SaveFileChoice> askSaveFile(QWidget *parent, const SaveFileRequest &request)
{
    QFileDialog dialog(parent, request.title, request.folder);
    dialog.setObjectName(request.objectName);
    // These child labels and lists exist only in Qt's own widget dialog, which this option
    // selects, so the lookup below depends on it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (!request.nameFilters.isEmpty())
        dialog.setNameFilters(request.nameFilters);
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.confirmOverwrite)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Qt's own dialog leaves its folder and file type lists without their labels' names.
    for (const auto &[label, list] : {std::pair{"lookInLabel", "lookInCombo"}, std::pair{"fileTypeLabel", "fileTypeCombo"}}) {
        auto *caption = dialog.findChild<QLabel *>(QLatin1String(label));
        // A label that is absent is skipped, and one that already has a buddy keeps it.
        if (caption && !caption->buddy())
            caption->setBuddy(dialog.findChild<QComboBox *>(QLatin1String(list)));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return SaveFileChoice{dialog.selectedFiles().constFirst(), dialog.selectedNameFilter()};
}

} // namespace vetra::ui
