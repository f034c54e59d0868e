// The caret of a bound field is the user's. A field of every kind, bound to a row being changed,
// with the caret in the middle: a box over it (a question answered No, a refusal about the record),
// a save the database refused (another user's change, an engine error) that puts back what was
// typed, or another window coming and going leaves it exactly as it was, and the next key lands at
// the caret. Only a message about the field (a leaving refused, a save's refusal naming it) gives
// it back for a retype.

#include "AnsweredFromTheKeyboard.h"

#include "platform/db/DbError.h"
#include "platform/db/FieldValue.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Screen.h"
#include "support/Keyboard.h"
#include "support/RowChangedRefusal.h"
#include "support/TestDatabase.h"
#include "support/uitest.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

using namespace vetra::ui;
using vetra::db::Query;

namespace {
// Under a name of their own: the folder's sources are compiled in groups.
namespace bound_caret {

const QString kTable = QStringLiteral("CursorAnimal");

// A register of one animal, every kind of bound field over its row; "Gravar" on Ctrl+Alt+Enter
// saves as the editing screens do (the fields held while the save is tried, what was typed put
// back when it is refused), "Outra" on Ctrl+Alt+O runs whatever the test gives it.
class BoundScreen : public Screen
{
public:
    explicit BoundScreen(vetra::db::Database &db)
        : m_db(db)
        , animal(db)
        , especies(db)
    {
        setObjectName(QStringLiteral("frmBound"));
        animal.setSql(QStringLiteral("select * from CursorAnimal order by Cod"));
        animal.setModifySql(QStringLiteral(
            "update CursorAnimal set Nome = :Nome, Idade = :Idade, CodEspecie = :CodEspecie, Peso = :Peso, "
            "Nascimento = :Nascimento, Vacina = :Vacina, Porte = :Porte, Obs = :Obs, Visitas = :Visitas where Cod = :OLD_Cod"));
        animal.setVersionColumns({QStringLiteral("Nome"), QStringLiteral("Idade"), QStringLiteral("CodEspecie"),
                                  QStringLiteral("Peso"), QStringLiteral("Nascimento"), QStringLiteral("Vacina"),
                                  QStringLiteral("Porte"), QStringLiteral("Obs")});
        especies.setSql(QStringLiteral("select CodEspecie, Nome from CursorEspecie order by CodEspecie"));

        auto *layout = new QVBoxLayout(this);
        nome = makeField<DbEdit>(QStringLiteral("dbeNome"), QStringLiteral("Nome"));
        nome->setUpperCase(true);
        nome->bind(animal, QStringLiteral("Nome"));
        idade = makeField<DbEdit>(QStringLiteral("dbeIdade"), QStringLiteral("Idade"));
        idade->setKind(DbEdit::Kind::Integer);
        idade->bind(animal, QStringLiteral("Idade"));
        codEspecie = makeField<DbEdit>(QStringLiteral("dbeCodEspecie"), QStringLiteral("Espécie"));
        codEspecie->setKind(DbEdit::Kind::Integer);
        codEspecie->bind(animal, QStringLiteral("CodEspecie"));
        nomeEspecie = makeField<DbLookupCombo>(QStringLiteral("dblEspecie"), QStringLiteral("Nome da espécie"));
        nomeEspecie->setLookup(especies, QStringLiteral("CodEspecie"), QStringLiteral("Nome"));
        nomeEspecie->bind(animal, QStringLiteral("CodEspecie"));
        peso = makeField<DbEdit>(QStringLiteral("dbePeso"), QStringLiteral("Peso"));
        peso->setKind(DbEdit::Kind::Decimal, 2);
        peso->bind(animal, QStringLiteral("Peso"));
        nascimento = makeField<DbEdit>(QStringLiteral("dbeNascimento"), QStringLiteral("Nascimento"));
        nascimento->setKind(DbEdit::Kind::Date);
        nascimento->setInputMask(QStringLiteral("00/00/0000;_"));
        nascimento->bind(animal, QStringLiteral("Nascimento"));
        // A picker bound the way every control is: a link that shows the field and takes its changes.
        vacina = makeField<DatePicker>(QStringLiteral("dtpVacina"), QStringLiteral("Vacina"));
        auto *vacinaLink = new FieldLink(vacina);
        vacinaLink->setDisplay([this, vacinaLink] {
            const QVariant v = vacinaLink->value();
            if (!vetra::db::FieldValue::isNull(v))
                vacina->setDate(vetra::db::FieldValue::toDate(v));
        });
        vacinaLink->setReadOnlyFunction([this](bool readOnly) { vacina->setReadOnly(readOnly); });
        connect(vacina, &QDateEdit::dateChanged, vacinaLink,
                [vacinaLink](const QDate &day) { vacinaLink->controlChanged([&] { vacinaLink->write(day); }); });
        vacinaLink->bind(animal, QStringLiteral("Vacina"));
        porte = makeField<DbComboBox>(QStringLiteral("dbcPorte"), QStringLiteral("Porte"));
        porte->setEditable(true);
        porte->addItems({QStringLiteral("GRANDE"), QStringLiteral("PEQUENO")});
        porte->bind(animal, QStringLiteral("Porte"));
        obs = makeField<DbMemo>(QStringLiteral("mmoObs"), QStringLiteral("Observação"));
        obs->bind(animal, QStringLiteral("Obs"));
        for (QWidget *w : std::initializer_list<QWidget *>{nome, idade, codEspecie, nomeEspecie, peso, nascimento, vacina,
                                                           porte, obs})
            layout->addWidget(w);

        vetra::test::addGravar(this, [this] { save(); });
        auto *outra = new QAction(QStringLiteral("Outra"), this);
        outra->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_O));
        addAction(outra);
        connect(outra, &QAction::triggered, this, [this] {
            if (onOther)
                onOther(*this);
        });
        resize(420, 520);

