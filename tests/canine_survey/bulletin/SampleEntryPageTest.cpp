// The page "&Atividade de campo" of the field bulletin, through its widgets in a small host that
// plays the header: the sample checks, the collar balance and journal of new, altered and deleted
// samples, a save failing in the exam, the chaining to the next sample or bulletin, and two
// workstations using the same team's collars.

#include "support/CanineFixture.h"
#include "support/FocusedForRetype.h"
#include "canine_survey/FieldBulletinFixture.h"

#include "canine_survey/bulletin/SampleEntryPage.h"
#include "canine_survey/records/samples/SampleSave.h"
#include "framework/Session.h"
#include "platform/db/NextKey.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/FieldLink.h"
#include "support/Workstations.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QVBoxLayout>

using vetra::canine_survey::BulletinHeader;
using vetra::canine_survey::BulletinKey;
using vetra::canine_survey::SampleEntryPage;
using vetra::canine_survey::SampleKey;
using vetra::canine_survey::SampleSave;
using vetra::framework::session;
using vetra::test::child;
using vetra::test::execSql;
using vetra::test::rowsOf;
using vetra::test::scalar;
using vetra::test::typeText;
using Kind = vetra::ui::MessageService::Kind;

namespace {

// The key's three fields are numinca 3, numdistrito 2000 and numboletim 125, the same order the
// central cases use for {3, 0, 125}. Sample codes on this bulletin end in 125, as in "2A125".
const BulletinKey kPageBulletin{3, 2000, 125};
// Team leader code. addTeam and team() default to it, and the refusal for too few medium collars
// names it as "equipe 55".
constexpr int kPageLeader = 55;
// Typist code used at log-in. A successful save stamps it into the sample row's cdauxdig column.
constexpr int kPageTypist = 31;

// Stands in for the group "Resultado": records the calls and writes a row of exame.
class FakeExamPart : public vetra::canine_survey::SampleExamPart
{
public:
    // Answered by typesExams.
    bool types = true;
    // Decides what check() returns. When false, check() also posts the exam's own refusal message.
    bool passes = true;
    // When set, write() throws only after it has inserted its exame row.
    bool failWrite = false;
    // Every call is appended in order, so tests can compare whole call sequences or their tails.
    QStringList calls;

    bool typesExams() const override { return types; }
    void setBulletinMaterial(const QVariant &material) override { calls << QStringLiteral("material ") + material.toString(); }
    // Logs "-" when the page loads with no sample.
    void load(const std::optional<SampleKey> &sample) override
    {
        calls << QStringLiteral("load ") + (sample ? sample->codamostra : QStringLiteral("-"));
    }
    void startNew(const QDate &collection) override { calls << QStringLiteral("startNew ") + collection.toString(Qt::ISODate); }
    void beginEdit() override { calls << QStringLiteral("beginEdit"); }
    void cancel() override { calls << QStringLiteral("cancel"); }
    // A failing check posts its message through the shared message service. That is why the
    // recorder sees "Falta informar o método." as the one message of a refused save.
    bool check() override
    {
        calls << QStringLiteral("check");
        if (!passes)
            vetra::ui::messages().info(QStringLiteral("Falta informar o método."));
        return passes;
    }
    // The exam row is inserted before the optional throw. A later count of zero in exame therefore
    // shows that the page rolled back the whole save transaction, the fake's own insert included.
    void write(vetra::db::Database &db, const SampleKey &sample, const QDateTime &serverTime, int user) override
    {
        calls << QStringLiteral("write ") + sample.codamostra;
        // The first lambda reads the highest Id_exame, or 0 on an empty table. The second inserts
        // the row under the key it is handed, stamped with the sample's key, the user and the
        // server time.
        vetra::db::insertWithNextKey(
            db, QStringLiteral("exame"), {},
            [&] { return scalar(db, QStringLiteral("select coalesce(max(Id_exame), 0) from exame")).toLongLong(); },
            [&](qint64 key) {
                execSql(db,
                        QStringLiteral("insert into exame (Id_exame, Codamostra, Numboletim, Numdistrito, Numinca, "
                                       "Inserido_por, Inseriodo_em) values (:k, :c, :b, :d, :i, :u, :t)"),
                        {{QStringLiteral("k"), key},
                         {QStringLiteral("c"), sample.codamostra},
                         {QStringLiteral("b"), sample.bulletin.numboletim},
                         {QStringLiteral("d"), sample.bulletin.numdistrito},
                         {QStringLiteral("i"), sample.bulletin.numinca},
                         {QStringLiteral("u"), user},
                         {QStringLiteral("t"), serverTime}});
            });
        if (failWrite)
            throw vetra::db::DbError::usage(db.alias(), QStringLiteral("exame recusado"));
    }
    // In a successful save this comes last, after check and write.
    void committed() override { calls << QStringLiteral("committed"); }
};

using vetra::test::field_bulletin::Balance;

// Fixture shared by every test. Each test runs once per engine and level given at instantiation.
// Tests seed rows with addBulletin, addFullSample and addTeam before openPage, whose last step
// puts the bulletin on the page.
class SamplePage : public vetra::test::CanineDbTest
{
public:
    // Public for the tables of cases, whose steps take the fixture.
    void SetUp() override
    {
        // The base setup runs first. The header filled below is what the page's header getter
        // returns, so tests change its fields to vary leader, category or district.
        CanineDbTest::SetUp();
        logInDistrict();
        header.key = kPageBulletin;
        header.leader = kPageLeader;
        header.leaderName = QStringLiteral("CHEFE DA EQUIPE");
        header.category = QStringLiteral("AM - Amostral");
        header.collection = QDate(2026, 12, 1);
        header.material = 1;
        header.area = 20;
    }
    void TearDown() override
    {
        // The host owns the page and its widgets through Qt parenting. Resetting it here removes
        // them before the base fixture's teardown runs.
        host.reset();
        CanineDbTest::TearDown();
    }

    void logInDistrict()
    {
        // Logs in as the typist under district "2000". vNumInca is then set to "3" so the session
        // matches the bulletin key's numinca.
        vetra::test::logIn(kPageTypist, QStringLiteral("DIGITADOR"), QStringLiteral("2000"), QStringLiteral("2000 - D. S. SUL"),
                           QStringLiteral("OPE"));
        session().vNumInca = QStringLiteral("3");
    }
    void logInCentral()
    {
        // Logs in under district "0". The header's district is moved to 0 to match, so the page
        // and stored() address a bulletin under district 0. The CCZ-only fields are then in play.
        vetra::test::logIn(kPageTypist, QStringLiteral("DIGITADOR"), QStringLiteral("0"), QStringLiteral("0000 - CCZ"),
                           QStringLiteral("OPE"));
        session().vNumInca = QStringLiteral("3");
        header.key.numdistrito = 0;
    }

