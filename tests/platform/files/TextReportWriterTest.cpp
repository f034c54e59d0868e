/*
 * Tests TextReportWriter by writing lines into files in temporary folders and reading the bytes
 * back. Each writer is built on a path, given lines with writeLine and finished with close. The
 * tests check the encoding and separators, that an existing file is replaced, and that failures
 * raise FileError of kind WriteFailed naming the path. They also check that a failed or unclosed
 * write leaves the earlier file whole, with no stray files beside it, and that the result is
 * readable by its owner only.
 */
#include "FileBytes.h"

#include "platform/files/FileError.h"
#include "platform/files/TextReportWriter.h"

#include "support/FileModes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace vetra::files;

namespace {

using vetra::test::file_bytes::readBytes;

} // namespace

TEST(TextReportWriter, WritesCp1252LinesJoinedBySemicolonsWithCrLf)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("Arquivo_12.txt");
    TextReportWriter w(path);
    // Three fields with the last one empty, so the expected line keeps a trailing semicolon before
    // CR LF.
    w.writeLine({QStringLiteral("Ação"), QStringLiteral("12,5"), QString()});
    w.writeLine({QStringLiteral("São João"), QStringLiteral("€")});
    // An empty field list still counts as a line and writes only CR LF, which is why lineCount is
    // 3.
    w.writeLine({});
    w.close();
    EXPECT_EQ(w.lineCount(), 3);
    // Each accented letter and the euro sign take a single byte, and no byte order mark comes
    // before the first line.
    EXPECT_EQ(readBytes(path), QByteArray("A\xE7\xE3o;12,5;\r\nS\xE3o Jo\xE3o;\x80\r\n\r\n"));
}

TEST(TextReportWriter, ReplacesAnExistingFile)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("Arquivo_3.txt");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The 1000 bytes of filler are far longer than the new content, so any leftover tail would
        // show up in the comparison.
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
        // The constructor itself must throw, because the parent folder nao does not exist.
        TextReportWriter w(noDir);
        ADD_FAILURE() << "opened a file in a missing folder";
    } catch (const FileError &e) {
        EXPECT_EQ(e.kind(), FileError::Kind::WriteFailed);
        EXPECT_TRUE(e.message().contains(noDir));
    }

    // Every write to /dev/full fails as if the disk were full, so the error must surface by close
    // at the latest. Systems without this device skip the second half.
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
    // A failed write must not remove or replace the device itself.
    EXPECT_TRUE(QFile::exists("/dev/full"));
}

TEST(TextReportWriter, AnInterruptedCopyLeavesThePreviousOneWhole)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("arquivo_360.txt");
    {
        TextReportWriter w(path);
        w.writeLine({"2000", "2001", "00012"});
        w.close();
    }
    const QByteArray previous = readBytes(path);
    ASSERT_EQ(previous, QByteArray("2000;2001;00012\r\n"));
    // Each line holds more than 100 bytes, so the 1000 writes in the first ending run well past
    // the size limit set there.
    const QStringList line{QString(100, QLatin1Char('x')), QStringLiteral("Ação")};
    struct Ending
    {
        const char *what;
        std::function<void(TextReportWriter &)> finish;
    };
    const Ending endings[] = {
        {"the disk fills up midway",
         [&](TextReportWriter &w) {
             vetra::test::FileSizeLimit full(1000);
             for (int i = 0; i < 1000; ++i)
                 w.writeLine(line);
             w.close();
         }},
        {"the copy stops before its close", [&](TextReportWriter &w) { w.writeLine(line); }},
    };
    for (const Ending &e : endings) {
        SCOPED_TRACE(e.what);
        try {
            TextReportWriter w(path);
            w.writeLine(line);
            EXPECT_EQ(readBytes(path), previous); // the old copy stays while the new one is written
            e.finish(w);
        } catch (const FileError &error) {
            EXPECT_EQ(error.kind(), FileError::Kind::WriteFailed);
            EXPECT_TRUE(error.message().contains(path)) << error.message().toStdString();
        }
        // Whether the ending threw or not, the earlier content must be unchanged.
        EXPECT_EQ(readBytes(path), previous);
        // The target must be the only file left, with no temporary or hidden file beside it.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"arquivo_360.txt"});
    }
}

TEST(TextReportWriter, TheCopyIsItsOwnersOnlyWhateverTheUmask)
{
    vetra::test::UmaskScope noUmask;
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("ERRO_EXPORT.txt");
    for (bool existed : {false, true}) {
        SCOPED_TRACE(existed ? "over an existing file" : "new file");
        if (existed) {
            // On the second pass the file from the first pass is opened to group and others, and
            // writing over it must narrow it back to owner-only.
            ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                        | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        }
        TextReportWriter w(path);
        w.writeLine({"Campanha não informada."});
        w.close();
        EXPECT_EQ(vetra::test::modeOf(path), vetra::test::ownerOnlyFile);
    }
}

TEST(TextReportWriter, WriterLeftWithoutCloseRemovesItsFile)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("Arquivo_1.txt");
    {
        TextReportWriter w(path);
        w.writeLine({"a"});
    }
    // Destroying a writer that was never closed deletes its partial file instead of leaving it
    // behind.
    EXPECT_FALSE(QFile::exists(path));
}
