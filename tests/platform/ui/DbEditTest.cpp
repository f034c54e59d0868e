/*
 * Exercises DbEdit and DbMemo controls bound to fields of the animals query from the shared
 * data-aware fixture. Each test creates controls with add, binds them to a field, usually shows
 * the form, opens the query and then drives it in both directions. Query moves and field values
 * set by the program must appear in the controls. Keys sent through the keyboard helpers must
 * reach the field, the posted row and the stored table. Dates, numbers and text are converted
 * through case tables, and a text that does not convert must throw ConversionError from
 * FieldLink::updateRecord or from the post action, leaving the field and the table unchanged.
 */
#include "DataAwareTest.h"

#include "platform/db/FieldValue.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/FieldLink.h"
#include "support/Keyboard.h"
#include "support/uitest.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace vetra::ui;
using vetra::db::FieldValue;
using vetra::db::Query;

namespace {

class DbEditTest : public vetra::test::DataAwareTest
{
protected:
    // Replaces the edit's text as a user would: select all, then type.
    static void retype(DbEdit *edit, const QString &text)
    {
        // Focus comes first so the keys go to this control, and selectAll makes the typing replace
        // the old text rather than insert into it.
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        // An empty text cannot be typed, so Delete on the whole selection clears the edit instead.
        if (text.isEmpty())
            vetra::test::press(edit, Qt::Key_Delete);
        else
            vetra::test::typeText(edit, text);
    }
};

TEST_F(DbEditTest, ShowsTheCurrentRowAndFollowsTheQuery)
{
    // The controls are bound before open, so the first checks see an unopened query: every edit is
    // empty and read-only.
    auto q = animals();
    auto *nome = add<DbEdit>(QStringLiteral("edtNome"));
    auto *nascimento = add<DbEdit>(QStringLiteral("edtNascimento"));
    auto *peso = add<DbEdit>(QStringLiteral("edtPeso"));
    auto *obs = add<DbMemo>(QStringLiteral("mmoObs"));
    nome->bind(*q, QStringLiteral("Nome"));
    // Field lookup is expected to ignore case: the lower-case name binds the same Nascimento field
    // used by the other tests.
    nascimento->bind(*q, QStringLiteral("nascimento")); // any case
    peso->bind(*q, QStringLiteral("Peso"));
    // Two decimals make a weight of 12.5 show as 12,50 and 350 show as 350,00.
    peso->setKind(DbEdit::Kind::Decimal, 2);
    obs->bind(*q, QStringLiteral("Obs"));
    EXPECT_EQ(nome->text(), QString());
    EXPECT_TRUE(nome->isReadOnly());

    q->open();
    // This edit's kind was never set; after open it is expected to be Date, taken from the field.
    EXPECT_EQ(nascimento->kind(), DbEdit::Kind::Date);
    EXPECT_EQ(nome->text(), QStringLiteral("REX"));
    EXPECT_EQ(nascimento->text(), QStringLiteral("15/03/2020"));
    EXPECT_EQ(peso->text(), QStringLiteral("12,50"));
    q->next();
    EXPECT_EQ(nome->text(), QStringLiteral("MIAU"));
    EXPECT_EQ(nascimento->text(), QStringLiteral("02/11/2021"));
    EXPECT_EQ(peso->text(), QStringLiteral("4,25"));
    q->last();
    EXPECT_EQ(nome->text(), QStringLiteral("TROVÃO"));
    EXPECT_EQ(peso->text(), QStringLiteral("350,00"));

    // Values the program sets show at once; a cancel brings the row back.
    q->edit();
    q->field(QStringLiteral("Nome")).setValue(QStringLiteral("TROVÃO II"));
    q->field(QStringLiteral("Obs")).setValue(QStringLiteral("manso"));
    EXPECT_EQ(nome->text(), QStringLiteral("TROVÃO II"));
    EXPECT_EQ(obs->toPlainText(), QStringLiteral("manso"));
    // Cancel drops both field changes, so the controls show the row as stored again, with an empty
    // Obs.
    q->cancel();
    EXPECT_EQ(nome->text(), QStringLiteral("TROVÃO"));
    EXPECT_EQ(obs->toPlainText(), QString());

    // A new row is blank but for the defaults of the query.
    q->setOnNewRecord([](Query &query) { query.field(QStringLiteral("Peso")).setValue(1.0); });
    // append runs the new-record callback, so Peso starts at 1.0 and shows as 1,00 under the
    // two-decimal kind, while the other controls stay empty.
    q->append();
    EXPECT_EQ(nome->text(), QString());
    EXPECT_EQ(nascimento->text(), QString());
    EXPECT_EQ(peso->text(), QStringLiteral("1,00"));
    q->cancel();

    // Closing clears every bound control and makes them read-only again.
    q->close();
    EXPECT_EQ(nome->text(), QString());
    EXPECT_EQ(peso->text(), QString());
    EXPECT_TRUE(nome->isReadOnly());
}

TEST_F(DbEditTest, TypingIsRefusedWhileBrowsingAndTakenWhileEditing)
{
    auto q = animals();
    auto *nome = add<DbEdit>(QStringLiteral("edtNome"));
    auto *obs = add<DbMemo>(QStringLiteral("mmoObs"));
    nome->bind(*q, QStringLiteral("Nome"));
    obs->bind(*q, QStringLiteral("Obs"));
    // The form is shown so that focus and key events can reach the controls.
    showForm();
    q->open();

    // While browsing the keys are swallowed: the texts, the field and the query state all stay as
    // they were.
    nome->setFocus(Qt::OtherFocusReason);
    nome->selectAll();
    vetra::test::type(nome, "BOB");
    vetra::test::type(obs, "nota");
    EXPECT_TRUE(nome->isReadOnly());
    EXPECT_TRUE(obs->isReadOnly());
    EXPECT_EQ(nome->text(), QStringLiteral("REX"));
    EXPECT_EQ(obs->toPlainText(), QString());
    EXPECT_EQ(q->state(), Query::State::Browse);
    EXPECT_EQ(q->field(QStringLiteral("Nome")).asString(), QStringLiteral("REX"));

    q->edit();
    EXPECT_FALSE(nome->isReadOnly());
    EXPECT_FALSE(obs->isReadOnly());
    retype(nome, QStringLiteral("BOB"));
    obs->setFocus(Qt::OtherFocusReason);
    // Return in the memo starts a new line, which reaches the field as a line feed between the two
    // typed lines.
    vetra::test::type(obs, "linha 1");
    vetra::test::press(obs, Qt::Key_Return);
    vetra::test::type(obs, "linha 2");
    // Written as typed, with the focus still in the control.
    EXPECT_EQ(q->field(QStringLiteral("Nome")).asString(), QStringLiteral("BOB"));
    EXPECT_EQ(q->field(QStringLiteral("Obs")).asString(), QStringLiteral("linha 1\nlinha 2"));

    // A key the program assigns stays read-only while editing.
    nome->link().setReadOnly(true);
    EXPECT_TRUE(nome->isReadOnly());
    // The typed X is refused, so the field keeps BOB.
    vetra::test::type(nome, "X");
    EXPECT_EQ(q->field(QStringLiteral("Nome")).asString(), QStringLiteral("BOB"));

    // Cancel discards BOB and the memo lines and turns the controls read-only again.
    q->cancel();
    EXPECT_TRUE(obs->isReadOnly());
    EXPECT_EQ(nome->text(), QStringLiteral("REX"));
    EXPECT_EQ(obs->toPlainText(), QString());
}

TEST_F(DbEditTest, TypedTextReachesTheDatabase)
{
    // Each case gives the upper-case setting, the length limit, the typed text and the field's
    // expected value; a null expected means a null field.
    struct Case
    {
        bool upper;
        int maxLength;
        const char *typed;
        const char *expected;
    };
    // With maxLength 5, trovão is cut to five characters and upper-cased to TROVÃ. Three blanks
    // stay visible in the edit, but the field becomes null.
    const Case cases[] = {
        {true, 40, "joão da conceição", "JOÃO DA CONCEIÇÃO"},
        {false, 40, "joão da conceição", "joão da conceição"},
        {true, 5, "trovão", "TROVÃ"},
        {true, 40, "   ", nullptr}, // blanks only: null
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case builds its own query and controls and closes the form at the end, so no state
        // carries from one case to the next.
        auto q = animals();
        auto *nome = add<DbEdit>(QStringLiteral("edtNome"));
        nome->setUpperCase(c.upper);
        nome->setMaxLength(c.maxLength);
        nome->bind(*q, QStringLiteral("Nome"));
        showForm();
        q->open();
        q->edit();
        retype(nome, QString::fromUtf8(c.typed));
        const QVariant expected = c.expected ? QVariant(QString::fromUtf8(c.expected)) : QVariant();
        // The edit shows the converted text when one is expected; otherwise it keeps the raw typed
        // blanks.
        EXPECT_EQ(nome->text(), c.expected ? QString::fromUtf8(c.expected) : QString::fromUtf8(c.typed));
        EXPECT_EQ(q->field(QStringLiteral("Nome")).asVariant(), expected);

        // Posting and then applying the updates writes the row, and stored reads it back, so the
        // conversion is checked against the table and not just the field.
        q->post();
        q->applyUpdates();
        EXPECT_EQ(stored(1, QStringLiteral("Nome")), expected);
        closeForm();
    }
}

TEST_F(DbEditTest, DatesAndNumbersConvertBothWays)
{
    // value is compared through FieldValue::toText right after typing. shown is the edit's text
    // after the focus leaves, which can differ: 3,5 is reformatted as 3,50.
    struct Case
    {
        const char *field;
        DbEdit::Kind kind;
        int decimals;
        const char *typed;
        const char *value;  // the field's value as text once typed
        const char *shown;  // the edit's text once the focus leaves
    };
    const Case cases[] = {
        {"Nascimento", DbEdit::Kind::Auto, -1, "1/2/25", "01/02/2025", "01/02/2025"},
        {"Nascimento", DbEdit::Kind::Auto, -1, "29/02/2024", "29/02/2024", "29/02/2024"},
        {"Nascimento", DbEdit::Kind::Auto, -1, "", "", ""},
        {"Peso", DbEdit::Kind::Decimal, 2, "3,5", "3,5", "3,50"},
        {"Peso", DbEdit::Kind::Decimal, -1, "0,125", "0,125", "0,125"},
        {"Vacinado", DbEdit::Kind::Integer, -1, " 7 ", "7", "7"},
        {"Registro", DbEdit::Kind::Auto, -1, "2/3/2024 08:30", "02/03/2024 08:30:00", "02/03/2024 08:30:00"},
        {"Registro", DbEdit::Kind::Auto, -1, "02/03/2024", "02/03/2024 00:00:00", "02/03/2024 00:00:00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <- '" + c.typed + "'");
        const QString field = QString::fromLatin1(c.field);
        auto q = animals();
        auto *edit = add<DbEdit>(QStringLiteral("edtCampo"));
        // A second bound edit gives the focus somewhere to go, so leaving the first edit can be
        // tested.
        auto *other = add<DbEdit>(QStringLiteral("edtOutro"));
        edit->setKind(c.kind, c.decimals);
        edit->bind(*q, field);
        other->bind(*q, QStringLiteral("Nome"));
        showForm();
        q->open();
        q->edit();
        retype(edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(FieldValue::toText(q->field(field).asVariant()), QString::fromUtf8(c.value));

        // The focus must still be in the edit here; otherwise the reformat on leaving would
        // already have happened before it is checked.
        ASSERT_EQ(QApplication::focusWidget(), edit);
        // Moving the focus away triggers the display reformat that is checked against shown.
        other->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.shown));

        q->post();
        q->applyUpdates();
        EXPECT_EQ(FieldValue::toText(stored(1, field)), QString::fromUtf8(c.value));
        closeForm();
    }
}

