/*
 * Checks WholeFile, which hands out a hidden temporary path beside a target file and puts that
 * file in the target's place only when commit() succeeds. Each test makes a WholeFile for a target
 * in its own QTemporaryDir and calls create() first. It then writes through writePath() with a
 * separate QFile, and finally commits, discards, or lets the object go out of scope. The checks
 * read the target's bytes and the folder's full listing, which catches a leftover temporary, and
 * the final permission bits, with a UmaskScope held while modes are checked. create() must also
 * refuse folders, paths whose folder is missing, and devices.
 */
#include "FileBytes.h"

#include "platform/os/WholeFile.h"

#include "support/FileModes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using vetra::os::WholeFile;
using vetra::test::modeOf;
using P = QFileDevice;

namespace {

// Writes the bytes, failing the test unless all of them were written.
void writeCheckingSize(const QString &path, const QByteArray &bytes)
{
    // ASSERT inside a void helper returns from this helper only: the failure is recorded and the
    // calling test goes on to its next line.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

using vetra::test::file_bytes::readFile;

// Everything in the folder, hidden files included.
QStringList entries(const QTemporaryDir &dir)
{
    // Hidden is needed because the temporary's name starts with a dot; without it a leftover
    // temporary would not be listed and the "nothing left behind" checks would pass regardless.
    // NoDotAndDotDot keeps "." and ".." out, so an untouched folder lists only the target.
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

TEST(WholeFile, TheTargetHoldsItsOldContentsUntilTheNewOnesAreWhole)
{
    // One way of ending a WholeFile: finish returns whether it committed, and expected is what the
    // target must hold once the WholeFile has been destroyed.
    struct Ending
    {
        const char *what;
        // Writes the new contents into the open temporary file and ends the WholeFile its way.
        std::function<bool(WholeFile &, QFile &)> finish;
        QByteArray expected;
    };
    // 200000 bytes, far past the 4096-byte limit in the last case, so that write is cut off midway
    // rather than fitting whole.
    const QByteArray fresh(200000, 'n');
    const Ending endings[] = {
        {"committed",
         [&](WholeFile &w, QFile &out) {
             out.write(fresh);
             // Closing first makes QFile hand its buffered bytes to the temporary file before
             // commit() puts that file in the target's place.
             out.close();
             return w.commit();
         },
         fresh},
        {"dropped before its commit",
         [&](WholeFile &, QFile &out) {
             out.write(fresh);
             // Leaves out open and never commits; out, declared after the WholeFile, is destroyed
             // first, and the uncommitted WholeFile's destruction must keep "antigo" and remove
             // the temporary.
             return false;
         },
         "antigo"},
        {"discarded, then committed",
         [&](WholeFile &w, QFile &out) {
             out.write(fresh);
             out.close();
             // After discard(), the commit that follows must return false and leave the old
             // contents, as the expected "antigo" shows.
             w.discard();
             return w.commit();
         },
         "antigo"},
        {"a disk that fills up midway",
         [&](WholeFile &, QFile &out) {
             // While full lives, the write or the flush is expected to fail; close() also runs
             // before full goes out of scope at the lambda's end.
             vetra::test::FileSizeLimit full(4096);
             // && stops at a short write, so flush() is tried only when write reported all 200000
             // bytes.
             const bool written = out.write(fresh) == fresh.size() && out.flush();
             out.close();
             EXPECT_FALSE(written);
             return false; // a writer that saw the failure does not commit
         },
         "antigo"},
    };
    for (const Ending &e : endings) {
        SCOPED_TRACE(e.what);
        // A fresh folder per case keeps a file left by one case out of the next case's listing.
        QTemporaryDir dir;
        const QString target = QDir(dir.path()).filePath("Arquivo_340.txt");
        // The target starts as the 6 bytes "antigo", so every case replaces an existing file.
        writeCheckingSize(target, "antigo");
        bool committed = false;
        {
            // The inner block ends before the final checks, destroying out and then whole, so the
            // checks after it see what the destructor leaves.
            WholeFile whole(target);
            ASSERT_TRUE(whole.create()) << whole.errorString().toStdString();
            EXPECT_EQ(whole.target(), target);
            EXPECT_EQ(QFileInfo(whole.writePath()).absolutePath(), dir.path()); // beside it, for one rename
            EXPECT_TRUE(QFileInfo(whole.writePath()).fileName().startsWith('.'));
            QFile out(whole.writePath());
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            committed = e.finish(whole, out);
            // committed() must agree with what finish returned; in the discard case commit()
            // returned false, so committed() is false too.
            EXPECT_EQ(whole.committed(), committed);
            // Until the WholeFile goes, the old contents stay unless it committed.
            EXPECT_EQ(readFile(target), committed ? fresh : QByteArray("antigo"));
        }
        // Only the "committed" case expects fresh, so it alone may have returned true; the other
        // three return false and expect "antigo".
        EXPECT_EQ(committed, e.expected == fresh);
        EXPECT_EQ(readFile(target), e.expected);
        EXPECT_EQ(entries(dir), QStringList{"Arquivo_340.txt"}); // no temporary file left behind
    }
}

TEST(WholeFile, ACommitThatCannotRenameLeavesTheTargetAndNoTrace)
{
    QTemporaryDir dir;
    const QString target = QDir(dir.path()).filePath("planilha.xlsx");
    WholeFile whole(target);
    ASSERT_TRUE(whole.create());
    writeCheckingSize(whole.writePath(), "novo");
    // A folder takes the target's name meanwhile: a file cannot be renamed over it.
    ASSERT_TRUE(QDir(dir.path()).mkdir("planilha.xlsx"));
    // A file inside lets the test check afterwards that the folder and its contents were left
    // alone.
    ASSERT_TRUE(QDir(target).mkdir("dentro"));
    EXPECT_FALSE(whole.commit());
    EXPECT_FALSE(whole.errorString().isEmpty());
    EXPECT_TRUE(QFileInfo(QDir(target).filePath("dentro")).isDir());
    // whole is still alive here, so the failed commit itself must already have removed its
    // temporary.
    EXPECT_EQ(entries(dir), QStringList{"planilha.xlsx"});
}

TEST(WholeFile, RefusesATargetThatIsNotAPlainFileOrHasNoFolder)
{
    QTemporaryDir dir;
    const QDir d(dir.path());
    ASSERT_TRUE(d.mkdir("pasta"));
    const struct
    {
        const char *what;
        QString target;
    } cases[] = {
        {"a folder", d.filePath("pasta")},
        {"a missing folder", d.filePath("falta/arquivo.txt")},
        {"a device", QStringLiteral("/dev/null")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        WholeFile whole(c.target);
        EXPECT_FALSE(whole.create());
        EXPECT_FALSE(whole.errorString().isEmpty());
        // A commit after a failed create() must fail as well.
        EXPECT_FALSE(whole.commit());
        EXPECT_FALSE(QFile::exists(whole.writePath()));
    }
    // The folder is intact and nothing else was made in the temporary folder.
    EXPECT_TRUE(QFileInfo(d.filePath("pasta")).isDir());
    EXPECT_EQ(entries(dir), QStringList{"pasta"});
    // Confirms that the device case really names something that is not a plain file.
    EXPECT_FALSE(QFileInfo("/dev/null").isFile());
}

TEST(WholeFile, TheFileGetsItsModeWhateverTheUmaskAndTheModeItHad)
{
    vetra::test::UmaskScope noUmask;
    // before is 0644, the mode a pre-existing target starts with; everybody is 0666 and script is
    // 0750.
    const P::Permissions before = P::ReadOwner | P::WriteOwner | P::ReadGroup | P::ReadOther;
    const P::Permissions everybody = P::ReadOwner | P::WriteOwner | P::ReadGroup | P::WriteGroup | P::ReadOther | P::WriteOther;
    const P::Permissions script = P::ReadOwner | P::WriteOwner | P::ExeOwner | P::ReadGroup | P::ExeGroup;
    const struct
    {
        const char *what;
        std::optional<P::Permissions> asked;
        P::Permissions expected;
    } cases[] = {
        {"owner only, the default", WholeFile::ownerOnly, vetra::test::ownerOnlyFile},
        {"a mode given", script, script},
        {"what a new file gets", std::nullopt, everybody},
    };
    for (const auto &c : cases) {
        // Runs each case twice, the second time over a 0644 target whose mode must not carry over:
        // with nullopt the result is still 0666, not 0644.
        for (bool existed : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (existed ? ", over an existing file" : ", new file"));
            QTemporaryDir dir;
            const QString target = QDir(dir.path()).filePath("exportado.dbf");
            if (existed) {
                writeCheckingSize(target, "antigo");
                ASSERT_TRUE(QFile::setPermissions(target, before));
            }
            WholeFile whole(target, c.asked);
            ASSERT_TRUE(whole.create());
            // Owner only while it is being written, when the file is to have a mode of its own.
            if (c.asked) {
                EXPECT_EQ(modeOf(whole.writePath()), vetra::test::ownerOnlyFile);
            }
            writeCheckingSize(whole.writePath(), "novo");
            ASSERT_TRUE(whole.commit()) << whole.errorString().toStdString();
            // The committed target must have the expected mode in both runs.
            EXPECT_EQ(modeOf(target), c.expected);
            EXPECT_EQ(readFile(target), QByteArray("novo"));
        }
    }
}
