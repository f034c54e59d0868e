// The older sequence screen through its widgets, on both engines: the house codes proposed and
// typed with their limit of 14, the checks by the bulletin's situation and category, the load's
// decimals and range, the row written with the bulletin's district and situation, continuing to
// the next letter, alteration, and deleting only the last house.

#include "spraying/SprayingScreenIds.h"

#include "support/ScreenTest.h"
#include "support/Keyboard.h"
#include "support/FocusedForRetype.h"

#include "framework/HandOver.h"
#include "framework/Session.h"
#include "spraying/older_spraying_bulletin/TfrmBorrifSequencia.h"
#include "spraying/records/bulletins/OlderSprayingBulletin.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <optional>

namespace {

using vetra::spraying::OlderBulletinForHouses;

using vetra::test::spraying_screens::kDistrict;
using vetra::test::spraying_screens::kUser;

// Fixture for the sequence screen tests: every test starts logged in as the typist of district
// 3000, with operation 1, one block "00012" for that district and bulletin 57 of category "DE" in
// situation 0. The defaults of open() point at that same bulletin.
class OlderSequenceScreen : public vetra::test::ScreenDbTest
{
protected:
    // Order matters: the base SetUp provides db() and the session, the login fills the session,
    // and the two ids are then set over it so that they name operation 1, which the rows below
    // use.
    void SetUp() override
    {
        ScreenDbTest::SetUp();
        vetra::test::logIn(kUser, QStringLiteral("DIGITADOR"), QStringLiteral("3000"), QStringLiteral("3000 - DISTRITO TRES"));
        vetra::framework::Session &s = vetra::framework::session();
        s.vNumIdtoOper = QStringLiteral("1");
        s.vNumIdtoOper2 = QStringLiteral("1");
        // Operation 1 is the operation that every header and house row written by this fixture
        // refers to.
        execSql(db(), QStringLiteral("insert into zk740050 (NUM_IDTO_OPER, DES_OPER, numinca) values (1, 'OPERACAO 2026', 7)"));
        // The only block of district 3000. fillWorkedHouse types "00012", so it passes; "99" in
        // the block tests is refused because it is not this row.
        execSql(db(), QStringLiteral("insert into zk740008 (nridedis, nrideaab, nrsetctm, cdquactm) values (3000, 31, 1, '00012')"));
        // Bulletin 57 is what open() shows when it is called with no arguments.
        header(57, QStringLiteral("DE"), 0);
    }
    // Writes a bulletin header under operation 1 and district 3000. Tests call it before opening
    // any bulletin other than 57, passing the category and the situation as numbers.
    void header(int numbole, const QString &category, int situation)
    {
        execSql(db(), QStringLiteral("insert into zk740051 (numbole, num_idto_oper, nridedis, catbole, numsitu) "
                                     "values (:n, 1, 3000, :c, :s)"),
                {{QStringLiteral("n"), numbole}, {QStringLiteral("c"), category}, {QStringLiteral("s"), situation}});
    }
    // Stores count houses for a bulletin, coded "3", then a letter from A on, then the bulletin
    // number. For example, houses(57, 13) gives 3A57 to 3M57, and houses(58, 14) gives 3A58 to
    // 3N58.
    void houses(int numbole, int count)
    {
        for (int i = 0; i < count; ++i)
            execSql(db(), QStringLiteral("insert into zk740052 (seqbole, numbole, num_idto_oper, nridedis) values (:s, :n, 1, 3000)"),
                    {{QStringLiteral("s"), QStringLiteral("3%1%2").arg(QChar(u'A' + i)).arg(numbole)},
                     {QStringLiteral("n"), numbole}});
    }
    // Returns the first column of the query's first row as an int, which is used for count(*)
    // checks.
    int count(const QString &sql) { return scalar(db(), sql).toInt(); }

