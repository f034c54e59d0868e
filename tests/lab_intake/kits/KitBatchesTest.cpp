// The exam kit batches through their screen, search and report, on both engines.

#include "support/Keyboard.h"
#include "support/ScreenTest.h"
#include "support/Keyboard.h"
#include "support/MessageRecorder.h"
#include "support/Relay.h"
#include "support/FocusedForRetype.h"

#include "lab_intake/kits/TfrmLoteExame.h"
#include "lab_intake/kits/TfrmLoteExamePesquisa.h"
#include "lab_intake/kits/TfrmLoteExameRealatorio.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupCombo.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// Tests the exam kit batch screen TfrmLoteExame, its search dialog and its report against a real
// database, run once per engine from allEngines, with one extra suite on Postgres alone whose
// connection passes through a relay that can be stopped. Rows are seeded straight into lote_exame
// and lote_exame_distrito by insertBatch. The screen is driven through its actions, typed keys and
// focus moves. Each outcome is checked twice: in the widgets, and in rows read back with rowsOf,
// count and districtsOf. Messages are read from the shared recorder, which the looping tests clear
// before each case so earlier texts don't leak into the comparison.
const QString kSucesso = QStringLiteral("Operação realizada com sucesso!");
// Expected both when the picker is left on a past day and when a save finds the expiry still at
// the opening's server time, as the missing-expiry case shows; compared by exact text.
const QString kDataCorrente = QStringLiteral("A data não pode ser inferior a da data corrente.");

// Row template for insertBatch; the tests fill it positionally, so the member order is part of its
// use. Method 2 is the one the screen calls ELISA: typeNewBatch picks ELISA and the stored id is
// 2, and the report shows it as "Método: ELISA".
struct Batch
{
    // Written as Id_lote_exame; the tests choose ids themselves, and a batch the screen saves gets
    // the next one (existing id 4 gives a new 5).
    int id;
    QString numero;
    int metodo = 2;
    QString fabricante = QStringLiteral("BIO-MANGUINHOS");
    QString licenca = QStringLiteral("LIC-1");
    // Stored NumDistrito values; an empty list writes no district rows. In these tests the check
    // list item at index i stands for district i*1000, e.g. ticking items 0 and 3 stores 0 and
    // 3000.
    QList<int> distritos;
};

// The expiry is fixed at 2031-05-20 midnight and ind_inativo at LIBERADO for every seeded batch,
// so tests that read the picker or the report can compare against that date. Nothing is wrapped in
// a transaction: the batch row is written first, then its district rows one by one.
void insertBatch(vetra::db::Database &db, const Batch &b)
{
    execSql(db,
            QStringLiteral("insert into lote_exame (Id_lote_exame, Numero_lote, Data_validade, Nome_fabricante, "
                           "Numero_licenca, id_tipo_metodo_exame, ind_inativo) values (:i, :n, :d, :f, :l, :m, 'LIBERADO')"),
            {{QStringLiteral("i"), b.id},
             {QStringLiteral("n"), b.numero},
             {QStringLiteral("d"), QDateTime(QDate(2031, 5, 20), QTime(0, 0))},
             {QStringLiteral("f"), b.fabricante},
             {QStringLiteral("l"), b.licenca},
             {QStringLiteral("m"), b.metodo}});
    // One lote_exame_distrito row per listed district, in list order.
    for (int d : b.distritos)
        execSql(db, QStringLiteral("insert into lote_exame_distrito (id_lote_exame, NumDistrito) values (:i, :d)"),
                {{QStringLiteral("i"), b.id}, {QStringLiteral("d"), d}});
}

// Ascending by NumDistrito, so the result compares equal to a sorted QList literal whatever order
// the screen wrote the rows in. A batch without districts gives an empty list.
QList<int> districtsOf(vetra::db::Database &db, int batch)
{
    QList<int> result;
    for (const QVariantList &r : rowsOf(db, QStringLiteral("select NumDistrito from lote_exame_distrito "
                                                          "where id_lote_exame = :i order by NumDistrito"),
                                        {{QStringLiteral("i"), batch}}))
        result << r.value(0).toInt();
    return result;
}

// The table name is pasted into the SQL text; callers pass only the fixed names used in this file.
int count(vetra::db::Database &db, const QString &table)
{
    return scalar(db, QStringLiteral("select count(*) from ") + table).toInt();
}

// Fixture shared by all the screen tests; KitBatchesSilentServer derives from it to reuse these
// helpers.
class KitBatches : public vetra::test::ScreenDbTest
{
protected:
    void SetUp() override
    {
        StaffDbTest::SetUp();
        // Staff 77 is the user whose id the saves are expected to write into Inserido_por and
        // Modificado_por.
        vetra::test::insertStaff(db(), {77, 0, QStringLiteral("SUPERVISOR"), QStringLiteral("SUPERVISOR")});
    }

