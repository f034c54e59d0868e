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
};

} // namespace vetra::db
