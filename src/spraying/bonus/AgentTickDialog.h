#pragma once
// The check list of the bonus runs: a group "ACEs:" holding the list `clbPrincipal`, then
// "&Gerar relatório..." (`BitBtn1`) and "&Cancelar" (`BitBtn2`, which abandons the run).

#include "framework/PromptDialog.h"

class QListWidget;
class QPushButton;

namespace vetra::db {
class Database;
}

// The bonus runs' own part over the small box: the agents' list and its two buttons.
class AgentTickDialog : public vetra::framework::PromptDialog
{
    Q_OBJECT

public:
    QListWidget *clbPrincipal;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;

protected:
    AgentTickDialog(const QString &objectName, const QString &caption, QWidget *parent);
};
