#pragma once
// The program's date and time pickers: one Tab stop each, typed section by section.

#include <QDateEdit>
#include <QTimeEdit>

namespace vetra::ui {

// What the date and time pickers share. Tab and Shift+Tab always leave the picker: Qt's box would
// step through its sections first, so a value typed after two Tabs from the field before went into
// the year. Inside it, Left and Right move between the sections (never out of it), Up and Down
// change the selected one. Coming in by the keyboard selects the first section; a click selects
// the section clicked. Assistive tools read the value as its text (see DateTextAccessible). The
// rest (range, special value text, read-only, the signals) is Qt's.
//
// Typing. Digits go into the selected section and move on to the next by themselves once it is
// full ("15122026" is 15/12/2026, "143005" is 14:30:05); a separator ends a section early ("5/"
// is the 5th) and after a full section is passed over. The digits typed in a row are one entry:
// while it runs the picker shows them ("3_" for a section half typed) and keeps its value; Qt
// never sees them, so no section is fitted to a half-typed date (the 31st typed while the month
// still shows 02 is no 28th and no March) and no value is taken on the way. The entry is the
// picker's own: it ends when its last section is full, or at the user's next act in the picker's
// window: another key, a click, the wheel, the focus leaving; the picker sees that first, before
// the window's keys and the field's own hooks, so they find the value already taken. Only then is it checked, whole: the typed sections over
// the others shown make the new value when they are a real date (or time) inside the range
// ("29022024" over a December gives 29/02/2024). Otherwise the whole entry is refused, however
// early it went wrong (day 00, month 13, hour 25, the 31st of February): the earlier value stays,
// the picker beeps (vetra::ui::beep) and the key or click that ended it is dropped (a refused Tab
// does not leave). The user is told, whether the entry was typed whole ("31022026") or ended by
// anything else (another key, Tab, a click, an action; a section left half typed, as
// "10/12/202"), never replaced in silence: the error box names what was typed ("'31/02/2026' não
// é uma data válida", "'10/12/202' não é uma data válida"; a real date outside the range with the
// range: "'29/02/2024' está fora do período permitido (01/01/2026 a 31/12/2026).") and the picker
// has the focus back with its first section selected for a retype. Only an entry the program ends by taking the focus
// away goes untold. A box or another window over the picker's (a question, a refusal, a wait for
// the server, another program) is no act on the entry: coming up and going, and the keys and
// presses it takes, leave the picker as it was, an entry running included. An action run from the
// picker (FieldHooks::leaveFor) ends the entry as Tab would and leaves the rest as it was: the
// section selected, and where the next digit goes. Esc drops the entry, untold: the value shown
// before comes back, the focus stays, and the key goes no further (the next Esc does what the
// window gives it). Closing checks nothing: a key or a click that closes the window or drops what
// is being typed (Cancelar, Sair, Fechar, Finalizar; see Closing.h), and the window's close however
// it comes (its close box, the desktop's Alt+F4), drop the entry, untold, before the window asks its
// own closing question.
// Once an entry filled the last section, the next digit starts a new entry at the first: a whole
// value typed again replaces the one typed before.
// Checking a section on its own as soon as it is full would let the digits after it start a
// value nobody typed ("250000" would give 00:00:SS). A picker showing no date (its minimum under
// a special value text) takes only a date typed whole.
template <typename Box>
class SectionPicker : public Box
{
public:
    using Box::Box;
    ~SectionPicker() override;

protected:
    // For the pickers' constructors, once the display format is set.
    void watchClicks();

    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Section
    {
        int pos = 0;
        int size = 0;
    };
    // The digits typed in a row, not yet the picker's value.
    struct Entry
    {
        bool open = false;
        QString shown;   // what the picker shows meanwhile
        int first = 0;   // the section it began in
        int section = 0; // the section being typed
        int digits = 0;  // the digits typed into that section so far
    };
    // How an entry ended: its last digit typed, the user going elsewhere (another key, a click,
    // Tab, an action), or the program taking the focus away.
    enum class Ending { Typed, Left, Unseen };
    // What the entry makes of the value.
    struct Outcome
    {
        bool taken = false;
        QDateTime value;
        // A real date, refused for lying outside the range.
        bool outOfRange = false;
    };

    QList<Section> sections() const;
    bool showsNoValue() const;
    // Whether an event watched on its way is on its way to this picker.
    bool headsHere(QObject *watched) const;
    // Whether an event watched on its way goes to this picker's window (a widget of it, or the
    // window itself) rather than to a box or another window.
    bool inOwnWindow(QObject *watched) const;
    // The section of a caret position: a position between two sections belongs to the left one.
    int sectionOfPosition(int position) const;
    void moveSection(int step);
    void selectSection(int index);

    void typeDigit(QChar digit);
    void typeSeparator(bool movedOn);
    // The section being typed ends with what it has, as a number of its width ("5" is "05").
    void endSection(Entry &entry) const;
    Outcome outcome() const;
    // Ends the entry; false when it was refused. An entry the program overwrote just goes.
    bool finishEntry(Ending ending);
    void refuse(int index, Ending ending, bool outOfRange);
    void showEntry();
    void closeEntry();
    // Drops the entry untold, showing the value again with the section it began in selected.
    void dropEntry();
    // Filters the application while an entry runs or a key is to be dropped (judging only what
    // goes to the picker's own window).
    void listen();
    // Shows the value again, as Qt formats it.
    void showValue();

    // A typed digit filled a section and the picker moved on to the next by itself.
    bool m_movedOn = false;
    // An entry filled the last section: the next digit starts a new one at the first.
    bool m_restart = false;
    // A left click reached the line edit: its release selects the section clicked.
    bool m_clicked = false;
    // The key whose press is dropped: it ended an entry refused at its override.
    int m_dropKey = 0;
    bool m_listening = false;
    Entry m_entry;
};

// A date shown as "dd/MM/yyyy" with a calendar pop-up.
class DatePicker : public SectionPicker<QDateEdit>
{
    Q_OBJECT

public:
    explicit DatePicker(QWidget *parent = nullptr);
    explicit DatePicker(const QDate &date, QWidget *parent = nullptr);
};

// A time of day shown as "HH:mm:ss".
class TimePicker : public SectionPicker<QTimeEdit>
{
    Q_OBJECT

public:
    explicit TimePicker(QWidget *parent = nullptr);
    explicit TimePicker(const QTime &time, QWidget *parent = nullptr);
};

} // namespace vetra::ui
