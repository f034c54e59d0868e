// The human-case address register: numbering per inquiry and district (also against a second
// workstation), the street look-ups by name, code and postal code with the pick grid, the block
// check, coordinates, the required fields, editing, the delete refusal for "RH" bulletins, the
// observations limit, a failed save and the number dialog.

#include "support/Keyboard.h"
#include "support/StaffFixture.h"
#include "support/Workstations.h"

#include "platform/db/Query.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbNavigator.h"
#include "canine_survey/human_cases/HumanCaseScreens.h"
#include "canine_survey/human_cases/TfrmApresentaCodEnd.h"
#include "canine_survey/human_cases/TfrmInformaCodgo.h"
#include "canine_survey/human_cases/TfrmRaio.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// Readable values in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
// Joins the items with ", " inside braces, so a failing QStringList comparison prints its
// contents.
inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '{' << list.join(QStringLiteral(", ")).toStdString() << '}';
}

using vetra::test::child;
using vetra::test::clickAction;
using vetra::test::execSql;
using vetra::test::logIn;
using vetra::test::rowsOf;
using vetra::test::scalar;
using vetra::test::typeText;
using vetra::test::whenModalShown;
using Kind = vetra::ui::MessageService::Kind;
using State = vetra::db::Query::State;
using Nav = vetra::ui::DbNavigator::Button;

namespace {

// The messages are compared word for word with what the screen shows, so a change of wording on
// the screen must be made here too.
const QString saved = QStringLiteral("Operação realizada com sucesso!");
const QString deleteQuestion = QStringLiteral("O registro será excluído definitivamente. Confirma a exclusão?");
const QString inUse = QStringLiteral("Este raio faz parte de algum boletim, razão pela qual não é possível exclui-lo!");
const QString blockQuestion = QStringLiteral(
    "O quarteirão não esta cadastrado nesta área de abrangência! \n Caso você desejar cadastrar assim mesmo digite "
    "\"SIM\" ou \"NÃO\" para abrir uma lista de quarteirão.");
// The highest number among inquiry 5, district 1000, which the second workstation reads to number
// its own rows.
const char *const highestRaio = "select max(CodRaio) from Raio where numInca = 5 and numDistrito = 1000";

// Logs in as user 77 in the given district, whose status text is "<district> - REGIONAL", and sets
// the session's inquiry to 5, the inquiry the screen's rows are read and numbered in.
void logInAs(const QString &nridedis)
{
    logIn(77, QStringLiteral("SUPERVISOR"), nridedis, nridedis + QStringLiteral(" - REGIONAL"));
    vetra::framework::session().vNumInca = QStringLiteral("5");
}

// Each (code, sequence) pair adds a name row with the same text as both names; only sequence 1
// adds the neighbourhood and postal code rows, so a street with a second sequence still has one of
// each.
void insertStreet(vetra::db::Database &db, int code, int sequence, const QString &type, const QString &name,
                  int neighbourhood, int postalCode)
{
    execSql(db, QStringLiteral("insert into padrao.LogradouroNome (NUM_LOGR, NUM_SEQU_LOGR, TIP_LOGR, NOM_LOGR, NOM_FNET_LOGR) "
                               "values (:c, :s, :t, :n, :n)"),
            {{QStringLiteral("c"), code}, {QStringLiteral("s"), sequence}, {QStringLiteral("t"), type}, {QStringLiteral("n"), name}});
    if (sequence != 1)
        return;
    execSql(db, QStringLiteral("insert into padrao.BairroLogradouro (NUM_LOGR, NUM_BAIR) values (:c, :b)"),
            {{QStringLiteral("c"), code}, {QStringLiteral("b"), neighbourhood}});
    execSql(db, QStringLiteral("insert into padrao.CEPLogradouro (NUM_LOGR, NUM_CEP) values (:c, :p)"),
            {{QStringLiteral("c"), code}, {QStringLiteral("p"), postalCode}});
}

void insertBlock(vetra::db::Database &db, int district, int area, const QString &block)
{
    execSql(db, QStringLiteral("insert into zk740008 (nridedis, nrideaab, cdquactm) values (:d, :a, :b)"),
            {{QStringLiteral("d"), district}, {QStringLiteral("a"), area}, {QStringLiteral("b"), block}});
}

// Every row gets number 10, area 101, block 00012, neighbourhood CENTRO and street code 100
// sequence 1; only inquiry, district, raio number and street name vary.
void insertRaio(vetra::db::Database &db, int inca, int district, int code, const QString &street = QStringLiteral("RUA X"))
{
    execSql(db, QStringLiteral("insert into Raio (numInca, numDistrito, CodRaio, Logradouro, Numero, nrideaab, numQuart, "
                               "Bairro, tipoLograd, CodLogr, seqlograd) values (:i, :d, :c, :l, 10, 101, '00012', 'CENTRO', "
                               "'RUA', 100, 1)"),
            {{QStringLiteral("i"), inca}, {QStringLiteral("d"), district}, {QStringLiteral("c"), code}, {QStringLiteral("l"), street}});
}

void insertBulletin(vetra::db::Database &db, int inca, int district, const QString &category, int area)
{
    // Bulletin number 1; the area argument goes into RaioCensitario, which the delete cases match
    // against raio number 3.
    execSql(db, QStringLiteral("insert into zk740041 (numinca, numdistrito, numboletim, catboletim, RaioCensitario) "
                               "values (:i, :d, 1, :c, :a)"),
            {{QStringLiteral("i"), inca}, {QStringLiteral("d"), district}, {QStringLiteral("c"), category}, {QStringLiteral("a"), area}});
}

// inquiry/district/code street number block x y, in key order.
QStringList raioRows(vetra::db::Database &db)
{
    QStringList out;
    // Ordered by key so the list compares stably; a missing coordinate prints as "null", apart
    // from a stored 0, and present ones with two decimals.
    for (const QVariantList &r : rowsOf(db, QStringLiteral("select numInca, numDistrito, CodRaio, Logradouro, Numero, numQuart, "
                                                          "cooX, cooY from Raio order by numInca, numDistrito, CodRaio")))
        out << QStringLiteral("%1/%2/%3 %4 %5 %6 %7 %8")
                   .arg(r[0].toInt())
                   .arg(r[1].toInt())
                   .arg(r[2].toInt())
                   .arg(r[3].toString())
                   .arg(r[4].toString())
                   .arg(r[5].toString())
                   .arg(r[6].isNull() ? QStringLiteral("null") : QString::number(r[6].toDouble(), 'f', 2))
                   .arg(r[7].isNull() ? QStringLiteral("null") : QString::number(r[7].toDouble(), 'f', 2));
    return out;
}

// What the number dialog showed.
struct CodeDialog
{
    // Stays false unless the number dialog appears, so a save that never opens it is visible to
    // the caller.
    bool shown = false;
    QString header;
    QString code;
    QStringList details;
};

class RaioScreen : public vetra::test::StaffDbTest
{
protected:
    void SetUp() override
    {
        StaffDbTest::SetUp();
        // The user belongs to district 1000; the rows inserted below are the street,
        // neighbourhood, coordinate and block registers the screen looks up.
        logInAs(QStringLiteral("1000"));
        // Areas 101 and 102 belong to health district 1 (1000), 201 to district 2.
        insertStreet(db(), 100, 1, QStringLiteral("RUA"), QStringLiteral("DAS FLORES"), 1, 30110000);
        insertStreet(db(), 200, 1, QStringLiteral("AVE"), QStringLiteral("BRASIL"), 2, 30220000);
        insertStreet(db(), 201, 1, QStringLiteral("RUA"), QStringLiteral("BRASILIA"), 2, 30230000);
        insertStreet(db(), 300, 1, QStringLiteral("RUA"), QStringLiteral("NOVA ESPERANÇA"), 1, 30330000);
        // Street 300 gets a second name under sequence 2 but no second neighbourhood or postal
        // code, since only sequence 1 adds those; the code look-up later lists both names.
        insertStreet(db(), 300, 2, QStringLiteral("EST"), QStringLiteral("ANTIGA ESTRADA"), 1, 0);
        // The name holds "%" and "_", used to show that typed text is matched literally.
        insertStreet(db(), 400, 1, QStringLiteral("RUA"), QStringLiteral("100%_PURA"), 1, 30440000);
        execSql(db(), QStringLiteral("insert into padrao.Bairro (NUM_BAIR, NOM_BAIR) values (1, 'CENTRO'), (2, 'VILA NORTE')"));
        // Coordinates exist for houses 00010 and 00035 of street 100 only; saving number 10 takes
        // the first pair, editing to 35 the second, and number 11 gets none.
        execSql(db(), QStringLiteral("insert into padrao.LogradouroImovel (NUM_LOGR, NUM_IMOV, Val_Cood_X, Val_Cood_Y) "
                                     "values (100, '00010', 611000.5, 7800000.25), (100, '00035', 611040, 7800010)"));
        insertBlock(db(), 1000, 101, QStringLiteral("00012"));
        insertBlock(db(), 1000, 101, QStringLiteral("00345"));
        // Block 00007 lies in area 101 of district 2000, not the user's, so typing it in area 101
        // still raises the block question.
        insertBlock(db(), 2000, 101, QStringLiteral("00007"));
    }

