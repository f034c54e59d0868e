#pragma once
// The program folder of a test: a temporary $VETRA_HOME, with or without its Bin folder, and the
// variable as it was once the test ends.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace vetra::test {

class ProgramFolder
{
public:
    explicit ProgramFolder(bool withBin)
    {
        m_had = qEnvironmentVariableIsSet("VETRA_HOME");
        m_old = qgetenv("VETRA_HOME");
        if (withBin)
            QDir(m_dir.path()).mkdir(QStringLiteral("Bin"));
        qputenv("VETRA_HOME", QFile::encodeName(m_dir.path()));
    }
    ~ProgramFolder()
    {
        if (m_had)
            qputenv("VETRA_HOME", m_old);
        else
            qunsetenv("VETRA_HOME");
    }
    ProgramFolder(const ProgramFolder &) = delete;
    ProgramFolder &operator=(const ProgramFolder &) = delete;

    QString bin(const QString &file) const { return m_dir.path() + QStringLiteral("/Bin/") + file; }

private:
    QTemporaryDir m_dir;
    bool m_had = false;
    QByteArray m_old;
};

} // namespace vetra::test
