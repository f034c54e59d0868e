// Form 640 and its search dialog and allotment report on both engines, driven through their
// widgets: who may open it, the batch page's checks and saves, the exclusions, the distribution
// page's allotments with the batch's counts checked after each, and the report's rows.

#include "collars/CollarBatchFixture.h"
#include "support/ArmedLostServer.h"
#include "support/RowChangedRefusal.h"
#include "support/FocusedForRetype.h"
#include "collars/TypedQuantityCases.h"
#include "support/PrintedValues.h"
#include "support/Keyboard.h"
#include "support/TabChain.h"
#include "support/ScreenTest.h"

#include "collars/batches/BatchScreens.h"
#include "collars/batches/TfrmRegistroColeira.h"
#include "collars/batches/TfrmRegistroColeiraPesquisa.h"
#include "collars/batches/TfrmRegistroColeiraRelSES.h"
#include "collars/batches/TfrmRelColeiraDistribuicaoDistrito.h"
#include "collars/records/CollarBatch.h"
#include "collars/records/CollarReceipt.h"
#include "framework/ScreenRegistry.h"
#include "platform/report/Render.h"
#include "platform/report/TextFit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace vetra::collars;
using vetra::test::allotmentRow;
using vetra::test::batchRow;
using vetra::test::gridRows;
using vetra::test::whenModalShown;
using Button = QMessageBox::StandardButton;

namespace {

// User id for every login in this suite; only the district passed to logInAt changes, and district
// 0 is the level the register accepts, while 2000 is refused.
constexpr int kCentralUser = 77;
// Success text shown after a batch or allotment save and after an allotment exclusion; the batch
// exclusion ends with a different text, which is why that test spells its own.
const QString kSaved = QStringLiteral("Operação realizada com sucesso!");

// Returns every entry's text in index order, so a test can compare a whole list, order included;
// an empty combo gives an empty list.
QStringList items(QComboBox *combo)
{
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list << combo->itemText(i);
    return list;
}

// Builds the input for insertBatch with fixed expiry and receipt dates; the report tests find
// batch lines by those dates printed in day/month/year form, so changing them here breaks those
// searches.
BatchInput typedBatch(int quantity, const QString &number = QStringLiteral("L-01"), const QString &maker = QStringLiteral("SCALIBOR"))
{
    return {number, maker, QDate(2031, 1, 31), QDate(2026, 3, 2), quantity};
}

// Runs once per engine given by the instantiation at the end; every test starts logged in at the
// central level and the recorder collects each message box.
class BatchScreens : public vetra::test::ScreenDbTest
{
protected:
    void SetUp() override
    {
        StaffDbTest::SetUp();
        // District 0 puts each test at the central level, which the register needs; a test that
        // needs another level calls logInAt again.
        logInAt(0);
    }

    // The district goes in as text, so 2000 becomes "2000"; the other login values stay the same
    // for every call.
    static void logInAt(int district)
    {
        vetra::test::logIn(kCentralUser, QStringLiteral("CENTRAL"), QString::number(district), QStringLiteral("CCZ"),
                           QStringLiteral("SUP"));
    }

    // Finds the button by object name and clicks it with the mouse; a missing button fails the
    // test, but ASSERT returns only from this helper, so the calling test goes on.
    void click(QWidget *screen, const char *button)
    {
        auto *b = child<QPushButton>(screen, QString::fromLatin1(button));
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Replaces the whole field as a user would: focus, select all, Delete, then key-by-key typing,
    // so the field's key handling (upper-casing, digit filters) sees every key; unlike click there
    // is no null check here.
    void type(QWidget *screen, const char *name, const QString &text)
    {
        auto *e = child<QLineEdit>(screen, QString::fromLatin1(name));
        e->setFocus();
        e->selectAll();
        vetra::test::press(e, Qt::Key_Delete);
        typeText(e, text);
    }

    // A new batch typed on the batch page, saved with Gravar.
    void typeBatch(QWidget *screen, const QString &lote, const QString &maker, const QDate &expiry, const QDate &received,
                   const QString &quantity)
    {
        // Nuevo first puts the page into adding a batch; the two dates are set directly, not
        // typed, so this helper does not exercise the date keys.
        clickAction(screen, QStringLiteral("actNovo"));
        type(screen, "dbeLote", lote);
        type(screen, "dbeFabricante", maker);
        w<QDateTimeEdit>(screen, "dtpDataValidade")->setDate(expiry);
        w<QDateTimeEdit>(screen, "dtpDataRecebimento")->setDate(received);
        type(screen, "bdeQuantidadeColeiraSES", quantity);
        // Gravar runs the page's checks and then the save; the outcome is read afterwards from the
        // recorder and the database.
        clickAction(screen, QStringLiteral("actGravar"));
    }

    // Runs a count query on the test database; used to prove a refused step wrote nothing.
    qint64 count(const char *sql) { return vetra::test::countOf(db(), QString::fromLatin1(sql)); }

    // Page index 1 of pgcPrincipal is the distribution page and 0 is the batch page; switching
    // while a batch is being added asks first.
    void toDistribution(TfrmRegistroColeira &screen)
    {
        w<QTabWidget>(&screen, "pgcPrincipal")->setCurrentIndex(1);
    }

    // Takes today from the server's clock, the same clock the screen's date checks compare
    // against, so the day offsets in the tests match its checks.
    QDate today() { return db().serverNow().date(); }
};

TEST_P(BatchScreens, OnlyTheCentralLevelOpensTheRegister)
{
    vetra::framework::ScreenRegistry registry;
    // The registry is filled as the application does, so opening goes through the same access
    // check.
    registerBatchScreens(registry);
    // A non-central district: open still returns true, and the refusal shows up only as one info
    // message.
    logInAt(2000);
    ASSERT_TRUE(registry.open(QStringLiteral("TfrmRegistroColeira"), nullptr));
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QStringLiteral("Acesso permitido somente ao nível central.")});

