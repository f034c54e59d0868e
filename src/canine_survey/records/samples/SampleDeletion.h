#pragma once
// Deleting a bulletin with its samples, or the last sample of a bulletin: the collars of the
// deleted samples go back to the team of the bulletin's leader (the collar stock-move service),
// the laboratory's quality marks and exams of the samples go with them, and the deletion is
// logged, all in one transaction, which takes the bulletin's lock (lockBulletin) before it counts
// the collars. A failure rolls everything back and then logs the failure in a
// transaction of its own; it is never reported as a success.

#include "canine_survey/records/bulletin/BulletinKey.h"
#include "canine_survey/records/bulletin/DeletionLog.h"

#include "collars/records/StockMove.h"

#include <QString>
#include <optional>

namespace vetra::db {
class AsRead;
class Database;
} // namespace vetra::db

namespace vetra::canine_survey {

// The collars of the samples about to go, by size, and the team they go back to.
struct SampleCollars
{
    std::optional<int> leader; // the bulletin's numsuperv
    vetra::collars::Collars collars;
};

struct DeletionOutcome
{
    bool deleted = false;
    QString error; // what failed, when not deleted
    // Not deleted because another workstation changed or deleted the row since it was read.
    bool rowChanged = false;
};

class SampleDeletion
{
public:
    // The bulletin with every sample it has then, only as the bulletin was read (asRead: its
    // columns then). A bulletin with a protocol is not deleted (a failure); one changed or deleted
    // since it was read neither (rowChanged).
    static DeletionOutcome deleteBulletin(vetra::db::Database &db, const BulletinKey &bulletin, const DeletionActor &actor,
                                          const vetra::db::AsRead &asRead);
    // One sample of the bulletin, only as it was read (asRead: its columns then); one changed or
    // deleted since is not deleted (rowChanged).
    static DeletionOutcome deleteSample(vetra::db::Database &db, const BulletinKey &bulletin, const QString &codamostra,
                                        const DeletionActor &actor, const vetra::db::AsRead &asRead);

    // Every sample of the bulletin, the bulletin staying: collars back, the laboratory's rows of
    // the samples gone and one log row per sample, inside the caller's transaction. Throws on a
    // failure (the caller's transaction then rolls back). Answers how many samples went.
    static int deleteSamples(vetra::db::Database &db, const BulletinKey &bulletin, const DeletionActor &actor);

    // What deleting these samples gives back (codamostra empty: every sample of the bulletin).
    static SampleCollars collarsOf(vetra::db::Database &db, const BulletinKey &bulletin, const QString &codamostra);
};

} // namespace vetra::canine_survey
