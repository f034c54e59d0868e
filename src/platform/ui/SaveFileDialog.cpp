#include "platform/ui/SaveFileDialog.h"

#include <QFileDialog>

namespace vetra::ui {

std::optional<SaveFileChoice> askSaveFile(QWidget *parent, const SaveFileRequest &request)
{
    QFileDialog dialog(parent, request.title, request.folder);
    dialog.setObjectName(request.objectName);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (!request.nameFilters.isEmpty())
        dialog.setNameFilters(request.nameFilters);
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.confirmOverwrite)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return SaveFileChoice{dialog.selectedFiles().constFirst(), dialog.selectedNameFilter()};
}

} // namespace vetra::ui
