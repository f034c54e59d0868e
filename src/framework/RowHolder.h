#pragma once
// A window that holds rows as it read them (a register's list, the record a key showed) and opens
// another window through the screen registry: once that window closes, the holder reads again what
// it wrote there (vetra::db::OwnWrites, the serials before and after), so a header stamped by its
// items, or a row changed by a sub-screen, is never taken for another user's change. What the
// user is typing stays. Only what that window wrote counts: a change made elsewhere meanwhile is
// another user's, and the next save refuses it.
//
// The one rule of every holder: the rows it shows are read again by their keys, never by the
// statement that listed them (a list opened empty or filtered holds no row added since), and the
// row in front of the user stays in front, as now stored. A row being changed is judged by
// sinceRead(): it takes what the program wrote only when every column that differs is one the
// program wrote there; a row the program deleted is told as when the user asks for it.

#include "platform/db/AsRead.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

namespace vetra::framework {

class RowHolder
{
public:
    virtual ~RowHolder() = default;
    // Reads again what the program wrote after serial from, up to serial to, where the holder
    // holds it; does nothing otherwise.
    virtual void readAgainOwnWrites(quint64 from, quint64 to) = 0;

    // What became of a row held as read (its columns and values then), once read again by its key
    // (fresh, none when it is gone), given what the program wrote to tables on alias after serial
    // from, up to serial to.
    enum class SinceRead {
        Unchanged,
        WrittenHere,      // every column that differs is one the program wrote there: take it
        ChangedElsewhere, // another user's change: left for the save to refuse
        DeletedHere,      // the program deleted it
        DeletedElsewhere, // another user's delete: left for the save to refuse
    };
    static SinceRead sinceRead(const vetra::db::AsRead &held, const std::optional<vetra::db::AsRead> &fresh,
                               quint64 from, quint64 to, const QString &alias, const QStringList &tables);
};

} // namespace vetra::framework
