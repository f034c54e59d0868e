#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace vetra::db {

// What this program itself wrote, statement by statement: every insert, update and delete that a
// connection ran (Database notes it), with its connection's alias, its table and the columns it
// set, numbered in order (serial()). A window that holds a row as it was read (AsRead, a query's
// version columns) and opened another window asks here, once that window closed, whether the
// program wrote that row's table meanwhile (between the two serials), and reads the row again; a
// change is taken as its own only where every column that differs is one the program wrote there
// then (a row inserted or deleted counts for every column). Anything else stays another user's
// change, refused as such by the next save.
//
// Kept per process (any thread), for the last few thousand statements; a span older than that is answered as
// written (read again) and not covered (a change is another user's). Aliases and tables are
// compared without regard to case.
class OwnWrites
{
public:
    struct Write
    {
        quint64 serial = 0;
        QString alias;
        QString table;
        // The columns an update set; empty for an insert or a delete (the whole row).
        QStringList columns;
        bool deletes = false;
    };

    // The serial of the last write noted (0 before any): a reader keeps it with what it read.
    static quint64 serial();
    // Notes statement when it writes (insert, update, delete); run by Database after it succeeded.
    static void note(const QString &alias, const QString &statement);

    // Whether the program wrote one of tables on alias after serial from, up to serial to.
    static bool wrote(quint64 from, quint64 to, const QString &alias, const QStringList &tables);
    // Whether the program deleted rows of one of tables on alias after serial from, up to serial
    // to: a row gone since then went by its own hand.
    static bool deleted(quint64 from, quint64 to, const QString &alias, const QStringList &tables);
    // Whether every column of changed was written by the program to one of tables on alias after
    // serial from, up to serial to.
    static bool covers(quint64 from, quint64 to, const QString &alias, const QStringList &tables,
                       const QStringList &changed);

    // Writes refused because another user had changed or deleted the row (DbError::rowChanged),
    // counted: a screen that compares the count before and after its save knows the user was told
    // to refresh.
    static quint64 refusals();
    static void noteRefusal();

    // The tables a statement reads or writes: the names after FROM, JOIN, UPDATE and INTO.
    static QStringList tablesOf(const QString &statement);
    // What a writing statement writes; a Write with no table for any other statement.
    static Write parse(const QString &statement);

    // For tests: sees every write noted while it lives.
    class Listener
    {
    public:
        explicit Listener(std::function<void(const Write &)> seen);
        ~Listener();
        Listener(const Listener &) = delete;
        Listener &operator=(const Listener &) = delete;

    private:
        friend class OwnWrites;
        std::function<void(const Write &)> m_seen;
    };
};

} // namespace vetra::db
