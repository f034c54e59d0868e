// The program putting into a field the value it already shows (a recalculation, a list read again,
// a look-up's name, a row shown again after a save) leaves the field exactly as the user has it:
// text, caret, selection, a picker's half-typed entry; the next key lands where it would have. A
// value that differs is shown, with the change signals code bound to the field relies on.

#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/Screen.h"
#include "support/Keyboard.h"
#include "support/TestDatabase.h"
#include "support/uitest.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace vetra::ui;

namespace {
// Under a name of their own: the folder's sources are compiled in groups.
namespace field_text {

// Fields of every kind the program fills by itself, and the same kinds bound to a row being changed.
class FieldScreen : public Screen
{
public:
    explicit FieldScreen(vetra::db::Database &db)
        : animal(db)
    {
        setObjectName(QStringLiteral("frmFieldText"));
        auto *layout = new QVBoxLayout(this);
        const auto add = [layout](QWidget *w) {
            layout->addWidget(w);
            return w;
        };
        nome = makeField<QLineEdit>(QStringLiteral("edtNome"), QStringLiteral("Nome"));
        idade = makeField<QLineEdit>(QStringLiteral("edtIdade"), QStringLiteral("Idade"));
        codEspecie = makeField<QLineEdit>(QStringLiteral("edtCodEspecie"), QStringLiteral("Espécie"));
        nomeEspecie = makeField<QLineEdit>(QStringLiteral("edtNomeEspecie"), QStringLiteral("Nome da espécie"));
        nomeEspecie->setReadOnly(true);
        peso = makeField<QLineEdit>(QStringLiteral("edtPeso"), QStringLiteral("Peso"));
        nascimento = makeField<DateEdit>(QStringLiteral("medNascimento"), QStringLiteral("Nascimento"));
        obito = makeField<DateEdit>(QStringLiteral("medObito"), QStringLiteral("Óbito"));
        vacina = makeField<DatePicker>(QStringLiteral("dtpVacina"), QStringLiteral("Vacina"));
        obs = makeField<QPlainTextEdit>(QStringLiteral("mmoObs"), QStringLiteral("Observação"));
        for (QWidget *w : std::initializer_list<QWidget *>{nome, idade, codEspecie, nomeEspecie, peso, nascimento, obito,
                                                           vacina, obs})
            add(w);

        animal.setSql(QStringLiteral("select * from TextoAnimal order by Cod"));
        dbNome = makeField<DbEdit>(QStringLiteral("dbeNome"), QStringLiteral("Nome gravado"));
        dbNome->setUpperCase(true);
        dbNome->bind(animal, QStringLiteral("Nome"));
        dbIdade = makeField<DbEdit>(QStringLiteral("dbeIdade"), QStringLiteral("Idade gravada"));
        dbIdade->setKind(DbEdit::Kind::Integer);
        dbIdade->bind(animal, QStringLiteral("Idade"));
        dbPeso = makeField<DbEdit>(QStringLiteral("dbePeso"), QStringLiteral("Peso gravado"));
        dbPeso->setKind(DbEdit::Kind::Decimal, 2);
        dbPeso->bind(animal, QStringLiteral("Peso"));
        dbNascimento = makeField<DbEdit>(QStringLiteral("dbeNascimento"), QStringLiteral("Nascimento gravado"));
        dbNascimento->setKind(DbEdit::Kind::Date);
        dbNascimento->setInputMask(QStringLiteral("00/00/0000;_"));
        dbNascimento->bind(animal, QStringLiteral("Nascimento"));
        dbObs = makeField<DbMemo>(QStringLiteral("dbmObs"), QStringLiteral("Observação gravada"));
        dbObs->bind(animal, QStringLiteral("Obs"));
        for (QWidget *w : std::initializer_list<QWidget *>{dbNome, dbIdade, dbPeso, dbNascimento, dbObs})
            add(w);
        resize(420, 640);
    }

