#pragma once
// " - Relatório de conferência  ": one line per sample of a protocol or of a laboratory code, with
// its first and second exam, final result, acceptance, release date and user and its quality
// flags, for the laboratory to check results before and after release. Landscape; the form is its
// own preview.

#include "platform/report/PageModel.h"
#include "platform/report/ReportPreview.h"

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

} // namespace vetra::lab_intake

class TfrmRelConferencia : public vetra::report::ReportPreview
{
    Q_OBJECT

public:
    static inline const QString nothingFound = QStringLiteral("Não há registro com a código informado.");

    explicit TfrmRelConferencia(const vetra::lab_intake::ConferenceSheet &sheet, QWidget *parent = nullptr);

    // The samples of the selection in the session's inquiry, with their exams, batches and totals;
    // no line when nothing matches.
    static vetra::lab_intake::ConferenceSheet read(vetra::db::Database &db,
                                                   const vetra::lab_intake::ConferenceSelection &selection);
    static vetra::report::PageModel layout(const vetra::lab_intake::ConferenceSheet &sheet);
};
