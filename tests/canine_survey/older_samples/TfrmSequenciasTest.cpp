// The older sample screen through its widgets on both engines: the proposed letters and the typed
// code's conformity, the field checks, insert, alteration and deletion (with the canine cascade),
// the refusals of sent and released samples, the look-ups of sector, block, street and previous
// sample, the result group with its kit-batch dialog, and the opening through the registry.

#include "support/CanineFixture.h"
#include "canine_survey/FieldBulletinFixture.h"
#include "support/FocusedForRetype.h"

#include "canine_survey/older_samples/OlderSampleBulletin.h"
#include "canine_survey/older_samples/OlderSamplesScreens.h"
#include "canine_survey/older_samples/TfrmNumeroLote.h"
#include "canine_survey/older_samples/TfrmSequencias.h"
#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/DbGrid.h"
#include "registers/RegistersScreens.h"
#include "registers/streets/TfrmPesquisaLograd.h"
#include "registers/streets/TfrmPesquisalogradpadrao.h"

#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

using vetra::canine_survey::BulletinKey;
using vetra::canine_survey::OlderSampleBulletin;
using vetra::test::execSql;
using vetra::test::rowsOf;
using vetra::test::scalar;
using vetra::test::field_bulletin::DialogWatch;
using Kind = vetra::ui::MessageService::Kind;

namespace {

// Exercises the older-sample collection screen through its real widgets against a seeded database,
// once for each engine the fixture is instantiated with. The Sequencias fixture stores one
// bulletin under bulletin125 (inquiry 3, district 2000, number 125, area 21), a block, two
// standard streets and a point for house 120, then logs in as a district typist. Each test opens a
// fresh TfrmSequencias with open(), which hands over an OlderSampleBulletin before the screen is
// shown. The helpers act as the user: startInsert queues the answer to the proposal question,
// fillValid types a sample that passes the checks, and loadInMode opens a mode and leaves the code
// field. Results are read back from the widgets, from the message recorder and from zk740042
// through storedSample. In the expected codes, district 2000 gives a leading 2 and the central
// level a leading 0, followed by a letter and the bulletin number, as in 2A125.
const BulletinKey bulletin125{3, 2000, 125};

// Fixture shared by every test: a seeded database, a logged-in session and the screen under test.
// SetUp's seeds are what the expected texts and codes rely on: sector 05 and block 00123 in area
// 21, streets 7401 and 7402, and coordinates for house 120 only.
class Sequencias : public vetra::test::CanineDbTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first because every seeding step below writes through db().
        CanineDbTest::SetUp();
        // Puts the registers module's screens into the framework's registry before any screen
        // opens, which includes the street searches that later tests watch.
        vetra::registers::registerScreens(vetra::framework::screens());
        // The standard street database's own connection, which the block street search uses.
        vetra::db::ConnectionParams params = testDb().params();
        // The parameters are copied from the test database, so only the default namespace differs;
        // the seeded padrao.* tables are then reachable through this connection.
        params.defaultNamespace = QStringLiteral("padrao");
        // Kept in m_padrao so the connection lives until TearDown, not just until SetUp returns.
        m_padrao = std::make_unique<vetra::db::Database>(QStringLiteral("DadosPadrao"), params);
        // The login comes before the bulletin and the samples are seeded, so those rows and the
        // session agree on district 2000.
        logInAs(QStringLiteral("2000"), QStringLiteral("2000 - D. S. SUL"));
        vetra::test::field_bulletin::addHeaderRegisters(db());
        // Area 21 is what the sector and block look-ups compare against, as the "Setor não
        // cadastrado na área 21 !" message later shows.
        addStoredBulletin(bulletin125, 21);
        // The seeded statuses: 1 is "ATIVO", 2 "INATIVO".
        addBlock(2000, 21, 5, QStringLiteral("00123"), 1);
        // A street with its houses: 120 has its own point.
        vetra::test::field_bulletin::addStreet(db(), 7401, 1, QStringLiteral("RUA"), QStringLiteral("DAS FLORES"), 0);
        // Street 7402 has no house with a point; only the code-search test selects it.
        vetra::test::field_bulletin::addStreet(db(), 7402, 1, QStringLiteral("AVE"), QStringLiteral("DAS FLORES NOVAS"), 0);
        // Only house 120 of street 7401 has coordinates. A sample with that number is written with
        // 1.5 and 2.5, and a sample without a number gets no coordinates.
        execSql(db(), QStringLiteral("insert into padrao.LogradouroImovel (NUM_LOGR, NUM_IMOV, Val_Cood_X, Val_Cood_Y) "
                                     "values (7401, '120', 1.5, 2.5)"));
    }
    // Releases resources in reverse order of creation: the screen, then the standard-street
    // connection, then the base fixture.
    void TearDown() override
    {
        // The screen is destroyed first, so no widget outlives the connections it was opened with.
        screen.reset();
        m_padrao.reset();
        CanineDbTest::TearDown();
    }

    // Logs in as user 66, who ends up as cdauxdig on inserted rows, and fills the session fields
    // the screen reads. The central district "0000" is passed to logIn as "0", while vNridedis2
    // keeps the four-digit form.
    void logInAs(const QString &district, const QString &regional, const QString &profile = QStringLiteral("OPE"))
    {
        vetra::test::logIn(66, QStringLiteral("DIGITADOR"), district == QLatin1String("0000") ? QStringLiteral("0") : district,
                           regional, profile);
        vetra::framework::Session &s = vetra::framework::session();
        s.vNridedis2 = district;
        // All three inquiry numbers are set to 3 and both descriptions to "LV 2026". The status
        // panel expects "Inquérito Canino Nº3:LV 2026", and the inquiry check fails when either
        // value is empty.
        s.vNumInca = s.vNumInca2 = s.vNumInca3 = QStringLiteral("3");
        s.vDescInca = s.vDescInca2 = QStringLiteral("LV 2026");
    }
    // Stores a bulletin with situation 0 and material 2. codlab stays null unless given, which is
    // how the refusal test tells sent bulletins from unsent ones. The leader goes to numsuperv,
    // which the deletion tests use for the collar return.
    void addStoredBulletin(const BulletinKey &k, int area, const QString &category = QStringLiteral("AM"),
                           const QVariant &codlab = {}, const QVariant &leader = {})
    {
        execSql(db(),
                QStringLiteral("insert into zk740041 (numinca, numdistrito, numboletim, nrideaab, catboletim, sitboletim, "
                               "tipomat, codlab, numsuperv) values (:i, :d, :b, :a, :c, 0, 2, :l, :s)"),
                {{QStringLiteral("i"), k.numinca}, {QStringLiteral("d"), k.numdistrito}, {QStringLiteral("b"), k.numboletim},
                 {QStringLiteral("a"), area}, {QStringLiteral("c"), category}, {QStringLiteral("l"), codlab},
                 {QStringLiteral("s"), leader}});
    }
    // Inserts one block row. A null status is allowed, and the block look-up test uses it to
    // record how the screen treats a block without a status.
    void addBlock(int district, int area, int sector, const QString &block, const QVariant &status)
    {
        execSql(db(),
                QStringLiteral("insert into zk740008 (nridedis, nrideaab, nrsetctm, cdquactm, id_zk740008_Status) "
                               "values (:d, :a, :s, :q, :t)"),
                {{QStringLiteral("d"), district}, {QStringLiteral("a"), area}, {QStringLiteral("s"), sector},
                 {QStringLiteral("q"), block}, {QStringLiteral("t"), status}});
    }
    // A complete sample of the bulletin as a district keyed it; extra columns overwrite.
    void addStoredSample(const BulletinKey &k, const QString &code, const QVariantMap &extra = {})
    {
        // Every stored sample gets the same sector 5, block 123, street 7401 and house 120
        // address. It also gets the same owner, the dog and sex F, so look-ups and copies can be
        // checked against known values.
        execSql(db(),
                QStringLiteral("insert into zk740042 (numinca, numdistrito, numboletim, codamostra, num_setr, numquart, "
                               "nompropri, codlograd, seqlograd, tipolograd, desclograd, numendprop, nomecao, CaoSexo) "
                               "values (:i, :d, :b, :c, 5, '123', 'MARIA', 7401, 1, 'RUA', 'DAS FLORES', 120, 'TOTO', 'F')"),
                {{QStringLiteral("i"), k.numinca}, {QStringLiteral("d"), k.numdistrito}, {QStringLiteral("b"), k.numboletim},
                 {QStringLiteral("c"), code}});
        // Each extra column is applied in its own update, matched by code and inquiry. The key is
        // concatenated into the statement as a column name while the value is bound. This lets
        // callers name columns in any case, such as CCZDistrito or CaoSexo.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            execSql(db(),
                    QStringLiteral("update zk740042 set ") + it.key()
                        + QStringLiteral(" = :v where codamostra = :c and numinca = :i"),
                    {{QStringLiteral("v"), it.value()}, {QStringLiteral("c"), code}, {QStringLiteral("i"), k.numinca}});
    }

    // Builds the hand-over for bulletin125 with a chosen category and situation. Situation "1" is
    // what opens the refusal reason and its note; "0" leaves them closed.
    static OlderSampleBulletin handed(const QString &category = QStringLiteral("AM"),
                                      const QString &situation = QStringLiteral("0"))
    {
        return {bulletin125, category, situation, QStringLiteral("2"), QStringLiteral("21")};
    }
    // Each call replaces the previous screen, so a loop over cases starts every case from a fresh
    // screen and hand-over.
    TfrmSequencias &open(const OlderSampleBulletin &b = handed())
    {
        screen = std::make_unique<TfrmSequencias>();
        // The bulletin is handed over before show(), so the screen is shown already set up for
        // that bulletin.
        vetra::framework::handOver(screen.get(), b);
        screen->show();
        // Waiting for activation is needed because several tests compare focusWidget() and type
        // keys, and neither works on an inactive window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen.get()));
        return *screen;
    }
    static void click(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Incluir, answering the question about the proposed code.
    void startInsert(bool takeProposal = true)
    {
        // The answer is queued before the click because the question box opens during the click
        // itself. Yes keeps the proposed code and locks the field; No leaves the code empty and
        // editable.
        recorder->answer(takeProposal ? QMessageBox::Yes : QMessageBox::No);
        click(screen->btnIncluir);
    }
    // The fields of a valid sample of a worked bulletin.
    void fillValid()
    {
        // The values match the SetUp seeds: sector 05 and block 00123 of area 21, street 7401 with
        // sequence 1, and house 120, which has a point. Sex index 0 is stored as "M" by the insert
        // test.
        TfrmSequencias &s = *screen;
        s.txtsetor->setText(QStringLiteral("05"));
        s.txtQuart->setText(QStringLiteral("00123"));
        s.txtProprietario->setText(QStringLiteral("JOÃO"));
        s.txtCodLograd->setText(QStringLiteral("7401"));
        s.txtseqlograd->setText(QStringLiteral("1"));
        s.txttipolograd->setText(QStringLiteral("RUA"));
        s.txtdesclograd->setText(QStringLiteral("DAS FLORES"));
        s.txtNum->setText(QStringLiteral("120"));
        s.txtNomeCao->setText(QStringLiteral("REX"));
        s.cbbSexo->setCurrentIndex(0);
    }
    // Opens a mode and leaves the sample code typed.
    void loadInMode(QPushButton *mode, const QString &code)
    {
        // txtCodAmostraExit is called directly rather than moving focus, so the code look-up runs
        // at a known moment, whatever the focus chain does.
        click(mode);
        screen->txtCodAmostra->setText(code);
        screen->txtCodAmostraExit();
    }
    // Returns the inquiry-3 row for a code with lower-cased column names, so tests can use one
    // spelling whatever case the engine reports. The map is empty when no row exists, and tests
    // use that to check nothing was written.
    QVariantMap storedSample(const QString &code)
    {
        vetra::db::Query q(db());
        q.setSql(QStringLiteral("select * from zk740042 where codamostra = :c and numinca = 3"));
        q.bind(QStringLiteral("c"), code);
        q.open();
        QVariantMap row;
        if (!q.isEmpty()) {
            for (const QString &name : q.fieldNames())
                row.insert(name.toLower(), q.field(name).asVariant());
        }
        return row;
    }
    QStringList messages() const { return recorder->texts(); }
    // Returns an empty name when nothing has focus, so a focus comparison fails plainly instead of
    // dereferencing null.
    QString focusName() const { return screen->focusWidget() ? screen->focusWidget()->objectName() : QString(); }

    // Owned by the fixture so the helpers and every test reach the same screen. It is reset by
    // open() and by TearDown.
    std::unique_ptr<TfrmSequencias> screen;
    std::unique_ptr<vetra::db::Database> m_padrao;
};

