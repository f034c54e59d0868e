// The laboratory's reception (040) and the laboratory-code screens through their widgets, on both
// engines: receiving as a table of (bulletins, code, lateness) -> trees or message, a protocol
// received elsewhere meanwhile, the conference chooser's hand-over, code deletion under the
// release check, and who may open the code screens.

#include "support/CanineFixture.h"
#include "lab_intake/IntakeFixture.h"
#include "support/FocusedForRetype.h"
#include "support/Keyboard.h"
#include "support/IntakeWidgets.h"
#include "support/ScreenTest.h"
#include "support/Workstations.h"

#include "lab_intake/records/protocols/PrintRequests.h"
#include "lab_intake/reception/TfrmExcluiCodLab.h"
#include "lab_intake/reception/TfrmcodKolva.h"
#include "lab_intake/reception/TfrmcodkolvaAdm.h"
#include "lab_intake/records/reception/LabCodeDeletion.h"
#include "lab_intake/records/reception/Reception.h"

#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbGrid.h"

#include <QBrush>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>

#include <optional>

using vetra::canine_survey::BulletinKey;
namespace receptionMessage = vetra::lab_intake::receptionMessage;
namespace labCodeMessage = vetra::lab_intake::labCodeMessage;

using vetra::test::readyForRetype;
using vetra::test::intake::kInca;
using vetra::test::intake::kDistrict;

