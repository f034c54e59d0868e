#pragma once
// A file's bytes as the tests read them back.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace vetra::test::file_bytes {

// The whole file, or "<missing>" when it cannot be opened.
inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace vetra::test::file_bytes
