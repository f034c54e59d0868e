// Values that reach a data-aware control without keys or clicks (set by the program, or by an
// assistive tool through the accessibility interface) are saved as shown; while the row cannot
// change the control goes back to the field; and the control's own display never counts as a
// change of the row.

#include "DataAwareTest.h"

#include "platform/db/FieldValue.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbMemo.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleEditableTextInterface>
#include <functional>
#include <gtest/gtest.h>

using namespace vetra::ui;
using vetra::db::FieldValue;
using vetra::db::Query;

namespace {

// Looks up the widget's accessibility interface; the object name goes into the failure message, so
// a failed lookup names the control that had none.
QAccessibleInterface *accessible(QWidget *w)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    EXPECT_NE(iface, nullptr) << w->objectName().toStdString();
    return iface;
}

// As voice input replaces the whole text of a field.
void replaceAccessibleText(QWidget *w, const QString &text)
{
    // Replaces the range from 0 to the character count, which is the whole text. ASSERT_NE here
    // only returns from this helper, so a control without an editable text interface fails the
    // case without setting anything.
    QAccessibleInterface *iface = accessible(w);
    QAccessibleEditableTextInterface *editable = iface->editableTextInterface();
    ASSERT_NE(editable, nullptr);
    editable->replaceText(0, iface->textInterface()->characterCount(), text);
}

// Runs every Control case against the register's query; each case states the control's value for
// the first animal, REX, as shown and as stored.
class DbValueWithoutKeys : public vetra::test::DataAwareTest
{
protected:
    // One case: a control, the field it is bound to, the way its value is set without keys, and
    // the value expected on screen and in the database.
    struct Control
    {
        // Label for SCOPED_TRACE and failure messages.
        const char *what;
        // Column name, read as Latin-1, used both to bind and to read the stored value back.
        const char *field;
        // Builds and binds the control on the register's query (the species list is open).
        std::function<QWidget *(DbValueWithoutKeys &, Query &, Query &)> make;
        // Changes the shown value without keys or clicks.
        std::function<void(QWidget *)> set;
        // What the control shows, and the database then keeps, for the first animal (REX).
        const char *shown;
        // Expected stored text. A date is compared in ISO form (yyyy-MM-dd), and any other value
        // through FieldValue::toText.
        const char *stored;
        // Reads what the control shows as text, so `shown` can compare every control kind with a
        // single string.
        QString (*showing)(QWidget *);
    };

    static QString lineText(QWidget *w) { return static_cast<QLineEdit *>(w)->text(); }
    static QString memoText(QWidget *w) { return static_cast<QPlainTextEdit *>(w)->toPlainText(); }
    static QString comboText(QWidget *w) { return static_cast<QComboBox *>(w)->currentText(); }
    // A ticked box reads "x" and an unticked one reads a space, so a check box is compared as text
    // like the others.
    static QString checkText(QWidget *w) { return static_cast<QCheckBox *>(w)->isChecked() ? QStringLiteral("x") : QStringLiteral(" "); }