namespace {

// Drives the laboratory reception screen and the two code-administration screens through their
// widgets against a test database, once for each engine. The Reception fixture sets up the session
// and staff. Its helpers write protocols, bulletins with samples, code rows and releases, and read
// back the codes, the protocol codes and the sample situations. Each test compares those reads and
// the recorder's message texts with table-driven expectations. CodeAdministration adds four fixed
// codes, plus helpers to list codes by month and district and to select grid rows. Screens must
// become the active window before they are driven, and each case clears the recorder before the
// action it checks.
const QString kReceived = QStringLiteral("Amostras incorporadas ao código do laboratório com sucesso");
const QString kInvalid = QStringLiteral("Código do laboratório inválido.");
const QString kInvalidMonth = QStringLiteral("Código do laboratório inválido. Verifique o mês corretamete.");
// This one message is expected as a Warning-free information box both when the code field is left
// and when OK is pressed by its shortcut.
const QString kDuplicate = QStringLiteral("Código KOLVA já Existente");
// Expected on either code screen right after the deletion question is answered Yes.
const QString kDone = QStringLiteral("Operação realizada com sucesso!");
// Compared in the access test for the user whose screens are expected to close.
const QString kRefusedAccess = QStringLiteral("Acesso permitido somente ao laboratório e ao nível central.");

// Builds the deletion question for the given code, which both deletion tests expect before kDone.
// The embedded carriage return must match the screen's text exactly, or the comparison fails.
QString deleteQuestion(const QString &code)
{
    return QStringLiteral("O protocolo código: ") + code + QStringLiteral(" será excluído definitivamente. \r Realmente deseja exclui-lo?");
}

// A tree as text: "node[child,child]" per top-level node, in order.
QStringList treeText(QTreeWidget *tree)
{
    QStringList out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *node = tree->topLevelItem(i);
        QStringList children;
        for (int c = 0; c < node->childCount(); ++c) {
            const QTreeWidgetItem *child = node->child(c);
            QStringList grandChildren;
            for (int g = 0; g < child->childCount(); ++g)
                grandChildren << child->child(g)->text(0);
            // Grandchildren are added in parentheses only when they exist. A code node with
            // bulletin 101 and samples 3A1010 and 3A1011 reads 3FV12[101(3A1010,3A1011)]. A
            // two-level tree reads 101[3A1010,3A1011].
            children << child->text(0) + (grandChildren.isEmpty() ? QString() : QLatin1Char('(') + grandChildren.join(QLatin1Char(',')) + QLatin1Char(')'));
        }
        out << node->text(0) + QLatin1Char('[') + children.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    return out;
}

// The column's values of the grid's rows, as shown.
QStringList gridColumn(vetra::ui::DbGrid *grid, int column)
{
    QStringList out;
    QAbstractItemModel *model = grid->model();
    // The model check makes a grid that has no model yet read as an empty list instead of a null
    // dereference.
    for (int r = 0; model && r < model->rowCount(); ++r)
        out << model->index(r, column).data().toString();
    return out;
}

// Base fixture for the reception tests and for CodeAdministration. It keeps all database setup in
// SQL helpers, so each test states its data in a few calls.
class Reception : public vetra::test::CanineDbTest
{
protected:
    // Fails the test unless the screen becomes the active window, because typed input and the
    // focus checks depend on it.
    static void show(QWidget &screen)
    {
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
    // Looks up a child widget of type T by its object name as it stands on the screen, such as
    // txtproto or BitBtn1.
    template <typename T>
    static T *w(QWidget *screen, const char *name)
    {
        return child<T>(screen, QString::fromLatin1(name));
    }

    // Puts the test's inquiry number into both session fields. It also adds staff 77 and 81 at
    // district 0, whose numbers the code rows carry and whose names the code list shows.
    void SetUp() override
    {
        CanineDbTest::SetUp();
        vetra::framework::session().vNumInca = QString::number(kInca);
        vetra::framework::session().vNumInca2 = QString::number(kInca);
        vetra::test::insertStaff(db(), {77, 0, QStringLiteral("SUPERVISOR"), QStringLiteral("SUPERVISOR")});
        vetra::test::insertStaff(db(), {81, 0, QStringLiteral("ANALISTA"), QStringLiteral("ANALISTA")});
    }

    // A bulletin of the inquiry with its samples "<digit><letter><number*10+i>", collected at
    // collected (none when invalid).
    void bulletin(int district, int number, int samples, const QVariant &numproto = {}, const QVariant &codlab = {},
                  const QDateTime &collected = {})
    {
        const BulletinKey k{kInca, district, number};
        addBulletin(k, numproto, {}, codlab);
        for (int i = 0; i < samples; ++i)
            addSample(k, sampleCode(district, number, i));
        // The date is written only when it is valid. A bulletin left without one is expected among
        // the late bulletins in the first test.
        if (collected.isValid())
            execSql(db(), QStringLiteral("update zk740041 set dtcoleta = :c where numinca = :i and numdistrito = :d and numboletim = :b"),
                    {{QStringLiteral("c"), collected}, {QStringLiteral("i"), kInca}, {QStringLiteral("d"), district},
                     {QStringLiteral("b"), number}});
    }
    // Takes the district's thousands digit and ten times the bulletin number plus the index. For
    // district 4000, bulletin 101 and index 0 this gives 4 and 1010, so 4A1010.
    static QString sampleCode(int district, int number, int i)
    {
        return QStringLiteral("%1A%2").arg(district / 1000).arg(number * 10 + i);
    }
    // Inserts a protocol of the inquiry at the given district, with the month column fixed at 5.
    void protocol(int numproto, int district = kDistrict)
    {
        execSql(db(), QStringLiteral("insert into zk740044 (numinca, numproto, numdistrito, mes) values (:i, :p, :d, 5)"),
                {{QStringLiteral("i"), kInca}, {QStringLiteral("p"), numproto}, {QStringLiteral("d"), district}});
    }
    // Inserts a code owned by the given user, 77 by default. Its creation time is the server's
    // current time when none is given. The administration fixture passes spaced times so the order
    // by creation date is fixed.
    void codeRow(const QString &code, int user = 77, const QDateTime &when = {})
    {
        execSql(db(), QStringLiteral("insert into zk740045 (codlab, numinca, cdauxsan, dtcodlab) values (:c, :i, :u, :w)"),
                {{QStringLiteral("c"), code}, {QStringLiteral("i"), kInca}, {QStringLiteral("u"), user},
                 {QStringLiteral("w"), when.isValid() ? QVariant(when) : QVariant(db().serverNow())}});
    }
    // Sets confamostra to OK on every sample of the bulletin, the released state that both
    // deletion paths refuse on.
    void release(int district, int number)
    {
        execSql(db(), QStringLiteral("update zk740042 set confamostra = 'OK' where numinca = :i and numdistrito = :d and numboletim = :b"),
                {{QStringLiteral("i"), kInca}, {QStringLiteral("d"), district}, {QStringLiteral("b"), number}});
    }
    // Returns every code of the inquiry in code order, so 3FV9 comes before 3JA1. Tests read it
    // after each action to see what was created or deleted.
    QStringList codes()
    {
        QStringList out;
        for (const QVariantList &row : rowsOf(db(), QStringLiteral("select codlab from zk740045 where numinca = :i order by codlab"),
                                              {{QStringLiteral("i"), kInca}}))
            out << row.value(0).toString();
        return out;
    }
    // codlab of the bulletins of the protocol, "-" for none, in bulletin order.
    QStringList codesOfProtocol(int numproto)
    {
        QStringList out;
        // Ordering by bulletin number first puts same-numbered bulletins of different districts
        // side by side. Protocol 5 therefore reads 101, 101, 102, 103.
        for (const QVariantList &row : rowsOf(db(), QStringLiteral("select codlab from zk740041 where numinca = :i and numproto = :p "
                                                                   "order by numboletim, numdistrito"),
                                              {{QStringLiteral("i"), kInca}, {QStringLiteral("p"), numproto}}))
            out << (row.value(0).isNull() ? QStringLiteral("-") : row.value(0).toString());
        return out;
    }
    // Builds one character per sample of the protocol, in sample-code order, with - for a null
    // situation. Five received samples read CCCCC and five untouched ones read -----.
    QString situations(int numproto)
    {
        QString out;
        for (const QVariantList &row : rowsOf(db(), QStringLiteral(
                                                        "select a.Situacao from zk740042 a join zk740041 b on (a.numinca = b.numinca "
                                                        "and a.numdistrito = b.numdistrito and a.numboletim = b.numboletim) "
                                                        "where b.numinca = :i and b.numproto = :p order by a.codamostra"),
                                              {{QStringLiteral("i"), kInca}, {QStringLiteral("p"), numproto}}))
            out += row.value(0).isNull() ? QStringLiteral("-") : row.value(0).toString();
        return out;
    }

    // Types the protocol number and leaves the field with Enter, as the user does.
    static void leaveProtocol(TfrmcodKolva &s, const QString &typed) { vetra::test::leaveWithEnter(w<QLineEdit>(&s, "txtproto"), typed); }
    // The code field's counterpart of leaveProtocol. Leaving this field runs the code's checks.
    static void leaveCode(TfrmcodKolva &s, const QString &typed) { vetra::test::leaveWithEnter(w<QLineEdit>(&s, "txtcodlab"), typed); }
};

// Each case types a protocol and a code into a fresh screen. It checks the trees and the status
// after the protocol field is left, then the messages and the field content after the code field
// is left. OK is pressed only when the protocol field still holds text.
TEST_P(Reception, ReceivingShowsTheProtocolByArrivalAndGivesTheCodeToAllOfIt)
{
    const QDateTime now = db().serverNow();
    // Protocol 5: one bulletin in time, one late by an hour, one without a collection date, and
    // one of another district.
    protocol(5);
    // Collected fifteen days less an hour ago, this bulletin is expected in TreeView1. Bulletin
    // 102, collected an hour past fifteen days, is expected in TreeView3, so the lateness boundary
    // lies between the two.
    bulletin(kDistrict, 101, 2, 5, {}, now.addDays(-15).addSecs(3600));
    bulletin(kDistrict, 102, 1, 5, {}, now.addDays(-15).addSecs(-3600));
    // Has no collection date and is expected in the late tree.
    bulletin(kDistrict, 103, 1, 5);
    // Another district's bulletin in the same protocol. Its sample takes the digit 4, giving
    // 4A1010, and it counts as in time.
    bulletin(4000, 101, 1, 5, {}, now.addDays(-1));
    // Protocol 6 was received under 3JA1; 7 has no bulletin.
    protocol(6);
    // Protocol 6 already carries 3JA1 on its bulletin and in the code table. Leaving its number
    // therefore reports 3JA1, and 3JA1 typed for protocol 5 is a duplicate.
    bulletin(kDistrict, 110, 1, 6, QStringLiteral("3JA1"), now);
    codeRow(QStringLiteral("3JA1"));
    protocol(7);

    struct Case
    {
        QString protocol;
        QString typedCode;
        // After leaving the protocol field.
        QStringList inTime, late;
        QString status;
        QStringList leavingMessages; // of both fields
        QString codeLeft;            // what the code field holds after leaving it
        // After OK (none: not pressed, the protocol field is empty).
        QString okMessage;
        QStringList received;
    };
    const QString fiveInTime = QStringLiteral("101[3A1010,3A1011]");
    const QStringList fiveInTimeTree{fiveInTime, QStringLiteral("101[4A1010]")};
    const QStringList fiveLate{QStringLiteral("102[3A1020]"), QStringLiteral("103[3A1030]")};
    // Counts four bulletins with 2+1+1+1 = 5 samples, whatever their district or lateness.
    const QString fiveStatus = QStringLiteral("4 Boletins e 5 amostras.");
    // The first case receives: the lower-case code is shown as 3FV12, and every bulletin goes
    // under it in TreeView2. The padded " 5 " still finds protocol 5. The next four cases keep a
    // bad or taken code out of the field, so OK reports noCode.
    const Case cases[] = {
        {QStringLiteral("5"), QStringLiteral("3fv12"), fiveInTimeTree, fiveLate, fiveStatus, {}, QStringLiteral("3FV12"), kReceived,
         {QStringLiteral("3FV12[101(3A1010,3A1011),101(4A1010),102(3A1020),103(3A1030)]")}},
        {QStringLiteral(" 5 "), QStringLiteral("3JA1"), fiveInTimeTree, fiveLate, fiveStatus, {kDuplicate}, {}, receptionMessage::noCode, {}},
        {QStringLiteral("5"), QStringLiteral("XJA1"), fiveInTimeTree, fiveLate, fiveStatus, {kInvalid}, {}, receptionMessage::noCode, {}},
        {QStringLiteral("5"), QStringLiteral("3JE1"), fiveInTimeTree, fiveLate, fiveStatus, {kInvalidMonth}, {}, receptionMessage::noCode, {}},
        {QStringLiteral("5"), QStringLiteral("3JA1B"), fiveInTimeTree, fiveLate, fiveStatus, {kInvalid}, {}, receptionMessage::noCode, {}},
        // Already received: the code is shown and the field emptied.
        {QStringLiteral("6"), QStringLiteral("3FV12"), {}, {}, {},
         {QStringLiteral("O protocolo 6 já esta registrado com o código do laboratório número \r3JA1.")}, QStringLiteral("3FV12"),
         {}, {}},
        {QStringLiteral("7"), QStringLiteral("3FV12"), {}, {}, QStringLiteral("0 Boletins e 0 amostras."), {}, QStringLiteral("3FV12"),
         receptionMessage::noProtocol, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.protocol + QLatin1Char('/') + c.typedCode).toStdString());
        // Each case on the same data: its writes are undone afterwards.
        vetra::db::Transaction around(db());
        recorder->clear();
        TfrmcodKolva screen;
        show(screen);
        leaveProtocol(screen, c.protocol);
        EXPECT_EQ(treeText(w<QTreeWidget>(&screen, "TreeView1")), c.inTime);
        EXPECT_EQ(treeText(w<QTreeWidget>(&screen, "TreeView3")), c.late);
        EXPECT_EQ(screen.statusPanel(0), c.status);
        leaveCode(screen, c.typedCode);
        EXPECT_EQ(recorder->texts(), c.leavingMessages);
        EXPECT_EQ(w<QLineEdit>(&screen, "txtcodlab")->text(), c.codeLeft);
        // A code refused as the field is left keeps the focus there, for the right one.
        if (c.codeLeft.isEmpty()) {
            EXPECT_TRUE(readyForRetype(QStringLiteral("txtcodlab")));
        }

        // The protocol field is empty exactly in the cases without an OK message. An already
        // received protocol empties it, and OK is pressed only while a protocol remains.
        EXPECT_EQ(w<QLineEdit>(&screen, "txtproto")->text().isEmpty(), c.okMessage.isEmpty());
        recorder->clear();
        if (!c.okMessage.isEmpty()) {
            vetra::test::click(w<QPushButton>(&screen, "btnok"));
            EXPECT_EQ(recorder->texts(Kind::Info), QStringList{c.okMessage});
            // A refusal sends the focus to what it is about: no protocol, or no code.
            if (c.okMessage != kReceived) {
                EXPECT_TRUE(readyForRetype(c.okMessage == receptionMessage::noProtocol ? QStringLiteral("txtproto")
                                                                                          : QStringLiteral("txtcodlab")));
            }
        }
        // Only a successful receipt fills TreeView2; every refusal leaves it empty.
        EXPECT_EQ(treeText(w<QTreeWidget>(&screen, "TreeView2")), c.received);
        if (c.okMessage == kReceived) {
            // Edit1 takes the new code. The Verificar test hands Edit1's text to the chooser.
            EXPECT_EQ(w<QLineEdit>(&screen, "Edit1")->text(), QStringLiteral("3FV12"));
            // The new code joins 3JA1, all four bulletins of protocol 5 carry it, all five samples
            // get situation C, and the code row is recorded under user 77.
            EXPECT_EQ(codes(), (QStringList{QStringLiteral("3FV12"), QStringLiteral("3JA1")}));
            EXPECT_EQ(codesOfProtocol(5), QStringList(4, QStringLiteral("3FV12")));
            EXPECT_EQ(situations(5), QStringLiteral("CCCCC"));
            EXPECT_EQ(scalar(db(), QStringLiteral("select cdauxsan from zk740045 where codlab = '3FV12'")).toInt(), 77);
            // Leaving the field again reports the code now given.
            recorder->clear();
            leaveProtocol(screen, QStringLiteral("5"));
            EXPECT_EQ(recorder->texts(),
                      QStringList{QStringLiteral("O protocolo 5 já esta registrado com o código do laboratório número \r3FV12.")});
            EXPECT_TRUE(w<QLineEdit>(&screen, "txtproto")->text().isEmpty());
        } else {
            EXPECT_TRUE(w<QLineEdit>(&screen, "Edit1")->text().isEmpty());
            // Nothing was written, so only the fixture's 3JA1 exists and protocol 5's bulletins
            // and samples are untouched.
            EXPECT_EQ(codes(), QStringList{QStringLiteral("3JA1")});
            EXPECT_EQ(codesOfProtocol(5), QStringList(4, QStringLiteral("-")));
            EXPECT_EQ(situations(5), QStringLiteral("-----"));
        }
        // Protocol 6 keeps its code in every case, including a successful receipt of protocol 5.
        EXPECT_EQ(codesOfProtocol(6), QStringList{QStringLiteral("3JA1")});

        // Clearing empties the trees and both fields; the check field keeps its code.
        const QString checkCode = w<QLineEdit>(&screen, "Edit1")->text();
        QTest::mouseClick(w<QPushButton>(&screen, "btnlimpar"), Qt::LeftButton);
        for (const char *tree : {"TreeView1", "TreeView2", "TreeView3"})
            EXPECT_EQ(w<QTreeWidget>(&screen, tree)->topLevelItemCount(), 0) << tree;
        EXPECT_TRUE(w<QLineEdit>(&screen, "txtproto")->text().isEmpty());
        EXPECT_TRUE(w<QLineEdit>(&screen, "txtcodlab")->text().isEmpty());
        EXPECT_EQ(w<QLineEdit>(&screen, "Edit1")->text(), checkCode);
        // Clearing returns the focus to the protocol field for the next entry.
        EXPECT_TRUE(w<QLineEdit>(&screen, "txtproto")->hasFocus());
        screen.reject();
        // Undoes this case's writes, so every case starts from the same protocols and codes.
        around.rollback();
    }
}

// Pressing OK by its Alt shortcut while the code field has the focus must run the same checks as
// leaving the field. It must write nothing for a malformed, wrong-month or taken code.
TEST_P(Reception, OkByItsKeyFromTheCodeFieldStillChecksTheCode)
{
    protocol(5);
    bulletin(kDistrict, 101, 1, 5, {}, db().serverNow());
    codeRow(QStringLiteral("3JA1"));
    struct Case
    {
        QString typed;
        Kind kind;
        QString message;
    };
    // A malformed code and a wrong-month code warn, while the code already in the table gives an
    // information box.
    const Case cases[] = {
        {QStringLiteral("XJA1"), Kind::Warning, kInvalid},
        {QStringLiteral("3JE1"), Kind::Warning, kInvalidMonth},
        {QStringLiteral("3JA1"), Kind::Info, kDuplicate},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        recorder->clear();
        TfrmcodKolva screen;
        show(screen);
        leaveProtocol(screen, QStringLiteral("5"));
        auto *code = w<QLineEdit>(&screen, "txtcodlab");
        code->setFocus();
        typeText(code, c.typed);
        // Alt+O presses "&Ok" while the code field keeps the focus; the button lets go a moment later.
        QTest::keyClick(code, Qt::Key_O, Qt::AltModifier);
        // Waits up to 500 × 10 ms, five seconds, for the first message, since the button reacts
        // after the key event returns.
        for (int i = 0; i < 500 && recorder->entries().isEmpty(); ++i)
            QTest::qWait(10);
        // Exactly one message is allowed, so a check that ran once for the shortcut and again for
        // the field losing focus would fail here.
        ASSERT_EQ(recorder->entries().size(), 1);
        EXPECT_EQ(recorder->entries()[0].kind, c.kind);
        EXPECT_EQ(recorder->entries()[0].text, c.message);
        // The focus stays on the code field so the right code can be typed.
        EXPECT_TRUE(code->hasFocus());
        EXPECT_EQ(codes(), QStringList{QStringLiteral("3JA1")});
        EXPECT_EQ(codesOfProtocol(5), QStringList{QStringLiteral("-")});
    }
}

TEST_P(Reception, AProtocolReceivedElsewhereMeanwhileKeepsItsCode)
{
    protocol(5);
    bulletin(kDistrict, 101, 2, 5, {}, db().serverNow());
    TfrmcodKolva screen;
    show(screen);
    leaveProtocol(screen, QStringLiteral("5"));
    leaveCode(screen, QStringLiteral("3FV1"));
    ASSERT_EQ(treeText(w<QTreeWidget>(&screen, "TreeView1")), QStringList{QStringLiteral("101[3A1010,3A1011]")});

    // Another workstation receives the same protocol under another code first.
    vetra::test::Workstations other(testDb().params(), 1);
    // The worker runs receiveProtocol as user 81 on its own connection, built from the test
    // database's parameters. The no-throw check on finish requires that receipt to have completed.
    other.start([](vetra::db::Database &d, int) {
        vetra::lab_intake::receiveProtocol(d, kInca, 5, QStringLiteral("3FV2"), 81);
    });
    ASSERT_NO_THROW(other.finish());

    // OK finds protocol 5 already received and reports the other code instead of overwriting it.
    vetra::test::click(w<QPushButton>(&screen, "btnok"));
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{receptionMessage::alreadyReceived.arg(QStringLiteral("3FV2"))});
    EXPECT_TRUE(readyForRetype(QStringLiteral("txtproto")));
    // Only 3FV2 exists; the screen's 3FV1 was never written.
    EXPECT_EQ(codes(), QStringList{QStringLiteral("3FV2")});
    EXPECT_EQ(codesOfProtocol(5), QStringList{QStringLiteral("3FV2")});
    EXPECT_EQ(w<QTreeWidget>(&screen, "TreeView2")->topLevelItemCount(), 0);
    EXPECT_TRUE(w<QLineEdit>(&screen, "Edit1")->text().isEmpty());
    // The refused receipt leaves no transaction open on the screen's connection.
    EXPECT_FALSE(db().inTransaction());
}

