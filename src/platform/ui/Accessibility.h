#pragma once
// What screen readers and desktop automation are told about the program's controls.

#include <QAccessibleWidget>
#include <memory>

class QComboBox;
class QToolButton;

namespace vetra::ui {

// A drop-down list as assistive tools see it. Qt's own interface on Linux names a list after
// the item it shows, so a field's label is lost as soon as a value is chosen; here the name is
// the field's own (its accessible name, else its buddy label's text) and the shown item is the
// value. Its children (the pop-up list, the text of an editable list) and its action (opening
// the list) are as in Qt's.
//
// Qt's AT-SPI bridge reads neither the value nor a selected item of a list, so the item a list
// that is not editable shows is also its description, ahead of the widget's own (its accessible
// description, else its tool tip) on a line of its own, and a DescriptionChanged event goes out
// whenever that item's text changes, also when it was set with the list's signals blocked
// (QuietList). Once the pop-up list has been handed out as the child, the shown item is also kept
// selected in it while it is closed, as Qt selects it on opening, so its items report the chosen
// one as selected; none of them is current, so none reports the focus. An editable list's text is
// its own child and is read there.
class ComboBoxAccessible : public QAccessibleWidget
{
public:
    explicit ComboBoxAccessible(QComboBox *combo);
    ~ComboBoxAccessible() override;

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

    // Tells assistive tools the item the list shows if it is not the one they were told of.
    void tellShownItem();

private:
    class ChoiceWatch;
    std::unique_ptr<ChoiceWatch> m_choiceWatch; // follows the shown item while the interface lives
};

// A tool button as assistive tools see it: as in Qt's own interface, except that pressing it
// is bound to the shortcuts of its action, which Qt leaves unsaid for a button made for an action
// (the buttons of every tool bar), so a reader announces the button's key; and its action's menu
// counts as its own, as the button opens it.
class ToolButtonAccessible : public QAccessibleWidget
{
public:
    explicit ToolButtonAccessible(QToolButton *button);

    QToolButton *toolButton() const;

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    bool isSplitButton() const;
};

// Puts the program's interfaces in front of Qt's own, for every control created from then on
// (the application object calls it; calling it again does nothing). Needs the QApplication.
void installAccessibility();

} // namespace vetra::ui
