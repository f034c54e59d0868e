/*
 * Checks that TfrmSplash::FormShow compares the first line of the version file with the version
 * published in controleVer, as text, and when they differ requests and starts an updater without
 * waiting for it. It also checks that a lost server, a missing database or a missing Bin folder
 * never stops start-up. FormShow creates missing local updater files in Bin and leaves existing
 * ones untouched. The VersionCheck fixture runs per engine with Bin created, a test database and
 * version 57 published; each updater leaves its own marker file, so a test can tell which one ran.
 */
#include "shell/ProgramHome.h"
#include "support/TestDatabase.h"
#include "support/uitest.h"

#include "shell/startup/TfrmSplash.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "support/MessageRecorder.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using vetra::db::Engine;
using vetra::test::ProgramHome;
using vetra::test::TestDatabase;

namespace {

// These are bit flags: Both equals Older | Preferred and is tested with &. The values also index
// the names table in name().
enum Updaters { None = 0, Older = 1, Preferred = 2, Both = 3 };

// The updater programs stand-ins: scripts that leave a marker named after them.
class VersionCheck : public ::testing::TestWithParam<Engine>
{
protected:
    void SetUp() override
    {
        home.mkdir("Bin");
        database = TestDatabase::create(GetParam(), "Vetra_ZPDR");
        setPublished(57);
    }

    // A null value leaves controleVer empty, a case the published-number test expects to read as
    // an empty version.
    void setPublished(const QVariant &ver)
    {
        vetra::db::Query q(database->db());
        q.setSql("delete from controleVer");
        q.exec();
        if (ver.isNull())
            return;
        q.setSql("insert into controleVer (CodControleVer, Ver, Descricao) values (1, :pver, 'publicada')");
        q.bind("pver", ver);
        q.exec();
    }

    // Both updaters and both markers are removed first, so nothing left by an earlier case can
    // satisfy the checks.
    void installUpdaters(int which)
    {
        for (const QString &path : {TfrmSplash::olderUpdater(), TfrmSplash::preferredUpdater()})
            QFile::remove(path);
        QFile::remove(marker(TfrmSplash::olderUpdater()));
        QFile::remove(marker(TfrmSplash::preferredUpdater()));
        if (which & Older)
            writeUpdater(TfrmSplash::olderUpdater());
        if (which & Preferred)
            writeUpdater(TfrmSplash::preferredUpdater());
    }

    static QString marker(const QString &updater) { return updater + ".ran"; }

    static void writeUpdater(const QString &path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The marker path is encoded with QFile::encodeName and single-quoted in the script, so
        // spaces in the program home path do no harm.
        f.write("#!/bin/sh\ntouch '" + QFile::encodeName(marker(path)) + "'\n");
        f.close();
        // The owner's execute bit is added so the file can be started as a program.
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }

    // nullptr removes the file, while "" writes an empty one; the tests treat these as different
    // cases.
    void setVersionFile(const char *content)
    {
        QFile::remove(TfrmSplash::versionFile());
        if (content)
            home.write("contoleVer.txt", content);
    }

    ProgramHome home;
    std::unique_ptr<TestDatabase> database;
};

QString name(int which)
{
    // Only indexes 0 to 3 are valid, matching the four Updaters values.
    static const char *names[] = {"none", "older", "preferred", "both"};
    return names[which];
}

} // namespace