// ------------------------------------------------------------------------------------------------
// Letters

TEST_P(Sequencias, IncluirProposesTheLetterAfterTheBulletinsLastSample)
{
    // Trace: 0 stored samples propose A, 12 (A to L) propose M and 13 propose N. With 14 (A to N)
    // the proposal stays at N.
    const struct
    {
        int existing; // samples A.. already in the bulletin
        const char *proposed;
    } cases[] = {{0, "2A125"}, {1, "2B125"}, {12, "2M125"}, {13, "2N125"}, {14, "2N125"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.existing);
        // Samples are cleared first because the cases share the database, and each case must start
        // with exactly its own count.
        execSql(db(), QStringLiteral("delete from zk740042"));
        for (int i = 0; i < c.existing; ++i)
            addSample(bulletin125, QStringLiteral("2") + QChar('A' + i) + QStringLiteral("125"));
        // A sample of the same number in another district does not count.
        addSample({3, 3000, 125}, QStringLiteral("3N125"));
        open();
        startInsert();
        EXPECT_EQ(screen->txtCodAmostra->text(), QString::fromLatin1(c.proposed));
        EXPECT_EQ(screen->vModo(), QStringLiteral("i"));
        EXPECT_EQ(screen->btnOk->text(), QStringLiteral("&Incluir"));
        EXPECT_FALSE(screen->txtCodAmostra->isEnabled());
        EXPECT_EQ(screen->txtBoletim->text(), QStringLiteral("125"));
        EXPECT_EQ(messages(), QStringList{QStringLiteral("Deseja Cadastrar o Início da Sequência")});
        // Clearing the recorder keeps the next case's message list limited to its own question.
        recorder->clear();
    }
}

TEST_P(Sequencias, AnsweringNoLetsTheUserTypeTheCode)
{
    // With No, the code is left to be typed, focus goes to the sector, and GroupBox1 stays
    // disabled in insert mode.
    open();
    startInsert(false);
    EXPECT_TRUE(screen->txtCodAmostra->isEnabled());
    EXPECT_TRUE(screen->txtCodAmostra->text().isEmpty());
    EXPECT_EQ(focusName(), QStringLiteral("txtsetor"));
    EXPECT_FALSE(screen->GroupBox1->isEnabled());
}

TEST_P(Sequencias, PreviousSampleCategoriesSendTheFocusToThePreviousCode)
{
    // AM is the only category here that leaves the previous-sample group closed. The other three
    // open it, and taking the proposal then sends focus into it.
    for (const char *category : {"MO", "IN", "CP", "AM"}) {
        SCOPED_TRACE(category);
        open(handed(QString::fromLatin1(category)));
        // The group's state is read before Incluir, so it is decided when the screen opens, not
        // when a mode starts.
        const bool asks = std::string(category) != "AM";
        EXPECT_EQ(screen->GroupBox4->isEnabled(), asks);
        startInsert();
        EXPECT_EQ(focusName(), asks ? QStringLiteral("txtCodAmostDuv") : QStringLiteral("txtsetor"));
        recorder->clear();
    }
}

// A bulletin not worked opens the reason and note, a category that refers to an earlier sample
// opens the previous sample; what opens is marked pale yellow, and Sair closes it plain again.
TEST_P(Sequencias, TheFieldsTheBulletinAsksForAreMarkedUntilSair)
{
    struct Case
    {
        const char *category;
        const char *situation;
        bool reason;
        bool previous;
    };
    // Each row pairs a category and situation with whether the reason fields and the
    // previous-sample field must open. CP with situation 1 opens both.
    const Case cases[] = {{"AM", "0", false, false}, {"AM", "1", true, false}, {"MO", "0", false, true}, {"CP", "1", true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.category) + "/" + c.situation);
        TfrmSequencias &s = open(handed(QString::fromLatin1(c.category), QString::fromLatin1(c.situation)));
        // A field counts as marked when its base colour is the pale yellow RGB 255,255,225.
        const auto marked = [](const QWidget *w) { return w->palette().color(QPalette::Base) == QColor(255, 255, 225); };
        // The sample group stays closed until a mode opens it: whether each field opens with it.
        for (QWidget *w : std::initializer_list<QWidget *>{s.txtmotivrecc, s.txtOutEspec}) {
            // isEnabledTo(GroupBox3) is used because the group itself is disabled until a mode
            // opens it. A plain isEnabled() would be false for every field here.
            EXPECT_EQ(w->isEnabledTo(s.GroupBox3), c.reason) << w->objectName().toStdString();
            EXPECT_EQ(marked(w), c.reason) << w->objectName().toStdString();
        }
        EXPECT_EQ(s.GroupBox4->isEnabled(), c.previous);
        EXPECT_EQ(marked(s.txtCodAmostDuv), c.previous);
        // The sector is checked as an unmarked control, so a marking that spread to every field
        // would fail.
        EXPECT_FALSE(marked(s.txtsetor));

        // Sair hides the screen; the checks that follow show it also closes and unmarks what the
        // bulletin had opened.
        click(s.btnSair);
        EXPECT_FALSE(s.isVisible());
        for (QWidget *w : std::initializer_list<QWidget *>{s.txtmotivrecc, s.txtOutEspec}) {
            EXPECT_FALSE(w->isEnabledTo(s.GroupBox3)) << w->objectName().toStdString();
            EXPECT_FALSE(marked(w)) << w->objectName().toStdString();
        }
        EXPECT_FALSE(s.GroupBox4->isEnabled());
        EXPECT_FALSE(marked(s.txtCodAmostDuv));
    }
}

TEST_P(Sequencias, TypedCodesMustConformToTheDistrictLetterAndBulletin)
{
    const struct
    {
        const char *code;
        bool conforms;
    } cases[] = {{"2A125", true}, {"2N125", true}, {"2O125", false}, {"25125", false},
                 {"3A125", false}, {"2A126", false}, {"2A12", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        open();
        // The proposal is declined so the field stays editable; recorder->clear() then drops the
        // proposal question.
        startInsert(false);
        recorder->clear();
        screen->txtCodAmostra->setText(QString::fromLatin1(c.code));
        // The exit handler does the conformity check. On a failure the field stays open with focus
        // on it for a retype.
        screen->txtCodAmostraExit();
        if (c.conforms) {
            EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('|')).toStdString();
            // A new code is kept and locked.
            EXPECT_FALSE(screen->txtCodAmostra->isEnabled());
        } else {
            EXPECT_EQ(recorder->texts(Kind::Warning), QStringList{QStringLiteral("Código de amostra fora de conformidade")});
            EXPECT_TRUE(screen->txtCodAmostra->isEnabled());
            EXPECT_EQ(focusName(), QStringLiteral("txtCodAmostra"));
        }
    }
}

