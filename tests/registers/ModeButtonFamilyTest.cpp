// The mode-button register family, once for every member: the idle screen, the modes and
// Finalizar, the group rights, the key exit, changing, deleting and consulting a row, the
// description lookup, numbered inserts (failing, and against a second workstation), and for
// the campaign registers the session's current campaign, which moves only after a statement
// went through; the grouped look of the older screens on a member of its own and on the screens
// that stand on it. What a member does apart from the family is tested in its own file.

#include "support/FocusedForRetype.h"
#include "support/Keyboard.h"
#include "support/RegisterScreenFixture.h"
#include "support/Relay.h"

#include "support/StaffFixture.h"

#include "platform/db/DbError.h"
#include "platform/ui/DateEdit.h"
#include "framework/HandOver.h"
#include "framework/Session.h"
#include "framework/ModeButtonScreen.h"
#include "framework/ScreenRegistry.h"
#include "canine_survey/older_samples/TfrmSequencias.h"
#include "lab_results/dog_history/TfrmLaudoPositivo.h"
#include "lab_results/older_entry/TfrmResultado.h"
#include "canine_survey/older_bulletin/TfrmBoletim.h"
#include "larval/blocks/TfrmQuartConcl.h"
#include "larval/records/bulletins/LarvalCommon.h"
#include "larval/survey/TfrmAtvcmppsc.h"
#include "larval/survey/TfrmDadospesq.h"
#include "larval/survey/TfrmPsqexm.h"
#include "larval/treatment/TfrmAtvcmptra.h"
#include "larval/treatment/TfrmIdentTrat.h"
#include "registers/campaigns/TfrmDeposito.h"
#include "registers/campaigns/TfrmINQCAN.h"
#include "registers/campaigns/TfrmINQENTO.h"
#include "registers/campaigns/TfrmOpeIns.h"
#include "registers/campaigns/TfrmPESQ.h"
#include "registers/campaigns/TfrmTipoZoo.h"
#include "registers/streets/TfrmCadLograd.h"
#include "registers/streets/TfrmCadLograd_Herdado.h"
#include "registers/campaigns/TfrmTratamento.h"
#include "registers/staff/TfrmAuxSanitario.h"
#include "registers/territory/TfrmSemEpid.h"
#include "spraying/older_spraying_bulletin/TfrmBorrifSequencia.h"
#include "spraying/older_spraying_bulletin/TfrmBorrifacao.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHash>
#include <QVBoxLayout>
#include <optional>
#include <vector>

using vetra::framework::ModeButtonScreen;
using vetra::framework::session;
using vetra::test::typeText;
using Kind = vetra::ui::MessageService::Kind;

namespace {

// Declared ahead because the Hook alias below takes the fixture, and the fixture's parameter
// points at Member, which holds Hooks. A hook gets the running fixture so it can reach fields,
// edits and the database of the screen under test.
class ModeButtonFamily;
using Hook = std::function<void(ModeButtonFamily &)>;

// A campaign register: what becoming current means for it.
struct Campaign
{
    // Each value is a single string joined with '|', so one EXPECT_EQ compares every session value
    // at once. The after* fields below are compared against this same joined form.
    std::function<QString()> current; // the session values it makes current, in one text
    std::function<QString()> number;  // the session's number of the current campaign
    // Runs after the rows are seeded and before the screen is made. The test can then tell a
    // campaign the screen made current from one that was already current.
    std::function<void()> preset;     // another campaign current before the screen opens
    QString afterInsert;              // current() after the numbered insert
    QString afterChange;              // after the change
    QString afterConsult;             // after OK on the consulted row
};

// One entry per screen in members(). The defaulted fields describe the common case, so an entry
// names only where its screen differs. Whether seed and fillNew are set decides which suites the
// member joins, through rowsByKey and numbered.
struct Member
{
    // Also the first half of each test name built by paramName, so it must stay a valid
    // identifier.
    const char *name;
    std::function<std::unique_ptr<QWidget>()> make;
    // Compared with formNumber() when the screen opens. It is also written as the form column of
    // the group-rights row, so a wrong tag leaves the rights test without a matching row.
    int formTag;
    QString caption;
    QString objectName;
    QString keyEdit;
    // Modes that are not listed are expected hidden. The mode loops skip them instead of clicking
    // them.
    QStringList modes{"bitIncluir", "bitAlterar", "bitExcluir", "bitConsultar"}; // the mode buttons it shows
    // Read by index in the order of actionButtons: bitAtualizar, bitCancelar, bitFinalizar.
    QStringList idleCaptions{"OK", "Cancelar", "Finalizar"}; // OK, Cancelar, Finalizar before a mode opens
    // Read by index in the order Incluir, Alterar, Excluir, Consultar. The refresh tests use index
    // 1 to mean "still changing" and index 2 to mean "still deleting".
    QStringList okCaptions{"Incluir", "Alterar", "Excluir", "OK"}; // OK's in insert, change, delete, consult
    // When false, the idle test expects bitAjuda to exist but be hidden.
    bool ajudaShown = true;
    // The member's own object names of the family's buttons, by the family's names.
    QHash<QString, QString> buttonNames = {};
    // Decides whether the key edit is expected enabled once Incluir is open. The other modes
    // always expect it enabled.
    bool keyTypedOnInsert = true;
    // Typed in change and consult mode. It must match none of the seeded rows, or the not-found
    // message would not appear.
    QString unknownKey;
    QString notFound; // said on leaving an unknown key outside insert mode; empty: nothing is said
    // Also decides whether OK in consult mode reports the key a second time. An emptied key is
    // reported once, a kept key twice.
    bool unknownKeyCleared = false; // the unknown key is emptied with the other fields

    // Members edited row by row through their key and description (no seed: not one of them).
    Hook seed;        // two rows
    // Named in refuseWrites, dropSessionOnWrite and the update and delete statements that the
    // refresh tests build as plain text.
    QString table;
    QString rowsSql;  // the table, one "a|b|..." text per row in key order
    // Parsed with toInt() by the refresh tests, so it must be a plain number.
    QString knownKey;
    QString knownDescription;
    // Where focus is expected once a row is found in change mode, and after each numbered insert.
    QString descriptionEdit;
    // For example, "borri" typed for TfrmTipoZoo must find "BORRIFAÇÃO" alone. A fragment that
    // also matched the other seeded row would bring up a list instead of filling both edits.
    QString lookupTyped;       // typed into the description, finds the known row alone
    // When false, the key stays enabled in every mode and the tests skip the checks that delete
    // and consult lock the fields.
    bool locksKnownKey = true; // a found key is locked and, in delete and consult mode, every field
    Hook expectKnownShown;     // the known row's other values in their fields
    Hook change;               // edits the found row in change mode
    QStringList afterChange;
    QStringList afterDelete;   // after deleting the known row

    // Members that number new rows as the highest + 1 (no fillNew: not one of them).
    Hook fillNew;              // a valid new row in insert mode
    QString newDescription;    // the description as fillNew leaves it
    Hook expectFilled;         // the other fields still as fillNew left them
    Hook expectCleared;        // the other fields after the insert went through
    // The two-workstation test expects the other workstation's row under this number and the
    // screen's own row under this number + 1.
    int newNumber = 0;         // the highest seeded number + 1
    // Compared with the last row of table(), so the new key must sort after every seeded key.
    QString newRow;
    QString announce;          // the insert's notice, %1 the number; empty: none
    QString otherInsert;       // another workstation's row: number :p0, description :p1
    // The columns are spliced straight into the statements that the numbering and refresh tests
    // build, so they must be the exact column names.
    QString keyColumn;
    QString descriptionColumn;

    // Empty for registers that move no session values. campaign() turns this into a null pointer,
    // and the campaign checks are then skipped.
    std::optional<Campaign> campaign;

    // Session values the member reads when it is made (the campaign it works in).
    std::function<void()> session = {};
    // Sair stays within reach while a mode is open.
    bool sairInModes = false;
    // Cancelar and Finalizar empty the other fields and leave the typed key in place.
    bool keyKeptOnClear = false;
    // A key of several fields: the others filled once a mode is open, before the key is typed.
    Hook keyContext = {};
};

// The member pointer points into the static vector in members(), which lives for the whole run.
// Each Param therefore stays valid while gtest holds it.
struct Param
{
    const Member *member;
    vetra::db::Engine engine;
};

// The using-declarations below lift protected fixture helpers into public scope. This lets the
// Member hooks, lambdas defined outside the class, call them through the reference they are given.
class ModeButtonFamily : public vetra::test::RegisterScreenFixture, public ::testing::WithParamInterface<Param>
{
public:
    // For the members' hooks.
    using RegisterScreenFixture::db;
    using RegisterScreenFixture::edit;
    using RegisterScreenFixture::exec;
    using RegisterScreenFixture::key;
    using RegisterScreenFixture::screen;
    using RegisterScreenFixture::typeInto;

    // Finds a child of the open screen by its object name. T selects the widget type, for example
    // QComboBox or QDateEdit.
    template <typename T>
    T *field(const char *name)
    {
        return vetra::test::child<T>(screen(), QString::fromLatin1(name));
    }
    // Replaces the text of a line edit the way the user does.
    void retype(const char *name, const QString &text)
    {
        // Focus first, then select all, so the typed keys replace the old text instead of adding
        // to it.
        QLineEdit *e = edit(QString::fromLatin1(name));
        e->setFocus(Qt::OtherFocusReason);
        e->selectAll();
        typeText(e, text);
    }

protected:
    // Tells the fixture which database engine to open for this instance, taken from the parameter.
    vetra::db::Engine engine() const override { return GetParam().engine; }
    const Member &m() const { return *GetParam().member; }
    // The family's button of that name, under the member's own name where it has one.
    QString own(const QString &name) const { return m().buttonNames.value(name, name); }
    // Every button lookup and click goes through own(), so the tests can use the family's names
    // for all members.
    QPushButton *button(const QString &name) { return RegisterScreenFixture::button(own(name)); }
    void click(const QString &name) { RegisterScreenFixture::click(own(name)); }
    // Points into the static member table, so the pointer stays valid for as long as the test
    // runs.
    const Campaign *campaign() const { return m().campaign ? &*m().campaign : nullptr; }

