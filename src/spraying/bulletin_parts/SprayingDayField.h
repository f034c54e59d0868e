#pragma once
// The day of spraying of a header on "Boletim de Campo" and the epidemiological week it gives:
// typed as digits alone (15032026 becomes 15/03/2026), held to the period of the insecticide
// operation on leaving the field (a day outside it is cleared, with the period told) and again
// on the save, which also finds the week of the day it saves. A text that is no day (a year of two
// digits among them) is told as such on leaving and stays as typed; Enter on it clears it.

#include "spraying/bulletin_parts/FieldRefusal.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbEdit;
}

namespace vetra::spraying {

class SprayingDayField : public QObject
{
    Q_OBJECT

public:
    // The day edit of screen over the header's datborr, whose week goes to semepid, in the
    // current operation; editing says whether the header is being typed.
    SprayingDayField(QWidget *screen, vetra::ui::DbEdit *day, vetra::db::Query &header, std::function<bool()> editing);

    // The day typed, a date, within the period, with a week: that week is written to the header.
    std::optional<FieldRefusal> check();

private:
    void entered();
    void left();
    // Enter: true when the text is a day (or blank) and the focus may move on.
    bool enteredDay();
    bool typedIsDay() const;
    void findWeek();
    bool blankDay() const;

    QWidget *m_screen;
    vetra::ui::DbEdit *m_day;
    vetra::db::Query &m_header;
    std::function<bool()> m_editing;
    // The text last told as no day on leaving.
    QString m_toldNoDay;
};

} // namespace vetra::spraying
