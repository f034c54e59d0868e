// The collar operation screens on both engines, driven through their widgets: the checks of each
// operation as tables of (stock, quantities) -> message or rows written, refusals at write time,
// undo refused and accepted, the split and its indices, and workstations moving one team at once.

#include "support/CollarsTestFixture.h"
#include "support/FocusedForRetype.h"
#include "collars/TypedQuantityCases.h"
#include "support/Keyboard.h"
#include "support/ScreenTest.h"
#include "support/Workstations.h"

#include "collars/distribution/HubHandOver.h"
#include "collars/operations/TfrmColeiraEquipe.h"
#include "collars/operations/TfrmColeiraIndices.h"
#include "collars/operations/TfrmColeira_Ajuste.h"
#include "collars/operations/TfrmDesfazerOperacoes.h"
#include "collars/operations/TfrmExcluiLiberacaoEquipe.h"
#include "collars/operations/TfrmExcluirFracionamento.h"
#include "collars/operations/TfrmFracionarColeirasGrande.h"
#include "collars/operations/TfrmPerdaDevolucao.h"
#include "collars/records/SplitCalculation.h"
#include "collars/records/StockMove.h"
#include "collars/records/TeamFigures.h"
#include "framework/HandOver.h"
#include "platform/db/Query.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <atomic>
#include <functional>
#include <memory>

using namespace vetra::collars;
using vetra::test::balanceOf;
using vetra::test::journalRows;
using vetra::test::seedBalance;
using Button = QMessageBox::StandardButton;

namespace {

// Drives each collar operation screen through its widgets on every database engine the suite is
// instantiated for. The fixture logs in a supervisor of district 2000 and registers an active and
// an inactive team leader; its helpers seed balances, click named buttons, fill the three size
// spins and read grid rows. Each test sets the stock, types or sets quantities and clicks a save
// button with answers queued for any confirmation questions. It then compares the recorded
// messages, the balance rows and the journal rows. The case tables reuse one fixture, so most
// loops empty coleira_saldo, Coleira_transacoes and the recorder before each case.
constexpr int kDistrict = 2000;
constexpr int kLeader = 55;
constexpr int kInactiveLeader = 56;
constexpr int kUser = 77;
// The district's own balance row. The SQL updates below reach it with "cdauxsan is null", while
// kTeamRow is reached with "cdauxsan = 55", the leader's code.
const StockHolder kDistrictRow = StockHolder::ofDistrict(kDistrict);
const StockHolder kTeamRow = StockHolder::ofTeam(kDistrict, kLeader);
// Every accepted save is expected to end with this message, after any confirmation question; the
// split undo is the one screen that ends with its own text instead.
const QString kSuccess = QStringLiteral("Operação realizada com sucesso.");

// Fixture shared by every case table below, so any state a case leaves behind must be cleared by
// the next case's loop body.
class OperationScreens : public vetra::test::ScreenDbTest
{
protected:
    // The staff rows must exist before any screen is opened: the screens look the team code up to
    // fill the leader's name ("EQUIPE A") or to refuse an inactive leader.
    void SetUp() override
    {
        StaffDbTest::SetUp();
        // The samples belong to the canine survey's records; this much of them is what the team
        // figures read.
        db().execDirect(QStringLiteral("CREATE TABLE IF NOT EXISTS zk740042 (codamostra VARCHAR(9) NOT NULL, "
                                       "numboletim INTEGER NOT NULL, numdistrito INTEGER NOT NULL, numinca INTEGER NOT NULL, "
                                       "tamanhoColeira VARCHAR(20), PRIMARY KEY (codamostra, numboletim, numdistrito, numinca))"));
        // User 77 logs in as the supervisor of district 2000. The journal checks expect insertedBy
        // 77, and the undo list shows "SUPERVISOR" as the one who inserted a row.
        vetra::test::logIn(kUser, QStringLiteral("SUPERVISOR"), QString::number(kDistrict),
                           QStringLiteral("2000 - D. S. SUL"), QStringLiteral("SUP"));
        vetra::test::insertStaff(db(), {kUser, kDistrict, QStringLiteral("SUPERVISOR")});
        vetra::test::insertStaff(db(), {kLeader, kDistrict, QStringLiteral("EQUIPE A")});
        // Leader 56 is marked inactive with controle "E"; the loss and undo screens refuse this
        // code with their inactive-leader messages.
        vetra::test::Staff inactive{kInactiveLeader, kDistrict, QStringLiteral("EQUIPE PARADA")};
        inactive.controle = QStringLiteral("E");
        vetra::test::insertStaff(db(), inactive);
        // The date comes from the database server's clock rather than the test machine's, so the
        // operation dates the screens write compare equal to the dates built from it.
        today = db().serverNow().date();
    }

    // Builds what the hub hands a screen: a team code and a final date. When the screen changes
    // its final date, the callback stores it in hubDate, so a test can see the date handed back.
    HubTeam fromHub(const QString &leader, const QDate &finalDate)
    {
        HubTeam h;
        h.teamCode = leader;
        h.finalDate = finalDate;
        h.finalDateChanged = [this](const QDate &d) { hubDate = d; };
        return h;
    }

    // A fatal assertion inside this helper only returns from the helper, not from the calling
    // test, so a missing button shows as a failure and the test carries on.
    void click(QWidget *screen, const char *button)
    {
        auto *b = child<QPushButton>(screen, QString::fromLatin1(button));
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // The three names are taken in the order small, medium, large, matching the fields of Collars;
    // each list passed here must hold exactly three names.
    void setSpins(QWidget *screen, const QStringList &names, const Collars &c)
    {
        child<QSpinBox>(screen, names.at(0))->setValue(c.small);
        child<QSpinBox>(screen, names.at(1))->setValue(c.medium);
        child<QSpinBox>(screen, names.at(2))->setValue(c.large);
    }

    // Columns 1 to 3 hold small, medium and large, and column 0 holds the row's label. The tests
    // read row 1 as delivered, rows 2 and 3 as loss and return, and row 6 as what remains.
    static QStringList row(QTableWidget *grid, int r)
    {
        return {grid->item(r, 1)->text(), grid->item(r, 2)->text(), grid->item(r, 3)->text()};
    }

    // Counts every journal row, inactive ones included: an undo marks its row INATIVO rather than
    // deleting it, so the count does not drop after an accepted undo.
    qint64 journalCount()
    {
        return vetra::test::countOf(db(), QStringLiteral("select count(*) from Coleira_transacoes"));
    }

    // Collars released to the team through the service, as an earlier release left them.
    qint64 released(const Collars &c, const QDate &day)
    {
        // Goes through the same service the screens use, so the district row is debited and the
        // team row credited. The returned journal key is what the undo tests compare and pass to
        // undoStockOperation.
        return applyStockOperation(db(), releaseToTeam(kDistrict, kLeader, c, day, kUser));
    }

    // Looks the field up by name on the screen and checks that it is ready for a corrected value
    // to be typed over it.
    static ::testing::AssertionResult readyForRetype(QWidget *screen, const char *name)
    {
        return vetra::test::readyForRetype(screen, QString::fromLatin1(name));
    }

    // Server date taken in SetUp; the tests build every operation date from it.
    QDate today;
    // Stays invalid until a screen reports a new final date through the callback that fromHub
    // installs.
    QDate hubDate;
};

// --- Release ---

const QStringList kReleaseSpins{QStringLiteral("spePequena"), QStringLiteral("speMedia"), QStringLiteral("speGrande")};

// The checks run in a fixed order and only the first one that fails is reported. In the "small"
// case all three sizes exceed the district's {2, 5, 5}, yet only the small collars are named.
TEST_P(OperationScreens, ReleaseChecksInTheirOrderAndWritesNothingWhenRefused)
{
    struct Case
    {
        const char *name;
        QString code;
        std::optional<Collars> district;
        Collars quantities;
        QString message;
    };
    // With the district at {2, 5, 5}, medium 6 is refused naming 5, and large 6 naming 5. With no
    // district row at all, even a single small collar gets the small-collar message.
    const Case cases[] = {
        {"no team", QString(), Collars{2, 5, 5}, {1, 0, 0}, QStringLiteral("Falta informar o número da equipe.")},
        {"small", QStringLiteral("55"), Collars{2, 5, 5}, {3, 9, 9},
         QStringLiteral("Não tem coleiras pequenas suficiente para realizar esta operação. ")},
        {"medium", QStringLiteral("55"), Collars{2, 5, 5}, {2, 6, 9},
         QStringLiteral("Não tem coleiras média suficiente.\rInforme um valor igual ou inferior à 5")},
        {"large", QStringLiteral("55"), Collars{2, 5, 5}, {0, 0, 6},
         QStringLiteral("Não tem coleiras grande suficiente.\rInforme um valor igual ou inferior à 5")},
        {"zero", QStringLiteral("55"), Collars{2, 5, 5}, {0, 0, 0}, QStringLiteral("Quantidades de coleiras zeradas.")},
        {"no district row", QStringLiteral("55"), std::nullopt, {1, 0, 0},
         QStringLiteral("Não tem coleiras pequenas suficiente para realizar esta operação. ")},
    };
    // Each case starts from an empty balance table, so the "no district row" case really has no
    // district row.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().execDirect(QStringLiteral("delete from coleira_saldo"));
        // Only the district is seeded; the team row is created by the first accepted release, so
        // its absence after a refusal proves that nothing moved.
        if (c.district)
            seedBalance(db(), kDistrictRow, *c.district);
        recorder->clear();
        TfrmColeiraEquipe screen;
        // The hand-over must come before show(): it fills the team code, and the "no team" case
        // hands over an empty code.
        vetra::framework::handOver(&screen, fromHub(c.code, today));
        show(screen);
        setSpins(&screen, kReleaseSpins, c.quantities);
        click(&screen, "bmpGravar");
        // No answer is queued, so a refusal must come before the confirmation question; a question
        // asked first would show up as an extra recorded text.
        EXPECT_EQ(recorder->texts(), QStringList{c.message});
        EXPECT_EQ(journalCount(), 0);
        EXPECT_FALSE(balanceOf(db(), kTeamRow).has_value());
    }
}

TEST_P(OperationScreens, FirstReleaseCreatesTheTeamRowAndASecondAddsToIt)
{
    // Ten of each size is enough for both releases below, so neither save is refused.
    seedBalance(db(), kDistrictRow, {10, 10, 10});
    TfrmColeiraEquipe screen;
    vetra::framework::handOver(&screen, fromHub(QStringLiteral("55"), today));
    show(screen);
    EXPECT_EQ(child<QLineEdit>(&screen, QStringLiteral("mkeDescriaoACE"))->text(), QStringLiteral("EQUIPE A"));
    // A date two days back is chosen so the journal row can be shown to carry the date picked on
    // screen, at midnight, rather than the current time.
    const QDate day = today.addDays(-2);
    child<QDateEdit>(&screen, QStringLiteral("dtpDataOperacao"))->setDate(day);

    // Two saves on the same open screen, each confirmed with Yes. The second adds to the team row
    // the first one created: {2, 5, 1} + {1, 0, 3} = {3, 5, 4}, leaving the district at {10-3,
    // 10-5, 10-4} = {7, 5, 6}.
    for (const Collars &c : {Collars{2, 5, 1}, Collars{1, 0, 3}}) {
        setSpins(&screen, kReleaseSpins, c);
        recorder->answer(Button::Yes);
        click(&screen, "bmpGravar");
    }
    EXPECT_EQ(recorder->texts(),
              (QStringList{QStringLiteral("Confirma a liberação de coleiras para a equipe 55 - EQUIPE A?"), kSuccess,
                           QStringLiteral("Confirma a liberação de coleiras para a equipe 55 - EQUIPE A?"), kSuccess}));
    EXPECT_EQ(balanceOf(db(), kTeamRow), (Collars{3, 5, 4}));
    EXPECT_EQ(balanceOf(db(), kDistrictRow), (Collars{7, 5, 6}));
    const auto rows = journalRows(db());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].operation, operation::releaseToTeam);
    EXPECT_EQ(rows[0].leader.toInt(), kLeader);
    EXPECT_EQ(rows[0].ready, (Collars{2, 5, 1}));
    // A release moves ready collars only, so the raw counts of its journal row stay zero.
    EXPECT_EQ(rows[0].raw, (Collars{}));
    EXPECT_EQ(rows[0].insertedBy.toInt(), kUser);
    EXPECT_EQ(rows[0].operationDate.toDateTime(), QDateTime(day, QTime(0, 0)));
    // The figures as reloaded after the release.
    auto *grid = child<QTableWidget>(&screen, QStringLiteral("stgPrincipal"));
    // After saving, the screen reloads its figures: the delivered row and the remaining row both
    // equal the two releases added together.
    EXPECT_EQ(row(grid, 1), (QStringList{"3", "5", "4"}));
    EXPECT_EQ(row(grid, 6), (QStringList{"3", "5", "4"}));
    EXPECT_EQ(grid->item(1, 0)->text(), QStringLiteral("Entregue no período"));
}

