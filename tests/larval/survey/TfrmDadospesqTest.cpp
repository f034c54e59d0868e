// The survey bulletin header: numbering, the checks, the work date against the survey and its
// week, district ownership, deleting, a failed save, and the hand-over to the next screen.

#include "LarvalScreenFixture.h"

#include "support/ArmedLostServer.h"

#include "framework/ScreenRegistry.h"
#include "larval/survey/SurveyScreens.h"
#include "larval/survey/TfrmDadospesq.h"
#include "platform/db/FieldValue.h"
#include "support/RowChangedRefusal.h"

using vetra::larval::bulletinInProgress;

namespace {

// Every case below runs once per engine returned by allEngines(), through the
// INSTANTIATE_TEST_SUITE_P at the end of the file, so each expectation must hold on every engine.
class Dadospesq : public vetra::test::LarvalScreenTest
{
protected:
    // Types a full valid header in screen order and leaves each field, so every exit check and
    // name look-up runs. The crew defaults to 7; 255 is passed elsewhere as the largest crew
    // accepted, and FieldChecksInOrder shows 256 refused.
    void fillHeader(const QString &crew = QStringLiteral("7"))
    {
        typeAndLeave(QStringLiteral("edtNrideaab"), QStringLiteral("2001"));
        typeAndLeave(QStringLiteral("edtCdauxsan"), QStringLiteral("41"));
        typeAndLeave(QStringLiteral("edtNridetur"), crew);
        typeAndLeave(QStringLiteral("edtCdsupati"), QStringLiteral("42"));
        // The date is typed as eight digits without separators and is shown back as 05/03/2026 (5
        // March 2026), which the cases expect to fall in week 10.
        typeAndLeave(QStringLiteral("mseDtreaati"), QStringLiteral("05032026"));
    }
    // Opens a mode and reads a bulletin by its number.
    void read(const char *modeButton, int number)
    {
        // The mode is chosen before the number is typed, so leaving the number field runs that
        // mode's read and ownership check.
        click(QString::fromLatin1(modeButton));
        typeAndLeave(QStringLiteral("edtNrideati"), QString::number(number));
    }
};

// Include mode on survey 3: OK assigns bulletin 1 and then 2, stores the header with the digit
// date, and hands the saved header to the next screen.
TEST_P(Dadospesq, NumbersNewBulletinsAndStampsThem)
{
    open<TfrmDadospesq>();
    EXPECT_EQ(screen()->windowTitle(), QStringLiteral("ZK740100   -   Identificação da Pesquisa"));
    EXPECT_EQ(edit(QStringLiteral("edtNridepes"))->text(), QStringLiteral("3"));
    EXPECT_EQ(combo(QStringLiteral("cbxCddisoco"))->currentText(), QStringLiteral("2000 - D. S. SUL"));
    // The field-activity button stays off until a bulletin has been saved or consulted.
    EXPECT_FALSE(button(QStringLiteral("bitAtivCampo"))->isEnabled());
    click(QStringLiteral("bitIncluir"));
    // For this login the district combo is locked in include mode, and so is the number field,
    // because OK assigns the number.
    EXPECT_FALSE(combo(QStringLiteral("cbxCddisoco"))->isEnabled());
    EXPECT_FALSE(edit(QStringLiteral("edtNrideati"))->isEnabled());
    EXPECT_EQ(focusName(), QStringLiteral("edtNrideaab"));
    fillHeader();
    // Leaving each code field fills the name beside it.
    EXPECT_EQ(edit(QStringLiteral("dleDsideaab"))->text(), QStringLiteral("VILA NOVA"));
    EXPECT_EQ(edit(QStringLiteral("dleDsauxsan"))->text(), QStringLiteral("MARTA"));
    EXPECT_EQ(edit(QStringLiteral("dleDssupati"))->text(), QStringLiteral("CHEFE SUL"));
    // Week 10 and its description come from the date once the date field is left, not from
    // anything typed into them.
    EXPECT_EQ(edit(QStringLiteral("edtNridesep"))->text(), QStringLiteral("10"));
    EXPECT_EQ(edit(QStringLiteral("edtDsidesep"))->text(), QStringLiteral("SE 10/2026"));
    click(QStringLiteral("bitAtualizar"));
    // OK reports the assigned number. It is 1 because survey 3 has no bulletins yet.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Nº do Boletim: 1")});
    EXPECT_TRUE(button(QStringLiteral("bitAtivCampo"))->isEnabled());
    // The saved header is published through bulletinInProgress for the field-activity screen.
    EXPECT_EQ(bulletinInProgress().nrideati, QStringLiteral("1"));
    // The district and the date stay for the next bulletin; the rest is cleared.
    EXPECT_TRUE(edit(QStringLiteral("edtNrideaab"))->text().isEmpty());
    EXPECT_EQ(edit(QStringLiteral("mseDtreaati"))->text(), QStringLiteral("05/03/2026"));
    EXPECT_EQ(focusName(), QStringLiteral("edtNrideaab"));

    // The row holds the typed codes, the district from the combo and cddigati 77. Rows made by
    // addBulletin carry 1 instead, as ConsultHandsTheBulletinOver shows.
    const auto stored = rows(QStringLiteral("select nridedis, nrideaab, cdauxsan, nridetur, cdsupati, nridesep, cddigati "
                                            "from zk740002 where nridepes = 3 and nrideati = 1"));
    EXPECT_EQ(stored, QStringList{QStringLiteral("2000|2001|41|7|42|10|77")});
    vetra::db::Query q(db());
    q.setSql(QStringLiteral("select dtreaati, dtdigati from zk740002"));
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("dtreaati")).asDate(), QDate(2026, 3, 5));
    // dtdigati is compared with the server's date, so the stamp has to come from the database
    // clock and not the workstation's.
    EXPECT_EQ(q.field(QStringLiteral("dtdigati")).asDate(), db().serverNow().date());

    messages.clear();
    // Crew 255, the upper bound, is accepted, and the next number is 2, one above the bulletin
    // already stored.
    fillHeader(QStringLiteral("255"));
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Nº do Boletim: 2")});
}

