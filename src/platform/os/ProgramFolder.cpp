/*
 * Works out the program's folders from VETRA_HOME or the home directory, and creates folders
 * readable by their owner only.
 */
#include "platform/os/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace vetra::os {

QString programFolder()
{
    const QString home = qEnvironmentVariable("VETRA_HOME");
    // A VETRA_HOME that is set but empty falls back to ~/Vetra, as an unset one does.
    const QString folder = home.isEmpty() ? QDir(QDir::homePath()).filePath(QStringLiteral("Vetra")) : home;
    // A relative VETRA_HOME is resolved against the current directory; cleanPath removes "." and
    // ".." parts and any trailing '/'.
    return QDir::cleanPath(QDir(folder).absolutePath());
}

QString binFolder()
{
    return QDir(programFolder()).filePath(QStringLiteral("Bin"));
}

QString exportFolder()
{
    return QDir(programFolder()).filePath(QStringLiteral("Arquivo_exportado"));
}

bool makeOwnerOnlyFolder(const QString &path)
{
    if (QFileInfo(path).isDir())
        return true;
    const QString absolute = QDir(path).absolutePath();
    // The result is ignored here: the final isDir check alone decides.
    QDir().mkpath(QFileInfo(absolute).absolutePath());
    QDir().mkdir(absolute, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Another program may have made it meanwhile.
    return QFileInfo(absolute).isDir();
}

} // namespace vetra::os
