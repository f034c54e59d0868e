// What assistive tools are told of the controls: each control's name is its own label or caption
// (never its group's title), only the focused object reports the focus (a grid's cell or a tab
// bar's tab only while its grid or tab bar holds it), an entry of a disabled menu reads disabled,
// and a tool bar's captions answer Alt+letter.

#include "platform/ui/Accessibility.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/Screen.h"
#include "support/AccessibleEventLog.h"
#include "support/Keyboard.h"
#include "support/AccessibleTree.h"
#include "support/uitest.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace vetra::ui;
using vetra::test::describe;
using vetra::test::focusedInterfaces;

namespace {

QString nameOf(QWidget *w)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("<none>");
}

// A screen with a group of controls, a labelled list outside the group, a page control, a grid
// and an editable list.
class NamedScreen : public Screen
{
public:
    // Every widget is a child of the screen, the group, the frame or a tab page, so Qt's parent
    // chain deletes them all with the screen.
    NamedScreen()
    {
        setWindowTitle(QStringLiteral("001 - Nomes"));
        auto *layout = new QVBoxLayout(this);
        // The '&' only marks a mnemonic: the group's expected name is "Dados do Proprietário",
        // without it.
        auto *group = new QGroupBox(QStringLiteral("Dados do &Proprietário"), this);
        auto *inGroup = new QVBoxLayout(group);
        bareEdit = new QLineEdit(group);
        namedEdit = new QLineEdit(group);
        namedEdit->setAccessibleName(QStringLiteral("Nome do proprietário"));
        labelledEdit = new QLineEdit(group);
        inGroup->addWidget(new QLabel(QStringLiteral("&Endereço:"), group));
        // The label is the only item in the group's layout at this point, so itemAt(0) is that
        // label; moving this line after the loop below would cast some other widget.
        static_cast<QLabel *>(inGroup->itemAt(0)->widget())->setBuddy(labelledEdit);
        button = new QPushButton(QStringLiteral("&Buscar"), group);
        bareButton = new QPushButton(group);
        radio = new QRadioButton(QStringLiteral("Ca&nino"), group);
        // The check box has no text of its own, so its name can come only from the buddy label
        // made next.
        tick = new QCheckBox(group);
        auto *tickLabel = new QLabel(QStringLiteral("Ativação."), group);
        tickLabel->setBuddy(tick);
        bareList = new QListWidget(group);
        bareCombo = new QComboBox(group);
        // The casts give the initializer list one element type; the widgets go into the group's
        // layout in this order, each label before its buddy.
        for (QWidget *w : {static_cast<QWidget *>(bareEdit), static_cast<QWidget *>(namedEdit),
                           static_cast<QWidget *>(labelledEdit), static_cast<QWidget *>(button),
                           static_cast<QWidget *>(bareButton), static_cast<QWidget *>(radio),
                           static_cast<QWidget *>(tickLabel), static_cast<QWidget *>(tick),
                           static_cast<QWidget *>(bareList), static_cast<QWidget *>(bareCombo)})
            inGroup->addWidget(w);
        layout->addWidget(group);

        // A list outside any group, named by its label that sits elsewhere in the window.
        auto *listLabel = new QLabel(QStringLiteral("Boletins &liberados"), this);
        // The label sits in the screen's layout while its buddy tree sits inside a separate frame,
        // so the name must come from the buddy link and not from a neighbouring widget.
        layout->addWidget(listLabel);
        auto *frame = new QWidget(this);
        auto *inFrame = new QVBoxLayout(frame);
        labelledTree = new QTreeWidget(frame);
        inFrame->addWidget(labelledTree);
        listLabel->setBuddy(labelledTree);
        layout->addWidget(frame);

        tabs = new QTabWidget(this);
        // The page is made without a parent; addTab reparents it into the tab widget, which then
        // owns it and its edit.
        auto *page = new QWidget;
        pageEdit = new QLineEdit(page);
        pageEdit->setAccessibleName(QStringLiteral("Agente"));
        (new QVBoxLayout(page))->addWidget(pageEdit);
        // The first tab added is the current one, which is why the focus test expects the tab
        // bar's child(0) to report the focus.
        tabs->addTab(page, QStringLiteral("&Boletim diário"));
        tabs->addTab(new QWidget, QStringLiteral("&Outros"));
        layout->addWidget(tabs);

        // Three rows by two columns, with cell (1,1) made current here; the focus test expects
        // exactly this cell to report the focus while the grid holds it.
        grid = new QTableWidget(3, 2, this);
        grid->setAccessibleName(QStringLiteral("Cães"));
        grid->setCurrentCell(1, 1);
        layout->addWidget(grid);

        // The name "Raça" given here is what the first test expects the combo's line edit, not the
        // combo, to report.
        editableCombo = makeField<QComboBox>(QStringLiteral("cmbRaca"), QStringLiteral("Raça"));
        // lineEdit() returns null until the combo is editable, so this must precede any use of
        // editableCombo->lineEdit().
        editableCombo->setEditable(true);
        editableCombo->addItems({QStringLiteral("SRD"), QStringLiteral("POODLE")});
        layout->addWidget(editableCombo);
    }

