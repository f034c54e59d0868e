#pragma once
// "Seleção de Relatório": a protocol's samples of the current inquiry with their laboratory
// codes, results and release data, written into a workbook in the export folder and opened with
// the desktop's spreadsheet program; nothing is saved to the database.

#include "framework/ReportSelection.h"

#include <QDateTime>

namespace vetra::db {
class Database;
}
namespace vetra::sheet {
class Workbook;
}

class TfrmSelRelLab : public vetra::framework::ReportSelection
{
    Q_OBJECT

public:
    // The workbook's file in the export folder.
    static inline const QString workbookName = QStringLiteral("rascunho.xlsx");

    explicit TfrmSelRelLab(QWidget *parent = nullptr);
    ~TfrmSelRelLab() override;

    // Fills the first sheet of a new workbook: row 2 column 7 now, and from row 3 one row per
    // sample of the protocol (typed number; blank: none) of the inquiry, columns 1 to 9 as text.
    // A number that is not a whole number throws ConversionError.
    static void fillWorkbook(vetra::db::Database &db, const QVariant &numinca, const QString &protocol,
                             const QDateTime &now, vetra::sheet::Workbook &workbook);

    // Where the last actImprimir wrote the workbook.
    QString lastWorkbook() const { return m_lastWorkbook; }

private:
    void run(const vetra::framework::ReportFilter &filter) override;

    QString m_lastWorkbook;
};
