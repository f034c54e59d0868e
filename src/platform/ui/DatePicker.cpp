#include "platform/ui/DatePicker.h"

#include "platform/ui/DateAccessible.h"

#include <QKeyEvent>
#include <utility>

namespace vetra::ui {

DatePicker::DatePicker(QWidget *parent)
    : DatePicker(QDate(2000, 1, 1), parent)
{
}

DatePicker::DatePicker(const QDate &date, QWidget *parent)
    : QDateEdit(date, parent)
{
    installDateAccessibility();
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
}

bool DatePicker::focusNextPrevChild(bool next)
{
    // Qt's date box steps to its next section here, and leaves only from the last one.
    return QWidget::focusNextPrevChild(next);
}

void DatePicker::focusInEvent(QFocusEvent *event)
{
    QDateEdit::focusInEvent(event);
    m_movedOn = false;
    m_typed.clear();
    // Qt selects the year when Shift+Tab comes in; typing a date starts at the day.
    if (event->reason() == Qt::BacktabFocusReason)
        moveSection(-sectionCount());
}

void DatePicker::keyPressEvent(QKeyEvent *event)
{
    const bool movedOn = std::exchange(m_movedOn, false);
    const QString typedSoFar = std::exchange(m_typed, QString());
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Reached only when Tab found nowhere to go (or came with Ctrl): the sections are not
        // Tab's to step.
        event->accept();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (modifiers & (Qt::AltModifier | Qt::MetaModifier))
            break;
        // With Ctrl too: Qt's Ctrl+arrow would leave the picker past its last section.
        moveSection(event->key() == Qt::Key_Right ? 1 : -1);
        event->accept();
        return;
    default:
        break;
    }
    const QString text = event->text();
    const QChar typed = text.size() == 1 ? text.at(0) : QChar();
    if (!(modifiers & ~Qt::ShiftModifier) && (typed.isPunct() || typed.isSpace())) {
        // A separator moves on, as in Qt's box, but never out; right after a section that
        // filled itself it is the one just passed.
        if (!movedOn)
            moveSection(1);
        m_typed = typedSoFar;
        event->accept();
        return;
    }
    if (!typed.isDigit() || (modifiers & ~Qt::ShiftModifier)) {
        QDateEdit::keyPressEvent(event);
        return;
    }
    // The digits typed in a row from the day, separators aside.
    const int before = currentSectionIndex();
    if (before == 0 || !typedSoFar.isEmpty())
        m_typed = typedSoFar + typed;
    QDateEdit::keyPressEvent(event);
    m_movedOn = currentSectionIndex() != before;
    if (m_typed.size() == 8) {
        // Qt fits each section to the date it has while it is typed: a 29th typed into a
        // February of another year would stay the 28th once the year comes.
        const QDate whole = QDate::fromString(m_typed, QStringLiteral("ddMMyyyy"));
        m_typed.clear();
        if (whole.isValid() && whole != date()) {
            const int at = currentSectionIndex();
            setDate(whole);
            setCurrentSectionIndex(at);
            setSelectedSection(sectionAt(at));
        }
    }
}

void DatePicker::moveSection(int step)
{
    const int index = qBound(0, currentSectionIndex() + step, sectionCount() - 1);
    setCurrentSectionIndex(index);
    setSelectedSection(sectionAt(index));
}

} // namespace vetra::ui
