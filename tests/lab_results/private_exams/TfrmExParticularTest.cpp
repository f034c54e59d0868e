// "036 - Exame Particular" through its widgets, on both engines: the lists it opens on, the result
// computed from the readings (or typed), the block and street look-ups, the search dialog, the
// delete and the laboratories' register opened from it.

#include "support/Keyboard.h"
#include "support/ScreenTest.h"

#include "lab_results/PrivateExamFixture.h"

#include "platform/db/Query.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/FieldLink.h"
#include "framework/Session.h"
#include "lab_results/private_exams/TfrmExParticular.h"
#include "lab_results/private_exams/TfrmExParticularLocaliza.h"
#include "lab_results/records/private_exams/PrivateExam.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>

namespace {

using State = vetra::db::Query::State;
using vetra::framework::session;

// Current inquiry number. SetUp puts it into the session, and Exam uses it as the default numinca.
// Tests use inquiry + 1 for rows that must stay out of the screen's lists.
constexpr int inquiry = 12;

// One ExameParticular row for insertExam. Readings, result and euthanasia date left out are passed
// as empty QVariants.
struct Exam
{
    int code;
    // Defaults to the session's inquiry, so an exam shows on the screen unless a test gives
    // another number.
    int numinca = inquiry;
    int district = 0;
    QString owner;
    QString dog;
    QVariant euthanasia;
    QVariant elisa;
    QVariant rifi;
    QVariant result;
};

// Fixture for the newer screen. Each test runs once per engine. SetUp fills the session's inquiry
// number and description, then seeds the streets, the blocks and laboratory 1, so every screen a
// test builds sees the same session and look-up data.
class ExParticularScreen : public vetra::test::ScreenDbTest
{
protected:
    void SetUp() override
    {
        ScreenDbTest::SetUp();
        // Set before any TfrmExParticular is built, since the tests expect the screen's lists and
        // status panel to reflect this inquiry.
        session().vNumInca = QString::number(inquiry);
        session().vDescInca = QStringLiteral("INQUÉRITO 2024");
        vetra::test::insertPrivateStreets(db());
        vetra::test::insertPrivateBlocks(db());
        vetra::test::insertPrivateLab(db(), 1, QStringLiteral("LAB UM"));
    }

    // CodExPar is given explicitly rather than generated, so the same code can exist under two
    // inquiries, as the search and delete tests need.
    void insertExam(const Exam &e)
    {
        execSql(db(),
                QStringLiteral("insert into ExameParticular (CodExPar, numinca, nridedis, NomeProprietario, NomeCao, "
                               "DtEutanasia, ResultEliza, ResultRifi, ResultAmostra) values (:c, :i, :d, :o, :n, :e, "
                               ":re, :rr, :ra)"),
                {{QStringLiteral("c"), e.code},
                 {QStringLiteral("i"), e.numinca},
                 {QStringLiteral("d"), e.district},
                 {QStringLiteral("o"), e.owner},
                 {QStringLiteral("n"), e.dog},
                 {QStringLiteral("e"), e.euthanasia},
                 {QStringLiteral("re"), e.elisa},
                 {QStringLiteral("rr"), e.rifi},
                 {QStringLiteral("ra"), e.result}});
    }

    // Reads CodExPar row by row in the query's current order, so an expectation like {2, 1} checks
    // the order too, not only membership.
    static QList<int> codes(vetra::db::Query &q)
    {
        QList<int> out;
        for (int r = 0; r < q.recordCount(); ++r)
            out << q.value(r, q.fieldIndex(QStringLiteral("CodExPar"))).toInt();
        return out;
    }

    vetra::ui::DbEdit *edit(TfrmExParticular &s, const char *name) { return w<vetra::ui::DbEdit>(&s, name); }
    QRadioButton *radio(TfrmExParticular &s, const char *name) { return w<QRadioButton>(&s, name); }

    // Types text into an edit and leaves it for the owner's name, as Enter or Tab would.
    void typeAndLeave(TfrmExParticular &s, const char *name, const QString &text)
    {
        auto *e = edit(s, name);
        e->setFocus(Qt::TabFocusReason);
        typeText(e, text);
        // Moving the focus to another edit is what triggers the typed edit's exit handling.
        edit(s, "dbeNomeCao")->setFocus(Qt::TabFocusReason);
        // Lets work queued by the focus change (look-ups, padding, dialogs) finish before the
        // caller checks fields.
        QApplication::processEvents();
    }

