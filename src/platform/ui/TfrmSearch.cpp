/*
 * A frameless, stay-on-top list dialog with a search edit above a read-only grid and OK/Cancel
 * below. Both panels start hidden. setQuery binds the grid to a query through a QueryTableModel.
 * The model rebuilds its columns each time the query opens, and moving the grid's current row
 * moves the query to that row. Event filters on the edit and the grid, and the dialog's own
 * keyPressEvent, turn Enter, Down and Escape into a lookup, a focus move or closing. showEvent
 * sizes the dialog, selects the query's row and chooses which control gets the focus.
 */
#include "platform/ui/TfrmSearch.h"

#include "platform/db/Query.h"
#include "platform/db/QueryTableModel.h"
#include "platform/ui/TDBLookUpEdit.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

// The parent is the owner's window, so the dialog belongs to that window rather than floating on
// its own.
TfrmSearch::TfrmSearch(TDBLookUpEdit *owner)
    : QDialog(owner->window(), Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_owner(owner)
{
    setObjectName(QStringLiteral("frmSearch"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    pnEdit = new QWidget(this);
    pnEdit->setObjectName(QStringLiteral("pnEdit"));
    auto *editLayout = new QHBoxLayout(pnEdit);
    editLayout->setContentsMargins(2, 2, 2, 2);
    edLookUp = new QLineEdit(pnEdit);
    edLookUp->setObjectName(QStringLiteral("edLookUp"));
    edLookUp->setAccessibleName(QStringLiteral("Pesquisa"));
    editLayout->addWidget(edLookUp);
    layout->addWidget(pnEdit);

    dbgrList = new QTableView(this);
    dbgrList->setObjectName(QStringLiteral("dbgrList"));
    dbgrList->setAccessibleName(QStringLiteral("Lista"));
    dbgrList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgrList->setSelectionMode(QAbstractItemView::SingleSelection);
    // With Tab navigation off, Tab leaves the grid instead of walking its cells.
    dbgrList->setTabKeyNavigation(false);
    layout->addWidget(dbgrList, 1);

    pnButtons = new QWidget(this);
    pnButtons->setObjectName(QStringLiteral("pnButtons"));
    auto *buttonLayout = new QHBoxLayout(pnButtons);
    buttonLayout->setContentsMargins(2, 2, 0, 2);
    buttonLayout->setSpacing(5);
    btnOk = new QPushButton(QStringLiteral("&Ok"), pnButtons);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("&Cancelar"), pnButtons);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // With no default or auto-default button, Enter is never taken by a button on its own;
    // keyPressEvent decides what Enter does.
    for (QPushButton *b : {btnOk, btnCancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // Cancelar flush right, OK five pixels to its left, whatever the width.
    buttonLayout->addStretch(1);
    buttonLayout->addWidget(btnOk);
    buttonLayout->addWidget(btnCancel);
    layout->addWidget(pnButtons);

    // Both panels stay hidden until shown from outside this file; keyPressEvent and showEvent act
    // differently depending on whether pnEdit is visible.
    pnEdit->hide();
    pnButtons->hide();

    connect(btnOk, &QPushButton::clicked, this, [this] { closeWith(Accepted); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { closeWith(Rejected); });
    connect(dbgrList, &QTableView::doubleClicked, this, [this] { closeWith(Accepted); });
    // Typing runs the owner's lookup only in mdSearchOnChange mode; in other modes Enter or
    // leaving the edit runs it.
    connect(edLookUp, &QLineEdit::textChanged, this, [this] {
        if (m_owner->mode() == TDBLookUpEdit::mdSearchOnChange)
            m_owner->DoLookUp(edLookUp->text());
    });
    edLookUp->installEventFilter(this);
    dbgrList->installEventFilter(this);
}

TfrmSearch::~TfrmSearch() = default;

void TfrmSearch::setQuery(vetra::db::Query *query)
{
    // Binding the same query again keeps the model and the grid's current row as they are.
    if (query == m_query)
        return;
    if (m_query)
        disconnect(m_query, nullptr, this, nullptr);
    // The grid is detached before its model is deleted, so it never holds a deleted model; a null
    // query leaves the grid empty and dtsList null.
    dbgrList->setModel(nullptr);
    delete dtsList;
    dtsList = nullptr;
    m_query = query;
    if (!query)
        return;
    dtsList = new vetra::db::QueryTableModel(*query, this);
    dtsList->setObjectName(QStringLiteral("dtsList"));
    dbgrList->setModel(dtsList);
    connect(query, &vetra::db::Query::afterOpen, this, &TfrmSearch::showAllColumns);
    // The selection model comes from the setModel call above, so this connection has to follow it.
    // The row check avoids a redundant moveTo when the grid is only following the query's own row.
    connect(dbgrList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (m_query && m_query->isOpen() && current.isValid() && current.row() != m_query->row())
                    m_query->moveTo(current.row());
            });
    showAllColumns();
}

// No columns are set up for the grid: it shows every column of the query, titled by name.
void TfrmSearch::showAllColumns()
{
    if (!dtsList)
        return;
    QList<vetra::db::QueryTableModel::Column> columns;
    // While the query is closed the column list is empty, so the grid shows no columns.
    if (m_query && m_query->isOpen()) {
        for (const QString &name : m_query->fieldNames())
            columns.append({name, name});
    }
    dtsList->setColumns(columns);
    dbgrList->resizeColumnsToContents();
    selectQueryRow();
}

void TfrmSearch::selectQueryRow()
{
    if (!dtsList || dtsList->rowCount() == 0)
        return;
    // A negative query row selects the first grid row: for example, row -1 becomes 0.
    const int row = qMax(0, m_query->row());
    dbgrList->setCurrentIndex(dtsList->index(row, 0));
}

int TfrmSearch::currentRow() const
{
    // Without a model the result is -1, whatever index the grid holds.
    return dtsList ? dbgrList->currentIndex().row() : -1;
}

void TfrmSearch::closeWith(int result)
{
    done(result);
}

bool TfrmSearch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edLookUp) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Enter in the edit runs the lookup and is consumed, so it never reaches
            // keyPressEvent, which would close the dialog.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_owner->DoLookUp(edLookUp->text());
                return true;
            }
            if (key == Qt::Key_Down) {
                dbgrList->setFocus(Qt::OtherFocusReason);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            // Leaving the edit because the window was deactivated or a popup opened runs no
            // lookup. The isVisible check skips the lookup once the dialog is already hidden.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
                && m_owner->mode() == TDBLookUpEdit::mdSearchOnExit && isVisible())
                m_owner->DoLookUp(edLookUp->text());
        }
    } else if (watched == dbgrList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            closeWith(Accepted);
            return true;
        }
        if (key == Qt::Key_Escape) {
            closeWith(Rejected);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmSearch::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter clicks the focused button when it is enabled. Otherwise it accepts only while the
        // edit panel is hidden; with the edit shown it does nothing here. Enter is accepted in
        // every case, so QDialog's own handling never sees it.
        if (auto *button = qobject_cast<QPushButton *>(focusWidget()); button && button->isEnabled())
            button->click();
        else if (!pnEdit->isVisible())
            closeWith(Accepted);
        event->accept();
        return;
    case Qt::Key_Escape:
        closeWith(Rejected);
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TfrmSearch::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // When the dialog has no screen yet, the primary screen is used.
    const QRect screenArea = (screen() ? screen() : QGuiApplication::primaryScreen())->geometry();
    // The width is the sum of the column widths, plus 12 when the row header shows, plus 30. For
    // example, columns of 300 and 200 with the header give 512, so the width is 542. A sum wider
    // than the screen gives the screen width minus 10. A frame whose bottom passes the screen
    // height is then cut to the height left, at least 1.
    if (AutoSizeWindow && m_owner->style() == TDBLookUpEdit::stLookUpWindow) {
        int columns = 0;
        for (int c = 0; dtsList && c < dtsList->columnCount(); ++c)
            columns += dbgrList->columnWidth(c);
        if (dbgrList->verticalHeader()->isVisible())
            columns += 12;
        resize(columns < screenArea.width() ? columns + 30 : screenArea.width() - 10, height());
        const QRect frame = geometry();
        if (frame.y() + frame.height() > screenArea.height())
            resize(width(), qMax(1, screenArea.height() - frame.y()));
    }
    // The grid's options were set after the rows came in: select the current row anew.
    selectQueryRow();
    // The edit gets the focus with its text selected when its panel shows. Otherwise the grid gets
    // it, except while ShowMode is 2.
    if (pnEdit->isVisible()) {
        edLookUp->selectAll();
        edLookUp->setFocus(Qt::OtherFocusReason);
    } else if (ShowMode != 2) {
        dbgrList->setFocus(Qt::OtherFocusReason);
    }
}
