#include "canine_survey/records/search/LaudoPrintCheck.h"

#include "canine_survey/records/samples/ResultVisibility.h"
#include "platform/ui/Formats.h"

namespace vetra::canine_survey {

std::optional<QString> LaudoPrintCheck::refusal(const QList<LaudoCandidate> &rows, const QString &userDistrict,
                                                const QDateTime &serverNow)
{
    const bool central = ResultVisibility::seesEveryResult(userDistrict);
    if (!central && rows.size() > districtLimit)
        return overLimit;
    if (rows.isEmpty())
        return noRows;
    for (const LaudoCandidate &row : rows) {
        if (row.dtconfamostra.isValid() && !central
            && !ResultVisibility::releaseOldEnough(row.dtconfamostra, serverNow)) {
            return QStringLiteral("O laudo referente a amostra ") + row.codamostra
                   + QStringLiteral(", só poderá ser impresso apartir do dia ")
                   + vetra::ui::formatDate(ResultVisibility::firstVisibleDay(row.dtconfamostra))
                   + QStringLiteral(".") + QStringLiteral("\r") + QStringLiteral("Operação cancelada!");
        }
        if (!row.hasResult)
            return withoutResult;
        if (row.confamostra.trimmed() != QStringLiteral("OK")) {
            return QStringLiteral("Amostra ") + row.codamostra + QStringLiteral(" sem confirmação do laboratório.")
                   + QStringLiteral("\r") + QStringLiteral("O laudo não pode ser impresso!");
        }
    }
    return std::nullopt;
}

QString LaudoPrintCheck::auditQuestion(const QString &userName)
{
    return QStringLiteral("A impressão de laudo é uma operação sujeito a auditória. O sistema registrará informações do usuário")
           + QStringLiteral(" \"") + userName + QStringLiteral("\".") + QStringLiteral("\r") + QStringLiteral("Deseja continuar?");
}

} // namespace vetra::canine_survey
