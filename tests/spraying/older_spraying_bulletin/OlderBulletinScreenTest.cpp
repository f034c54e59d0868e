// The older spraying header screen through its widgets, on both engines: numbering within the
// district and operation (also against another workstation), both district columns, the checks
// in order, the register codes of the categories within the operation's inquiry, the week, the
// load with its refusals, alteration and deletion, and the hand-over to the sequence screen.

#include "spraying/SprayingScreenIds.h"

#include "support/ScreenTest.h"
#include "support/Keyboard.h"
#include "support/FocusedForRetype.h"
#include "support/Workstations.h"

#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/TDBLookUpEdit.h"
#include "spraying/older_spraying_bulletin/TfrmBorrifacao.h"
#include "spraying/records/bulletins/OlderSprayingBulletin.h"
#include "spraying/records/bulletins/SprayingBulletins.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <optional>

namespace {

using vetra::spraying::OlderBulletinForHouses;

using vetra::test::spraying_screens::kDistrict;
using vetra::test::spraying_screens::kOper;
using vetra::test::spraying_screens::kUser;

// Stands in for the sequence screen: keeps what it was handed.
class SequenceStandIn : public QWidget, public vetra::framework::Receives<OlderBulletinForHouses>
{
public:
    void receive(const OlderBulletinForHouses &value) override { received = value; }
    std::optional<OlderBulletinForHouses> received;
};
std::optional<OlderBulletinForHouses> handedOver;

class OlderBulletinScreen : public vetra::test::ScreenDbTest
{
protected:
    void SetUp() override
    {
        ScreenDbTest::SetUp();
        vetra::test::logIn(kUser, QStringLiteral("DIGITADOR"), QStringLiteral("3000"), QStringLiteral("3000 - DISTRITO TRES"));
        vetra::framework::Session &s = vetra::framework::session();
        // The rows written below use operation 1 and district 3000 as literals, so they line up
        // with this session only while kOper and kDistrict hold those values.
        s.vNumIdtoOper = QString::number(kOper);
        s.vDesOper = QStringLiteral("OPERACAO 2026");
        // The operation belongs to canine inquiry 7; registers of inquiry 1 are another campaign's.
        execSql(db(), QStringLiteral("insert into zk740050 (NUM_IDTO_OPER, DES_OPER, numinca) values (1, 'OPERACAO 2026', 7)"));
        // Week 10 runs from 1 to 7 March 2026. The dates typed as 03032026 and 04032026 fall
        // inside it, while 20042026 falls in no stored week; the tests use that date whenever they
        // need the week to be missing.
        execSql(db(), QStringLiteral("insert into zk740007 (nrideano, nridesep, dtinisep, dtfimsep, dsidesep) "
                                     "values (2026, 10, :i, :f, 'SEMANA 10/2026')"),
                {{QStringLiteral("i"), QDate(2026, 3, 1)}, {QStringLiteral("f"), QDate(2026, 3, 7)}});
        // Area 31 of district 3000 is what fillValid types, and its description "AREA UM" is what
        // the insert test expects to see filled in.
        execSql(db(), QStringLiteral("insert into zk740030 (nridedis, nrideaab, dsideaab) values (3000, 31, 'AREA UM')"));
        // Staff 3002 is the agent and 3004 the supervisor that fillValid and header use; 4002
        // belongs to district 4000.
        vetra::test::insertStaff(db(), {3002, kDistrict, QStringLiteral("agente a"), QStringLiteral("Agente A")});
        vetra::test::insertStaff(db(), {3004, kDistrict, QStringLiteral("encarregado"), QStringLiteral("Encarregado")});
        vetra::test::insertStaff(db(), {4002, 4000, QStringLiteral("de outro distrito"), QStringLiteral("Outro")});
        // Register 12 belongs to inquiry 7 and register 13 to inquiry 1, so only 12 is accepted
        // for the operation's category code.
        execSql(db(), QStringLiteral("insert into Amostral (numinca, numDistrito, codAmostral) values (7, 3000, 12), (1, 3000, 13)"));
        // Another district's bulletins do not count in this district's numbering.
        header(4, kDistrict);
        header(9, 4000);
        // Cleared before each test so a hand-over left by an earlier test cannot satisfy the
        // checks of this one.
        handedOver.reset();
        vetra::framework::screens().add(QStringLiteral("TfrmBorrifSequencia"),
                                        [](QWidget *, const vetra::framework::ScreenRegistry::Prepare &prepare) {
                                            SequenceStandIn standIn;
                                            prepare(&standIn);
                                            handedOver = standIn.received;
                                        });
    }
    // Writes a complete header for operation 1 on 3 March 2026, which lies in week 10, with area
    // 31, agent 3002, supervisor 3004, situation 1 and register code 0. Situation 1 is why a
    // loaded bulletin shows situation index 1.
    void header(int numbole, int district, const QString &catbole = QStringLiteral("DE"))
    {
        execSql(db(),
                QStringLiteral("insert into zk740051 (numbole, num_idto_oper, nridedis, areabrg, datborr, agesani, semepid, "
                               "catbole, numsupe, numsitu, CodCadastravel) values (:n, 1, :d, 31, :dt, 3002, 'SEMANA 10/2026', "
                               ":c, 3004, 1, 0)"),
                {{QStringLiteral("n"), numbole},
                 {QStringLiteral("d"), district},
                 {QStringLiteral("dt"), QDateTime(QDate(2026, 3, 3), QTime(0, 0))},
                 {QStringLiteral("c"), catbole}});
    }
    int count(const QString &sql) { return scalar(db(), sql).toInt(); }
    // Trims each cell and joins a row's cells with '|', so padded columns compare equal to plain
    // strings. For example, one row becomes "5|3000|3000|31|3002|DE|3004|0|3001|0".
    QStringList rows(const QString &sql)
    {
        QStringList out;
        for (const QVariantList &row : rowsOf(db(), sql)) {
            QStringList cells;
            for (const QVariant &v : row)
                cells << v.toString().trimmed();
            out << cells.join(u'|');
        }
        return out;
    }

