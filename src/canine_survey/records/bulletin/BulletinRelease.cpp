/*
 * Decides whether a bulletin may be altered, from its protocol number, its latest release deadline
 * and the server's clock. check() reads the first two with one grouped query and passes them to
 * decide(). message() turns the resulting verdict into the user's refusal text.
 */
#include "canine_survey/records/bulletin/BulletinRelease.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Formats.h"

namespace vetra::canine_survey {

QString BulletinRelease::Decision::message() const
{
    // Each refusal puts "\r" between the reason and the advice to contact the laboratory.
    switch (verdict) {
    case Verdict::Allowed:
        return {};
    case Verdict::NotReleased:
        return QStringLiteral("Boletim não autorizado para alteração!\rEntre em contato com laboratório.");
    case Verdict::Expired:
        return QStringLiteral("Boletim fora da data/hora de liberação. Data Limite: ") + vetra::ui::formatDateTime(dtLimite)
            + QStringLiteral("\r") + QStringLiteral("Entre em contato com laboratório.");
    }
    return {};
}

BulletinRelease::Decision BulletinRelease::decide(const QVariant &numproto, const QDateTime &dtLimite,
                                                  const QDateTime &serverNow)
{
    // A protocol number of only spaces counts as none, so such a bulletin is allowed whatever its
    // releases.
    if (numproto.isNull() || numproto.toString().trimmed().isEmpty())
        return {Verdict::Allowed, dtLimite};
    if (!dtLimite.isValid())
        return {Verdict::NotReleased, dtLimite};
    // The deadline itself still allows: with dtLimite at 10:00, a server time of exactly 10:00 is
    // not later and gives Allowed, while 10:00:01 gives Expired.
    if (serverNow > dtLimite)
        return {Verdict::Expired, dtLimite};
    return {Verdict::Allowed, dtLimite};
}

BulletinRelease::Decision BulletinRelease::check(vetra::db::Database &db, const BulletinKey &bulletin)
{
    const QDateTime now = db.serverNow();
    vetra::db::Query q(db);
    // Two releases of one bulletin (only written by other means): the later deadline holds.
    q.add(QStringLiteral("select a.numproto, max(b.dtLimite) as dtLimite from zk740041 a"));
    // The left join keeps the bulletin's row when it has no release. max() is then null, which
    // gives an invalid dtLimite and NotReleased for a protocolled bulletin.
    q.add(QStringLiteral("left join LiberaAlteracaoBoletim b on (a.numinca = b.numinca and a.numboletim = b.numboletim"
                         " and a.numdistrito = b.numdistrito)"));
    q.add(QStringLiteral("where a.numinca = :pnuminca and a.numboletim = :pnumboletim and a.numdistrito = :pnumdistrito"));
    q.add(QStringLiteral("group by a.numproto"));
    q.bind(QStringLiteral("pnuminca"), bulletin.numinca);
    q.bind(QStringLiteral("pnumboletim"), bulletin.numboletim);
    q.bind(QStringLiteral("pnumdistrito"), bulletin.numdistrito);
    q.open();
    // No row means the bulletin is not stored; it is passed on as having no protocol, so the
    // verdict is Allowed.
    if (q.isEmpty())
        return decide(QVariant(), QDateTime(), now);
    return decide(q.field(QStringLiteral("numproto")).asVariant(), q.field(QStringLiteral("dtLimite")).asDateTime(), now);
}

} // namespace vetra::canine_survey
