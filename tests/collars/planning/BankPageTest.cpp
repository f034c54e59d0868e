// The hub's hidden collar bank page: its totals, the transfer to another district with its
// refusals, the team search, and the dialogs its buttons open, through the real widgets on both
// engines; and the transfer's rows written together or not at all.

#include "support/FocusedForRetype.h"
#include "support/CollarsTestFixture.h"
#include "support/Keyboard.h"
#include "support/StaffFixture.h"

#include "collars/distribution/TfrmDistColeiraEquipePesq.h"
#include "collars/distribution/TfrmDistribuicaoColeiraEquipe.h"
#include "collars/operations/OperationScreens.h"
#include "collars/planning/BankPage.h"
#include "collars/records/CollarPlanning.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DatePicker.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

using vetra::collars::Collars;
using vetra::test::execSql;
using vetra::test::rowsOf;
using vetra::test::scalar;
using Kind = vetra::ui::MessageService::Kind;
using Button = vetra::ui::MessageService::Button;

namespace {

// The operation text of a transfer's credit row. The refusing triggers below spell the same text
// inside their SQL, so a change here must be made there too, or the triggers stop matching the
// rows they are meant to refuse.
const QString kCredit = QStringLiteral("Trans. distrito credito");

// The engine refuses the credit row of a transfer, not the debit row before it.
void refuseCreditRows(vetra::db::Database &db)
{
    // On SQLite, a BEFORE INSERT trigger with a WHEN clause aborts only the statement that inserts
    // a matching row. The debit row inserted just before it stays unless the caller's transaction
    // is rolled back, and that rollback is what the tests using this helper check.
    if (db.engine() == vetra::db::Engine::Sqlite) {
        db.execDirect(QStringLiteral("CREATE TRIGGER banco_recusa_credito BEFORE INSERT ON coleira_banco "
                                     "WHEN NEW.Operacao = 'Trans. distrito credito' BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    } else {
        // The other branch uses plpgsql, where a trigger must call a function. The function is
        // created first, and it returns NEW so that every other row, the debit row included, is
        // inserted as usual.
        db.execDirect(QStringLiteral("CREATE FUNCTION banco_recusa_credito() RETURNS trigger LANGUAGE plpgsql AS "
                                     "$$ BEGIN IF NEW.Operacao = 'Trans. distrito credito' THEN RAISE EXCEPTION 'recusado'; "
                                     "END IF; RETURN NEW; END $$"));
        // The names are created without IF NOT EXISTS, so a second call on the same database fails
        // because the function and trigger already exist.
        db.execDirect(QStringLiteral("CREATE TRIGGER banco_recusa_credito BEFORE INSERT ON coleira_banco "
                                     "FOR EACH ROW EXECUTE FUNCTION banco_recusa_credito()"));
    }
}

// Writes one bank row with a key chosen by the caller and only the ready counts; the status is
// "ATIVO" unless given. The transfer tests expect new rows to be numbered past the highest key
// present: 4 in SetUp, giving 5 and 6.
void insertBankRow(vetra::db::Database &db, int key, int district, const QString &operation, const Collars &ready,
                   const QString &status = QStringLiteral("ATIVO"))
{
    execSql(db,
            QStringLiteral("insert into coleira_banco (id_coleira_banco, nridedis, Operacao, Qt_Coleira_Pequena_Pronta, "
                           "Qt_Coleira_Media_Pronta, Qt_Coleira_Grande_Pronta, Status_Registro) "
                           "values (:k, :d, :o, :p, :m, :g, :s)"),
            {{QStringLiteral("k"), key},
             {QStringLiteral("d"), district},
             {QStringLiteral("o"), operation},
             {QStringLiteral("p"), ready.small},
             {QStringLiteral("m"), ready.medium},
             {QStringLiteral("g"), ready.large},
             {QStringLiteral("s"), status}});
}

// Counts every bank row whatever its status or district. A debit row left behind by a failed
// transfer would therefore show here, even where the totals, which skip inactive and foreign rows,
// might hide it.
int bankRows(vetra::db::Database &db)
{
    return scalar(db, QStringLiteral("select count(*) from coleira_banco")).toInt();
}

// Calls recordBankTransfer directly on the database, with no logged-in user and no widgets, so
// that the all-or-nothing write is checked apart from the page.
class BankTransferRecord : public vetra::test::DbTest
{
};

// Row 3 is the only row before the call. With credit rows refused, the call must throw, leave no
// transaction open and leave row 3 alone, which proves the debit row it had already written was
// taken back.
TEST_P(BankTransferRecord, AFailedCreditRowTakesItsDebitRowBackWithIt)
{
    insertBankRow(db(), 3, 1000, QStringLiteral("Devolucao"), {5, 5, 5});
    refuseCreditRows(db());
    // From district 1000 to 2000, with small 1, medium 2 and large 3, on a release date, by user
    // 77; the transfer tests below bear out that argument order.
    EXPECT_ANY_THROW(vetra::collars::recordBankTransfer(db(), {1000, 2000, {1, 2, 3}, QDate(2024, 6, 1), 77}));
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select id_coleira_banco, Operacao from coleira_banco")),
              (QList<QVariantList>{{3, QStringLiteral("Devolucao")}}));
}

// Each test of the suite runs once for each engine from allEngines, and engineName names the run.
INSTANTIATE_TEST_SUITE_P(Engines, BankTransferRecord, vetra::test::allEngines(), vetra::test::engineName);

// District 1000 with bank rows of its own (one excluded) and of district 2000; the user of 1000.
class BankPageTest : public vetra::test::StaffDbTest
{
protected:
    // District 1000's rows that count toward its totals are row 1 (10, 6, 4) and debit row 4 (-2,
    // 0, -1), giving 8, 6, 3. Row 2 is inactive and row 3 belongs to 2000, so neither is summed.
    void SetUp() override
    {
        StaffDbTest::SetUp();
        // The district given here is the session district whose bank the page sums. The tests
        // later change it through session().vNridedis to read another district's totals.
        vetra::test::logIn(77, QStringLiteral("COORDENADOR"), QStringLiteral("1000"), QStringLiteral("1000 - D. S. NORTE"),
                           QStringLiteral("SUP"));
        // Staff 55 of district 1000 is the team the team search finds by its code.
        vetra::test::insertStaff(db(), {55, 1000, QStringLiteral("Ana Souza")});
        insertBankRow(db(), 1, 1000, QStringLiteral("Devolucao"), {10, 6, 4});
        insertBankRow(db(), 2, 1000, QStringLiteral("Devolucao"), {1, 1, 1}, QStringLiteral("INATIVO"));
        insertBankRow(db(), 3, 2000, QStringLiteral("Devolucao"), {7, 7, 7});
        insertBankRow(db(), 4, 1000, QStringLiteral("Trans. distrito debito"), {-2, 0, -1});
    }
    // Shows the hub and brings its hidden bank page to the front, as no control of the hub does.
    vetra::collars::BankPage *showBankPage(TfrmDistribuicaoColeiraEquipe &hub)
    {
        // Waiting until the window is active lets the clicks and focus checks that follow reach
        // the widgets.
        hub.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&hub));
        // Making the page current is what reads the bank totals; until then the totals query stays
        // closed.
        hub.pgcPrincipal->setCurrentWidget(hub.tbsBanco);
        EXPECT_TRUE(hub.tbsBanco->isVisible());
        return hub.tbsBanco;
    }
    // The totals grid's row as the user reads it: small, medium, large.
    static QStringList totalsShown(vetra::collars::BankPage *page)
    {
        // Any row count other than one is returned as "rows: N", so a mismatch reports the count
        // instead of reading a row that is not there.
        QAbstractItemModel *m = page->dbgBancoTotais->model();
        QStringList shown;
        if (m->rowCount() != 1)
            return {QStringLiteral("rows: %1").arg(m->rowCount())};
        for (int c = 0; c < m->columnCount(); ++c)
            shown << m->data(m->index(0, c)).toString();
        return shown;
    }
    // The order is small, medium, large, as in the totals grid and in Collars; the planning
    // dialogs' helper of the same name takes large first.
    static void setCounts(vetra::collars::BankPage *page, int p, int m, int g)
    {
        page->speBancoPequena->setValue(p);
        page->speBancoMedia->setValue(m);
        page->speBancoGrande->setValue(g);
    }
    static QList<int> counts(vetra::collars::BankPage *page)
    {
        return {page->speBancoPequena->value(), page->speBancoMedia->value(), page->speBancoGrande->value()};
    }
};

