#pragma once

#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/FieldValue.h"
#include "platform/db/RowStore.h"
#include "platform/db/SqlStatement.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <unordered_map>
#include <vector>

namespace vetra::db {

class Database;

// What screens use for every statement: SQL given as lines, named parameters ":name", rows fetched
// at open() into a client-side cache so the cursor moves freely, fields by name, and cached-update
// editing through insert/modify/delete statements (":col" new values, ":OLD_col" old values).
//
// Cursor rules follow the old dataset: open() and first() set bof(); next() past the last row sets
// eof() and stays on it; moving the cursor while a row is being inserted or edited posts it first
// (or drops an insert nobody typed into). Changing the SQL closes the query; clear() and setSql()
// also forget bound values, add() keeps them. open() on an open query runs it again.
//
// Editing: post() keeps the row in the cache as a pending insert or change; deleteRow() marks it
// pending delete. applyUpdates() sends the pending changes in the order they were made, inside the
// caller's transaction under a savepoint (a failure undoes them all, keeps them pending and keeps
// the transaction usable), or, with no transaction open, in a transaction of its own that commits
// and clears the pending log. Each statement must touch exactly one row: one that touched none
// fails with DbError::rowChanged (the row was changed or deleted by another workstation; see
// setVersionColumns). commitUpdates() forgets the pending
// log once the caller's transaction has committed.
class Query : public QObject
{
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Insert, Edit };
    Q_ENUM(State)
    enum LocateOption { CaseInsensitive = 0x1, PartialKey = 0x2 };
    Q_DECLARE_FLAGS(LocateOptions, LocateOption)

    using Hook = std::function<void(Query &)>;

    explicit Query(Database &db, QObject *parent = nullptr);
    // The Database registered under alias; throws DbError when there is none.
    explicit Query(const QString &alias, QObject *parent = nullptr);
    ~Query() override;

    Database &database() const { return *m_db; }

    // SQL text, as lines joined with a newline.
    void clear();
    void add(const QString &line);
    void setSql(const QString &text);
    QString sql() const { return m_lines.join(QLatin1Char('\n')); }

    // Binds a value to every occurrence of ":name" (name given with or without the colon, any case).
    // QVariant() or a typed null binds NULL. Throws when the SQL has no such parameter.
    void bind(const QString &name, const QVariant &value);

    void open();
    // Runs a statement that returns no rows; the number of rows it changed.
    qint64 exec();
    // Drops the rows and any pending change.
    void close();
    bool isOpen() const { return m_state != State::Inactive; }
    // The last open() threw (a lost server, say) and left the query closed; running it again is
    // what is left to do. A successful open() or a close() forgets it.
    bool lastOpenFailed() const { return m_openFailed; }
    State state() const { return m_state; }
    // A row being inserted or edited.
    bool isEditing() const { return m_state == State::Insert || m_state == State::Edit; }

    // Cursor. row() is 0-based (-1 with no row); recNo() is 1-based as the old code counts.
    int recordCount() const { return int(m_order.size()); }
    bool isEmpty() const { return m_order.empty(); }
    int row() const { return m_row; }
    int recNo() const { return m_row + 1; }
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    void first();
    void next();
    void prior();
    void last();
    // Ignored when row is out of range.
    void moveTo(int row);
    // Moves to the first row whose field equals value; false (cursor unchanged) when none does.
    bool locate(const QString &fieldName, const QVariant &value, LocateOptions options = {});

    // Reads again, by their keys, the rows held, never by the query's own statement (its
    // conditions may hold none of them: a list opened empty or filtered, a row added since).
    // rowsFrom gives the query's columns, in its order, for any row (a select with no condition
    // of the list; parameters it has take the query's bound values); keyColumns name one row. Each
    // row held takes its values as stored now, and a row no longer there leaves the rows held;
    // a row with a pending change, or with a null key, stays as it is. The cursor stays on its
    // row (on the one that took its place when its row is gone); rowsChanged and afterScroll tell
    // those that show the rows. Needs the query open and not editing. A failure changes nothing.
    void readRowsAgain(const QString &rowsFrom, const QStringList &keyColumns);

