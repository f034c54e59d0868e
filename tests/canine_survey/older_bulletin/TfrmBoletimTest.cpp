// Screen 029, the older daily bulletin: its checks, insert and alteration with the optional
// columns, the situation change and the delivery-date detach applied with the alteration (or not
// at all when it is cancelled), the deletion through the canine cascade and the reminder of
// bulletins without samples.

#include "support/CanineFixture.h"
#include "support/Keyboard.h"
#include "support/MessageRecorder.h"
#include "support/FocusedForRetype.h"

#include "canine_survey/older_bulletin/OlderBulletinScreens.h"
#include "canine_survey/older_bulletin/TfrmBoletim.h"
#include "framework/InnerWindow.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "platform/db/DbError.h"
#include "platform/ui/DateEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

using vetra::canine_survey::BulletinKey;
using vetra::test::child;
using vetra::test::execSql;
using vetra::test::rowsOf;
using vetra::test::scalar;
using vetra::test::typeText;
using Kind = vetra::ui::MessageService::Kind;
using Button = QMessageBox::StandardButton;

using vetra::test::bulletin_screens::district;
using vetra::test::bulletin_screens::may;

namespace {

// Parameterised database fixture for the bulletin screen: SetUp fills the session and reference
// rows that every test below relies on, and the helpers drive the screen the way a user does,
// moving focus into a field, typing, then leaving it with Tab so the field's exit checks run
// before anything is clicked.
class OlderBulletin : public vetra::test::CanineDbTest
{
protected:
    // The session describes inquiry 3 of district 2000, running 1 to 31 May 2024, with leader 61.
    // The rows below add staff 11, 12, 13 and 61, area 7, weeks 19 and 20, area code 4 and a
    // balance of 3 small collars for leader 61.
    void SetUp() override
    {
        // The base setup runs first so db() is ready for the inserts that follow.
        CanineDbTest::SetUp();
        auto &s = vetra::framework::session();
        // Leader 61 is set both as text and as a number; the staff row inserted for code 61 below
        // matches both.
        s.vCdauxsan = QStringLiteral("61");
        s.vCdauxsan2 = 61;
        s.vNumInca = s.vNumInca2 = s.vNumInca3 = QStringLiteral("3");
        s.vDescInca2 = QStringLiteral("INQUÉRITO 2024");
        s.vNridedis = QStringLiteral("2000");
        s.vNridedis2 = QStringLiteral("2000");
        // District indicator 2 together with district 2000; the central-level test sets both to
        // zero to get the other category list and to skip the district checks.
        s.vIndDistrito = 2;
        s.vRegional = QStringLiteral("2000 - D. S. SUL");
        // The inquiry window the collection date is checked against: 30 April and 1 June are
        // refused, while 1 May and 31 May are accepted once weeks exist for those days.
        s.vDtInicioInca = QStringLiteral("01/05/2024");
        s.vDtFimInca = QStringLiteral("31/05/2024");
        // Agents 11, 12 and 13 plus leader 61, all in the test district, each with the same text
        // for both name columns; agent 12 shows as BETO and agent 3 as CAIO.
        for (const auto &[code, name] : {std::pair{11, "ANA"}, std::pair{12, "BETO"}, std::pair{13, "CAIO"},
                                         std::pair{61, "CHEFE"}})
            vetra::test::insertStaff(db(), {code, district, QString::fromLatin1(name), QString::fromLatin1(name)});
        // Area 7 of district 2000; typing 7 in txtArea fills txtdescarea with VILA NOVA.
        execSql(db(), QStringLiteral("insert into zk740030 (nridedis, nrideaab, dsideaab) values (2000, 7, 'VILA NOVA')"));
        // Week 19 covers 5 to 11 May and week 20 covers 12 to 18 May. A collection on 6 May
        // therefore gives '19/2024', one on 13 May gives '20/2024', and 25 May falls in no week at
        // all.
        execSql(db(), QStringLiteral("insert into zk740007 (nrideano, nridesep, dtinisep, dtfimsep, dsidesep) values "
                                     "(2024, 19, :a, :b, '19/2024'), (2024, 20, :c, :d, '20/2024')"),
                {{QStringLiteral("a"), may(5)}, {QStringLiteral("b"), may(11)}, {QStringLiteral("c"), may(12)},
                 {QStringLiteral("d"), may(18)}});
        // Code 4 exists only in this register, the one labelled Amostral for category AM, so the
        // same code is refused under the Censitário category.
        execSql(db(), QStringLiteral("insert into Amostral (numinca, numDistrito, codAmostral, nome) values "
                                     "(3, 2000, 4, 'AREA QUATRO')"));
        // Leader 61 starts with 3 small collars ready. Dropping sample 2A, which carries a small
        // collar, brings the count back to 4.
        execSql(db(), QStringLiteral("insert into coleira_saldo (id_coleira_saldo, nridedis, cdauxsan, "
                                     "qt_coleira_pequena_pronta, qt_coleira_media_pronta, qt_coleira_grande_pronta) "
                                     "values (1, 2000, 61, 3, 0, 0)"));
    }

