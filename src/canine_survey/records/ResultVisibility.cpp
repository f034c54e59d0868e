/*
 * One release rule is applied in two forms: visible judges a single sample in code, and restrict
 * adds the same test to a SQL condition. Both skip the test for the central level through
 * seesEveryResult.
 */
#include "canine_survey/records/ResultVisibility.h"

#include "framework/SearchCondition.h"

namespace vetra::canine_survey {

namespace {

const QString released = QStringLiteral("OK");

} // namespace

bool ResultVisibility::seesEveryResult(const QString &userDistrict)
{
    bool ok = false;
    // Only a whole number equal to 0 counts: "0", " 0 " and "00" do, while "", "1000" or text do
    // not.
    const int district = userDistrict.trimmed().toInt(&ok);
    return ok && district == 0;
}

QDateTime ResultVisibility::releasedUpTo(const QDateTime &serverNow)
{
    // With daysAfterRelease 2, a server time of Monday noon gives Saturday noon: a release at
    // Saturday noon is visible, and one a minute later is not.
    return serverNow.addDays(-daysAfterRelease);
}

bool ResultVisibility::visible(const QString &userDistrict, const QString &confamostra, const QDateTime &dtconfamostra,
                               const QDateTime &serverNow)
{
    if (seesEveryResult(userDistrict))
        return true;
    // An invalid release time fails the check, so a released sample without dtconfamostra stays
    // hidden.
    return confamostra.trimmed() == released && dtconfamostra.isValid() && dtconfamostra <= releasedUpTo(serverNow);
}

void ResultVisibility::restrict(vetra::framework::SearchCondition &condition, const QString &sampleAlias,
                                const QString &userDistrict, const QDateTime &serverNow)
{
    if (seesEveryResult(userDistrict))
        return;
    const QString prefix = sampleAlias.isEmpty() ? QString() : sampleAlias + QLatin1Char('.');
    // The parentheses keep both terms together as one condition; an empty alias names the bare
    // columns.
    condition.add(QStringLiteral("(") + prefix + QStringLiteral("confamostra = :pResultadoLiberado and ") + prefix
                      + QStringLiteral("dtconfamostra <= :pResultadoLiberadoAte)"),
                  {{QStringLiteral("pResultadoLiberado"), released},
                   {QStringLiteral("pResultadoLiberadoAte"), releasedUpTo(serverNow)}});
}

} // namespace vetra::canine_survey