TEST_P(VersionCheck, UpdaterStartsOnlyWhenTheVersionTextsDiffer)
{
    // Surrounding spaces, line endings and later lines are ignored, but the comparison is on text,
    // so "057" differs from the published 57.
    const struct { const char *file; bool differs; } cases[] = {
        {"57", false},
        {" 57 \r\n", false},
        {"57\r\nlinha seguinte", false},
        {"57\n", false},
        {"057", true},
        {"58\r\n", true},
        {"", true},          // an empty first line differs from any published number
        {"\r\n57\r\n", true}, // only the first line counts
        {nullptr, false},    // no version file: no check, no updater
    };
    for (const auto &c : cases) {
        for (int which : {None, Older, Preferred, Both}) {
            SCOPED_TRACE(QStringLiteral("file %1, updaters %2").arg(c.file ? QString::fromLatin1(c.file).toHtmlEscaped() : "missing", name(which)).toStdString());
            setVersionFile(c.file);
            installUpdaters(which);
            TfrmSplash splash;
            // FormShow is called directly, so the check runs without showing the window or
            // starting a loop.
            splash.FormShow();

            if (!c.differs) {
                EXPECT_EQ(splash.updaterRequested(), QString());
                EXPECT_FALSE(QFileInfo::exists(marker(TfrmSplash::preferredUpdater())));
                EXPECT_FALSE(QFileInfo::exists(marker(TfrmSplash::olderUpdater())));
                continue;
            }
            // The preferred one when it is there, else the older one, present or not.
            const QString expected = (which & Preferred) ? TfrmSplash::preferredUpdater() : TfrmSplash::olderUpdater();
            EXPECT_EQ(splash.updaterRequested(), expected);
            if (which != None) {
                // It really runs, as a program of its own; the splash did not wait for it.
                EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(marker(expected)); }, 10000));
                const QString other = expected == TfrmSplash::olderUpdater() ? TfrmSplash::preferredUpdater()
                                                                              : TfrmSplash::olderUpdater();
                // Only the requested updater may run, even when both are installed.
                EXPECT_FALSE(QFileInfo::exists(marker(other)));
            }
        }
    }
}

TEST_P(VersionCheck, PublishedNumberIsComparedAsItsText)
{
    installUpdaters(Older);
    // An integer 18 compares as the text "18", so "018" differs. With no published row the version
    // is empty, so only an empty file matches it.
    const struct { QVariant ver; const char *file; bool differs; } cases[] = {
        {18, "18", false},
        {18, "018", true},
        {QVariant(), "18", true}, // no published row reads as an empty version
        {QVariant(), "", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.ver.toString().toStdString()) + " / " + c.file);
        setPublished(c.ver);
        setVersionFile(c.file);
        TfrmSplash splash;
        splash.FormShow();
        EXPECT_EQ(splash.updaterRequested(), c.differs ? TfrmSplash::olderUpdater() : QString());
    }
}

// A version check that loses its server is dropped, and start-up goes on without the updater, but
// the failure is told once, by the error box: it is not read as "nothing published".
TEST_P(VersionCheck, ALostServerDropsTheCheckAndSaysSo)
{
    // "58" differs from the published 57, so only the lost server can stop the updater here.
    setVersionFile("58");
    installUpdaters(Older);
    vetra::test::MessageRecorder recorder;
    TfrmSplash splash;
    // Arming makes the next database access fail as a lost connection; the check below shows that
    // FormShow used up the arming.
    vetra::db::Database::armLostServer();
    splash.FormShow();
    EXPECT_FALSE(vetra::db::Database::lostServerArmed());
    // Exactly one message is shown, the connection-lost text for this database's server.
    EXPECT_EQ(recorder.texts(), QStringList{vetra::db::DbError::connectionLostText(database->db().serverName())});
    EXPECT_EQ(splash.updaterRequested(), QString());
}

INSTANTIATE_TEST_SUITE_P(Engines, VersionCheck, vetra::test::allEngines(), vetra::test::engineName);

// No test database is created. FormShow must not throw, and it requests no updater even with a
// version file and an updater file present, yet it still creates the local updater files.
TEST(Splash, NoDatabaseMeansNoCheckAndNoUpdater)
{
    ProgramHome home;
    home.mkdir("Bin");
    home.write("contoleVer.txt", "57");
    home.write("AtualizaSistema.exe", "#!/bin/sh\n");
    TfrmSplash splash;
    EXPECT_NO_THROW(splash.FormShow());
    EXPECT_EQ(splash.updaterRequested(), QString());
    // The local files do not depend on the database.
    for (const QString &f : TfrmSplash::updaterFiles()) {
        EXPECT_TRUE(QFileInfo::exists(f)) << f.toStdString();
    }
}

