// The treatment campaigns: numbered inserts, changes, deletes and consults, the chained survey
// lookup, the day warnings, and the session's current treatment, which moves only after a
// statement went through.

#include "RegisterScreenFixture.h"

#include "platform/ui/DateEdit.h"
#include "registers/campaigns/TfrmTratamento.h"

#include <QComboBox>

using vetra::test::typeText;
using vetra::ui::MessageService;

namespace {

// Fixture shared by two suites. TratamentoSaves below subclasses it so its tests run on every
// engine, while the tests declared on Tratamento itself are instantiated for SQLite only.
class Tratamento : public vetra::test::RegisterScreenTest
{
protected:
    // Seeds surveys 4 and 6 and treatments 1 and 3. The gap at 2 lets the insert test show that
    // the next number comes from the highest existing one (3 + 1 = 4), not from the row count (2 +
    // 1 = 3). Treatment 3 carries survey number 0, which the consult test expects to show as an
    // empty survey field.
    void addRows()
    {
        const QString survey = QStringLiteral("insert into zk740001 (nridepes, dsidepes, tpidepes, peamopes, dtinipes, "
                                              "dtfimpes) values (:p0, :p1, 'LI', 10, :p2, :p3)");
        exec(survey, {4, QStringLiteral("LI JANEIRO"), QDate(2026, 1, 5), QDate(2026, 1, 30)});
        exec(survey, {6, QStringLiteral("PE MARÇO"), QDate(2026, 3, 2), QDate(2026, 3, 27)});
        const QString sql = QStringLiteral("insert into zk740010 (nridetra, dsidetra, tporitra, dtinitra, dtfintra, "
                                           "nridepes) values (:p0, :p1, :p2, :p3, :p4, :p5)");
        exec(sql, {1, QStringLiteral("BLOQUEIO NORTE"), QStringLiteral("Pos LI"), QDate(2026, 2, 2), QDate(2026, 2, 20), 4});
        exec(sql, {3, QStringLiteral("DENÚNCIA CENTRO"), QStringLiteral("Denuncia"), QDate(2026, 4, 6), QDate(2026, 4, 10), 0});
    }
    // Reads every treatment ordered by number, so first() and last() are the lowest and highest.
    // Each row comes back as one string with its columns joined by '|' and its dates carrying a
    // time part, as the expectations below show.
    QStringList table()
    {
        return rows(QStringLiteral("select nridetra, dsidetra, tporitra, dtinitra, dtfintra, nridepes "
                                   "from zk740010 order by nridetra"));
    }
    QComboBox *origin() { return vetra::test::child<QComboBox>(screen(), QStringLiteral("cbbTporitra")); }
    vetra::ui::DateEdit *day(const char *name)
    {
        return vetra::test::child<vetra::ui::DateEdit>(screen(), QString::fromLatin1(name));
    }
    QLineEdit *number() { return edit(QStringLiteral("edtNridetra")); }
    QLineEdit *description() { return edit(QStringLiteral("dleDsidetra")); }
    QLineEdit *surveyNumber() { return edit(QStringLiteral("edtNridepes")); }
    QLineEdit *surveyDescription() { return edit(QStringLiteral("dleDsidepes")); }
    // Return on the number is what makes the screen look the row up and fill the remaining fields;
    // without it the other fields stay as they were.
    void pick(const char *modeButton, const QString &typed)
    {
        click(QString::fromLatin1(modeButton));
        typeInto(QStringLiteral("edtNridetra"), typed);
        key(Qt::Key_Return);
    }
    // The survey number is set directly, with no focus change, so the survey lookup that runs on
    // leaving that field does not run here. In these tests origin index 0 saves as Denuncia, 1 as
    // PE and 2 as Pos LI.
    void fillNew(const QString &text, int origem, const QString &survey)
    {
        typeInto(QStringLiteral("dleDsidetra"), text);
        origin()->setCurrentIndex(origem);
        day("mseDtinitra")->setDate(QDate(2026, 5, 4));
        day("mseDtfintra")->setDate(QDate(2026, 5, 8));
        surveyNumber()->setText(survey);
    }
    // Joins the four session values that make up the current treatment so one comparison checks
    // them all; the days are kept without a time part.
    static QString current()
    {
        const vetra::framework::Session &s = vetra::framework::session();
        return QStringList{s.vNridetra, s.vDsidetra, s.vDtinitra, s.vDtfintra}.join(u'|');
    }
    // Gives the session a treatment that is not in the table, so a test can tell whether a screen
    // action overwrote it.
    void presetSession()
    {
        vetra::framework::Session &s = vetra::framework::session();
        s.vNridetra = QStringLiteral("7");
        s.vDsidetra = QStringLiteral("ANTIGO");
        s.vDtinitra = QStringLiteral("01/01/2020");
        s.vDtfintra = QStringLiteral("31/01/2020");
    }
    // Makes every insert into zk740010 fail inside the database, so the screen meets a real
    // statement error. SQLite raises from the trigger body itself; PostgreSQL needs the plpgsql
    // function to exist before the row-level trigger that calls it, hence two statements in that
    // order.
    void refuseInserts()
    {
        if (GetParam() == vetra::db::Engine::Sqlite) {
            db().execDirect(QStringLiteral("CREATE TRIGGER zk740010_recusa BEFORE INSERT ON zk740010 "
                                           "BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
        } else {
            db().execDirect(QStringLiteral("CREATE FUNCTION zk740010_recusa() RETURNS trigger LANGUAGE plpgsql AS "
                                           "$$ BEGIN RAISE EXCEPTION 'recusado'; END $$"));
            db().execDirect(QStringLiteral("CREATE TRIGGER zk740010_recusa BEFORE INSERT ON zk740010 "
                                           "FOR EACH ROW EXECUTE FUNCTION zk740010_recusa()"));
        }
    }
};

// An empty subclass, so these tests form a suite of their own that can be instantiated for all
// engines.
class TratamentoSaves : public Tratamento
{
};

TEST_P(TratamentoSaves, InsertNumbersAfterTheHighestAndMakesTheTreatmentCurrent)
{
    addRows();
    open<TfrmTratamento>();
    EXPECT_EQ(screen()->windowTitle(), QStringLiteral("ZK740051   -   Tratamento Antivetorial"));
    EXPECT_TRUE(day("mseDtinitra")->isBlank()); // opens with the days empty
    EXPECT_EQ(button(QStringLiteral("bitAtualizar"))->text(), QStringLiteral("&OK"));
    // Insert mode disables the number because the screen assigns it, and sends focus straight to
    // the description.
    click(QStringLiteral("bitIncluir"));
    EXPECT_FALSE(number()->isEnabled());
    EXPECT_EQ(focusName(), QStringLiteral("dleDsidetra"));

    // The description is typed in lower case and the saved row expects it upper case; origin index
    // 1 is stored as PE.
    fillNew(QStringLiteral("bloqueio sul"), 1, QStringLiteral("6"));
    click(QStringLiteral("bitAtualizar"));

    EXPECT_TRUE(messages.entries().isEmpty());
    // Rows 1 and 3 exist, so the new treatment takes 4.
    EXPECT_EQ(table().last(), QStringLiteral("4|BLOQUEIO SUL|PE|04/05/2026 00:00:00|08/05/2026 00:00:00|6"));
    EXPECT_EQ(current(), QStringLiteral("4|BLOQUEIO SUL|04/05/2026|08/05/2026"));
    // A successful insert clears the number, survey and origin for the next entry but keeps the
    // days.
    EXPECT_TRUE(number()->text().isEmpty());
    EXPECT_TRUE(surveyNumber()->text().isEmpty());
    EXPECT_EQ(origin()->currentIndex(), -1);
    EXPECT_EQ(day("mseDtfintra")->date(), QDate(2026, 5, 8)); // the days stay
}

TEST_P(TratamentoSaves, AFailedInsertKeepsInputAndSession)
{
    // The refusing trigger and the preset session are in place before the screen opens, and the
    // session is snapshotted so any change to it shows.
    refuseInserts();
    presetSession();
    const QString before = current();
    open<TfrmTratamento>();
    click(QStringLiteral("bitIncluir"));
    fillNew(QStringLiteral("NOVO"), 2, QStringLiteral("4"));
    click(QStringLiteral("bitAtualizar"));

    // The refused statement reaches the user as a single error-kind message.
    EXPECT_EQ(messages.texts(), QStringList({"Erro ao gravar!"}));
    EXPECT_EQ(messages.entries().first().kind, MessageService::Kind::Error);
    EXPECT_EQ(description()->text(), QStringLiteral("NOVO"));
    EXPECT_EQ(origin()->currentText(), QStringLiteral("Pos LI"));
    EXPECT_EQ(surveyNumber()->text(), QStringLiteral("4"));
    EXPECT_TRUE(number()->text().isEmpty()); // the number tried is not left behind
    EXPECT_EQ(current(), before);
    // Nothing was seeded and the single insert was refused, so the table stays empty.
    EXPECT_TRUE(table().isEmpty());
}

TEST_P(TratamentoSaves, ChangeFindsTheCampaignWithItsSurveyAndUpdatesIt)
{
    addRows();
    presetSession();
    open<TfrmTratamento>();
    // Finding row 1 fills every field, and the survey description follows from the row's survey
    // number 4.
    pick("bitAlterar", QStringLiteral("1"));
    EXPECT_EQ(description()->text(), QStringLiteral("BLOQUEIO NORTE"));
    EXPECT_EQ(origin()->currentText(), QStringLiteral("Pos LI"));
    EXPECT_EQ(day("mseDtinitra")->date(), QDate(2026, 2, 2));
    EXPECT_EQ(surveyNumber()->text(), QStringLiteral("4"));
    EXPECT_EQ(surveyDescription()->text(), QStringLiteral("LI JANEIRO"));
    EXPECT_EQ(vetra::framework::session().vNridetra, QStringLiteral("7")); // finding a row is not saving it

    // Another survey by its number: the survey lookup follows.
    surveyNumber()->setFocus(Qt::OtherFocusReason);
    surveyNumber()->setText(QStringLiteral("6"));
    // Tab-reason focus leaving the survey number is what runs the lookup; focusing that field just
    // before makes this a real leave.
    description()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(surveyDescription()->text(), QStringLiteral("PE MARÇO"));
    // Index 0 is Denuncia, which the saved row shows.
    origin()->setCurrentIndex(0);
    click(QStringLiteral("bitAtualizar"));

    EXPECT_TRUE(messages.entries().isEmpty());
    EXPECT_EQ(table().first(), QStringLiteral("1|BLOQUEIO NORTE|Denuncia|02/02/2026 00:00:00|20/02/2026 00:00:00|6"));
    // OK in change mode makes the changed row current, replacing the preset treatment 7.
    EXPECT_EQ(current(), QStringLiteral("1|BLOQUEIO NORTE|02/02/2026|20/02/2026"));
    // After a change, focus goes back to the number, ready for the next row.
    EXPECT_EQ(focusName(), QStringLiteral("edtNridetra"));
}

TEST_P(TratamentoSaves, DeleteAndConsult)
{
    addRows();
    presetSession();
    const QString before = current();
    open<TfrmTratamento>();
    // In delete mode, finding the row sends focus to OK, so one click confirms the delete.
    pick("bitExcluir", QStringLiteral("1"));
    EXPECT_EQ(focusName(), QStringLiteral("bitAtualizar"));
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(rows(QStringLiteral("select nridetra from zk740010")), QStringList({"3"}));
    // Deleting does not touch the session's current treatment.
    EXPECT_EQ(current(), before);
    // Ends delete mode before consult is opened.
    click(QStringLiteral("bitFinalizar"));

    pick("bitConsultar", QStringLiteral("3"));
    EXPECT_EQ(description()->text(), QStringLiteral("DENÚNCIA CENTRO"));
    EXPECT_TRUE(surveyNumber()->text().isEmpty()); // no survey of origin
    EXPECT_EQ(focusName(), QStringLiteral("bitAtualizar"));
    // OK in consult writes nothing, but it makes the shown treatment current.
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(current(), QStringLiteral("3|DENÚNCIA CENTRO|06/04/2026|10/04/2026"));
    EXPECT_EQ(table().size(), 1);
    EXPECT_TRUE(messages.entries().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, TratamentoSaves, vetra::test::allEngines(), vetra::test::engineName);

// The cases run in turn on one insert form, each filling what the previous one lacked, so they
// walk down the checks in order. Messages are cleared first, so each case sees exactly one.
TEST_P(Tratamento, ValidationStopsAtTheFirstMissingFieldInOrder)
{
    open<TfrmTratamento>();
    click(QStringLiteral("bitIncluir"));
    const struct
    {
        const char *description;
        int origem;
        const char *message;
        const char *focus;
    } cases[] = {
        {"", 0, "Descrição do Tratamento Antivetorial Inválida", "dleDsidetra"},
        {"X", -1, "Tipo de Origem de Tratamento Antivetorial Inválido", "cbbTporitra"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        messages.clear();
        description()->setText(QString::fromUtf8(c.description));
        origin()->setCurrentIndex(c.origem);
        click(QStringLiteral("bitAtualizar"));
        EXPECT_EQ(messages.texts(), QStringList({QString::fromUtf8(c.message)}));
        EXPECT_EQ(focusName(), QString::fromUtf8(c.focus));
    }
    EXPECT_TRUE(table().isEmpty());
}

// Without a survey of origin the number does not convert: the error box, nothing written.
TEST_P(Tratamento, ATreatmentWithoutSurveyIsNotInserted)
{
    open<TfrmTratamento>();
    click(QStringLiteral("bitIncluir"));
    // The survey number is given as an empty string.
    fillNew(QStringLiteral("SEM PESQUISA"), 0, QString());
    click(QStringLiteral("bitAtualizar"));
    ASSERT_EQ(messages.entries().size(), 1);
    EXPECT_EQ(messages.entries().first().kind, MessageService::Kind::Error);
    EXPECT_TRUE(table().isEmpty());
    // The session was never preset here, so it stays empty.
    EXPECT_TRUE(vetra::framework::session().vNridetra.isEmpty());
}

TEST_P(Tratamento, AnUnknownNumberEmptiesTheDescription)
{
    addRows();
    open<TfrmTratamento>();
    // 9 is neither of the seeded numbers 1 and 3.
    pick("bitConsultar", QStringLiteral("9"));
    EXPECT_TRUE(description()->text().isEmpty());
    click(QStringLiteral("bitAtualizar"));
    // OK after a failed lookup leaves the session empty.
    EXPECT_TRUE(vetra::framework::session().vNridetra.isEmpty());
}

// Each case first focuses the description so that entering the day is a fresh focus-in, then sets
// both texts and enters the day. Messages are cleared so only what leaving raises counts, and then
// Tab moves on: from the start day to the end day, from the end day to the survey number.
TEST_P(Tratamento, DayWarningsOnLeavingADay)
{
    open<TfrmTratamento>();
    click(QStringLiteral("bitIncluir"));
    const struct
    {
        const char *leave;
        const char *start;
        const char *end;
        const char *message;
        const char *focus;
    } cases[] = {
        {"mseDtinitra", "", "01/03/2026", "Data inicial inválida", "mseDtinitra"},
        {"mseDtinitra", "31/12/1997", "01/03/2026", "Data inicial menor que de implantação", "mseDtinitra"},
        {"mseDtfintra", "01/03/2026", "30/02/2026", "Data final inválida", "mseDtfintra"},
        {"mseDtfintra", "02/03/2026", "01/03/2026", "Data final menor do que data início", "mseDtinitra"},
        {"mseDtinitra", "01/03/2026", "01/03/2026", "", "mseDtfintra"},
    };
    for (const auto &c : cases) {
        // 30/02/2026 is no calendar date. When the end is before the start, focus returns to the
        // start day, not the day just left.
        SCOPED_TRACE(std::string(c.leave) + " " + c.start + " " + c.end);
        description()->setFocus(Qt::OtherFocusReason);
        day("mseDtinitra")->setText(QString::fromLatin1(c.start));
        day("mseDtfintra")->setText(QString::fromLatin1(c.end));
        const bool last = QByteArray(c.leave) == "mseDtfintra";
        day(c.leave)->setFocus(Qt::OtherFocusReason);
        messages.clear();
        if (last)
            surveyNumber()->setFocus(Qt::TabFocusReason);
        else
            day("mseDtfintra")->setFocus(Qt::TabFocusReason);
        // An empty message means no warning, and focus then rests where Tab took it.
        const QStringList expected = *c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{};
        EXPECT_EQ(messages.texts(), expected);
        EXPECT_EQ(focusName(), QString::fromLatin1(c.focus));
    }
}

// In change mode, a description prefix with Return finds BLOQUEIO NORTE and fills its number,
// origin and days, then chains to its survey 4.
TEST_P(Tratamento, TheDescriptionLookupChainsToTheSurvey)
{
    addRows();
    open<TfrmTratamento>();
    click(QStringLiteral("bitAlterar"));
    typeInto(QStringLiteral("dleDsidetra"), QStringLiteral("bloq"));
    key(Qt::Key_Return);
    EXPECT_EQ(description()->text(), QStringLiteral("BLOQUEIO NORTE"));
    EXPECT_EQ(number()->text(), QStringLiteral("1"));
    EXPECT_EQ(origin()->currentText(), QStringLiteral("Pos LI"));
    EXPECT_EQ(day("mseDtfintra")->date(), QDate(2026, 2, 20));
    EXPECT_EQ(surveyNumber()->text(), QStringLiteral("4"));
    EXPECT_EQ(surveyDescription()->text(), QStringLiteral("LI JANEIRO"));
}

// These screen-only checks are instantiated for SQLite alone.
INSTANTIATE_TEST_SUITE_P(Sqlite, Tratamento, ::testing::Values(vetra::db::Engine::Sqlite), vetra::test::engineName);

} // namespace