    // Index into the exam-type combo; the save test maps the same index to
    // privateExamTypes().at(index) for the stored text.
    void chooseType(TfrmExParticular &s, int index) { w<vetra::ui::DbComboBox>(&s, "DBCTipoExame")->setCurrentIndex(index); }

    // The street picker's rows when it opened (-1: it did not), closed with Enter on row `row`.
    // The watch ends with the action: it never reaches a later dialog.
    int pickStreetRowsWhile(const std::function<void()> &action, int row = 0)
    {
        // Stays -1 when no street picker appeared while the action ran.
        int rows = -1;
        QTimer watch;
        watch.setInterval(10);
        // Fires every 10 ms inside the modal loop the action starts. Any other visible dialog,
        // such as a message box, is left alone because only frmLocalizaLogradouro is handled.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog || !dialog->isVisible() || dialog->objectName() != QLatin1String("frmLocalizaLogradouro"))
                return;
            auto *grid = dialog->findChild<vetra::ui::DbGrid *>(QStringLiteral("dbgLogradouro"));
            rows = grid->query()->recordCount();
            // Moves only to an existing row; with an empty list (rows 0) Enter is pressed on no
            // row.
            if (rows > row)
                grid->query()->moveTo(row);
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_Return);
            // If Enter did not close the picker, rejecting it lets the blocked action return
            // instead of hanging the test.
            if (dialog->isVisible())
                qobject_cast<QDialog *>(dialog)->reject();
        });
        watch.start();
        action();
        watch.stop();
        return rows;
    }
};

