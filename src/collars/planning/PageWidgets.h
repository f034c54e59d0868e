#pragma once
// What the hub's hidden pages build their controls with: they are plain widgets inside the hub,
// not screens, so they do not have the screen's own makers.

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace vetra::collars::page {

// A push button that never becomes the default one.
QPushButton *button(QWidget *parent, const QString &objectName, const QString &text);
// A label whose buddy is field.
QLabel *buddyLabel(const QString &text, QWidget *field);

} // namespace vetra::collars::page