TEST_P(BankPageTest, TheHubKeepsThePageBehindAHiddenTabAndItsTotalsAreTheDistrictsActiveBankRows)
{
    TfrmDistribuicaoColeiraEquipe hub;
    hub.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&hub));
    vetra::collars::BankPage *page = hub.tbsBanco;
    // The bank tab is hidden in the tab bar, and the hub opens on its first page.
    EXPECT_FALSE(hub.pgcPrincipal->isTabVisible(hub.pgcPrincipal->indexOf(page)));
    EXPECT_EQ(hub.pgcPrincipal->currentIndex(), 0);
    // Showing the hub reads nothing of the bank.
    EXPECT_FALSE(page->qryBancoTotais().isOpen());

    hub.pgcPrincipal->setCurrentWidget(page);
    // 8, 6, 3 is 10 - 2, 6 + 0 and 4 - 1 from rows 1 and 4; the grid and totals() agree.
    EXPECT_EQ(totalsShown(page), (QStringList{"8", "6", "3"}));
    EXPECT_EQ(page->totals(), (Collars{8, 6, 3}));
    EXPECT_EQ(page->dbgBancoTotais->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Pequena"));
    EXPECT_EQ(page->dbgBancoTotais->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Média"));
    EXPECT_EQ(page->dbgBancoTotais->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Grande"));
    // Nine destinations are offered and none is preselected, so a transfer needs an explicit
    // choice.
    EXPECT_EQ(page->cbbBancoDistrito->count(), 9);
    EXPECT_EQ(page->cbbBancoDistrito->currentIndex(), -1);

    // A district with no bank rows has a row of zeros.
    vetra::framework::session().vNridedis = QStringLiteral("3000");
    page->loadTotals();
    EXPECT_EQ(totalsShown(page), (QStringList{"0", "0", "0"}));
}

TEST_P(BankPageTest, ATransferWritesTheDebitAndCreditRowsClearsTheInputsAndLowersTheTotals)
{
    TfrmDistribuicaoColeiraEquipe hub;
    vetra::collars::BankPage *page = showBankPage(hub);
    QTest::mouseClick(page->rdbEnviarDistrito, Qt::LeftButton);
    // Items are found by their leading district code, so whatever follows the code in the item
    // text does not matter here.
    page->cbbBancoDistrito->setCurrentIndex(page->cbbBancoDistrito->findText(QStringLiteral("2000"), Qt::MatchStartsWith));
    page->dtpBancoDataLiberacao->setDate(QDate(2024, 6, 1));
    setCounts(page, 3, 2, 1);
    // The reply is queued before the click because the confirmation is asked modally during it.
    recorder->answer(Button::Yes);
    QTest::mouseClick(page->btnBancoGravar, Qt::LeftButton);

    // A successful transfer shows only the question, with no box after it.
    ASSERT_EQ(recorder->entries().size(), 1);
    EXPECT_EQ(recorder->entries().first().kind, Kind::Question);
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Deseja realmente fazer a transferência?")});
    // Row 5 is the debit in the own district, with the counts negated (-3, -2, -1) and both
    // district columns empty. Row 6 is the credit in 2000, with the counts as typed, 2000 as
    // current and 1000 as previous. Both hold the release date at midnight and user 77.
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select id_coleira_banco, nridedis, Operacao, Qt_Coleira_Pequena_Pronta, "
                                          "Qt_Coleira_Media_Pronta, Qt_Coleira_Grande_Pronta, Status_Registro, "
                                          "Data_Leberacao, CodDistritoAtrual, CodDistritoAnterior, InseridoPor "
                                          "from coleira_banco where id_coleira_banco > 4 order by id_coleira_banco")),
              (QList<QVariantList>{{5, 1000, "Trans. distrito debito", -3, -2, -1, "ATIVO",
                                    QDateTime(QDate(2024, 6, 1), QTime(0, 0)), QVariant(), QVariant(), 77},
                                   {6, 2000, kCredit, 3, 2, 1, "ATIVO", QDateTime(QDate(2024, 6, 1), QTime(0, 0)), 2000,
                                    1000, 77}}));
    // The insert time is stamped by the write itself, so only its presence is checked.
    EXPECT_FALSE(scalar(db(), QStringLiteral("select InseridoEm from coleira_banco where id_coleira_banco = 6")).isNull());

    // The own totals drop by what was sent: 8 - 3, 6 - 2 and 3 - 1.
    EXPECT_EQ(totalsShown(page), (QStringList{"5", "4", "2"}));
    // After a success every input is reset: no destination, no district, zero counts and today's
    // date.
    EXPECT_FALSE(page->rdbEnviarDistrito->isChecked());
    EXPECT_FALSE(page->rdbEnviarEquipe->isChecked());
    EXPECT_EQ(page->cbbBancoDistrito->currentIndex(), -1);
    EXPECT_EQ(counts(page), (QList<int>{0, 0, 0}));
    EXPECT_EQ(page->dtpBancoDataLiberacao->date(), QDate::currentDate());

    // The destination's bank holds what was sent.
    vetra::framework::session().vNridedis = QStringLiteral("2000");
    page->loadTotals();
    EXPECT_EQ(totalsShown(page), (QStringList{"10", "9", "8"}));
}