    QLineEdit *nome;
    QLineEdit *idade;
    QLineEdit *codEspecie;
    QLineEdit *nomeEspecie;
    QLineEdit *peso;
    DateEdit *nascimento;
    DateEdit *obito;
    DatePicker *vacina;
    QPlainTextEdit *obs;
    DbEdit *dbNome;
    DbEdit *dbIdade;
    DbEdit *dbPeso;
    DbEdit *dbNascimento;
    DbMemo *dbObs;
    vetra::db::Query animal;
};

QLineEdit *lineOf(QWidget *field)
{
    if (auto *picker = qobject_cast<QDateTimeEdit *>(field))
        return picker->findChild<QLineEdit *>();
    return qobject_cast<QLineEdit *>(field);
}

QString shownIn(QWidget *field)
{
    if (auto *memo = qobject_cast<QPlainTextEdit *>(field))
        return memo->toPlainText();
    return lineOf(field)->displayText();
}

QString caretIn(QWidget *field)
{
    if (auto *memo = qobject_cast<QPlainTextEdit *>(field))
        return QStringLiteral("caret %1, selected \"%2\"")
            .arg(memo->textCursor().position())
            .arg(memo->textCursor().selectedText());
    const QLineEdit *edit = lineOf(field);
    return QStringLiteral("caret %1, selected \"%2\"").arg(edit->cursorPosition()).arg(edit->selectedText());
}

// The caret placed at caret with length characters after it selected.
void place(QWidget *field, int caret, int length)
{
    if (auto *memo = qobject_cast<QPlainTextEdit *>(field)) {
        QTextCursor c = memo->textCursor();
        c.setPosition(caret);
        c.setPosition(caret + length, QTextCursor::KeepAnchor);
        memo->setTextCursor(c);
        return;
    }
    QLineEdit *edit = lineOf(field);
    if (length > 0)
        edit->setSelection(caret, length);
    else {
        edit->deselect();
        edit->setCursorPosition(caret);
    }
}

// One kind of field the program fills by itself: what it shows, where the user left the caret (and
// what is selected), the key typed next and what the field then shows; another value, as shown.
struct Kind
{
    const char *name;
    std::function<QWidget *(FieldScreen &)> of;
    QVariant value;
    int caret;
    int selected;
    QString key;
    QString afterKey;
    QVariant otherValue;
    QString otherShown;
    // Keys typed before the program puts the value: a picker's entry begun.
    QString begun = {};
};

const Kind kKinds[] = {
    {"a line edit", [](FieldScreen &s) -> QWidget * { return s.nome; }, QStringLiteral("REX DO CANIL"), 3, 0,
     QStringLiteral("X"), QStringLiteral("REXX DO CANIL"), QStringLiteral("REX"), QStringLiteral("REX")},
    {"a line edit with a selection", [](FieldScreen &s) -> QWidget * { return s.nome; }, QStringLiteral("REX DO CANIL"),
     4, 2, QStringLiteral("N"), QStringLiteral("REX N CANIL"), QStringLiteral("REX DA CANIL"),
     QStringLiteral("REX DA CANIL")},
    {"a number", [](FieldScreen &s) -> QWidget * { return s.idade; }, QStringLiteral("10"), 1, 0, QStringLiteral("5"),
     QStringLiteral("150"), QStringLiteral("11"), QStringLiteral("11")},
    {"a code with its name looked up", [](FieldScreen &s) -> QWidget * { return s.codEspecie; }, QStringLiteral("12"),
     1, 0, QStringLiteral("3"), QStringLiteral("132"), QStringLiteral("3"), QStringLiteral("3")},
    {"a decimal", [](FieldScreen &s) -> QWidget * { return s.peso; }, QStringLiteral("12,50"), 2, 0,
     QStringLiteral("3"), QStringLiteral("123,50"), QStringLiteral("12,75"), QStringLiteral("12,75")},
    // A masked date writes over the place at its caret.
    {"a masked date", [](FieldScreen &s) -> QWidget * { return s.nascimento; }, QDate(2020, 3, 15), 1, 0,
     QStringLiteral("2"), QStringLiteral("12/03/2020"), QDate(2021, 3, 15), QStringLiteral("15/03/2021")},
    {"a blank masked date", [](FieldScreen &s) -> QWidget * { return s.obito; }, QDate(), 3, 0, QStringLiteral("2"),
     QStringLiteral("__/2_/____"), QDate(2024, 2, 29), QStringLiteral("29/02/2024")},
    // The digit goes into the section at the caret: the month.
    {"a picker", [](FieldScreen &s) -> QWidget * { return s.vacina; }, QDate(2026, 12, 16), 4, 0,
     QStringLiteral("0"), QStringLiteral("16/0_/2026"), QDate(2026, 12, 17), QStringLiteral("17/12/2026")},
    // The day half typed goes on.
    {"a picker with an entry begun", [](FieldScreen &s) -> QWidget * { return s.vacina; }, QDate(2026, 12, 16), 0, 0,
     QStringLiteral("5"), QStringLiteral("15/12/2026"), QDate(2026, 12, 17), QStringLiteral("17/12/2026"),
     QStringLiteral("1")},
    {"a memo", [](FieldScreen &s) -> QWidget * { return s.obs; }, QStringLiteral("PRIMEIRA LINHA"), 8, 0,
     QStringLiteral("X"), QStringLiteral("PRIMEIRAX LINHA"), QStringLiteral("SEGUNDA"), QStringLiteral("SEGUNDA")},
    {"a memo with a selection", [](FieldScreen &s) -> QWidget * { return s.obs; }, QStringLiteral("PRIMEIRA LINHA"), 0,
     8, QStringLiteral("X"), QStringLiteral("X LINHA"), QStringLiteral("SEGUNDA"), QStringLiteral("SEGUNDA")},
};

// The program's ways of putting a value into a field that is not bound.
struct Caller
{
    const char *name;
    std::function<void(QWidget *, const QVariant &)> put;
};

const Caller kCallers[] = {
    // What a screen's own code calls: a recalculation, a list read again, a look-up's name.
    {"the field's own kind of setter",
     [](QWidget *field, const QVariant &value) {
         if (auto *date = qobject_cast<DateEdit *>(field))
             date->setDate(value.toDate());
         else if (auto *picker = qobject_cast<QDateTimeEdit *>(field))
             showDate(picker, value.toDate());
         else if (auto *memo = qobject_cast<QPlainTextEdit *>(field))
             showText(memo, value.toString());
         else
             showText(qobject_cast<QLineEdit *>(field), value.toString());
     }},
    // What the mode-button family calls for a field of any kind.
    {"the field's shown value",
     [](QWidget *field, const QVariant &value) {
         if (qobject_cast<DateEdit *>(field))
             showValue(field, value.toDate().isValid() ? value.toDate().toString(QStringLiteral("dd/MM/yyyy")) : QString());
         else
             showValue(field, value);
     }},
};

// The same kinds bound to a row being changed, shown again by the link: after a save that went
// through, after the row is read again.
struct BoundKind
{
    const char *name;
    std::function<QWidget *(FieldScreen &)> of;
    int caret;
    QString key;
    QString afterKey;
};

const BoundKind kBoundKinds[] = {
    {"a bound upper-case edit", [](FieldScreen &s) -> QWidget * { return s.dbNome; }, 3, QStringLiteral("x"),
     QStringLiteral("REXX DO CANIL")},
    {"a bound number", [](FieldScreen &s) -> QWidget * { return s.dbIdade; }, 1, QStringLiteral("5"),
     QStringLiteral("150")},
    {"a bound decimal", [](FieldScreen &s) -> QWidget * { return s.dbPeso; }, 2, QStringLiteral("3"),
     QStringLiteral("123,50")},
    {"a bound masked date", [](FieldScreen &s) -> QWidget * { return s.dbNascimento; }, 1,
     QStringLiteral("2"), QStringLiteral("12/03/2020")},
    {"a bound memo", [](FieldScreen &s) -> QWidget * { return s.dbObs; }, 8, QStringLiteral("X"),
     QStringLiteral("PRIMEIRAX LINHA")},
};

struct BoundCaller
{
    const char *name;
    std::function<void(FieldScreen &)> redraw;
};

const BoundCaller kBoundCallers[] = {
    {"every field shown afresh, as after a save that went through",
     [](FieldScreen &s) { DisplayHold(QList<vetra::db::Query *>{&s.animal}).showAll(); }},
    {"the row's field changed to the value it holds",
     [](FieldScreen &s) {
         for (int c = 0; c < s.animal.fieldCount(); ++c)
             s.animal.field(c).setValue(s.animal.field(c).asVariant());
     }},
};

class FieldText : public vetra::test::DbTest
{
protected:
    void SetUp() override
    {
        vetra::test::DbTest::SetUp();
        db().execDirect(QStringLiteral("CREATE TABLE TextoAnimal (Cod INTEGER NOT NULL PRIMARY KEY, Nome VARCHAR(40), "
                                       "Idade INTEGER, Peso NUMERIC(8,2), Nascimento DATE, Obs VARCHAR(250))"));
        vetra::db::Query q(db());
        q.setSql(QStringLiteral("INSERT INTO TextoAnimal (Cod, Nome, Idade, Peso, Nascimento, Obs) "
                                "VALUES (1, 'REX DO CANIL', 10, 12.5, :nasc, 'PRIMEIRA LINHA')"));
        q.bind(QStringLiteral("nasc"), QDate(2020, 3, 15));
        q.exec();
    }
    void TearDown() override
    {
        screen.reset();
        vetra::test::DbTest::TearDown();
    }

