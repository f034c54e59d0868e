#pragma once
// The editing base of the registers: a main query qryPrincipal over one table, any number of
// detail queries (a bulletin's samples, a header's items), the standard dataset actions on the
// main query and the one save sequence over all of them.
//
// What a member does: declares its main Table in the constructor and each detail with
// addDetail(); lays out its fields (makeDbEdit, addFieldsPage, addGridPage, or its own layout
// under toolBar() and pageControl()); opens its rows; overrides the hooks its screen makes
// particular. The base builds every query's insert, modify and delete statements (cached
// updates, changes and deletes found by the old key values, :OLD_x, and "as read": every column
// the statement writes, less the insert-only and write-only ones, compared with its value as
// read, vetra::db::AsRead), so a row another workstation changed or deleted since it was read is
// never overwritten: the save or delete is refused with the other user's change (DbError::
// isRowChanged) and what the user typed stays.
//
// Actions: Novo, Alterar, Excluir, Atualizar, Cancelar, Gravar and Fechar each run a virtual
// handler; Novo, Alterar and Excluir are gated by the group's rights on formNumber().
//
// Gravar: writeTyped(), checkRecord(), for a change confirmChange(), then save(): the server time; one
// transaction on the main connection; the main row being edited gets its audit columns,
// fillRecord() and, when new, its key through vetra::db::insertWithNextKey (newKey(), tried
// up to keyAttempts() times); every detail's pending rows then get the main row's link columns,
// their audit columns, fillDetail() and new keys the same way; everything is applied and
// committed; afterSave() (the message) and reopenAfterSave(). Any failure rolls everything back,
// puts the main row back in insert or edit with what the user typed, leaves the details' rows
// pending, calls saveFailed() and shows the error (showSaveError()). A Gravar that stores nothing
// and is refused about no field (a refusal about the record, the database's, No to a question),
// after its checks brought another page to the front, puts the user back on the page and in the
// field they left (vetra::ui::KeptPlace).
//
// Closing, Novo and Atualizar ask mayDropPending() before dropping a row being edited. Excluir:
// deleteRefused() (by default the table's InUse checks), deleteQuestion(), delete by key and
// as read. A member whose own records writer changes or deletes the main row hands it
// storedAsRead().
//
// What the program itself writes (RowHolder.h): when a window opened through the registry closes,
// the main query and the details are read again when that window wrote their table. The main rows
// shown are read again by their keys (selectFrom() with no condition of the list, which may have
// been opened empty or filtered), the same one current; a row the window deleted leaves the list.
// A main row being changed keeps what the user typed and takes what the window wrote, but only
// when every column that differs is one the window wrote there (RowHolder::sinceRead): anything
// else is another user's change, which Gravar then refuses. The details, whose statement names the
// main row by its key, are listed again, on the same row.
//
// A date or time picker on the pages that no field binds takes typing only while the main row is
// inserted or changed, as the bound controls do.
//
// A main row being inserted or changed leaves that state only through Gravar's checks or
// Cancelar: the moves are disabled meanwhile (DatasetActions), and so is every grid over
// qryPrincipal, which would otherwise move it (post it unchecked and show another row).

#include "platform/db/AsRead.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Screen.h"
#include "framework/AuditColumns.h"
#include "framework/FormRights.h"
#include "framework/RowHolder.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <exception>
#include <memory>
#include <vector>

class QAction;
class QTabWidget;
class QToolBar;
class QVBoxLayout;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DatasetActions;
class DbEdit;
} // namespace vetra::ui

namespace vetra::framework {

class MasterDetailScreen : public vetra::ui::Screen, public RowHolder
{
    Q_OBJECT

public:
    // A table the screen writes.
    struct Table
    {
        QString name;
        // Changes and deletes find the row by the old values of these.
        QStringList keyColumns;
        // Numbered on insert (newKey() for the main table, highest + 1 for a detail); empty: typed.
        QString newKeyColumn;
        // Every column the statements write, in the order of the insert.
        QStringList columns;
        // Columns never read back (selected as null) and changed only when given a value.
        QStringList writeOnly;
        QString orderBy;
        // The table has the audit columns: they are read, written and stamped by the save.
        bool audited = false;
        // Written on insert, never changed afterwards.
        QStringList insertOnly;
    };

    // A row of another table that names the main row by its key keeps it from being deleted.
    struct InUse
    {
        QString table;
        QString column;
        QString message;
    };

    // A detail: its query's object name, its table, and the link columns (detail column, main
    // column) a save copies from the main row into the detail's new rows.
    struct Detail
    {
        QString objectName;
        Table table;
        QList<QPair<QString, QString>> link;
    };

    // Bounded retry for keys numbered as highest + 1 that other workstations number too.
    static constexpr int boundedKeyAttempts = 25;