    // Gives focus with a Tab reason and then presses Tab, so the field's exit handling runs as it
    // would for a user moving on.
    static void leave(QWidget *field)
    {
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(field, Qt::Key_Tab);
    }
    // selectAll makes the typed text replace the old contents instead of being added to them. The
    // closing Tab fires the exit handling that fills descriptions and the week.
    static void typeAndLeave(QLineEdit *field, const QString &text)
    {
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        typeText(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    }
    // Fills every checked field with a value that passes: area 31, a date in week 10, agent 3002,
    // category DE, supervisor 3004 and situation index 0. The checks test can then spoil exactly
    // one field at a time.
    void fillValid(TfrmBorrifacao &s)
    {
        typeAndLeave(child<QLineEdit>(&s, QStringLiteral("txtareabrg")), QStringLiteral("31"));
        typeAndLeave(child<QLineEdit>(&s, QStringLiteral("txtdatborr")), QStringLiteral("03032026"));
        typeAndLeave(child<QLineEdit>(&s, QStringLiteral("txtagesani")), QStringLiteral("3002"));
        child<QComboBox>(&s, QStringLiteral("txtcatbole"))->setCurrentIndex(3); // DE - Denúncia
        typeAndLeave(child<QLineEdit>(&s, QStringLiteral("txtnumsupe")), QStringLiteral("3004"));
        child<QComboBox>(&s, QStringLiteral("txtnumsitu"))->setCurrentIndex(0);
    }
    // Answers the next input box with text (Cancel when none).
    static void answerInputBox(const std::optional<QString> &text)
    {
        // The handler is registered before the click that opens the box. It fails the test if the
        // next modal is not the InputBox, rejects it for Cancel, and otherwise sets the text and
        // accepts.
        vetra::test::whenModalShown([text](QWidget *box) {
            ASSERT_EQ(box->objectName(), QStringLiteral("InputBox"));
            auto *dialog = static_cast<QDialog *>(box);
            if (!text) {
                dialog->reject();
                return;
            }
            box->findChild<QLineEdit *>()->setText(*text);
            dialog->accept();
        });
    }
};

TEST_P(OlderBulletinScreen, AnInsertIsNumberedInTheDistrictAndHandsTheBulletinToTheSequenceScreen)
{
    TfrmBorrifacao screen;
    show(screen);
    EXPECT_EQ(child<QPlainTextEdit>(&screen, QStringLiteral("memPrincipal"))->toPlainText(), QStringLiteral("Bem vindo ao sistema"));
    // No bulletin has been loaded yet, so the number panel reads 1.
    EXPECT_EQ(screen.statusPanel(0), QStringLiteral("Número : 1"));
    QTest::mouseClick(w<QPushButton>(&screen, "btnincluir"), Qt::LeftButton);
    fillValid(screen);
    EXPECT_EQ(child<QLineEdit>(&screen, QStringLiteral("txtdesabrg"))->text(), QStringLiteral("AREA UM"));
    EXPECT_EQ(child<QLineEdit>(&screen, QStringLiteral("txtdesage"))->text(), QStringLiteral("agente a"));
    EXPECT_EQ(child<QLineEdit>(&screen, QStringLiteral("txtsemepid"))->text(), QStringLiteral("SEMANA 10/2026"));
    QTest::mouseClick(w<QPushButton>(&screen, "btnok"), Qt::LeftButton);

    // Number 5 is one above bulletin 4 of district 3000; bulletin 9 of district 4000 is ignored.
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("BOLETIM Nº 5")});
    // Situation 0 comes from combo index 0. CodCadastravel stays 0 because category DE shows no
    // register code.
    EXPECT_EQ(rows(QStringLiteral("select numbole, nridedis, numdist, areabrg, agesani, catbole, numsupe, numsitu, "
                                          "numdigi, CodCadastravel from zk740051 where numbole = 5")),
              QStringList{QStringLiteral("5|3000|3000|31|3002|DE|3004|0|3001|0")});
    ASSERT_TRUE(handedOver);
    // The hand-over carries the number just assigned together with the session's operation and
    // district.
    EXPECT_EQ(handedOver->key, (vetra::spraying::BulletinKey{5, kOper, kDistrict}));
    EXPECT_EQ(handedOver->category, QStringLiteral("DE"));
    EXPECT_EQ(handedOver->situation, QStringLiteral("0"));
    EXPECT_EQ(handedOver->registerCode, QStringLiteral("0"));
    // The mode ended with the insert: OK cannot store the bulletin a second time.
    EXPECT_FALSE(w<QPushButton>(&screen, "btnok")->isEnabled());
    EXPECT_TRUE(w<QPushButton>(&screen, "btnincluir")->isEnabled());
}