    std::unique_ptr<TfrmRaio> open()
    {
        // Waits for activation because the typing helpers and backToScreen need an active window;
        // EXPECT is used since ASSERT cannot appear in a function returning a value.
        auto screen = std::make_unique<TfrmRaio>();
        screen->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen.get()));
        return screen;
    }

    template <typename T = vetra::ui::DbEdit>
    static T *field(QWidget *screen, const char *name)
    {
        return child<T>(screen, QString::fromLatin1(name));
    }

    // A box or list the screen opened has closed: the screen is active again, its focus back.
    // (the offscreen platform does not give the activation back by itself).
    static void backToScreen(QWidget *screen)
    {
        if (!screen->isActiveWindow())
            screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    }

    // Focuses the field, replaces its text as the user types it.
    static void type(QWidget *screen, const char *name, const QString &text)
    {
        backToScreen(screen);
        auto *e = field(screen, name);
        e->setFocus(Qt::OtherFocusReason);
        // Selecting all first makes the typed text replace the old one; an empty text is a Delete
        // on that selection, so the field's own key handling sees the emptying.
        e->selectAll();
        if (text.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        else
            typeText(e, text);
    }

    // Leaves the focused field for the complement edit.
    static void leave(QWidget *screen)
    {
        backToScreen(screen);
        // Moving the focus away runs the left field's exit handling, such as the block check or
        // the postal-code look-up, which may open a box; the screen is activated again before and
        // after.
        field(screen, "dbeComplemento")->setFocus(Qt::OtherFocusReason);
        backToScreen(screen);
    }

    static void pressEnter(QWidget *screen, const char *name)
    {
        backToScreen(screen);
        auto *e = field(screen, name);
        e->setFocus(Qt::OtherFocusReason);
        // Return starts the field's street look-up, which can open the pick grid; backToScreen
        // then waits for the screen to be active again.
        QTest::keyClick(e, Qt::Key_Return);
        backToScreen(screen);
    }

    static void chooseType(QWidget *screen, const QString &description)
    {
        auto *combo = field<vetra::ui::DbLookupCombo>(screen, "dblTipoLograd");
        const int index = combo->findText(description);
        ASSERT_GE(index, 0) << description.toStdString();
        // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice,
        // so it is emitted by hand to look like one.
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    static QString value(TfrmRaio &screen, const char *column)
    {
        // Trimmed so padded column values compare with plain text.
        return screen.qryPrincipal().field(QString::fromLatin1(column)).asString().trimmed();
    }

    // The street fields of the row: code, sequence, type, name, neighbourhood, postal code.
    static QStringList street(TfrmRaio &screen)
    {
        return {value(screen, "CodLogr"), value(screen, "seqlograd"), value(screen, "tipoLograd"),
                value(screen, "Logradouro"), value(screen, "Bairro"), value(screen, "cep")};
    }

    // Gravar of a new row, reading the number dialog it opens.
    CodeDialog saveNew(TfrmRaio &screen)
    {
        // The callback holds its own copy of the pointer, so the result object outlives this frame
        // whenever the callback runs.
        auto shown = std::make_shared<CodeDialog>();
        whenModalShown([shown](QWidget *w) {
            auto *dialog = qobject_cast<TfrmInformaCodgo *>(w);
            if (!dialog)
                return;
            shown->shown = true;
            shown->header = dialog->lblCabecalho->text();
            shown->code = dialog->lblCodigo->text();
            shown->details = dialog->mmoDetalhes->toPlainText().split(QLatin1Char('\n'));
            // OK closes the modal dialog, letting the save go on and clickAction return.
            QTest::mouseClick(dialog->btnOK, Qt::LeftButton);
        });
        clickAction(&screen, QStringLiteral("actGravar"));
        backToScreen(&screen);
        return *shown;
    }

    // Novo with every required field typed; the street by its name, which is unique.
    void typeNewRow(TfrmRaio &screen, const QString &streetName = QStringLiteral("FLORES"),
                    const QString &number = QStringLiteral("10"))
    {
        // The name is looked up with Return, which fills code, sequence, type, neighbourhood and
        // postal code; the name must match one street only, or the pick grid opens with nothing to
        // close it.
        clickAction(&screen, QStringLiteral("actNovo"));
        type(&screen, "dbeCodArea", QStringLiteral("101"));
        type(&screen, "dbeQuadra", QStringLiteral("12"));
        type(&screen, "dbeLogradouro", streetName);
        pressEnter(&screen, "dbeLogradouro");
        type(&screen, "dbeNumero", number);
    }
};

TEST_P(RaioScreen, AddsWithTheStreetByNameNumbersWithinInquiryAndDistrictAndShowsTheNumber)
{
    // Rows of another district and of another inquiry: the screen lists neither, and they do not
    // push this district's numbering past 1.
    insertRaio(db(), 5, 2000, 7);
    insertRaio(db(), 6, 1000, 9);
    auto screen = open();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Raio Humano  - Usuário logado: SUPERVISOR "));
    EXPECT_EQ(screen->statusPanel(0), QStringLiteral("1000 - REGIONAL"));
    EXPECT_EQ(screen->qryPrincipal().recordCount(), 0);
    // A district user chooses among the areas of his health district.
    auto *areas = field<vetra::ui::DbLookupCombo>(screen.get(), "dblAreaAbrangencia");
    // Areas 101 and 102, those of the user's health district.
    EXPECT_EQ(areas->count(), 2);

    clickAction(screen.get(), QStringLiteral("actNovo"));
    EXPECT_EQ(QApplication::focusWidget(), field(screen.get(), "dbeCodArea"));
    type(screen.get(), "dbeCodArea", QStringLiteral("101"));
    EXPECT_EQ(areas->currentText(), QStringLiteral("CENTRO DE SAÚDE VILA NORTE"));
    type(screen.get(), "dbeQuadra", QStringLiteral("12"));
    leave(screen.get());
    // The block is left-padded with zeros to five digits when the field is left: 12 becomes 00012.
    EXPECT_EQ(value(*screen, "numQuart"), QStringLiteral("00012"));
    // Lowercase and partial, yet it finds only DAS FLORES and takes it without the grid.
    type(screen.get(), "dbeLogradouro", QStringLiteral("flores"));
    pressEnter(screen.get(), "dbeLogradouro");
    EXPECT_EQ(street(*screen), (QStringList{"100", "1", "RUA", "DAS FLORES", "CENTRO", "30110000"}));
    EXPECT_EQ(QApplication::focusWidget(), field(screen.get(), "dbeNumero"));
    type(screen.get(), "dbeNumero", QStringLiteral("10"));
    type(screen.get(), "dbeComplemento", QStringLiteral("fundos"));
    EXPECT_TRUE(recorder->texts().isEmpty());

    const CodeDialog first = saveNew(*screen);
    ASSERT_TRUE(first.shown);
    EXPECT_EQ(first.header, QStringLiteral("Operação realizada com sucesso! "));
    EXPECT_EQ(first.code, QStringLiteral("Código : 1 "));
    // The number appears as "1" in the code line and with two digits, "01", in the details.
    EXPECT_EQ(first.details,
              (QStringList{"Código do registro : 01", "Código da área: 101", "Área de abrabgência: CENTRO DE SAÚDE VILA NORTE",
                           "Quadra : 00012", "Bairro : CENTRO", "CEP : 30110000",
                           "Logradouro : RUA:DAS FLORES Nº:10, FUNDOS "}));
    EXPECT_TRUE(recorder->texts().isEmpty());
    EXPECT_EQ(screen->qryPrincipal().state(), State::Browse);
    // After the save the row is browsed again and no transaction is left open.
    EXPECT_FALSE(db().inTransaction());

    // A house the street database does not hold is stored without coordinates.
    typeNewRow(*screen, QStringLiteral("das flores"), QStringLiteral("11"));
    // Numbers follow within inquiry 5 and district 1000: 2 after 1.
    EXPECT_EQ(saveNew(*screen).code, QStringLiteral("Código : 2 "));
    // The list shows the new row only, until Atualizar.
    EXPECT_EQ(screen->qryPrincipal().recordCount(), 1);
    clickAction(screen.get(), QStringLiteral("actAtualizar"));
    EXPECT_EQ(screen->qryPrincipal().recordCount(), 2);

    // Rows of other inquiries and districts kept their own numbers 7 and 9.
    EXPECT_EQ(raioRows(db()), (QStringList{"5/1000/1 DAS FLORES 10 00012 611000.50 7800000.25",
                                           "5/1000/2 DAS FLORES 11 00012 null null", "5/2000/7 RUA X 10 00012 null null",
                                           "6/1000/9 RUA X 10 00012 null null"}));
    // The complement typed as "fundos" is stored uppercase, beside the street code, sequence and
    // area from the look-ups.
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select cep, tipoLograd, CodLogr, seqlograd, Bairro, Complemento, nrideaab "
                                          "from Raio where CodRaio = 1")),
              (QList<QVariantList>{{QStringLiteral("30110000"), QStringLiteral("RUA"), 100, 1, QStringLiteral("CENTRO"),
                                    QStringLiteral("FUNDOS"), 101}}));
}

