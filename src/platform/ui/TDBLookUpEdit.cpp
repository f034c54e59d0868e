/*
 * A line edit that finds rows of a table by the text typed in it. DoLookUp builds a case-blind
 * LIKE query on the lookup field and opens it. A single row fills this edit, and the code edit
 * named by m_editName, at once. Otherwise ShowLookUpWindow shows TfrmSearch over the same query,
 * as a drop-down or as a window, and handOver takes the chosen row when that window finishes.
 * SearchByReturnField goes the other way: it reads the code edit, queries by the return field and
 * writes the description back. The query object is owned here, reused across searches and lent to
 * the window; the screen's handlers run at fixed points along both paths.
 */
#include "platform/ui/TDBLookUpEdit.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/LikePattern.h"
#include "platform/db/Query.h"
#include "platform/db/SqlStatement.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/TfrmSearch.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPalette>
#include <QScreen>
#include <QSignalBlocker>
#include <QTableView>

using vetra::db::Database;
using vetra::db::Query;

namespace {

const QString doLookUpName = QStringLiteral("DoLookUp");
const QString searchByReturnFieldName = QStringLiteral("SearchByReturnField");
const QString strParamName = QStringLiteral("StrParam");

// Substring match on the upper-cased declared type: "varchar(40)" and "timestamp" count as text,
// "integer" does not, and an empty or unknown type gives false.
bool isTextLikeType(const QString &declared)
{
    const QString t = declared.toUpper();
    for (const char *word : {"CHAR", "TEXT", "CLOB", "DATE", "TIME"}) {
        if (t.contains(QLatin1String(word)))
            return true;
    }
    return false;
}

// Declared types of a table's columns, by lower-case column name. The engines keep them in
// different catalogues; the table name is a bound value in both.
QHash<QString, QString> declaredTypes(Database &db, const QString &table)
{
    Query q(db);
    // On SQLite, "s.t" splits at the first dot into schema s and table t; a dot at index 0 counts
    // as no schema. On PostgreSQL, attnum > 0 skips system columns, and a name that to_regclass
    // cannot resolve yields no rows, hence an empty map.
    if (db.engine() == vetra::db::Engine::Sqlite) {
        const qsizetype dot = table.indexOf(u'.');
        if (dot > 0) {
            q.setSql(QStringLiteral("select name, type from pragma_table_info(:ptable, :pschema)"));
            q.bind(QStringLiteral("ptable"), table.mid(dot + 1));
            q.bind(QStringLiteral("pschema"), table.left(dot));
        } else {
            q.setSql(QStringLiteral("select name, type from pragma_table_info(:ptable)"));
            q.bind(QStringLiteral("ptable"), table);
        }
    } else {
        q.add(QStringLiteral("select a.attname, format_type(a.atttypid, a.atttypmod) from pg_attribute a"));
        q.add(QStringLiteral("where a.attrelid = to_regclass(CAST(:ptable AS text)) and a.attnum > 0 and not a.attisdropped"));
        q.bind(QStringLiteral("ptable"), table);
    }
    q.open();
    QHash<QString, QString> types;
    for (q.first(); !q.eof(); q.next())
        types.insert(q.field(0).asString().toLower(), q.field(1).asString());
    return types;
}

} // namespace

TDBLookUpEdit::TDBLookUpEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // Enter searches here; a screen whose keys move the focus must not take it away.
    vetra::ui::FocusNavigator::setMovesFocus(this, false);
    connect(this, &QLineEdit::textChanged, this, &TDBLookUpEdit::onTextChanged);
}

TDBLookUpEdit::~TDBLookUpEdit()
{
    // Deleted here, before m_query is destroyed with the other members, because the window holds a
    // pointer to that query. As a child it would otherwise outlive it until ~QWidget. A window
    // already gone leaves a null pointer, which delete ignores.
    delete m_window.data();
}

TfrmSearch *TDBLookUpEdit::searchWindow() const
{
    return m_window.data();
}

void TDBLookUpEdit::setTableName(const QString &table)
{
    m_tableName = table;
    // The database alias must already be set: with no database found, learnColumns leaves the
    // columns empty.
    learnColumns();
}