// The week stored is the date's, worked out again by OK: the next bulletin keeps the date but not
// its week, and is saved with it though the date is not left again. A look-up that loses its
// server there says so once and stores nothing.
TEST_P(Dadospesq, OkWorksOutTheWeekOfTheDateItStores)
{
    open<TfrmDadospesq>();
    click(QStringLiteral("bitIncluir"));
    fillHeader();
    click(QStringLiteral("bitAtualizar"));
    ASSERT_EQ(messages.texts(), QStringList{QStringLiteral("Nº do Boletim: 1")});
    // The rest of the case starts here: the week field is blank while the date field still holds
    // 05/03/2026.
    ASSERT_TRUE(edit(QStringLiteral("edtNridesep"))->text().isEmpty());

    messages.clear();
    typeAndLeave(QStringLiteral("edtNrideaab"), QStringLiteral("2001"));
    typeAndLeave(QStringLiteral("edtCdauxsan"), QStringLiteral("41"));
    typeAndLeave(QStringLiteral("edtCdsupati"), QStringLiteral("42"));
    // Neither the date nor the week is typed again, so OK alone has to produce week 10 from the
    // kept date.
    typeInto(QStringLiteral("edtNridetur"), QStringLiteral("8"));
    {
        // The fault is scoped to this block, so only this one OK click meets the lost server;
        // fired() confirms the fault was actually reached.
        const vetra::test::ArmedLostServer fault;
        click(QStringLiteral("bitAtualizar"));
        EXPECT_TRUE(fault.fired());
    }
    // Exactly one message, the lost-server text, and still only bulletin 1, so the failed save
    // left no partial row.
    EXPECT_EQ(messages.texts(), QStringList{vetra::test::lostServerText(db())});
    EXPECT_EQ(rows(QStringLiteral("select nrideati from zk740002")), QStringList{QStringLiteral("1")});
    // The crew typed before the failure stays in the form for the retry.
    EXPECT_EQ(edit(QStringLiteral("edtNridetur"))->text(), QStringLiteral("8"));

    messages.clear();
    // With the server back, the same form saves as bulletin 2, and the week is worked out again
    // from the kept date: crew 8, week 10.
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Nº do Boletim: 2")});
    EXPECT_EQ(rows(QStringLiteral("select nridetur, nridesep from zk740002 where nrideati = 2")),
              QStringList{QStringLiteral("8|10")});
}

