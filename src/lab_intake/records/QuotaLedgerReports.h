#pragma once
// The counts the laboratory's monthly result report prints: the samples of the inquiry whose
// laboratory code carries the month, per district and description, with the delivered and
// analysed totals.

#include <QList>
#include <QString>
#include <QVariant>

namespace vetra::db {
class Database;
}

namespace vetra::lab_intake {

inline const QString withoutSample = QStringLiteral("Sem Amostra");
inline const QString returnedSample = QStringLiteral("Amostra Devolvida");

struct MonthlyResultCount
{
    QString district; // the catalogue description from its 8th character
    QString description;
    qint64 quantity = 0;
};

// Per district and description, ordered by both: "Sem Amostra" for a sample without material
// (LabSemComAmostra "1"), else "Amostra Devolvida" for a returned one, else its result's
// description; samples without a described result are left out. monthCode is the two letters of
// the month inside laboratory codes ("JA" ... "DZ").
QList<MonthlyResultCount> monthlyResultCounts(vetra::db::Database &db, const QVariant &numinca, const QString &monthCode);

struct MonthlyResultTotals
{
    qint64 delivered = 0; // every description but "Sem Amostra"
    qint64 analysed = 0;  // also without "Amostra Devolvida"
};
// Totals of the rows given (one district's, or all of them).
MonthlyResultTotals monthlyResultTotals(const QList<MonthlyResultCount> &rows);

} // namespace vetra::lab_intake
