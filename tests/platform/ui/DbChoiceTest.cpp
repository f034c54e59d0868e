/*
 * Tests the data-aware choice controls (a check box, a fixed-item combo box and a lookup combo)
 * against a query field, and checks what the accessibility layer reports for combo boxes. Most
 * tests build their widgets with the fixture's add, then call showForm, then open the query. A
 * click or key press changes the field only after q->edit(). The change reaches the store, which
 * stored reads back, only after post and applyUpdates. The accessibility tests get the list's
 * QAccessibleInterface and check four things: the Name taken from a buddy label, the Description
 * that follows the chosen item, the selected or focused items, and the DescriptionChanged events
 * counted by AccessibleEventLog.
 */
#include "support/Keyboard.h"
#include "support/AccessibleEventLog.h"
#include "DataAwareTest.h"

#include "platform/db/FieldValue.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/QuietList.h"
#include "support/uitest.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace vetra::ui;
using vetra::db::FieldValue;
using vetra::db::Query;
using vetra::test::AccessibleEventLog;
using vetra::test::focusedListItems;
using vetra::test::selectedListItems;

namespace {

using DbChoiceTest = vetra::test::DataAwareTest;

TEST_F(DbChoiceTest, CheckBoxShowsAndStoresItsValues)
{
    // One table row per case. An invalid checked value means setValues is skipped, so the box
    // keeps its default true/false pair.
    struct Case
    {
        const char *field;
        QVariant checked, unchecked;
        int row;
        bool shownChecked;
        const char *afterClick; // the field's value as text
        const char *stored;     // and as the database keeps it
    };
    // The first case traces as follows: row 0 holds the checked value S, so the box shows checked.
    // A click in edit state unchecks it, and the field becomes the unchecked value N, both as text
    // and as stored.
    const Case cases[] = {
        {"Castrado", QStringLiteral("S"), QStringLiteral("N"), 0, true, "N", "N"},
        {"Castrado", QStringLiteral("S"), QStringLiteral("N"), 1, false, "S", "S"},
        {"Castrado", QStringLiteral("s"), QStringLiteral("n"), 0, true, "n", "n"}, // compared without case
        {"Vacinado", 1, 0, 1, false, "1", "1"},
        {"Vacinado", 1, 0, 2, true, "0", "0"},
        {"Vacinado", QVariant(), QVariant(), 0, true, "false", "0"}, // the default: true/false
        {"Obs", QStringLiteral("S"), QStringLiteral("N"), 0, false, "S", "S"}, // null is unchecked
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " row " + std::to_string(c.row));
        const QString field = QString::fromLatin1(c.field);
        // Each case gets a fresh query on the same table, so a case sees only what earlier cases
        // left in the store.
        auto q = animals();
        auto *box = add<DbCheckBox>(QStringLiteral("chkCampo"));
        // The values must be set before bind, so the first row read from the query is already
        // compared against them.
        if (c.checked.isValid())
            box->setValues(c.checked, c.unchecked);
        box->bind(*q, field);
        showForm();
        // The query opens after the box is bound and shown, so the box fills from the open itself.
        q->open();
        q->moveTo(c.row);
        // Kept so the row can be restored at the end of the case.
        const QVariant original = q->field(field).asVariant();
        EXPECT_EQ(box->isChecked(), c.shownChecked);

        // Browsing: a click changes nothing.
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_EQ(box->isChecked(), c.shownChecked);
        // The click neither toggled the box nor moved the query into edit state.
        EXPECT_EQ(q->state(), Query::State::Browse);

        // Only in edit state does a click reach the field.
        q->edit();
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_EQ(box->isChecked(), !c.shownChecked);
        // toText turns the variant into text, so strings, integers and booleans are compared the
        // same way.
        EXPECT_EQ(FieldValue::toText(q->field(field).asVariant()), QString::fromLatin1(c.afterClick));
        q->post();
        q->applyUpdates();
        // The store is read at c.row + 1 because moveTo counts rows from zero and the fixture's
        // stored reads one row ahead (row 1 after next() is stored row 2 elsewhere in this file).
        EXPECT_EQ(FieldValue::toText(stored(c.row + 1, field)), QString::fromLatin1(c.stored));

        // Puts the row back for the next case.
        q->edit();
        // Without this restore, the next case on the same row, such as the two Castrado row 0
        // cases, would start from the toggled value.
        q->field(field).setValue(original);
        q->post();
        q->applyUpdates();
        // The form is closed before the next case adds its own box.
        closeForm();
    }
}