    // A complete stored bulletin of the current inquiry (worked, area 7, agents 11 and 12,
    // leader 61, category CP, material 1).
    void storeBulletin(int number, const QVariant &numproto = {}, const QVariant &codlab = {})
    {
        // Writes the row directly rather than through the screen: collected 6 May, delivered 8
        // May, week '19/2024', situation 0 (worked). A default QVariant for numproto or codlab
        // binds as NULL, so a bulletin stored without them has no protocol and no laboratory code.
        execSql(db(),
                QStringLiteral("insert into zk740041 (numinca, numdistrito, numboletim, nrideaab, dtcoleta, dtentrega, "
                               "cdauxsan1, cdauxsan2, cdauxsan3, nridesep, catboletim, numsuperv, tipomat, sitboletim, "
                               "numproto, codlab) values (3, 2000, :b, 7, :c, :e, 11, 12, 13, '19/2024', 'CP', 61, 1, "
                               "0, :p, :l)"),
                {{QStringLiteral("b"), number},
                 {QStringLiteral("c"), QDateTime(may(6), QTime(0, 0))},
                 {QStringLiteral("e"), QDateTime(may(8), QTime(0, 0))},
                 {QStringLiteral("p"), numproto},
                 {QStringLiteral("l"), codlab}});
    }
    // Samples 2A and 2B of the bulletin (2A with a small collar and an exam, 2B with a quality mark).
    void storeSamples(int number)
    {
        // Every helper row uses inquiry 3, district 2000 and the given bulletin number.
        const BulletinKey k{3, district, number};
        // Sample codes are built from the number, so bulletin 25 gets samples 2A25 and 2B25.
        addSample(k, QStringLiteral("2A%1").arg(number), QStringLiteral("P"));
        addSample(k, QStringLiteral("2B%1").arg(number), QStringLiteral("NENHUM"));
        // Marks every sample of the bulletin 'P'; the delivery-date test later expects them set
        // back to 'A'.
        execSql(db(), QStringLiteral("update zk740042 set Situacao = 'P' where numboletim = :b"), {{QStringLiteral("b"), number}});
        // The exam id reuses the bulletin number, so each bulletin stored this way gets exactly
        // one exam, on sample 2A.
        execSql(db(), QStringLiteral("insert into exame (Id_exame, Codamostra, Numboletim, Numdistrito, Numinca) values "
                                     "(:e, :c, :b, 2000, 3)"),
                {{QStringLiteral("e"), number}, {QStringLiteral("c"), QStringLiteral("2A%1").arg(number)},
                 {QStringLiteral("b"), number}});
        // A quality row for sample 2B, so a cascade must remove it as well as the exam.
        execSql(db(), QStringLiteral("insert into Exame_Tipo_qualidade_amostra (Numinca, Numdistrito, Numboletim, "
                                     "Codamostra, Id_tipo_qualidade_amostra) values (3, 2000, :b, :c, 5)"),
                {{QStringLiteral("b"), number}, {QStringLiteral("c"), QStringLiteral("2B%1").arg(number)}});
    }
    int samplesOf(int number)
    {
        // Counts by bulletin number alone, which is enough because every test stores its bulletins
        // under inquiry 3 and district 2000.
        return scalar(db(), QStringLiteral("select count(*) from zk740042 where numboletim = :b"), {{QStringLiteral("b"), number}})
            .toInt();
    }
    QString smallCollars()
    {
        // Read back as text, so tests compare it with "3" or "4".
        return scalar(db(), QStringLiteral("select qt_coleira_pequena_pronta from coleira_saldo where cdauxsan = 61"))
            .toString();
    }
    QVariant column(int number, const QString &name)
    {
        // The name is spliced into the select, so it must be a column of zk740041. When no row
        // matches, the result is a null QVariant; the deletion test relies on this when numboletim
        // reads null.
        return scalar(db(), QStringLiteral("select ") + name
                                + QStringLiteral(" from zk740041 where numinca = 3 and numdistrito = 2000 and numboletim = :b"),
                      {{QStringLiteral("b"), number}});
    }