    recorder->clear();
    logInAt(0);
    QString opened;
    // Captures the title of the modal window that opens, which shows the register is opened
    // modally.
    whenModalShown([&](QWidget *modal) { opened = modal->windowTitle(); });
    ASSERT_TRUE(registry.open(QStringLiteral("TfrmRegistroColeira"), nullptr));
    EXPECT_EQ(opened, QStringLiteral("640 - Registro de coleiras"));
    EXPECT_TRUE(recorder->texts().isEmpty());
}

TEST_P(BatchScreens, ANewBatchIsSavedAtMidnightWithNothingDispensed)
{
    TfrmRegistroColeira screen;
    show(screen);
    // The screen opens on the batch page with the expiry date disabled until a batch is being
    // added or changed.
    EXPECT_EQ(w<QTabWidget>(&screen, "pgcPrincipal")->currentIndex(), 0);
    EXPECT_FALSE(w<QDateTimeEdit>(&screen, "dtpDataValidade")->isEnabled());
    // The maker is typed in lower case; the count query below finds it upper-cased.
    typeBatch(&screen, QStringLiteral("AB-7"), QStringLiteral("scalibor"), today().addYears(2), today(), QStringLiteral("300"));
    EXPECT_EQ(recorder->texts(), QStringList{kSaved});
    EXPECT_EQ(batchRow(db(), 1).received, 300);
    EXPECT_EQ(batchRow(db(), 1).dispensed, 0);
    EXPECT_EQ(count("select count(*) from coleira_lote where Fabricante = 'SCALIBOR' and Numero_Lote = 'AB-7'"), 1);
    vetra::db::Query q(db());
    q.setSql(QStringLiteral("select Data_Validade, Data_Recebimento from coleira_lote"));
    q.open();
    // Both dates are stored at midnight, whatever time the server clock shows.
    EXPECT_EQ(q.field(0).asVariant().toDateTime(), QDateTime(today().addYears(2), QTime(0, 0)));
    EXPECT_EQ(q.field(1).asVariant().toDateTime(), QDateTime(today(), QTime(0, 0)));
    // The batch grid is refreshed with the new row, and the expiry date is disabled again once the
    // save ends the edit.
    EXPECT_EQ(gridRows(w<vetra::ui::DbGrid>(&screen, "dbgGeral")).size(), 1);
    EXPECT_FALSE(w<QDateTimeEdit>(&screen, "dtpDataValidade")->isEnabled());
}

// The keyboard user's batch: each date is one Tab stop and takes its digits, so what is typed after
// the second date goes into the quantity (it used to land in a date's month, and Gravar then asked
// for the quantity), and Gravar saves the batch as typed.
TEST_P(BatchScreens, EachDateIsOneTabStopAndTheQuantityTypedAfterThemIsSaved)
{
    TfrmRegistroColeira screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actNovo"));
    // Only the maker is upper-cased: the batch number keeps its letters as typed.
    type(&screen, "dbeLote", QStringLiteral("ab-ç7"));
    type(&screen, "dbeFabricante", QStringLiteral("scalibor ç"));
    const QDate expiry = today().addYears(2);
    const QDate received = today().addDays(-1);
    // Presses Tab on whatever has focus and checks it lands on the named widget; the first press
    // starts from the maker, where type left the focus.
    const auto tabTo = [&](const char *name) {
        vetra::test::press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), w<QWidget>(&screen, name)) << name;
    };
    tabTo("dtpDataValidade");
    // The date's digits are typed with no separators; the date edit moves through day, month and
    // year itself, and the next Tab must still leave it.
    vetra::test::type(expiry.toString(QStringLiteral("ddMMyyyy")));
    tabTo("dtpDataRecebimento");
    vetra::test::type(received.toString(QStringLiteral("ddMMyyyy")));
    tabTo("bdeQuantidadeColeiraSES");
    vetra::test::type("120");
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(recorder->texts(), QStringList{kSaved});
    EXPECT_EQ(batchRow(db(), 1).received, 120);
    vetra::db::Query q(db());
    q.setSql(QStringLiteral("select Data_Validade, Data_Recebimento, Numero_Lote, Fabricante from coleira_lote"));
    q.open();
    EXPECT_EQ(q.field(0).asVariant().toDateTime().date(), expiry);
    EXPECT_EQ(q.field(1).asVariant().toDateTime().date(), received);
    EXPECT_EQ(q.field(2).asVariant().toString(), QStringLiteral("ab-ç7"));
    // Upper-casing covers accented letters too: the maker's lower-case cedilla comes back
    // upper-case.
    EXPECT_EQ(q.field(3).asVariant().toString(), QStringLiteral("SCALIBOR Ç"));

    // With the dates left as they are, three Tabs from the maker reach the quantity too.
    clickAction(&screen, QStringLiteral("actNovo"));
    type(&screen, "dbeLote", QStringLiteral("CD-8"));
    type(&screen, "dbeFabricante", QStringLiteral("BAYER"));
    w<QDateTimeEdit>(&screen, "dtpDataValidade")->setDate(expiry);
    w<QDateTimeEdit>(&screen, "dtpDataRecebimento")->setDate(received);
    // Cleared so the comparison below sees only what Gravar shows.
    recorder->clear();
    tabTo("dtpDataValidade");
    tabTo("dtpDataRecebimento");
    tabTo("bdeQuantidadeColeiraSES");
    vetra::test::type("30");
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(recorder->texts(), QStringList{kSaved});
    // The second saved batch is read back as code 2.
    EXPECT_EQ(batchRow(db(), 2).received, 30);
}