// A login at district 0000 with profile SUP picks the district itself: the combo starts at index
// 0, and include mode enables it and puts focus on it.
TEST_P(Dadospesq, SupervisorChoosesTheDistrictAndTheLoginDigitStays)
{
    logInAs(QStringLiteral("0000"), QStringLiteral("SUP"));
    // Area 2001 now also exists under district 9999 and a SUP staff member is added in district 0.
    // Even so, choosing combo index 2 must store district 2000.
    exec(QStringLiteral("insert into zk740030 (nridedis, nrideaab, dsideaab) values (9999, 2001, 'FORA')"));
    exec(QStringLiteral("insert into zk740006 (cdauxsan, nmauxsan, nridedis, cdatisan) values (5, 'JOSE', 0, 'SUP')"));
    open<TfrmDadospesq>();
    EXPECT_EQ(combo(QStringLiteral("cbxCddisoco"))->currentIndex(), 0);
    click(QStringLiteral("bitIncluir"));
    EXPECT_TRUE(combo(QStringLiteral("cbxCddisoco"))->isEnabled());
    EXPECT_EQ(focusName(), QStringLiteral("cbxCddisoco"));
    combo(QStringLiteral("cbxCddisoco"))->setCurrentIndex(2);
    fillHeader();
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(lastMessage(), QStringLiteral("Nº do Boletim: 1"));
    EXPECT_EQ(rows(QStringLiteral("select nridedis from zk740002")), QStringList{QStringLiteral("2000")});
    // The chosen combo index is handed over while the session's vIndDistrito stays 0, so picking a
    // district here leaves the login's own district unchanged.
    EXPECT_EQ(bulletinInProgress().districtIndex, 2);
    EXPECT_EQ(vetra::framework::session().vIndDistrito, 0);
}

TEST_P(Dadospesq, FieldChecksInOrder)
{
    // Each case spoils one field of an otherwise valid header: empty values, area 9001 of another
    // district, the unknown code 91 and crew 256, one over the limit.
    const struct { const char *field; const char *typed; const char *message; } cases[] = {
        {"edtNrideaab", "", "Número da área de abrangência inválido"},
        {"edtNrideaab", "9001", "Número da área de abrangência inválido"}, // another district's area: no name
        {"edtCdauxsan", "", "Código do aux.sanitário Inválido"},
        {"edtCdauxsan", "91", "Código do aux.sanitário Inválido"},
        {"edtNridetur", "", "Código da turma Inválido"},
        {"edtNridetur", "256", "Número máximo a ser Informado para Turma é 255"},
        {"edtCdsupati", "", "Código do supervisor/ativ Inválido"},
    };
    open<TfrmDadospesq>();
    click(QStringLiteral("bitIncluir"));
    // fillHeader runs again on every pass because the previous case left a bad value in its field.
    for (const auto &c : cases) {
        fillHeader();
        typeAndLeave(QString::fromLatin1(c.field), QString::fromUtf8(c.typed));
        // Messages are cleared after the field is left, so only the message raised by OK is
        // counted, and it must be exactly one.
        messages.clear();
        click(QStringLiteral("bitAtualizar"));
        EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(c.message)}) << c.field << " " << c.typed;
        EXPECT_EQ(focusName(), QString::fromLatin1(c.field)) << c.field << " " << c.typed;
    }
    // None of the refused saves stored a bulletin.
    EXPECT_TRUE(rows(QStringLiteral("select nrideati from zk740002")).isEmpty());
}

// Leaving the date field checks it. 28/02 and 01/04/2026 fall outside the survey, 20/03 has no
// registered week, and 31/02 and an empty date are invalid; each keeps focus on the date. 14/03
// gives week 11 and 01/03 gives week 10.
TEST_P(Dadospesq, WorkDateWithinTheSurveyAndAWeek)
{
    const struct { const char *typed; const char *message; const char *week; } cases[] = {
        {"28022026", "Data fora do intervalo de data da Pesquisa", ""},
        {"01042026", "Data fora do intervalo de data da Pesquisa", ""},
        {"20032026", "Semana Epidemiológica não Cadastrada para Data Informada", ""},
        {"31022026", "Data Inválida", ""},
        {"", "Data Inválida", ""},
        {"14032026", "", "11"},
        {"01032026", "", "10"},
    };
    open<TfrmDadospesq>();
    click(QStringLiteral("bitIncluir"));
    for (const auto &c : cases) {
        // The week is cleared on every pass, so a refused date is shown to leave it blank rather
        // than keep the previous case's week.
        edit(QStringLiteral("edtNridesep"))->clear();
        messages.clear();
        edit(QStringLiteral("mseDtreaati"))->clear();
        typeAndLeave(QStringLiteral("mseDtreaati"), QString::fromLatin1(c.typed));
        const QString expected = QString::fromUtf8(c.message);
        EXPECT_EQ(messages.texts(), expected.isEmpty() ? QStringList{} : QStringList{expected}) << c.typed;
        EXPECT_EQ(edit(QStringLiteral("edtNridesep"))->text(), QString::fromLatin1(c.week)) << c.typed;
        if (!expected.isEmpty()) {
            EXPECT_EQ(focusName(), QStringLiteral("mseDtreaati")) << c.typed;
        }
    }
}

