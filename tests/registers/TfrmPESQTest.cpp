// The larval-survey campaigns: numbered inserts, changes, deletes and consults, the day
// warnings, and the session's current survey, which moves only after a statement went through.

#include "RegisterScreenFixture.h"

#include "platform/ui/DateEdit.h"
#include "registers/campaigns/TfrmPESQ.h"

#include <QComboBox>

using vetra::test::typeText;
using vetra::ui::MessageService;

namespace {

// Fixture for TfrmPESQ: it seeds and reads zk740001, drives the mode buttons and reads or presets
// the session's four current-survey fields.
class Pesq : public vetra::test::RegisterScreenTest
{
protected:
    void addTwo()
    {
        // Two surveys: 1 of type LI at 10.5 percent and 2 of type PE at 100. The screen shows the
        // percentages as "10,5" and "100".
        const QString sql = QStringLiteral("insert into zk740001 (nridepes, dsidepes, tpidepes, peamopes, dtinipes, "
                                           "dtfimpes) values (:p0, :p1, :p2, :p3, :p4, :p5)");
        exec(sql, {1, QStringLiteral("LI JANEIRO"), QStringLiteral("LI"), 10.5, QDate(2026, 1, 5), QDate(2026, 1, 30)});
        exec(sql, {2, QStringLiteral("PE MARÇO"), QStringLiteral("PE"), 100.0, QDate(2026, 3, 2), QDate(2026, 3, 27)});
    }
    QStringList table()
    {
        // Ordered by number, so first() and last() are the lowest and highest surveys.
        return rows(QStringLiteral("select nridepes, dsidepes, tpidepes, peamopes, dtinipes, dtfimpes "
                                   "from zk740001 order by nridepes"));
    }
    QComboBox *type() { return vetra::test::child<QComboBox>(screen(), QStringLiteral("cbbTpidepes")); }
    vetra::ui::DateEdit *day(const char *name)
    {
        return vetra::test::child<vetra::ui::DateEdit>(screen(), QString::fromLatin1(name));
    }
    QLineEdit *number() { return edit(QStringLiteral("edtNridepes")); }
    QLineEdit *description() { return edit(QStringLiteral("dledsidepes")); }
    QLineEdit *percent() { return edit(QStringLiteral("edtPeamopes")); }
    void setPeriod(const QDate &start, const QDate &end)
    {
        day("mseDtinipes")->setDate(start);
        day("mseDtfimpes")->setDate(end);
    }
    // Clicks a mode button, types a number and presses Return, which looks the survey up by that
    // number.
    void pick(const char *modeButton, const QString &typed)
    {
        click(QString::fromLatin1(modeButton));
        typeInto(QStringLiteral("edtNridepes"), typed);
        key(Qt::Key_Return);
    }
    // The type is chosen by combo index: the tests show 0 as LI, 1 as PE and 2 as PVE. The period
    // is fixed at 04/05/2026 to 29/05/2026.
    void fillNew(const QString &text, int tipo, const QString &percentual)
    {
        typeInto(QStringLiteral("dledsidepes"), text);
        type()->setCurrentIndex(tipo);
        percent()->setText(percentual);
        setPeriod(QDate(2026, 5, 4), QDate(2026, 5, 29));
    }
    // The four values a successful insert, change or consult OK writes, joined in a fixed order.
    static QString current()
    {
        const vetra::framework::Session &s = vetra::framework::session();
        return QStringList{s.vNridepes, s.vDsidepes, s.vDtinipes, s.vDtfimpes}.join(u'|');
    }
    void presetSession()
    {
        // Values no seeded survey has, so a session left alone is distinguishable from one that
        // was overwritten.
        vetra::framework::Session &s = vetra::framework::session();
        s.vNridepes = QStringLiteral("7");
        s.vDsidepes = QStringLiteral("ANTIGA");
        s.vDtinipes = QStringLiteral("01/01/2020");
        s.vDtfimpes = QStringLiteral("31/01/2020");
    }
    // The engine refuses every insert or update of zk740001 with an error that is not a key violation.
    void refuse(const char *event)
    {
        // The event, "INSERT" or "UPDATE", is spliced into the trigger's SQL. On PostgreSQL a
        // plpgsql function raises the exception, and a row trigger calls it.
        const QString e = QString::fromLatin1(event);
        if (GetParam() == vetra::db::Engine::Sqlite) {
            db().execDirect(QStringLiteral("CREATE TRIGGER zk740001_recusa BEFORE ") + e
                            + QStringLiteral(" ON zk740001 BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
        } else {
            db().execDirect(QStringLiteral("CREATE FUNCTION zk740001_recusa() RETURNS trigger LANGUAGE plpgsql AS "
                                           "$$ BEGIN RAISE EXCEPTION 'recusado'; END $$"));
            db().execDirect(QStringLiteral("CREATE TRIGGER zk740001_recusa BEFORE ") + e
                            + QStringLiteral(" ON zk740001 FOR EACH ROW EXECUTE FUNCTION zk740001_recusa()"));
        }
    }
};

class PesqSaves : public Pesq
{
};

TEST_P(PesqSaves, InsertNumbersAfterTheHighestAndMakesTheSurveyCurrent)
{
    addTwo();
    open<TfrmPESQ>();
    EXPECT_EQ(screen()->windowTitle(), QStringLiteral("ZK740050   -   Pesquisa Larvária"));
    // When the screen opens, both days start at today's date.
    EXPECT_EQ(day("mseDtinipes")->date(), QDate::currentDate());
    EXPECT_EQ(day("mseDtfimpes")->date(), QDate::currentDate());
    click(QStringLiteral("bitIncluir"));
    EXPECT_FALSE(number()->isEnabled());
    EXPECT_EQ(focusName(), QStringLiteral("dledsidepes"));

    // The percentage is typed with a decimal comma; type index 2 is PVE.
    fillNew(QStringLiteral("pve maio"), 2, QStringLiteral("12,5"));
    click(QStringLiteral("bitAtualizar"));

    EXPECT_TRUE(messages.entries().isEmpty()); // the number is not shown
    // With surveys 1 and 2 present, the new one is number 3, and its description is stored
    // upper-cased.
    EXPECT_EQ(table().last(), QStringLiteral("3|PVE MAIO|PVE|12,5|04/05/2026 00:00:00|29/05/2026 00:00:00"));
    EXPECT_EQ(current(), QStringLiteral("3|PVE MAIO|04/05/2026|29/05/2026"));
    EXPECT_TRUE(description()->text().isEmpty());
    EXPECT_TRUE(percent()->text().isEmpty());
    // After the insert the type combo is cleared to no selection, while the days keep their
    // values.
    EXPECT_EQ(type()->currentIndex(), -1);
    EXPECT_EQ(day("mseDtfimpes")->date(), QDate(2026, 5, 29)); // the days stay
    EXPECT_EQ(focusName(), QStringLiteral("dledsidepes"));
}

TEST_P(PesqSaves, AFailedInsertKeepsInputAndSession)
{
    refuse("INSERT");
    presetSession();
    const QString before = current();
    open<TfrmPESQ>();
    click(QStringLiteral("bitIncluir"));
    fillNew(QStringLiteral("NOVA"), 1, QStringLiteral("50"));
    click(QStringLiteral("bitAtualizar"));

    ASSERT_EQ(messages.entries().size(), 1);
    EXPECT_EQ(messages.entries().first().kind, MessageService::Kind::Error);
    EXPECT_EQ(messages.entries().first().text, QStringLiteral("Erro ao gravar!"));
    EXPECT_EQ(description()->text(), QStringLiteral("NOVA"));
    // Index 1 is shown as PE, and it is kept along with the other typed input after the failed
    // save.
    EXPECT_EQ(type()->currentText(), QStringLiteral("PE"));
    EXPECT_EQ(percent()->text(), QStringLiteral("50"));
    EXPECT_EQ(current(), before);
    EXPECT_TRUE(table().isEmpty());
}

TEST_P(PesqSaves, ChangeUpdatesTheRowAndMakesItCurrent)
{
    addTwo();
    presetSession();
    open<TfrmPESQ>();
    // Change mode loads survey 1; the number is then disabled and focus moves to the description.
    pick("bitAlterar", QStringLiteral("1"));
    EXPECT_FALSE(number()->isEnabled());
    EXPECT_EQ(description()->text(), QStringLiteral("LI JANEIRO"));
    EXPECT_EQ(type()->currentText(), QStringLiteral("LI"));
    EXPECT_EQ(percent()->text(), QStringLiteral("10,5"));
    EXPECT_EQ(day("mseDtinipes")->date(), QDate(2026, 1, 5));
    EXPECT_EQ(focusName(), QStringLiteral("dledsidepes"));
    EXPECT_EQ(vetra::framework::session().vNridepes, QStringLiteral("7")); // finding a row is not saving it

    description()->selectAll();
    typeText(description(), QStringLiteral("li fevereiro"));
    percent()->setText(QStringLiteral("20,25"));
    day("mseDtfimpes")->setDate(QDate(2026, 2, 27));
    click(QStringLiteral("bitAtualizar"));

    EXPECT_TRUE(messages.entries().isEmpty());
    // The new percentage, 20,25, is stored as typed, and the description is upper-cased.
    EXPECT_EQ(table().first(), QStringLiteral("1|LI FEVEREIRO|LI|20,25|05/01/2026 00:00:00|27/02/2026 00:00:00"));
    EXPECT_EQ(current(), QStringLiteral("1|LI FEVEREIRO|05/01/2026|27/02/2026"));
    // After a successful change the number is enabled again and focused, ready for the next
    // lookup.
    EXPECT_TRUE(number()->isEnabled());
    EXPECT_EQ(focusName(), QStringLiteral("edtNridepes"));
}

TEST_P(PesqSaves, AFailedChangeKeepsSessionAndRow)
{
    addTwo();
    // Only updates are refused; the seeded inserts above already went through.
    refuse("UPDATE");
    presetSession();
    const QString before = current();
    open<TfrmPESQ>();
    pick("bitAlterar", QStringLiteral("2"));
    description()->selectAll();
    typeText(description(), QStringLiteral("OUTRA"));
    click(QStringLiteral("bitAtualizar"));

    ASSERT_EQ(messages.entries().size(), 1);
    EXPECT_EQ(messages.entries().first().kind, MessageService::Kind::Error);
    EXPECT_EQ(current(), before);
    EXPECT_EQ(description()->text(), QStringLiteral("OUTRA"));
    // Survey 2 is unchanged in the table even though the edited text is still shown.
    EXPECT_EQ(table().last(), QStringLiteral("2|PE MARÇO|PE|100|02/03/2026 00:00:00|27/03/2026 00:00:00"));
}

TEST_P(PesqSaves, DeleteRemovesTheRowAndLeavesTheSession)
{
    addTwo();
    presetSession();
    const QString before = current();
    open<TfrmPESQ>();
    pick("bitExcluir", QStringLiteral("1"));
    // Delete mode only shows the found survey, so the description is disabled and focus waits on
    // OK.
    EXPECT_FALSE(description()->isEnabled());
    EXPECT_EQ(focusName(), QStringLiteral("bitAtualizar"));
    click(QStringLiteral("bitAtualizar"));
    // Only survey 2 remains.
    EXPECT_EQ(rows(QStringLiteral("select nridepes from zk740001")), QStringList({"2"}));
    EXPECT_EQ(current(), before);
    EXPECT_TRUE(messages.entries().isEmpty());
}

TEST_P(PesqSaves, ConsultOkMakesTheSurveyCurrentWithoutWriting)
{
    addTwo();
    open<TfrmPESQ>();
    pick("bitConsultar", QStringLiteral("2"));
    EXPECT_FALSE(description()->isEnabled());
    EXPECT_EQ(focusName(), QStringLiteral("bitAtualizar"));
    // The table is captured before OK to prove that consult writes nothing.
    const QStringList before = table();
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(current(), QStringLiteral("2|PE MARÇO|02/03/2026|27/03/2026"));
    EXPECT_EQ(table(), before);
    EXPECT_TRUE(messages.entries().isEmpty());
}

// The saving tests run on every engine.
INSTANTIATE_TEST_SUITE_P(Engines, PesqSaves, vetra::test::allEngines(), vetra::test::engineName);

TEST_P(Pesq, ValidationStopsAtTheFirstMissingFieldInOrder)
{
    open<TfrmPESQ>();
    click(QStringLiteral("bitIncluir"));
    // Each case fills in the fields before the one under test, so exactly one check fails; a
    // single space counts as a missing percentage.
    const struct
    {
        const char *description;
        int tipo;
        const char *percentual;
        const char *message;
        const char *focus;
    } cases[] = {
        {"", 0, "10", "Descrição da Pesquisa Inválida", "dledsidepes"},
        {"X", -1, "10", "Tipo de Pesquisa Inválida", "cbbTpidepes"},
        {"X", 0, " ", "Percentual de Amostra Inválido", "edtPeamopes"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        messages.clear();
        description()->setText(QString::fromUtf8(c.description));
        type()->setCurrentIndex(c.tipo);
        percent()->setText(QString::fromUtf8(c.percentual));
        click(QStringLiteral("bitAtualizar"));
        EXPECT_EQ(messages.texts(), QStringList({QString::fromUtf8(c.message)}));
        EXPECT_EQ(focusName(), QString::fromUtf8(c.focus));
    }
    EXPECT_TRUE(table().isEmpty());
    EXPECT_TRUE(vetra::framework::session().vNridepes.isEmpty());
}

// A day that does not convert stops OK in the application's error box; nothing is written.
TEST_P(Pesq, ABlankDayIsRefusedOnOk)
{
    open<TfrmPESQ>();
    click(QStringLiteral("bitIncluir"));
    fillNew(QStringLiteral("SEM FIM"), 0, QStringLiteral("10"));
    // A null date leaves the end day blank, and this is only caught when OK tries to convert it.
    day("mseDtfimpes")->setDate(QDate());
    click(QStringLiteral("bitAtualizar"));
    ASSERT_EQ(messages.entries().size(), 1);
    // The error box reports it, not a validation message, and nothing reaches the table or the
    // session.
    EXPECT_EQ(messages.entries().first().kind, MessageService::Kind::Error);
    EXPECT_TRUE(table().isEmpty());
    EXPECT_TRUE(vetra::framework::session().vNridepes.isEmpty());
}

TEST_P(Pesq, FieldsOfEachMode)
{
    open<TfrmPESQ>();
    // Which fields each mode enables, and whether focus starts on the number or on the
    // description.
    const struct
    {
        const char *mode;
        bool number, typeAndPercent, focusOnNumber;
    } cases[] = {
        {"bitIncluir", false, true, false},
        {"bitAlterar", true, true, true},
        {"bitExcluir", true, false, true},
        {"bitConsultar", true, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        click(QString::fromLatin1(c.mode));
        EXPECT_EQ(number()->isEnabled(), c.number);
        EXPECT_TRUE(description()->isEnabled());
        EXPECT_EQ(type()->isEnabled(), c.typeAndPercent);
        EXPECT_EQ(percent()->isEnabled(), c.typeAndPercent);
        EXPECT_EQ(focusName(), QString::fromLatin1(c.focusOnNumber ? "edtNridepes" : "dledsidepes"));
        // Finalizar disables the number and description again, whatever the mode was.
        click(QStringLiteral("bitFinalizar"));
        EXPECT_FALSE(number()->isEnabled());
        EXPECT_FALSE(description()->isEnabled());
        EXPECT_TRUE(day("mseDtinipes")->isEnabled()); // the days stay enabled
        EXPECT_TRUE(day("mseDtfimpes")->isEnabled());
    }
}

TEST_P(Pesq, AnUnknownNumberIsReported)
{
    addTwo();
    open<TfrmPESQ>();
    pick("bitConsultar", QStringLiteral("9"));
    EXPECT_EQ(messages.texts(), QStringList({"Número da Pesquisa Larvária não Cadastrado"}));
    EXPECT_EQ(focusName(), QStringLiteral("edtNridepes"));
}

// The warnings on leaving a day field; they never block OK.
TEST_P(Pesq, DayWarningsOnLeavingADay)
{
    // Each case leaves one day field with a given pair of texts. Going by the two cases,
    // 31/12/1997 warns about implantation and 01/01/1998 does not. When the end day is left with
    // an end before the start, focus is sent back to the start day.
    open<TfrmPESQ>();
    click(QStringLiteral("bitIncluir"));
    const struct
    {
        const char *leave;
        const char *start;
        const char *end;
        const char *message; // empty: no warning
        const char *focus;
    } cases[] = {
        {"mseDtinipes", "31/02/2026", "01/03/2026", "Data inicial Inválida", "mseDtinipes"},
        {"mseDtinipes", "", "01/03/2026", "Data inicial Inválida", "mseDtinipes"},
        {"mseDtinipes", "31/12/1997", "01/03/2026", "Data inicial menor que de implantação", "mseDtinipes"},
        {"mseDtinipes", "02/03/2026", "01/03/2026", "Data final menor do que data Início", "mseDtinipes"},
        {"mseDtfimpes", "01/03/2026", "", "Data final inválida", "mseDtfimpes"},
        {"mseDtfimpes", "31/02/2026", "01/03/2026", "Data final inválida", "mseDtfimpes"},
        {"mseDtfimpes", "02/03/2026", "01/03/2026", "Data final menor do que data Início", "mseDtinipes"},
        {"mseDtinipes", "01/01/1998", "01/01/1998", "", "mseDtfimpes"},
        {"mseDtfimpes", "01/03/2026", "31/03/2026", "", "edtPeamopes"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.leave) + " " + c.start + " " + c.end);
        // Focus is parked on the description while both texts are set, so filling them does not
        // count as leaving a day.
        description()->setFocus(Qt::OtherFocusReason);
        day("mseDtinipes")->setText(QString::fromLatin1(c.start));
        day("mseDtfimpes")->setText(QString::fromLatin1(c.end));
        // Leaving the end day tabs to the percentage; leaving the start day tabs into the end day.
        const bool last = QByteArray(c.leave) == "mseDtfimpes";
        day(c.leave)->setFocus(Qt::OtherFocusReason);
        // Clearing after focus enters the chosen day keeps only the warnings from leaving it.
        messages.clear();
        if (last)
            percent()->setFocus(Qt::TabFocusReason);
        else
            day("mseDtfimpes")->setFocus(Qt::TabFocusReason);
        // An empty message in the table means no warning is expected.
        const QStringList expected = *c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{};
        EXPECT_EQ(messages.texts(), expected);
        EXPECT_EQ(focusName(), QString::fromLatin1(c.focus));
    }
}

TEST_P(Pesq, AnEarlyFirstDayWarnsButStillSaves)
{
    open<TfrmPESQ>();
    click(QStringLiteral("bitIncluir"));
    fillNew(QStringLiteral("ANTES DA IMPLANTAÇÃO"), 0, QStringLiteral("5"));
    day("mseDtinipes")->setText(QStringLiteral("31/12/1997"));
    day("mseDtinipes")->setFocus(Qt::OtherFocusReason);
    // Tabbing from the start day to OK raises the warning, yet the click that follows still saves.
    button(QStringLiteral("bitAtualizar"))->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(messages.texts(), QStringList({"Data inicial menor que de implantação"}));
    click(QStringLiteral("bitAtualizar"));
    // In an empty table the first survey gets number 1, and type index 0 is stored as LI.
    EXPECT_EQ(table(), QStringList({"1|ANTES DA IMPLANTAÇÃO|LI|5|31/12/1997 00:00:00|29/05/2026 00:00:00"}));
    EXPECT_EQ(current(), QStringLiteral("1|ANTES DA IMPLANTAÇÃO|31/12/1997|29/05/2026"));
}

TEST_P(Pesq, TheDescriptionLookupFillsTheWholeSurvey)
{
    addTwo();
    open<TfrmPESQ>();
    click(QStringLiteral("bitAlterar"));
    // A lowercase fragment of the description finds PE MARÇO and fills every field of survey 2.
    typeInto(QStringLiteral("dledsidepes"), QStringLiteral("março"));
    key(Qt::Key_Return);
    EXPECT_EQ(description()->text(), QStringLiteral("PE MARÇO"));
    EXPECT_EQ(number()->text(), QStringLiteral("2"));
    EXPECT_EQ(type()->currentText(), QStringLiteral("PE"));
    EXPECT_EQ(percent()->text(), QStringLiteral("100"));
    EXPECT_EQ(day("mseDtfimpes")->date(), QDate(2026, 3, 27));
}

// The remaining Pesq tests run on SQLite only.
INSTANTIATE_TEST_SUITE_P(Sqlite, Pesq, ::testing::Values(vetra::db::Engine::Sqlite), vetra::test::engineName);

} // namespace
