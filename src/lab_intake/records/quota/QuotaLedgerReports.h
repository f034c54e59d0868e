#pragma once
// The counts the laboratory's monthly reports print: the samples of the inquiry whose laboratory
// code carries the month, per district and description with the delivered and analysed totals,
// and per district the released, returned and empty-handed ones.

#include <QList>
#include <QString>
#include <QStringList>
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

// The month names the report-month dialog offers: "JANEIRO" ... "DEZEMBRO".
const QStringList &reportMonthNames();
// The laboratory-code month of one of those names ("JANEIRO" "JA" ... "DEZEMBRO" "DZ"); empty for
// any other text.
QString monthCodeOfName(const QString &name);

// One line of the monthly diagnosis report: a district's samples of the inquiry whose laboratory
// code carries the month, each counted once in every count it meets.
struct MonthlyDiagnosisCount
{
    int district = 0;           // numdistrito
    int month = 0;              // mes_int
    QString monthDescription;   // mes_descricao
    QString monthCode;          // mes_char
    qint64 released = 0;        // confamostra "OK"
    qint64 returned = 0;        // LabAmostraDevolvida "1"
    qint64 withoutMaterial = 0; // LabSemComAmostra "1"
};

// Per district in district order, for the inquiry and the month code ("JA" ... "DZ").
QList<MonthlyDiagnosisCount> monthlyDiagnosisCounts(vetra::db::Database &db, const QVariant &numinca,
                                                    const QString &monthCode);

} // namespace vetra::lab_intake