TEST_F(DbChoiceTest, ComboBoxStoresTheItemValueOrItsText)
{
    auto q = animals();
    // Each item pairs its shown text with a data value, and the field holds the data value (Médio
    // stores M).
    auto *porte = add<DbComboBox>(QStringLiteral("cmbPorte"));
    porte->addItem(QStringLiteral("Pequeno"), QStringLiteral("P"));
    porte->addItem(QStringLiteral("Médio"), QStringLiteral("M"));
    porte->addItem(QStringLiteral("Grande"), QStringLiteral("G"));
    porte->bind(*q, QStringLiteral("Porte"));
    auto *castrado = add<DbComboBox>(QStringLiteral("cmbCastrado"));
    // These items have no data values, so the field holds the item text itself.
    castrado->addItems({QStringLiteral("S"), QStringLiteral("N")});
    castrado->bind(*q, QStringLiteral("Castrado"));
    showForm();
    // Until the query is open there is no value to match, so no item is current.
    EXPECT_EQ(porte->currentIndex(), -1);

    q->open();
    EXPECT_EQ(porte->currentText(), QStringLiteral("Grande"));
    EXPECT_EQ(castrado->currentText(), QStringLiteral("S"));
    q->next();
    EXPECT_EQ(porte->currentText(), QStringLiteral("Pequeno"));
    EXPECT_EQ(castrado->currentText(), QStringLiteral("N"));

    // Browsing: keys, the wheel and the list change nothing.
    porte->setFocus(Qt::OtherFocusReason);
    // In Browse state the Down key and showPopup are both refused: the pop-up never becomes
    // visible and the field keeps P.
    vetra::test::press(porte, Qt::Key_Down);
    porte->showPopup();
    EXPECT_FALSE(porte->view()->isVisible());
    EXPECT_EQ(porte->currentText(), QStringLiteral("Pequeno"));
    EXPECT_EQ(q->field(QStringLiteral("Porte")).asString(), QStringLiteral("P"));

    q->edit();
    // In edit state Down moves from Pequeno to Médio, and the field receives that item's data
    // value M, not its text.
    vetra::test::press(porte, Qt::Key_Down);
    EXPECT_EQ(porte->currentText(), QStringLiteral("Médio"));
    EXPECT_EQ(q->field(QStringLiteral("Porte")).asString(), QStringLiteral("M"));
    castrado->setFocus(Qt::OtherFocusReason);
    // Up moves from N to S, and with no data value the field stores the text S.
    vetra::test::press(castrado, Qt::Key_Up);
    EXPECT_EQ(q->field(QStringLiteral("Castrado")).asString(), QStringLiteral("S"));
    q->post();
    q->applyUpdates();
    // Row 1 of the query (after one next()) is stored row 2.
    EXPECT_EQ(stored(2, QStringLiteral("Porte")).toString(), QStringLiteral("M"));
    EXPECT_EQ(stored(2, QStringLiteral("Castrado")).toString(), QStringLiteral("S"));

    // A value no item has shows no item.
    q->edit();
    // A field value that no item's data matches clears the selection instead of keeping the old
    // item.
    q->field(QStringLiteral("Porte")).setValue(QStringLiteral("X"));
    EXPECT_EQ(porte->currentIndex(), -1);
    // Cancel restores the posted value M, so Médio is shown again.
    q->cancel();
    EXPECT_EQ(porte->currentText(), QStringLiteral("Médio"));
}