TEST_P(RaioScreen, StreetNameMatchingSeveralOrNoneOpensThePickGrid)
{
    auto screen = open();
    clickAction(screen.get(), QStringLiteral("actNovo"));
    // "brasil" matches BRASIL and BRASILIA; the grid lists BRASIL first, so Next takes BRASILIA
    // and Esc keeps the first row rather than cancelling.
    const struct
    {
        const char *typed;
        int rows;
        bool next; // move to the second row before closing
        bool esc;  // close with Esc instead of OK
        QStringList expected;
    } cases[] = {
        {"brasil", 2, true, false, {"201", "1", "RUA", "BRASILIA", "VILA NORTE", "30230000"}},
        {"brasil", 2, false, true, {"200", "1", "AVE", "BRASIL", "VILA NORTE", "30220000"}},
        {"nada disso", 0, false, false, {"", "", "", "", "", ""}},
        // What is typed is taken literally: "%" and "_" are no wildcards.
        {"0%_P", 1, false, false, {"400", "1", "RUA", "100%_PURA", "CENTRO", "30440000"}},
        {"0%xP", 0, false, true, {"", "", "", "", "", ""}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        type(screen.get(), "dbeLogradouro", QString::fromUtf8(c.typed));
        int rows = -1;
        QStringList titles;
        bool picked = false;
        // A handler is set only when the grid should open; one match is taken without it, while no
        // match still opens the grid, empty, and leaves the street fields empty.
        if (c.rows != 1) {
            whenModalShown([&](QWidget *w) {
                auto *pick = qobject_cast<TfrmApresentaCodEnd *>(w);
                ASSERT_NE(pick, nullptr);
                picked = true;
                rows = pick->DBGrid1->model()->rowCount();
                for (int i = 0; i < pick->DBGrid1->model()->columnCount(); ++i)
                    titles << pick->DBGrid1->model()->headerData(i, Qt::Horizontal).toString();
                if (c.next)
                    QTest::mouseClick(pick->DBNavigator1->button(Nav::Next), Qt::LeftButton);
                if (c.esc)
                    QTest::keyClick(pick->DBGrid1, Qt::Key_Escape);
                else
                    QTest::mouseClick(pick->btnOK, Qt::LeftButton);
            });
        }
        pressEnter(screen.get(), "dbeLogradouro");
        EXPECT_EQ(picked, c.rows != 1);
        if (picked) {
            EXPECT_EQ(rows, c.rows);
            // The grid from a name search shows the postal code column; the one from a code search
            // does not.
            EXPECT_EQ(titles, (QStringList{"Nº Lograd.", "Tipo", "Logradouro", "CEP", "Bairro", "Seqüência"}));
        }
        EXPECT_EQ(street(*screen), c.expected);
        // In every case, picked, cancelled or empty, the focus moves on to the number.
        EXPECT_EQ(QApplication::focusWidget(), field(screen.get(), "dbeNumero"));
    }
    // Emptying the name empties what came with the street.
    type(screen.get(), "dbeLogradouro", QStringLiteral("flores"));
    pressEnter(screen.get(), "dbeLogradouro");
    type(screen.get(), "dbeNumero", QStringLiteral("35"));
    type(screen.get(), "dbeLogradouro", QString());
    EXPECT_EQ(street(*screen), (QStringList{"", "", "", "", "", ""}));
    // The number goes too, not only the street fields.
    EXPECT_EQ(value(*screen, "Numero"), QString());
    EXPECT_TRUE(recorder->texts().isEmpty());
}

// The address typed field by field, in the order of the save's own messages, is not emptied by
// the keys that arrive in the empty street name or move in it; only emptying the name does that.
TEST_P(RaioScreen, KeysThatLeaveTheEmptyStreetNameAsItIsKeepTheAddressTyped)
{
    namespace kb = vetra::test;
    // The kb helpers drive the screen by keys and clicks, so focus moves by Tab as a user's would.
    auto screen = open();
    clickAction(screen.get(), QStringLiteral("actNovo"));
    kb::type(field(screen.get(), "dbeCodArea"), QStringLiteral("101"));
    kb::type(field(screen.get(), "dbeQuadra"), QStringLiteral("12"));
    // Tab from the block leads to the neighbourhood, and from there to the street type.
    kb::press(Qt::Key_Tab);
    kb::type(field(screen.get(), "dbeBairro"), QStringLiteral("CENTRO"));
    kb::press(Qt::Key_Tab);
    auto *tipo = field<vetra::ui::DbLookupCombo>(screen.get(), "dblTipoLograd");
    const int avenida = tipo->findText(QStringLiteral("AVENIDA"));
    ASSERT_GE(avenida, 0);
    kb::press(tipo, Qt::Key_Home);
    // Home, then Down until AVENIDA, so the type is chosen by keys.
    for (int i = tipo->currentIndex(); i < avenida; ++i)
        kb::press(Qt::Key_Down);
    ASSERT_EQ(tipo->currentText(), QStringLiteral("AVENIDA"));
    kb::click(field(screen.get(), "dbeCodLograd"));
    kb::type(QStringLiteral("1001"));
    // The combo shows AVENIDA while the column stores AVE.
    const QStringList typed{QStringLiteral("CENTRO"), QStringLiteral("AVE"), QStringLiteral("1001")};
    const auto address = [&screen] {
        return QStringList{value(*screen, "Bairro"), value(*screen, "tipoLograd"), value(*screen, "CodLogr")};
    };
    ASSERT_EQ(address(), typed);

    kb::press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), field(screen.get(), "dbeLogradouro"));
    EXPECT_EQ(address(), typed);
    // Keys that only move the cursor or are modifiers alone must leave the empty name, and with it
    // the address, untouched.
    for (const int key : {Qt::Key_Home, Qt::Key_End, Qt::Key_Left, Qt::Key_Right, Qt::Key_Shift, Qt::Key_Control}) {
        SCOPED_TRACE(key);
        kb::press(key);
        EXPECT_EQ(address(), typed);
    }
    EXPECT_EQ(field(screen.get(), "dbeBairro")->text(), QStringLiteral("CENTRO"));
    EXPECT_EQ(tipo->currentText(), QStringLiteral("AVENIDA"));
    EXPECT_EQ(field(screen.get(), "dbeCodLograd")->text(), QStringLiteral("1001"));

    // A new name typed without a look-up; the saved row keeps it beside the typed code 1001.
    kb::type(QStringLiteral("RUA NOVA"));
    kb::press(Qt::Key_Tab);
    kb::type(field(screen.get(), "dbeNumero"), QStringLiteral("7"));
    ASSERT_TRUE(saveNew(*screen).shown);
    EXPECT_EQ(recorder->texts(), QStringList{});
    const auto rows = rowsOf(db(), QStringLiteral("select Bairro, tipoLograd, CodLogr, Logradouro, Numero from Raio"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toString().trimmed(), QStringLiteral("CENTRO"));
    EXPECT_EQ(rows[0][1].toString().trimmed(), QStringLiteral("AVE"));
    EXPECT_EQ(rows[0][2].toInt(), 1001);
    EXPECT_EQ(rows[0][3].toString().trimmed(), QStringLiteral("RUA NOVA"));
    EXPECT_EQ(rows[0][4].toInt(), 7);

    // Emptying the name with Backspace empties what came with the street.
    clickAction(screen.get(), QStringLiteral("actAlterar"));
    kb::click(field(screen.get(), "dbeLogradouro"));
    kb::press(Qt::Key_End);
    // "RUA NOVA" has eight characters: the address is checked before each Backspace, so it stays
    // through the seventh and goes only when the eighth empties the name.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(address(), typed) << i;
        kb::press(Qt::Key_Backspace);
    }
    EXPECT_EQ(field(screen.get(), "dbeLogradouro")->text(), QString());
    EXPECT_EQ(address(), (QStringList{"", "", ""}));
    EXPECT_EQ(value(*screen, "Numero"), QString());
    EXPECT_EQ(field(screen.get(), "dbeBairro")->text(), QString());
    EXPECT_EQ(field(screen.get(), "dbeCodLograd")->text(), QString());
}