    // The session hook runs before make() because some members read the session when they are
    // built. A null result means the widget is not a ModeButtonScreen. That is recorded as a
    // failure here, and callers ASSERT on the pointer.
    ModeButtonScreen *openMember()
    {
        if (m().session)
            m().session();
        auto *form = qobject_cast<ModeButtonScreen *>(show(m().make()));
        EXPECT_NE(form, nullptr);
        return form;
    }
    // The rows, another campaign current, and the screen.
    ModeButtonScreen *openOverRows()
    {
        // Rows first, then the preset campaign, then the screen, so the screen sees both on
        // opening.
        if (m().seed)
            m().seed(*this);
        if (const Campaign *c = campaign())
            c->preset();
        return openMember();
    }
    // Empty when the member has no campaign, so the before and after comparisons hold trivially.
    QString current() const { return campaign() ? campaign()->current() : QString(); }
    QLineEdit *keyEdit() { return edit(m().keyEdit); }
    QLineEdit *description() { return edit(m().descriptionEdit); }
    QStringList table() { return rows(m().rowsSql); }
    // Returns an empty list when the member announces nothing, so the test then expects no message
    // at all.
    QStringList announced(int number) const
    {
        return m().announce.isEmpty() ? QStringList{} : QStringList{m().announce.arg(number)};
    }
    // Opens a mode, types into the key and leaves it with Tab.
    void leaveKey(const char *modeButton, const QString &typed)
    {
        // The mode opens first because keyContext fills fields that only become editable once a
        // mode is open.
        click(QString::fromLatin1(modeButton));
        if (m().keyContext)
            m().keyContext(*this);
        // After a key some members keep from the last mode: the same typed again would be no new key.
        keyEdit()->setFocus(Qt::OtherFocusReason);
        // End moves the cursor past any kept text, so the typed key goes after it.
        key(Qt::Key_End);
        typeText(keyEdit(), typed);
        // Tab leaves the key edit, which fires the key exit whose lookup, messages and focus the
        // tests check.
        key(Qt::Key_Tab);
    }
};

using ModeButtonRows = ModeButtonFamily;
using ModeButtonSaves = ModeButtonFamily;
using ModeButtonNumbering = ModeButtonFamily;

// Gives Member::make a plain factory per screen type, so the table can name make<TfrmX> directly.
template <typename Form>
std::unique_ptr<QWidget> make()
{
    return std::make_unique<Form>();
}

// The larval campaigns of the session, and no bulletin handed over by an earlier screen.
void larvalCampaign()
{
    // Clears any bulletin handed over by an earlier test before the screen reads the session. Both
    // campaign numbers are then set to "3".
    vetra::larval::resetBulletinInProgress();
    auto &s = session();
    s.vNridepes = QStringLiteral("3");
    s.vNridetra = QStringLiteral("3");
}

// The '|' separator matches the one rows() uses, so expected texts built here and rows read from
// the database line up.
QString joined(const QStringList &values)
{
    return values.join(u'|');
}

void setDays(ModeButtonFamily &t, const char *start, const char *end, const QDate &first, const QDate &last)
{
    // Sets both dates directly on the QDateEdit widgets instead of typing them.
    t.field<QDateEdit>(start)->setDate(first);
    t.field<QDateEdit>(end)->setDate(last);
}

QString inquiryTitle(const QString &n, const QString &d, const QString &start, const QString &end)
{
    // The expected titles use the same session function the screens use, so this test does not fix
    // the title's wording.
    return vetra::framework::Session::tituloInquerito(n, d, start, end);
}

// The canine inquiry's values, every copy of them.
QString canineOf(const QString &n, const QString &d, const QString &start, const QString &end)
{
    // Ten values in the order that TfrmINQCAN's Campaign::current joins them: the number three
    // times, the description twice, the dates twice, then the title.
    return joined({n, n, n, d, d, start, end, start, end, inquiryTitle(n, d, start, end)});
}

// Built once on first use, so the Param pointers made from it stay valid for the whole run.
const std::vector<Member> &members()
{
    static const std::vector<Member> all{
        {
            .name = "TfrmTipoZoo",
            .make = make<TfrmTipoZoo>,
            .formTag = TfrmTipoZoo::formTag,
            .caption = "ZK740014   -   Ações de Controle",
            .objectName = "frmTipoZoo",
            .keyEdit = "edtNridezoo",
            .unknownKey = "99",
            .notFound = "Tipo de Zoonoses não Cadastrado",
            .seed =
                [](ModeButtonFamily &t) {
                    // Seeds keys 3 and 5 only. knownKey "5" is the second row, and unknownKey "99"
                    // matches neither.
                    const QString sql = "insert into zk740021 (nridezoo, dsidezoo) values (:p0, :p1)";
                    t.exec(sql, {3, "NEBULIZAÇÃO"});
                    t.exec(sql, {5, "BORRIFAÇÃO"});
                },
            .table = "zk740021",
            .rowsSql = "select nridezoo, dsidezoo from zk740021 order by nridezoo",
            .knownKey = "5",
            .knownDescription = "BORRIFAÇÃO",
            .descriptionEdit = "dleDsidezoo",
            .lookupTyped = "borri",
            .change = [](ModeButtonFamily &t) { t.retype("dleDsidezoo", "Borrifação Costal"); },
            .afterChange = {"3|NEBULIZAÇÃO", "5|Borrifação Costal"},
            .afterDelete = {"3|NEBULIZAÇÃO"},
        },
        {
            .name = "TfrmDeposito",
            .make = make<TfrmDeposito>,
            .formTag = TfrmDeposito::formTag,
            .caption = "ZK740015   -   Tipo de Depósito",
            .objectName = "frmDeposito",
            .keyEdit = "edtNridedep",
            .keyTypedOnInsert = false,
            .unknownKey = "9",
            .notFound = "Depósito não Cadastrado",
            .seed =
                [](ModeButtonFamily &t) {
                    // Keys 1 and 2 seeded, so the numbered insert expects 2 + 1 = 3.
                    const QString sql = "insert into zk740020 (nridedep, dsidedep) values (:p0, :p1)";
                    t.exec(sql, {1, "Pneu"});
                    t.exec(sql, {2, "Vaso"});
                },
            .table = "zk740020",
            .rowsSql = "select nridedep, dsidedep from zk740020 order by nridedep",
            .knownKey = "2",
            .knownDescription = "Vaso",
            .descriptionEdit = "dleDsidedep",
            .lookupTyped = "vas",
            .change = [](ModeButtonFamily &t) { t.retype("dleDsidedep", "Vaso sanitário"); },
            .afterChange = {"1|Pneu", "2|Vaso sanitário"},
            .afterDelete = {"1|Pneu"},
            .fillNew = [](ModeButtonFamily &t) { t.typeInto("dleDsidedep", "Calha"); },
            .newDescription = "Calha",
            .newNumber = 3,
            .newRow = "3|Calha",
            .announce = "Nº do Depósito: %1",
            .otherInsert = "insert into zk740020 (nridedep, dsidedep) values (:p0, :p1)",
            .keyColumn = "nridedep",
            .descriptionColumn = "dsidedep",
        },
        {
            .name = "TfrmINQCAN",
            .make = make<TfrmINQCAN>,
            .formTag = TfrmINQCAN::formTag,
            .caption = "ZK740054   -   Inquérito Canino",
            .objectName = "frmINQCAN",
            .keyEdit = "edtNum_Idto_Inqr_Cani",
            .keyTypedOnInsert = false,
            .unknownKey = "9",
            .notFound = "Número do Inquérito Canino não cadastrado.",
            .seed =
                [](ModeButtonFamily &t) {
                    // Six columns in the order of rowsSql, so the afterChange and afterDelete
                    // texts read the same columns back.
                    const QString sql = "insert into zk740040 (numinca, descinca, tipoinca, catinca, dtinicioinca, "
                                        "dtfiminca) values (:p0, :p1, :p2, :p3, :p4, :p5)";
                    // The dates come back from rows() as "dd/MM/yyyy 00:00:00", as the expected
                    // texts show.
                    t.exec(sql, {1, "INQUÉRITO 2025", "LV", "Amostral", QDate(2025, 1, 6), QDate(2025, 12, 20)});
                    t.exec(sql, {2, "CENSO NORTE", "LTA", "Censitário", QDate(2026, 2, 2), QDate(2026, 6, 30)});
                },
            .table = "zk740040",
            .rowsSql = "select numinca, descinca, tipoinca, catinca, dtinicioinca, dtfiminca from zk740040 "
                       "order by numinca",
            .knownKey = "2",
            .knownDescription = "CENSO NORTE",
            .descriptionEdit = "dleDes_Inqr_Cani",
            .lookupTyped = "norte",
            .expectKnownShown =
                [](ModeButtonFamily &t) {
                    // These checks run after the key exit has loaded row 2, so they compare
                    // against that row's seeded values.
                    EXPECT_EQ(t.field<QComboBox>("cbbTip_Endm")->currentText(), "LTA");
                    EXPECT_EQ(t.field<QComboBox>("cbbTip_Catg")->currentText(), "Censitário");
                    EXPECT_EQ(t.field<QDateEdit>("mseDat_Inic_Inqr_Cani")->date(), QDate(2026, 2, 2));
                    EXPECT_EQ(t.field<QDateEdit>("mseDat_Fim_Inqr_Cani")->date(), QDate(2026, 6, 30));
                },
            .change =
                [](ModeButtonFamily &t) {
                    // Typed in lower case but expected in upper case in afterChange ("CENSO SUL"),
                    // so this member stores its description upper-cased.
                    t.retype("dleDes_Inqr_Cani", "censo sul");
                    // Only the end date changes. afterChange shows the start date as seeded.
                    t.field<QDateEdit>("mseDat_Fim_Inqr_Cani")->setDate(QDate(2026, 7, 31));
                },
            .afterChange = {"1|INQUÉRITO 2025|LV|Amostral|06/01/2025 00:00:00|20/12/2025 00:00:00",
                            "2|CENSO SUL|LTA|Censitário|02/02/2026 00:00:00|31/07/2026 00:00:00"},
            .afterDelete = {"1|INQUÉRITO 2025|LV|Amostral|06/01/2025 00:00:00|20/12/2025 00:00:00"},
            .fillNew =
                [](ModeButtonFamily &t) {
                    t.typeInto("dleDes_Inqr_Cani", "Raio São João");
                    // Index 0 is expected to read "LV" in expectFilled and newRow.
                    t.field<QComboBox>("cbbTip_Endm")->setCurrentIndex(0);
                    // setEditText, so this combo must accept free text: "Geral" is not one of the
                    // seeded categories.
                    t.field<QComboBox>("cbbTip_Catg")->setEditText("Geral");
                    setDays(t, "mseDat_Inic_Inqr_Cani", "mseDat_Fim_Inqr_Cani", QDate(2026, 3, 1), QDate(2026, 8, 31));
                },
            .newDescription = "RAIO SÃO JOÃO",
            .expectFilled =
                [](ModeButtonFamily &t) {
                    // After a failed or interrupted insert, the combos must still hold what
                    // fillNew put there.
                    EXPECT_EQ(t.field<QComboBox>("cbbTip_Endm")->currentText(), "LV");
                    EXPECT_EQ(t.field<QComboBox>("cbbTip_Catg")->currentText(), "Geral");
                },
            .expectCleared =
                [](ModeButtonFamily &t) {
                    // Index -1 means the combo was emptied after a successful insert. The end date
                    // is expected to keep its value.
                    EXPECT_EQ(t.field<QComboBox>("cbbTip_Endm")->currentIndex(), -1);
                    EXPECT_EQ(t.field<QDateEdit>("mseDat_Fim_Inqr_Cani")->date(), QDate(2026, 8, 31)); // the days stay
                },
            .newNumber = 3,
            .newRow = "3|RAIO SÃO JOÃO|LV|Geral|01/03/2026 00:00:00|31/08/2026 00:00:00",
            .otherInsert = "insert into zk740040 (numinca, descinca) values (:p0, :p1)",
            .keyColumn = "numinca",
            .descriptionColumn = "descinca",
            .campaign =
                Campaign{
                    .current =
                        [] {
                            // The same order canineOf builds, so the expected strings compare as a
                            // whole.
                            const auto &s = session();
                            return joined({s.vNumInca, s.vNumInca2, s.vNumInca3, s.vDescInca, s.vDescInca2,
                                           s.vDtInicioInca, s.vDtFimInca, s.vDtInicioInca2, s.vDtFimInca2,
                                           s.vTituloInquerito});
                        },
                    .number = [] { return session().vNumInca; },
                    .preset =
                        [] {
                            auto &s = session();
                            // "7" is not among the seeded numbers, so any move to 1, 2 or 3 shows
                            // in current().
                            s.vNumInca = s.vNumInca2 = s.vNumInca3 = "7";
                            s.vDescInca = s.vDescInca2 = "ANTIGO";
                        },
                    .afterInsert = canineOf("3", "RAIO SÃO JOÃO", "01/03/2026", "31/08/2026"),
                    .afterChange = canineOf("2", "CENSO SUL", "02/02/2026", "31/07/2026"),
                    .afterConsult = canineOf("2", "CENSO NORTE", "02/02/2026", "30/06/2026"),
                },
        },
        {
            .name = "TfrmINQENTO",
            .make = make<TfrmINQENTO>,
            .formTag = TfrmINQENTO::formTag,
            .caption = "ZK740056   -   Inquérito Entomológico",
            .objectName = "frmINQENTO",
            .keyEdit = "edtNum_Idto_Inqr_Ento",
            .keyTypedOnInsert = false,
            .unknownKey = "8",
            .notFound = "Número do Inquérito Entomológico não cadastrado.",
            .seed =
                [](ModeButtonFamily &t) {
                    // Both rows share every column except the key and the description, so only
                    // these two tell them apart in the checks.
                    const QString sql = "insert into zk740056 (NUM_IDTO_INQR_ENTL, DES_INQR_ENTL, TIP_ENDM, TIP_CATE, "
                                        "DAT_INIC_INQR, DAT_FIM_INQR) values (:p0, :p1, :p2, :p3, :p4, :p5)";
                    t.exec(sql, {1, "Flebotomíneos", "LTA", "Raio Canino", QDate(2026, 5, 4), QDate(2026, 5, 29)});
                    t.exec(sql, {2, "Culicídeos", "LTA", "Raio Canino", QDate(2026, 5, 4), QDate(2026, 5, 29)});
                },
            .table = "zk740056",
            .rowsSql = "select NUM_IDTO_INQR_ENTL, DES_INQR_ENTL, TIP_ENDM, TIP_CATE, DAT_INIC_INQR, DAT_FIM_INQR "
                       "from zk740056 order by NUM_IDTO_INQR_ENTL",
            .knownKey = "2",
            .knownDescription = "Culicídeos",
            .descriptionEdit = "dleDes_Inqr_Ento",
            .lookupTyped = "culi",
            .expectKnownShown =
                [](ModeButtonFamily &t) {
                    // Only the end date is checked here. Both seeded rows share the same values,
                    // so these checks confirm the row loaded but cannot tell row 1 from row 2.
                    EXPECT_EQ(t.field<QComboBox>("cbbTip_Endm")->currentText(), "LTA");
                    EXPECT_EQ(t.field<QComboBox>("cbbTip_Catg")->currentText(), "Raio Canino");
                    EXPECT_EQ(t.field<QDateEdit>("mseDat_Fim_Inqr_Ento")->date(), QDate(2026, 5, 29));
                },
            .change = [](ModeButtonFamily &t) { t.retype("dleDes_Inqr_Ento", "Culicídeos adultos"); },
            .afterChange = {"1|Flebotomíneos|LTA|Raio Canino|04/05/2026 00:00:00|29/05/2026 00:00:00",
                            "2|Culicídeos adultos|LTA|Raio Canino|04/05/2026 00:00:00|29/05/2026 00:00:00"},
            .afterDelete = {"1|Flebotomíneos|LTA|Raio Canino|04/05/2026 00:00:00|29/05/2026 00:00:00"},
            .fillNew =
                [](ModeButtonFamily &t) {
                    // newDescription keeps this exact casing, so this member stores its
                    // description as typed.
                    t.typeInto("dleDes_Inqr_Ento", "Captura em área urbana");
                    t.field<QComboBox>("cbbTip_Endm")->setCurrentIndex(0);
                    t.field<QComboBox>("cbbTip_Catg")->setEditText("Raio Humano");
                    setDays(t, "mseDat_Inic_Inqr_Ento", "mseDat_Fim_Inqr_Ento", QDate(2026, 9, 1), QDate(2026, 9, 30));
                },
            .newDescription = "Captura em área urbana",
            .expectFilled =
                [](ModeButtonFamily &t) {
                    // Index 0 reads "LV" here, as it does for the canine inquiry.
                    EXPECT_EQ(t.field<QComboBox>("cbbTip_Endm")->currentText(), "LV");
                    EXPECT_EQ(t.field<QComboBox>("cbbTip_Catg")->currentText(), "Raio Humano");
                },
            .expectCleared =
                [](ModeButtonFamily &t) { EXPECT_EQ(t.field<QComboBox>("cbbTip_Endm")->currentIndex(), -1); },
            .newNumber = 3,
            .newRow = "3|Captura em área urbana|LV|Raio Humano|01/09/2026 00:00:00|30/09/2026 00:00:00",
            .otherInsert = "insert into zk740056 (NUM_IDTO_INQR_ENTL, DES_INQR_ENTL) values (:p0, :p1)",
            .keyColumn = "NUM_IDTO_INQR_ENTL",
            .descriptionColumn = "DES_INQR_ENTL",
            .campaign =
                Campaign{
                    .current = [] { return joined({session().vNumIdtoInqrEntl, session().vDesInqrEntl}); },
                    .number = [] { return session().vNumIdtoInqrEntl; },
                    .preset =
                        [] {
                            // Both values differ from every seeded row and from the new one.
                            session().vNumIdtoInqrEntl = "7";
                            session().vDesInqrEntl = "ANTIGO";
                        },
                    .afterInsert = "3|Captura em área urbana",
                    .afterChange = "2|Culicídeos adultos",
                    .afterConsult = "2|Culicídeos",
                },
        },
        {
            .name = "TfrmOpeIns",
            .make = make<TfrmOpeIns>,
            .formTag = TfrmOpeIns::formTag,
            .caption = "ZK740055   -   Operação de Inseticida",
            .objectName = "frmOpeIns",
            .keyEdit = "edtNumIdtoOper",
            .keyTypedOnInsert = false,
            .unknownKey = "9",
            .notFound = "Número da Operação de Inseticida não cadastrado.",
            .seed =
                [](ModeButtonFamily &t) {
                    // The operations point at inquiries 4 and 6 through numinca, so those
                    // inquiries are seeded first.
                    t.exec("insert into zk740040 (numinca, descinca) values (:p0, :p1)", {4, "INQUÉRITO LESTE"});
                    t.exec("insert into zk740040 (numinca, descinca) values (:p0, :p1)", {6, "RAIO OESTE"});
                    const QString sql = "insert into zk740050 (NUM_IDTO_OPER, DES_OPER, DAT_INIC_OPER, DAT_FIM_OPER, "
                                        "numinca) values (:p0, :p1, :p2, :p3, :p4)";
                    // The last bound value is the inquiry number, the fifth column of rowsSql.
                    t.exec(sql, {2, "BORRIFAÇÃO CENTRO", QDate(2026, 1, 5), QDate(2026, 1, 30), 4});
                    t.exec(sql, {5, "NEBULIZAÇÃO SUL", QDate(2026, 2, 1), QDate(2026, 2, 27), 6});
                },
            .table = "zk740050",
            .rowsSql = "select NUM_IDTO_OPER, DES_OPER, DAT_INIC_OPER, DAT_FIM_OPER, numinca from zk740050 "
                       "order by NUM_IDTO_OPER",
            .knownKey = "5",
            .knownDescription = "NEBULIZAÇÃO SUL",
            .descriptionEdit = "dleDesOper",
            .lookupTyped = "nebu",
            .locksKnownKey = false,
            .expectKnownShown =
                [](ModeButtonFamily &t) {
                    // These checks show that the key exit also fills the linked inquiry's number
                    // and description from the operation's numinca.
                    EXPECT_EQ(t.field<QDateEdit>("mseDatInicOper")->date(), QDate(2026, 2, 1));
                    EXPECT_EQ(t.field<QDateEdit>("mseDatFimOper")->date(), QDate(2026, 2, 27));
                    EXPECT_EQ(t.edit("edtNumIdtoInqrCani")->text(), "6");
                    EXPECT_EQ(t.edit("dleDesInqrCani")->text(), "RAIO OESTE");
                },
            .change = [](ModeButtonFamily &t) { t.retype("dleDesOper", "nebulização norte"); },
            .afterChange = {"2|BORRIFAÇÃO CENTRO|05/01/2026 00:00:00|30/01/2026 00:00:00|4",
                            "5|NEBULIZAÇÃO NORTE|01/02/2026 00:00:00|27/02/2026 00:00:00|6"},
            .afterDelete = {"2|BORRIFAÇÃO CENTRO|05/01/2026 00:00:00|30/01/2026 00:00:00|4"},
            .fillNew =
                [](ModeButtonFamily &t) {
                    // Stored as "NEBULIZAÇÃO", so this member upper-cases its description. The
                    // number expected is the highest seeded 5 + 1 = 6.
                    t.typeInto("dleDesOper", "Nebulização");
                    setDays(t, "mseDatInicOper", "mseDatFimOper", QDate(2026, 4, 1), QDate(2026, 4, 30));
                    t.typeInto("edtNumIdtoInqrCani", "6");
                    t.key(Qt::Key_Return); // leaving the inquiry number looks up its description
                },
            .newDescription = "NEBULIZAÇÃO",
            .expectFilled =
                [](ModeButtonFamily &t) {
                    // After a failed insert the inquiry number and its looked-up description are
                    // both kept.
                    EXPECT_EQ(t.edit("edtNumIdtoInqrCani")->text(), "6");
                    EXPECT_EQ(t.edit("dleDesInqrCani")->text(), "RAIO OESTE");
                },
            .expectCleared =
                [](ModeButtonFamily &t) {
                    // After a successful insert the linked inquiry fields are expected empty as
                    // well.
                    EXPECT_TRUE(t.edit("edtNumIdtoInqrCani")->text().isEmpty());
                    EXPECT_TRUE(t.edit("dleDesInqrCani")->text().isEmpty());
                },
            .newNumber = 6,
            .newRow = "6|NEBULIZAÇÃO|01/04/2026 00:00:00|30/04/2026 00:00:00|6",
            .otherInsert = "insert into zk740050 (NUM_IDTO_OPER, DES_OPER, numinca) values (:p0, :p1, 6)",
            .keyColumn = "NUM_IDTO_OPER",
            .descriptionColumn = "DES_OPER",
            .campaign =
                Campaign{
                    .current =
                        [] {
                            // Ten session values. After the insert the number and description
                            // appear three times and the dates twice, as the afterInsert text
                            // spells out.
                            const auto &s = session();
                            return joined({s.vNumIdtoOper2, s.vDesOper2, s.vDatInicOper, s.vDatFimOper,
                                           s.vNumIdtoOper, s.vDesOper, s.vNumIdtoOper3, s.vDesOper3,
                                           s.vDatInicOper2, s.vDatFimOper2});
                        },
                    .number = [] { return session().vNumIdtoOper2; },
                    .preset = [] { session().vNumIdtoOper2 = "9"; },
                    .afterInsert = joined({"6", "NEBULIZAÇÃO", "01/04/2026", "30/04/2026", "6", "NEBULIZAÇÃO", "6",
                                           "NEBULIZAÇÃO", "01/04/2026", "30/04/2026"}),
                    .afterChange = joined({"5", "NEBULIZAÇÃO NORTE", "01/02/2026", "27/02/2026", "5",
                                           "NEBULIZAÇÃO NORTE", "5", "NEBULIZAÇÃO NORTE", "01/02/2026", "27/02/2026"}),
                    .afterConsult = joined({"5", "NEBULIZAÇÃO SUL", "01/02/2026", "27/02/2026", "5", "NEBULIZAÇÃO SUL",
                                            "5", "NEBULIZAÇÃO SUL", "01/02/2026", "27/02/2026"}),
                },
        },
        {
            .name = "TfrmPESQ",
            .make = make<TfrmPESQ>,
            .formTag = TfrmPESQ::formTag,
            .caption = "ZK740050   -   Pesquisa Larvária",
            .objectName = "frmPESQ",
            .keyEdit = "edtNridepes",
            .keyTypedOnInsert = false,
            .unknownKey = "9",
            .notFound = "Número da Pesquisa Larvária não Cadastrado",
            .seed =
                [](ModeButtonFamily &t) {
                    const QString sql = "insert into zk740001 (nridepes, dsidepes, tpidepes, peamopes, dtinipes, "
                                        "dtfimpes) values (:p0, :p1, :p2, :p3, :p4, :p5)";
                    // The sample percentage 10.5 reads back as "10,5" in the expected rows, so the
                    // comparison uses a decimal comma.
                    t.exec(sql, {1, "LI JANEIRO", "LI", 10.5, QDate(2026, 1, 5), QDate(2026, 1, 30)});
                    t.exec(sql, {2, "PE MARÇO", "PE", 100.0, QDate(2026, 3, 2), QDate(2026, 3, 27)});
                },
            .table = "zk740001",
            .rowsSql = "select nridepes, dsidepes, tpidepes, peamopes, dtinipes, dtfimpes from zk740001 "
                       "order by nridepes",
            .knownKey = "2",
            .knownDescription = "PE MARÇO",
            .descriptionEdit = "dledsidepes",
            .lookupTyped = "março",
            .expectKnownShown =
                [](ModeButtonFamily &t) {
                    EXPECT_EQ(t.field<QComboBox>("cbbTpidepes")->currentText(), "PE");
                    // The stored 100.0 is expected to show as "100", with no decimal part.
                    EXPECT_EQ(t.edit("edtPeamopes")->text(), "100");
                    EXPECT_EQ(t.field<vetra::ui::DateEdit>("mseDtinipes")->date(), QDate(2026, 3, 2));
                    EXPECT_EQ(t.field<vetra::ui::DateEdit>("mseDtfimpes")->date(), QDate(2026, 3, 27));
                },
            .change =
                [](ModeButtonFamily &t) {
                    t.retype("dledsidepes", "pe abril");
                    // Set without typing. The comma text is expected to be stored as 20,25.
                    t.edit("edtPeamopes")->setText("20,25");
                },
            .afterChange = {"1|LI JANEIRO|LI|10,5|05/01/2026 00:00:00|30/01/2026 00:00:00",
                            "2|PE ABRIL|PE|20,25|02/03/2026 00:00:00|27/03/2026 00:00:00"},
            .afterDelete = {"1|LI JANEIRO|LI|10,5|05/01/2026 00:00:00|30/01/2026 00:00:00"},
            .fillNew =
                [](ModeButtonFamily &t) {
                    t.typeInto("dledsidepes", "pve maio");
                    // Index 2 is expected to read "PVE" in expectFilled and newRow.
                    t.field<QComboBox>("cbbTpidepes")->setCurrentIndex(2);
                    t.edit("edtPeamopes")->setText("12,5");
                    t.field<vetra::ui::DateEdit>("mseDtinipes")->setDate(QDate(2026, 5, 4));
                    t.field<vetra::ui::DateEdit>("mseDtfimpes")->setDate(QDate(2026, 5, 29));
                },
            .newDescription = "PVE MAIO",
            .expectFilled =
                [](ModeButtonFamily &t) {
                    EXPECT_EQ(t.field<QComboBox>("cbbTpidepes")->currentText(), "PVE");
                    EXPECT_EQ(t.edit("edtPeamopes")->text(), "12,5");
                },
            .expectCleared =
                [](ModeButtonFamily &t) {
                    EXPECT_EQ(t.field<QComboBox>("cbbTpidepes")->currentIndex(), -1);
                    EXPECT_TRUE(t.edit("edtPeamopes")->text().isEmpty());
                    // A successful insert empties the type and percentage, while the dates keep
                    // what fillNew set.
                    EXPECT_EQ(t.field<vetra::ui::DateEdit>("mseDtfimpes")->date(), QDate(2026, 5, 29)); // the days stay
                },
            .newNumber = 3,
            .newRow = "3|PVE MAIO|PVE|12,5|04/05/2026 00:00:00|29/05/2026 00:00:00",
            .otherInsert = "insert into zk740001 (nridepes, dsidepes) values (:p0, :p1)",
            .keyColumn = "nridepes",
            .descriptionColumn = "dsidepes",
            .campaign =
                Campaign{
                    .current =
                        [] {
                            // Four values: number, description, start and end, with the dates
                            // shown as "dd/MM/yyyy".
                            const auto &s = session();
                            return joined({s.vNridepes, s.vDsidepes, s.vDtinipes, s.vDtfimpes});
                        },
                    .number = [] { return session().vNridepes; },
                    .preset =
                        [] {
                            // All four values are replaced, so no value left over from an earlier
                            // test can match the expected texts by chance.
                            auto &s = session();
                            s.vNridepes = "7";
                            s.vDsidepes = "ANTIGA";
                            s.vDtinipes = "01/01/2020";
                            s.vDtfimpes = "31/01/2020";
                        },
                    .afterInsert = "3|PVE MAIO|04/05/2026|29/05/2026",
                    .afterChange = "2|PE ABRIL|02/03/2026|27/03/2026",
                    .afterConsult = "2|PE MARÇO|02/03/2026|27/03/2026",
                },
        },
        {
            .name = "TfrmTratamento",
            .make = make<TfrmTratamento>,
            .formTag = TfrmTratamento::formTag,
            .caption = "ZK740051   -   Tratamento Antivetorial",
            .objectName = "frmTratamento",
            .keyEdit = "edtNridetra",
            .idleCaptions = {"&OK", "&Cancelar", "&Finalizar"},
            .keyTypedOnInsert = false,
            .unknownKey = "9",
            .seed =
                [](ModeButtonFamily &t) {
                    // The type and percentage are fixed in the statement. Only number, description
                    // and dates vary.
                    const QString survey = "insert into zk740001 (nridepes, dsidepes, tpidepes, peamopes, dtinipes, "
                                           "dtfimpes) values (:p0, :p1, 'LI', 10, :p2, :p3)";
                    t.exec(survey, {4, "LI JANEIRO", QDate(2026, 1, 5), QDate(2026, 1, 30)});
                    t.exec(survey, {6, "PE MARÇO", QDate(2026, 3, 2), QDate(2026, 3, 27)});
                    const QString sql = "insert into zk740010 (nridetra, dsidetra, tporitra, dtinitra, dtfintra, "
                                        "nridepes) values (:p0, :p1, :p2, :p3, :p4, :p5)";
                    // The last value is the survey number. Row 1 points at survey 4. Row 3 carries
                    // 0, which matches no seeded survey.
                    t.exec(sql, {1, "BLOQUEIO NORTE", "Pos LI", QDate(2026, 2, 2), QDate(2026, 2, 20), 4});
                    t.exec(sql, {3, "DENÚNCIA CENTRO", "Denuncia", QDate(2026, 4, 6), QDate(2026, 4, 10), 0});
                },
            .table = "zk740010",
            .rowsSql = "select nridetra, dsidetra, tporitra, dtinitra, dtfintra, nridepes from zk740010 "
                       "order by nridetra",
            .knownKey = "1",
            .knownDescription = "BLOQUEIO NORTE",
            .descriptionEdit = "dleDsidetra",
            .lookupTyped = "bloq",
            .locksKnownKey = false,
            .expectKnownShown =
                [](ModeButtonFamily &t) {
                    // Besides the row's own fields, the key exit is expected to fill the linked
                    // survey's number and description (4, "LI JANEIRO").
                    EXPECT_EQ(t.field<QComboBox>("cbbTporitra")->currentText(), "Pos LI");
                    EXPECT_EQ(t.field<vetra::ui::DateEdit>("mseDtinitra")->date(), QDate(2026, 2, 2));
                    EXPECT_EQ(t.field<vetra::ui::DateEdit>("mseDtfintra")->date(), QDate(2026, 2, 20));
                    EXPECT_EQ(t.edit("edtNridepes")->text(), "4");
                    EXPECT_EQ(t.edit("dleDsidepes")->text(), "LI JANEIRO");
                },
            .change = [](ModeButtonFamily &t) { t.retype("dleDsidetra", "bloqueio leste"); },
            .afterChange = {"1|BLOQUEIO LESTE|Pos LI|02/02/2026 00:00:00|20/02/2026 00:00:00|4",
                            "3|DENÚNCIA CENTRO|Denuncia|06/04/2026 00:00:00|10/04/2026 00:00:00|0"},
            .afterDelete = {"3|DENÚNCIA CENTRO|Denuncia|06/04/2026 00:00:00|10/04/2026 00:00:00|0"},
            .fillNew =
                [](ModeButtonFamily &t) {
                    t.typeInto("dleDsidetra", "bloqueio sul");
                    // Index 1 is expected to read "PE".
                    t.field<QComboBox>("cbbTporitra")->setCurrentIndex(1);
                    t.field<vetra::ui::DateEdit>("mseDtinitra")->setDate(QDate(2026, 5, 4));
                    t.field<vetra::ui::DateEdit>("mseDtfintra")->setDate(QDate(2026, 5, 8));
                    // Set with setText, so no key exit runs for the survey number. Only the stored
                    // row shows it.
                    t.edit("edtNridepes")->setText("6");
                },
            .newDescription = "BLOQUEIO SUL",
            .expectFilled =
                [](ModeButtonFamily &t) {
                    EXPECT_EQ(t.field<QComboBox>("cbbTporitra")->currentText(), "PE");
                    EXPECT_EQ(t.edit("edtNridepes")->text(), "6");
                },
            .expectCleared =
                [](ModeButtonFamily &t) {
                    EXPECT_EQ(t.field<QComboBox>("cbbTporitra")->currentIndex(), -1);
                    EXPECT_TRUE(t.edit("edtNridepes")->text().isEmpty());
                    // After a successful insert the origin and survey are emptied, while the dates
                    // stay.
                    EXPECT_EQ(t.field<vetra::ui::DateEdit>("mseDtfintra")->date(), QDate(2026, 5, 8)); // the days stay
                },
            .newNumber = 4,
            .newRow = "4|BLOQUEIO SUL|PE|04/05/2026 00:00:00|08/05/2026 00:00:00|6",
            .otherInsert = "insert into zk740010 (nridetra, dsidetra) values (:p0, :p1)",
            .keyColumn = "nridetra",
            .descriptionColumn = "dsidetra",
            .campaign =
                Campaign{
                    .current =
                        [] {
                            // Same shape as the larval survey's campaign: number, description,
                            // start and end.
                            const auto &s = session();
                            return joined({s.vNridetra, s.vDsidetra, s.vDtinitra, s.vDtfintra});
                        },
                    .number = [] { return session().vNridetra; },
                    .preset =
                        [] {
                            // Fully replaced with values no seeded or new row has.
                            auto &s = session();
                            s.vNridetra = "7";
                            s.vDsidetra = "ANTIGO";
                            s.vDtinitra = "01/01/2020";
                            s.vDtfintra = "31/01/2020";
                        },
                    .afterInsert = "4|BLOQUEIO SUL|04/05/2026|08/05/2026",
                    .afterChange = "1|BLOQUEIO LESTE|02/02/2026|20/02/2026",
                    .afterConsult = "1|BLOQUEIO NORTE|02/02/2026|20/02/2026",
                },
        },
        {
            .name = "TfrmSemEpid",
            .make = make<TfrmSemEpid>,
            .formTag = TfrmSemEpid::formTag,
            .caption = "601   -   Semana Epidemiologica",
            .objectName = "frmSemEpid",
            .keyEdit = "edtnrideano",
            .modes = {"bitIncluir", "bitConsultar"},
            .idleCaptions = {"Atualizar", "Cancelar", "Finalizar"},
            .unknownKey = "1990",
            .notFound = "Semana Epidemiológica não Cadastrada para o Ano Informado",
        },
        {
            .name = "TfrmAuxSanitario",
            .make = make<TfrmAuxSanitario>,
            .formTag = TfrmAuxSanitario::formTag,
            .caption = "ZK740053   -   Agente Sanitário",
            .objectName = "frmAuxSanitario",
            .keyEdit = "edtCdauxsan",
            .unknownKey = "99",
            .notFound = "Auxiliar Sanitário não cadastrado.",
        },
        {
            .name = "TfrmIdentTrat",
            .make = make<TfrmIdentTrat>,
            .formTag = TfrmIdentTrat::formTag,
            .caption = "ZK740120   -   Identificação do Tratamento",
            .objectName = "frmIdentTrat",
            .keyEdit = "edtNrideatt",
            .keyTypedOnInsert = false,
            .unknownKey = "99",
            .notFound = "Número do Boletim não cadastrado.",
            .session = [] { session().vNridetra = QStringLiteral("3"); },
        },
        {
            .name = "TfrmDadospesq",
            .make = make<TfrmDadospesq>,
            .formTag = TfrmDadospesq::formTag,
            .caption = "ZK740100   -   Identificação da Pesquisa",
            .objectName = "frmDadospesq",
            .keyEdit = "edtNrideati",
            .keyTypedOnInsert = false,
            .unknownKey = "99",
            .notFound = "Número do Boletim não Cadastrado",
            .session = [] { session().vNridepes = QStringLiteral("3"); },
            .sairInModes = true,
        },
        // Members keyed by a bulletin with places under it, or by several fields.
        {
            .name = "TfrmAtvcmppsc",
            .make = make<TfrmAtvcmppsc>,
            .formTag = TfrmAtvcmppsc::formTag,
            .caption = "ZK740105   -   Pesquisa - Atividade de Campo ",
            .objectName = "frmAtvcmppsc",
            .keyEdit = "edtNrideati",
            .unknownKey = "99",
            .notFound = "Número do Boletim não Cadastrado",
            .session = larvalCampaign,
            .sairInModes = true,
            .keyKeptOnClear = true, // the bulletin stays for its next place
        },
        {
            .name = "TfrmAtvcmptra",
            .make = make<TfrmAtvcmptra>,
            .formTag = TfrmAtvcmptra::formTag,
            .caption = "ZK740125   -   Atividade de Campo Tratamento",
            .objectName = "frmAtvcmptra",
            .keyEdit = "edtnrideatt",
            .unknownKey = "99",
            .notFound = "Número do Boletim não Cadastrado",
            .session = larvalCampaign,
            .keyKeptOnClear = true,
        },
        {
            .name = "TfrmPsqexm",
            .make = make<TfrmPsqexm>,
            .formTag = TfrmPsqexm::formTag,
            .caption = "ZK740110   -   Pesquisa - Resultado de Exames",
            .objectName = "frmPsqexm",
            .keyEdit = "edtNrideati",
            .unknownKey = "99",
            .notFound = "Número da Atividade não Cadastrada",
            .session = larvalCampaign,
            .keyKeptOnClear = true, // the bulletin stays for its next tube
        },
        {
            .name = "TfrmQuartConcl",
            .make = make<TfrmQuartConcl>,
            .formTag = TfrmQuartConcl::formTag,
            .caption = "ZK740160   -   Quarteirões Concluídos",
            .objectName = "frmQuartConcl",
            .keyEdit = "edtCdquactm",
            .unknownKey = "99",
            .notFound = "Nº do Quarteirão não Cadastrado nesta Área de Abrangência",
            .session =
                [] {
                    // The larval reset runs first, then the module is set to the survey kind.
                    larvalCampaign();
                    session().vModulo = static_cast<int>(vetra::larval::CampaignKind::Survey);
                },
            // The block is looked up within a district and an area.
            .keyContext =
                [](ModeButtonFamily &t) {
                    // Runs after the mode opens and before the key is typed. The block key is only
                    // valid together with these two values.
                    t.field<QComboBox>("cbxDsidedis")->setCurrentIndex(2);
                    t.edit(QStringLiteral("edtNrideaab"))->setText(QStringLiteral("2005"));
                },
        },
        {
            .name = "TfrmBoletim",
            .make = make<TfrmBoletim>,
            .formTag = TfrmBoletim::formTag,
            .caption = "029 - Inquérito Canino - Boletim Diário",
            .objectName = "frmBoletim",
            .keyEdit = "txtBoletim",
            .idleCaptions = {"&Ok", "&Cancelar", "&Finalizar"},
            .okCaptions = {"&Incluir", "&Alterar", "&Excluir", "&Consultar"}, // the mode button's own
            .ajudaShown = false,
            .buttonNames = {{"bitIncluir", "btnIncluir"},
                            {"bitAlterar", "btnAlterar"},
                            {"bitConsultar", "btnConsultar"},
                            {"bitExcluir", "btnExcluir"},
                            {"bitSair", "btnSair"},
                            {"bitAtualizar", "btnOk"},
                            {"bitCancelar", "btnCancelar"},
                            {"bitFinalizar", "btnFinalizar"}},
            .unknownKey = "99",
            .notFound = "Boletim não Cadastrado na Base de Dados",
            .unknownKeyCleared = true,
            .session =
                [] {
                    // Session values the screen reads when it is made. The number is set in all
                    // three copies.
                    auto &s = session();
                    s.vNumInca = s.vNumInca2 = s.vNumInca3 = QStringLiteral("3");
                    s.vNridedis = s.vNridedis2 = QStringLiteral("2000");
                    s.vIndDistrito = 2;
                },
        },
    };
    // Returns a reference to the static vector, so callers never copy the table.
    return all;
}

// Crosses each selected member with each engine, members outermost. For example, rowsByKey with
// {sqlite, postgres} yields two Params per seeded member, one after the other.
std::vector<Param> params(bool (*which)(const Member &), std::initializer_list<vetra::db::Engine> engines)
{
    std::vector<Param> out;
    for (const Member &member : members()) {
        if (!which(member))
            continue;
        for (vetra::db::Engine engine : engines)
            out.push_back({&member, engine});
    }
    return out;
}

std::string paramName(const ::testing::TestParamInfo<Param> &info)
{
    // Any engine other than Sqlite is named "_Postgres". A third engine would need its own suffix
    // here, or test names would clash.
    return std::string(info.param.member->name) + (info.param.engine == vetra::db::Engine::Sqlite ? "_Sqlite" : "_Postgres");
}

bool every(const Member &) { return true; }
// A member joins the row-by-row suites exactly when it has a seed hook.
bool rowsByKey(const Member &m) { return bool(m.seed); }
// A member joins the numbering suites exactly when it has a fillNew hook.
bool numbered(const Member &m) { return bool(m.fillNew); }

constexpr auto sqlite = vetra::db::Engine::Sqlite;
constexpr auto postgres = vetra::db::Engine::Postgres;

// The same order as the cases in the mode test and as Member::okCaptions.
const char *const modeButtons[] = {"bitIncluir", "bitAlterar", "bitExcluir", "bitConsultar"};
// The same order as Member::idleCaptions, which is read by the same index.
const char *const actionButtons[] = {"bitAtualizar", "bitCancelar", "bitFinalizar"};

// --- every member -------------------------------------------------------------------------

TEST_P(ModeButtonFamily, OpensIdle)
{
    // No session values or rows are set, so this checks the screen exactly as make() and the
    // session hook leave it.
    ModeButtonScreen *form = openMember();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), m().caption);
    EXPECT_EQ(form->objectName(), m().objectName);
    EXPECT_EQ(form->formNumber(), m().formTag);
    // An empty mode means no mode has been opened yet.
    EXPECT_TRUE(form->vModo().isEmpty());

    // All of these are expected enabled even when hidden. The visibility check below is separate.
    const struct
    {
        const char *name;
        const char *caption;
    } shownButtons[] = {
        {"bitIncluir", "&Incluir"}, {"bitAlterar", "&Alterar"}, {"bitExcluir", "&Excluir"},
        {"bitConsultar", "&Consultar"}, {"bitAjuda", "&Ajuda"}, {"bitSair", "&Sair"},
    };
    for (const auto &b : shownButtons) {
        SCOPED_TRACE(b.name);
        QPushButton *shown = button(QString::fromLatin1(b.name));
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->text(), QString::fromUtf8(b.caption));
        EXPECT_TRUE(shown->isEnabled());
        EXPECT_FALSE(shown->autoDefault());
        // Only bitAjuda and bitSair are not mode buttons. For example, TfrmSemEpid does not list
        // bitAlterar, so that button is expected hidden. Sair is always expected visible, and
        // Ajuda only when ajudaShown is true.
        const bool ajuda = QByteArray(b.name) == "bitAjuda";
        const bool modeButton = !ajuda && QByteArray(b.name) != "bitSair";
        EXPECT_EQ(!shown->isHidden(), modeButton ? m().modes.contains(QString::fromLatin1(b.name)) : !ajuda || m().ajudaShown);
    }
    // OK, Cancelar and Finalizar are all expected disabled until a mode opens.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(actionButtons[i]);
        QPushButton *action = button(QString::fromLatin1(actionButtons[i]));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), m().idleCaptions.at(i));
        EXPECT_FALSE(action->isEnabled());
        EXPECT_FALSE(action->autoDefault());
    }
    // The key edit only becomes enabled once a mode opens.
    EXPECT_FALSE(keyEdit()->isEnabled());
    EXPECT_TRUE(keyEdit()->text().isEmpty());
    // Opening the screen must not put up any message box.
    EXPECT_TRUE(messages.entries().isEmpty());
}