    void show(TfrmBoletim &screen)
    {
        // Waiting until the window is active ensures that focus changes and key clicks reach it.
        // An ASSERT inside a void helper only returns from the helper, not from the test.
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
    template <typename T = QWidget>
    T *w(QWidget *s, const char *name)
    {
        return child<T>(s, QString::fromLatin1(name));
    }
    // A real mouse click, so the button runs its normal click handling.
    void click(QWidget *s, const char *name) { QTest::mouseClick(w<QPushButton>(s, name), Qt::LeftButton); }
    // Types into the field and leaves it with Tab, as the user does.
    void enter(QWidget *s, const char *name, const QString &text)
    {
        auto *edit = w<QLineEdit>(s, name);
        // Focus first, then clear, type and Tab. The Tab is what triggers the exit check, which is
        // where duplicates, date limits and look-ups are handled.
        edit->setFocus(Qt::TabFocusReason);
        edit->clear();
        typeText(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    void choose(QWidget *s, const char *name, int index)
    {
        // The index is set directly and then the combo is left with Tab, so both its change
        // handling and its exit handling run.
        auto *combo = w<QComboBox>(s, name);
        combo->setFocus(Qt::TabFocusReason);
        combo->setCurrentIndex(index);
        QTest::keyClick(combo, Qt::Key_Tab);
    }
    // Opens the mode and reads the stored bulletin.
    void read(TfrmBoletim &s, const char *mode, int number)
    {
        // The mode button enables the number field; leaving the number reads the stored bulletin
        // into the screen.
        click(&s, mode);
        enter(&s, "txtBoletim", QString::number(number));
    }
    // A new bulletin typed whole: area 7, worked, collected on 6 May, delivered on 8 May, agents
    // 11 and 12, category AM with area code 4, leader 61, material 1.
    void typeNew(TfrmBoletim &s, int number)
    {
        // Situation index 0 is stored as sitboletim 0, category index 0 as 'AM', and material
        // index 1 as tipomat 1, as the insert test's row shows.
        click(&s, "btnIncluir");
        enter(&s, "txtBoletim", QString::number(number));
        enter(&s, "txtArea", QStringLiteral("7"));
        choose(&s, "txtsitboletimc", 0);
        enter(&s, "txtDtColeta", QStringLiteral("06052024"));
        enter(&s, "txtdtentrega", QStringLiteral("08052024"));
        enter(&s, "txtAgSanit1", QStringLiteral("11"));
        enter(&s, "txtAgSanit2", QStringLiteral("12"));
        choose(&s, "txtcategoriac", 0);
        enter(&s, "edtCodCategoria", QStringLiteral("4"));
        enter(&s, "txtSup", QStringLiteral("61"));
        choose(&s, "txtmatcoletac", 1);
    }
};

// Insert path: the look-ups filled on leaving fields, the stored row with its optional columns,
// and the duplicate check on the next number.
TEST_P(OlderBulletin, InsertWritesTheTypedBulletinWithItsOptionalColumns)
{
    TfrmBoletim screen;
    show(screen);
    // The title is fixed, while the status panel is built from the session's inquiry number and
    // description.
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("029 - Inquérito Canino - Boletim Diário"));
    EXPECT_EQ(screen.statusPanel(0), QStringLiteral("Inquérito Canino Nº3:INQUÉRITO 2024"));
    // The number field stays disabled until a mode is chosen.
    EXPECT_FALSE(w(&screen, "txtBoletim")->isEnabled());
    typeNew(screen, 40);
    // OK's caption follows the chosen mode.
    EXPECT_EQ(w<QPushButton>(&screen, "btnOk")->text(), QStringLiteral("&Incluir"));
    // Each look-up happens on leaving its field: area 7 gives VILA NOVA, agent 12 gives BETO, 6
    // May gives week 19/2024, and category AM gives the Amostral label.
    EXPECT_EQ(w<QLineEdit>(&screen, "txtdescarea")->text(), QStringLiteral("VILA NOVA"));
    EXPECT_EQ(w<QLineEdit>(&screen, "txtdescagsanit2")->text(), QStringLiteral("BETO"));
    EXPECT_EQ(w<QLineEdit>(&screen, "txtSemEpi")->text(), QStringLiteral("19/2024"));
    EXPECT_EQ(w<QLabel>(&screen, "lblCodCategoria")->text(), QStringLiteral("Amostral"));
    click(&screen, "btnOk");
    // A valid insert shows no message at all; on failure, the joined texts print whatever was
    // shown.
    EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join(QLatin1Char('|')).toStdString();

    const QList<QVariantList> rows = rowsOf(
        db(), QStringLiteral("select nrideaab, cdauxsan1, cdauxsan2, cdauxsan3, nridesep, catboletim, numsuperv, tipomat, "
                             "RaioCensitario, sitboletim, cdauxsandig, numproto from zk740041 where numinca = 3 and "
                             "numdistrito = 2000 and numboletim = 40"));
    ASSERT_EQ(rows.size(), 1);
    // Agent 3 was left empty, so it is stored as NULL. The sub-code 4 lands in RaioCensitario,
    // cdauxsandig takes the session leader 61, and numproto stays NULL.
    EXPECT_EQ(rows[0], (QVariantList{7, 11, 12, QVariant(), QStringLiteral("19/2024"), QStringLiteral("AM"), 61, 1, 4, 0,
                                     61, QVariant()}));
    EXPECT_EQ(column(40, QStringLiteral("dtcoleta")).toDate(), may(6));
    EXPECT_EQ(column(40, QStringLiteral("dtentrega")).toDate(), may(8));
    // The typing timestamp is filled even though no field for it was typed.
    EXPECT_FALSE(column(40, QStringLiteral("dtdigboletim")).isNull());
    // The number is emptied for the next bulletin; the rest stays.
    EXPECT_TRUE(w<QLineEdit>(&screen, "txtBoletim")->text().isEmpty());
    // After the insert, area 7 remains in its field for the next bulletin.
    EXPECT_EQ(w<QLineEdit>(&screen, "txtArea")->text(), QStringLiteral("7"));

    // The same number again is refused on leaving it.
    enter(&screen, "txtBoletim", QStringLiteral("40"));
    // Leaving the number field with 40 again is refused at once, and the field is emptied so no
    // duplicate reaches OK.
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Boletim já Cadastrado na Base de Dados")});
    EXPECT_TRUE(w<QLineEdit>(&screen, "txtBoletim")->text().isEmpty());
}

TEST_P(OlderBulletin, ChecksOfTheHeader)
{
    // Each case spoils one field of an otherwise valid bulletin after it is typed, then expects OK
    // to show the given message and move focus to the named field.
    struct Case
    {
        const char *message;
        const char *focus;
        std::function<void(QWidget *)> spoil;
    };
    // These lambdas set values directly, without leaving the field, so only OK's own checks see
    // the bad value.
    const auto setText = [](const char *name, const char *text) {
        return [=](QWidget *s) { s->findChild<QLineEdit *>(QString::fromLatin1(name))->setText(QString::fromLatin1(text)); };
    };
    const auto setDate = [](const char *name, QDate d) {
        return [=](QWidget *s) { s->findChild<vetra::ui::DateEdit *>(QString::fromLatin1(name))->setDate(d); };
    };
    const auto noChoice = [](const char *name) {
        return [=](QWidget *s) { s->findChild<QComboBox *>(QString::fromLatin1(name))->setCurrentIndex(-1); };
    };
    // An emptied code and an emptied name give different messages, so each pair is checked on its
    // own.
    const Case cases[] = {
        {"Número do Boletim Inválido", "txtBoletim", setText("txtBoletim", "")},
        {"Número da Área de Abrangência Inválida", "txtArea", setText("txtArea", "")},
        {"Área de Abrangência Inválida", "txtArea", setText("txtdescarea", "")},
        {"Data da Coleta Inválida", "txtDtColeta", setDate("txtDtColeta", {})},
        {"Data Fora de Conformidade para o Inquérito Selecionado", "txtDtColeta", setDate("txtDtColeta", QDate(2024, 4, 30))},
        {"Data Fora de Conformidade para o Inquérito Selecionado", "txtDtColeta", setDate("txtDtColeta", QDate(2024, 6, 1))},
        {"Código do Agente Sanitário 1 Inválido", "txtAgSanit1", setText("txtAgSanit1", "")},
        {"Agente Sanitário 1 Inválido", "txtAgSanit1", setText("txtdescagsanit1", "")},
        {"Código do Agente Sanitário 2 Inválido", "txtAgSanit2", setText("txtAgSanit2", "")},
        {"Agente Sanitário 2 Inválido", "txtAgSanit2", setText("txtdescagsanit2", "")},
        // A collection date in no week, put in without leaving it: Gravar looks the week up again.
        {"Semana Epidemiológica Inválida", "txtDtColeta", setDate("txtDtColeta", may(25))},
        {"Categoria Inválida", "txtcategoriac",
         [](QWidget *s) {
             s->findChild<QComboBox *>(QStringLiteral("txtcategoriac"))->setCurrentIndex(-1);
         }},
        {"Código do Supervisor Inválido", "txtSup", setText("txtSup", "")},
        {"Supervisor Inválido", "txtSup", setText("txtsupdesc", "")},
        {"Material da Coleta Inválido", "txtmatcoletac", noChoice("txtmatcoletac")},
        {"Situação do Boletim Inválida", "txtsitboletimc", noChoice("txtsitboletimc")},
    };
    // Every case gets a fresh screen and a new number from 51 upward, so the duplicate check never
    // fires on its own.
    int number = 50;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        TfrmBoletim screen;
        show(screen);
        typeNew(screen, ++number);
        c.spoil(&screen);
        // The recorder is cleared so that only OK's messages are compared, not any from the
        // typing.
        recorder->clear();
        click(&screen, "btnOk");
        // Only Info messages are compared.
        EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QString::fromUtf8(c.message)});
        if (c.focus) {
            EXPECT_EQ(screen.focusWidget(), w(&screen, c.focus));
        }
        // No refusal writes a row, so the table stays empty throughout the loop.
        EXPECT_EQ(count(QStringLiteral("select count(*) from zk740041")), 0);
    }

