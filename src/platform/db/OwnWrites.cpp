/*
 * Keeps a process-wide, mutex-guarded journal of the writing statements the program ran. note
 * parses each statement into a table, the columns an update sets or a delete flag, stamps it with
 * the next serial and the lower-cased alias, keeps only the newest kKept entries and hands it to
 * each live Listener. wrote, deleted and covers walk that journal backwards from the newest entry
 * over the serial span after from up to to, and treat a span whose first write has already been
 * dropped as forgotten. The refusal counter is a separate atomic that does not take the journal's
 * mutex.
 */
#include "platform/db/OwnWrites.h"

#include <atomic>

#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

#include <deque>

namespace vetra::db {

namespace {

// The journal's capacity: when a new write takes it past this count, the oldest entry is dropped.
constexpr size_t kKept = 4096;

// Connections of other threads (a workstation tested on a thread of its own) note theirs too.
struct Journal
{
    // Guards serial, writes and listeners; each method that reads or changes them holds it for its
    // whole run.
    QMutex mutex;
    // Only grows, so the deque stays sorted by serial and its front is the oldest write still
    // kept.
    quint64 serial = 0;
    std::deque<OwnWrites::Write> writes;
    // Called from note while the mutex is held, so a listener's callback must not call back into
    // OwnWrites, whose methods lock the same non-recursive QMutex.
    QList<OwnWrites::Listener *> listeners;
};

Journal &journal()
{
    static Journal j;
    return j;
}

QString tableName(QString name)
{
    // Quotes are dropped and case lowered, so "Stock", stock and STOCK compare equal; a schema
    // prefix stays part of the name.
    name.remove(QLatin1Char('"'));
    return name.toLower();
}

bool sameTable(const QString &written, const QStringList &tables)
{
    // written comes already normalised from the journal; each entry of tables is normalised here
    // before comparing.
    for (const QString &t : tables) {
        if (tableName(t) == written)
            return true;
    }
    return false;
}

// The column an assignment sets ("c = ...", "t.c = ...").
QString assignedColumn(const QString &assignment)
{
    const qsizetype eq = assignment.indexOf(QLatin1Char('='));
    QString column = (eq < 0 ? assignment : assignment.left(eq)).trimmed();
    // Only the part after the last dot is kept: "t.qty = qty + 1" gives qty.
    const qsizetype dot = column.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        column = column.mid(dot + 1);
    return tableName(column);
}

// The assignments of an update's SET clause, split at its top-level commas, up to its WHERE (or
// FROM, RETURNING) outside brackets and quotes.
QStringList setColumns(const QString &clause)
{
    QStringList columns;
    int depth = 0;
    QChar quote;
    qsizetype start = 0;
    const auto wordAt = [&](qsizetype i, QLatin1String word) {
        return (i == 0 || !clause.at(i - 1).isLetterOrNumber()) && clause.mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0
               && (i + word.size() >= clause.size() || !clause.at(i + word.size()).isLetterOrNumber());
    };
    qsizetype i = 0;
    for (; i < clause.size(); ++i) {
        const QChar c = clause.at(i);
        // Inside quotes every character is skipped until the same quote character; a doubled quote
        // closes and reopens at once, which leaves the state as it was.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (depth == 0 && c == QLatin1Char(',')) {
            columns << assignedColumn(clause.mid(start, i - start));
            start = i + 1;
        } else if (depth == 0
                   && (wordAt(i, QLatin1String("where")) || wordAt(i, QLatin1String("from"))
                       || wordAt(i, QLatin1String("returning")))) {
            break;
        }
    }
    // The last assignment, from the last comma up to the keyword or the end, is added here; an
    // empty piece is then removed.
    columns << assignedColumn(clause.mid(start, i - start));
    columns.removeAll(QString());
    return columns;
}

} // namespace

namespace {
// Counted apart from the journal and without its mutex: a refusal has no table or serial to
// record.
std::atomic<quint64> refusalCount{0};
} // namespace

quint64 OwnWrites::refusals()
{
    return refusalCount.load();
}

void OwnWrites::noteRefusal()
{
    ++refusalCount;
}

quint64 OwnWrites::serial()
{
    Journal &j = journal();
    const QMutexLocker lock(&j.mutex);
    return j.serial;
}