TEST_P(RaioScreen, StreetCodeFillsTheNamesAndPostalCodeFillsTheStreet)
{
    auto screen = open();
    clickAction(screen.get(), QStringLiteral("actNovo"));

    // One name: taken at once; the postal code is not touched.
    type(screen.get(), "dbeCodLograd", QStringLiteral("100"));
    pressEnter(screen.get(), "dbeCodLograd");
    // A single name is taken without the grid, its neighbourhood included, but the postal code
    // stays empty.
    EXPECT_EQ(street(*screen), (QStringList{"100", "1", "RUA", "DAS FLORES", "CENTRO", ""}));
    EXPECT_EQ(QApplication::focusWidget(), field(screen.get(), "dbeLogradouro"));

    // Two names: the pick grid in name-sequence order, closed with Esc on its first row.
    type(screen.get(), "dbeCodLograd", QStringLiteral("300"));
    QStringList titles;
    whenModalShown([&](QWidget *w) {
        auto *pick = qobject_cast<TfrmApresentaCodEnd *>(w);
        ASSERT_NE(pick, nullptr);
        EXPECT_EQ(pick->DBGrid1->model()->rowCount(), 2);
        for (int i = 0; i < pick->DBGrid1->model()->columnCount(); ++i)
            titles << pick->DBGrid1->model()->headerData(i, Qt::Horizontal).toString();
        QTest::keyClick(pick->DBGrid1, Qt::Key_Escape);
    });
    pressEnter(screen.get(), "dbeCodLograd");
    EXPECT_EQ(titles, (QStringList{"Nº Lograd.", "Tipo", "Logradouro", "Bairro", "Seqüência"}));
    EXPECT_EQ(street(*screen), (QStringList{"300", "1", "RUA", "NOVA ESPERANÇA", "CENTRO", ""}));

    // The postal code: the street without its neighbourhood; an unknown one changes nothing.
    type(screen.get(), "dbeCEP", QStringLiteral("30220000"));
    leave(screen.get());
    // The postal code sets street 200 while the neighbourhood stays CENTRO; the field shows the
    // code with a dash, and the type combo shows AVENIDA for AVE.
    EXPECT_EQ(street(*screen), (QStringList{"200", "1", "AVE", "BRASIL", "CENTRO", "30220-000"}));
    EXPECT_EQ(field<vetra::ui::DbLookupCombo>(screen.get(), "dblTipoLograd")->currentText(), QStringLiteral("AVENIDA"));
    EXPECT_TRUE(recorder->texts().isEmpty());
    type(screen.get(), "dbeCEP", QStringLiteral("99999999"));
    leave(screen.get());
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QStringLiteral("CEP não encontrado!")});
    // The unknown code leaves the street from before and keeps the typed code, masked.
    EXPECT_EQ(street(*screen), (QStringList{"200", "1", "AVE", "BRASIL", "CENTRO", "99999-999"}));

    // Stored as digits only.
    type(screen.get(), "dbeCodArea", QStringLiteral("101"));
    type(screen.get(), "dbeQuadra", QStringLiteral("345"));
    type(screen.get(), "dbeCEP", QStringLiteral("30220000"));
    type(screen.get(), "dbeNumero", QStringLiteral("5"));
    ASSERT_TRUE(saveNew(*screen).shown);
    EXPECT_EQ(scalar(db(), QStringLiteral("select cep from Raio")).toString(), QStringLiteral("30220000"));
}