TEST_P(OlderBulletinScreen, AnotherWorkstationNumberingTheDistrictMakesTheInsertTakeTheNextNumber)
{
    // Highest bulletin number in district 3000 of operation 1, used by the other workstation to
    // pick its key.
    const QString highest = QStringLiteral("select max(numbole) from zk740051 where nridedis = 3000 and num_idto_oper = 1");
    // A second connection holds the same numbering scope (this operation and district) and inserts
    // the key it derives from the highest number. It holds the scope until release lets the
    // screen's insert go on.
    vetra::test::HeldNumbering other(
        testDb().params(), QStringLiteral("zk740051"), highest, 1,
        [](vetra::db::Database &db, qint64 key) {
            execSql(db, QStringLiteral("insert into zk740051 (numbole, num_idto_oper, nridedis) values (:n, 1, 3000)"),
                    {{QStringLiteral("n"), key}});
        },
        vetra::spraying::bulletinNumberingScope(kOper, kDistrict));
    other.waitUntilHeld();
    other.release();
    vetra::spraying::OlderHeader h;
    h.area = 31;
    h.sprayingDate = QDate(2026, 3, 3);
    h.category = QStringLiteral("DE");
    // Calls the insert directly with number 0 in the key; the number it returns is the one it
    // assigned.
    const int number = vetra::spraying::insertOlderHeader(db(), {0, kOper, kDistrict}, h, kUser, QDate(2026, 3, 4));
    other.finish();
    // The other workstation took 5 (4 + 1), so this insert must see that row and take 6, leaving
    // bulletins 4, 5 and 6 in district 3000.
    EXPECT_EQ(number, 6);
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740051 where nridedis = 3000")), 3);
}

