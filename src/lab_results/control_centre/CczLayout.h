#pragma once
// What the animal-control-centre layouts share: a tool bar whose record actions stay disabled,
// help and leave actions, the two status panels, and captioned fields that nothing fills.
// On the small box without a button row: the tool bar holds their commands.

#include "framework/PromptDialog.h"

#include <QStringList>

class QAction;
class QGridLayout;
class QGroupBox;
class QTabWidget;
class QToolBar;

namespace vetra::lab_results {

class CczLayout : public vetra::framework::PromptDialog
{
    Q_OBJECT

public:
    QToolBar *ToolBar1;
    QTabWidget *PageControl1;
    QAction *actAjuda;

protected:
    // caption: the text before the user's name.
    CczLayout(const QString &caption, QWidget *parent);

    // A disabled record action on the tool bar.
    QAction *addRecordAction(const QString &name, const QString &text);
    // The help action: shows helpScreen ("Em construção") or, without one, the notice message.
    void addHelpAction(const QString &text, bool showForm);
    // The action that closes the screen.
    void addLeaveAction(const QString &name, const QString &text);

    QWidget *addTab(const QString &name, const QString &title);
    // A group of labelled read-only fields on page, in two columns.
    QGroupBox *addFieldGroup(QWidget *page, const QString &name, const QString &title, const QStringList &labels);

    // The status bar goes last; call once the tabs are built.
    void finishLayout();
};

} // namespace vetra::lab_results
