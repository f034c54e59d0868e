// The registry as every subsystem's registerScreens leaves it: each screen class a menu entry
// names is registered or waits for the subsystem that brings it, and whatever is registered
// opens modally as its own class, with a caption and an object name. Nothing here lists the
// registered screens: a new screen needs no edit of this file, a newly registered one only
// leaves the waiting list.

#include "support/StaffFixture.h"

#include "app/AllScreens.h"
#include "framework/ScreenRegistry.h"
#include "shell/menu/MenuEntries.h"

#include <QDialog>
#include <QSet>

using vetra::framework::ScreenRegistry;

namespace {

// Screens that menu entries name and whose subsystem is not built yet, by that subsystem. The
// list only shrinks: once a subsystem registers a screen, the test fails until it leaves here.
const QList<std::pair<const char *, QStringList>> waitingForTheirSubsystem{
    {"canine_survey",
     {}},
    {"lab_intake",
     {}},
    {"lab_results",
     {}},
    {"spraying",
     {}},
    {"larval",
     {}},
};

// The screens of the menus' entries and of the tool bars' buttons.
QSet<QString> namedByTheMenu()
{
    QList<const vetra::shell::MenuEntry *> entries;
    for (const vetra::shell::MenuEntry &entry : vetra::shell::menuEntries())
        entries << &entry;
    for (const vetra::shell::ToolButtonEntry &button : vetra::shell::toolButtonEntries()) {
        if (!button.entry.isEmpty())
            entries << vetra::shell::findMenuEntry(button.entry);
    }
    QSet<QString> named;
    for (const vetra::shell::MenuEntry *entry : std::as_const(entries)) {
        EXPECT_NE(entry, nullptr);
        if (entry && entry->action == vetra::shell::EntryAction::Screen)
            named << entry->screenClass;
    }
    return named;
}

TEST(ScreenRegistry, EveryScreenTheMenuNamesIsRegisteredOrWaitsForItsSubsystem)
{
    ScreenRegistry registry;
    vetra::app::registerAllScreens(registry);
    const QSet<QString> named = namedByTheMenu();
    ASSERT_FALSE(named.isEmpty());

    QSet<QString> waiting;
    for (const auto &[subsystem, screens] : waitingForTheirSubsystem) {
        for (const QString &screen : screens) {
            SCOPED_TRACE(std::string(subsystem) + ": " + screen.toStdString());
            EXPECT_FALSE(waiting.contains(screen)) << "listed twice";
            waiting << screen;
            EXPECT_TRUE(named.contains(screen)) << "no menu entry names it: take it off the waiting list";
            EXPECT_FALSE(registry.contains(screen)) << "it is registered now: take it off the waiting list";
        }
    }
    for (const QString &screen : named) {
        if (!waiting.contains(screen)) {
            EXPECT_TRUE(registry.contains(screen)) << screen.toStdString() << " is named by the menu, but no "
                                                   << "subsystem registers it and it waits for none";
        }
    }
}

// A fresh database, logged in as a central supervisor, with the standard street database also
// reachable as its own connection as in the program.
class RegisteredScreens : public vetra::test::StaffSqliteTest
{
protected:
    void SetUp() override
    {
        StaffSqliteTest::SetUp();
        vetra::db::ConnectionParams params = db().params();
        params.defaultNamespace = QStringLiteral("padrao");
        m_padrao = std::make_unique<vetra::db::Database>(QStringLiteral("DadosPadrao"), params);
    }
    void TearDown() override
    {
        m_padrao.reset();
        StaffSqliteTest::TearDown();
    }

private:
    std::unique_ptr<vetra::db::Database> m_padrao;
};

TEST_F(RegisteredScreens, EachOpensModallyAsItsOwnClassWithCaptionAndObjectName)
{
    ScreenRegistry registry;
    vetra::app::registerAllScreens(registry);
    const QStringList classes = registry.screenClasses();
    ASSERT_FALSE(classes.isEmpty());
    for (const QString &screenClass : classes) {
        SCOPED_TRACE(screenClass.toStdString());
        QString shownClass;
        QString caption;
        QString objectName;
        bool modal = false;
        vetra::test::whenModalShown(
            [&](QWidget *shown) {
                shownClass = QString::fromLatin1(shown->metaObject()->className());
                caption = shown->windowTitle();
                objectName = shown->objectName();
                modal = shown->isModal();
                if (auto *dialog = qobject_cast<QDialog *>(shown))
                    dialog->reject();
            },
            5000, [] { ADD_FAILURE() << "no screen appeared"; });
        EXPECT_TRUE(registry.open(screenClass, nullptr));
        // Opened without its subject, the sequence screen asks for the bulletin before it shows.
        if (screenClass == QLatin1String("TfrmBorrifSequencia")) {
            EXPECT_EQ(objectName, QStringLiteral("InputBox"));
            continue;
        }
        EXPECT_EQ(shownClass, screenClass);
        EXPECT_TRUE(modal);
        EXPECT_FALSE(caption.trimmed().isEmpty());
        EXPECT_FALSE(objectName.isEmpty());
    }
}

} // namespace