    // The inquiry's first and last days are inside it (and in weeks of their own).
    execSql(db(), QStringLiteral("insert into zk740007 (nrideano, nridesep, dtinisep, dtfimsep, dsidesep) values "
                                 "(2024, 18, :a, :b, '18/2024'), (2024, 22, :c, :d, '22/2024')"),
            {{QStringLiteral("a"), may(1)}, {QStringLiteral("b"), may(4)}, {QStringLiteral("c"), may(26)},
             {QStringLiteral("d"), may(31)}});
    // The date is set without leaving the field, so OK itself must both check the window and find
    // the week.
    for (const QDate &day : {may(1), may(31)}) {
        TfrmBoletim screen;
        show(screen);
        typeNew(screen, ++number);
        w<vetra::ui::DateEdit>(&screen, "txtDtColeta")->setDate(day);
        recorder->clear();
        click(&screen, "btnOk");
        EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join(QLatin1Char('|')).toStdString();
    }
    // Exactly two rows, one for each accepted boundary day, since the refused cases wrote nothing.
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740041")), 2);
}

// The week stored is the one of the collection date stored, not the one found on leaving the
// date before it was changed without being left, nor an emptied week field.
TEST_P(OlderBulletin, OkStoresTheWeekOfTheCollectionDateItStores)
{
    // The week must follow the collection date that is actually stored, even when the week field
    // is stale or empty.
    TfrmBoletim screen;
    show(screen);
    typeNew(screen, 41);
    ASSERT_EQ(w<QLineEdit>(&screen, "txtSemEpi")->text(), QStringLiteral("19/2024"));
    // 13 May is set without leaving, so the field still shows 19/2024, yet OK stores 20/2024.
    w<vetra::ui::DateEdit>(&screen, "txtDtColeta")->setDate(may(13));
    click(&screen, "btnOk");
    EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(column(41, QStringLiteral("nridesep")).toString(), QStringLiteral("20/2024"));

    typeNew(screen, 42);
    // With the week field emptied, OK works it out again from 6 May and stores 19/2024.
    w<QLineEdit>(&screen, "txtSemEpi")->clear();
    recorder->clear();
    click(&screen, "btnOk");
    EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(column(42, QStringLiteral("nridesep")).toString(), QStringLiteral("19/2024"));
}

// Checks done on leaving the date, situation and sub-code fields.
TEST_P(OlderBulletin, DatesAndSubCodeOnLeavingTheirFields)
{
    struct Case
    {
        const char *collection;
        const char *delivery;
        const char *message; // nullptr: accepted
    };
    // 21 May is 15 days after 6 May and is accepted; 22 May is 16 days after and is refused. A
    // delivery before the collection is refused, and '0605' is not a full date, so no check runs.
    const Case cases[] = {
        {"06052024", "21052024", nullptr},
        {"06052024", "22052024", "O Prazo de Entrega está Ultrapassando 15 Dias"},
        {"06052024", "05052024", "Data da Coleta não Pode ser Maior que a Data da Entrega"},
        {"06052024", "0605", nullptr}, // not a date: no check
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.collection) + " " + c.delivery);
        TfrmBoletim screen;
        show(screen);
        click(&screen, "btnIncluir");
        // Number 70 is not stored, so leaving the field starts a new bulletin in insert mode.
        enter(&screen, "txtBoletim", QStringLiteral("70"));
        enter(&screen, "txtDtColeta", QString::fromLatin1(c.collection));
        recorder->clear();
        enter(&screen, "txtdtentrega", QString::fromLatin1(c.delivery));
        auto *collection = w<vetra::ui::DateEdit>(&screen, "txtDtColeta");
        // On refusal, both dates are blanked and focus goes back to the collection date, ready for
        // the user to retype.
        if (c.message) {
            EXPECT_EQ(recorder->texts(), QStringList{QString::fromUtf8(c.message)});
            EXPECT_TRUE(collection->isBlank());
            EXPECT_TRUE(w<vetra::ui::DateEdit>(&screen, "txtdtentrega")->isBlank());
            EXPECT_EQ(screen.focusWidget(), collection);
            EXPECT_TRUE(vetra::test::readyForRetype(collection));
        } else {
            EXPECT_TRUE(recorder->texts().isEmpty());
            // An accepted delivery leaves the collection date as it was typed.
            EXPECT_EQ(collection->date(), may(6));
        }
    }

    TfrmBoletim screen;
    show(screen);
    click(&screen, "btnIncluir");
    enter(&screen, "txtBoletim", QStringLiteral("71"));
    // No week for the day.
    recorder->clear();
    // 25 May falls in no week, so a message appears as soon as the field is left.
    enter(&screen, "txtDtColeta", QStringLiteral("25052024"));
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Semana epidemiológica não cadastrado na base de dados do sistema Vetra!")});
    // Not worked: no delivery.
    enter(&screen, "txtdtentrega", QStringLiteral("26052024"));
    // Situation index 1 (not worked) blanks the delivery date and disables its field.
    choose(&screen, "txtsitboletimc", 1);
    EXPECT_TRUE(w<vetra::ui::DateEdit>(&screen, "txtdtentrega")->isBlank());
    EXPECT_FALSE(w(&screen, "txtdtentrega")->isEnabled());
    // The sub-code follows the category and is checked against its register.
    choose(&screen, "txtcategoriac", 3);
    EXPECT_TRUE(w(&screen, "edtCodCategoria")->isHidden());
    // Index 1 is labelled Censitário, and its register has no code 4, so the typed code is refused
    // and emptied.
    choose(&screen, "txtcategoriac", 1);
    EXPECT_EQ(w<QLabel>(&screen, "lblCodCategoria")->text(), QStringLiteral("Censitário"));
    recorder->clear();
    enter(&screen, "edtCodCategoria", QStringLiteral("4"));
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Código não cadastrado!")});
    EXPECT_TRUE(w<QLineEdit>(&screen, "edtCodCategoria")->text().isEmpty());
}

// After OK refuses an empty sub-code, focus stays in that field, so the next keys typed land there
// and a second OK saves.
TEST_P(OlderBulletin, ASubCodeTypedAtOnceAfterOksRefusalIsSaved)
{
    TfrmBoletim screen;
    show(screen);
    typeNew(screen, 44);
    // Emptied directly, so the field's exit check is bypassed and OK itself has to ask for the
    // number.
    w<QLineEdit>(&screen, "edtCodCategoria")->clear();
    recorder->clear();
    vetra::test::click(w(&screen, "btnOk"));
    ASSERT_EQ(recorder->texts(Kind::Info),
              QStringList{QStringLiteral("Digite o número do ") + w<QComboBox>(&screen, "txtcategoriac")->currentText()
                          + QStringLiteral("!")});
    EXPECT_TRUE(vetra::test::readyForRetype(w(&screen, "edtCodCategoria")));
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740041")), 0);

    recorder->clear();
    // Types into whatever holds focus, which is the sub-code field left ready by the refusal.
    vetra::test::type(QStringLiteral("4"));
    vetra::test::click(w(&screen, "btnOk"));
    EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join(QLatin1Char('|')).toStdString();
    const QList<QVariantList> rows =
        rowsOf(db(), QStringLiteral("select nrideaab, cdauxsan1, cdauxsan2, catboletim, numsuperv, tipomat, RaioCensitario "
                                    "from zk740041 where numinca = 3 and numdistrito = 2000 and numboletim = 44"));
    ASSERT_EQ(rows.size(), 1);
    // Saved with category AM and sub-code 4 in RaioCensitario.
    EXPECT_EQ(rows[0], (QVariantList{7, 11, 12, QStringLiteral("AM"), 61, 1, 4}));
}