    // Non-owning pointers kept for the tests; they stay valid only while the screen itself lives.
    QLineEdit *bareEdit;
    QLineEdit *namedEdit;
    QLineEdit *labelledEdit;
    QPushButton *button;
    QPushButton *bareButton;
    QRadioButton *radio;
    QCheckBox *tick;
    QListWidget *bareList;
    QComboBox *bareCombo;
    QTreeWidget *labelledTree;
    QTabWidget *tabs;
    QLineEdit *pageEdit;
    QTableWidget *grid;
    QComboBox *editableCombo;
};

class AccessibilityTest : public ::testing::Test
{
protected:
    // A fresh screen per test, so focus, the current cell and grid rows changed in one test never
    // carry into the next.
    void SetUp() override
    {
        screen = std::make_unique<NamedScreen>();
        screen->show();
        // The focus checks need an active window: Qt only reports a focus widget inside the active
        // window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    }

    // The one object that reports the focus after w took it; a failure if there are more or none.
    QAccessibleInterface *focusedAfterFocusOn(QWidget *w)
    {
        // TabFocusReason makes this look like a keyboard move; the check below catches a widget
        // that refused the focus before the accessible tree is searched.
        w->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(QApplication::focusWidget(), w);
        const QList<QAccessibleInterface *> focused = focusedInterfaces(screen.get());
        EXPECT_EQ(focused.size(), 1) << "focus on " << describe(QAccessible::queryAccessibleInterface(w)).toStdString()
                                     << ": " << describe(focused).toStdString();
        // Returning null on zero or several hits makes the caller's comparison fail against its
        // expected, non-null interface.
        return focused.size() == 1 ? focused.first() : nullptr;
    }

    // Destroyed at fixture teardown, taking every widget of the screen with it.
    std::unique_ptr<NamedScreen> screen;
};

// Each case checks Qt's interface and accessibleNameOf agree; an empty QString means no name at
// all, so a group title leaking in fails, and mnemonics drop their '&' ("Ca&nino" reads "Canino").
TEST_F(AccessibilityTest, AControlIsNamedByItsOwnLabelOrCaptionNeverByItsGroup)
{
    const struct
    {
        const char *what;
        QWidget *widget;
        QString name;
    } cases[] = {
        {"edit without label", screen->bareEdit, QString()},
        {"edit with accessible name", screen->namedEdit, QStringLiteral("Nome do proprietário")},
        {"edit with buddy label", screen->labelledEdit, QStringLiteral("Endereço:")},
        {"button", screen->button, QStringLiteral("Buscar")},
        {"button without text", screen->bareButton, QString()},
        {"radio", screen->radio, QStringLiteral("Canino")},
        {"check box without text, with buddy label", screen->tick, QStringLiteral("Ativação.")},
        {"list without label", screen->bareList, QString()},
        {"combo without label", screen->bareCombo, QString()},
        {"tree with a buddy label elsewhere in the window", screen->labelledTree, QStringLiteral("Boletins liberados")},
        {"grid with accessible name", screen->grid, QStringLiteral("Cães")},
        {"an editable list's text, which has the list's focus", screen->editableCombo->lineEdit(), QStringLiteral("Raça")},
        {"the group itself", screen->bareEdit->parentWidget(), QStringLiteral("Dados do Proprietário")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(nameOf(c.widget), c.name);
        EXPECT_EQ(accessibleNameOf(c.widget), c.name);
    }
}

TEST_F(AccessibilityTest, AControlIsLabelledOnlyByNamedLabelsNeverByItsGroup)
{
    const auto labelsOf = [](QWidget *w) {
        QStringList labels;
        for (const auto &[label, relation] : QAccessible::queryAccessibleInterface(w)->relations(QAccessible::Label))
            labels << (label ? label->text(QAccessible::Name) : QStringLiteral("<none>"));
        return labels;
    };
    const struct
    {
        const char *what;
        QWidget *widget;
        QStringList labels;
    } cases[] = {
        // Qt's interfaces name the group box as the label of every control in it.
        {"edit in a group, no label", screen->bareEdit, {}},
        {"edit in a group, with its label", screen->labelledEdit, {QStringLiteral("Endereço:")}},
        {"check box in a group, with its label", screen->tick, {QStringLiteral("Ativação.")}},
        {"list in a group", screen->bareCombo, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(labelsOf(c.widget), c.labels);
    }
}

// Qt's views tell assistive tools a new current cell as the focus on every move while a reader
// listens; a view that moves while another control holds the keyboard must stay quiet.
TEST(AccessibleViews, ACurrentCellMovesAsTheFocusOnlyInAViewThatHoldsIt)
{
    // Builds its own window rather than the fixture's, because it needs a listening reader and an
    // event log around its views.
    Screen window;
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new QLineEdit(&window);
    edit->setAccessibleName(QStringLiteral("Nome"));
    layout->addWidget(edit);
    auto *table = new QTableWidget(3, 2, &window);
    auto *list = new QListWidget(&window);
    auto *tree = new QTreeWidget(&window);
    // Three rows in each view, so rows 0, 1 and 2 exist for the moves below; the table gets both
    // columns filled.
    for (int row = 0; row < 3; ++row) {
        list->addItem(QString::number(row));
        new QTreeWidgetItem(tree, {QString::number(row)});
        for (int column = 0; column < 2; ++column)
            table->setItem(row, column, new QTableWidgetItem(QString::number(row)));
    }
    const QList<QAbstractItemView *> views{table, list, tree};
    for (QAbstractItemView *view : views) {
        // Each view is named after its class, which is also the trace label of its cases.
        view->setAccessibleName(QString::fromLatin1(view->metaObject()->className()));
        layout->addWidget(view);
    }
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    vetra::test::ListeningReader reader;
    // Only one log may exist at a time; it collects every accessibility event the recording bridge
    // sees until take() counts and clears them.
    vetra::test::AccessibleEventLog log;
    for (QAbstractItemView *view : views) {
        SCOPED_TRACE(view->metaObject()->className());
        view->setCurrentIndex(view->model()->index(0, 0));
        // Moved by the program (a record move) while the edit keeps the keyboard.
        edit->setFocus(Qt::TabFocusReason);
        // take() clears everything recorded, so this call throws away the focus events from the
        // setFocus above and the next count starts at zero.
        log.take(view, QAccessible::Focus);
        view->setCurrentIndex(view->model()->index(2, 0));
        EXPECT_EQ(log.take(view, QAccessible::Focus), 0);
        // Moved by the user in the view.
        view->setFocus(Qt::TabFocusReason);
        log.take(view, QAccessible::Focus);
        // The view's current row is 2 from the silent move above, so Up lands on row 1, one Focus
        // event.
        vetra::test::press(Qt::Key_Up);
        EXPECT_EQ(view->currentIndex().row(), 1);
        EXPECT_EQ(log.take(view, QAccessible::Focus), 1);
        // Moved by the program while the view holds the keyboard: still the focus.
        view->setCurrentIndex(view->model()->index(0, 0));
        // Row 1 to row 0 by the program, yet one event, because the view now holds the keyboard.
        EXPECT_EQ(log.take(view, QAccessible::Focus), 1);
    }
}

// A masked date with nothing typed shows the mask's separators; assistive tools read it empty,
// whatever edit it is and whenever its mask came.
TEST(AccessibleDates, ABlankMaskedDateReadsEmpty)
{
    Screen window;
    auto *layout = new QVBoxLayout(&window);
    // The bound date and the plain edit get their masks only after the window is shown, below; the
    // DateEdit carries its own.
    auto *bound = new DbEdit(&window);
    bound->setKind(DbEdit::Kind::Date);
    bound->setAccessibleName(QStringLiteral("Data Borrifação:"));
    auto *masked = new DateEdit(&window);
    masked->setAccessibleName(QStringLiteral("Data"));
    // A plain edit masked by its screen, in a group it was laid into after it was made.
    auto *group = new QGroupBox(QStringLiteral("Período"), &window);
    // Made as a child of the window, then reparented into the group by its layout, the case the
    // final label check covers.
    auto *plain = new QLineEdit(QStringLiteral("x"), &window);
    plain->setAccessibleName(QStringLiteral("Data inicial"));
    auto *tick = new QCheckBox(QStringLiteral("Ativo"), &window); // its caption tells of itself at once
    auto *inGroup = new QVBoxLayout(group);
    inGroup->addWidget(plain);
    inGroup->addWidget(tick);
    layout->addWidget(bound);
    layout->addWidget(masked);
    layout->addWidget(group);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // With an input mask, text() keeps the "/" separators even when nothing is typed, which the
    // ASSERT in the loop relies on.
    bound->setInputMask(QStringLiteral("!99/99/9999;_"));
    plain->setInputMask(QStringLiteral("99/99/99;_"));
    const struct
    {
        const char *what;
        QLineEdit *edit;
        QString text;
        QString read;
    } cases[] = {
        {"bound date, blank", bound, QString(), QString()},
        {"bound date, typed", bound, QStringLiteral("15/03/2026"), QStringLiteral("15/03/2026")},
        {"masked date, blank", masked, QString(), QString()},
        {"masked date, typed", masked, QStringLiteral("15/03/2026"), QStringLiteral("15/03/2026")},
        {"plain masked edit, blank", plain, QString(), QString()},
        {"plain masked edit, typed", plain, QStringLiteral("15/03/26"), QStringLiteral("15/03/26")},
    };
    // Each edit appears twice, blank then typed; setText replaces whatever the previous case left.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.edit->setText(c.text);
        // Focus is given so the same case can also check the interface reports focused.
        c.edit->setFocus(Qt::TabFocusReason);
        ASSERT_NE(c.edit->text(), QString()) << "the mask keeps its separators";
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(c.edit);
        ASSERT_NE(iface, nullptr);
        // The Value text, the character count and the text interface's whole range must all agree:
        // for a blank date the count is 0 and both texts are empty.
        EXPECT_EQ(iface->text(QAccessible::Value), c.read);
        ASSERT_NE(iface->textInterface(), nullptr);
        EXPECT_EQ(iface->textInterface()->characterCount(), c.read.size());
        EXPECT_EQ(iface->textInterface()->text(0, iface->textInterface()->characterCount()), c.read);
        EXPECT_TRUE(iface->state().focused);
    }
    // Laid into their group after they were made, they are labelled by no group box.
    for (QWidget *w : {static_cast<QWidget *>(plain), static_cast<QWidget *>(tick)})
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(w)->relations(QAccessible::Label).isEmpty())
            << w->metaObject()->className();
    // The check box's own caption is its name, with no group or buddy involved.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(tick)->text(QAccessible::Name), QStringLiteral("Ativo"));
}

TEST_F(AccessibilityTest, OnlyTheFocusedObjectReportsTheFocus)
{
    // Interfaces are fetched once and compared by pointer, so the cases depend on Qt handing back
    // the same interface for the same object or cell each time.
    QAccessibleInterface *gridIface = QAccessible::queryAccessibleInterface(screen->grid);
    QAccessibleInterface *tabBar = QAccessible::queryAccessibleInterface(screen->tabs->tabBar());
    QAccessibleInterface *comboText = QAccessible::queryAccessibleInterface(screen->editableCombo->lineEdit());
    const struct
    {
        const char *what;
        QWidget *focus;
        QAccessibleInterface *reporting; // what reports the focus
    } cases[] = {
        {"an edit", screen->bareEdit, QAccessible::queryAccessibleInterface(screen->bareEdit)},
        // A grid's focus is on its current cell, a tab bar's on its current tab.
        {"a grid", screen->grid, gridIface->tableInterface()->cellAt(1, 1)},
        {"an edit after the grid", screen->labelledEdit, QAccessible::queryAccessibleInterface(screen->labelledEdit)},
        {"a tab bar", screen->tabs->tabBar(), tabBar->child(0)},
        {"an edit on the page", screen->pageEdit, QAccessible::queryAccessibleInterface(screen->pageEdit)},
        // An editable list hands the focus to its text.
        {"an editable list", screen->editableCombo, comboText},
        {"a plain list", screen->bareCombo, QAccessible::queryAccessibleInterface(screen->bareCombo)},
        {"a button", screen->button, QAccessible::queryAccessibleInterface(screen->button)},
    };
    // Order matters: the edit after the grid shows the current cell stops reporting the focus once
    // the grid loses it.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.reporting, nullptr);
        QAccessibleInterface *focused = focusedAfterFocusOn(c.focus);
        EXPECT_EQ(focused, c.reporting) << describe(focused).toStdString();
    }
    // The cell and the tab handed out as focus children are the ones the tree holds.
    screen->grid->setFocus();
    EXPECT_EQ(gridIface->focusChild(), gridIface->tableInterface()->cellAt(1, 1));
    EXPECT_EQ(gridIface->focusChild()->parent(), gridIface);
    // With a header row and a header column, children run in rows of 2 + 1 = 3, and cell (1,1)
    // sits in child row 2, column 2: 2 * 3 + 2 = 8.
    EXPECT_EQ(gridIface->indexOfChild(gridIface->focusChild()), 2 * 3 + 2) << "header row and column first";
    screen->tabs->tabBar()->setFocus();
    // indexOfChild must map the second tab back to 1, the round trip a tool uses to place the tab.
    EXPECT_EQ(tabBar->indexOfChild(tabBar->child(1)), 1);
}

