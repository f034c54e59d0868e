#include "platform/os/System.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSysInfo>
#include <QUrl>

#include <filesystem>
#include <system_error>

namespace vetra::os {

QString computerName()
{
    return QSysInfo::machineHostName().section(QLatin1Char('.'), 0, 0);
}

bool openDocument(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

bool copyFile(const QString &from, const QString &to, bool overwrite)
{
    const QFileInfo source(from);
    const QFileInfo target(to);
    if (!source.isFile())
        return false;
    if (target.exists()) {
        // Replacing a file by itself would only truncate it.
        if (!overwrite || !target.isFile() || source.canonicalFilePath() == target.canonicalFilePath())
            return false;
    }

    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // Written beside the target and renamed over it on commit, so a failure leaves it untouched.
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(buffer.data(), buffer.size());
        if (n < 0) {
            out.cancelWriting();
            break;
        }
        if (n == 0)
            break;
        if (out.write(buffer.constData(), n) != n)
            break; // QSaveFile remembers the failure and commit() refuses
    }
    if (!out.commit())
        return false;
    QFile::setPermissions(to, source.permissions());
    return true;
}

bool replaceFile(const QString &from, const QString &to)
{
    if (!QFileInfo(from).isFile())
        return false;
    // QFile::rename will not replace an existing file; std::filesystem::rename is rename(2),
    // which replaces the target in one step.
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(from).toStdString()),
                            std::filesystem::path(QFile::encodeName(to).toStdString()), error);
    return !error;
}

} // namespace vetra::os