// A date with a place its mask requires left blank does not convert: "15/03/20" where the mask
// requires a year of four digits is no date (not 2020), left unwritten with the text kept, and the
// post refuses it with the program's words. Where the mask leaves the year's last places optional,
// or there is no mask, two digits are the year as toDate reads them.
TEST_F(DbEditTest, AMaskedDateShortOfARequiredPlaceIsNoDate)
{
    // A null value means the text must not convert. shown is displayText, which includes the
    // mask's blank characters.
    struct Case
    {
        const char *mask;
        const char *typed;
        QDate value; // null: no date, the field keeps what it held
        const char *shown;
    };
    const Case cases[] = {
        {"!99/99/9999;_", "150320", {}, "15/03/20__"},
        {"99/99/9999;_", "1503202", {}, "15/03/202_"},
        {"!99/99/9999;_", "15032021", QDate(2021, 3, 15), "15/03/2021"},
        {"00/00/0000;_", "150320", QDate(2020, 3, 15), "15/03/20__"},
        {"!99/99/99;_", "150320", QDate(2020, 3, 15), "15/03/20"},
        {"", "15/03/20", QDate(2020, 3, 15), "15/03/20"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " <- " + c.typed);
        auto q = animals();
        auto *nascimento = add<DbEdit>(QStringLiteral("edtNascimento"));
        nascimento->bind(*q, QStringLiteral("Nascimento"));
        nascimento->setInputMask(QString::fromLatin1(c.mask));
        showForm();
        q->open();
        q->edit();
        retype(nascimento, QString::fromLatin1(c.typed));
        EXPECT_EQ(nascimento->displayText(), QString::fromLatin1(c.shown));
        if (c.value.isValid()) {
            EXPECT_EQ(nascimento->typedValue().toDate(), c.value);
            EXPECT_EQ(q->field(QStringLiteral("Nascimento")).asDate(), c.value);
        } else {
            // A text that does not convert must make updateRecord throw; reaching ADD_FAILURE
            // means it was taken as some date.
            try {
                FieldLink::updateRecord(*q);
                ADD_FAILURE() << "taken as " << q->field(QStringLiteral("Nascimento")).asDate().toString().toStdString();
            } catch (const ConversionError &e) {
                // The message quotes the edit's text as text() returns it.
                EXPECT_EQ(e.message(), QStringLiteral("'%1' não é uma data válida").arg(nascimento->text()));
            }
            // REX's stored birth date, 15 March 2020, must still be in the field.
            EXPECT_EQ(q->field(QStringLiteral("Nascimento")).asDate(), QDate(2020, 3, 15)); // as it was
            EXPECT_EQ(nascimento->displayText(), QString::fromLatin1(c.shown));
        }
        closeForm();
    }
}