TEST_F(AccessibilityTest, AGridsCellsGoWithItsRows)
{
    QAccessibleInterface *gridIface = QAccessible::queryAccessibleInterface(screen->grid);
    // The cell gets text so its interface has a name to compare before the rows go.
    screen->grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("REX")));
    QAccessibleInterface *cell = gridIface->tableInterface()->cellAt(0, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("REX"));
    // The id is kept rather than the pointer, since the reset is expected to delete the cell's
    // interface and a pointer would dangle.
    const QAccessible::Id id = QAccessible::uniqueId(cell);
    screen->grid->setRowCount(0);
    // What the view's change event does while a bridge is active (none is, offscreen).
    QAccessibleTableModelChangeEvent reset(screen->grid, QAccessibleTableModelChangeEvent::ModelReset);
    // The reset is delivered by hand because no bridge is active offscreen to make the view send
    // it.
    gridIface->tableInterface()->modelChange(&reset);
    EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr) << "the rows went, and their cells with them";
    EXPECT_EQ(gridIface->tableInterface()->rowCount(), 0);
    screen->grid->setRowCount(1);
    screen->grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("BOB")));
    // After rows return, cellAt must build a new interface for the new item, so the name reads
    // "BOB", not the stale "REX".
    EXPECT_EQ(gridIface->tableInterface()->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("BOB"));
}

