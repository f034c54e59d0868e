#pragma once
// The check list of the bonus runs: a group "ACEs:" holding the list `clbPrincipal`, then
// "&Gerar relatório..." (`BitBtn1`) and "&Cancelar" (`BitBtn2`, which abandons the run).

#include "platform/ui/Screen.h"

class QListWidget;
class QPushButton;

namespace vetra::db {
class Database;
}

// A base of its own: a list of agents ticked for a bonus run, which no family holds.
class AgentTickDialog : public vetra::ui::Screen
{
    Q_OBJECT

public:
    QListWidget *clbPrincipal;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;

protected:
    AgentTickDialog(const QString &objectName, const QString &caption, QWidget *parent);
};
