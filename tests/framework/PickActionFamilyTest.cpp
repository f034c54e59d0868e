// The pick-a-row-and-act family, once for every member on both engines: with nothing listed the
// action refuses with the member's message (or says nothing), on a listed row it acts, lists again and reports,
// and No leaves the data as it was. The members that act on their form instead: their checks
// refuse before anything is asked or written; a valid action asks, writes, shows the figures
// again and reports; No writes nothing.

#include "support/CollarsTestFixture.h"
#include "support/StaffFixture.h"

#include "canine_survey/bulletin/TfrmLiberaAlteracao.h"
#include "collars/batches/TfrmRegistroColeira.h"
#include "collars/distribution/HubHandOver.h"
#include "collars/distribution/TfrmDistribuicaoColeiraEquipe.h"
#include "collars/operations/TfrmColeiraEquipe.h"
#include "collars/operations/TfrmDesfazerOperacoes.h"
#include "collars/operations/TfrmExcluiLiberacaoEquipe.h"
#include "collars/operations/TfrmExcluirFracionamento.h"
#include "collars/operations/TfrmFracionarColeirasGrande.h"
#include "collars/operations/TfrmPerdaDevolucao.h"
#include "collars/planning/PlanningHandOver.h"
#include "collars/planning/TfrmColeirasDevolucao.h"
#include "collars/planning/TfrmColeirasPerdas.h"
#include "collars/receipt/TfrmColeirasRecebeDistrito.h"
#include "collars/receipt/TfrmDoarParaOutroDistrito.h"
#include "collars/records/CollarBatch.h"
#include "collars/records/CollarReceipt.h"
#include "collars/records/StockMove.h"
#include "framework/HandOver.h"
#include "framework/PickActionScreen.h"
#include "framework/Session.h"
#include "lab_intake/protocols/TfrmProtolocoAdm.h"
#include "lab_intake/reception/TfrmExcluiCodLab.h"
#include "lab_intake/reception/TfrmcodkolvaAdm.h"
#include "lab_intake/records/reception/LabCodeDeletion.h"
#include "larval/archiving/TfrmExpurgo3.h"
#include "platform/ui/DbGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <functional>

using namespace vetra::collars;
using vetra::db::Database;
using vetra::db::Engine;
using vetra::framework::PickActionScreen;
using vetra::test::child;
using vetra::test::kDistrict;
using vetra::test::kLeader;
using vetra::test::seedBalance;
using Kind = vetra::ui::MessageService::Kind;
using Button = QMessageBox::StandardButton;

