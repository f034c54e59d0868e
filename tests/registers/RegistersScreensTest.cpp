// The registers reach the main menu through the screen registry, by their form numbers.

#include "RegisterScreenFixture.h"

#include "registers/RegistersScreens.h"
#include "registers/TfrmDeposito.h"
#include "registers/TfrmINQCAN.h"
#include "registers/TfrmINQENTO.h"
#include "registers/TfrmOpeIns.h"
#include "registers/TfrmTipoZoo.h"
#include "shell/ScreenRegistry.h"

namespace {

using RegistersScreens = vetra::test::RegisterScreenTest;

TEST_P(RegistersScreens, FormNumbersOpenTheirScreensModally)
{
    vetra::shell::ScreenRegistry registry;
    vetra::registers::registerScreens(registry);
    EXPECT_EQ(registry.formNumbers(), QList<int>({0, 5, 11, 12, 21, 22, 23}));

    const struct
    {
        int formNumber;
        const char *className;
        const char *caption;
    } cases[] = {
        {0, "TfrmTipoZoo", "ZK740014   -   Ações de Controle"},
        {5, "TfrmDeposito", "ZK740015   -   Tipo de Depósito"},
        {11, "TfrmPESQ", "ZK740050   -   Pesquisa Larvária"},
        {12, "TfrmTratamento", "ZK740051   -   Tratamento Antivetorial"},
        {21, "TfrmINQCAN", "ZK740054   -   Inquérito Canino"},
        {22, "TfrmOpeIns", "ZK740055   -   Operação de Inseticida"},
        {23, "TfrmINQENTO", "ZK740056   -   Inquérito Entomológico"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.className);
        QString shownClass;
        QString caption;
        vetra::test::whenModalShown([&](QWidget *modal) {
            shownClass = QString::fromLatin1(modal->metaObject()->className());
            caption = modal->windowTitle();
            if (auto *sair = modal->findChild<QPushButton *>(QStringLiteral("bitSair")))
                sair->click();
        });
        EXPECT_TRUE(registry.open(c.formNumber, nullptr));
        EXPECT_EQ(shownClass, QString::fromLatin1(c.className));
        EXPECT_EQ(caption, QString::fromUtf8(c.caption));
    }
}

INSTANTIATE_TEST_SUITE_P(Sqlite, RegistersScreens, ::testing::Values(vetra::db::Engine::Sqlite), vetra::test::engineName);

} // namespace