    QListWidget *districts(TfrmLoteExame &s) { return w<QListWidget>(&s, "clbDistrito"); }
    // Returns list indices, not district numbers; index 3 means district 3000.
    QList<int> ticked(TfrmLoteExame &s)
    {
        QList<int> result;
        for (int i = 0; i < districts(s)->count(); ++i) {
            if (districts(s)->item(i)->checkState() == Qt::Checked)
                result << i;
        }
        return result;
    }
    // Only adds checks; items already ticked stay ticked, which the change test relies on when it
    // unticks item 0 separately.
    void tick(TfrmLoteExame &s, const QList<int> &items)
    {
        for (int i : items)
            districts(s)->item(i)->setCheckState(Qt::Checked);
    }
    // A new batch with every field filled, expiring tomorrow; fields named in skip stay empty.
    void typeNewBatch(TfrmLoteExame &s, const QStringList &skip = {})
    {
        // Novo first: outside insert or edit the fields take no typing, as the browsing test shows
        // for the picker.
        clickAction(&s, QStringLiteral("actAppend"));
        if (!skip.contains(QStringLiteral("cbbMetodo"))) {
            auto *metodo = w<QComboBox>(&s, "cbbMetodo");
            // If findText found nothing it would return -1, which clears the selection. Skipping
            // leaves the combo unselected, and the save reports the missing method.
            metodo->setCurrentIndex(metodo->findText(QStringLiteral("ELISA")));
        }
        if (!skip.contains(QStringLiteral("bdeLote")))
            typeText(w<QLineEdit>(&s, "bdeLote"), QStringLiteral("L-77"));
        if (!skip.contains(QStringLiteral("dbeNumLicenca")))
            typeText(w<QLineEdit>(&s, "dbeNumLicenca"), QStringLiteral("MS 123"));
        if (!skip.contains(QStringLiteral("dbeFabricante")))
            typeText(w<QLineEdit>(&s, "dbeFabricante"), QStringLiteral("Fiocruz"));
        // Always set, even when skipped fields are named; LIBERADO is what the insert test expects
        // in ind_inativo.
        auto *liberacao = w<QComboBox>(&s, "DBComboBox1");
        liberacao->setCurrentIndex(liberacao->findText(QStringLiteral("LIBERADO")));
        // Only the date is set. The time part stays whatever Novo put there, yet the insert test
        // expects the stored expiry at midnight. When skipped, the picker keeps the opening's
        // server date and time, which the save refuses.
        if (!skip.contains(QStringLiteral("dtpDataValidade")))
            w<QDateTimeEdit>(&s, "dtpDataValidade")->setDate(db().serverNow().date().addDays(1));
    }
    // A new batch whose focused picker shows yesterday; answers the server's time before it.
    QDateTime typePastExpiry(TfrmLoteExame &s)
    {
        show(s);
        typeNewBatch(s);
        auto *picker = w<QDateTimeEdit>(&s, "dtpDataValidade");
        // The picker must hold the focus so that moving the focus away later runs the check made
        // on leaving.
        picker->setFocus();
        // Read before the date is changed; the tests expect the picker to go back to this date
        // after the refusal, one day after the one typed.
        const QDateTime before = db().serverNow();
        picker->setDate(before.date().addDays(-1));
        return before;
    }
};

TEST_P(KitBatches, NewBatchIsSavedWithItsDistrictsAndTheDayOfExpiry)
{
    // Existing batch 4 makes the saved one id 5, which is read below and shown in dbeCodigo.
    insertBatch(db(), {4, QStringLiteral("OLD")});
    TfrmLoteExame screen;
    show(screen);
    // The district list only takes checks while a batch is being inserted or changed; it is
    // disabled again once the save ends.
    EXPECT_FALSE(districts(screen)->isEnabled());
    typeNewBatch(screen);
    EXPECT_TRUE(districts(screen)->isEnabled());
    EXPECT_TRUE(ticked(screen).isEmpty());
    // The central level and district 3000.
    tick(screen, {0, 3});
    // Taken before Gravar so Inserido_em can be bounded from below. The expiry is checked as
    // tomorrow at midnight, e.g. a server time of 2030-03-04 14:10 gives 2030-03-05 00:00.
    const QDateTime before = db().serverNow();
    clickAction(&screen, QStringLiteral("actPost"));

    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{kSucesso});
    const auto rows = rowsOf(db(), QStringLiteral("select Numero_lote, Data_validade, Nome_fabricante, Numero_licenca, "
                                                  "id_tipo_metodo_exame, ind_inativo, Inserido_por, Inserido_em "
                                                  "from lote_exame where Id_lote_exame = 5"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("L-77"));
    EXPECT_EQ(rows[0][1].toDateTime(), QDateTime(before.date().addDays(1), QTime(0, 0)));
    EXPECT_EQ(rows[0][2].toString(), QStringLiteral("Fiocruz"));
    EXPECT_EQ(rows[0][3].toString(), QStringLiteral("MS 123"));
    // ELISA, chosen in typeNewBatch, is stored as method id 2.
    EXPECT_EQ(rows[0][4].toInt(), 2);
    EXPECT_EQ(rows[0][5].toString(), QStringLiteral("LIBERADO"));
    EXPECT_EQ(rows[0][6].toInt(), 77);
    EXPECT_GE(rows[0][7].toDateTime(), before);
    EXPECT_EQ(districtsOf(db(), 5), (QList<int>{0, 3000}));
    EXPECT_FALSE(districts(screen)->isEnabled());
    EXPECT_EQ(w<QLineEdit>(&screen, "dbeCodigo")->text(), QStringLiteral("5"));
    // A successful save leaves no transaction open on the test connection.
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(KitBatches, BatchWithoutDistrictsHasNoDistrictRows)
{
    TfrmLoteExame screen;
    show(screen);
    typeNewBatch(screen);
    clickAction(&screen, QStringLiteral("actPost"));
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{kSucesso});
    // Exactly one batch row and no district row, because nothing was ticked.
    EXPECT_EQ(count(db(), QStringLiteral("lote_exame")), 1);
    EXPECT_EQ(count(db(), QStringLiteral("lote_exame_distrito")), 0);
}

