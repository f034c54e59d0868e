/*
 * Decides whether a search's samples may have their laboratory reports printed. candidates copies,
 * out of each search row, the fields the checks need. refusal runs the checks over those fields
 * and returns the first message that stops printing. auditQuestion builds the question put to the
 * user before printing.
 */
#include "canine_survey/records/search/LaudoPrintCheck.h"

#include "canine_survey/records/samples/ResultVisibility.h"
#include "canine_survey/records/search/CanineSearch.h"
#include "platform/ui/Formats.h"

namespace vetra::canine_survey {

QList<LaudoCandidate> LaudoPrintCheck::candidates(const std::vector<CanineSearchRow> &rows)
{
    QList<LaudoCandidate> candidates;
    candidates.reserve(qsizetype(rows.size()));
    for (const CanineSearchRow &row : rows) {
        candidates.append({row[SearchField::numinca].toInt(), row[SearchField::numdistrito].toInt(),
                           row.text(SearchField::codamostra), row.hasResult(), row.text(SearchField::confamostra),
                           row[SearchField::dtconfamostra].toDateTime()});
    }
    return candidates;
}

std::optional<QString> LaudoPrintCheck::refusal(const QList<LaudoCandidate> &rows, const QString &userDistrict,
                                                const QDateTime &serverNow)
{
    // A user who sees every result is spared both the 56-row limit and the wait after release.
    const bool central = ResultVisibility::seesEveryResult(userDistrict);
    // The count is checked before anything else: 57 rows are refused for their number before any
    // sample is looked at, and only then is an empty search refused.
    if (!central && rows.size() > districtLimit)
        return overLimit;
    if (rows.isEmpty())
        return noRows;
    // Rows are checked in the search's order, each passing all three checks before the next is
    // looked at. The message therefore names the first failing sample, and for that sample the
    // wait is checked before the result and the confirmation.
    for (const LaudoCandidate &row : rows) {
        // A sample with no release date skips the wait check.
        if (row.dtconfamostra.isValid() && !central
            && !ResultVisibility::releaseOldEnough(row.dtconfamostra, serverNow)) {
            return QStringLiteral("O laudo referente a amostra ") + row.codamostra
                   + QStringLiteral(", só poderá ser impresso apartir do dia ")
                   + vetra::ui::formatDate(ResultVisibility::firstVisibleDay(row.dtconfamostra))
                   + QStringLiteral(".") + QStringLiteral("\r") + QStringLiteral("Operação cancelada!");
        }
        if (!row.hasResult)
            return withoutResult;
        // Surrounding spaces are ignored, so " OK " passes; any other value, empty included,
        // refuses printing.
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
