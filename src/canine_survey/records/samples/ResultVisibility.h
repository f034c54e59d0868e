#pragma once
// Who may see the result of a sample: users of the central level (district "0", the laboratory
// included) always; a district user only once the result is released ("OK") and two calendar
// days have begun since the day of the release, by the server's date: a result released on day D
// is seen, exported and printed from D + 2 at 00:00, whatever the hour of the release. Every
// screen that shows, filters, exports or prints a result asks here.

#include <QDate>
#include <QDateTime>
#include <QString>

namespace vetra::framework {
class SearchCondition;
}

namespace vetra::canine_survey {

class ResultVisibility
{
public:
    static constexpr int daysAfterRelease = 2;

    // The user's district as the session holds it ("0", "1000" .. "9000").
    static bool seesEveryResult(const QString &userDistrict);
    // The first day a district sees a result released at dtconfamostra.
    static QDate firstVisibleDay(const QDateTime &dtconfamostra);
    // Whether the release's day lies far enough behind the server's date; the hours do not count.
    static bool releaseOldEnough(const QDateTime &dtconfamostra, const QDateTime &serverNow);
    // One sample's result, from its confamostra and dtconfamostra.
    static bool visible(const QString &userDistrict, const QString &confamostra, const QDateTime &dtconfamostra,
                        const QDateTime &serverNow);
    // The same rule on the rows of a query over zk740042 under sampleAlias ("a" for "a.confamostra");
    // adds nothing for the central level.
    static void restrict(vetra::framework::SearchCondition &condition, const QString &sampleAlias,
                         const QString &userDistrict, const QDateTime &serverNow);
};

} // namespace vetra::canine_survey