        especies.open();
        animal.open();
        animal.edit();
    }

    using Screen::refuse;

    // What the editing family does: the typed row is written, the fields held, the row posted and
    // applied in a transaction; a refusal puts back the row as typed, then tells why.
    void save()
    {
        FieldLink::updateRecord(animal);
        const int row = animal.row();
        QVariantList typed;
        for (int c = 0; c < animal.fieldCount(); ++c)
            typed << animal.field(c).asVariant();
        std::optional<DisplayHold> hold(std::in_place, QList<Query *>{&animal});
        try {
            vetra::db::Transaction tx(m_db);
            animal.post();
            animal.applyUpdates();
            tx.commit();
            animal.commitUpdates();
        } catch (const vetra::db::DbError &e) {
            animal.cancelUpdates();
            animal.moveTo(row);
            animal.edit();
            for (int c = 0; c < typed.size(); ++c)
                animal.field(c).setValue(typed.at(c));
            hold.reset();
            messages().error(e.message(), this);
            return;
        }
        hold->showAll();
    }

    DbEdit *nome;
    DbEdit *idade;
    DbEdit *codEspecie;
    DbLookupCombo *nomeEspecie;
    DbEdit *peso;
    DbEdit *nascimento;
    DatePicker *vacina;
    DbComboBox *porte;
    DbMemo *obs;
    std::function<void(BoundScreen &)> onOther;

private:
    vetra::db::Database &m_db;

public:
    Query animal;
    Query especies;
};

QLineEdit *pickerEdit(BoundScreen &s)
{
    return s.vacina->findChild<QLineEdit *>();
}

QString caretOf(const QLineEdit *edit)
{
    return QStringLiteral("caret %1, selected \"%2\"").arg(edit->cursorPosition()).arg(edit->selectedText());
}

// One kind of bound field: the caret placed in its stored value, the key typed next, and what the
// field then shows with the key at the caret or over the whole (an edit's text, a picker's first
// section).
struct Kind
{
    const char *name;
    std::function<QWidget *(BoundScreen &)> of;
    int caret;
    QString key;
    std::function<QString(BoundScreen &)> shows;
    QString atCaret;
    QString retyped;
    std::function<QString(BoundScreen &)> caretState;
};

QLineEdit *lineOf(QWidget *field)
{
    if (auto *list = qobject_cast<QComboBox *>(field))
        return list->lineEdit();
    if (auto *picker = qobject_cast<QDateTimeEdit *>(field))
        return picker->findChild<QLineEdit *>();
    return qobject_cast<QLineEdit *>(field);
}

QString lineCaret(QWidget *field)
{
    return caretOf(lineOf(field));
}

QString memoCaret(BoundScreen &s)
{
    return QStringLiteral("caret %1, selected \"%2\"")
        .arg(s.obs->textCursor().position())
        .arg(s.obs->textCursor().selectedText());
}