TEST_P(ModeButtonFamily, ModeButtonsOpenTheirModeAndFinalizarClosesIt)
{
    ModeButtonScreen *form = openMember();
    ASSERT_NE(form, nullptr);
    const struct
    {
        const char *button;
        const char *mode;
    } cases[] = {
        {"bitIncluir", "i"},
        {"bitAlterar", "a"},
        {"bitExcluir", "e"},
        {"bitConsultar", "c"},
    };
    // The index also picks OK's caption from okCaptions, so the cases must stay in Incluir,
    // Alterar, Excluir, Consultar order.
    for (int i = 0; i < 4; ++i) {
        const auto &c = cases[i];
        // Modes the member does not show are skipped, because their hidden buttons are not
        // clicked.
        if (!m().modes.contains(QString::fromLatin1(c.button)))
            continue;
        SCOPED_TRACE(c.button);
        click(QString::fromLatin1(c.button));
        EXPECT_EQ(form->vModo(), QString::fromLatin1(c.mode));
        EXPECT_EQ(button(QStringLiteral("bitAtualizar"))->text(), m().okCaptions.at(i));
        // The key edit is expected disabled only in insert mode, and only for members that number
        // new rows themselves.
        EXPECT_EQ(keyEdit()->isEnabled(), QByteArray(c.mode) != "i" || m().keyTypedOnInsert);
        for (const char *name : modeButtons)
            EXPECT_FALSE(button(QString::fromLatin1(name))->isEnabled()) << name;
        // Sair stays enabled inside a mode only for members with sairInModes.
        EXPECT_EQ(button(QStringLiteral("bitSair"))->isEnabled(), m().sairInModes);
        for (const char *name : actionButtons)
            EXPECT_TRUE(button(QString::fromLatin1(name))->isEnabled()) << name;

        // Finalizar closes the mode, so the next case starts from the idle layout.
        click(QStringLiteral("bitFinalizar"));
        EXPECT_FALSE(keyEdit()->isEnabled());
        for (const char *name : modeButtons)
            EXPECT_TRUE(button(QString::fromLatin1(name))->isEnabled()) << name;
        EXPECT_TRUE(button(QStringLiteral("bitSair"))->isEnabled());
        EXPECT_FALSE(button(QStringLiteral("bitAtualizar"))->isEnabled());
        // Focus is expected on Incluir under the member's own name, for example btnIncluir for
        // TfrmBoletim.
        EXPECT_EQ(focusName(), own(QStringLiteral("bitIncluir")));
        // The mode is never reset; OK is simply out of reach.
        EXPECT_EQ(form->vModo(), QString::fromLatin1(c.mode));
    }
    EXPECT_TRUE(messages.entries().isEmpty());
}

