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
                              &s.vNumBoletim, &s.vMsgServidor, &s.vTpuniloc};
    for (const QString *t : texts) {
        EXPECT_TRUE(t->isEmpty());
    }
    EXPECT_EQ(s.vCdauxsan2, 0);
    EXPECT_EQ(s.vIndDistrito, 0);
    EXPECT_EQ(s.vBanco, 0);
    EXPECT_EQ(s.vModulo, 0);
    EXPECT_EQ(s.vNumRelatorio, 0);
    EXPECT_EQ(s.vTpidetra, 0);
    EXPECT_FALSE(s.vSair);
    EXPECT_EQ(s.frmMENU, nullptr);
    EXPECT_FALSE(s.loggedIn());
    ASSERT_EQ(s.vPermissoes.size(), 101);
    for (const auto &row : s.vPermissoes) {
        for (int v : row) {
            EXPECT_EQ(v, 0);
        }
    }

    s.vCdauxsan = "15";
    s.vCdauxsan2 = 15;
    s.vIndDistrito = 3;
    s.vSair = true;
    s.vPermissoes[100][6] = 1;
    EXPECT_TRUE(session().loggedIn());
    vetra::framework::resetSession();
    EXPECT_TRUE(session().vCdauxsan.isEmpty());
    EXPECT_EQ(session().vCdauxsan2, 0);
    EXPECT_EQ(session().vIndDistrito, 0);
    EXPECT_FALSE(session().vSair);
    EXPECT_EQ(session().vPermissoes[100][6], 0);
}

TEST(Session, InquiryTitleKeepsItsDateTexts)
{
    EXPECT_EQ(Session::tituloInquerito("12", "Inquérito canino 2024", "01/03/2024", "30/11/2024"),
              "Inquerito:12 - Inquérito canino 2024 Semana de 01/03/2024 a 30/11/2024");
    EXPECT_EQ(Session::tituloInquerito("", "", "", ""), "Inquerito: -  Semana de  a ");
}