    // Fields.
    QStringList fieldNames() const { return m_names; }
    int fieldCount() const { return int(m_names.size()); }
    int fieldIndex(const QString &name) const; // -1 when absent
    Field field(const QString &name);          // throws DbError when absent
    Field field(int index);
    // A cached row's value without moving the cursor (dates of date columns as QDate/QDateTime).
    QVariant value(int row, int column) const;
    // The same as the engine gave it (SQLite's date text as stored): what a condition on the row
    // as it was read compares with (AsRead.h).
    QVariant storedValue(int row, int column) const;
    ColumnKind columnKind(int column) const { return m_kinds.at(column); }

    // Editing.
    void append();
    void insert();
    void edit();
    void post();
    void cancel();
    void deleteRow();
    void setInsertSql(const QString &sql) { m_insertSql = SqlStatement(sql); }
    void setModifySql(const QString &sql) { m_modifySql = SqlStatement(sql); }
    void setDeleteSql(const QString &sql) { m_deleteSql = SqlStatement(sql); }
    // The row's version: the modify and delete statements (which end with their WHERE condition)
    // also require these columns to hold what was read (AsRead.h, from the values the pending
    // row kept), so a row another workstation changed or deleted since is left alone and the
    // apply fails with DbError::rowChanged.
    void setVersionColumns(const QStringList &columns) { m_versionColumns = columns; }
    const QStringList &versionColumns() const { return m_versionColumns; }
    bool hasPendingUpdates() const;
    // What applyUpdates() will send for a visible row (a deleted row is no longer visible).
    enum class RowChange { None, Insert, Modify };
    RowChange rowChange(int row) const;
    void applyUpdates();
    void commitUpdates();
    void cancelUpdates();

    // beforePost may throw to stop the post (the row stays in edit); onNewRecord fills defaults of a
    // new row (they do not count as typed by the user).
    void setBeforePost(Hook hook) { m_beforePost = std::move(hook); }
    void setOnNewRecord(Hook hook) { m_onNewRecord = std::move(hook); }

signals:
    void afterOpen();
    void afterClose();
    // open() threw; the query is closed (lastOpenFailed()).
    void openFailed();
    void afterScroll();
    void stateChanged(vetra::db::Query::State state);
    // A field of the current row was given a new value.
    void dataChanged(int field);
    // Rows were added, removed or rewritten in the cache (post, delete, cancelUpdates).
    void rowsChanged();

private:
    friend class Field;

    enum class Change { None, Insert, Modify, Delete };
    struct Pending
    {
        Change change = Change::None;
        int storage = -1;
        QVariantList old; // values as read, for :OLD_ and for cancelUpdates
        int position = 0; // where a deleted row stood
    };

    const SqlStatement &statement();
    QVariantList positionalValues(const SqlStatement &st) const;
    QVariant currentValue(int column) const;
    void setCurrentValue(int column, const QVariant &value);
    QVariant stored(int storage, int column) const { return m_store.value(storage, column); }
    void checkBrowseMode();
    void startInsert(int position);
    void setState(State s);
    DbError usage(const QString &text) const;
    Pending *pendingFor(int storage);
    void applyPending();
    // Runs one pending change; it must touch exactly one row.
    void runPending(const SqlStatement &st, const QVariantList &values);
    QVariantList updateValues(const SqlStatement &st, const Pending &p) const;

    Database *m_db;
    QStringList m_lines;
    SqlStatement m_statement;
    bool m_statementValid = false;
    QHash<QString, QVariant> m_params; // by lower-case name

    QStringList m_names;
    std::vector<ColumnKind> m_kinds;
    QHash<QString, int> m_fieldIndex; // by lower-case name
    int m_cols = 0;
    RowStore m_store;         // every row ever held, deleted ones too
    std::vector<int> m_order; // visible rows -> store rows

    State m_state = State::Inactive;
    bool m_openFailed = false;
    int m_row = -1;
    bool m_bof = true;
    bool m_eof = true;
    QVariantList m_buffer; // the row being inserted or edited
    int m_insertPos = 0;
    bool m_modified = false;

    SqlStatement m_insertSql, m_modifySql, m_deleteSql;
    QStringList m_versionColumns;
    std::vector<Pending> m_pending;               // in the order the changes were first made
    std::unordered_map<int, size_t> m_pendingOf;  // storage row -> index in m_pending

    Hook m_beforePost;
    Hook m_onNewRecord;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Query::LocateOptions)

} // namespace vetra::db
