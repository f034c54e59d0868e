/*
 * Runs SQL statements built from text lines with named parameters and keeps the fetched rows in a
 * client-side RowStore that the cursor moves over. m_order maps visible positions to store rows,
 * so deletes and inserts only rearrange that index, and store rows stay in place for undo. Edits
 * go through m_buffer and are written to the store by post(). Each change is logged once per store
 * row in m_pending, with m_pendingOf indexing that log. applyUpdates() replays the log through the
 * insert, modify and delete statements, and cancelUpdates() rolls it back in memory. Any cursor
 * move or apply first settles a pending edit through checkBrowseMode().
 */
#include "platform/db/Query.h"

#include "platform/db/AsRead.h"
#include "platform/db/Database.h"
#include "platform/db/RowFetcher.h"
#include "platform/db/Savepoint.h"
#include "platform/db/Transaction.h"

#include <QSqlQuery>

#include <algorithm>

namespace vetra::db {

namespace {

// Resolves a registered alias to its Database, throwing a usage error instead of returning null so
// the constructor never keeps a dangling pointer.
Database &lookup(const QString &alias)
{
    Database *db = Database::byAlias(alias);
    if (!db)
        throw DbError::usage(alias, QStringLiteral("Conexão não encontrada."));
    return *db;
}

// Equality used to decide whether a field really changed: two nulls are equal, a null and a
// non-null never are, and otherwise both value and type must match, so int 1 and double 1.0 count
// as different.
bool sameValue(const QVariant &a, const QVariant &b)
{
    const bool an = FieldValue::isNull(a), bn = FieldValue::isNull(b);
    if (an || bn)
        return an == bn;
    return a == b && a.metaType() == b.metaType();
}

// Only these six numeric types take the numeric branch of locate; other integer widths fall
// through to text comparison.
bool isNumber(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Matching order: null against null, then dates by date value, then plain numbers, then text with
// the requested case and prefix rules.
bool locateMatch(const QVariant &cell, const QVariant &wanted, Query::LocateOptions options)
{
    if (FieldValue::isNull(wanted))
        return FieldValue::isNull(cell);
    if (FieldValue::isNull(cell))
        return false;
    switch (wanted.metaType().id()) {
    case QMetaType::QDate:
        return FieldValue::toDate(cell) == wanted.toDate();
    case QMetaType::QDateTime:
        return FieldValue::toDateTime(cell) == wanted.toDateTime();
    default:
        break;
    }
    // Any locate option forces text comparison, so locating 5 with CaseInsensitive compares the
    // cell's text with "5" rather than comparing doubles.
    if (isNumber(wanted) && !options)
        return FieldValue::toDouble(cell) == wanted.toDouble();
    const QString text = FieldValue::toText(cell);
    // A string key is used as given; other types go through the same text conversion as the cell,
    // so both sides format alike.
    const QString key = wanted.metaType().id() == QMetaType::QString ? wanted.toString() : FieldValue::toText(wanted);
    const Qt::CaseSensitivity cs = options.testFlag(Query::CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (options.testFlag(Query::PartialKey))
        return text.startsWith(key, cs);
    return text.compare(key, cs) == 0;
}

} // namespace

Query::Query(Database &db, QObject *parent) : QObject(parent), m_db(&db) {}

Query::Query(const QString &alias, QObject *parent) : QObject(parent), m_db(&lookup(alias)) {}

Query::~Query() = default;

// Builds, without throwing, an error carrying the connection alias and the current SQL; callers
// throw it.
DbError Query::usage(const QString &text) const
{
    return DbError::usage(m_db->alias(), text, sql());
}

// ---- SQL text and parameters -------------------------------------------------------------------

void Query::clear()
{
    // Closing first keeps the cached rows from outliving the SQL they came from.
    close();
    m_lines.clear();
    m_params.clear();
    m_statementValid = false;
}

// Bound values in m_params are kept, so parameters bound before more lines are added still apply.
void Query::add(const QString &line)
{
    close();
    m_lines << line;
    m_statementValid = false;
}

void Query::setSql(const QString &text)
{
    clear();
    m_lines << text;
}

// Parses the joined SQL lazily and caches it until clear() or add() resets m_statementValid.
const SqlStatement &Query::statement()
{
    if (!m_statementValid) {
        m_statement = SqlStatement(sql());
        m_statementValid = true;
    }
    return m_statement;
}

void Query::bind(const QString &name, const QVariant &value)
{
    // Strips one leading colon, so ":Id" and "Id" name the same parameter.
    const QString bare = name.startsWith(QLatin1Char(':')) ? name.mid(1) : name;
    if (!statement().hasParameter(bare))
        throw usage(QStringLiteral("Parâmetro não encontrado: ") + bare);
    // Stored lower-case so lookup ignores case, matching how positionalValues searches.
    m_params.insert(bare.toLower(), value);
}

// Produces one value per occurrence in text order, so a name used twice yields two entries, and an
// unbound name throws before the database is contacted.
QVariantList Query::positionalValues(const SqlStatement &st) const
{
    QVariantList values;
    values.reserve(st.occurrences().size());
    for (const QString &name : st.occurrences()) {
        const auto it = m_params.constFind(name.toLower());
        if (it == m_params.constEnd())
            throw usage(QStringLiteral("Parâmetro sem valor: ") + name);
        values << *it;
    }
    return values;
}

// ---- Running ----------------------------------------------------------------------------------

void Query::open()
{
    // Reopening starts from a closed query, which discards pending changes and any edit.
    close();
    const SqlStatement &st = statement();
    if (st.isEmpty())
        throw usage(QStringLiteral("Consulta sem instrução SQL."));
    const QVariantList params = positionalValues(st);
    RowFetcher::Columns columns;
    // On any failure the partly filled store is emptied and the failure flag set, so a later
    // close() still reports afterClose.
    try {
        columns = RowFetcher::fetch(*m_db, st, params, m_store);
    } catch (...) {
        m_store.reset(0);
        m_openFailed = true;
        emit openFailed();
        throw;
    }

    m_names = std::move(columns.names);
    m_kinds = std::move(columns.kinds);
    m_cols = int(m_names.size());
    m_fieldIndex.clear();
    for (int c = 0; c < m_cols; ++c) {
        // With duplicate names (a join), the first column wins.
        const QString key = m_names.at(c).toLower();
        if (!m_fieldIndex.contains(key))
            m_fieldIndex.insert(key, c);
    }
    const int rows = m_store.rowCount();
    // The visible order starts as the identity, so visible row r is store row r until edits
    // rearrange it.
    m_order.resize(size_t(rows));
    for (int r = 0; r < rows; ++r)
        m_order[size_t(r)] = r;
    // A non-empty result lands on row 0 with bof set; an empty one has no row and both bof and eof
    // set.
    m_row = rows ? 0 : -1;
    m_bof = true;
    m_eof = rows == 0;
    setState(State::Browse);
    emit afterOpen();
    emit afterScroll();
}

qint64 Query::exec()
{
    const SqlStatement &st = statement();
    if (st.isEmpty())
        throw usage(QStringLiteral("Consulta sem instrução SQL."));
    QSqlQuery q = m_db->run(st, positionalValues(st), true);
    return q.numRowsAffected();
}

void Query::close()
{
    if (m_state == State::Inactive) {
        // Closed by a failed open: now closed on purpose, which those that follow the query see.
        if (m_openFailed) {
            m_openFailed = false;
            emit afterClose();
        }
        return;
    }
    // A successful close clears the failure flag too, so lastOpenFailed reflects only the most
    // recent open.
    m_openFailed = false;
    m_buffer.clear();
    m_modified = false;
    m_store.reset(0);
    m_order.clear();
    m_pending.clear();
    m_pendingOf.clear();
    m_names.clear();
    m_kinds.clear();
    m_fieldIndex.clear();
    m_cols = 0;
    m_row = -1;
    m_bof = m_eof = true;
    setState(State::Inactive);
    emit afterClose();
}

void Query::setState(State s)
{
    // Repeated calls with the same state emit nothing, so stateChanged marks real transitions
    // only.
    if (m_state == s)
        return;
    m_state = s;
    emit stateChanged(s);
}

// ---- Cursor -----------------------------------------------------------------------------------

void Query::first()
{
    // Every cursor move first settles an edit: a throwing beforePost hook stops the move and
    // leaves the row in edit.
    checkBrowseMode();
    m_row = isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = isEmpty();
    emit afterScroll();
}

void Query::last()
{
    checkBrowseMode();
    // Gives -1 on an empty result, consistent with the no-row convention.
    m_row = recordCount() - 1;
    m_eof = true;
    m_bof = isEmpty();
    emit afterScroll();
}

void Query::next()
{
    checkBrowseMode();
    if (m_row + 1 < recordCount()) {
        ++m_row;
        m_bof = m_eof = false;
        emit afterScroll();
    } else {
        // At the last row eof is set without moving and without afterScroll, so a loop calling
        // next() until eof() stops on the last row.
        m_eof = true;
    }
}

void Query::prior()
{
    checkBrowseMode();
    if (m_row > 0) {
        --m_row;
        m_bof = m_eof = false;
        emit afterScroll();
    } else {
        m_bof = true;
    }
}

void Query::moveTo(int row)
{
    checkBrowseMode();
    // Out-of-range rows are ignored before any flag changes; only the settling of an edit may
    // already have happened.
    if (row < 0 || row >= recordCount())
        return;
    m_row = row;
    m_bof = m_eof = false;
    emit afterScroll();
}

bool Query::locate(const QString &fieldName, const QVariant &value, LocateOptions options)
{
    // The field is resolved before settling the edit, so an unknown name throws without posting
    // anything.
    const int column = field(fieldName).index();
    checkBrowseMode();
    for (int r = 0; r < recordCount(); ++r) {
        // Compares converted values, so date columns stored as text still match QDate and
        // QDateTime keys.
        if (locateMatch(this->value(r, column), value, options)) {
            moveTo(r);
            return true;
        }
    }
    return false;
}

// ---- Reading rows again -------------------------------------------------------------------------

void Query::readRowsAgain(const QString &rowsFrom, const QStringList &keyColumns)
{
    if (m_state == State::Inactive)
        throw usage(QStringLiteral("A consulta não está aberta."));
    if (isEditing())
        throw usage(QStringLiteral("A consulta está em modo de inclusão ou alteração."));
    if (keyColumns.isEmpty())
        throw usage(QStringLiteral("Falta a chave dos registros."));
    QList<int> keys;
    for (const QString &k : keyColumns)
        keys << field(k).index();
    // Builds one hash key per row from the key columns' text joined by a separator, so
    // multi-column keys compare as a single string in the same way for cached and freshly read
    // rows.
    const auto keyOf = [&keys](const RowStore &store, int storage) {
        QStringList text;
        for (int c : std::as_const(keys))
            text << FieldValue::toText(store.value(storage, c));
        return text.join(QChar(0x1f));
    };

    // Only rows with no pending entry and no null key are refreshed; the others are left
    // untouched.
    std::vector<int> held;
    for (int storage : m_order) {
        bool named = !pendingFor(storage);
        for (int c : std::as_const(keys))
            named = named && !FieldValue::isNull(m_store.value(storage, c));
        if (named)
            held.push_back(storage);
    }

    // A few hundred keys a statement: one round trip for a usual list, bounded parameters for a long one.
    constexpr size_t rowsPerRead = 300;
    QHash<QString, QVariantList> fresh;
    // Batches of 300 rows: 700 held rows give three statements, of 300, 300 and 100 rows.
    for (size_t first = 0; first < held.size(); first += rowsPerRead) {
        const size_t last = qMin(held.size(), first + rowsPerRead);
        QHash<QString, QVariant> values;
        QStringList rows;
        for (size_t i = first; i < last; ++i) {
            QStringList equal;
            for (int n = 0; n < keys.size(); ++n) {
                // Names restart per batch, e.g. with keys id and seq the first row gives "(id =
                // :pHeld0_0 and seq = :pHeld0_1)", and rows are joined with or.
                const QString name = QStringLiteral("pHeld%1_%2").arg(i - first).arg(n);
                equal << keyColumns.at(n) + QStringLiteral(" = :") + name;
                values.insert(name.toLower(), m_store.value(held[i], keys.at(n)));
            }
            rows << (keys.size() == 1 ? equal.first() : QLatin1Char('(') + equal.join(QStringLiteral(" and ")) + QLatin1Char(')'));
        }
        const SqlStatement st(QStringLiteral("select * from (\n") + rowsFrom + QStringLiteral("\n) as rowsHeld\nwhere ")
                              + rows.join(QStringLiteral(" or ")));
        // Batch key values take precedence; any other parameter, such as those in rowsFrom, comes
        // from the query's bound values.
        QVariantList bound;
        for (const QString &name : st.occurrences()) {
            const QString key = name.toLower();
            if (values.contains(key))
                bound << values.value(key);
            else if (m_params.contains(key))
                bound << m_params.value(key);
            else
                throw usage(QStringLiteral("Parâmetro sem valor: ") + name);
        }
        RowStore store;
        const RowFetcher::Columns columns = RowFetcher::fetch(*m_db, st, bound, store);
        // A column count differing from the open query's would misalign stored rows, so the whole
        // read is refused before the cache changes.
        if (int(columns.names.size()) != m_cols)
            throw usage(QStringLiteral("A leitura dos registros não dá as colunas da consulta."));
        // When the source returns a key more than once, the first row read is used.
        for (int r = 0; r < store.rowCount(); ++r) {
            const QString key = keyOf(store, r);
            if (!fresh.contains(key))
                fresh.insert(key, store.row(r));
        }
    }

    // All batches are fetched before the cache is touched, so a failure in any of them changes
    // nothing; the current store row is remembered so the cursor can follow it.
    const int current = m_row >= 0 ? m_order.at(size_t(m_row)) : -1;
    for (int storage : held) {
        const auto it = fresh.constFind(keyOf(m_store, storage));
        if (it != fresh.constEnd())
            m_store.setRow(storage, *it);
        else
            m_order.erase(std::find(m_order.begin(), m_order.end(), storage));
    }
    const auto stays = std::find(m_order.begin(), m_order.end(), current);
    if (stays != m_order.end())
        m_row = int(stays - m_order.begin());
    else
        m_row = qMin(m_row, recordCount() - 1);
    // The cursor ends on a known row rather than at either end, so bof and eof are set only when
    // nothing is left.
    m_bof = m_eof = isEmpty();
    emit rowsChanged();
    emit afterScroll();
}

// ---- Fields -----------------------------------------------------------------------------------

int Query::fieldIndex(const QString &name) const
{
    return m_fieldIndex.value(name.toLower(), -1);
}

Field Query::field(const QString &name)
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw usage(QStringLiteral("Campo não encontrado: ") + name);
    return Field(this, index);
}

Field Query::field(int index)
{
    if (index < 0 || index >= m_cols)
        throw usage(QStringLiteral("Campo fora da faixa: %1").arg(index));
    return Field(this, index);
}

QVariant Query::value(int row, int column) const
{
    const int storage = m_order.at(size_t(row));
    const ColumnKind kind = m_kinds.at(size_t(column));
    if (kind != ColumnKind::Plain && m_store.tag(storage, column) == RowStore::Tag::Text) {
        // SQLite's date text, read from its bytes.
        const QUtf8StringView text = m_store.utf8(storage, column);
        return kind == ColumnKind::Date ? QVariant(FieldValue::dateFromUtf8(text)) : QVariant(FieldValue::dateTimeFromUtf8(text));
    }
    // Other cells are converted from the engine value according to the column kind.
    return FieldValue::normalized(m_store.value(storage, column), kind);
}

QVariant Query::storedValue(int row, int column) const
{
    return m_store.value(m_order.at(size_t(row)), column);
}

QVariant Query::currentValue(int column) const
{
    // While inserting or editing, the current row's values come from the edit buffer, not from the
    // store.
    if (m_state == State::Insert || m_state == State::Edit)
        return FieldValue::normalized(m_buffer.at(column), m_kinds.at(size_t(column)));
    if (m_row < 0)
        return {};
    return value(m_row, column);
}

void Query::setCurrentValue(int column, const QVariant &value)
{
    if (m_state != State::Insert && m_state != State::Edit)
        throw usage(QStringLiteral("A consulta não está em modo de inclusão ou alteração."));
    // Assigning an equal value neither marks the row modified nor emits dataChanged, so an insert
    // stays cancelable.
    if (sameValue(m_buffer.at(column), value))
        return;
    m_buffer[column] = value;
    m_modified = true;
    emit dataChanged(column);
}

// ---- Editing ----------------------------------------------------------------------------------

void Query::checkBrowseMode()
{
    // An insert nobody typed into is dropped; any other insert or edit is posted, which may throw
    // from beforePost.
    if (m_state == State::Insert && !m_modified)
        cancel();
    else if (m_state == State::Insert || m_state == State::Edit)
        post();
}

void Query::startInsert(int position)
{
    if (m_state == State::Inactive)
        throw usage(QStringLiteral("A consulta não está aberta."));
    checkBrowseMode();
    // The new row starts as m_cols null values.
    m_buffer = QVariantList(m_cols);
    m_insertPos = position;
    setState(State::Insert);
    // A throwing onNewRecord hook cancels the insert before rethrowing, so the query is back in
    // browse.
    if (m_onNewRecord) {
        try {
            m_onNewRecord(*this);
        } catch (...) {
            cancel();
            throw;
        }
    }
    // Reset after the hook so defaults it set do not count as typed, and an untouched new row is
    // still dropped on the next move.
    m_modified = false;
}

void Query::append()
{
    startInsert(recordCount());
}

void Query::insert()
{
    // Inserts at the current position, pushing the current row down; an empty result inserts at 0.
    startInsert(qMax(m_row, 0));
}

void Query::edit()
{
    if (m_state == State::Insert || m_state == State::Edit)
        return;
    if (m_state == State::Inactive)
        throw usage(QStringLiteral("A consulta não está aberta."));
    // Editing an empty result starts an insert instead, since there is no row to copy.
    if (isEmpty())
        return insert();
    m_buffer = m_store.row(m_order.at(size_t(m_row)));
    m_modified = false;
    setState(State::Edit);
}

Query::Pending *Query::pendingFor(int storage)
{
    const auto it = m_pendingOf.find(storage);
    return it == m_pendingOf.end() ? nullptr : &m_pending[it->second];
}

void Query::post()
{
    if (m_state != State::Insert && m_state != State::Edit)
        return;
    // The hook runs before anything changes, so its exception leaves the buffer and state as they
    // were.
    if (m_beforePost)
        m_beforePost(*this);
    if (m_state == State::Insert) {
        const int storage = m_store.appendRow(m_buffer);
        // Bounded because rows may have been removed since startInsert recorded the position.
        const int pos = qBound(0, m_insertPos, recordCount());
        m_order.insert(m_order.begin() + pos, storage);
        m_pendingOf[storage] = m_pending.size();
        m_pending.push_back({Change::Insert, storage, {}, pos});
        m_row = pos;
    } else {
        const int storage = m_order.at(size_t(m_row));
        const QVariantList before = m_store.row(storage);
        bool changed = false;
        // Stops at the first differing column; an edit that changed nothing adds no pending entry
        // and leaves the store alone.
        for (int c = 0; c < m_cols && !changed; ++c)
            changed = !sameValue(before.at(c), m_buffer.at(c));
        if (changed) {
            // Only the first modify of a row is logged, so old keeps the values as read; a pending
            // insert edited again stays an insert and is sent with the new stored values.
            if (!pendingFor(storage)) {
                m_pendingOf[storage] = m_pending.size();
                m_pending.push_back({Change::Modify, storage, before, m_row});
            }
            m_store.setRow(storage, m_buffer);
        }
    }
    m_buffer.clear();
    m_modified = false;
    m_bof = m_eof = false;
    setState(State::Browse);
    emit rowsChanged();
    emit afterScroll();
}

void Query::cancel()
{
    if (m_state != State::Insert && m_state != State::Edit)
        return;
    m_buffer.clear();
    m_modified = false;
    setState(State::Browse);
    emit afterScroll();
}

void Query::deleteRow()
{
    // Deleting the row being inserted only discards it, since it was never posted.
    if (m_state == State::Insert)
        return cancel();
    if (m_state == State::Edit)
        cancel();
    if (m_state == State::Inactive)
        throw usage(QStringLiteral("A consulta não está aberta."));
    if (isEmpty())
        throw usage(QStringLiteral("Não há registro para excluir."));
    const int storage = m_order.at(size_t(m_row));
    // A pending insert becomes None and leaves the index, so apply and cancel skip it; its entry
    // stays in the log.
    if (Pending *p = pendingFor(storage)) {
        if (p->change == Change::Insert) {
            // Never reached the database: nothing to delete there.
            p->change = Change::None;
            m_pendingOf.erase(storage);
        } else {
            // A modified row turns into a delete that still carries the values as first read, so
            // OLD_ and version conditions match the database.
            p->change = Change::Delete;
            p->position = m_row;
        }
    } else {
        m_pendingOf[storage] = m_pending.size();
        m_pending.push_back({Change::Delete, storage, m_store.row(storage), m_row});
    }
    // The store row is kept, only hidden, so cancelUpdates can put it back.
    m_order.erase(m_order.begin() + m_row);
    if (m_row >= recordCount())
        m_row = recordCount() - 1;
    m_bof = m_eof = isEmpty();
    emit rowsChanged();
    emit afterScroll();
}

bool Query::hasPendingUpdates() const
{
    for (const Pending &p : m_pending) {
        if (p.change != Change::None)
            return true;
    }
    return false;
}

Query::RowChange Query::rowChange(int row) const
{
    if (row < 0 || row >= recordCount())
        return RowChange::None;
    const auto it = m_pendingOf.find(m_order.at(size_t(row)));
    if (it == m_pendingOf.end())
        return RowChange::None;
    switch (m_pending[it->second].change) {
    case Change::Insert:
        return RowChange::Insert;
    case Change::Modify:
        return RowChange::Modify;
    default:
        return RowChange::None;
    }
}

QVariantList Query::updateValues(const SqlStatement &st, const Pending &p) const
{
    QVariantList values;
    values.reserve(st.occurrences().size());
    for (const QString &name : st.occurrences()) {
        // The OLD_ prefix is case-insensitive: ":OLD_id" and ":old_id" both take column id's value
        // as read.
        const bool old = name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
        const QString fieldName = old ? name.mid(4) : name;
        const int column = fieldIndex(fieldName);
        if (column < 0)
            throw usage(QStringLiteral("Parâmetro sem campo correspondente: ") + name);
        // Inserts have no old values and bind NULL; deletes bind their as-read values for new
        // names too.
        if (old)
            values << (p.change == Change::Insert ? QVariant() : p.old.at(column));
        else
            values << (p.change == Change::Delete ? p.old.at(column) : stored(p.storage, column));
    }
    return values;
}

void Query::applyPending()
{
    // Replays the log in the order rows were first changed.
    for (const Pending &p : m_pending) {
        const SqlStatement *st = nullptr;
        QString missing;
        switch (p.change) {
        case Change::None:
            continue;
        case Change::Insert:
            st = &m_insertSql;
            missing = QStringLiteral("inclusão");
            break;
        case Change::Modify:
            st = &m_modifySql;
            missing = QStringLiteral("alteração");
            break;
        case Change::Delete:
            st = &m_deleteSql;
            missing = QStringLiteral("exclusão");
            break;
        }
        if (st->isEmpty())
            throw usage(QStringLiteral("Falta a instrução de ") + missing + QStringLiteral(" da consulta."));
        QVariantList values = updateValues(*st, p);
        if (p.change != Change::Insert && !m_versionColumns.isEmpty()) {
            // The row as it was read: its version travels in the statement's own condition.
            const AsRead asRead = AsRead::fromValues(*this, p.old, m_versionColumns);
            const SqlStatement guarded(st->text() + asRead.condition(m_db->engine()));
            values << asRead.values();
            runPending(guarded, values);
        } else {
            runPending(*st, values);
        }
    }
}

void Query::runPending(const SqlStatement &st, const QVariantList &values)
{
    QSqlQuery q = m_db->run(st, values, true);
    const qint64 rows = q.numRowsAffected();
    // No row touched means the condition no longer matched.
    if (rows == 0)
        throw DbError::rowChanged(m_db->alias(), st.text());
    // Any count other than one, including -1 from a driver that cannot report it, is an error.
    if (rows != 1)
        throw DbError::usage(m_db->alias(), QStringLiteral("A alteração atingiu %1 registros.").arg(rows), st.text());
}

void Query::applyUpdates()
{
    // Posts or drops a row still being edited, so it is included before the log is checked.
    checkBrowseMode();
    if (!hasPendingUpdates())
        return;
    // Inside the caller's transaction the log is kept after release, because that transaction can
    // still roll back; the caller clears it with commitUpdates().
    if (m_db->inTransaction()) {
        Savepoint sp(*m_db);
        applyPending();
        sp.release();
        return;
    }
    // An exception from applyPending skips both commit and commitUpdates, so the log survives for
    // another attempt.
    Transaction tx(*m_db);
    applyPending();
    tx.commit();
    commitUpdates();
}

void Query::commitUpdates()
{
    m_pending.clear();
    m_pendingOf.clear();
}

void Query::cancelUpdates()
{
    cancel();
    if (m_pending.empty())
        return;
    // Undoing newest first restores each deleted row's recorded position against the order as it
    // stood when it was deleted.
    for (auto it = m_pending.rbegin(); it != m_pending.rend(); ++it) {
        switch (it->change) {
        case Change::None:
            break;
        case Change::Insert: {
            // A removed insert leaves its store row behind, unreachable from m_order.
            const auto pos = std::find(m_order.begin(), m_order.end(), it->storage);
            if (pos != m_order.end())
                m_order.erase(pos);
            break;
        }
        case Change::Modify:
            m_store.setRow(it->storage, it->old);
            break;
        case Change::Delete:
            m_store.setRow(it->storage, it->old);
            // Clamped in case the order is shorter than when the row was deleted.
            m_order.insert(m_order.begin() + qBound(0, it->position, recordCount()), it->storage);
            break;
        }
    }
    commitUpdates();
    // The cursor is clamped to the restored rows, and moves to row 0 if it had none but rows came
    // back.
    if (m_row >= recordCount())
        m_row = recordCount() - 1;
    if (m_row < 0 && !isEmpty())
        m_row = 0;
    m_bof = m_eof = isEmpty();
    emit rowsChanged();
    emit afterScroll();
}

} // namespace vetra::db
