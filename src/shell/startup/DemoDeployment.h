#pragma once
// The deployment data of a new installation: the central supervisor (whose code is the
// Parametro setting the login reads), one user per health district, a laboratory user, a
// current canine inquiry and an insecticide operation. Every account gets the same first
// password, stored only as its StaffPassword hash.

#include <QList>
#include <QString>

namespace vetra::db {
class Database;
}

namespace vetra::shell {

class DemoDeployment
{
public:
    struct Account
    {
        int cdauxsan = 0;
        int nridedis = 0;
        int distrito = 0; // the unit: 0 central, 1..9 the districts, 10 the laboratory
        QString nmauxsan;
        QString cdatisan;
    };

    static int supervisorCode();
    // The supervisor first, then the district users (1000 to 9000), then the laboratory user.
    static const QList<Account> &accounts();

    // Ten letters and digits from the system's random source.
    static QString generatePassword();

    // Creates the accounts, the supervisor-code setting and the campaigns, in one transaction,
    // when the setting is missing; answers whether it did. password is hashed as the login's
    // field gives it (upper case). Account codes already taken are left alone.
    static bool install(db::Database &db, const QString &password);
    // A canine inquiry and an insecticide operation of the current year, each only into an
    // empty table; answers whether anything was added.
    static bool installCampaigns(db::Database &db);
};

} // namespace vetra::shell
