#pragma once
// Every registered screen opened as the program opens it, over a fresh database: the set-up the
// registry-wide tests share.

#include "support/StaffFixture.h"
#include "support/uitest.h"

#include "app/AllScreens.h"
#include "framework/ScreenRegistry.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace vetra::test {

// A fresh database, logged in as a central supervisor, with the standard street database also
// reachable as its own connection as in the program.
class RegisteredScreens : public StaffSqliteTest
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

// Opens every registered screen and hands look the window that came up, with the class it was
// opened as, before the window is rejected.
inline void forEachOpenedScreen(const std::function<void(const QString &screenClass, QWidget *shown)> &look)
{
    vetra::framework::ScreenRegistry registry;
    vetra::app::registerAllScreens(registry);
    const QStringList classes = registry.screenClasses();
    ASSERT_FALSE(classes.isEmpty());
    for (const QString &screenClass : classes) {
        SCOPED_TRACE(screenClass.toStdString());
        vetra::test::whenModalShown(
            [&](QWidget *shown) {
                look(screenClass, shown);
                if (auto *dialog = qobject_cast<QDialog *>(shown))
                    dialog->reject();
            },
            [] { ADD_FAILURE() << "no screen appeared"; });
        EXPECT_TRUE(registry.open(screenClass, nullptr));
    }
}

} // namespace vetra::test
