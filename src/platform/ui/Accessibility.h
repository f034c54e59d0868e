#pragma once
// What screen readers and desktop automation are told about the program's controls.

#include <QAccessibleWidget>
#include <memory>

class QComboBox;
class QToolButton;

namespace vetra::ui {

// The name a control tells assistive tools, one rule for every control of the program: its
// accessible name where one was given, else its own caption (a button's or check box's text),
// else the text of the label whose buddy it is (anywhere in its window), mnemonic marks taken out;
// the inner control of a composite one (a widget handing its focus on to it) takes the composite's,
// and so does a part that hands its focus to the control holding it (the text of an editable
// list). A label with no text names nothing. The button Qt adds to a tool bar too narrow for its
// buttons is "Mais botões". A group box's title names the group, never a control
// inside it (Qt's own interfaces fall back to it); a control with none of these is unnamed, and
// its screen gives it a name.
QString accessibleNameOf(const QWidget *widget);

using Relations = QList<QPair<QAccessibleInterface *, QAccessible::Relation>>;

// A control's relations as assistive tools are told them: it is labelled only by what has a
// name, never by the group box it stands in (Qt's interfaces name the group as its label, and
// any label whose buddy it is, with a text or not).
Relations namedLabelsOnly(Relations relations);

// Whether widget is the one that holds the keyboard focus, not a widget handing its focus on to
// a proxy (an editable list's text, a spin box's edit) nor the proxy's owner. Only that one, or
// the part of it the focus is on (a grid's current cell, a tab bar's current tab), reports the
// focus to assistive tools.
bool holdsFocus(const QWidget *widget);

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
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    Relations relations(QAccessible::Relation match) const override;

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
    Relations relations(QAccessible::Relation match) const override;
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
//
// Besides the interfaces above, Qt's own interface of an item view, a tab bar, a widget inside a
// group box, a widget with a focus proxy, a button and the text of an editable list is kept but
// told the rules above: its name is accessibleNameOf, its labels are namedLabelsOnly, and it
// reports the focus only while it holds the focus itself, its cells or tabs only while their view
// or tab bar does (Qt's report the current cell or tab as focused wherever the focus is). An entry of a menu reports itself disabled, and refuses a press, also
// when a menu holding it is disabled (Qt's read an entry of a disabled submenu as enabled).
//
// A view tells assistive tools of a new current cell as the focus only while it holds the focus:
// Qt's views (tables, lists and trees) tell it on every move of the current cell while a reader
// listens, so a grid following a record move would be announced while an edit keeps the keyboard.
//
// An action pressed through any of these interfaces (a button's press, a menu entry, a list's
// opening, a cell's or a tab's action) is the user's next act, as a key or a click is: after a lost
// server it runs again (Database::userActed). One pressed in a message box answers the box and
// is none.
void installAccessibility();

} // namespace vetra::ui