    // Builds the screen and hands it the bulletin key (bulletin, operation 1, kDistrict), its
    // category and its situation, then shows it. The situation goes over as text even though
    // header() stores it as a number.
    std::unique_ptr<TfrmBorrifSequencia> open(int numbole = 57, const QString &category = QStringLiteral("DE"),
                                              const QString &situation = QStringLiteral("0"))
    {
        auto screen = std::make_unique<TfrmBorrifSequencia>();
        OlderBulletinForHouses b;
        b.key = {numbole, 1, kDistrict};
        b.category = category;
        b.situation = situation;
        vetra::framework::handOver(screen.get(), b);
        show(*screen);
        return screen;
    }
    // Must be called before the click that opens the box. The box is modal, so the click only
    // returns once the registered handler has filled in the text and accepted.
    static void answerInputBox(const QString &text)
    {
        vetra::test::whenModalShown([text](QWidget *box) {
            ASSERT_EQ(box->objectName(), QStringLiteral("InputBox"));
            box->findChild<QLineEdit *>()->setText(text);
            static_cast<QDialog *>(box)->accept();
        });
    }
    // Focus first and then Tab, so that the field's leave check runs the way it does for a typist
    // moving on.
    static void leave(QWidget *field)
    {
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(field, Qt::Key_Tab);
    }
    // Fills every field that a worked house is checked for. The load uses a decimal comma, and
    // unit index 2 is stored as 2 (see the stored-row test).
    static void fillWorkedHouse(TfrmBorrifSequencia &s, const QString &load = QStringLiteral("2,5"))
    {
        child<QLineEdit>(&s, QStringLiteral("txtnumquat"))->setText(QStringLiteral("00012"));
        child<QLineEdit>(&s, QStringLiteral("txtnomprop"))->setText(QStringLiteral("MARIA"));
        child<QLineEdit>(&s, QStringLiteral("txtcodlogr"))->setText(QStringLiteral("7401"));
        child<QLineEdit>(&s, QStringLiteral("txtseqlogr"))->setText(QStringLiteral("1"));
        child<QLineEdit>(&s, QStringLiteral("txttiplogr"))->setText(QStringLiteral("RUA"));
        child<QLineEdit>(&s, QStringLiteral("txtdeslogr"))->setText(QStringLiteral("DAS FLORES"));
        child<QLineEdit>(&s, QStringLiteral("txtnumende"))->setText(QStringLiteral("120"));
        child<QLineEdit>(&s, QStringLiteral("txtquacarg"))->setText(load);
        child<QComboBox>(&s, QStringLiteral("txtproutil"))->setCurrentIndex(0);
        child<QComboBox>(&s, QStringLiteral("txtuniborr"))->setCurrentIndex(2);
    }
};

// Bulletin 57 with 13 houses (A to M) proposes N; a bulletin that already holds 14 houses is
// refused. Answering Yes to the include question takes the proposed code, while answering No opens
// the input box for a typed one.
TEST_P(OlderSequenceScreen, TheProposedCodeTakesTheNextLetterUpToN)
{
    houses(57, 13);
    auto s = open();
    recorder->answer(QMessageBox::Yes);
    QTest::mouseClick(w<QPushButton>(s.get(), "btnincluir"), Qt::LeftButton);
    // After M, the next letter is N, the fourteenth and last allowed.
    EXPECT_EQ(child<QLineEdit>(s.get(), QStringLiteral("txtseqbole"))->text(), QStringLiteral("3N57"));
    // Ends this inclusion before the second screen is opened.
    QTest::mouseClick(w<QPushButton>(s.get(), "btnfinalizar"), Qt::LeftButton);

    header(58, QStringLiteral("DE"), 0);
    houses(58, 14);
    // Bulletin 58 holds 3A58 to 3N58, so no letter is left.
    auto full = open(58);
    // Cleared so that last() can only be the refusal raised by this click.
    recorder->clear();
    recorder->answer(QMessageBox::Yes);
    QTest::mouseClick(w<QPushButton>(full.get(), "btnincluir"), Qt::LeftButton);
    EXPECT_EQ(recorder->texts().last(), QStringLiteral("O boletim não suporta mais amostra."));
    // A refused proposal leaves both the bulletin and the code fields empty.
    EXPECT_TRUE(child<QLineEdit>(full.get(), QStringLiteral("txtnumbole"))->text().isEmpty());
    EXPECT_TRUE(child<QLineEdit>(full.get(), QStringLiteral("txtseqbole"))->text().isEmpty());
}

// One screen tries each code in turn: an accepted code ends its inclusion, while a refused one
// must leave the include button usable for the next try.
TEST_P(OlderSequenceScreen, ATypedCodeMustBeTheDistrictsALetterToNAndTheBulletin)
{
    // With 3A57 taken, 3B57 is the one accepted code in the table below.
    houses(57, 1); // 3A57
    const struct
    {
        const char *typed;
        const char *message; // nullptr: accepted
    } cases[] = {{"3B57", nullptr},
                 {"4B57", "Código da sequência fora de conformidade"},
                 {"3P57", "Código da sequência fora de conformidade"},
                 {"3B58", "Código da sequência fora de conformidade"},
                 {"3A57", "Sequência já cadastrada para esse boletim"}};
    auto s = open();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        recorder->clear();
        // No declines the proposed code, so the input box registered on the next line receives the
        // typed one.
        recorder->answer(QMessageBox::No);
        answerInputBox(QString::fromLatin1(c.typed));
        QTest::mouseClick(w<QPushButton>(s.get(), "btnincluir"), Qt::LeftButton);
        if (c.message) {
            EXPECT_EQ(recorder->texts().last(), QString::fromUtf8(c.message));
            EXPECT_TRUE(w<QPushButton>(s.get(), "btnincluir")->isEnabled());
        } else {
            EXPECT_EQ(child<QLineEdit>(s.get(), QStringLiteral("txtseqbole"))->text(), QString::fromLatin1(c.typed));
            // Closes the accepted inclusion so that the next case starts from the include button.
            QTest::mouseClick(w<QPushButton>(s.get(), "btnfinalizar"), Qt::LeftButton);
        }
    }
}

