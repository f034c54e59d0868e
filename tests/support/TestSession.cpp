/*
 * Helpers that set the program's shared session the way a login would, and open a registered
 * screen so the test's code can work on it while it is up.
 */
#include "support/TestSession.h"

#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "support/uitest.h"

#include <gtest/gtest.h>

namespace vetra::test {

void clearSession()
{
    framework::resetSession();
}

void logIn(int cdauxsan, const QString &nmauxsan, const QString &nridedis, const QString &regional,
           const QString &cdatisan, const QString &group)
{
    // Resetting first returns every field this login does not set to its start value.
    framework::resetSession();
    framework::Session &s = framework::session();
    s.vCdauxsan = QString::number(cdauxsan);
    s.vCdauxsan2 = cdauxsan;
    s.vNmauxsan = nmauxsan;
    s.vNridedis = nridedis;
    s.vRegional = regional;
    s.vCdatisan = cdatisan;
    s.vCdatisan2 = cdatisan;
    s.vCodUsuarioGrupo = group;
    s.vTituloInquerito = QStringLiteral("Inquerito:12 - INQUÉRITO 2024");
}

void openAndWork(const char *screenClass, const std::function<void(QWidget *)> &work)
{
    bool ran = false;
    whenModalShown([&](QWidget *screen) {
        EXPECT_EQ(QString::fromLatin1(screen->metaObject()->className()), QString::fromLatin1(screenClass));
        ran = true;
        work(screen);
    });
    // The watch is armed before open, so a screen that comes up modally inside that call is handed
    // to work. ran then shows whether the screen came at all.
    ASSERT_TRUE(framework::screens().open(QString::fromLatin1(screenClass), nullptr));
    EXPECT_TRUE(ran) << screenClass;
}

} // namespace vetra::test