TEST(AccessibleMenus, EntriesOfADisabledMenuReadDisabledAndRefuseAPress)
{
    QMainWindow window;
    QMenu *tools = window.menuBar()->addMenu(QStringLiteral("&Utilitários"));
    QMenu *archive = tools->addMenu(QStringLiteral("&Expurgo"));
    QAction *search = archive->addAction(QStringLiteral("089 - &Pesquisa"));
    QAction *other = tools->addAction(QStringLiteral("&Sobre"));
    // The spy counts only the search entry's triggers; it is cleared after each shutter so every
    // cycle starts at zero.
    QSignalSpy pressed(search, &QAction::triggered);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(archive);
    ASSERT_EQ(menu->childCount(), 1);
    QAccessibleInterface *entry = menu->child(0);
    ASSERT_EQ(entry->object(), search);
    EXPECT_EQ(entry->role(), QAccessible::MenuItem);
    EXPECT_EQ(entry->text(QAccessible::Name), QStringLiteral("089 - Pesquisa"));
    EXPECT_EQ(entry->parent(), menu);
    EXPECT_EQ(menu->indexOfChild(entry), 0);
    // The submenu was added before "Sobre", so child(0) of the outer menu is the entry made by
    // archive's menuAction.
    QAccessibleInterface *heading = QAccessible::queryAccessibleInterface(tools)->child(0);
    ASSERT_EQ(heading->object(), archive->menuAction());
    EXPECT_EQ(heading->child(0), menu) << "a submenu's entry holds the submenu";

    // Three ways to disable the entry: itself, the submenu's action, or the outer menu's action;
    // each must reach the entry's state and its press.
    const struct
    {
        const char *what;
        std::function<void(bool)> enable;
    } shutters[] = {
        {"the entry", [search](bool on) { search->setEnabled(on); }},
        {"its submenu", [archive](bool on) { archive->menuAction()->setEnabled(on); }},
        {"the menu holding its submenu", [tools](bool on) { tools->menuAction()->setEnabled(on); }},
    };
    for (const auto &shutter : shutters) {
        SCOPED_TRACE(shutter.what);
        // Each cycle disables, checks the entry reads disabled and ignores a press, then
        // re-enables and expects exactly one trigger, leaving everything enabled for the next
        // shutter.
        shutter.enable(false);
        EXPECT_TRUE(entry->state().disabled);
        entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(pressed.count(), 0);
        shutter.enable(true);
        EXPECT_FALSE(entry->state().disabled);
        entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(pressed.count(), 1);
        pressed.clear();
    }
    // Disabling a submenu must reach down into it, never sideways to its sibling entry in the
    // outer menu.
    archive->menuAction()->setEnabled(false);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(other)->state().disabled) << "an entry beside the submenu";
}