TEST_P(KitBatches, EachMissingFieldAndTodaysExpiryAreRefusedWithNothingWritten)
{
    struct Case
    {
        QString skipped;
        QString message;
    };
    // Each case leaves one field empty and expects that field's message alone.
    const Case cases[] = {
        {QStringLiteral("cbbMetodo"), QStringLiteral("Falta selecionar o método de exame.")},
        {QStringLiteral("bdeLote"), QStringLiteral("Falta informar o lote.")},
        {QStringLiteral("dbeNumLicenca"), QStringLiteral("Falta informar a licença.")},
        {QStringLiteral("dbeFabricante"), QStringLiteral("Falta informar o fabricante.")},
        // The picker keeps the server's date and time of the opening: today is refused.
        {QStringLiteral("dtpDataValidade"), kDataCorrente},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.skipped.toStdString());
        recorder->clear();
        TfrmLoteExame screen;
        show(screen);
        // A fresh screen per case, so a refused save can't leave state behind for the next case;
        // item 1 is ticked so the district list is never the reason for a refusal.
        typeNewBatch(screen, {c.skipped});
        tick(screen, {1});
        clickAction(&screen, QStringLiteral("actPost"));
        EXPECT_EQ(recorder->texts(), QStringList{c.message});
        // The focus is on the field the message is about.
        EXPECT_EQ(QApplication::focusWidget(), w<QWidget>(&screen, c.skipped.toLatin1().constData()));
        // Still inserting, so the user can correct the field and save again.
        EXPECT_EQ(screen.qryPrincipal().state(), vetra::db::Query::State::Insert);
        // Nothing is written, not even the district row ticked above.
        EXPECT_EQ(count(db(), QStringLiteral("lote_exame")), 0);
        EXPECT_EQ(count(db(), QStringLiteral("lote_exame_distrito")), 0);
    }
}

TEST_P(KitBatches, LeavingThePickerOnAPastDayPutsItBackOnTheServersTime)
{
    TfrmLoteExame screen;
    const QDateTime before = typePastExpiry(screen);
    auto *picker = w<QDateTimeEdit>(&screen, "dtpDataValidade");
    // Moving the focus to another field is what triggers the check, with no key pressed.
    w<QLineEdit>(&screen, "dbeNumLicenca")->setFocus();
    EXPECT_EQ(recorder->texts(), QStringList{kDataCorrente});
    // The date goes back to the server's date read before yesterday was set.
    EXPECT_EQ(picker->date(), before.date());

    // A later day passes.
    recorder->clear();
    picker->setFocus();
    // Three days ahead is accepted silently and kept as typed.
    picker->setDate(before.date().addDays(3));
    w<QLineEdit>(&screen, "dbeNumLicenca")->setFocus();
    EXPECT_TRUE(recorder->texts().isEmpty());
    EXPECT_EQ(picker->date(), before.date().addDays(3));
}

// Today is no day before today, whatever time of it the picker took last (the opening's, or a
// stored batch's midnight): the picker is left by Tab without a message; yesterday still is one.
TEST_P(KitBatches, LeavingThePickerOnTodayIsNoPastDay)
{
    namespace kb = vetra::test;
    // The first two cases reach the picker while browsing, the last two while adding; only the
    // yesterday case expects the message.
    enum class Way { BrowseEmpty, BrowseBatchOfToday, AddingTypedToday, AddingTypedYesterday };
    const struct
    {
        const char *name;
        Way way;
    } cases[] = {{"browse, empty screen", Way::BrowseEmpty},
                 {"browse, a batch expiring today", Way::BrowseBatchOfToday},
                 {"adding, today typed", Way::AddingTypedToday},
                 {"adding, yesterday typed", Way::AddingTypedYesterday}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's batch so each case refreshes onto a single batch with id 1.
        execSql(db(), QStringLiteral("delete from lote_exame"));
        recorder->clear();
        const QDate today = db().serverNow().date();
        insertBatch(db(), {1, QStringLiteral("L-1")});
        // Moves the seeded expiry to today's midnight, so the picker shows today with a time
        // earlier than the server's.
        if (c.way == Way::BrowseBatchOfToday)
            execSql(db(), QStringLiteral("update lote_exame set Data_validade = :d"),
                    {{QStringLiteral("d"), QDateTime(today, QTime(0, 0))}});
        TfrmLoteExame screen;
        show(screen);
        auto *picker = w<QDateTimeEdit>(&screen, "dtpDataValidade");
        // Refresh loads batch 1 into the picker. In the empty case nothing is loaded, and the
        // picker keeps the opening's time.
        if (c.way != Way::BrowseEmpty) {
            // The stored batch puts its expiry, at midnight, into the picker.
            clickAction(&screen, QStringLiteral("actRefresh"));
            ASSERT_EQ(picker->time(), QTime(0, 0));
        }
        // Starts at today so the browsing cases reach the check with today's date.
        QDate typed = today;
        if (c.way == Way::AddingTypedToday || c.way == Way::AddingTypedYesterday) {
            typeNewBatch(screen, {QStringLiteral("dtpDataValidade")});
            typed = c.way == Way::AddingTypedToday ? today : today.addDays(-1);
            // Typed digit by digit as ddMMyyyy, e.g. 5 March 2030 as "05032030".
            kb::type(picker, typed.toString(QStringLiteral("ddMMyyyy")));
            ASSERT_EQ(picker->date(), typed);
        } else {
            // Tab from bdeLote lands in the picker, which the assert confirms before it is left
            // with Tab.
            kb::press(w<QWidget>(&screen, "bdeLote"), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), picker);
        }
        kb::press(picker, Qt::Key_Tab);

        // Only the yesterday case is past; the others must pass without any message and move the
        // focus on to dbeNumLicenca.
        if (typed < today) {
            EXPECT_EQ(recorder->texts(Kind::Info), QStringList{kDataCorrente});
            // Today put in its place.
            EXPECT_EQ(picker->date(), today);
        } else {
            EXPECT_EQ(recorder->texts(), QStringList{});
            EXPECT_EQ(picker->date(), today);
            EXPECT_EQ(QApplication::focusWidget(), w<QWidget>(&screen, "dbeNumLicenca"));
        }
    }
}