// Each check refuses with its field: once OK is clicked and the message answered, the keyboard is
// in that field with its text selected (the week, which nobody types, sends it to the date).
TEST_P(OlderBulletinScreen, OkChecksEachFieldInOrder)
{
    TfrmBorrifacao screen;
    show(screen);
    // Cases are listed in the order the checks run; each spoil breaks a single field of an
    // otherwise valid form.
    const struct
    {
        const char *message;
        const char *field;
        std::function<void(TfrmBorrifacao &)> spoil;
    } cases[] = {
        {"Área de abrangência inválida", "txtareabrg",
         [](TfrmBorrifacao &s) { child<QLineEdit>(&s, QStringLiteral("txtareabrg"))->clear(); }},
        {"Data da borrifação inválida", "txtdatborr",
         [](TfrmBorrifacao &s) { child<QLineEdit>(&s, QStringLiteral("txtdatborr"))->clear(); }},
        {"Agente sanitário inválido", "txtagesani",
         [](TfrmBorrifacao &s) { child<QLineEdit>(&s, QStringLiteral("txtagesani"))->clear(); }},
        // A date of no week: leaving it keeps the former week, which the save does not store.
        {"Semana epidemiológica inválida", "txtdatborr",
         [](TfrmBorrifacao &s) { typeAndLeave(child<QLineEdit>(&s, QStringLiteral("txtdatborr")), QStringLiteral("20042026")); }},
        {"Categoria inválida", "txtcatbole",
         [](TfrmBorrifacao &s) { child<QComboBox>(&s, QStringLiteral("txtcatbole"))->setCurrentIndex(10); }},
        {"Número do supervisor inválido", "txtnumsupe",
         [](TfrmBorrifacao &s) { child<QLineEdit>(&s, QStringLiteral("txtnumsupe"))->clear(); }},
        {"Situação inválida", "txtnumsitu",
         [](TfrmBorrifacao &s) { child<QComboBox>(&s, QStringLiteral("txtnumsitu"))->setCurrentIndex(-1); }},
    };
    // One insert mode serves every case because a refused OK stores nothing and keeps the mode
    // open.
    vetra::test::click(w<QPushButton>(&screen, "btnincluir"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        fillValid(screen);
        c.spoil(screen);
        // Cleared so the recorder holds only the message of this case's OK.
        recorder->clear();
        vetra::test::click(w<QPushButton>(&screen, "btnok"));
        EXPECT_EQ(recorder->texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_TRUE(vetra::test::readyForRetype(w<QWidget>(&screen, c.field)));
    }
    // Only the two headers from SetUp remain, so no refused OK stored a row.
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740051")), 2);
    EXPECT_FALSE(handedOver);
}

// A week that the date typed at once finds: the bulletin goes in with that date and week.
TEST_P(OlderBulletinScreen, TheDateRetypedAfterTheMissingWeekIsStoredWithItsWeek)
{
    TfrmBorrifacao screen;
    show(screen);
    vetra::test::click(w<QPushButton>(&screen, "btnincluir"));
    fillValid(screen);
    // A day of no week: the date is kept, the week stays empty.
    typeAndLeave(child<QLineEdit>(&screen, QStringLiteral("txtdatborr")), QStringLiteral("20042026"));
    // Leaving a date of no week keeps the former week, so the week is cleared by hand to force the
    // missing-week refusal.
    child<QLineEdit>(&screen, QStringLiteral("txtsemepid"))->clear();
    recorder->clear();
    vetra::test::click(w<QPushButton>(&screen, "btnok"));
    ASSERT_EQ(recorder->texts(), QStringList{QStringLiteral("Semana epidemiológica inválida")});
    // The refusal leaves the keyboard in the date with its text selected, so typing replaces it
    // with 4 March, a day in week 10.
    vetra::test::type(QStringLiteral("04032026"));
    vetra::test::press(Qt::Key_Tab);
    recorder->clear();
    vetra::test::click(w<QPushButton>(&screen, "btnok"));
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("BOLETIM Nº 5")});
    EXPECT_EQ(rows(QStringLiteral("select areabrg, agesani, semepid, numsupe from zk740051 where numbole = 5")),
              QStringList{QStringLiteral("31|3002|SEMANA 10/2026|3004")});
    // The stored date is the retyped 4 March, not the 3 March filled at first.
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select datborr from zk740051 where numbole = 5")).value(0).value(0).toDate(),
              QDate(2026, 3, 4));
}

// The week stored is the one of the date stored: a bulletin altered to a date of no week keeps the
// former week on screen, and OK refuses it with the focus in the date rather than store the pair.
TEST_P(OlderBulletinScreen, AnAlteredDateOfNoWeekIsRefusedRatherThanStoredWithTheFormerWeek)
{
    // Bulletin 5 is stored with 3 March and week 10, the pair that must survive the refused
    // alteration.
    header(5, kDistrict);
    TfrmBorrifacao screen;
    show(screen);
    answerInputBox(QStringLiteral("5"));
    vetra::test::click(w<QPushButton>(&screen, "btnalterar"));
    auto *date = child<QLineEdit>(&screen, QStringLiteral("txtdatborr"));
    typeAndLeave(date, QStringLiteral("20042026"));
    // The screen still shows week 10 beside a date that has no week; this is the pair OK must not
    // store.
    EXPECT_EQ(child<QLineEdit>(&screen, QStringLiteral("txtsemepid"))->text(), QStringLiteral("SEMANA 10/2026"));
    recorder->clear();
    vetra::test::click(w<QPushButton>(&screen, "btnok"));
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Semana epidemiológica inválida")});
    EXPECT_TRUE(vetra::test::readyForRetype(date));
    // Both the week and the date of bulletin 5 are unchanged after the refusal.
    EXPECT_EQ(rows(QStringLiteral("select semepid from zk740051 where numbole = 5")), QStringList{QStringLiteral("SEMANA 10/2026")});
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select datborr from zk740051 where numbole = 5")).value(0).value(0).toDate(),
              QDate(2026, 3, 3));
}