// The checks stop the save in their order; nothing is written.
TEST_P(BatchScreens, TheBatchChecksStopTheSaveInTheirOrder)
{
    struct Case
    {
        const char *name;
        QString lote, maker;
        // Offsets in days from the server's today, turned into dates in the loop.
        int expiryDays, receivedDays; // from today
        QString quantity;
        QString message;
        const char *field;
    };
    // Each case passes every earlier check and fails only its own; for example "expired" receives
    // two days before expiring so the receipt check is not what stops it, and "no quantity" has
    // expiry equal to receipt (30 and 30), which passes since only an earlier expiry is refused.
    const Case cases[] = {
        {"no batch number", "  ", "X", 30, 0, "5", QStringLiteral("Falta informar o lote!"), "dbeLote"},
        {"no maker", "L", "", 30, 0, "5", QStringLiteral("Falta informar o fabricante."), "dbeFabricante"},
        {"expired", "L", "X", -1, -2, "5", QStringLiteral("A data de validade não pode ser menor ou igual que a data atual."),
         "dtpDataValidade"},
        {"expiry before receipt", "L", "X", 30, 31, "5",
         QStringLiteral("A data de validade não pode ser menor que a data de recebimento da coleira."), "dtpDataValidade"},
        {"no quantity", "L", "X", 30, 30, "", QStringLiteral("Falta informar a quantidade de coleira."), "bdeQuantidadeColeiraSES"},
    };
    for (const Case &c : cases) {
        // Each case gets a fresh screen, so a refused case's state cannot reach the next.
        SCOPED_TRACE(c.name);
        recorder->clear();
        TfrmRegistroColeira screen;
        show(screen);
        typeBatch(&screen, c.lote, c.maker, today().addDays(c.expiryDays), today().addDays(c.receivedDays), c.quantity);
        // Exactly one info message: a later check must not add its own.
        EXPECT_EQ(recorder->texts(Kind::Info), QStringList{c.message});
        QWidget *field = w<QWidget>(&screen, c.field);
        // The refusing field is marked yellow and given focus so the user can correct it at once.
        EXPECT_EQ(field->palette().color(QPalette::Base), QColor(Qt::yellow));
        EXPECT_TRUE(field->hasFocus());
        // Still being added: Cancelar drops it.
        EXPECT_TRUE(vetra::test::actionEnabled(&screen, QStringLiteral("actCancelar")));
        // Cancel drops the batch before the screen goes out of scope.
        clickAction(&screen, QStringLiteral("actCancelar"));
    }
    // After all five refusals the table is still empty.
    EXPECT_EQ(count("select count(*) from coleira_lote"), 0);
}

// Every typed quantity of the family table as a batch's received quantity, typed key by key: read
// as that many collars, or refused by the screen before anything is written (a "-5" used to reach
// the table's check and show the database's text).
TEST_P(BatchScreens, TheReceivedQuantityIsAWholeNumberWithinTheCap)
{
    const QString range
        = QStringLiteral("A quantidade de coleira deve ser um número inteiro de 0 a 1000000, sem ponto de milhar.");
    // Each case carries the typed text, the collars it reads as when accepted, and why it is
    // refused otherwise.
    for (const vetra::test::TypedQuantity &c : vetra::test::typedQuantities) {
        SCOPED_TRACE(c.name);
        // Emptied each case so batchRow reads only the batch this case saves.
        db().execDirect(QStringLiteral("delete from coleira_lote"));
        recorder->clear();
        TfrmRegistroColeira screen;
        show(screen);
        typeBatch(&screen, QStringLiteral("AB-7"), QStringLiteral("X"), today().addYears(1), today(), c.text);
        // No collars means the screen refuses before the database sees the value.
        if (!c.collars) {
            EXPECT_EQ(recorder->texts(), QStringList{range});
            QWidget *field = w<QWidget>(&screen, "bdeQuantidadeColeiraSES");
            EXPECT_EQ(field->palette().color(QPalette::Base), QColor(Qt::yellow));
            EXPECT_TRUE(field->hasFocus());
            EXPECT_EQ(count("select count(*) from coleira_lote"), 0);
            clickAction(&screen, QStringLiteral("actCancelar"));
            continue;
        }
        EXPECT_EQ(recorder->texts(), QStringList{kSaved});
        // collars is set here, since this branch runs only for accepted cases.
        EXPECT_EQ(batchRow(db(), 1).received, *c.collars);
        EXPECT_EQ(batchRow(db(), 1).dispensed, 0);
    }
}

// The same table as an allotment's quantity (set as a whole text: the field's keys take digits
// only). A quantity past the cap is named; the others are the screen's "Informe a quantidade!".
TEST_P(BatchScreens, TheAllottedQuantityIsAWholeNumberWithinTheCap)
{
    using Problem = vetra::ui::WholeNumber::Problem;
    for (const vetra::test::TypedQuantity &c : vetra::test::typedQuantities) {
        SCOPED_TRACE(c.name);
        // Emptied each case so the allotment read back is the only one and the batch starts with
        // nothing dispensed.
        for (const char *table : {"Coleira_Lote_Coleira_Distrito", "Coleira_Distrito", "coleira_lote"})
            db().execDirect(QStringLiteral("delete from ") + QString::fromLatin1(table));
        // Received as much as the largest accepted quantity, so any accepted case fits and the
        // shortage check is never what stops it.
        const qint64 lote = insertBatch(db(), typedBatch(maxTypedCollars));
        recorder->clear();
        TfrmRegistroColeira screen;
        show(screen);
        toDistribution(screen);
        // Index 0 picks the first batch and the first district, so only the quantity can be
        // refused.
        w<QComboBox>(&screen, "cbbLoteQuantidade")->setCurrentIndex(0);
        w<QComboBox>(&screen, "cbbDistrito")->setCurrentIndex(0);
        w<QLineEdit>(&screen, "edtQuantidade")->setText(c.text);
        click(&screen, "bmpGravar");
        if (!c.collars) {
            // Only a quantity above the cap gets the range text; every other refusal gets the
            // generic quantity prompt.
            EXPECT_EQ(recorder->texts(Kind::Info),
                      QStringList{c.refusal == Problem::AboveMaximum
                                      ? QStringLiteral("A quantidade de coleira deve ser um número inteiro de 0 a 1000000, "
                                                       "sem ponto de milhar.")
                                      : QStringLiteral("Informe a quantidade!")});
            EXPECT_EQ(count("select count(*) from Coleira_Distrito"), 0);
            EXPECT_EQ(batchRow(db(), lote).dispensed, 0);
            continue;
        }
        EXPECT_EQ(recorder->texts(), QStringList{kSaved});
        EXPECT_EQ(allotmentRow(db(), 1).quantity, *c.collars);
        // The batch's dispensed count grows by exactly the allotted quantity.
        EXPECT_EQ(batchRow(db(), lote).dispensed, *c.collars);
    }
}

