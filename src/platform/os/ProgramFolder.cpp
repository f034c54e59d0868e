#include "platform/os/ProgramFolder.h"

#include <QDir>

namespace vetra::os {

QString programFolder()
{
    const QString home = qEnvironmentVariable("VETRA_HOME");
    const QString folder = home.isEmpty() ? QDir(QDir::homePath()).filePath(QStringLiteral("Vetra")) : home;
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

} // namespace vetra::os