TEST_P(OperationScreens, ReleaseScreenFiguresFollowTheFinalDateAndHandItToTheHub)
{
    // The district is seeded so that the release of yesterday can go through the service before
    // the screen opens.
    seedBalance(db(), kDistrictRow, {10, 10, 10});
    released({1, 2, 3}, today.addDays(-1));
    TfrmColeiraEquipe screen;
    // The hub's final date is two days back, before yesterday's release, so the loaded figures
    // leave it out.
    vetra::framework::handOver(&screen, fromHub(QStringLiteral("55"), today.addDays(-2)));
    show(screen);
    auto *grid = child<QTableWidget>(&screen, QStringLiteral("stgPrincipal"));
    // The grid is still all zeros and hubDate is still invalid: loading the screen does not report
    // a date back to the hub.
    EXPECT_EQ(row(grid, 1), (QStringList{"0", "0", "0"}));
    EXPECT_FALSE(hubDate.isValid());
    // Changing the final date on screen reports it to the hub at once. The figures only catch up
    // when the filter button is clicked, which brings in yesterday's release of {1, 2, 3}.
    child<QDateEdit>(&screen, QStringLiteral("dtpFinal"))->setDate(today);
    EXPECT_EQ(hubDate, today);
    click(&screen, "bmpFiltraPorData");
    EXPECT_EQ(row(grid, 1), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(row(grid, 6), (QStringList{"1", "2", "3"}));
}

TEST_P(OperationScreens, QuantityTypedAboveTheDistrictsCountIsRefusedAndCleared)
{
    // The district holds {2, 5, 0}. Each case below types into a spin on the same open screen, so
    // a value kept by one case stays in its spin for the next.
    seedBalance(db(), kDistrictRow, {2, 5, 0});
    TfrmColeiraEquipe screen;
    vetra::framework::handOver(&screen, fromHub(QStringLiteral("55"), today));
    show(screen);
    struct Case
    {
        const char *spin;
        QString typed;
        QString message; // empty: kept
    };
    // Typing the district's exact count is kept without any message. Typing one more is refused
    // naming the count, and zero large collars means that even 1 large is refused.
    const Case cases[] = {
        {"spePequena", QStringLiteral("2"), QString()},
        {"spePequena", QStringLiteral("3"),
         QStringLiteral("Não tem coleiras pequenas suficiente.\rInforme um valor igual ou inferior à 2")},
        {"speMedia", QStringLiteral("6"), QStringLiteral("Não tem coleiras média suficiente.\rInforme um valor igual ou inferior à 5")},
        {"speGrande", QStringLiteral("1"), QStringLiteral("Não tem coleiras grande suficiente.\rInforme um valor igual ou inferior à 0")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.spin) + " " + c.typed.toStdString());
        recorder->clear();
        auto *spin = child<QSpinBox>(&screen, QString::fromLatin1(c.spin));
        spin->setFocus();
        spin->selectAll();
        // Typing after selectAll replaces the spin's text, the way a user overwrites the value.
        typeText(spin, c.typed);
        EXPECT_EQ(recorder->texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        // A refused value is reset to 0 rather than left at the count typed.
        EXPECT_EQ(spin->value(), c.message.isEmpty() ? c.typed.toInt() : 0);
        if (!c.message.isEmpty()) {
            EXPECT_TRUE(readyForRetype(&screen, c.spin));
        }
    }
}

TEST_P(OperationScreens, ReleaseShortAtWriteTimeIsRefusedWithTheSizesMessage)
{
    seedBalance(db(), kDistrictRow, {10, 10, 10});
    TfrmColeiraEquipe screen;
    vetra::framework::handOver(&screen, fromHub(QStringLiteral("55"), today));
    show(screen);
    // Another workstation takes medium collars after the screen loaded the district's counts.
    db().execDirect(QStringLiteral("update coleira_saldo set qt_coleira_media_pronta = 3 where cdauxsan is null"));
    // The request of {1, 4, 0} fits the 10 medium collars the screen loaded but not the 3 now
    // stored, so only the check made while saving can catch it.
    setSpins(&screen, kReleaseSpins, {1, 4, 0});
    recorder->answer(Button::Yes);
    click(&screen, "bmpGravar");
    // The first recorded text is the confirmation question, so the refusal is the second text, and
    // it names the current count, 3.
    EXPECT_EQ(recorder->texts().value(1),
              QStringLiteral("Não tem coleiras média suficiente.\rInforme um valor igual ou inferior à 3"));
    EXPECT_EQ(journalCount(), 0);
    // The district row is left exactly as the other workstation set it, so the refused release
    // took nothing from it.
    EXPECT_EQ(balanceOf(db(), kDistrictRow), (Collars{10, 3, 10}));
    EXPECT_FALSE(balanceOf(db(), kTeamRow).has_value());
}

TEST_P(OperationScreens, UndoOfAReleaseIsRefusedWhenTheTeamNoLongerHoldsItAndAcceptedOtherwise)
{
    seedBalance(db(), kDistrictRow, {10, 10, 10});
    // After releasing {4, 2, 0}, the team holds {4, 2, 0} and the district holds {6, 8, 10}.
    const qint64 key = released({4, 2, 0}, today);
    // The team used one small collar in the field since.
    db().execDirect(QStringLiteral("update coleira_saldo set qt_coleira_pequena_pronta = 3 where cdauxsan = 55"));

    TfrmExcluiLiberacaoEquipe undo;
    int changes = 0;
    undo.setOnChange([&] { ++changes; });
    undo.setTeam(QStringLiteral("55"), QStringLiteral("EQUIPE A"));
    show(undo);
    recorder->answer(Button::Yes);
    // BitBtn2 is the undo screen's delete button; it asks for confirmation first and only then
    // checks the team's counts.
    click(&undo, "BitBtn2");
    EXPECT_EQ(recorder->texts(), (QStringList{QStringLiteral("Deseja realmente concluir a exclusão?"),
                                              QStringLiteral("Quantidade de coleiras pequenas insuficiente para desfazer a liberação.")}));
    // The refused undo leaves both rows and the journal row's ATIVO status untouched, and the
    // screen's change callback is not called.
    EXPECT_EQ(balanceOf(db(), kTeamRow), (Collars{3, 2, 0}));
    EXPECT_EQ(balanceOf(db(), kDistrictRow), (Collars{6, 8, 10}));
    EXPECT_EQ(journalRows(db()).at(0).status, QStringLiteral("ATIVO"));
    EXPECT_EQ(changes, 0);

    // With the team back at four small collars, the same undo goes through: the team row drops to
    // zeros, the district returns to {10, 10, 10}, and the callback fires once.
    db().execDirect(QStringLiteral("update coleira_saldo set qt_coleira_pequena_pronta = 4 where cdauxsan = 55"));
    recorder->clear();
    recorder->answer(Button::Yes);
    click(&undo, "BitBtn2");
    EXPECT_EQ(recorder->texts(), (QStringList{QStringLiteral("Deseja realmente concluir a exclusão?"), kSuccess}));
    EXPECT_EQ(balanceOf(db(), kTeamRow), (Collars{0, 0, 0}));
    EXPECT_EQ(balanceOf(db(), kDistrictRow), (Collars{10, 10, 10}));
    const auto rows = journalRows(db());
    // The undone release is marked INATIVO with a note, not deleted: there is still one row, under
    // the original key.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].key, key);
    EXPECT_EQ(rows[0].status, QStringLiteral("INATIVO"));
    EXPECT_EQ(rows[0].note.toString(), QStringLiteral("Desabilitando registro."));
    EXPECT_EQ(changes, 1);
    // The undone release leaves the list; with none left the undo says so.
    recorder->clear();
    // No answer is queued and only one text is expected, so an empty list is reported before any
    // confirmation question.
    click(&undo, "BitBtn2");
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Registro não encontrado.")});
}

// --- Loss and return ---

const QStringList kLossSpins{QStringLiteral("edtColeiraPerdidaP"), QStringLiteral("edtColeiraPerdidaM"),
                             QStringLiteral("edtColeiraPerdidaG")};
// The return spins, set by setSpins in the same size order as the loss spins.
const QStringList kReturnSpins{QStringLiteral("edtQtColeiraDevolucaoP"), QStringLiteral("edtQtColeiraDevolucaoM"),
                               QStringLiteral("edtQtColeiraDevolucaoG")};

// Each case runs on a fresh screen over freshly seeded stock, so the refusals are judged against
// what was released to the team and nothing else.
TEST_P(OperationScreens, LossAndReturnChecksEachAgainstTheRemainingFigure)
{
    struct Case
    {
        const char *name;
        Collars releasedToTeam;
        Collars loss;
        Collars back;
        QString message;
        // The field whose text should be selected for retyping; when none is given, the focus is
        // expected to stay on the save button instead.
        const char *focus; // the field refused; none: about the team's figures as a whole
    };
    // Loss and return are checked together against what remains. In the last case, 3 lost plus 3
    // returned needs 6 small collars, but the team holds only 5, so the return is refused and the
    // message offers 5.
    const Case cases[] = {
        {"nothing remaining", {}, {1, 0, 0}, {},
         QStringLiteral("É preciso ter algun valor remanecente para registrar perda ou devolução.\rA operação não pode ser realizada."),
         nullptr},
        {"negative", {5, 5, 5}, {0, -1, 0}, {},
         QStringLiteral("Não é permitido registrar perda ou devolução com valores negativos.\rA operação não pode ser realizada."),
         "edtColeiraPerdidaM"},
        {"negative return", {5, 5, 5}, {1, 0, 0}, {0, 0, -2},
         QStringLiteral("Não é permitido registrar perda ou devolução com valores negativos.\rA operação não pode ser realizada."),
         "edtQtColeiraDevolucaoG"},
        {"all zero", {5, 5, 5}, {}, {},
         QStringLiteral("Pelo menos um valor maior que zero é preciso ser informado entre perda de devolução para proseguir.\rA operação não pode ser realizada."),
         "edtColeiraPerdidaP"},
        {"small loss", {5, 5, 5}, {6, 0, 0}, {},
         QStringLiteral("A quantidade de coleira pequena disponível é menor que a perda informada.\rOperação não pode ser concluída."),
         "edtColeiraPerdidaP"},
        {"large loss", {5, 5, 5}, {0, 0, 6}, {},
         QStringLiteral("A quantidade de coleira grande disponível é menor que a perda informada.\rOperação não pode ser concluída."),
         "edtColeiraPerdidaG"},
        {"small return", {5, 5, 5}, {}, {6, 0, 0},
         QStringLiteral("A quantidade de coleira pequena disponível é maior que a devolução.\rVocê pode fazer a devolução de 5 e depois fazer um ajusta do restante."),
         "edtQtColeiraDevolucaoP"},
        {"medium return", {5, 5, 5}, {}, {0, 6, 0},
         QStringLiteral("A quantidade de coleira nédia disponível é maior que a devolução.\rVocê pode fazer a devolução de 5 coleiras e depois fazer um ajusta do restante."),
         "edtQtColeiraDevolucaoM"},
        // Each alone fits; together they take more than the team holds.
        {"loss and return together", {5, 5, 5}, {3, 0, 0}, {3, 0, 0},
         QStringLiteral("A quantidade de coleira pequena disponível é maior que a devolução.\rVocê pode fazer a devolução de 5 e depois fazer um ajusta do restante."),
         "edtQtColeiraDevolucaoP"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().execDirect(QStringLiteral("delete from coleira_saldo"));
        db().execDirect(QStringLiteral("delete from Coleira_transacoes"));
        seedBalance(db(), kDistrictRow, {20, 20, 20});
        // The "nothing remaining" case skips the release, so the team has no row at all when its
        // loss is checked.
        if (!c.releasedToTeam.isZero())
            released(c.releasedToTeam, today);
        const qint64 before = journalCount();
        const std::optional<Collars> teamBefore = balanceOf(db(), kTeamRow);
        recorder->clear();
        TfrmPerdaDevolucao screen;
        vetra::framework::handOver(&screen, fromHub(QStringLiteral("55"), today));
        show(screen);
        setSpins(&screen, kLossSpins, c.loss);
        setSpins(&screen, kReturnSpins, c.back);
        vetra::test::click(child<QPushButton>(&screen, QStringLiteral("bmpGravar")));
        EXPECT_EQ(recorder->texts(), QStringList{c.message});
        // Every refusal on this screen is recorded as a warning.
        EXPECT_EQ(recorder->entries().value(0).kind, Kind::Warning);
        if (c.focus) {
            EXPECT_TRUE(readyForRetype(&screen, c.focus));
        } else {
            EXPECT_EQ(QApplication::focusWidget(), child<QPushButton>(&screen, QStringLiteral("bmpGravar")));
        }
        EXPECT_EQ(journalCount(), before);
        EXPECT_EQ(balanceOf(db(), kTeamRow), teamBefore);
        // The district's balance only reflects the seeding release, e.g. {20, 20, 20} - {5, 5, 5}
        // = {15, 15, 15}; the refused save took nothing back.
        EXPECT_EQ(balanceOf(db(), kDistrictRow), (Collars{20, 20, 20} - c.releasedToTeam));
    }
}

TEST_P(OperationScreens, LossAndReturnAreNegativeRowsAndMoveTheRowsRelatively)
{
    seedBalance(db(), kDistrictRow, {20, 20, 20});
    // The release is dated three days back, before the loss date chosen below, so all of it is in
    // the team's figures.
    released({5, 5, 5}, today.addDays(-3));
    TfrmPerdaDevolucao screen;
    vetra::framework::handOver(&screen, fromHub(QStringLiteral("55"), today));
    show(screen);
    const QDate lossDay = today.addDays(-1);
    child<QDateEdit>(&screen, QStringLiteral("dtpDataPerda"))->setDate(lossDay);
    setSpins(&screen, kLossSpins, {2, 0, 1});
    setSpins(&screen, kReturnSpins, {3, 1, 0});
    // No answer is queued and only the success message is recorded, so this screen saves a loss
    // and return without a confirmation question.
    click(&screen, "bmpGravar");
    EXPECT_EQ(recorder->texts(), QStringList{kSuccess});
    // The team holds {5-2-3, 5-0-1, 5-1-0} = {0, 4, 4}. Only the return goes back to the district:
    // {15+3, 15+1, 15+0} = {18, 16, 15}. Lost collars leave the stock.
    EXPECT_EQ(balanceOf(db(), kTeamRow), (Collars{0, 4, 4}));
    EXPECT_EQ(balanceOf(db(), kDistrictRow), (Collars{18, 16, 15}));
    const auto rows = journalRows(db());
    // One row for the release, then one for the loss, then one for the return. Both new rows store
    // their quantities as negative numbers.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].operation, operation::loss);
    EXPECT_EQ(rows[1].ready, (Collars{-2, 0, -1}));
    EXPECT_EQ(rows[1].operationDate.toDateTime(), QDateTime(lossDay, QTime(0, 0)));
    EXPECT_EQ(rows[2].operation, operation::teamReturn);
    EXPECT_EQ(rows[2].ready, (Collars{-3, -1, 0}));
    // The six quantities are cleared and the figures show positive numbers.
    EXPECT_EQ(child<QSpinBox>(&screen, QStringLiteral("edtColeiraPerdidaP"))->value(), 0);
    auto *grid = child<QTableWidget>(&screen, QStringLiteral("stgPrincipal"));
    // The grid shows the loss (row 2) and the return (row 3) as positive numbers, even though they
    // are stored as negative rows.
    EXPECT_EQ(row(grid, 2), (QStringList{"2", "0", "1"}));
    EXPECT_EQ(row(grid, 3), (QStringList{"3", "1", "0"}));
    EXPECT_EQ(row(grid, 6), (QStringList{"0", "4", "4"}));
}

TEST_P(OperationScreens, ALossIsJudgedAtTheCurrentDateNotAtTheChosenFinalDate)
{
    seedBalance(db(), kDistrictRow, {20, 20, 20});
    // Four large collars are released today, after the final date the hub hands over below.
    released({0, 0, 4}, today);
    TfrmPerdaDevolucao screen;
    // The hub shows last week: the release of today is not in the grid.
    vetra::framework::handOver(&screen, fromHub(QStringLiteral("55"), today.addDays(-7)));
    show(screen);
    auto *grid = child<QTableWidget>(&screen, QStringLiteral("stgPrincipal"));
    // The grid shows nothing remaining, yet the loss of one large collar is accepted: the save
    // checks against the team's stock as of today, not the figures the grid shows.
    EXPECT_EQ(row(grid, 6), (QStringList{"0", "0", "0"}));
    setSpins(&screen, kLossSpins, {0, 0, 1});
    click(&screen, "bmpGravar");
    EXPECT_EQ(recorder->texts(), QStringList{kSuccess});
    EXPECT_EQ(balanceOf(db(), kTeamRow), (Collars{0, 0, 3}));
}

TEST_P(OperationScreens, InactiveLeaderIsRefusedOnTheLossScreen)
{
    TfrmPerdaDevolucao screen;
    // The refusal comes from the hand-over itself, before the screen is shown, and the leader's
    // name is left empty.
    vetra::framework::handOver(&screen, fromHub(QString::number(kInactiveLeader), today));
    EXPECT_EQ(recorder->texts(),
              QStringList{QStringLiteral("Este encarregado 56 está inativo. Se precisar pode ativalo novamente alterando o cadastro de usuário dele.")});
    EXPECT_TRUE(child<QLineEdit>(&screen, QStringLiteral("mkeDescriaoACE"))->text().isEmpty());
}

// A team code the screens cannot work with is refused in the code, whether typed and left or
// missing when a button needs it.
TEST_P(OperationScreens, ATeamCodeRefusedLeavesTheFocusInTheCode)
{
    // The same inactive-leader message the loss screen gives on hand-over; the undo screen has its
    // own wording.
    const QString inactive = QStringLiteral("Este encarregado 56 está inativo. Se precisar pode ativalo novamente alterando o cadastro de usuário dele.");
    struct Case
    {
        const char *name;
        std::function<std::unique_ptr<QWidget>()> open;
        QString typed;       // into the code, then Tab; empty: the button is clicked
        const char *button;
        QString message;
    };
    const Case cases[] = {
        {"inactive leader on the loss screen", [] { return std::make_unique<TfrmPerdaDevolucao>(); }, QStringLiteral("56"),
         nullptr, inactive},
        {"inactive leader on the undo screen", [] { return std::make_unique<TfrmDesfazerOperacoes>(); },
         QStringLiteral("56"), nullptr,
         QStringLiteral("Esta equipe/usuário está inativa.\rVerifique no cadastro de usuário e tente novamente.")},
        {"adjustment without a team", [] { return std::make_unique<TfrmPerdaDevolucao>(); }, QString(), "bmpAjuste",
         QStringLiteral("Falta localizar a equipe.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        recorder->clear();
        // Each case gets a fresh screen from its factory; the unique_ptr deletes it at the end of
        // the iteration, before the next case opens its own.
        const std::unique_ptr<QWidget> screen = c.open();
        show(*screen);
        if (c.button) {
            vetra::test::click(child<QPushButton>(screen.get(), QString::fromLatin1(c.button)));
        } else {
            auto *code = child<QLineEdit>(screen.get(), QStringLiteral("mkeCodACE"));
            // Typing the code and then pressing Tab leaves the field, which is when a typed code
            // is checked; without the Tab, no message would be expected.
            vetra::test::type(code, c.typed);
            vetra::test::press(code, Qt::Key_Tab);
        }
        EXPECT_EQ(recorder->texts(), QStringList{c.message});
        EXPECT_EQ(recorder->entries().value(0).kind, Kind::Warning);
        // Whether the code was typed in or left empty, the refusal leaves the code field ready for
        // retyping.
        EXPECT_TRUE(readyForRetype(screen.get(), "mkeCodACE"));
    }
}

// --- Adjustment ---

TEST_P(OperationScreens, AdjustmentChecksAndSaves)
{
    struct Case
    {
        const char *name;
        bool districtRow;
        // The edit texts as typed, small, medium, large; an empty text counts as zero, as the
        // "saved" case shows with an empty medium.
        QStringList typed; // P, M, G as in the edits
        QString justification;
        QString message;                   // the refusal, or empty when saved
        std::optional<Collars> teamAfter = {}; // the team row after a save
        const char *focus = nullptr;           // the edit refused; none: about the district
    };
    // Negative and fractional quantities point to the first edit at fault ("edtMedia",
    // "edtGrande"). A missing district row is not about any edit, so the focus stays on the
    // button.
    const Case cases[] = {
        {"negative", true, {"0", "-1", "-2"}, {},
         QStringLiteral("Valores negativos não é possível para esta operação.\rEsta operação não pode ser realizada."), {},
         "edtMedia"},
        {"not whole", true, {"1", "0", "1.5"}, {},
         QStringLiteral("Verifique os valores informado, algo deu errado.\rA operação não pode ser concluída."), {},
         "edtGrande"},
        {"no district row", false, {"1", "0", "0"}, {},
         QStringLiteral("Distrito não encontrado, para realizar esta operação é preciso receber alguma quantidade de coleira do nível central.\rEsta operação não pode ser realizada.")},
        // The team has no row yet: the adjustment creates it.
        {"saved", true, {"2", "", "1"}, {}, {}, Collars{2, 0, 1}},
        // A row of zeros in the journal; nothing to move.
        {"zeros", true, {"0", "0", "0"}, QStringLiteral("contagem"), {}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both tables are emptied so each case starts with no team row and no journal rows.
        db().execDirect(QStringLiteral("delete from coleira_saldo"));
        db().execDirect(QStringLiteral("delete from Coleira_transacoes"));
        // Only the district row is seeded: the adjustment needs it to exist, but the team row is
        // created by the adjustment itself.
        if (c.districtRow)
            seedBalance(db(), kDistrictRow, {1, 1, 1});
        recorder->clear();
        TfrmColeira_Ajuste dialog;
        dialog.setTeam(QStringLiteral("55"));
        show(dialog);
        child<QLineEdit>(&dialog, QStringLiteral("edtPequena"))->setText(c.typed.at(0));
        child<QLineEdit>(&dialog, QStringLiteral("edtMedia"))->setText(c.typed.at(1));
        child<QLineEdit>(&dialog, QStringLiteral("edtGrande"))->setText(c.typed.at(2));
        child<QPlainTextEdit>(&dialog, QStringLiteral("memPrincipal"))->setPlainText(c.justification);
        // Yes is queued only for the cases expected to save. A refusal must come before the
        // confirmation question, which would otherwise take the queued answer.
        if (c.message.isEmpty())
            recorder->answer(Button::Yes);
        vetra::test::click(child<QPushButton>(&dialog, QStringLiteral("bmpAjustar")));
        if (!c.message.isEmpty()) {
            EXPECT_EQ(recorder->texts(), QStringList{c.message});
            EXPECT_EQ(recorder->entries().value(0).kind, Kind::Warning);
            if (c.focus) {
                EXPECT_TRUE(readyForRetype(&dialog, c.focus));
            } else {
                EXPECT_EQ(QApplication::focusWidget(), child<QPushButton>(&dialog, QStringLiteral("bmpAjustar")));
            }
            EXPECT_EQ(journalCount(), 0);
            // A refused adjustment writes no journal row and creates no team row.
            EXPECT_FALSE(balanceOf(db(), kTeamRow).has_value());
            continue;
        }
        EXPECT_EQ(recorder->texts(), (QStringList{QStringLiteral("Confirma o ajuste desta equipe?"), kSuccess}));
        // All-zero quantities still write a journal row, but leave the team without a row, so
        // teamAfter is nullopt in that case.
        EXPECT_EQ(balanceOf(db(), kTeamRow), c.teamAfter);
        const auto rows = journalRows(db());
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].operation, operation::adjustment);
        EXPECT_EQ(rows[0].ready, c.teamAfter.value_or(Collars{}));
        // When no justification is typed, the note stored is "*".
        EXPECT_EQ(rows[0].note.toString(), c.justification.isEmpty() ? QStringLiteral("*") : c.justification);
        // A saved adjustment closes the dialog as accepted.
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
}

TEST_P(OperationScreens, AdjustmentOpensPreFilledWithTheRemainingFigures)
{
    seedBalance(db(), kDistrictRow, {20, 20, 20});
    // After the release, the team has {4, 0, 2} remaining. The adjustment is expected to open
    // showing those counts, not zeros.
    released({4, 0, 2}, today);
    TfrmPerdaDevolucao screen;
    vetra::framework::handOver(&screen, fromHub(QStringLiteral("55"), today));
    show(screen);
    QStringList prefilled;
    // The callback runs while the modal dialog is open, which is the only time its edits can be
    // read before the click returns.
    vetra::test::whenModalShown([&](QWidget *shown) {
        for (const char *name : {"edtPequena", "edtMedia", "edtGrande"})
            prefilled << child<QLineEdit>(shown, QString::fromLatin1(name))->text();
    });
    click(&screen, "bmpAjuste");
    EXPECT_EQ(prefilled, (QStringList{"4", "0", "2"}));
}

// Every typed quantity of the family table in "Coleira G.:": read as that many collars, or
// refused with the dialog's own message before anything is written (2^31 once became
// -2147483648 through a double and was refused for the wrong reason).
TEST_P(OperationScreens, AdjustmentReadsTypedQuantitiesThroughTheSharedReader)
{
    using Problem = vetra::ui::WholeNumber::Problem;
    // Maps each problem the shared whole-number reader can report to the message the dialog is
    // expected to show. Negative and above-maximum values have their own texts; every other
    // problem gets the generic one.
    const auto refusalText = [](Problem p) {
        switch (p) {
        case Problem::Negative:
            return QStringLiteral("Valores negativos não é possível para esta operação.\rEsta operação não pode ser realizada.");
        case Problem::AboveMaximum:
            return QStringLiteral("A quantidade de coleiras não pode passar de 1000000.\rA operação não pode ser concluída.");
        default:
            return QStringLiteral("Verifique os valores informado, algo deu errado.\rA operação não pode ser concluída.");
        }
    };
    // Each case types one text into the large edit. When the table gives a count, the save is
    // expected to book exactly that many large collars; without one, the dialog must refuse the
    // save with the message for the reported problem.
    for (const vetra::test::TypedQuantity &c : vetra::test::typedQuantities) {
        SCOPED_TRACE(c.name);
        db().execDirect(QStringLiteral("delete from coleira_saldo"));
        db().execDirect(QStringLiteral("delete from Coleira_transacoes"));
        seedBalance(db(), kDistrictRow, {1, 1, 1});
        recorder->clear();
        TfrmColeira_Ajuste dialog;
        dialog.setTeam(QStringLiteral("55"));
        show(dialog);
        child<QLineEdit>(&dialog, QStringLiteral("edtGrande"))->setText(c.text);
        // Yes is queued only when the text should be accepted, so a refusal must come before the
        // confirmation question.
        if (c.collars)
            recorder->answer(Button::Yes);
        click(&dialog, "bmpAjustar");
        if (!c.collars) {
            EXPECT_EQ(recorder->texts(), QStringList{refusalText(c.refusal)});
            EXPECT_EQ(journalCount(), 0);
            EXPECT_FALSE(balanceOf(db(), kTeamRow).has_value());
            // A refused text leaves the dialog open, not accepted.
            EXPECT_NE(dialog.result(), QDialog::Accepted);
            continue;
        }
        EXPECT_EQ(recorder->texts(), (QStringList{QStringLiteral("Confirma o ajuste desta equipe?"), kSuccess}));
        EXPECT_EQ(balanceOf(db(), kTeamRow), (Collars{0, 0, *c.collars}));
        const auto rows = journalRows(db());
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].ready, (Collars{0, 0, *c.collars}));
    }
}

// --- Undo of team operations ---

TEST_P(OperationScreens, UndoOfLossReturnAndAdjustmentRefusedAndAccepted)
{
    seedBalance(db(), kDistrictRow, {20, 20, 20});
    // After the release, the team holds {10, 10, 10} and the district {10, 10, 10}. The loss takes
    // 2 small from the team, the return moves 5 medium back to the district, and the adjustment
    // adds 3 large to the team without touching the district.
    released({10, 10, 10}, today);
    applyStockOperation(db(), teamLoss(kDistrict, kLeader, {2, 0, 0}, today, kUser));
    applyStockOperation(db(), teamReturn(kDistrict, kLeader, {0, 5, 0}, today, kUser));
    applyStockOperation(db(), teamAdjustment(kDistrict, kLeader, {0, 0, 3}, today, QStringLiteral("*"), kUser));
    // Team {8, 5, 13}, district {10, 15, 10}.
    ASSERT_EQ(balanceOf(db(), kTeamRow), (Collars{8, 5, 13}));

    struct Case
    {
        const char *item;
        QString setUp;   // what happened to the stock since
        QString refusal; // empty: accepted
        Collars team;
        Collars district;
    };
    // The cases run in order on one undo screen, and each inherits the stock the previous one
    // left. Undoing the return needs 5 medium in the district (4 is refused), and undoing the
    // adjustment needs 3 large in the team (2 is refused). The loss undo gives 2 small back to the
    // team.
    const Case cases[] = {
        {"Devolução", QStringLiteral("update coleira_saldo set qt_coleira_media_pronta = 4 where cdauxsan is null"),
         QStringLiteral("Quantidade de coleiras média insuficiente para devolução."), {8, 5, 13}, {10, 4, 10}},
        {"Ajuste", QStringLiteral("update coleira_saldo set qt_coleira_grande_pronta = 2 where cdauxsan = 55"),
         QStringLiteral("Quantidade de coleiras grande insuficiente para desfazer o ajuste."), {8, 5, 2}, {10, 4, 10}},
        {"Perda", QString(), QString(), {10, 5, 2}, {10, 4, 10}},
        {"Devolução", QStringLiteral("update coleira_saldo set qt_coleira_media_pronta = 5 where cdauxsan is null"),
         QString(), {10, 10, 2}, {10, 0, 10}},
        {"Ajuste", QStringLiteral("update coleira_saldo set qt_coleira_grande_pronta = 3 where cdauxsan = 55"),
         QString(), {10, 10, 0}, {10, 0, 10}},
    };
    // One undo screen serves every case, so its list and its change callback accumulate across the
    // loop.
    TfrmDesfazerOperacoes undo;
    int changes = 0;
    undo.setOnChange([&] { ++changes; });
    undo.setTeam(QStringLiteral("55"));
    show(undo);
    EXPECT_EQ(child<QLineEdit>(&undo, QStringLiteral("mkeDescriaoACE"))->text(), QStringLiteral("EQUIPE A"));
    int accepted = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.item) + (c.refusal.isEmpty() ? " accepted" : " refused"));
        if (!c.setUp.isEmpty())
            db().execDirect(c.setUp);
        recorder->clear();
        // Choosing an operation and clicking BitBtn1 lists that operation's rows for the team;
        // bmpExcluirOperacao then undoes the listed one.
        child<QComboBox>(&undo, QStringLiteral("cbbOperacao"))->setCurrentText(QString::fromUtf8(c.item));
        click(&undo, "BitBtn1");
        // The answer is queued before the click that asks the question; queued after, it would be
        // too late.
        recorder->answer(Button::Yes);
        click(&undo, "bmpExcluirOperacao");
        const QString outcome = c.refusal.isEmpty() ? kSuccess : c.refusal;
        EXPECT_EQ(recorder->texts(), (QStringList{QStringLiteral("Deseja realmente desfazer a operação?"), outcome}));
        EXPECT_EQ(balanceOf(db(), kTeamRow), c.team);
        EXPECT_EQ(balanceOf(db(), kDistrictRow), c.district);
        if (c.refusal.isEmpty())
            ++accepted;
        // The callback counts accepted undos only: after the fifth case, three.
        EXPECT_EQ(changes, accepted);
    }
    const auto rows = journalRows(db());
    ASSERT_EQ(rows.size(), 4u);
    // Row 0, the release, stays active; the loss, return and adjustment rows after it are all
    // marked INATIVO with the same note.
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(rows[i].status, QStringLiteral("INATIVO"));
        EXPECT_EQ(rows[i].note.toString(), QStringLiteral("Desabilitando registro."));
    }
    // The undone rows no longer count.
    const TeamFigures figures = teamFigures(db(), kDistrict, kLeader, today);
    EXPECT_EQ(figures.remaining(), (Collars{10, 10, 10}));
}

