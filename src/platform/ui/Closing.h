#pragma once
// The controls and keys that close a window or drop what is being typed: they check no field.

#include <QString>

class QKeyEvent;
class QObject;
class QWidget;

namespace vetra::ui {

// The caption of a button, or of the action a tool bar's button shows, without its mnemonic mark.
QString captionOf(const QObject *trigger);

// A button or an action captioned Cancelar, Sair, Fechar or Finalizar (a tool bar's button by its
// action): it drops what is being typed or closes, and leaves a field without its checks.
bool closesWithoutChecks(const QObject *trigger);

// Whether key, pressed in window, runs such a control there: an enabled action's shortcut or
// Alt+letter, or a button's Alt+letter. (Esc is no such key for a picker's entry: it drops the
// entry first; see DatePicker.h.)
bool keyClosesWithoutChecks(const QWidget *window, const QKeyEvent *key);

} // namespace vetra::ui
