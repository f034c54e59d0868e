#pragma once
// "ZK740000   -   Menu Principal": the main window. Its first showing runs the login and the
// module selection; its two menus and four tool bars open every screen through the screen
// registry. Each menu item and each tool button is its own QAction (the menu building and the
// group rights switch them one by one); the item and the buttons of one entry call the same
// command. Closing it disconnects dtbZoo and dtbDBF and ends the program.

#include "shell/menu/MainMenuHost.h"
#include "shell/access/MenuRights.h"
#include "framework/ScreenRegistry.h"

#include <QHash>
#include <QMainWindow>
#include <QSet>
#include <functional>

class QLabel;
class QMenuBar;
class QToolBar;

namespace vetra::shell {
struct MenuEntry;
}

// Not a screen family member: the main window (a QMainWindow of menus and tool bars) that opens every screen.
class TfrmMENU : public QMainWindow, public vetra::shell::MenuRightsTarget, public vetra::shell::MainMenuHost
{
    Q_OBJECT

public:
    // When the menus and tool bars are built: at creation, or (for the program's start, which has
    // the login to show first) when the window is first shown or an entry is first needed.
    enum class Menus { AtCreation, OnFirstUse };

    explicit TfrmMENU(QWidget *parent = nullptr, Menus menus = Menus::AtCreation);
    ~TfrmMENU() override;

    QString statusPanel(int index) const;

    // The program's start: the login comes first, and the window shows itself maximised behind
    // it once the login has been painted. Its own first showing then runs no second login.
    void startWithLogin();

    // What ends the program: by default disconnect the databases and leave the event loop.
    // Tests put an observer in its place so that their own loop goes on.
    void setTerminate(std::function<void()> terminate);

    // MainMenuHost
    void installOperationMenu() override;
    void showCampaignPicture(CampaignPicture picture) override;
    void actMontarMenu() override;

    // MenuRightsTarget
    QList<Item> rightsItems() const override;
    void restoreUserRights() override;

    // The group rights of vCodUsuarioGrupo on every menu entry and tool button.
    void aplicaPermissoesMenu();

    bool operationMenuInstalled() const { return m_operationInstalled; }
    // The actions of the release rule; an entry bound to a disabled one does nothing.
    bool commandEnabled(const QString &command) const { return !m_disabledCommands.contains(command); }

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct ActionItem
    {
        QAction *action;
        const vetra::shell::MenuEntry *entry;
        bool toolButton;
    };

    void ensureMenus();
    void buildMenus();
    void buildToolBars();
    QAction *addEntryAction(const vetra::shell::MenuEntry &entry, QWidget *owner, bool toolButton);

    void FormCreate();
    void FormShow();
    void firstLogin();
    void showBehindLogin(QWidget *loginScreen);
    void FormClose();
    void endProgram();

    // Runs the login; true when a user is logged in afterwards (status bar and release rule set).
    bool login();
    bool leftTheProgram();
    void fillStatusBar();
    void applyReleaseRule();
    bool isLaboratoryUser() const;
    void setCommandEnabled(const QString &command, bool enabled);

    void choose(const vetra::shell::MenuEntry &entry);
    void openScreen(const QString &screenClass, const vetra::shell::MenuEntry *entry = nullptr);
    void openScreen(const QString &screenClass, const vetra::framework::ScreenRegistry::Prepare &prepare);
    void selectModule(bool thenRights);
    void selectDatabase(bool thenRights);
    // The archiving submenu stays disabled once 093 has been chosen, whatever the module
    // selection and the rights set.
    void keepArchivingClosed();
    void updateData();

    QList<QLabel *> m_panels;
    QLabel *m_imgLeishmaniose = nullptr;
    QLabel *m_imgEncoleiramento = nullptr;
    QMenuBar *m_mainMenu = nullptr;
    QMenuBar *m_operationMenu = nullptr;
    QHash<QString, QToolBar *> m_toolBars;
    QList<ActionItem> m_items; // menu entries of both menus, then the tool buttons
    QSet<QString> m_disabledCommands;
    QHash<QString, bool> m_commandStates; // the last state each command was set to
    bool m_menusBuilt = false;
    bool m_operationInstalled = false;
    bool m_shown = false;
    bool m_showBehindLogin = false;
    bool m_picturesDrawn = false;
    bool m_archivingClosed = false;
    std::function<void()> m_terminate;
};
