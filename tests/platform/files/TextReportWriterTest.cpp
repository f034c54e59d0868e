#include "platform/files/FileError.h"
#include "platform/files/TextReportWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vetra::files;

namespace {

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(TextReportWriter, WritesCp1252LinesJoinedBySemicolonsWithCrLf)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("Arquivo_12.txt");
    TextReportWriter w(path);
    w.writeLine({QStringLiteral("Ação"), QStringLiteral("12,5"), QString()});
    w.writeLine({QStringLiteral("São João"), QStringLiteral("€")});
    w.writeLine({});
    w.close();
    EXPECT_EQ(w.lineCount(), 3);
    EXPECT_EQ(readBytes(path), QByteArray("A\xE7\xE3o;12,5;\r\nS\xE3o Jo\xE3o;\x80\r\n\r\n"));
}

TEST(TextReportWriter, ReplacesAnExistingFile)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("Arquivo_3.txt");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(1000, 'x'));
    }
    TextReportWriter w(path);
    w.writeLine({"1", "2"});
    w.close();
    EXPECT_EQ(readBytes(path), QByteArray("1;2\r\n"));
}

TEST(TextReportWriter, FailuresAreReported)
{
    QTemporaryDir dir;
    const QString noDir = QDir(dir.path()).filePath("nao/existe.txt");
    try {
        TextReportWriter w(noDir);
        ADD_FAILURE() << "opened a file in a missing folder";
    } catch (const FileError &e) {
        EXPECT_EQ(e.kind(), FileError::Kind::WriteFailed);
        EXPECT_TRUE(e.message().contains(noDir));
    }

    if (!QFile::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    try {
        TextReportWriter w("/dev/full");
        w.writeLine({"a", "b"});
        w.close();
        ADD_FAILURE() << "a full disk went unnoticed";
    } catch (const FileError &e) {
        EXPECT_EQ(e.kind(), FileError::Kind::WriteFailed);
        EXPECT_TRUE(e.message().contains("/dev/full"));
    }
    EXPECT_TRUE(QFile::exists("/dev/full"));
}

TEST(TextReportWriter, WriterLeftWithoutCloseRemovesItsFile)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("Arquivo_1.txt");
    {
        TextReportWriter w(path);
        w.writeLine({"a"});
    }
    EXPECT_FALSE(QFile::exists(path));
}