TEST_P(ModeButtonFamily, GroupRightsDisableTheModeButtonsTheyCover)
{
    // Group 7 gets a rights row for this member's form. Group 8 has none.
    vetra::test::insertGroup(db(), 7, QStringLiteral("DISTRITO"));
    vetra::test::insertGroup(db(), 8, QStringLiteral("SEM LINHA"));
    // With this row, group 7 is expected to find Incluir and Excluir disabled and Alterar and
    // Consultar enabled.
    vetra::test::insertRights(db(), 7, m().formTag, QStringLiteral("NAO"), QStringLiteral("SIM"), QStringLiteral("NAO"));
    const struct
    {
        const char *group;
        bool incluir, alterar, excluir, consultar;
    } cases[] = {
        {"7", false, true, false, true},
        {"8", true, true, true, true}, // no row for the form: the screen's own behaviour
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.group);
        // Set before each opening, because the rights are read for the group current when the
        // screen opens.
        session().vCodUsuarioGrupo = QString::fromLatin1(c.group);
        ASSERT_NE(openMember(), nullptr);
        // The second pass checks that closing a mode restores the rights-based state, not an
        // all-enabled one.
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_EQ(button(QStringLiteral("bitIncluir"))->isEnabled(), c.incluir);
            EXPECT_EQ(button(QStringLiteral("bitAlterar"))->isEnabled(), c.alterar);
            EXPECT_EQ(button(QStringLiteral("bitExcluir"))->isEnabled(), c.excluir);
            EXPECT_EQ(button(QStringLiteral("bitConsultar"))->isEnabled(), c.consultar);
            EXPECT_TRUE(button(QStringLiteral("bitSair"))->isEnabled());
            // The same after a mode was opened and closed.
            click(QStringLiteral("bitConsultar"));
            click(QStringLiteral("bitFinalizar"));
        }
    }
}