    void open()
    {
        screen.reset();
        screen = std::make_unique<FieldScreen>(db());
        screen->animal.open();
        screen->animal.edit();
        screen->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    }

    // A fresh screen whose field of kind shows its value, put by caller, with the caret and the
    // selection placed as kind says.
    QWidget *shownAndPlaced(const Kind &kind, const Caller &caller)
    {
        open();
        QWidget *field = kind.of(*screen);
        caller.put(field, kind.value);
        field->setFocus(Qt::OtherFocusReason);
        place(field, kind.caret, kind.selected);
        return field;
    }

    std::unique_ptr<FieldScreen> screen;
};

// The signal a field sends when what it shows changes.
const char *changeSignalOf(const QWidget *field)
{
    if (qobject_cast<const QPlainTextEdit *>(field))
        return SIGNAL(textChanged());
    if (qobject_cast<const QDateTimeEdit *>(field))
        return SIGNAL(dateChanged(QDate));
    return SIGNAL(textChanged(QString));
}

} // namespace field_text

using field_text::FieldText;

TEST_P(FieldText, TheValueAFieldAlreadyShowsPutAgainLeavesTextCaretAndSelection)
{
    for (const field_text::Kind &kind : field_text::kKinds) {
        for (const field_text::Caller &caller : field_text::kCallers) {
            SCOPED_TRACE(std::string(kind.name) + ", " + caller.name);
            QWidget *field = nullptr;
            ASSERT_NO_FATAL_FAILURE(field = shownAndPlaced(kind, caller));
            if (!kind.begun.isEmpty())
                vetra::test::type(kind.begun);
            const QString shownBefore = field_text::shownIn(field);
            const QString caretBefore = field_text::caretIn(field);
            QSignalSpy changed(field, field_text::changeSignalOf(field));
            caller.put(field, kind.value);
            EXPECT_EQ(field_text::shownIn(field), shownBefore);
            EXPECT_EQ(field_text::caretIn(field), caretBefore);
            EXPECT_EQ(changed.count(), 0);
            vetra::test::type(kind.key);
            EXPECT_EQ(field_text::shownIn(field), kind.afterKey);
        }
    }
}

TEST_P(FieldText, AValueThatDiffersIsShownAndTold)
{
    for (const field_text::Kind &kind : field_text::kKinds) {
        for (const field_text::Caller &caller : field_text::kCallers) {
            SCOPED_TRACE(std::string(kind.name) + ", " + caller.name);
            QWidget *field = nullptr;
            ASSERT_NO_FATAL_FAILURE(field = shownAndPlaced(kind, caller));
            QSignalSpy changed(field, field_text::changeSignalOf(field));
            caller.put(field, kind.otherValue);
            EXPECT_EQ(field_text::shownIn(field), kind.otherShown);
            EXPECT_GE(changed.count(), 1);
        }
    }
}

TEST_P(FieldText, ABoundFieldShownAgainWithTheValueItShowsKeepsItsCaret)
{
    for (const field_text::BoundKind &kind : field_text::kBoundKinds) {
        for (const field_text::BoundCaller &caller : field_text::kBoundCallers) {
            SCOPED_TRACE(std::string(kind.name) + ", " + caller.name);
            ASSERT_NO_FATAL_FAILURE(open());
            QWidget *field = kind.of(*screen);
            field->setFocus(Qt::OtherFocusReason);
            field_text::place(field, kind.caret, 0);
            const QString caretBefore = field_text::caretIn(field);
            caller.redraw(*screen);
            EXPECT_EQ(field_text::caretIn(field), caretBefore);
            vetra::test::type(kind.key);
            EXPECT_EQ(field_text::shownIn(field), kind.afterKey);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, FieldText, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
