#pragma once
// The one-line input box of the old screens (caption, prompt, a default text): the text on OK,
// nothing on Cancel. The dialog is named "InputBox" so tests can answer it.

#include <QString>
#include <optional>

class QWidget;

namespace vetra::ui {

std::optional<QString> inputQuery(QWidget *parent, const QString &caption, const QString &prompt,
                                  const QString &value = {});

} // namespace vetra::ui