// Campaign members get their rows and a preset campaign first, so the test can show that nothing
// moved.
TEST_P(ModeButtonFamily, AnUnknownKeyIsReportedOnLeavingItAndAgainOnOk)
{
    ASSERT_NE(openOverRows(), nullptr);
    const QString before = current();
    // An empty notFound means the member says nothing, so the test expects an empty list.
    const QStringList said = m().notFound.isEmpty() ? QStringList{} : QStringList{m().notFound};
    for (const char *mode : {"bitAlterar", "bitConsultar"}) {
        if (!m().modes.contains(QString::fromLatin1(mode)))
            continue;
        SCOPED_TRACE(mode);
        // Each mode starts with no messages, so the counts below belong to that mode alone.
        messages.clear();
        leaveKey(mode, m().unknownKey);
        EXPECT_EQ(messages.texts(), said);
        if (!said.isEmpty()) {
            EXPECT_EQ(focusName(), m().keyEdit);
            // After a report the key edit must hold focus with its text selected, so that typing
            // replaces it.
            EXPECT_TRUE(vetra::test::readyForRetype(keyEdit()));
        }
        EXPECT_TRUE(keyEdit()->isEnabled());
        // Most members keep the unknown key. Only those marked unknownKeyCleared empty it.
        EXPECT_EQ(keyEdit()->text().isEmpty(), m().unknownKeyCleared);
        if (QByteArray(mode) == "bitConsultar") {
            // OK checks the key once more (an emptied one is no key to report) and makes
            // nothing current.
            click(QStringLiteral("bitAtualizar"));
            // A kept key is reported again on OK, giving the message twice. An emptied key is not
            // reported again.
            EXPECT_EQ(messages.texts(), m().unknownKeyCleared ? said : said + said);
        }
        // Finalizar closes the mode, so the next mode in the loop opens from idle.
        click(QStringLiteral("bitFinalizar"));
    }
    // The campaign must not move on an unknown key, neither on leaving it nor on OK.
    EXPECT_EQ(current(), before);
}

// The key is typed but not left with Tab. Clicking Cancelar or Finalizar must not run the key
// exit, so no not-found message may appear.
TEST_P(ModeButtonFamily, KeyExitIsSkippedTowardsCancelarAndFinalizar)
{
    ASSERT_NE(openMember(), nullptr);
    for (const char *target : {"bitCancelar", "bitFinalizar"}) {
        SCOPED_TRACE(target);
        click(QStringLiteral("bitConsultar"));
        typeInto(m().keyEdit, m().unknownKey);
        // Read back after typing, so the check below does not depend on how the edit keeps what
        // was typed.
        const QString typed = keyEdit()->text();
        click(QString::fromLatin1(target));
        EXPECT_TRUE(messages.entries().isEmpty());
        // keyKeptOnClear members keep the typed key. Every other member empties it.
        EXPECT_EQ(keyEdit()->text(), m().keyKeptOnClear ? typed : QString());
        // Cancelar keeps the mode open; Finalizar closes it.
        const bool cancelar = QByteArray(target) == "bitCancelar";
        EXPECT_EQ(keyEdit()->isEnabled(), cancelar);
        EXPECT_EQ(button(QStringLiteral("bitAtualizar"))->isEnabled(), cancelar);
        // After Cancelar the mode is still open, so it is closed before the next target is tried.
        if (cancelar)
            click(QStringLiteral("bitFinalizar"));
    }
    EXPECT_TRUE(messages.entries().isEmpty());
}

// Every member, on SQLite only.
INSTANTIATE_TEST_SUITE_P(Members, ModeButtonFamily, ::testing::ValuesIn(params(every, {sqlite})), paramName);

// --- members edited row by row ------------------------------------------------------------

TEST_P(ModeButtonRows, ChangeFindsTheRowAndOkUpdatesIt)
{
    // Rows are seeded and a campaign preset before the screen opens.
    ASSERT_NE(openOverRows(), nullptr);
    const QString before = current();
    leaveKey("bitAlterar", m().knownKey);
    EXPECT_EQ(description()->text(), m().knownDescription);
    // Members that lock a found key disable its edit in change mode. The others leave it enabled.
    EXPECT_EQ(keyEdit()->isEnabled(), !m().locksKnownKey);
    EXPECT_TRUE(description()->isEnabled());
    // Once a row is found, focus moves on to the description, ready for editing.
    EXPECT_EQ(focusName(), m().descriptionEdit);
    if (m().expectKnownShown)
        m().expectKnownShown(*this);
    EXPECT_EQ(current(), before); // finding a row is not saving it

    // The member's own edits, applied to the row the key exit loaded.
    m().change(*this);
    // OK in change mode writes the edited row.
    click(QStringLiteral("bitAtualizar"));

    EXPECT_TRUE(messages.entries().isEmpty());
    // The whole table is compared, so an update that touched the other row would also fail.
    EXPECT_EQ(table(), m().afterChange);
    EXPECT_TRUE(keyEdit()->isEnabled());
    EXPECT_TRUE(keyEdit()->text().isEmpty()); // the key kept when the mode opened was empty
    EXPECT_TRUE(description()->text().isEmpty());
    EXPECT_EQ(focusName(), m().keyEdit);
    // Only now, after the update went through, is the campaign expected to move to the changed
    // row.
    if (const Campaign *c = campaign()) {
        EXPECT_EQ(current(), c->afterChange);
    }
}

// Delete is expected to ask no question, so nothing needs answering before OK.
TEST_P(ModeButtonRows, DeleteShowsTheRowAndOkRemovesItWithoutAsking)
{
    ASSERT_NE(openOverRows(), nullptr);
    const QString before = current();
    leaveKey("bitExcluir", m().knownKey);
    EXPECT_EQ(description()->text(), m().knownDescription);
    if (m().locksKnownKey) {
        EXPECT_FALSE(keyEdit()->isEnabled());
        EXPECT_FALSE(description()->isEnabled());
    }
    // With the row shown, focus waits on OK under the member's name for it.
    EXPECT_EQ(focusName(), own(QStringLiteral("bitAtualizar")));

    click(QStringLiteral("bitAtualizar"));
    EXPECT_TRUE(messages.entries().isEmpty()); // no question, no notice
    EXPECT_EQ(table(), m().afterDelete);
    EXPECT_TRUE(keyEdit()->isEnabled());
    EXPECT_EQ(focusName(), m().keyEdit);
    // Even for campaign members, a delete leaves the current campaign where it was.
    EXPECT_EQ(current(), before);
}

// Consult is expected to leave every row as it was, and to make the row current for campaign
// members.
TEST_P(ModeButtonRows, ConsultShowsTheRowAndOkWritesNothing)
{
    ASSERT_NE(openOverRows(), nullptr);
    // Read before any input, so the comparison after OK covers the whole table.
    const QStringList rowsBefore = table();
    leaveKey("bitConsultar", m().knownKey);
    EXPECT_EQ(description()->text(), m().knownDescription);
    if (m().locksKnownKey) {
        EXPECT_FALSE(keyEdit()->isEnabled());
        EXPECT_FALSE(description()->isEnabled());
    }
    EXPECT_EQ(focusName(), own(QStringLiteral("bitAtualizar")));

    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(table(), rowsBefore);
    EXPECT_TRUE(messages.entries().isEmpty());
    if (const Campaign *c = campaign()) {
        // After OK, the consulted row becomes the current campaign, as shown in afterConsult.
        EXPECT_EQ(current(), c->afterConsult);
    }
}

// Works from the description side: only the mode is opened, and the key edit is left untouched.
TEST_P(ModeButtonRows, TheDescriptionLookupFindsTheRowAndItsKey)
{
    ASSERT_NE(openOverRows(), nullptr);
    click(QStringLiteral("bitAlterar"));
    typeInto(m().descriptionEdit, m().lookupTyped);
    // Return in the description runs the lookup. With a single match, both the description and the
    // key are filled.
    key(Qt::Key_Return); // one row: both edits filled, no list
    EXPECT_EQ(description()->text(), m().knownDescription);
    // The key comes from the found row, not from anything typed.
    EXPECT_EQ(keyEdit()->text(), m().knownKey);
    if (m().expectKnownShown)
        m().expectKnownShown(*this);
    EXPECT_TRUE(messages.entries().isEmpty());
}

// Only members with seeded rows, on SQLite.
INSTANTIATE_TEST_SUITE_P(Members, ModeButtonRows, ::testing::ValuesIn(params(rowsByKey, {sqlite})), paramName);

// --- saves, on both engines ---------------------------------------------------------------

TEST_P(ModeButtonSaves, AFailedChangeReachesTheErrorBoxAndKeepsRowAndInput)
{
    ASSERT_NE(openOverRows(), nullptr);
    const QString before = current();
    const QStringList rowsBefore = table();
    // Only UPDATE statements on the member's table are refused, so the key exit can still read the
    // row.
    vetra::test::refuseWrites(db(), m().table, QStringLiteral("UPDATE"));
    leaveKey("bitAlterar", m().knownKey);
    m().change(*this);
    // Captured after the member's edits, so the check below confirms the input survives the failed
    // save.
    const QString typed = description()->text();
    click(QStringLiteral("bitAtualizar"));

    // Exactly one box, of the error kind. A second message would mean the failure was reported
    // twice.
    ASSERT_EQ(messages.entries().size(), 1);
    EXPECT_EQ(messages.entries().first().kind, Kind::Error);
    EXPECT_EQ(table(), rowsBefore);
    EXPECT_EQ(description()->text(), typed);
    // A refused change must not move the campaign.
    EXPECT_EQ(current(), before);
}

// The same members as the row tests, on both engines, since the failure path depends on the
// engine.
INSTANTIATE_TEST_SUITE_P(Members, ModeButtonSaves, ::testing::ValuesIn(params(rowsByKey, {sqlite, postgres})),
                         paramName);

TEST_P(ModeButtonNumbering, InsertNumbersAfterTheHighest)
{
    // The form pointer is kept to read vModo after the insert.
    ModeButtonScreen *form = openOverRows();
    ASSERT_NE(form, nullptr);
    click(QStringLiteral("bitIncluir"));
    EXPECT_FALSE(keyEdit()->isEnabled()); // the number is never typed
    EXPECT_EQ(focusName(), m().descriptionEdit);

    m().fillNew(*this);
    click(QStringLiteral("bitAtualizar"));

    // For example, TfrmDeposito expects "Nº do Depósito: 3". Members without an announce expect no
    // message.
    EXPECT_EQ(messages.texts(), announced(m().newNumber));
    // value() returns an empty string when the table is empty, so an empty table fails the
    // comparison instead of crashing.
    EXPECT_EQ(table().value(table().size() - 1), m().newRow);
    EXPECT_TRUE(keyEdit()->text().isEmpty());
    EXPECT_TRUE(description()->text().isEmpty());
    EXPECT_EQ(focusName(), m().descriptionEdit);
    // Insert mode stays open after a save, and the fields are emptied for the next row.
    EXPECT_EQ(form->vModo(), QStringLiteral("i")); // ready for the next one
    if (m().expectCleared)
        m().expectCleared(*this);
    // The campaign moves to the new row only after the insert has gone through.
    if (const Campaign *c = campaign()) {
        EXPECT_EQ(current(), c->afterInsert);
    }
}