TEST_F(DbChoiceTest, LookupComboShowsTheListTextAndStoresTheKey)
{
    auto q = animals();
    Query especies(db());
    especies.setSql(QStringLiteral("select CodEspecie, Nome from Especie order by Nome"));
    auto *especie = add<DbLookupCombo>(QStringLiteral("lcbEspecie"));
    // The lookup query supplies key column CodEspecie and display column Nome, and the bound field
    // stores the key.
    especie->setLookup(especies, QStringLiteral("CodEspecie"), QStringLiteral("Nome"));
    especie->bind(*q, QStringLiteral("CodEspecie"));
    showForm();
    q->open();
    // While the lookup query is closed the list has no items, so even an open bound row shows
    // nothing.
    EXPECT_EQ(especie->count(), 0);
    EXPECT_EQ(especie->currentIndex(), -1);

    // Opening the lookup query fills the list in its own order (order by Nome), and the current
    // item is then matched to the bound row's key.
    especies.open();
    ASSERT_EQ(especie->count(), 3);
    EXPECT_EQ(especie->itemText(0), QStringLiteral("CANINA"));
    EXPECT_EQ(especie->itemText(1), QStringLiteral("EQUINA"));
    EXPECT_EQ(especie->currentText(), QStringLiteral("CANINA"));
    q->next();
    EXPECT_EQ(especie->currentText(), QStringLiteral("FELINA"));

    q->edit();
    especie->setFocus(Qt::OtherFocusReason);
    // Up moves from FELINA to EQUINA, and the field receives EQUINA's key, 3.
    vetra::test::press(especie, Qt::Key_Up);
    EXPECT_EQ(especie->currentText(), QStringLiteral("EQUINA"));
    EXPECT_EQ(q->field(QStringLiteral("CodEspecie")).asInt(), 3);
    q->post();
    q->applyUpdates();
    EXPECT_EQ(stored(2, QStringLiteral("CodEspecie")).toInt(), 3);

    // The list follows its query; the shown item stays the bound key's.
    db().execDirect(QStringLiteral("insert into Especie (CodEspecie, Nome) values (4, 'AVE')"));
    // Reopening picks up the inserted AVE, which sorts first. EQUINA's index moves from 1 to 2,
    // yet it stays the shown item because matching goes by key.
    especies.open();
    ASSERT_EQ(especie->count(), 4);
    EXPECT_EQ(especie->itemText(0), QStringLiteral("AVE"));
    EXPECT_EQ(especie->currentText(), QStringLiteral("EQUINA"));
    // Closing the lookup query empties the list again.
    especies.close();
    EXPECT_EQ(especie->count(), 0);
}