TEST_P(RaioScreen, BlockIsPaddedAndCheckedAgainstTheAreasBlocks)
{
    auto screen = open();
    clickAction(screen.get(), QStringLiteral("actNovo"));
    type(screen.get(), "dbeCodArea", QStringLiteral("101"));

    // Registered in the area (of the user's district): accepted without a question.
    type(screen.get(), "dbeQuadra", QStringLiteral("345"));
    leave(screen.get());
    EXPECT_TRUE(recorder->texts().isEmpty());
    EXPECT_EQ(value(*screen, "numQuart"), QStringLiteral("00345"));

    // Not registered here (00007 is another district's): Yes keeps what was typed.
    recorder->answer(QMessageBox::Yes);
    type(screen.get(), "dbeQuadra", QStringLiteral("7"));
    leave(screen.get());
    EXPECT_EQ(recorder->texts(), QStringList{blockQuestion});
    EXPECT_EQ(value(*screen, "numQuart"), QStringLiteral("00007"));

    // No lists the area's blocks; the row chosen there is taken.
    recorder->clear();
    recorder->answer(QMessageBox::No);
    QStringList blocks;
    whenModalShown([&](QWidget *w) {
        auto *pick = qobject_cast<TfrmApresentaCodEnd *>(w);
        ASSERT_NE(pick, nullptr);
        for (int r = 0; r < pick->DBGrid1->model()->rowCount(); ++r)
            blocks << pick->DBGrid1->model()->index(r, 1).data().toString().trimmed();
        QTest::mouseClick(pick->DBNavigator1->button(Nav::Last), Qt::LeftButton);
        // Last moves to 00345 and Return closes the grid, taking it.
        QTest::keyClick(pick->DBGrid1, Qt::Key_Return);
    });
    type(screen.get(), "dbeQuadra", QStringLiteral("99"));
    leave(screen.get());
    EXPECT_EQ(recorder->texts(), QStringList{blockQuestion});
    EXPECT_EQ(blocks, (QStringList{"00012", "00345"}));
    EXPECT_EQ(value(*screen, "numQuart"), QStringLiteral("00345"));
}

