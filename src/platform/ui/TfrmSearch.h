#pragma once
// The list window of one TDBLookUpEdit: a read-only grid over the edit's search query, with
// an optional search edit above it and OK/Cancel below. The edit creates, shows and reuses
// it; nothing else does.

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableView;
class TDBLookUpEdit;

namespace vetra::db {
class Query;
class QueryTableModel;
}

// Not a screen family member: the platform layer's own list window, below the framework that holds the families.
class TfrmSearch : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmSearch(TDBLookUpEdit *owner);
    ~TfrmSearch() override;

    // Shared by every list window of the process: 1 while one is shown modally, 2 while one
    // is shown as a non-modal drop-down.
    static inline int ShowMode = 0;
    // Set by the first window shown for an edit with lwoAutoSize, never cleared: from then on
    // every window in the window style sizes itself to its columns.
    static inline bool AutoSizeWindow = false;

    // Binds the grid to the edit's search query; every column of the query is shown.
    void setQuery(vetra::db::Query *query);
    // The grid's current row, or -1.
    int currentRow() const;

    QTableView *dbgrList = nullptr;
    vetra::db::QueryTableModel *dtsList = nullptr;
    QWidget *pnEdit = nullptr;
    QLineEdit *edLookUp = nullptr;
    QWidget *pnButtons = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void showAllColumns();
    void selectQueryRow();
    void closeWith(int result);

    TDBLookUpEdit *m_owner;
    vetra::db::Query *m_query = nullptr;
};