// ---- Tool bars answer Alt+letter ----------------------------------------------------------------

// A screen whose tool bar holds "&Imprimir", "&Gravar" and "&Fechar" over an edit, with what else
// a case adds.
class ToolBarScreen : public Screen
{
public:
    ToolBarScreen()
    {
        auto *layout = new QVBoxLayout(this);
        bar = new QToolBar(this);
        // Text-only buttons make the bar show the captions whose '&' letters the cases press.
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        print = bar->addAction(QStringLiteral("&Imprimir"));
        save = bar->addAction(QStringLiteral("&Gravar"));
        // The separator is also an action in the bar's list, though it never triggers.
        bar->addSeparator();
        close = bar->addAction(QStringLiteral("&Fechar"));
        layout->addWidget(bar);
        // The edit is where every case's Alt+letter is pressed, so its text shows whether the key
        // was typed.
        edit = makeField<QLineEdit>(QStringLiteral("edit"), QStringLiteral("Número"));
        layout->addWidget(edit);
    }

    using Screen::makeButton;
    using Screen::makeField;
    using Screen::makeLabel;

    QToolBar *bar;
    QAction *print;
    QAction *save;
    QAction *close;
    QLineEdit *edit;
};

// One parameter of the mnemonic test: changes applied before the first showing and after, the key
// pressed with Alt, and the expected trigger.
struct MnemonicCase
{
    const char *name;
    std::function<void(ToolBarScreen &)> before; // before the first showing
    std::function<void(ToolBarScreen &)> after;  // once shown
    Qt::Key key;
    // Compared against QAction::text(), so it keeps the '&', as in "&Gravar".
    const char *triggered; // the action's text, or nullptr for none
};

