/*
 * Checks a work date in three steps, each refusal ending the check: the edit must give a valid
 * date, within the campaign, that the epidemiological register holds a week for.
 */
#include "larval/bulletin_parts/WorkDate.h"

#include "larval/records/bulletins/LarvalCommon.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/DateEdit.h"

namespace vetra::larval {

WorkWeek workWeek(vetra::db::Database &db, const vetra::ui::DateEdit &edit, const QString &first,
                  const QString &last, const WorkDateTexts &texts)
{
    QDate date;
    // A text the edit cannot convert throws ConversionError; catching it leaves date null, so it
    // is refused as invalid.
    try {
        date = edit.date();
    } catch (const vetra::ui::ConversionError &) {
    }
    if (!date.isValid())
        return {std::nullopt, texts.invalid};
    if (!withinCampaign(date, first, last))
        return {std::nullopt, texts.outsideCampaign};
    const std::optional<vetra::registers::EpiWeek> week = vetra::registers::EpiWeek::ofDate(db, date);
    return {week, week ? QString() : texts.noWeek};
}

} // namespace vetra::larval
