/*
 * Builds the main window: a white central panel with the version and product labels at bottom
 * right, and a status bar of five labels kept in m_panels for statusPanel. Construction makes this
 * window the session's frmMENU, and destruction clears that only if it still points here. Closing
 * the window closes the data module's two databases and asks the application to quit.
 */
#include "shell/TfrmMENU.h"

#include "shell/Session.h"
#include "shell/TdmdZoo.h"

#include "platform/db/Database.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QStatusBar>
#include <QVBoxLayout>

TfrmMENU::TfrmMENU(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMENU"));
    setWindowTitle(QStringLiteral("ZK740000   -   Menu Principal"));

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlMENU"));
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    auto *version = new QLabel(QStringLiteral("Versão 19.10.03 de 29/01/2024"), panel);
    version->setObjectName(QStringLiteral("lblVersao"));
    QPalette silver = version->palette();
    silver.setColor(QPalette::WindowText, QColor(0xc0, 0xc0, 0xc0));
    version->setPalette(silver);
    auto *product = new QLabel(QStringLiteral("Zelmora - VETRA"), panel);
    product->setObjectName(QStringLiteral("lblProduto"));
    auto *layout = new QVBoxLayout(panel);
    layout->addStretch();
    layout->addWidget(version, 0, Qt::AlignRight);
    layout->addWidget(product, 0, Qt::AlignRight);
    setCentralWidget(panel);

    auto *bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    // Minimum widths for the five panels in order. The last one is right-aligned and starts with
    // "*".
    const int widths[] = {350, 200, 200, 400, 50};
    for (int i = 0; i < 5; ++i) {
        auto *label = new QLabel(bar);
        label->setObjectName(QStringLiteral("StatusBar1Panel") + QString::number(i));
        label->setMinimumWidth(widths[i]);
        label->setAlignment(i == 4 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
        bar->addWidget(label);
        m_panels << label;
    }
    m_panels[0]->setText(QStringLiteral("Menu Principal do Zelmora   -   Vetra"));
    m_panels[4]->setText(QStringLiteral("*"));
    setStatusBar(bar);

    // Clears the session's operation fields and its exit flag, and registers this window as the
    // session's frmMENU.
    FormCreate();
}

TfrmMENU::~TfrmMENU()
{
    // The entry is cleared only if it still names this window, so a window registered later is not
    // unhooked.
    if (vetra::shell::session().frmMENU == this)
        vetra::shell::session().frmMENU = nullptr;
}

QString TfrmMENU::statusPanel(int index) const
{
    // An index outside the five panels gives an empty string.
    return index >= 0 && index < m_panels.size() ? m_panels[index]->text() : QString();
}

void TfrmMENU::FormCreate()
{
    vetra::shell::Session &s = vetra::shell::session();
    s.vNumIdtoOper.clear();
    s.vDesOper.clear();
    s.vSair = false;
    s.frmMENU = this;
}

void TfrmMENU::closeEvent(QCloseEvent *event)
{
    // The databases are closed and quit is requested before the base handler accepts the event.
    FormClose();
    QMainWindow::closeEvent(event);
}

void TfrmMENU::FormClose()
{
    // With no data module, nothing is closed, but the application still quits.
    if (TdmdZoo *dmd = dmdZoo()) {
        dmd->dtbZoo().close();
        dmd->dtbDBF().close();
    }
    QCoreApplication::quit();
}
