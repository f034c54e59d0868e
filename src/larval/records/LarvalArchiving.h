#pragma once
// Moving a finished larval survey or vector treatment out of the production database into the
// history database, one step per call: the steps copy the campaign's rows (and the registers
// they lean on) into the history database, then delete the campaign's rows from production,
// one table per step, in an order the foreign keys accept.
//
// Both databases hold the program's whole schema; the history one is its own connection (the
// history alias). A step is one transaction on the database it writes, so a step either did
// all of its work or none of it, and it answers "S" or, when it failed, "N" (never an error).
// Copies add only the rows the history database lacks, by primary key: a run started again
// after a failure completes without duplicates. Before its own rows a copy adds, the same way,
// the rows they refer to through the schema's foreign keys (read from the engine's catalogue,
// parents before children), which the history database may lack: profiles, councils, block
// types and whatever the schema grows to; rows of tables an earlier step copied are there.
// A delete refuses ("N") while the history database holds fewer of the campaign's rows than
// production, so nothing is deleted that was not copied. On SQLite a delete runs with the
// engine's foreign keys off when, under the step's write lock, no row of a table referring to the
// deleted one has the campaign's values in the referring columns (so none can refer to the
// deleted rows, and the keys have nothing to refuse or cascade); otherwise with them on, and the
// engine refuses it as always.
//
// The road the rows take from one database to the other, chosen per step; memory stays flat on
// each at any campaign size:
//   both SQLite files: production's file is attached to the history connection, read only, for
//     the step (before its transaction begins, detached after it ends), and each table is one
//     INSERT ... SELECT of the history connection inside the step's transaction; the rows the
//     history holds already are left out by a NOT EXISTS on the key. Production is read from
//     one snapshot and never write-locked by a copy. The engine's foreign keys are off on the
//     history connection for the step: after each table the step checks itself that the parent
//     of every key its rows name is in the history, by the keys' distinct values (what the
//     engine would look up row by row), and fails as the engine would ("FOREIGN KEY constraint
//     failed") otherwise.
//   both PostgreSQL (the same or two servers): COPY (select ...) TO STDOUT on production streamed
//     into COPY ... FROM STDIN on the history, inside the step's transaction there; when rows of
//     the history may clash, into a temporary table of the transaction first, and from it only
//     the rows whose key the history lacks.
//   otherwise (engines that differ, a SQLite without URI file names, no libpq within reach):
//     blocks of a hundred rows read from production and inserted into the history.
// Every road writes only the history inside its transaction, so a step keeps all or nothing of
// what it copied, and a run started again goes the same way as before.

#include "platform/db/AsRead.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

class QLockFile;

namespace vetra::db {
class Database;
class DbError;
class Query;
} // namespace vetra::db

namespace vetra::larval {

enum class ArchiveKind { Survey, Treatment };

struct ArchiveStep
{
    int number = 0;
    QString table; // as the captions write it: "ZK740001"
    bool copy = true;
};

class LarvalArchiving
{
public:
    // The steps a run goes through: 16 for a survey (its own row is removed apart, step 17),
    // 10 for a treatment.
    static const QList<ArchiveStep> &steps(ArchiveKind kind);
    static int lastStep(ArchiveKind kind) { return int(steps(kind).size()); }
    // "Erro Inserindo Registros na Tabela ZK740001" ..., for a step of the run.
    static QString failureMessage(ArchiveKind kind, int step);

    static constexpr int surveyRowStep = 17;

    // Throws DbError when both name the same database.
    LarvalArchiving(vetra::db::Database &production, vetra::db::Database &history);

    // Runs step (1 to lastStep) for campaign: "S" done, "N" failed and nothing of it kept.
    // rows(n) reports the rows moved so far within the step, for a gauge that follows them (on
    // SQLite files once, at the end of each table). It must not run statements on either database:
    // on PostgreSQL both connections are inside a COPY while it is called.
    QString runStep(ArchiveKind kind, int campaign, int step, const std::function<void(qint64)> &rows = {});
    // How the last copy step moved its rows (the roads above).
    enum class Road { Blocks, Attached, Streamed };
    Road lastRoad() const { return m_road; }
    // Why the last step answered "N": the table being written and the engine's message, or
    // the delete's count check ("Tabela ZK740006: ...").
    QString lastFailure() const { return m_lastFailure; }

    // Step 17: the survey's own row leaves production, unless a treatment in zk740010 still
    // names the survey, or rows the survey's archiving moves (bulletins, concluded blocks) are
    // still in production: without the survey row 089 could never archive them. Nothing is
    // deleted then. Engine errors pass through as DbError; a foreign key of the deployment
    // that refuses the delete is one (isForeignKeyViolation). The row is deleted as it was
    // listed (asRead: its surveyColumns(); empty: by its number alone): a row another user
    // changed or removed since is refused with DbError::rowChanged, and nothing is removed.
    enum class SurveyRemoval { Removed, StillReferenced, BulletinsInProduction };
    static SurveyRemoval removeSurvey(vetra::db::Database &production, int nridepes,
                                      const vetra::db::AsRead &asRead = {});
    // The columns of the survey's own row (zk740001) that show it as listed.
    static QStringList surveyColumns();

private:
    QString copyStep(ArchiveKind kind, int step, int campaign, const std::function<void(qint64)> &rows);
    QString deleteStep(const QString &table, ArchiveKind kind, int campaign);
    // Copies the rows of table that condition picks in production (over t0, the campaign as
    // :pcampanha; empty: every row) into the history database, by the step's road; when
    // mayClash, not those whose key it holds.
    void copyRows(const QString &table, const QStringList &key, const QString &condition, int campaign, bool mayClash,
                  const std::function<void(qint64)> &rows);


    vetra::db::Database &m_production;
    vetra::db::Database &m_history;
    QString m_lastFailure;
    QString m_writing; // the table being written, for the failure's text
    Road m_road = Road::Blocks; // the copy step's
    bool m_checkParents = false; // the step checks its rows' parents itself (foreign keys off)
};

// A foreign-key violation (SQLite SQLITE_CONSTRAINT_FOREIGNKEY, PostgreSQL 23503).
bool isForeignKeyViolation(const vetra::db::DbError &error);

// Sets q, for a screen to open and show, on every campaign of the kind (the surveys of
// zk740001, the treatments of zk740010), in the campaign number's order when asked.
enum class CampaignOrder { AsStored, ByNumber };
void setCampaignRows(vetra::db::Query &q, ArchiveKind kind, CampaignOrder order = CampaignOrder::AsStored);

// One archiving run at a time per campaign, whichever workstation starts it: held from the first
// step to the end of the run, and let go when the object goes (or the connection or program
// ends). PostgreSQL: a session advisory lock on the production connection; SQLite: a lock file
// beside the production database's file, which a dead program's lock does not block.
class ArchiveLock
{
public:
    ArchiveLock(vetra::db::Database &production, ArchiveKind kind, int campaign);
    // Letting go may fail in the database: that goes on to the caller, unless the connection was
    // lost (the lock went with it) or another error is already on its way.
    ~ArchiveLock() noexcept(false);
    ArchiveLock(const ArchiveLock &) = delete;
    ArchiveLock &operator=(const ArchiveLock &) = delete;

    // False when another run of the same campaign holds it.
    bool acquired() const { return m_acquired; }

private:
    vetra::db::Database &m_db;
    QString m_scope;
    std::unique_ptr<QLockFile> m_file;
    bool m_acquired = false;
};

} // namespace vetra::larval