TEST_P(ModeButtonNumbering, AFailedInsertKeepsTheInputAndWritesNothing)
{
    ASSERT_NE(openOverRows(), nullptr);
    const QString before = current();
    const QStringList rowsBefore = table();
    // No statement kind is given, so every write to the table is refused, the insert included.
    vetra::test::refuseWrites(db(), m().table);
    click(QStringLiteral("bitIncluir"));
    m().fillNew(*this);
    click(QStringLiteral("bitAtualizar"));

    ASSERT_EQ(messages.entries().size(), 1);
    EXPECT_EQ(messages.entries().first().kind, Kind::Error);
    // The fixed text of a failed save.
    EXPECT_EQ(messages.entries().first().text, QStringLiteral("Erro ao gravar!"));
    // The number is only filled in after a successful write, so the key must still be empty.
    EXPECT_TRUE(keyEdit()->text().isEmpty()); // no number announced or left behind
    EXPECT_EQ(description()->text(), m().newDescription);
    if (m().expectFilled)
        m().expectFilled(*this);
    EXPECT_EQ(table(), rowsBefore);
    // The failed insert must not move the campaign.
    EXPECT_EQ(current(), before);
}

TEST_P(ModeButtonNumbering, TwoWorkstationsInsertingAtOnceBothGetRows)
{
    ASSERT_NE(openOverRows(), nullptr);
    // Counted before the insert, so the two new rows can be found with mid().
    const qsizetype seeded = table().size();
    click(QStringLiteral("bitIncluir"));
    m().fillNew(*this);

    // The other workstation holds the next number uncommitted for a moment: this one clashes
    // on it (or reads it as the highest) and takes the one after.
    clickWhileAnotherWorkstationHolds(QStringLiteral("bitAtualizar"), m().otherInsert,
                                      {m().newNumber, QStringLiteral("OUTRA ESTAÇÃO")});

    EXPECT_EQ(messages.texts(), announced(m().newNumber + 1));
    // Only the key and description columns are read, because otherInsert leaves the other columns
    // at their defaults.
    const QStringList numbers = rows(QStringLiteral("select %1, %2 from %3 order by %1")
                                         .arg(m().keyColumn, m().descriptionColumn, m().table));
    // Both rows must exist. Neither insert may be lost or rejected.
    ASSERT_EQ(numbers.size(), seeded + 2);
    // Ordered by key, the other workstation's row comes first at newNumber and this screen's row
    // follows at newNumber + 1.
    EXPECT_EQ(numbers.mid(seeded), QStringList({QString::number(m().newNumber) + QStringLiteral("|OUTRA ESTAÇÃO"),
                                                QString::number(m().newNumber + 1) + u'|' + m().newDescription}));
    if (const Campaign *c = campaign()) {
        // The campaign number follows the number actually stored, not the one first tried.
        EXPECT_EQ(c->number(), QString::number(m().newNumber + 1));
    }
}

// Numbered members, on both engines.
INSTANTIATE_TEST_SUITE_P(Members, ModeButtonNumbering, ::testing::ValuesIn(params(numbered, {sqlite, postgres})),
                         paramName);

// The server goes away while the insert runs: the one box says so instead of "Erro ao gravar!",
// and what was typed stays. The family's path, on one member.
using ModeButtonLostServer = ModeButtonFamily;

TEST_P(ModeButtonLostServer, AnInsertThatLosesTheServerSaysSoAndKeepsTheInput)
{
    ASSERT_NE(openOverRows(), nullptr);
    const QString before = current();
    const QStringList rowsBefore = table();
    // The server session is dropped when the table is written, so the insert fails for a lost
    // connection and not for a refused statement.
    vetra::test::dropSessionOnWrite(db(), m().table);
    click(QStringLiteral("bitIncluir"));
    m().fillNew(*this);
    click(QStringLiteral("bitAtualizar"));

    // The expected message names the host and port that the test database connects to.
    const vetra::db::ConnectionParams server = testDb().params();
    ASSERT_EQ(messages.entries().size(), 1);
    // A warning, not an error: the connection message replaces the usual "Erro ao gravar!" box.
    EXPECT_EQ(messages.entries().first().kind, Kind::Warning);
    EXPECT_EQ(messages.entries().first().text,
              QStringLiteral("Não foi possível comunicar-se com o servidor de banco de dados %1:%2. "
                             "Verifique se o servidor está no ar e tente novamente.")
                  .arg(server.host)
                  .arg(server.port));
    // As with a refused insert, no number is left in the key after the failure.
    EXPECT_TRUE(keyEdit()->text().isEmpty());
    EXPECT_EQ(description()->text(), m().newDescription);
    if (m().expectFilled)
        m().expectFilled(*this);
    EXPECT_EQ(table(), rowsBefore); // read on a new session
    EXPECT_EQ(current(), before);
}

// Selects TfrmDeposito alone by name.
bool depositRegister(const Member &m) { return QLatin1String(m.name) == QLatin1String("TfrmDeposito"); }

// One member, PostgreSQL only, since the dropped session needs a server.
INSTANTIATE_TEST_SUITE_P(Members, ModeButtonLostServer, ::testing::ValuesIn(params(depositRegister, {postgres})),
                         paramName);

// A change or delete refused because another user changed the row: the open mode's button, and it
// alone, is then the refresh. Pressed, it reads the row again by its key (what was typed dropped),
// in the same mode, the focus where the key exit puts it; OK then goes through. Before a refusal,
// and once pressed, the mode buttons are as they always were.
using ModeButtonRefresh = ModeButtonFamily;

// Needs keyColumn and descriptionColumn to change the row behind the screen's back, so it runs on
// numbered members.
TEST_P(ModeButtonRefresh, AfterAChangeRefusedAlterarReadsTheRowAgainAndOkThenStores)
{
    ASSERT_NE(openOverRows(), nullptr);
    // The other user's write, as text: it sets the description of the row with the given key.
    const QString others = QStringLiteral("update ") + m().table + QStringLiteral(" set ") + m().descriptionColumn
                           + QStringLiteral(" = :p0 where ") + m().keyColumn + QStringLiteral(" = :p1");
    leaveKey("bitAlterar", m().knownKey);
    ASSERT_EQ(description()->text(), m().knownDescription);
    m().change(*this);
    // A first change with nobody else writing must go through silently, and must not switch the
    // buttons to refresh.
    click(QStringLiteral("bitAtualizar")); // nobody else: no refusal, the buttons as always
    ASSERT_TRUE(messages.entries().isEmpty()) << messages.texts().join(u'/').toStdString();
    // Inside an open mode the mode buttons are disabled as usual.
    EXPECT_FALSE(button(QStringLiteral("bitAlterar"))->isEnabled());

    leaveKey("bitAlterar", m().knownKey);
    // The other write comes after the screen has read the row and before OK, so OK meets a changed
    // row.
    exec(others, {QStringLiteral("DE OUTRO"), m().knownKey.toInt()});
    retype(m().descriptionEdit.toLatin1().constData(), QStringLiteral("DE ESTE"));
    click(QStringLiteral("bitAtualizar"));
    // Exactly one message: the database layer's text for a row changed by someone else.
    ASSERT_EQ(messages.texts(), QStringList{vetra::db::DbError::rowChangedText()});
    // Alterar, the open mode's button, is re-enabled alone as the refresh, while the other three
    // stay disabled.
    EXPECT_TRUE(button(QStringLiteral("bitAlterar"))->isEnabled());
    for (const char *closed : {"bitIncluir", "bitExcluir", "bitConsultar"})
        EXPECT_FALSE(button(QString::fromLatin1(closed))->isEnabled()) << closed;
    // The refusal keeps what was typed until the refresh is pressed.
    EXPECT_EQ(description()->text(), QStringLiteral("DE ESTE"));

    messages.clear();
    // The refresh reads the row again by its key and drops the typed text.
    click(QStringLiteral("bitAlterar"));
    EXPECT_TRUE(messages.entries().isEmpty()) << messages.texts().join(u'/').toStdString();
    // The other user's value is now shown, and the key is unchanged.
    EXPECT_EQ(description()->text(), QStringLiteral("DE OUTRO"));
    EXPECT_EQ(keyEdit()->text(), m().knownKey);
    EXPECT_EQ(keyEdit()->isEnabled(), !m().locksKnownKey);
    EXPECT_EQ(focusName(), m().descriptionEdit);
    // The mode did not change: OK still carries the change caption.
    EXPECT_EQ(button(QStringLiteral("bitAtualizar"))->text(), m().okCaptions.at(1)); // still changing
    EXPECT_FALSE(button(QStringLiteral("bitAlterar"))->isEnabled());

    // The same text typed again over the fresh row. This time OK must go through.
    retype(m().descriptionEdit.toLatin1().constData(), QStringLiteral("DE ESTE"));
    click(QStringLiteral("bitAtualizar"));
    EXPECT_TRUE(messages.entries().isEmpty()) << messages.texts().join(u'/').toStdString();
    // Read straight from the table: the known row now holds this screen's value.
    EXPECT_EQ(rows(QStringLiteral("select ") + m().descriptionColumn + QStringLiteral(" from ") + m().table
                   + QStringLiteral(" where ") + m().keyColumn + QStringLiteral(" = ") + m().knownKey),
              QStringList{QStringLiteral("DE ESTE")});
}

TEST_P(ModeButtonRefresh, AfterADeleteRefusedExcluirFindsARowNowGoneAndSaysSo)
{
    ASSERT_NE(openOverRows(), nullptr);
    leaveKey("bitExcluir", m().knownKey);
    ASSERT_EQ(description()->text(), m().knownDescription);
    // Changed behind the screen after it showed the row, so the delete is refused.
    exec(QStringLiteral("update ") + m().table + QStringLiteral(" set ") + m().descriptionColumn
             + QStringLiteral(" = :p0 where ") + m().keyColumn + QStringLiteral(" = :p1"),
         {QStringLiteral("DE OUTRO"), m().knownKey.toInt()});
    click(QStringLiteral("bitAtualizar"));
    ASSERT_EQ(messages.texts(), QStringList{vetra::db::DbError::rowChangedText()});
    // Excluir becomes the refresh. The buttons of other modes stay disabled.
    EXPECT_TRUE(button(QStringLiteral("bitExcluir"))->isEnabled());
    EXPECT_FALSE(button(QStringLiteral("bitAlterar"))->isEnabled());

    // The row is deleted outright before the refresh, so rereading the key finds nothing.
    exec(QStringLiteral("delete from ") + m().table + QStringLiteral(" where ") + m().keyColumn + QStringLiteral(" = :p0"),
         {m().knownKey.toInt()});
    messages.clear();
    click(QStringLiteral("bitExcluir"));
    // The key exit's own word for a key without a row (some say nothing).
    EXPECT_EQ(messages.texts(), m().notFound.isEmpty() ? QStringList{} : QStringList{m().notFound});
    // The key edit stays open for another key.
    EXPECT_TRUE(keyEdit()->isEnabled());
    if (!m().notFound.isEmpty()) {
        EXPECT_EQ(focusName(), m().keyEdit);
    }
    // After the refresh, Excluir is disabled again as inside any open mode.
    EXPECT_FALSE(button(QStringLiteral("bitExcluir"))->isEnabled());
    EXPECT_EQ(button(QStringLiteral("bitAtualizar"))->text(), m().okCaptions.at(2)); // still deleting

    // Finalizar closes the mode: Excluir opens it again as always.
    click(QStringLiteral("bitFinalizar"));
    EXPECT_TRUE(button(QStringLiteral("bitExcluir"))->isEnabled());
}

// Numbered members on both engines, because the statements above use keyColumn and
// descriptionColumn.
INSTANTIATE_TEST_SUITE_P(Members, ModeButtonRefresh, ::testing::ValuesIn(params(numbered, {sqlite, postgres})), paramName);

// A window opened from the screen through the registry deletes the row shown: the screen looks the
// key up again, as the user would, and says the row is gone; OK never speaks of another user.
using ModeButtonOwnWrites = ModeButtonFamily;

TEST_P(ModeButtonOwnWrites, ARowAWindowOpenedFromItDeletedIsShownGone)
{
    ASSERT_NE(openOverRows(), nullptr);
    // A copy of the registry is kept so the added screen can be removed afterwards.
    vetra::framework::ScreenRegistry &registry = vetra::framework::screens();
    const vetra::framework::ScreenRegistry before = registry;
    // The added screen deletes every row of the member's table and opens no window of its own.
    registry.add(QStringLiteral("TfrmApagaTudo"), [this](QWidget *, const vetra::framework::ScreenRegistry::Prepare &) {
        exec(QStringLiteral("delete from ") + m().table, {});
    });
    leaveKey("bitAlterar", m().knownKey);
    ASSERT_EQ(description()->text(), m().knownDescription);
    // Opened with the screen as parent. When control returns, the screen is expected to look the
    // key up again and report the row missing.
    registry.open(QStringLiteral("TfrmApagaTudo"), screen());
    // Restores the registry so later tests do not find the added screen.
    registry = before;
    // The key exit's own message. TfrmDeposito is the only member this runs on, and it has one.
    EXPECT_EQ(messages.texts(), QStringList{m().notFound});
    EXPECT_TRUE(keyEdit()->isEnabled());
    EXPECT_EQ(focusName(), m().keyEdit);
    click(QStringLiteral("bitAtualizar"));
    // Only this text is checked. Other messages from OK are allowed.
    EXPECT_FALSE(messages.texts().contains(vetra::db::DbError::rowChangedText())) << messages.texts().join(u'/').toStdString();
}

// TfrmDeposito alone, on both engines.
INSTANTIATE_TEST_SUITE_P(Members, ModeButtonOwnWrites, ::testing::ValuesIn(params(depositRegister, {sqlite, postgres})),
                         paramName);


// The link to the server falls silent in insert mode: OK says so once and keeps what was typed;
// once the server is back, OK in the same window saves it.
class ModeButtonSilentServer : public ModeButtonFamily
{
};

