#pragma once
// The pick grid of the human-case register: a read-only grid with a navigator over a query of
// the caller, with the caller's columns. "&OK", "&Fechar", Enter or a double click in the grid
// and Esc close it; the caller then reads the query's current row, whichever way it closed.

#include "platform/ui/DbGrid.h"
#include "framework/PromptDialog.h"

class QPushButton;

namespace vetra::ui {
class DbNavigator;
}

class TfrmApresentaCodEnd : public vetra::framework::PromptDialog
{
    Q_OBJECT

public:
    explicit TfrmApresentaCodEnd(QWidget *parent = nullptr);

    // The query must outlive the dialog.
    void setSource(vetra::db::Query &query, const QList<vetra::ui::DbGrid::Column> &columns);

    vetra::ui::DbGrid *DBGrid1;
    vetra::ui::DbNavigator *DBNavigator1;
    QPushButton *btnOK;
    QPushButton *btnFechar;
};