TEST_P(BatchScreens, AChangedBatchKeepsWhatIsDispensedAndAnUsedBatchIsNotExcluded)
{
    // A batch of 100 with 70 already allotted to district 3000.
    const qint64 lote = insertBatch(db(), typedBatch(100));
    const qint64 allotment = allot(db(), lote, 3000, 70);
    TfrmRegistroColeira screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actAlterar"));
    // 69 is below the 70 dispensed, so the change is refused and received stays at 100.
    type(&screen, "bdeQuantidadeColeiraSES", QStringLiteral("69"));
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{collarsInUseMessage(70)});
    EXPECT_EQ(batchRow(db(), lote).received, 100);
    // Leaves the quantity ready to be replaced, so the next typed text goes straight into it.
    EXPECT_TRUE(vetra::test::readyForRetype(&screen, QStringLiteral("bdeQuantidadeColeiraSES")));

    // The corrected quantity typed at once.
    recorder->clear();
    // 70 equals what is dispensed, which is accepted: received may drop to the dispensed count but
    // not below.
    vetra::test::type(QStringLiteral("70"));
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(recorder->texts(), QStringList{kSaved});
    EXPECT_EQ(batchRow(db(), lote).received, 70);

    recorder->clear();
    // An active allotment blocks the exclusion, and the message names the allotment's district.
    clickAction(&screen, QStringLiteral("actExcluir"));
    EXPECT_EQ(recorder->texts(Kind::Info),
              QStringList{QStringLiteral("Este lote não pode ser excluído porque está sendo utilizado pela regional  D. S. LESTE")});
    EXPECT_EQ(batchRow(db(), lote).status, QStringLiteral("ATIVO"));

    // With the allotment excluded, nothing uses the batch any more.
    excludeAllotment(db(), allotment);
    recorder->clear();
    // Answering No to the confirmation leaves the batch active.
    recorder->answer(Button::No);
    clickAction(&screen, QStringLiteral("actExcluir"));
    EXPECT_EQ(batchRow(db(), lote).status, QStringLiteral("ATIVO"));
    recorder->clear();
    recorder->answer(Button::Yes);
    clickAction(&screen, QStringLiteral("actExcluir"));
    EXPECT_EQ(recorder->texts(), (QStringList{QStringLiteral("O registro será excluído.\rConfirma a exclusão?"),
                                              QStringLiteral("Operação realizada com sucesso.")}));
    // Exclusion marks the batch INATIVO instead of deleting the row, and the grid lists only
    // active batches.
    EXPECT_EQ(batchRow(db(), lote).status, QStringLiteral("INATIVO"));
    EXPECT_TRUE(gridRows(w<vetra::ui::DbGrid>(&screen, "dbgGeral")).isEmpty());
}

// An exclusion that loses its server says so, once, in the exclusion's own box; the batch stays.
TEST_P(BatchScreens, AnExclusionLostToTheServerIsToldAsSuch)
{
    const qint64 lote = insertBatch(db(), typedBatch(100));
    TfrmRegistroColeira screen;
    show(screen);
    recorder->clear();
    {
        // The fault is armed only inside this block and is gone before the messages and the batch
        // are checked.
        const vetra::test::ArmedLostServer fault;
        clickAction(&screen, QStringLiteral("actExcluir"));
        EXPECT_TRUE(fault.fired());
    }
    // A single message: the lost-server text, with no second error after it.
    EXPECT_EQ(recorder->texts(), QStringList{vetra::test::lostServerText(db())});
    EXPECT_EQ(batchRow(db(), lote).status, QStringLiteral("ATIVO"));
}

// A batch another workstation changed after this one listed it: neither the change typed here
// nor the exclusion is made, the user is told, and what was typed stays.
TEST_P(BatchScreens, ABatchAnotherWorkstationChangedIsNotWrittenOver)
{
    const qint64 lote = insertBatch(db(), typedBatch(100));
    TfrmRegistroColeira screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actAlterar"));
    // Changes the row after this screen has read it, through a separate connection.
    vetra::test::onOtherWorkstation(testDb().params(), QStringLiteral("update coleira_lote set Fabricante = 'BAYER'"));
    type(&screen, "bdeQuantidadeColeiraSES", QStringLiteral("90"));
    clickAction(&screen, QStringLiteral("actGravar"));
    // Only the row-changed text is shown, the typed 90 stays in the field, and the other
    // workstation's change is not undone.
    EXPECT_EQ(recorder->texts(), QStringList{vetra::test::kRowChangedText});
    EXPECT_EQ(child<QLineEdit>(&screen, QStringLiteral("bdeQuantidadeColeiraSES"))->text(), QStringLiteral("90"));
    EXPECT_EQ(batchRow(db(), lote).received, 100);
    EXPECT_EQ(vetra::test::batchAsRead(db(), lote).value(QStringLiteral("Fabricante")).toString(), QStringLiteral("BAYER"));
    // The refused save leaves no transaction open.
    EXPECT_FALSE(db().inTransaction());

    // Cancel drops the typed change; the second outside change makes the exclusion meet the same
    // refusal after its confirmation.
    clickAction(&screen, QStringLiteral("actCancelar"));
    vetra::test::onOtherWorkstation(testDb().params(), QStringLiteral("update coleira_lote set Numero_Lote = 'XY-1'"));
    recorder->clear();
    recorder->answer(Button::Yes);
    clickAction(&screen, QStringLiteral("actExcluir"));
    EXPECT_EQ(recorder->texts(),
              (QStringList{QStringLiteral("O registro será excluído.\rConfirma a exclusão?"), vetra::test::kRowChangedText}));
    EXPECT_EQ(batchRow(db(), lote).status, QStringLiteral("ATIVO"));
}

