/*
 * Checks the process-wide session object: session() answers one instance for every caller,
 * resetSession() brings every field back to empty, zero, false or null, the inquiry title keeps
 * fixed words around its parts, and userCode turns the logged-in code into a number. Each test
 * resets first, because the state outlives a single test.
 */
#include "framework/Session.h"

#include <gtest/gtest.h>

using vetra::framework::Session;
using vetra::framework::session;

TEST(Session, StartsEmptyZeroAndFalseAndResetsToThat)
{
    vetra::framework::resetSession();
    Session &s = session();
    EXPECT_EQ(&s, &session()); // one copy for every reader
    const QString *texts[] = {&s.vCdauxsan, &s.vNmauxsan, &s.vCdatisan, &s.vCdatisan2, &s.vRegional, &s.vNridedis,
                              &s.vNridedis2, &s.vNumInca, &s.vDtInicioInca, &s.vTituloInquerito, &s.vNumIdtoOper,
                              &s.vNumIdtoInqrEntl};
    for (const QString *t : texts) {
        EXPECT_TRUE(t->isEmpty());
    }
    EXPECT_EQ(s.vCdauxsan2, 0);
    EXPECT_EQ(s.vIndDistrito, 0);
    EXPECT_EQ(s.vBanco, 0);
    EXPECT_EQ(s.vModulo, 0);
    EXPECT_FALSE(s.vSair);
    EXPECT_EQ(s.frmMENU, nullptr);

    // Text, number and flag fields are all set, so the reset below is seen to clear each kind.
    s.vCdauxsan = "15";
    s.vCdauxsan2 = 15;
    s.vIndDistrito = 3;
    s.vSair = true;
    s.vNumInca = "4";
    vetra::framework::resetSession();
    EXPECT_TRUE(session().vCdauxsan.isEmpty());
    EXPECT_EQ(session().vCdauxsan2, 0);
    EXPECT_EQ(session().vIndDistrito, 0);
    EXPECT_FALSE(session().vSair);
    EXPECT_TRUE(session().vNumInca.isEmpty());
}

TEST(Session, InquiryTitleKeepsItsDateTexts)
{
    EXPECT_EQ(Session::tituloInquerito("12", "Inquérito canino 2024", "01/03/2024", "30/11/2024"),
              "Inquerito:12 - Inquérito canino 2024 Semana de 01/03/2024 a 30/11/2024");
    // Empty parts still leave the fixed words and the spaces around them.
    EXPECT_EQ(Session::tituloInquerito("", "", "", ""), "Inquerito: -  Semana de  a ");
}

TEST(Session, UserCodeIsTheLoggedInCodeAsANumberOrNull)
{
    const struct
    {
        const char *vCdauxsan;
        QVariant code;
    } cases[] = {{"15", 15}, {" 77 ", 77}, {"", QVariant()}, {"X1", QVariant()}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.vCdauxsan);
        vetra::framework::resetSession();
        session().vCdauxsan = c.vCdauxsan;
        const QVariant code = session().userCode();
        EXPECT_EQ(code.isNull(), c.code.isNull());
        // A null QVariant converts to 0, so this compares real values only in the non-null cases.
        EXPECT_EQ(code.toInt(), c.code.toInt());
    }
    // Reset once more so later tests do not inherit the last code.
    vetra::framework::resetSession();
}