    ~MasterDetailScreen() override;

    // The menu Tag of the screen, which also keys its rights.
    int formNumber() const { return m_formNumber; }
    const FormRights &rights() const { return m_rights; }

    // The main table as the member declared it.
    const Table &table() const { return m_table; }
    vetra::db::Query &qryPrincipal() { return *m_qryPrincipal; }
    // Scratch query on the same connection: server time, new key, delete, checks.
    vetra::db::Query &qryAuxiliar() { return *m_qryAuxiliar; }
    vetra::ui::DatasetActions &datasetActions() { return *m_actions; }
    QAction *actFechar() const { return m_actFechar; }
    QTabWidget *pageControl() const { return m_pages; }

    // An extra condition on the listed rows (a search), its values bound by name.
    struct Filter
    {
        QString condition;
        QVariantMap params;
    };
    // Reopens qryPrincipal on the table's rows: the member's own conditions and extra; a
    // pending change is dropped.
    void reopen(const Filter &extra = {});
    // Reopens qryPrincipal with no rows (" where 1=2 ").
    void reopenEmpty();
    // Reopens qryPrincipal on the rows whose column holds value (a number looked up).
    void reopenWhere(const QString &column, const QVariant &value);
    // A stored row is current: qryPrincipal open, not empty, and not on a row being inserted.
    bool onStoredRow() const;
    // The current main row as it was read (its version columns as stored, not a change being
    // typed to it), for a records writer that changes or deletes it. Needs a stored row.
    vetra::db::AsRead storedAsRead() const;

    // Closing drops a pending change when mayDropPending() agrees; otherwise the screen stays.
    void done(int result) override;

    void readAgainOwnWrites(quint64 from, quint64 to) override;

protected:
    // Reads the rights of the session's group on formNumber; makes the queries, the actions, the
    // tool bar and the page control, laid out one under the other. The member lays out its
    // fields, chooses its tool bar and opens qryPrincipal.
    MasterDetailScreen(int formNumber, const Table &table, QWidget *parent = nullptr);

    // The grid's sort order, for the next reopen.
    void setOrderBy(const QString &orderBy) { m_table.orderBy = orderBy; }

    // A detail query on the main connection with its update statements.
    vetra::db::Query &addDetail(const Detail &detail);
    int detailCount() const { return int(m_details.size()); }
    vetra::db::Query &detailQuery(int index);
    // Opens a detail on the rows its link columns give the current main row as stored (none
    // while that row is new), in its table's order. A member that shows more opens it itself.
    void openDetail(int index);

    // Rows elsewhere that keep the main row from being deleted, checked in this order.
    void setInUse(const QList<InUse> &checks) { m_inUse = checks; }

    // Layout. The tool bar holds actions in order; nullptr is a separator.
    void setToolBarActions(const QList<QAction *> &actions);
    // The dataset actions in the registers' order (Novo, Alterar, Excluir, Atualizar, Gravar,
    // Cancelar, then first/prior/next/last; a separator before Gravar when postApart), then
    // extra and Fechar.
    void setDatasetToolBar(const QList<QAction *> &extra = {}, bool postApart = false);
    QToolBar *toolBar() const { return m_toolBar; }
    QVBoxLayout *screenLayout() const { return m_layout; }
    // Ctrl+Ins, Ctrl+A, Ctrl+Del, Ctrl+F5, Ctrl+Alt+Enter, Ctrl+Backspace and Ctrl+Home/Left/
    // Right/End on the dataset actions, as the older registers have them.
    void useControlShortcuts();
    // A page holding content over a first/prior/next/last navigator on qryPrincipal.
    QWidget *addFieldsPage(const QString &objectName, const QString &title, QWidget *content);
    // A page with a read-only grid over qryPrincipal.
    vetra::ui::DbGrid *addGridPage(const QString &objectName, const QString &title,
                                   const QList<vetra::ui::DbGrid::Column> &columns);
    // An edit bound to qryPrincipal; upper case as the family's edits are.
    vetra::ui::DbEdit *makeDbEdit(const QString &objectName, const QString &field, int maxLength = 0,
                                  bool upperCase = true);
    // The key edit: always read-only, in the info-tip colour.
    vetra::ui::DbEdit *makeCodeEdit(const QString &objectName, const QString &field);