    // Builds the cases anew on each call; each factory adds a fresh control to the test's form.
    static QList<Control> controls()
    {
        // Returns a factory for an unbound DbEdit; decimals is -1 for every kind but Decimal.
        const auto edit = [](DbEdit::Kind kind, int decimals, bool upper) {
            return [=](DbValueWithoutKeys &t, Query &, Query &) -> QWidget * {
                auto *e = t.add<DbEdit>(QStringLiteral("edtCampo"));
                e->setKind(kind, decimals);
                e->setUpperCase(upper);
                return e;
            };
        };
        // Wraps a factory and binds its edit afterwards, so kind and upper case are already set
        // when the field is first shown.
        const auto bindEdit = [](auto make, const char *field) {
            return [=](DbValueWithoutKeys &t, Query &q, Query &list) -> QWidget * {
                auto *e = static_cast<DbEdit *>(make(t, q, list));
                e->bind(q, QString::fromLatin1(field));
                return e;
            };
        };
        // Items show names but carry codes, and the column holds the code: choosing index 1 shows
        // "Médio" and stores "M".
        const auto porte = [](DbValueWithoutKeys &t, Query &q, Query &) -> QWidget * {
            auto *c = t.add<DbComboBox>(QStringLiteral("cmbPorte"));
            c->addItem(QStringLiteral("Pequeno"), QStringLiteral("P"));
            c->addItem(QStringLiteral("Médio"), QStringLiteral("M"));
            c->addItem(QStringLiteral("Grande"), QStringLiteral("G"));
            c->bind(q, QStringLiteral("Porte"));
            return c;
        };
        // Shows the species list's Nome for the row's CodEspecie; choosing "EQUINA" is expected to
        // store 3.
        const auto especie = [](DbValueWithoutKeys &t, Query &q, Query &list) -> QWidget * {
            auto *c = t.add<DbLookupCombo>(QStringLiteral("lcbEspecie"));
            c->setLookup(list, QStringLiteral("CodEspecie"), QStringLiteral("Nome"));
            c->bind(q, QStringLiteral("CodEspecie"));
            return c;
        };
        // A ticked box stores "S" and an unticked one "N"; REX is expected to start ticked, since
        // unticking or toggling stores "N".
        const auto castrado = [](DbValueWithoutKeys &t, Query &q, Query &) -> QWidget * {
            auto *c = t.add<DbCheckBox>(QStringLiteral("chkCastrado"));
            c->setValues(QStringLiteral("S"), QStringLiteral("N"));
            c->bind(q, QStringLiteral("Castrado"));
            return c;
        };
        const auto memo = [](DbValueWithoutKeys &t, Query &q, Query &) -> QWidget * {
            auto *m = t.add<DbMemo>(QStringLiteral("mmoObs"));
            m->bind(q, QStringLiteral("Obs"));
            return m;
        };
        // Flips the box through the accessibility toggle action rather than setChecked.
        const auto toggle = [](QWidget *w) {
            accessible(w)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        };
        // Example: inserting " júnior" at position 3 of "REX" gives "REX júnior", which the
        // upper-case edit shows and stores as "REX JÚNIOR". A date typed as "05/06/2022" is read
        // day first and stored as 2022-06-05.
        return {
            {"text set by the program", "Nome", bindEdit(edit(DbEdit::Kind::Text, -1, false), "Nome"),
             [](QWidget *w) { static_cast<QLineEdit *>(w)->setText(QStringLiteral("BOB")); }, "BOB", "BOB", lineText},
            {"text replaced through accessibility", "Nome", bindEdit(edit(DbEdit::Kind::Text, -1, false), "Nome"),
             [](QWidget *w) { replaceAccessibleText(w, QStringLiteral("BOB")); }, "BOB", "BOB", lineText},
            {"text set as the accessible value", "Nome", bindEdit(edit(DbEdit::Kind::Text, -1, false), "Nome"),
             [](QWidget *w) { accessible(w)->setText(QAccessible::Value, QStringLiteral("TOTÓ")); }, "TOTÓ", "TOTÓ", lineText},
            {"upper-case text inserted through accessibility", "Nome", bindEdit(edit(DbEdit::Kind::Text, -1, true), "Nome"),
             [](QWidget *w) { accessible(w)->editableTextInterface()->insertText(3, QStringLiteral(" júnior")); },
             "REX JÚNIOR", "REX JÚNIOR", lineText},
            {"date set by the program", "Nascimento", bindEdit(edit(DbEdit::Kind::Auto, -1, false), "Nascimento"),
             [](QWidget *w) { static_cast<QLineEdit *>(w)->setText(QStringLiteral("05/06/2022")); }, "05/06/2022",
             "2022-06-05", lineText},
            {"number replaced through accessibility", "Peso", bindEdit(edit(DbEdit::Kind::Decimal, 2, false), "Peso"),
             [](QWidget *w) { replaceAccessibleText(w, QStringLiteral("7,5")); }, "7,5", "7,5", lineText},
            {"memo set by the program", "Obs", memo,
             [](QWidget *w) { static_cast<QPlainTextEdit *>(w)->setPlainText(QStringLiteral("mordeu o carteiro")); },
             "mordeu o carteiro", "mordeu o carteiro", memoText},
            {"memo replaced through accessibility", "Obs", memo,
             [](QWidget *w) { replaceAccessibleText(w, QStringLiteral("dócil")); }, "dócil", "dócil", memoText},
            {"item chosen by the program", "Porte", porte, [](QWidget *w) { static_cast<QComboBox *>(w)->setCurrentIndex(1); },
             "Médio", "M", comboText},
            {"item cleared by the program", "Porte", porte, [](QWidget *w) { static_cast<QComboBox *>(w)->setCurrentIndex(-1); },
             "", "", comboText},
            {"list item chosen by the program", "CodEspecie", especie,
             [](QWidget *w) { static_cast<QComboBox *>(w)->setCurrentIndex(static_cast<QComboBox *>(w)->findText(QStringLiteral("EQUINA"))); },
             "EQUINA", "3", comboText},
            {"box unticked by the program", "Castrado", castrado, [](QWidget *w) { static_cast<QCheckBox *>(w)->setChecked(false); },
             " ", "N", checkText},
            {"box toggled through accessibility", "Castrado", castrado, toggle, " ", "N", checkText},
        };
    }
};

