/*
 * Base dialog for the animal-control-centre layouts. The constructor puts a tool bar and a tab
 * widget into the prompt dialog's content. Subclass constructors then add actions, tabs and field
 * groups, and call finishLayout last so that the status bar lands below the tabs. The help action
 * either opens the TfrmEmConstrucao notice or shows a message.
 */
#include "lab_results/control_centre/CczLayout.h"

#include "framework/Session.h"
#include "lab_results/control_centre/TfrmEmConstrucao.h"
#include "platform/ui/MessageService.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace vetra::lab_results {

CczLayout::CczLayout(const QString &caption, QWidget *parent)
    : PromptDialog(parent)
{
    // The title is the caption, then the session's user name, then a trailing space.
    setWindowTitle(caption + vetra::framework::session().vNmauxsan + QStringLiteral(" "));
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    addContent(ToolBar1);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Stretch 1 gives the tabs all spare height, leaving the tool bar at its natural size.
    addContent(PageControl1, 1);
}

QAction *CczLayout::addRecordAction(const QString &name, const QString &text)
{
    auto *action = new QAction(text, this);
    action->setObjectName(name);
    // Record actions start disabled and nothing here connects them, so they stay inert.
    action->setEnabled(false);
    ToolBar1->addAction(action);
    return action;
}

void CczLayout::addHelpAction(const QString &text, bool showForm)
{
    actAjuda = new QAction(QStringLiteral("&Ajuda"), this);
    actAjuda->setObjectName(QStringLiteral("actAjuda"));
    ToolBar1->addAction(actAjuda);
    // text and showForm are captured by value, so each help action keeps the choice it was created
    // with.
    connect(actAjuda, &QAction::triggered, this, [this, text, showForm] {
        if (showForm) {
            TfrmEmConstrucao notice(this);
            notice.exec();
        } else {
            vetra::ui::messages().info(text, this);
        }
    });
}

void CczLayout::addLeaveAction(const QString &name, const QString &text)
{
    auto *action = new QAction(text, this);
    action->setObjectName(name);
    ToolBar1->addAction(action);
    connect(action, &QAction::triggered, this, &QDialog::reject);
}

QWidget *CczLayout::addTab(const QString &name, const QString &title)
{
    auto *page = new QWidget(PageControl1);
    page->setObjectName(name);
    // Every page gets a vertical layout, which addFieldGroup needs in order to append through
    // page->layout().
    new QVBoxLayout(page);
    PageControl1->addTab(page, title);
    return page;
}

QGroupBox *CczLayout::addFieldGroup(QWidget *page, const QString &name, const QString &title, const QStringList &labels)
{
    auto *group = new QGroupBox(title, page);
    group->setObjectName(name);
    auto *grid = new QGridLayout(group);
    for (int i = 0; i < labels.size(); ++i) {
        auto *field = new QLineEdit(group);
        // Fields are named after the group with a 1-based suffix, e.g. grbInformacao_edt1.
        field->setObjectName(name + QStringLiteral("_edt") + QString::number(i + 1));
        field->setReadOnly(true);
        auto *label = new QLabel(labels.at(i), group);
        label->setBuddy(field);
        // Two pairs per grid row: index i goes to row i / 2, with its label in column 0 or 2 and
        // its field next to it; e.g. i = 3 lands in row 1, label in column 2 and field in column
        // 3.
        grid->addWidget(label, i / 2, (i % 2) * 2);
        grid->addWidget(field, i / 2, (i % 2) * 2 + 1);
    }
    page->layout()->addWidget(group);
    return group;
}

void CczLayout::finishLayout()
{
    // The two-panel status bar is added after the tabs, so it sits at the bottom; its panels show
    // the session's region and inquiry title.
    addContent(createStatusBar(QStringLiteral("StatusBar1"), 2));
    setStatusPanel(0, vetra::framework::session().vRegional);
    setStatusPanel(1, vetra::framework::session().vTituloInquerito);
}

} // namespace vetra::lab_results
