// The main connection every subsystem reaches: found under its alias only, and a clear failure
// while it is not set up.

#include "support/TestDatabase.h"

#include "platform/db/DbError.h"
#include "platform/db/MainConnection.h"

#include <gtest/gtest.h>

using vetra::test::TestDatabase;

namespace {

TEST(MainConnection, IsTheDatabaseRegisteredUnderVetraZpdr)
{
    {
        // Another alias is not the main connection.
        const auto other = TestDatabase::sqlite(QStringLiteral("OutraConexao"));
        EXPECT_EQ(vetra::db::findMainConnection(), nullptr);
        EXPECT_THROW(vetra::db::mainConnection(), vetra::db::DbError);
    }
    const auto main = TestDatabase::sqlite();
    EXPECT_EQ(vetra::db::findMainConnection(), &main->db());
    EXPECT_EQ(&vetra::db::mainConnection(), &main->db());
    EXPECT_EQ(vetra::db::mainAlias(), QStringLiteral("Vetra_ZPDR"));
}

TEST(MainConnection, IsGoneWithItsDatabase)
{
    TestDatabase::sqlite().reset();
    EXPECT_EQ(vetra::db::findMainConnection(), nullptr);
    try {
        vetra::db::mainConnection();
        FAIL() << "no error without a main connection";
    } catch (const vetra::db::DbError &e) {
        EXPECT_EQ(e.alias(), QStringLiteral("Vetra_ZPDR"));
        EXPECT_TRUE(e.nativeCode().isEmpty());
        EXPECT_FALSE(e.isKeyViolation());
    }
}

} // namespace
