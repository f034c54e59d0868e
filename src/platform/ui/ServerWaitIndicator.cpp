/*
 * Shows a small application-modal window while a database statement runs, and keeps the caller in
 * a local event loop until the statement reports that it has finished. The statement's
 * whenFinished callback ends that loop. Cancelar, Escape and the close box all go through
 * reject(), which asks the statement to cancel and leaves the window up until the statement ends.
 * The window lives on the stack of wait() and goes when it returns.
 */
#include "platform/ui/ServerWaitIndicator.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vetra::ui {

namespace {

// Closing the window cannot end the wait: it asks for the cancel, as the button does.
class WaitWindow final : public QDialog
{
public:
    WaitWindow(db::PendingStatement &statement, QWidget *parent) : QDialog(parent), m_statement(statement)
    {
        setObjectName(QStringLiteral("ServerWaitIndicator"));
        setWindowTitle(QGuiApplication::applicationDisplayName());
        setWindowModality(Qt::ApplicationModal);
        const QString server = statement.serverName();
        m_text = new QLabel(QStringLiteral("Aguardando resposta do servidor de banco de dados%1…")
                                .arg(server.isEmpty() ? QString() : QLatin1Char(' ') + server),
                            this);
        m_text->setObjectName(QStringLiteral("lblAguarda"));
        m_text->setWordWrap(true);
        auto *busy = new QProgressBar(this);
        busy->setObjectName(QStringLiteral("barAguarda"));
        // A range of 0 to 0 turns the bar into a busy indicator with no progress to report.
        busy->setRange(0, 0);
        busy->setTextVisible(false);
        busy->setAccessibleName(QStringLiteral("Aguardando o servidor"));
        m_cancel = new QPushButton(QStringLiteral("Cancelar"), this);
        m_cancel->setObjectName(QStringLiteral("btnCancelar"));
        m_cancel->setDefault(true);
        connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });

        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(m_cancel);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(m_text);
        layout->addWidget(busy);
        layout->addLayout(buttons);
        setMinimumWidth(460);
        m_cancel->setFocus();
    }

    // Never closes the window. The disabled button makes any later call return at once, so
    // cancel() is asked for at most once per window.
    void reject() override
    {
        if (!m_cancel->isEnabled())
            return;
        m_cancel->setEnabled(false);
        m_text->setText(QStringLiteral("Cancelando o comando no servidor de banco de dados…"));
        m_statement.cancel();
    }

private:
    db::PendingStatement &m_statement;
    QLabel *m_text = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace

void ServerWaitIndicator::wait(db::PendingStatement &statement)
{
    QEventLoop loop;
    WaitWindow window(statement, QApplication::activeWindow());
    // The quit is queued, so a statement that reports its end before loop.exec() starts still
    // stops the loop once it runs.
    statement.whenFinished([&loop] { QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection); });
    window.show();
    loop.exec();
    // The callback refers to loop, which is destroyed on return, so it is cleared here.
    statement.whenFinished({});
}

} // namespace vetra::ui