TEST_F(DbChoiceTest, ListsKeepTheirOwnAccessibleNameWhateverTheyShow)
{
    enum class Kind { Lookup, Fixed, Editable };
    struct Case
    {
        const char *what;
        Kind kind;
        // With the accessible name empty, the name comes from the buddy label with its mnemonic
        // ampersand dropped: &Espécie: becomes Espécie:.
        QString accessibleName; // empty: named by its buddy label "&Espécie:"
        QString name;           // what assistive tools are told
    };
    const Case cases[] = {
        {"lookup with a label", Kind::Lookup, {}, QStringLiteral("Espécie:")},
        {"lookup with its own name", Kind::Lookup, QStringLiteral("Nome da espécie"), QStringLiteral("Nome da espécie")},
        {"plain list with a label", Kind::Fixed, {}, QStringLiteral("Espécie:")},
        {"editable list with a label", Kind::Editable, {}, QStringLiteral("Espécie:")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto q = animals();
        Query especies(db());
        especies.setSql(QStringLiteral("select CodEspecie, Nome from Especie order by Nome"));
        auto *label = add<QLabel>(QStringLiteral("lblEspecie"));
        label->setText(QStringLiteral("&Espécie:"));
        // Holds either the lookup combo or a plain QComboBox, so the checks below apply to every
        // kind.
        QComboBox *list = nullptr;
        if (c.kind == Kind::Lookup) {
            auto *lookup = add<DbLookupCombo>(QStringLiteral("lcbEspecie"));
            lookup->setLookup(especies, QStringLiteral("CodEspecie"), QStringLiteral("Nome"));
            lookup->bind(*q, QStringLiteral("CodEspecie"));
            list = lookup;
        } else {
            list = add<QComboBox>(QStringLiteral("cbbEspecie"));
            list->addItems({QStringLiteral("CANINA"), QStringLiteral("EQUINA"), QStringLiteral("FELINA")});
            list->setEditable(c.kind == Kind::Editable);
            // Index -1 leaves the plain lists with no item, just as the lookup shows none on the
            // appended row.
            list->setCurrentIndex(-1);
        }
        label->setBuddy(list);
        if (!c.accessibleName.isEmpty())
            list->setAccessibleName(c.accessibleName);
        showForm();
        q->open();
        especies.open();
        // The appended row has no key yet, so the lookup shows no item and the accessible Value
        // starts empty.
        q->append();

        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(list);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), QAccessible::ComboBox);
        // Only an explicitly set accessible name overrides the buddy label.
        EXPECT_EQ(face->text(QAccessible::Name), c.name);
        EXPECT_TRUE(face->text(QAccessible::Value).isEmpty());

        vetra::test::chooseWithMouse(list, QStringLiteral("EQUINA"));
        EXPECT_EQ(list->currentText(), QStringLiteral("EQUINA"));
        // Choosing an item fills Value but must not replace Name with the item text.
        EXPECT_EQ(face->text(QAccessible::Name), c.name);
        EXPECT_EQ(face->text(QAccessible::Value), QStringLiteral("EQUINA"));
        if (c.kind == Kind::Lookup) {
            // Only the lookup is bound, so only it writes EQUINA's key 3 to the field.
            EXPECT_EQ(q->field(QStringLiteral("CodEspecie")).asInt(), 3);
        }
        // The drop-down and, for an editable list, its text stay the list's children.
        ASSERT_EQ(face->childCount(), c.kind == Kind::Editable ? 2 : 1);
        EXPECT_EQ(face->child(0)->object(), list->view());
        if (c.kind == Kind::Editable) {
            EXPECT_EQ(face->child(1)->object(), list->lineEdit());
        }
        closeForm();
    }
}

TEST_F(DbChoiceTest, ListTellsItsChosenItemAsItsDescription)
{
    auto *label = add<QLabel>(QStringLiteral("lblCategoria"));
    label->setText(QStringLiteral("&Categoria:"));
    auto *list = add<QComboBox>(QStringLiteral("cbbCategoria"));
    list->addItems({QStringLiteral("CANINA"), QStringLiteral("EQUINA"), QStringLiteral("FELINA")});
    label->setBuddy(list);
    showForm();

    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Categoria:"));
    // A non-editable QComboBox with items starts at index 0, so the description starts as CANINA.
    EXPECT_EQ(face->text(QAccessible::Description), QStringLiteral("CANINA"));
    EXPECT_EQ(selectedListItems(face), QList<int>{0});

    AccessibleEventLog events;
    QSignalSpy highlighted(list, &QComboBox::highlighted);
    QSignalSpy activated(list, &QComboBox::activated);
    list->setCurrentIndex(2);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Categoria:"));
    EXPECT_EQ(face->text(QAccessible::Description), QStringLiteral("FELINA"));
    // take must consume what it counts, since the next check after another change expects 1 again
    // rather than 2.
    EXPECT_EQ(events.take(list, QAccessible::DescriptionChanged), 1);
    EXPECT_EQ(selectedListItems(face), QList<int>{2});
    // Selecting in the closed pop-up is not a highlight or a choice the program hears of.
    EXPECT_EQ(highlighted.count(), 0);
    EXPECT_EQ(activated.count(), 0);

    vetra::test::chooseWithMouse(list, QStringLiteral("EQUINA"));
    EXPECT_EQ(face->text(QAccessible::Description), QStringLiteral("EQUINA"));
    EXPECT_EQ(events.take(list, QAccessible::DescriptionChanged), 1);
    EXPECT_EQ(selectedListItems(face), QList<int>{1});

    // Browsed in the open pop-up and closed without a choice: the chosen item is still the one.
    list->showPopup();
    ASSERT_TRUE(list->view()->isVisible());
    vetra::test::press(list->view(), Qt::Key_Down);
    EXPECT_EQ(selectedListItems(face), QList<int>{2});
    // Escape closes without a choice. The current index stays 1 and no DescriptionChanged is sent,
    // because the description never left EQUINA.
    vetra::test::press(list->view(), Qt::Key_Escape);
    ASSERT_FALSE(list->view()->isVisible());
    EXPECT_EQ(list->currentIndex(), 1);
    EXPECT_EQ(face->text(QAccessible::Description), QStringLiteral("EQUINA"));
    EXPECT_EQ(events.take(list, QAccessible::DescriptionChanged), 0);
    EXPECT_EQ(selectedListItems(face), QList<int>{1});

    // With no item chosen, the description is empty and nothing is selected.
    list->setCurrentIndex(-1);
    EXPECT_EQ(face->text(QAccessible::Description), QString());
    EXPECT_EQ(events.take(list, QAccessible::DescriptionChanged), 1);
    EXPECT_EQ(selectedListItems(face), QList<int>{});

    // The widget's own description (its tool tip, else the one it is given) follows the item.
    list->setToolTip(QStringLiteral("Espécie do animal"));
    // With no item, the tool tip alone is the description.
    EXPECT_EQ(face->text(QAccessible::Description), QStringLiteral("Espécie do animal"));
    list->setCurrentIndex(0);
    // With an item, the description is the item text, a newline, then the widget's own
    // description: CANINA\nEspécie do animal.
    EXPECT_EQ(face->text(QAccessible::Description), QStringLiteral("CANINA\nEspécie do animal"));
    list->setAccessibleDescription(QStringLiteral("Como consta na ficha"));
    // An explicit accessible description takes the tool tip's place after the newline.
    EXPECT_EQ(face->text(QAccessible::Description), QStringLiteral("CANINA\nComo consta na ficha"));
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Categoria:"));
}

