#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

#include "support/uitest.h"

#if __has_include("platform/db/PasswordHash.h")
#include "platform/db/PasswordHash.h"
#define VETRA_HAS_PASSWORD_HASH 1
#endif

#if __has_include("platform/ui/Application.h")
#include "platform/ui/Application.h"
using TestApplication = vetra::ui::Application;
#else
using TestApplication = QApplication;
#endif

namespace {

// No watch for a modal window outlives the test that armed it (and the variables it writes to).
class ModalWatchesEnd : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo &) override { vetra::test::dropModalWatches(); }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QByteArray dir = QDir::tempPath().toUtf8() + "/vetra-xdg-" + QByteArray::number(getuid());
        QDir().mkpath(QString::fromUtf8(dir));
        QFile::setPermissions(QString::fromUtf8(dir), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", dir);
    }
#ifdef VETRA_HAS_PASSWORD_HASH
    // Test programs hash many passwords; the program's own work factor is tested by itself.
    vetra::db::PasswordHash::setMinimalWorkFactor(true);
#endif
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Appended after the result printer, so it runs first at a test's end (gtest calls the end
    // events in reverse) and a failure it reports is printed with the test.
    ::testing::UnitTest::GetInstance()->listeners().Append(new ModalWatchesEnd);
    return RUN_ALL_TESTS();
}