TEST_P(ExParticularScreen, OpensOnThePendingExamsOfTheInquiryAndTheUnitsPendingList)
{
    // Exam 1 has district 3 and exam 2 district 0; exam 3 has a euthanasia date and exam 4 another
    // inquiry, and neither is listed at opening.
    insertExam({1, inquiry, 3, QStringLiteral("A"), QStringLiteral("X")});
    insertExam({2, inquiry, 0, QStringLiteral("B"), QStringLiteral("Y")});
    insertExam({3, inquiry, 0, QStringLiteral("C"), QStringLiteral("Z"), QDateTime(QDate(2024, 3, 1), QTime(0, 0))});
    insertExam({4, inquiry + 1, 0, QStringLiteral("D"), QStringLiteral("W")});
    struct Case
    {
        QString unit;
        QList<int> pending;
    };
    // Pending list per unit: 0000 matches district 0 (exam 2), 3000 matches district 3 (exam 1),
    // 5000 matches none, and the laboratory unit sees both.
    const Case cases[] = {
        {QStringLiteral("0000 - NEBU CENTRAL / CCZ"), {2}},
        {QStringLiteral("3000 - D. S. LESTE"), {1}},
        {QStringLiteral("5000 - D. S. CENTRO"), {}},
        {QStringLiteral("10 - KOLV(Laboratório)"), {2, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.unit.toStdString());
        session().vRegional = c.unit;
        // A fresh screen per case, since the unit is read from the session when the screen opens.
        TfrmExParticular screen;
        show(screen);
        // The title ends with a space after the user name.
        EXPECT_EQ(screen.windowTitle(), QStringLiteral("036 - Exame Particular - Usuário : SUPERVISOR "));
        // The main list starts as the pending exams of the inquiry, whatever the unit: 2 before 1,
        // without dated exam 3 or exam 4.
        EXPECT_EQ(codes(screen.qryPrincipal()), (QList<int>{2, 1}));
        EXPECT_EQ(codes(screen.qryPendencias()), c.pending);
        EXPECT_EQ(w<QLabel>(&screen, "lblDistrito")->text(), c.unit);
        EXPECT_EQ(screen.statusPanel(1), QStringLiteral("INQUÉRITO 2024"));

        // Atualizar lists every exam of the inquiry.
        clickAction(&screen, QStringLiteral("actAtualizar"));
        // After refreshing, dated exam 3 is listed and the order is by code; exam 4 stays out
        // because of its inquiry.
        EXPECT_EQ(codes(screen.qryPrincipal()), (QList<int>{1, 2, 3}));
    }
}

TEST_P(ExParticularScreen, ANewExamSavesTheReadingsAndTheResultTheyGive)
{
    // An exam of another inquiry does not count for the numbering.
    insertExam({40, inquiry + 1});
    // type is the combo index. eliza, rifiCode and result are the stored values expected, with an
    // empty QVariant meaning NULL.
    struct Case
    {
        int type;
        const char *elisa; // button name, or nullptr
        const char *rifi;
        QString typed;     // typed into the result edit before the buttons are clicked
        QVariant eliza, rifiCode, result;
    };
    const QString typeCut = QStringLiteral("04 - FC - FIXAÇÃO DO");
    // Traced pairs: ELISA RE with RIFI NR gives MO; NR with RE gives PO; ELISA IN alone stores
    // RIFI TR and result IN.
    const Case cases[] = {
        {2, "rdbElisaReag", "rdbRifiNaoReag", {}, QStringLiteral("RE"), QStringLiteral("NR"), QStringLiteral("MO")},
        {2, "rdbElisaNaoReag", "rdbRifiReag", {}, QStringLiteral("NR"), QStringLiteral("RE"), QStringLiteral("PO")},
        {2, "rdbElisaInd", nullptr, {}, QStringLiteral("IN"), QStringLiteral("TR"), QStringLiteral("IN")},
        // No button: technique not done, whatever was typed.
        {0, nullptr, nullptr, QStringLiteral("PO"), QStringLiteral("TR"), QStringLiteral("TR"), QStringLiteral("TR")},
        // Types 04 to 07 keep the typed result and save no readings.
        {5, nullptr, nullptr, QStringLiteral("po"), QVariant(), QVariant(), QStringLiteral("PO")},
        {3, "rdbElisaReag", "rdbRifiReag", {}, QVariant(), QVariant(), QVariant()},
    };
    // Each case saves one new exam, numbered 1, 2, … within the inquiry; exam 40 of the other
    // inquiry does not shift the count.
    int expectedCode = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(expectedCode);
        // Cleared so that only the messages of this case are checked.
        recorder->clear();
        TfrmExParticular screen;
        show(screen);
        clickAction(&screen, QStringLiteral("actNovo"));
        // Novo puts the focus on the owner's name.
        EXPECT_EQ(QApplication::focusWidget(), edit(screen, "dbeNome"));
        typeText(edit(screen, "dbeNome"), QStringLiteral("dono"));
        chooseType(screen, c.type);
        if (!c.typed.isEmpty()) {
            edit(screen, "dbeResultAmostra")->setFocus();
            // The result edit accepts typing only while no reading button is checked.
            EXPECT_FALSE(edit(screen, "dbeResultAmostra")->link().isReadOnly()) << "no button is checked";
            typeText(edit(screen, "dbeResultAmostra"), c.typed);
        }
        // ELISA is clicked before RIFI, so the result is recomputed with both readings in place.
        for (const char *button : {c.elisa, c.rifi}) {
            if (button)
                QTest::mouseClick(radio(screen, button), Qt::LeftButton);
        }
        if (c.elisa) {
            edit(screen, "dbeResultAmostra")->setFocus();
            EXPECT_TRUE(edit(screen, "dbeResultAmostra")->link().isReadOnly()) << "a button is checked";
        }
        clickAction(&screen, QStringLiteral("actGravar"));
        // Incremented after the save so it matches the code the screen just gave.
        ++expectedCode;

        EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Operação realizada com sucesso!")});
        const auto rows = rowsOf(db(),
                                 QStringLiteral("select ResultEliza, ResultRifi, ResultAmostra, TipoExame, "
                                                "NomeProprietario, InseridoPor, InseridoEm from ExameParticular "
                                                "where numinca = :i and CodExPar = :c"),
                                 {{QStringLiteral("i"), inquiry}, {QStringLiteral("c"), expectedCode}});
        ASSERT_EQ(rows.size(), 1);
        // Both text and nullness are compared, because a NULL and an empty string both read back
        // as an empty string.
        EXPECT_EQ(rows[0][0].toString(), c.eliza.toString());
        EXPECT_EQ(rows[0][0].isNull(), c.eliza.isNull());
        EXPECT_EQ(rows[0][1].toString(), c.rifiCode.toString());
        EXPECT_EQ(rows[0][1].isNull(), c.rifiCode.isNull());
        EXPECT_EQ(rows[0][2].toString(), c.result.toString());
        EXPECT_EQ(rows[0][2].isNull(), c.result.isNull());
        // The type's text cut to the column: "04 - FC - FIXAÇÃO DO COMPLEMENTO" keeps its first 20.
        EXPECT_EQ(rows[0][3].toString(), c.type == 3 ? typeCut : vetra::lab_results::privateExamTypes().at(c.type));
        // "dono" was typed, so the owner is stored upper-cased.
        EXPECT_EQ(rows[0][4].toString(), QStringLiteral("DONO"));
        EXPECT_EQ(rows[0][5].toInt(), 77);
        EXPECT_TRUE(rows[0][6].toDateTime().isValid());
        // A successful save leaves the query browsing with no transaction open.
        EXPECT_EQ(screen.qryPrincipal().state(), State::Browse);
        EXPECT_FALSE(db().inTransaction());
    }
}

