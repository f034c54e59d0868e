/*
 * Builds the pick dialog's grid, navigator and buttons. setSource points the grid and the
 * navigator at one caller query, so moving in either moves the current row the caller reads after
 * exec.
 */
#include "canine_survey/human_cases/TfrmApresentaCodEnd.h"

#include "platform/ui/DbNavigator.h"

#include <QPushButton>

TfrmApresentaCodEnd::TfrmApresentaCodEnd(QWidget *parent)
    : PromptDialog(parent)
{
    setObjectName(QStringLiteral("frmApresentaCodEnd"));
    setWindowTitle(QStringLiteral("Selecione"));

    DBGrid1 = new vetra::ui::DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(QStringLiteral("Resultado"));
    DBNavigator1 = new vetra::ui::DbNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    addContent(DBGrid1, 1);
    addAtRowStart(DBNavigator1);
    btnOK = addOkButton(QStringLiteral("btnOK"), QStringLiteral("&OK"));
    btnFechar = addCancelButton(QStringLiteral("btnFechar"), QStringLiteral("&Fechar"));
    resize(600, 360);

    // Enter or a double click in the grid closes as "&OK" does.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    // Enter is handled apart from the double click, so the keyboard alone can close the dialog.
    onEnter(DBGrid1, [this] { accept(); });
}

void TfrmApresentaCodEnd::setSource(vetra::db::Query &query, const QList<vetra::ui::DbGrid::Column> &columns)
{
    // Only the listed columns are set; the query may carry more columns than the grid shows.
    DBGrid1->setColumns(columns);
    DBGrid1->bind(query);
    DBNavigator1->bind(query);
}