// Batch -> allotments on the distribution page: the batch list and the grid follow each save.
TEST_P(BatchScreens, AllotmentsAreMadeAndExcludedOnTheDistributionPage)
{
    const qint64 lote = insertBatch(db(), typedBatch(100, QStringLiteral("AB-7")));
    insertBatch(db(), typedBatch(5, QStringLiteral("ZZ-1")));
    TfrmRegistroColeira screen;
    show(screen);
    toDistribution(screen);
    auto *lotes = w<QComboBox>(&screen, "cbbLoteQuantidade");
    // Each entry shows the available quantity, the batch number and the batch code.
    EXPECT_EQ(items(lotes), (QStringList{QStringLiteral("Qt disponível.: [100] - Lote:AB-7 - Cód.:1"),
                                         QStringLiteral("Qt disponível.: [5] - Lote:ZZ-1 - Cód.:2")}));
    auto *grid = w<vetra::ui::DbGrid>(&screen, "dbgDistribuicao");
    EXPECT_TRUE(gridRows(grid).isEmpty());

    // The checks, in their order.
    click(&screen, "bmpGravar");
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QStringLiteral("Informe o lote!")});
    lotes->setCurrentIndex(0);
    recorder->clear();
    click(&screen, "bmpGravar");
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QStringLiteral("Informe o distrito!")});
    w<QComboBox>(&screen, "cbbDistrito")->setCurrentIndex(0);
    recorder->clear();
    click(&screen, "bmpGravar");
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QStringLiteral("Informe a quantidade!")});
    EXPECT_EQ(count("select count(*) from Coleira_Distrito"), 0);

    // 101 is more than the 100 available, so the batch-short message is shown and nothing is
    // dispensed.
    type(&screen, "edtQuantidade", QStringLiteral("101"));
    recorder->clear();
    vetra::test::click(w<QPushButton>(&screen, "bmpGravar"));
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{batchShortMessage()});
    EXPECT_EQ(batchRow(db(), lote).dispensed, 0);
    EXPECT_TRUE(vetra::test::readyForRetype(&screen, QStringLiteral("edtQuantidade")));

    // The corrected quantity typed at once.
    vetra::test::type(QStringLiteral("60"));
    recorder->clear();
    vetra::test::click(w<QPushButton>(&screen, "bmpGravar"));
    EXPECT_EQ(recorder->texts(), QStringList{kSaved});
    EXPECT_EQ(batchRow(db(), lote).dispensed, 60);
    // District index 0 is district 1000.
    EXPECT_EQ(allotmentRow(db(), 1).district, 1000);
    // Available drops from 100 to 40 (100 minus 60).
    EXPECT_EQ(items(lotes).first(), QStringLiteral("Qt disponível.: [40] - Lote:AB-7 - Cód.:1"));
    // A save clears the batch, district and quantity, so the next allotment starts empty.
    EXPECT_EQ(lotes->currentIndex(), -1);
    EXPECT_EQ(w<QComboBox>(&screen, "cbbDistrito")->currentIndex(), -1);
    EXPECT_TRUE(w<QLineEdit>(&screen, "edtQuantidade")->text().isEmpty());
    QList<QStringList> rows = gridRows(grid);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0], QStringLiteral("AB-7"));
    // Grid columns used here: 0 is the batch number, 3 the quantity, 4 the district code and name.
    EXPECT_EQ(rows[0][3], QStringLiteral("60"));
    EXPECT_EQ(rows[0][4], QStringLiteral("1000 - D. S. NORTE"));

    // The rest of the batch to another district: the batch leaves the list.
    lotes->setCurrentIndex(0);
    // District index 3 is district 4000, as the newest row below shows.
    w<QComboBox>(&screen, "cbbDistrito")->setCurrentIndex(3);
    type(&screen, "edtQuantidade", QStringLiteral("40"));
    recorder->clear();
    click(&screen, "bmpGravar");
    EXPECT_EQ(batchRow(db(), lote).dispensed, 100);
    // With 0 left, the batch leaves the list and only the other batch remains.
    EXPECT_EQ(items(lotes), QStringList{QStringLiteral("Qt disponível.: [5] - Lote:ZZ-1 - Cód.:2")});
    rows = gridRows(grid);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][4], QStringLiteral("4000 - D. S. OESTE")); // newest first

    // The received allotment stays; the waiting one goes back to the batch.
    receiveAllotment(db(), 1, 1000, 5);
    rows = gridRows(grid);
    // The grid lists newest first, so row 1 is the older, received district-1000 allotment.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 1)).center());
    recorder->clear();
    click(&screen, "bmpExcluir");
    // A received allotment cannot be excluded, and the batch's dispensed count stays at 100.
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{allotmentReceivedMessage()});
    EXPECT_EQ(batchRow(db(), lote).dispensed, 100);

    // Filter index 1 is district 1000 and index 0 is every district; the grid follows only after
    // bmpFiltrar is clicked.
    w<QComboBox>(&screen, "cbbDistritoFiltro")->setCurrentIndex(1); // 1000
    click(&screen, "bmpFiltrar");
    ASSERT_EQ(gridRows(grid).size(), 1);
    w<QComboBox>(&screen, "cbbDistritoFiltro")->setCurrentIndex(0); // every district
    click(&screen, "bmpFiltrar");
    ASSERT_EQ(gridRows(grid).size(), 2);
    // Row 0 is the district-4000 allotment of 40, still waiting.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
    recorder->clear();
    // Cancel at the confirmation leaves the allotment and the count as they were.
    recorder->answer(Button::Cancel);
    click(&screen, "bmpExcluir");
    EXPECT_EQ(batchRow(db(), lote).dispensed, 100);
    recorder->clear();
    recorder->answer(Button::Ok);
    click(&screen, "bmpExcluir");
    EXPECT_EQ(recorder->texts(), (QStringList{QStringLiteral("Deseja realmente excluir este registro?"), kSaved}));
    // Excluding the waiting allotment returns its 40 collars: dispensed goes from 100 to 60.
    EXPECT_EQ(batchRow(db(), lote).dispensed, 60);
    EXPECT_EQ(allotmentRow(db(), 2).status, QStringLiteral("INATIVO"));
    EXPECT_EQ(gridRows(grid).size(), 1);
    // With 40 available again, the batch comes back to the list.
    EXPECT_EQ(items(lotes).first(), QStringLiteral("Qt disponível.: [40] - Lote:AB-7 - Cód.:1"));
}

