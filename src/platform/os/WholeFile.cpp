#include "platform/os/WholeFile.h"

#include "platform/os/System.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace vetra::os {

namespace {

// A hidden name beside target that no other writer picks.
QString temporaryBeside(const QString &target)
{
    const QFileInfo info(target);
    return info.dir().filePath(QStringLiteral(".%1.%2.tmp")
                                   .arg(info.fileName())
                                   .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0')));
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// fsync needs no write access: a descriptor opened for reading flushes the file's data too.
bool syncFile(const QString &path, QString *error)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        *error = systemError();
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    ::close(fd);
    return true;
}

// So that the rename itself survives a crash. Best effort: some file systems cannot sync a folder.
void syncFolderOf(const QString &path)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

WholeFile::WholeFile(const QString &target, std::optional<QFileDevice::Permissions> permissions)
    : m_target(target)
    , m_temporary(temporaryBeside(target))
    , m_permissions(permissions)
{
}

WholeFile::~WholeFile()
{
    discard();
}

bool WholeFile::fail(const QString &error)
{
    m_error = error;
    discard();
    return false;
}

bool WholeFile::create()
{
    m_error.clear();
    if (m_created)
        return true;
    // A rename would put a plain file in the place of a folder or a device.
    const QFileInfo target(m_target);
    if (target.exists() && !target.isFile())
        return fail(QStringLiteral("não é um arquivo comum"));
    QFile file(m_temporary);
    const bool made = m_permissions ? file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly)
                                    : file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    if (!made)
        return fail(file.errorString());
    m_created = true;
    return true;
}

bool WholeFile::commit()
{
    m_error.clear();
    if (!m_created)
        return fail(QStringLiteral("o arquivo não foi criado"));
    QString error;
    if (!syncFile(m_temporary, &error))
        return fail(error);
    if (m_permissions && !QFile::setPermissions(m_temporary, *m_permissions))
        return fail(QStringLiteral("não foi possível definir as permissões"));
    if (!replaceFile(m_temporary, m_target, &error))
        return fail(error);
    m_created = false;
    m_committed = true;
    syncFolderOf(m_target);
    return true;
}

void WholeFile::discard()
{
    if (!m_created)
        return;
    m_created = false;
    // Never anything but the plain file we made.
    if (QFileInfo(m_temporary).isFile())
        QFile::remove(m_temporary);
}

} // namespace vetra::os
