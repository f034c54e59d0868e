#include "platform/ui/DateAccessible.h"

#include "platform/ui/Accessibility.h"

#include "platform/ui/DateEdit.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/DbEdit.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <algorithm>

namespace vetra::ui {

namespace {

QAccessibleInterface *dateInterface(const QString &, QObject *object)
{
    // Asked for each class of the object from the most derived up: the date fields answer at
    // their own class, before Qt's line edit and spin box are asked.
    if (auto *picker = qobject_cast<DatePicker *>(object))
        return new DateTextAccessible(picker, picker->findChild<QLineEdit *>());
    if (auto *picker = qobject_cast<TimePicker *>(object))
        return new DateTextAccessible(picker, picker->findChild<QLineEdit *>());
    if (auto *edit = qobject_cast<DateEdit *>(object))
        return new DateTextAccessible(edit, edit);
    // A bound edit of a date, which a screen may mask while a record is typed.
    if (auto *edit = qobject_cast<DbEdit *>(object);
        edit && (edit->kind() == DbEdit::Kind::Date || edit->kind() == DbEdit::Kind::DateTime))
        return new DateTextAccessible(edit, edit);
    return nullptr;
}

} // namespace

DateTextAccessible::DateTextAccessible(QWidget *field, QLineEdit *edit)
    : QAccessibleWidget(field, QAccessible::EditableText)
    , m_edit(edit)
{
}

void *DateTextAccessible::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

QAccessible::State DateTextAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    const bool readOnly = m_edit->isReadOnly();
    s.readOnly = readOnly;
    s.editable = !readOnly;
    s.selectableText = true;
    s.focused = holdsFocus(widget());
    return s;
}

QString DateTextAccessible::shown() const
{
    if (auto *edit = qobject_cast<DateEdit *>(widget()))
        return edit->isBlank() ? QString() : edit->text();
    // A mask with nothing typed leaves only its separators ("//").
    const QString text = m_edit->text();
    if (!m_edit->inputMask().isEmpty() && std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetterOrNumber(); }))
        return {};
    // A picker at its minimum shows the special value text, where a screen gives one: a blank
    // one reads empty.
    return m_edit->text().trimmed();
}

Relations DateTextAccessible::relations(QAccessible::Relation match) const
{
    return namedLabelsOnly(QAccessibleWidget::relations(match));
}

QString DateTextAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return shown();
    if (t == QAccessible::Name)
        return accessibleNameOf(widget());
    return QAccessibleWidget::text(t);
}

void DateTextAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || blank() || !m_edit->hasSelectedText())
        return;
    *startOffset = m_edit->selectionStart();
    *endOffset = m_edit->selectionEnd();
}

int DateTextAccessible::selectionCount() const
{
    return !blank() && m_edit->hasSelectedText() ? 1 : 0;
}

void DateTextAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void DateTextAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        m_edit->deselect();
}

void DateTextAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        m_edit->setSelection(startOffset, endOffset - startOffset);
}

int DateTextAccessible::cursorPosition() const
{
    return blank() ? 0 : m_edit->cursorPosition();
}

void DateTextAccessible::setCursorPosition(int position)
{
    m_edit->setCursorPosition(position);
}

QString DateTextAccessible::text(int startOffset, int endOffset) const
{
    if (startOffset > endOffset)
        return QString();
    return shown().mid(startOffset, endOffset - startOffset);
}

int DateTextAccessible::characterCount() const
{
    return int(shown().size());
}

QRect DateTextAccessible::characterRect(int offset) const
{
    const QString text = shown();
    if (offset < 0 || offset >= text.size())
        return QRect();
    // The date is drawn from the left of the edit's text area, centred on its height.
    const QFontMetrics metrics(m_edit->font());
    const QRect area = m_edit->contentsRect().marginsRemoved(m_edit->textMargins());
    const QPoint origin(area.left() + metrics.horizontalAdvance(text.left(offset)),
                        area.top() + (area.height() - metrics.height()) / 2);
    const QRect local(origin, QSize(metrics.horizontalAdvance(text.at(offset)), metrics.height()));
    return QRect(m_edit->mapToGlobal(local.topLeft()), local.size());
}

int DateTextAccessible::offsetAtPoint(const QPoint &point) const
{
    if (blank())
        return -1;
    return m_edit->cursorPositionAt(m_edit->mapFromGlobal(point));
}

void DateTextAccessible::scrollToSubstring(int, int)
{
    // The whole date is always in view.
}

QString DateTextAccessible::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

void DateTextAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void DateTextAccessible::insertText(int offset, const QString &text)
{
    replaceText(offset, offset, text);
}

void DateTextAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    if (m_edit->isReadOnly())
        return;
    QString now = shown();
    now.replace(startOffset, endOffset - startOffset, text);
    m_edit->setText(now);
}

void installDateAccessibility()
{
    // Factories installed later are asked first, so this one comes before Qt's.
    static const bool installed = [] {
        QAccessible::installFactory(&dateInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace vetra::ui