TEST_P(RaioScreen, RequiredFieldsAreCheckedInOrderAndNothingIsStored)
{
    auto screen = open();
    const struct
    {
        const char *omitted;
        const char *message;
        const char *focus;
    } cases[] = {
        {"dbeCodArea", "Falta preencher o código da área de abrangência!", "dbeCodArea"},
        {"area 999", "Falta preencher a descrição da área de abrangência!", "dblAreaAbrangencia"},
        {"dbeQuadra", "Falta preencher o número da quadra!", "dbeQuadra"},
        {"dbeBairro", "Falta preencher o bairro!", "dbeBairro"},
        {"dblTipoLograd", "Falta selecionar o tipo do logradouro!", "dblTipoLograd"},
        {"dbeCodLograd", "Falta preencher o código do logradouro!", "dbeCodLograd"},
        {"dbeLogradouro", "Falta preencher o logradouro!", "dbeLogradouro"},
        {"dbeNumero", "Falta preencher o numero do logradouro!", "dbeNumero"},
    };
    // Each pass omits one field: the expected message and focus show the checks run in the listed
    // order and stop at the first empty field; "area 999" types an unknown code, so the area
    // description stays empty instead.
    for (const auto &c : cases) {
        const QString omitted = QString::fromLatin1(c.omitted);
        SCOPED_TRACE(c.omitted);
        clickAction(screen.get(), QStringLiteral("actNovo"));
        recorder->clear();
        // A block outside an unknown area is kept when the user says so.
        if (omitted == QLatin1String("area 999"))
            recorder->answer(QMessageBox::Yes);
        // Typed field by field, without the look-ups, so that only the omitted one stays empty.
        const std::pair<const char *, const char *> fields[] = {
            {"dbeCodArea", omitted == QLatin1String("area 999") ? "999" : "101"},
            {"dbeQuadra", "12"},
            {"dbeBairro", "centro"},
            {"dbeCodLograd", "100"},
            {"dbeLogradouro", "das flores"},
            {"dbeNumero", "10"},
        };
        for (const auto &[name, text] : fields) {
            if (omitted != QLatin1String(name))
                type(screen.get(), name, QString::fromUtf8(text));
        }
        // The type is a combo, so it is chosen with chooseType rather than typed.
        if (omitted != QLatin1String("dblTipoLograd"))
            chooseType(screen.get(), QStringLiteral("RUA"));
        clickAction(screen.get(), QStringLiteral("actGravar"));
        EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QString::fromUtf8(c.message)});
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.focus));
        // A refused save leaves the row being inserted; Cancel then drops it before the next pass.
        EXPECT_EQ(screen->qryPrincipal().state(), State::Insert);
        clickAction(screen.get(), QStringLiteral("actCancelar"));
    }
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from Raio")).toInt(), 0);
}

