#pragma once
// Deleting a bulletin with its samples, or the last sample of a bulletin: the collars of the
// deleted samples go back to the team of the bulletin's leader, the rows go, and the deletion is
// logged, all in one transaction. A failure rolls everything back and then logs the failure in a
// transaction of its own; it is never reported as a success.

#include "canine_survey/records/BulletinKey.h"
#include "canine_survey/records/DeletionLog.h"

#include <QString>
#include <QVariant>
#include <functional>

namespace vetra::db {
class Database;
}

namespace vetra::canine_survey {

// The collars of the deleted samples, by size, going back to the team (leader, district).
struct CollarReturn
{
    QVariant leader; // the bulletin's numsuperv; null when it has none
    int nridedis = 0;
    int pequena = 0;
    int media = 0;
    int grande = 0;
    QString operacao;
    QString observacao;
};

// Moves a CollarReturn into the team's stock inside the caller's transaction; throws on failure.
using CollarReturnStep = std::function<void(vetra::db::Database &, const CollarReturn &)>;

struct DeletionOutcome
{
    bool deleted = false;
    QString error; // what failed, when not deleted
};

class SampleDeletion
{
public:
    // The bulletin with every sample. A bulletin with a protocol is not deleted (a failure).
    static DeletionOutcome deleteBulletin(vetra::db::Database &db, const BulletinKey &bulletin, const DeletionActor &actor,
                                          const CollarReturnStep &returnCollars);
    // One sample of the bulletin.
    static DeletionOutcome deleteSample(vetra::db::Database &db, const BulletinKey &bulletin, const QString &codamostra,
                                        const DeletionActor &actor, const CollarReturnStep &returnCollars);

    // What deleting these samples gives back (codamostra empty: every sample of the bulletin);
    // the operation words are the bulletin's or the sample's. No collar: all counts 0.
    static CollarReturn collarsOf(vetra::db::Database &db, const BulletinKey &bulletin, const QString &codamostra,
                                  int nridedis);
};

} // namespace vetra::canine_survey
