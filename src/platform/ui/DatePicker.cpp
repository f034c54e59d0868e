#include "platform/ui/DatePicker.h"

#include "platform/ui/DateAccessible.h"

#include <QKeyEvent>
#include <type_traits>
#include <utility>

namespace vetra::ui {

template <typename Box>
bool SectionPicker<Box>::focusNextPrevChild(bool next)
{
    // Qt's box steps to its next section here, and leaves only from the last one.
    return QWidget::focusNextPrevChild(next);
}

template <typename Box>
void SectionPicker<Box>::focusInEvent(QFocusEvent *event)
{
    Box::focusInEvent(event);
    m_movedOn = false;
    m_typed.clear();
    // Qt selects the last section when Shift+Tab comes in; typing a value starts at the first.
    if (event->reason() == Qt::BacktabFocusReason)
        moveSection(-this->sectionCount());
}

template <typename Box>
void SectionPicker<Box>::keyPressEvent(QKeyEvent *event)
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
        Box::keyPressEvent(event);
        return;
    }
    // The digits typed in a row from the first section, separators aside.
    const int before = this->currentSectionIndex();
    if (before == 0 || !typedSoFar.isEmpty())
        m_typed = typedSoFar + typed;
    Box::keyPressEvent(event);
    m_movedOn = this->currentSectionIndex() != before;
    QString digitsFormat = this->displayFormat();
    digitsFormat.removeIf([](QChar c) { return !c.isLetter(); });
    if (m_typed.size() == digitsFormat.size()) {
        const QString whole = std::exchange(m_typed, QString());
        takeWhole(whole);
    }
}

template <typename Box>
void SectionPicker<Box>::takeWhole(const QString &digits)
{
    // Qt fits each section to the value it has while it is typed: a 29th typed into a February
    // of another year would stay the 28th once the year comes.
    QString digitsFormat = this->displayFormat();
    digitsFormat.removeIf([](QChar c) { return !c.isLetter(); });
    const int at = this->currentSectionIndex();
    if constexpr (std::is_same_v<Box, QTimeEdit>) {
        const QTime whole = QTime::fromString(digits, digitsFormat);
        if (!whole.isValid() || whole == this->time())
            return;
        this->setTime(whole);
    } else {
        const QDate whole = QDate::fromString(digits, digitsFormat);
        if (!whole.isValid() || whole == this->date())
            return;
        this->setDate(whole);
    }
    this->setCurrentSectionIndex(at);
    this->setSelectedSection(this->sectionAt(at));
}

template <typename Box>
void SectionPicker<Box>::moveSection(int step)
{
    const int index = qBound(0, this->currentSectionIndex() + step, this->sectionCount() - 1);
    this->setCurrentSectionIndex(index);
    this->setSelectedSection(this->sectionAt(index));
}

template class SectionPicker<QDateEdit>;
template class SectionPicker<QTimeEdit>;

DatePicker::DatePicker(QWidget *parent)
    : DatePicker(QDate(2000, 1, 1), parent)
{
}

DatePicker::DatePicker(const QDate &date, QWidget *parent)
    : SectionPicker<QDateEdit>(date, parent)
{
    installDateAccessibility();
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
}

TimePicker::TimePicker(QWidget *parent)
    : TimePicker(QTime(0, 0), parent)
{
}

TimePicker::TimePicker(const QTime &time, QWidget *parent)
    : SectionPicker<QTimeEdit>(time, parent)
{
    installDateAccessibility();
    setDisplayFormat(QStringLiteral("HH:mm:ss"));
}

} // namespace vetra::ui