// Leaving the load field keeps one decimal that is 0 or 5 and pads the text to eight characters,
// as in "3" becoming "     3,0". A refused value stays as typed and raises exactly one message.
TEST_P(OlderSequenceScreen, LoadsEndInZeroOrFiveAndStayWithinTen)
{
    auto s = open();
    const struct
    {
        const char *typed;
        const char *shown;
        bool refused;
    } cases[] = {{"2,5", "     2,5", false}, {"3", "     3,0", false}, {"2,3", "2,3", true}, {"2,50", "2,50", true}};
    // Yes takes the proposed code, which opens the house fields for typing.
    recorder->answer(QMessageBox::Yes);
    QTest::mouseClick(w<QPushButton>(s.get(), "btnincluir"), Qt::LeftButton);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        recorder->clear();
        child<QLineEdit>(s.get(), QStringLiteral("txtquacarg"))->setText(QString::fromLatin1(c.typed));
        leave(child<QLineEdit>(s.get(), QStringLiteral("txtquacarg")));
        EXPECT_EQ(child<QLineEdit>(s.get(), QStringLiteral("txtquacarg"))->text(), QString::fromLatin1(c.shown));
        // Accepted loads show no message at all, and each refused one shows exactly one.
        EXPECT_EQ(recorder->texts().size(), c.refused ? 1 : 0);
    }
    // The range holds at saving: nothing is stored.
    for (const char *load : {"0", "11"}) {
        SCOPED_TRACE(load);
        fillWorkedHouse(*s, QString::fromLatin1(load));
        recorder->clear();
        QTest::mouseClick(w<QPushButton>(s.get(), "btnok"), Qt::LeftButton);
        EXPECT_EQ(recorder->texts().size(), 1);
    }
    // No house row exists after either refusal.
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740052")), 0);
}

