#pragma once
// Keys, text and clicks the way the desktop delivers them: to the top-level window, through the
// window system's side of Qt. The shortcut override and the application's event filters meet a key
// first at the window, then Qt hands it to the focused widget, as it does with a key from the X
// server. A key sent straight to a widget skips the window, and once hid a date picker that took
// one digit per entry on every real display.

#include <QPoint>
#include <QString>
#include <Qt>

class QWidget;

namespace vetra::test {

// The keys go to the window of field (an open popup's, while one is up), with field holding the
// focus: when it does not, its window is made active and field is given the focus first, as Tab
// or a click on its label would. Modifiers are pressed and released around the key, as fingers do.
void press(QWidget *field, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Each character as the key that types it (any character: accented ones come as their text).
void type(QWidget *field, const QString &text);

// The same to the widget that holds the focus now, wherever that is.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void type(const QString &text);

// A click of the mouse at pos of w (its centre when pos is null), through w's window: the
// window's filters see it first, and Qt finds the widget under the pointer, as for a real click.
void click(QWidget *w, QPoint pos = {}, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Fails the running test when a key press reaches a date or time picker without having come
// through its window first. The test programs' main installs it for the whole run.
void requireKeysThroughTheWindow();

} // namespace vetra::test