void TDBLookUpEdit::setLookUpField(const QString &field)
{
    if (field == m_lookUpField)
        return;
    // The previous lookup field stays in the list; addToList never removes anything.
    m_lookUpField = field;
    addToList(field);
    m_windowCaption = field;
}

void TDBLookUpEdit::setReturnField(const QString &field)
{
    if (field != m_returnField) {
        m_returnField = field;
        addToList(field);
    }
    // m_tag is worked out only when the columns are known, so the table must be set before the
    // return field. For example, a return column "codigo" of type integer is not among the text
    // columns, so m_tag becomes 2, and SearchByReturnField then binds the code as a number.
    if (!m_columns.isEmpty())
        m_tag = m_textColumns.contains(field, Qt::CaseInsensitive) ? 1 : 2;
}

void TDBLookUpEdit::setSortField(const QString &field)
{
    if (field == m_sortField)
        return;
    m_sortField = field;
    addToList(field);
}

void TDBLookUpEdit::setQueryParam(const QString &name, const QVariant &value)
{
    // Extra parameters are collected only while OnSendQuery runs. They are cleared at each prepare
    // and bound after StrParam.
    Q_ASSERT_X(m_sendingQuery, "TDBLookUpEdit::setQueryParam", "only while OnSendQuery runs");
    m_extraParams.insert(name, value);
}

bool TDBLookUpEdit::listHas(const QString &field) const
{
    for (const QString &entry : m_listFields) {
        // An entry also counts when it starts with the field and a space, as "nome as descricao"
        // does for "nome"; "nome_x" does not.
        if (entry.compare(field, Qt::CaseInsensitive) == 0
            || entry.startsWith(field + u' ', Qt::CaseInsensitive))
            return true;
    }
    return false;
}

void TDBLookUpEdit::addToList(const QString &field)
{
    if (!field.isEmpty() && !listHas(field))
        m_listFields.append(field);
}

// The owner prefix "dbo." of the old server names the default schema, which is where our
// tables are on both engines; it is dropped for the search and for learning the columns.
QString TDBLookUpEdit::searchTable() const
{
    // "dbo.Clientes" and "DBO.Clientes" both become "Clientes"; "dbox" stays as it is.
    return m_tableName.left(4).toUpper() == QLatin1String("DBO.") ? m_tableName.mid(4) : m_tableName;
}

void TDBLookUpEdit::learnColumns()
{
    m_columns.clear();
    m_textColumns.clear();
    Database *db = Database::byAlias(m_dataBaseName);
    if (!db || m_tableName.isEmpty())
        return;
    try {
        Query probe(*db);
        // "where 1=0" returns no rows but still gives the column names.
        probe.setSql(QStringLiteral("select * from ") + searchTable() + QStringLiteral(" where 1=0"));
        probe.open();
        const QStringList names = probe.fieldNames();
        probe.close();
        const QHash<QString, QString> types = declaredTypes(*db, searchTable());
        // A name missing from the catalogue gets an empty type and so is not taken as text.
        for (const QString &name : names) {
            if (isTextLikeType(types.value(name.toLower())))
                m_textColumns << name;
        }
        // Assigned only after both reads succeed.
        m_columns = names;
    } catch (const vetra::db::DbError &e) {
        // A server out of reach says nothing about the table: that goes on to the error box.
        if (e.isConnectionLost() || e.isWaitCancelled())
            throw;
        // As the old control did: a table it cannot read leaves Tag as the screen set it (the
        // search then reports the table's error).
        m_columns.clear();
        m_textColumns.clear();
    }
}

QLineEdit *TDBLookUpEdit::codeEdit() const
{
    if (m_editName.isEmpty())
        return nullptr;
    // findChild searches the whole window recursively by object name and returns the first match.
    return window()->findChild<QLineEdit *>(m_editName);
}