    // The select list and from clause of qryPrincipal, with no condition (the rows shown are read
    // again through it by their keys); by default the table's columns.
    virtual QString selectFrom() const;
    // The member's own conditions on the listed rows (joined with "and"), values by name.
    virtual void rowConditions(QStringList &conditions, QVariantMap &params) const;
    // Asked before Novo, Atualizar or closing drop a row being inserted or changed. The family
    // drops it without asking.
    virtual bool mayDropPending();
    // Where Novo and Alterar put the focus.
    virtual QWidget *firstField() const { return nullptr; }
    // The first page to the front and the focus on firstField().
    virtual void focusFirstField();
    // Novo lists no rows while the new one is typed (" where 1=2 ") instead of every row.
    void setNewRowOnEmptyList(bool on) { m_newRowOnEmptyList = on; }

    // The handlers the actions run. Defaults are the family's:
    //   Novo: mayDropPending(), reopen the rows (or none), insert a row at the cursor, focus;
    //   Alterar: drop a pending change, edit the current row;
    //   Excluir: deleteRefused(), the question, delete by key, reopen the rows (Yes or No);
    //   Atualizar and Cancelar: drop a pending change and reopen the rows;
    //   Gravar: the checks, then save(); Fechar: close the screen.
    virtual void actNovoExecute();
    virtual void actAlterarExecute();
    virtual void actExcluirExecute();
    virtual void actAtualizarExecute();
    virtual void actCancelarExecute();
    virtual void actGravarExecute();
    virtual void actFecharExecute();

    // The save sequence described above; true when it committed. What the bound controls hold is
    // written first (writeTyped()).
    bool save();
    // Writes what the bound controls of the main row and the details hold; throws ConversionError,
    // naming the field, for a text that does not convert.
    void writeTyped();

    virtual bool checkRecord() { return true; }
    virtual bool confirmChange() { return true; }
    // Columns the member derives on the main row, inside the save's transaction.
    virtual void fillRecord(bool inserting, const QDateTime &serverTime);
    // Columns the member derives on a pending row of a detail (the current row), likewise.
    virtual void fillDetail(int detail, bool inserting, const QDateTime &serverTime);
    // Highest key + 1 (1 on an empty table).
    virtual qint64 newKey();
    // The highest key of a detail's table (0 when empty); its new rows take the next ones.
    virtual qint64 highestDetailKey(int detail);
    // Tries per numbered key when another workstation took it: 1, no retry, by default.
    // The values newKey() numbers within (none: the whole table); saves of other scopes need not wait.
    virtual QVariantList numberingScope() { return {}; }
    virtual int keyAttempts() const { return 1; }
    // The box a failed save shows; by default the engine's own message.
    virtual void showSaveError(const std::exception &error);
    // After a failed save has put the typed row back, before the error is shown.
    virtual void saveFailed() {}
    // "Operação realizada com sucesso!".
    virtual void afterSave(bool inserted);
    // After afterSave(); the family keeps the saved row where it is.
    virtual void reopenAfterSave(bool inserted);

    // Excluir: true refuses (the member has said why). By default the InUse checks.
    virtual bool deleteRefused();
    virtual QString deleteQuestion() const;

    // True while the main row is being inserted or changed.
    bool isEditing() const;
    // An information box over this screen.
    void info(const QString &text);

private:
    struct DetailQuery
    {
        Detail detail;
        std::unique_ptr<vetra::db::Query> query;
    };

    void holdMainGrids();
    void insertMainRow();
    void saveDetail(DetailQuery &d, const QDateTime &now);
    void restoreTyped(bool inserting, int row, const QVariantList &typed);
    void forgetWriteOnly();
    void deleteCurrent();
    // Notes when q's rows were read, at each open.
    void watchReads(vetra::db::Query &q);
    bool writtenSinceRead(const vetra::db::Query &q, const QString &table, quint64 from, quint64 to) const;
    void readMainAgain(quint64 from, quint64 to);
    // The main rows shown read again by their keys (RowHolder.h), the same one current.
    void readShownAgain();
    // The key of q's row; empty when q does not show every key column.
    static QVariantList rowKey(const vetra::db::Query &q, int row, const QStringList &keyColumns);
    static bool locateKey(vetra::db::Query &q, const QVariantList &key, const QStringList &keyColumns);
    QString selectList() const;
    qint64 highestKey(const Table &table);

    int m_formNumber;
    FormRights m_rights;
    Table m_table;
    std::unique_ptr<vetra::db::Query> m_qryPrincipal;
    std::unique_ptr<vetra::db::Query> m_qryAuxiliar;
    std::vector<DetailQuery> m_details;
    QList<InUse> m_inUse;
    vetra::ui::DatasetActions *m_actions;
    QAction *m_actFechar;
    QToolBar *m_toolBar;
    QTabWidget *m_pages;
    QVBoxLayout *m_layout;
    int m_navigators = 0;
    QHash<const vetra::db::Query *, quint64> m_readAt; // OwnWrites::serial() at each query's read
    bool m_newRowOnEmptyList = false;
};

} // namespace vetra::framework
