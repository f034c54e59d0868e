/*
 * Shows the system utility window: a tool bar, a logo and a two-panel status bar. "Cadastro de
 * Usuario" opens the registered "TfrmUsuario" screen over this window, and "Fechar" closes it. On
 * the first show the caption and both status panels are filled from the session. Every way of
 * ending the dialog goes through done, which also quits the application.
 */
#include "shell/startup/TfrmUtilitarioSistema.h"

#include "shell/startup/ProductLogo.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"

#include <QCoreApplication>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>


TfrmUtilitarioSistema::TfrmUtilitarioSistema(QWidget *parent)
    : PromptDialog(parent)
{
    setObjectName(QStringLiteral("frmUtilitarioSistema"));
    setWindowTitle(QStringLiteral("Utilitário do Sistema"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint); // no border icons
    setAttribute(Qt::WA_DeleteOnClose);

    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    // Each tool button is text-only and is added to the tool bar in creation order, so "Cadastro"
    // comes before "Fechar".
    auto tool = [toolBar](const QString &name, const QString &text) {
        auto *button = new QToolButton(toolBar);
        button->setObjectName(name);
        button->setText(text);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        toolBar->addWidget(button);
        return button;
    };
    QToolButton *cadastro = tool(QStringLiteral("tbtCadastroUsuario"), QStringLiteral("&Cadastro de Usuario"));
    QToolButton *fechar = tool(QStringLiteral("tbtFechar"), QStringLiteral("&Fechar"));
    connect(cadastro, &QToolButton::clicked, this, &TfrmUtilitarioSistema::tbtCadastroUsuarioClick);
    connect(fechar, &QToolButton::clicked, this, &QWidget::close);

    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setAccessibleName(QStringLiteral("Logotipo"));
    image->setPixmap(vetra::shell::productLogo(QSize(600, 300)));
    image->setAlignment(Qt::AlignCenter);

    // Edge to edge, with no button row: its commands are the tool bar's.
    mainLayout()->setContentsMargins(0, 0, 0, 0);
    addContent(toolBar);
    addContent(image, 1);
    // The status bar is created with two panels, matching indices 0 and 1 used in FormShow.
    addContent(createStatusBar(QStringLiteral("StatusBar1"), 2));
}

void TfrmUtilitarioSistema::firstShown()
{
    FormShow();
}

void TfrmUtilitarioSistema::FormShow()
{
    const vetra::framework::Session &s = vetra::framework::session();
    // The caption ends with a space after the logged-in user's name.
    setWindowTitle(QStringLiteral("Utilitário do Sistema - Usuário logado: ") + s.vNmauxsan + QLatin1Char(' '));
    setStatusPanel(0, s.vRegional);
    setStatusPanel(1, s.vTituloInquerito);
}

void TfrmUtilitarioSistema::tbtCadastroUsuarioClick()
{
    vetra::framework::screens().open(QStringLiteral("TfrmUsuario"), this);
}

void TfrmUtilitarioSistema::done(int result)
{
    // Closed by "&Fechar" or otherwise: the run ends here.
    PromptDialog::done(result);
    // The dialog is finished first and then the application's event loop is told to quit, so any
    // result set by done is in place before the program ends.
    QCoreApplication::quit();
}