TEST_P(OperationScreens, UndoListShowsLossesAsStoredAndReturnsUnsigned)
{
    seedBalance(db(), kDistrictRow, {20, 20, 20});
    released({10, 10, 10}, today);
    applyStockOperation(db(), teamLoss(kDistrict, kLeader, {2, 0, 0}, today, kUser));
    applyStockOperation(db(), teamReturn(kDistrict, kLeader, {0, 5, 0}, today, kUser));
    TfrmDesfazerOperacoes undo;
    undo.setTeam(QStringLiteral("55"));
    show(undo);
    auto *combo = child<QComboBox>(&undo, QStringLiteral("cbbOperacao"));
    // The screen's own query is read by its object name, so the test sees the values as listed
    // rather than as drawn in a grid.
    auto *query = undo.findChild<vetra::db::Query *>(QStringLiteral("qryPrincipal"));
    ASSERT_NE(query, nullptr);
    combo->setCurrentText(QStringLiteral("Perda"));
    click(&undo, "BitBtn1");
    ASSERT_EQ(query->recordCount(), 1);
    // A loss is listed as stored, -2, while a return stored as negative is listed as +5.
    EXPECT_EQ(query->field(QStringLiteral("qt_coleira_pequena_pronta")).asInt(), -2);
    EXPECT_EQ(query->field(QStringLiteral("equipe")).asString(), QStringLiteral("EQUIPE A"));
    EXPECT_EQ(query->field(QStringLiteral("quemInseriuRegistro")).asString(), QStringLiteral("SUPERVISOR"));
    combo->setCurrentText(QStringLiteral("Devolução"));
    // Changing the operation closes the listed query, so BitBtn1 must be clicked again before a
    // different list can be read.
    EXPECT_FALSE(query->isOpen());
    click(&undo, "BitBtn1");
    ASSERT_EQ(query->recordCount(), 1);
    EXPECT_EQ(query->field(QStringLiteral("qt_coleira_media_pronta")).asInt(), 5);
}