TEST_P(OlderBulletin, RefusalsOfOkAndAmostrasWaitInTheirFields)
{
    // A sub-code without a register row is emptied for the retype.
    {
        TfrmBoletim screen;
        show(screen);
        typeNew(screen, 45);
        // Code 9 has no register row; OK refuses it, empties it and leaves the keyboard there.
        w<QLineEdit>(&screen, "edtCodCategoria")->setText(QStringLiteral("9"));
        recorder->clear();
        vetra::test::click(w(&screen, "btnOk"));
        EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QStringLiteral("Código não cadastrado!")});
        EXPECT_TRUE(w<QLineEdit>(&screen, "edtCodCategoria")->text().isEmpty());
        EXPECT_TRUE(vetra::test::readyForRetype(w(&screen, "edtCodCategoria")));
        EXPECT_EQ(count(QStringLiteral("select count(*) from zk740041")), 0);
    }
    // Amostras without a bulletin number.
    {
        TfrmBoletim screen;
        show(screen);
        // Alteration mode with no number read yet.
        click(&screen, "btnAlterar");
        recorder->clear();
        // The samples button warns as a Warning and sends focus back to the number field.
        vetra::test::click(w(&screen, "btnamostra"));
        EXPECT_EQ(recorder->texts(Kind::Warning),
                  QStringList{QStringLiteral("Selecione um Boletim para Digitar o Código da Amostra")});
        EXPECT_TRUE(vetra::test::readyForRetype(w(&screen, "txtBoletim")));
    }
}

// Alteration: an agent code emptied without leaving is kept as stored, a sub-code with no visible
// field is stored as zero, and the dates and week follow what was typed.
TEST_P(OlderBulletin, AlterationKeepsEmptiedOptionalCodesAndStoresZeroForAHiddenSubCode)
{
    storeBulletin(25);
    // Sub-code 9 is stored first, so reading 0 afterwards proves that OK wrote it for category CP.
    execSql(db(), QStringLiteral("update zk740041 set RaioCensitario = 9 where numboletim = 25"));
    TfrmBoletim screen;
    show(screen);
    read(screen, "btnAlterar", 25);
    EXPECT_EQ(w<QPushButton>(&screen, "btnOk")->text(), QStringLiteral("&Alterar"));
    EXPECT_EQ(w<QLineEdit>(&screen, "txtdescagsanit3")->text(), QStringLiteral("CAIO"));
    EXPECT_EQ(w<QComboBox>(&screen, "txtcategoriac")->currentText(), QStringLiteral("CP - Contra prova"));
    // Code and name are cleared directly; the stored agent 13 survives the alteration.
    w<QLineEdit>(&screen, "txtAgSanit3")->clear();
    w<QLineEdit>(&screen, "txtdescagsanit3")->clear();
    // Moving the dates to 13 and 14 May moves the stored week to 20/2024.
    enter(&screen, "txtDtColeta", QStringLiteral("13052024"));
    enter(&screen, "txtdtentrega", QStringLiteral("14052024"));
    click(&screen, "btnOk");
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Registro alterado com sucesso!")});
    EXPECT_EQ(column(25, QStringLiteral("cdauxsan3")).toInt(), 13);
    EXPECT_EQ(column(25, QStringLiteral("RaioCensitario")).toInt(), 0);
    EXPECT_EQ(column(25, QStringLiteral("nridesep")).toString(), QStringLiteral("20/2024"));
    EXPECT_EQ(column(25, QStringLiteral("dtcoleta")).toDate(), may(13));
}

