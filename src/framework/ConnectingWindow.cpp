/*
 * Shows a small window while the program tests its server connections. showFor() takes the server
 * names of the PostgreSQL databases, builds the window with text() as its label, centres it, shows
 * it and paints it before it returns. It paints itself because the caller then blocks while it
 * connects and runs no event loop. closeEvent() refuses every close, so the window goes away only
 * when the returned unique_ptr is destroyed.
 */
#include "framework/ConnectingWindow.h"

#include "platform/db/Database.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace vetra::framework {

// CustomizeWindowHint with only WindowTitleHint gives a title bar with no close, minimise or
// maximise buttons.
ConnectingWindow::ConnectingWindow(const QStringList &servers, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("connectingWindow"));
    setWindowTitle(QGuiApplication::applicationDisplayName());

    auto *label = new QLabel(text(servers), this);
    label->setObjectName(QStringLiteral("lblConectando"));
    label->setWordWrap(true);

    // Moving while the program waits: it is not stuck.
    auto *busy = new QProgressBar(this);
    busy->setObjectName(QStringLiteral("pbConectando"));
    // A range of 0 to 0 makes Qt show a moving busy bar instead of a percentage.
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setAccessibleName(QStringLiteral("Conectando"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(12);
    layout->addWidget(label);
    layout->addWidget(busy);
    // A long server name wraps: the height follows the text.
    constexpr int width = 420;
    // The word-wrapped label gives the layout a height-for-width. If there is none,
    // heightForWidth() returns -1 and the size hint's height is used instead.
    const int height = heightForWidth(width);
    setFixedSize(width, height > 0 ? height : sizeHint().height());
}

QString ConnectingWindow::text(const QStringList &servers)
{
    // Empty names and repeats are dropped and the first order is kept. ["a", "", "b", "a"] gives
    // "…servidores de banco de dados a e b…", and three names give "a, b e c".
    QStringList named;
    for (const QString &s : servers) {
        if (!s.isEmpty() && !named.contains(s))
            named << s;
    }
    if (named.isEmpty())
        return QStringLiteral("Conectando ao servidor de banco de dados…");
    if (named.size() == 1)
        return QStringLiteral("Conectando ao servidor de banco de dados %1…").arg(named.first());
    const QString last = named.takeLast();
    return QStringLiteral("Conectando aos servidores de banco de dados %1 e %2…").arg(named.join(QStringLiteral(", ")), last);
}

std::unique_ptr<ConnectingWindow> ConnectingWindow::showFor(const QList<db::Database *> &databases)
{
    // A QCoreApplication-only run, with no widgets, gets no window.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    QStringList servers;
    bool anyServer = false;
    for (const db::Database *d : databases) {
        if (d->engine() == db::Engine::Postgres) {
            anyServer = true;
            // An empty server name still counts, so the window shows the general text.
            servers << d->serverName();
        }
    }
    if (!anyServer)
        return nullptr;

    auto window = std::make_unique<ConnectingWindow>(servers);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
    window->show();
    // The window system maps it shortly after. The wait is bounded, so a window manager that
    // never exposes it delays nothing: the tests' own wait paints it then.
    QWindow *handle = window->windowHandle();
    // A local loop checks every 10 ms for at most 500 ms, and it leaves out user input so no click
    // can act on other windows meanwhile.
    if (!handle->isExposed()) {
        const QDeadlineTimer deadline(500);
        QEventLoop mapped;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &mapped, [&] {
            if (handle->isExposed() || deadline.hasExpired())
                mapped.quit();
        });
        poll.start(10);
        mapped.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // Paints at once, because the caller blocks right after this returns.
    window->repaint();
    return window;
}

void ConnectingWindow::closeEvent(QCloseEvent *event)
{
    event->ignore();
}

} // namespace vetra::framework
