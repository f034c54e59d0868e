// vetra-db: what an administrator does outside the screens.
//   vetra-db init [--demo] [--postgresql HOST[:PORT] --database NAME [--user USER]]
//                 the central administrator's first password from VETRA_ADMIN_PASSWORD; --demo
//                 adds the demo accounts, campaigns, streets and the field-to-laboratory data
//   vetra-db fill [--rows N] [--streets N]   synthetic volume for the benchmarks, in the main
//                 database (no option: both, 1,000,000 rows and 100,000 streets)
// Its test build (vetra-db-testing) alone takes VETRA_PASSWORD_HASH=minimal: the first passwords'
// hashes at libsodium's minimum work factor, as the test programs hash theirs; those tests would
// otherwise spend most of their time (and 64 MiB per hash) on a dozen accounts.

#include "bench/SyntheticVolume.h"
#include "app/FieldDemoData.h"
#include "registers/records/streets/StreetDemoData.h"
#include "shell/startup/ProgramFolderSetup.h"
#include "framework/TNEBUConfigBDE.h"
#include "platform/db/DbError.h"

#include "platform/db/Database.h"
#include "platform/db/PasswordHash.h"

#include "platform/os/ProgramFolder.h"
#include "platform/os/System.h"

#include <QCoreApplication>
#include <QTextStream>
#include <exception>
#include <functional>
#include <map>

namespace {

QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}

int usage()
{
    err() << "uso: vetra-db init [--demo] [--postgresql SERVIDOR[:PORTA] --database NOME [--user USUARIO]]\n"
             "     vetra-db fill [--rows N] [--streets N]\n";
    err().flush();
    return 2;
}

// The database the program folder's main configuration row names; false (message shown) when
// it cannot be configured.
bool openMainDatabase(vetra::db::Database &db)
{
    TNEBUConfigBDE config;
    config.setPath(vetra::os::binFolder());
    config.setTable(QStringLiteral("Vetra_ZPDR.dbf"));
    QString message;
    if (config.Configurar(db, message) != 0) {
        err() << message << '\n';
        err().flush();
        return false;
    }
    return true;
}

// The program folder ($VETRA_HOME or ~/Vetra) with its tables, databases and version file.
int init(const QStringList &args)
{
    QString server, database, user;
    bool demo = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("--demo")) {
            demo = true;
            continue;
        }
        if (i + 1 >= args.size())
            return usage();
        if (a == QLatin1String("--postgresql"))
            server = args.at(++i);
        else if (a == QLatin1String("--database"))
            database = args.at(++i);
        else if (a == QLatin1String("--user"))
            user = args.at(++i);
        else
            return usage();
    }
    if (server.isEmpty() != database.isEmpty() || (server.isEmpty() && !user.isEmpty()))
        return usage();

    const QString home = vetra::os::programFolder();
    // The administrator's first password: VETRA_ADMIN_PASSWORD, or one generated and shown once.
    const QString administratorPassword = qEnvironmentVariable("VETRA_ADMIN_PASSWORD");
    QStringList done;
    if (server.isEmpty()) {
        vetra::shell::ProgramFolderSetup setup(home);
        setup.setAdministratorPassword(administratorPassword);
        setup.setDemo(demo);
        done = setup.run();
    } else {
        vetra::shell::ProgramFolderSetup::Server s;
        s.host = server.section(QLatin1Char(':'), 0, 0);
        if (server.contains(QLatin1Char(':'))) {
            bool ok = false;
            s.port = server.section(QLatin1Char(':'), 1).toInt(&ok);
            if (!ok || s.port <= 0)
                return usage();
        }
        s.database = database;
        s.user = user;
        vetra::shell::ProgramFolderSetup setup(home, s);
        setup.setAdministratorPassword(administratorPassword);
        setup.setDemo(demo);
        done = setup.run();
    }
    // The demo's standard street database, so the street dialogs have streets to find, and what
    // the road from the field bulletin to the laboratory's reception needs.
    if (demo) {
        vetra::db::Database mainDb(QStringLiteral("Vetra_ZPDR"));
        if (!openMainDatabase(mainDb))
            return 1;
        done << vetra::registers::StreetDemoData::install(mainDb);
        done << vetra::app::FieldDemoData::install(mainDb);
    }
    for (const QString &line : done)
        out() << line << '\n';
    out() << (done.isEmpty() ? QStringLiteral("Nada a fazer: ") : QStringLiteral("Pasta do programa pronta: ")) << home << '\n';
    out().flush();
    return 0;
}

// Synthetic volume in the database the program folder's main configuration row names.
int fill(const QStringList &args)
{
    // -1: not asked for. No option at all fills both.
    qint64 rows = args.isEmpty() ? 1'000'000 : -1;
    qint64 streets = args.isEmpty() ? 100'000 : -1;
    for (int i = 0; i < args.size(); i += 2) {
        if (i + 1 >= args.size())
            return usage();
        bool ok = false;
        const qint64 n = args.at(i + 1).toLongLong(&ok);
        if (!ok || n < 0)
            return usage();
        if (args.at(i) == QLatin1String("--rows"))
            rows = n;
        else if (args.at(i) == QLatin1String("--streets"))
            streets = n;
        else
            return usage();
    }
    vetra::db::Database db(QStringLiteral("Vetra_ZPDR"));
    if (!openMainDatabase(db))
        return 1;
    if (rows >= 0) {
        const qint64 added = vetra::bench::fillFetchTable(db, rows);
        out() << "bench_fetch: " << added << " linhas novas\n";
    }
    if (streets >= 0) {
        vetra::registers::StreetDemoData::install(db);
        const qint64 added = vetra::registers::StreetDemoData::grow(db, streets);
        out() << "padrao.Logradouro: " << added << " logradouros novos\n";
    }
    out().flush();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    vetra::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
#ifdef VETRA_TESTING_TOOL
    if (qEnvironmentVariable("VETRA_PASSWORD_HASH") == QLatin1String("minimal"))
        vetra::db::PasswordHash::setMinimalWorkFactor(true);
#endif
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return usage();

    const std::map<QString, std::function<int(const QStringList &)>> commands{
        {QStringLiteral("init"), init},
        {QStringLiteral("fill"), fill},
    };
    const auto command = commands.find(args.takeFirst());
    if (command == commands.end())
        return usage();
    try {
        return command->second(args);
    } catch (const vetra::db::DbError &e) {
        // An administrator's tool: the failing statement is shown too.
        err() << "vetra-db: " << e.details() << '\n';
        err().flush();
        return 1;
    } catch (const std::exception &e) {
        vetra::db::rethrowDatabaseError(); // (a DbError is the handler's above)
        err() << "vetra-db: " << QString::fromUtf8(e.what()) << '\n';
        err().flush();
        return 1;
    }
}
