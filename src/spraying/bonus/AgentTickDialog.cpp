#include "spraying/bonus/AgentTickDialog.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

AgentTickDialog::AgentTickDialog(const QString &objectName, const QString &caption, QWidget *parent)
    : Screen(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);

    auto *group = new QGroupBox(QStringLiteral("ACEs:"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    clbPrincipal = makeField<QListWidget>(QStringLiteral("clbPrincipal"), QStringLiteral("ACEs"));
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(clbPrincipal);

    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QStringLiteral("&Gerar relatório..."));
    BitBtn2 = makeButton(QStringLiteral("BitBtn2"), QStringLiteral("&Cancelar"));
    setCancelButton(BitBtn2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    resize(420, 420);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

