// The district's receipt dialog and its donation dialog on both engines, driven through their
// widgets: what each list shows, the receipt from either origin with the stock checked after it,
// a receipt that another workstation made first, and the donation's checks in their order.

#include "support/FocusedForRetype.h"
#include "collars/CollarBatchFixture.h"
#include "support/Keyboard.h"
#include "support/ScreenTest.h"

#include "collars/receipt/TfrmColeirasRecebeDistrito.h"
#include "collars/receipt/TfrmDoarParaOutroDistrito.h"
#include "collars/records/CollarBatch.h"
#include "collars/records/CollarReceipt.h"
#include "collars/records/StockMove.h"
#include "platform/ui/DbGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace vetra::collars;
using vetra::test::allotmentRow;
using vetra::test::balanceOf;
using vetra::test::clickRow;
using vetra::test::gridRows;
using vetra::test::journalRows;
using vetra::test::kDistrict;
using vetra::test::kNotFound;
using vetra::test::seedBalance;
using Button = QMessageBox::StandardButton;

namespace {

// Id the supervisor logs in with. The insertedBy of each journal row this district writes is
// checked against it.
constexpr int kSupervisor = 77;
// Stock row of the district every test logs in at, unless the test logs in again elsewhere.
const StockHolder kDistrictRow = StockHolder::ofDistrict(kDistrict);
// Success text both dialogs show after a write. It is matched exactly, so any change in wording
// fails every test that writes.
const QString kSuccess = QStringLiteral("Operação realizada com sucesso.");
// Question the receipt dialog asks before an allotment is received. Its answer is queued on the
// recorder before the click, and No leaves the database untouched.
const QString kIrreversible = QStringLiteral("Esta operação é irreversível.\rDeseja continuar assim mesmo?");

// Fixture run once per database engine, as instantiated at the end of the file. Each test builds
// its own dialog, so no screen state passes from one test to the next.
class ReceiptScreens : public vetra::test::ScreenDbTest
{
protected:
    // Logs in before any dialog is built, so a dialog reads the district it works for when it is
    // constructed. A test that needs another district calls logInAt before building its screen.
    void SetUp() override
    {
        StaffDbTest::SetUp();
        logInAt(kDistrict);
    }

    // The district is passed as text, so 0 logs in at the central level, as the last test does.
    static void logInAt(int district)
    {
        vetra::test::logIn(kSupervisor, QStringLiteral("SUPERVISOR"), QString::number(district), QStringLiteral("REGIONAL"),
                           QStringLiteral("SUP"));
    }