// Left with Enter on a past day, the picker is put back on the server's time; once the box is
// closed the focus is in the picker the message is about (no page tab takes it), and Enter then
// moves on without telling it again.
TEST_P(KitBatches, APastExpiryToldOnLeavingKeepsTheFocusInThePickerAndEnterMovesOn)
{
    TfrmLoteExame screen;
    const QDateTime before = typePastExpiry(screen);
    auto *picker = w<QDateTimeEdit>(&screen, "dtpDataValidade");
    // Within this scope the messages are read from boxes.texts() rather than the recorder.
    vetra::test::AnsweredBoxes boxes;
    QTest::keyClick(picker, Qt::Key_Return);
    // Waits for the screen to be active again after the box, so the focus check below sees where
    // the focus ended up.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    EXPECT_EQ(boxes.texts(), QStringList{kDataCorrente});
    EXPECT_EQ(QApplication::focusWidget(), picker);
    EXPECT_EQ(picker->date(), before.date());

    // The picker now holds today, so this Return moves on to the licence field, and the list of
    // texts stays at the one message.
    QTest::keyClick(picker, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w<QWidget>(&screen, "dbeNumLicenca"));
    EXPECT_EQ(boxes.texts(), QStringList{kDataCorrente});
}

// Told as the picker is left that the expiry typed is past, the user types the intended one at
// once, through the window: that one is shown and stored, not a date made of the old one's parts.
TEST_P(KitBatches, AnExpiryTypedAtOnceAfterThePastOnesMessageIsTheOneStored)
{
    TfrmLoteExame screen;
    show(screen);
    typeNewBatch(screen, {QStringLiteral("dtpDataValidade")});
    auto *picker = w<QDateTimeEdit>(&screen, "dtpDataValidade");
    const QDate today = db().serverNow().date();
    // Next year's 10 October is never past, whatever today is.
    const QDate intended(today.year() + 1, 10, 10);
    {
        vetra::test::AnsweredBoxes boxes;
        // Fifteen days back is always past, so leaving with Tab brings the message.
        vetra::test::type(picker, today.addDays(-15).toString(QStringLiteral("ddMMyyyy")));
        vetra::test::press(Qt::Key_Tab);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        EXPECT_EQ(boxes.texts(), QStringList{kDataCorrente});
        ASSERT_EQ(QApplication::focusWidget(), picker);

        // No widget is named here, so the keys rely on the picker holding the focus, as asserted
        // just above.
        vetra::test::type(intended.toString(QStringLiteral("ddMMyyyy")));
        vetra::test::press(Qt::Key_Tab);
        EXPECT_EQ(picker->date(), intended);
        // The corrected date passes without a second message.
        EXPECT_EQ(boxes.texts(), QStringList{kDataCorrente});
    }
    clickAction(&screen, QStringLiteral("actPost"));
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{kSucesso});
    const auto rows = rowsOf(db(), QStringLiteral("select Data_validade from lote_exame"));
    ASSERT_EQ(rows.size(), 1);
    // The stored expiry is the retyped date at midnight, with nothing left from the refused one.
    EXPECT_EQ(rows[0][0].toDateTime(), QDateTime(intended, QTime(0, 0)));
}

TEST_P(KitBatches, SearchClosedWithoutARowLeavesTheScreenAsItWas)
{
    insertBatch(db(), {1, QStringLiteral("L-1")});
    TfrmLoteExame screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actRefresh"));
    // The dialog is closed with OK before any search is made, so no row is chosen.
    vetra::test::whenModalShown(
        [&](QWidget *modal) { QTest::mouseClick(w<QPushButton>(modal, "bmpOK"), Qt::LeftButton); });
    clickAction(&screen, QStringLiteral("actPesquisar"));
    // The batch loaded by the refresh is still the only one, and no message is shown.
    EXPECT_EQ(screen.qryPrincipal().recordCount(), 1);
    EXPECT_TRUE(recorder->texts().isEmpty());
}

// A past expiry typed, then Cancelar: what is stored comes back into the picker (with no batch
// loaded, the server's time, as on opening; a batch altered, its own expiry), so no refused date
// stays on screen and the next Novo tells nothing.
TEST_P(KitBatches, CancelarPutsBackTheStoredExpiryAndTheNextNovoTellsNothing)
{
    namespace kb = vetra::test;
    TfrmLoteExame screen;
    show(screen);
    auto *picker = w<QDateTimeEdit>(&screen, "dtpDataValidade");
    const QDate today = db().serverNow().date();
    typeNewBatch(screen, {QStringLiteral("dtpDataValidade")});
    kb::type(picker, today.addDays(-3).toString(QStringLiteral("ddMMyyyy")));
    // The refused date reaches the picker while adding.
    ASSERT_EQ(picker->date(), today.addDays(-3));
    clickAction(&screen, QStringLiteral("actCancel"));
    // With no batch loaded, Cancelar puts back the server's date, as on opening.
    EXPECT_EQ(picker->date(), today);
    // A new Novo over that date raises no past-date message.
    clickAction(&screen, QStringLiteral("actAppend"));
    EXPECT_EQ(recorder->texts(), QStringList{});
    clickAction(&screen, QStringLiteral("actCancel"));

    insertBatch(db(), {1, QStringLiteral("L-1")});
    clickAction(&screen, QStringLiteral("actRefresh"));
    // Changing a stored batch: after Cancelar its own expiry, the seeded 2031-05-20, comes back.
    clickAction(&screen, QStringLiteral("actEdit"));
    kb::type(picker, today.addDays(-3).toString(QStringLiteral("ddMMyyyy")));
    clickAction(&screen, QStringLiteral("actCancel"));
    EXPECT_EQ(picker->date(), QDate(2031, 5, 20));
    EXPECT_EQ(recorder->texts(), QStringList{});
}

