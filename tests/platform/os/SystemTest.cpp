/*
 * Tests computerName, copyFile, replaceFile and openDocument in temporary folders. copyFile takes
 * an overwrite flag. The tests check that it refuses an existing target unless asked, fails on a
 * missing source, a missing folder or a copy onto itself, keeps permissions, and leaves the old
 * target whole when writing stops midway. replaceFile moves a finished file onto its target, and
 * each of its failures leaves both files as they were. openDocument must return false when nothing
 * can open the path.
 */
#include "FileBytes.h"

#include "platform/os/System.h"

#include "support/FileModes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vetra::os;

namespace {

// ASSERT_TRUE in a void helper returns only from the helper, so a failed open records a fatal
// failure but the calling test keeps running.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

using vetra::test::file_bytes::readFile;

} // namespace

TEST(ComputerName, IsTheHostNameUpToTheFirstDot)
{
    const QString name = computerName();
    EXPECT_FALSE(name.isEmpty());
    EXPECT_FALSE(name.contains('.'));
    // The name is a prefix of the host name with no dot in it; for example, a host named pc1.local
    // gives pc1.
    EXPECT_TRUE(QSysInfo::machineHostName().startsWith(name));
}

TEST(CopyFile, CopiesAndReplacesOnlyWhenAsked)
{
    QTemporaryDir dir;
    const QDir d(dir.path());
    const QString source = d.filePath("contoleVer.txt");
    const QString target = d.filePath("copia.txt");
    // A non-ASCII first line followed by 200000 filler bytes makes the source large, and its
    // content is checked byte for byte.
    writeFile(source, QByteArray("versão 2\r\n") + QByteArray(200000, 'x'));

    EXPECT_TRUE(copyFile(source, target, false));
    EXPECT_EQ(readFile(target), readFile(source));

    writeFile(target, "antigo");
    // Without the overwrite flag an existing target is refused and left unchanged.
    EXPECT_FALSE(copyFile(source, target, false));
    EXPECT_EQ(readFile(target), QByteArray("antigo"));
    EXPECT_TRUE(copyFile(source, target, true));
    EXPECT_EQ(readFile(target), readFile(source));

    EXPECT_FALSE(copyFile(d.filePath("nao_existe.txt"), d.filePath("outro.txt"), true));
    // A failed copy from a missing source must not leave an empty target behind.
    EXPECT_FALSE(QFile::exists(d.filePath("outro.txt")));
    // A missing target folder is not created; the copy simply fails.
    EXPECT_FALSE(copyFile(source, d.filePath("pasta/que/falta.txt"), true));

    // Onto itself: refused, and the file keeps its contents.
    const QByteArray before = readFile(source);
    EXPECT_FALSE(copyFile(source, source, true));
    EXPECT_EQ(readFile(source), before);
}

TEST(CopyFile, KeepsTheSourcePermissions)
{
    QTemporaryDir dir;
    const QString source = QDir(dir.path()).filePath("AtualizaSistema2");
    const QString target = QDir(dir.path()).filePath("Bin/AtualizaSistema2");
    ASSERT_TRUE(QDir(dir.path()).mkdir("Bin"));
    writeFile(source, "#!/bin/sh\n");
    // Read, write and execute for the owner only, so the execute bit must survive the copy.
    const auto perms = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser
                       | QFile::WriteUser | QFile::ExeUser;
    ASSERT_TRUE(QFile::setPermissions(source, perms));
    ASSERT_TRUE(copyFile(source, target, false));
    EXPECT_EQ(QFile::permissions(target), perms);
}

TEST(CopyFile, ACopyInterruptedMidwayLeavesTheTargetAsItWas)
{
    QTemporaryDir dir;
    const QDir d(dir.path());
    const QString source = d.filePath("Borrifacao.dbf");
    const QString target = d.filePath("exportado.dbf");
    writeFile(source, QByteArray(200000, 'x'));
    writeFile(target, "antigo");
    {
        // The limit holds only inside this block, so the later reads are not affected by it.
        vetra::test::FileSizeLimit full(4096);
        EXPECT_FALSE(copyFile(source, target, true));
    }
    EXPECT_EQ(readFile(target), QByteArray("antigo"));
    // Only the source and the old target remain, with no partial or hidden temporary copy beside
    // them.
    EXPECT_EQ(d.entryList(QDir::Files | QDir::Hidden), (QStringList{"Borrifacao.dbf", "exportado.dbf"}));
}

TEST(ReplaceFile, PutsTheNewFileInPlaceOrLeavesTheOldOneAsItWas)
{
    QTemporaryDir dir;
    const QDir d(dir.path());
    const QString target = d.filePath("destino2005.dbf");
    const QString fresh = d.filePath("destino2005.dbf.novo");
    writeFile(target, "antigo");

    writeFile(fresh, "novo");
    EXPECT_TRUE(replaceFile(fresh, target));
    EXPECT_EQ(readFile(target), QByteArray("novo"));
    // The fresh file is moved rather than copied, so it is gone after a success.
    EXPECT_FALSE(QFile::exists(fresh));

    // A target that does not exist yet is simply created.
    writeFile(fresh, "primeiro");
    EXPECT_TRUE(replaceFile(fresh, d.filePath("outro.dbf")));
    EXPECT_EQ(readFile(d.filePath("outro.dbf")), QByteArray("primeiro"));

    // Failures: the target keeps what it had (a remove before the rename would lose it).
    EXPECT_FALSE(replaceFile(d.filePath("nao_existe.dbf"), target));
    EXPECT_EQ(readFile(target), QByteArray("novo"));
    ASSERT_TRUE(d.mkdir("pasta"));
    // A folder cannot serve as the source; it is refused and left where it was.
    EXPECT_FALSE(replaceFile(d.filePath("pasta"), target));
    EXPECT_EQ(readFile(target), QByteArray("novo"));
    EXPECT_TRUE(QFileInfo(d.filePath("pasta")).isDir());

    // A target that is a folder is not replaced, and the new file stays where it was.
    writeFile(fresh, "novo de novo");
    EXPECT_FALSE(replaceFile(fresh, d.filePath("pasta")));
    EXPECT_TRUE(QFileInfo(d.filePath("pasta")).isDir());
    EXPECT_EQ(readFile(fresh), QByteArray("novo de novo"));
}

TEST(OpenDocument, IsFalseWhenNothingCanOpenIt)
{
    EXPECT_FALSE(openDocument("/nao/existe/planilha.xlsx"));
    QTemporaryDir dir;
    EXPECT_FALSE(openDocument(dir.path())); // a folder is not a document

    // On a real desktop some program might open an .xlsx, so the last check runs only on the
    // offscreen platform, where nothing can open it.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        GTEST_SKIP() << "a real desktop would open the file";
    const QString file = QDir(dir.path()).filePath("planilha.xlsx");
    writeFile(file, "x");
    EXPECT_FALSE(openDocument(file));
}