TEST_P(BankPageTest, EachRefusalAndADeclinedConfirmationWriteNothing)
{
    TfrmDistribuicaoColeiraEquipe hub;
    vetra::collars::BankPage *page = showBankPage(hub);
    const QString confirm = QStringLiteral("Deseja realmente fazer a transferência?");
    // Each case sets a destination and a district, types counts of 1, 1, 1, and expects exactly
    // the listed boxes.
    const struct
    {
        const char *name;
        QRadioButton *choice;
        const char *district;
        QStringList messages;
        const char *focus; // the field refused; none: the focus stays on "Gravar"
    } cases[] = {
        {"no destination chosen", nullptr, "2000", {QStringLiteral("Falta informar para onde vai ser destinado as coleiras.")},
         "rdbEnviarDistrito"},
        {"to a team", page->rdbEnviarEquipe, "2000", {QStringLiteral("Em construção...")}, nullptr},
        {"to a district not chosen", page->rdbEnviarDistrito, "", {QStringLiteral("Selecione o distrito de destino.")},
         "cbbBancoDistrito"},
        {"the transfer declined", page->rdbEnviarDistrito, "2000", {confirm}, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing between cases stops a destination checked by one case from leaking into the
        // next; the first case depends on none being checked.
        page->clearInputs();
        if (c.choice)
            QTest::mouseClick(c.choice, Qt::LeftButton);
        // An empty district selects index -1, which means no district.
        page->cbbBancoDistrito->setCurrentIndex(
            *c.district ? page->cbbBancoDistrito->findText(QString::fromLatin1(c.district), Qt::MatchStartsWith) : -1);
        setCounts(page, 1, 1, 1);
        recorder->clear();
        // Only the declined case reaches the question, and "No" is queued only there, so the other
        // cases leave no reply waiting.
        if (c.messages.contains(confirm))
            recorder->answer(Button::No);
        vetra::test::click(page->btnBancoGravar);
        EXPECT_EQ(recorder->texts(), c.messages);
        if (c.focus) {
            EXPECT_TRUE(vetra::test::readyForRetype(page, QString::fromLatin1(c.focus)));
        } else {
            EXPECT_EQ(QApplication::focusWidget(), page->btnBancoGravar);
        }
        // Every case leaves the four rows of SetUp.
        EXPECT_EQ(bankRows(db()), 4);
        // The inputs stay for another try.
        EXPECT_EQ(counts(page), (QList<int>{1, 1, 1}));
        // The totals grid is not reloaded after a refusal either.
        EXPECT_EQ(totalsShown(page), (QStringList{"8", "6", "3"}));
    }
}

TEST_P(BankPageTest, AFailedTransferIsReportedLeavesNoRowAndKeepsTheInputs)
{
    TfrmDistribuicaoColeiraEquipe hub;
    vetra::collars::BankPage *page = showBankPage(hub);
    // The trigger is installed after the page is shown, so only the transfer's write meets it.
    refuseCreditRows(db());
    QTest::mouseClick(page->rdbEnviarDistrito, Qt::LeftButton);
    page->cbbBancoDistrito->setCurrentIndex(page->cbbBancoDistrito->findText(QStringLiteral("2000"), Qt::MatchStartsWith));
    setCounts(page, 3, 2, 1);
    recorder->answer(Button::Yes);
    QTest::mouseClick(page->btnBancoGravar, Qt::LeftButton);

    // Two boxes appear: the confirmation, then the error raised by the refused credit row.
    ASSERT_EQ(recorder->entries().size(), 2);
    EXPECT_EQ(recorder->entries().at(1).kind, Kind::Error);
    EXPECT_FALSE(db().inTransaction());
    // The debit row written first is gone with the rollback, leaving the four rows of SetUp.
    EXPECT_EQ(bankRows(db()), 4);
    // Unlike a success, a failure keeps the destination and the counts for another try, and leaves
    // the totals as they were.
    EXPECT_TRUE(page->rdbEnviarDistrito->isChecked());
    EXPECT_EQ(counts(page), (QList<int>{3, 2, 1}));
    EXPECT_EQ(totalsShown(page), (QStringList{"8", "6", "3"}));
}

TEST_P(BankPageTest, TheTeamSearchAnswersIntoThePagesTeamFieldsAfterTheHubsTagIsSetToTwo)
{
    TfrmDistribuicaoColeiraEquipe hub;
    vetra::collars::BankPage *page = showBankPage(hub);
    // The hub's Tag reads 641 before the search and is read again while the search dialog is open.
    EXPECT_EQ(hub.property("Tag").toInt(), 641);
    QVariant tagWhileSearching;
    // The handler runs while the search is modal. It records the hub's Tag at that moment, then
    // searches by code 55 and accepts the found team with OK.
    vetra::test::whenModalShown([&](QWidget *modal) {
        auto *search = qobject_cast<TfrmDistColeiraEquipePesq *>(modal);
        ASSERT_NE(search, nullptr);
        tagWhileSearching = hub.property("Tag");
        search->cbbSelecao->setCurrentIndex(1); // "Código"
        vetra::test::typeText(search->edtParametro, QStringLiteral("55"));
        QTest::mouseClick(search->bmpPesquisar, Qt::LeftButton);
        QTest::mouseClick(search->bmpOK, Qt::LeftButton);
    });
    QTest::mouseClick(page->btnBancoLocalizar, Qt::LeftButton);
    EXPECT_EQ(tagWhileSearching.toInt(), 2);
    EXPECT_EQ(page->mkeBancoIdEquipe->text(), QStringLiteral("55"));
    // The name comes back upper-cased, though staff 55 was stored as "Ana Souza".
    EXPECT_EQ(page->mkeBancoNomeEquipe->text(), QStringLiteral("ANA SOUZA"));
    EXPECT_TRUE(recorder->texts().isEmpty());

    // "&Cancelar" empties what was chosen and typed; "&Sair" closes the hub.
    QTest::mouseClick(page->rdbEnviarEquipe, Qt::LeftButton);
    setCounts(page, 4, 5, 6);
    QTest::mouseClick(page->btnBancoCancelar, Qt::LeftButton);
    EXPECT_TRUE(page->mkeBancoIdEquipe->text().isEmpty());
    EXPECT_TRUE(page->mkeBancoNomeEquipe->text().isEmpty());
    EXPECT_FALSE(page->rdbEnviarEquipe->isChecked());
    EXPECT_EQ(counts(page), (QList<int>{0, 0, 0}));
    QTest::mouseClick(page->btnBancoSair, Qt::LeftButton);
    EXPECT_FALSE(hub.isVisible());
    // Neither the search nor the Cancel and Sair buttons wrote a bank row.
    EXPECT_EQ(bankRows(db()), 4);
}

TEST_P(BankPageTest, ItsDialogButtonsOpenTheLossAndReturnScreenWithTagTwoAndTheSplitWithTheBanksLargeCollars)
{
    // Registers the operation screens, so the page's dialog buttons find the screens they open.
    vetra::collars::registerOperationScreens(vetra::framework::screens());
    // Row 5 adds nine large collars, raising the totals to 8, 6, 12.
    insertBankRow(db(), 5, 1000, QStringLiteral("Devolucao"), {0, 0, 9});
    TfrmDistribuicaoColeiraEquipe hub;
    vetra::collars::BankPage *page = showBankPage(hub);
    ASSERT_EQ(page->totals(), (Collars{8, 6, 12}));

    QString shown;
    QVariant tag;
    // Records the class name and Tag of whichever modal the next click opens.
    vetra::test::whenModalShown([&](QWidget *modal) {
        shown = QString::fromLatin1(modal->metaObject()->className());
        tag = modal->property("Tag");
    });
    QTest::mouseClick(page->btnBancoPerdaDevolucao, Qt::LeftButton);
    EXPECT_EQ(shown, QStringLiteral("TfrmPerdaDevolucao"));
    EXPECT_EQ(tag.toInt(), 2);

    // Twelve large collars by the indices of district 1000 (0,4 small, 0,3 medium, 0,3 large).
    QStringList split;
    shown.clear();
    vetra::test::whenModalShown([&](QWidget *modal) {
        shown = QString::fromLatin1(modal->metaObject()->className());
        // The fields are read in order: the total, the three counts to split, then the three ready
        // counts.
        for (const char *name : {"edtQtColeira", "edtQtColeiraPequena", "edtQtColeiraMedia", "edtQtColeiraGrande",
                                 "edtQtColeiraPequenaPronta", "edtQtColeiraMediaPronta", "edtQtColeiraGrandePronta"})
            split << vetra::test::child<QLineEdit>(modal, QString::fromLatin1(name))->text();
    });
    QTest::mouseClick(page->btnBancoFracionar, Qt::LeftButton);
    EXPECT_EQ(shown, QStringLiteral("TfrmFracionarColeirasGrande"));
    // The three counts to split, 3 + 2 + 7, add back to the total of 12.
    EXPECT_EQ(split, (QStringList{"12", "3", "2", "7", "6", "3", "7"}));
    EXPECT_TRUE(recorder->texts().isEmpty());
    // Opening the two dialogs wrote nothing; the five rows are the four of SetUp plus row 5.
    EXPECT_EQ(bankRows(db()), 5);
}

INSTANTIATE_TEST_SUITE_P(Engines, BankPageTest, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
