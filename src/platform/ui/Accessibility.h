#pragma once
// What screen readers and desktop automation are told about the program's controls.

#include <QAccessibleWidget>

class QComboBox;

namespace vetra::ui {

// A drop-down list as assistive tools see it. Qt's own interface on Linux names a list after
// the item it shows, so a field's label is lost as soon as a value is chosen; here the name is
// the field's own (its accessible name, else its buddy label's text) and the shown item is the
// value. Its children (the pop-up list, the text of an editable list) and its action (opening
// the list) are as in Qt's.
class ComboBoxAccessible : public QAccessibleWidget
{
public:
    explicit ComboBoxAccessible(QComboBox *combo);

    QComboBox *comboBox() const;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *focusChild() const override;
    QString text(QAccessible::Text t) const override;

    QStringList actionNames() const override;
    QString localizedActionDescription(const QString &actionName) const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;
};

// Puts the program's interfaces in front of Qt's own, for every control created from then on
// (the application object calls it; calling it again does nothing). Needs the QApplication.
void installAccessibility();

} // namespace vetra::ui