Query &TDBLookUpEdit::searchQuery()
{
    Database *db = Database::byAlias(m_dataBaseName);
    if (!db)
        throw vetra::db::DbError::usage(m_dataBaseName, QStringLiteral("Banco de dados desconhecido: %1").arg(m_dataBaseName));
    // A new query is made when the alias now resolves to another database. The window's pointer to
    // the old query is cleared first, because the reset deletes that query.
    if (!m_query || &m_query->database() != db) {
        if (m_window)
            m_window->setQuery(nullptr);
        m_query = std::make_unique<Query>(*db);
    }
    return *m_query;
}

// Order matters: OnSendQuery may rewrite the lines, the text parameter and the extra parameters
// before the SQL is rebuilt. StrParam is bound only if the SQL still names it, and the extras are
// bound last.
void TDBLookUpEdit::prepare(const QString &methodName, const QStringList &lines, const QString &strParam)
{
    Query &q = searchQuery();
    q.close();
    QStringList queryLines = lines;
    QString param = strParam;
    m_extraParams.clear();
    if (m_onSendQuery) {
        m_sendingQuery = true;
        try {
            m_onSendQuery(*this, methodName, queryLines, param);
        } catch (...) {
            // The flag is reset on a throw too, so a later setQueryParam outside the handler still
            // asserts.
            m_sendingQuery = false;
            throw;
        }
        m_sendingQuery = false;
    }
    q.clear();
    for (const QString &line : std::as_const(queryLines))
        q.add(line);
    if (vetra::db::SqlStatement(q.sql()).hasParameter(strParamName)) {
        // Only SearchByReturnField on a non-text return column binds a number: the code "123" goes
        // in as 123.0. DoLookUp always binds its pattern as text.
        const bool asNumber = methodName == searchByReturnFieldName && m_tag != 1;
        q.bind(strParamName, asNumber ? QVariant(vetra::ui::toDouble(param)) : QVariant(param));
    }
    for (auto it = m_extraParams.cbegin(); it != m_extraParams.cend(); ++it)
        q.bind(it.key(), it.value());
}

void TDBLookUpEdit::failed(const std::exception &error)
{
    // A handler set by the screen replaces the error box.
    if (m_onError)
        m_onError(*this, error);
    else
        vetra::ui::Application::showError(error, window());
}

void TDBLookUpEdit::writeOwnText(const QString &text)
{
    // Keeps onTextChanged from starting another search because of this write. The flag is set back
    // to true afterwards, whatever it was before.
    m_changeReacts = false;
    vetra::ui::showText(this, text);
    m_changeReacts = true;
}

void TDBLookUpEdit::DoLookUp(const QString &text)
{
    // The old engine's Access driver wanted "*"; both of ours take "%".
    const QString wildcard = QStringLiteral("%");
    m_found = false;
    m_execute = true;
    if (m_onStart) {
        // The handler can veto the search through m_execute. ShowLookUpWindow reads that flag
        // again after DoLookUp returns.
        m_onStart(*this, doLookUpName, m_execute);
        if (!m_execute)
            return;
    }

    QString columns = m_listFields.join(QStringLiteral(", "));
    // The return and sort fields are added when the list lacks them. For the list "nome", return
    // field "codigo" and sort field "nome", the result is "nome,codigo".
    if (!m_returnField.isEmpty() && !listHas(m_returnField))
        columns += u',' + m_returnField;
    if (!m_sortField.isEmpty() && !listHas(m_sortField))
        columns += u',' + m_sortField;

    const QString typed = vetra::db::escapeLike(text);
    QString pattern;
    // For the text ab: foBeginWith gives "ab%", foEndWith "%ab", foBetween "%ab%". Empty text
    // gives "%" for foBeginWith, foEndWith and foBetween alike.
    switch (m_filterOption) {
    case foBeginWith: pattern = typed + wildcard; break;
    case foEndWith: pattern = wildcard + typed; break;
    case foBetween: pattern = text.isEmpty() ? wildcard : wildcard + typed + wildcard; break;
    }

    // The old server compared text without regard to case; UPPER on both sides does it here.
    QStringList lines;
    lines << QStringLiteral("Select ") + columns + QStringLiteral(" from ") + searchTable()
              + QStringLiteral(" where UPPER(") + m_lookUpField + u')';
    // The C++ literal yields ESCAPE '\' in SQL, naming the backslash as LIKE's escape character.
    lines << QStringLiteral(" like UPPER(:StrParam) ESCAPE '\\' ");
    if (!m_sortField.isEmpty())
        lines << QStringLiteral(" order by ") + m_sortField;
    prepare(doLookUpName, lines, pattern);

    Query &q = *m_query;
    try {
        m_lastText = text;
        q.open();
        m_found = !q.isEmpty();
        if (m_afterOpen)
            m_afterOpen(q);
        // The row is taken at once only when there is exactly one and the window is not forced to
        // show.
        if (!m_alwaysShowWindow && q.recordCount() == 1) {
            QString description = q.field(m_lookUpField).asString();
            QString code = m_returnField.isEmpty() ? QString() : q.field(m_returnField).asString();
            if (m_onSelect)
                m_onSelect(*this, doLookUpName, description, code);
            writeOwnText(description);
            if (!m_returnField.isEmpty()) {
                if (QLineEdit *edit = codeEdit())
                    vetra::ui::showText(edit, code);
            }
        }
        if (m_onEndQuery)
            m_onEndQuery(*this, q);
        if (!m_found && m_onNotFound)
            m_onNotFound(*this);
    } catch (const std::exception &e) {
        // A database error is no outcome of the search for the screen's OnError to judge: it goes
        // on to the error box (and a field being left gets the focus back).
        vetra::db::rethrowDatabaseError();
        failed(e);
    }
}

