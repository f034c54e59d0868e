// vetra-db: what an administrator does outside the screens.
//   vetra-db init [--postgresql HOST[:PORT] --database NAME [--user USER]]
//   vetra-db fill ...   (synthetic volume for the benchmarks)

#include "shell/ProgramFolderSetup.h"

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
    err() << "uso: vetra-db init [--postgresql SERVIDOR[:PORTA] --database NOME [--user USUARIO]]\n";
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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return usage();

    // One entry per subcommand; "fill" joins here when the benchmarks' generator exists.
    const std::map<QString, std::function<int(const QStringList &)>> commands{
        {QStringLiteral("init"), init},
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