TEST_P(Sequencias, CodeKeysIgnoreAZeroAsThirdCharacterAndTheSectorTakesDigitsOnly)
{
    open();
    startInsert(false);
    screen->txtCodAmostra->setFocus();
    // Keys go through the widget so the key filter runs: the 0 typed as third character is
    // dropped, and 2A0125 becomes 2A125.
    QTest::keyClicks(screen->txtCodAmostra, QStringLiteral("2A0125"));
    EXPECT_EQ(screen->txtCodAmostra->text(), QStringLiteral("2A125"));
    // Bulletin number's length + 2.
    EXPECT_EQ(screen->txtCodAmostra->maxLength(), 5);
    screen->txtsetor->setFocus();
    QTest::keyClicks(screen->txtsetor, QStringLiteral("1a:2"));
    // Only digits get into the sector: the letter and colon of "1a:2" are dropped, leaving 12.
    EXPECT_EQ(screen->txtsetor->text(), QStringLiteral("12"));
}

TEST_P(Sequencias, AnExistingCodeCannotBeInsertedAgain)
{
    addStoredSample(bulletin125, QStringLiteral("2A125"));
    open();
    startInsert(false);
    recorder->clear();
    screen->txtCodAmostra->setText(QStringLiteral("2A125"));
    screen->txtCodAmostraExit();
    // An insert of a stored code is refused on exit. The code is cleared for a new one, while the
    // bulletin number stays.
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Amostra já Cadastrado na Base de Dados")});
    EXPECT_TRUE(screen->txtCodAmostra->text().isEmpty());
    EXPECT_TRUE(screen->txtCodAmostra->isEnabled());
    EXPECT_EQ(screen->txtBoletim->text(), QStringLiteral("125"));
}

TEST_P(Sequencias, AMissingCodeOutsideInsertClearsTheScreen)
{
    open();
    // Outside insert mode an unknown code gives the "not registered" message and empties the code
    // for another try.
    loadInMode(screen->btnConsultar, QStringLiteral("2C125"));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Amostra não Cadastrado na Base de Dados")});
    EXPECT_TRUE(screen->txtCodAmostra->text().isEmpty());
    EXPECT_TRUE(screen->txtCodAmostra->isEnabled());
}

// ------------------------------------------------------------------------------------------------
// Field checks