bool TDBLookUpEdit::SearchByReturnField()
{
    m_execute = true;
    if (m_onStart) {
        m_onStart(*this, searchByReturnFieldName, m_execute);
        if (!m_execute)
            return false;
    }
    // A blank or missing code returns false with no query and with the edit's text untouched;
    // m_found keeps its last value.
    QLineEdit *edit = codeEdit();
    const QString code = edit ? edit->text() : QString();
    if (code.trimmed().isEmpty())
        return false;

    QStringList lines;
    // Only the list fields are selected. The lookup field read below is among them because
    // setLookUpField adds it.
    lines << QStringLiteral("Select ") + m_listFields.join(QStringLiteral(", ")) + QStringLiteral(" from ")
              + searchTable() + QStringLiteral(" where ") + m_returnField + QStringLiteral(" = :StrParam ");
    if (m_tag != 1)
        vetra::ui::toDouble(code); // a code that is not a number stops here, before any query
    prepare(searchByReturnFieldName, lines, code);

    Query &q = *m_query;
    bool found = false;
    try {
        m_lastText = code;
        q.open();
        found = m_found = !q.isEmpty();
        if (m_afterOpen)
            m_afterOpen(q);
        const QString description = found ? q.field(m_lookUpField).asString() : QString();
        if (found && m_onSelect) {
            // What the handler does to the values is not used here.
            QString shown = description;
            QString returned = m_returnField.isEmpty() ? QString() : q.field(m_returnField).asString();
            m_onSelect(*this, searchByReturnFieldName, shown, returned);
        }
        if (m_onEndQuery)
            m_onEndQuery(*this, q);
        if (!found && m_onNotFound)
            m_onNotFound(*this);
        // Also runs when nothing was found, clearing the edit. It runs after OnNotFound.
        writeOwnText(description);
    } catch (const std::exception &e) {
        // A database error is no outcome of the search for the screen's OnError to judge: it goes
        // on to the error box (and a field being left gets the focus back).
        vetra::db::rethrowDatabaseError();
        failed(e);
    }
    // Reached after a handled error as well, and found stays false in that case.
    q.close();
    return found;
}

void TDBLookUpEdit::createWindow()
{
    if (m_window)
        return;
    m_window = new TfrmSearch(this);
    // finished fires for both the modal and the drop-down showing, so handOver takes the result
    // either way.
    connect(m_window, &QDialog::finished, this, &TDBLookUpEdit::handOver);
}

