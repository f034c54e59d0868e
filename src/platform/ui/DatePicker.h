#pragma once
// The program's date picker: one Tab stop, typed section by section or chosen in a calendar.

#include <QDateEdit>

namespace vetra::ui {

// A date shown as "dd/MM/yyyy" with a calendar pop-up. Tab and Shift+Tab always leave it: Qt's
// date box would step through day, month and year first, so a value typed after two Tabs from
// the field before went into the year. Inside it, Left and Right move between the sections
// (never out of it), Up and Down change the selected one, and typed digits fill the sections
// in turn, moving on by themselves ("15122026" is 15/12/2026, "29022024" too from a date in
// another year, where Qt alone would keep the 28th); a separator typed after a full section is
// passed over. Coming in by the keyboard selects the day. Assistive tools read the
// date as its text (see DateTextAccessible). The rest (range, special value text, read-only,
// the date signals) is QDateEdit's.
class DatePicker : public QDateEdit
{
    Q_OBJECT

public:
    explicit DatePicker(QWidget *parent = nullptr);
    explicit DatePicker(const QDate &date, QWidget *parent = nullptr);

protected:
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void moveSection(int step);

    // A typed digit filled a section and the picker moved on to the next by itself.
    bool m_movedOn = false;
    // The digits typed in a row from the day section: eight make the date whole.
    QString m_typed;
};

} // namespace vetra::ui
