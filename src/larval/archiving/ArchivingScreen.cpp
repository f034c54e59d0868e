/*
 * Runs the archiving of one survey or treatment campaign step by step. Steps flagged as copies are
 * shown under inserting into the research database and the rest under deleting from the processing
 * database, each with a check box stamped with its start and end times. The constructor makes the
 * groups, boxes and gauge, and build, which must run before choose or run, places the run and
 * picker buttons. choose stores the campaign and arms the run button. run asks for confirmation,
 * locks the campaign on the production database and runs the steps in order, stopping at the first
 * one answered "N".
 */
#include "larval/archiving/ArchivingScreen.h"

#include "framework/TNEBUConfigBDE.h"
#include "framework/TdmdZoo.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/MainConnection.h"
#include "platform/ui/MessageService.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vetra::larval {

namespace {

const QString historyAlias = QStringLiteral("SQLSRVZZOO_Pesq");

// Throws a usage error naming the alias when no database is registered under it, so callers never
// receive a null.
vetra::db::Database &byAlias(const QString &alias)
{
    vetra::db::Database *db = vetra::db::Database::byAlias(alias);
    if (!db)
        throw vetra::db::DbError::usage(alias, QStringLiteral("Banco de dados não configurado: ") + alias);
    return *db;
}

} // namespace

vetra::db::Database &archiveProductionDatabase()
{
    return vetra::db::mainConnection();
}

// When the data module is present, its history database is configured and returned; the alias is
// looked up only when the module is absent.
vetra::db::Database &archiveHistoryDatabase()
{
    if (TdmdZoo *dmd = dmdZoo()) {
        TNEBUConfigBDE &config = dmd->BDE_SQLSRVZZOO_Pesq();
        QString message;
        config.Configurar(dmd->dtbHistorico(), message);
        // A table that is there but cannot be used would leave the alias on a database the
        // deployment never named.
        if (config.lastResult() != 0 && !config.lastTableMissing())
            throw vetra::db::DbError::usage(historyAlias, config.lastMessage());
        return dmd->dtbHistorico();
    }
    return byAlias(historyAlias);
}

bool onHistorySession()
{
    // Without the data module, the session counts as not being on the history database.
    const TdmdZoo *dmd = dmdZoo();
    return dmd && dmd->onHistoryDatabase();
}

QString historySessionRefusal()
{
    return QStringLiteral("O expurgo só é feito no Banco de Dados de Processamento.\r"
                          "Entre no sistema com \"[ Processamento ]\" para expurgar registros.");
}

