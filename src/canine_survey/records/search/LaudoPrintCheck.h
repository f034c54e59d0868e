#pragma once
// Whether the samples of a search may have their laboratory reports printed: only released
// results, a district user at most 56 at a time and never a result the user may not see yet
// (the visibility rule). The first refusal names the first sample that fails.

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace vetra::canine_survey {

struct CanineSearchRow;

struct LaudoCandidate
{
    int numinca = 0;
    int numdistrito = 0;
    QString codamostra;
    // Whether the laboratory typed a result, whether or not the user may see it yet.
    bool hasResult = false;
    QString confamostra;
    QDateTime dtconfamostra;
};

class LaudoPrintCheck
{
public:
    static constexpr int districtLimit = 56;

    static inline const QString noRows = QStringLiteral("Pesquisa sem resultado.");
    static inline const QString overLimit = QStringLiteral(
        "A quantidade pesquisada excede a quantidade de impressão para o laudo, que é de no máximo de 56 "
        "laudos.\rFaça uma nova pesquisa com um quantitativo menor de amostra.");
    static inline const QString withoutResult = QStringLiteral(
        "Não pode haver amostras sem resultado para impressão de laudo ou amostra NR, refaça a consulta!\rOperação cancelada!");

    // The search's rows as the checks see them, in their order.
    static QList<LaudoCandidate> candidates(const std::vector<CanineSearchRow> &rows);
    // The refusal for these rows, in the order the checks run; none when they may be printed.
    static std::optional<QString> refusal(const QList<LaudoCandidate> &rows, const QString &userDistrict,
                                          const QDateTime &serverNow);

    // The audit question asked before anything is written.
    static QString auditQuestion(const QString &userName);
};

} // namespace vetra::canine_survey
