#pragma once
// The laboratory's monthly sheet: one month of an inquiry's samples, released or not yet
// released, copied into a dBase table of nine columns that the user names.

#include <QList>
#include <QString>
#include <QVariant>

namespace vetra::db {
class Database;
}
namespace vetra::files {
struct DbfField;
}

namespace vetra::lab_results {

struct LabExportRequest
{
    QVariant numinca;
    int month = 0;         // 1 to 12, of the inquiry's reference year
    bool released = false; // true: a release mark; false: none
};

inline const QString labExportNoInquiry = QStringLiteral("Por favor, informe o inquérito canino desejado");
inline const QString labExportNoMonth = QStringLiteral("Por favor, informe o mês desejado");

// An inquiry the export may be run for: its number and its description, trimmed.
struct ExportInquiry
{
    QVariant numinca;
    QString description;
};
// Every canine inquiry, by number.
QList<ExportInquiry> exportInquiries(vetra::db::Database &db);

// The columns of the table, in file order; names are cut to the ten characters dBase keeps.
QList<vetra::files::DbfField> labExportFields();

// The refusal of a request, empty when it can run.
QString labExportRefusal(const LabExportRequest &request);

// Writes the samples whose laboratory code was given in the month to the table named by chosen
// (".dbf" added when it has no such extension), replacing a table of that name. Returns the
// number of rows written. Throws FileError; a failed export leaves the old table as it was.
qint64 writeLabExport(vetra::db::Database &db, const LabExportRequest &request, const QString &chosen);

} // namespace vetra::lab_results