TEST_P(ExParticularScreen, TheBlockIsPaddedOnExitAndMustLieInTheArea)
{
    struct Case
    {
        QString area;
        QString block;
        QString stored;
        bool saved;
    };
    // Three or four digits are zero-padded to five ("012" gives "00012"), while "12" stays as
    // typed. Only block 00012 in area 31, or no block at all, is accepted.
    const Case cases[] = {
        {QStringLiteral("31"), QStringLiteral("012"), QStringLiteral("00012"), true},
        {QStringLiteral("31"), QStringLiteral("2345"), QStringLiteral("02345"), false},
        {QStringLiteral("31"), QStringLiteral("12"), QStringLiteral("12"), false},
        {QStringLiteral("32"), QStringLiteral("012"), QStringLiteral("00012"), false},
        {QString(), QStringLiteral("12345"), QStringLiteral("12345"), false},
        {QStringLiteral("31"), QString(), QString(), true},
    };
    // Counts accepted saves. Each save takes the next code, so it is both the code just saved and
    // the table's row count.
    int saved = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE((c.area + "/" + c.block).toStdString());
        recorder->clear();
        TfrmExParticular screen;
        show(screen);
        clickAction(&screen, QStringLiteral("actNovo"));
        if (!c.area.isEmpty())
            typeAndLeave(screen, "dbeCodAreaCTM", c.area);
        if (!c.block.isEmpty())
            typeAndLeave(screen, "dbeQuadra", c.block);
        EXPECT_EQ(edit(screen, "dbeQuadra")->text(), c.stored);
        vetra::test::click(screen.findChild<QToolBar *>()->widgetForAction(screen.findChild<QAction *>(QStringLiteral("actGravar"))));
        if (c.saved) {
            ++saved;
            EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Operação realizada com sucesso!")});
            EXPECT_EQ(scalar(db(), QStringLiteral("select cdquactm from ExameParticular where CodExPar = :c"),
                             {{QStringLiteral("c"), saved}})
                          .toString(),
                      c.stored);
        } else {
            EXPECT_EQ(recorder->texts(Kind::Error),
                      QStringList{QStringLiteral("O quarteirão não pertence a área de abrangências!")});
            // Back in the block, selected for another one.
            EXPECT_EQ(QApplication::focusWidget(), edit(screen, "dbeQuadra"));
            // The padded block is selected, so typing replaces it.
            EXPECT_EQ(edit(screen, "dbeQuadra")->selectedText(), c.stored);
            // A refused save leaves the record in Insert for correction.
            EXPECT_EQ(screen.qryPrincipal().state(), State::Insert);
        }
        // Refused saves add no row.
        EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from ExameParticular")).toInt(), saved);
    }
}