TEST_F(DbChoiceTest, AListSetQuietlyStillTellsTheItemItShows)
{
    const QStringList species{QStringLiteral("CANINA"), QStringLiteral("EQUINA"), QStringLiteral("FELINA")};
    struct Case
    {
        const char *what;
        std::function<void(QComboBox *)> set;
        QString shown;
        QList<int> selected;
        // The number of DescriptionChanged events expected after the quiet scope ends.
        int events; // description events
    };
    const Case cases[] = {
        {"another item", [](QComboBox *l) { l->setCurrentIndex(2); }, QStringLiteral("FELINA"), {2}, 1},
        {"an item by its text", [](QComboBox *l) { l->setCurrentText(QStringLiteral("EQUINA")); },
         QStringLiteral("EQUINA"), {1}, 1},
        {"no item", [](QComboBox *l) { l->setCurrentIndex(-1); }, QString(), {}, 1},
        {"the same item again", [](QComboBox *l) { l->setCurrentIndex(0); }, QStringLiteral("CANINA"), {0}, 0},
        {"new items, none chosen",
         [](QComboBox *l) {
             l->clear();
             l->addItems({QStringLiteral("AVE"), QStringLiteral("BOVINA")});
             l->setCurrentIndex(-1);
         },
         QString(), {}, 1},
        // The text went through none and AVE on the way: told once, of the end.
        {"new items, one chosen",
         [](QComboBox *l) {
             l->clear();
             l->addItems({QStringLiteral("AVE"), QStringLiteral("BOVINA")});
             l->setCurrentIndex(1);
         },
         QStringLiteral("BOVINA"), {1}, 1},
        {"the same items again, the same chosen",
         [&species](QComboBox *l) {
             l->clear();
             l->addItems(species);
             l->setCurrentIndex(0);
         },
         QStringLiteral("CANINA"), {0}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto *label = add<QLabel>(QStringLiteral("lblEspecie"));
        label->setText(QStringLiteral("&Espécie:"));
        auto *list = add<QComboBox>(QStringLiteral("cbbEspecie"));
        list->addItems(species);
        label->setBuddy(list);
        showForm();
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(list);
        ASSERT_NE(face, nullptr);
        // Every case starts from CANINA at index 0, and the expected event counts are relative to
        // that start.
        ASSERT_EQ(selectedListItems(face), QList<int>{0});

        AccessibleEventLog events;
        QSignalSpy changed(list, &QComboBox::currentIndexChanged);
        {
            // For the life of quiet, signals are blocked, and the spy on currentIndexChanged must
            // stay at zero even after the scope ends.
            const QuietList quiet(list);
            c.set(list);
            // Nothing is announced while the quiet scope is still open.
            EXPECT_EQ(events.take(list, QAccessible::DescriptionChanged), 0) << "told before the set ended";
        }
        EXPECT_EQ(changed.count(), 0);
        // Leaving the scope must unblock the signals again.
        EXPECT_FALSE(list->signalsBlocked());
        EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Espécie:"));
        EXPECT_EQ(face->text(QAccessible::Description), c.shown);
        // After the scope, one event is sent only if the final text differs from CANINA. The same
        // item, or a clear and refill back to CANINA, sends none.
        EXPECT_EQ(events.take(list, QAccessible::DescriptionChanged), c.events);
        EXPECT_EQ(selectedListItems(face), c.selected);
        closeForm();
    }
}

TEST_F(DbChoiceTest, NoItemOfAClosedListHasTheFocus)
{
    auto *list = add<QComboBox>(QStringLiteral("cbbEspecie"));
    list->addItems({QStringLiteral("CANINA"), QStringLiteral("EQUINA"), QStringLiteral("FELINA")});
    list->setAccessibleName(QStringLiteral("Espécie"));
    auto *next = add<QLineEdit>(QStringLiteral("edtNome"));
    showForm();
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(face, nullptr);

    // Chosen in the pop-up with the keyboard, then left with Tab.
    list->setFocus(Qt::TabFocusReason);
    // F4 opens the pop-up from the keyboard.
    vetra::test::press(list, Qt::Key_F4);
    ASSERT_TRUE(list->view()->isVisible());
    vetra::test::press(list->view(), Qt::Key_Down);
    // While the pop-up is open the browsed item holds the focus.
    EXPECT_EQ(focusedListItems(face), QList<int>{1}); // browsing the open list
    vetra::test::press(list->view(), Qt::Key_Return);
    ASSERT_FALSE(list->view()->isVisible());
    EXPECT_EQ(list->currentIndex(), 1);
    // Once Return closes the pop-up, no item keeps the focus, although item 1 is now current.
    EXPECT_EQ(focusedListItems(face), QList<int>{});
    vetra::test::press(list, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), next);
    EXPECT_EQ(focusedListItems(face), QList<int>{});
    // Leaving with Tab keeps item 1 selected without giving it the focus.
    EXPECT_EQ(selectedListItems(face), QList<int>{1});

    // Chosen with the mouse, then set by the program while another control has the focus.
    vetra::test::chooseWithMouse(list, QStringLiteral("FELINA"));
    next->setFocus(Qt::TabFocusReason);
    // A change made by code while another widget has the focus selects item 0 but focuses no item.
    list->setCurrentIndex(0);
    EXPECT_EQ(focusedListItems(face), QList<int>{});
    EXPECT_EQ(selectedListItems(face), QList<int>{0});
}