TEST_P(KitBatches, RefreshTicksTheStoredDistrictsAndAChangeRewritesThemWithThePickersTime)
{
    // Batch 1 has districts 0 and 1000, so list items 0 and 1; batch 2 has 9000, so item 9.
    insertBatch(db(), {1, QStringLiteral("L-1"), 2, QStringLiteral("F"), QStringLiteral("L"), {0, 1000}});
    insertBatch(db(), {2, QStringLiteral("L-2"), 3, QStringLiteral("F"), QStringLiteral("L"), {9000}});
    TfrmLoteExame screen;
    show(screen);
    // Opening loads nothing; only the refresh fills the query.
    EXPECT_TRUE(screen.qryPrincipal().isEmpty());
    clickAction(&screen, QStringLiteral("actRefresh"));
    ASSERT_EQ(screen.qryPrincipal().recordCount(), 2);
    EXPECT_EQ(ticked(screen), (QList<int>{0, 1}));
    EXPECT_EQ(w<QDateTimeEdit>(&screen, "dtpDataValidade")->date(), QDate(2031, 5, 20));
    clickAction(&screen, QStringLiteral("actNext"));
    EXPECT_EQ(ticked(screen), (QList<int>{9}));
    // Back on batch 1 before the change, so the district checks below apply to it.
    clickAction(&screen, QStringLiteral("actPrior"));

    clickAction(&screen, QStringLiteral("actEdit"));
    EXPECT_TRUE(districts(screen)->isEnabled());
    // Unticking district 0 and ticking item 5 should leave 1000 and 5000 stored.
    districts(screen)->item(0)->setCheckState(Qt::Unchecked);
    tick(screen, {5});
    // A time other than midnight: on a change the stored expiry keeps the picker's time as well.
    const QDateTime expiry(QDate(2032, 1, 31), QTime(14, 30));
    w<QDateTimeEdit>(&screen, "dtpDataValidade")->setDateTime(expiry);
    clickAction(&screen, QStringLiteral("actPost"));

    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{kSucesso});
    EXPECT_EQ(districtsOf(db(), 1), (QList<int>{1000, 5000}));
    // The other batch's districts are not touched by the rewrite.
    EXPECT_EQ(districtsOf(db(), 2), (QList<int>{9000}));
    const auto rows = rowsOf(db(), QStringLiteral("select Data_validade, Modificado_por from lote_exame where Id_lote_exame = 1"));
    EXPECT_EQ(rows[0][0].toDateTime(), expiry);
    EXPECT_EQ(rows[0][1].toInt(), 77);
}

// A screen only browsing takes no typing, its expiry picker included: a date typed into it (or
// stepped with the arrows) while a batch is only shown changes nothing, and the next Alterar +
// Gravar of another field stores the expiry as it was. Being changed, the picker takes a date.
TEST_P(KitBatches, WhileBrowsingThePickerTakesNoTypingAndAChangeOfAnotherFieldKeepsTheExpiry)
{
    insertBatch(db(), {1, QStringLiteral("L-1")});
    const QDateTime stored(QDate(2031, 5, 20), QTime(0, 0));
    TfrmLoteExame screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actRefresh"));
    auto *picker = w<QDateTimeEdit>(&screen, "dtpDataValidade");
    ASSERT_EQ(picker->dateTime(), stored);
    // While only browsing, typed digits and the Up arrow must leave the stored date and time
    // unchanged.
    vetra::test::type(picker, QStringLiteral("15082033"));
    vetra::test::press(Qt::Key_Up);
    vetra::test::press(Qt::Key_Tab);
    EXPECT_EQ(picker->dateTime(), stored);
    // On failure the stream appends the received messages, joined by '|', to the test output.
    EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join(u'|').toStdString();

    clickAction(&screen, QStringLiteral("actEdit"));
    auto *fabricante = w<QLineEdit>(&screen, "dbeFabricante");
    vetra::test::press(fabricante, Qt::Key_End);
    // Appended after End, so the manufacturer becomes "BIO-MANGUINHOS SA".
    vetra::test::type(QStringLiteral(" SA"));
    clickAction(&screen, QStringLiteral("actPost"));
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{kSucesso});
    const auto rows = rowsOf(db(), QStringLiteral("select Data_validade, Nome_fabricante from lote_exame"));
    ASSERT_EQ(rows.size(), 1);
    // Saving another field writes the expiry back exactly as it was stored.
    EXPECT_EQ(rows[0][0].toDateTime(), stored);
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("BIO-MANGUINHOS SA"));
    EXPECT_EQ(picker->dateTime(), stored);

    clickAction(&screen, QStringLiteral("actEdit"));
    vetra::test::type(picker, QStringLiteral("15082033"));
    // Once changing, the picker takes the typed date.
    EXPECT_EQ(picker->date(), QDate(2033, 8, 15));
}

