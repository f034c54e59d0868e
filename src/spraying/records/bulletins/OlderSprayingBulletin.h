#pragma once
// The header rows as the older bulletin screen keys them in: a fixed category list with the
// register codes it checks, numbering within the user's district and the operation, the typist
// stamp, and both district columns (nridedis, and numdist which older readers still use).

#include "spraying/records/bulletins/BulletinKey.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace vetra::db {
class AsRead;
class Database;
} // namespace vetra::db

namespace vetra::spraying {

// The older screen's category list, in its order, ending with the empty entry.
const QStringList &olderCategoryNames();
// The list index a stored category selects: "AM" 0 ... "RH" 6, "CA" and "PO" 7, "CPC" 8,
// "CPA" 9; -1 for any other code (the list stays as it was).
int olderCategoryIndex(const QString &stored);

// What the older screen writes of a header.
struct OlderHeader
{
    int area = 0;
    QDate sprayingDate;
    int agent = 0;
    QString week;
    QString category; // the stored code: the first two characters of the chosen entry
    int supervisor = 0;
    int situation = 0; // numsitu
    QString registerCode; // CodCadastravel as typed; empty is stored as "0"
};

// The stored header of the key; none when there is no such row. asRead, when given, gets the
// columns the older screen writes and the stamp of the last house changed (olderHeaderColumns())
// as read.
std::optional<OlderHeader> readOlderHeader(vetra::db::Database &db, const BulletinKey &key,
                                           vetra::db::AsRead *asRead = nullptr);
QStringList olderHeaderColumns();
// Whether the bulletin has sprayed houses.
bool hasSprayedHouses(vetra::db::Database &db, const BulletinKey &key);
// Inserts a header numbered highest + 1 in the district and operation (key.numbole is ignored)
// and answers its number. typist and today stamp numdigi and datdigi. Throws DbError.
int insertOlderHeader(vetra::db::Database &db, BulletinKey key, const OlderHeader &header, int typist,
                      const QDate &today);
// Rewrites the header as it was read and restamps the typist; a header another user changed or
// deleted since throws DbError::rowChanged.
void updateOlderHeader(vetra::db::Database &db, const BulletinKey &key, const OlderHeader &header, int typist,
                       const QDate &today, const vetra::db::AsRead &asRead);

// The register row a category's code names, within the district and the operation's own canine
// inquiry: "AM"/"CPA" Amostral, "CE"/"CPC" Censitario, "RH" Raio. Answers the message of a
// missing row, or nothing when the row exists or the category names no register.
std::optional<QString> missingRegisterMessage(vetra::db::Database &db, const QString &category, int code,
                                              int district, int operation);

} // namespace vetra::spraying

namespace vetra::spraying {

// What the older header screen hands its sequence screen: the bulletin, its category code and
// situation ("0" worked, "1" not worked, empty when unknown) and its register code ("0" none).
struct OlderBulletinForHouses
{
    BulletinKey key;
    QString category;
    QString situation;
    QString registerCode = QStringLiteral("0");
};

} // namespace vetra::spraying

#include <QVariant>

namespace vetra::spraying {

// A sprayed house as the older sequence screen keys it in. Empty texts and null values are
// stored as null.
struct OlderHouse
{
    QString codamp;
    QString numquat;
    QString nomprop;
    QVariant codlogr;
    QVariant seqlogr;
    QString tiplogr;
    QString deslogr;
    QVariant numende;
    QString numapto;
    QVariant quacarg;
    QString proutil;
    QVariant uniborr;
    QVariant motirec;
    QString obsborr;
};

// The older screen's houses: letters "A" to "N".
constexpr int olderMaxHouses = 14;

// The bulletin's stored header fields the sequence screen takes: category and situation.
struct OlderBulletinHeadline
{
    QString category;
    QVariant situation;
    QString registerCode;
};
std::optional<OlderBulletinHeadline> readOlderHeadline(vetra::db::Database &db, const BulletinKey &key);

int countHouses(vetra::db::Database &db, const BulletinKey &key);
bool houseExists(vetra::db::Database &db, const BulletinKey &key, const QString &code);
// asRead, when given, gets the columns a change writes (olderHouseColumns()) as read.
std::optional<OlderHouse> readOlderHouse(vetra::db::Database &db, const BulletinKey &key, const QString &code,
                                         vetra::db::AsRead *asRead = nullptr);
QStringList olderHouseColumns();
// A house of the bulletin whose code comes after code.
bool laterHouseExists(vetra::db::Database &db, const BulletinKey &key, const QString &code);
// Inserts the house with the bulletin's district and situation, stamped with typist and the
// server time. Throws DbError (a key violation when the code was taken meanwhile).
void insertOlderHouse(vetra::db::Database &db, const BulletinKey &key, const QString &code,
                      const QVariant &situation, const OlderHouse &house, int typist);
// Change and delete the house as it was read: another user's change or delete since throws
// DbError::rowChanged.
void updateOlderHouse(vetra::db::Database &db, const BulletinKey &key, const QString &code, const OlderHouse &house,
                      int typist, const vetra::db::AsRead &asRead);
void deleteOlderHouse(vetra::db::Database &db, const BulletinKey &key, const QString &code,
                      const vetra::db::AsRead &asRead);
// Whether the district has the block (already padded).
bool districtHasBlock(vetra::db::Database &db, int district, const QString &block);

} // namespace vetra::spraying
