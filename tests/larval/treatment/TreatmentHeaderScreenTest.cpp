// The treatment bulletin header (027) through its widgets, on both engines: numbering (also with
// another workstation numbering at the same time), stored types, checks, change, delete,
// ownership and the hand-over to the treated-places screen.

#include "larval/TreatmentScreenFixture.h"

#include "larval/records/bulletins/TreatmentBulletin.h"
#include "larval/treatment/TfrmIdentTrat.h"
#include "platform/db/Query.h"
#include "platform/ui/TDBLookUpEdit.h"
#include "support/ArmedLostServer.h"
#include "support/Workstations.h"

namespace {

namespace treatment = vetra::larval::treatment;

// This query gives the highest bulletin number of nridetra 6, or 0 when there is none. The other
// workstation in InsertTakesTheNumberAfterAnotherWorkstationsBulletins numbers with it.
const QString kHighest = QStringLiteral("select COALESCE(max(nrideatt), 0) from zk740011 where nridetra = 6");

class TreatmentHeaderScreen : public vetra::test::TreatmentScreenTest
{
protected:
    // Fills a new bulletin of district 2000 with the given type item and crew.
    void fillNew(QWidget *screen, int typeItem, const QString &crew = QStringLiteral("3"))
    {
        // The type item picks the stored code. Items 0–3 map to "F  ", "FPF", "FR " and "PF ".
        choose(screen, "cbbTpidetra", typeItem);
        // District item 2 is district 2000, which
        // InsertTakesTheNumberAfterAnotherWorkstationsBulletins reads back as nridedis.
        choose(screen, "cbxNridedis", 2);
        // Area, agent and supervisor are left, so their names are looked up and shown.
        typeAndLeave(screen, "edtNrideaab", QStringLiteral("2005"));
        typeAndLeave(screen, "edtCdauxsan", QStringLiteral("11"));
        // The crew is only typed. Its check runs at OK, as ChecksBeforeSaving shows.
        type(screen, "edtNridetur", crew);
        typeAndLeave(screen, "edtCdsupatt", QStringLiteral("12"));
        // The date is typed as ddMMyyyy digits. Leaving it checks the date and fills week 10 for 5
        // March 2024.
        typeAndLeave(screen, "mseDtreaatt", QStringLiteral("05032024"));
    }
    void addBulletin(int number, int district = 2000)
    {
        // The inserted bulletin is type "PF " with the same values as the places test. The
        // district can differ so ownership can be tested.
        sql("insert into zk740011 (nridetra, nrideatt, nridedis, tpidetra, nrideaab, cdauxsan, nridetur, cdsupatt, nridesep, "
            "dtreaatt, cddigatt) values (6, :n, :d, 'PF ', 2005, 11, 4, 12, 10, :t, 5)",
            {{"n", number}, {"d", district}, {"t", QDate(2024, 3, 6)}});
    }
};

TEST_P(TreatmentHeaderScreen, InsertNumbersFromOneWithTheStoredTypes)
{
    TfrmIdentTrat screen;
    show(screen);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("ZK740120   -   Identificação do Tratamento"));
    EXPECT_EQ(text(&screen, "edtNridetra"), QStringLiteral("6"));
    EXPECT_FALSE(enabled(&screen, "bitAtivCampo"));
    click(&screen, "bitIncluir");
    // Inclusion moves focus to the type combo.
    EXPECT_EQ(QApplication::focusWidget(), w<QWidget>(&screen, "cbbTpidetra"));
    // The number stays closed in inclusion, because OK assigns it.
    EXPECT_FALSE(enabled(&screen, "edtNrideatt"));
    EXPECT_TRUE(enabled(&screen, "cbxNridedis")); // a supervisor chooses the district