TEST_F(DbChoiceTest, LookupListTellsTheItemOfItsRowAsItsDescription)
{
    auto q = animals();
    Query especies(db());
    especies.setSql(QStringLiteral("select CodEspecie, Nome from Especie order by Nome"));
    auto *label = add<QLabel>(QStringLiteral("lblEspecie"));
    label->setText(QStringLiteral("&Espécie:"));
    auto *especie = add<DbLookupCombo>(QStringLiteral("lcbEspecie"));
    especie->setLookup(especies, QStringLiteral("CodEspecie"), QStringLiteral("Nome"));
    especie->bind(*q, QStringLiteral("CodEspecie"));
    label->setBuddy(especie);
    showForm();
    q->open();
    especies.open();

    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(especie);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Espécie:"));
    // The bound row's key picks CANINA, which becomes the description.
    EXPECT_EQ(face->text(QAccessible::Description), QStringLiteral("CANINA"));
    EXPECT_EQ(selectedListItems(face), QList<int>{0});

    AccessibleEventLog events;
    QSignalSpy highlighted(especie, &QComboBox::highlighted);
    // The next row's key picks FELINA at index 2, and exactly one description event follows.
    q->next();
    EXPECT_EQ(face->text(QAccessible::Description), QStringLiteral("FELINA"));
    EXPECT_EQ(events.take(especie, QAccessible::DescriptionChanged), 1);
    EXPECT_EQ(selectedListItems(face), QList<int>{2});

    // The list query brings a row before it: the same item, one row further down.
    db().execDirect(QStringLiteral("insert into Especie (CodEspecie, Nome) values (4, 'AVE')"));
    // With AVE first, FELINA moves to index 3 while the description text stays FELINA.
    especies.open();
    ASSERT_EQ(especie->count(), 4);
    EXPECT_EQ(face->text(QAccessible::Description), QStringLiteral("FELINA"));
    EXPECT_EQ(selectedListItems(face), QList<int>{3});
    // Events from the reopen are discarded without a count, so the later check sees only the key
    // press.
    events.take(especie, QAccessible::DescriptionChanged);

    q->edit();
    especie->setFocus(Qt::OtherFocusReason);
    // Up from index 3 selects EQUINA at index 2 and stores key 3. Even this keyboard change emits
    // no highlighted signal.
    vetra::test::press(especie, Qt::Key_Up);
    EXPECT_EQ(q->field(QStringLiteral("CodEspecie")).asInt(), 3);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Espécie:"));
    EXPECT_EQ(face->text(QAccessible::Description), QStringLiteral("EQUINA"));
    EXPECT_EQ(events.take(especie, QAccessible::DescriptionChanged), 1);
    EXPECT_EQ(selectedListItems(face), QList<int>{2});
    EXPECT_EQ(highlighted.count(), 0);
}