// Named: the test sources are built as one unit.
namespace pick_action_family {

// Also written as the literal 3000 in seedLabCode's SQL and in codkolvaAdm's district search; all
// three must agree.
constexpr int kOtherDistrict = 3000;
// Bound as :i in every query on the zk740044 and zk740045 tables, and put into the session's
// vNumInca by both fixtures' SetUp.
constexpr int kInquiry = 12;
const QString kNotFound = QStringLiteral("Registro não encontrado.");
const QString kDone = QStringLiteral("Operação realizada com sucesso.");
// Shared by ExcluiLiberacaoEquipe and ExcluirFracionamento.
const QString kDeleteQuestion = QStringLiteral("Deseja realmente concluir a exclusão?");

// Counts the ATIVO transaction rows of one operation. Several members use it as their waiting
// count, which must go from 1 to 0 when the action takes the row.
qint64 activeRows(Database &d, const QString &operation)
{
    vetra::db::Query q(d);
    q.setSql(QStringLiteral("select count(*) from Coleira_transacoes where operacao = :p and status_registro = 'ATIVO'"));
    q.bind(QStringLiteral("p"), operation);
    q.open();
    return q.field(0).asInt64();
}

// Counts the district's allotments that have no receipt confirmation yet; receiving one must set
// that column.
qint64 waitingAllotments(Database &d)
{
    vetra::db::Query q(d);
    q.setSql(QStringLiteral("select count(*) from Coleira_Distrito where CodDistrito = :p "
                            "and confirma_recebimento_distrito is null"));
    q.bind(QStringLiteral("p"), kDistrict);
    q.open();
    return q.field(0).asInt64();
}

// The allotments in force: an excluded one is kept, marked inactive.
qint64 allotments(Database &d)
{
    // A RegistroColeira action must take this count from 1 to 0, and as an action on the form from
    // 0 to 1.
    vetra::db::Query q(d);
    q.setSql(QStringLiteral("select count(*) from Coleira_Distrito where Status_Registro = 'ATIVO'"));
    q.open();
    return q.field(0).asInt64();
}

// A batch of 100 collars the central level received.
qint64 seedBatch(Database &d)
{
    // Returns insertBatch's result, which RegistroColeira's seed hands to allot.
    return insertBatch(d, {QStringLiteral("AB-7"), QStringLiteral("SCALIBOR"), QDate(2030, 1, 1), QDate(2026, 1, 1), 100});
}

// The register's page of allotments, and the batches it offers.
QStringList allotmentPage(PickActionScreen &s)
{
    // Switches to the second tab before reading the combo. The returned texts serve
    // RegistroColeira as its form figures, which must change after an allotment.
    child<QTabWidget>(&s, QStringLiteral("pgcPrincipal"))->setCurrentIndex(1);
    auto *batches = child<QComboBox>(&s, QStringLiteral("cbbLoteQuantidade"));
    QStringList items;
    for (int i = 0; i < batches->count(); ++i)
        items << batches->itemText(i);
    return items;
}

qint64 readySmall(Database &d)
{
    vetra::db::Query q(d);
    q.setSql(QStringLiteral("select qt_coleira_pequena_pronta from coleira_saldo where nridedis = :p and cdauxsan is null"));
    q.bind(QStringLiteral("p"), kDistrict);
    q.open();
    // With no balance row for the district, the count is 0. After seeding 1 and donating 1, it is
    // also 0.
    return q.isEmpty() ? 0 : q.field(0).asInt64();
}

qint64 protocols(Database &d)
{
    vetra::db::Query q(d);
    q.setSql(QStringLiteral("select count(*) from zk740044 where numinca = :i"));
    q.bind(QStringLiteral("i"), kInquiry);
    q.open();
    return q.field(0).asInt64();
}

// A protocol of the user's district generated in May, without bulletins.
void seedProtocol(Database &d)
{
    vetra::db::Query q(d);
    // The protocol is stored with mes 5; ProtolocoAdm's list step picks index 4 of cbxmes to list
    // it.
    q.setSql(QStringLiteral("insert into zk740044 (numinca, numproto, numdistrito, mes, dataproto) values (:i, 1, :d, 5, :t)"));
    q.bind(QStringLiteral("i"), kInquiry);
    q.bind(QStringLiteral("d"), kDistrict);
    q.bind(QStringLiteral("t"), QDateTime(QDate(2026, 5, 10), QTime(10, 0)));
    q.exec();
}

qint64 labCodes(Database &d)
{
    vetra::db::Query q(d);
    q.setSql(QStringLiteral("select count(*) from zk740045 where numinca = :i"));
    q.bind(QStringLiteral("i"), kInquiry);
    q.open();
    return q.field(0).asInt64();
}

// A laboratory code given to one bulletin of a protocol, its sample not yet released.
void seedLabCode(Database &d)
{
    // This code also appears in the confirmation question of codkolvaAdm and of ExcluiCodLab, so
    // changing it means changing both texts.
    const QString code = QStringLiteral("3JA1");
    // Pairs of SQL and extra parameters, run in order. Every statement uses :i, and the district
    // is the literal 3000.
    const std::pair<const char *, QVariantMap> rows[] = {
        {"insert into zk740044 (numinca, numproto, numdistrito, mes) values (:i, 1, 3000, 5)", {}},
        {"insert into zk740041 (numinca, numdistrito, numboletim, numproto, codlab, sitboletim, catboletim) "
         "values (:i, 3000, 101, 1, :c, 0, 'AM')",
         {{QStringLiteral("c"), code}}},
        {"insert into zk740042 (numinca, numdistrito, numboletim, codamostra, tamanhoColeira) "
         "values (:i, 3000, 101, '3A1010', 'NENHUM')",
         {}},
        {"insert into zk740045 (codlab, numinca, cdauxsan, dtcodlab) values (:c, :i, 77, :w)",
         {{QStringLiteral("c"), code}, {QStringLiteral("w"), d.serverNow()}}},
    };
    // :i is bound on every statement; the pair's map then binds that statement's own parameters.
    for (const auto &[sql, params] : rows) {
        vetra::db::Query q(d);
        q.setSql(QString::fromLatin1(sql));
        q.bind(QStringLiteral("i"), kInquiry);
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q.bind(it.key(), it.value());
        q.exec();
    }
}

// A larval survey whose bulletins were all archived and that no treatment follows.
void seedArchivedSurvey(Database &d)
{
    vetra::db::Query q(d);
    // The id 5 is the one Expurgo3's done message names ("Registro nº 5"), so the two must agree.
    q.setSql(QStringLiteral("insert into zk740001 (nridepes, dsidepes) values (5, 'LIRAa 5')"));
    q.exec();
}

qint64 surveys(Database &d)
{
    vetra::db::Query q(d);
    q.setSql(QStringLiteral("select count(*) from zk740001"));
    q.open();
    return q.field(0).asInt64();
}

// One pick-a-row screen of the family and everything the tests need to seed, list, act and check
// its messages. It is built by position in pickMembers, so field order matters.
struct PickMember
{
    const char *name;
    // The user's district: the collar screens work in one, the laboratory's at the central level.
    int userDistrict;
    std::function<std::unique_ptr<PickActionScreen>()> make;
    // Brings the screen to its list once shown (a team typed, an origin chosen).
    std::function<void(PickActionScreen &)> list;
    // Leaves one row to act on.
    std::function<void(Database &)> seed;
    // The rows the action can still take.
    std::function<qint64(Database &)> waiting;
    // Object name of the DbGrid whose model's row count is what listed() returns.
    const char *grid;
    const char *button;
    QString notFound; // empty: nothing is said
    // The kind the refusal must be recorded as; it is checked even when notFound is empty, and
    // then no message of that kind may appear.
    Kind notFoundAs;
    QString question; // empty: acts without asking
    // The question comes even with nothing listed, before the refusal; in this table only
    // ExcluirFracionamento sets it.
    bool asksFirst;
    QString done;
    // The done message must be the last one recorded as this kind.
    Kind doneAs;
    // The acted-on row stays listed (a stock row whose collars went).
    bool rowStays = false;
    // The question offers OK and Cancel: Yes answers OK, No Cancel.
    bool okCancel = false;
};

// A failed ASSERT here returns from this helper only: the click is skipped, but the calling test
// runs on.
void clickButton(QWidget *screen, const char *name)
{
    auto *b = child<QPushButton>(screen, QString::fromLatin1(name));
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}

// Built once on the first call. The trailing bools default to false where an entry leaves them
// out.
const std::vector<PickMember> &pickMembers()
{
    static const std::vector<PickMember> members{
        {"DesfazerOperacoes", kDistrict, [] { return std::make_unique<TfrmDesfazerOperacoes>(); },
         [](PickActionScreen &s) {
             // The team is typed, "Perda" is chosen and the search is clicked, so only the team's
             // losses are listed.
             static_cast<TfrmDesfazerOperacoes &>(s).setTeam(QString::number(kLeader));
             child<QComboBox>(&s, QStringLiteral("cbbOperacao"))->setCurrentText(QStringLiteral("Perda"));
             clickButton(&s, "BitBtn1");
         },
         [](Database &d) {
             seedBalance(d, StockHolder::ofTeam(kDistrict, kLeader), {5, 5, 5});
             // The team holds 5 of each size and has one loss of 1 recorded, so exactly one active
             // loss row waits.
             applyStockOperation(d, teamLoss(kDistrict, kLeader, {1, 0, 0}, d.serverNow().date(), 77));
         },
         [](Database &d) { return activeRows(d, operation::loss); }, "DBGrid1", "bmpExcluirOperacao", kNotFound, Kind::Warning,
         QStringLiteral("Deseja realmente desfazer a operação?"), false, kDone, Kind::Warning},
        {"ExcluiLiberacaoEquipe", kDistrict, [] { return std::make_unique<TfrmExcluiLiberacaoEquipe>(); },
         [](PickActionScreen &s) {
             static_cast<TfrmExcluiLiberacaoEquipe &>(s).setTeam(QString::number(kLeader), QStringLiteral("EQUIPE A"));
         },
         [](Database &d) {
             seedBalance(d, StockHolder::ofDistrict(kDistrict), {5, 5, 5});
             // One release of {2, 1, 0} from the district to the team, the single active row this
             // member excludes.
             applyStockOperation(d, releaseToTeam(kDistrict, kLeader, {2, 1, 0}, d.serverNow().date(), 77));
         },
         [](Database &d) { return activeRows(d, operation::releaseToTeam); }, "dbgPrincipal", "BitBtn2", kNotFound, Kind::Warning,
         kDeleteQuestion, false, kDone, Kind::Question},
        {"ExcluirFracionamento", kDistrict, [] { return std::make_unique<TfrmExcluirFracionamento>(); }, {},
         [](Database &d) {
             seedBalance(d, StockHolder::ofDistrict(kDistrict), {0, 0, 20});
             // One split operation from a balance of {0, 0, 20}.
             applyStockOperation(d, split(kDistrict, {5, 6, 5}, {10, 9, 5}, 77));
         },
         [](Database &d) { return activeRows(d, operation::split); }, "dbgPrincipal", "BitBtn2", kNotFound, Kind::Warning,
         kDeleteQuestion, true, QStringLiteral("Registro excluído com sucesso."), Kind::Question},
        {"ColeirasRecebeDistrito_NivelCentral", kDistrict, [] { return std::make_unique<TfrmColeirasRecebeDistrito>(); }, {},
         [](Database &d) {
             const qint64 lote = insertBatch(d, {QStringLiteral("AB-7"), QStringLiteral("SCALIBOR"), QDate(2030, 1, 1),
                                                 QDate(2026, 1, 1), 100});
             // 30 of the batch's 100 collars allotted to the district and not yet confirmed, so
             // waitingAllotments is 1.
             allot(d, lote, kDistrict, 30);
         },
         waitingAllotments, "dbgNivelCentral", "BitBtn2", kNotFound, Kind::Error,
         QStringLiteral("Esta operação é irreversível.\rDeseja continuar assim mesmo?"), false, kDone, Kind::Question},
        {"ColeirasRecebeDistrito_Doacao", kDistrict, [] { return std::make_unique<TfrmColeirasRecebeDistrito>(); },
         [](PickActionScreen &s) {
             // The same screen class as the entry above, switched to donations; its grid is
             // dbgDistrito rather than dbgNivelCentral.
             child<QComboBox>(&s, QStringLiteral("cbbOrigem"))->setCurrentText(QStringLiteral("Doação de distrito"));
         },
         [](Database &d) {
             seedBalance(d, StockHolder::ofDistrict(kOtherDistrict), {10, 10, 10});
             // The donation is recorded from kOtherDistrict to kDistrict, so it waits on the
             // receiving side.
             applyStockOperation(d, donation(kOtherDistrict, kDistrict, {5, 0, 2}, 9));
         },
         [](Database &d) { return activeRows(d, operation::donation); }, "dbgDistrito", "BitBtn2", kNotFound, Kind::Error, {}, false,
         kDone, Kind::Warning},
        {"DoarParaOutroDistrito", kDistrict, [] { return std::make_unique<TfrmDoarParaOutroDistrito>(); },
         [](PickActionScreen &s) {
             child<QComboBox>(&s, QStringLiteral("cbbDistrito"))->setCurrentIndex(2);
             // Asks for 1 small collar. With the 1 seeded, the donation empties readySmall. With
             // none seeded, the quantity check refuses, which is why this member's notFound is
             // that check's message.
             child<QLineEdit>(&s, QStringLiteral("mkePequena"))->setText(QStringLiteral("1"));
         },
         [](Database &d) { seedBalance(d, StockHolder::ofDistrict(kDistrict), {1, 0, 0}); }, readySmall, "dbgDistrito",
         "bmpEnviar", QStringLiteral("A quantidade de coleiras pequena não pode ultrapassar a quantidade disponível."),
         Kind::Warning, QStringLiteral("Deseja concluir a doação?"), false, kDone, Kind::Question, true},
        {"codkolvaAdm", 0, [] { return std::make_unique<TfrmcodkolvaAdm>(); },
         [](PickActionScreen &s) {
             child<QComboBox>(&s, QStringLiteral("cbxmes"))->setCurrentIndex(0);
             auto *districts = child<QComboBox>(&s, QStringLiteral("cbxdistrito"));
             // Picks the district whose text starts with 3000, the district seedLabCode writes.
             districts->setCurrentIndex(districts->findText(QStringLiteral("3000"), Qt::MatchStartsWith));
             clickButton(&s, "BitBtn1");
         },
         seedLabCode, labCodes, "gridproto", "BitBtn2", {}, Kind::Info,
         QStringLiteral("O protocolo código: 3JA1 será excluído definitivamente. \r Realmente deseja exclui-lo?"), false,
         QStringLiteral("Operação realizada com sucesso!"), Kind::Info},
        {"ProtolocoAdm", kDistrict,
         [] {
             // The session's vNridedis2 is set to kDistrict before the screen is built.
             vetra::framework::session().vNridedis2 = QString::number(kDistrict);
             return std::make_unique<TfrmProtolocoAdm>();
         },
         [](PickActionScreen &s) {
             child<QComboBox>(&s, QStringLiteral("cbxmes"))->setCurrentIndex(4);
             clickButton(&s, "BitBtn1");
         },
         seedProtocol, protocols, "gridproto", "btnproto", {}, Kind::Info, QStringLiteral("Deseja excluir o protocolo selecionado?"),
         false, QStringLiteral("Protocolo excluído com êxito"), Kind::Info},
        {"ExcluiCodLab", 0, [] { return std::make_unique<TfrmExcluiCodLab>(); }, {}, seedLabCode, labCodes, "dbgPrincipal",
         "BitBtn1", vetra::lab_intake::labCodeMessage::notFound, Kind::Info,
         QStringLiteral("O protocolo código: 3JA1 será excluído definitivamente. \r Realmente deseja exclui-lo?"), false,
         QStringLiteral("Operação realizada com sucesso!"), Kind::Info},
        {"Expurgo3", 0, [] { return std::make_unique<TfrmExpurgo3>(); }, {}, seedArchivedSurvey, surveys, "DBGrid1", "btOk",
         QStringLiteral("Não existe registros a serem expurgados"), Kind::Info, {}, false,
         QStringLiteral("Registro nº 5 Foi removido da tabela ZK740001 no Banco de Processamento"), Kind::Info},
        {"RegistroColeira", 0, [] { return std::make_unique<TfrmRegistroColeira>(); },
         [](PickActionScreen &s) {
             allotmentPage(s);
             // Index 0 is the filter for every district.
             child<QComboBox>(&s, QStringLiteral("cbbDistritoFiltro"))->setCurrentIndex(0); // every district
             clickButton(&s, "bmpFiltrar");
         },
         [](Database &d) { allot(d, seedBatch(d), kDistrict, 30); }, allotments, "dbgDistribuicao", "bmpExcluir",
         QStringLiteral("Não há registro para excluir."), Kind::Info, QStringLiteral("Deseja realmente excluir este registro?"),
         false, QStringLiteral("Operação realizada com sucesso!"), Kind::Info, false, true},
    };
    return members;
}

// The parameter pairs an index into pickMembers with an engine, so each member runs once on every
// engine; member() resolves the index each time it is called.
class PickActionFamily : public ::testing::TestWithParam<std::tuple<int, Engine>>
{
protected:
    void SetUp() override
    {
        // Each test gets a fresh database on its engine.
        m_db = vetra::test::TestDatabase::create(std::get<1>(GetParam()));
        vetra::test::logIn(77, QStringLiteral("SUPERVISOR"), QString::number(member().userDistrict),
                           member().userDistrict ? QStringLiteral("2000 - D. S. SUL") : QStringLiteral("0000 - NEBU CENTRAL / CCZ"),
                           QStringLiteral("SUP"));
        vetra::framework::session().vNumInca = QString::number(kInquiry);
        vetra::test::insertStaff(db(), {77, kDistrict, QStringLiteral("SUPERVISOR")});
        vetra::test::insertStaff(db(), {kLeader, kDistrict, QStringLiteral("EQUIPE A")});
        // Created after login, so every message the screen shows from here on is recorded and
        // answered by it.
        recorder = std::make_unique<vetra::test::MessageRecorder>();
    }
    void TearDown() override
    {
        // The screen goes first, so it is gone before the recorder, the session and the database
        // it may use.
        m_screen.reset();
        recorder.reset();
        vetra::test::clearSession();
        m_db.reset();
    }