// --- Split ---

void setIndices(vetra::db::Database &d, const QString &p, const QString &m, const QString &g)
{
    // Index parameters are stored as text under names that end in the district number, with a
    // decimal comma; the other district's names are left as they were.
    vetra::test::execSql(d, QStringLiteral("update Parametro set valor_parametro = :v where nome_parametro = 'indiceColeiraPequena2000'"),
                         {{QStringLiteral("v"), p}});
    vetra::test::execSql(d, QStringLiteral("update Parametro set valor_parametro = :v where nome_parametro = 'indiceColeiraMedia2000'"),
                         {{QStringLiteral("v"), m}});
    vetra::test::execSql(d, QStringLiteral("update Parametro set valor_parametro = :v where nome_parametro = 'indiceColeiraGrande2000'"),
                         {{QStringLiteral("v"), g}});
}

// Returns the texts of the named edits in the order the names are given.
QStringList edits(QWidget *screen, const QStringList &names)
{
    QStringList texts;
    for (const QString &n : names)
        texts << child<QLineEdit>(screen, n)->text();
    return texts;
}

// The large collars each size takes when cut, in size order.
const QStringList kCut{QStringLiteral("edtQtColeiraPequena"), QStringLiteral("edtQtColeiraMedia"),
                       QStringLiteral("edtQtColeiraGrande")};