OwnWrites::Write OwnWrites::parse(const QString &statement)
{
    static const QRegularExpression insert(QStringLiteral(R"(^\s*insert\s+into\s+([\w."]+))"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression update(QStringLiteral(R"(^\s*update\s+([\w."]+)(\s+\w+)?\s+set\s)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression remove(QStringLiteral(R"(^\s*delete\s+from\s+([\w."]+))"),
                                           QRegularExpression::CaseInsensitiveOption);
    Write write;
    // The update pattern is tried first and accepts one alias word before SET ("update stock s set
    // ..."); capturedEnd() is just past "set ", where the assignments begin.
    if (const QRegularExpressionMatch m = update.match(statement); m.hasMatch()) {
        write.table = tableName(m.captured(1));
        write.columns = setColumns(statement.mid(m.capturedEnd()));
    } else if (const QRegularExpressionMatch i = insert.match(statement); i.hasMatch()) {
        // An insert or a delete leaves columns empty, which covers() reads as the whole row.
        write.table = tableName(i.captured(1));
    } else if (const QRegularExpressionMatch d = remove.match(statement); d.hasMatch()) {
        write.table = tableName(d.captured(1));
        write.deletes = true;
    }
    // A statement matching none of the three, a select for instance, comes back with an empty
    // table, which note() ignores.
    return write;
}

void OwnWrites::note(const QString &alias, const QString &statement)
{
    Write write = parse(statement);
    // Only writing statements take a serial, so serial() counts writes and nothing else.
    if (write.table.isEmpty())
        return;
    Journal &j = journal();
    const QMutexLocker lock(&j.mutex);
    write.serial = ++j.serial;
    write.alias = alias.toLower();
    j.writes.push_back(write);
    // At most one entry is dropped per note, which keeps the size at kKept or below.
    if (j.writes.size() > kKept)
        j.writes.pop_front();
    for (Listener *l : std::as_const(j.listeners))
        l->m_seen(write);
}

bool OwnWrites::wrote(quint64 from, quint64 to, const QString &alias, const QStringList &tables)
{
    Journal &j = journal();
    const QMutexLocker lock(&j.mutex);
    // An empty or inverted span, or one starting at or after the last serial, has no writes in it.
    if (from >= to || from >= j.serial)
        return false;
    // The write with serial from + 1 is no longer kept: with from = 10 and the oldest entry at 12,
    // write 11 is gone, so the answer is yes.
    if (j.writes.empty() || j.writes.front().serial > from + 1)
        return true; // forgotten: read again rather than trust an old read
    const QString a = alias.toLower();
    // The walk stops at the first entry at or before from; entries after to are passed over.
    for (auto it = j.writes.rbegin(); it != j.writes.rend() && it->serial > from; ++it) {
        if (it->serial <= to && it->alias == a && sameTable(it->table, tables))
            return true;
    }
    return false;
}

bool OwnWrites::deleted(quint64 from, quint64 to, const QString &alias, const QStringList &tables)
{
    Journal &j = journal();
    const QMutexLocker lock(&j.mutex);
    // Unlike wrote(), a forgotten span answers no: a missing row is then not credited to the
    // program.
    if (from >= to || j.writes.empty() || j.writes.front().serial > from + 1)
        return false; // forgotten: the row's absence stays unexplained
    const QString a = alias.toLower();
    for (auto it = j.writes.rbegin(); it != j.writes.rend() && it->serial > from; ++it) {
        if (it->deletes && it->serial <= to && it->alias == a && sameTable(it->table, tables))
            return true;
    }
    return false;
}

bool OwnWrites::covers(quint64 from, quint64 to, const QString &alias, const QStringList &tables,
                       const QStringList &changed)
{
    Journal &j = journal();
    const QMutexLocker lock(&j.mutex);
    // A forgotten span covers nothing, except an empty list of changes.
    if (j.writes.empty() || j.writes.front().serial > from + 1)
        return changed.isEmpty();
    const QString a = alias.toLower();
    QStringList left;
    for (const QString &c : changed)
        left << tableName(c);
    // The walk also stops once every changed column is accounted for: with changed {qty, price},
    // one update setting qty and another setting price empty left.
    for (auto it = j.writes.rbegin(); it != j.writes.rend() && it->serial > from && !left.isEmpty(); ++it) {
        if (it->serial > to || it->alias != a || !sameTable(it->table, tables))
            continue;
        // A write with no columns (an insert, a delete, or an update whose SET gave none) counts
        // as every column of the row.
        if (it->columns.isEmpty())
            return true;
        for (const QString &c : it->columns)
            left.removeAll(c);
    }
    return left.isEmpty();
}

QStringList OwnWrites::tablesOf(const QString &statement)
{
    // The captured name must start with a letter or underscore; repeats are dropped, and names
    // come back in their order of first appearance.
    static const QRegularExpression named(QStringLiteral(R"(\b(?:from|join|update|into)\s+([A-Za-z_][\w."]*))"),
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList tables;
    for (auto it = named.globalMatch(statement); it.hasNext();) {
        const QString t = tableName(it.next().captured(1));
        if (!tables.contains(t))
            tables << t;
    }
    return tables;
}

OwnWrites::Listener::Listener(std::function<void(const Write &)> seen)
    : m_seen(std::move(seen))
{
    Journal &j = journal();
    const QMutexLocker lock(&j.mutex);
    // Registered under the mutex, so a note running on another thread sees either the whole
    // listener or none of it.
    j.listeners << this;
}

OwnWrites::Listener::~Listener()
{
    Journal &j = journal();
    const QMutexLocker lock(&j.mutex);
    // Waits for any note in progress, so the callback is not called after the destructor returns.
    j.listeners.removeAll(this);
}

} // namespace vetra::db
