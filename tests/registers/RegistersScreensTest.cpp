// The registers reach the main menu through the screen registry, by their class names.

#include "RegisterScreenFixture.h"

#include "registers/RegistersScreens.h"
#include "registers/campaigns/TfrmDeposito.h"
#include "registers/campaigns/TfrmINQCAN.h"
#include "registers/campaigns/TfrmINQENTO.h"
#include "registers/campaigns/TfrmOpeIns.h"
#include "registers/campaigns/TfrmTipoZoo.h"
#include "framework/ScreenRegistry.h"

namespace {

using RegistersScreens = vetra::test::RegisterScreenTest;

TEST_P(RegistersScreens, ClassNamesOpenTheirScreensModally)
{
    vetra::framework::ScreenRegistry registry;
    vetra::registers::registerScreens(registry);
    EXPECT_EQ(registry.screenClasses(), QStringList({"TfrmAmostral", "TfrmAreaAbrang", "TfrmAuxSanitario", "TfrmCadastroQuadra", "TfrmCensitario", "TfrmDeposito", "TfrmDistrito", "TfrmExportaDBF", "TfrmINQCAN", "TfrmINQENTO", "TfrmMigraDados", "TfrmOpeIns", "TfrmPESQ", "TfrmPesquisaLogradouro", "TfrmSemEpid", "TfrmTipoLogradouro", "TfrmTipoZoo", "TfrmTratamento"}));

    const struct
    {
        const char *className;
        const char *caption;
    } cases[] = {
        {"TfrmTipoZoo", "ZK740014   -   Ações de Controle"},
        {"TfrmDeposito", "ZK740015   -   Tipo de Depósito"},
        {"TfrmPESQ", "ZK740050   -   Pesquisa Larvária"},
        {"TfrmTratamento", "ZK740051   -   Tratamento Antivetorial"},
        {"TfrmINQCAN", "ZK740054   -   Inquérito Canino"},
        {"TfrmOpeIns", "ZK740055   -   Operação de Inseticida"},
        {"TfrmINQENTO", "ZK740056   -   Inquérito Entomológico"},
        {"TfrmDistrito", "001 - Distrito Sanitário"},
        {"TfrmAreaAbrang", "ZK74102   -   Área de Abrangência"},
        {"TfrmSemEpid", "601   -   Semana Epidemiologica"},
        {"TfrmAuxSanitario", "ZK740053   -   Agente Sanitário"},
        {"TfrmCadastroQuadra", "003 - Cadastro de quadra"},
        {"TfrmMigraDados", "Sistema de Cotas  - Usuário :  "},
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
        EXPECT_TRUE(registry.open(QString::fromLatin1(c.className), nullptr));
        EXPECT_EQ(shownClass, QString::fromLatin1(c.className));
        EXPECT_EQ(caption, QString::fromUtf8(c.caption));
    }
}

INSTANTIATE_TEST_SUITE_P(Sqlite, RegistersScreens, ::testing::Values(vetra::db::Engine::Sqlite), vetra::test::engineName);

} // namespace
