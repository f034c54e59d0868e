#include "shell/startup/TfrmSplash.h"

#include "shell/startup/ProductLogo.h"
#include "shell/startup/Version.h"

#include "shell/records/ProgramDatabases.h"

#include "platform/db/DbError.h"
#include "platform/db/MainConnection.h"
#include "platform/ui/Application.h"
#include "platform/os/Process.h"
#include "platform/os/ProgramFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QLabel *redLabel(QWidget *parent, const QString &name, const QString &text, bool bold)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    // Arial where the desktop has it. Elsewhere the application's own face, which is what a
    // missing Arial resolves to, without a family search at every start.
    const QString arial = QStringLiteral("Arial");
    QFont font = QFontDatabase::hasFamily(arial) ? QFont(arial) : QApplication::font();
    font.setPointSize(10);
    font.setBold(bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(palette);
    return label;
}

} // namespace

TfrmSplash::TfrmSplash(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_timer1(new QTimer(this))
{
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(505, 204);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setLineWidth(2);

    auto *image = new QLabel(panel);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(vetra::shell::productLogo(QSize(485, 140)));
    image->setAlignment(Qt::AlignCenter);

    auto *labels = new QHBoxLayout;
    labels->addWidget(redLabel(panel, QStringLiteral("Label1"),
                               QStringLiteral("Versão: ") + QLatin1String(vetra::shell::kVersionText), true));
    labels->addStretch();
    labels->addWidget(redLabel(panel, QStringLiteral("Label2"),
                               QStringLiteral("Última Atualização: ") + QLatin1String(vetra::shell::kLastUpdateText), false));

    auto *inside = new QVBoxLayout(panel);
    inside->addWidget(image, 1);
    inside->addLayout(labels);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);

    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(1);
    m_timer1->setSingleShot(true);
    connect(m_timer1, &QTimer::timeout, this, &TfrmSplash::Timer1Timer);
}

TfrmSplash::~TfrmSplash() = default;

QStringList TfrmSplash::updaterFiles()
{
    const QDir bin(vetra::os::binFolder());
    return {bin.filePath(QStringLiteral("versaoVetra.txt")), bin.filePath(QStringLiteral("AtualizaSistemaL.bat")),
            bin.filePath(QStringLiteral("AtualizaSistemaD.bat")), bin.filePath(QStringLiteral("AtualizaSistema.bat"))};
}

QString TfrmSplash::versionFile()
{
    return QDir(vetra::os::programFolder()).filePath(QStringLiteral("contoleVer.txt"));
}

QString TfrmSplash::preferredUpdater()
{
    return QDir(vetra::os::binFolder()).filePath(QStringLiteral("AtualizaSistema2.exe"));
}

QString TfrmSplash::olderUpdater()
{
    return QDir(vetra::os::programFolder()).filePath(QStringLiteral("AtualizaSistema.exe"));
}

void TfrmSplash::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    FormShow();
    // The first tick comes once the modal loop runs, right after the checks.
    m_timer1->start();
}

void TfrmSplash::FormShow()
{
    createUpdaterFiles();
    checkVersion();
}

void TfrmSplash::createUpdaterFiles()
{
    // One protected block: the first file that cannot be created ends the step.
    for (const QString &path : updaterFiles()) {
        if (QFileInfo::exists(path))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return;
    }
}

void TfrmSplash::checkVersion()
{
    if (!m_publishedVersion) {
        vetra::db::Database *db = vetra::db::findMainConnection();
        if (!db)
            return; // no database configured: nothing to compare with
        try {
            m_publishedVersion = vetra::shell::ProgramDatabases::publishedVersion(*db);
        } catch (const vetra::db::DbError &e) {
            // The check is dropped and start-up goes on, but a database that failed is told once.
            vetra::ui::Application::showError(e, this);
            return;
        }
    }
    try {
        QFile file(versionFile());
        if (!file.open(QIODevice::ReadOnly))
            return; // no version file: no check, no updater
        QString firstLine = QString::fromLocal8Bit(file.readLine());
        file.close();
        const qsizetype end = firstLine.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]")));
        if (end >= 0)
            firstLine.truncate(end);

        const QString &published = *m_publishedVersion;
        // Text comparison: "18" and " 18 " are equal, "18" and "018" are not.
        if (published.trimmed() == firstLine.trimmed())
            return;

        // Only these two programs, at fixed places; nothing read from the database is started.
        const QString updater = QFileInfo::exists(preferredUpdater()) ? preferredUpdater() : olderUpdater();
        m_updaterRequested = updater;
        vetra::os::startDetached(updater); // not waited for, its answer not looked at
    } catch (const std::exception &) {
        vetra::db::rethrowDatabaseError();
        // An unreadable file or an updater that does not start only skips the check.
    }
}

void TfrmSplash::Timer1Timer()
{
    close();
}