    void openPage()
    {
        // Assigning a new host destroys any previous host and page, so looping tests get a fresh
        // page on each call.
        host = std::make_unique<QWidget>();
        auto *column = new QVBoxLayout(host.get());
        // Status bar whose first panel is named stbStatusPanel0. statusText() reads that panel,
        // where the page writes its collar warning.
        auto *status = new QStatusBar(host.get());
        status->setObjectName(QStringLiteral("stbStatus"));
        auto *panel = new QLabel(status);
        panel->setObjectName(QStringLiteral("stbStatusPanel0"));
        status->addWidget(panel);
        // The getter returns a copy of the fixture's header on every call, so the page sees the
        // header's current fields whenever it asks.
        page = new SampleEntryPage(db(), session(), [this] { return header; }, status, host.get());
        column->addWidget(page);
        column->addWidget(status);
        host->resize(900, 700);
        host->show();
        // The window must be active for focus to land. focused() reads QApplication::focusWidget,
        // and many tests assert on it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
        page->showBulletin();
    }
    void attach(FakeExamPart &part)
    {
        // The group is named grbResultado and handed to the page together with the fake exam part.
        // The page then drives the fake through its save, cancel and load steps.
        auto *group = new QGroupBox(QStringLiteral("Resultado"));
        group->setObjectName(QStringLiteral("grbResultado"));
        page->attachExamPart(&part, group);
    }

    // The page's query named qrySequencia. Tests read its state and fields to see the sample being
    // edited.
    vetra::db::Query *query() { return child<vetra::db::Query>(page, QStringLiteral("qrySequencia")); }
    vetra::ui::DbEdit *edit(const char *name) { return child<vetra::ui::DbEdit>(page, QString::fromLatin1(name)); }
    vetra::ui::DbComboBox *combo(const char *name) { return child<vetra::ui::DbComboBox>(page, QString::fromLatin1(name)); }
    // The edit is cleared before typing, so the typed text replaces the old value instead of being
    // added to it.
    void type(const char *name, const QString &text)
    {
        edit(name)->clear();
        typeText(edit(name), text);
    }
    // Picks the item whose stored value matches. The assertion fails the test, tagged with the
    // combo's name, when the selected item's value isn't the one asked for.
    void choose(const char *name, const QVariant &value)
    {
        auto *c = combo(name);
        c->setCurrentIndex(c->findValue(value));
        ASSERT_EQ(c->itemValue(c->currentIndex()).toString(), value.toString()) << name;
    }
    void click(const char *action) { vetra::test::clickAction(page, QString::fromLatin1(action)); }
    // Returns an empty name when nothing has focus.
    QString focused() const
    {
        QWidget *w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }
    QString statusText() { return child<QLabel>(host.get(), QStringLiteral("stbStatusPanel0"))->text(); }

    // Every field a sample needs, typed as the user does (the street sequence comes from the
    // street look-ups, which write it into the row).
    void fillSample(const QString &collar)
    {
        type("dbeSetor", QStringLiteral("12"));
        type("dbeQuadra", QStringLiteral("0012A"));
        type("dbeProprietario", QStringLiteral("JOSE DA SILVA"));
        type("dbeCodLograd", QStringLiteral("345"));
        query()->field(QStringLiteral("seqlograd")).setValue(2);
        choose("dblTipoLograd", QStringLiteral("RUA"));
        type("dbeDescLograd", QStringLiteral("DAS FLORES"));
        type("dbeNumImovel", QStringLiteral("100"));
        type("dbeComplemento", QStringLiteral("FUNDOS"));
        type("dbeNomeCao", QStringLiteral("REX"));
        choose("dbcSexoCao", QStringLiteral("M"));
        // An empty collar argument leaves the combo unselected. The exam-order test relies on this
        // to trip the collar check first.
        if (!collar.isEmpty())
            choose("dbcTamanhoColeira", collar);
    }

    // The counts p, m and g are the team's collars per size. By default they are filed under
    // leader 55 in district 2000.
    void addTeam(int p, int m, int g, int who = kPageLeader, int district = 2000)
    {
        vetra::test::field_bulletin::addTeam(db(), who, district, {p, m, g});
    }
    // Returns nullopt when the team has no balance row at all. The refused-alteration case uses
    // this to show that no row was created.
    std::optional<Balance> team(int who = kPageLeader, int district = 2000)
    {
        return vetra::test::field_bulletin::teamBalance(db(), who, district);
    }
    // The journal: operation, ready P, M, G, leader, district, note.
    QList<QVariantList> journal() { return vetra::test::field_bulletin::collarJournal(db()); }
    // A stored sample with every field the checks want.
    void addFullSample(const BulletinKey &k, const QString &code, const QString &collar)
    {
        // The bare sample is added first, then filled with every field the save checks want. The
        // row is found by code and bulletin number.
        addSample(k, code, collar);
        execSql(db(),
                QStringLiteral("update zk740042 set num_setr = 12, numquart = '0012A', nompropri = 'MARIA', codlograd = 345, "
                               "seqlograd = 2, tipolograd = 'RUA', desclograd = 'DAS FLORES', numendprop = 10, "
                               "nomecao = 'TOTO', CaoSexo = 'F' where codamostra = :c and numboletim = :b"),
                {{QStringLiteral("c"), code}, {QStringLiteral("b"), k.numboletim}});
    }
    // Reads one column of one stored sample of the header's bulletin. Because it uses the header's
    // district, it follows the switch to district 0 after logInCentral.
    QVariant stored(const QString &code, const QString &column)
    {
        return scalar(db(), QStringLiteral("select ") + column
                                + QStringLiteral(" from zk740042 where numinca = 3 and numdistrito = :d and "
                                                 "numboletim = :b and codamostra = :c"),
                      {{QStringLiteral("d"), header.key.numdistrito},
                       {QStringLiteral("b"), header.key.numboletim},
                       {QStringLiteral("c"), code}});
    }
    // Returns the last recorded message text, or an empty string when none was recorded.
    QString lastMessage() const { return recorder->texts().isEmpty() ? QString() : recorder->texts().last(); }