// The stored row: "REX DO CANIL", 100, species 12, 12,50, 15/03/2020, 16/12/2026, "GRANDE",
// "PRIMEIRA LINHA".
const Kind kKinds[] = {
    {"a line edit", [](BoundScreen &s) -> QWidget * { return s.nome; }, 3, QStringLiteral("X"),
     [](BoundScreen &s) { return s.nome->text(); }, QStringLiteral("REXX DO CANIL"), QStringLiteral("X"),
     [](BoundScreen &s) { return lineCaret(s.nome); }},
    {"an integer", [](BoundScreen &s) -> QWidget * { return s.idade; }, 1, QStringLiteral("2"),
     [](BoundScreen &s) { return s.idade->text(); }, QStringLiteral("1200"), QStringLiteral("2"),
     [](BoundScreen &s) { return lineCaret(s.idade); }},
    {"a code with its name looked up", [](BoundScreen &s) -> QWidget * { return s.codEspecie; }, 1,
     QStringLiteral("3"), [](BoundScreen &s) { return s.codEspecie->text() + u'|' + s.nomeEspecie->currentText(); },
     QStringLiteral("132|EQUINA"), QStringLiteral("3|FELINA"), [](BoundScreen &s) { return lineCaret(s.codEspecie); }},
    {"a decimal", [](BoundScreen &s) -> QWidget * { return s.peso; }, 2, QStringLiteral("3"),
     [](BoundScreen &s) { return s.peso->text(); }, QStringLiteral("123,50"), QStringLiteral("3"),
     [](BoundScreen &s) { return lineCaret(s.peso); }},
    // A masked date writes over the place at its caret.
    {"a masked date", [](BoundScreen &s) -> QWidget * { return s.nascimento; }, 1, QStringLiteral("2"),
     [](BoundScreen &s) { return s.nascimento->displayText(); }, QStringLiteral("12/03/2020"),
     QStringLiteral("2_/__/____"), [](BoundScreen &s) { return lineCaret(s.nascimento); }},
    // A picker takes the digit into the section at its caret, and shows the entry begun.
    {"a picker", [](BoundScreen &s) -> QWidget * { return s.vacina; }, 4, QStringLiteral("0"),
     [](BoundScreen &s) { return pickerEdit(s)->text(); }, QStringLiteral("16/0_/2026"),
     QStringLiteral("0_/12/2026"),
     [](BoundScreen &s) {
         return lineCaret(s.vacina) + QStringLiteral(", section %1").arg(s.vacina->currentSectionIndex());
     }},
    {"an editable list", [](BoundScreen &s) -> QWidget * { return s.porte; }, 2, QStringLiteral("X"),
     [](BoundScreen &s) { return s.porte->currentText(); }, QStringLiteral("GRXANDE"), QStringLiteral("X"),
     [](BoundScreen &s) { return lineCaret(s.porte); }},
    // A memo's lines are typed one after another: it keeps its caret even for a retype.
    {"a memo", [](BoundScreen &s) -> QWidget * { return s.obs; }, 8, QStringLiteral("X"),
     [](BoundScreen &s) { return s.obs->toPlainText(); }, QStringLiteral("PRIMEIRAX LINHA"),
     QStringLiteral("PRIMEIRAX LINHA"), memoCaret},
};

void placeCaret(BoundScreen &s, QWidget *field, int caret)
{
    if (field == s.obs) {
        QTextCursor c = s.obs->textCursor();
        c.setPosition(caret);
        s.obs->setTextCursor(c);
        return;
    }
    QLineEdit *edit = lineOf(field);
    edit->deselect();
    edit->setCursorPosition(caret);
}

// What every field shows, but the one tried.
QStringList othersShown(BoundScreen &s, const QWidget *tried)
{
    QStringList shown;
    const auto add = [&](const QWidget *w, const QString &text) {
        if (w != tried)
            shown << w->objectName() + u'=' + text;
    };
    add(s.nome, s.nome->text());
    add(s.idade, s.idade->text());
    add(s.codEspecie, s.codEspecie->text());
    add(s.peso, s.peso->text());
    add(s.nascimento, s.nascimento->displayText());
    add(s.vacina, pickerEdit(s)->text());
    add(s.porte, s.porte->currentText());
    add(s.obs, s.obs->toPlainText());
    return shown;
}