// As the user meets it: the code passed as its field was left, another workstation gave it to
// another protocol, and "&Ok" clicked with the mouse says it is taken. A code typed at once, with
// no click into the field, replaces the taken one and is the one the protocol is received under.
TEST_P(Reception, ACodeTypedAtOnceAfterTheTakenCodeBoxIsTheOneReceived)
{
    protocol(5);
    bulletin(kDistrict, 101, 2, 5, {}, db().serverNow());
    protocol(8);
    bulletin(kDistrict, 180, 1, 8, {}, db().serverNow());
    TfrmcodKolva screen;
    show(screen);
    leaveProtocol(screen, QStringLiteral("5"));
    leaveCode(screen, QStringLiteral("3FV1"));
    // 3FV1 passed its checks when the field was left, so no message has been shown yet.
    ASSERT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join(QLatin1Char('|')).toStdString();

    vetra::test::Workstations other(testDb().params(), 1);
    other.start([](vetra::db::Database &d, int) {
        // The other workstation gives 3FV1 to protocol 8 after the screen has already accepted it.
        vetra::lab_intake::receiveProtocol(d, kInca, 8, QStringLiteral("3FV1"), 81);
    });
    ASSERT_NO_THROW(other.finish());

    auto *ok = w<QPushButton>(&screen, "btnok");
    vetra::test::click(ok);
    // OK now finds 3FV1 taken and refuses with the duplicate message, without receiving.
    ASSERT_EQ(recorder->texts(Kind::Info), QStringList{kDuplicate});

    recorder->clear();
    // Typed without clicking into the field first. The scenario above expects these keys to
    // replace the taken code.
    vetra::test::type(QStringLiteral("3FV2"));
    vetra::test::click(ok);
    EXPECT_EQ(recorder->texts(), QStringList{kReceived});
    // Both codes now exist: protocol 5 is under 3FV2 with its two samples marked C, and protocol 8
    // keeps 3FV1.
    EXPECT_EQ(codes(), (QStringList{QStringLiteral("3FV1"), QStringLiteral("3FV2")}));
    EXPECT_EQ(codesOfProtocol(5), QStringList{QStringLiteral("3FV2")});
    EXPECT_EQ(codesOfProtocol(8), QStringList{QStringLiteral("3FV1")});
    EXPECT_EQ(situations(5), QStringLiteral("CC"));
    EXPECT_EQ(scalar(db(), QStringLiteral("select cdauxsan from zk740045 where codlab = '3FV2'")).toInt(), 77);
}

