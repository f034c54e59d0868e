#pragma once
// Who may see the result of a sample: users of the central level (district "0", the laboratory
// included) always; a district user only once the result is released ("OK") and the release
// is at least two days older than the server's time. Every screen that shows, filters, exports
// or prints a result asks here.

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
    // Results released at or before this moment are visible to districts.
    static QDateTime releasedUpTo(const QDateTime &serverNow);
    // One sample's result, from its confamostra and dtconfamostra.
    static bool visible(const QString &userDistrict, const QString &confamostra, const QDateTime &dtconfamostra,
                        const QDateTime &serverNow);
    // The same rule on the rows of a query over zk740042 under sampleAlias ("a" for "a.confamostra");
    // adds nothing for the central level.
    static void restrict(vetra::framework::SearchCondition &condition, const QString &sampleAlias,
                         const QString &userDistrict, const QDateTime &serverNow);
};

} // namespace vetra::canine_survey