// Lets gtest print a failing parameter by its name instead of raw bytes.
std::ostream &operator<<(std::ostream &os, const MnemonicCase &c) { return os << c.name; }

class ToolBarMnemonicTest : public ::testing::TestWithParam<MnemonicCase>
{
};

TEST_P(ToolBarMnemonicTest, ACaptionAnswersItsAltLetterUnlessAnotherControlDoes)
{
    const MnemonicCase &c = GetParam();
    ToolBarScreen screen;
    if (c.before)
        c.before(screen);
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    if (c.after)
        c.after(screen);
    QStringList triggered;
    // Actions are listed after both hooks ran, so one a case added, such as "&Guia", is connected
    // too; each trigger appends its text in order.
    for (QAction *a : screen.bar->actions())
        QObject::connect(a, &QAction::triggered, &screen, [a, &triggered] { triggered << a->text(); });
    screen.edit->setFocus();
    vetra::test::press(screen.edit, c.key, Qt::AltModifier);
    // A null trigger expects an empty list; otherwise exactly one action may fire, so a second
    // answer to the same letter fails.
    EXPECT_EQ(triggered, c.triggered ? QStringList{QString::fromUtf8(c.triggered)} : QStringList());
    // Answered or not, an Alt+letter types nothing.
    EXPECT_EQ(screen.edit->text(), QString());
}

