#pragma once
// The work date of a daily larval bulletin as its header screen checks it on leaving: a date,
// within the campaign's days, that a week of the epidemiological register holds.

#include "registers/records/territory/EpiWeek.h"

#include <QString>
#include <optional>

namespace vetra::db {
class Database;
}
namespace vetra::ui {
class DateEdit;
}

namespace vetra::larval {

// What each failing step is refused with, in the screen's own words.
struct WorkDateTexts
{
    QString invalid;
    QString outsideCampaign;
    QString noWeek;
};

// The week of the date typed, or why the date is refused.
struct WorkWeek
{
    std::optional<vetra::registers::EpiWeek> week;
    QString refusal;
};

// The date in edit, for a campaign running first..last (dates as the session holds them).
WorkWeek workWeek(vetra::db::Database &db, const vetra::ui::DateEdit &edit, const QString &first,
                  const QString &last, const WorkDateTexts &texts);

} // namespace vetra::larval
