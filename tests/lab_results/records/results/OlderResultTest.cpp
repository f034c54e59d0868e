// The older ELISA/RIFI result entry as rules: the result keys, the ELISA x RIFI table, the quality
// letters, the save checks and the two-day edit window as tables; reading, the batch and staff
// look-ups and the save on both engines.

#include "lab_results/OlderLabFixture.h"

#include "lab_intake/records/LaboratoryAccess.h"
#include "lab_results/records/results/OlderResult.h"
#include "lab_results/records/results/ResultEntry.h"
#include "platform/db/DbError.h"

using vetra::lab_results::OlderCheck;
using vetra::lab_results::OlderField;
using vetra::lab_results::OlderGeneral;
using vetra::lab_results::OlderQuality;
using vetra::lab_results::OlderResultSave;
using vetra::lab_results::ResultEntryRefused;
using vetra::test::execSql;
namespace olderResultMessage = vetra::lab_results::olderResultMessage;

namespace {

// Checks the older ELISA/RIFI result entry in two layers. First come the pure rules, with no
// database: key letters, the ELISA × RIFI table for the general result, quality letters, the
// ordered save checks, the two-day edit window, the next sample code, typed dates and confirming
// names. Then, once per engine on the OlderLabDbTest fixture, it covers reading a sample with its
// bulletin, batch and administrator look-ups, the edit refusal on the server's clock, the columns
// a save writes, and saves that must write nothing. validSave() is the baseline that passes every
// check; each case alters one part of it. The last test uses a second connection to show that a
// save made after another workstation's change is refused.
TEST(OlderResultKeys, MapEachLetterEitherCase)
{
    // Only N, R, I, T and A have codes, and case does not matter. "E", "x", a digit and a blank
    // all give an empty string.
    const QList<std::pair<QChar, QString>> cases{
        {QLatin1Char('N'), QStringLiteral("NR")}, {QLatin1Char('n'), QStringLiteral("NR")},
        {QLatin1Char('R'), QStringLiteral("RE")}, {QLatin1Char('r'), QStringLiteral("RE")},
        {QLatin1Char('I'), QStringLiteral("IN")}, {QLatin1Char('i'), QStringLiteral("IN")},
        {QLatin1Char('T'), QStringLiteral("TR")}, {QLatin1Char('t'), QStringLiteral("TR")},
        {QLatin1Char('A'), QStringLiteral("AI")}, {QLatin1Char('a'), QStringLiteral("AI")},
        {QLatin1Char('E'), QString()},            {QLatin1Char('x'), QString()},
        {QLatin1Char('1'), QString()},            {QLatin1Char(' '), QString()},
    };
    for (const auto &[key, expected] : cases)
        EXPECT_EQ(vetra::lab_results::olderExamResultForKey(key), expected) << QString(key).toStdString();
}

TEST(OlderResultTable, GeneralResultOfEveryPair)
{
    using Outcome = OlderGeneral::Outcome;
    // These sentinels are not result codes, so they cannot be mistaken for an expected general
    // result.
    const QString refused = QStringLiteral("refused");
    const QString unchanged = QStringLiteral("unchanged");
    // Rows ELISA, columns RIFI: "RE", "NR", "IN", "TR", "AI", "".
    const QStringList codes{QStringLiteral("RE"), QStringLiteral("NR"), QStringLiteral("IN"), QStringLiteral("TR"),
                            QStringLiteral("AI"), QString()};
    // Row e is the ELISA code and column r is the RIFI code. For example, ELISA "RE" with RIFI
    // "NR" gives "MO". An "AI" on either side always gives "AI". An empty code on only one side
    // (with no "AI") is refused, and both empty leave the general result Unchanged.
    const QList<QStringList> expected{
        {QStringLiteral("RE"), QStringLiteral("MO"), QStringLiteral("IN"), refused, QStringLiteral("AI"), refused},
        {QStringLiteral("RE"), QStringLiteral("NR"), QStringLiteral("IN"), QStringLiteral("NR"), QStringLiteral("AI"), refused},
        {QStringLiteral("RE"), QStringLiteral("NR"), QStringLiteral("IN"), refused, QStringLiteral("AI"), refused},
        {QStringLiteral("RE"), QStringLiteral("NR"), QStringLiteral("IN"), QStringLiteral("TR"), QStringLiteral("AI"), refused},
        {QStringLiteral("AI"), QStringLiteral("AI"), QStringLiteral("AI"), QStringLiteral("AI"), QStringLiteral("AI"),
         QStringLiteral("AI")},
        {refused, refused, refused, refused, QStringLiteral("AI"), unchanged},
    };
    for (int e = 0; e < codes.size(); ++e) {
        for (int r = 0; r < codes.size(); ++r) {
            const OlderGeneral g = vetra::lab_results::olderGeneralResult(codes.at(e), codes.at(r));
            const QString want = expected.at(e).at(r);
            SCOPED_TRACE((codes.at(e) + QLatin1Char('x') + codes.at(r)).toStdString());
            if (want == refused) {
                // A refused pair must also carry an empty result, so a caller cannot write a stale
                // code by mistake.
                EXPECT_EQ(g.outcome, Outcome::Refused);
                EXPECT_TRUE(g.result.isEmpty());
            } else if (want == unchanged) {
                // Unchanged makes no claim on result; only the outcome is checked.
                EXPECT_EQ(g.outcome, Outcome::Unchanged);
            } else {
                EXPECT_EQ(g.outcome, Outcome::Set);
                EXPECT_EQ(g.result, want);
            }
        }
    }
    // Blanks around the codes do not matter.
    EXPECT_EQ(vetra::lab_results::olderGeneralResult(QStringLiteral("RE "), QStringLiteral(" NR")).result,
              QStringLiteral("MO"));
}

TEST(OlderResultQuality, LettersBothWays)
{
    // The four flags print as H, M, C and N, in that fixed order. {true, false, true, false}
    // therefore gives "HC", as the save test below expects.
    EXPECT_EQ((OlderQuality{true, true, true, false}).letters(), QStringLiteral("HMC"));
    EXPECT_EQ((OlderQuality{false, true, false, false}).letters(), QStringLiteral("M"));
    EXPECT_EQ((OlderQuality{false, false, false, true}).letters(), QStringLiteral("N"));
    EXPECT_EQ(OlderQuality{}.letters(), QString());
    EXPECT_FALSE(OlderQuality{}.any());

    // fromLetters accepts only H, M and C in that order, or N on its own; empty parses to empty.
    // "CH" is out of order, "HN" mixes N with others, and "X" is unknown, so all three give
    // nullopt.
    const QList<std::pair<QString, std::optional<QString>>> cases{
        {QString(), QString()},
        {QStringLiteral("H"), QStringLiteral("H")},
        {QStringLiteral("MC"), QStringLiteral("MC")},
        {QStringLiteral("HMC"), QStringLiteral("HMC")},
        {QStringLiteral("N"), QStringLiteral("N")},
        {QStringLiteral("CH"), std::nullopt},
        {QStringLiteral("HN"), std::nullopt},
        {QStringLiteral("X"), std::nullopt},
    };
    for (const auto &[stored, letters] : cases) {
        const auto q = OlderQuality::fromLetters(stored);
        // ASSERT stops the case before *letters would be read from an empty optional.
        ASSERT_EQ(q.has_value(), letters.has_value()) << stored.toStdString();
        if (q) {
            EXPECT_EQ(q->letters(), *letters);
        }
    }
}

// Baseline that passes every check. ELISA "RE" with RIFI "NR" gives "MO" in the table above, and
// "02/04/26" parses to 2 April 2026. Inquiry 12, code "3B101" and lab code "3JA5" match the
// fixture's seeded sample.
OlderResultSave validSave()
{
    OlderResultSave s;
    s.numinca = 12;
    s.codamostra = QStringLiteral("3B101");
    s.codlab = QStringLiteral("3JA5");
    s.withMaterial = true;
    s.resultamostra = QStringLiteral("MO");
    s.resultelisa = QStringLiteral("RE");
    s.resultrifi = QStringLiteral("NR");
    s.dateText = QStringLiteral("02/04/26");
    s.quality.ndn = true;
    return s;
}

TEST(OlderResultChecks, FirstFailingCheckInOrder)
{
    namespace m = olderResultMessage;
    struct Case
    {
        const char *name;
        std::function<void(OlderResultSave &)> change;
        OlderField field;
        QString message;
    };
    // Checks stop at the first failure, in this order: code, laboratory code, general result,
    // ELISA, RIFI, date. "no code" also clears codlab but still reports Code. "no laboratory code"
    // also sets an invalid general result but reports LabCode. The returned and without-material
    // cases skip the general check, but a reset withMaterial still applies it.
    const QList<Case> cases{
        {"valid", [](OlderResultSave &) {}, OlderField::None, {}},
        {"no code", [](OlderResultSave &s) { s.codamostra = QStringLiteral(" "); s.codlab.clear(); }, OlderField::Code,
         m::codeRequired},
        {"no laboratory code", [](OlderResultSave &s) { s.codlab.clear(); s.resultamostra = QStringLiteral("PO"); },
         OlderField::LabCode, m::noLabCode},
        {"general outside the list", [](OlderResultSave &s) { s.resultamostra = QStringLiteral("PO"); }, OlderField::General,
         m::invalidGeneral},
        {"general outside the list, returned", [](OlderResultSave &s) { s.resultamostra = QStringLiteral("PO"); s.returned = true; },
         OlderField::None, {}},
        {"general outside the list, without material",
         [](OlderResultSave &s) { s.resultamostra = QStringLiteral("PO"); s.withMaterial = false; }, OlderField::None, {}},
        {"general empty, neither material chosen", [](OlderResultSave &s) { s.resultamostra.clear(); s.withMaterial.reset(); },
         OlderField::General, m::invalidGeneral},
        {"ELISA AI is no exam result", [](OlderResultSave &s) { s.resultelisa = QStringLiteral("AI"); }, OlderField::Elisa,
         m::invalidElisa},
        {"general AI skips both exams",
         [](OlderResultSave &s) {
             // A general result of "AI" makes ELISA "AI" and an empty RIFI acceptable, so both
             // exam checks are skipped.
             s.resultamostra = QStringLiteral("AI");
             s.resultelisa = QStringLiteral("AI");
             s.resultrifi.clear();
         },
         OlderField::None, {}},
        {"RIFI empty", [](OlderResultSave &s) { s.resultrifi.clear(); }, OlderField::Rifi, m::invalidRifi},
        {"RIFI empty, returned", [](OlderResultSave &s) { s.resultrifi.clear(); s.returned = true; }, OlderField::None, {}},
        {"date still the empty mask", [](OlderResultSave &s) { s.dateText = QStringLiteral("  /  /  "); }, OlderField::Date,
         m::invalidDate},
        {"date not a date", [](OlderResultSave &s) { s.dateText = QStringLiteral("31/02/26"); }, OlderField::Date,
         m::invalidDate},
    };
    for (const Case &c : cases) {
        OlderResultSave s = validSave();
        // Each case starts from a fresh baseline, so changes never leak from one case into the
        // next.
        c.change(s);
        const OlderCheck check = vetra::lab_results::olderSaveCheck(s);
        EXPECT_EQ(check.field, c.field) << c.name;
        EXPECT_EQ(check.message, c.message) << c.name;
    }
}

TEST(OlderResultWindow, ConfirmedOnDayDMayChangeUntilTheEndOfDPlusOne)
{
    // Confirmed at 23:59 on the 10th: the window stays open until 23:59:59 on the 11th and is
    // closed from midnight on the 12th. The time of confirmation does not shorten the second day.
    const QDateTime confirmed(QDate(2026, 4, 10), QTime(23, 59));
    struct Case
    {
        QDateTime now;
        bool open;
    };
    const QList<Case> cases{
        {QDateTime(QDate(2026, 4, 10), QTime(23, 59, 30)), true},
        {QDateTime(QDate(2026, 4, 11), QTime(0, 0)), true},
        {QDateTime(QDate(2026, 4, 11), QTime(23, 59, 59)), true},
        {QDateTime(QDate(2026, 4, 12), QTime(0, 0)), false},
        {QDateTime(QDate(2026, 5, 1), QTime(9, 0)), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vetra::lab_results::olderEditWindowOpen(confirmed, c.now), c.open) << c.now.toString().toStdString();
    // The last edit day is the confirmation date plus one, here 11/04/2026.
    EXPECT_EQ(vetra::lab_results::olderLastEditDay(confirmed), QDate(2026, 4, 11));
    // The message writes the date as dd/MM/yyyy and breaks the line with "\r".
    EXPECT_EQ(olderResultMessage::editWindowClosed(QDate(2026, 4, 11)),
              QStringLiteral("O último dia para alteração desta amostra foi 11/04/2026.\rOperação cancelada!"));
}

TEST(OlderResultWalk, NextCodeOfTheBulletinAndTypedDates)
{
    // Only the letter after the leading digit moves on one place and is made upper case: "3o1234"
    // becomes "3P1234". The digits after it are kept as they are.
    EXPECT_EQ(vetra::lab_results::olderNextSampleCode(QStringLiteral("3A101")), QStringLiteral("3B101"));
    EXPECT_EQ(vetra::lab_results::olderNextSampleCode(QStringLiteral("3o1234")), QStringLiteral("3P1234"));
    EXPECT_EQ(vetra::lab_results::olderNextSampleCode(QStringLiteral("0N7")), QStringLiteral("0O7"));
    // Two-digit and four-digit years both parse to 2026. The untouched "  /  /  " mask gives an
    // invalid date.
    EXPECT_EQ(vetra::lab_results::olderResultDate(QStringLiteral("02/04/26")), QDate(2026, 4, 2));
    EXPECT_EQ(vetra::lab_results::olderResultDate(QStringLiteral("02/04/2026")), QDate(2026, 4, 2));
    EXPECT_FALSE(vetra::lab_results::olderResultDate(QStringLiteral("  /  /  ")).isValid());
}

TEST(OlderResultStaff, ConfirmingNamesHoldKolvaAfterTheFirstCharacterOfTheLastWord)
{
    // For a name with a blank, KOLVA must appear in the last word at position one or later: "MARIA
    // XKOLVA" confirms, "MARIA KOLVA" does not, and in "KOLVA MARIA" the last word lacks it. The
    // single-word names "ANAKOLVA" and "KOLVA" both confirm.
    const QList<std::pair<QString, bool>> cases{
        {QStringLiteral("MARIA XKOLVA"), true},  {QStringLiteral("MARIA LAB-KOLVA"), true},
        {QStringLiteral("MARIA KOLVA"), false},  {QStringLiteral("KOLVA MARIA"), false},
        {QStringLiteral("ANAKOLVA"), true},      {QStringLiteral("KOLVA"), true},
        {QStringLiteral("MARIA SILVA"), false},
    };
    for (const auto &[name, confirms] : cases)
        EXPECT_EQ(vetra::lab_results::olderNameConfirms(name), confirms) << name.toStdString();
}

class OlderResult : public vetra::test::OlderLabDbTest
{
protected:
    void SetUp() override
    {
        OlderLabDbTest::SetUp();
        // Seeds batch "L-77", valid until 31 January 2027, for the batch look-up and its caption.
        execSql(db(), QStringLiteral("insert into labLote (NumLote, DtValidade, Fabricante, NumLicenca) values "
                                     "('L-77', :v, 'BIO MANGUINHOS', 'LIC 9')"),
                {{QStringLiteral("v"), QDate(2027, 1, 31).startOfDay()}});
    }
    // Sets inquiry 12's confamostra to "OK" together with its confirmation time, which the
    // edit-window test then judges.
    void confirmAt(const QString &code, const QDateTime &when)
    {
        setSample(12, code, QStringLiteral("confamostra"), QStringLiteral("OK"));
        setSample(12, code, QStringLiteral("dtconfamostra"), when);
    }
};

TEST_P(OlderResult, ReadsTheSampleWithItsBulletin)
{
    setSample(12, QStringLiteral("3B101"), QStringLiteral("LabQualiAmostra"), QStringLiteral("HM"));
    setSample(12, QStringLiteral("3B101"), QStringLiteral("LabSemComAmostra"), QStringLiteral("1"));
    // The code is found despite the surrounding blanks and the lower-case letter. The fields read
    // come from both the sample row and its bulletin.
    const auto s = vetra::lab_results::readOlderSample(db(), 12, QStringLiteral(" 3b101 "));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->numdistrito, 3000);
    EXPECT_EQ(s->numboletim, 101);
    EXPECT_EQ(s->codlab, QStringLiteral("3JA5"));
    EXPECT_EQ(s->tipomat, QStringLiteral("1"));
    EXPECT_EQ(s->catboletim, QStringLiteral("AM"));
    EXPECT_EQ(s->resultamostra, QStringLiteral("MO"));
    EXPECT_EQ(s->nomecao, QStringLiteral("CÃO 3B101"));
    EXPECT_EQ(s->labQualiAmostra, QStringLiteral("HM"));
    EXPECT_EQ(s->dtcoleta.toDate(), QDate(2026, 3, 10));
    // The code of the other inquiry's sample is not this inquiry's.
    EXPECT_FALSE(vetra::lab_results::readOlderSample(db(), 12, QStringLiteral("3Z101")));
    EXPECT_FALSE(vetra::lab_results::readOlderSample(db(), 12, QString()));
    // Inquiry 13 has its own "3A101", and reading it by inquiry 13 returns that row.
    EXPECT_EQ(vetra::lab_results::readOlderSample(db(), 13, QStringLiteral("3A101"))->resultamostra, QStringLiteral("MO"));

    // Bulletin 101 of district 3000 in inquiry 12 has a laboratory code. Bulletin 103, and inquiry
    // 13's bulletin 102, do not.
    EXPECT_TRUE(vetra::lab_results::olderBulletinHasLabCode(db(), 12, 3000, 101));
    EXPECT_FALSE(vetra::lab_results::olderBulletinHasLabCode(db(), 12, 3000, 103));
    EXPECT_FALSE(vetra::lab_results::olderBulletinHasLabCode(db(), 13, 3000, 102));
}

TEST_P(OlderResult, BatchAndAdministratorLookUps)
{
    // Blanks around the batch number are ignored; an unknown number gives no batch.
    const auto batch = vetra::lab_results::findOlderBatch(db(), QStringLiteral(" L-77 "));
    ASSERT_TRUE(batch);
    // The caption joins the prefix, the validity date as dd/MM/yyyy, the maker and the licence,
    // with " / " separators padded by extra blanks.
    EXPECT_EQ(vetra::lab_results::olderBatchCaption(QStringLiteral("Lote ELISA"), *batch),
              QStringLiteral("Lote ELISA / Data de Validade: 31/01/2027  /   Fabricante: BIO MANGUINHOS  /   NºLicença: LIC 9"));
    EXPECT_FALSE(vetra::lab_results::findOlderBatch(db(), QStringLiteral("L-78")));

    // Only staff 55 is given the trailing fields, ending in "ADM"; staff 56 has just id, unit and
    // names.
    vetra::test::insertStaff(db(), {55, 10, QStringLiteral("ANA LABKOLVA"), QStringLiteral("ANA"), QStringLiteral("A"),
                                    QStringLiteral("0"), QStringLiteral("ADM")});
    vetra::test::insertStaff(db(), {56, 10, QStringLiteral("RUI"), QStringLiteral("RUI")});
    // The unit is passed as the zero-padded text "0010". Under "0020", for staff 56, or for an
    // empty id, no name is returned.
    EXPECT_EQ(vetra::lab_results::olderAdministratorName(db(), 55, QStringLiteral("0010")), QStringLiteral("ANA LABKOLVA"));
    EXPECT_FALSE(vetra::lab_results::olderAdministratorName(db(), 55, QStringLiteral("0020")));
    EXPECT_FALSE(vetra::lab_results::olderAdministratorName(db(), 56, QStringLiteral("0010")));
    EXPECT_FALSE(vetra::lab_results::olderAdministratorName(db(), QString(), QStringLiteral("0010")));
}

TEST_P(OlderResult, EditWindowIsJudgedOnTheServersClock)
{
    // Dates are built from the server's time, so the expected window does not depend on the test
    // machine's clock.
    const QDateTime now = db().serverNow();
    // The fixture's 3B101 starts confirmed with no date, and that gives no refusal.
    EXPECT_TRUE(vetra::lab_results::olderEditRefusal(db(), 12, QStringLiteral("3B101")).isEmpty())
        << "confirmed without a date";
    // Confirmed yesterday, so the last edit day is today and the window is still open.
    confirmAt(QStringLiteral("3B101"), QDateTime(now.date().addDays(-1), QTime(0, 0, 1)));
    EXPECT_TRUE(vetra::lab_results::olderEditRefusal(db(), 12, QStringLiteral("3B101")).isEmpty());
    // Confirmed two days ago at 23:59, so the last day was yesterday and the refusal names
    // yesterday's date.
    const QDateTime old(now.date().addDays(-2), QTime(23, 59));
    confirmAt(QStringLiteral("3B101"), old);
    EXPECT_EQ(vetra::lab_results::olderEditRefusal(db(), 12, QStringLiteral("3B101")),
              olderResultMessage::editWindowClosed(old.date().addDays(1)));
    // Not confirmed: no window.
    EXPECT_TRUE(vetra::lab_results::olderEditRefusal(db(), 12, QStringLiteral("3D101")).isEmpty());
    // An unknown code has nothing confirmed, so it gets no refusal either.
    EXPECT_TRUE(vetra::lab_results::olderEditRefusal(db(), 12, QStringLiteral("9Z999")).isEmpty());
}

TEST_P(OlderResult, SaveWritesTheResultColumnsOfTheSampleOnly)
{
    OlderResultSave s = validSave();
    s.codamostra = QStringLiteral("3D101");
    s.numLotElisa = QStringLiteral("L-77");
    s.numLotRifi = QStringLiteral("R-1");
    s.labVeldo = QStringLiteral("NR");
    // The dilution is stored exactly as typed, including the blank mask characters.
    s.labDiluicaoRifi = QStringLiteral(" :    ");
    // H and C set, with N clear, are stored as "HC".
    s.quality = OlderQuality{true, false, true, false};
    s.dtdigamostra = QDateTime(QDate(2026, 4, 1), QTime(8, 0));
    s.user = 77;
    s.confamostra = QStringLiteral("OK");
    s.respconfamostra = QStringLiteral("77");
    // Two seconds earlier than the server time, so the confirmation time written by the save must
    // fall after it.
    const QDateTime before = db().serverNow().addSecs(-2);
    // The return value is the confirmation time that was written; it is null when the save is not
    // confirmed (see the next test).
    const QVariant confirmedAt = vetra::lab_results::saveOlderResult(db(), s);

    const auto v = [this](const char *column) { return sampleValue(12, QStringLiteral("3D101"), QString::fromLatin1(column)); };
    EXPECT_EQ(v("NumLotELISA").toString(), QStringLiteral("L-77"));
    EXPECT_EQ(v("NumLotRIFI").toString(), QStringLiteral("R-1"));
    EXPECT_EQ(v("LabVELDO").toString(), QStringLiteral("NR"));
    EXPECT_EQ(v("LabDiluicaoRIFI").toString(), QStringLiteral(" :    "));
    // returned false is stored as "0", and withMaterial true as "1", matching labSemComAmostra.
    EXPECT_EQ(v("LabAmostraDevolvida").toString(), QStringLiteral("0"));
    EXPECT_EQ(v("LabSemComAmostra").toString(), QStringLiteral("1"));
    EXPECT_EQ(v("resultamostra").toString(), QStringLiteral("MO"));
    // The result date comes from dateText "02/04/26"; dtdigamostra keeps the value it was given.
    EXPECT_EQ(v("dtresultamostra").toDate(), QDate(2026, 4, 2));
    EXPECT_EQ(v("dtdigamostra").toDateTime(), QDateTime(QDate(2026, 4, 1), QTime(8, 0)));
    EXPECT_EQ(v("cddigkolva").toInt(), 77);
    EXPECT_EQ(v("resultelisa").toString(), QStringLiteral("RE"));
    EXPECT_EQ(v("resultrifi").toString(), QStringLiteral("NR"));
    EXPECT_EQ(v("Situacao").toString(), QStringLiteral("D"));
    EXPECT_EQ(v("LabQualiAmostra").toString(), QStringLiteral("HC"));
    EXPECT_EQ(v("confamostra").toString(), QStringLiteral("OK"));
    EXPECT_EQ(v("respconfamostra").toInt(), 77);
    EXPECT_GE(v("dtconfamostra").toDateTime(), before);
    EXPECT_EQ(v("dtconfamostra").toDateTime(), confirmedAt.toDateTime());
    // The other inquiry's and the other samples' rows keep theirs.
    EXPECT_EQ(sampleValue(12, QStringLiteral("3C101"), QStringLiteral("LabQualiAmostra")), QVariant());
    EXPECT_EQ(sampleValue(13, QStringLiteral("3A101"), QStringLiteral("Situacao")), QVariant());
}

TEST_P(OlderResult, SaveWithoutConfirmationClearsItAndMarksTheMaterial)
{
    // Confirms the sample first, so the clearing done by this save can be seen.
    confirmAt(QStringLiteral("3B101"), QDateTime(QDate(2026, 4, 1), QTime(9, 0)));
    OlderResultSave s = validSave();
    s.returned = true;
    s.withMaterial = false;
    s.resultamostra = QStringLiteral("TR");
    // A confirmation that is only blanks counts as not confirmed, so the three confirmation
    // columns are set to null and the return value is null.
    s.confamostra = QStringLiteral("   ");
    const QVariant confirmedAt = vetra::lab_results::saveOlderResult(db(), s);
    EXPECT_TRUE(confirmedAt.isNull());
    EXPECT_TRUE(sampleValue(12, QStringLiteral("3B101"), QStringLiteral("confamostra")).isNull());
    EXPECT_TRUE(sampleValue(12, QStringLiteral("3B101"), QStringLiteral("respconfamostra")).isNull());
    EXPECT_TRUE(sampleValue(12, QStringLiteral("3B101"), QStringLiteral("dtconfamostra")).isNull());
    // Without material is stored as "0", and returned as "1". A general result of "TR" passes
    // because a returned sample skips the general check.
    EXPECT_EQ(sampleValue(12, QStringLiteral("3B101"), QStringLiteral("LabSemComAmostra")).toString(), QStringLiteral("0"));
    EXPECT_EQ(sampleValue(12, QStringLiteral("3B101"), QStringLiteral("LabAmostraDevolvida")).toString(), QStringLiteral("1"));
    EXPECT_EQ(sampleValue(12, QStringLiteral("3B101"), QStringLiteral("LabQualiAmostra")).toString(), QStringLiteral("N"));
}

TEST_P(OlderResult, RefusedSavesWriteNothing)
{
    // Situacao stays null until a save writes the row, so null here means nothing was written.
    const auto unchanged = [this] {
        return sampleValue(12, QStringLiteral("3B101"), QStringLiteral("Situacao")).isNull();
    };
    OlderResultSave bad = validSave();
    // "PO" fails the general check, so the refusal comes before any write.
    bad.resultamostra = QStringLiteral("PO");
    EXPECT_THROW(vetra::lab_results::saveOlderResult(db(), bad), ResultEntryRefused);
    EXPECT_TRUE(unchanged());

    OlderResultSave missing = validSave();
    missing.codamostra = QStringLiteral("3Z101");
    // No row "3Z101" exists in inquiry 12, and this save raises DbError instead of
    // ResultEntryRefused.
    EXPECT_THROW(vetra::lab_results::saveOlderResult(db(), missing), vetra::db::DbError);

    // Makes the update itself fail; the check right after shows that nothing was left written.
    // allowWrites restores writes for the steps that follow.
    vetra::test::refuseWrites(db(), QStringLiteral("zk740042"), QStringLiteral("UPDATE"));
    EXPECT_THROW(vetra::lab_results::saveOlderResult(db(), validSave()), vetra::db::DbError);
    vetra::test::allowWrites(db(), QStringLiteral("zk740042"), QStringLiteral("UPDATE"));
    EXPECT_TRUE(unchanged());

    // A district user who is not the laboratory's may not write results.
    vetra::test::insertStaff(db(), {90, 3000, QStringLiteral("DISTRITAL"), QStringLiteral("DISTRITAL")});
    // Logs in as user 90 of unit 3000 with profile "OPE"; the save is refused with the
    // laboratory-only message before anything is written.
    vetra::test::logIn(90, QStringLiteral("DISTRITAL"), QStringLiteral("3000"), QStringLiteral("3000 - D. S. LESTE"), QStringLiteral("OPE"));
    try {
        vetra::lab_results::saveOlderResult(db(), validSave());
        ADD_FAILURE() << "saved for a district user";
    } catch (const ResultEntryRefused &e) {
        EXPECT_EQ(e.message(), vetra::lab_intake::laboratoryOnlyMessage);
    }
    EXPECT_TRUE(unchanged());
}

// Two workstations: the save writes the sample only as the screen read it; another workstation's
// result or delete since is refused and the row stays its own.
TEST_P(OlderResult, ASaveOverAnotherWorkstationsChangeIsRefused)
{
    // otherSql is run on the second connection; resultamostra is the value expected in the row
    // afterwards.
    struct Case
    {
        const char *what;
        const char *otherSql;
        QString resultamostra; // stored afterwards; empty: gone
    };
    const Case cases[] = {
        {"B types another result", "update zk740042 set resultamostra = 'NE' where codamostra = '3D101' and numinca = 12",
         QStringLiteral("NE")},
        {"B changes the batch", "update zk740042 set NumLotELISA = 'L-01' where codamostra = '3D101' and numinca = 12",
         QStringLiteral("IN")},
        {"B deletes the sample", "delete from zk740042 where codamostra = '3D101' and numinca = 12", QString()},
    };
    // A separate named connection with the same parameters, so its changes commit apart from db().
    vetra::db::Database other(QStringLiteral("WorkstationB"), testDb().params());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case rebuilds 3D101 with result "IN", so one case's change or delete cannot affect
        // the next.
        execSql(db(), QStringLiteral("delete from zk740042 where codamostra = '3D101'"));
        confirmed(kInca, 3000, 101, QStringLiteral("3D101"), QStringLiteral("IN"), false);
        OlderResultSave s = validSave();
        s.codamostra = QStringLiteral("3D101");
        // The snapshot is taken before the other workstation acts. This is what the save compares
        // against.
        s.asRead = vetra::lab_results::readOlderSample(db(), 12, QStringLiteral("3D101"))->asRead;
        execSql(other, QString::fromLatin1(c.otherSql));
        try {
            vetra::lab_results::saveOlderResult(db(), s);
            ADD_FAILURE() << "saved over the other workstation's change";
        } catch (const vetra::db::DbError &e) {
            // Even a change to the batch alone, with the result still "IN", is refused; any
            // difference from the snapshot counts.
            EXPECT_TRUE(e.isRowChanged()) << e.what();
        }
        // The refusal must not leave a transaction open on db().
        EXPECT_FALSE(db().inTransaction());
        // Compared after trimming. The row keeps the other workstation's value, and a deleted row
        // reads back as empty.
        EXPECT_EQ(sampleValue(12, QStringLiteral("3D101"), QStringLiteral("resultamostra")).toString().trimmed(),
                  c.resultamostra);
    }

    // Read again: saved.
    OlderResultSave s = validSave();
    s.codamostra = QStringLiteral("3D101");
    confirmed(kInca, 3000, 101, QStringLiteral("3D101"), QStringLiteral("IN"), false);
    // A snapshot taken after the row is rebuilt matches what is stored, so this save goes through.
    s.asRead = vetra::lab_results::readOlderSample(db(), 12, QStringLiteral("3D101"))->asRead;
    vetra::lab_results::saveOlderResult(db(), s);
    EXPECT_EQ(sampleValue(12, QStringLiteral("3D101"), QStringLiteral("resultamostra")).toString(), s.resultamostra.trimmed());
}

// Runs every OlderResult test once for each engine, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, OlderResult, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