    const PickMember &member() const { return pickMembers().at(size_t(std::get<0>(GetParam()))); }
    Database &db() { return m_db->db(); }

    // Counts onChange calls, shows the screen and waits for it to be active, then runs the
    // member's list step if it has one.
    PickActionScreen &open()
    {
        m_screen = member().make();
        m_screen->setOnChange([this] { ++changes; });
        m_screen->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_screen.get()));
        if (member().list)
            member().list(*m_screen);
        return *m_screen;
    }
    // Reads the grid's model afresh on each call, so it reflects whatever the screen listed last.
    int listed() { return child<vetra::ui::DbGrid>(m_screen.get(), QString::fromLatin1(member().grid))->model()->rowCount(); }
    // A row listed: a member that asks is asked. None: only a member that asks first is.
    void act(Button answer, bool rowListed)
    {
        // Yes becomes Ok; every other answer becomes Cancel.
        if (member().okCancel)
            answer = answer == Button::Yes ? Button::Ok : Button::Cancel;
        // An answer is queued only when a question will be asked. For example,
        // ExcluirFracionamento gets one even with nothing listed, because it asks first; members
        // with no question never get one.
        if (!member().question.isEmpty() && (rowListed || member().asksFirst))
            recorder->answer(answer);
        clickButton(m_screen.get(), member().button);
    }

    std::unique_ptr<vetra::test::MessageRecorder> recorder;
    int changes = 0;

