#pragma once
// The program's date and time pickers: one Tab stop each, typed section by section.

#include <QDateEdit>
#include <QTimeEdit>

namespace vetra::ui {

// What the date and time pickers share. Tab and Shift+Tab always leave the picker: Qt's box would
// step through its sections first, so a value typed after two Tabs from the field before went into
// the year. Inside it, Left and Right move between the sections (never out of it), Up and Down
// change the selected one, and typed digits fill the sections in turn, moving on by themselves
// ("15122026" is 15/12/2026, "29022024" too from a date in another year, where Qt alone would
// keep the 28th; "143005" is 14:30:05); a separator typed after a full section is passed over.
// Coming in by the keyboard selects the first section. Assistive tools read the value as its text
// (see DateTextAccessible). The rest (range, special value text, read-only, the signals) is Qt's.
template <typename Box>
class SectionPicker : public Box
{
public:
    using Box::Box;

protected:
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void moveSection(int step);
    // Sets the value the digits give, read in the display format without its separators.
    void takeWhole(const QString &digits);

    // A typed digit filled a section and the picker moved on to the next by itself.
    bool m_movedOn = false;
    // The digits typed in a row from the first section: a full set makes the value whole.
    QString m_typed;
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
