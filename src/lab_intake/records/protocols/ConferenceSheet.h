#pragma once
// What the conference report (" - Relatório de conferência  ") lists: one line per sample of a
// protocol or of a laboratory code, with its first and second exam, final result, acceptance,
// release date and user and its quality flags. The sheet is read with a fixed number of
// statements whatever its size (the samples, the batches, the exams, the quality flags and the
// totals once each) and grouped in memory.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vetra::db {
class Database;
}

namespace vetra::lab_intake {

// What the report lists: the samples of a protocol number, or else of a laboratory code.
struct ConferenceSelection
{
    QVariant numproto; // set: the protocol selects
    QString codlab;
};

// One detail line, as its columns print.
struct ConferenceLine
{
    int numdistrito = 0;
    int numboletim = 0;
    QString codamostra;
    QString QRDBText2;  // codamostra - nomecao
    QString qrlMaterial1, qrlMetodo1, qrlResult1;
    QString qrlMaterial2, qrlMetodo2, qrlResult2;
    QString qrlResultFinal;
    QString qrlObs;
    QString qrlData;
    QString qrlUsuario;
    QString qrlQualidadeAmostra;
};

struct ConferenceSheet
{
    QDateTime printedAt;      // the server's
    QString typedCode;        // empty when the protocol number selects
    QString numdistrito;      // of the first listed sample
    QString numinca;
    QString numproto;         // of the first listed sample, for the header line
    QString codlab;
    QStringList firstMethodBatches;
    QStringList secondMethodBatches;
    QList<ConferenceLine> lines;
    int qtBoletim = 0;
    int qtAmostra = 0;

    // QRLabel5.
    QString headerLine() const;
};

// How a material name prints in the narrow columns.
QString materialAbbreviation(const QString &name);

// The samples of the selection in inquiry numinca, with their exams, batches and totals; no line
// when nothing matches.
ConferenceSheet readConferenceSheet(vetra::db::Database &db, int numinca, const ConferenceSelection &selection);

} // namespace vetra::lab_intake