// The ready collars each size yields, in size order. For the small size, each large collar cut
// gives two; for the medium size, two large give three.
const QStringList kReady{QStringLiteral("edtQtColeiraPequenaPronta"), QStringLiteral("edtQtColeiraMediaPronta"),
                         QStringLiteral("edtQtColeiraGrandePronta")};

TEST_P(OperationScreens, SplitOfAHundredLargeCollarsByTheIndicesIsBooked)
{
    // Indices 0,5, 0,3 and 0,2 for small, medium and large, written before the screen opens so it
    // reads them on load.
    setIndices(db(), QStringLiteral("0,5"), QStringLiteral("0,3"), QStringLiteral("0,2"));
    seedBalance(db(), kDistrictRow, {1, 2, 100});
    TfrmFracionarColeirasGrande screen;
    show(screen);
    auto *quantity = child<QLineEdit>(&screen, QStringLiteral("edtQtColeira"));
    quantity->clear();
    typeText(quantity, QStringLiteral("100"));
    // Typing 100 splits the large collars into cut counts {38, 30, 32}, which yield ready counts
    // {38×2, 30×3/2, 32} = {76, 45, 32}.
    EXPECT_EQ(edits(&screen, kCut), (QStringList{"38", "30", "32"}));
    EXPECT_EQ(edits(&screen, kReady), (QStringList{"76", "45", "32"}));

    recorder->answer(Button::Yes);
    click(&screen, "bmpFracionar");
    EXPECT_EQ(recorder->texts(), (QStringList{QStringLiteral("Deseja concluir o fracionamento?"), kSuccess}));
    // 68 large collars cut, 32 stay large.
    EXPECT_EQ(balanceOf(db(), kDistrictRow), (Collars{77, 47, 32}));
    const auto rows = journalRows(db());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].operation, operation::split);
    // A split is a district operation, so its journal row has no leader and no operation date.
    EXPECT_TRUE(rows[0].leader.isNull());
    EXPECT_EQ(rows[0].raw, (Collars{38, 30, 32}));
    EXPECT_EQ(rows[0].ready, (Collars{76, 45, 32}));
    EXPECT_TRUE(rows[0].operationDate.isNull());
}

