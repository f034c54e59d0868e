#pragma once
// The sprayed houses of a spraying bulletin (zk740052): their codes, vocabularies and the rules
// every save keeps. A house's code is the district digit, a letter and the bulletin number
// ("3D57": the fourth house of bulletin 57 of district 3000). The letter of a new house is the
// highest stored letter of its bulletin + 1, taken inside the save's transaction under the
// bulletin's lock, so two workstations adding houses at once get different letters; "T" is the
// last one (20 houses).

#include "spraying/records/bulletins/BulletinKey.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <stdexcept>

namespace vetra::db {
class AsRead;
class Database;
} // namespace vetra::db

namespace vetra::spraying {

// A coded value and its label.
struct CodeLabel
{
    int code = 0;
    QString label;
};

// SituacaoBoletim (and the header's numsitu): 0 "Casa trabalhada", 1 "Não trabalhada".
enum class HouseSituation { Worked = 0, NotWorked = 1 };
const QList<CodeLabel> &houseSituations();
// uniborr: 0 "Interna", 1 "Externa", 2 "Interna e externa".
const QList<CodeLabel> &sprayedParts();
// The same parts as the searches and the house editor list them: "Intra", "Peri", "Intra e peri".
const QList<CodeLabel> &sprayedPartsShort();
// motirec: 0 "Casa Fechada", 1 "Casa Recusada".
const QList<CodeLabel> &notSprayedReasons();
// proutil, stored as listed.
const QStringList &insecticideProducts();
// The label of code in list; empty for a null or unknown code.
QString labelOf(const QList<CodeLabel> &list, const QVariant &code);

// Houses per bulletin and the highest insecticide load of a house.
constexpr int maxHousesPerBulletin = 20;
constexpr double maxLoad = 10.0;

// Item codes.
// "0" for the central level, "1" for 1000 ... "9" for 9000.
QString districtDigit(int nridedis);
// index 0 -> "A" ... 19 -> "T".
QChar houseLetter(int index);
// The letter's index of a stored code ("3D57" -> 3); -1 when the code has no letter.
int houseLetterIndex(const QString &seqbole);
QString houseCode(const BulletinKey &bulletin, int letterIndex);

// What a save writes of a house; the key, the typist and the audit columns come from the save.
// Empty texts and null values are stored as null.
struct SprayedHouse
{
    QString numquat; // block as typed: the save pads it as the block register does
    QVariant nrsetctm;
    QString nomprop;
    QVariant codlogr;
    QVariant seqlogr;
    QString tiplogr;
    QString deslogr;
    QVariant numende; // null is stored as 0
    QString numapto;
    int situation = -1; // HouseSituation
    QVariant quacarg;
    QString proutil;
    QVariant uniborr;
    QVariant motirec;
    QString obsborr;
};

// A house that breaks a rule of the records (worked with a reason, not worked with a load, a
// load above 10 ...) or a save the bulletin does not allow; what() names it.
class SprayedHouseRefused : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
// The bulletin already holds its 20 houses.
class BulletinFull : public SprayedHouseRefused
{
public:
    BulletinFull();
};
// Only the last house of a bulletin may be deleted.
class NotLastHouse : public SprayedHouseRefused
{
public:
    NotLastHouse();
};

// Empty when the house keeps the rules: a worked house has a load above 0 and at most 10, a
// product and a sprayed part and no reason; a house not worked has a reason and none of the
// other three.
QString brokenRule(const SprayedHouse &house);

// The houses' columns in the order of the table.
const QStringList &sprayedHouseColumns();

// The houses of a bulletin as the editors list them: every column, ordered by code.
QString bulletinHousesSql();

// The number of houses the bulletin holds.
int houseCount(vetra::db::Database &db, const BulletinKey &bulletin);
// The highest stored letter's index; -1 for a bulletin with no house.
int highestLetterIndex(vetra::db::Database &db, const BulletinKey &bulletin);

// Adds a house to the bulletin in one transaction (or the caller's) and answers its code: the
// bulletin's lock, the next letter, typist user and the server time. Throws BulletinFull past
// "T", SprayedHouseRefused for a broken rule, DbError when the engine refuses.
QString addHouse(vetra::db::Database &db, const BulletinKey &bulletin, const SprayedHouse &house, int user);

// Alters house seqbole in one transaction: its columns (codamp, CodampInq, numdigi and datdigi
// kept, CodCadastravel emptied) and the header's ModificadoPor := user and ModificadiEm := the
// server time. The house is changed only as it was read (asRead: its houseColumns()), else
// DbError::rowChanged; the header's stamp is no data anyone typed and is written as it stands.
// Throws SprayedHouseRefused for a broken rule, DbError when the header was deleted meanwhile or
// the engine refuses.
void alterHouse(vetra::db::Database &db, const BulletinKey &bulletin, const QString &seqbole,
                const SprayedHouse &house, int user, const vetra::db::AsRead &asRead);

// Deletes house seqbole as it was read when it is the bulletin's last; NotLastHouse otherwise,
// DbError::rowChanged when it is gone or another user changed it.
void deleteLastHouse(vetra::db::Database &db, const BulletinKey &bulletin, const QString &seqbole,
                     const vetra::db::AsRead &asRead);
// The columns a change of a house writes.
QStringList houseColumns();

// The bulletin's coverage area (null when it has none); nothing when the header does not exist.
std::optional<QVariant> bulletinArea(vetra::db::Database &db, const BulletinKey &bulletin);

// Where a block of the district lies in the block register.
struct BlockPlace
{
    QVariant sector;
    QVariant area;
};
// The sectors of block in area of the district.
QList<QVariant> blockSectorsInArea(vetra::db::Database &db, int nridedis, const QVariant &area, const QString &block);
// The distinct sector and area pairs of block in the district.
QList<BlockPlace> blockPlacesInDistrict(vetra::db::Database &db, int nridedis, const QString &block);

} // namespace vetra::spraying