TEST_P(OlderBulletinScreen, ARegisterCategoryNeedsARowOfTheOperationsInquiry)
{
    TfrmBorrifacao screen;
    show(screen);
    QTest::mouseClick(w<QPushButton>(&screen, "btnincluir"), Qt::LeftButton);
    fillValid(screen);
    child<QComboBox>(&screen, QStringLiteral("txtcatbole"))->setCurrentIndex(0); // AM - Amostral
    EXPECT_TRUE(child<QLineEdit>(&screen, QStringLiteral("edtCodCategoria"))->isVisible());
    EXPECT_EQ(child<QLabel>(&screen, QStringLiteral("lblCodCategoria"))->text(), QStringLiteral("Código do Amostral :"));
    // The register code starts at 0 when a register category is chosen.
    EXPECT_EQ(child<QLineEdit>(&screen, QStringLiteral("edtCodCategoria"))->text(), QStringLiteral("0"));
    EXPECT_TRUE(child<QPlainTextEdit>(&screen, QStringLiteral("memPrincipal"))->toPlainText().contains(QStringLiteral("\"AMOSTRAL\"")));

    // Row 13 is of inquiry 1, not of the operation's inquiry 7.
    recorder->clear();
    // 13 exists in Amostral, but for inquiry 1, while operation 1 belongs to inquiry 7, so the
    // lookup rejects it.
    typeAndLeave(child<QLineEdit>(&screen, QStringLiteral("edtCodCategoria")), QStringLiteral("13"));
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("\"AMOSTRAL\" não cadastrado!")});
    EXPECT_TRUE(vetra::test::readyForRetype(w<QWidget>(&screen, "edtCodCategoria")));
    recorder->clear();
    child<QLineEdit>(&screen, QStringLiteral("edtCodCategoria"))->clear();
    vetra::test::click(w<QPushButton>(&screen, "btnok"));
    // An empty register code is refused at OK, with the focus returned to the code field.
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Falta preecher o cáodigo do \"AM - Amostral\" !")});
    EXPECT_TRUE(vetra::test::readyForRetype(w<QWidget>(&screen, "edtCodCategoria")));
    recorder->clear();
    typeAndLeave(child<QLineEdit>(&screen, QStringLiteral("edtCodCategoria")), QStringLiteral("12"));
    EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join(u'\n').toStdString();
    QTest::mouseClick(w<QPushButton>(&screen, "btnok"), Qt::LeftButton);
    // The insert is numbered 5 (one above bulletin 4) and stores the accepted register 12.
    EXPECT_EQ(scalar(db(), QStringLiteral("select CodCadastravel from zk740051 where numbole = 5")).toInt(), 12);
    ASSERT_TRUE(handedOver);
    EXPECT_EQ(handedOver->registerCode, QStringLiteral("12"));

    // A category without a register hides the code and shows its own code in the hint strip.
    QTest::mouseClick(w<QPushButton>(&screen, "btnincluir"), Qt::LeftButton);
    child<QComboBox>(&screen, QStringLiteral("txtcatbole"))->setCurrentIndex(7);
    EXPECT_FALSE(child<QLineEdit>(&screen, QStringLiteral("edtCodCategoria"))->isVisible());
    EXPECT_EQ(child<QPlainTextEdit>(&screen, QStringLiteral("memPrincipal"))->toPlainText(), QStringLiteral("CA"));
}