TEST_F(DbEditTest, ABadDateStopsThePostAndNothingIsWritten)
{
    auto q = animals();
    auto *nome = add<DbEdit>(QStringLiteral("edtNome"));
    auto *nascimento = add<DbEdit>(QStringLiteral("edtNascimento"));
    nome->bind(*q, QStringLiteral("Nome"));
    nascimento->bind(*q, QStringLiteral("Nascimento"));
    // The Post handler counts saves, runs the default post and applies the updates, so saves
    // reaches 1 only when a post goes through.
    DatasetActions actions(*q);
    int saves = 0;
    actions.setHandler(DatasetActions::Action::Post, [&] {
        ++saves;
        actions.runDefault(DatasetActions::Action::Post);
        q->applyUpdates();
    });
    showForm();
    q->open();
    actions.action(DatasetActions::Action::Edit)->trigger();
    retype(nome, QStringLiteral("REXINHO"));
    retype(nascimento, QStringLiteral("31/02/2020"));
    // The focus never leaves the date: the save itself must find the bad text.
    ASSERT_EQ(QApplication::focusWidget(), nascimento);
    // The bad date has not reached the field: it still holds 15/03/2020.
    EXPECT_EQ(q->field(QStringLiteral("Nascimento")).asDate(), QDate(2020, 3, 15));

    try {
        actions.action(DatasetActions::Action::Post)->trigger();
        ADD_FAILURE() << "posted";
    } catch (const ConversionError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("'31/02/2020' não é uma data válida"));
    }
    // The refused post leaves the row in Edit with nothing pending, and both stored fields
    // unchanged, even the valid new Nome.
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(q->state(), Query::State::Edit);
    EXPECT_FALSE(q->hasPendingUpdates());
    EXPECT_EQ(stored(1, QStringLiteral("Nome")).toString(), QStringLiteral("REX"));
    EXPECT_EQ(stored(1, QStringLiteral("Nascimento")).toDate(), QDate(2020, 3, 15));
    // Calling updateRecord directly raises the same error.
    EXPECT_THROW(FieldLink::updateRecord(*q), ConversionError);
    // Leaving the edit does not hide the bad text either.
    nome->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(nascimento->text(), QStringLiteral("31/02/2020"));
    EXPECT_THROW(actions.action(DatasetActions::Action::Post)->trigger(), ConversionError);

    // With a real date the same action posts once and writes both fields.
    retype(nascimento, QStringLiteral("28/02/2020"));
    actions.action(DatasetActions::Action::Post)->trigger();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(q->state(), Query::State::Browse);
    EXPECT_EQ(stored(1, QStringLiteral("Nome")).toString(), QStringLiteral("REXINHO"));
    EXPECT_EQ(stored(1, QStringLiteral("Nascimento")).toDate(), QDate(2020, 2, 28));
}

} // namespace