    // The stored typed-date is compared with what typingDate gives for this database.
    const QDate today = vetra::larval::typingDate(db());
    const QStringList stored{QStringLiteral("F  "), QStringLiteral("FPF"), QStringLiteral("FR "), QStringLiteral("PF ")};
    for (int item = 0; item < 4; ++item) {
        SCOPED_TRACE(item);
        recorder->clear();
        fillNew(&screen, item);
        EXPECT_EQ(text(&screen, "dleDsideaab"), QStringLiteral("CENTRO SUL"));
        EXPECT_EQ(text(&screen, "dleDsauxsan"), QStringLiteral("ANA AGENTE"));
        EXPECT_EQ(text(&screen, "dleDssupatt"), QStringLiteral("BRUNO SUPERVISOR"));
        EXPECT_EQ(text(&screen, "edtNridesep"), QStringLiteral("10"));
        EXPECT_EQ(text(&screen, "edtDsidesep"), QStringLiteral("SEMANA 10"));
        click(&screen, "bitAtualizar");
        // Numbers run 1 to 4 over the four saves, starting from an empty table.
        EXPECT_EQ(messages(), QStringList{QStringLiteral("Nº do Boletim: %1").arg(item + 1)});
        const std::optional<treatment::Header> h = treatment::readHeader(db(), 6, item + 1);
        ASSERT_TRUE(h);
        EXPECT_EQ(h->type, stored.at(item));
        EXPECT_EQ(h->district, 2000);
        EXPECT_EQ(h->area, 2005);
        EXPECT_EQ(h->agent, 11);
        EXPECT_EQ(h->crew, 3);
        EXPECT_EQ(h->supervisor, 12);
        EXPECT_EQ(h->week, 10);
        EXPECT_EQ(h->date, QDate(2024, 3, 5));
        EXPECT_EQ(h->typist, 77);
        EXPECT_EQ(h->typed, today);
        // Cleared for the next bulletin; the date stays.
        EXPECT_TRUE(text(&screen, "edtNrideaab").isEmpty());
        EXPECT_EQ(w<QComboBox>(&screen, "cbbTpidetra")->currentIndex(), -1);
        EXPECT_EQ(text(&screen, "mseDtreaatt"), QStringLiteral("05/03/2024"));
        EXPECT_TRUE(enabled(&screen, "bitAtivCampo"));
    }

    // The bulletin in progress is handed over on a value of its own; the login's district stays.
    const vetra::larval::LarvalBulletinInProgress &b = vetra::larval::bulletinInProgress();
    // After the last save, the hand-over holds bulletin 4, type item 3 and district item 2.
    EXPECT_EQ(b.nrideatt, QStringLiteral("4"));
    EXPECT_EQ(b.tpidetra, 3);
    EXPECT_EQ(b.districtIndex, 2);
    EXPECT_EQ(b.cdsupatt, QStringLiteral("12"));
    EXPECT_EQ(b.dssupatt, QStringLiteral("BRUNO SUPERVISOR"));
    EXPECT_EQ(b.dtreaatt, QStringLiteral("05/03/2024"));
    EXPECT_EQ(vetra::framework::session().vIndDistrito, 0);
    // The screen's own district combo keeps item 2 after the saves.
    EXPECT_EQ(w<QComboBox>(&screen, "cbxNridedis")->currentIndex(), 2);
}

// The week stored is the date's, worked out again by OK: the next bulletin keeps the date but not
// its week, and is saved with it though the date is not left again. A look-up that loses its
// server there says so once and stores nothing.
TEST_P(TreatmentHeaderScreen, OkWorksOutTheWeekOfTheDateItStores)
{
    TfrmIdentTrat screen;
    show(screen);
    click(&screen, "bitIncluir");
    fillNew(&screen, 0);
    click(&screen, "bitAtualizar");
    ASSERT_EQ(messages(), QStringList{QStringLiteral("Nº do Boletim: 1")});
    // The week is cleared with the form, although the date stays on screen.
    ASSERT_TRUE(text(&screen, "edtNridesep").isEmpty());

    recorder->clear();
    choose(&screen, "cbbTpidetra", 1);
    choose(&screen, "cbxNridedis", 2);
    typeAndLeave(&screen, "edtNrideaab", QStringLiteral("2005"));
    typeAndLeave(&screen, "edtCdauxsan", QStringLiteral("11"));
    typeAndLeave(&screen, "edtCdsupatt", QStringLiteral("12"));
    // The date is not left again, so OK alone must work out the week.
    type(&screen, "edtNridetur", QStringLiteral("4"));
    {
        // The lost server is armed only within this block. fired() proves the save reached the
        // week look-up there.
        const vetra::test::ArmedLostServer fault;
        click(&screen, "bitAtualizar");
        EXPECT_TRUE(fault.fired());
    }
    // The loss is reported with a single message.
    EXPECT_EQ(messages(), QStringList{vetra::test::lostServerText(db())});
    // The failed save stored nothing, and the crew as typed stays on screen.
    EXPECT_EQ(count("select count(*) from zk740011"), 1);
    EXPECT_EQ(text(&screen, "edtNridetur"), QStringLiteral("4"));

    recorder->clear();
    // Retrying with the server back stores bulletin 2 with week 10, worked out from the kept date.
    click(&screen, "bitAtualizar");
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Nº do Boletim: 2")});
    const std::optional<treatment::Header> h = treatment::readHeader(db(), 6, 2);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->date, QDate(2024, 3, 5));
    EXPECT_EQ(h->week, 10);
    EXPECT_EQ(h->crew, 4);
}