class BoundCaret : public vetra::test::DbTest
{
protected:
    void SetUp() override
    {
        vetra::test::DbTest::SetUp();
        db().execDirect(QStringLiteral(
            "CREATE TABLE CursorEspecie (CodEspecie INTEGER NOT NULL PRIMARY KEY, Nome VARCHAR(30) NOT NULL)"));
        db().execDirect(QStringLiteral(
            "CREATE TABLE CursorAnimal (Cod INTEGER NOT NULL PRIMARY KEY, Nome VARCHAR(40), Idade INTEGER, "
            "CodEspecie INTEGER, Peso NUMERIC(8,2), Nascimento DATE, Vacina DATE, Porte VARCHAR(10), Obs VARCHAR(250), "
            "Visitas INTEGER)"));
        db().execDirect(QStringLiteral("INSERT INTO CursorEspecie (CodEspecie, Nome) VALUES (3, 'FELINA')"));
        db().execDirect(QStringLiteral("INSERT INTO CursorEspecie (CodEspecie, Nome) VALUES (12, 'CANINA')"));
        db().execDirect(QStringLiteral("INSERT INTO CursorEspecie (CodEspecie, Nome) VALUES (132, 'EQUINA')"));
        m_previous = setMessageService(&m_boxes);
    }
    void TearDown() override
    {
        screen.reset();
        setMessageService(m_previous);
        vetra::test::DbTest::TearDown();
    }

public:
    vetra::db::ConnectionParams params() { return testDb().params(); }
    vetra::db::Database &database() { return db(); }

    // A fresh stored row and a screen changing it, shown and active.
    void open()
    {
        screen.reset();
        db().execDirect(QStringLiteral("DELETE FROM CursorAnimal"));
        vetra::db::Query q(db());
        q.setSql(QStringLiteral("INSERT INTO CursorAnimal (Cod, Nome, Idade, CodEspecie, Peso, Nascimento, Vacina, Porte, Obs) "
                                "VALUES (1, 'REX DO CANIL', 100, 12, 12.5, :nasc, :vac, 'GRANDE', 'PRIMEIRA LINHA')"));
        q.bind(QStringLiteral("nasc"), QDate(2020, 3, 15));
        q.bind(QStringLiteral("vac"), QDate(2026, 12, 16));
        q.exec();
        screen = std::make_unique<BoundScreen>(db());
        screen->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    }

    // Runs act, answering each box it shows from the keyboard with the next of answers, as the user
    // does; the boxes' texts in order.
    QStringList answering(const QList<QMessageBox::StandardButton> &answers, const std::function<void()> &act)
    {
        return vetra::test::answeringFromTheKeyboard(screen.get(), answers, act);
    }

    std::unique_ptr<BoundScreen> screen;

private:
    MessageBoxService m_boxes;
    MessageService *m_previous = nullptr;
};

// Gravar by its keys, with a column no field shows changed too: the row has something to save.
QStringList saving(BoundCaret &t)
{
    t.screen->animal.field(QStringLiteral("Visitas")).setValue(t.screen->animal.field(QStringLiteral("Visitas")).asInt() + 1);
    return t.answering({QMessageBox::Ok}, [] { vetra::test::press(Qt::Key_Return, Qt::ControlModifier | Qt::AltModifier); });
}

QStringList other(BoundCaret &t, QMessageBox::StandardButton answer, std::function<void(BoundScreen &)> run)
{
    t.screen->onOther = std::move(run);
    return t.answering({answer}, [] { vetra::test::press(Qt::Key_O, Qt::ControlModifier | Qt::AltModifier); });
}

// What happens while a field holds the focus with its caret in the middle.
struct Happening
{
    const char *name;
    std::function<void(BoundCaret &, BoundScreen &, QWidget *field)> run;
    bool retype = false;
};

