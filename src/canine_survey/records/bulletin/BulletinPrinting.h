#pragma once
// What the printed bulletins, the pending bulletins and a bulletin's summary read, and the print
// date of pending bulletins. The statements are prepared into the caller's query, which opens them
// (a report copies the rows, the pending grid shows them).

#include "canine_survey/records/bulletin/BulletinKey.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace vetra::db {
class Database;
class Query;
} // namespace vetra::db

namespace vetra::canine_survey {

// Bulletins chosen by their number, their protocol or their collection period (both days in).
struct BulletinSelection
{
    enum class By { Bulletin, Protocol, Period };
    By by = By::Bulletin;
    int numinca = 0;
    int numdistrito = 0;
    QVariant number; // the bulletin's or the protocol's number
    QDate from;
    QDate to;
};

// The filter of the pending samples' list.
struct PendingFilter
{
    int numinca = 0;
    int numdistrito = 0;
    int motivorecusa = 0;
    int nrideaab = 0;
    QString catboletim; // empty: nothing is listed
};

// What a bulletin's summary shows above its samples; the dates are null when missing.
struct BulletinSummary
{
    int numboletim = 0;
    QVariant numproto;
    QVariant codlab;
    QVariant dataproto;
    QVariant dtcodlab;
};

class BulletinPrinting
{
public:
    // The bulletins of the current inquiry and the district, by number, with the area's
    // description, the leader's name and the number of their samples (totalamostras).
    static void selectBulletins(vetra::db::Query &query, const BulletinSelection &selection);
    // The sample lines of a printed bulletin.
    static void selectBulletinSamples(vetra::db::Query &query, const BulletinKey &bulletin);

    // The samples not collected, for the given reason, on the not-worked bulletins of the area
    // and category whose print date is not registered yet.
    static void selectPendingSamples(vetra::db::Query &query, const PendingFilter &filter);
    // The not-worked bulletins of the selection (by bulletin or by period).
    static void selectPendingBulletins(vetra::db::Query &query, const BulletinSelection &selection);
    // The sample lines of a pending bulletin, by code.
    static void selectPendingBulletinSamples(vetra::db::Query &query, const BulletinKey &bulletin);
    // Sets emirelat of every bulletin of the selection, worked or not; answers how many.
    static qint64 registerPrintDate(vetra::db::Database &db, const BulletinSelection &selection, const QDate &printed);

    // The bulletin's protocol and laboratory code with their dates; nothing when not stored.
    static std::optional<BulletinSummary> summary(vetra::db::Database &db, const BulletinKey &bulletin);
    // The samples of the summary's grid, by code.
    static void selectSummarySamples(vetra::db::Query &query, const BulletinKey &bulletin);
};

} // namespace vetra::canine_survey