TEST_P(ModeButtonSilentServer, OnceTheServerIsBackOkSavesWhatWasTyped)
{
    ASSERT_NE(openOverRows(), nullptr);
    // The relay forwards to the test database's port, and the connection below goes through it, so
    // stopping the relay cuts this session off.
    vetra::test::Relay relay(testDb().params().port);
    const vetra::test::RelayedConnection relayed(relay, db());
    const vetra::test::ProbedWaits probed;
    const QStringList rowsBefore = table();
    click(QStringLiteral("bitIncluir"));
    m().fillNew(*this);

    // Stopped after the input is filled and before OK, so only the insert meets the silent link.
    relay.stop();
    vetra::test::click(button(QStringLiteral("bitAtualizar")));
    ASSERT_EQ(messages.entries().size(), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(messages.entries().first().kind, Kind::Warning);
    // The text names the server, taken from db().serverName().
    EXPECT_EQ(messages.entries().first().text, vetra::db::DbError::connectionLostText(db().serverName()));
    EXPECT_EQ(description()->text(), m().newDescription);
    // OK stays enabled, so the same click can be tried again.
    EXPECT_TRUE(button(QStringLiteral("bitAtualizar"))->isEnabled());
    messages.clear();

    // With the relay running again, the same window's OK is expected to save what was typed.
    relay.resume();
    vetra::test::click(button(QStringLiteral("bitAtualizar")));
    // Errors and warnings are checked separately, so an announce notice can still appear.
    EXPECT_TRUE(messages.texts(Kind::Error).isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(messages.texts(Kind::Warning).isEmpty()) << messages.texts().join(u'|').toStdString();
    const QStringList rowsAfter = table();
    // One row more, holding the typed description. Its number is not checked.
    EXPECT_EQ(rowsAfter.size(), rowsBefore.size() + 1);
    EXPECT_TRUE(rowsAfter.join(u'|').contains(m().newDescription)) << rowsAfter.join(u'|').toStdString();
}

// Numbered members, PostgreSQL only, since the relay needs a server port.
INSTANTIATE_TEST_SUITE_P(Members, ModeButtonSilentServer, ::testing::ValuesIn(params(numbered, {postgres})), paramName);

// --- the family's navigation, on a member of its own ----------------------------------------

// A member with a combo box between two edits; its statements are never reached.
class ComboMember : public ModeButtonScreen
{
public:
    // Form number 999 and a test title. The field list is the key followed by the combo and the
    // second edit.
    ComboMember()
        : ModeButtonScreen(999, QStringLiteral("999   -   Teste"))
    {
        auto *group = new QWidget(this);
        auto *layout = new QVBoxLayout(group);
        auto *chave = new QLineEdit(group);
        chave->setObjectName(QStringLiteral("edtChave"));
        auto *tipo = new QComboBox(group);
        tipo->setObjectName(QStringLiteral("cmbTipo"));
        tipo->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        auto *obs = new QLineEdit(group);
        obs->setObjectName(QStringLiteral("edtObs"));
        layout->addWidget(chave);
        layout->addWidget(tipo);
        layout->addWidget(obs);
        // The key, then the other fields in order, then the group that holds them. The steps below
        // follow this order.
        setFields(chave, {tipo, obs}, group);
    }

protected:
    // Validation always passes and every statement is empty, so only navigation is observed.
    bool ValidaCampos() override { return true; }
    void IncluiRegistro() override {}
    void AlteraRegistro() override {}
    void ExcluiRegistro() override {}
    void selectByKey(vetra::db::Query &) override {}
    void showRecord(vetra::db::Query &) override {}
};

using Navigation = vetra::test::RegisterScreenTest;

TEST_P(Navigation, EnterAndDownMoveOnUpMovesBackExceptInAComboBox)
{
    open<ComboMember>();
    // Change mode, so the key and fields are enabled.
    click(QStringLiteral("bitAlterar"));
    auto *combo = vetra::test::child<QComboBox>(screen(), QStringLiteral("cmbTipo"));
    combo->setCurrentIndex(0);
    // Navigation starts from the key edit.
    edit(QStringLiteral("edtChave"))->setFocus(Qt::OtherFocusReason);

    // Each step gives the key pressed, then the expected focus and combo index. For example, the
    // second Down stays on cmbTipo and moves the combo from A (0) to B (1).
    const struct
    {
        Qt::Key key;
        const char *focus;
        int comboIndex;
    } steps[] = {
        {Qt::Key_Down, "cmbTipo", 0},   // an edit: Down moves on (the empty key is not checked)
        {Qt::Key_Down, "cmbTipo", 1},   // a combo box: Down picks the next item
        {Qt::Key_Up, "cmbTipo", 0},     // and Up the previous one; the focus stays
        {Qt::Key_Return, "edtObs", 0},  // Enter moves on from a combo box too
        {Qt::Key_Up, "cmbTipo", 0},     // an edit: Up moves back
        {Qt::Key_Up, "cmbTipo", 0},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.focus);
        key(s.key);
        EXPECT_EQ(focusName(), QString::fromUtf8(s.focus));
        // The combo index shows whether Up and Down changed the item instead of moving the focus.
        EXPECT_EQ(combo->currentIndex(), s.comboIndex);
    }
    // No key exit message appears, even though the empty key was left.
    EXPECT_TRUE(messages.entries().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Sqlite, Navigation, ::testing::Values(vetra::db::Engine::Sqlite), vetra::test::engineName);

// --- the grouped look of the older screens, on a member of its own ---------------------------

// Opens its modes straight from the mode buttons and notes which statement OK reached.
class GroupedMember : public ModeButtonScreen
{
public:
    // The order decides where Consultar stands among the mode buttons. The three groups are added
    // to one vertical layout.
    explicit GroupedMember(GroupedOrder order)
        : ModeButtonScreen(998, QStringLiteral("Agrupada"), order, nullptr)
    {
        auto *campo = new QLineEdit(dataGroup());
        campo->setObjectName(QStringLiteral("txtcampo"));
        auto *fields = new QVBoxLayout(dataGroup());
        fields->addWidget(campo);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(dataGroup());
        layout->addWidget(modeGroup());
        layout->addWidget(confirmGroup());
        // Each mode button opens its mode directly through AbreModo.
        connect(bitIncluir, &QPushButton::clicked, this, [this] { AbreModo(QStringLiteral("i")); });
        connect(bitAlterar, &QPushButton::clicked, this, [this] { AbreModo(QStringLiteral("a")); });
        connect(bitExcluir, &QPushButton::clicked, this, [this] { AbreModo(QStringLiteral("e")); });
        connect(bitConsultar, &QPushButton::clicked, this, [this] { AbreModo(QStringLiteral("c")); });
        // Called last so the screen starts idle: mode group enabled, data and confirmation groups
        // disabled.
        FechaModo();
    }

    // The statements that OK reached, one letter per mode, in order.
    QStringList reached;

protected:
    // Clears the single field. Cancelar and Finalizar are expected to empty it through this.
    void LimpaCampos() override { findChild<QLineEdit *>(QStringLiteral("txtcampo"))->clear(); }
    bool ValidaCampos() override { return true; }
    void IncluiRegistro() override { reached << QStringLiteral("i"); }
    void AlteraRegistro() override { reached << QStringLiteral("a"); }
    void ExcluiRegistro() override { reached << QStringLiteral("e"); }
    // Consult has a statement of its own here, so OK in consult mode is recorded too.
    void ConsultaRegistro() override { reached << QStringLiteral("c"); }
};

class DeleteFirstMember : public GroupedMember
{
public:
    // Excluir stands before Consultar in the mode group.
    DeleteFirstMember() : GroupedMember(GroupedOrder::DeleteBeforeConsult) {}
};
class ConsultFirstMember : public GroupedMember
{
public:
    // Consultar stands before Excluir in the mode group.
    ConsultFirstMember() : GroupedMember(GroupedOrder::ConsultBeforeDelete) {}
};

using GroupedLook = vetra::test::RegisterScreenTest;

// Object names of the widgets in the group's layout, in layout order. The group must have a
// layout.
QStringList buttonsIn(QWidget *group)
{
    QStringList names;
    for (int i = 0; i < group->layout()->count(); ++i)
        if (QWidget *w = group->layout()->itemAt(i)->widget()) // a stretch has none
            names << w->objectName();
    return names;
}

// The groups are found by their object names, and the buttons carry lower-case names in this look.
TEST_P(GroupedLook, ModesOpenTheDataAndConfirmationGroupsWithTheirOkCaption)
{
    auto *form = open<DeleteFirstMember>();
    QWidget *data = vetra::test::child<QWidget>(form, QStringLiteral("grupo3"));
    QWidget *modes = vetra::test::child<QWidget>(form, QStringLiteral("grupo1"));
    QWidget *confirm = vetra::test::child<QWidget>(form, QStringLiteral("grupo4"));
    EXPECT_EQ(buttonsIn(modes),
              QStringList({"btnincluir", "btnalterar", "btnexcluir", "btnconsultar", "btnsair"}));
    EXPECT_EQ(buttonsIn(confirm), QStringList({"btnok", "btncancelar", "btnfinalizar"}));
    EXPECT_EQ(button(QStringLiteral("btncancelar"))->text(), QStringLiteral("Ca&ncelar"));
    EXPECT_EQ(button(QStringLiteral("btnfinalizar"))->text(), QStringLiteral("&Finalizar"));
    // The grouped look creates no Ajuda button at all.
    EXPECT_EQ(form->findChild<QPushButton *>(QStringLiteral("bitAjuda")), nullptr);

    const struct
    {
        const char *button;
        const char *mode;
        const char *okCaption;
    } cases[] = {
        {"btnincluir", "i", "&Incluir"},
        {"btnalterar", "a", "&Alterar"},
        {"btnexcluir", "e", "&Excluir"},
        {"btnconsultar", "c", "&Consultar"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        EXPECT_TRUE(modes->isEnabled());
        EXPECT_FALSE(data->isEnabled());
        EXPECT_FALSE(confirm->isEnabled());
        // Between modes OK shows its idle caption "&Ok".
        EXPECT_EQ(button(QStringLiteral("btnok"))->text(), QStringLiteral("&Ok"));

        // The mode button is expected to disable its own group and enable the data and
        // confirmation groups.
        click(QString::fromLatin1(c.button));
        EXPECT_EQ(form->vModo(), QString::fromLatin1(c.mode));
        EXPECT_EQ(button(QStringLiteral("btnok"))->text(), QString::fromLatin1(c.okCaption));
        EXPECT_FALSE(modes->isEnabled());
        EXPECT_TRUE(data->isEnabled());
        EXPECT_TRUE(confirm->isEnabled());

        typeInto(QStringLiteral("txtcampo"), QStringLiteral("X"));
        click(QStringLiteral("btnok"));
        // takeLast also empties the record, so the final isEmpty check shows no statement ran
        // twice.
        EXPECT_EQ(form->reached.takeLast(), QString::fromLatin1(c.mode));
        // Cancelar empties the fields and leaves the mode open.
        click(QStringLiteral("btncancelar"));
        EXPECT_TRUE(edit(QStringLiteral("txtcampo"))->text().isEmpty());
        EXPECT_TRUE(confirm->isEnabled());
        EXPECT_EQ(button(QStringLiteral("btnok"))->text(), QString::fromLatin1(c.okCaption));

        typeInto(QStringLiteral("txtcampo"), QStringLiteral("Y"));
        // Finalizar empties the field as well as closing the mode.
        click(QStringLiteral("btnfinalizar"));
        EXPECT_TRUE(edit(QStringLiteral("txtcampo"))->text().isEmpty());
    }
    EXPECT_TRUE(form->reached.isEmpty());
    EXPECT_TRUE(form->isVisible());
    click(QStringLiteral("btnsair"));
    EXPECT_FALSE(form->isVisible());
    // Sair closes the screen as a rejected dialog.
    EXPECT_EQ(form->result(), int(QDialog::Rejected));
    EXPECT_TRUE(messages.entries().isEmpty());
}

TEST_P(GroupedLook, TheOtherOrderPutsConsultarBeforeExcluir)
{
    // Only the layout order is checked. Behaviour is the same as in the other order.
    auto *form = open<ConsultFirstMember>();
    EXPECT_EQ(buttonsIn(vetra::test::child<QWidget>(form, QStringLiteral("grupo1"))),
              QStringList({"btnincluir", "btnalterar", "btnconsultar", "btnexcluir", "btnsair"}));
}

INSTANTIATE_TEST_SUITE_P(Sqlite, GroupedLook, ::testing::Values(vetra::db::Engine::Sqlite), vetra::test::engineName);

// --- the standard look under a member's own names ----------------------------------------------

// Renames every button, recaptions OK, Cancelar and Finalizar, and hides Ajuda.
class NamedMember : public ModeButtonScreen
{
public:
    // Form number 997. The buttons take the names and captions declared in look().
    NamedMember()
        : ModeButtonScreen(997, QStringLiteral("Nomeada"), look(), nullptr)
    {
        auto *fields = new QWidget(this);
        auto *chave = new QLineEdit(fields);
        chave->setObjectName(QStringLiteral("txtchave"));
        auto *campo = new QLineEdit(fields);
        campo->setObjectName(QStringLiteral("txtcampo"));
        auto *rows = new QVBoxLayout(fields);
        rows->addWidget(chave);
        rows->addWidget(campo);
        // The key, then the one other field, then the widget that holds them.
        setFields(chave, {campo}, fields);
    }

    QStringList reached;

protected:
    // Only names are changed for the mode buttons and Sair. OK, Cancelar and Finalizar get both a
    // name and a caption.
    static StandardDecl look()
    {
        StandardDecl d;
        d.incluir.name = QStringLiteral("btnIncluir");
        d.alterar.name = QStringLiteral("btnAlterar");
        d.excluir.name = QStringLiteral("btnExcluir");
        d.consultar.name = QStringLiteral("btnConsultar");
        d.sair.name = QStringLiteral("btnSair");
        d.ok = {QStringLiteral("btnOk"), QStringLiteral("&Ok")};
        d.cancelar = {QStringLiteral("btnCancelar"), QStringLiteral("&Cancelar")};
        d.finalizar = {QStringLiteral("btnFinalizar"), QStringLiteral("&Finalizar")};
        // Unlike the grouped look, Ajuda still exists here but is expected hidden.
        d.ajudaShown = false;
        return d;
    }
    bool ValidaCampos() override { return true; }
    void IncluiRegistro() override { reached << QStringLiteral("i"); }
    void AlteraRegistro() override { reached << QStringLiteral("a"); }
    void ExcluiRegistro() override { reached << QStringLiteral("e"); }
};

using NamedLook = vetra::test::RegisterScreenTest;

TEST_P(NamedLook, TheButtonsTakeTheDeclaredNamesAndCaptionsAndKeepTheirJobs)
{
    auto *form = open<NamedMember>();
    const struct
    {
        const char *name;
        const char *caption;
    } buttons[] = {
        {"btnIncluir", "&Incluir"}, {"btnAlterar", "&Alterar"},     {"btnExcluir", "&Excluir"},
        {"btnConsultar", "&Consultar"}, {"btnSair", "&Sair"},       {"btnOk", "&Ok"},
        {"btnCancelar", "&Cancelar"}, {"btnFinalizar", "&Finalizar"},
    };
    for (const auto &b : buttons) {
        SCOPED_TRACE(b.name);
        QPushButton *named = button(QString::fromLatin1(b.name));
        ASSERT_NE(named, nullptr);
        EXPECT_EQ(named->text(), QString::fromUtf8(b.caption));
        EXPECT_FALSE(named->autoDefault());
    }
    QPushButton *ajuda = form->findChild<QPushButton *>(QStringLiteral("bitAjuda"));
    ASSERT_NE(ajuda, nullptr);
    EXPECT_TRUE(ajuda->isHidden());
    // The renamed button replaces bitIncluir; no second button is left under the family name.
    EXPECT_EQ(form->findChild<QPushButton *>(QStringLiteral("bitIncluir")), nullptr);
    // OK starts disabled, as on the family's members.
    EXPECT_FALSE(button(QStringLiteral("btnOk"))->isEnabled());

    // The renamed buttons still open their modes and carry them out on OK.
    const struct
    {
        const char *button;
        const char *mode;
    } modes[] = {{"btnIncluir", "i"}, {"btnAlterar", "a"}, {"btnExcluir", "e"}};
    for (const auto &c : modes) {
        SCOPED_TRACE(c.button);
        click(QString::fromLatin1(c.button));
        EXPECT_EQ(form->vModo(), QString::fromLatin1(c.mode));
        EXPECT_TRUE(button(QStringLiteral("btnOk"))->isEnabled());
        EXPECT_FALSE(button(QStringLiteral("btnIncluir"))->isEnabled());
        click(QStringLiteral("btnOk"));
        // OK reached the statement of the open mode.
        EXPECT_EQ(form->reached.takeLast(), QString::fromLatin1(c.mode));
        click(QStringLiteral("btnFinalizar"));
        EXPECT_FALSE(button(QStringLiteral("btnOk"))->isEnabled());
        // Finalizar restores the idle state: OK disabled, the mode buttons enabled again.
        EXPECT_TRUE(button(QStringLiteral("btnIncluir"))->isEnabled());
    }
    click(QStringLiteral("btnSair"));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), int(QDialog::Rejected));
}

INSTANTIATE_TEST_SUITE_P(Sqlite, NamedLook, ::testing::Values(vetra::db::Engine::Sqlite), vetra::test::engineName);

// The screens on the grouped look, under their own names: each mode opens the data and the
// confirmation with its OK caption, Cancelar keeps it open, Finalizar closes it, Sair the screen.
struct GroupedScreen
{
    const char *name;
    // Builds the screen. It may hand data over before the screen is shown.
    std::function<std::unique_ptr<QWidget>()> make;
    // An empty name means the group is found through a button or field instead.
    QString modeGroup, dataGroup, confirmGroup;
    QStringList modes;    // the mode buttons, other buttons of the group and Sair, as laid out
    QStringList confirms; // OK, Cancelar, Finalizar
    // Compared before each mode is opened.
    QString idleOk;       // OK's caption while no mode is open
    // Each listed mode's question gets "No" queued before the click.
    QStringList questionedModes; // modes that ask a question on opening (answered No)
    // The mode each mode button opens, in order; empty: the four standard ones, told by caption.
    QStringList modeLetters;
    // Indexed like modeLetters. When empty, OK takes the mode button's own caption.
    QStringList okCaptions; // OK's caption in each of those modes
    // Groups without a name are found as the parent of their first button, or of this field.
    QString dataField;
    bool sairStaysOpen = false; // the mode buttons but Sair close one by one
    std::function<void()> prepare; // the session the screen needs before it opens
    // For each listed mode, a handler is set up before the click to deal with the modal box.
    QStringList promptedModes;   // modes that ask for a number in a box on opening (cancelled)
    // Empty means the box is closed without an answer.
    QString promptAnswer;        // typed into that box instead of cancelling it
};

const std::vector<GroupedScreen> &groupedScreens()
{
    // Built once, so the pointers from groupedParams stay valid.
    static const std::vector<GroupedScreen> all{
        {
            .name = "TfrmSequencias",
            .make = make<TfrmSequencias>,
            .modeGroup = "GroupBox1",
            .dataGroup = "GroupBox3",
            .confirmGroup = "GroupBox6",
            .modes = {"btnIncluir", "btnAlterar", "btnConsultar", "btnExcluir", "btnSair"},
            .confirms = {"btnOk", "btnCancelar", "btnFinalizar"},
            .idleOk = "&OK",
            .questionedModes = {"btnIncluir"},
        },
        {
            .name = "TfrmResultado",
            .make = make<TfrmResultado>,
            .modeGroup = "GroupBox1",
            .dataGroup = "GroupBox3",
            .confirmGroup = "GroupBox5",
            .modes = {"btnatualizar", "btnconsultar", "SpeedButton1", "btncotas", "btnsair"},
            .confirms = {"btnok", "btncancelar", "btnfinalizar"},
            .idleOk = "&OK",
            .modeLetters = {"a", "c"},
            .okCaptions = {"&Atualizar", "&Consultar"},
        },
        {
            .name = "TfrmLaudoPositivo",
            .make = make<TfrmLaudoPositivo>,
            .modeGroup = "GroupBox1",
            .dataGroup = "groupbox3",
            .confirmGroup = "GroupBox4",
            .modes = {"btnatualizar", "btnexcluir", "bmpConsulta", "btnsair"},
            .confirms = {"btnok", "btncancelar", "btnfinalizar"},
            .idleOk = "&OK",
            .modeLetters = {"a", "e"},
            .okCaptions = {"&Atualizar", "&Excluir"},
        },
        {
            .name = "TfrmCadLograd",
            .make = make<TfrmCadLograd>,
            .modes = {"btnincluir", "btnalterar", "btnexcluir", "btnconsultar", "btnsair"},
            .confirms = {"btnok", "btncancelar", "btnfinalizar"},
            .idleOk = "&Ok",
            .modeLetters = {"i", "a", "e"},
            .okCaptions = {"&Incluir", "&Alterar", "&Excluir"},
            .dataField = "txtlograd",
            .sairStaysOpen = true,
        },
        {
            .name = "TfrmCadLograd_Herdado",
            .make = make<TfrmCadLograd_Herdado>,
            .modes = {"btnincluir", "btnalterar", "btnexcluir", "btnconsultar", "btnsair"},
            .confirms = {"btnok", "btncancelar", "btnfinalizar"},
            .idleOk = "&Ok",
            .modeLetters = {"i", "a", "e"},
            .okCaptions = {"&Incluir", "&Alterar", "&Excluir"},
            .dataField = "txtlograd",
            .sairStaysOpen = true,
            .prepare = [] { session().vCdatisan2 = QStringLiteral("ADM"); }, // others get no modes
        },
        {
            .name = "TfrmBorrifacao",
            .make = make<TfrmBorrifacao>,
            .modeGroup = "grupo1",
            .dataGroup = "grupo3",
            .confirmGroup = "grupo4",
            .modes = {"btnincluir", "btnalterar", "btnexcluir", "btnconsultar", "btnsair"},
            .confirms = {"btnok", "btncancelar", "btnfinalizar"},
            .idleOk = "&Ok",
            .promptedModes = {"btnalterar", "btnexcluir", "btnconsultar"},
        },
        {
            .name = "TfrmBorrifSequencia",
            // Opened on a bulletin, as the older bulletin screen hands it over: Incluir asks for
            // none then.
            .make =
                [] {
                    // The bulletin is handed over before the screen is returned, so the screen
                    // already has it when the fixture shows it.
                    auto screen = std::make_unique<TfrmBorrifSequencia>();
                    vetra::spraying::OlderBulletinForHouses b;
                    b.key = {57, 1, 3000};
                    b.category = QStringLiteral("DE");
                    b.situation = QStringLiteral("0");
                    vetra::framework::handOver(screen.get(), b);
                    return std::unique_ptr<QWidget>(std::move(screen));
                },
            .modeGroup = "grupo1",
            .dataGroup = "grupo3",
            .confirmGroup = "grupo4",
            .modes = {"btnincluir", "btnalterar", "btnconsultar", "btnexcluir", "btnsair"},
            .confirms = {"btnok", "btncancelar", "btnfinalizar"},
            .idleOk = "&Ok",
            // Incluir asks whether to propose the start of the sequence; answered No, it asks
            // for the code, as the other modes do. A cancelled box closes the mode again.
            .questionedModes = {"btnincluir"},
            .prepare =
                [] {
                    // Session values the screen reads before it opens.
                    auto &s = session();
                    s.vNumIdtoOper = s.vNumIdtoOper2 = QStringLiteral("1");
                    s.vNridedis = QStringLiteral("3000");
                },
            .promptedModes = {"btnincluir", "btnalterar", "btnconsultar", "btnexcluir"},
            .promptAnswer = "3A57",
        },
    };
    // Returns the static vector, so the screens are never copied.
    return all;
}

// The parameter points into the static vector of groupedScreens(). Every screen runs on SQLite.
class GroupedScreens : public vetra::test::RegisterScreenFixture, public ::testing::WithParamInterface<const GroupedScreen *>
{
protected:
    vetra::db::Engine engine() const override { return vetra::db::Engine::Sqlite; }
    const GroupedScreen &g() const { return *GetParam(); }
    QWidget *group(const QString &name) { return vetra::test::child<QWidget>(screen(), name); }
    // Without a group name, the mode group is the parent widget of the first mode button.
    QWidget *modeGroup() { return g().modeGroup.isEmpty() ? button(g().modes.first())->parentWidget() : group(g().modeGroup); }
    QWidget *dataGroup()
    {
        // Without a group name, the data group is the parent widget of dataField.
        return g().dataGroup.isEmpty() ? vetra::test::child<QWidget>(screen(), g().dataField)->parentWidget()
                                       : group(g().dataGroup);
    }
    QWidget *confirmGroup()
    {
        // Without a group name, the confirmation group is the parent widget of OK.
        return g().confirmGroup.isEmpty() ? button(g().confirms.first())->parentWidget() : group(g().confirmGroup);
    }
    // Whether the mode buttons can be pressed; Sair can whenever it stays open.
    bool modesOpen(qsizetype modeCount)
    {
        if (g().sairStaysOpen)
            EXPECT_TRUE(button(g().modes.last())->isEnabled());
        else
            EXPECT_EQ(modeGroup()->isEnabled(), button(g().modes.first())->isEnabled());
        bool open = true;
        // Only the buttons that open modes are checked, so extra buttons and Sair do not affect
        // the result.
        for (const QString &mode : g().modes.mid(0, modeCount))
            open = open && button(mode)->isEnabled();
        return open;
    }
};

TEST_P(GroupedScreens, ModesOpenTheDataAndConfirmationAndFinalizarClosesThem)
{
    // The session is set before the screen is made, because some screens read it on opening.
    if (g().prepare)
        g().prepare();
    auto *form = qobject_cast<ModeButtonScreen *>(show(g().make()));
    ASSERT_NE(form, nullptr);
    // The layout order of both groups must match the declared lists exactly.
    EXPECT_EQ(buttonsIn(modeGroup()), g().modes);
    EXPECT_EQ(buttonsIn(confirmGroup()), g().confirms);
    const QString ok = g().confirms.at(0);
    // For example, TfrmResultado declares {"a", "c"}, so only its first two buttons are pressed
    // and SpeedButton1 and btncotas are left alone.
    const qsizetype modeCount = g().modeLetters.isEmpty() ? 4 : g().modeLetters.size();
    // A mode's button gives OK its caption.
    const QHash<QString, QString> modeOf{
        {"&Incluir", "i"}, {"&Alterar", "a"}, {"&Consultar", "c"}, {"&Excluir", "e"}};
    for (qsizetype i = 0; i < modeCount; ++i) {
        const QString &mode = g().modes.at(i);
        SCOPED_TRACE(mode.toStdString());
        EXPECT_TRUE(modesOpen(modeCount));
        EXPECT_FALSE(dataGroup()->isEnabled());
        EXPECT_FALSE(confirmGroup()->isEnabled());
        EXPECT_EQ(button(ok)->text(), g().idleOk);

        const QString caption = button(mode)->text();
        // A button whose caption is not a standard one needs a declared letter, or the test stops
        // here.
        ASSERT_TRUE(!g().modeLetters.isEmpty() || modeOf.contains(caption));
        const QString letter = g().modeLetters.isEmpty() ? modeOf.value(caption) : g().modeLetters.at(i);
        const QString okCaption = g().okCaptions.isEmpty() ? caption : g().okCaptions.at(i);
        // The "No" is queued before the click, because the question comes up while the click is
        // handled.
        if (g().questionedModes.contains(mode))
            messages.answer(QMessageBox::No);
        if (g().promptedModes.contains(mode))
            vetra::test::whenModalShown(
                [answer = g().promptAnswer](QWidget *box) {
                    if (answer.isEmpty()) {
                        box->close();
                        return;
                    }
                    box->findChild<QLineEdit *>()->setText(answer);
                    static_cast<QDialog *>(box)->accept();
                },
                [] { ADD_FAILURE() << "no box asked for the number"; });
        click(mode);
        EXPECT_EQ(form->vModo(), letter);
        EXPECT_EQ(button(ok)->text(), okCaption);
        EXPECT_FALSE(modesOpen(modeCount));
        EXPECT_TRUE(dataGroup()->isEnabled());
        EXPECT_TRUE(confirmGroup()->isEnabled());

        // Cancelar keeps the mode open: the confirmation group stays enabled and OK keeps its mode
        // caption.
        click(g().confirms.at(1));
        EXPECT_TRUE(confirmGroup()->isEnabled());
        EXPECT_EQ(button(ok)->text(), okCaption);
        // Finalizar closes the mode, so the next button starts from idle.
        click(g().confirms.at(2));
    }
    EXPECT_TRUE(form->isVisible());
    // The last entry in modes is Sair, which is expected to close the screen.
    click(g().modes.last());
    EXPECT_FALSE(form->isVisible());
}

std::string groupedName(const ::testing::TestParamInfo<const GroupedScreen *> &info)
{
    // The screen's name becomes the test name.
    return info.param->name;
}

std::vector<const GroupedScreen *> groupedParams()
{
    // One pointer per screen, in table order.
    std::vector<const GroupedScreen *> out;
    for (const GroupedScreen &g : groupedScreens())
        out.push_back(&g);
    return out;
}

// Each grouped screen is one instance.
INSTANTIATE_TEST_SUITE_P(Members, GroupedScreens, ::testing::ValuesIn(groupedParams()), groupedName);


} // namespace