TEST_P(TreatmentHeaderScreen, InsertTakesTheNumberAfterAnotherWorkstationsBulletins)
{
    addBulletin(1);
    TfrmIdentTrat screen;
    show(screen);
    click(&screen, "bitIncluir");
    fillNew(&screen, 0);
    // The other workstation numbers with kHighest and stores its own district-3000 bulletins with
    // the keys it takes.
    vetra::test::HeldNumbering other(testDb().params(), QStringLiteral("zk740011"), kHighest, 5,
                                     [](vetra::db::Database &d, qint64 key) {
                                         treatment::Header h;
                                         h.treatment = 6;
                                         h.district = 3000;
                                         h.type = QStringLiteral("PF ");
                                         h.date = QDate(2024, 3, 6);
                                         treatment::insertHeader(d, h, key);
                                     });
    // The other workstation is released only once it holds the numbering, so this save's OK has to
    // come after it.
    other.waitUntilHeld();
    other.release();
    click(&screen, "bitAtualizar");
    const bool waited = other.finish();
    // This save's number 7 follows bulletin 1 and the other workstation's bulletins, leaving seven
    // rows in all.
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Nº do Boletim: 7")});
    EXPECT_EQ(value("select nridedis from zk740011 where nridetra = 6 and nrideatt = 7").toInt(), 2000);
    EXPECT_EQ(count("select count(*) from zk740011"), 7);
    // Only Postgres is required to show that the save waited for the other workstation.
    if (isPostgres()) {
        EXPECT_TRUE(waited) << "the save did not wait for the other workstation";
    }
}

TEST_P(TreatmentHeaderScreen, FailedInsertKeepsTheFieldsAndAnnouncesNoNumber)
{
    // Every write to zk740011 is refused, so the insert fails.
    vetra::test::refuseWrites(db(), QStringLiteral("zk740011"));
    TfrmIdentTrat screen;
    show(screen);
    click(&screen, "bitIncluir");
    fillNew(&screen, 1);
    click(&screen, "bitAtualizar");
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Erro ao gravar!")});
    EXPECT_EQ(count("select count(*) from zk740011"), 0);
    EXPECT_EQ(text(&screen, "edtNrideaab"), QStringLiteral("2005"));
    EXPECT_EQ(text(&screen, "edtCdsupatt"), QStringLiteral("12"));
    // No number is shown, because none was assigned.
    EXPECT_TRUE(text(&screen, "edtNrideatt").isEmpty());
}