TEST_P(Sequencias, FieldChecksStopAtTheFirstFailure)
{
    using Tweak = std::function<void(TfrmSequencias &)>;
    // Each case opens a fresh insert with the proposal taken, fills a valid sample, breaks one
    // thing with its tweak and calls ValidaCampos directly. Only the first failing check may
    // speak: exactly one message, or none when the sample passes. focus names the widget that must
    // hold the cursor ready for a retype.
    const struct
    {
        const char *name;
        const char *category;
        const char *situation;
        Tweak tweak;
        const char *message; // nullptr: the checks pass
        const char *focus;   // nullptr: not checked
    } cases[] = {
        {"valid", "AM", "0", [](TfrmSequencias &) {}, nullptr, nullptr},
        // A code is typed over only once the proposal was declined, which leaves the field open.
        {"short code", "AM", "0",
         [](TfrmSequencias &s) {
             // The field is enabled first because taking the proposal locked it.
             s.txtCodAmostra->setEnabled(true);
             s.txtCodAmostra->setText(QStringLiteral("2A"));
         },
         "Amostra inválida.", "txtCodAmostra"},
        {"other bulletin", "AM", "0",
         [](TfrmSequencias &s) {
             s.txtCodAmostra->setEnabled(true);
             s.txtCodAmostra->setText(QStringLiteral("2A12"));
         },
         "Amostra inválida.", "txtCodAmostra"},
        {"no sex", "AM", "0", [](TfrmSequencias &s) { s.cbbSexo->setCurrentIndex(-1); },
         "Falta informar o sexo do animal.", "cbbSexo"},
        {"no inquiry", "AM", "0", [](TfrmSequencias &s) { s.txtNumInca->clear(); },
         "Seleção Obrigatório do Inquérito Canino", "btnCancelar"},
        {"no inquiry description", "AM", "0",
         [](TfrmSequencias &) { vetra::framework::session().vDescInca.clear(); },
         "Seleção Obrigatório do Inquérito Canino", "btnCancelar"},
        {"letter O", "AM", "0",
         [](TfrmSequencias &s) {
             s.txtCodAmostra->setEnabled(true);
             s.txtCodAmostra->setText(QStringLiteral("2O125"));
         },
         "Limite para o Código da Amostra Ultrapassado", "txtCodAmostra"},
        {"no block", "AM", "0", [](TfrmSequencias &s) { s.txtQuart->clear(); }, "Número do Quarteirão Obrigatório",
         "txtQuart"},
        {"worked, no owner", "AM", "0", [](TfrmSequencias &s) { s.txtProprietario->clear(); },
         "Proprietário Obrigatório - Casa Trabalhada", "txtProprietario"},
        {"not worked, no owner", "AM", "1",
         [](TfrmSequencias &s) {
             // With situation 1 (not worked), an empty owner passes once a refusal reason at index
             // 2 is chosen.
             s.txtProprietario->clear();
             s.txtmotivrecc->setCurrentIndex(2);
         },
         nullptr, nullptr},
        {"no street code", "AM", "0", [](TfrmSequencias &s) { s.txtCodLograd->clear(); },
         "Código do Logradouro Obritatório", "txtdesclograd"},
        {"no street type", "AM", "0", [](TfrmSequencias &s) { s.txttipolograd->clear(); },
         "Tipo do Logradouro Inválido", "txtdesclograd"},
        {"no street name", "AM", "0", [](TfrmSequencias &s) { s.txtdesclograd->clear(); }, "Logradouro Inválido",
         "txtdesclograd"},
        {"no house number", "AM", "0", [](TfrmSequencias &s) { s.txtNum->clear(); }, "Número da Residência Inválido",
         "txtNum"},
        {"worked, no dog", "AM", "0", [](TfrmSequencias &s) { s.txtNomeCao->clear(); },
         "Cão Obrigatório - Casa Trabalhada", "txtNomeCao"},
        {"not worked, no reason", "AM", "1", [](TfrmSequencias &s) { s.txtmotivrecc->setCurrentIndex(0); },
         "Situação Obrigatório - Casa não Trabalhada", "txtmotivrecc"},
        {"not worked, reason none", "AM", "1", [](TfrmSequencias &s) { s.txtmotivrecc->setCurrentIndex(-1); },
         "Situação Obrigatório - Casa não Trabalhada", "txtmotivrecc"},
        {"others without text", "AM", "1", [](TfrmSequencias &s) { s.txtmotivrecc->setCurrentIndex(6); },
         "Situação é igual a \"Outros\", Campo \"Especificar\" Obrigatório", "txtmotivrecc"},
        {"others with text", "AM", "1",
         [](TfrmSequencias &s) {
             s.txtmotivrecc->setCurrentIndex(6);
             s.txtOutEspec->setText(QStringLiteral("MUDOU-SE"));
         },
         nullptr, nullptr},
        {"monitor without previous", "MO", "0", [](TfrmSequencias &) {},
         "Histórico Monitorar, Código da Amostra Monitorar/Inconclusivo Obrigatório", "txtCodAmostDuv"},
        {"inconclusive without previous", "IN", "0", [](TfrmSequencias &) {},
         "Histórico Inconclusivo, Código da Amostra Monitorar/Inconclusivo Obrigatório", "txtCodAmostDuv"},
        {"counter-proof without previous", "CP", "0", [](TfrmSequencias &) {}, nullptr, nullptr},
        {"monitor with previous", "MO", "0", [](TfrmSequencias &s) { s.txtCodAmostDuv->setText(QStringLiteral("2A99")); },
         nullptr, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The session outlives each screen, and one case clears vDescInca. It is restored before
        // every case so that case does not break the ones after it.
        vetra::framework::session().vDescInca = QStringLiteral("LV 2026");
        open(handed(QString::fromLatin1(c.category), QString::fromLatin1(c.situation)));
        startInsert();
        fillValid();
        recorder->clear();
        c.tweak(*screen);
        const bool passed = screen->ValidaCampos();
        EXPECT_EQ(passed, c.message == nullptr);
        EXPECT_EQ(messages(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
        if (c.focus) {
            EXPECT_EQ(focusName(), QString::fromLatin1(c.focus));
            // readyForRetype checks that the failing field is left ready to type into again, not
            // only that it has focus.
            EXPECT_TRUE(vetra::test::readyForRetype(screen->findChild<QWidget *>(QString::fromLatin1(c.focus))));
        }
    }
}

TEST_P(Sequencias, ACodeThatDoesNotStartWithADigitIsAConversionError)
{
    open();
    startInsert();
    fillValid();
    screen->txtCodAmostra->setText(QStringLiteral("XA125"));
    // A first character that is not a digit makes ValidaCampos throw ConversionError, not show a
    // message.
    EXPECT_THROW(screen->ValidaCampos(), vetra::ui::ConversionError);
}

TEST_P(Sequencias, TheCentralLevelMayLeaveBlockStreetAndNumberEmpty)
{
    // The central level logs in as district 0000, so its bulletin has district 0 and its proposal
    // starts with 0.
    logInAs(QStringLiteral("0000"), QStringLiteral("0000 - NEBU CENTRAL / CCZ"));
    addStoredBulletin({3, 0, 125}, 21);
    open({{3, 0, 125}, QStringLiteral("AM"), QStringLiteral("0"), QString(), QStringLiteral("21")});
    // The central level does not see the animal-control category.
    EXPECT_TRUE(screen->dbcCategoria->isHidden());
    startInsert();
    EXPECT_EQ(screen->txtCodAmostra->text(), QStringLiteral("0A125"));
    fillValid();
    // Block, street code, street type, street name and house number are all cleared, and the
    // central level still passes.
    for (QLineEdit *e : {screen->txtQuart, screen->txtCodLograd, screen->txttipolograd, screen->txtdesclograd, screen->txtNum})
        e->clear();
    EXPECT_TRUE(screen->ValidaCampos()) << messages().join(QLatin1Char('|')).toStdString();
}

TEST_P(Sequencias, OkAsksForTheStreetCodesAndThePreviousSampleFirst)
{
    // The previous sample 2A9 is stored under inquiry 4, so choosing inquiry 3 later must fail to
    // find it.
    addStoredBulletin({4, 2000, 9}, 21);
    addStoredSample({4, 2000, 9}, QStringLiteral("2A9"));
    using Tweak = std::function<void(TfrmSequencias &)>;
    const struct
    {
        const char *name;
        Tweak tweak;
        const char *message;
        const char *focus;
    } cases[] = {
        {"no sequence", [](TfrmSequencias &s) { s.txtseqlograd->clear(); },
         "Um código no preenchimento do campo de logradouro esta faltando.\rDigite novamente o logradouro.",
         "txtdesclograd"},
        {"no street code", [](TfrmSequencias &s) { s.txtCodLograd->clear(); }, "Falta digitar o código do logradouro.",
         "txtCodLograd"},
        {"no previous code", [](TfrmSequencias &) {}, "Falta preencher o código da amostra anterior!", "txtCodAmostDuv"},
        {"no previous inquiry", [](TfrmSequencias &s) { s.txtCodAmostDuv->setText(QStringLiteral("2A9")); },
         "Falta selecionar o inquérito da amostra anterior!", "dblInquerito"},
        {"previous not found",
         [](TfrmSequencias &s) {
             s.txtCodAmostDuv->setText(QStringLiteral("2A9"));
             s.dblInquerito->setCurrentIndex(s.dblInquerito->findData(3));
         },
         "Amostra anterior  não localizada!", "txtCodAmostDuv"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        open(handed(QStringLiteral("MO")));
        startInsert();
        fillValid();
        // Out of the previous sample's code, whose leaving would look the sample up.
        screen->txtNum->setFocus(Qt::OtherFocusReason);
        recorder->clear();
        c.tweak(*screen);
        vetra::test::click(screen->btnOk);
        EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_TRUE(vetra::test::readyForRetype(screen->findChild<QWidget *>(QString::fromLatin1(c.focus))));
        // Every refusal leaves the bulletin without 2A125.
        EXPECT_TRUE(storedSample(QStringLiteral("2A125")).isEmpty());
    }
}

// A copy from a previous sample, a failed Ok and a retype must end in a save. The saved row
// combines the retyped dog with the copied owner, sex and house.
TEST_P(Sequencias, ARefusedOkKeepsTheFocusInItsFieldForTheRetype)
{
    // The previous sample's group is open: after a save the focus goes to it, after a refusal not.
    addStoredBulletin({4, 2000, 9}, 21);
    addStoredSample({4, 2000, 9}, QStringLiteral("2A9"));
    open(handed(QStringLiteral("MO")));
    startInsert();
    fillValid();
    screen->txtCodAmostDuv->setText(QStringLiteral("2A9"));
    // findData(4) selects the entry whose data is inquiry 4, where 2A9 is stored.
    screen->dblInquerito->setCurrentIndex(screen->dblInquerito->findData(4));
    // Leaving the previous sample copies its house and dog.
    screen->txtNomeCao->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(screen->txtNomeCao->text(), QStringLiteral("TOTO"));
    screen->txtNomeCao->clear();
    recorder->clear();
    vetra::test::click(screen->btnOk);
    ASSERT_EQ(messages(), QStringList{QStringLiteral("Cão Obrigatório - Casa Trabalhada")});
    EXPECT_TRUE(vetra::test::readyForRetype(screen->txtNomeCao));

    // vetra::test::type types into the focused widget, so the retype only reaches the dog name if
    // the refusal left focus there.
    vetra::test::type(QStringLiteral("BOLINHA"));
    // No to "continue" closes the screen after the save, so the row is read once the screen is
    // done.
    recorder->answer(QMessageBox::No);
    vetra::test::click(screen->btnOk);
    const QVariantMap row = storedSample(QStringLiteral("2A125"));
    ASSERT_FALSE(row.isEmpty()) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(row.value(QStringLiteral("nomecao")).toString().trimmed(), QStringLiteral("BOLINHA"));
    EXPECT_EQ(row.value(QStringLiteral("nompropri")).toString().trimmed(), QStringLiteral("MARIA"));
    EXPECT_EQ(row.value(QStringLiteral("codamostduvmon")).toString().trimmed(), QStringLiteral("2A9"));
    EXPECT_EQ(row.value(QStringLiteral("caosexo")).toString().trimmed(), QStringLiteral("F"));
    EXPECT_EQ(row.value(QStringLiteral("numendprop")).toString().trimmed(), QStringLiteral("120"));
}

// ------------------------------------------------------------------------------------------------
// Insert, alteration, deletion

TEST_P(Sequencias, InsertWritesTheSampleWithItsCoordinatesAndProposesTheNextOne)
{
    // The quota row count is taken before the insert so it can be compared after the save.
    const QVariant quotas = scalar(db(), QStringLiteral("select count(*) from zk740047"));
    open();
    startInsert();
    fillValid();
    // The block is typed unpadded as 123, and the row shows it is stored as typed.
    screen->txtQuart->setText(QStringLiteral("123"));
    screen->txtApto->setText(QStringLiteral("AP 3"));
    recorder->clear();
    recorder->answer(QMessageBox::Yes);
    // Yes to the success question keeps the screen open for the next sample, which the second half
    // checks.
    click(screen->btnOk);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Amostra cadastrada com sucesso, deseja continuar?")});

    const QVariantMap row = storedSample(QStringLiteral("2A125"));
    ASSERT_FALSE(row.isEmpty());
    EXPECT_EQ(row.value(QStringLiteral("numboletim")).toInt(), 125);
    EXPECT_EQ(row.value(QStringLiteral("numdistrito")).toInt(), 2000);
    // An insert writes the sector to num_setr and leaves nrsetctm null; alteration does the
    // opposite.
    EXPECT_EQ(row.value(QStringLiteral("num_setr")).toInt(), 5);
    EXPECT_TRUE(row.value(QStringLiteral("nrsetctm")).isNull());
    EXPECT_EQ(row.value(QStringLiteral("numquart")).toString(), QStringLiteral("123"));
    EXPECT_EQ(row.value(QStringLiteral("nompropri")).toString(), QStringLiteral("JOÃO"));
    EXPECT_EQ(row.value(QStringLiteral("codlograd")).toInt(), 7401);
    EXPECT_EQ(row.value(QStringLiteral("seqlograd")).toInt(), 1);
    EXPECT_EQ(row.value(QStringLiteral("tipolograd")).toString(), QStringLiteral("RUA"));
    EXPECT_EQ(row.value(QStringLiteral("desclograd")).toString(), QStringLiteral("DAS FLORES"));
    EXPECT_EQ(row.value(QStringLiteral("numendprop")).toInt(), 120);
    EXPECT_EQ(row.value(QStringLiteral("aptocomprop")).toString(), QStringLiteral("AP 3"));
    EXPECT_EQ(row.value(QStringLiteral("nomecao")).toString(), QStringLiteral("REX"));
    EXPECT_EQ(row.value(QStringLiteral("caosexo")).toString(), QStringLiteral("M"));
    EXPECT_EQ(row.value(QStringLiteral("situacao")).toString(), QStringLiteral("A"));
    // 66 is the user id given to logIn in logInAs.
    EXPECT_EQ(row.value(QStringLiteral("cdauxdig")).toInt(), 66);
    EXPECT_TRUE(row.value(QStringLiteral("motivorecusa")).isNull());
    EXPECT_TRUE(row.value(QStringLiteral("codamostduvmon")).isNull());
    EXPECT_TRUE(row.value(QStringLiteral("cczdistrito")).isNull());
    EXPECT_DOUBLE_EQ(row.value(QStringLiteral("cood_x")).toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(row.value(QStringLiteral("cood_y")).toDouble(), 2.5);
    // When the house has a point, the observation is written as an empty string, not null. The
    // no-number test expects null instead.
    EXPECT_EQ(row.value(QStringLiteral("cood_obs")).toString(), QString());
    EXPECT_FALSE(row.value(QStringLiteral("cood_obs")).isNull());
    // The typing date is the server's date at midnight, so the time part is zero.
    const QDateTime typed = row.value(QStringLiteral("dtdigsequencia")).toDateTime();
    EXPECT_EQ(typed.time(), QTime(0, 0));
    EXPECT_EQ(typed.date(), db().serverNow().date());
    // The old monthly quota table is left alone.
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from zk740047")), quotas);

    // The next sample keeps the address, not the dog.
    EXPECT_EQ(screen->txtCodAmostra->text(), QStringLiteral("2B125"));
    EXPECT_TRUE(screen->txtNomeCao->text().isEmpty());
    EXPECT_EQ(screen->txtProprietario->text(), QStringLiteral("JOÃO"));
    EXPECT_TRUE(screen->isVisible());

    // No to "continue" ends the bulletin's screen.
    screen->txtNomeCao->setText(QStringLiteral("BOB"));
    recorder->clear();
    recorder->answer(QMessageBox::No);
    // btnOkClick is called directly, so the save runs without depending on a real click reaching
    // the button.
    screen->btnOkClick();
    EXPECT_EQ(storedSample(QStringLiteral("2B125")).value(QStringLiteral("nomecao")).toString(), QStringLiteral("BOB"));
    EXPECT_FALSE(screen->isVisible());
    // The screen closes with Accepted after a save answered No.
    EXPECT_EQ(screen->result(), QDialog::Accepted);
}

TEST_P(Sequencias, WithoutAHouseNumberNoCoordinatesAreWritten)
{
    logInAs(QStringLiteral("0000"), QStringLiteral("0000 - NEBU CENTRAL / CCZ"));
    addStoredBulletin({3, 0, 125}, 21);
    open({{3, 0, 125}, QStringLiteral("AM"), QStringLiteral("0"), QString(), QStringLiteral("21")});
    startInsert();
    fillValid();
    // Without a house number there is nothing to match a point against, so no coordinates and no
    // observation are written.
    screen->txtNum->clear();
    recorder->answer(QMessageBox::No);
    screen->btnOkClick();
    const QVariantMap row = storedSample(QStringLiteral("0A125"));
    ASSERT_FALSE(row.isEmpty());
    EXPECT_EQ(row.value(QStringLiteral("numdistrito")).toInt(), 0);
    EXPECT_TRUE(row.value(QStringLiteral("numendprop")).isNull());
    EXPECT_TRUE(row.value(QStringLiteral("cood_x")).isNull());
    EXPECT_TRUE(row.value(QStringLiteral("cood_obs")).isNull());
}

TEST_P(Sequencias, TheSampleLetteredNEndsTheBulletin)
{
    // A to M are stored (13 samples), so N is proposed and its save is the last one allowed.
    for (int i = 0; i < 13; ++i)
        addSample(bulletin125, QStringLiteral("2") + QChar('A' + i) + QStringLiteral("125"));
    open();
    startInsert();
    ASSERT_EQ(screen->txtCodAmostra->text(), QStringLiteral("2N125"));
    fillValid();
    recorder->clear();
    recorder->answer(QMessageBox::Yes);
    screen->btnOkClick();
    // Even after Yes to continue, saving N adds the "complete" message and closes the screen.
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("Amostra cadastrada com sucesso, deseja continuar?"),
                                       QStringLiteral("Amostras para o boletim completas")}));
    EXPECT_EQ(sampleCodes(bulletin125).size(), 14);
    EXPECT_FALSE(screen->isVisible());
}

TEST_P(Sequencias, AFullBulletinKeepsProposingNAndTheSaveFailsOnTheKey)
{
    // With A to N stored, N is still proposed, and the insert hits the existing key.
    for (int i = 0; i < 14; ++i)
        addSample(bulletin125, QStringLiteral("2") + QChar('A' + i) + QStringLiteral("125"));
    open();
    startInsert();
    ASSERT_EQ(screen->txtCodAmostra->text(), QStringLiteral("2N125"));
    fillValid();
    recorder->clear();
    screen->btnOkClick();
    // The failed save reports "Erro ao gravar!" and the bulletin keeps exactly 14 samples.
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Erro ao gravar!")});
    EXPECT_EQ(sampleCodes(bulletin125).size(), 14);
    // What was typed stays.
    EXPECT_EQ(screen->txtNomeCao->text(), QStringLiteral("REX"));
    EXPECT_TRUE(screen->isVisible());
}

TEST_P(Sequencias, ALetterTypedBlockCannotBeSaved)
{
    open();
    startInsert();
    fillValid();
    screen->txtQuart->setText(QStringLiteral("0012A"));
    // A letter in the block makes the save throw ConversionError before anything is written.
    EXPECT_THROW(screen->btnOkClick(), vetra::ui::ConversionError);
    EXPECT_TRUE(storedSample(QStringLiteral("2A125")).isEmpty());
}

TEST_P(Sequencias, AlterationLoadsTheSampleAndWritesTheSectorToTheCadastralColumn)
{
    // The extra columns give the stored sample animal-control values and an apartment, so loading
    // and then clearing them can be checked.
    addStoredSample(bulletin125, QStringLiteral("2A125"),
                    {{QStringLiteral("CCZDistrito"), 3000}, {QStringLiteral("CCZCategoria"), QStringLiteral("OC - Observação CCZ")},
                     {QStringLiteral("aptocomprop"), QStringLiteral("FUNDOS")}});
    open();
    loadInMode(screen->btnAlterar, QStringLiteral("2A125"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('|')).toStdString();
    TfrmSequencias &s = *screen;
    EXPECT_EQ(s.btnOk->text(), QStringLiteral("&Alterar"));
    EXPECT_TRUE(s.btnOk->isEnabled());
    // The sector shown is the cadastral one, which a sample added here leaves empty.
    EXPECT_TRUE(s.txtsetor->text().isEmpty());
    EXPECT_EQ(s.txtQuart->text(), QStringLiteral("123"));
    EXPECT_EQ(s.txtProprietario->text(), QStringLiteral("MARIA"));
    EXPECT_EQ(s.txtdesclograd->text(), QStringLiteral("DAS FLORES"));
    EXPECT_EQ(s.cbbSexo->currentText(), QStringLiteral("F"));
    EXPECT_TRUE(s.dbcDistrito->currentText().startsWith(QStringLiteral("3000 - D.S. ")));
    EXPECT_EQ(s.dbcCategoria->currentText(), QStringLiteral("OC - Observação CCZ"));
    EXPECT_EQ(s.txtApto->text(), QStringLiteral("FUNDOS"));

    // Every change here, including clearing the district, category and apartment, must reach the
    // row.
    s.txtsetor->setText(QStringLiteral("7"));
    s.txtNomeCao->setText(QStringLiteral("TOTÓ"));
    s.dbcDistrito->setCurrentIndex(-1);
    s.dbcCategoria->setCurrentIndex(-1);
    s.txtApto->clear();
    recorder->clear();
    s.btnOkClick();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Registro alterado com sucesso!")});
    const QVariantMap row = storedSample(QStringLiteral("2A125"));
    // The alteration writes the sector 7 to nrsetctm and leaves num_setr at 5.
    EXPECT_EQ(row.value(QStringLiteral("nrsetctm")).toInt(), 7);
    EXPECT_EQ(row.value(QStringLiteral("num_setr")).toInt(), 5);
    EXPECT_EQ(row.value(QStringLiteral("nomecao")).toString(), QStringLiteral("TOTÓ"));
    // The animal-control values are written even when empty.
    EXPECT_TRUE(row.value(QStringLiteral("cczdistrito")).isNull());
    EXPECT_EQ(row.value(QStringLiteral("cczcategoria")).toString(), QString());
    EXPECT_FALSE(row.value(QStringLiteral("cczcategoria")).isNull());
    EXPECT_TRUE(row.value(QStringLiteral("aptocomprop")).isNull());
    // The alteration writes house 120's coordinates, which the stored row lacked, with a null
    // observation.
    EXPECT_DOUBLE_EQ(row.value(QStringLiteral("cood_x")).toDouble(), 1.5);
    EXPECT_TRUE(row.value(QStringLiteral("cood_obs")).isNull());
    EXPECT_FALSE(s.txtCodAmostra->isEnabled());
    EXPECT_EQ(s.vModo(), QStringLiteral("a"));
}

TEST_P(Sequencias, SentAndReleasedSamplesAreRefused)
{
    const struct
    {
        const char *name;
        const char *mode; // "a" or "e"
        bool sentToLab;
        bool released;
        bool liberador;
        const char *profile;
        const char *message; // nullptr: allowed
        bool groupEnabled;
    } cases[] = {
        {"change of a sent sample", "a", true, false, false, "OPE", "Esta amostra não pode ser alterada!", false},
        {"change of a sent sample, supervisor path", "a", true, false, true, "OPE", nullptr, true},
        {"change of a sample not sent", "a", false, false, false, "OPE", nullptr, true},
        {"change of a released result", "a", false, true, true, "OPE",
         "Resultado da Amostra Confirmada - Não será possível excluir ou alterar o registro", false},
        {"change of a released result by SUP", "a", false, true, false, "SUP", nullptr, true},
        {"deletion in an ordinary session", "e", false, false, false, "SUP", "Este registro não pode ser excluído!", true},
        {"deletion of a released result, supervisor path", "e", false, true, true, "OPE",
         "Resultado da Amostra Confirmada - Não será possível excluir ou alterar o registro", false},
        {"deletion, supervisor path", "e", false, false, true, "OPE", nullptr, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The update covers every stored bulletin, so each case resets both states.
        execSql(db(), QStringLiteral("update zk740041 set codlab = :l"),
                {{QStringLiteral("l"), c.sentToLab ? QVariant(QStringLiteral("K123")) : QVariant()}});
        // Samples are cleared so each case starts from only 2A125, with its own release mark.
        execSql(db(), QStringLiteral("delete from zk740042"));
        addStoredSample(bulletin125, QStringLiteral("2A125"),
                        {{QStringLiteral("confamostra"), c.released ? QVariant(QStringLiteral("OK")) : QVariant()}});
        // Logging in again per case sets the profile; the releaser name is set after the login.
        logInAs(QStringLiteral("2000"), QStringLiteral("2000 - D. S. SUL"), QString::fromLatin1(c.profile));
        vetra::framework::session().vNomeLiberador = c.liberador ? QStringLiteral("CHEFE") : QString();
        open();
        loadInMode(std::string(c.mode) == "a" ? screen->btnAlterar : screen->btnExcluir, QStringLiteral("2A125"));
        EXPECT_EQ(messages(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
        // Ok is enabled exactly when no refusal message appeared.
        EXPECT_EQ(screen->btnOk->isEnabled(), c.message == nullptr);
        EXPECT_EQ(screen->GroupBox3->isEnabled(), c.groupEnabled);
        // A refused change still shows the sample.
        if (std::string(c.mode) == "a") {
            EXPECT_EQ(screen->txtProprietario->text(), QStringLiteral("MARIA"));
        }
        recorder->clear();
    }
}

TEST_P(Sequencias, DeletionTakesTheSamplesExamsMarksAndCollarAndLogsIt)
{
    // Team 55 is made the bulletin's leader with a balance of 2,0,0, so the deleted sample's
    // collar has a team to go back to.
    execSql(db(), QStringLiteral("update zk740041 set numsuperv = 55"));
    vetra::test::field_bulletin::addTeam(db(), 55, 2000, {2, 0, 0});
    // Only 2A125 carries a collar (size P), has two exams and a quality mark, while 2B125 has one
    // exam. This shows the deletion takes only the chosen sample's rows.
    addStoredSample(bulletin125, QStringLiteral("2A125"), {{QStringLiteral("tamanhoColeira"), QStringLiteral("P")}});
    addStoredSample(bulletin125, QStringLiteral("2B125"));
    for (const auto &[id, code] : {std::pair{1, "2A125"}, std::pair{2, "2A125"}, std::pair{3, "2B125"}})
        execSql(db(),
                QStringLiteral("insert into exame (Id_exame, Codamostra, Numboletim, Numdistrito, Numinca) "
                               "values (:e, :c, 125, 2000, 3)"),
                {{QStringLiteral("e"), id}, {QStringLiteral("c"), QString::fromLatin1(code)}});
    execSql(db(), QStringLiteral("insert into Exame_Tipo_qualidade_amostra (Numinca, Numdistrito, Numboletim, Codamostra, "
                                 "Id_tipo_qualidade_amostra) values (3, 2000, 125, '2A125', 5)"));
    // The releaser name is set because the refusal test shows deletion is refused without one.
    vetra::framework::session().vNomeLiberador = QStringLiteral("CHEFE");

    // No is tried first and must change nothing; Yes then deletes, on a fresh screen.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        open();
        loadInMode(screen->btnExcluir, QStringLiteral("2A125"));
        ASSERT_TRUE(screen->btnOk->isEnabled());
        EXPECT_EQ(screen->btnOk->text(), QStringLiteral("&Excluir"));
        recorder->clear();
        recorder->answer(yes ? QMessageBox::Yes : QMessageBox::No);
        click(screen->btnOk);
        EXPECT_EQ(messages(), QStringList{QStringLiteral("Deseja Excluir o Registro Selecionado?")});
        if (!yes) {
            EXPECT_EQ(sampleCodes(bulletin125), (QStringList{QStringLiteral("2A125"), QStringLiteral("2B125")}));
            EXPECT_EQ(vetra::test::field_bulletin::teamBalance(db(), 55, 2000),
                      (vetra::test::field_bulletin::Balance{2, 0, 0}));
        }
    }
    EXPECT_EQ(sampleCodes(bulletin125), QStringList{QStringLiteral("2B125")});
    EXPECT_EQ(count(QStringLiteral("select count(*) from exame where Codamostra = '2A125'")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from exame where Codamostra = '2B125'")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Exame_Tipo_qualidade_amostra")), 0);
    // After the deletion the first balance figure goes from 2 to 3, while the other two stay 0.
    EXPECT_EQ(vetra::test::field_bulletin::teamBalance(db(), 55, 2000), (vetra::test::field_bulletin::Balance{3, 0, 0}));
    // Exactly one log row is written, naming the bulletin, the sample and the outcome.
    const QList<QVariantList> log = rowsOf(db(), QStringLiteral("select numboletim, codamostra, descricao from tablog"));
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0][0].toInt(), 125);
    EXPECT_EQ(log[0][1].toString(), QStringLiteral("2A125"));
    EXPECT_EQ(log[0][2].toString(), QStringLiteral("Exclusão de amostra bem sucedida!"));
    // The screen is cleared for the next code.
    EXPECT_TRUE(screen->txtCodAmostra->text().isEmpty());
    EXPECT_TRUE(screen->txtCodAmostra->isEnabled());
}

TEST_P(Sequencias, AFailedDeletionLeavesTheSampleAndSaysSo)
{
    // The sample carries a collar, but its bulletin has no team leader to give it back to.
    addStoredSample(bulletin125, QStringLiteral("2A125"), {{QStringLiteral("tamanhoColeira"), QStringLiteral("M")}});
    vetra::framework::session().vNomeLiberador = QStringLiteral("CHEFE");
    open();
    loadInMode(screen->btnExcluir, QStringLiteral("2A125"));
    recorder->answer(QMessageBox::Yes);
    screen->btnOkClick();
    // The failure shows as a warning, the sample stays and the log records the failed attempt.
    EXPECT_EQ(recorder->texts(Kind::Warning), QStringList{QStringLiteral("Erro na Execução do Comando SQL")});
    EXPECT_EQ(sampleCodes(bulletin125), QStringList{QStringLiteral("2A125")});
    EXPECT_EQ(scalar(db(), QStringLiteral("select descricao from tablog")).toString(),
              QStringLiteral("Erro ao tentar excluir amostra"));
}

TEST_P(Sequencias, ModeButtonsCancelAndFinish)
{
    open();
    // Before any mode, the sample group and GroupBox6 are both disabled.
    EXPECT_FALSE(screen->GroupBox3->isEnabled());
    EXPECT_FALSE(screen->GroupBox6->isEnabled());
    click(screen->btnConsultar);
    EXPECT_EQ(screen->btnOk->text(), QStringLiteral("&Consultar"));
    // A mode disables GroupBox1 and the bulletin field, opens the sample group and puts focus on
    // the code.
    EXPECT_FALSE(screen->GroupBox1->isEnabled());
    EXPECT_TRUE(screen->GroupBox3->isEnabled());
    EXPECT_FALSE(screen->txtBoletim->isEnabled());
    EXPECT_EQ(focusName(), QStringLiteral("txtCodAmostra"));
    screen->txtProprietario->setText(QStringLiteral("X"));
    // Cancelar clears what was typed but keeps the bulletin number and the current mode.
    click(screen->btnCancelar);
    EXPECT_TRUE(screen->txtProprietario->text().isEmpty());
    EXPECT_EQ(screen->txtBoletim->text(), QStringLiteral("125"));
    EXPECT_EQ(screen->vModo(), QStringLiteral("c"));
    // Finalizar ends the mode: Ok returns to "&OK", GroupBox1 reopens and the sample group closes.
    click(screen->btnFinalizar);
    EXPECT_EQ(screen->btnOk->text(), QStringLiteral("&OK"));
    EXPECT_TRUE(screen->GroupBox1->isEnabled());
    EXPECT_FALSE(screen->GroupBox3->isEnabled());
    click(screen->btnSair);
    EXPECT_FALSE(screen->isVisible());
}

TEST_P(Sequencias, TabRunsThroughModesPreviousSampleSampleResultThenConfirmation)
{
    open();
    QStringList chain;
    // Walks the focus chain from btnIncluir back round to it. Only widgets that take tab focus and
    // have an object name are kept, which drops unnamed internal children.
    QWidget *w = screen->btnIncluir;
    do {
        if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty())
            chain << w->objectName();
        w = w->nextInFocusChain();
    } while (w != screen->btnIncluir);
    EXPECT_EQ(chain, QStringList({"btnIncluir",    "btnAlterar",    "btnConsultar", "btnExcluir",   "btnSair",
                                  "txtCodAmostDuv", "dblInquerito", "txtBoletim",   "txtCodAmostra", "txtsetor",
                                  "txtQuart",      "BitBtn2",       "txtProprietario", "txtCodLograd", "txtseqlograd",
                                  "txttipolograd", "txtdesclograd", "txtNum",       "txtApto",      "txtNomeCao",
                                  "cbbSexo",       "txtmotivrecc",  "txtOutEspec",  "dbcDistrito",  "dbcCategoria",
                                  "cbbMetodo",     "mkeLote",       "BitBtn3",      "cbbResultado", "cbbSegundaColeta",
                                  "btnOk",         "btnCancelar",   "btnFinalizar", "txtNumInca",   "txtDescInca"}));
}

TEST_P(Sequencias, LeavingTheCodeWithEnterLoadsTheSample)
{
    addStoredSample(bulletin125, QStringLiteral("2A125"));
    open();
    click(screen->btnConsultar);
    screen->txtCodAmostra->setFocus();
    QTest::keyClicks(screen->txtCodAmostra, QStringLiteral("2A125"));
    // Enter on the code does what the exit handler does: the sample loads and the code is locked.
    QTest::keyClick(screen->txtCodAmostra, Qt::Key_Return);
    EXPECT_EQ(screen->txtProprietario->text(), QStringLiteral("MARIA"));
    EXPECT_FALSE(screen->txtCodAmostra->isEnabled());
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('|')).toStdString();
}