TEST_P(RaioScreen, EditKeepsTheNumberAndTakesTheNewCoordinates)
{
    // Street DAS FLORES, code 100, number 10, so the edit to 35 can pick up that house's
    // coordinates.
    insertRaio(db(), 5, 1000, 4, QStringLiteral("DAS FLORES"));
    auto screen = open();
    ASSERT_EQ(screen->qryPrincipal().recordCount(), 1);
    clickAction(screen.get(), QStringLiteral("actAlterar"));
    type(screen.get(), "dbeNumero", QStringLiteral("35"));
    type(screen.get(), "dbeComplemento", QStringLiteral("casa 2"));
    clickAction(screen.get(), QStringLiteral("actGravar"));
    // An edit shows only the plain success message, not the number dialog, and keeps raio number
    // 4.
    EXPECT_EQ(recorder->texts(), QStringList{saved});
    EXPECT_EQ(raioRows(db()), QStringList{"5/1000/4 DAS FLORES 35 00012 611040.00 7800010.00"});
    EXPECT_EQ(scalar(db(), QStringLiteral("select Complemento from Raio")).toString(), QStringLiteral("CASA 2"));
    EXPECT_EQ(screen->qryPrincipal().state(), State::Browse);
}

TEST_P(RaioScreen, RowsThatRhBulletinsOfTheSameInquiryAndDistrictUseAreNotDeleted)
{
    const struct
    {
        const char *category;
        int inquiry;
        int district;
        int area;
        bool refused;
    } cases[] = {
        {"RH", 5, 1000, 3, true},  {"CE", 5, 1000, 3, false}, {"RH", 6, 1000, 3, false},
        {"RH", 5, 2000, 3, false}, {"RH", 5, 1000, 4, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.category) + " " + std::to_string(c.inquiry) + "/" + std::to_string(c.district) + "/"
                     + std::to_string(c.area));
        execSql(db(), QStringLiteral("delete from Raio"));
        execSql(db(), QStringLiteral("delete from zk740041"));
        insertRaio(db(), 5, 1000, 3);
        // The district 2000 row with the same number must survive every case; the screen lists
        // only district 1000's, so one row is shown.
        insertRaio(db(), 5, 2000, 3);
        // Only an RH bulletin of inquiry 5 and district 1000 pointing at raio 3 blocks the delete;
        // changing the category, inquiry, district or raio number lets it through.
        insertBulletin(db(), c.inquiry, c.district, QString::fromLatin1(c.category), c.area);
        recorder->clear();
        // The question is answered only when it is expected; a refused delete shows just the
        // in-use message.
        if (!c.refused)
            recorder->answer(QMessageBox::Yes);
        auto screen = open();
        ASSERT_EQ(screen->qryPrincipal().recordCount(), 1);
        clickAction(screen.get(), QStringLiteral("actDeletar"));
        EXPECT_EQ(recorder->texts(), QStringList{c.refused ? inUse : deleteQuestion});
        EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from Raio where numDistrito = 1000")).toInt(), c.refused ? 1 : 0);
        EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from Raio where numDistrito = 2000")).toInt(), 1);
        EXPECT_EQ(screen->qryPrincipal().recordCount(), c.refused ? 1 : 0);
    }
}

TEST_P(RaioScreen, AnsweringNoKeepsTheRow)
{
    insertRaio(db(), 5, 1000, 1);
    auto screen = open();
    recorder->answer(QMessageBox::No);
    clickAction(screen.get(), QStringLiteral("actDeletar"));
    EXPECT_EQ(recorder->texts(), QStringList{deleteQuestion});
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from Raio")).toInt(), 1);
    EXPECT_EQ(screen->qryPrincipal().recordCount(), 1);
}

TEST_P(RaioScreen, ObservationsStopAtTheColumnsLength)
{
    auto screen = open();
    typeNewRow(*screen);
    auto *memo = field<vetra::ui::DbMemo>(screen.get(), "dbmDescricao");
    memo->setFocus(Qt::OtherFocusReason);
    // One character below the limit, then b fills it without a message; c goes past it, is refused
    // with the message and is not inserted.
    memo->setPlainText(QString(TfrmRaio::descricaoLimit - 1, QLatin1Char('a')));
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, 'b');
    EXPECT_TRUE(recorder->texts().isEmpty());
    QTest::keyClick(memo, 'c');
    EXPECT_EQ(recorder->texts(Kind::Info),
              QStringList{QStringLiteral("Você extravasou o limite máximo de caracter para este campo!")});
    EXPECT_EQ(memo->toPlainText().size(), TfrmRaio::descricaoLimit);
    ASSERT_TRUE(saveNew(*screen).shown);
    const QString stored = scalar(db(), QStringLiteral("select Descricao from Raio")).toString();
    // What was stored is exactly the limit's worth, ending in b.
    EXPECT_EQ(stored, QString(TfrmRaio::descricaoLimit - 1, QLatin1Char('a')) + QLatin1Char('b'));
}

TEST_P(RaioScreen, AFailedSaveRollsBackAndKeepsWhatWasTyped)
{
    // Writes to Raio fail, so the insert raises an error during the save.
    vetra::test::refuseWrites(db(), QStringLiteral("Raio"));
    auto screen = open();
    typeNewRow(*screen);
    bool dialog = false;
    whenModalShown([&](QWidget *w) { dialog = qobject_cast<TfrmInformaCodgo *>(w) != nullptr; });
    clickAction(screen.get(), QStringLiteral("actGravar"));
    // The failure shows one error and no number dialog; the row stays in insertion with every
    // looked-up value, no transaction is left open and nothing is stored.
    EXPECT_FALSE(dialog);
    EXPECT_EQ(recorder->texts(Kind::Error).size(), 1);
    EXPECT_EQ(screen->qryPrincipal().state(), State::Insert);
    EXPECT_EQ(street(*screen), (QStringList{"100", "1", "RUA", "DAS FLORES", "CENTRO", "30110000"}));
    EXPECT_EQ(value(*screen, "numQuart"), QStringLiteral("00012"));
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from Raio")).toInt(), 0);
}

