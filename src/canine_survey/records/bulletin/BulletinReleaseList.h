#pragma once
// The releases of bulletins for alteration (LiberaAlteracaoBoletim) as the release screen keeps
// them: the list, the check that the bulletin exists, a new release and the removal of releases.

#include "canine_survey/records/bulletin/BulletinKey.h"

#include <QDateTime>
#include <QList>

namespace vetra::db {
class Database;
}

namespace vetra::canine_survey {

struct BulletinReleaseRow
{
    int numboletim = 0;
    QDateTime dtLimite;
    int numdistrito = 0;
    qint64 id = 0;
};

class BulletinReleaseList
{
public:
    // Every release, in the order they were recorded.
    static QList<BulletinReleaseRow> all(vetra::db::Database &db);
    // The bulletin has at least one sample (a bulletin without samples cannot be released).
    static bool bulletinHasSamples(vetra::db::Database &db, const BulletinKey &bulletin);
    // Records a release of the bulletin until `limit`, numbered highest + 1, in a transaction of
    // its own. Throws DbError on failure.
    static void grant(vetra::db::Database &db, const BulletinKey &bulletin, const QDateTime &limit, int insertedBy);
    // Removes every inquiry's release of each (numboletim, numdistrito), all in one transaction.
    // releases are the rows of those pairs as they were listed: one removed or altered since, or a
    // release of the pair recorded since, refuses the whole removal with DbError::rowChanged.
    static void revoke(vetra::db::Database &db, const QList<BulletinReleaseRow> &releases);
};

} // namespace vetra::canine_survey
