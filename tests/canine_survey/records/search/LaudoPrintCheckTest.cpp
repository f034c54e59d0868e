// Which searches may print their laboratory reports: the district limit, the two days after a
// release, results and releases, in the order the checks run.

#include "canine_survey/records/search/LaudoPrintCheck.h"

#include <gtest/gtest.h>

using vetra::canine_survey::LaudoCandidate;
using vetra::canine_survey::LaudoPrintCheck;

namespace {

// A fixed "now" of 20/05/2026 10:00 makes the waiting rule reproducible: a release on day D may
// print from D + 2, so 18/05 passes, 19/05 gives 21/05 and 20/05 gives 22/05.
const QDateTime now(QDate(2026, 5, 20), QTime(10, 0));

LaudoCandidate released(const QString &code, const QDateTime &when, const QString &result = QStringLiteral("PO"))
{
    // An empty result makes the fourth field false, which is how noResult is built; every
    // candidate made here carries "OK" and a release time.
    return {12, 1000, code, !result.isEmpty(), QStringLiteral("OK"), when};
}

TEST(LaudoPrintCheck, RefusesInTheOrderOfItsChecks)
{
    const QString district = QStringLiteral("1000");
    const QString central = QStringLiteral("0");
    const LaudoCandidate old = released(QStringLiteral("1A0000001"), QDateTime(QDate(2026, 5, 1), QTime(8, 0)));
    const LaudoCandidate twoDaysAgo = released(QStringLiteral("1A0000002"), QDateTime(QDate(2026, 5, 18), QTime(9, 0)));
    const LaudoCandidate today = released(QStringLiteral("1A0000003"), QDateTime(QDate(2026, 5, 20), QTime(8, 0)));
    LaudoCandidate noResult = released(QStringLiteral("1A0000004"), QDateTime(QDate(2026, 5, 1), QTime(8, 0)), QString());
    // Unlike released(), this row has an empty fifth field and no release time, which the check
    // treats as not confirmed by the laboratory.
    LaudoCandidate notReleased = {12, 1000, QStringLiteral("1A0000005"), true, QString(), QDateTime()};
    // Day D = 18/05, two days before now, later in its day than now's hour; and D + 1 at its first second.
    const LaudoCandidate lateOnDayD = released(QStringLiteral("1A0000006"), QDateTime(QDate(2026, 5, 18), QTime(23, 59, 59)));
    const LaudoCandidate dayAfter = released(QStringLiteral("1A0000007"), QDateTime(QDate(2026, 5, 19), QTime(0, 0)));
    // 56 rows pass for a district user and 57 are refused, while the central user "0" prints 57.
    const QList<LaudoCandidate> fiftySix(56, old);
    const QList<LaudoCandidate> fiftySeven(57, old);

    struct Case
    {
        const char *name;
        QList<LaudoCandidate> rows;
        QString user;
        // std::nullopt means printing is allowed; otherwise this holds the exact refusal text.
        std::optional<QString> refusal;
    };
    // The "released today, district" and "no result" cases hold the same rows in different orders
    // and get different refusals, so the first row that fails decides. The central user skips the
    // limit and the wait, but not the laboratory's confirmation.
    const Case cases[] = {
        {"nothing found", {}, district, LaudoPrintCheck::noRows},
        {"central, nothing found", {}, central, LaudoPrintCheck::noRows},
        {"56 for a district", fiftySix, district, std::nullopt},
        {"57 for a district", fiftySeven, district, LaudoPrintCheck::overLimit},
        {"57 for the central level", fiftySeven, central, std::nullopt},
        {"released two days ago", {old, twoDaysAgo}, district, std::nullopt},
        {"released two days ago, after the hour of now", {old, lateOnDayD}, district, std::nullopt},
        {"released yesterday at midnight",
         {old, dayAfter},
         district,
         QStringLiteral("O laudo referente a amostra 1A0000007, só poderá ser impresso apartir do dia 21/05/2026.\r"
                        "Operação cancelada!")},
        {"released today, district",
         {old, today, noResult},
         district,
         QStringLiteral("O laudo referente a amostra 1A0000003, só poderá ser impresso apartir do dia 22/05/2026.\r"
                        "Operação cancelada!")},
        {"released today, central", {old, today}, central, std::nullopt},
        {"no result", {old, noResult, today}, district, LaudoPrintCheck::withoutResult},
        {"not released",
         {old, notReleased},
         central,
         QStringLiteral("Amostra 1A0000005 sem confirmação do laboratório.\rO laudo não pode ser impresso!")},
    };
    for (const Case &c : cases) {
        // A failing expectation names its case, since every case runs through the same assertion.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LaudoPrintCheck::refusal(c.rows, c.user, now), c.refusal);
    }
}

TEST(LaudoPrintCheck, AsksTheAuditQuestionNamingTheUser)
{
    // The user's name appears in double quotes, and "\r" separates the question from the prompt to
    // continue.
    EXPECT_EQ(LaudoPrintCheck::auditQuestion(QStringLiteral("MARIA")),
              QStringLiteral("A impressão de laudo é uma operação sujeito a auditória. O sistema registrará informações "
                             "do usuário \"MARIA\".\rDeseja continuar?"));
}

} // namespace