private:
    std::unique_ptr<vetra::test::TestDatabase> m_db;
    std::unique_ptr<PickActionScreen> m_screen;
};

// The expected texts come from the member's fields. For ExcluirFracionamento they are [question,
// notFound]; for codkolvaAdm the list is empty, since it says nothing and does not ask first.
TEST_P(PickActionFamily, WithNothingListedTheActionRefusesWithTheMembersMessage)
{
    open();
    ASSERT_EQ(listed(), 0);
    act(Button::Yes, false);
    const QStringList told = member().notFound.isEmpty() ? QStringList{} : QStringList{member().notFound};
    QStringList expected = told;
    if (member().asksFirst)
        expected.prepend(member().question);
    EXPECT_EQ(recorder->texts(), expected);
    EXPECT_EQ(recorder->texts(member().notFoundAs), told);
    EXPECT_EQ(changes, 0);
}

TEST_P(PickActionFamily, ActingOnTheListedRowActsListsAgainAndReports)
{
    // Seeded before open, so the list step reads the seeded row.
    member().seed(db());
    ASSERT_EQ(member().waiting(db()), 1);
    open();
    ASSERT_EQ(listed(), 1);
    act(Button::Yes, true);
    QStringList expected{member().done};
    if (!member().question.isEmpty())
        expected.prepend(member().question);
    EXPECT_EQ(recorder->texts(), expected);
    // The last message of that kind is taken, because the question may be recorded as the same
    // kind before it.
    EXPECT_EQ(recorder->texts(member().doneAs).last(), member().done);
    EXPECT_EQ(member().waiting(db()), 0);
    EXPECT_EQ(listed(), member().rowStays ? 1 : 0) << "the list is read again";
    // One successful action must fire onChange exactly once.
    EXPECT_EQ(changes, 1);

    // The row is gone: a second click finds nothing.
    recorder->clear();
    // With no row listed, only a member that asks first is asked. The count stays 1 because
    // nothing else changes.
    act(Button::Yes, false);
    if (member().notFound.isEmpty())
        EXPECT_TRUE(recorder->texts().isEmpty());
    else
        EXPECT_EQ(recorder->texts().last(), member().notFound);
    EXPECT_EQ(changes, 1);
}

