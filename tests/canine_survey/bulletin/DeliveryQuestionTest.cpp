// The question both bulletin screens ask when a stored bulletin's delivery date is typed anew:
// every verdict, with what the user is shown and asked, and the stored date handed back.

#include "support/CanineFixture.h"

#include "canine_survey/bulletin/DeliveryQuestion.h"
#include "canine_survey/records/bulletin/DeliveryChange.h"
#include "framework/Session.h"

#include <optional>

using vetra::canine_survey::BulletinKey;
using vetra::canine_survey::DeliveryChange;
using vetra::canine_survey::DeliveryQuestion;
using Answer = DeliveryQuestion::Answer;

namespace {

class DeliveryQuestionDb : public vetra::test::CanineDbTest
{
};

TEST_P(DeliveryQuestionDb, EachVerdictIsShownAskedAndAnswered)
{
    // Key of the bulletin each case stores; the not-stored test uses number 99 instead.
    const BulletinKey key{3, 2000, 25};
    const QDate stored(2024, 5, 6);
    const QDate typed(2024, 5, 9);
    // Each row sets the stored protocol and lab code, whether a releaser is logged in, the typed
    // date and whether the question may be asked, then gives the verdict and messages expected.
    const struct
    {
        const char *name;
        QVariant numproto, codlab;
        bool releaser;
        QDate typed;
        bool mayAsk;
        std::optional<QMessageBox::StandardButton> reply; // the user's answer to the question
        Answer expected;
        QStringList shown;
    } cases[] = {
        {"same date", 7, {}, false, stored, true, {}, Answer::Unchanged, {}},
        {"lab code", 7, QStringLiteral("L1"), false, typed, true, {}, Answer::Blocked, {DeliveryChange::labCodeBlocks()}},
        {"lab code, releaser", 7, QStringLiteral("L1"), true, typed, true, {}, Answer::Go, {}},
        {"protocol, yes", 7, {}, false, typed, true, QMessageBox::Yes, Answer::Detach, {DeliveryChange::detachQuestion()}},
        {"protocol, no", 7, {}, false, typed, true, QMessageBox::No, Answer::Refused, {DeliveryChange::detachQuestion()}},
        {"protocol, agreed before", 7, {}, false, typed, false, {}, Answer::Go, {}},
        {"no protocol", {}, {}, false, typed, true, {}, Answer::Go, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied first so each case sees only the bulletin it adds.
        execSql(db(), QStringLiteral("delete from zk740041"));
        addBulletin(key, c.numproto, {}, c.codlab);
        // Every case stores the same delivery date at midnight, so only "same date" types it back
        // unchanged.
        execSql(db(), QStringLiteral("update zk740041 set dtentrega = :d"), {{QStringLiteral("d"), QDateTime(stored, QTime(0, 0))}});
        // Set or cleared on each pass so a releaser from one case never carries into the next.
        vetra::framework::session().vNomeLiberador = c.releaser ? QStringLiteral("CHEFE") : QString();
        // Cleared so the shown texts hold only this case's messages.
        recorder->clear();
        // A reply is queued only for the cases where the detach question is expected.
        if (c.reply)
            recorder->answer(*c.reply);
        const DeliveryQuestion asked = vetra::canine_survey::askDeliveryChange(db(), key, c.typed, c.mayAsk, nullptr);
        EXPECT_EQ(asked.answer, c.expected);
        // The stored date comes back with every verdict, Blocked and Refused included.
        EXPECT_EQ(asked.stored.toDateTime().date(), stored);
        EXPECT_EQ(recorder->texts(), c.shown);
    }
}

TEST_P(DeliveryQuestionDb, ABulletinNotStoredAsksNothing)
{
    const DeliveryQuestion asked =
        vetra::canine_survey::askDeliveryChange(db(), {3, 2000, 99}, QDate(2024, 5, 9), true, nullptr);
    EXPECT_EQ(asked.answer, Answer::Go);
    // With no row stored, the stored date is null and the verdict is Go.
    EXPECT_TRUE(asked.stored.isNull());
    EXPECT_TRUE(recorder->texts().isEmpty());
}

// Each test runs once for every engine that allEngines yields.
INSTANTIATE_TEST_SUITE_P(Engines, DeliveryQuestionDb, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
