#pragma once
// The print log Monitoracao: who printed which dog's laboratory report and when, and its listing
// per district and user.

#include "lab_results/records/laudo/LaudoRequest.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace vetra::db {
class Database;
}

namespace vetra::lab_results {

// The action type of a printed laboratory report, the only one the program writes.
constexpr int laudoPrintAction = 2;

// Before a print run: one Monitoracao row of type 2 per sample for the session's user
// (vCdauxsan) and district (vNridedis), each with the sample's own inquiry (a search of several
// category codes spans inquiries), all with the same server time read once, in one transaction.
// Returns that time.
QDateTime logLaudoPrints(vetra::db::Database &db, const QList<LaudoSample> &samples);

// What the log listing shows: every district of the catalogue, or the one whose codJVX is
// district; and of each, every user's rows or only those of userCode.
struct PrintLogFilter
{
    QVariant district; // null: every district row
    QVariant userCode; // null: every user
};

struct PrintLogLine
{
    QString user;       // cdauxsan + " - " + name; the code and "..." without a name; "..." without a code
    QString action;     // tipoOcorMonit.nome
    QString occurredAt; // dataOcorencia as text
};

struct PrintLogDistrict
{
    QString descricao;
    QList<PrintLogLine> lines;
};

struct PrintLogListing
{
    QDateTime printedAt; // the server's
    QList<PrintLogDistrict> districts;
};

// A user the listing may be narrowed to: the district's active, unblocked staff.
struct PrintLogUser
{
    int code = 0;  // cdauxsan
    QString name;  // nmauxsan in capitals, trimmed
};
// The district's users, by name.
QList<PrintLogUser> printLogUsers(vetra::db::Database &db, int district);

// Reads the listing with a fixed number of queries, whatever the number of districts and rows.
PrintLogListing readPrintLog(vetra::db::Database &db, const PrintLogFilter &filter);

// A date or date-time as the reports print a field as text: "dd/MM/yyyy", with " HH:mm:ss" when the
// time is not midnight; empty for a null value.
QString printedDateTime(const QVariant &value);

} // namespace vetra::lab_results