TEST_P(ExParticularScreen, APostalCodeFillsTheStreetFromThePicker)
{
    struct Case
    {
        QString typed;
        int pickerRows; // -1: not found
        QString stored;
    };
    // The hyphen is optional for the look-up; the stored CEP keeps only digits. A lone "-" finds
    // nothing and saves NULL.
    const Case cases[] = {
        {QStringLiteral("30110-020"), 2, QStringLiteral("30110020")},
        {QStringLiteral("30110020"), 2, QStringLiteral("30110020")},
        {QStringLiteral("30110-999"), -1, QStringLiteral("30110999")},
        {QStringLiteral("-"), -1, QString()},
    };
    // Counts saves, so it is the CodExPar of each exam saved here.
    int code = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        recorder->clear();
        TfrmExParticular screen;
        show(screen);
        clickAction(&screen, QStringLiteral("actNovo"));
        // The picker, when it opens, is closed on its first row.
        const int rows = pickStreetRowsWhile([&] { typeAndLeave(screen, "dbeCEP", c.typed); });
        EXPECT_EQ(rows, c.pickerRows);
        vetra::db::Query &q = screen.qryPrincipal();
        if (c.pickerRows < 0) {
            EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QStringLiteral("CEP não encontrado!")});
            // A postal code not found leaves the street empty.
            EXPECT_TRUE(q.field(QStringLiteral("DescLogr")).isNull());
        } else {
            EXPECT_TRUE(recorder->texts().isEmpty());
            EXPECT_EQ(q.field(QStringLiteral("TipoLogr")).asString(), QStringLiteral("RUA"));
            EXPECT_EQ(q.field(QStringLiteral("DescLogr")).asString(), QStringLiteral("RUA DAS FLORES"));
            EXPECT_EQ(q.field(QStringLiteral("Bairro")).asString(), QStringLiteral("JARDIM"));
        }
        // The edit still shows the hyphen, while the saved column below has only digits.
        EXPECT_EQ(edit(screen, "dbeCEP")->text(), c.typed) << "the postal code stays as typed";
        recorder->clear();
        clickAction(&screen, QStringLiteral("actGravar"));
        ++code;
        EXPECT_EQ(scalar(db(), QStringLiteral("select CEP from ExameParticular where CodExPar = :c"),
                         {{QStringLiteral("c"), code}}),
                  c.stored.isEmpty() ? QVariant() : QVariant(c.stored));
    }
}

TEST_P(ExParticularScreen, AStreetNameNotFoundAsTypedIsPickedAmongThoseItStarts)
{
    struct Case
    {
        QString typed;
        int pickerRows;
        QVariant type, name, neighbourhood, postalCode;
    };
    // An exact match is stored upper-cased with nothing else copied. A prefix with one match fills
    // type, name, neighbourhood and CEP from the pick.
    const Case cases[] = {
        // Found as typed: nothing is looked up or copied.
        {QStringLiteral("rua das flores"), -1, QVariant(), QStringLiteral("RUA DAS FLORES"), QVariant(), QVariant()},
        {QStringLiteral("rua das flores a"), 1, QStringLiteral("RUA"), QStringLiteral("RUA DAS FLORES ALTAS"),
         QStringLiteral("ALTO"), QStringLiteral("30110030")},
        // A typed wildcard stands for itself: an empty list, whose pick empties the fields.
        {QStringLiteral("r%"), 0, QVariant(), QVariant(), QVariant(), QVariant()},
    };
    // A fresh screen per case, so no field carries over from an earlier pick.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        TfrmExParticular screen;
        show(screen);
        clickAction(&screen, QStringLiteral("actNovo"));
        const int rows = pickStreetRowsWhile([&] { typeAndLeave(screen, "dbeLogradouro", c.typed); });
        EXPECT_EQ(rows, c.pickerRows);
        vetra::db::Query &q = screen.qryPrincipal();
        EXPECT_EQ(q.field(QStringLiteral("TipoLogr")).asVariant(), c.type);
        EXPECT_EQ(q.field(QStringLiteral("DescLogr")).asVariant(), c.name);
        EXPECT_EQ(q.field(QStringLiteral("Bairro")).asVariant(), c.neighbourhood);
        EXPECT_EQ(q.field(QStringLiteral("CEP")).asVariant(), c.postalCode);
    }
}

TEST_P(ExParticularScreen, TheStreetListButtonListsEveryStreet)
{
    TfrmExParticular screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actNovo"));
    // Row 1, the second of three, is picked; per the expectation below that row is RUA DAS FLORES.
    const int rows = pickStreetRowsWhile([&] { QTest::mouseClick(w<QPushButton>(&screen, "btbLocalizaLogr"), Qt::LeftButton); },
                                         1);
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(screen.qryPrincipal().field(QStringLiteral("DescLogr")).asString(), QStringLiteral("RUA DAS FLORES"));
}

