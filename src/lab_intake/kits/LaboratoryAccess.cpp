/*
 * Decides whether the logged-in user may use the laboratory's screens. A central session passes at
 * once. Any other user passes only when their staff row's Distrito is the laboratory unit. A
 * refused user is shown a fixed message over the calling window.
 */
#include "lab_intake/kits/LaboratoryAccess.h"

#include "platform/db/Query.h"
#include "platform/ui/MessageService.h"
#include "framework/Session.h"

namespace vetra::lab_intake {

namespace {

// The Distrito value that marks a staff row as the laboratory's.
constexpr int laboratoryUnit = 10;

} // namespace

bool laboratoryOrCentralUser()
{
    const vetra::framework::Session &s = vetra::framework::session();
    // District "0", after trimming spaces, passes without any query.
    if (s.vNridedis.trimmed() == QStringLiteral("0"))
        return true;
    const QVariant user = s.userCode();
    // With no user code there is no staff row to read, so the user is refused.
    if (user.isNull())
        return false;
    vetra::db::Query q(QStringLiteral("Vetra_ZPDR"));
    q.add(QStringLiteral("select Distrito from zk740006 where cdauxsan = :pUsuario"));
    q.bind(QStringLiteral("pUsuario"), user);
    q.open();
    // The user is refused when the row is missing or its Distrito is null; otherwise only the
    // value 10 passes.
    return !q.isEmpty() && !q.field(QStringLiteral("Distrito")).isNull()
           && q.field(QStringLiteral("Distrito")).asInt() == laboratoryUnit;
}

QString laboratoryOnlyMessage()
{
    return QStringLiteral("Acesso restrito ao laboratório e ao nível central.\rOperação cancelada!");
}

bool mayWorkOnLaboratory(QWidget *parent)
{
    if (laboratoryOrCentralUser())
        return true;
    vetra::ui::messages().info(laboratoryOnlyMessage(), parent);
    return false;
}

} // namespace vetra::lab_intake