// Dropping the samples on a situation change is deferred until OK; cancelling, or answering No,
// keeps them.
TEST_P(OlderBulletin, SituationChangeDropsTheSamplesOnlyWithTheAlteration)
{
    storeBulletin(25);
    storeSamples(25);
    TfrmBoletim screen;
    show(screen);

    // No: nothing changes.
    read(screen, "btnAlterar", 25);
    // The recorder gives the next question the answer No.
    recorder->answer(Button::No);
    choose(&screen, "txtsitboletimc", 1);
    // Exactly one question is asked, and both samples remain.
    EXPECT_EQ(recorder->texts(Kind::Question).size(), 1);
    EXPECT_EQ(samplesOf(25), 2);

    // Yes, then cancelled: the samples stay.
    click(&screen, "btnCancelar");
    enter(&screen, "txtBoletim", QStringLiteral("25"));
    recorder->clear();
    recorder->answer(Button::Yes);
    choose(&screen, "txtsitboletimc", 1);
    // Yes brings the question and then a confirmation, yet both samples are still there until OK.
    EXPECT_EQ(recorder->texts(), (QStringList{QStringLiteral("O registro de situação do boletim foi alterado, as sequências "
                                                             "deverão ser excluídas, deseja continuar?"),
                                              QStringLiteral("As sequencias referentes a este boletim foram excluídas com "
                                                             "sucesso, clique em atualizar para efetivar a mudança da situação")}));
    EXPECT_EQ(samplesOf(25), 2) << "nothing goes before the alteration";
    // Cancelling drops the deferred deletion: the samples stay and sitboletim stays 0.
    click(&screen, "btnCancelar");
    EXPECT_EQ(samplesOf(25), 2);
    EXPECT_EQ(column(25, QStringLiteral("sitboletim")).toInt(), 0);

    // Yes and altered: samples, exam, mark go, the collar goes back, each deletion is logged.
    enter(&screen, "txtBoletim", QStringLiteral("25"));
    recorder->clear();
    recorder->answer(Button::Yes);
    choose(&screen, "txtsitboletimc", 1);
    recorder->clear();
    // OK applies it: both samples, the exam and the quality row go, small collars rise from 3 to
    // 4, two log rows are written and sitboletim becomes 1.
    click(&screen, "btnOk");
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Registro alterado com sucesso!")});
    EXPECT_EQ(samplesOf(25), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from exame")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Exame_Tipo_qualidade_amostra")), 0);
    EXPECT_EQ(smallCollars(), QStringLiteral("4"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from tablog where numboletim = 25")), 2);
    EXPECT_EQ(column(25, QStringLiteral("sitboletim")).toInt(), 1);
}

// If the bulletin's update fails, none of the deferred sample work remains afterwards.
TEST_P(OlderBulletin, AFailedAlterationKeepsTheSamples)
{
    storeBulletin(25);
    storeSamples(25);
    TfrmBoletim screen;
    show(screen);
    read(screen, "btnAlterar", 25);
    recorder->answer(Button::Yes);
    choose(&screen, "txtsitboletimc", 1);
    // The bulletin's update fails after the samples went.
    vetra::test::refuseWrites(db(), QStringLiteral("zk740041"), QStringLiteral("UPDATE"));
    recorder->clear();
    click(&screen, "btnOk");
    // Samples at 2, collars at 3, no log rows and situation 0 all match the state before OK.
    EXPECT_EQ(recorder->texts(Kind::Warning), QStringList{QStringLiteral("Erro na Execução do Comando SQL")});
    EXPECT_EQ(samplesOf(25), 2);
    EXPECT_EQ(smallCollars(), QStringLiteral("3"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from tablog")), 0);
    EXPECT_EQ(column(25, QStringLiteral("sitboletim")).toInt(), 0);
}

// An optional delivery date that is no day is neither written as none nor told as a failed
// statement: OK shows the error box naming it, the keyboard goes back to it, and nothing is
// written, on an insert as on an alteration.
TEST_P(OlderBulletin, ADeliveryDateThatIsNoDayStopsOkInItsFieldAndWritesNothing)
{
    struct Case
    {
        const char *mode;
        QString typed;
        QString shown;
    };
    // 31 April, day 00 and 30 February are shown with slashes in the error text and the field.
    const Case cases[] = {
        {"btnIncluir", QStringLiteral("31042024"), QStringLiteral("31/04/2024")},
        {"btnIncluir", QStringLiteral("00052024"), QStringLiteral("00/05/2024")},
        {"btnAlterar", QStringLiteral("30022024"), QStringLiteral("30/02/2024")},
    };
    const QString everyBulletin = QStringLiteral("select * from zk740041 order by numboletim");
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.typed.toStdString());
        // The table is reset each case so the snapshot below holds only bulletin 25.
        execSql(db(), QStringLiteral("delete from zk740041"));
        storeBulletin(25);
        // A snapshot of every bulletin row, compared after OK to prove nothing was written.
        const QList<QVariantList> before = rowsOf(db(), everyBulletin);
        TfrmBoletim screen;
        show(screen);
        // Insert cases type bulletin 40; the alteration case reads stored bulletin 25.
        if (QLatin1String(c.mode) == QLatin1String("btnIncluir"))
            typeNew(screen, 40);
        else
            read(screen, "btnAlterar", 25);
        // An impossible day passes the field's own exit, which checks only dates it can read.
        auto *delivery = w<vetra::ui::DateEdit>(&screen, "txtdtentrega");
        delivery->setFocus(Qt::TabFocusReason);
        vetra::test::type(delivery, c.typed);
        vetra::test::press(Qt::Key_Tab);
        recorder->clear();
        {
            // Boxes shown while OK runs are collected and answered, so the click returns and their
            // texts can be checked.
            vetra::test::AnsweredBoxes boxes;
            vetra::test::click(w<QPushButton>(&screen, "btnOk"));
            // Waiting for the screen to be active again makes the focus check below meaningful.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
            EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("'%1' não é uma data válida").arg(c.shown)});
        }
        // Focus is back on the delivery field, the impossible date stays as typed, and the table
        // is unchanged.
        EXPECT_EQ(QApplication::focusWidget(), delivery);
        EXPECT_EQ(delivery->text(), c.shown);
        EXPECT_EQ(rowsOf(db(), everyBulletin), before);
    }
}

// Changing the delivery date of a bulletin with a protocol offers to detach it; the detach takes
// effect only through OK.
TEST_P(OlderBulletin, NewDeliveryDateDetachesTheProtocolOnlyWithTheAlteration)
{
    // Bulletin 26 with protocol 12, delivered on 8 May, with its two samples.
    storeBulletin(26, 12);
    storeSamples(26);
    TfrmBoletim screen;
    show(screen);
    read(screen, "btnAlterar", 26);

    // The same date asks nothing.
    enter(&screen, "txtdtentrega", QStringLiteral("08052024"));
    EXPECT_TRUE(recorder->texts().isEmpty());
    // No: the stored date comes back.
    recorder->answer(Button::No);
    enter(&screen, "txtdtentrega", QStringLiteral("09052024"));
    EXPECT_EQ(recorder->texts(Kind::Question),
              QStringList{QStringLiteral("A data de entrega KOLVA foi alterada, deseja excluir o protocolo para as amostras "
                                         "deste boletim?")});
    EXPECT_EQ(w<vetra::ui::DateEdit>(&screen, "txtdtentrega")->date(), may(8));

    // Yes, then cancelled: the protocol stays.
    recorder->clear();
    // Yes only informs; the protocol is still 12 after Cancel.
    recorder->answer(Button::Yes);
    enter(&screen, "txtdtentrega", QStringLiteral("09052024"));
    EXPECT_EQ(recorder->texts(Kind::Info),
              QStringList{QStringLiteral("Protocolo excluído, clique em atualizar para efetivar a mudança na data de "
                                         "entrega KOLVA")});
    click(&screen, "btnCancelar");
    EXPECT_EQ(column(26, QStringLiteral("numproto")).toInt(), 12);

    // Yes and altered: no protocol, the samples back to typed, the new date stored.
    enter(&screen, "txtBoletim", QStringLiteral("26"));
    recorder->answer(Button::Yes);
    enter(&screen, "txtdtentrega", QStringLiteral("09052024"));
    recorder->clear();
    // OK clears numproto, stores 9 May, and sets both samples from 'P' back to 'A' without
    // deleting them.
    click(&screen, "btnOk");
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Registro alterado com sucesso!")});
    EXPECT_TRUE(column(26, QStringLiteral("numproto")).isNull());
    EXPECT_EQ(column(26, QStringLiteral("dtentrega")).toDate(), may(9));
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select distinct Situacao from zk740042 where numboletim = 26")),
              (QList<QVariantList>{{QStringLiteral("A")}}));
    EXPECT_EQ(samplesOf(26), 2);
}

