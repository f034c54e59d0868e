/*
 * Shows a modal one-line text prompt with Portuguese button texts, and answers the edited text on
 * OK or nothing when the dialog is closed any other way.
 */
#include "platform/ui/InputBox.h"

#include <QInputDialog>

namespace vetra::ui {

std::optional<QString> inputQuery(QWidget *parent, const QString &caption, const QString &prompt, const QString &value)
{
    QInputDialog box(parent);
    box.setObjectName(QStringLiteral("InputBox"));
    box.setWindowTitle(caption);
    box.setLabelText(prompt);
    box.setTextValue(value);
    box.setOkButtonText(QStringLiteral("OK"));
    box.setCancelButtonText(QStringLiteral("Cancelar"));
    // Escape or the window's close button also ends the dialog as rejected, so they yield nullopt
    // just as Cancel does.
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}

} // namespace vetra::ui