// Saves one house, checks the stored row and the fields carried over to the next letter, then
// checks that deleting is allowed only for the last house.
TEST_P(OlderSequenceScreen, AHouseIsStoredWithTheBulletinsDistrictAndSituationAndTheNextLetterFollows)
{
    auto s = open();
    recorder->answer(QMessageBox::Yes);
    QTest::mouseClick(w<QPushButton>(s.get(), "btnincluir"), Qt::LeftButton);
    fillWorkedHouse(*s);
    // Yes answers the question asked after the save, so the screen stays open on the next code.
    recorder->answer(QMessageBox::Yes);
    QTest::mouseClick(w<QPushButton>(s.get(), "btnok"), Qt::LeftButton);
    EXPECT_EQ(recorder->texts().last(), QStringLiteral("Sequência cadastrada com sucesso, deseja continuar?"));
    const QList<QVariantList> row = rowsOf(db(), QStringLiteral(
        "select seqbole, nridedis, SituacaoBoletim, numquat, quacarg, uniborr, numdigi, nomprop from zk740052"));
    ASSERT_EQ(row.size(), 1);
    EXPECT_EQ(row[0][0].toString(), QStringLiteral("3A57"));
    EXPECT_EQ(row[0][1].toInt(), kDistrict);
    // The situation stored is the one handed over ("0"), not anything typed.
    EXPECT_EQ(row[0][2].toInt(), 0);
    EXPECT_EQ(row[0][3].toString(), QStringLiteral("00012"));
    EXPECT_DOUBLE_EQ(row[0][4].toDouble(), 2.5);
    EXPECT_EQ(row[0][5].toInt(), 2);
    // The typist column holds the logged-in user, kUser.
    EXPECT_EQ(row[0][6].toInt(), kUser);
    // The next house: owner, load and sprayed part emptied, the rest kept.
    EXPECT_EQ(child<QLineEdit>(s.get(), QStringLiteral("txtseqbole"))->text(), QStringLiteral("3B57"));
    EXPECT_TRUE(child<QLineEdit>(s.get(), QStringLiteral("txtnomprop"))->text().isEmpty());
    EXPECT_TRUE(child<QLineEdit>(s.get(), QStringLiteral("txtquacarg"))->text().isEmpty());
    // Index -1 means that no sprayed unit is chosen.
    EXPECT_EQ(child<QComboBox>(s.get(), QStringLiteral("txtuniborr"))->currentIndex(), -1);
    EXPECT_EQ(child<QLineEdit>(s.get(), QStringLiteral("txtnumquat"))->text(), QStringLiteral("00012"));
    EXPECT_EQ(child<QLineEdit>(s.get(), QStringLiteral("txtdeslogr"))->text(), QStringLiteral("DAS FLORES"));

    // Only the last house may go.
    fillWorkedHouse(*s);
    recorder->answer(QMessageBox::No);
    QTest::mouseClick(w<QPushButton>(s.get(), "btnok"), Qt::LeftButton);
    EXPECT_FALSE(s->isVisible());
    // A fresh screen on the same bulletin, now holding 3A57 and 3B57.
    auto again = open();
    recorder->clear();
    answerInputBox(QStringLiteral("3A57"));
    QTest::mouseClick(w<QPushButton>(again.get(), "btnexcluir"), Qt::LeftButton);
    QTest::mouseClick(w<QPushButton>(again.get(), "btnok"), Qt::LeftButton);
    // Because 3B57 follows it, 3A57 is refused with this one message and nothing else.
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Somente o ultimo registro pode ser excluído.")});
    QTest::mouseClick(w<QPushButton>(again.get(), "btnfinalizar"), Qt::LeftButton);
    recorder->clear();
    // Yes answers the question that comes before deleting the last house.
    recorder->answer(QMessageBox::Yes);
    answerInputBox(QStringLiteral("3B57"));
    QTest::mouseClick(w<QPushButton>(again.get(), "btnexcluir"), Qt::LeftButton);
    QTest::mouseClick(w<QPushButton>(again.get(), "btnok"), Qt::LeftButton);
    EXPECT_EQ(recorder->texts().last(), QStringLiteral("Registro excluído com sucesso."));
    // Only 3A57 remains.
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select seqbole from zk740052")).size(), 1);
}

