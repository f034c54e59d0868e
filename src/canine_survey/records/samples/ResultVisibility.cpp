/*
 * Decides whether a district user sees a sample's result, either for one row in memory (visible)
 * or as a condition added to a query (restrict). Both first let the central level through with
 * seesEveryResult, then apply the same released-and-two-days rule. visible compares calendar
 * dates, while restrict turns the rule into a strict bound on the release date-time.
 */
#include "canine_survey/records/samples/ResultVisibility.h"

#include "framework/SearchCondition.h"

namespace vetra::canine_survey {

namespace {

const QString released = QStringLiteral("OK");

// Releases strictly before this moment are old enough: the start of the day after the last
// release day that counts (dtconfamostra is a date-time column, so the bound is one too).
QDateTime releasedBefore(const QDateTime &serverNow)
{
    // Example: a serverNow on day D+2, at any hour, gives D+1 at 00:00. Every release made on day
    // D passes and none made on D+1 does, which matches firstVisibleDay.
    return QDateTime(serverNow.date().addDays(1 - ResultVisibility::daysAfterRelease), QTime(0, 0));
}

} // namespace

bool ResultVisibility::seesEveryResult(const QString &userDistrict)
{
    bool ok = false;
    // A district that does not parse as a number, an empty one included, is treated as a district
    // user and not as the central level.
    const int district = userDistrict.trimmed().toInt(&ok);
    return ok && district == 0;
}

QDate ResultVisibility::firstVisibleDay(const QDateTime &dtconfamostra)
{
    return dtconfamostra.date().addDays(daysAfterRelease);
}

bool ResultVisibility::releaseOldEnough(const QDateTime &dtconfamostra, const QDateTime &serverNow)
{
    return dtconfamostra.isValid() && firstVisibleDay(dtconfamostra) <= serverNow.date();
}

bool ResultVisibility::visible(const QString &userDistrict, const QString &confamostra, const QDateTime &dtconfamostra,
                               const QDateTime &serverNow)
{
    if (seesEveryResult(userDistrict))
        return true;
    return confamostra.trimmed() == released && releaseOldEnough(dtconfamostra, serverNow);
}

void ResultVisibility::restrict(vetra::framework::SearchCondition &condition, const QString &sampleAlias,
                                const QString &userDistrict, const QDateTime &serverNow)
{
    if (seesEveryResult(userDistrict))
        return;
    const QString prefix = sampleAlias.isEmpty() ? QString() : sampleAlias + QLatin1Char('.');
    condition.add(QStringLiteral("(") + prefix + QStringLiteral("confamostra = :pResultadoLiberado and ") + prefix
                      + QStringLiteral("dtconfamostra < :pResultadoLiberadoAntes)"),
                  {{QStringLiteral("pResultadoLiberado"), released},
                   {QStringLiteral("pResultadoLiberadoAntes"), releasedBefore(serverNow)}});
}

} // namespace vetra::canine_survey