TEST_P(ExParticularScreen, TheButtonsFollowTheRecordShownAndAChangeRecomputes)
{
    // Exam 1 has ELISA RE, RIFI NR and result MO; exam 2 has only result PO.
    insertExam({1, inquiry, 0, QStringLiteral("A"), QStringLiteral("X"), {}, QStringLiteral("RE"), QStringLiteral("NR"),
                QStringLiteral("MO")});
    insertExam({2, inquiry, 0, QStringLiteral("B"), QStringLiteral("Y"), {}, {}, {}, QStringLiteral("PO")});
    // The type is set on both rows so the reading buttons apply, and InseridoPor is set to check
    // later that editing keeps it.
    execSql(db(), QStringLiteral("update ExameParticular set TipoExame = '03 - ELISA & RIFI', InseridoPor = 5"));
    TfrmExParticular screen;
    show(screen);
    vetra::db::Query &q = screen.qryPrincipal();
    ASSERT_TRUE(q.locate(QStringLiteral("CodExPar"), 1));
    // The buttons show the readings of the record the query stands on.
    EXPECT_TRUE(radio(screen, "rdbElisaReag")->isChecked());
    EXPECT_TRUE(radio(screen, "rdbRifiNaoReag")->isChecked());
    ASSERT_TRUE(q.locate(QStringLiteral("CodExPar"), 2));
    // An exam with no readings leaves all six buttons unchecked, with nothing kept from exam 1.
    for (const char *name : {"rdbElisaReag", "rdbElisaInd", "rdbElisaNaoReag", "rdbRifiReag", "rdbRifiInd", "rdbRifiNaoReag"})
        EXPECT_FALSE(radio(screen, name)->isChecked()) << name;

    // Exam 1 changed: RIFI reagent gives PO; a click on the ELISA group outside its buttons
    // clears them and the pair (TR, RE) gives RE.
    ASSERT_TRUE(q.locate(QStringLiteral("CodExPar"), 1));
    clickAction(&screen, QStringLiteral("actAlterar"));
    QTest::mouseClick(radio(screen, "rdbRifiReag"), Qt::LeftButton);
    EXPECT_EQ(edit(screen, "dbeResultAmostra")->text(), QStringLiteral("PO"));
    auto *elisaGroup = w<QGroupBox>(&screen, "GroupBox4");
    // The click lands near the group box's bottom-right corner, away from its buttons.
    QTest::mouseClick(elisaGroup, Qt::LeftButton, {}, QPoint(elisaGroup->width() - 3, elisaGroup->height() - 3));
    EXPECT_FALSE(radio(screen, "rdbElisaReag")->isChecked());
    EXPECT_EQ(edit(screen, "dbeResultAmostra")->text(), QStringLiteral("RE"));
    clickAction(&screen, QStringLiteral("actGravar"));
    const auto rows = rowsOf(db(), QStringLiteral("select ResultEliza, ResultRifi, ResultAmostra, InseridoPor, "
                                                  "ModificadoPor from ExameParticular where CodExPar = 1"));
    ASSERT_EQ(rows.size(), 1);
    // InseridoPor keeps 5 and ModificadoPor is filled on the change.
    EXPECT_EQ(rows[0], (QVariantList{QStringLiteral("TR"), QStringLiteral("RE"), QStringLiteral("RE"), 5, 77}));
}