// Stands in for the print chooser of the printing screens: records what the reception hands it.
class ChooserStandIn : public QDialog, public vetra::framework::Receives<vetra::lab_intake::ConferencePreset>
{
public:
    using QDialog::QDialog;
    // Keeps only the handed-over codlab. The preset stays empty when no hand-over reaches the
    // dialog, which lets the test tell a prepared opening from a bare one.
    void receive(const vetra::lab_intake::ConferencePreset &value) override { preset = value.codlab; }
    std::optional<QString> preset;
};

TEST_P(Reception, VerificarOpensTheChooserWithTheCodeOrWithNothing)
{
    // Records what one opening of the chooser saw: its parent, whether a prepare step came with
    // it, and the code handed to it.
    struct Opening
    {
        QWidget *parent = nullptr;
        bool prepared = false;
        std::optional<QString> preset;
    };
    QList<Opening> openings;
    vetra::framework::screens().add(QStringLiteral("TfrmSelRelLabProtocolo"),
                                    [&](QWidget *parent, const vetra::framework::ScreenRegistry::Prepare &prepare) {
                                        ChooserStandIn chooser(parent);
                                        if (prepare)
                                            prepare(&chooser);
                                        openings << Opening{parent, bool(prepare), chooser.preset};
                                    });

    TfrmcodKolva screen;
    show(screen);
    auto *edit = w<QLineEdit>(&screen, "Edit1");
    struct Case
    {
        QString typed;
        std::optional<QString> preset;
    };
    // Empty and blank input open the chooser with no prepare step, and so with no preset.
    const Case cases[] = {
        {QString(), std::nullopt},
        {QStringLiteral("   "), std::nullopt},
        // Typed in small letters, shown and handed in capitals, without the blanks.
        {QStringLiteral(" 3fv12 "), QStringLiteral("3FV12")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        openings.clear();
        edit->clear();
        typeText(edit, c.typed);
        QTest::mouseClick(w<QPushButton>(&screen, "BitBtn1"), Qt::LeftButton);
        // Each click opens exactly one chooser, parented to the reception screen.
        ASSERT_EQ(openings.size(), 1);
        EXPECT_EQ(openings[0].parent, &screen);
        EXPECT_EQ(openings[0].prepared, c.preset.has_value());
        EXPECT_EQ(openings[0].preset, c.preset);
    }
    // Registers a no-op under the same name in place of the factory above, which refers to this
    // test's local list.
    vetra::framework::screens().add(QStringLiteral("TfrmSelRelLabProtocolo"),
                                    [](QWidget *, const vetra::framework::ScreenRegistry::Prepare &) {});
    // Opening the chooser shows no message, with or without a code.
    EXPECT_TRUE(recorder->texts().isEmpty());
}

TEST_P(Reception, AdmCodOpensTheCodeAdministration)
{
    TfrmcodKolva screen;
    show(screen);
    QString opened;
    // Records the class name of whichever modal dialog the click opens.
    vetra::test::whenModalShown([&](QWidget *shown) { opened = QString::fromLatin1(shown->metaObject()->className()); });
    QTest::mouseClick(w<QPushButton>(&screen, "BitBtn2"), Qt::LeftButton);
    EXPECT_EQ(opened, QStringLiteral("TfrmcodkolvaAdm"));
}

// Codes of May's district 3000 and others: 3JA1 (protocol 1, a released sample in bulletin 102),
// 3JA2 (protocol 2, nothing released), 3FV9 (no bulletin carries it), 4JA3 (another district).
class CodeAdministration : public Reception
{
protected:
    // Creation times start three days back and step by a minute, so by creation date the order is
    // 3JA2, 3JA1, 3FV9, 4JA3. User 81 owns 3JA1 and 3FV9, and user 77 owns the other two.
    void SetUp() override
    {
        Reception::SetUp();
        const QDateTime t0 = db().serverNow().addDays(-3);
        protocol(1);
        bulletin(kDistrict, 101, 2, 1, QStringLiteral("3JA1"));
        bulletin(kDistrict, 102, 1, 1, QStringLiteral("3JA1"));
        // Only bulletin 102's sample is released, and that alone blocks deleting 3JA1.
        release(kDistrict, 102);
        codeRow(QStringLiteral("3JA1"), 81, t0.addSecs(60));
        protocol(2);
        bulletin(kDistrict, 103, 1, 2, QStringLiteral("3JA2"));
        codeRow(QStringLiteral("3JA2"), 77, t0);
        // 3FV9 is in the code table but no bulletin carries it.
        codeRow(QStringLiteral("3FV9"), 81, t0.addSecs(120));
        protocol(3, 4000);
        bulletin(4000, 104, 1, 3, QStringLiteral("4JA3"));
        codeRow(QStringLiteral("4JA3"), 77, t0.addSecs(180));
    }

    // Selects the month by index, so month 1 is index 0, and the district whose entry starts with
    // the given text, then presses BitBtn1 to list.
    static void list(TfrmcodkolvaAdm &s, int month, const QString &district)
    {
        w<QComboBox>(&s, "cbxmes")->setCurrentIndex(month - 1);
        auto *districts = w<QComboBox>(&s, "cbxdistrito");
        // When no entry starts with the text, findText returns -1, and setting that index leaves
        // no district selected.
        districts->setCurrentIndex(districts->findText(district, Qt::MatchStartsWith));
        QTest::mouseClick(w<QPushButton>(&s, "BitBtn1"), Qt::LeftButton);
    }
    // Gives the grid the focus before selecting, so the row is chosen on a focused grid as with a
    // click.
    static void selectRow(vetra::ui::DbGrid *grid, int row)
    {
        grid->setFocus();
        grid->selectRow(row);
    }
};

TEST_P(CodeAdministration, ListsCodesByMonthAndDistrictWithTheirBulletinsAndSamples)
{
    TfrmcodkolvaAdm screen;
    show(screen);
    auto *codesGrid = w<vetra::ui::DbGrid>(&screen, "gridproto");
    auto *bulletins = w<vetra::ui::DbGrid>(&screen, "gridboletim");
    auto *samples = w<vetra::ui::DbGrid>(&screen, "gridamostra");
    // Nothing until asked.
    EXPECT_EQ(codesGrid->model()->rowCount(), 0);
    // No month: the conversion's error box, and the focus on the month list to choose one.
    vetra::test::click(w<QPushButton>(&screen, "BitBtn1"));
    EXPECT_EQ(recorder->texts(Kind::Error).size(), 1) << recorder->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(readyForRetype(QStringLiteral("cbxmes")));
    EXPECT_EQ(codesGrid->model()->rowCount(), 0);
    recorder->clear();

    struct Case
    {
        int month;
        QString district;
        QStringList codes;
    };
    // Month 1 of 3000 lists both codes carried by protocols there, and month 2 lists 3FV9 alone.
    // Month 3 and district 0000 list nothing.
    const Case cases[] = {
        {1, QStringLiteral("3000"), {QStringLiteral("3JA1"), QStringLiteral("3JA2")}},
        {2, QStringLiteral("3000"), {QStringLiteral("3FV9")}},
        {1, QStringLiteral("4000"), {QStringLiteral("4JA3")}},
        {3, QStringLiteral("3000"), {}},
        {1, QStringLiteral("0000"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.month).arg(c.district).toStdString());
        list(screen, c.month, c.district);
        EXPECT_EQ(gridColumn(codesGrid, 0), c.codes);
    }

    // Listing month 1 of 3000 again starts on 3JA1. Its bulletins 101 and 102 show, and the sample
    // grid follows the first bulletin.
    list(screen, 1, QStringLiteral("3000"));
    EXPECT_EQ(gridColumn(bulletins, 0), (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
    EXPECT_EQ(gridColumn(samples, 0), (QStringList{sampleCode(kDistrict, 101, 0), sampleCode(kDistrict, 101, 1)}));
    // Selecting bulletin 102 switches the sample grid to its single sample.
    selectRow(bulletins, 1);
    EXPECT_EQ(gridColumn(samples, 0), QStringList{sampleCode(kDistrict, 102, 0)});
    // Selecting the second code, 3JA2, brings its single bulletin 103 and that bulletin's sample.
    selectRow(codesGrid, 1);
    EXPECT_EQ(gridColumn(bulletins, 0), QStringList{QStringLiteral("103")});
    EXPECT_EQ(gridColumn(bulletins, 2), QStringList{QStringLiteral("2")});
    EXPECT_EQ(gridColumn(samples, 0), QStringList{sampleCode(kDistrict, 103, 0)});
    EXPECT_TRUE(recorder->texts().isEmpty());
}

TEST_P(CodeAdministration, DeletionIsRefusedByAReleasedResultAndOtherwiseFreesTheBulletins)
{
    TfrmcodkolvaAdm screen;
    show(screen);
    auto *codesGrid = w<vetra::ui::DbGrid>(&screen, "gridproto");
    list(screen, 1, QStringLiteral("3000"));

    struct Case
    {
        int row;
        std::optional<QMessageBox::StandardButton> answer;
        QStringList messages;
        QStringList codesLeft;
    };
    const QStringList all{QStringLiteral("3FV9"), QStringLiteral("3JA1"), QStringLiteral("3JA2"), QStringLiteral("4JA3")};
    // Row 0 is 3JA1, refused without a question because bulletin 102 is released. Row 1 is 3JA2:
    // it is asked about, kept on No, and deleted on Yes with kDone.
    const Case cases[] = {
        {0, std::nullopt, {labCodeMessage::released}, all},
        {1, QMessageBox::No, {deleteQuestion(QStringLiteral("3JA2"))}, all},
        {1, QMessageBox::Yes, {deleteQuestion(QStringLiteral("3JA2")), kDone},
         {QStringLiteral("3FV9"), QStringLiteral("3JA1"), QStringLiteral("4JA3")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        recorder->clear();
        // Only the cases that reach the question queue an answer for it.
        if (c.answer)
            recorder->answer(*c.answer);
        selectRow(codesGrid, c.row);
        QTest::mouseClick(w<QPushButton>(&screen, "BitBtn2"), Qt::LeftButton);
        EXPECT_EQ(recorder->texts(), c.messages);
        EXPECT_EQ(codes(), c.codesLeft);
    }
    // The freed bulletin keeps its protocol and its samples their situation; the list is read again.
    EXPECT_EQ(codesOfProtocol(2), QStringList{QStringLiteral("-")});
    EXPECT_EQ(codesOfProtocol(1), QStringList(2, QStringLiteral("3JA1")));
    // The list is read again after the deletion, and only 3JA1 remains for month 1 of 3000.
    EXPECT_EQ(gridColumn(codesGrid, 0), QStringList{QStringLiteral("3JA1")});

    // Without the release, the first code goes too.
    execSql(db(), QStringLiteral("update zk740042 set confamostra = null"));
    recorder->answer(QMessageBox::Yes);
    selectRow(codesGrid, 0);
    QTest::mouseClick(w<QPushButton>(&screen, "BitBtn2"), Qt::LeftButton);
    // 3JA1 is gone along with 3JA2, both bulletins of protocol 1 lose it, and the list read again
    // is empty.
    EXPECT_EQ(codes(), (QStringList{QStringLiteral("3FV9"), QStringLiteral("4JA3")}));
    EXPECT_EQ(codesOfProtocol(1), QStringList(2, QStringLiteral("-")));
    EXPECT_EQ(codesGrid->model()->rowCount(), 0);
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(CodeAdministration, VerTodosOpensTheListOfEveryCode)
{
    TfrmcodkolvaAdm screen;
    show(screen);
    QString opened;
    vetra::test::whenModalShown([&](QWidget *shown) { opened = QString::fromLatin1(shown->metaObject()->className()); });
    // BitBtn3 opens the list of every code modally; its class name is captured as the dialog
    // appears.
    QTest::mouseClick(w<QPushButton>(&screen, "BitBtn3"), Qt::LeftButton);
    EXPECT_EQ(opened, QStringLiteral("TfrmExcluiCodLab"));
}

TEST_P(CodeAdministration, TheListOfEveryCodeSortsFindsAndDeletesUnderTheReleaseCheck)
{
    TfrmExcluiCodLab screen;
    show(screen);
    auto *grid = w<vetra::ui::DbGrid>(&screen, "dbgPrincipal");
    auto *memo = w<QPlainTextEdit>(&screen, "memPrinciapl");
    // By creation date first.
    EXPECT_EQ(gridColumn(grid, 0), (QStringList{QStringLiteral("3JA2"), QStringLiteral("3JA1"), QStringLiteral("3FV9"),
                                                QStringLiteral("4JA3")}));
    // Column 2 shows the owner's name, ANALISTA for user 81 and SUPERVISOR for user 77, in
    // creation order.
    EXPECT_EQ(gridColumn(grid, 2), (QStringList{QStringLiteral("SUPERVISOR"), QStringLiteral("ANALISTA"),
                                                QStringLiteral("ANALISTA"), QStringLiteral("SUPERVISOR")}));
    // The memo describes the first row, 3JA2, with its owner and its single bulletin 103.
    EXPECT_TRUE(memo->toPlainText().startsWith(QStringLiteral("Código: 3JA2\nData de criação: ")));
    EXPECT_TRUE(memo->toPlainText().endsWith(
        QStringLiteral("Usuário do labortário : SUPERVISOR\nNúmero do boletin(s): 103\nTotal de boletin: 1")))
        << memo->toPlainText().toStdString();

    // Clicking a title sorts by its column.
    struct Sort
    {
        int column;
        QStringList codes;
    };
    // Column 0 sorts by code. Column 2 sorts by user name, with ties kept in creation order, so
    // 3JA1 comes before 3FV9. Column 1 restores creation order.
    const Sort sorts[] = {
        {0, {QStringLiteral("3FV9"), QStringLiteral("3JA1"), QStringLiteral("3JA2"), QStringLiteral("4JA3")}},
        {2, {QStringLiteral("3JA1"), QStringLiteral("3FV9"), QStringLiteral("3JA2"), QStringLiteral("4JA3")}},
        {1, {QStringLiteral("3JA2"), QStringLiteral("3JA1"), QStringLiteral("3FV9"), QStringLiteral("4JA3")}},
    };
    for (const Sort &s : sorts) {
        SCOPED_TRACE(s.column);
        QHeaderView *header = grid->horizontalHeader();
        // Clicks the middle of the column's header section, as a user would click the title.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(s.column) + header->sectionSize(s.column) / 2, header->height() / 2));
        EXPECT_EQ(gridColumn(grid, 0), s.codes);
        // Only the clicked title is blue.
        for (int column = 0; column < 3; ++column) {
            // A column with no foreground data keeps the default title color.
            const QVariant color = grid->model()->headerData(column, Qt::Horizontal, Qt::ForegroundRole);
            if (column == s.column) {
                EXPECT_EQ(color.value<QBrush>().color(), QColor(Qt::blue));
            } else {
                EXPECT_FALSE(color.isValid()) << column;
            }
        }
    }

    // Finding ignores case; a code not there says so.
    auto *find = w<QLineEdit>(&screen, "mkeCodLab");
    typeText(find, QStringLiteral("3ja1"));
    EXPECT_EQ(find->text(), QStringLiteral("3JA1"));
    // Finding 3JA1 shows no message and moves the memo to it, listing its two bulletins.
    QTest::mouseClick(w<QPushButton>(&screen, "BitBtn2"), Qt::LeftButton);
    EXPECT_TRUE(recorder->texts().isEmpty());
    EXPECT_TRUE(memo->toPlainText().startsWith(QStringLiteral("Código: 3JA1\n")));
    EXPECT_TRUE(memo->toPlainText().endsWith(QStringLiteral("Número do boletin(s): 101,102\nTotal de boletin: 2")));
    find->clear();
    typeText(find, QStringLiteral("9ZZ1"));
    vetra::test::click(w<QPushButton>(&screen, "BitBtn2"));
    EXPECT_EQ(recorder->texts(), QStringList{labCodeMessage::notFound});
    EXPECT_TRUE(readyForRetype(QStringLiteral("mkeCodLab")));
    // A failed search leaves the memo on the last code found.
    EXPECT_TRUE(memo->toPlainText().startsWith(QStringLiteral("Código: 3JA1\n")));

    struct Case
    {
        QString code;
        std::optional<QMessageBox::StandardButton> answer;
        QStringList messages;
        QStringList codesLeft;
    };
    const Case cases[] = {
        // The same release check as the code administration.
        {QStringLiteral("3JA1"), std::nullopt, {labCodeMessage::released},
         {QStringLiteral("3FV9"), QStringLiteral("3JA1"), QStringLiteral("3JA2"), QStringLiteral("4JA3")}},
        // No bulletin carries it: nothing to delete here.
        {QStringLiteral("3FV9"), std::nullopt, {labCodeMessage::notFound},
         {QStringLiteral("3FV9"), QStringLiteral("3JA1"), QStringLiteral("3JA2"), QStringLiteral("4JA3")}},
        {QStringLiteral("4JA3"), QMessageBox::No, {deleteQuestion(QStringLiteral("4JA3"))},
         {QStringLiteral("3FV9"), QStringLiteral("3JA1"), QStringLiteral("3JA2"), QStringLiteral("4JA3")}},
        {QStringLiteral("4JA3"), QMessageBox::Yes, {deleteQuestion(QStringLiteral("4JA3")), kDone},
         {QStringLiteral("3FV9"), QStringLiteral("3JA1"), QStringLiteral("3JA2")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        find->clear();
        typeText(find, c.code);
        // Finds the code first so that BitBtn1 deletes it. The recorder is cleared only after the
        // find, so only the deletion's messages are compared.
        QTest::mouseClick(w<QPushButton>(&screen, "BitBtn2"), Qt::LeftButton);
        recorder->clear();
        if (c.answer)
            recorder->answer(*c.answer);
        QTest::mouseClick(w<QPushButton>(&screen, "BitBtn1"), Qt::LeftButton);
        EXPECT_EQ(recorder->texts(), c.messages);
        EXPECT_EQ(codes(), c.codesLeft);
    }
    // Protocol 3's bulletin is freed, and the grid reloads in creation order without 4JA3.
    EXPECT_EQ(codesOfProtocol(3), QStringList{QStringLiteral("-")});
    EXPECT_EQ(gridColumn(grid, 0), (QStringList{QStringLiteral("3JA2"), QStringLiteral("3JA1"), QStringLiteral("3FV9")}));
}

TEST_P(CodeAdministration, TheCodeScreensOpenForLaboratoryAndCentralUsersOnly)
{
    // Staff 78 and 79 are both added at district 1000. Afterwards 79's Distrito is set to 10, and
    // 79 is expected to open the screens while 78 is refused.
    vetra::test::insertStaff(db(), {78, 1000, QStringLiteral("DISTRITAL"), QStringLiteral("DISTRITAL")});
    vetra::test::insertStaff(db(), {79, 1000, QStringLiteral("KOLVA"), QStringLiteral("KOLVA")});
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
        // Logs in as the case's user with its district in both district arguments, then sets the
        // inquiry number the screens use.
        vetra::test::logIn(c.user, QStringLiteral("U"), c.district, c.district);
        vetra::framework::session().vNumInca = QString::number(kInca);
        // Iteration 0 opens the code administration, and iteration 1 opens the list of every code.
        for (int which = 0; which < 2; ++which) {
            SCOPED_TRACE(which);
            recorder->clear();
            std::unique_ptr<QDialog> screen;
            if (which == 0)
                screen = std::make_unique<TfrmcodkolvaAdm>();
            else
                screen = std::make_unique<TfrmExcluiCodLab>();
            screen->show();
            // The refusal closes the screen from the event loop, once it is up.
            QCoreApplication::processEvents();
            // A second pass lets work queued during the first, such as the close, run before
            // visibility is read.
            QCoreApplication::processEvents();
            EXPECT_EQ(screen->isVisible(), c.opens);
            EXPECT_EQ(recorder->texts(), c.opens ? QStringList{} : QStringList{kRefusedAccess});
        }
    }
    // Nothing was deleted by a refused user.
    EXPECT_EQ(codes().size(), 4);
}

// Each suite runs once per engine returned by allEngines, with each instance named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, Reception, vetra::test::allEngines(), vetra::test::engineName);
INSTANTIATE_TEST_SUITE_P(Engines, CodeAdministration, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