TEST_P(BatchScreens, TheFilterAndTheExclusionWithoutARow)
{
    TfrmRegistroColeira screen;
    show(screen);
    toDistribution(screen);
    // With no district chosen in the filter, filtering is refused and the combo is marked.
    click(&screen, "bmpFiltrar");
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QStringLiteral("Selecione um item.")});
    EXPECT_EQ(w<QComboBox>(&screen, "cbbDistritoFiltro")->palette().color(QPalette::Base), QColor(Qt::yellow));
    recorder->clear();
    // With the grid empty there is no row to exclude.
    click(&screen, "bmpExcluir");
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QStringLiteral("Não há registro para excluir.")});
}

// Leaving the batch page while a batch is being added asks first.
TEST_P(BatchScreens, LeavingAnUnsavedBatchAsks)
{
    TfrmRegistroColeira screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actNovo"));
    type(&screen, "dbeLote", QStringLiteral("L"));
    auto *pages = w<QTabWidget>(&screen, "pgcPrincipal");
    recorder->answer(Button::Cancel);
    // Changing page while adding asks; Cancel keeps the batch page.
    pages->setCurrentIndex(1);
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(recorder->texts(),
              QStringList{QStringLiteral("O Registro não foi gravado, a mudança de aba cancelará a operação.\rDeseja continuar?")});
    // Ok lets the page change go ahead and drops the unsaved batch, so nothing is written.
    recorder->answer(Button::Ok);
    pages->setCurrentIndex(1);
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_EQ(count("select count(*) from coleira_lote"), 0);

    pages->setCurrentIndex(0);
    clickAction(&screen, QStringLiteral("actNovo"));
    recorder->clear();
    recorder->answer(Button::Cancel);
    // Sair asks the same way; Cancel keeps the screen open and Ok closes it.
    clickAction(&screen, QStringLiteral("actSair"));
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(recorder->texts(),
              QStringList{QStringLiteral("O Registro não foi gravado. \rDeseja realmente sair e cancelar a operação?")});
    recorder->answer(Button::Ok);
    clickAction(&screen, QStringLiteral("actSair"));
    EXPECT_FALSE(screen.isVisible());
}

TEST_P(BatchScreens, TheSearchFindsActiveBatchesAnywhereInTheText)
{
    insertBatch(db(), typedBatch(10, QStringLiteral("AB-7"), QStringLiteral("SCALIBOR")));
    insertBatch(db(), typedBatch(10, QStringLiteral("CD-8"), QStringLiteral("BAYER 50%")));
    const qint64 excluded = insertBatch(db(), typedBatch(10, QStringLiteral("AB-9"), QStringLiteral("SCALIBOR")));
    // The excluded batch stays in the table as inactive, and the search must skip it.
    excludeBatch(db(), excluded, vetra::test::batchAsRead(db(), excluded));
    TfrmRegistroColeiraPesquisa search;
    show(search);
    // Searching with no field chosen is refused.
    click(&search, "bmpPesquisar");
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Selecione um campo de pesquisa.")});
    auto *grid = w<vetra::ui::DbGrid>(&search, "dbgPrincipal");
    struct Case
    {
        int field;
        QString text;
        QStringList numbers;
    };
    // Field 0 is the batch number and field 1 the maker; the text matches anywhere in the value,
    // and % and _ count as plain characters: "_" finds nothing and "50%" finds only the maker
    // containing it. "9" finds nothing because its batch is excluded.
    const Case cases[] = {{0, "b-", {"AB-7"}}, {1, "calib", {"AB-7"}}, {1, "50%", {"CD-8"}}, {1, "_", {}}, {0, "9", {}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        w<QComboBox>(&search, "cbbCampo")->setCurrentIndex(c.field);
        w<QLineEdit>(&search, "edtParametro")->setText(c.text);
        click(&search, "bmpPesquisar");
        QStringList numbers;
        for (const QStringList &row : gridRows(grid))
            numbers << row[0];
        EXPECT_EQ(numbers, c.numbers);
    }
    w<QLineEdit>(&search, "edtParametro")->setText(QStringLiteral("CD"));
    w<QComboBox>(&search, "cbbCampo")->setCurrentIndex(0);
    click(&search, "bmpPesquisar");
    click(&search, "bmpOK");
    // chosen holds the picked batch's code; the "CD" batch was inserted second, so its code is 2.
    ASSERT_TRUE(search.chosen());
    EXPECT_EQ(*search.chosen(), 2);
}

TEST_P(BatchScreens, TheSearchShowsTheChosenBatchOnTheBatchPage)
{
    insertBatch(db(), typedBatch(10, QStringLiteral("AB-7")));
    insertBatch(db(), typedBatch(20, QStringLiteral("CD-8")));
    TfrmRegistroColeira screen;
    show(screen);
    ASSERT_EQ(gridRows(w<vetra::ui::DbGrid>(&screen, "dbgGeral")).size(), 2);
    // Runs when the search dialog opens modally: searches by number for "CD" and confirms the row
    // found.
    whenModalShown([](QWidget *dialog) {
        child<QComboBox>(dialog, QStringLiteral("cbbCampo"))->setCurrentIndex(0);
        child<QLineEdit>(dialog, QStringLiteral("edtParametro"))->setText(QStringLiteral("CD"));
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("bmpPesquisar")), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("bmpOK")), Qt::LeftButton);
    });
    clickAction(&screen, QStringLiteral("actPesquisar"));
    // After the search the batch grid holds only the chosen batch, and the fields show it.
    const QList<QStringList> rows = gridRows(w<vetra::ui::DbGrid>(&screen, "dbgGeral"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0], QStringLiteral("CD-8"));
    EXPECT_EQ(w<QLineEdit>(&screen, "dbeLote")->text(), QStringLiteral("CD-8"));
}

