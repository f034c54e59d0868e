#pragma once
// The older laboratory reports of confirmed samples: one district, one criterion (bulletin,
// protocol or collection period) and one class of result (positive, negative, monitor or
// indeterminate). The checks of the criterion, the record of the emission date, the samples the
// report prints, and the confirmed samples of a district whose emission was never recorded.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace vetra::db {
class Database;
}

namespace vetra::lab_results {

namespace olderLaudoMessage {
inline const QString invalidBulletin = QStringLiteral("Boletim Inválido");
inline const QString invalidProtocol = QStringLiteral("Protocolo Inválido");
inline const QString invalidPeriod = QStringLiteral("Data Inicial não pode ser maior que a Data Final");
} // namespace olderLaudoMessage

enum class OlderLaudoClass { Positive, Negative, Monitor };
enum class OlderLaudoCriterion { Bulletin, Protocol, Period };

struct OlderLaudoSelection
{
    // The list's position times 1000: 0 the central level, 1000 to 9000 the districts; negative
    // with nothing chosen (nothing is then recorded or reported).
    int district = -1;
    OlderLaudoCriterion criterion = OlderLaudoCriterion::Bulletin;
    QString bulletin; // as typed
    QString protocol; // as typed
    QDate start;
    QDate end;
    OlderLaudoClass resultClass = OlderLaudoClass::Positive;
    int numinca = 0; // the inquiry of the bulletin and protocol criteria
};

// Which control a failed check points at.
enum class OlderLaudoField { None, Bulletin, Protocol, Start };
struct OlderLaudoCheck
{
    OlderLaudoField field = OlderLaudoField::None;
    QString message;
    bool ok() const { return field == OlderLaudoField::None; }
};
// The criterion's check: an empty bulletin or protocol for its criterion, or a period that ends
// before it starts. A typed number that is not a number passes here and selects nothing.
OlderLaudoCheck olderLaudoCheck(const OlderLaudoSelection &selection);

// Sets emirelat to `day` for the confirmed samples of the class that the criterion selects (the
// bulletin and protocol of the inquiry; the period over every inquiry). Returns the rows changed.
qint64 recordOlderLaudoEmission(vetra::db::Database &db, const OlderLaudoSelection &selection, const QDate &day);

// One page of the report.
struct OlderLaudoRow
{
    QString codamostra;
    QString numquart;
    QString nompropri;
    QString tipolograd;
    QString desclograd;
    QVariant numendprop;
    QString aptocomprop;
    QString nomecao;
    QVariant dtresultamostra;
    QString resultamostra;
    QString resultelisa;
    QString resultrifi;
    int numdistrito = 0;
    int numboletim = 0;
    QVariant numproto;
    QVariant nrideaab;
    QString dsideaab;
    QVariant dtcoleta;
    QString catboletim;
    QString tipoMat;
    QString codlab;
    QVariant dtcodlab;
};

// The confirmed samples of the class that the report of the selection prints (no condition on the
// inquiry), by bulletin and sample code.
QList<OlderLaudoRow> olderLaudoRows(vetra::db::Database &db, const OlderLaudoSelection &selection);

// The criterion label of the negative and monitor reports: "BOLETIM", "PROTOCOLO" or "PERIODO".
QString olderLaudoCriterionLabel(OlderLaudoCriterion criterion);
// The positive report's district: "CCZ" for 0, the district's name for 1000 to 9000, the number
// otherwise.
QString olderLaudoDistrictName(vetra::db::Database &db, int numdistrito);
// The material: "Papel Filtro" for "0", "Soro" for "1", the stored text otherwise.
QString olderLaudoMaterial(const QString &tipoMat);
// The positive report's address: street type + ": " + street + "  Nº" + number, then
// " Complemento: " + complement when there is one.
QString olderLaudoAddress(const OlderLaudoRow &row);

// The laboratory manager's name the reports sign with: the deployment setting
// "GerenteLaboratorio" of Parametro; empty when the deployment has none.
QString olderLaudoManagerName(vetra::db::Database &db);

// A confirmed sample of the user's district whose emission was never recorded.
struct NotPrintedLaudo
{
    int numboletim = 0;
    QString codamostra;
    QVariant numproto;
    QVariant dtentrega;
};
// By bulletin and sample code; resultCode is the class's two-character code.
QList<NotPrintedLaudo> notPrintedLaudos(vetra::db::Database &db, int numdistrito, int numinca, const QString &resultCode);

} // namespace vetra::lab_results
