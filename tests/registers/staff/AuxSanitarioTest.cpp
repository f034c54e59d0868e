// The district staff register: a district user works on the own district's rows, a supervisor
// chooses the district; the supervisor-only rules hold again at save time; the password is
// only ever stored as a hash; excluding marks the row inactive.

#include "support/RegisterScreenFixture.h"
#include "support/RowChangedRefusal.h"

#include "platform/ui/TDBLookUpEdit.h"
#include "framework/Session.h"
#include "registers/staff/TfrmAuxSanitario.h"
#include "registers/records/staff/StaffPassword.h"

#include <QComboBox>

using vetra::registers::StaffPassword;
using vetra::test::typeText;

namespace {

// Fixture for the staff screen on table zk740006. SetUp seeds staff 7, 8 and 9 in district 1000,
// and 41 and 42 in district 3000, where 42 has profile SUP. The two static log-in helpers write
// the shared session the screen reads, and each test calls one of them before open.
class AuxSanitario : public vetra::test::RegisterScreenTest
{
protected:
    void SetUp() override
    {
        RegisterScreenTest::SetUp();
        addStaff(7, QStringLiteral("MARCOS"), 1000, QStringLiteral("OPE"));
        addStaff(8, QStringLiteral("MARIA"), 1000, QStringLiteral("CON"));
        addStaff(9, QStringLiteral("ANA MARIA"), 1000, QStringLiteral("OPE"));
        addStaff(41, QStringLiteral("MARTA"), 3000, QStringLiteral("OPE"));
        addStaff(42, QStringLiteral("CHEFE LESTE"), 3000, QStringLiteral("SUP"));
    }

