// The hidden tool button "Boletim Diário" of the operation tool bar: it names the one-screen
// spraying bulletin, carries no form tag, stays hidden and disabled in the standard layout, and
// the bulletin opens through the registry by that name.

#include "support/ScreenTest.h"

#include "framework/ScreenRegistry.h"
#include "shell/menu/MenuEntries.h"
#include "shell/menu/TfrmMENU.h"
#include "spraying/entry/EntryScreens.h"
#include "spraying/entry/TfrmCadastroBorrifacao2.h"

namespace {

class DailyBulletinButton : public vetra::test::ScreenDbTest
{
};

TEST_P(DailyBulletinButton, IsAHiddenButtonOfTheOperationToolBarThatOpensTheBulletin)
{
    const vetra::shell::MenuEntry *entry = vetra::shell::findMenuEntry(QStringLiteral("actOpeIns"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->screenClass, QStringLiteral("TfrmCadastroBorrifacao2"));
    EXPECT_EQ(entry->tag, 0);
    EXPECT_EQ(entry->text, QStringLiteral("Cadastro de Operação de Inseticida"));

    TfrmMENU window;
    window.setTerminate([] {});
    auto *bar = child<QToolBar>(&window, QStringLiteral("tlbOperacaoInseticida"));
    ASSERT_NE(bar, nullptr);
    QAction *button = nullptr;
    for (QAction *a : bar->actions()) {
        if (a->text() == QStringLiteral("Boletim Diário"))
            button = a;
    }
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(button->isEnabled());

    vetra::spraying::registerEntryScreens(vetra::framework::screens());
    QString opened;
    vetra::test::whenModalShown([&](QWidget *w) {
        if (qobject_cast<TfrmCadastroBorrifacao2 *>(w))
            opened = w->windowTitle();
    });
    EXPECT_TRUE(vetra::framework::screens().open(entry->screenClass, &window));
    EXPECT_EQ(opened, QStringLiteral("Operação de Inseticida - Usuário logado: SUPERVISOR "));
}

INSTANTIATE_TEST_SUITE_P(Engines, DailyBulletinButton, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