// The name generator uses each case's name as the test name, so names must be unique and made only
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Screens, ToolBarMnemonicTest,
    ::testing::Values(
        MnemonicCase{"SaveFromAField", {}, {}, Qt::Key_G, "&Gravar"},
        MnemonicCase{"CloseFromAField", {}, {}, Qt::Key_F, "&Fechar"},
        MnemonicCase{"NoCaptionHoldsTheLetter", {}, {}, Qt::Key_X, nullptr},
        MnemonicCase{"ADisabledActionAnswersNothing", {},
                     [](ToolBarScreen &s) { s.save->setEnabled(false); }, Qt::Key_G, nullptr},
        MnemonicCase{"ALabelsBuddyKeepsItsLetter",
                     [](ToolBarScreen &s) {
                         // A labelled field claims Alt+G for its buddy; the expected null means
                         // that label wins over the tool bar's "&Gravar".
                         auto *other = s.makeField<QLineEdit>(QStringLiteral("other"));
                         s.layout()->addWidget(s.makeLabel(QStringLiteral("&Gaiola:"), other));
                         s.layout()->addWidget(other);
                     },
                     {}, Qt::Key_G, nullptr},
        MnemonicCase{"AButtonKeepsItsLetter",
                     [](ToolBarScreen &s) { s.layout()->addWidget(s.makeButton(QStringLiteral("bit"), QStringLiteral("&Fim"))); },
                     {}, Qt::Key_F, nullptr},
        MnemonicCase{"TheFirstOfTwoCaptionsWithOneLetter",
                     [](ToolBarScreen &s) { s.bar->addAction(QStringLiteral("&Guia")); }, {}, Qt::Key_G, "&Gravar"},
        MnemonicCase{"AnOwnKeyIsKept",
                     [](ToolBarScreen &s) { s.save->setShortcut(QKeySequence(Qt::ALT | Qt::Key_G)); }, {}, Qt::Key_G,
                     "&Gravar"},
        MnemonicCase{"ANewTextGivesItsLetter", {}, [](ToolBarScreen &s) { s.save->setText(QStringLiteral("&Salvar")); },
                     Qt::Key_S, "&Salvar"},
        MnemonicCase{"ANewTextTakesTheOldLetter", {}, [](ToolBarScreen &s) { s.save->setText(QStringLiteral("&Salvar")); },
                     Qt::Key_G, nullptr}),
    [](const ::testing::TestParamInfo<MnemonicCase> &param) { return std::string(param.param.name); });

// The tool button the bar made for "&Gravar" must tell assistive tools both its plain name and its
// Alt+G binding.
TEST(ToolBarMnemonics, AssistiveToolsHearTheKeyOfTheButton)
{
    ToolBarScreen screen;
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    // qobject_cast yields null if the bar made something other than a tool button, which the next
    // assertion stops on.
    auto *button = qobject_cast<QToolButton *>(screen.bar->widgetForAction(screen.save));
    ASSERT_NE(button, nullptr);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(button);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Gravar"));
    // The expected binding comes from QKeySequence::toString, so it matches the platform's own
    // spelling of Alt+G instead of a fixed string.
    EXPECT_EQ(iface->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
              QStringList{QKeySequence(Qt::ALT | Qt::Key_G).toString()});
}

} // namespace