    // Header returned to the page. Tests change it before calling openPage.
    BulletinHeader header;
    // Owns the whole widget tree. Reset between the cases of looping tests.
    std::unique_ptr<QWidget> host;
    // Owned by host through Qt parenting. Valid only while host lives; openPage sets it anew.
    SampleEntryPage *page = nullptr;
};

// ---------------------------------------------------------------------------------------------

TEST_P(SamplePage, NewSampleGetsTheNextCodeAndStartsOnTheBlock)
{
    // With 2A, 2B and 2C stored, the new code takes the next letter and gives 2D125. The deletion
    // test shows that a freed last letter is taken again.
    addBulletin(kPageBulletin, {}, kPageLeader);
    addFullSample(kPageBulletin, QStringLiteral("2A125"), QStringLiteral("NENHUM"));
    addFullSample(kPageBulletin, QStringLiteral("2B125"), QStringLiteral("NENHUM"));
    addFullSample(kPageBulletin, QStringLiteral("2C125"), QStringLiteral("NENHUM"));
    addTeam(1, 0, 0);
    openPage();
    EXPECT_EQ(child<QLabel>(page, QStringLiteral("DBText1"))->text(), QStringLiteral("Nº boletim: 125"));
    // Disabled because the log-in is at district level, not central.
    EXPECT_FALSE(child<QGroupBox>(page, QStringLiteral("gpbDigitacaoExclusivaCCZ"))->isEnabled());

    click("actNovoSeguencia");
    EXPECT_EQ(query()->state(), vetra::db::Query::State::Insert);
    EXPECT_EQ(edit("dbeCodAmostra")->text(), QStringLiteral("2D125"));
    // The code is derived, so its edit stays read-only while the new sample is being filled.
    EXPECT_TRUE(edit("dbeCodAmostra")->link().isReadOnly());
    EXPECT_EQ(focused(), QStringLiteral("dbeQuadra"));
    // The team has a collar: no warning and no collar chosen for the user.
    EXPECT_EQ(statusText(), QString());
    // When collars are available the combo stays unselected (-1). The user must choose, unlike the
    // no-collar case, where it is preset to NENHUM.
    EXPECT_EQ(combo("dbcTamanhoColeira")->currentIndex(), -1);
    EXPECT_TRUE(recorder->texts().isEmpty());

    // Enter moves on to the next field.
    QTest::keyClick(edit("dbeQuadra"), Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("dbeProprietario"));
}

TEST_P(SamplePage, EachCaptionNamesItsField)
{
    openPage();
    // Each pair is a caption text and the object name of the field that caption must name.
    vetra::test::field_bulletin::expectCaptionsName(
        page, {{"Cód. amostra:", "dbeCodAmostra"}, {"Setor/Quadra:", "dbeSetor"}, {"Propriet.:", "dbeProprietario"},
               {"Cód. lograd.:", "dbeCodLograd"}, {"Nº Imovel:", "dbeNumImovel"}, {"Complemento:", "dbeComplemento"},
               {"Nome cão:", "dbeNomeCao"}, {"Sexo:", "dbcSexoCao"}, {"Coleira:", "dbcTamanhoColeira"},
               {"Distrito:", "dblDistritoCCZ"}, {"Categoria:", "dbcCategoriaCCZ"}});
}

TEST_P(SamplePage, SixteenthSampleIsRefused)
{
    addBulletin(kPageBulletin, {}, kPageLeader);
    // Letters A to O make 15 samples. Novo then only warns: the query does not enter Insert and
    // the record count stays at 15.
    for (char letter = 'A'; letter <= 'O'; ++letter)
        addFullSample(kPageBulletin, QStringLiteral("2%1125").arg(QLatin1Char(letter)), QStringLiteral("NENHUM"));
    addTeam(1, 1, 1);
    openPage();
    click("actNovoSeguencia");
    EXPECT_EQ(recorder->texts(Kind::Warning), QStringList{QStringLiteral("Seguencia conpleta.\rNão pode ser inserido mais amostras.")});
    EXPECT_FALSE(query()->isEditing());
    EXPECT_EQ(query()->recordCount(), 15);
}

TEST_P(SamplePage, NovoWarnsWhenTheTeamHasNoCollars)
{
    struct Case
    {
        const char *name;
        QVariant leaderCode;
        bool balanceRow;
        QString warning;
    };
    // A zero balance row and a missing row give the same warning, which uses the header's
    // leaderName. With no leader, a general warning is shown.
    const Case cases[] = {
        {"leader without collars", kPageLeader, true,
         QStringLiteral("Não hà coleiras disponível, certifique com o encarreg. CHEFE DA EQUIPE ou preecha \"nenhum\" no "
                        "campo coleira.")},
        {"leader without a balance row", kPageLeader, false,
         QStringLiteral("Não hà coleiras disponível, certifique com o encarreg. CHEFE DA EQUIPE ou preecha \"nenhum\" no "
                        "campo coleira.")},
        {"no leader", QVariant(), true,
         QStringLiteral("ATENÇÃO: Não encontramos coleiras disponível, certifique caso o boletin tenha encoleiramento ou "
                        "preecha \"nenhum\" no campo coleira.")},
    };
    addBulletin(kPageBulletin, {}, kPageLeader);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The balance table is emptied on each pass, so the row from an earlier case can't reach
        // this one.
        execSql(db(), QStringLiteral("delete from coleira_saldo"));
        if (c.balanceRow)
            addTeam(0, 0, 0);
        // QVariant() stands for a bulletin with no leader.
        header.leader = c.leaderCode;
        openPage();
        click("actNovoSeguencia");
        EXPECT_EQ(statusText(), c.warning);
        EXPECT_EQ(combo("dbcTamanhoColeira")->toolTip(), c.warning);
        // Only a warning: the sample starts, with no collar.
        EXPECT_EQ(query()->state(), vetra::db::Query::State::Insert);
        // The page presets NENHUM so a sample can still be saved without a collar.
        EXPECT_EQ(combo("dbcTamanhoColeira")->currentText(), QStringLiteral("NENHUM"));
        // Drops the page so the next case opens a fresh one.
        host.reset();
    }
}

// ---------------------------------------------------------------------------------------------
// The checks of Gravar, in their order: (what the record lacks, user level) -> message, field.