TEST_P(ExParticularScreen, TheSearchDialogListsTheInquirysExamsThatMatch)
{
    insertExam({1, inquiry, 0, QStringLiteral("JOAO SILVA"), QStringLiteral("REX")});
    insertExam({2, inquiry, 0, QStringLiteral("MARIA JOAO"), QStringLiteral("BOB")});
    insertExam({3, inquiry, 0, QStringLiteral("ANA"), QStringLiteral("REXONA")});
    insertExam({11, inquiry, 0, QStringLiteral("JOANA"), QStringLiteral("TOTO")});
    // Code 1 again under another inquiry; no search below may find it.
    insertExam({1, inquiry + 1, 0, QStringLiteral("JOAO OUTRO"), QStringLiteral("REX")});
    struct Case
    {
        int field;
        int way;
        QString text;
        QList<int> found;
    };
    // Field 0 is the code, 1 the owner and 2 the dog. Way 0 matches a part, 1 the whole and 2 the
    // start, with spaces around " JOAO " not counted. A typed "%" matches no row.
    const Case cases[] = {
        {0, 0, QStringLiteral("1"), {1, 11}},
        {0, 1, QStringLiteral("1"), {1}},
        {0, 2, QStringLiteral("1"), {1, 11}},
        {1, 0, QStringLiteral("JOAO"), {1, 2}},
        {1, 2, QStringLiteral(" JOAO "), {1}},
        {1, 1, QStringLiteral("ANA"), {3}},
        {2, 2, QStringLiteral("REX"), {1, 3}},
        {2, 0, QStringLiteral("%"), {}},
        // Without a field or a way nothing happens: the list stays as it was.
        {-1, 0, QStringLiteral("JOAO"), {1, 2, 3, 11}},
        {1, -1, QStringLiteral("JOAO"), {1, 2, 3, 11}},
    };
    TfrmExParticular screen;
    show(screen);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " " + std::to_string(c.field) + "/" + std::to_string(c.way));
        // A new dialog per case on the same screen.
        TfrmExParticularLocaliza dialog(screen, &screen);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Exame Particular"));
        // Refreshing restores all four exams before each search, so cases do not narrow one
        // another.
        clickAction(&dialog, QStringLiteral("actAtualizar"));
        EXPECT_EQ(codes(screen.qryPrincipal()), (QList<int>{1, 2, 3, 11}));
        child<QComboBox>(&dialog, QStringLiteral("cbbCampo"))->setCurrentIndex(c.field);
        child<QComboBox>(&dialog, QStringLiteral("cbbCoincidir"))->setCurrentIndex(c.way);
        // Typed in lower case against upper-case data, so each expected match holds regardless of
        // case.
        typeText(child<QLineEdit>(&dialog, QStringLiteral("medTexte")), c.text.toLower());
        QTest::mouseClick(child<QPushButton>(&dialog, QStringLiteral("bmbLocalizar")), Qt::LeftButton);
        QList<int> found = codes(screen.qryPrincipal());
        // Sorted because only which exams match is checked, not their order.
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, c.found);
        clickAction(&dialog, QStringLiteral("actOK"));
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST_P(ExParticularScreen, ExcluirDeletesTheExamOfTheInquiryOnYes)
{
    insertExam({1, inquiry, 0, QStringLiteral("A")});
    insertExam({2, inquiry, 0, QStringLiteral("B")});
    insertExam({2, inquiry + 1, 0, QStringLiteral("C")});
    TfrmExParticular screen;
    show(screen);
    // No first, then Yes: the same question is asked each time, and only Yes deletes.
    for (const auto button : {QMessageBox::No, QMessageBox::Yes}) {
        recorder->clear();
        // Code 2 of the inquiry, not the code 2 of inquiry + 1.
        ASSERT_TRUE(screen.qryPrincipal().locate(QStringLiteral("CodExPar"), 2));
        recorder->answer(button);
        clickAction(&screen, QStringLiteral("actExcluir"));
        EXPECT_EQ(recorder->texts(),
                  QStringList{QStringLiteral("O registro será excluído definitivamente. Confirma a exclusão?")});
    }
    // Only the inquiry's code 2 is gone; the other inquiry's code 2 stays.
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select CodExPar, numinca from ExameParticular order by numinca, CodExPar")),
              (QList<QVariantList>{{1, inquiry}, {2, inquiry + 1}}));
    EXPECT_EQ(codes(screen.qryPrincipal()), QList<int>{1});
}

TEST_P(ExParticularScreen, LabPartOpensThePrivateLaboratories)
{
    TfrmExParticular screen;
    show(screen);
    QString opened;
    // Records the class of the modal dialog and rejects it so the click returns.
    vetra::test::whenModalShown([&](QWidget *dialog) {
        opened = QString::fromLatin1(dialog->metaObject()->className());
        qobject_cast<QDialog *>(dialog)->reject();
    });
    QTest::mouseClick(w<QPushButton>(&screen, "bmpLabParticular"), Qt::LeftButton);
    EXPECT_EQ(opened, QStringLiteral("TfrmLabParticular"));
}

// Runs every test once per engine.
INSTANTIATE_TEST_SUITE_P(Engines, ExParticularScreen, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
