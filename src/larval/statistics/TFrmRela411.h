#pragma once
// Report 411, "Estatística de Produção": the rows of the local statistics table with the
// period, district and unit type they were counted for.

#include "larval/records/reports/ProductionStatistics.h"
#include "platform/report/PageModel.h"
#include "platform/report/ReportPreview.h"

#include <QDateTime>

class TFrmRela411 : public vetra::report::ReportPreview
{
    Q_OBJECT

public:
    // Reads the table at path; district is the screen's district entry, unitType "Todos" or "PE".
    TFrmRela411(const QString &path, const QString &district, const QString &unitType, QWidget *parent = nullptr);

    static vetra::report::PageModel layout(const QList<vetra::larval::ProductionRow> &rows, const QDateTime &now,
                                           const QString &district, const QString &unitType);

    static inline const QString code = QStringLiteral("ZK740411");
    static inline const QString title = QStringLiteral("Estatística de Produção");
};
