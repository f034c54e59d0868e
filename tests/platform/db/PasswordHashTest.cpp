/*
 * Checks the password hashing helper. hash() gives an argon2id string that does not contain the
 * password, and verify() accepts only the exact password against a well-formed stored value. Each
 * hash is salted, so equal passwords give different strings. The work factor can be switched
 * between a minimal one and the interactive one.
 */
#include "platform/db/PasswordHash.h"

#include <gtest/gtest.h>

using vetra::db::PasswordHash;

TEST(DbPasswordHash, VerifiesTheSamePasswordAndRejectsOthers)
{
    const QString stored = PasswordHash::hash(QStringLiteral("SENHA ÇÃO 1"));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_FALSE(stored.contains(QStringLiteral("SENHA")));
    EXPECT_TRUE(PasswordHash::verify(stored, QStringLiteral("SENHA ÇÃO 1")));
    // Only the case differs here, so verify must treat the password as case-sensitive.
    EXPECT_FALSE(PasswordHash::verify(stored, QStringLiteral("senha ção 1")));
    EXPECT_FALSE(PasswordHash::verify(stored, QStringLiteral("SENHA ÇÃO 2")));
    EXPECT_FALSE(PasswordHash::verify(stored, QString()));
}

TEST(DbPasswordHash, SaltsEachHashAndRejectsMalformedStoredValues)
{
    const QString a = PasswordHash::hash(QStringLiteral("ABC"));
    const QString b = PasswordHash::hash(QStringLiteral("ABC"));
    EXPECT_NE(a, b);
    EXPECT_TRUE(PasswordHash::verify(b, QStringLiteral("ABC")));
    EXPECT_FALSE(PasswordHash::verify(QString(), QStringLiteral("ABC")));
    EXPECT_FALSE(PasswordHash::verify(QStringLiteral("ABC"), QStringLiteral("ABC")));
    // Cutting the last four characters damages the encoded value, so verify must refuse it rather
    // than match.
    EXPECT_FALSE(PasswordHash::verify(a.left(a.size() - 4), QStringLiteral("ABC")));
}

TEST(DbPasswordHash, TheProgramHashesWithTheInteractiveWorkFactor)
{
    // The minimal factor is turned off only around this one hash and back on right after, so quick
    // below is hashed minimally again.
    PasswordHash::setMinimalWorkFactor(false);
    const QString stored = PasswordHash::hash(QStringLiteral("ABC"));
    PasswordHash::setMinimalWorkFactor(true);
    // libsodium's interactive limits: 64 MiB and two passes.
    EXPECT_TRUE(stored.contains(QStringLiteral("$m=65536,t=2,")));
    EXPECT_TRUE(PasswordHash::verify(stored, QStringLiteral("ABC")));
    const QString quick = PasswordHash::hash(QStringLiteral("ABC"));
    EXPECT_FALSE(quick.contains(QStringLiteral("$m=65536,")));
    EXPECT_TRUE(PasswordHash::verify(quick, QStringLiteral("ABC")));
}
