#pragma once
// The larval-survey bulletins as the survey screens read and write them: the header (zk740002),
// its inspected properties (zk740003), the concluded blocks (zk740009), the tube exams (zk740004)
// with the address of a positive property (zk740005), and the names the headers show. Every
// value is bound; a row with children is never deleted. A row read before is changed or deleted
// only as it was read (its columns the statement writes, as find() gave them): another user's
// change since throws DbError::rowChanged and nothing of the save is written.

#include "platform/db/AsRead.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace vetra::db {
class Database;
}

namespace vetra::larval {

struct SurveyBulletin
{
    int survey = 0;    // nridepes
    int number = 0;    // nrideati
    int district = 0;  // nridedis
    int area = 0;      // nrideaab
    int agent = 0;     // cdauxsan
    int crew = 0;      // nridetur
    int supervisor = 0; // cdsupati
    int week = 0;      // nridesep
    QDate workDate;    // dtreaati
};

class SurveyBulletins
{
public:
    // asRead, when given, gets the row's columns() as read.
    static std::optional<SurveyBulletin> find(vetra::db::Database &db, int survey, int number,
                                              vetra::db::AsRead *asRead = nullptr);
    static QStringList columns();
    // The highest bulletin number of the survey, 0 when it has none.
    static qint64 highest(vetra::db::Database &db, int survey);
    // The row of bulletin (its number as given), typist and typing date stamped. Throws DbError.
    static void insert(vetra::db::Database &db, const SurveyBulletin &bulletin, int typist, const QDate &typed);
    static void update(vetra::db::Database &db, const SurveyBulletin &bulletin, int typist, const QDate &typed,
                       const vetra::db::AsRead &asRead);
    // Whether the bulletin has inspected properties (then it is not deleted).
    static bool hasProperties(vetra::db::Database &db, int survey, int number);
    // Deletes a bulletin without properties; false (nothing deleted) when it has some.
    static bool remove(vetra::db::Database &db, int survey, int number, const vetra::db::AsRead &asRead);
};

struct SurveyProperty
{
    int survey = 0;
    int bulletin = 0;
    int sequence = 0;  // nrideamo
    QString block;     // cdquactm, padded
    QString unitType;  // tpuniamo
    QString sample;    // tpexiamo, "Sim" or "Não"
};

class SurveyProperties
{
public:
    static std::optional<SurveyProperty> find(vetra::db::Database &db, int survey, int bulletin, int sequence,
                                              vetra::db::AsRead *asRead = nullptr);
    static QStringList columns();
    // The bulletin's highest sequence + 1; 1 when it has none.
    static int nextSequence(vetra::db::Database &db, int survey, int bulletin);
    static void insert(vetra::db::Database &db, const SurveyProperty &property);
    static void update(vetra::db::Database &db, const SurveyProperty &property, const vetra::db::AsRead &asRead);
    // Whether the property has exams or an address (then it is not deleted).
    static bool hasExams(vetra::db::Database &db, int survey, int bulletin, int sequence);
    // Deletes a property without exams or address; false (nothing deleted) when it has some.
    static bool remove(vetra::db::Database &db, int survey, int bulletin, int sequence,
                       const vetra::db::AsRead &asRead);
    // Whether any bulletin of the survey still has a property in block.
    static bool blockWorked(vetra::db::Database &db, int survey, const QString &block);
};

// A block of the concluded-blocks register (zk740009), for one campaign kind.
struct ConcludedBlockKey
{
    int kind = 1;       // tpidemod
    int campaign = 0;   // nrideser
    int district = 0;   // nridedis
    int area = 0;       // nrideaab
    QString block;      // cdquactm, padded
};

class ConcludedBlocks
{
public:
    static bool exists(vetra::db::Database &db, const ConcludedBlockKey &key);
    // Records the block as concluded on date unless it already is; true when a row was added.
    // Serialised per block, so two workstations concluding it at once store one row.
    static bool conclude(vetra::db::Database &db, const ConcludedBlockKey &key, const QDate &date);
    // Opens the block again (its row deleted).
    static void reopen(vetra::db::Database &db, const ConcludedBlockKey &key);
    // Whether the city-block register (zk740008) has block in area.
    static bool inRegister(vetra::db::Database &db, int area, const QString &block);
};

struct SurveyExam
{
    int survey = 0;
    int bulletin = 0;
    int sequence = 0;
    int tube = 0;        // nrideexa
    int deposit = 0;     // nridedep
    int larvae = 0;      // nrlarexa
    int aegypti = 0;     // nraegexa
    int albopictus = 0;  // nralbexa
    int others = 0;      // nroutexa
};

struct PositiveAddress
{
    int street = 0;      // nridelog
    int number = 0;      // nrendenp
    QString complement;  // dscomenp
};

class SurveyExams
{
public:
    static std::optional<SurveyExam> find(vetra::db::Database &db, int survey, int bulletin, int sequence, int tube,
                                          vetra::db::AsRead *asRead = nullptr);
    static QStringList columns();
    static std::optional<PositiveAddress> address(vetra::db::Database &db, int survey, int bulletin, int sequence,
                                                  vetra::db::AsRead *asRead = nullptr);
    static QStringList addressColumns();

    // The three saves of the exam screen, each with the address rule in the same transaction:
    // the address given (while the tube's aegypti count is above 0) is stored or replaced; then,
    // when no tube of the property has any positive count any more, the property's address is
    // deleted. The rule reads the stored tubes, not the screen. Answers the property's address
    // as it now stands, as read (nothing: it has none). Throws DbError (nothing stored then).
    // addressShown: the property's address as it was read (nothing: it had none then); the
    // address given replaces it only as read. examAsRead: the tube as it was read.
    static std::optional<vetra::db::AsRead> insert(vetra::db::Database &db, const SurveyExam &exam,
                                                   const std::optional<PositiveAddress> &address,
                                                   const std::optional<vetra::db::AsRead> &addressShown);
    static std::optional<vetra::db::AsRead> update(vetra::db::Database &db, const SurveyExam &exam, const std::optional<PositiveAddress> &address,
                       const vetra::db::AsRead &examAsRead, const std::optional<vetra::db::AsRead> &addressShown);
    static std::optional<vetra::db::AsRead> remove(vetra::db::Database &db, int survey, int bulletin, int sequence,
                                                   int tube, const vetra::db::AsRead &examAsRead);

    // Whether a tube of the property has a count above 0 of any species.
    static bool anyPositive(vetra::db::Database &db, int survey, int bulletin, int sequence);
};

// Names and labels the bulletin headers show.
class SurveyNames
{
public:
    // zk740006.nmauxsan of code in district; empty when none.
    static QString staff(vetra::db::Database &db, int code, int district);
    // zk740030.dsideaab of area in district; empty when none.
    static QString area(vetra::db::Database &db, int area, int district);
    // zk740007.dsidesep of week in year; none when the week is not registered.
    static std::optional<QString> weekLabel(vetra::db::Database &db, int week, int year);
};

} // namespace vetra::larval