// Instantiated only over members with a question, since only they can be answered No.
class AskingMembers : public PickActionFamily
{
};

TEST_P(AskingMembers, NoLeavesTheRowAsItWas)
{
    member().seed(db());
    open();
    ASSERT_EQ(listed(), 1);
    // For an okCancel member, No is turned into Cancel by act.
    act(Button::No, true);
    EXPECT_EQ(recorder->texts(), QStringList{member().question});
    EXPECT_EQ(member().waiting(db()), 1);
    EXPECT_EQ(listed(), 1);
    EXPECT_EQ(changes, 0);
}

// A case's name: its member's, from the table Members returns, and the engine.
template <auto Members>
std::string memberName(const ::testing::TestParamInfo<std::tuple<int, Engine>> &info)
{
    return std::string(Members().at(size_t(std::get<0>(info.param))).name)
        + (std::get<1>(info.param) == Engine::Sqlite ? "_Sqlite" : "_Postgres");
}

// The members of the table Members returns for which applies is true, on both engines.
template <auto Members, typename Applies>
auto over(Applies applies)
{
    std::vector<int> indexes;
    for (size_t i = 0; i < Members().size(); ++i) {
        if (applies(Members()[i]))
            indexes.push_back(int(i));
    }
    return ::testing::Combine(::testing::ValuesIn(indexes), vetra::test::allEngines());
}

