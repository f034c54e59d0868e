#pragma once
// A window that holds rows as it read them (a register's list, the record a key showed) and reads
// them again when the program itself wrote there since (vetra::db::OwnWrites): before the user's
// next action on them, and as soon as a window it opened through the screen registry closes, so a
// header stamped by its items, or a row changed by a sub-screen, is never taken for another
// user's change. What the user is typing stays.

namespace vetra::framework {

class RowHolder
{
public:
    virtual ~RowHolder() = default;
    // Reads again what the program wrote since it was read; does nothing otherwise.
    virtual void readAgainOwnWrites() = 0;
};

} // namespace vetra::framework
