/*
 * Runs the configured map viewer as a child process while a modal wait window lets the user give
 * up. runMapViewer reads the command from the database setting and checks that its first word is
 * an executable file. It then calls runAndWait with a poll that stops once the window's reject has
 * set m_gaveUp. Each failure path shows its own message and returns its own outcome.
 */
#include "spraying/oldersearch/MapViewerRun.h"

#include "platform/os/Process.h"
#include "platform/ui/MessageService.h"
#include "spraying/records/search/OlderSprayingSearch.h"

#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

namespace vetra::spraying {

MapViewerWait::MapViewerWait(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAguardaVisualizador"));
    setWindowTitle(QStringLiteral("TerraView"));
    setModal(true);
    auto *text = new QLabel(QStringLiteral("Aguardando o TerraView..."), this);
    text->setObjectName(QStringLiteral("lblAguardando"));
    btnDesistir = new QPushButton(QStringLiteral("&Desistir"), this);
    btnDesistir->setObjectName(QStringLiteral("btnDesistir"));
    // Not auto-default, so pressing Enter in the window does not press Desistir.
    btnDesistir->setAutoDefault(false);
    connect(btnDesistir, &QPushButton::clicked, this, &MapViewerWait::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(btnDesistir, 0, Qt::AlignHCenter);
}

// Escape also reaches this method, so it too only sets the flag.
void MapViewerWait::reject()
{
    // The window stays until the viewer has been ended; closing it only asks for that.
    m_gaveUp = true;
}

MapViewerOutcome runMapViewer(vetra::db::Database &db, QWidget *parent)
{
    using vetra::ui::messages;
    // splitCommand applies shell-style quoting, so a quoted path with spaces stays one word; a
    // blank setting gives an empty list.
    const QStringList command = QProcess::splitCommand(mapViewerCommand(db));
    if (command.isEmpty()) {
        messages().info(QStringLiteral("Nenhum visualizador de mapas está configurado.\r"
                                       "Informe o programa no parâmetro ")
                            + mapViewerSetting + QStringLiteral("."),
                        parent);
        return MapViewerOutcome::NotConfigured;
    }
    const QString program = command.constFirst();
    const QFileInfo file(program);
    // The file is checked before starting, so a wrong path gets its own message instead of a start
    // failure.
    if (!file.isFile() || !file.isExecutable()) {
        messages().error(QStringLiteral("O visualizador de mapas não foi encontrado:\r") + program, parent);
        return MapViewerOutcome::Missing;
    }

    MapViewerWait wait(parent);
    wait.show();
    // The lambda is polled during the wait and turns false once Desistir has been pressed, which
    // ends the wait.
    const vetra::os::RunResult run =
        vetra::os::runAndWait(program, command.mid(1), -1, [&wait] { return !wait.gaveUp(); });
    // The window is hidden whatever the outcome, before any message is shown.
    wait.hide();
    switch (run.status) {
    case vetra::os::RunResult::Status::FailedToStart:
        messages().error(QStringLiteral("Não foi possível iniciar o visualizador de mapas.\r") + run.errorText, parent);
        return MapViewerOutcome::FailedToStart;
    case vetra::os::RunResult::Status::GaveUp:
        return MapViewerOutcome::GaveUp;
    // Any other status is taken to mean the viewer ended by itself.
    default:
        return MapViewerOutcome::Ended;
    }
}

} // namespace vetra::spraying