    void addStaff(int code, const QString &name, int district, const QString &profile)
    {
        // Only the hash of "OLD123" is stored, so later checks compare hashes through
        // StaffPassword::verify rather than text.
        exec(QStringLiteral("insert into zk740006 (cdauxsan, nmauxsan, tpvinsan, nridedis, cdatisan, cdsensan) "
                             "values (:p0, :p1, :p2, :p3, :p4, :p5)"),
             {code, name, QStringLiteral("CLT"), district, profile, StaffPassword::hash(QStringLiteral("OLD123"))});
    }
    // Logs in as staff 41 of district 3000 with profile OPE; the tests then expect the district
    // list to show entry 3, "3000 - D. S. LESTE".
    static void logInDistrictUser()
    {
        vetra::framework::Session &s = vetra::framework::session();
        s.vCdauxsan = QStringLiteral("41");
        s.vNridedis = QStringLiteral("3000");
        s.vIndDistrito = 3;
        s.vCdatisan2 = QStringLiteral("OPE");
    }
    // Logs in as a SUP at district 0; the screen then lets the district list be chosen.
    static void logInSupervisor()
    {
        vetra::framework::Session &s = vetra::framework::session();
        s.vCdauxsan = QStringLiteral("1");
        s.vNridedis = QStringLiteral("0");
        s.vIndDistrito = 0;
        s.vCdatisan2 = QStringLiteral("SUP");
    }
    // code|name|bond|district|profile|Controle|Bloqueado of a staff code; empty when none.
    QString row(int code)
    {
        // COALESCE turns a null Controle or Bloqueado into an empty segment, so a new row reads
        // like "50|JOÃO|CLT|3000|OPE|A|0".
        return first(QStringLiteral("select cdauxsan, nmauxsan, tpvinsan, nridedis, cdatisan, COALESCE(Controle, ''), "
                                    "COALESCE(Bloqueado, '') from zk740006 where cdauxsan = :pcodigo"),
                     code);
    }
    QString storedHash(int code)
    {
        return first(QStringLiteral("select cdsensan from zk740006 where cdauxsan = :pcodigo"), code);
    }
    // Binds the code to :pcodigo and returns every field of the first row joined with '|', or an
    // empty string when no row matches; both row() and storedHash() go through it.
    QString first(const QString &sql, int code)
    {
        vetra::db::Query q(db());
        q.setSql(sql);
        q.bind(QStringLiteral("pcodigo"), code);
        q.open();
        if (q.isEmpty())
            return {};
        QStringList values;
        for (int c = 0; c < q.fieldCount(); ++c)
            values << q.field(c).asString();
        return values.join(u'|');
    }
    QComboBox *combo(const char *name) { return vetra::test::child<QComboBox>(screen(), QString::fromLatin1(name)); }
    QLineEdit *number() { return edit(QStringLiteral("edtCdauxsan")); }
    QLineEdit *name() { return edit(QStringLiteral("dleNmauxsan")); }
    QLineEdit *password() { return edit(QStringLiteral("mkeCdsensan")); }
    // Opens a mode and leaves the number with Tab.
    void pick(const char *modeButton, const QString &typed)
    {
        click(QString::fromLatin1(modeButton));
        typeInto(QStringLiteral("edtCdauxsan"), typed);
        key(Qt::Key_Tab);
    }
    // Bond and profile are set by index. The expectations show profile 1 is OPE, 2 is CON and 3 is
    // SUP, and bond 0 is NEBU while bond 2 is CLT.
    void fillNew(const QString &typedName, int bond, int profile, const QString &typedPassword)
    {
        typeInto(QStringLiteral("dleNmauxsan"), typedName);
        combo("cbbTpvinsan")->setCurrentIndex(bond);
        combo("cbbCdatisan")->setCurrentIndex(profile);
        typeInto(QStringLiteral("mkeCdsensan"), typedPassword);
    }
    // Picks an item of a combo box as the user does, with the keyboard.
    void choose(const char *comboName, int index)
    {
        // Home moves to item 0, then one Down is pressed per step; for index 3 that is three
        // Downs. This reaches the screen through its key handling, as a user's choice would.
        QComboBox *c = combo(comboName);
        c->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(c, Qt::Key_Home);
        for (int i = c->currentIndex(); i < index; ++i)
            QTest::keyClick(c, Qt::Key_Down);
    }
    using RegisterScreenTest::key;
};

TEST_P(AuxSanitario, ADistrictUserStaysInTheOwnDistrictASupervisorChooses)
{
    logInDistrictUser();
    open<TfrmAuxSanitario>();
    EXPECT_EQ(screen()->windowTitle(), QStringLiteral("ZK740053   -   Agente Sanitário"));
    EXPECT_EQ(combo("cbxDsidedis")->currentText(), QStringLiteral("3000 - D. S. LESTE"));
    EXPECT_EQ(combo("cbxDsidedis")->itemText(0), QStringLiteral("0000 - NÍVEL CENTRAL NEBU"));
    click(QStringLiteral("bitIncluir"));
    // A district user gets the district list locked to their own district on insert, and the focus
    // skips it to go to the number.
    EXPECT_FALSE(combo("cbxDsidedis")->isEnabled());
    EXPECT_EQ(focusName(), QStringLiteral("edtCdauxsan"));
    // The mode is ended before the session changes; the same open screen then follows the new
    // log-in on the next Incluir.
    click(QStringLiteral("bitFinalizar"));

    logInSupervisor();
    click(QStringLiteral("bitIncluir"));
    EXPECT_TRUE(combo("cbxDsidedis")->isEnabled());
    EXPECT_EQ(focusName(), QStringLiteral("cbxDsidedis"));
}

TEST_P(AuxSanitario, ANewAgentIsActiveNotBlockedAndKeepsOnlyAHash)
{
    logInDistrictUser();
    open<TfrmAuxSanitario>();
    pick("bitIncluir", QStringLiteral("50"));
    EXPECT_TRUE(messages.entries().isEmpty());
    fillNew(QStringLiteral("joão"), 2, 1, QStringLiteral("abc123"));
    click(QStringLiteral("bitAtualizar"));

    EXPECT_TRUE(messages.entries().isEmpty());
    // The typed name is stored in upper case, and a new row gets Controle A and Bloqueado 0.
    EXPECT_EQ(row(50), QStringLiteral("50|JOÃO|CLT|3000|OPE|A|0"));
    const QString hash = storedHash(50);
    EXPECT_NE(hash, QStringLiteral("ABC123"));
    // The password is hashed in upper case: "abc123" verifies as "ABC123".
    EXPECT_TRUE(StaffPassword::verify(hash, QStringLiteral("ABC123")));
    EXPECT_TRUE(number()->text().isEmpty());
    EXPECT_TRUE(name()->text().isEmpty());
    EXPECT_TRUE(password()->text().isEmpty());
    // After the save the district list keeps the user's district, entry 3.
    EXPECT_EQ(combo("cbxDsidedis")->currentIndex(), 3);
    EXPECT_EQ(focusName(), QStringLiteral("edtCdauxsan"));
}

// Codes are unique over the table: a code of another district is refused when the number is
// left, and at save time when another workstation took it meanwhile.
TEST_P(AuxSanitario, ACodeUsedInAnyDistrictIsRefused)
{
    logInDistrictUser();
    open<TfrmAuxSanitario>();
    // Code 7 belongs to district 1000, yet the district-3000 user is refused it: codes are checked
    // over the whole table.
    pick("bitIncluir", QStringLiteral("7"));
    EXPECT_EQ(messages.texts(), QStringList({"Auxiliar Sanitário já cadastrado."}));
    EXPECT_EQ(focusName(), QStringLiteral("edtCdauxsan"));

    messages.clear();
    number()->clear();
    typeText(number(), QStringLiteral("60"));
    key(Qt::Key_Tab);
    EXPECT_TRUE(messages.entries().isEmpty());
    fillNew(QStringLiteral("NOVO"), 0, 1, QStringLiteral("x1"));
    // Row 60 is inserted after the number check has passed, as if by another workstation, so only
    // the check at save time can catch it.
    addStaff(60, QStringLiteral("OUTRA ESTAÇÃO"), 1000, QStringLiteral("OPE"));
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(messages.texts(), QStringList({"Auxiliar Sanitário já cadastrado."}));
    // The other workstation's row is left as it was, and the typed name stays on screen.
    EXPECT_EQ(row(60), QStringLiteral("60|OUTRA ESTAÇÃO|CLT|1000|OPE|A|0"));
    EXPECT_EQ(name()->text(), QStringLiteral("NOVO"));
}

TEST_P(AuxSanitario, RequiredFieldsAreCheckedInOrder)
{
    logInDistrictUser();
    // Each case breaks one field while the fields before it are valid; the message and the focus
    // name the first field that fails, in the order name, bond, profile, password.
    const struct
    {
        const char *name;
        int bond;
        int profile;
        const char *password;
        const char *message;
        const char *focus;
    } cases[] = {
        {"", 0, 0, "A1", "Nº do Auxiliar Sanitário inválido.", "edtCdauxsan"},
        {"ZÉ", -1, 0, "A1", "Vínculo inválido.", "cbbTpvinsan"},
        {"ZÉ", 0, -1, "A1", "Perfil inválido.", "cbbCdatisan"},
        {"ZÉ", 0, 0, "", "Senha inválida.", "mkeCdsensan"},
    };
    open<TfrmAuxSanitario>();
    pick("bitIncluir", QStringLiteral("70"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        // Leaving the number (a refusal puts the focus back there) empties the other fields.
        name()->setFocus(Qt::OtherFocusReason);
        messages.clear();
        name()->setText(QString::fromUtf8(c.name));
        // Index -1 leaves the combo with no item selected.
        combo("cbbTpvinsan")->setCurrentIndex(c.bond);
        combo("cbbCdatisan")->setCurrentIndex(c.profile);
        password()->setText(QString::fromLatin1(c.password));
        click(QStringLiteral("bitAtualizar"));
        EXPECT_EQ(messages.texts(), QStringList({QString::fromUtf8(c.message)}));
        EXPECT_EQ(focusName(), QString::fromLatin1(c.focus));
        // No refused case writes row 70.
        EXPECT_TRUE(row(70).isEmpty());
    }
}

TEST_P(AuxSanitario, LeavingAnEmptyPasswordOnInsertIsRefused)
{
    logInDistrictUser();
    open<TfrmAuxSanitario>();
    pick("bitIncluir", QStringLiteral("70"));
    password()->setFocus(Qt::OtherFocusReason);
    key(Qt::Key_Tab);
    // On insert, tabbing out of an empty password is refused at once and keeps the focus there.
    EXPECT_EQ(messages.texts(), QStringList({"Preenchimento obrigatório."}));
    EXPECT_EQ(focusName(), QStringLiteral("mkeCdsensan"));
}

TEST_P(AuxSanitario, ANonSupervisorChoosingSupIsSentBackAndCannotSaveIt)
{
    logInDistrictUser();
    open<TfrmAuxSanitario>();
    pick("bitIncluir", QStringLiteral("70"));
    fillNew(QStringLiteral("NOVO"), 0, 1, QStringLiteral("A1"));
    // Index 3 is SUP; a district user choosing it with the keyboard is refused on the spot and
    // sent back to the profile.
    choose("cbbCdatisan", 3);
    EXPECT_EQ(messages.texts(), QStringList({"Operação não permitida para este Perfil."}));
    EXPECT_EQ(focusName(), QStringLiteral("cbbCdatisan"));

    messages.clear();
    // The profile still reads SUP, and the save checks it again and refuses.
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(messages.texts(), QStringList({"Operação não permitida para este Perfil."}));
    EXPECT_TRUE(row(70).isEmpty());
}

// The district list is locked for a district user, but a save is checked again: another
// district is refused whatever the list shows.
TEST_P(AuxSanitario, ADistrictUserCannotSaveIntoAnotherDistrict)
{
    logInDistrictUser();
    open<TfrmAuxSanitario>();
    pick("bitIncluir", QStringLiteral("70"));
    fillNew(QStringLiteral("NOVO"), 0, 1, QStringLiteral("A1"));
    // setCurrentIndex changes the list even though it is locked; index 1 is district 1000, and the
    // save refuses it.
    combo("cbxDsidedis")->setCurrentIndex(1);
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(messages.texts(), QStringList({"Operação não permitida para este Perfil."}));
    EXPECT_TRUE(row(70).isEmpty());
}

TEST_P(AuxSanitario, AChangeShowsNoPasswordAndAnEmptyOneKeepsTheStoredHash)
{
    logInDistrictUser();
    open<TfrmAuxSanitario>();
    const QString before = storedHash(41);
    pick("bitAlterar", QStringLiteral("41"));
    EXPECT_EQ(name()->text(), QStringLiteral("MARTA"));
    EXPECT_EQ(combo("cbbTpvinsan")->currentText(), QStringLiteral("CLT"));
    EXPECT_EQ(combo("cbbCdatisan")->currentText(), QStringLiteral("OPE"));
    // The stored hash is never shown: the password edit is empty in change mode.
    EXPECT_TRUE(password()->text().isEmpty());
    EXPECT_FALSE(number()->isEnabled());
    EXPECT_FALSE(combo("cbxDsidedis")->isEnabled());
    EXPECT_EQ(focusName(), QStringLiteral("dleNmauxsan"));

    name()->setText(QStringLiteral("MARTA SOUZA"));
    // Profile index 2 is CON, as the row read back shows.
    combo("cbbCdatisan")->setCurrentIndex(2);
    click(QStringLiteral("bitAtualizar"));
    EXPECT_TRUE(messages.entries().isEmpty());
    EXPECT_EQ(row(41), QStringLiteral("41|MARTA SOUZA|CLT|3000|CON|A|0"));
    // An empty password on change leaves the stored hash untouched.
    EXPECT_EQ(storedHash(41), before);
    EXPECT_TRUE(number()->isEnabled());
    EXPECT_EQ(focusName(), QStringLiteral("edtCdauxsan"));

    typeInto(QStringLiteral("edtCdauxsan"), QStringLiteral("41"));
    key(Qt::Key_Tab);
    EXPECT_TRUE(password()->text().isEmpty());
    // A typed password replaces the hash; it verifies as "NOVA1" and no longer as "OLD123".
    typeInto(QStringLiteral("mkeCdsensan"), QStringLiteral("nova1"));
    click(QStringLiteral("bitAtualizar"));
    EXPECT_TRUE(messages.entries().isEmpty());
    EXPECT_TRUE(StaffPassword::verify(storedHash(41), QStringLiteral("NOVA1")));
    EXPECT_FALSE(StaffPassword::verify(storedHash(41), QStringLiteral("OLD123")));
}

// A supervisor row: a district user may fix its name or bond, but not its password or profile,
// and may not exclude it; a supervisor may.
TEST_P(AuxSanitario, ASupervisorRowIsGuardedAtSaveTime)
{
    logInDistrictUser();
    open<TfrmAuxSanitario>();
    const QString hash = storedHash(42);
    const struct
    {
        const char *password;
        int profile;
    } refused[] = {{"NOVA1", 3}, {"", 1}};
    for (const auto &c : refused) {
        SCOPED_TRACE(c.profile);
        messages.clear();
        pick("bitAlterar", QStringLiteral("42"));
        combo("cbbCdatisan")->setCurrentIndex(c.profile);
        password()->setText(QString::fromLatin1(c.password));
        click(QStringLiteral("bitAtualizar"));
        EXPECT_EQ(messages.texts(), QStringList({"Operação não permitida para este Perfil."}));
        EXPECT_EQ(row(42), QStringLiteral("42|CHEFE LESTE|CLT|3000|SUP|A|0"));
        EXPECT_EQ(storedHash(42), hash);
        click(QStringLiteral("bitFinalizar"));
    }

    messages.clear();
    pick("bitAlterar", QStringLiteral("42"));
    // Changing only the bond, to index 0 (NEBU), is accepted on a supervisor row.
    combo("cbbTpvinsan")->setCurrentIndex(0);
    click(QStringLiteral("bitAtualizar"));
    EXPECT_TRUE(messages.entries().isEmpty());
    EXPECT_EQ(row(42), QStringLiteral("42|CHEFE LESTE|NEBU|3000|SUP|A|0"));
    click(QStringLiteral("bitFinalizar"));

    pick("bitExcluir", QStringLiteral("42"));
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(messages.texts(), QStringList({"Operação não permitida para este Perfil."}));
    EXPECT_EQ(row(42), QStringLiteral("42|CHEFE LESTE|NEBU|3000|SUP|A|0"));
    click(QStringLiteral("bitFinalizar"));

    messages.clear();
    logInSupervisor();
    click(QStringLiteral("bitExcluir"));
    // A supervisor starts at district 0, so district 3000 (entry 3) is chosen first to let the
    // lookup find row 42.
    choose("cbxDsidedis", 3);
    typeInto(QStringLiteral("edtCdauxsan"), QStringLiteral("42"));
    key(Qt::Key_Tab);
    click(QStringLiteral("bitAtualizar"));
    EXPECT_TRUE(messages.entries().isEmpty());
    // Excluding sets Controle to E and keeps the row.
    EXPECT_EQ(row(42), QStringLiteral("42|CHEFE LESTE|NEBU|3000|SUP|E|0"));
}

// A row another workstation changed after this one showed it is neither changed nor excluded:
// the user is told and the fields keep what was typed.
TEST_P(AuxSanitario, ARowAnotherWorkstationChangedIsNotWrittenOver)
{
    logInDistrictUser();
    open<TfrmAuxSanitario>();
    pick("bitAlterar", QStringLiteral("41"));
    // The update goes through a separate connection built from the test database's parameters
    // after the screen has shown row 41, so the row no longer matches what the screen read.
    vetra::test::onOtherWorkstation(testDb().params(), QStringLiteral("update zk740006 set cdatisan = 'CON' where cdauxsan = 41"));
    name()->setText(QStringLiteral("MARTA SOUZA"));
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(messages.texts(), QStringList{vetra::test::kRowChangedText});
    EXPECT_EQ(name()->text(), QStringLiteral("MARTA SOUZA"));
    EXPECT_EQ(row(41), QStringLiteral("41|MARTA|CLT|3000|CON|A|0"));
    click(QStringLiteral("bitFinalizar"));

    messages.clear();
    pick("bitExcluir", QStringLiteral("41"));
    vetra::test::onOtherWorkstation(testDb().params(), QStringLiteral("update zk740006 set tpvinsan = 'NEBU' where cdauxsan = 41"));
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(messages.texts(), QStringList{vetra::test::kRowChangedText});
    // The exclusion is refused too, and the row keeps the other workstation's change.
    EXPECT_EQ(row(41), QStringLiteral("41|MARTA|NEBU|3000|CON|A|0"));
}

TEST_P(AuxSanitario, ExcludingMarksTheRowInactiveAndItIsNoLongerFound)
{
    logInDistrictUser();
    open<TfrmAuxSanitario>();
    pick("bitExcluir", QStringLiteral("41"));
    EXPECT_FALSE(name()->isEnabled());
    EXPECT_EQ(focusName(), QStringLiteral("bitAtualizar"));
    click(QStringLiteral("bitAtualizar"));
    EXPECT_TRUE(messages.entries().isEmpty());
    // The row stays in the table with Controle E.
    EXPECT_EQ(row(41), QStringLiteral("41|MARTA|CLT|3000|OPE|E|0"));
    EXPECT_TRUE(number()->text().isEmpty());
    click(QStringLiteral("bitFinalizar"));

    pick("bitConsultar", QStringLiteral("41"));
    // A row marked E is no longer found by a lookup.
    EXPECT_EQ(messages.texts(), QStringList({"Auxiliar Sanitário não cadastrado."}));
}

TEST_P(AuxSanitario, ADistrictUserDoesNotFindRowsOfAnotherDistrict)
{
    logInDistrictUser();
    open<TfrmAuxSanitario>();
    // Staff 7 is in district 1000, so a district-3000 user's lookup does not find it.
    pick("bitConsultar", QStringLiteral("7"));
    EXPECT_EQ(messages.texts(), QStringList({"Auxiliar Sanitário não cadastrado."}));
    EXPECT_TRUE(name()->text().isEmpty());
    EXPECT_EQ(focusName(), QStringLiteral("edtCdauxsan"));
}

// The name search looks in the chosen district, from the start of the name, sorted by name,
// and never reads the password.
TEST_P(AuxSanitario, TheNameSearchListsTheChosenDistrictsNamesBeginningWithTheText)
{
    logInSupervisor();
    open<TfrmAuxSanitario>();
    click(QStringLiteral("bitConsultar"));
    // Entry 1 is district 1000, the district of staff 7, 8 and 9.
    choose("cbxDsidedis", 1);
    auto *lookup = vetra::test::child<TDBLookUpEdit>(screen(), QStringLiteral("dleNmauxsan"));
    QStringList listed;
    // Starts true, so the expectation fails if the callback never runs.
    bool passwordSelected = true;
    // Runs when the lookup's modal list opens: it reads the lookup's query for its columns and the
    // listed names, then cancels so the test can go on.
    vetra::test::whenModalShown([&](QWidget *list) {
        vetra::db::Query *q = lookup->LookUpQuery();
        passwordSelected = q->fieldIndex(QStringLiteral("cdsensan")) >= 0;
        for (q->first(); !q->eof(); q->next())
            listed << q->field(QStringLiteral("nmauxsan")).asString();
        // Cancelling closes the modal list, which lets the Return key press return.
        if (auto *cancel = list->findChild<QPushButton *>(QStringLiteral("btnCancel")))
            cancel->click();
    });
    typeInto(QStringLiteral("dleNmauxsan"), QStringLiteral("mar"));
    key(Qt::Key_Return);
    // "mar" lists MARCOS and MARIA, sorted by name. ANA MARIA is left out because it does not
    // start with the text, and MARTA because she is in another district.
    EXPECT_EQ(listed, QStringList({"MARCOS", "MARIA"}));
    EXPECT_FALSE(passwordSelected);
}

// One match fills the number, bond and profile, never the password.
TEST_P(AuxSanitario, OneMatchOfTheNameSearchFillsTheRowButNotThePassword)
{
    logInSupervisor();
    open<TfrmAuxSanitario>();
    click(QStringLiteral("bitConsultar"));
    choose("cbxDsidedis", 1);
    typeInto(QStringLiteral("dleNmauxsan"), QStringLiteral("MARI"));
    // Only MARIA starts with "MARI" in district 1000, so no list opens and the row is filled
    // directly.
    key(Qt::Key_Return);
    EXPECT_EQ(name()->text(), QStringLiteral("MARIA"));
    EXPECT_EQ(number()->text(), QStringLiteral("8"));
    EXPECT_EQ(combo("cbbTpvinsan")->currentText(), QStringLiteral("CLT"));
    EXPECT_EQ(combo("cbbCdatisan")->currentText(), QStringLiteral("CON"));
    EXPECT_TRUE(password()->text().isEmpty());
}

// Every AuxSanitario test runs once per engine given by allEngines, and each run is named by
// engineName.
INSTANTIATE_TEST_SUITE_P(Engines, AuxSanitario, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
