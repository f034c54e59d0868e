#include <QApplication>
#include <QDir>
#include <QLoggingCategory>
#include <gtest/gtest.h>

#include "support/Keyboard.h"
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

// The report layer checks every page model it lays out when its text-fit category is enabled for
// debug messages; a text drawn over its neighbour or past the printable area, or a value drawn as
// nothing or as its ellipsis alone, fails the test.
const char *const kTextFitCategory = "vetra.report.textfit";
QtMessageHandler previousHandler = nullptr;

void failOnTextCollisions(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && context.category && qstrcmp(context.category, kTextFitCategory) == 0)
        ADD_FAILURE() << "printed text: " << message.toStdString();
    else if (previousHandler)
        previousHandler(type, context, message);
}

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
    QLoggingCategory::setFilterRules(QStringLiteral("vetra.report.textfit.debug=true"));
    previousHandler = qInstallMessageHandler(failOnTextCollisions);
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    vetra::test::requireKeysThroughTheWindow();
    // Appended after the result printer, so it runs first at a test's end (gtest calls the end
    // events in reverse) and a failure it reports is printed with the test.
    ::testing::UnitTest::GetInstance()->listeners().Append(new ModalWatchesEnd);
    return RUN_ALL_TESTS();
}