// A bulletin with a laboratory code is locked unless the session carries vNomeLiberador.
TEST_P(OlderBulletin, LaboratoryCodeLocksTheBulletinUnlessTheSupervisorOpenedTheSession)
{
    // Bulletin 27 with protocol 14 and a laboratory code.
    storeBulletin(27, 14, QStringLiteral("2MA0001"));
    {
        TfrmBoletim screen;
        show(screen);
        read(screen, "btnAlterar", 27);
        EXPECT_EQ(recorder->texts(Kind::Warning),
                  QStringList{QStringLiteral("Boletim encaminhado ao KOLVA - Não será possível excluir ou alterar o registro")});
        // Reading it warns, and disables both OK and the delivery field; Cancel enables OK again.
        EXPECT_FALSE(w(&screen, "btnOk")->isEnabled());
        EXPECT_FALSE(w(&screen, "txtdtentrega")->isEnabled());
        click(&screen, "btnCancelar");
        EXPECT_TRUE(w(&screen, "btnOk")->isEnabled());
    }
    // With vNomeLiberador set, reading gives no warning, and changing the date asks nothing.
    vetra::framework::session().vNomeLiberador = QStringLiteral("SUPERVISOR");
    recorder->clear();
    TfrmBoletim screen;
    show(screen);
    read(screen, "btnAlterar", 27);
    enter(&screen, "txtdtentrega", QStringLiteral("10052024"));
    EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join(QLatin1Char('|')).toStdString();
    click(&screen, "btnOk");
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Registro alterado com sucesso!")});
    EXPECT_EQ(column(27, QStringLiteral("dtentrega")).toDate(), may(10));
    // The new date is saved while protocol 14 is kept.
    EXPECT_EQ(column(27, QStringLiteral("numproto")).toInt(), 14);
}

// A window opened from the bulletin (its protocol, its samples) that writes the bulletin shown:
// the screen reads it again, keeping what is being typed, and the alteration saves.
TEST_P(OlderBulletin, WhatAWindowOpenedFromItWroteOnTheBulletinShownIsReadAgainAndTheAlterationSaves)
{
    // Bulletin 25 is altered while runInnerWindow rewrites agent 3 underneath it.
    storeBulletin(25);
    TfrmBoletim screen;
    show(screen);
    read(screen, "btnAlterar", 25);
    // These typed dates are not saved yet when the inner write happens.
    enter(&screen, "txtDtColeta", QStringLiteral("13052024"));
    enter(&screen, "txtdtentrega", QStringLiteral("14052024"));
    // The update runs inside runInnerWindow; afterwards the screen shows agent 3 as 11 but keeps
    // the typed 13/05/2024.
    vetra::framework::runInnerWindow(&screen, [&] {
        execSql(db(), QStringLiteral("update zk740041 set cdauxsan3 = 11 where numinca = 3 and numboletim = 25"));
    });
    EXPECT_EQ(w<QLineEdit>(&screen, "txtAgSanit3")->text(), QStringLiteral("11"));
    EXPECT_EQ(w<QLineEdit>(&screen, "txtDtColeta")->text(), QStringLiteral("13/05/2024"));
    // OK saves both the re-read agent and the typed collection date.
    click(&screen, "btnOk");
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Registro alterado com sucesso!")});
    EXPECT_EQ(column(25, QStringLiteral("cdauxsan3")).toInt(), 11);
    EXPECT_EQ(column(25, QStringLiteral("dtcoleta")).toDate(), may(13));
}

// The bulletin shown, deleted by a window opened from it: the screen looks the number up again
// and says it is gone, as a fresh look-up would; OK and Excluir never speak of another user.
TEST_P(OlderBulletin, ABulletinAWindowOpenedFromItDeletedIsShownGone)
{
    // Both alteration and deletion modes react the same way to the row vanishing.
    for (const char *mode : {"btnAlterar", "btnExcluir"}) {
        SCOPED_TRACE(mode);
        storeBulletin(25);
        TfrmBoletim screen;
        show(screen);
        read(screen, mode, 25);
        recorder->clear();
        // After the row is deleted inside runInnerWindow, the screen reports the bulletin as not
        // registered and empties its fields.
        vetra::framework::runInnerWindow(&screen, [&] {
            execSql(db(), QStringLiteral("delete from zk740041 where numinca = 3 and numboletim = 25"));
        });
        EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Boletim não Cadastrado na Base de Dados")});
        EXPECT_TRUE(w<QLineEdit>(&screen, "txtAgSanit1")->text().isEmpty());
        click(&screen, "btnOk");
        // The OK click that follows never shows the row-changed text.
        EXPECT_FALSE(recorder->texts().contains(vetra::db::DbError::rowChangedText())) << recorder->texts().join(u'/').toStdString();
        // Cleared for the next mode; storeBulletin(25) can insert again because the row is gone.
        recorder->clear();
    }
}

// Deletion: refused while a protocol exists; otherwise it cascades through samples, exam, quality
// row, collars and log.
TEST_P(OlderBulletin, DeletionRefusedWhileProtocolledAndOtherwiseLeavesNothingBehind)
{
    // Bulletin 25 has protocol 12 and bulletin 26 has none; both have samples.
    storeBulletin(25, 12);
    storeSamples(25);
    storeBulletin(26);
    storeSamples(26);
    TfrmBoletim screen;
    show(screen);

    read(screen, "btnExcluir", 25);
    EXPECT_EQ(w<QPushButton>(&screen, "btnOk")->text(), QStringLiteral("&Excluir"));
    // Even with Yes answered, the protocol check comes first and names protocol 12.
    recorder->answer(Button::Yes);
    click(&screen, "btnOk");
    EXPECT_EQ(recorder->texts(Kind::Info),
              QStringList{QStringLiteral("Para efetuar esta operação você deverá primeiro excluir o protocolo nº 12 .")});
    EXPECT_EQ(samplesOf(25), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740041")), 2);

    // No: nothing goes.
    click(&screen, "btnCancelar");
    enter(&screen, "txtBoletim", QStringLiteral("26"));
    recorder->clear();
    recorder->answer(Button::No);
    click(&screen, "btnOk");
    EXPECT_EQ(samplesOf(26), 2);

    recorder->clear();
    // The mode is still deletion, so entering 26 again reads it for a second try.
    enter(&screen, "txtBoletim", QStringLiteral("26"));
    recorder->answer(Button::Yes);
    click(&screen, "btnOk");
    // Success is reported as a Warning.
    EXPECT_EQ(recorder->texts(Kind::Warning), QStringList{QStringLiteral("Operação realizada com sucesso!")});
    // The row is gone, so the column reads as null.
    EXPECT_TRUE(column(26, QStringLiteral("numboletim")).isNull());
    EXPECT_EQ(samplesOf(26), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from exame where Numboletim = 26")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Exame_Tipo_qualidade_amostra where Numboletim = 26")), 0);
    // Collars go from 3 to 4 for sample 2A26, and a single log row is written for bulletin 26.
    EXPECT_EQ(smallCollars(), QStringLiteral("4"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from tablog where numboletim = 26")), 1);
    // Bulletin 25 is untouched.
    EXPECT_EQ(samplesOf(25), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from exame where Numboletim = 25")), 1);
    // The number is emptied after the deletion.
    EXPECT_TRUE(w<QLineEdit>(&screen, "txtBoletim")->text().isEmpty());
}

TEST_P(OlderBulletin, LeavingListsTheBulletinsWithoutSamples)
{
    // Bulletins 15 and 16 have no samples, and 17 has one.
    storeBulletin(15);
    storeBulletin(16);
    storeBulletin(17);
    addSample({3, district, 17}, QStringLiteral("2A17"));
    {
        TfrmBoletim screen;
        show(screen);
        click(&screen, "btnSair");
        // The list runs in descending order with a trailing comma, and the screen closes anyway.
        EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Cadastre a seqüência ou exclua os boletins:\"16, 15,\" ")});
        EXPECT_FALSE(screen.isVisible());
    }
    // Once 15 and 16 are deleted, leaving shows nothing.
    execSql(db(), QStringLiteral("delete from zk740041 where numboletim in (15, 16)"));
    recorder->clear();
    TfrmBoletim screen;
    show(screen);
    click(&screen, "btnSair");
    EXPECT_TRUE(recorder->texts().isEmpty());
}