TEST_P(OlderBulletinScreen, ABulletinIsLoadedAlteredAndDeletedByNumberInTheDistrict)
{
    // Category CA is stored so the loaded combo text can be checked.
    header(5, kDistrict, QStringLiteral("CA"));
    TfrmBorrifacao screen;
    show(screen);

    // Bulletin 9 belongs to another district.
    answerInputBox(QStringLiteral("9"));
    QTest::mouseClick(w<QPushButton>(&screen, "btnalterar"), Qt::LeftButton);
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Boletim não cadastrado")});
    EXPECT_TRUE(w<QPushButton>(&screen, "btnalterar")->isEnabled());

    recorder->clear();
    answerInputBox(QStringLiteral("5"));
    QTest::mouseClick(w<QPushButton>(&screen, "btnalterar"), Qt::LeftButton);
    EXPECT_TRUE(recorder->texts().isEmpty());
    EXPECT_EQ(child<QLineEdit>(&screen, QStringLiteral("txtnumbole"))->text(), QStringLiteral("5"));
    EXPECT_EQ(child<QLineEdit>(&screen, QStringLiteral("txtdesage"))->text(), QStringLiteral("agente a"));
    EXPECT_EQ(child<QComboBox>(&screen, QStringLiteral("txtcatbole"))->currentText(), QStringLiteral("CA - Castração"));
    // Index 1 reflects the situation 1 written by header; it is then changed to 0 to give the
    // alteration something to store.
    EXPECT_EQ(child<QComboBox>(&screen, QStringLiteral("txtnumsitu"))->currentIndex(), 1);
    child<QComboBox>(&screen, QStringLiteral("txtnumsitu"))->setCurrentIndex(0);
    QTest::mouseClick(w<QPushButton>(&screen, "btnok"), Qt::LeftButton);
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Boletim alterado com sucesso")});
    EXPECT_EQ(rows(QStringLiteral("select numsitu, catbole, numdigi from zk740051 where numbole = 5")),
              QStringList{QStringLiteral("0|CA|3001")});
    // Ends the alter mode so that the delete button can start a new one.
    QTest::mouseClick(w<QPushButton>(&screen, "btnfinalizar"), Qt::LeftButton);

    recorder->clear();
    // Answers the delete confirmation with Yes.
    recorder->answer(QMessageBox::Yes);
    answerInputBox(QStringLiteral("5"));
    QTest::mouseClick(w<QPushButton>(&screen, "btnexcluir"), Qt::LeftButton);
    // Delete loads the bulletin and then waits for OK; only then are the confirmation and the
    // result shown.
    QTest::mouseClick(w<QPushButton>(&screen, "btnok"), Qt::LeftButton);
    EXPECT_EQ(recorder->texts(), (QStringList{QStringLiteral("Deseja excluir o boletim selecionado"),
                                              QStringLiteral("Boletim excluído com sucesso")}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740051 where numbole = 5")), 0);
    // Bulletin 9 of the other district keeps its row, since the delete removed only bulletin 5 of
    // district 3000.
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740051 where numbole = 9")), 1);
}

TEST_P(OlderBulletinScreen, ABulletinWithHousesIsNeitherAlteredNorDeleted)
{
    // A house sequence of bulletin 4 in operation 1 and district 3000 blocks any load of that
    // bulletin.
    execSql(db(), QStringLiteral("insert into zk740052 (seqbole, numbole, num_idto_oper, nridedis) values ('3A4', 4, 1, 3000)"));
    TfrmBorrifacao screen;
    show(screen);
    // Alter, delete and consult each refuse bulletin 4 with the same message and leave OK
    // disabled.
    for (QPushButton *mode : {w<QPushButton>(&screen, "btnalterar"), w<QPushButton>(&screen, "btnexcluir"), w<QPushButton>(&screen, "btnconsultar")}) {
        recorder->clear();
        answerInputBox(QStringLiteral("4"));
        QTest::mouseClick(mode, Qt::LeftButton);
        EXPECT_EQ(recorder->texts(),
                  QStringList{QStringLiteral("Não é possível alterar ou excluir os dados, existem sequências com este boletim")});
        EXPECT_FALSE(w<QPushButton>(&screen, "btnok")->isEnabled());
    }
    // Cancel on the number box keeps the mode open with empty fields.
    answerInputBox(std::nullopt);
    QTest::mouseClick(w<QPushButton>(&screen, "btnconsultar"), Qt::LeftButton);
    EXPECT_TRUE(w<QPushButton>(&screen, "btnok")->isEnabled());
    EXPECT_TRUE(child<QLineEdit>(&screen, QStringLiteral("txtnumbole"))->text().isEmpty());
    // Bulletin 4 is still stored after every refused mode.
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740051 where numbole = 4")), 1);
}

// Every test runs once for each engine, and each run is named by the engine.
INSTANTIATE_TEST_SUITE_P(Engines, OlderBulletinScreen, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