INSTANTIATE_TEST_SUITE_P(Members, PickActionFamily, over<pickMembers>([](const PickMember &) { return true; }),
                         memberName<pickMembers>);
INSTANTIATE_TEST_SUITE_P(Members, AskingMembers,
                         over<pickMembers>([](const PickMember &m) { return !m.question.isEmpty(); }),
                         memberName<pickMembers>);

// --- Members that act on their form ---

struct FormMember
{
    const char *name;
    // Made and handed what its caller hands it (the team of the hub or of the planning page).
    std::function<std::unique_ptr<PickActionScreen>(Database &)> make;
    const char *button;
    // Told by the checks with nothing given.
    QString refusal;
    Kind refusalAs;
    // Members whose action is run here: the stock to act on, the form filled in, the rows the
    // action writes and the figures it shows; none: only the refusal is.
    std::function<void(Database &)> seed = {};
    std::function<void(PickActionScreen &)> fill = {};
    std::function<qint64(Database &)> written = {};
    // Read before fill and again after the action; the two readings must differ after a write and
    // match after a No.
    std::function<QStringList(PickActionScreen &)> figures = {};
    QString question = {}; // empty: acts without asking
    QString done = {};
    Kind doneAs = Kind::Info;
    // Leaves the form as its checks refuse it, where the form as it opens passes them.
    std::function<void(PickActionScreen &)> unfit = {};
};

// The leader's team, with the server's current date as its final date.
HubTeam hubTeam(Database &d)
{
    HubTeam team;
    team.teamCode = QString::number(kLeader);
    team.finalDate = d.serverNow().date();
    return team;
}

template <class S>
std::unique_ptr<PickActionScreen> fromHub(Database &d)
{
    auto screen = std::make_unique<S>();
    // The team is handed over before the screen is shown, so it is in place when the screen first
    // appears.
    vetra::framework::handOver(screen.get(), hubTeam(d));
    return screen;
}

// The database is ignored; the planning team carries only the leader's code.
template <class S>
std::unique_ptr<PickActionScreen> fromPlanning(Database &)
{
    auto screen = std::make_unique<S>();
    PlanningTeam team;
    team.teamCode = QString::number(kLeader);
    vetra::framework::handOver(screen.get(), team);
    return screen;
}