// ------------------------------------------------------------------------------------------------
// Look-ups

TEST_P(Sequencias, SectorIsLookedUpInTheBulletinsArea)
{
    // Sector 8 exists only in area 22, so typing it must be refused for the bulletin's area 21.
    addBlock(2000, 22, 8, QStringLiteral("00500"), 1);
    const struct
    {
        const char *typed;
        const char *kept; // nullptr: cleared
        const char *message;
    } cases[] = {{"5", "05", nullptr},
                 {"05", "05", nullptr},
                 {"8", nullptr, "Setor não cadastrado na área 21 !"},
                 {"9", nullptr, "Setor não cadastrado!"}};
    open();
    startInsert();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        recorder->clear();
        screen->txtsetor->setText(QString::fromLatin1(c.typed));
        // The exit handler runs once for each case on the same insert, so earlier cases don't
        // reset anything.
        screen->txtsetorExit();
        EXPECT_EQ(screen->txtsetor->text(), c.kept ? QString::fromLatin1(c.kept) : QString());
        EXPECT_EQ(messages(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
    }
}

TEST_P(Sequencias, BlockIsLookedUpWithItsStatus)
{
    // Each extra block differs from sector 5 of area 21 in one way: inactive status, another
    // sector, another area, or no status.
    addBlock(2000, 21, 5, QStringLiteral("00200"), 2);  // inactive in area and sector
    addBlock(2000, 21, 6, QStringLiteral("00300"), 1);  // the area, another sector
    addBlock(2000, 22, 5, QStringLiteral("00400"), 1);  // the sector, another area
    addBlock(2000, 21, 5, QStringLiteral("00500"), {});  // the area and sector, no status
    const struct
    {
        const char *typed;
        const char *shown;
        const char *message;
    } cases[] = {{"123", "00123", nullptr},
                 {"200", "00200", "Quadra inativa!"},
                 {"300", "00300", "Quadra em outro setor!"},
                 {"400", "00400", "Quadra em outro área!"},
                 {"500", "00500", "Quadra em outro setor!"},
                 {"9 9", "00099", "Quadra não cadastrada!!"}};
    open();
    startInsert();
    // The sector is set once so every block is compared against sector 05.
    screen->txtsetor->setText(QStringLiteral("05"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        recorder->clear();
        screen->txtQuart->setText(QString::fromLatin1(c.typed));
        screen->txtQuartExit();
        EXPECT_EQ(screen->txtQuart->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(messages(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
    }
}

TEST_P(Sequencias, StreetByCodeIsChosenInTheStreetList)
{
    open();
    startInsert();
    // When the standard street list opens, the watcher calls DBGrid1KeyPress to take the row the
    // list is on.
    DialogWatch watch([](QDialog *d) {
        if (auto *list = qobject_cast<TfrmPesquisalogradpadrao *>(d))
            list->DBGrid1KeyPress();
    });
    screen->txtCodLograd->setFocus();
    QTest::keyClicks(screen->txtCodLograd, QStringLiteral("7402"));
    // Enter on the street code is what opens the list; the chosen street's sequence, type and name
    // are filled in, and focus moves to the house number.
    QTest::keyClick(screen->txtCodLograd, Qt::Key_Return);
    EXPECT_EQ(watch.shown, QStringList{QStringLiteral("TfrmPesquisalogradpadrao")});
    EXPECT_EQ(screen->txtCodLograd->text(), QStringLiteral("7402"));
    EXPECT_EQ(screen->txtseqlograd->text(), QStringLiteral("1"));
    EXPECT_EQ(screen->txttipolograd->text(), QStringLiteral("AVE"));
    EXPECT_EQ(screen->txtdesclograd->text(), QStringLiteral("DAS FLORES NOVAS"));
    EXPECT_EQ(focusName(), QStringLiteral("txtNum"));
}

TEST_P(Sequencias, EditingTheStreetNameClearsTheRestAndANameNotFoundAnsweredNoClearsAll)
{
    open();
    startInsert();
    fillValid();
    screen->txtdesclograd->setFocus();
    // Putting the cursor at the end makes the typed X append to the name.
    screen->txtdesclograd->end(false);
    QTest::keyClicks(screen->txtdesclograd, QStringLiteral("X"));
    // Editing the name clears the street code, sequence and type, while the edited name stays.
    EXPECT_TRUE(screen->txtCodLograd->text().isEmpty());
    EXPECT_TRUE(screen->txtseqlograd->text().isEmpty());
    EXPECT_TRUE(screen->txttipolograd->text().isEmpty());
    EXPECT_EQ(screen->txtdesclograd->text(), QStringLiteral("DAS FLORESX"));
    // The street-missing box answered "Não".
    DialogWatch watch;
    QTest::keyClick(screen->txtdesclograd, Qt::Key_Return);
    EXPECT_EQ(watch.shown, QStringList{QStringLiteral("TfrmMenssagem")});
    EXPECT_TRUE(screen->txtdesclograd->text().isEmpty());
    EXPECT_EQ(focusName(), QStringLiteral("txtdesclograd"));
    // Without a new street the save stops at the street codes.
    recorder->clear();
    screen->btnOkClick();
    // With the street codes cleared, Ok stops at the street-code message before the other checks.
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Um código no preenchimento do campo de logradouro esta faltando.\r"
                                                     "Digite novamente o logradouro.")});
}

TEST_P(Sequencias, TheBlockButtonOpensTheBlockStreetSearchOnlyWithABlock)
{
    open();
    startInsert();
    QStringList searched;
    // Records the search mode, text, sector and block each search dialog opens with.
    DialogWatch watch([&searched](QDialog *d) {
        if (auto *dialog = qobject_cast<TfrmPesquisaLograd *>(d))
            searched << dialog->cmbSelecao->currentText() + QLatin1Char('|') + dialog->edtTexto->text()
                            + QLatin1Char('|') + dialog->edtSetor->text() + QLatin1Char('|') + dialog->edtQuadra->text();
    });
    // Without a block the button opens nothing.
    click(screen->BitBtn2);
    EXPECT_TRUE(watch.shown.isEmpty());
    screen->txtQuart->setText(QStringLiteral("00123"));
    click(screen->BitBtn2);
    screen->txtsetor->setText(QStringLiteral("05"));
    click(screen->BitBtn2);
    EXPECT_EQ(watch.shown, (QStringList{QStringLiteral("TfrmPesquisaLograd"), QStringLiteral("TfrmPesquisaLograd")}));
    // A block alone opens a "Quadra" search; block and sector together open "Setor + Quadra" with
    // both filled.
    EXPECT_EQ(searched, (QStringList{QStringLiteral("Quadra|00123||"), QStringLiteral("Setor + Quadra||05|00123")}));
}

TEST_P(Sequencias, ThePreviousSampleIsCopiedFromAnyDistrict)
{
    // The previous sample belongs to district 3000 and inquiry 4, while the user is in district
    // 2000.
    addStoredBulletin({4, 3000, 77}, 31);
    addStoredSample({4, 3000, 77}, QStringLiteral("3A77"),
                    {{QStringLiteral("aptocomprop"), QStringLiteral("CASA 2")}, {QStringLiteral("CaoSexo"), QStringLiteral("M")}});
    open(handed(QStringLiteral("MO")));
    startInsert();
    TfrmSequencias &s = *screen;
    s.txtCodAmostDuv->setText(QStringLiteral("3A77"));
    s.dblInquerito->setCurrentIndex(s.dblInquerito->findData(4));
    // The inquiry's exit does the look-up. The expected values include the apartment and sex M set
    // only on 3A77, and focus ends on the sex.
    s.dblInqueritoExit();
    // Exactly one message is expected here; its text is not checked.
    EXPECT_TRUE(messages().size() == 1) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(s.txtQuart->text(), QStringLiteral("123"));
    EXPECT_EQ(s.txtProprietario->text(), QStringLiteral("MARIA"));
    EXPECT_EQ(s.txtCodLograd->text(), QStringLiteral("7401"));
    EXPECT_EQ(s.txtseqlograd->text(), QStringLiteral("1"));
    EXPECT_EQ(s.txttipolograd->text(), QStringLiteral("RUA"));
    EXPECT_EQ(s.txtdesclograd->text(), QStringLiteral("DAS FLORES"));
    EXPECT_EQ(s.txtNum->text(), QStringLiteral("120"));
    EXPECT_EQ(s.txtApto->text(), QStringLiteral("CASA 2"));
    EXPECT_EQ(s.txtNomeCao->text(), QStringLiteral("TOTO"));
    EXPECT_EQ(s.cbbSexo->currentText(), QStringLiteral("M"));
    EXPECT_EQ(focusName(), QStringLiteral("cbbSexo"));

    // Typing in the previous code drops the inquiry; a code of another inquiry is not found.
    s.txtCodAmostDuv->setFocus();
    // Any key in the previous code resets the inquiry to no selection.
    QTest::keyClick(s.txtCodAmostDuv, Qt::Key_Backspace);
    EXPECT_EQ(s.dblInquerito->currentIndex(), -1);
    recorder->clear();
    s.txtCodAmostDuv->setText(QStringLiteral("3A77"));
    // Inquiry 3 has no sample 3A77, so the look-up fails and the previous code is cleared.
    s.dblInquerito->setCurrentIndex(s.dblInquerito->findData(3));
    s.dblInqueritoExit();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Amostra não encontrado.")});
    EXPECT_TRUE(s.txtCodAmostDuv->text().isEmpty());
}

TEST_P(Sequencias, ThePreviousSampleIsSavedWithItsInquiry)
{
    addStoredBulletin({4, 3000, 77}, 31);
    addStoredSample({4, 3000, 77}, QStringLiteral("3A77"));
    open(handed(QStringLiteral("CP")));
    startInsert();
    fillValid();
    screen->txtCodAmostDuv->setText(QStringLiteral("3A77"));
    screen->dblInquerito->setCurrentIndex(screen->dblInquerito->findData(4));
    recorder->clear();
    // No ends the screen after the save, so the row is read with the screen closed.
    recorder->answer(QMessageBox::No);
    screen->btnOkClick();
    const QVariantMap row = storedSample(QStringLiteral("2A125"));
    EXPECT_EQ(row.value(QStringLiteral("codamostduvmon")).toString(), QStringLiteral("3A77"));
    // The previous sample's inquiry is saved with its code.
    EXPECT_EQ(row.value(QStringLiteral("numincaduvmon")).toInt(), 4);
}

// ------------------------------------------------------------------------------------------------
// The result group and the kit-batch dialog

TEST_P(Sequencias, TheResultGroupShowsOnlyForDistrictsThatTypeResults)
{
    open();
    // Without an exam catalogue the result group stays hidden.
    EXPECT_TRUE(screen->grbResultdo->isHidden());
    vetra::test::field_bulletin::addExamCatalogue(db(), 2000, 3000);
    // Opening again is needed because the group's visibility is settled when the screen opens.
    open();
    EXPECT_FALSE(screen->grbResultdo->isHidden());
    // Another district's user does not see it.
    logInAs(QStringLiteral("3000"), QStringLiteral("3000 - D. S. LESTE"));
    open();
    EXPECT_TRUE(screen->grbResultdo->isHidden());
}

TEST_P(Sequencias, MethodsBatchesAndResultsAreLookedUpForTheSamplesDistrict)
{
    vetra::test::field_bulletin::addExamCatalogue(db(), 2000, 3000);
    open();
    startInsert(false);
    TfrmSequencias &s = *screen;
    s.txtCodAmostra->setText(QStringLiteral("2A125"));
    // The methods are loaded when the code is left, from the sample's material and district.
    s.txtCodAmostraExit();
    // Material 2 takes DPP in district 2000.
    ASSERT_EQ(s.cbbMetodo->count(), 1);
    EXPECT_EQ(s.cbbMetodo->itemText(0), QStringLiteral("1 - DPP"));
    EXPECT_EQ(s.cbbSegundaColeta->count(), 1);

    // Two DPP batches of the district: the dialog lists them; a key in its grid picks the row.
    QStringList listed;
    // Lists the batches the dialog shows, moves to the second row and presses a key in the grid.
    // The expected batch shows that the key picks the current row.
    DialogWatch watch([&listed](QDialog *d) {
        auto *dialog = qobject_cast<TfrmNumeroLote *>(d);
        if (!dialog)
            return;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Número lote"));
        for (int r = 0; r < dialog->qryLote().recordCount(); ++r)
            listed << dialog->qryLote().value(r, 0).toString();
        dialog->qryLote().moveTo(1);
        dialog->DBGrid1->setFocus();
        QTest::keyClick(dialog->DBGrid1, Qt::Key_X);
    });
    s.cbbMetodo->setCurrentIndex(0);
    s.cbbMetodoExit();
    EXPECT_EQ(watch.shown, QStringList{QStringLiteral("TfrmNumeroLote")});
    EXPECT_EQ(listed, (QStringList{QStringLiteral("DPP-VALIDO"), QStringLiteral("DPP-VENCIDO")}));
    EXPECT_EQ(s.mkeLote->text(), QStringLiteral("DPP-VENCIDO"));
    // Picking a batch fills the result list with five entries.
    EXPECT_EQ(s.cbbResultado->count(), 5);
    EXPECT_EQ(s.cbbResultado->itemText(0), QStringLiteral("1 - NE"));

    // A batch of another district is not the sample's.
    recorder->clear();
    s.mkeLote->setText(QStringLiteral("DPP-OUTRO-DISTRITO"));
    s.mkeLoteExit();
    // Leaving a batch that doesn't belong to the district and method gives a message naming both,
    // here district 2000 and 1 - DPP.
    EXPECT_EQ(messages(), QStringList{QStringLiteral(
                              "Número do lote não localizado!\rO lote está relaciondado com o distrito e o método "
                              "selecionado. Neste caso distrito 2000 e método 1 - DPP")});
    recorder->clear();
    s.mkeLote->setText(QStringLiteral("DPP-VALIDO"));
    s.mkeLoteExit();
    EXPECT_TRUE(messages().isEmpty());
}

TEST_P(Sequencias, OneBatchFillsAtOnceAndNoneIsSaid)
{
    vetra::test::field_bulletin::addExamCatalogue(db(), 2000, 3000);
    // ELISA (2) has one batch for the district; method 3 none.
    execSql(db(), QStringLiteral("insert into tipo_metodo_exame_tipo_amostra (id_tipo_metodo_exame, id_tipo_amostra, "
                                 "numDistrito) values (2, 2, 2000), (3, 2, 2000)"));
    open();
    TfrmSequencias &s = *screen;
    startInsert(false);
    s.txtCodAmostra->setText(QStringLiteral("2A125"));
    s.txtCodAmostraExit();
    ASSERT_EQ(s.cbbMetodo->count(), 3);
    DialogWatch watch;
    s.cbbMetodo->setCurrentIndex(1);
    s.cbbMetodoExit();
    // A single batch fills in with no dialog.
    EXPECT_TRUE(watch.shown.isEmpty());
    EXPECT_EQ(s.mkeLote->text(), QStringLiteral("ELISA-VALIDO"));
    recorder->clear();
    s.cbbMetodo->setCurrentIndex(2);
    s.cbbMetodoExit();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Nenhum lote cadastrado para este MÉTODO.\rO laboratório deverá "
                                                     "cadastrar previamente um lote de exame para ser utilizado em sua "
                                                     "regional.")});
    // A method with no batch says so and leaves the earlier batch in place.
    EXPECT_EQ(s.mkeLote->text(), QStringLiteral("ELISA-VALIDO"));
}

