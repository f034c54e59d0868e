/*
 * Small operating-system helpers: the host's short name, pinning the time zone, opening a file
 * with the desktop's program, copying files and replacing them. copyFile streams the source into a
 * WholeFile's temporary file and commits it, so the target changes in one rename. replaceFile is
 * that single rename, and WholeFile::commit also uses it.
 */
#include "platform/os/System.h"

#include "platform/os/WholeFile.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QUrl>

#include <filesystem>
#include <system_error>

namespace vetra::os {

QString computerName()
{
    // Keeps only the text before the first dot: "ws12.local" gives "ws12", and a name with no dot
    // comes back unchanged.
    return QSysInfo::machineHostName().section(QLatin1Char('.'), 0, 0);
}

void pinLocalTimeZone()
{
#if defined(Q_OS_LINUX)
    // A TZ that is already set is respected. The leading ':' form names a zone file for the C
    // library to read.
    if (!qEnvironmentVariableIsSet("TZ") && QFileInfo::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
#endif
}

bool openDocument(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    // The path is made absolute first, so a relative path still becomes a valid file URL.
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

    // The source is opened before the temporary file is made, so a source that cannot be read
    // leaves nothing behind.
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // Written beside the target and renamed over it, so a failure leaves it untouched.
    WholeFile whole(to, source.permissions());
    if (!whole.create())
        return false;
    QFile out(whole.writePath());
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // A 64 KiB buffer; Qt::Uninitialized skips zero-filling bytes that read() overwrites anyway.
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(buffer.data(), buffer.size());
        // On a read error, returning drops `whole`, whose destructor calls discard() and removes
        // the temporary file.
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (out.write(buffer.constData(), n) != n)
            return false;
    }
    out.close();
    // The error is checked after close(), so a failure while the last buffered bytes are flushed
    // is still caught.
    if (out.error() != QFileDevice::NoError)
        return false;
    // commit() syncs the copy to disk, gives it the source's permissions and renames it over the
    // target.
    return whole.commit();
}

bool replaceFile(const QString &from, const QString &to, QString *error)
{
    if (!QFileInfo(from).isFile()) {
        if (error)
            *error = QStringLiteral("o arquivo novo não existe");
        return false;
    }
    // QFile::rename will not replace an existing file; std::filesystem::rename is rename(2),
    // which replaces the target in one step.
    std::error_code failure;
    // encodeName yields the path as the file system's 8-bit bytes, which is the form
    // std::filesystem::path takes here.
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(from).toStdString()),
                            std::filesystem::path(QFile::encodeName(to).toStdString()), failure);
    // On success *error is left untouched.
    if (failure && error)
        *error = QString::fromLocal8Bit(failure.message());
    return !failure;
}

} // namespace vetra::os