TEST_P(SamplePage, SampleChecksRefuseInOrderAndFocusTheField)
{
    // central picks the log-in level, category sets the header's category, and spoil breaks part
    // of an otherwise full sample. message and field are the single expected message and the field
    // that must then have focus.
    struct Case
    {
        const char *name;
        bool central;
        QString category;
        std::function<void(SamplePage &)> spoil;
        QString message;
        QString field;
    };
    // Nulls the query field directly. This covers the read-only code and the street sequence,
    // which have no plain edit to clear.
    auto blank = [](const char *column) {
        return [column](SamplePage &t) { t.query()->field(QString::fromLatin1(column)).setNull(); };
    };
    const QString am = QStringLiteral("AM - Amostral");
    // Each case spoils one field, so its message comes from that check alone. The central case
    // clears sector, block and owner together and expects the owner message, showing sector and
    // block are not checked at central level. The CE and DE cases keep the P collar that
    // fillSample chose.
    const Case cases[] = {
        {"no code", false, am, blank("codamostra"), QStringLiteral("Falta informar o número do boletim."), QStringLiteral("dbeCodAmostra")},
        {"no sector", false, am, [](SamplePage &t) { t.edit("dbeSetor")->clear(); },
         QStringLiteral("Falta informar o número do setor."), QStringLiteral("dbeSetor")},
        {"no block", false, am, [](SamplePage &t) { t.edit("dbeQuadra")->clear(); },
         QStringLiteral("Falta informar o número da quadra."), QStringLiteral("dbeQuadra")},
        {"central: sector and block not needed", true, am,
         [](SamplePage &t) {
             t.edit("dbeSetor")->clear();
             t.edit("dbeQuadra")->clear();
             t.edit("dbeProprietario")->clear();
         },
         QStringLiteral("Falta informar o nome do proprietário."), QStringLiteral("dbeProprietario")},
        {"no owner", false, am, [](SamplePage &t) { t.edit("dbeProprietario")->clear(); },
         QStringLiteral("Falta informar o nome do proprietário."), QStringLiteral("dbeProprietario")},
        {"no street code", false, am, [](SamplePage &t) { t.edit("dbeCodLograd")->clear(); },
         QStringLiteral("Falta informar o código do logradouro."), QStringLiteral("dbeCodLograd")},
        {"no street sequence", false, am, blank("seqlograd"), QStringLiteral("Falta informar a seqüência do logradouro."),
         QStringLiteral("dbeSeqLograd")},
        {"no street type", false, am, [](SamplePage &t) { t.combo("dblTipoLograd")->setCurrentIndex(-1); },
         QStringLiteral("Falta selecionar o tipo do logradouro."), QStringLiteral("dblTipoLograd")},
        {"no street name", false, am, [](SamplePage &t) { t.edit("dbeDescLograd")->clear(); },
         QStringLiteral("Falta informar o logradouro."), QStringLiteral("dbeDescLograd")},
        {"no house number", false, am, [](SamplePage &t) { t.edit("dbeNumImovel")->clear(); },
         QStringLiteral("Falta informar o número do imóvel."), QStringLiteral("dbeNumImovel")},
        {"no dog's name", false, am, [](SamplePage &t) { t.edit("dbeNomeCao")->clear(); },
         QStringLiteral("Falta informar o nome do animal."), QStringLiteral("dbeNomeCao")},
        {"no sex", false, am, [](SamplePage &t) { t.combo("dbcSexoCao")->setCurrentIndex(-1); },
         QStringLiteral("Falta informar o sexo do animal."), QStringLiteral("dbcSexoCao")},
        {"no collar", false, am, [](SamplePage &t) { t.combo("dbcTamanhoColeira")->setCurrentIndex(-1); },
         QStringLiteral("Selecione o campo coleira."), QStringLiteral("dbcTamanhoColeira")},
        {"central: no district of origin", true, am, [](SamplePage &t) { t.combo("dblDistritoCCZ")->setCurrentIndex(-1); },
         QStringLiteral("Falta informar o distrito."), QStringLiteral("dblDistritoCCZ")},
        {"central: no CCZ category", true, am, [](SamplePage &t) { t.combo("dbcCategoriaCCZ")->setCurrentIndex(-1); },
         QStringLiteral("Falta informar a categoria."), QStringLiteral("dbcCategoriaCCZ")},
        {"collar exchange without a collar", false, QStringLiteral("TC - Troca de coleira"),
         [](SamplePage &t) { t.choose("dbcTamanhoColeira", QStringLiteral("NENHUM")); },
         QStringLiteral("Para a categoria TR é necessário informar o tamanho da coleira utilizada\rA operação não pode ser "
                        "concluída."),
         QStringLiteral("dbcTamanhoColeira")},
        {"census with a collar", false, QStringLiteral("CE - Censitário"), [](SamplePage &) {},
         QStringLiteral("Para as categorias CE e DE não é permitido coleiras.\rA operação não pode ser concluída."),
         QStringLiteral("dbcTamanhoColeira")},
        {"complaint with a collar", false, QStringLiteral("DE - Denúncia"), [](SamplePage &) {},
         QStringLiteral("Para as categorias CE e DE não é permitido coleiras.\rA operação não pode ser concluída."),
         QStringLiteral("dbcTamanhoColeira")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.central)
            logInCentral();
        else
            logInDistrict();
        // Central cases use district 0, matching the header change made by logInCentral.
        header.key = c.central ? BulletinKey{3, 0, 125} : kPageBulletin;
        header.category = c.category;
        execSql(db(), QStringLiteral("delete from zk740041"));
        addBulletin(header.key, {}, kPageLeader);
        execSql(db(), QStringLiteral("delete from coleira_saldo"));
        // Five collars of each size under the case's district. A P collar is available, and the
        // check after refusal can show that nothing moved.
        addTeam(5, 5, 5, kPageLeader, header.key.numdistrito);
        openPage();
        click("actNovoSeguencia");
        fillSample(QStringLiteral("P"));
        if (c.central) {
            // A central sample also needs a district of origin and a CCZ category. Filling both
            // lets the later CCZ checks fail only on the field a case blanks.
            choose("dblDistritoCCZ", 3000);
            choose("dbcCategoriaCCZ", QStringLiteral("RC - Resgate CCZ"));
        }
        c.spoil(*this);
        // Cleared so that only the save's own messages are compared.
        recorder->clear();
        ASSERT_TRUE(vetra::test::actionEnabled(page, QStringLiteral("actGravarSeguencia")));
        // Clicks the push button BitBtn5 instead of the action, after checking that the save
        // action is enabled. The same expected result shows that this button saves.
        QTest::mouseClick(child<QPushButton>(page, QStringLiteral("BitBtn5")), Qt::LeftButton);
        EXPECT_EQ(recorder->texts(), QStringList{c.message});
        EXPECT_EQ(focused(), c.field);
        EXPECT_TRUE(vetra::test::readyForRetype(child<QWidget>(page, c.field)));
        EXPECT_TRUE(query()->isEditing());
        // A refused save leaves no sample rows, and the balance stays at 5, 5, 5.
        EXPECT_EQ(count(QStringLiteral("select count(*) from zk740042")), 0);
        EXPECT_EQ(team(kPageLeader, header.key.numdistrito), (Balance{5, 5, 5}));
        host.reset();
    }
}

TEST_P(SamplePage, LetterInANumberGetsTheConversionMessage)
{
    addBulletin(kPageBulletin, {}, kPageLeader);
    addTeam(1, 1, 1);
    openPage();
    click("actNovoSeguencia");
    fillSample(QStringLiteral("P"));
    // The letter O sits where a zero belongs. The save stops with the integer-conversion error,
    // keeps the insert open and writes nothing.
    type("dbeNumImovel", QStringLiteral("1O0"));
    click("actGravarSeguencia");
    EXPECT_EQ(recorder->texts(Kind::Error), QStringList{QStringLiteral("'1O0' não é um valor inteiro válido")});
    EXPECT_EQ(query()->state(), vetra::db::Query::State::Insert);
    EXPECT_TRUE(sampleCodes(kPageBulletin).isEmpty());
    EXPECT_TRUE(journal().isEmpty());
    EXPECT_EQ(team(), (Balance{1, 1, 1}));
}

TEST_P(SamplePage, ExamChecksComeAfterTheSampleChecks)
{
    addBulletin(kPageBulletin, {}, kPageLeader);
    addTeam(1, 1, 1);
    openPage();
    FakeExamPart exam;
    exam.passes = false;
    attach(exam);
    click("actNovoSeguencia");
    // No collar is chosen, so the sample's own collar check is the first refusal.
    fillSample(QString());
    click("actGravarSeguencia");
    // The sample's own check first; the exam is not asked.
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Selecione o campo coleira.")});
    // The exam part's check is never reached while a sample check fails.
    EXPECT_FALSE(exam.calls.contains(QStringLiteral("check")));

    recorder->clear();
    choose("dbcTamanhoColeira", QStringLiteral("NENHUM"));
    click("actGravarSeguencia");
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Falta informar o método.")});
    // A failing exam check stops the save before the exam part is asked to write.
    EXPECT_FALSE(exam.calls.contains(QStringLiteral("write 2A125")));
    EXPECT_TRUE(query()->isEditing());
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740042")), 0);
}

// ---------------------------------------------------------------------------------------------
// Collars.

