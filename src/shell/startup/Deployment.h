#pragma once
// The accounts and data a new installation starts with. A deployment gets the central
// supervisor (whose code is the Parametro setting the login reads) and one central
// administrator, whose profile opens the user and profile registers so that it can create
// everybody else. A demo also gets one user per health district, a laboratory user, a current
// canine inquiry and an insecticide operation. Every account gets a first password of its own,
// stored only as its StaffPassword hash.

#include <QList>
#include <QString>

namespace vetra::db {
class Database;
}

namespace vetra::shell {

class Deployment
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

    // An account made by install() or installDemoAccounts(), with the first password it got.
    struct Created
    {
        Account account;
        QString password;
    };

    static int supervisorCode();
    static int administratorCode();
    // The supervisor, then the administrator.
    static const QList<Account> &centralAccounts();
    // The district users (1000 to 9000), then the laboratory user.
    static const QList<Account> &demoAccounts();

    // Ten letters and digits from the system's random source.
    static QString generatePassword();

    // When the supervisor-code setting is missing, creates it, the supervisor (profile 1, every
    // right) and the administrator with its own profile, in one transaction; answers the
    // accounts created (none when the setting was there). The supervisor's first password is
    // generated; the administrator's is administratorPassword, or generated when that is empty.
    // Passwords are hashed as the login's field gives them (upper case). Account codes already
    // taken are left alone.
    static QList<Created> install(db::Database &db, const QString &administratorPassword = {});
    // The demo accounts whose codes are free, each with a generated first password and every
    // right, in one transaction; answers those created.
    static QList<Created> installDemoAccounts(db::Database &db);
    // A canine inquiry and an insecticide operation of the current year, each only into an
    // empty table; answers whether anything was added.
    static bool installCampaigns(db::Database &db);
};

} // namespace vetra::shell