// A situation-1 bulletin asks for a reason and no load, while a "MO" bulletin also asks for a
// sample code. A block unknown to the district is refused when the field is left.
TEST_P(OlderSequenceScreen, TheChecksFollowTheBulletinsSituationAndCategory)
{
    header(60, QStringLiteral("DE"), 1);
    header(61, QStringLiteral("MO"), 0);
    // A house not worked needs a reason and no load.
    auto notWorked = open(60, QStringLiteral("DE"), QStringLiteral("1"));
    // isEnabledTo(grupo3) judges each field as if its group were enabled, so the check holds even
    // before include enables the group.
    EXPECT_TRUE(child<QComboBox>(notWorked.get(), QStringLiteral("txtmotirec"))->isEnabledTo(w<QWidget>(notWorked.get(), "grupo3")));
    EXPECT_FALSE(child<QLineEdit>(notWorked.get(), QStringLiteral("txtquacarg"))->isEnabledTo(w<QWidget>(notWorked.get(), "grupo3")));
    recorder->answer(QMessageBox::Yes);
    QTest::mouseClick(w<QPushButton>(notWorked.get(), "btnincluir"), Qt::LeftButton);
    child<QLineEdit>(notWorked.get(), QStringLiteral("txtnumquat"))->setText(QStringLiteral("00012"));
    child<QLineEdit>(notWorked.get(), QStringLiteral("txtcodlogr"))->setText(QStringLiteral("7401"));
    child<QLineEdit>(notWorked.get(), QStringLiteral("txtdeslogr"))->setText(QStringLiteral("DAS FLORES"));
    child<QLineEdit>(notWorked.get(), QStringLiteral("txtnumende"))->setText(QStringLiteral("120"));
    // The fields typed above leave the reason as the only refusal.
    recorder->clear();
    QTest::mouseClick(w<QPushButton>(notWorked.get(), "btnok"), Qt::LeftButton);
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Casa não trabalhada, motivo obrigatório")});
    // Index 1 is stored as motirec 1 beside the bulletin's situation 1.
    child<QComboBox>(notWorked.get(), QStringLiteral("txtmotirec"))->setCurrentIndex(1);
    // No to continuing closes the screen once the row is written.
    recorder->answer(QMessageBox::No);
    QTest::mouseClick(w<QPushButton>(notWorked.get(), "btnok"), Qt::LeftButton);
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select motirec, SituacaoBoletim from zk740052 where numbole = 60")),
              (QList<QVariantList>{{1, 1}}));

    // A bulletin of category "MO" names a canine-survey sample; the worked checks follow.
    auto monitor = open(61, QStringLiteral("MO"));
    EXPECT_TRUE(child<QLineEdit>(monitor.get(), QStringLiteral("txtcodamp"))->isEnabledTo(w<QWidget>(monitor.get(), "grupo3")));
    recorder->clear();
    recorder->answer(QMessageBox::Yes);
    QTest::mouseClick(w<QPushButton>(monitor.get(), "btnincluir"), Qt::LeftButton);
    fillWorkedHouse(*monitor);
    recorder->clear();
    // A worked house with every field but the sample code is refused for the sample code alone.
    QTest::mouseClick(w<QPushButton>(monitor.get(), "btnok"), Qt::LeftButton);
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Informe o código da amostra para a categoria selecionada")});
    // With the code given and the owner emptied, the owner check is what refuses.
    child<QLineEdit>(monitor.get(), QStringLiteral("txtnomprop"))->clear();
    child<QLineEdit>(monitor.get(), QStringLiteral("txtcodamp"))->setText(QStringLiteral("A1"));
    recorder->clear();
    QTest::mouseClick(w<QPushButton>(monitor.get(), "btnok"), Qt::LeftButton);
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Proprietário obrigatório")});
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740052 where numbole = 61")), 0);

    // A block the district does not have is refused as it is left.
    recorder->clear();
    // Only "00012" is a block of district 3000, so "99" is refused and emptied on leaving.
    child<QLineEdit>(monitor.get(), QStringLiteral("txtnumquat"))->setText(QStringLiteral("99"));
    leave(child<QLineEdit>(monitor.get(), QStringLiteral("txtnumquat")));
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Quarteirão não Cadastrado")});
    EXPECT_TRUE(child<QLineEdit>(monitor.get(), QStringLiteral("txtnumquat"))->text().isEmpty());
}