TEST_P(Sequencias, TheBatchButtonNeedsACodeAndAMethod)
{
    vetra::test::field_bulletin::addExamCatalogue(db(), 2000, 3000);
    open();
    startInsert(false);
    TfrmSequencias &s = *screen;
    recorder->clear();
    // With no code the button refuses first, leaving the code ready for a retype.
    vetra::test::click(s.BitBtn3);
    EXPECT_TRUE(vetra::test::readyForRetype(s.txtCodAmostra));
    s.txtCodAmostra->setText(QStringLiteral("2A125"));
    s.txtCodAmostraExit();
    // With a code but no method it refuses on the method, so the two messages come in that order.
    vetra::test::click(s.BitBtn3);
    EXPECT_TRUE(vetra::test::readyForRetype(s.cbbMetodo));
    EXPECT_EQ(messages(),
              (QStringList{QStringLiteral("O código da amostra deve ser informado para localização do número do lote."),
                           QStringLiteral("O método deve ser informado para localização do número do lote.")}));
    // Pressing OK in the dialog takes its current row, which here is the first batch.
    DialogWatch watch([](QDialog *d) {
        if (auto *dialog = qobject_cast<TfrmNumeroLote *>(d))
            QTest::mouseClick(dialog->bmpOK, Qt::LeftButton);
    });
    s.cbbMetodo->setCurrentIndex(0);
    s.BitBtn3Click();
    EXPECT_EQ(watch.shown, QStringList{QStringLiteral("TfrmNumeroLote")});
    EXPECT_EQ(s.mkeLote->text(), QStringLiteral("DPP-VALIDO"));
}

