/*
 * Tests how programFolder, binFolder and exportFolder are derived from VETRA_HOME, and how
 * makeOwnerOnlyFolder creates folders. HomeVariable changes the variable for one scope and
 * restores the earlier state in its destructor, so no test leaks environment changes into another.
 * The checks cover a trailing slash being dropped, a relative value resolved against the current
 * folder, and the fallback to Vetra in the home folder. They also check that new folders are
 * owner-only, that existing ones keep their mode, and that a file in the way makes creation fail.
 */
#include "platform/os/ProgramFolder.h"

#include "support/FileModes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vetra::os;

namespace {

// Sets or clears VETRA_HOME for one test and puts the old value back.
class HomeVariable
{
public:
    // A null pointer unsets the variable, while any non-null value is set as given, even an empty
    // one.
    explicit HomeVariable(const QByteArray *value)
        : m_had(qEnvironmentVariableIsSet("VETRA_HOME"))
        , m_old(qgetenv("VETRA_HOME"))
    {
        if (value)
            qputenv("VETRA_HOME", *value);
        else
            qunsetenv("VETRA_HOME");
    }
    ~HomeVariable()
    {
        if (m_had)
            qputenv("VETRA_HOME", m_old);
        else
            qunsetenv("VETRA_HOME");
    }

private:
    // qgetenv cannot tell an unset variable from an empty one, so this flag decides between
    // restoring the value and unsetting it.
    bool m_had;
    QByteArray m_old;
};

} // namespace

TEST(ProgramFolder, ComesFromVetraHome)
{
    // The trailing slash is dropped, and Bin and Arquivo_exportado are appended to the trimmed
    // path.
    const QByteArray value = "/srv/zoonoses/Vetra/";
    HomeVariable home(&value);
    EXPECT_EQ(programFolder(), QStringLiteral("/srv/zoonoses/Vetra"));
    EXPECT_EQ(binFolder(), QStringLiteral("/srv/zoonoses/Vetra/Bin"));
    EXPECT_EQ(exportFolder(), QStringLiteral("/srv/zoonoses/Vetra/Arquivo_exportado"));
}

TEST(ProgramFolder, RelativeVetraHomeBecomesAbsolute)
{
    const QByteArray value = "dados/Vetra";
    HomeVariable home(&value);
    EXPECT_EQ(programFolder(), QDir::current().absoluteFilePath("dados/Vetra"));
}

TEST(ProgramFolder, DefaultsToVetraInTheHomeFolder)
{
    const QByteArray empty;
    // Both an unset variable and a set but empty one must fall back to the default.
    for (const QByteArray *value : {static_cast<const QByteArray *>(nullptr), &empty}) {
        HomeVariable home(value);
        const QDir homeDir(QDir::homePath());
        EXPECT_EQ(programFolder(), homeDir.filePath("Vetra"));
        EXPECT_EQ(exportFolder(), homeDir.filePath("Vetra/Arquivo_exportado"));
        EXPECT_EQ(binFolder(), homeDir.filePath("Vetra/Bin"));
    }
}

TEST(ProgramFolder, AFolderForExportsIsMadeForItsOwnerOnly)
{
    vetra::test::UmaskScope noUmask;
    QTemporaryDir dir;
    const QDir d(dir.path());
    // Group and others get read and execute here, so this mode is clearly different from an
    // owner-only one.
    const QFileDevice::Permissions open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                          | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                          | QFileDevice::ExeOther;
    ASSERT_TRUE(d.mkdir("antiga"));
    ASSERT_TRUE(QFile::setPermissions(d.filePath("antiga"), open));
    // A plain file named arquivo blocks both a folder at that path and any folder beneath it.
    QFile blocker(d.filePath("arquivo"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const struct
    {
        const char *what;
        QString path;
        bool made;
        QFileDevice::Permissions mode;
    } cases[] = {
        {"a new folder", d.filePath("Vetra/Arquivo_exportado"), true, vetra::test::ownerOnlyFolder},
        {"a folder already there keeps its mode", d.filePath("antiga"), true, open},
        {"a file in the way", d.filePath("arquivo"), false, {}},
        {"under a file", d.filePath("arquivo/Arquivo_exportado"), false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(makeOwnerOnlyFolder(c.path), c.made);
        EXPECT_EQ(QFileInfo(c.path).isDir(), c.made);
        if (c.made) {
            EXPECT_EQ(vetra::test::modeOf(c.path), c.mode);
        }
    }
    // The failing cases must leave the blocking file in place as a file.
    EXPECT_TRUE(QFileInfo(d.filePath("arquivo")).isFile());
}
