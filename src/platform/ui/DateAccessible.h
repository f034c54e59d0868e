#pragma once
// What screen readers and desktop automation read from the program's date fields.

#include <QAccessibleWidget>

class QLineEdit;

namespace vetra::ui {

// A date field as assistive tools see it: an editable text whose value and text are the date
// as shown ("15/12/2026"), named by its accessible name or else its buddy label, as Qt's own
// line edit. Qt's interface of a date box is a spin box whose numeric value reads 0, and that
// of a masked edit reads "//" while nothing is typed; here a field showing no date reads empty.
// The text, its caret and selection are those of edit: the field's own (the masked edit, the
// bound edit of a date) or the line edit inside it (the date picker).
class DateTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface
{
public:
    DateTextAccessible(QWidget *field, QLineEdit *edit);

    void *interface_cast(QAccessible::InterfaceType t) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation match) const override;
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

private:
    // The date as shown; empty while the field shows none.
    QString shown() const;
    bool blank() const { return shown().isEmpty(); }

    QLineEdit *m_edit;
};

// Puts DateTextAccessible in front of Qt's interfaces for the program's date fields; each date
// field calls it when made (calling it again does nothing).
void installDateAccessibility();

} // namespace vetra::ui