TEST_P(KitBatches, FailedSaveRollsBackTheBatchAndKeepsWhatWasTyped)
{
    // Writes to the district table fail, so the save fails only after the batch row has been
    // written.
    vetra::test::refuseWrites(db(), QStringLiteral("lote_exame_distrito"));
    TfrmLoteExame screen;
    show(screen);
    typeNewBatch(screen);
    tick(screen, {2});
    clickAction(&screen, QStringLiteral("actPost"));

    // One error message. The batch row is gone too, so both writes ran inside one transaction that
    // was rolled back.
    EXPECT_EQ(recorder->texts(Kind::Error).size(), 1);
    EXPECT_EQ(count(db(), QStringLiteral("lote_exame")), 0);
    // The screen stays in insert with the typed number, the tick and the enabled list, so the user
    // can retry.
    EXPECT_EQ(screen.qryPrincipal().state(), vetra::db::Query::State::Insert);
    EXPECT_EQ(w<QLineEdit>(&screen, "bdeLote")->text(), QStringLiteral("L-77"));
    EXPECT_EQ(ticked(screen), (QList<int>{2}));
    EXPECT_TRUE(districts(screen)->isEnabled());
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(KitBatches, DeleteIsRefusedWhileAnExamOrASampleUsesTheBatch)
{
    // Batch 1 is used by an exam through its id. Batches 2 and 3 are named by number in the older
    // sample table, in its ELISA and RIFI columns.
    insertBatch(db(), {1, QStringLiteral("L-EX"), 2, QStringLiteral("F"), QStringLiteral("L"), {0}});
    insertBatch(db(), {2, QStringLiteral("L-ELISA"), 2, QStringLiteral("F"), QStringLiteral("L"), {0}});
    insertBatch(db(), {3, QStringLiteral("L-RIFI"), 3, QStringLiteral("F"), QStringLiteral("L"), {0}});
    execSql(db(), QStringLiteral("insert into exame (Id_exame, Codamostra, Numboletim, Numdistrito, Numinca, Id_lote_exame) "
                                 "values (1, '1A12', 12, 1000, 5, 1)"));
    // Older samples of any inquiry name the batch by its number.
    execSql(db(), QStringLiteral("insert into zk740042 (codamostra, numboletim, numdistrito, numinca, NumLotELISA) "
                                 "values ('2B7', 7, 2000, 3, 'L-ELISA')"));
    execSql(db(), QStringLiteral("insert into zk740042 (codamostra, numboletim, numdistrito, numinca, NumLotRIFI) "
                                 "values ('3C9', 9, 3000, 4, 'L-RIFI')"));
    struct Case
    {
        int row;
        QString message;
    };
    // Row indices follow the refreshed order, taken here to be the seeded id order 1, 2, 3; the
    // exam case and the sample cases have different messages.
    const Case cases[] = {
        {0, QStringLiteral("O lote número L-EX está sendo utilizado.\rO lote não poderá ser excluído.")},
        {1, QStringLiteral("A amostra 2B7 está utilizando este lote.\rA operação não pode ser concluída.")},
        {2, QStringLiteral("A amostra 3C9 está utilizando este lote.\rA operação não pode ser concluída.")},
    };
    TfrmLoteExame screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actRefresh"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        recorder->clear();
        // Moves to the case's batch before Excluir.
        screen.qryPrincipal().moveTo(c.row);
        clickAction(&screen, QStringLiteral("actDelete"));
        EXPECT_EQ(recorder->texts(), QStringList{c.message});
    }
    // Every refusal leaves the three batches and their one district row each.
    EXPECT_EQ(count(db(), QStringLiteral("lote_exame")), 3);
    EXPECT_EQ(count(db(), QStringLiteral("lote_exame_distrito")), 3);
}

TEST_P(KitBatches, DeleteAsksAndRemovesTheBatchWithItsDistricts)
{
    insertBatch(db(), {1, QStringLiteral("L-1"), 2, QStringLiteral("F"), QStringLiteral("L"), {0, 4000}});
    insertBatch(db(), {2, QStringLiteral("L-2"), 2, QStringLiteral("F"), QStringLiteral("L"), {4000}});
    TfrmLoteExame screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actRefresh"));
    // Answering No to the confirmation deletes nothing.
    recorder->answer(QMessageBox::No);
    clickAction(&screen, QStringLiteral("actDelete"));
    EXPECT_EQ(count(db(), QStringLiteral("lote_exame")), 2);

    recorder->clear();
    recorder->answer(QMessageBox::Yes);
    clickAction(&screen, QStringLiteral("actDelete"));
    // The question names the batch number of the current row, L-1.
    EXPECT_EQ(recorder->texts(Kind::Question),
              QStringList{QStringLiteral("Você esta preste a excluir definitivamente o lote L-1\r deseje continuar?")});
    EXPECT_EQ(scalar(db(), QStringLiteral("select Id_lote_exame from lote_exame")).toInt(), 2);
    // The deleted batch's district rows go with it, while batch 2 keeps district 4000, shared with
    // batch 1.
    EXPECT_EQ(districtsOf(db(), 1), QList<int>{});
    EXPECT_EQ(districtsOf(db(), 2), QList<int>{4000});
    // The query drops the deleted row and keeps the other.
    EXPECT_EQ(screen.qryPrincipal().recordCount(), 1);
}