    // Looks the button up by object name and clicks it with the mouse, so the same slot runs as
    // for a user. A missing button fails here instead of crashing on a null pointer.
    void click(QWidget *screen, const char *button)
    {
        auto *b = child<QPushButton>(screen, QString::fromLatin1(button));
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Clears each field and then types into it key by key, so the field's typing filter applies.
    // Text set whole with setText skips that filter, and the cap test relies on the difference.
    void setQuantities(QWidget *screen, const QString &small, const QString &medium, const QString &large)
    {
        for (auto [name, text] : {std::pair{"mkePequena", small}, std::pair{"mkeMedia", medium}, std::pair{"mkeGrande", large}}) {
            auto *e = child<QLineEdit>(screen, QString::fromLatin1(name));
            e->clear();
            typeText(e, text);
        }
    }

    // Rows in the journal table, where each receipt and donation writes one row. A refused or
    // cancelled operation must leave this count unchanged.
    qint64 journalCount() { return vetra::test::countOf(db(), QStringLiteral("select count(*) from Coleira_transacoes")); }
};

TEST_P(ReceiptScreens, AnAllotmentOfTheCentralLevelIsReceivedIntoTheDistrict)
{
    // Seeded so the test shows an allotment adds to the large count only: 6 + 40 = 46, then 46 +
    // 300 = 346, while small and medium stay at 4 and 5.
    seedBalance(db(), kDistrictRow, {4, 5, 6});
    const qint64 lote = insertBatch(db(), {QStringLiteral("AB-7"), QStringLiteral("SCALIBOR"), QDate(2030, 1, 1),
                                           QDate(2026, 1, 1), 1000});
    const qint64 first = allot(db(), lote, kDistrict, 300);
    // Allotted from the same batch but to district 3000, so it must neither appear in this
    // district's list nor reach any stock.
    allot(db(), lote, 3000, 10); // another district's
    const qint64 second = allot(db(), lote, kDistrict, 40);
    // Sets a team figure of 50 on allotment row 1. The list's first row then shows 300 - 50 = 250,
    // yet the receipt below still books all 300.
    execSql(db(), QStringLiteral("update Coleira_Distrito set Qt_Coleira_despencada_equipe = 50 where Id_Coleira_Distrito = 1"));

    TfrmColeirasRecebeDistrito screen;
    show(screen);
    // The origin combo starts on the central level, so its grid is the visible one and the
    // donation grid is hidden.
    auto *central = w<vetra::ui::DbGrid>(&screen, "dbgNivelCentral");
    EXPECT_TRUE(central->isVisible());
    EXPECT_FALSE(w<vetra::ui::DbGrid>(&screen, "dbgDistrito")->isVisible());
    EXPECT_EQ(w<QComboBox>(&screen, "cbbOrigem")->currentText(), QStringLiteral("Recebimento do nível central"));
    const QList<QStringList> rows = gridRows(central);
    // Two rows, the allotments of 300 and 40 in that order. The 10 for district 3000 is left out.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][0], QStringLiteral("300"));
    EXPECT_EQ(rows[0][1], QStringLiteral("AB-7"));
    EXPECT_EQ(rows[0][2], QStringLiteral("SCALIBOR"));
    EXPECT_EQ(rows[0][4], QStringLiteral("QT.:  250, LOTE:AB-7, FABRIC.:SCALIBOR"));
    EXPECT_EQ(rows[1][0], QStringLiteral("40"));

    // No: nothing is written.
    clickRow(central, 1);
    // Row 1 is the allotment of 40. Answering No to the question must stop before anything is
    // written.
    recorder->answer(Button::No);
    click(&screen, "BitBtn2");
    EXPECT_EQ(recorder->texts(), QStringList{kIrreversible});
    EXPECT_EQ(balanceOf(db(), kDistrictRow), (Collars{4, 5, 6}));
    EXPECT_EQ(journalCount(), 0);

    recorder->clear();
    // The same row, now answered Yes, shows the question and then the success message. Only the 40
    // is credited, and only that allotment is marked confirmed.
    recorder->answer(Button::Yes);
    click(&screen, "BitBtn2");
    EXPECT_EQ(recorder->texts(), (QStringList{kIrreversible, kSuccess}));
    EXPECT_EQ(balanceOf(db(), kDistrictRow), (Collars{4, 5, 46}));
    EXPECT_EQ(allotmentRow(db(), second).confirmed.toString(), QStringLiteral("SIM"));
    EXPECT_TRUE(allotmentRow(db(), first).confirmed.isNull());
    // The received allotment leaves the list, which keeps the 300 as its only row and its current
    // row.
    ASSERT_EQ(gridRows(central).size(), 1);
    EXPECT_EQ(gridRows(central)[0][0], QStringLiteral("300"));

    // The whole allotment is booked, whatever was planned for teams.
    recorder->clear();
    recorder->answer(Button::Yes);
    click(&screen, "BitBtn2");
    // The full 300 is credited, not the 250 the list showed. District 3000 still has no stock row,
    // since its allotment was never received.
    EXPECT_EQ(balanceOf(db(), kDistrictRow), (Collars{4, 5, 346}));
    EXPECT_TRUE(gridRows(central).isEmpty());
    EXPECT_EQ(balanceOf(db(), StockHolder::ofDistrict(3000)), std::nullopt);
    EXPECT_EQ(journalCount(), 2);

    // Nothing left to receive.
    recorder->clear();
    // No answer is queued here. With nothing left, the click ends in the not-found error and the
    // journal stays at the two receipts.
    click(&screen, "BitBtn2");
    EXPECT_EQ(recorder->texts(Kind::Error), QStringList{kNotFound});
    EXPECT_EQ(journalCount(), 2);
}

// The allotment shown was received at another workstation meanwhile: it is credited once.
TEST_P(ReceiptScreens, AnAllotmentReceivedElsewhereMeanwhileIsNotCreditedTwice)
{
    const qint64 lote = insertBatch(db(), {QStringLiteral("L"), QStringLiteral("F"), QDate(2030, 1, 1), QDate(2026, 1, 1), 100});
    const qint64 allotment = allot(db(), lote, kDistrict, 30);
    TfrmColeirasRecebeDistrito screen;
    show(screen);
    ASSERT_EQ(gridRows(w<vetra::ui::DbGrid>(&screen, "dbgNivelCentral")).size(), 1);
    // User 5 receives the allotment outside the dialog after the dialog listed it. The dialog's
    // own receipt that follows must find it already confirmed.
    receiveAllotment(db(), allotment, kDistrict, 5);
    recorder->answer(Button::Yes);
    click(&screen, "BitBtn2");
    EXPECT_EQ(recorder->texts(Kind::Error), QStringList{kNotFound});
    // Credited once: 30 large from the first receipt and one journal row. The grid is refreshed to
    // empty after the refusal.
    EXPECT_EQ(balanceOf(db(), kDistrictRow), (Collars{0, 0, 30}));
    EXPECT_EQ(journalCount(), 1);
    EXPECT_TRUE(gridRows(w<vetra::ui::DbGrid>(&screen, "dbgNivelCentral")).isEmpty());
}

TEST_P(ReceiptScreens, ADonationIsReceivedFromItsListWithoutAQuestion)
{
    // The donor needs stock, because a donation takes it at once: 10 - 5 - 1 = 4 small, 10 - 0 - 1
    // = 9 medium, 10 - 2 - 1 = 7 large.
    seedBalance(db(), StockHolder::ofDistrict(3000), {10, 10, 10});
    applyStockOperation(db(), donation(3000, kDistrict, {5, 0, 2}, 9));
    applyStockOperation(db(), donation(3000, 4000, {1, 1, 1}, 9)); // to another district

    TfrmColeirasRecebeDistrito screen;
    show(screen);
    // Switching the origin swaps the visible grid for the donations waiting for this district.
    w<QComboBox>(&screen, "cbbOrigem")->setCurrentText(QStringLiteral("Doação de distrito"));
    auto *donations = w<vetra::ui::DbGrid>(&screen, "dbgDistrito");
    EXPECT_TRUE(donations->isVisible());
    EXPECT_FALSE(w<vetra::ui::DbGrid>(&screen, "dbgNivelCentral")->isVisible());
    const QList<QStringList> rows = gridRows(donations);
    ASSERT_EQ(rows.size(), 1);
    // Column 0 is skipped. The rest are the small, medium and large counts and the district column
    // as the list returns it, with its leading space.
    EXPECT_EQ(rows[0].mid(1), (QStringList{"5", "0", "2", " LESTE"}));

    // No answer is queued. The donation is received without a question, and its success appears as
    // a warning and is the only message.
    click(&screen, "BitBtn2");
    EXPECT_EQ(recorder->texts(Kind::Warning), QStringList{kSuccess});
    EXPECT_EQ(recorder->texts().size(), 1);
    // The district had no row: the receipt creates it.
    EXPECT_EQ(balanceOf(db(), kDistrictRow), (Collars{5, 0, 2}));
    // The receipt leaves the donor's row alone. 4, 9 and 7 are what the two donations left there.
    EXPECT_EQ(balanceOf(db(), StockHolder::ofDistrict(3000)), (Collars{4, 9, 7}));
    EXPECT_TRUE(gridRows(donations).isEmpty());
    const auto journal = journalRows(db());
    // Two donation rows and then the receipt. The received donation's row becomes INATIVO, which
    // takes it off the waiting list.
    ASSERT_EQ(journal.size(), 3u);
    EXPECT_EQ(journal[0].status, QStringLiteral("INATIVO"));
    EXPECT_EQ(journal[2].operation, QStringLiteral("TranferenciaDistritoRecebimento"));
    EXPECT_EQ(journal[2].insertedBy.toInt(), kSupervisor);

    recorder->clear();
    // A second click finds nothing waiting. It gives the not-found error, and the district's stock
    // stays where the receipt put it.
    click(&screen, "BitBtn2");
    EXPECT_EQ(recorder->texts(Kind::Error), QStringList{kNotFound});
    EXPECT_EQ(balanceOf(db(), kDistrictRow), (Collars{5, 0, 2}));
}

// The donation's checks stop in their order; nothing is written by a refused one.
TEST_P(ReceiptScreens, TheDonationChecksStopInTheirOrder)
{
    // Caps for the quantity checks: 3 small, 4 medium, 5 large.
    seedBalance(db(), kDistrictRow, {3, 4, 5});
    struct Case
    {
        const char *name;
        int district; // the list's index; -1 for none
        QString small, medium, large;
        Kind kind;
        QString message;
        QString focus; // the field refused
    };
    // Each quantity case sets the fields checked before it at their cap and the tested field one
    // above its cap. The small case also puts medium and large over their caps, yet only the small
    // refusal is shown, so the checks stop at the first failure.
    const Case cases[] = {
        {"no district", -1, "1", "0", "0", Kind::Warning, QStringLiteral("Falta selecionar o distrito."), "cbbDistrito"},
        {"own district", 1, "1", "0", "0", Kind::Warning, QStringLiteral("O distrito de origem não pode ser o mesmo de destino."),
         "cbbDistrito"},
        {"small", 2, "4", "9", "9", Kind::Warning,
         QStringLiteral("A quantidade de coleiras pequena não pode ultrapassar a quantidade disponível."), "mkePequena"},
        {"medium", 2, "3", "5", "9", Kind::Warning,
         QStringLiteral("A quantidade de coleiras média não pode ultrapassar a quantidade disponível."), "mkeMedia"},
        {"large", 2, "3", "4", "6", Kind::Warning,
         QStringLiteral("A quantidade de coleiras grande não pode ultrapassar a quantidade disponível."), "mkeGrande"},
        {"zero", 2, "0", "0", "0", Kind::Warning, QStringLiteral("Falta informar a quantidade de coleira a ser transferida."),
         "mkePequena"},
        {"empty", 2, "", "1", "0", Kind::Error, QStringLiteral("'' não é um valor inteiro válido"), "mkePequena"},
    };
    // A fresh dialog for each case, so no field value or focus left by a refused case carries
    // over.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        recorder->clear();
        TfrmDoarParaOutroDistrito screen;
        show(screen);
        // Index 1 is the logged-in district's own entry, as the own-district refusal shows. Index
        // -1 leaves the combo with no selection.
        w<QComboBox>(&screen, "cbbDistrito")->setCurrentIndex(c.district);
        setQuantities(&screen, c.small, c.medium, c.large);
        vetra::test::click(w<QPushButton>(&screen, "bmpEnviar"));
        // Exactly one message per case, from the first check that fails. The dialog stays open
        // with that field ready to be typed over.
        ASSERT_EQ(recorder->entries().size(), 1);
        EXPECT_EQ(recorder->entries().first().kind, c.kind);
        EXPECT_EQ(recorder->entries().first().text, c.message);
        EXPECT_TRUE(vetra::test::readyForRetype(&screen, c.focus));
        EXPECT_TRUE(screen.isVisible());
    }
    // No refused case writes anything, so the stock and the journal are as seeded.
    EXPECT_EQ(balanceOf(db(), kDistrictRow), (Collars{3, 4, 5}));
    EXPECT_EQ(journalCount(), 0);
}

// Typing resets a quantity that is not a whole number from 0 to the cap to 0; one set as a whole
// text is still read through the shared reader at "Enviar" (a negative one would donate backwards).
TEST_P(ReceiptScreens, ADonationQuantityIsAWholeNumberWithinTheCap)
{
    seedBalance(db(), kDistrictRow, {3, 4, 5});
    struct Case
    {
        const char *name;
        QString small, medium, large;
        QString message;
    };
    // 2147483648 is one above the largest 32-bit signed int. It and -2 get the message naming the
    // range 0 to 1000000, while "1.000" is not read as an integer at all.
    const Case cases[] = {
        {"negative", "-2", "0", "0", QStringLiteral("'-2' não é um valor inteiro entre 0 e 1000000")},
        {"2^31", "0", "2147483648", "0", QStringLiteral("'2147483648' não é um valor inteiro entre 0 e 1000000")},
        {"thousands separator", "0", "0", "1.000", QStringLiteral("'1.000' não é um valor inteiro válido")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        recorder->clear();
        TfrmDoarParaOutroDistrito screen;
        show(screen);
        w<QComboBox>(&screen, "cbbDistrito")->setCurrentIndex(2);
        for (auto [name, text] : {std::pair{"mkePequena", c.small}, std::pair{"mkeMedia", c.medium}, std::pair{"mkeGrande", c.large}})
            child<QLineEdit>(&screen, QString::fromLatin1(name))->setText(text);
        click(&screen, "bmpEnviar");
        ASSERT_EQ(recorder->entries().size(), 1);
        EXPECT_EQ(recorder->entries().first().kind, Kind::Error);
        EXPECT_EQ(recorder->entries().first().text, c.message);
    }
    // None of the refused values writes a journal row or changes the stock.
    EXPECT_EQ(balanceOf(db(), kDistrictRow), (Collars{3, 4, 5}));
    EXPECT_EQ(journalCount(), 0);

    TfrmDoarParaOutroDistrito screen;
    show(screen);
    auto *edit = child<QLineEdit>(&screen, QStringLiteral("mkeGrande"));
    edit->clear();
    // Typed key by key, 1000001 goes over the cap of 1000000 and the field resets to 0.
    typeText(edit, QStringLiteral("1000001"));
    EXPECT_EQ(edit->text(), QStringLiteral("0"));
}

TEST_P(ReceiptScreens, ADonationLeavesTheDonorAtOnceAndWaitsAtItsDestination)
{
    seedBalance(db(), kDistrictRow, {3, 4, 5});
    TfrmDoarParaOutroDistrito screen;
    show(screen);
    // The dialog's grid shows the donor's own stock, which is what caps the quantities.
    EXPECT_EQ(gridRows(w<vetra::ui::DbGrid>(&screen, "dbgDistrito")), (QList<QStringList>{{"3", "4", "5"}}));
    auto *districts = w<QComboBox>(&screen, "cbbDistrito");
    // No destination is preselected. The list has 9 districts, and index 2 is district 3000.
    EXPECT_EQ(districts->currentIndex(), -1);
    ASSERT_EQ(districts->count(), 9);
    EXPECT_EQ(districts->itemText(2), QStringLiteral("3000 - D. S. LESTE"));
    districts->setCurrentIndex(2);
    setQuantities(&screen, QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("2"));
    // With No to the confirmation there is only the question and no journal row.
    recorder->answer(Button::No);
    click(&screen, "bmpEnviar");
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Deseja concluir a doação?")});
    EXPECT_EQ(journalCount(), 0);

    recorder->clear();
    recorder->answer(Button::Yes);
    click(&screen, "bmpEnviar");
    EXPECT_EQ(recorder->texts(), (QStringList{QStringLiteral("Deseja concluir a doação?"), kSuccess}));
    // After the write the dialog closes itself as accepted.
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    // Stock leaves the donor at once: 3 - 3 = 0 small, medium untouched, 5 - 2 = 3 large. District
    // 3000 gets no stock row until it receives.
    EXPECT_EQ(balanceOf(db(), kDistrictRow), (Collars{0, 4, 3}));
    EXPECT_EQ(balanceOf(db(), StockHolder::ofDistrict(3000)), std::nullopt);
    const auto journal = journalRows(db());
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].operation, QStringLiteral("TranferenciaDistrito"));
    // The donor's journal row holds the counts as negatives, with the destination and the donor
    // district beside them.
    EXPECT_EQ(journal[0].ready, (Collars{-3, 0, -2}));
    EXPECT_EQ(journal[0].destination.toInt(), 3000);
    EXPECT_EQ(journal[0].district, kDistrict);
    EXPECT_EQ(journal[0].insertedBy.toInt(), kSupervisor);