// What the team holds, as the figures grid's last row shows it.
QStringList teamRemaining(PickActionScreen &s)
{
    // Row 6, columns 1 to 3 of stgPrincipal; it assumes those cells hold items.
    auto *grid = child<QTableWidget>(&s, QStringLiteral("stgPrincipal"));
    return {grid->item(6, 1)->text(), grid->item(6, 2)->text(), grid->item(6, 3)->text()};
}

void setSpin(PickActionScreen &s, const char *name, int value)
{
    child<QSpinBox>(&s, QString::fromLatin1(name))->setValue(value);
}

const std::vector<FormMember> &formMembers()
{
    // The early entries give only name, make, button and refusal; they run only the refusal test.
    static const std::vector<FormMember> members{
        {"ColeiraEquipe", fromHub<TfrmColeiraEquipe>, "bmpGravar", QStringLiteral("Quantidades de coleiras zeradas."),
         Kind::Info, [](Database &d) { seedBalance(d, StockHolder::ofDistrict(kDistrict), {5, 5, 5}); },
         [](PickActionScreen &s) { setSpin(s, "spePequena", 2); },
         [](Database &d) { return activeRows(d, operation::releaseToTeam); }, teamRemaining,
         QStringLiteral("Confirma a liberação de coleiras para a equipe 55 - EQUIPE A?"), kDone, Kind::Question},
        {"PerdaDevolucao", fromHub<TfrmPerdaDevolucao>, "bmpGravar",
         QStringLiteral("É preciso ter algun valor remanecente para registrar perda ou devolução.\r"
                        "A operação não pode ser realizada."),
         Kind::Warning,
         [](Database &d) {
             seedBalance(d, StockHolder::ofDistrict(kDistrict), {5, 5, 5});
             // The team receives {3, 3, 3} first, so it has something left for the loss of 1 that
             // fill sets.
             applyStockOperation(d, releaseToTeam(kDistrict, kLeader, {3, 3, 3}, d.serverNow().date(), 77));
         },
         [](PickActionScreen &s) { setSpin(s, "edtColeiraPerdidaP", 1); },
         [](Database &d) { return activeRows(d, operation::loss); }, teamRemaining, {}, kDone, Kind::Question},
        {"FracionarColeirasGrande", [](Database &) { return std::make_unique<TfrmFracionarColeirasGrande>(); },
         "bmpFracionar",
         QStringLiteral("Os valores para o fracionamento estão zerados ou negativos.\r"
                        "Informe algum valor válido para continuar."),
         Kind::Warning},
        {"ColeirasDevolucao", fromPlanning<TfrmColeirasDevolucao>, "btnDevolver",
         QStringLiteral("Falta selecionar o lote."), Kind::Info},
        {"ColeirasPerdas", fromPlanning<TfrmColeirasPerdas>, "btnGravar", QStringLiteral("Falta selecionar o lote."),
         Kind::Info},
        {"LiberaAlteracao_Liberar", [](Database &) { return std::make_unique<TfrmLiberaAlteracao>(); }, "BitBtn1",
         QStringLiteral("Falta digitar a senha especial!"), Kind::Info},
        {"LiberaAlteracao_Bloquear", [](Database &) { return std::make_unique<TfrmLiberaAlteracao>(); }, "BitBtn2",
         QStringLiteral("Falta digitar a senha especial!"), Kind::Info},
        {"RegistroColeira", [](Database &) { return std::make_unique<TfrmRegistroColeira>(); }, "bmpGravar",
         QStringLiteral("Informe o lote!"), Kind::Info, [](Database &d) { seedBatch(d); },
         [](PickActionScreen &s) {
             allotmentPage(s);
             child<QComboBox>(&s, QStringLiteral("cbbLoteQuantidade"))->setCurrentIndex(0);
             child<QComboBox>(&s, QStringLiteral("cbbDistrito"))->setCurrentIndex(0);
             child<QLineEdit>(&s, QStringLiteral("edtQuantidade"))->setText(QStringLiteral("30"));
         },
         allotments, allotmentPage, {}, QStringLiteral("Operação realizada com sucesso!"), Kind::Info},
        // The collar desk's operations are screens of their own, opened through the registry;
        // its search checks the period before listing the teams.
        [] {
            FormMember m{"DistribuicaoColeiraEquipe",
                         [](Database &) { return std::make_unique<TfrmDistribuicaoColeiraEquipe>(); }, "BitBtn9",
                         QStringLiteral("A data inicial não pode ser maior que a data final."), Kind::Info};
            m.unfit = [](PickActionScreen &s) {
                auto *start = child<QDateEdit>(&s, QStringLiteral("dtpInicial"));
                // Sets the start one day after the end, the only way this form, which passes its
                // checks as it opens, is made to refuse.
                start->setDate(child<QDateEdit>(&s, QStringLiteral("dtpFinal"))->date().addDays(1));
            };
            return m;
        }(),
    };
    return members;
}