TEST_P(Sequencias, NothingIsWrittenOfTheResultGroup)
{
    vetra::test::field_bulletin::addExamCatalogue(db(), 2000, 3000);
    open();
    startInsert();
    fillValid();
    // The method is added by hand, so the group holds a method and a batch without any look-up.
    screen->cbbMetodo->addItem(QStringLiteral("1 - DPP"));
    screen->cbbMetodo->setCurrentIndex(0);
    screen->mkeLote->setText(QStringLiteral("DPP-VALIDO"));
    recorder->answer(QMessageBox::No);
    screen->btnOkClick();
    ASSERT_FALSE(storedSample(QStringLiteral("2A125")).isEmpty());
    // Saving the sample writes no exam row, even with a method and batch chosen.
    EXPECT_EQ(count(QStringLiteral("select count(*) from exame")), 0);
}

// ------------------------------------------------------------------------------------------------
// Opening

TEST_P(Sequencias, TheOlderBulletinOpensItThroughTheRegistry)
{
    // A local registry holds only the older-sample screens, so the open goes through their
    // registration.
    vetra::framework::ScreenRegistry registry;
    vetra::canine_survey::registerOlderSamplesScreens(registry);
    QString caption;
    QString boletim;
    QString status;
    bool asks = false;
    // The screen opens modally, so its state is read in the callback, which then rejects it to end
    // the modal loop. The second callback fails the test if no screen appears.
    vetra::test::whenModalShown(
        [&](QWidget *shown) {
            auto *s = qobject_cast<TfrmSequencias *>(shown);
            ASSERT_NE(s, nullptr);
            caption = s->windowTitle();
            boletim = s->txtBoletim->text();
            status = s->statusPanel(0);
            asks = s->GroupBox4->isEnabled();
            s->reject();
        },
        [] { ADD_FAILURE() << "no screen appeared"; });
    // Only the key is handed over: the rest comes from the stored bulletin.
    execSql(db(), QStringLiteral("update zk740041 set catboletim = 'IN'"));
    EXPECT_TRUE(registry.open(QStringLiteral("TfrmSequencias"), nullptr, [](QWidget *s) {
        // Everything but the key is left empty in the hand-over.
        vetra::framework::handOver(s, OlderSampleBulletin{bulletin125, {}, {}, {}, {}});
    }));
    EXPECT_EQ(caption, QStringLiteral("030 - Inquérito Canino - Sequências de Coleta"));
    EXPECT_EQ(boletim, QStringLiteral("125"));
    EXPECT_EQ(status, QStringLiteral("Inquérito Canino Nº3:LV 2026"));
    EXPECT_TRUE(asks);
}

// Runs every test above once for each engine, with the case names taken from engineName.
INSTANTIATE_TEST_SUITE_P(Engines, Sequencias, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