    // The destination receives it.
    receiveDonation(db(), journal[0].key, 3000, 5);
    // Receiving by the journal key at 3000 creates its row with the donated counts, now positive.
    EXPECT_EQ(balanceOf(db(), StockHolder::ofDistrict(3000)), (Collars{3, 0, 2}));
}

// The stock shown was taken by another workstation before the sending: refused where it is stored.
TEST_P(ReceiptScreens, ADonationAboveTheStoredStockIsRefusedAtTheSave)
{
    seedBalance(db(), kDistrictRow, {3, 4, 5});
    TfrmDoarParaOutroDistrito screen;
    show(screen);
    // Another donation of 2 medium is written after the dialog was shown, leaving 4 - 2 = 2 medium
    // in store.
    applyStockOperation(db(), donation(kDistrict, 5000, {0, 2, 0}, 5));
    w<QComboBox>(&screen, "cbbDistrito")->setCurrentIndex(0);
    // 3 medium is within the 4 the grid showed but above the 2 stored. The refusal carries the
    // dialog's own medium message and puts the focus on that field.
    setQuantities(&screen, QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("0"));
    recorder->answer(Button::Yes);
    vetra::test::click(w<QPushButton>(&screen, "bmpEnviar"));
    EXPECT_EQ(recorder->texts(Kind::Warning),
              QStringList{QStringLiteral("A quantidade de coleiras média não pode ultrapassar a quantidade disponível.")});
    EXPECT_TRUE(vetra::test::readyForRetype(&screen, QStringLiteral("mkeMedia")));
    // Only the other donation was written, and the grid is refreshed to the stored counts.
    EXPECT_EQ(balanceOf(db(), kDistrictRow), (Collars{3, 2, 5}));
    EXPECT_EQ(journalCount(), 1);
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(gridRows(w<vetra::ui::DbGrid>(&screen, "dbgDistrito")), (QList<QStringList>{{"3", "2", "5"}}));
}