void TDBLookUpEdit::ShowLookUpWindow()
{
    createWindow();
    TfrmSearch *w = m_window;
    w->edLookUp->setFont(font());
    const Qt::WindowFlags flags = m_style == stDropDown
        ? Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
        : Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // Flags are set only when they differ, because setWindowFlags hides a shown window.
    if (w->windowFlags() != flags)
        w->setWindowFlags(flags);
    m_changeReacts = true;

    // Without a table, a lookup field, a return field and a list, nothing is searched and no
    // window shows.
    if (m_tableName.isEmpty() || m_lookUpField.isEmpty() || m_returnField.isEmpty() || m_listFields.isEmpty())
        return;

    w->setWindowTitle(m_windowCaption);
    DoLookUp(text());
    // Three rows show the window. One row, without always-show, was already written by DoLookUp.
    // No rows show the window only when always-show is set and OnStart did not veto.
    if (!m_found) {
        if (!m_alwaysShowWindow || !m_execute)
            return;
    } else if (m_query->recordCount() == 1 && !m_alwaysShowWindow) {
        return;
    }

    w->setQuery(m_query.get());
    const QRect screenArea = (screen() ? screen() : QGuiApplication::primaryScreen())->geometry();
    if (m_style == stLookUpWindow) {
        w->pnButtons->setVisible(m_windowOptions.testFlag(lwoShowButtons));
        w->pnEdit->setVisible(m_windowOptions.testFlag(lwoShowLookUpEdit));
        w->setMinimumWidth(w->pnButtons->isVisibleTo(w) ? 225 : 0);
        // Width 225 leaves room for the buttons; 80 is added to the height for the panels. The
        // window is centred on the edit's screen.
        w->resize(m_windowWidth, m_windowHeight + 80);
        w->move(screenArea.center() - QPoint(w->width() / 2, w->height() / 2));
        if (m_windowOptions.testFlag(lwoAutoSize))
            TfrmSearch::AutoSizeWindow = true;
        if (w->pnEdit->isVisibleTo(w)) {
            // The window's own edit takes the text without signalling.
            const QSignalBlocker quiet(w->edLookUp);
            w->edLookUp->setText(text());
        }
    } else {
        w->pnButtons->setVisible(false);
        w->pnEdit->setVisible(false);
        w->setMinimumWidth(0);
        const QPoint origin = mapToGlobal(QPoint(0, 0));
        // The list sits just under the edit, one pixel left and overlapping its bottom edge, at
        // the edit's width. An edit at global (100,200), height 22 and width 300 puts the list at
        // (99,221), 300 wide.
        w->setGeometry(origin.x() - 1, origin.y() + height() - 1, width(), m_windowHeight);
    }

    QTableView *grid = w->dbgrList;
    grid->setFont(font());
    grid->horizontalHeader()->setVisible(m_gridOptions.testFlag(goTitles));
    grid->verticalHeader()->setVisible(m_gridOptions.testFlag(goIndicator));
    grid->setShowGrid(m_gridOptions.testFlag(goColLines) || m_gridOptions.testFlag(goRowLines));
    grid->setSelectionBehavior(m_gridOptions.testFlag(goRowSelect) ? QAbstractItemView::SelectRows
                                                                   : QAbstractItemView::SelectItems);
    QPalette palette = grid->palette();
    const QPalette::ColorGroup unfocused = m_gridOptions.testFlag(goAlwaysShowSelection) ? QPalette::Active
                                                                                          : QPalette::Inactive;
    // With goAlwaysShowSelection, the inactive highlight copies the active one, so the selection
    // stays visible when the grid lacks focus; otherwise it is left as it was.
    palette.setColor(QPalette::Inactive, QPalette::Highlight, grid->palette().color(unfocused, QPalette::Highlight));
    grid->setPalette(palette);

    w->setWindowState(Qt::WindowNoState);
    // Search-on-change in a drop-down shows the list without a modal loop. Every other case runs
    // exec(), and handOver has set m_aborted by the time exec returns.
    if (m_mode == mdSearchOnChange && m_style == stDropDown) {
        TfrmSearch::ShowMode = 2;
        w->setAttribute(Qt::WA_ShowWithoutActivating);
        // The list follows the typing: the edit keeps the keyboard, and its caret, for the next key.
        const int caret = cursorPosition();
        w->show();
        window()->activateWindow();
        setFocus(Qt::OtherFocusReason);
        setCursorPosition(caret);
    } else {
        TfrmSearch::ShowMode = 1;
        w->setAttribute(Qt::WA_ShowWithoutActivating, false);
        w->exec();
        if (m_aborted && m_onAbort)
            m_onAbort(*this);
    }
}