// The report lists the active allotments by district in code order, oldest first within one.
TEST_P(BatchScreens, TheAllotmentReportGroupsByDistrictInTheOrderMade)
{
    const qint64 lote = insertBatch(db(), typedBatch(500, QStringLiteral("AB-7")));
    // The 3000 allotment made first gets the later available date below, so the report's order is
    // shown to follow that date, not the order of insertion.
    const qint64 late = allot(db(), lote, 3000, 11);
    const qint64 early = allot(db(), lote, 3000, 22);
    allot(db(), lote, 1000, 33);
    // An excluded allotment must not appear in the report.
    excludeAllotment(db(), allot(db(), lote, 2000, 44));
    execSql(db(), QStringLiteral("update Coleira_Distrito set Data_Disponivel = :d where Id_Coleira_Distrito = :k"),
            {{QStringLiteral("d"), QDateTime(QDate(2026, 2, 1), QTime(8, 0))}, {QStringLiteral("k"), late}});
    execSql(db(), QStringLiteral("update Coleira_Distrito set Data_Disponivel = :d where Id_Coleira_Distrito = :k"),
            {{QStringLiteral("d"), QDateTime(QDate(2026, 1, 15), QTime(8, 0))}, {QStringLiteral("k"), early}});
    const vetra::report::PageModel model = TfrmRelColeiraDistribuicaoDistrito().build();
    ASSERT_EQ(model.pageCount(), 1);
    const QString text = model.pageText(0);
    const qsizetype north = text.indexOf(QStringLiteral("1000 - D. S. NORTE"));
    const qsizetype east = text.indexOf(QStringLiteral("3000 - D. S. LESTE"));
    // The two times set above, as the report prints them.
    const qsizetype first = text.indexOf(QStringLiteral("15/01/2026 08:00:00"));
    const qsizetype second = text.indexOf(QStringLiteral("01/02/2026 08:00:00"));
    ASSERT_GE(north, 0);
    ASSERT_GE(east, 0);
    // District 1000 comes before 3000, and both district headings come before the times of
    // district 3000's rows.
    EXPECT_LT(north, east);
    EXPECT_LT(east, first);
    EXPECT_LT(first, second);
    EXPECT_FALSE(text.contains(QStringLiteral("2000 - D. S. SUL")));
    for (const char *label : {"Zelmora  - Vetra", "Rel.:???", "Nº Lote:", "Fabricante", "Data dispensação", "Quantidade", "Pag.:1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(label))) << label;
}

// The batches' report prints every batch, excluded ones too, one line each.
TEST_P(BatchScreens, TheBatchReportListsEveryBatchReceived)
{
    insertBatch(db(), typedBatch(120, QStringLiteral("AB-7"), QStringLiteral("SCALIBOR")));
    const qint64 excluded = insertBatch(db(), typedBatch(30, QStringLiteral("CD-8"), QStringLiteral("BAYER")));
    excludeBatch(db(), excluded, vetra::test::batchAsRead(db(), excluded));
    const vetra::report::PageModel model = TfrmRegistroColeiraRelSES().build();
    ASSERT_EQ(model.pageCount(), 1);
    // Batch lines are picked out by the expiry date from typedBatch, with spacing collapsed before
    // comparing.
    const QStringList lines = model.pageText(0).split(QLatin1Char('\n'));
    QStringList batchLines;
    for (const QString &line : lines) {
        if (line.contains(QStringLiteral("31/01/2031")))
            batchLines << line.simplified();
    }
    EXPECT_EQ(batchLines, (QStringList{QStringLiteral("AB-7 SCALIBOR 31/01/2031 02/03/2026 120"),
                                       QStringLiteral("CD-8 BAYER 31/01/2031 02/03/2026 30")}));
    for (const char *label : {"Zelmora - Dododu Leishmaniose", "Lotes de coleiras recebida pela SES", "REL641", "Nº do Lote:",
                              "Fabricante:", "Data validade:", "Data recebida:", "Qt. coleiras:"})
        EXPECT_TRUE(model.pageText(0).contains(QString::fromUtf8(label))) << label;
}

// A batch number as long as its field takes (50 characters; batches are told apart by its end)
// and a maker of 200: both reports print each whole, on as many lines as it takes in its column,
// with the dates and quantities of the line where they always are.
TEST_P(BatchScreens, BothReportsPrintALongBatchNumberAndMakerWhole)
{
    // 50 characters, the field's full length.
    const QString number = QStringLiteral("LOTE-2026/ABCDEFGHIJ-0123456789-KLMNOPQRST-9876543");
    const QString maker = vetra::test::valueOfLength(QStringLiteral("LABORATÓRIO INDUSTRIAL DE PRODUTOS VETERINÁRIOS"), 200);
    ASSERT_EQ(number.size(), 50);
    const qint64 lote = insertBatch(db(), typedBatch(120, number, maker));
    // Allotted so the batch also appears in the distribution report.
    allot(db(), lote, 3000, 40);
    // A short batch after it, printed as before.
    allot(db(), insertBatch(db(), typedBatch(30, QStringLiteral("CD-8"), QStringLiteral("BAYER"))), 3000, 10);

    struct Case
    {
        const char *title;
        vetra::report::PageModel model;
        QStringList besideNumber; // on the number's first line
        QStringList others;
    };
    const Case cases[] = {
        {"Lotes de coleiras recebida pela SES", TfrmRegistroColeiraRelSES().build(),
         {"31/01/2031", "02/03/2026", "120"}, {"CD-8", "BAYER", "30"}},
        {"Distribuição de coleiras por distrito", TfrmRelColeiraDistribuicaoDistrito().build(), {"40"},
         {"3000 - D. S. LESTE", "CD-8", "BAYER", "10"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        ASSERT_EQ(c.model.pageCount(), 1);
        // No two text items overlap on the page.
        EXPECT_TRUE(vetra::report::textCollisions(c.model).isEmpty()) << c.model.pageText(0).toStdString();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("lotes.pdf"));
        ASSERT_TRUE(vetra::report::renderToPdf(c.model, pdf));
        for (const QString &value : {number, maker}) {
            const vetra::report::PageItem *item = nullptr;
            for (const vetra::report::PageItem &candidate : c.model.items(0)) {
                // Matches an item whose text, without line breaks and spaces, equals the value
                // without spaces, since wrapping may break at a space; if several match, the last
                // one is kept.
                if (QString(candidate.text).remove(QLatin1Char('\n')).remove(QLatin1Char(' '))
                    == QString(value).remove(QLatin1Char(' ')))
                    item = &candidate;
            }
            ASSERT_NE(item, nullptr) << value.toStdString();
            // In its column, at its size, on more than one line, read back whole from the page.
            EXPECT_EQ(item->drawnText, item->text);
            EXPECT_EQ(item->drawnFont, item->font);
            // At least one line break, so the value wraps in its column.
            EXPECT_GT(item->text.count(QLatin1Char('\n')), 0);
            // Reads back from the PDF what lies inside the item's rectangle; it must be the whole
            // value.
            EXPECT_EQ(vetra::test::printedWithin(pdf, 0, item->rect).toStdString(),
                      QString(value).remove(QLatin1Char(' ')).toStdString());
        }
        // Stays -1 if no item starts with the number's prefix, and then every beside check fails.
        double numberTop = -1;
        for (const vetra::report::PageItem &item : c.model.items(0)) {
            if (item.text.startsWith(QStringLiteral("LOTE-2026/")))
                numberTop = item.rect.top();
        }
        for (const QString &value : c.besideNumber) {
            bool beside = false;
            for (const vetra::report::PageItem &item : c.model.items(0))
                beside = beside || (item.text == value && item.rect.top() == numberTop && item.drawnText == value);
            EXPECT_TRUE(beside) << value.toStdString();
        }
        const QStringList values = QStringList{number, maker} + c.besideNumber + c.others;
        // The number's parts are never broken, nor any word, nor anything cut or overlapping.
        const QStringList faults = vetra::test::wholeValueFaults(pdf, values, vetra::report::printableArea(c.model));
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        // The short batch's line reads as it always did.
        bool shortLine = false;
        for (const QString &line : c.model.pageText(0).split(QLatin1Char('\n')))
            shortLine = shortLine || line.simplified().startsWith(QStringLiteral("CD-8 BAYER"));
        EXPECT_TRUE(shortLine) << c.model.pageText(0).toStdString();
    }
}

} // namespace

// Nuevo first, so the batch page's fields are all in the chain.
TEST_P(BatchScreens, TabGoesThroughEachPageInOrder)
{
    TfrmRegistroColeira screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actNovo"));
    // Expected focus order on the batch page while adding, starting at the tab bar and ending at
    // the grid.
    EXPECT_EQ(vetra::test::tabChain(&screen).toStdString(),
              "qt_tabwidget_tabbar dbeCodigo dbeLote dbeFabricante dtpDataValidade dtpDataRecebimento "
              "bdeQuantidadeColeiraSES dbgGeral");
    // Cancel first, so moving to the distribution page does not ask.
    clickAction(&screen, QStringLiteral("actCancelar"));
    toDistribution(screen);
    // The distribution page's order: entry fields, then buttons, then the filter and the grid.
    EXPECT_EQ(vetra::test::tabChain(&screen).toStdString(),
              "qt_tabwidget_tabbar cbbDistrito edtQuantidade cbbLoteQuantidade bmpGravar bmpExcluir bmpSair "
              "bmpRelatorio cbbDistritoFiltro bmpFiltrar dbgDistribuicao");
}

// Runs every test of the suite once per engine, each named by its engine.
INSTANTIATE_TEST_SUITE_P(Engines, BatchScreens, vetra::test::allEngines(), vetra::test::engineName);