ArchivingScreen::ArchivingScreen(ArchiveKind kind, QWidget *parent)
    : vetra::ui::Screen(parent)
    , m_kind(kind)
{
    GroupBox1 = new QGroupBox(QStringLiteral("Inserindo Registros no Banco de Dados de Pesquisa"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox2 = new QGroupBox(QStringLiteral("Excluindo Registros no Banco de Dados de Processamento"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox3 = new QGroupBox(this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    Gauge1 = new QProgressBar(GroupBox3);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setAccessibleName(QStringLiteral("Progresso do expurgo"));
    Gauge1->setRange(0, LarvalArchiving::lastStep(kind));
    Gauge1->setValue(0);
    Label1 = new QLabel(GroupBox3);
    Label1->setObjectName(QStringLiteral("Label1"));

    // The survey screen shows the survey row's own step too, never run from here.
    const int boxes = kind == ArchiveKind::Survey ? LarvalArchiving::surveyRowStep : LarvalArchiving::lastStep(kind);
    auto *first = new QVBoxLayout(GroupBox1);
    auto *second = new QVBoxLayout(GroupBox2);
    for (int step = 1; step <= boxes; ++step) {
        // Steps beyond lastStep, which here means the survey row's box, count as not copying and
        // go to the deletion group.
        const bool copy = step <= LarvalArchiving::lastStep(kind) ? LarvalArchiving::steps(kind).at(step - 1).copy : false;
        auto *box = new QCheckBox(copy ? GroupBox1 : GroupBox2);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(step));
        (copy ? first : second)->addWidget(box);
        m_boxes << box;
    }
    first->addStretch(1);
    second->addStretch(1);
    if (kind == ArchiveKind::Survey)
        m_boxes.last()->setEnabled(false);
    // The boxes only show progress.
    GroupBox1->setEnabled(false);
    GroupBox2->setEnabled(false);
    // TelaLimpar touches only the gauge and boxes, so it can run before build has set the buttons.
    TelaLimpar();
}

// runInsideGroup puts the run button beside the picker inside the progress group, which run
// disables; otherwise the button sits to the right of that group.
void ArchivingScreen::build(QPushButton *runButton, QPushButton *pickerButton, bool runInsideGroup)
{
    m_run = runButton;
    m_picker = pickerButton;
    m_run->setEnabled(false);
    auto *controls = new QHBoxLayout(GroupBox3);
    auto *progress = new QVBoxLayout;
    progress->addWidget(Gauge1);
    progress->addWidget(Label1);
    controls->addLayout(progress, 1);
    if (runInsideGroup)
        controls->addWidget(m_run);
    controls->addWidget(m_picker);

    // The captions grow by the start and end times of a run: each column scrolls instead of
    // widening the window past the screen. The scroll area stands outside its group, which
    // stays disabled.
    const auto scrolled = [this](QGroupBox *group) {
        auto *scroll = new QScrollArea(this);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setWidget(group);
        scroll->setAccessibleName(group->title());
        return scroll;
    };
    auto *layout = new QVBoxLayout(this);
    auto *groups = new QHBoxLayout;
    groups->addWidget(scrolled(GroupBox1));
    groups->addWidget(scrolled(GroupBox2));
    layout->addLayout(groups);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(GroupBox3, 1);
    if (!runInsideGroup)
        bottom->addWidget(m_run);
    layout->addLayout(bottom);
    resize(980, 540);
}

QString ArchivingScreen::stepCaption(int step) const
{
    if (step == LarvalArchiving::surveyRowStep && m_kind == ArchiveKind::Survey)
        return QStringLiteral("Tabela: ZK740001");
    // Other steps take their table from the step list, so step must lie between 1 and lastStep.
    return QStringLiteral("Tabela: ") + LarvalArchiving::steps(m_kind).at(step - 1).table;
}

QString ArchivingScreen::now()
{
    // The workstation's clock, in the session's short date and long time formats.
    return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

void ArchivingScreen::TelaLimpar()
{
    Gauge1->setValue(0);
    for (int i = 0; i < m_boxes.size(); ++i) {
        m_boxes.at(i)->setChecked(false);
        m_boxes.at(i)->setText(stepCaption(i + 1));
    }
}

// Clears the boxes and gauge of any earlier run before arming the run button for the new campaign.
void ArchivingScreen::choose(int campaign, const QString &description)
{
    m_campaign = campaign;
    m_description = description.trimmed();
    TelaLimpar();
    m_run->setEnabled(true);
    Label1->setText(QStringLiteral("Expurgo de dados do registro nº ") + QString::number(campaign));
    m_run->setFocus(Qt::OtherFocusReason);
}

void ArchivingScreen::run()
{
    // Campaign 0 means nothing was chosen, so run does nothing.
    if (m_campaign == 0)
        return;
    const QString named = (m_kind == ArchiveKind::Survey ? QStringLiteral("da pesquisa nº ") : QStringLiteral("do tratamento nº "))
                          + QString::number(m_campaign) + (m_description.isEmpty() ? QString() : QStringLiteral(" - ") + m_description);
    if (!vetra::ui::messages().confirm(QStringLiteral("Confirma o expurgo ") + named + QStringLiteral("?"), this))
        return;

    // The controls come back whatever happens, an error escaping to the error box included.
    GroupBox3->setEnabled(false);
    m_run->setEnabled(false);
    // Its destructor runs on every exit after this point: the lock refusal, the end of the steps
    // and any exception.
    struct Restore
    {
        ArchivingScreen *screen;
        ~Restore()
        {
            screen->GroupBox3->setEnabled(true);
            screen->m_run->setEnabled(true);
            screen->m_picker->setFocus(Qt::OtherFocusReason);
        }
    } restore{this};

    vetra::db::Database &production = archiveProductionDatabase();
    vetra::db::Database &history = archiveHistoryDatabase();
    // The lock is taken on the production database for this kind and campaign. If another
    // workstation holds it, the user gets the warning and no step runs.
    const ArchiveLock lock(production, m_kind, m_campaign);
    if (!lock.acquired()) {
        vetra::ui::messages().warning(QStringLiteral("O expurgo ") + named
                                          + QStringLiteral(" já está em andamento em outra estação."),
                                      this);
        return;
    }
    LarvalArchiving archiving(production, history);
    const int last = LarvalArchiving::lastStep(m_kind);
    int step = 0;
    QString answer;
    bool go = true;
    // step counts up from 1. After the last step, step becomes last + 1 and the loop ends with no
    // message; an "N" answer stops it with step on the refused step. For example, with five steps
    // and a failure at the third, the gauge stops at 3 and the third step's message is shown.
    while (go) {
        ++step;
        if (step <= last) {
            QCheckBox *box = m_boxes.at(step - 1);
            box->setChecked(true);
            box->setText(stepCaption(step) + QStringLiteral("   Início: ") + now());
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            // While a step runs, the callback processes pending events except user input, so the
            // window repaints but no click is handled mid-step.
            answer = archiving.runStep(m_kind, m_campaign, step, [](qint64) {
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
            box->setText(box->text() + QStringLiteral("  Fim: ") + now());
        }
        // qMin keeps the gauge at its maximum once step has passed the last one.
        Gauge1->setValue(qMin(step, last));
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (step == last + 1)
            go = false;
        if (answer == QLatin1String("N"))
            go = false;
    }
    // This is true only when the loop stopped on an "N" answer.
    if (step >= 1 && step <= last) {
        // The step's table first, then which table the engine refused and why.
        QString message = LarvalArchiving::failureMessage(m_kind, step);
        if (!archiving.lastFailure().isEmpty())
            message += QLatin1Char('\n') + archiving.lastFailure();
        vetra::ui::messages().info(message, this);
    }
}

} // namespace vetra::larval