// Unlike PickActionFamily, this fixture always logs in at kDistrict with its label.
class FormActionFamily : public ::testing::TestWithParam<std::tuple<int, Engine>>
{
protected:
    void SetUp() override
    {
        m_db = vetra::test::TestDatabase::create(std::get<1>(GetParam()));
        vetra::test::logIn(77, QStringLiteral("SUPERVISOR"), QString::number(kDistrict), QStringLiteral("2000 - D. S. SUL"),
                           QStringLiteral("SUP"));
        vetra::framework::session().vNumInca = QString::number(kInquiry);
        vetra::test::insertStaff(db(), {77, kDistrict, QStringLiteral("SUPERVISOR")});
        vetra::test::insertStaff(db(), {kLeader, kDistrict, QStringLiteral("EQUIPE A")});
        recorder = std::make_unique<vetra::test::MessageRecorder>();
    }
    void TearDown() override
    {
        m_screen.reset();
        recorder.reset();
        vetra::test::clearSession();
        m_db.reset();
    }

    const FormMember &member() const { return formMembers().at(size_t(std::get<0>(GetParam()))); }
    Database &db() { return m_db->db(); }

    PickActionScreen &open()
    {
        m_screen = member().make(db());
        m_screen->setOnChange([this] { ++changes; });
        m_screen->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_screen.get()));
        // Cleared after showing, so messages from opening the screen are not counted against the
        // tests.
        recorder->clear();
        return *m_screen;
    }

    std::unique_ptr<vetra::test::MessageRecorder> recorder;
    int changes = 0;

private:
    std::unique_ptr<vetra::test::TestDatabase> m_db;
    std::unique_ptr<PickActionScreen> m_screen;
};

// unfit runs before the click only for members whose form passes the checks as it opens. The
// refusal must be the only message, recorded as refusalAs, with nothing written and no change
// reported.
TEST_P(FormActionFamily, TheChecksRefuseBeforeAnythingIsAskedOrWritten)
{
    PickActionScreen &screen = open();
    if (member().unfit)
        member().unfit(screen);
    clickButton(&screen, member().button);
    EXPECT_EQ(recorder->texts(), QStringList{member().refusal});
    EXPECT_EQ(recorder->texts(member().refusalAs), QStringList{member().refusal});
    // Only members that define written can be checked for rows written.
    if (member().written) {
        EXPECT_EQ(member().written(db()), 0);
    }
    EXPECT_EQ(changes, 0);
}

class ActingFormMembers : public FormActionFamily
{
};

TEST_P(ActingFormMembers, AValidActionAsksWritesShowsTheFiguresAgainAndReports)
{
    member().seed(db());
    PickActionScreen &screen = open();
    // The figures are read after opening but before fill, so the comparison catches the reread
    // that follows the write.
    const QStringList before = member().figures(screen);
    member().fill(screen);
    if (!member().question.isEmpty())
        recorder->answer(Button::Yes);
    clickButton(&screen, member().button);
    QStringList expected{member().done};
    if (!member().question.isEmpty())
        expected.prepend(member().question);
    EXPECT_EQ(recorder->texts(), expected);
    EXPECT_EQ(recorder->texts(member().doneAs).last(), member().done);
    EXPECT_EQ(member().written(db()), 1);
    // The figures must be read again, e.g. the team's remaining collars after a release.
    EXPECT_NE(member().figures(screen), before) << "the figures are read again";
    EXPECT_EQ(changes, 1);
}

class AskingFormMembers : public FormActionFamily
{
};

TEST_P(AskingFormMembers, NoWritesNothing)
{
    member().seed(db());
    PickActionScreen &screen = open();
    const QStringList before = member().figures(screen);
    member().fill(screen);
    // Queued before the click, so the screen's question finds its answer waiting.
    recorder->answer(Button::No);
    clickButton(&screen, member().button);
    EXPECT_EQ(recorder->texts(), QStringList{member().question});
    EXPECT_EQ(member().written(db()), 0);
    // After No, the figures must match what was read before fill.
    EXPECT_EQ(member().figures(screen), before);
    EXPECT_EQ(changes, 0);
}

INSTANTIATE_TEST_SUITE_P(Members, FormActionFamily, over<formMembers>([](const FormMember &) { return true; }),
                         memberName<formMembers>);
// Only members with a seed can act, so only they run here.
INSTANTIATE_TEST_SUITE_P(Members, ActingFormMembers,
                         over<formMembers>([](const FormMember &m) { return bool(m.seed); }), memberName<formMembers>);
// Also needs a question, since No can only answer one.
INSTANTIATE_TEST_SUITE_P(Members, AskingFormMembers,
                         over<formMembers>([](const FormMember &m) { return bool(m.seed) && !m.question.isEmpty(); }),
                         memberName<formMembers>);

} // namespace pick_action_family
