/*
 * Reads the central supervisor's user code from the Parametro row named CodigoSupervisorCentral.
 * It checks a typed password against that user's stored hash in zk740006 for district 0. configure
 * adds the row through Parameters.
 */
#include "registers/records/staff/CentralSupervisor.h"

#include "framework/Parameters.h"
#include "platform/db/Query.h"
#include "registers/records/staff/StaffPassword.h"

namespace vetra::registers {

QString CentralSupervisor::parameterName()
{
    return QStringLiteral("CodigoSupervisorCentral");
}

QString CentralSupervisor::code(vetra::db::Database &db)
{
    vetra::db::Query q(db);
    q.setSql(QStringLiteral("select valor_parametro from Parametro where nome_parametro = :pnome"));
    q.bind(QStringLiteral("pnome"), parameterName());
    q.open();
    // The value is trimmed, and a missing row gives an empty string.
    return q.isEmpty() ? QString() : q.field(QStringLiteral("valor_parametro")).asString().trimmed();
}

bool CentralSupervisor::isConfigured(vetra::db::Database &db)
{
    vetra::db::Query q(db);
    q.setSql(QStringLiteral("select 1 from Parametro where nome_parametro = :pnome"));
    q.bind(QStringLiteral("pnome"), parameterName());
    q.open();
    // Checks only that the row exists, so a row with an empty value still counts.
    return !q.isEmpty();
}

void CentralSupervisor::configure(vetra::db::Database &db, const QString &code)
{
    vetra::framework::Parameters::add(db, parameterName(), code);
}

bool CentralSupervisor::verifyPassword(vetra::db::Database &db, const QString &typed)
{
    bool numeric = false;
    // An empty or non-numeric code fails toInt, so the method returns false without querying
    // zk740006.
    const int supervisor = code(db).toInt(&numeric);
    if (!numeric)
        return false;
    vetra::db::Query q(db);
    q.add(QStringLiteral("select cdsensan from zk740006"));
    q.add(QStringLiteral("where nridedis = 0 and cdauxsan = :pcdauxsan"));
    q.bind(QStringLiteral("pcdauxsan"), supervisor);
    q.open();
    // A missing user row gives false before any hash check.
    return !q.isEmpty() && StaffPassword::verify(q.field(QStringLiteral("cdsensan")).asString(), typed);
}

} // namespace vetra::registers