TEST_P(SamplePage, NewSampleWithCollarTakesItFromTheLeadersTeam)
{
    addBulletin(kPageBulletin, {}, kPageLeader);
    // A second team, leader 56 in the same district, shows that only the bulletin leader's team is
    // charged.
    addTeam(2, 2, 2);
    addTeam(2, 2, 2, 56);
    openPage();
    FakeExamPart exam;
    attach(exam);
    click("actNovoSeguencia");
    fillSample(QStringLiteral("M"));
    // Answers the "continue with another sample?" question that a new sample's save asks.
    recorder->answer(QMessageBox::No);
    click("actGravarSeguencia");

    // An M collar moves the balance from 2, 2, 2 to 2, 1, 2.
    EXPECT_EQ(team(), (Balance{2, 1, 2}));
    EXPECT_EQ(team(56), (Balance{2, 2, 2}));
    const QList<QVariantList> rows = journal();
    ASSERT_EQ(rows.size(), 1);
    // The journal row counts what was used (P 0, M 1, G 0) with leader and district. Its note
    // names the bulletin, the numinca and the size.
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("UsoBoletim-125"));
    EXPECT_EQ(rows[0][1].toInt(), 0);
    EXPECT_EQ(rows[0][2].toInt(), 1);
    EXPECT_EQ(rows[0][3].toInt(), 0);
    EXPECT_EQ(rows[0][4].toInt(), kPageLeader);
    EXPECT_EQ(rows[0][5].toInt(), 2000);
    EXPECT_EQ(rows[0][6].toString(), QStringLiteral("Inserção do boletim 125, inquérito 3, uso de coleira M"));

    // The sample row, stamped by the server and keyed to the bulletin, and its exam.
    EXPECT_EQ(stored(QStringLiteral("2A125"), QStringLiteral("tamanhoColeira")).toString(), QStringLiteral("M"));
    EXPECT_EQ(stored(QStringLiteral("2A125"), QStringLiteral("cdauxdig")).toInt(), kPageTypist);
    EXPECT_FALSE(stored(QStringLiteral("2A125"), QStringLiteral("dtdigsequencia")).isNull());
    EXPECT_EQ(stored(QStringLiteral("2A125"), QStringLiteral("nomecao")).toString(), QStringLiteral("REX"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from exame where Codamostra = '2A125' and Numboletim = 125")), 1);
    // startNew receives the header's collection date, here in ISO form.
    EXPECT_TRUE(exam.calls.contains(QStringLiteral("startNew 2026-12-01")));
    // The tail of the calls from check onward must be exactly check, write and committed.
    EXPECT_EQ(exam.calls.mid(exam.calls.indexOf(QStringLiteral("check"))),
              (QStringList{QStringLiteral("check"), QStringLiteral("write 2A125"), QStringLiteral("committed")}));
}

TEST_P(SamplePage, NewSampleWithoutCollarMovesNothing)
{
    addBulletin(kPageBulletin, {}, kPageLeader);
    addTeam(1, 1, 1);
    openPage();
    click("actNovoSeguencia");
    // NENHUM saves the sample but moves no collar and writes no journal row.
    fillSample(QStringLiteral("NENHUM"));
    recorder->answer(QMessageBox::No);
    click("actGravarSeguencia");
    EXPECT_EQ(sampleCodes(kPageBulletin), QStringList{QStringLiteral("2A125")});
    EXPECT_EQ(team(), (Balance{1, 1, 1}));
    EXPECT_TRUE(journal().isEmpty());
    // No exam part: none written.
    EXPECT_EQ(count(QStringLiteral("select count(*) from exame")), 0);
}

TEST_P(SamplePage, CollarWithoutTeamLeaderIsRefusedBeforeAnyWrite)
{
    // Both the bulletin and the header lack a leader, yet a G collar is asked for. The refusal
    // comes before any write: focus goes to the collar, and the typed fields stay.
    addBulletin(kPageBulletin);
    addTeam(3, 3, 3);
    header.leader = QVariant();
    openPage();
    click("actNovoSeguencia");
    fillSample(QStringLiteral("G"));
    click("actGravarSeguencia");
    EXPECT_EQ(recorder->texts().last(), SampleSave::noLeaderMessage());
    EXPECT_EQ(focused(), QStringLiteral("dbcTamanhoColeira"));
    EXPECT_EQ(query()->state(), vetra::db::Query::State::Insert);
    EXPECT_EQ(edit("dbeNomeCao")->text(), QStringLiteral("REX"));
    EXPECT_TRUE(sampleCodes(kPageBulletin).isEmpty());
    EXPECT_TRUE(journal().isEmpty());
    EXPECT_EQ(team(), (Balance{3, 3, 3}));
}

TEST_P(SamplePage, NewSampleBeyondTheTeamsCollarsIsRefused)
{
    addBulletin(kPageBulletin, {}, kPageLeader);
    // The team has no medium collars, so an M sample is refused with a message naming team 55.
    // Nothing is written.
    addTeam(1, 0, 1);
    openPage();
    click("actNovoSeguencia");
    fillSample(QStringLiteral("M"));
    click("actGravarSeguencia");
    EXPECT_EQ(recorder->texts().last(),
              QStringLiteral("Não há coleiras médias suficientes no saldo da equipe 55.\rA operação não pode ser concluída."));
    EXPECT_EQ(query()->state(), vetra::db::Query::State::Insert);
    EXPECT_TRUE(sampleCodes(kPageBulletin).isEmpty());
    EXPECT_TRUE(journal().isEmpty());
    EXPECT_EQ(team(), (Balance{1, 0, 1}));
}

TEST_P(SamplePage, AlteredCollarMovesTheDifference)
{
    struct Case
    {
        const char *name;
        QString before;
        QString after;
        bool balanceRow;
        // The starting balance is always 2, 2, 2 when the case has a balance row.
        Balance balance;               // after the save, from 2, 2, 2
        QVariantList journalRow;       // operation, P, M, G, note; empty: none
        QString message;
    };
    const QString done = QStringLiteral("Operação realizada com sucesso!");
    // Worked numbers. P to G returns a P and takes a G: 2, 2, 2 becomes 3, 2, 1, and the journal
    // shows G 1. P to none only returns: 3, 2, 2 with a journal row of 0, 0, 0. An unchanged G
    // writes no journal row. Without a team row the save is refused with teamMissingMessage.
    const Case cases[] = {
        {"P to G", QStringLiteral("P"), QStringLiteral("G"), true, {3, 2, 1},
         {QStringLiteral("AlteraBoletim-125"), 0, 0, 1, QStringLiteral("Alteração de registro, mudou coleira para G")}, done},
        {"none to M", QStringLiteral("NENHUM"), QStringLiteral("M"), true, {2, 1, 2},
         {QStringLiteral("AlteraBoletim-125"), 0, 1, 0, QStringLiteral("Alteração de registro, mudou coleira para M")}, done},
        {"P to none", QStringLiteral("P"), QStringLiteral("NENHUM"), true, {3, 2, 2},
         {QStringLiteral("AlteraBoletim-125"), 0, 0, 0, QStringLiteral("Alteração de registro, mudou coleira para NENHUM")},
         done},
        {"G unchanged", QStringLiteral("G"), QStringLiteral("G"), true, {2, 2, 2}, {}, done},
        {"P to none, team not registered", QStringLiteral("P"), QStringLiteral("NENHUM"), false, {}, {},
         SampleSave::teamMissingMessage()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All four tables are emptied on each pass, so rows from the previous case can't leak into
        // this one.
        execSql(db(), QStringLiteral("delete from zk740042"));
        execSql(db(), QStringLiteral("delete from zk740041"));
        execSql(db(), QStringLiteral("delete from coleira_saldo"));
        execSql(db(), QStringLiteral("delete from Coleira_transacoes"));
        addBulletin(kPageBulletin, {}, kPageLeader);
        addFullSample(kPageBulletin, QStringLiteral("2A125"), c.before);
        if (c.balanceRow)
            addTeam(2, 2, 2);
        openPage();
        recorder->clear();
        click("actAlterarSeguencia");
        ASSERT_EQ(query()->state(), vetra::db::Query::State::Edit);
        // Alterar puts focus on the sector, while Novo starts on the block.
        EXPECT_EQ(focused(), QStringLiteral("dbeSetor"));
        choose("dbcTamanhoColeira", c.after);
        type("dbeNomeCao", QStringLiteral("TOTO II"));
        click("actGravarSeguencia");
        EXPECT_EQ(lastMessage(), c.message);
        const QList<QVariantList> rows = journal();
        if (c.journalRow.isEmpty()) {
            EXPECT_TRUE(rows.isEmpty());
        } else {
            ASSERT_EQ(rows.size(), 1);
            // Only the operation, the three counts and the note (index 6) are compared. The leader
            // and district columns are not checked here.
            EXPECT_EQ(rows[0][0], c.journalRow[0]);
            EXPECT_EQ(rows[0][1].toInt(), c.journalRow[1].toInt());
            EXPECT_EQ(rows[0][2].toInt(), c.journalRow[2].toInt());
            EXPECT_EQ(rows[0][3].toInt(), c.journalRow[3].toInt());
            EXPECT_EQ(rows[0][6], c.journalRow[4]);
        }
        if (c.balanceRow) {
            EXPECT_EQ(team(), c.balance);
            EXPECT_EQ(stored(QStringLiteral("2A125"), QStringLiteral("tamanhoColeira")).toString(), c.after);
            EXPECT_EQ(stored(QStringLiteral("2A125"), QStringLiteral("nomecao")).toString(), QStringLiteral("TOTO II"));
            EXPECT_FALSE(query()->isEditing());
        } else {
            // Refused: nothing written, no balance row made, the sample still as typed.
            EXPECT_FALSE(team().has_value());
            EXPECT_EQ(stored(QStringLiteral("2A125"), QStringLiteral("tamanhoColeira")).toString(), c.before);
            EXPECT_EQ(stored(QStringLiteral("2A125"), QStringLiteral("nomecao")).toString(), QStringLiteral("TOTO"));
            // After the refusal the query stays in Edit with the typed name, so the user can
            // retry.
            EXPECT_EQ(query()->state(), vetra::db::Query::State::Edit);
            EXPECT_EQ(edit("dbeNomeCao")->text(), QStringLiteral("TOTO II"));
        }
        host.reset();
    }
}

TEST_P(SamplePage, AlterationNeedsTheBulletinReleased)
{
    // With 40 passed to addBulletin, the bulletin is refused both for alteration and for deletion,
    // with the same message. The sample stays.
    addBulletin(kPageBulletin, 40, kPageLeader);
    addFullSample(kPageBulletin, QStringLiteral("2A125"), QStringLiteral("NENHUM"));
    openPage();
    click("actAlterarSeguencia");
    EXPECT_EQ(recorder->texts(),
              QStringList{QStringLiteral("Boletim não autorizado para alteração!\rEntre em contato com laboratório.")});
    EXPECT_FALSE(query()->isEditing());
    click("actDeletarSeguencia");
    EXPECT_EQ(lastMessage(), QStringLiteral("Boletim não autorizado para alteração!\rEntre em contato com laboratório."));
    EXPECT_EQ(sampleCodes(kPageBulletin), QStringList{QStringLiteral("2A125")});
}

TEST_P(SamplePage, CancelDropsTheAlteration)
{
    addBulletin(kPageBulletin, {}, kPageLeader);
    addFullSample(kPageBulletin, QStringLiteral("2A125"), QStringLiteral("NENHUM"));
    addFullSample(kPageBulletin, QStringLiteral("2B125"), QStringLiteral("NENHUM"));
    openPage();
    FakeExamPart exam;
    attach(exam);
    // Moving to 2B125 first shows that cancel returns to the current record, not to the first one.
    click("actProximoSeguencia");
    click("actAlterarSeguencia");
    type("dbeNomeCao", QStringLiteral("OUTRO"));
    // Cleared so that only the calls made by cancel are seen.
    exam.calls.clear();
    click("actCancelarSeguencia");
    EXPECT_FALSE(query()->isEditing());
    EXPECT_EQ(edit("dbeCodAmostra")->text(), QStringLiteral("2B125"));
    EXPECT_EQ(edit("dbeNomeCao")->text(), QStringLiteral("TOTO"));
    ASSERT_FALSE(exam.calls.isEmpty());
    // Cancel first tells the exam part to cancel, and ends by loading the current sample into it.
    EXPECT_EQ(exam.calls.first(), QStringLiteral("cancel"));
    EXPECT_EQ(exam.calls.last(), QStringLiteral("load 2B125"));
}

// ---------------------------------------------------------------------------------------------
// A save that fails in its last step leaves nothing behind.

// A save the database refused puts the sample back as typed: the dog's name keeps its caret, and
// the letter typed next lands there and is stored once the database takes the save.
TEST_P(SamplePage, ASaveTheDatabaseRefusedKeepsTheCaretInTheDogsName)
{
    addBulletin(kPageBulletin, {}, kPageLeader);
    addTeam(2, 2, 2);
    addFullSample(kPageBulletin, QStringLiteral("2A125"), QStringLiteral("NENHUM"));
    openPage();
    click("actAlterarSeguencia");
    type("dbeNomeCao", QStringLiteral("REX"));
    vetra::ui::DbEdit *nome = edit("dbeNomeCao");
    // The caret is placed after the first letter, so the typed O below must land between R and EX.
    nome->setCursorPosition(1);
    // Updates of zk740042 are refused for this one save and allowed again right after, so the
    // retry can go through.
    vetra::test::refuseWrites(db(), QStringLiteral("zk740042"), QStringLiteral("UPDATE"));
    recorder->clear();
    click("actGravarSeguencia");
    vetra::test::allowWrites(db(), QStringLiteral("zk740042"), QStringLiteral("UPDATE"));
    // Exactly one message is expected. On failure, all recorded messages are printed.
    EXPECT_EQ(recorder->texts().size(), 1) << recorder->texts().join(u'|').toStdString();
    EXPECT_EQ(query()->state(), vetra::db::Query::State::Edit);
    ASSERT_TRUE(nome->hasFocus());
    EXPECT_EQ(nome->text(), QStringLiteral("REX"));
    EXPECT_EQ(nome->cursorPosition(), 1);
    // Typed at caret 1, "O" turns "REX" into "ROEX". The stored value then shows that the caret
    // survived the refused save.
    vetra::test::type(QStringLiteral("O"));
    recorder->clear();
    click("actGravarSeguencia");
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Operação realizada com sucesso!")});
    EXPECT_EQ(stored(QStringLiteral("2A125"), QStringLiteral("nomecao")).toString(), QStringLiteral("ROEX"));
}

TEST_P(SamplePage, FailedExamWriteRollsBackSampleAndCollar)
{
    // Runs once for a new sample and once for an altered one.
    for (const bool alteration : {false, true}) {
        SCOPED_TRACE(alteration ? "altered sample" : "new sample");
        // Coleira_transacoes and exame are not emptied here. The end of each pass clears them
        // instead.
        execSql(db(), QStringLiteral("delete from zk740042"));
        execSql(db(), QStringLiteral("delete from zk740041"));
        execSql(db(), QStringLiteral("delete from coleira_saldo"));
        addBulletin(kPageBulletin, {}, kPageLeader);
        addTeam(2, 2, 2);
        if (alteration)
            addFullSample(kPageBulletin, QStringLiteral("2A125"), QStringLiteral("NENHUM"));
        openPage();
        FakeExamPart exam;
        exam.failWrite = true;
        attach(exam);
        recorder->clear();
        if (alteration) {
            click("actAlterarSeguencia");
            choose("dbcTamanhoColeira", QStringLiteral("G"));
            // The alteration moves the collar from NENHUM to G and the name from TOTO to REX.
            type("dbeNomeCao", QStringLiteral("REX"));
        } else {
            click("actNovoSeguencia");
            fillSample(QStringLiteral("G"));
        }
        // Cleared so the save's own calls are compared exactly.
        exam.calls.clear();
        click("actGravarSeguencia");

        EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Erro ao gravar!")});
        // No committed call follows a write that threw.
        EXPECT_EQ(exam.calls, (QStringList{QStringLiteral("check"), QStringLiteral("write 2A125")}));
        // Balance, journal and exame are all untouched, even though the fake had inserted its exam
        // row before throwing.
        EXPECT_EQ(team(), (Balance{2, 2, 2}));
        EXPECT_TRUE(journal().isEmpty());
        EXPECT_EQ(count(QStringLiteral("select count(*) from exame")), 0);
        if (alteration) {
            EXPECT_EQ(stored(QStringLiteral("2A125"), QStringLiteral("tamanhoColeira")).toString(), QStringLiteral("NENHUM"));
            EXPECT_EQ(stored(QStringLiteral("2A125"), QStringLiteral("nomecao")).toString(), QStringLiteral("TOTO"));
        } else {
            EXPECT_TRUE(sampleCodes(kPageBulletin).isEmpty());
        }
        // The sample stays as typed, still being saved.
        EXPECT_EQ(query()->state(), alteration ? vetra::db::Query::State::Edit : vetra::db::Query::State::Insert);
        EXPECT_EQ(edit("dbeCodAmostra")->text(), QStringLiteral("2A125"));
        EXPECT_EQ(edit("dbeNomeCao")->text(), QStringLiteral("REX"));
        EXPECT_EQ(combo("dbcTamanhoColeira")->currentText(), QStringLiteral("G"));

        // Saving again once the exam goes through writes it all once.
        exam.failWrite = false;
        // Cleared before the retry, so the count afterwards reflects the retry alone.
        execSql(db(), QStringLiteral("delete from exame"));
        if (!alteration)
            recorder->answer(QMessageBox::No);
        click("actGravarSeguencia");
        // The retry takes one G: 2, 2, 2 becomes 2, 2, 1, with one journal row and one exam row.
        EXPECT_EQ(team(), (Balance{2, 2, 1}));
        EXPECT_EQ(journal().size(), 1);
        EXPECT_EQ(count(QStringLiteral("select count(*) from exame")), 1);
        EXPECT_EQ(stored(QStringLiteral("2A125"), QStringLiteral("nomecao")).toString(), QStringLiteral("REX"));
        execSql(db(), QStringLiteral("delete from Coleira_transacoes"));
        execSql(db(), QStringLiteral("delete from exame"));
        host.reset();
    }
}

// ---------------------------------------------------------------------------------------------
// After a new sample: the next sample, or the next bulletin.

TEST_P(SamplePage, YesContinuesWithTheSameAddress)
{
    addBulletin(kPageBulletin, {}, kPageLeader);
    addTeam(5, 5, 5);
    openPage();
    // Counts requests to move on to the next bulletin. A Yes answer must raise none.
    QSignalSpy next(page, &SampleEntryPage::nextBulletinRequested);
    click("actNovoSeguencia");
    fillSample(QStringLiteral("P"));
    recorder->answer(QMessageBox::Yes);
    click("actGravarSeguencia");
    EXPECT_EQ(recorder->texts(Kind::Question),
              QStringList{QStringLiteral("Operação realizada com sucesso.\rDeseja continuar cadastrando mais amostra?")});
    EXPECT_EQ(next.count(), 0);
    ASSERT_EQ(query()->state(), vetra::db::Query::State::Insert);
    // The next code is 2B125, and the address from sector to house number is carried over.
    EXPECT_EQ(edit("dbeCodAmostra")->text(), QStringLiteral("2B125"));
    EXPECT_EQ(edit("dbeSetor")->text(), QStringLiteral("12"));
    EXPECT_EQ(edit("dbeQuadra")->text(), QStringLiteral("0012A"));
    EXPECT_EQ(edit("dbeProprietario")->text(), QStringLiteral("JOSE DA SILVA"));
    EXPECT_EQ(edit("dbeCodLograd")->text(), QStringLiteral("345"));
    EXPECT_EQ(query()->field(QStringLiteral("seqlograd")).asInt(), 2);
    EXPECT_EQ(combo("dblTipoLograd")->itemValue(combo("dblTipoLograd")->currentIndex()).toString(), QStringLiteral("RUA"));
    EXPECT_EQ(edit("dbeDescLograd")->text(), QStringLiteral("DAS FLORES"));
    EXPECT_EQ(edit("dbeNumImovel")->text(), QStringLiteral("100"));
    // Not the complement, nor the dog.
    EXPECT_EQ(edit("dbeComplemento")->text(), QString());
    EXPECT_EQ(edit("dbeNomeCao")->text(), QString());
    EXPECT_EQ(combo("dbcSexoCao")->currentIndex(), -1);
    EXPECT_EQ(focused(), QStringLiteral("dbeNomeCao"));
}

TEST_P(SamplePage, NoOrTheFifteenthSampleAsksForTheNextBulletin)
{
    struct Case
    {
        const char *name;
        int samplesBefore;
        std::optional<QMessageBox::StandardButton> answer;
        QString message;
        bool selectCategory;
    };
    // No after the first sample requests the next bulletin with true. The fifteenth sample (14
    // before) asks no question, shows the last-sample message and requests the next bulletin with
    // false.
    const Case cases[] = {
        {"No after the first", 0, QMessageBox::No,
         QStringLiteral("Operação realizada com sucesso.\rDeseja continuar cadastrando mais amostra?"), true},
        {"the fifteenth", 14, std::nullopt,
         QStringLiteral("Operação realizada com sucesso!\rUltima amostra do boletim cadastrada."), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execSql(db(), QStringLiteral("delete from zk740042"));
        execSql(db(), QStringLiteral("delete from zk740041"));
        addBulletin(kPageBulletin, {}, kPageLeader);
        for (int i = 0; i < c.samplesBefore; ++i)
            addFullSample(kPageBulletin, QStringLiteral("2%1125").arg(QChar(u'A' + i)), QStringLiteral("NENHUM"));
        openPage();
        QSignalSpy next(page, &SampleEntryPage::nextBulletinRequested);
        recorder->clear();
        click("actNovoSeguencia");
        fillSample(QStringLiteral("NENHUM"));
        // nullopt means no answer is queued, because the fifteenth sample asks no question.
        if (c.answer)
            recorder->answer(*c.answer);
        click("actGravarSeguencia");
        EXPECT_EQ(recorder->texts(), QStringList{c.message});
        ASSERT_EQ(next.count(), 1);
        // The first argument of the only emission.
        EXPECT_EQ(next.at(0).at(0).toBool(), c.selectCategory);
        EXPECT_FALSE(query()->isEditing());
        EXPECT_EQ(sampleCodes(kPageBulletin).size(), c.samplesBefore + 1);
        host.reset();
    }
}

// ---------------------------------------------------------------------------------------------
// Deleting.

TEST_P(SamplePage, OnlyTheLastSampleIsDeleted)
{
    addBulletin(kPageBulletin, {}, kPageLeader);
    addFullSample(kPageBulletin, QStringLiteral("2A125"), QStringLiteral("NENHUM"));
    addFullSample(kPageBulletin, QStringLiteral("2B125"), QStringLiteral("P"));
    addFullSample(kPageBulletin, QStringLiteral("2C125"), QStringLiteral("NENHUM"));
    addTeam(1, 1, 1);
    openPage();
    // Moves to 2B125, a middle sample, which must not be deletable.
    click("actProximoSeguencia");
    ASSERT_EQ(edit("dbeCodAmostra")->text(), QStringLiteral("2B125"));
    click("actDeletarSeguencia");
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Só poderá ser excluído a ultima amostra do boletim!")});
    EXPECT_EQ(sampleCodes(kPageBulletin).size(), 3);

    // The last one, without a collar: no journal row.
    recorder->clear();
    click("actUltimoSeguencia");
    recorder->answer(QMessageBox::Yes);
    // The confirmation names 2C125. A Yes deletes it, and with no collar no journal row is
    // written.
    click("actDeletarSeguencia");
    EXPECT_EQ(recorder->texts(),
              (QStringList{QStringLiteral("A amostra 2C125 será excluído definitivamente!\rDeseja continuar?"),
                           QStringLiteral("Operação realizada com sucesso!")}));
    EXPECT_EQ(sampleCodes(kPageBulletin), (QStringList{QStringLiteral("2A125"), QStringLiteral("2B125")}));
    EXPECT_TRUE(journal().isEmpty());
    EXPECT_EQ(team(), (Balance{1, 1, 1}));

    // Now "B" is the last; its small collar goes back to the team.
    recorder->clear();
    click("actUltimoSeguencia");
    recorder->answer(QMessageBox::Yes);
    click("actDeletarSeguencia");
    EXPECT_EQ(sampleCodes(kPageBulletin), QStringList{QStringLiteral("2A125")});
    // Sample B had a P collar, so 1, 1, 1 becomes 2, 1, 1. The journal records DeletaAmostra-125
    // with P 1, and tablog gets a row for 2B125.
    EXPECT_EQ(team(), (Balance{2, 1, 1}));
    const QList<QVariantList> rows = journal();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("DeletaAmostra-125"));
    EXPECT_EQ(rows[0][1].toInt(), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from tablog where codamostra = '2B125'")), 1);

    // The next new sample takes the freed letter again.
    click("actNovoSeguencia");
    // After B's deletion, the new code takes the freed letter B again.
    EXPECT_EQ(edit("dbeCodAmostra")->text(), QStringLiteral("2B125"));
}

TEST_P(SamplePage, DeletionAnsweredCancelKeepsTheSample)
{
    addBulletin(kPageBulletin, {}, kPageLeader);
    addFullSample(kPageBulletin, QStringLiteral("2A125"), QStringLiteral("M"));
    addTeam(0, 0, 0);
    openPage();
    // Cancel at the confirmation keeps the M sample, the 0, 0, 0 balance and the empty journal.
    recorder->answer(QMessageBox::Cancel);
    click("actDeletarSeguencia");
    EXPECT_EQ(sampleCodes(kPageBulletin), QStringList{QStringLiteral("2A125")});
    EXPECT_EQ(team(), (Balance{0, 0, 0}));
    EXPECT_TRUE(journal().isEmpty());
}

// ---------------------------------------------------------------------------------------------
// Two workstations saving samples of the same team at once.

TEST_P(SamplePage, TwoWorkstationsUseTheSameTeamsCollars)
{
    // Number of saves each station makes on its own bulletin.
    constexpr int perStation = 6;
    addBulletin({3, 2000, 201}, {}, kPageLeader);
    addBulletin({3, 2000, 202}, {}, kPageLeader);
    addTeam(20, 20, 20);
    {
        // Two workstations, each with its own connection built from the test database's
        // parameters. Each runs the lambda with its index (0 or 1). The block closes before the
        // assertions, so both stations have finished.
        vetra::test::Workstations stations(testDb().params(), 2);
        stations.start([&](vetra::db::Database &conn, int index) {
            // Station 0 fills bulletin 201, and station 1 fills bulletin 202.
            const BulletinKey key{3, 2000, 201 + index};
            for (int i = 0; i < perStation; ++i) {
                vetra::canine_survey::SampleSaveRequest r;
                r.bulletin = key;
                // Codes run from 2A201 upward for station 0, and the same way for 202.
                r.codamostra = QStringLiteral("2%1%2").arg(QChar(u'A' + i)).arg(key.numboletim);
                r.leader = kPageLeader;
                // For i 0 to 5 the collars go G, P, G, P, G, P. That is 3 of each size per
                // station, and 6 of each over both stations.
                r.collar = i % 2 ? QStringLiteral("P") : QStringLiteral("G");
                r.numInca = QStringLiteral("3");
                r.user = kPageTypist;
                // The save is called directly. Its callback inserts the sample row stamped with
                // the server time it is given.
                const auto outcome = SampleSave::save(conn, r, [&](const QDateTime &now) {
                    execSql(conn,
                            QStringLiteral("insert into zk740042 (numinca, numdistrito, numboletim, codamostra, "
                                           "tamanhoColeira, dtdigsequencia) values (3, 2000, :b, :c, :t, :n)"),
                            {{QStringLiteral("b"), key.numboletim},
                             {QStringLiteral("c"), r.codamostra},
                             {QStringLiteral("t"), r.collar},
                             {QStringLiteral("n"), now}});
                });
                // A refused save raises an exception inside the station's work.
                if (!outcome.saved())
                    throw std::runtime_error(outcome.message.toStdString());
            }
        });
        stations.finish();
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740042")), 2 * perStation);
    // Six P and six G were taken from 20 each, while M was untouched: 14, 20, 14.
    EXPECT_EQ(team(), (Balance{20 - perStation, 20, 20 - perStation}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from Coleira_transacoes where operacao like 'UsoBoletim-%'")),
              2 * perStation);
    // Twelve distinct transaction ids for twelve rows mean that no two saves on the two
    // connections were given the same id.
    EXPECT_EQ(count(QStringLiteral("select count(distinct id_coleira_transacoes) from Coleira_transacoes")), 2 * perStation);
}

// Instantiates every test for each entry of allEnginesAndLevels, with names taken from engineName.
INSTANTIATE_TEST_SUITE_P(Engines, SamplePage, vetra::test::allEnginesAndLevels(), vetra::test::engineName);

} // namespace
