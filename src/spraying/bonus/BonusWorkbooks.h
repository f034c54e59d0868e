#pragma once
// The two bonus spreadsheets, sheet "Relatório zoonoses": the search's (rows, team mean, date,
// filters and field descriptions) and the district's of menu 638 (district, period and rows).
// Built in memory; the screens write them into the export folder and open them.

#include "platform/sheet/Workbook.h"
#include "spraying/records/bonus/SprayingBonus.h"

#include <QDate>
#include <QDateTime>
#include <vector>

class QWidget;

namespace vetra::spraying {

inline const QString bonusSheetName = QStringLiteral("Relatório zoonoses");
// What a failed spreadsheet shows.
inline const QString bonusSheetFailure
    = QStringLiteral("Erro ao gerar planilha, talvez há algum problema com a versão do Excel instalado.");

// The search's spreadsheet; filters is the text of filterText().
vetra::sheet::Workbook planilhaBCMRI(const std::vector<BonusRow> &rows, const QDateTime &serverNow,
                                     const QString &filters, const BonusWeights &weights);

// The district's spreadsheet; districtItem is the district list's text.
vetra::sheet::Workbook planilhaBCMRIDistrito(const std::vector<BonusRow> &rows, const QString &districtItem,
                                             const QDate &from, const QDate &to);

// Writes the workbook into the export folder under fileName and opens it; false, after the
// failure message, when it could not be written.
bool exportBonusWorkbook(const vetra::sheet::Workbook &workbook, const QString &fileName, QWidget *parent);

} // namespace vetra::spraying