// Another workstation numbers rows of the same inquiry and district and commits while this one
// saves: the save waits for it and takes the next number, so the numbers stay contiguous.
TEST_P(RaioScreen, ASecondWorkstationsNumbersAreFollowedWithoutAGap)
{
    insertRaio(db(), 5, 1000, 1);
    insertRaio(db(), 5, 2000, 1);
    auto screen = open();
    typeNewRow(*screen);
    // The other connection numbers from the highest code of inquiry 5 and district 1000 and
    // inserts three rows, numbered 2 to 4 after the existing 1.
    vetra::test::HeldNumbering other(
        testDb().params(), QStringLiteral("Raio"), QString::fromLatin1(highestRaio), 3,
        [](vetra::db::Database &d, qint64 key) { insertRaio(d, 5, 1000, int(key), QStringLiteral("OUTRA ESTAÇÃO")); },
        {5, 1000});
    other.waitUntilHeld();
    other.release();
    // This save starts after release and takes 5, after the other's rows; finish reports whether
    // it waited.
    const CodeDialog shown = saveNew(*screen);
    const bool waited = other.finish();
    ASSERT_TRUE(shown.shown);
    EXPECT_EQ(shown.code, QStringLiteral("Código : 5 "));
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select CodRaio, Logradouro from Raio where numInca = 5 and numDistrito = 1000 "
                                          "order by CodRaio")),
              (QList<QVariantList>{{1, QStringLiteral("RUA X")},
                                   {2, QStringLiteral("OUTRA ESTAÇÃO")},
                                   {3, QStringLiteral("OUTRA ESTAÇÃO")},
                                   {4, QStringLiteral("OUTRA ESTAÇÃO")},
                                   {5, QStringLiteral("DAS FLORES")}}));
    // The wait is only required on PostgreSQL; on other engines the numbering alone is checked.
    if (isPostgres()) {
        EXPECT_TRUE(waited) << "the save did not wait for the other workstation";
    }
}

TEST_P(RaioScreen, CentralLevelSeesEveryAreaAndStoresUnderDistrictZero)
{
    insertRaio(db(), 5, 1000, 1);
    logInAs(QStringLiteral("0"));
    auto screen = open();
    // The central level lists no rows of district 1000 and offers every area of the register.
    EXPECT_EQ(screen->qryPrincipal().recordCount(), 0);
    EXPECT_EQ(field<vetra::ui::DbLookupCombo>(screen.get(), "dblAreaAbrangencia")->count(),
              scalar(db(), QStringLiteral("select count(*) from padrao.AreaAbrang")).toInt());
    clickAction(screen.get(), QStringLiteral("actNovo"));
    type(screen.get(), "dbeCodArea", QStringLiteral("201"));
    EXPECT_EQ(field<vetra::ui::DbLookupCombo>(screen.get(), "dblAreaAbrangencia")->currentText(),
              QStringLiteral("CENTRO DE SAÚDE PORTO SUL"));
    type(screen.get(), "dbeQuadra", QStringLiteral("1"));
    // Block 00001 is not registered in area 201, so the question comes and Yes keeps it.
    recorder->answer(QMessageBox::Yes);
    leave(screen.get());
    EXPECT_EQ(recorder->texts(), QStringList{blockQuestion});
    type(screen.get(), "dbeLogradouro", QStringLiteral("flores"));
    pressEnter(screen.get(), "dbeLogradouro");
    type(screen.get(), "dbeNumero", QStringLiteral("10"));
    EXPECT_EQ(saveNew(*screen).code, QStringLiteral("Código : 1 "));
    // The row goes to district 0 and is numbered 1 there, apart from district 1000's row 1.
    EXPECT_EQ(raioRows(db()), (QStringList{"5/0/1 DAS FLORES 10 00001 611000.50 7800000.25",
                                           "5/1000/1 RUA X 10 00012 null null"}));
}

TEST_P(RaioScreen, TheRegistryOpensTheScreen)
{
    vetra::framework::ScreenRegistry registry;
    vetra::canine_survey::registerHumanCaseScreens(registry);
    QString opened;
    // The screen is opened as a modal window, so the modal hook records its class name.
    whenModalShown([&](QWidget *w) { opened = QString::fromLatin1(w->metaObject()->className()); });
    ASSERT_TRUE(registry.open(QStringLiteral("TfrmRaio"), nullptr));
    EXPECT_EQ(opened, QStringLiteral("TfrmRaio"));
}

INSTANTIATE_TEST_SUITE_P(Engines, RaioScreen, vetra::test::allEngines(), vetra::test::engineName);

TEST(InformaCodgo, DetailsGrowAndShrinkTheWindow)
{
    TfrmInformaCodgo dialog;
    dialog.setContents(QStringLiteral("Operação realizada com sucesso! "), QStringLiteral("Código : 3 "),
                       {QStringLiteral("a"), QStringLiteral("b")});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Collapsed, the window stops above the details memo; each click on the button flips the
    // height and the arrow text, and when expanded the memo fits inside.
    EXPECT_EQ(dialog.height(), TfrmInformaCodgo::collapsedHeight);
    EXPECT_EQ(dialog.btnDetalhes->text(), QStringLiteral("Detalhes >>>"));
    EXPECT_GE(dialog.mmoDetalhes->y(), TfrmInformaCodgo::collapsedHeight);
    QTest::mouseClick(dialog.btnDetalhes, Qt::LeftButton);
    EXPECT_EQ(dialog.height(), TfrmInformaCodgo::expandedHeight);
    EXPECT_EQ(dialog.btnDetalhes->text(), QStringLiteral("<<< Detalhes"));
    EXPECT_LE(dialog.mmoDetalhes->geometry().bottom(), TfrmInformaCodgo::expandedHeight);
    EXPECT_EQ(dialog.mmoDetalhes->toPlainText(), QStringLiteral("a\nb"));
    QTest::mouseClick(dialog.btnDetalhes, Qt::LeftButton);
    EXPECT_EQ(dialog.height(), TfrmInformaCodgo::collapsedHeight);
    EXPECT_EQ(dialog.btnDetalhes->text(), QStringLiteral("Detalhes >>>"));
    // OK closes the dialog and accepts it.
    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace
