#pragma once
// The release test of a bulletin, made before a bulletin or one of its samples is altered or a
// sample deleted: a bulletin without protocol is always alterable; a protocolled one only while
// a release (LiberaAlteracaoBoletim) holds, its deadline included.

#include "canine_survey/records/bulletin/BulletinKey.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace vetra::db {
class Database;
}

namespace vetra::canine_survey {

class BulletinRelease
{
public:
    enum class Verdict { Allowed, NotReleased, Expired };

    struct Decision
    {
        Verdict verdict = Verdict::Allowed;
        QDateTime dtLimite;

        bool allowed() const { return verdict == Verdict::Allowed; }
        // The refusal as the user reads it (information box); empty when allowed.
        QString message() const;
    };

    // numproto null or empty: no protocol. dtLimite invalid: no release.
    static Decision decide(const QVariant &numproto, const QDateTime &dtLimite, const QDateTime &serverNow);
    // Reads the bulletin's protocol, its latest release and the server's time. A bulletin that
    // is not stored has no protocol.
    static Decision check(vetra::db::Database &db, const BulletinKey &bulletin);
};

} // namespace vetra::canine_survey
