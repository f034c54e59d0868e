#pragma once

#include <QString>

namespace vetra::db {

// Salted password hashes (libsodium crypto_pwhash_str, Argon2id). The caller normalises the
// password first (trimmed, upper-cased, as the login does); this class never sees plain text stored.
class PasswordHash
{
public:
    // A self-describing hash string ("$argon2id$..."), different on every call.
    static QString hash(const QString &normalizedPassword);
    // False also for an empty or malformed stored hash.
    static bool verify(const QString &storedHash, const QString &normalizedPassword);

    // Whether hashes made from now on use libsodium's minimum work factor instead of the
    // interactive one. Only for test programs, which hash hundreds of passwords; a stored hash
    // names its own parameters, so verify() reads either kind.
    static void setMinimalWorkFactor(bool minimal);
};

} // namespace vetra::db