TEST_P(Dadospesq, BulletinsOfOtherDistrictsAreRefused)
{
    addBulletin(1, 2000);
    addBulletin(2, 9000, 9001);
    addBulletin(3, 9999);
    addBulletin(4, 0);
    // Pairs of login and bulletin: a matching district is owned (2000 reads 1, 9000 ADM reads 2),
    // 0000 with OPE owns only bulletin 4 stored under 0, and 0000 with SUP reads bulletin 3 of
    // 9999.
    const struct { const char *district; const char *profile; int bulletin; bool owned; } cases[] = {
        {"2000", "OPE", 1, true},  {"2000", "OPE", 2, false}, {"9000", "OPE", 3, false}, {"9000", "ADM", 2, true},
        {"0000", "OPE", 4, true},  {"0000", "OPE", 1, false}, {"0000", "SUP", 3, true},
    };
    for (const auto &c : cases) {
        logInAs(QString::fromLatin1(c.district), QString::fromLatin1(c.profile));
        open<TfrmDadospesq>();
        messages.clear();
        read("bitConsultar", c.bulletin);
        // An owned bulletin enables OK and moves focus to it. A refused one keeps OK disabled and
        // sends focus back to the number.
        if (c.owned) {
            EXPECT_TRUE(messages.texts().isEmpty()) << c.district << " " << c.bulletin;
            EXPECT_TRUE(button(QStringLiteral("bitAtualizar"))->isEnabled());
            EXPECT_EQ(focusName(), QStringLiteral("bitAtualizar"));
        } else {
            EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Boletim não Pertence ao Distrito Sanitário")})
                << c.district << " " << c.bulletin;
            EXPECT_FALSE(button(QStringLiteral("bitAtualizar"))->isEnabled());
            EXPECT_EQ(focusName(), QStringLiteral("edtNrideati"));
        }
    }
    // bitFinalizar ends the consult before change mode is opened. Bulletin 9 was never added, so
    // it is reported as not registered rather than as another district's.
    messages.clear();
    click(QStringLiteral("bitFinalizar"));
    read("bitAlterar", 9);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Número do Boletim não Cadastrado")});
}

// A SUP login at 0000 changes bulletin 3 of district 9999. The combo follows the bulletin and
// stays locked.
TEST_P(Dadospesq, SupervisorChangesABulletinOfOtherMunicipalities)
{
    logInAs(QStringLiteral("0000"), QStringLiteral("SUP"));
    addBulletin(3, 9999);
    exec(QStringLiteral("insert into zk740030 (nridedis, nrideaab, dsideaab) values (9999, 2001, 'FORA')"));
    // The names are looked up within the bulletin's district: a deployment that keys bulletins of
    // other municipalities registers their staff under 9999.
    exec(QStringLiteral("insert into distrito (codJVX, CodDistrito, Descricao) values (9999, 99, '9999 - OUTROS')"));
    // Staff 41 and 42 move to 9999 and 43 is added there, so the name shown and the new aux code
    // 43 must be resolved within district 9999.
    exec(QStringLiteral("update zk740006 set nridedis = 9999 where cdauxsan in (41, 42)"));
    exec(QStringLiteral("insert into zk740006 (cdauxsan, nmauxsan, nridedis, cdatisan) values (43, 'JOAO', 9999, 'OPE')"));
    open<TfrmDadospesq>();
    read("bitAlterar", 3);
    EXPECT_EQ(combo(QStringLiteral("cbxCddisoco"))->currentText(), QStringLiteral("9999 - OUTROS MUNICÍPIOS"));
    EXPECT_FALSE(combo(QStringLiteral("cbxCddisoco"))->isEnabled());
    EXPECT_EQ(edit(QStringLiteral("dleDsauxsan"))->text(), QStringLiteral("MARTA"));
    EXPECT_EQ(edit(QStringLiteral("edtDsidesep"))->text(), QStringLiteral("SE 10/2026"));
    typeAndLeave(QStringLiteral("edtCdauxsan"), QStringLiteral("43"));
    click(QStringLiteral("bitAtualizar"));
    // The messages are joined into the failure output, so an unexpected refusal can be read.
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
    // A change that succeeds keeps district 9999, stores aux 43 and writes cddigati 77 over the 1
    // that addBulletin gave the row.
    EXPECT_EQ(rows(QStringLiteral("select nridedis, cdauxsan, cddigati from zk740002")), QStringList{QStringLiteral("9999|43|77")});
    // After a change, focus returns to the bulletin number for the next one.
    EXPECT_EQ(focusName(), QStringLiteral("edtNrideati"));
}