// Each check of OK refuses with its field: once the message is answered the keyboard is in that
// field, its text selected; the block typed there at once is the one stored.
TEST_P(OlderSequenceScreen, OkRefusesWithTheFieldItsCheckIsAbout)
{
    // Kept in a variable because the retype part at the end expects the same message.
    const QString quarteirao = QStringLiteral("Quarteirão obrigatório");
    const struct
    {
        const char *field;
        QString message;
        // Each case fills a good house and then spoils one field. The last case gives a load of
        // 11, whose message text is not pinned, only its field.
        std::function<void(TfrmBorrifSequencia &)> spoil;
    } cases[] = {
        {"txtnumquat", quarteirao, [](TfrmBorrifSequencia &s) { child<QLineEdit>(&s, QStringLiteral("txtnumquat"))->clear(); }},
        {"txtnomprop", QStringLiteral("Proprietário obrigatório"),
         [](TfrmBorrifSequencia &s) { child<QLineEdit>(&s, QStringLiteral("txtnomprop"))->clear(); }},
        {"txtdeslogr", QStringLiteral("Logradouro obrigatório"),
         [](TfrmBorrifSequencia &s) { child<QLineEdit>(&s, QStringLiteral("txtdeslogr"))->clear(); }},
        {"txtnumende", QStringLiteral("Número do endereço obrigatório"),
         [](TfrmBorrifSequencia &s) { child<QLineEdit>(&s, QStringLiteral("txtnumende"))->clear(); }},
        {"txtquacarg", QStringLiteral("Quantidade de cargas obrigatória"),
         [](TfrmBorrifSequencia &s) { child<QLineEdit>(&s, QStringLiteral("txtquacarg"))->clear(); }},
        {"txtproutil", QStringLiteral("Produto utilizado obrigatório"),
         [](TfrmBorrifSequencia &s) { child<QComboBox>(&s, QStringLiteral("txtproutil"))->setCurrentIndex(-1); }},
        {"txtuniborr", QStringLiteral("Unidade borrifada obrigatório"),
         [](TfrmBorrifSequencia &s) { child<QComboBox>(&s, QStringLiteral("txtuniborr"))->setCurrentIndex(-1); }},
        {"txtquacarg", {}, [](TfrmBorrifSequencia &s) { child<QLineEdit>(&s, QStringLiteral("txtquacarg"))->setText(QStringLiteral("11")); }},
    };
    auto s = open();
    recorder->answer(QMessageBox::Yes);
    vetra::test::click(w<QPushButton>(s.get(), "btnincluir"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        // Refilled every round, because the previous case's spoil and refusal leave the form
        // changed.
        fillWorkedHouse(*s);
        c.spoil(*s);
        recorder->clear();
        vetra::test::click(w<QPushButton>(s.get(), "btnok"));
        // Every spoiled field must produce exactly one message.
        ASSERT_EQ(recorder->texts().size(), 1);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(recorder->texts().first(), c.message);
        }
        EXPECT_TRUE(vetra::test::readyForRetype(w<QWidget>(s.get(), c.field)));
    }
    // None of the refused saves stored a row.
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740052")), 0);

    fillWorkedHouse(*s);
    child<QLineEdit>(s.get(), QStringLiteral("txtnumquat"))->clear();
    recorder->clear();
    vetra::test::click(w<QPushButton>(s.get(), "btnok"));
    ASSERT_EQ(recorder->texts(), QStringList{quarteirao});
    // Typed into the block field, which holds the focus after the refusal. "12" is stored as
    // "00012" in the row checked below.
    vetra::test::type(QStringLiteral("12"));
    recorder->clear();
    // No to continuing ends the screen after this save.
    recorder->answer(QMessageBox::No);
    vetra::test::click(w<QPushButton>(s.get(), "btnok"));
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Sequência cadastrada com sucesso, deseja continuar?")});
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select seqbole, numquat, nomprop, numende from zk740052")),
              (QList<QVariantList>{{QStringLiteral("3A57"), QStringLiteral("00012"), QStringLiteral("MARIA"), 120}}));
}

// A value refused as a field is left, or by Enter, is selected in that field for a retype.
TEST_P(OlderSequenceScreen, AValueRefusedInItsFieldIsSelectedThereForARetype)
{
    // For each case, the key that ends the typing (Tab to leave, Return for the street code) is
    // the one that triggers that field's check.
    const struct
    {
        const char *field;
        const char *typed;
        int key;
        QString message;
    } cases[] = {
        {"txtquacarg", "2,3", Qt::Key_Tab,
         QStringLiteral("Valor Invalido!\rVerifique se a quantidade de larvicida: que você esta informando tem um valor "
                        "diferente de 0 ou 5 depois da virgula. ")},
        {"txtnumquat", "99", Qt::Key_Tab, QStringLiteral("Quarteirão não Cadastrado")},
        {"txtcodlogr", "999", Qt::Key_Return, QStringLiteral("Numero de logradouro não encontrado!")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        // A new screen per case, so that one refusal's focus and messages do not carry into the
        // next.
        auto s = open();
        recorder->answer(QMessageBox::Yes);
        vetra::test::click(w<QPushButton>(s.get(), "btnincluir"));
        auto *field = child<QLineEdit>(s.get(), QString::fromLatin1(c.field));
        vetra::test::click(field);
        // Selecting everything first makes the typed text replace whatever the field held.
        field->selectAll();
        vetra::test::type(QString::fromLatin1(c.typed));
        recorder->clear();
        vetra::test::press(c.key);
        EXPECT_EQ(recorder->texts(), QStringList{c.message});
        EXPECT_TRUE(vetra::test::readyForRetype(field));
    }
}

// Runs every test of this fixture once per engine returned by allEngines, with each run named by
// engineName.
INSTANTIATE_TEST_SUITE_P(Engines, OlderSequenceScreen, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