TEST_P(OperationScreens, SplitWorkedBackFromTheReadyCollars)
{
    seedBalance(db(), kDistrictRow, {0, 0, 20});
    TfrmFracionarColeirasGrande screen;
    show(screen);
    // Typing the ready counts instead of the quantity makes the screen work out the rest from
    // them.
    for (int i = 0; i < 3; ++i) {
        auto *e = child<QLineEdit>(&screen, kReady.at(i));
        e->clear();
        typeText(e, QStringList{"10", "9", "5"}.at(i));
    }
    // From ready {10, 9, 5}, the cut counts are {10/2, 9×2/3, 5} = {5, 6, 5}, and the quantity is
    // their sum, 16.
    EXPECT_EQ(child<QLineEdit>(&screen, QStringLiteral("edtQtColeira"))->text(), QStringLiteral("16"));
    EXPECT_EQ(edits(&screen, kCut), (QStringList{"5", "6", "5"}));
}

// The checks before the question work the quantity out again from the ready collars: the same
// number put back leaves the caret where it was, so a split declined and typed on takes the key there.
TEST_P(OperationScreens, SplitDeclinedKeepsTheQuantitysCaret)
{
    setIndices(db(), QStringLiteral("0,5"), QStringLiteral("0,3"), QStringLiteral("0,2"));
    seedBalance(db(), kDistrictRow, {0, 0, 100});
    TfrmFracionarColeirasGrande screen;
    show(screen);
    auto *quantity = child<QLineEdit>(&screen, QStringLiteral("edtQtColeira"));
    quantity->clear();
    typeText(quantity, QStringLiteral("10"));
    // The caret is put between the 1 and the 0, so a later key shows whether it was moved.
    quantity->setCursorPosition(1);
    recorder->answer(Button::No);
    // A button's letter clicks it the way a button is clicked: a moment after the key.
    vetra::test::press(Qt::Key_F, Qt::AltModifier);
    // Waits for the question to be recorded, since it appears a moment after the key press.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !recorder->texts().isEmpty(); }));
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Deseja concluir o fracionamento?")});
    EXPECT_EQ(journalCount(), 0);
    ASSERT_TRUE(quantity->hasFocus());
    EXPECT_EQ(quantity->text(), QStringLiteral("10"));
    EXPECT_EQ(quantity->cursorPosition(), 1);
    // Typing 5 at the kept caret gives "150"; a caret moved to the end would have given "105".
    vetra::test::type(QStringLiteral("5"));
    EXPECT_EQ(quantity->text(), QStringLiteral("150"));
}