TEST_P(ReceiptScreens, TheCentralLevelDonatesToAnyDistrictAndTypedNegativesBecomeZero)
{
    // Logs in at district 0 before the dialog is built, so the dialog donates from the central
    // level's stock.
    logInAt(0);
    seedBalance(db(), StockHolder::ofDistrict(0), {0, 0, 9});
    TfrmDoarParaOutroDistrito screen;
    show(screen);
    auto *large = w<QLineEdit>(&screen, "mkeGrande");
    large->clear();
    // A lone minus sign, or digits followed by a letter, leave the field at 0 instead of a partial
    // number.
    typeText(large, QStringLiteral("-"));
    EXPECT_EQ(large->text(), QStringLiteral("0"));
    large->clear();
    typeText(large, QStringLiteral("2x"));
    EXPECT_EQ(large->text(), QStringLiteral("0"));
    // Index 8 is district 9000. All 9 large collars leave the central stock.
    w<QComboBox>(&screen, "cbbDistrito")->setCurrentIndex(8);
    setQuantities(&screen, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("9"));
    recorder->answer(Button::Yes);
    click(&screen, "bmpEnviar");
    EXPECT_EQ(balanceOf(db(), StockHolder::ofDistrict(0)), (Collars{0, 0, 0}));
    ASSERT_EQ(journalRows(db()).size(), 1u);
    EXPECT_EQ(journalRows(db())[0].destination.toInt(), 9000);
}

} // namespace

// Each test above runs once for every engine allEngines returns, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, ReceiptScreens, vetra::test::allEngines(), vetra::test::engineName);
