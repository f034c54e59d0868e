#pragma once
// Test helpers of the shell: a program folder of one's own, and the PostgreSQL server of the run.

#include "platform/db/ConnectionParams.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace vetra::test {

// Points VETRA_HOME at a fresh temporary folder for its lifetime, then puts back what was there.
class ProgramHome
{
public:
    ProgramHome();
    ~ProgramHome();
    ProgramHome(const ProgramHome &) = delete;
    ProgramHome &operator=(const ProgramHome &) = delete;

    QString path() const { return m_dir.path(); }
    // A path under the folder ("Bin/Vetra_ZPDR.dbf").
    QString file(const QString &relative) const;
    // Creates a sub-folder and answers its path.
    QString mkdir(const QString &relative) const;
    // Writes a file with these bytes, creating its folder.
    void write(const QString &relative, const QByteArray &bytes) const;

private:
    QTemporaryDir m_dir;
    bool m_had = false;
    QByteArray m_saved;
};

// The PostgreSQL server of the test run ($VETRA_TEST_PG_DIR/conn) on database; throws when there
// is none, so the test fails instead of skipping.
db::ConnectionParams pgServer(const QString &database = QStringLiteral("postgres"));
// "host:port" as a configuration row writes it.
QString pgServerName();

// A name no other test process uses at the same time.
QString uniqueName(const QString &prefix);

} // namespace vetra::test