TEST_F(DbChoiceTest, BoundListTellsTheItemOfItsFieldAsItsDescription)
{
    auto q = animals();
    auto *label = add<QLabel>(QStringLiteral("lblPorte"));
    label->setText(QStringLiteral("&Porte:"));
    auto *porte = add<DbComboBox>(QStringLiteral("cmbPorte"));
    porte->addItem(QStringLiteral("Pequeno"), QStringLiteral("P"));
    porte->addItem(QStringLiteral("Médio"), QStringLiteral("M"));
    porte->addItem(QStringLiteral("Grande"), QStringLiteral("G"));
    porte->bind(*q, QStringLiteral("Porte"));
    label->setBuddy(porte);
    showForm();
    q->open();

    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(porte);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Porte:"));
    EXPECT_EQ(face->text(QAccessible::Description), QStringLiteral("Grande"));
    EXPECT_EQ(selectedListItems(face), QList<int>{2});

    AccessibleEventLog events;
    QSignalSpy highlighted(porte, &QComboBox::highlighted);
    // Checks one step: the Name stays fixed, the Description follows the item, exactly one event
    // was sent, and the selection matches.
    const auto expectShown = [&](const QString &item, QList<int> selected) {
        EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Porte:"));
        EXPECT_EQ(face->text(QAccessible::Description), item);
        EXPECT_EQ(events.take(porte, QAccessible::DescriptionChanged), 1);
        EXPECT_EQ(selectedListItems(face), selected);
    };
    q->next();
    expectShown(QStringLiteral("Pequeno"), {0});
    q->edit();
    q->field(QStringLiteral("Porte")).setValue(QStringLiteral("M"));
    expectShown(QStringLiteral("Médio"), {1});
    // X matches no item's data, so the description empties and nothing is selected.
    q->field(QStringLiteral("Porte")).setValue(QStringLiteral("X"));
    expectShown(QString(), {});
    // Cancel returns the field to P, so Pequeno is described and selected again.
    q->cancel();
    expectShown(QStringLiteral("Pequeno"), {0});
    EXPECT_EQ(highlighted.count(), 0);
}

} // namespace