TEST_P(TreatmentHeaderScreen, ChecksBeforeSaving)
{
    TfrmIdentTrat screen;
    show(screen);
    click(&screen, "bitIncluir");
    const struct
    {
        const char *field;
        QString value;
        QString message;
    } cases[] = {
        {"cbbTpidetra", QString(), QStringLiteral("Tipo de Tratamento não informado.")},
        {"cbxNridedis", QString(), QStringLiteral("Distrito Sanitário não informado.")},
        {"dleDsideaab", QString(), QStringLiteral("Número da Área de Abrangência inválido.")},
        {"edtCdauxsan", QString(), QStringLiteral("Código do Auxiliar Sanitário inválido.")},
        {"edtNridetur", QString(), QStringLiteral("Código da Turma não informado.")},
        {"edtNridetur", QStringLiteral("256"), QStringLiteral("Número máximo a ser informado para Turma é 255.")},
        {"dleDssupatt", QString(), QStringLiteral("Código do Supervisor inválido.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // The form is refilled each round, so only the field under test is wrong.
        fillNew(&screen, 0);
        recorder->clear();
        // A combo is emptied by setting its index to -1, and a line edit by setting the case's
        // text.
        if (auto *combo = screen.findChild<QComboBox *>(QString::fromLatin1(c.field)))
            combo->setCurrentIndex(-1);
        else
            w<QLineEdit>(&screen, c.field)->setText(c.value);
        w<QPushButton>(&screen, "bitAtualizar")->click();
        EXPECT_EQ(messages(), QStringList{c.message});
        // Every refused save leaves zk740011 empty.
        EXPECT_EQ(count("select count(*) from zk740011"), 0);
    }
    // Crew 255 is the highest accepted.
    fillNew(&screen, 0, QStringLiteral("255"));
    recorder->clear();
    click(&screen, "bitAtualizar");
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Nº do Boletim: 1")});
}

TEST_P(TreatmentHeaderScreen, DateChecksOnLeaving)
{
    TfrmIdentTrat screen;
    show(screen);
    click(&screen, "bitIncluir");
    const struct
    {
        QString typed;
        QString message;
    } cases[] = {
        {QStringLiteral("29022024"), QStringLiteral("Data fora do intervalo de data do Tratamento.")},
        {QStringLiteral("20032024"), QStringLiteral("Semana Epidemiológica não cadastrada para data informada.")},
        {QStringLiteral("31022024"), QStringLiteral("Data inválida.")},
        {QStringLiteral("12032024"), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        recorder->clear();
        typeAndLeave(&screen, "mseDtreaatt", c.typed);
        EXPECT_EQ(messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
    // The accepted 12 March fills week 11.
    EXPECT_EQ(text(&screen, "edtNridesep"), QStringLiteral("11"));
    EXPECT_EQ(text(&screen, "edtDsidesep"), QStringLiteral("SEMANA 11"));
}

TEST_P(TreatmentHeaderScreen, ChangeReadsTheBulletinAndStampsTheTypist)
{
    addBulletin(1);
    // Bulletin 1 is set to type "F  " and a typed date of 1 January 2020, so the change must stamp
    // both typist and typed date again.
    sql("update zk740011 set tpidetra = 'F  ', dtdigatt = :d", {{"d", QDate(2020, 1, 1)}});
    TfrmIdentTrat screen;
    show(screen);
    click(&screen, "bitAlterar");
    typeAndLeave(&screen, "edtNrideatt", QStringLiteral("1"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
    // Stored "F  " shows as type item 0, and district 2000 as item 2.
    EXPECT_EQ(w<QComboBox>(&screen, "cbbTpidetra")->currentIndex(), 0);
    EXPECT_EQ(w<QComboBox>(&screen, "cbxNridedis")->currentIndex(), 2);
    EXPECT_EQ(text(&screen, "dleDssupatt"), QStringLiteral("BRUNO SUPERVISOR"));
    EXPECT_EQ(text(&screen, "edtDsidesep"), QStringLiteral("SEMANA 10"));
    EXPECT_EQ(text(&screen, "mseDtreaatt"), QStringLiteral("06/03/2024"));
    // Once read, the number closes so the bulletin being changed cannot be swapped.
    EXPECT_FALSE(enabled(&screen, "edtNrideatt"));
    choose(&screen, "cbbTpidetra", 1);
    type(&screen, "edtNridetur", QStringLiteral("9"));
    click(&screen, "bitAtualizar");
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
    const std::optional<treatment::Header> h = treatment::readHeader(db(), 6, 1);
    ASSERT_TRUE(h);
    // Type item 1 is stored as "FPF", and the crew as 9.
    EXPECT_EQ(h->type, QStringLiteral("FPF"));
    EXPECT_EQ(h->crew, 9);
    EXPECT_EQ(h->typist, 77);
    // The old 2020 typed date is replaced with the current typing date.
    EXPECT_EQ(h->typed, vetra::larval::typingDate(db()));

    recorder->clear();
    // Bulletin 8 was never stored and is refused as not on record.
    typeAndLeave(&screen, "edtNrideatt", QStringLiteral("8"));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Número do Boletim não cadastrado.")});
}

TEST_P(TreatmentHeaderScreen, BulletinOfAnotherDistrictIsShownButRefused)
{
    addBulletin(1, 2000);
    // The user logs in for district 3000, while bulletin 1 belongs to 2000.
    districtUser(QStringLiteral("3000"));
    TfrmIdentTrat screen;
    show(screen);
    click(&screen, "bitAlterar");
    typeAndLeave(&screen, "edtNrideatt", QStringLiteral("1"));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Operação não Permitida para este Perfil de Usuário. Distrito "
                                                     "Sanitário não é o de entrada no Sistema.")});
    // The bulletin is still read and shown, here its area 2005.
    EXPECT_EQ(text(&screen, "edtNrideaab"), QStringLiteral("2005"));
    // Saving, the hand-over and editing are all closed, and focus goes to Cancel.
    EXPECT_FALSE(enabled(&screen, "bitAtualizar"));
    EXPECT_FALSE(enabled(&screen, "bitAtivCampo"));
    EXPECT_FALSE(enabled(&screen, "cbbTpidetra"));
    EXPECT_EQ(QApplication::focusWidget(), w<QWidget>(&screen, "bitCancelar"));
}

TEST_P(TreatmentHeaderScreen, BulletinWithPlacesIsNotDeleted)
{
    addBulletin(1);
    addBulletin(2);
    // Bulletin 1 has one treated place, which blocks its deletion.
    sql("insert into zk740012 (nridetra, nrideatt, nrideloc, cdquactm, tpuniloc) values (6, 1, 1, '00007', 'R')");
    TfrmIdentTrat screen;
    show(screen);
    click(&screen, "bitExcluir");
    typeAndLeave(&screen, "edtNrideatt", QStringLiteral("1"));
    click(&screen, "bitAtualizar");
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Boletim com Atividade de Campo cadastrada não pode ser excluído.")});
    EXPECT_EQ(count("select count(*) from zk740011 where nrideatt = 1"), 1);
    // Cancel returns to delete mode, so bulletin 2 can be read next.
    click(&screen, "bitCancelar");
    typeAndLeave(&screen, "edtNrideatt", QStringLiteral("2"));
    click(&screen, "bitAtualizar");
    // Bulletin 2 has no places and is removed.
    EXPECT_EQ(count("select count(*) from zk740011 where nrideatt = 2"), 0);
}

// The lookups search only the district the screen shows: staff by the start of the name, areas
// all of the district; a code of another district finds no name and the check refuses it.
TEST_P(TreatmentHeaderScreen, LookupsStayWithinTheDistrictShown)
{
    // A second agent of district 2000 whose name starts with "AN" is added next to the fixture's
    // agent.
    sql("insert into zk740006 (cdauxsan, nridedis, nmauxsan) values (13, 2000, 'ANTONIO')");
    TfrmIdentTrat screen;
    show(screen);
    click(&screen, "bitIncluir");
    // The helper runs the look-up with the typed text and collects one column from every row of
    // the look-up's query.
    auto names = [](TDBLookUpEdit *lookup, const QString &typed, const QString &column) {
        lookup->DoLookUp(typed);
        QStringList found;
        vetra::db::Query *q = lookup->LookUpQuery();
        for (q->first(); !q->eof(); q->next())
            found << q->field(column).asString();
        return found;
    };
    choose(&screen, "cbxNridedis", 2);
    auto *staff = w<TDBLookUpEdit>(&screen, "dleDsauxsan");
    // "AN" finds both district-2000 agents by the start of their names.
    EXPECT_EQ(names(staff, QStringLiteral("AN"), QStringLiteral("nmauxsan")),
              (QStringList{QStringLiteral("ANA AGENTE"), QStringLiteral("ANTONIO")}));
    EXPECT_TRUE(names(staff, QStringLiteral("CA"), QStringLiteral("nmauxsan")).isEmpty());
    // The area look-up returns area 2005 for "X". It lists every area of the district whatever is
    // typed.
    EXPECT_EQ(names(w<TDBLookUpEdit>(&screen, "dleDsideaab"), QStringLiteral("X"), QStringLiteral("nrideaab")),
              QStringList{QStringLiteral("2005")});
    // District item 3 switches the staff look-up to that district's agents.
    choose(&screen, "cbxNridedis", 3);
    EXPECT_EQ(names(staff, QStringLiteral("CA"), QStringLiteral("nmauxsan")), QStringList{QStringLiteral("CARLA LESTE")});

    choose(&screen, "cbxNridedis", 2);
    fillNew(&screen, 0);
    // Agent 31 is not in district 2000, so no name is filled and OK refuses the code.
    typeAndLeave(&screen, "edtCdauxsan", QStringLiteral("31"));
    EXPECT_TRUE(text(&screen, "dleDsauxsan").isEmpty());
    recorder->clear();
    click(&screen, "bitAtualizar");
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Código do Auxiliar Sanitário inválido.")});
}

// This suite runs over allEnginesAndLevels, not only the engines of the places suite.
INSTANTIATE_TEST_SUITE_P(Engines, TreatmentHeaderScreen, vetra::test::allEnginesAndLevels(), vetra::test::engineName);

} // namespace