TEST(Splash, LocalFilesCreatedEmptyWhenMissingAndLeftAsTheyAre)
{
    ProgramHome home;
    home.mkdir("Bin");
    const QStringList files = TfrmSplash::updaterFiles();
    // The four paths come back in a fixed order, all inside Bin.
    ASSERT_EQ(files.size(), 4);
    const QStringList names{"versaoVetra.txt", "AtualizaSistemaL.bat", "AtualizaSistemaD.bat", "AtualizaSistema.bat"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(files[i], home.file("Bin/" + names[i]));
    }

    // Two are there already, with contents of the updater's.
    home.write("Bin/versaoVetra.txt", "19.10.03\r\n");
    home.write("Bin/AtualizaSistema.bat", "@echo off\r\n");
    // The modification time is set three days back, so any rewrite by FormShow would show up as a
    // newer time.
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    for (const char *f : {"Bin/versaoVetra.txt", "Bin/AtualizaSistema.bat"}) {
        QFile file(home.file(f));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }

    TfrmSplash splash;
    splash.FormShow();
    for (const char *f : {"Bin/AtualizaSistemaL.bat", "Bin/AtualizaSistemaD.bat"}) {
        const QFileInfo info(home.file(f));
        EXPECT_TRUE(info.isFile()) << f;
        EXPECT_EQ(info.size(), 0) << f;
    }
    const struct { const char *file; QByteArray content; } kept[] = {
        {"Bin/versaoVetra.txt", "19.10.03\r\n"}, {"Bin/AtualizaSistema.bat", "@echo off\r\n"}};
    for (const auto &k : kept) {
        QFile file(home.file(k.file));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), k.content);
        // Times are compared in whole seconds, because that is the precision toSecsSinceEpoch
        // keeps.
        EXPECT_EQ(QFileInfo(home.file(k.file)).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());
    }
}

// Without a Bin folder, FormShow creates neither the folder nor any file in it.
TEST(Splash, WithoutTheBinFolderNothingIsCreatedAndNothingFails)
{
    ProgramHome home;
    TfrmSplash splash;
    EXPECT_NO_THROW(splash.FormShow());
    EXPECT_FALSE(QFileInfo::exists(home.file("Bin")));
}

TEST(Splash, ShowsTheVersionAndClosesItselfAtOnce)
{
    ProgramHome home;
    home.mkdir("Bin");
    QPointer<TfrmSplash> splash = new TfrmSplash;
    // The splash is frameless at 505 by 204 pixels, with a bold red version label and a non-empty
    // picture.
    EXPECT_EQ(splash->size(), QSize(505, 204));
    EXPECT_TRUE(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
    auto *version = splash->findChild<QLabel *>("Label1");
    auto *update = splash->findChild<QLabel *>("Label2");
    ASSERT_TRUE(version && update);
    EXPECT_EQ(version->text(), "Versão: 18.00.00");
    EXPECT_TRUE(version->font().bold());
    EXPECT_EQ(update->text(), "Última Atualização: 07/07/2023");
    EXPECT_EQ(version->palette().color(QPalette::WindowText), QColor(Qt::red));
    ASSERT_NE(splash->findChild<QLabel *>("Image1"), nullptr);
    EXPECT_FALSE(splash->findChild<QLabel *>("Image1")->pixmap().isNull());
    vetra::test::saveScreenshot(splash);

    // Shown modally it runs its checks, then its timer closes it and it frees itself.
    splash->exec();
    EXPECT_TRUE(splash.isNull());
    for (const QString &f : TfrmSplash::updaterFiles()) {
        EXPECT_TRUE(QFileInfo::exists(f)) << f.toStdString();
    }
}
