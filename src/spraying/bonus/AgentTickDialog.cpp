/*
 * Builds the shared layout of the agent-list dialogs: a group "ACEs:" holding the list, then a
 * report button and a cancel button. No list items or report-button handler are set up here. The
 * constructor is protected, so only derived dialogs create it.
 */
#include "spraying/bonus/AgentTickDialog.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

AgentTickDialog::AgentTickDialog(const QString &objectName, const QString &caption, QWidget *parent)
    : PromptDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);

    auto *group = new QGroupBox(QStringLiteral("ACEs:"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    clbPrincipal = makeField<QListWidget>(QStringLiteral("clbPrincipal"), QStringLiteral("ACEs"));
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(clbPrincipal);

    addContent(group);
    BitBtn1 = addButton(QStringLiteral("BitBtn1"), QStringLiteral("&Gerar relatório..."));
    BitBtn2 = addCancelButton(QStringLiteral("BitBtn2"), QStringLiteral("&Cancelar"));
    resize(420, 420);
}

