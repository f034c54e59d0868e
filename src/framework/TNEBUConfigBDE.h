#pragma once
// Sets up one connection from the row of its alias in a local configuration table.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vetra::db {
class Database;
class DbError;
} // namespace vetra::db

// Configurar answers:
//   0 row found, connection set up and test-connected (Mensagem empty)
//   1 the table has no row for the alias
//   2 the table could not be opened or read (missing file, a column named otherwise, a value
//     that is not of its kind)
//   3 the test connection failed
// The row is the one whose str_alias equals the connection's alias, both upper-cased. After 1
// and 2 the connection keeps the parameters it had. It stays connected afterwards only when the
// row asks to keep the connection. The BDE tuning columns are read (parameterLines()) and have
// no effect on our engines.
class TNEBUConfigBDE : public QObject
{
    Q_OBJECT

public:
    explicit TNEBUConfigBDE(QObject *parent = nullptr);

    // Folder of the configuration table, and its file name ("Vetra_ZPDR.dbf").
    QString Path() const { return m_path; }
    void setPath(const QString &path) { m_path = path; }
    QString Table() const { return m_table; }
    void setTable(const QString &table) { m_table = table; }

    int Configurar(vetra::db::Database &database, QString &Mensagem);

    // Configurar on each connection, with the test connections made side by side, each on a
    // thread of its own (a Qt connection belongs to the thread that opened it), so servers that
    // do not answer cost one wait in all, not one each. The events of this thread go on being
    // handled meanwhile, user input excepted. beforeTests, when given, gets the connections
    // about to be tested, after every row is read and before the first test begins.
    struct Target
    {
        TNEBUConfigBDE *configurator;
        vetra::db::Database *database;
    };
    static void configureTogether(const QList<Target> &targets,
                                  const std::function<void(const QList<vetra::db::Database *> &)> &beforeTests = {});

    // The 24 parameter lines of the last row read ("DATABASE NAME=..."), for inspection; the
    // password line never carries the password. Empty when the last call read no row.
    QStringList parameterLines() const { return m_parameterLines; }
    // What the last call answered.
    int lastResult() const { return m_lastResult; }
    QString lastMessage() const { return m_lastMessage; }
    // Whether the last call answered 2 because there is no table file at all.
    bool lastTableMissing() const { return m_lastTableMissing; }

    // The workstation's name as the client host name: the old 16-character buffer held at most
    // 15 characters, and a longer name gave no name at all.
    static QString ObterNomeComputador();
    static QString clientHostName(const QString &computerName);

private:
    // Configurar's first half: reads the alias's row and gives the connection its parameters.
    // Answers whether a test connection is due; when not, the outcome (1 or 2) is recorded.
    bool readRow(vetra::db::Database &database);
    // Its second half: records how the test went (no failure: it connected) and leaves the
    // connection open only when the row keeps it.
    void recordTest(vetra::db::Database &database, const std::optional<vetra::db::DbError> &failure);
    void record(int result, const QString &message, bool tableMissing = false);

    QString m_path;
    QString m_table;
    QStringList m_parameterLines;
    int m_lastResult = 0;
    QString m_lastMessage;
    bool m_lastTableMissing = false;
};
