#include "platform/ui/DatePicker.h"

#include "platform/ui/Beep.h"
#include "platform/ui/Closing.h"
#include "platform/ui/DateAccessible.h"
#include "platform/ui/FocusReturn.h"
#include "platform/ui/MessageService.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <QSignalBlocker>
#include <QWindow>
#include <type_traits>
#include <utility>

namespace vetra::ui {

namespace {

bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

bool isPlain(const QKeyEvent *key)
{
    return !(key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
}

bool isEscape(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Escape && !(key->modifiers() & ~Qt::KeypadModifier);
}

// The character a plain key types, if any.
QChar typedBy(const QKeyEvent *key)
{
    const QString text = key->text();
    return isPlain(key) && text.size() == 1 ? text.at(0) : QChar();
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Enter's and Tab's texts are no separators.
bool isSeparator(QChar c)
{
    return c.isPunct() || c == u' ';
}

// A box over the window, or another window or application having the keyboard for a while: the
// picker is left as it stands, an entry half typed included.
bool isAway(const QFocusEvent *event)
{
    return event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
}

// The widget a mouse press met on its way: at the top-level window first, then the widget under it.
QWidget *pressedWidget(QObject *watched, const QMouseEvent *press)
{
    if (watched->isWidgetType())
        return static_cast<QWidget *>(watched);
    if (!watched->isWindowType())
        return nullptr;
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->windowHandle() == watched) {
            QWidget *under = window->childAt(press->position().toPoint());
            return under ? under : window;
        }
    }
    return nullptr;
}

// A press on a control that closes the window or drops what is typed (Cancelar, Sair ...).
bool pressCloses(QWidget *pressed)
{
    for (QWidget *w = pressed; w && !w->isWindow(); w = w->parentWidget()) {
        if (qobject_cast<QAbstractButton *>(w))
            return w->isEnabled() && closesWithoutChecks(w);
    }
    return false;
}

} // namespace

template <typename Box>
SectionPicker<Box>::~SectionPicker()
{
    if (m_listening)
        qApp->removeEventFilter(this);
}

template <typename Box>
void SectionPicker<Box>::watchClicks()
{
    this->lineEdit()->installEventFilter(this);
}

template <typename Box>
QList<typename SectionPicker<Box>::Section> SectionPicker<Box>::sections() const
{
    // The pickers' formats are numbers of fixed width: a section is as wide as its letters.
    QList<Section> found;
    const QString format = this->displayFormat();
    for (int i = 0; i < format.size();) {
        int end = i + 1;
        while (end < format.size() && format.at(end) == format.at(i))
            ++end;
        if (format.at(i).isLetter())
            found.append({i, end - i});
        i = end;
    }
    return found;
}

template <typename Box>
bool SectionPicker<Box>::showsNoValue() const
{
    return !this->specialValueText().isEmpty() && this->dateTime() == this->minimumDateTime();
}

template <typename Box>
int SectionPicker<Box>::sectionOfPosition(int position) const
{
    const QList<Section> all = sections();
    for (int i = 0; i < all.size(); ++i) {
        if (position <= all.at(i).pos + all.at(i).size)
            return i;
    }
    return int(all.size()) - 1;
}

template <typename Box>
bool SectionPicker<Box>::focusNextPrevChild(bool next)
{
    // A refused entry keeps the focus where the user can type it again.
    if (!finishEntry(Ending::Left))
        return true;
    // Qt's box steps to its next section here, and leaves only from the last one.
    return QWidget::focusNextPrevChild(next);
}

template <typename Box>
void SectionPicker<Box>::focusInEvent(QFocusEvent *event)
{
    Box::focusInEvent(event);
    if (isAway(event)) {
        // Back as it was left: an entry running goes on where it stood.
        if (m_entry.open && this->lineEdit()->text() != m_entry.shown)
            showEntry();
        return;
    }
    m_movedOn = false;
    m_restart = false;
    // Qt selects the last section when Shift+Tab comes in; typing a value starts at the first.
    if (event->reason() == Qt::BacktabFocusReason)
        moveSection(-this->sectionCount());
}

template <typename Box>
void SectionPicker<Box>::focusOutEvent(QFocusEvent *event)
{
    if (isAway(event)) {
        Box::focusOutEvent(event);
        // Qt's box shows its value again as it loses the focus: the entry stays on screen.
        if (m_entry.open)
            showEntry();
        return;
    }
    // The filter has ended the entry already, before the field's own hooks saw the focus go.
    // Refused or not, the focus goes.
    finishEntry(Ending::Unseen);
    // Left for an action, the focus stays (FieldHooks::leaveFor): the next digit goes where it
    // would have gone before, a new entry at the first section after a whole one included.
    if (!this->hasFocus())
        m_restart = false;
    Box::focusOutEvent(event);
}

template <typename Box>
bool SectionPicker<Box>::headsHere(QObject *watched) const
{
    // A key from the window system meets the application's filters first at the top-level
    // window, which then hands it to its focus object: both stops are the way to this picker.
    if (watched == this)
        return true;
    return watched->isWindowType() && static_cast<QWindow *>(watched)->focusObject() == this;
}

template <typename Box>
bool SectionPicker<Box>::inOwnWindow(QObject *watched) const
{
    const QWidget *window = this->window();
    if (watched->isWidgetType())
        return static_cast<QWidget *>(watched)->window() == window;
    return watched->isWindowType() && watched == window->windowHandle();
}

template <typename Box>
bool SectionPicker<Box>::eventFilter(QObject *watched, QEvent *event)
{
    // A box that told the refusal had keys of its own meanwhile: only this picker's key is dropped.
    if (m_dropKey != 0 && event->type() == QEvent::KeyPress && headsHere(watched)) {
        const bool drop = static_cast<const QKeyEvent *>(event)->key() == std::exchange(m_dropKey, 0);
        listen();
        if (drop)
            return true;
    }
    // While an entry runs the picker filters the application, ahead of the window's and the fields'
    // own filters, so that whatever comes next in its window finds the entry ended. Only what
    // happens in its own window is the user's act on it: a box or a window over it (a question, a
    // refusal, a wait) neither ends nor checks it, and its buttons answer at the first press or key.
    if (m_entry.open && inOwnWindow(watched)) {
        switch (event->type()) {
        case QEvent::Close:
            // However the window is closed: the entry goes before any closing question is asked,
            // which then is the only one, and an answer that keeps the window finds it dropped.
            if (watched == this->window() || watched == this->window()->windowHandle())
                dropEntry();
            break;
        case QEvent::ShortcutOverride: {
            // Comes before the key press, and before a shortcut may run on it.
            auto *key = static_cast<QKeyEvent *>(event);
            const QChar typed = typedBy(key);
            if (isModifierKey(key->key()) || (headsHere(watched) && (isDigit(typed) || isSeparator(typed))))
                break;
            // Esc is "never mind": the entry goes, and the key goes no further.
            if (isEscape(key)) {
                m_dropKey = key->key();
                dropEntry();
                key->accept();
                return true;
            }
            // Closing checks nothing: the entry goes with the window or the edit.
            if (keyClosesWithoutChecks(this->window(), key)) {
                dropEntry();
                break;
            }
            if (outcome().taken) {
                finishEntry(Ending::Left);
                break;
            }
            // Refused: the key goes to no shortcut and its press to nobody.
            m_dropKey = key->key();
            finishEntry(Ending::Left);
            key->accept();
            return true;
        }
        case QEvent::KeyPress: {
            // A key press that came without its override.
            const auto *key = static_cast<const QKeyEvent *>(event);
            const QChar typed = typedBy(key);
            if (isModifierKey(key->key()) || (headsHere(watched) && (isDigit(typed) || isSeparator(typed))))
                break;
            if (isEscape(key)) {
                dropEntry();
                return true;
            }
            if (keyClosesWithoutChecks(this->window(), key)) {
                dropEntry();
                break;
            }
            return !finishEntry(Ending::Left);
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            QWidget *pressed = pressedWidget(watched, static_cast<const QMouseEvent *>(event));
            if (pressed && pressCloses(pressed)) {
                dropEntry();
                break;
            }
            return !finishEntry(Ending::Left);
        }
        case QEvent::Wheel:
            if (watched == this || (watched->isWidgetType() && this->isAncestorOf(static_cast<QWidget *>(watched))))
                return !finishEntry(Ending::Left);
            break;
        case QEvent::FocusOut:
            if (watched == this && !isAway(static_cast<const QFocusEvent *>(event)))
                finishEntry(Ending::Unseen);
            break;
        default:
            break;
        }
    }
    if (watched == this->lineEdit()) {
        const bool press = event->type() == QEvent::MouseButtonPress;
        const bool release = event->type() == QEvent::MouseButtonRelease;
        const auto *mouse = press || release ? static_cast<const QMouseEvent *>(event) : nullptr;
        if (press && mouse->button() == Qt::LeftButton) {
            m_clicked = true;
            m_restart = false;
        } else if (release && mouse->button() == Qt::LeftButton
                   && std::exchange(m_clicked, false)) {
            // A click types into the section clicked: the line edit only puts its caret there,
            // where a digit would be inserted and refused. Selected after the line edit's own
            // release, which clears a selection clicked into.
            QLineEdit *edit = this->lineEdit();
            edit->event(event);
            if (!showsNoValue())
                selectSection(sectionOfPosition(edit->cursorPosition()));
            return true;
        }
    }
    return Box::eventFilter(watched, event);
}

template <typename Box>
void SectionPicker<Box>::keyPressEvent(QKeyEvent *event)
{
    const bool movedOn = std::exchange(m_movedOn, false);
    const QChar typed = typedBy(event);
    if (isDigit(typed) && !this->isReadOnly()) {
        typeDigit(typed);
        event->accept();
        return;
    }
    if (!isModifierKey(event->key()))
        m_restart = false;
    if (isSeparator(typed)) {
        typeSeparator(movedOn);
        event->accept();
        return;
    }
    // Any other key ends the entry (the filter has done so already when it saw the key first),
    // but a modifier pressed on its own is yet to make one.
    if (isModifierKey(event->key())) {
        Box::keyPressEvent(event);
        return;
    }
    if (!finishEntry(Ending::Left)) {
        event->accept();
        return;
    }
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
    Box::keyPressEvent(event);
}

template <typename Box>
void SectionPicker<Box>::typeDigit(QChar digit)
{
    // The program set a value meanwhile: what was typed before it is gone.
    if (m_entry.open && this->lineEdit()->text() != m_entry.shown)
        closeEntry();
    const QList<Section> all = sections();
    if (!m_entry.open) {
        const bool restart = std::exchange(m_restart, false);
        m_entry.open = true;
        if (showsNoValue()) {
            m_entry.shown = this->displayFormat();
            for (const Section &s : all)
                m_entry.shown.replace(s.pos, s.size, QString(s.size, u'_'));
            m_entry.first = 0;
        } else {
            m_entry.shown = this->textFromDateTime(this->dateTime());
            m_entry.first = restart ? 0 : qBound(0, this->currentSectionIndex(), int(all.size()) - 1);
        }
        m_entry.section = m_entry.first;
        m_entry.digits = 0;
        listen();
    }
    const Section s = all.at(m_entry.section);
    if (m_entry.digits == 0)
        m_entry.shown.replace(s.pos, s.size, QString(s.size, u'_'));
    m_entry.shown[s.pos + m_entry.digits] = digit;
    if (++m_entry.digits < s.size) {
        showEntry();
        return;
    }
    m_entry.digits = 0;
    if (m_entry.section + 1 == all.size()) {
        showEntry();
        m_restart = finishEntry(Ending::Typed);
        return;
    }
    ++m_entry.section;
    m_movedOn = true;
    showEntry();
}

template <typename Box>
void SectionPicker<Box>::typeSeparator(bool movedOn)
{
    if (m_entry.open && this->lineEdit()->text() != m_entry.shown)
        closeEntry();
    if (!m_entry.open) {
        // A separator moves on, as in Qt's box, but never out; right after a section that
        // filled itself it is the one just passed.
        if (!movedOn)
            moveSection(1);
        return;
    }
    if (m_entry.digits > 0)
        endSection(m_entry);
    else if (movedOn)
        return;
    if (m_entry.section + 1 < sections().size()) {
        ++m_entry.section;
        showEntry();
    } else {
        showEntry();
        finishEntry(Ending::Left);
    }
}

template <typename Box>
void SectionPicker<Box>::endSection(Entry &entry) const
{
    if (entry.digits == 0)
        return;
    const Section s = sections().at(entry.section);
    entry.shown.replace(s.pos, s.size, entry.shown.mid(s.pos, entry.digits).rightJustified(s.size, u'0'));
    entry.digits = 0;
}

template <typename Box>
typename SectionPicker<Box>::Outcome SectionPicker<Box>::outcome() const
{
    Outcome result;
    Entry entry = m_entry;
    // A year short of its digits ("202") is no year the user meant: a day or a month of one digit
    // is read as typed, padded.
    const Section typing = sections().at(entry.section);
    if (entry.digits > 0 && entry.digits < typing.size && typing.size > 2)
        return result;
    endSection(entry);
    if constexpr (std::is_same_v<Box, QTimeEdit>) {
        const QTime time = QTime::fromString(entry.shown, this->displayFormat());
        result.taken = time.isValid() && time >= this->minimumTime() && time <= this->maximumTime();
        result.value = QDateTime(this->date(), time);
    } else {
        const QDate date = QDate::fromString(entry.shown, this->displayFormat());
        result.outOfRange = date.isValid() && (date < this->minimumDate() || date > this->maximumDate());
        result.taken = date.isValid() && !result.outOfRange;
        result.value = QDateTime(date, this->time());
    }
    return result;
}

template <typename Box>
bool SectionPicker<Box>::finishEntry(Ending ending)
{
    if (!m_entry.open)
        return true;
    if (this->lineEdit()->text() != m_entry.shown) {
        closeEntry();
        return true;
    }
    const Outcome result = outcome();
    if (!result.taken) {
        refuse(m_entry.first, ending, result.outOfRange);
        return false;
    }
    const int last = m_entry.section;
    closeEntry();
    if constexpr (std::is_same_v<Box, QTimeEdit>)
        this->setTime(result.value.time());
    else
        this->setDate(result.value.date());
    showValue();
    selectSection(last);
    return true;
}

template <typename Box>
void SectionPicker<Box>::refuse(int index, Ending ending, bool outOfRange)
{
    // What was typed, as the user typed it: "10/12/202" for a year one digit short.
    const QString typed = QString(m_entry.shown).remove(u'_');
    closeEntry();
    showValue();
    selectSection(index);
    beep();
    // The program taking the focus away is no act of the user's: nothing to tell then.
    if (ending == Ending::Unseen)
        return;
    // Typed whole or left with what cannot be read: told, not replaced in silence, and back here
    // for a retype.
    if constexpr (std::is_same_v<Box, QTimeEdit>) {
        messages().error(QStringLiteral("'%1' não é uma hora válida").arg(typed), this);
    } else if (outOfRange) {
        // A real date: the words send the user to the period, not to a typing error.
        const QString format = this->displayFormat();
        messages().error(QStringLiteral("'%1' está fora do período permitido (%2 a %3).")
                             .arg(typed, this->minimumDate().toString(format), this->maximumDate().toString(format)),
                         this);
    } else {
        messages().error(QStringLiteral("'%1' não é uma data válida").arg(typed), this);
    }
    if (this->isVisible() && this->isEnabled())
        giveBackForRetype(this);
}

template <typename Box>
void SectionPicker<Box>::dropEntry()
{
    // The next digit goes where the dropped entry began.
    const int first = m_entry.first;
    closeEntry();
    showValue();
    selectSection(first);
}

template <typename Box>
void SectionPicker<Box>::showEntry()
{
    // Past Qt's box: its validator and its handlers of the line edit's signals would read the
    // half-typed text as a value, fitting the other sections to it.
    QLineEdit *edit = this->lineEdit();
    const QSignalBlocker blocker(edit);
    const QValidator *validator = edit->validator();
    edit->setValidator(nullptr);
    const QString before = edit->text();
    const QString &after = m_entry.shown;
    if (before.size() == after.size()) {
        // Only what changed, so that assistive tools hear the digits typed.
        qsizetype from = 0;
        while (from < after.size() && before.at(from) == after.at(from))
            ++from;
        qsizetype to = after.size();
        while (to > from && before.at(to - 1) == after.at(to - 1))
            --to;
        if (from < to) {
            edit->setSelection(int(from), int(to - from));
            edit->insert(after.mid(from, to - from));
        }
    } else {
        edit->setText(after);
    }
    edit->setValidator(validator);
    const Section s = sections().at(m_entry.section);
    edit->setSelection(s.pos, s.size);
}

template <typename Box>
void SectionPicker<Box>::closeEntry()
{
    m_entry = Entry();
    listen();
}

template <typename Box>
void SectionPicker<Box>::listen()
{
    // Installed from a key press only, never while the application's filters run: removing one
    // then is safe, installing one is not.
    const bool on = m_entry.open || m_dropKey != 0;
    if (on == m_listening)
        return;
    m_listening = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

template <typename Box>
void SectionPicker<Box>::showValue()
{
    // Setting the value it has makes Qt's box show it again, over what the entry showed.
    if constexpr (std::is_same_v<Box, QTimeEdit>)
        this->setTime(this->time());
    else
        this->setDate(this->date());
}

template <typename Box>
void SectionPicker<Box>::moveSection(int step)
{
    selectSection(qBound(0, this->currentSectionIndex() + step, this->sectionCount() - 1));
}

template <typename Box>
void SectionPicker<Box>::selectSection(int index)
{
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
    watchClicks();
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
    watchClicks();
}

} // namespace vetra::ui