// Each case puts the row in edit, sets the control without keys, posts and applies, then reads row
// 1 back from the database.
TEST_F(DbValueWithoutKeys, IsSavedAsShown)
{
    for (const Control &c : controls()) {
        SCOPED_TRACE(c.what);
        auto q = animals();
        Query especies(db());
        especies.setSql(QStringLiteral("select CodEspecie, Nome from Especie order by Nome"));
        especies.open();
        const QString field = QString::fromLatin1(c.field);
        // Read before anything changes, so the restore below can put REX back.
        const QVariant original = stored(1, field);
        // The control is made and bound before the form shows and the query opens.
        QWidget *control = c.make(*this, *q, especies);
        showForm();
        q->open();
        // Edit state comes before the set, so the control may write into the row.
        q->edit();
        c.set(control);
        EXPECT_EQ(c.showing(control), QString::fromUtf8(c.shown));
        q->post();
        q->applyUpdates();
        const QVariant kept = stored(1, field);
        // A date goes to ISO text, and any other value through FieldValue::toText, so every kind
        // is compared as a string.
        const QString keptText = kept.typeId() == QMetaType::QDate ? kept.toDate().toString(Qt::ISODate) : FieldValue::toText(kept);
        EXPECT_EQ(keptText, QString::fromUtf8(c.stored));
        closeForm();

        // REX as he was, for the next case.
        Query restore(db());
        // Every case uses the same row, Cod 1, so the value read at the start is written back
        // before the next case.
        restore.setSql(QStringLiteral("update Animal set %1 = :v where Cod = 1").arg(field));
        restore.bind(QStringLiteral("v"), original);
        restore.exec();
    }
}

// Without edit() the query stays in browse, and the control must undo the value that was set.
TEST_F(DbValueWithoutKeys, WhileBrowsingTheControlGoesBackToTheField)
{
    for (const Control &c : controls()) {
        SCOPED_TRACE(c.what);
        auto q = animals();
        Query especies(db());
        especies.setSql(QStringLiteral("select CodEspecie, Nome from Especie order by Nome"));
        especies.open();
        QWidget *control = c.make(*this, *q, especies);
        showForm();
        q->open();
        // Taken before the set; once it is done the control must show this again.
        const QString before = c.showing(control);
        const QVariant field = q->field(QString::fromLatin1(c.field)).asVariant();
        c.set(control);
        EXPECT_EQ(c.showing(control), before);
        // The set must not put the query into edit.
        EXPECT_EQ(q->state(), Query::State::Browse);
        EXPECT_EQ(q->field(QString::fromLatin1(c.field)).asVariant(), field);
        closeForm();
    }
}

// All controls are bound to one query at once, several of them to the same field, and none may
// mark the appended row as changed just by showing it.
TEST_F(DbValueWithoutKeys, WhatTheControlsShowOfANewRowDoesNotCountAsTyped)
{
    auto q = animals();
    Query especies(db());
    especies.setSql(QStringLiteral("select CodEspecie, Nome from Especie order by Nome"));
    especies.open();
    QList<QPair<const Control *, QWidget *>> shown;
    // Kept as a local so the Control pointers stored in `shown` stay valid for the whole test.
    const QList<Control> all = controls();
    for (const Control &c : all)
        shown.append({&c, c.make(*this, *q, especies)});
    // Defaults filled into each appended row; the fields left out (Nascimento, Peso, Obs) are
    // expected to show empty.
    q->setOnNewRecord([](Query &row) {
        row.field(QStringLiteral("Nome")).setValue(QStringLiteral("SEM NOME"));
        row.field(QStringLiteral("Porte")).setValue(QStringLiteral("P"));
        row.field(QStringLiteral("CodEspecie")).setValue(2);
        row.field(QStringLiteral("Castrado")).setValue(QStringLiteral("S"));
    });
    showForm();
    q->open();
    q->append();
    // What each default looks like on screen: code "P" shows as "Pequeno", species 2 shows as
    // "FELINA", and "S" shows as a ticked box.
    const QMap<QString, QString> defaults{{QStringLiteral("Nome"), QStringLiteral("SEM NOME")},
                                          {QStringLiteral("Porte"), QStringLiteral("Pequeno")},
                                          {QStringLiteral("CodEspecie"), QStringLiteral("FELINA")},
                                          {QStringLiteral("Castrado"), QStringLiteral("x")}};
    for (const auto &[c, control] : shown) {
        const QString field = QString::fromLatin1(c->field);
        if (defaults.contains(field))
            EXPECT_EQ(c->showing(control), defaults.value(field)) << c->what;
        else
            EXPECT_EQ(c->showing(control), QString()) << c->what;
    }
    // Moving away drops a new row nobody typed into, however many controls showed its defaults.
    q->first();
    EXPECT_EQ(q->state(), Query::State::Browse);
    // The appended row was dropped, so the count is back to 3 rows.
    EXPECT_EQ(q->recordCount(), 3);
    // Nothing from the dropped row waits to be applied.
    EXPECT_FALSE(q->hasPendingUpdates());
}

} // namespace
