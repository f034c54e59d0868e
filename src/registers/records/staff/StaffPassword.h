#pragma once
// The staff password as the register stores it and the login checks it: only ever a salted hash
// of the normalised text, never the text itself.

#include <QString>

namespace vetra::registers {

class StaffPassword
{
public:
    // Trimmed, with the letters a to z upper-cased one by one (the login's rule: accented
    // letters stay as typed, so they must match exactly).
    static QString normalize(const QString &typed);
    // The hash to store in zk740006.cdsensan.
    static QString hash(const QString &typed);
    // False also for an empty stored value.
    static bool verify(const QString &stored, const QString &typed);
};

} // namespace vetra::registers
