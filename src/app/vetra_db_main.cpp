// vetra-db: what an administrator does outside the screens.
//   vetra-db init [--postgresql HOST[:PORT] --database NAME [--user USER]]
//   vetra-db fill [--rows N]   synthetic volume for the benchmarks, in the main database

#include "SyntheticVolume.h"
#include "shell/ProgramFolderSetup.h"
#include "shell/TNEBUConfigBDE.h"

#include "platform/db/Database.h"

#include "platform/os/ProgramFolder.h"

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
    err() << "uso: vetra-db init [--postgresql SERVIDOR[:PORTA] --database NOME [--user USUARIO]]\n"
             "     vetra-db fill [--rows N]\n";
    err().flush();
    return 2;
}

// The program folder ($VETRA_HOME or ~/Vetra) with its tables, databases and version file.
int init(const QStringList &args)
{
    QString server, database, user;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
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
    QStringList done;
    if (server.isEmpty()) {
        done = vetra::shell::ProgramFolderSetup(home).run();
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
        done = vetra::shell::ProgramFolderSetup(home, s).run();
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
    qint64 rows = 1'000'000;
    if (args.size() == 2 && args.at(0) == QLatin1String("--rows")) {
        bool ok = false;
        rows = args.at(1).toLongLong(&ok);
        if (!ok || rows < 0)
            return usage();
    } else if (!args.isEmpty()) {
        return usage();
    }
    vetra::db::Database db(QStringLiteral("Vetra_ZPDR"));
    TNEBUConfigBDE config;
    config.setPath(vetra::os::binFolder());
    config.setTable(QStringLiteral("Vetra_ZPDR.dbf"));
    QString message;
    if (config.Configurar(db, message) != 0) {
        err() << message << '\n';
        err().flush();
        return 1;
    }
    const qint64 added = vetra::bench::fillFetchTable(db, rows);
    out() << "bench_fetch: " << added << " linhas novas\n";
    out().flush();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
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
    } catch (const std::exception &e) {
        err() << "vetra-db: " << QString::fromUtf8(e.what()) << '\n';
        err().flush();
        return 1;
    }
}