// Deleting bulletin 1, which has a property, is refused. After Cancel the screen is still in
// delete mode: typing 2 and pressing OK deletes bulletin 2 without a message.
TEST_P(Dadospesq, ABulletinWithPropertiesIsNotDeleted)
{
    addBulletin(1, 2000);
    addBulletin(2, 2000);
    addProperty(1, 1, QStringLiteral("00012"));
    open<TfrmDadospesq>();
    read("bitExcluir", 1);
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("Boletim possui Atividades de Campo cadastradas. Exclusão não permitida.")});
    messages.clear();
    click(QStringLiteral("bitCancelar"));
    typeAndLeave(QStringLiteral("edtNrideati"), QStringLiteral("2"));
    click(QStringLiteral("bitAtualizar"));
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(rows(QStringLiteral("select nrideati from zk740002 order by nrideati")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(focusName(), QStringLiteral("edtNrideati"));
}

// A second workstation changed or deleted the bulletin after this one showed it: neither the
// change nor the delete is made, the user is told, and what was typed stays.
TEST_P(Dadospesq, ABulletinAnotherWorkstationChangedIsNotWrittenOver)
{
    addBulletin(1, 2000);
    addBulletin(2, 2000);
    open<TfrmDadospesq>();
    read("bitAlterar", 1);
    // The update runs on a separate connection after this screen has read row 1, so the screen's
    // copy is out of date when OK is clicked.
    vetra::test::onOtherWorkstation(testDb().params(), QStringLiteral("update zk740002 set cdsupati = 41 where nrideati = 1"));
    typeAndLeave(QStringLiteral("edtNridetur"), QStringLiteral("9"));
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(messages.texts(), QStringList{vetra::test::kRowChangedText});
    EXPECT_EQ(edit(QStringLiteral("edtNridetur"))->text(), QStringLiteral("9"));
    EXPECT_EQ(edit(QStringLiteral("edtNrideati"))->text(), QStringLiteral("1"));
    // The other connection's supervisor 41 stands, with crew 7 and cddigati 1 as addBulletin left
    // them. Nothing typed here reached the row.
    EXPECT_EQ(rows(QStringLiteral("select cdsupati, nridetur, cddigati from zk740002 where nrideati = 1")),
              QStringList{QStringLiteral("41|7|1")});

    messages.clear();
    click(QStringLiteral("bitFinalizar"));
    read("bitExcluir", 2);
    // Here the row is gone before OK. The screen reports the same text instead of completing the
    // delete, and bulletin 1 remains.
    vetra::test::onOtherWorkstation(testDb().params(), QStringLiteral("delete from zk740002 where nrideati = 2"));
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(messages.texts(), QStringList{vetra::test::kRowChangedText});
    EXPECT_EQ(rows(QStringLiteral("select nrideati from zk740002")), QStringList{QStringLiteral("1")});
}

// With writes to zk740002 refused, OK reports the error but no bulletin number. The typed fields
// stay and the number field stays empty.
TEST_P(Dadospesq, FailedInsertKeepsTheFieldsAndAnnouncesNoNumber)
{
    vetra::test::refuseWrites(db(), QStringLiteral("zk740002"));
    open<TfrmDadospesq>();
    click(QStringLiteral("bitIncluir"));
    fillHeader();
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Erro ao gravar!")});
    EXPECT_EQ(edit(QStringLiteral("edtNrideaab"))->text(), QStringLiteral("2001"));
    EXPECT_EQ(edit(QStringLiteral("edtCdsupati"))->text(), QStringLiteral("42"));
    EXPECT_TRUE(edit(QStringLiteral("edtNrideati"))->text().isEmpty());
    // Writes are allowed again before counting, which confirms that no row was left behind.
    vetra::test::allowWrites(db(), QStringLiteral("zk740002"));
    EXPECT_TRUE(rows(QStringLiteral("select nrideati from zk740002")).isEmpty());
}

// While OK is in progress, another connection takes number 1 of survey 3 in district 1000. The
// save then takes 2 and leaves the other bulletin intact.
TEST_P(Dadospesq, AnotherWorkstationTakingTheNumberFirst)
{
    open<TfrmDadospesq>();
    click(QStringLiteral("bitIncluir"));
    fillHeader();
    clickWhileAnotherWorkstationHolds(
        QStringLiteral("bitAtualizar"),
        QStringLiteral("insert into zk740002 (nridepes, nrideati, nridedis) values (3, 1, 1000)"), {});
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Nº do Boletim: 2")});
    EXPECT_EQ(rows(QStringLiteral("select nrideati, nridedis from zk740002 order by nrideati")),
              (QStringList{QStringLiteral("1|1000"), QStringLiteral("2|2000")}));
}

// Consulting bulletin 5 and pressing OK writes nothing, so cddigati stays 1. It only hands over
// the header: number, district index 2, area name, supervisor, date as dd/MM/yyyy and the week
// description.
TEST_P(Dadospesq, ConsultHandsTheBulletinOver)
{
    addBulletin(5, 2000);
    open<TfrmDadospesq>();
    read("bitConsultar", 5);
    click(QStringLiteral("bitAtualizar"));
    EXPECT_TRUE(button(QStringLiteral("bitAtivCampo"))->isEnabled());
    const auto &h = bulletinInProgress();
    EXPECT_EQ(h.nrideati, QStringLiteral("5"));
    EXPECT_EQ(h.districtIndex, 2);
    EXPECT_EQ(h.dsideaab, QStringLiteral("VILA NOVA"));
    EXPECT_EQ(h.cdsupati, QStringLiteral("42"));
    EXPECT_EQ(h.dtreaati, QStringLiteral("05/03/2026"));
    EXPECT_EQ(h.dsidesep, QStringLiteral("SE 10/2026"));
    EXPECT_EQ(rows(QStringLiteral("select cddigati from zk740002")), QStringList{QStringLiteral("1")});
    click(QStringLiteral("bitFinalizar"));
    // Finishing the consult turns the field-activity button off again.
    EXPECT_FALSE(button(QStringLiteral("bitAtivCampo"))->isEnabled());
}

TEST_P(Dadospesq, AtivCampoOpensThePropertiesOfTheBulletinInProgress)
{
    // The registry is checked first, so running this case after others does not register the
    // survey screens a second time.
    auto &registry = vetra::framework::screens();
    if (!registry.contains(QStringLiteral("TfrmAtvcmppsc")))
        vetra::larval::registerSurveyScreens(registry);
    addBulletin(5, 2000);
    open<TfrmDadospesq>();
    // Exit stays enabled both before and after a bulletin is read in consult mode.
    EXPECT_TRUE(button(QStringLiteral("bitSair"))->isEnabled());
    read("bitConsultar", 5);
    EXPECT_TRUE(button(QStringLiteral("bitSair"))->isEnabled());
    click(QStringLiteral("bitAtualizar"));
    QString shownBulletin;
    QString shownArea;
    QString caption;
    // The callback is installed before the click and reads the modal's title and fields while it
    // is shown. The values it captured are checked after the click returns.
    vetra::test::whenModalShown([&](QWidget *modal) {
        caption = modal->windowTitle();
        shownBulletin = vetra::test::child<QLineEdit>(modal, QStringLiteral("edtNrideati"))->text();
        shownArea = vetra::test::child<QLineEdit>(modal, QStringLiteral("dleDsideaab"))->text();
    });
    click(QStringLiteral("bitAtivCampo"));
    EXPECT_EQ(caption, QStringLiteral("ZK740105   -   Pesquisa - Atividade de Campo "));
    EXPECT_EQ(shownBulletin, QStringLiteral("5"));
    EXPECT_EQ(shownArea, QStringLiteral("VILA NOVA"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Dadospesq, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