const Happening kHappenings[] = {
    {"a question answered No",
     [](BoundCaret &t, BoundScreen &, QWidget *) {
         const QString question = QStringLiteral("O registro será excluído definitivamente. Confirma a exclusão?");
         bool yes = true;
         const QStringList told = other(t, QMessageBox::No, [&](BoundScreen &on) { yes = messages().confirm(question, &on); });
         EXPECT_EQ(told, QStringList{question});
         EXPECT_FALSE(yes);
     }},
    {"a refusal about the record",
     [](BoundCaret &t, BoundScreen &, QWidget *) {
         const QString refusal = QStringLiteral("Este registro não pode ser excluído.");
         const QStringList told = other(t, QMessageBox::Ok, [&](BoundScreen &on) { on.refuse(nullptr, refusal); });
         EXPECT_EQ(told, QStringList{refusal});
     }},
    {"a save refused as changed by another user",
     [](BoundCaret &t, BoundScreen &, QWidget *) {
         vetra::test::onOtherWorkstation(t.params(), QStringLiteral("UPDATE CursorAnimal SET Obs = 'OUTRA' WHERE Cod = 1"));
         EXPECT_EQ(saving(t), QStringList{vetra::test::kRowChangedText});
     }},
    {"a save refused by a database error",
     [](BoundCaret &t, BoundScreen &s, QWidget *) {
         vetra::test::refuseWrites(t.database(), kTable, QStringLiteral("UPDATE"));
         const QStringList told = saving(t);
         vetra::test::allowWrites(t.database(), kTable, QStringLiteral("UPDATE"));
         ASSERT_EQ(told.size(), 1);
         EXPECT_TRUE(told.first().contains(QStringLiteral("recusado"))) << told.first().toStdString();
         EXPECT_EQ(s.animal.state(), Query::State::Edit);
     }},
    {"another window active, then this one again",
     [](BoundCaret &, BoundScreen &s, QWidget *) { ASSERT_NO_FATAL_FAILURE(vetra::test::anotherWindowActiveThenBack(&s)); }},
    {"a leaving refused",
     [](BoundCaret &t, BoundScreen &s, QWidget *field) {
         const QString refusal = QStringLiteral("Valor inválido.");
         FieldHooks::of(&s).onLeave(field, [&s, refusal] {
             messages().info(refusal, &s);
             return false;
         });
         QWidget *elsewhere = field == s.nome ? static_cast<QWidget *>(s.obs) : s.nome;
         const QStringList told = t.answering({QMessageBox::Ok}, [elsewhere] { vetra::test::click(elsewhere); });
         EXPECT_EQ(told, QStringList{refusal});
     },
     true},
    {"a save's refusal naming the field",
     [](BoundCaret &t, BoundScreen &, QWidget *field) {
         const QString refusal = QStringLiteral("Falta informar este campo.");
         const QStringList told = other(t, QMessageBox::Ok, [&](BoundScreen &on) { on.refuse(field, refusal); });
         EXPECT_EQ(told, QStringList{refusal});
     },
     true},
};

} // namespace bound_caret

using bound_caret::BoundCaret;

TEST_P(BoundCaret, EveryKindOfBoundFieldKeepsItsCaretAfterWhatTheUserDidNotAskFor)
{
    for (const bound_caret::Kind &kind : bound_caret::kKinds) {
        for (const bound_caret::Happening &event : bound_caret::kHappenings) {
            SCOPED_TRACE(std::string(kind.name) + ", " + event.name);
            open();
            bound_caret::BoundScreen &s = *screen;
            QWidget *field = kind.of(s);
            field->setFocus(Qt::OtherFocusReason);
            bound_caret::placeCaret(s, field, kind.caret);
            const QString caretBefore = kind.caretState(s);
            const QStringList othersBefore = bound_caret::othersShown(s, field);
            event.run(*this, s, field);
            ASSERT_TRUE(field->hasFocus()) << "the focus is in "
                                           << QApplication::focusWidget()->objectName().toStdString();
            const bool selects = event.retype && field != s.obs;
            if (!selects) {
                EXPECT_EQ(kind.caretState(s), caretBefore);
            }
            vetra::test::type(kind.key);
            EXPECT_EQ(kind.shows(s), selects ? kind.retyped : kind.atCaret);
            EXPECT_EQ(bound_caret::othersShown(s, field), othersBefore);
        }
    }
}

// What was typed at the caret after a refused save is what the next save stores.
TEST_P(BoundCaret, TheKeyTypedAtTheCaretAfterARefusedSaveIsStored)
{
    open();
    bound_caret::BoundScreen &s = *screen;
    s.idade->setFocus(Qt::OtherFocusReason);
    bound_caret::placeCaret(s, s.idade, 3);
    vetra::test::refuseWrites(db(), bound_caret::kTable, QStringLiteral("UPDATE"));
    EXPECT_EQ(bound_caret::saving(*this).size(), 1);
    vetra::test::allowWrites(db(), bound_caret::kTable, QStringLiteral("UPDATE"));
    vetra::test::type(QStringLiteral("7"));
    EXPECT_EQ(bound_caret::saving(*this), QStringList());
    vetra::db::Query q(db());
    q.setSql(QStringLiteral("SELECT Idade FROM CursorAnimal WHERE Cod = 1"));
    q.open();
    EXPECT_EQ(q.field(0).asInt(), 1007);
}

INSTANTIATE_TEST_SUITE_P(Engines, BoundCaret, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
