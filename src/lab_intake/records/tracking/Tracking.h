#pragma once
// Where the protocolled samples of one district stand in a canine inquiry: not yet received by the
// laboratory, received and waiting for release, or released. Each stage is read as a tree
// protocol -> bulletin -> sample with a few set-based statements, never one per node.

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

namespace vetra::db {
class Database;
}

namespace vetra::lab_intake {

// The collection dates of one calendar month: from <= dtcoleta < until.
struct CollectionMonth
{
    QDateTime from;
    QDateTime until;
};

// Month 1 to 12 of year, with the month's real length (29 February in leap years). Throws
// vetra::ui::ConversionError for a month outside 1 to 12 or a year that is not a number.
CollectionMonth collectionMonth(const QString &year, int month);

enum class TrackingStage
{
    NotReceived,   // protocolled, no laboratory code yet
    InLaboratory,  // received, samples not yet released
    Released,      // released results
};

struct TrackingFilter
{
    int numinca = 0;
    int numdistrito = 0;
    std::optional<CollectionMonth> month;
};

struct TrackedSample
{
    int numdistrito = 0;
    int numboletim = 0;
    QString codamostra;
    QString nomecao;
    QString resultamostra;
    QString tpocorlaudo; // the dog's closing occurrence "5", "6" or "12", released tree only
};

struct TrackedBulletin
{
    int numboletim = 0;
    QList<TrackedSample> samples;
};

struct TrackedProtocol
{
    int numproto = 0;
    QList<TrackedBulletin> bulletins;
};

// The tree of one stage for the filter's inquiry and district, protocols in number order,
// bulletins by number, samples by code.
QList<TrackedProtocol> trackingTree(vetra::db::Database &db, TrackingStage stage, const TrackingFilter &filter);

// " ( Eutanásia Particular )", " ( Morto )", " ( Eutanásia CCZ )" for occurrences 5, 6, 12; else "".
QString occurrenceSuffix(const QString &tpocorlaudo);

// "Amost.: " + code + " - " + dog, with the occurrence suffix when asked for.
QString trackedSampleText(const TrackedSample &sample, bool withOccurrence);

// The image of a released sample: "PO" 12, "IN" or "MO" 14, "NR" 11, any other 15.
int resultImage(const QString &resultamostra);

// The SQL condition "<column> not among the bulletins whose history (zk740043) of district
// :<districtParam> and inquiry :<incaParam> has an occurrence other than 5, 6 and 12": such a dog's
// case is still open elsewhere. The caller binds both parameters.
QString notInOpenHistory(const QString &column, const QString &districtParam, const QString &incaParam);

} // namespace vetra::lab_intake

namespace vetra::lab_intake {

// The reference year (AnoReferencia) of a canine inquiry; empty when the inquiry is unknown.
QString inquiryReferenceYear(vetra::db::Database &db, int numinca);

// The dog's name of one sample; nullopt when the sample is gone.
std::optional<QString> trackedDogName(vetra::db::Database &db, int numinca, int numdistrito, int numboletim,
                                      const QString &codamostra);

} // namespace vetra::lab_intake