TEST_P(OperationScreens, SplitChecks)
{
    struct Case
    {
        const char *name;
        QStringList ready;
        int districtLarge;
        QString message;
        Kind kind;
        const char *focus;
        // The quantity defaults to 16, which fits every ready count in the table except the
        // "nothing to take" case.
        QString quantity = QStringLiteral("16");
    };
    const QString zeros =
        QStringLiteral("Os valores para o fracionamento estão zerados ou negativos.\rInforme algum valor válido para continuar.");
    // The multiple-of-2 and multiple-of-3 checks and the cap are recorded as information, while
    // zero counts and a short district are recorded as warnings. A count of 2^31 or one past
    // 1,000,000 is refused on the cap.
    const Case cases[] = {
        {"odd small", {"3", "0", "0"}, 100, QStringLiteral("A quantidade de coleiras pequena fracionada deve ser multiplo de 2."),
         Kind::Info, "edtQtColeiraPequenaPronta"},
        {"medium not by 3", {"0", "4", "0"}, 100, QStringLiteral("A quantidade de coleiras média fracionada deve ser multiplo de 3."),
         Kind::Info, "edtQtColeiraMediaPronta"},
        {"zeros", {"0", "0", "0"}, 100, zeros, Kind::Warning, "edtQtColeiraGrandePronta"},
        {"nothing to take", {"2", "0", "0"}, 100, zeros, Kind::Warning, "edtQtColeira", QStringLiteral("0")},
        {"not enough large", {"10", "9", "5"}, 15, QStringLiteral("Não tem coleiras grande suficiente."), Kind::Warning,
         "edtQtColeira"},
        // A count past the cap is named, not read as 0 or a wrapped number.
        {"small at 2^31", {"2147483648", "0", "0"}, 100, QStringLiteral("A quantidade de coleiras não pode passar de 1000000."),
         Kind::Info, "edtQtColeiraPequenaPronta"},
        {"large one beyond the cap", {"0", "0", "1000001"}, 100,
         QStringLiteral("A quantidade de coleiras não pode passar de 1000000."), Kind::Info, "edtQtColeiraGrandePronta"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().execDirect(QStringLiteral("delete from coleira_saldo"));
        // Only the large collars are seeded, at the count the case needs; 15 is one short of the
        // quantity 16.
        seedBalance(db(), kDistrictRow, {0, 0, c.districtLarge});
        recorder->clear();
        TfrmFracionarColeirasGrande screen;
        show(screen);
        // The user moves on to the ready edits, leaving "Quantidade:" as it opened.
        child<QLineEdit>(&screen, kReady.at(0))->setFocus();
        child<QLineEdit>(&screen, QStringLiteral("edtQtColeira"))->setText(c.quantity);
        for (int i = 0; i < 3; ++i)
            child<QLineEdit>(&screen, kReady.at(i))->setText(c.ready.at(i));
        vetra::test::click(child<QPushButton>(&screen, QStringLiteral("bmpFracionar")));
        EXPECT_EQ(recorder->texts(), QStringList{c.message});
        EXPECT_EQ(recorder->entries().value(0).kind, c.kind);
        EXPECT_TRUE(readyForRetype(&screen, c.focus));
        EXPECT_EQ(journalCount(), 0);
        // Every refusal leaves the district exactly as seeded and writes no journal row.
        EXPECT_EQ(balanceOf(db(), kDistrictRow), (Collars{0, 0, c.districtLarge}));
    }
}

TEST_P(OperationScreens, UndoOfASplitRefusedWhileItsCollarsAreOutAndAcceptedOnceBack)
{
    seedBalance(db(), kDistrictRow, {0, 0, 20});
    // The split takes 16 large collars and yields {10, 9, 5}, giving the district {10, 9, 9}. The
    // release then takes 4 small, leaving {6, 9, 9}.
    const qint64 key = applyStockOperation(db(), split(kDistrict, {5, 6, 5}, {10, 9, 5}, kUser));
    const qint64 release = released({4, 0, 0}, today);
    ASSERT_EQ(balanceOf(db(), kDistrictRow), (Collars{6, 9, 9}));

    TfrmExcluirFracionamento undo;
    show(undo);
    recorder->answer(Button::Yes);
    click(&undo, "BitBtn2");
    // Undoing the split would take back 10 small collars, but only 6 remain, so it is refused
    // after the confirmation question.
    EXPECT_EQ(recorder->texts(), (QStringList{QStringLiteral("Deseja realmente concluir a exclusão?"),
                                              QStringLiteral("Quantidade de coleiras pequenas insuficiente para desfazer o fracionamento.")}));
    EXPECT_EQ(balanceOf(db(), kDistrictRow), (Collars{6, 9, 9}));

    // Undoing the release through the service puts the 4 small collars back, so the district again
    // holds everything the split produced.
    undoStockOperation(db(), release, kDistrict, kUser);
    recorder->clear();
    recorder->answer(Button::Yes);
    click(&undo, "BitBtn2");
    EXPECT_EQ(recorder->texts(), (QStringList{QStringLiteral("Deseja realmente concluir a exclusão?"),
                                              QStringLiteral("Registro excluído com sucesso.")}));
    // The accepted undo returns the ready collars and restores the 16 large ones, leaving the
    // district as seeded. This screen reports its own success text, not kSuccess.
    EXPECT_EQ(balanceOf(db(), kDistrictRow), (Collars{0, 0, 20}));
    const auto rows = journalRows(db());
    EXPECT_EQ(rows.at(0).key, key);
    EXPECT_EQ(rows.at(0).status, QStringLiteral("INATIVO"));
    EXPECT_EQ(rows.at(0).note.toString(), QStringLiteral("Fracionamento excluído pelo usuário."));
}

// --- Indices (644) ---

TEST_P(OperationScreens, IndicesAreCheckedAndSavedTogether)
{
    // Each case opens a fresh form, so the stored indices are still the defaults 0,4, 0,3 and 0,3
    // when each one starts.
    struct Case
    {
        const char *name;
        QStringList typed;
        QString total;   // empty: not looked at
        QString message; // empty: saved
        const char *focus = nullptr;
    };
    // Empty fields are named in size order. A negative medium index is refused even though 1,2 -
    // 0,2 + 0 adds up to 1. Three indices of 0,3 add up to 0,9 and are refused in the small field.
    const Case cases[] = {
        {"small empty", {"", "0,3", "0,2"}, QString(),
         QStringLiteral("Falta informa o índice da coleira da coleira pequena."), "mkePequena"},
        {"medium empty", {"0,5", "", "0,2"}, QString(),
         QStringLiteral("Falta informa o índice da coleira da coleira média."), "mkeMedia"},
        {"large empty", {"0,5", "0,3", ""}, QString(),
         QStringLiteral("Falta informa o índice da coleira da coleira grande."), "mkeGrande"},
        {"negative", {"1,2", "-0,2", "0"}, QStringLiteral("1"), QStringLiteral("Não é permitido número negativo."), "mkeMedia"},
        {"short of one", {"0,3", "0,3", "0,3"}, QStringLiteral("0,9"), QStringLiteral("O índice da total deve ser igual a 1."),
         "mkePequena"},
        {"saved", {"0,1", "0,2", "0,7"}, QStringLiteral("1"), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        recorder->clear();
        TfrmColeiraIndices form;
        show(form);
        EXPECT_EQ(edits(&form, {"mkePequena", "mkeMedia", "mkeGrande", "mkeTotal"}),
                  (QStringList{"0,4", "0,3", "0,3", "1"}));
        // Small is set to a different value first and back to the case's value last, so its edit
        // is the last to change, with medium and large already in place when the total is read.
        child<QLineEdit>(&form, QStringLiteral("mkePequena"))->setText(QStringLiteral("9"));
        child<QLineEdit>(&form, QStringLiteral("mkeMedia"))->setText(c.typed.at(1));
        child<QLineEdit>(&form, QStringLiteral("mkeGrande"))->setText(c.typed.at(2));
        child<QLineEdit>(&form, QStringLiteral("mkePequena"))->setText(c.typed.at(0));
        if (!c.total.isEmpty()) {
            EXPECT_EQ(child<QLineEdit>(&form, QStringLiteral("mkeTotal"))->text(), c.total);
        }
        if (c.message.isEmpty())
            recorder->answer(Button::Yes);
        vetra::test::click(child<QPushButton>(&form, QStringLiteral("bmpAlterar")));
        // The stored indices are read back for district 2000 whether the save went through or not.
        const SplitIndices stored = readSplitIndices(db(), kDistrict);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(recorder->texts(), QStringList{c.message});
            EXPECT_EQ(recorder->entries().value(0).kind, Kind::Warning);
            EXPECT_TRUE(readyForRetype(&form, c.focus));
            // A refusal leaves the stored small index at its default of 0.4.
            EXPECT_EQ(stored.small, 0.4);
            continue;
        }
        EXPECT_EQ(recorder->texts(), (QStringList{QStringLiteral("Confirma a alteração dos indices?"), kSuccess}));
        EXPECT_EQ(stored.small, 0.1);
        EXPECT_EQ(stored.medium, 0.2);
        EXPECT_EQ(stored.large, 0.7);
        // Only the district's own names.
        EXPECT_EQ(readSplitIndices(db(), 0).small, 0.4);
    }
}

// --- Dialogs opened from the screens ---

TEST_P(OperationScreens, ScreensOpenTheirDialogsWithTheirTeam)
{
    struct Opened
    {
        QString shownClass;
        QString code;
        QString name;
    };
    // Registers a callback for the next modal dialog, clicks the button that opens it, and returns
    // the dialog's class name with its team code and name, when it has those fields.
    const auto opening = [&](QWidget *screen, const char *button) {
        Opened opened;
        vetra::test::whenModalShown([&](QWidget *shown) {
            opened.shownClass = QString::fromLatin1(shown->metaObject()->className());
            if (auto *code = shown->findChild<QLineEdit *>(QStringLiteral("mkeCodACE")))
                opened.code = code->text();
            if (auto *name = shown->findChild<QLineEdit *>(QStringLiteral("mkeDescriaoACE")))
                opened.name = name->text();
        });
        click(screen, button);
        return opened;
    };

    TfrmColeiraEquipe release;
    vetra::framework::handOver(&release, fromHub(QStringLiteral("55"), today));
    show(release);
    // From the release screen, BitBtn1 opens the release undo, carrying the team's code and name.
    Opened o = opening(&release, "BitBtn1");
    EXPECT_EQ(o.shownClass, QStringLiteral("TfrmExcluiLiberacaoEquipe"));
    EXPECT_EQ(o.code, QStringLiteral("55"));
    EXPECT_EQ(o.name, QStringLiteral("EQUIPE A"));
    release.close();

    TfrmPerdaDevolucao loss;
    vetra::framework::handOver(&loss, fromHub(QStringLiteral("55"), today));
    show(loss);
    o = opening(&loss, "bmpDesfazerOperacao");
    EXPECT_EQ(o.shownClass, QStringLiteral("TfrmDesfazerOperacoes"));
    EXPECT_EQ(o.code, QStringLiteral("55"));
    EXPECT_EQ(o.name, QStringLiteral("EQUIPE A"));
    // Opened from a screen with a team, the adjustment shows no code or name field; only its class
    // is checked.
    o = opening(&loss, "bmpAjuste");
    EXPECT_EQ(o.shownClass, QStringLiteral("TfrmColeira_Ajuste"));
    loss.close();

    // Without a team the adjustment is not opened.
    TfrmPerdaDevolucao noTeam;
    show(noTeam);
    // Without a team, the adjustment is refused with a message instead of being opened.
    click(&noTeam, "bmpAjuste");
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Falta localizar a equipe.")});
    noTeam.close();

    TfrmFracionarColeirasGrande splitScreen;
    show(splitScreen);
    // From the split screen, BitBtn1 opens the indices form and bmpExcluir opens the split undo.
    EXPECT_EQ(opening(&splitScreen, "BitBtn1").shownClass, QStringLiteral("TfrmColeiraIndices"));
    EXPECT_EQ(opening(&splitScreen, "bmpExcluir").shownClass, QStringLiteral("TfrmExcluirFracionamento"));
}

// --- Refusals that name their field ---

// Each screen refuses a value through a mouse click on its button, and the focus ends in the field
// the message is about with its text selected: the corrected value typed at once replaces it, the
// same button saves, and the row holds the correction beside what was typed before.
TEST_P(OperationScreens, ARefusalLeavesItsFieldReadyForTheCorrectedValue)
{
    struct Typed
    {
        const char *field;
        QString text;
    };
    struct Case
    {
        const char *name;
        std::function<std::unique_ptr<QWidget>()> open;
        QList<Typed> first;
        const char *button;
        Kind kind;
        QString message;
        const char *field;
        QString retype;
        // Answers queued for the second save only; the loss screen asks nothing, so its list is
        // empty.
        QList<Button> answers; // to the questions of the save that follows
        std::function<void()> stored;
    };
    // Each case's factory seeds its own stock and returns an unshown screen. The loop empties the
    // tables first, so the seeding inside the factory happens after that.
    const Case cases[] = {
        {"loss beyond the small collars held",
         [&] {
             seedBalance(db(), kDistrictRow, {20, 20, 20});
             released({5, 5, 5}, today);
             auto screen = std::make_unique<TfrmPerdaDevolucao>();
             vetra::framework::handOver(screen.get(), fromHub(QStringLiteral("55"), today));
             return screen;
         },
         {{"edtColeiraPerdidaG", QStringLiteral("1")}, {"edtColeiraPerdidaP", QStringLiteral("6")}},
         "bmpGravar", Kind::Warning,
         QStringLiteral("A quantidade de coleira pequena disponível é menor que a perda informada.\rOperação não pode ser concluída."),
         "edtColeiraPerdidaP", QStringLiteral("2"), {},
         [&] {
             EXPECT_EQ(balanceOf(db(), kTeamRow), (Collars{3, 5, 4}));
             const auto rows = journalRows(db());
             ASSERT_EQ(rows.size(), 2u);
             EXPECT_EQ(rows[1].operation, operation::loss);
             EXPECT_EQ(rows[1].ready, (Collars{-2, 0, -1}));
         }},
        {"adjustment past the cap",
         [&] {
             seedBalance(db(), kDistrictRow, {1, 1, 1});
             auto dialog = std::make_unique<TfrmColeira_Ajuste>();
             dialog->setTeam(QStringLiteral("55"));
             return dialog;
         },
         {{"edtPequena", QStringLiteral("2")}, {"edtGrande", QStringLiteral("1000001")},
          {"memPrincipal", QStringLiteral("contagem")}},
         "bmpAjustar", Kind::Warning,
         QStringLiteral("A quantidade de coleiras não pode passar de 1000000.\rA operação não pode ser concluída."),
         "edtGrande", QStringLiteral("7"), {Button::Yes},
         [&] {
             // The 1,000,001 typed into the large edit is refused. Retyping 7 books {2, 0, 7}, and
             // since the team had no row, that becomes its balance.
             EXPECT_EQ(balanceOf(db(), kTeamRow), (Collars{2, 0, 7}));
             const auto rows = journalRows(db());
             ASSERT_EQ(rows.size(), 1u);
             EXPECT_EQ(rows[0].operation, operation::adjustment);
             EXPECT_EQ(rows[0].ready, (Collars{2, 0, 7}));
             EXPECT_EQ(rows[0].note.toString(), QStringLiteral("contagem"));
         }},
        {"split of an odd number of small collars",
         [&] {
             seedBalance(db(), kDistrictRow, {0, 0, 20});
             return std::make_unique<TfrmFracionarColeirasGrande>();
         },
         {{"edtQtColeiraGrandePronta", QStringLiteral("5")}, {"edtQtColeiraPequenaPronta", QStringLiteral("3")}},
         "bmpFracionar", Kind::Info, QStringLiteral("A quantidade de coleiras pequena fracionada deve ser multiplo de 2."),
         "edtQtColeiraPequenaPronta", QStringLiteral("4"), {Button::Yes},
         [&] {
             // 2 large collars cut into 4 small ones, 5 kept large.
             EXPECT_EQ(balanceOf(db(), kDistrictRow), (Collars{4, 0, 18}));
             const auto rows = journalRows(db());
             ASSERT_EQ(rows.size(), 1u);
             EXPECT_EQ(rows[0].raw, (Collars{2, 0, 5}));
             EXPECT_EQ(rows[0].ready, (Collars{4, 0, 5}));
         }},
        {"indices that do not add up to one",
         [&] { return std::make_unique<TfrmColeiraIndices>(); },
         {{"mkeMedia", QStringLiteral("0,5")}},
         "bmpAlterar", Kind::Warning, QStringLiteral("O índice da total deve ser igual a 1."),
         "mkePequena", QStringLiteral("0,2"), {Button::Yes},
         [&] {
             const SplitIndices stored = readSplitIndices(db(), kDistrict);
             EXPECT_EQ(stored.small, 0.2);
             EXPECT_EQ(stored.medium, 0.5);
             EXPECT_EQ(stored.large, 0.3);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().execDirect(QStringLiteral("delete from coleira_saldo"));
        db().execDirect(QStringLiteral("delete from Coleira_transacoes"));
        recorder->clear();
        const std::unique_ptr<QWidget> screen = c.open();
        show(*screen);
        const qint64 journalBefore = journalCount();
        // Ctrl+A before typing replaces whatever the field holds, so each typed text stands alone.
        for (const Typed &t : c.first) {
            QWidget *field = child<QWidget>(screen.get(), QString::fromLatin1(t.field));
            vetra::test::press(field, Qt::Key_A, Qt::ControlModifier);
            vetra::test::type(field, t.text);
        }
        vetra::test::click(child<QPushButton>(screen.get(), QString::fromLatin1(c.button)));
        // A fatal assertion here, since the retyping below only makes sense once the expected
        // refusal has been shown.
        ASSERT_EQ(recorder->texts(), QStringList{c.message});
        EXPECT_EQ(recorder->entries().at(0).kind, c.kind);
        EXPECT_EQ(journalCount(), journalBefore);

        auto *field = child<QWidget>(screen.get(), QString::fromLatin1(c.field));
        // The refused field is either an edit itself or wraps one (a spin box), so the typing
        // lands in a line edit.
        ASSERT_TRUE(qobject_cast<QLineEdit *>(field) || field->findChild<QLineEdit *>()) << c.field;
        EXPECT_TRUE(vetra::test::readyForRetype(field));
        recorder->clear();
        // Typed without a target, the text goes to whatever holds the focus, which the refusal
        // left on the field named in the message.
        vetra::test::type(c.retype);
        for (Button b : c.answers)
            recorder->answer(b);
        vetra::test::click(child<QPushButton>(screen.get(), QString::fromLatin1(c.button)));
        // Only the last message is checked, since the screens that ask a question record it before
        // the success message.
        EXPECT_EQ(recorder->texts().value(recorder->texts().size() - 1), kSuccess);
        c.stored();
    }
}

// --- Workstations ---

// Two workstations releasing to and booking losses of one team at once, as the screens save them:
// the counts end where the journal says, none below zero, none lost.
TEST_P(OperationScreens, TwoWorkstationsReleasingAndLosingCollarsOfOneTeamEndWithTheRightCount)
{
    // Each station runs this many rounds, so the district loses 2 × kRounds large collars and the
    // journal gains the same number of rows.
    constexpr int kRounds = 20;
    // The team holds enough that no order of the saves runs it out.
    seedBalance(db(), kDistrictRow, {0, 0, 100});
    // Releasing kRounds large collars up front means the team could lose every round even before
    // any concurrent release lands, so no order of the saves leaves it short.
    released({0, 0, kRounds}, today);
    // Two workstations, each with its own database connection built from the test database's
    // parameters, run the same function with station numbers 0 and 1.
    vetra::test::Workstations stations(testDb().params(), 2);
    std::atomic<int> refusedLosses{0};
    stations.start([&](vetra::db::Database &d, int station) {
        for (int round = 0; round < kRounds; ++round) {
            if (station == 0) {
                applyStockOperation(d, releaseToTeam(kDistrict, kLeader, {0, 0, 1}, today, kUser));
            } else {
                // A refused loss is counted instead of failing the thread; any other exception
                // reaches finish(), which is expected to report it and turn it into a test failure
                // below.
                try {
                    applyStockOperation(d, teamLoss(kDistrict, kLeader, {0, 0, 1}, today, kUser));
                } catch (const StockRefused &) {
                    ++refusedLosses;
                }
            }
        }
    });
    try {
        stations.finish();
    } catch (const std::exception &e) {
        FAIL() << e.what();
    }
    EXPECT_EQ(refusedLosses.load(), 0);
    // The district loses the initial kRounds and station 0's kRounds: 100 - 40 = 60. The team
    // gains kRounds and loses kRounds, ending at kRounds. The journal holds the first release plus
    // 40 rows.
    EXPECT_EQ(balanceOf(db(), kDistrictRow), (Collars{0, 0, 100 - 2 * kRounds}));
    EXPECT_EQ(balanceOf(db(), kTeamRow), (Collars{0, 0, kRounds}));
    EXPECT_EQ(teamFigures(db(), kDistrict, kLeader, today).remaining(), (Collars{0, 0, kRounds}));
    EXPECT_EQ(journalCount(), 1 + 2 * kRounds);
}

// Runs every test above once per engine that allEngines() lists, with engineName naming each
// instance.
INSTANTIATE_TEST_SUITE_P(Engines, OperationScreens, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
