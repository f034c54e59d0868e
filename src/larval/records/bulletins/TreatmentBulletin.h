#pragma once
// The daily bulletins of a vector treatment (zk740011): numbering within the treatment, the
// header's statements and the rule that a bulletin with treated places is not deleted.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class QVariant;

namespace vetra::db {
class AsRead;
class Database;
class Query;
} // namespace vetra::db

namespace vetra::larval::treatment {

struct Header
{
    int treatment = 0; // nridetra
    int bulletin = 0;  // nrideatt
    int district = 0;
    QString type;      // tpidetra as stored (TreatmentType::stored)
    int area = 0;
    int agent = 0;
    int crew = 0;
    int supervisor = 0;
    int week = 0;
    QDate date;        // dtreaatt
    int typist = 0;    // cddigatt: the user who last inserted or changed the header
    QDate typed;       // dtdigatt, as read; the statements stamp the server's date
};

// The highest bulletin number of the treatment, 0 when it has none.
qint64 highestBulletin(vetra::db::Database &db, int treatment);
// Inserts header as bulletin `number` (header.bulletin is not used), typing date the server's.
// A key violation passes through as DbError for the numbering to retry.
void insertHeader(vetra::db::Database &db, const Header &header, qint64 number);
// Changes every column but the key, as the row was read (headerColumns()); typing date the
// server's. Another user's change or delete since throws DbError::rowChanged.
void updateHeader(vetra::db::Database &db, const Header &header, const vetra::db::AsRead &asRead);
// The columns the header's statements write.
QStringList headerColumns();
std::optional<Header> readHeader(vetra::db::Database &db, int treatment, int bulletin);
// Sets q, for a screen to open and show, on the whole row of the bulletin.
void selectHeaderRow(vetra::db::Query &q, int treatment, const QVariant &bulletin);
// Whether the bulletin has treated places.
bool hasPlaces(vetra::db::Database &db, int treatment, int bulletin);
// Deletes the bulletin as it was read unless it has treated places (then false and nothing is
// deleted); the check and the delete run in one transaction.
bool deleteHeader(vetra::db::Database &db, int treatment, int bulletin, const vetra::db::AsRead &asRead);


} // namespace vetra::larval::treatment