// Two workstations: B changes the batch A shows and commits; A's Excluir is refused with the
// other user's message, and the batch keeps its districts. Once B has deleted it, A's Excluir
// says the same.
TEST_P(KitBatches, ADeleteOverAnotherWorkstationsChangeIsRefusedAndTheDistrictsStay)
{
    // A second connection with the same parameters plays the other workstation.
    vetra::db::Database other(QStringLiteral("WorkstationB"), testDb().params());
    insertBatch(db(), {1, QStringLiteral("L-1"), 2, QStringLiteral("F"), QStringLiteral("L"), {0, 4000}});
    TfrmLoteExame screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actRefresh"));

    // Committed by B after A loaded the row, so A's copy is stale.
    execSql(other, QStringLiteral("update lote_exame set Nome_fabricante = 'OUTRO' where Id_lote_exame = 1"));
    recorder->answer(QMessageBox::Yes);
    clickAction(&screen, QStringLiteral("actDelete"));
    // Refused with the row-changed warning; B's value stays, and the batch keeps both its district
    // rows.
    EXPECT_EQ(recorder->texts(Kind::Warning), QStringList{vetra::db::DbError::rowChangedText()});
    EXPECT_EQ(scalar(db(), QStringLiteral("select Nome_fabricante from lote_exame where Id_lote_exame = 1")).toString(),
              QStringLiteral("OUTRO"));
    EXPECT_EQ(districtsOf(db(), 1), (QList<int>{0, 4000}));

    // District rows first, then the batch, so the batch row is gone when A tries again.
    execSql(other, QStringLiteral("delete from lote_exame_distrito where id_lote_exame = 1"));
    execSql(other, QStringLiteral("delete from lote_exame where Id_lote_exame = 1"));
    recorder->clear();
    recorder->answer(QMessageBox::Yes);
    clickAction(&screen, QStringLiteral("actDelete"));
    // A deleted row gets the same warning as a changed one.
    EXPECT_EQ(recorder->texts(Kind::Warning), QStringList{vetra::db::DbError::rowChangedText()});
}

TEST_P(KitBatches, SearchFindsByTheWholeTextAndLoadsTheChosenBatchAlone)
{
    insertBatch(db(), {1, QStringLiteral("L-1"), 2, QStringLiteral("FIOCRUZ"), QStringLiteral("A")});
    insertBatch(db(), {2, QStringLiteral("L-2"), 3, QStringLiteral("FIOCRUZ"), QStringLiteral("B")});
    insertBatch(db(), {3, QStringLiteral("L-3"), 3, QStringLiteral("BIO"), QStringLiteral("C")});
    {
        TfrmLoteExamePesquisa search;
        search.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&search));
        auto *parametro = w<QComboBox>(&search, "cbbParametro");
        auto *texto = w<QLineEdit>(&search, "mkeTexto");
        auto *localizar = w<QPushButton>(&search, "bmpLocalizar");
        // With no parameter chosen, the search refuses and leaves the parameter combo ready for a
        // new choice.
        QTest::mouseClick(localizar, Qt::LeftButton);
        EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Falte selecionar um item da pesquisa.")});
        EXPECT_TRUE(vetra::test::readyForRetype(QStringLiteral("cbbParametro")));
        recorder->clear();
        parametro->setCurrentIndex(parametro->findText(QStringLiteral("Método.")));
        QTest::mouseClick(localizar, Qt::LeftButton);
        // With a parameter but no text, the search refuses and leaves the text field ready.
        EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Falta digitar o texto a ser pesquisado.")});
        EXPECT_TRUE(vetra::test::readyForRetype(QStringLiteral("mkeTexto")));
        recorder->clear();
        // The whole text: a part finds nothing.
        typeText(texto, QStringLiteral("RIF"));
        QTest::mouseClick(localizar, Qt::LeftButton);
        EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Nenhum registro encontrado!")});
        // A search that finds nothing leaves the title without a count.
        EXPECT_EQ(search.windowTitle(), QStringLiteral("Pesquisa lote."));
        recorder->clear();
        // Back in the text by a click at its end, which keeps the caret there.
        vetra::test::click(texto, QPoint(texto->width() - 4, texto->height() / 2));
        typeText(texto, QStringLiteral("I"));
        QTest::mouseClick(localizar, Qt::LeftButton);
        EXPECT_TRUE(recorder->texts().isEmpty());
        // Method RIFI, id 3, is held by batches 2 and 3, and the title gives that count.
        EXPECT_EQ(search.windowTitle(), QStringLiteral("Pesquisa lote. - 2 registro(s) encontrado(s)."));
        // Until OK is pressed, no batch is chosen.
        EXPECT_FALSE(search.chosenBatch().isValid());
    }
    TfrmLoteExame screen;
    show(screen);
    vetra::test::whenModalShown([&](QWidget *modal) {
        auto *parametro = w<QComboBox>(modal, "cbbParametro");
        // FIOCRUZ is the manufacturer of batches 1 and 2; row 1 of the results is expected to be
        // batch 2.
        parametro->setCurrentIndex(parametro->findText(QStringLiteral("Fabricante.")));
        typeText(w<QLineEdit>(modal, "mkeTexto"), QStringLiteral("FIOCRUZ"));
        QTest::mouseClick(w<QPushButton>(modal, "bmpLocalizar"), Qt::LeftButton);
        auto *search = static_cast<TfrmLoteExamePesquisa *>(modal);
        search->results().moveTo(1);
        QTest::mouseClick(w<QPushButton>(modal, "bmpOK"), Qt::LeftButton);
    });
    clickAction(&screen, QStringLiteral("actPesquisar"));
    // After OK the screen holds the chosen batch alone, not the full list.
    ASSERT_EQ(screen.qryPrincipal().recordCount(), 1);
    EXPECT_EQ(screen.qryPrincipal().field(QStringLiteral("Id_lote_exame")).asInt(), 2);
    EXPECT_EQ(w<QLineEdit>(&screen, "bdeLote")->text(), QStringLiteral("L-2"));
}