// At the central level (district 0), a different category list is offered and area, agents and
// delivery are not required.
TEST_P(OlderBulletin, CentralLevelListsItsOwnCategoriesAndSkipsTheDistrictChecks)
{
    auto &s = vetra::framework::session();
    // District 0 and indicator 0 together select the central level.
    s.vNridedis = QStringLiteral("0");
    s.vNridedis2 = QStringLiteral("0000");
    s.vIndDistrito = 0;
    s.vRegional = QStringLiteral("0000 - NEBU CENTRAL / CCZ");
    // Supervisor 62 belongs to district 0, so it is accepted at this level.
    vetra::test::insertStaff(db(), {62, 0, QStringLiteral("CENTRAL"), QStringLiteral("CENTRAL")});
    TfrmBoletim screen;
    show(screen);
    auto *categories = w<QComboBox>(&screen, "txtcategoriac");
    QStringList items;
    for (int i = 0; i < categories->count(); ++i)
        items << categories->itemText(i);
    // Four categories; index 1 is stored as 'OC'.
    EXPECT_EQ(items, (QStringList{QStringLiteral("CA - Castração"), QStringLiteral("OC - Observação CCZ"),
                                  QStringLiteral("RC - Resgate CCZ"), QStringLiteral("AD - Adoção")}));
    click(&screen, "btnIncluir");
    enter(&screen, "txtBoletim", QStringLiteral("80"));
    choose(&screen, "txtsitboletimc", 0);
    enter(&screen, "txtDtColeta", QStringLiteral("06052024"));
    choose(&screen, "txtcategoriac", 1);
    choose(&screen, "txtmatcoletac", 0);
    recorder->clear();
    click(&screen, "btnOk");
    // Only the empty supervisor is reported, since no area, agent or delivery was typed.
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Código do Supervisor Inválido")});
    enter(&screen, "txtSup", QStringLiteral("62"));
    recorder->clear();
    click(&screen, "btnOk");
    EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(scalar(db(), QStringLiteral("select catboletim from zk740041 where numdistrito = 0 and numboletim = 80")),
              QVariant(QStringLiteral("OC")));
}

TEST_P(OlderBulletin, EachFieldCarriesItsCaptionAndAModeClosesTheProtocolButton)
{
    TfrmBoletim screen;
    show(screen);
    // Each caption is paired with its field through the label's buddy.
    const struct
    {
        const char *caption;
        const char *field;
    } captions[] = {
        {"Boletim", "txtBoletim"},
        {"Área de Abrangência", "txtArea"},
        {"Situação do Boletim", "txtsitboletimc"},
        {"Data Coleta", "txtDtColeta"},
        {"Previsão de Entrega KOLVA", "txtdtentrega"},
        {"Agente Sanitário 1", "txtAgSanit1"},
        {"Agente Sanitário 2", "txtAgSanit2"},
        {"Agente Sanitário 3", "txtAgSanit3"},
        {"Semana Epidemiológica", "txtSemEpi"},
        {"Categoria", "txtcategoriac"},
        {"Encarregado", "txtSup"},
        {"Material Coleta", "txtmatcoletac"},
    };
    const QList<QLabel *> labels = screen.findChildren<QLabel *>();
    for (const auto &c : captions) {
        SCOPED_TRACE(c.field);
        QWidget *field = w(&screen, c.field);
        // Finds the label whose buddy is this field; the ASSERT fails if there is none.
        const auto named = std::find_if(labels.begin(), labels.end(), [&](QLabel *label) { return label->buddy() == field; });
        ASSERT_NE(named, labels.end());
        EXPECT_EQ((*named)->text(), QString::fromUtf8(c.caption));
        EXPECT_TRUE((*named)->isVisible());
    }

    // OK's caption per mode is the family's (ModeButtonFamilyTest).
    for (const char *mode : {"btnIncluir", "btnAlterar", "btnConsultar", "btnExcluir"}) {
        SCOPED_TRACE(mode);
        click(&screen, mode);
        EXPECT_FALSE(w(&screen, "SpeedButton1")->isEnabled());
        EXPECT_EQ(screen.focusWidget(), w(&screen, "txtBoletim"));
        click(&screen, "btnFinalizar");
        EXPECT_TRUE(w(&screen, "SpeedButton1")->isEnabled());
    }
    // Switching modes never shows a message.
    EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join(QLatin1Char('|')).toStdString();
}

TEST_P(OlderBulletin, OpensThroughTheRegistry)
{
    vetra::framework::ScreenRegistry registry;
    // Registers the screens, then opens one by its class name with no parent; the hook records the
    // modal's title while it is shown.
    vetra::canine_survey::registerOlderBulletinScreens(registry);
    QString caption;
    vetra::test::whenModalShown([&](QWidget *modal) { caption = modal->windowTitle(); });
    EXPECT_TRUE(registry.open(QStringLiteral("TfrmBoletim"), nullptr));
    EXPECT_EQ(caption, QStringLiteral("029 - Inquérito Canino - Boletim Diário"));
}

// Runs every test once for each engine in allEngines(), named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, OlderBulletin, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
