/*
 * Wraps libsodium's Argon2id string hashing. hash encodes the UTF-8 password with the interactive
 * or the minimum limits, chosen by a process-wide flag; verify checks a password against a stored
 * string. Both initialise libsodium first, once per process.
 */
#include "platform/db/PasswordHash.h"

#include <sodium.h>
#include <stdexcept>

namespace vetra::db {

namespace {

void initSodium()
{
    // A function-local static, so sodium_init runs once even with several threads; a failure is
    // kept and every later call throws.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium não pôde ser iniciada");
}

// Read on each hash() call; verify() ignores it, since the stored string names its own limits.
bool g_minimal = false;

} // namespace

void PasswordHash::setMinimalWorkFactor(bool minimal)
{
    g_minimal = minimal;
}

QString PasswordHash::hash(const QString &normalizedPassword)
{
    initSodium();
    const QByteArray pw = normalizedPassword.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, pw.constData(), quint64(pw.size()), 
                              g_minimal ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              g_minimal ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE,
                              crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        throw std::runtime_error("memória insuficiente para calcular a senha");
    return QString::fromLatin1(out);
}

bool PasswordHash::verify(const QString &storedHash, const QString &normalizedPassword)
{
    initSodium();
    const QByteArray stored = storedHash.toLatin1();
    // A string that cannot fit in crypto_pwhash_STRBYTES with its terminating zero is refused
    // before libsodium reads it.
    if (stored.isEmpty() || stored.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray pw = normalizedPassword.toUtf8();
    return crypto_pwhash_str_verify(stored.constData(), pw.constData(), quint64(pw.size())) == 0;
}

} // namespace vetra::db