TEST_P(KitBatches, ReportListsEachBatchWithItsDistricts)
{
    insertBatch(db(), {1, QStringLiteral("L-1"), 2, QStringLiteral("FIOCRUZ"), QStringLiteral("MS 9"), {0, 1000}});
    // Built from the database with no screen shown; the tests check only the first page's text.
    const vetra::report::PageModel model = TfrmLoteExameRealatorio().build();
    ASSERT_GE(model.pageCount(), 1);
    const QString text = model.pageText(0);
    // Header lines, the batch's own fields, and each district with its number and name from the
    // district table.
    for (const QString &expected :
         {QStringLiteral("Vetra - Zelmora"), QStringLiteral("ZK74000"), QStringLiteral("KIRVANTE"), QStringLiteral("Lote de exame"),
          QStringLiteral("Número lote: L-1"), QStringLiteral("Fabricante: FIOCRUZ"), QStringLiteral("Nº licença: MS 9"),
          QStringLiteral("Método: ELISA"), QStringLiteral("Data validade: 20/05/2031"),
          QStringLiteral("Distrito: 0000 - CCZ"), QStringLiteral("Distrito: 1000 - D. S. NORTE")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
}

TEST_P(KitBatches, OpensForLaboratoryAndCentralUsersOnly)
{
    // Staff 78 is in district 1000 and is expected to be refused.
    vetra::test::insertStaff(db(), {78, 1000, QStringLiteral("DISTRITAL"), QStringLiteral("DISTRITAL")});
    vetra::test::insertStaff(db(), {79, 1000, QStringLiteral("KOLVA"), QStringLiteral("KOLVA")});
    // Staff 79 shares district 1000 with 78 but has this Distrito value set on its row, and is
    // expected to open the screen.
    execSql(db(), QStringLiteral("update zk740006 set Distrito = 10 where cdauxsan = 79"));
    struct Case
    {
        int user;
        QString district;
        bool opens;
    };
    for (const Case &c : {Case{77, QStringLiteral("0"), true}, Case{78, QStringLiteral("1000"), false},
                          Case{79, QStringLiteral("1000"), true}}) {
        SCOPED_TRACE(c.user);
        // Each case logs in as its own user before a new screen is made.
        vetra::test::logIn(c.user, QStringLiteral("U"), c.district, c.district);
        recorder->clear();
        TfrmLoteExame screen;
        screen.show();
        // The refusal closes the screen from the event loop, once it is up.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(screen.isVisible(), c.opens);
        // An opened screen shows no message; a refused one shows the access message once.
        EXPECT_EQ(recorder->texts(), c.opens ? QStringList{}
                                             : QStringList{QStringLiteral("Acesso permitido somente ao laboratório e ao nível central.")});
    }
}

// The expiry's check on leaving asks the server's time over a link that falls silent: after the
// lost server's message the focus is back in the picker, the date typed at once is the one stored,
// and the licence number after it keeps what was typed there.
class KitBatchesSilentServer : public KitBatches
{
};

TEST_P(KitBatchesSilentServer, AnExpiryLeftWhileTheServerIsSilentKeepsTheFocusAndTheRetypeIsStored)
{
    // The relay forwards to the database's port, so stopping it makes the server stop answering
    // without closing the connection.
    vetra::test::Relay relay(testDb().params().port);
    // The test's connection runs through the relay for the lifetime of this object.
    const vetra::test::RelayedConnection relayed(relay, db());
    const vetra::test::ProbedWaits probed;
    TfrmLoteExame screen;
    show(screen);
    typeNewBatch(screen, {QStringLiteral("dtpDataValidade")});
    auto *picker = w<QDateTimeEdit>(&screen, "dtpDataValidade");
    auto *licenca = w<QLineEdit>(&screen, "dbeNumLicenca");
    // Read while the link still works; both dates below are next year, so neither is past.
    const QDate today = db().serverNow().date();
    const QDate first(today.year() + 1, 10, 10);
    const QDate intended(today.year() + 1, 11, 11);
    // Typed while the link is up; leaving the picker afterwards needs the server's time.
    vetra::test::type(picker, first.toString(QStringLiteral("ddMMyyyy")));
    // Stopped after typing, so it is the check on leaving that finds the server silent.
    relay.stop();
    {
        vetra::test::AnsweredBoxes boxes;
        vetra::test::press(Qt::Key_Tab);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        // The message for the lost connection, naming the server, as the screen shows it.
        EXPECT_EQ(boxes.texts(), QStringList{vetra::ui::MessageService::displayText(
                                     vetra::db::DbError::connectionLostText(db().serverName()))});
    }
    // Resumed before retyping so the next check on leaving and the save can reach the server.
    relay.resume();
    // After the lost-connection box the focus is back in the picker, so the retype needs no click.
    ASSERT_EQ(QApplication::focusWidget(), picker);
    vetra::test::type(intended.toString(QStringLiteral("ddMMyyyy")));
    EXPECT_EQ(picker->date(), intended);
    // The licence typed before the failure is kept.
    EXPECT_EQ(licenca->text(), QStringLiteral("MS 123"));
    vetra::test::press(Qt::Key_Tab);
    // Cleared so only the save's own messages are compared.
    recorder->clear();
    clickAction(&screen, QStringLiteral("actPost"));
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{kSucesso});
    const auto rows = rowsOf(db(), QStringLiteral("select Data_validade, Numero_licenca from lote_exame"));
    ASSERT_EQ(rows.size(), 1);
    // The retyped date is the one stored, at midnight, along with the kept licence.
    EXPECT_EQ(rows[0][0].toDateTime(), QDateTime(intended, QTime(0, 0)));
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("MS 123"));
}

// Every KitBatches test runs once per engine, named after it.
INSTANTIATE_TEST_SUITE_P(Engines, KitBatches, vetra::test::allEngines(), vetra::test::engineName);
// The relay test runs on Postgres alone.
INSTANTIATE_TEST_SUITE_P(Postgres, KitBatchesSilentServer,
                         ::testing::Values(vetra::test::DbSetting(vetra::db::Engine::Postgres)), vetra::test::engineName);

} // namespace