void TDBLookUpEdit::handOver(int result)
{
    // Hidden first, so the window is gone before the focus is given back.
    m_window->hide();
    // A list that had the keys must not keep them hidden: the screen and this edit take them
    // back, so that going back to the edit reaches the edit, not the hidden list's grid.
    if (QApplication::activeWindow() != window()) {
        window()->activateWindow();
        setFocus(Qt::OtherFocusReason);
    }
    if (result == QDialog::Accepted) {
        m_aborted = false;
        QString description;
        QString code;
        if (m_query && m_query->isOpen() && !m_query->isEmpty()) {
            const int row = m_window->currentRow();
            // A row of -1 leaves the query on its current record.
            if (row >= 0)
                m_query->moveTo(row);
            description = m_query->field(m_lookUpField).asString();
            if (!m_returnField.isEmpty())
                code = m_query->field(m_returnField).asString();
            if (m_onSelect)
                m_onSelect(*this, doLookUpName, description, code);
        }
        // With no open rows, the edit and the code edit are cleared.
        writeOwnText(description);
        if (!m_returnField.isEmpty()) {
            if (QLineEdit *edit = codeEdit())
                vetra::ui::showText(edit, code);
        }
    } else {
        m_aborted = true;
    }
    // Closed on either outcome, so each search opens the query afresh.
    if (m_query)
        m_query->close();
}

void TDBLookUpEdit::closeWindow(int result)
{
    // done() emits finished, which runs handOver.
    if (m_window && m_window->isVisible())
        m_window->done(result);
}

void TDBLookUpEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Enter is accepted here, so it never reaches the screen's focus moves. With the list shown,
    // one row (already written by DoLookUp unless always-show) closes it as Rejected so handOver
    // writes nothing; more rows send the keys to the grid.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        createWindow();
        event->accept();
        if (!m_window->isVisible()) {
            ShowLookUpWindow();
        } else {
            DoLookUp(text());
            if (m_query && m_query->recordCount() == 1)
                closeWindow(QDialog::Rejected);
            else
                m_window->dbgrList->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    // Only with the list shown; otherwise Escape goes to the line edit and on to the screen.
    if (key == Qt::Key_Escape && m_window && m_window->isVisible()) {
        event->accept();
        closeWindow(QDialog::Rejected);
        m_aborted = true;
        if (m_onAbort)
            m_onAbort(*this);
        return;
    }
    // The line edit takes the key first, so typed text has changed before Down is checked.
    QLineEdit::keyPressEvent(event);
    createWindow();
    if (key == Qt::Key_Down && m_window->isVisible()) {
        m_window->activateWindow();
        m_window->dbgrList->setFocus(Qt::OtherFocusReason);
    }
}

void TDBLookUpEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double-click opens the search, or refreshes a list already shown.
    QLineEdit::mouseDoubleClickEvent(event);
    createWindow();
    if (!m_window->isVisible())
        ShowLookUpWindow();
    else
        DoLookUp(text());
}

void TDBLookUpEdit::onTextChanged()
{
    // Reacts only in search-on-change mode, once the window exists, and not to writeOwnText.
    if (m_mode != mdSearchOnChange || !m_window || !m_changeReacts)
        return;
    if (m_window->isVisible())
        DoLookUp(text());
    else
        ShowLookUpWindow();
}

void TDBLookUpEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Another window coming up (the list itself, a message box) is not leaving the edit.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    if (!m_window)
        return;
    // A list still shown takes the keys instead of letting the edit be left quietly.
    if (m_window->isVisible()) {
        m_window->activateWindow();
        m_window->dbgrList->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Search-on-exit searches as the user leaves. The query that search left open is closed just
    // after.
    if (m_mode == mdSearchOnExit)
        ShowLookUpWindow();
    if (m_query)
        m_query->close();
}
