#pragma once
// A window that holds rows as it read them (a register's list, the record a key showed) and opens
// another window through the screen registry: once that window closes, the holder reads again what
// it wrote there (vetra::db::OwnWrites, the serials before and after), so a header stamped by its
// items, or a row changed by a sub-screen, is never taken for another user's change. What the
// user is typing stays. Only what that window wrote counts: a change made elsewhere meanwhile is
// another user's, and the next save refuses it.

#include <QtGlobal>

namespace vetra::framework {

class RowHolder
{
public:
    virtual ~RowHolder() = default;
    // Reads again what the program wrote after serial from, up to serial to, where the holder
    // holds it; does nothing otherwise.
    virtual void readAgainOwnWrites(quint64 from, quint64 to) = 0;
};

} // namespace vetra::framework
