// The platform's tab order on a screen whose controls were made in another order than they stand:
// reading order with group boxes as blocks, a page behind a tab chained once it shows, the
// command buttons last (a look-up button beside its field keeps its place), and a declared order
// running from the place of the earliest control it names; Tab passing over what cannot be seen
// and leaving a table from its last cell.

#include "platform/ui/Screen.h"
#include "platform/ui/TabOrder.h"
#include "support/Keyboard.h"
#include "support/TabChain.h"
#include "support/uitest.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace vetra::ui;

namespace {

// Laid out as:
//   tool bar:
//   gbEsquerda [edtA1]  gbDireita [edtB1]     bitOk    (a column of buttons beside the groups,
//              [edtA2]            [spnB2]     bitSair   made first)
//   edtNome bitBusca (a look-up beside its field)
//   pgcPaginas: page 1 [edtP1]  page 2 [edtP2b edtP2a] (edtP2a made first, placed second)
class BlocksScreen : public Screen
{
public:
    BlocksScreen()
    {
        setObjectName("frmBlocos");
        ok = makeButton(QStringLiteral("bitOk"), "OK");
        sair = makeButton(QStringLiteral("bitSair"), "&Sair");
        auto *bar = new QToolBar(this);
        bar->addAction("Novo");
        bar->widgetForAction(bar->actions().constFirst())->setObjectName("tbNovo");

        // Each group's lower control is made first.
        auto *right = new QGroupBox(QStringLiteral("Direita"), this);
        b2 = field<QSpinBox>(right, "spnB2");
        b1 = field<QLineEdit>(right, "edtB1");
        stack(right, {b1, b2});
        auto *left = new QGroupBox(QStringLiteral("Esquerda"), this);
        a2 = field<QLineEdit>(left, "edtA2");
        a1 = field<QLineEdit>(left, "edtA1");
        stack(left, {a1, a2});

        tabs = new QTabWidget(this);
        tabs->setObjectName("pgcPaginas");
        auto *page1 = new QWidget;
        p1 = field<QLineEdit>(page1, "edtP1");
        (new QVBoxLayout(page1))->addWidget(p1);
        auto *page2 = new QWidget;
        p2a = field<QLineEdit>(page2, "edtP2a");
        p2b = field<QLineEdit>(page2, "edtP2b");
        stack(page2, {p2b, p2a});
        tabs->addTab(page1, "Um");
        tabs->addTab(page2, "Dois");
        nome = field<QLineEdit>(this, "edtNome");
        busca = makeButton(QStringLiteral("bitBusca"), "...");
        auto *nameLine = new QHBoxLayout;
        nameLine->addWidget(nome);
        nameLine->addWidget(busca);
        auto *commands = new QVBoxLayout;
        commands->addWidget(ok);
        commands->addWidget(sair);
        commands->addStretch();

        auto *grid = new QGridLayout(this);
        grid->setMenuBar(bar);
        grid->addWidget(left, 0, 0);
        grid->addWidget(right, 0, 1, Qt::AlignTop);
        grid->addLayout(commands, 0, 2);
        grid->addLayout(nameLine, 1, 0);
        grid->addWidget(tabs, 2, 0, 1, 3);
    }

    // Lays rows out top to bottom in box.
    static void stack(QWidget *box, const QList<QWidget *> &rows)
    {
        auto *layout = new QVBoxLayout(box);
        for (QWidget *row : rows)
            layout->addWidget(row);
    }

    template <typename T>
    static T *field(QWidget *parent, const char *name)
    {
        auto *w = new T(parent);
        w->setObjectName(QLatin1String(name));
        return w;
    }

    QLineEdit *a1, *a2, *b1, *nome, *p1, *p2a, *p2b;
    QSpinBox *b2;
    QTabWidget *tabs;
    QPushButton *ok, *sair, *busca;
};

// The controls the focus chain leads Tab to from first on, by name.
std::string walked(QWidget *screen, const char *first = "edtA1")
{
    return vetra::test::widgetNames(vetra::test::tabStopsFrom(screen, screen->findChild<QWidget *>(QLatin1String(first))))
        .toStdString();
}

// The names of the controls Tab reaches from the first one on, pressing it once per control.
std::string pressingTab(QWidget *screen, const char *from = "edtA1")
{
    QList<QWidget *> reached;
    QWidget *first = screen->findChild<QWidget *>(QLatin1String(from));
    first->setFocus(Qt::TabFocusReason);
    for (QWidget *w = first; w && !reached.contains(w); w = QApplication::focusWidget()) {
        reached << w;
        vetra::test::press(w, Qt::Key_Tab);
    }
    return vetra::test::widgetNames(reached).toStdString();
}

struct ShownBlocks
{
    ShownBlocks()
    {
        screen.resize(500, 400);
        screen.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
    BlocksScreen screen;
};

TEST(TabOrder, FollowsReadingOrderWithGroupsAsBlocksAndCommandButtonsLast)
{
    ShownBlocks s;
    const std::string expected = "edtA1 edtA2 edtB1 spnB2 edtNome bitBusca qt_tabwidget_tabbar edtP1 bitOk bitSair";
    EXPECT_EQ(walked(&s.screen), expected);
    // What the walk reads is what Tab does; the spin box is one stop, not its edit besides.
    EXPECT_EQ(pressingTab(&s.screen), expected);
    EXPECT_FALSE(isTabButton(s.screen.b2));
    EXPECT_FALSE(isTabButton(s.screen.busca));
    EXPECT_TRUE(isTabButton(s.screen.ok));
    // A tool bar's buttons are no Tab stops here, but would come with the buttons.
    EXPECT_TRUE(isTabButton(s.screen.findChild<QWidget *>(QStringLiteral("tbNovo"))));
}

TEST(TabOrder, ChainsAPageBehindATabOnceItShows)
{
    ShownBlocks s;
    s.screen.tabs->setCurrentIndex(1);
    EXPECT_EQ(walked(&s.screen),
              "edtA1 edtA2 edtB1 spnB2 edtNome bitBusca qt_tabwidget_tabbar edtP2b edtP2a bitOk bitSair");
}

TEST(TabOrder, DeclaredControlsFollowOneAnotherFromTheEarliestOfThem)
{
    // Declared before the screen shows; a group box stands for its controls.
    BlocksScreen screen;
    declareTabOrder({screen.nome, nullptr, screen.ok, screen.a1, screen.sair});
    screen.resize(500, 400);
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    EXPECT_EQ(pressingTab(&screen, "edtNome"),
              "edtNome bitOk edtA1 bitSair edtA2 edtB1 spnB2 bitBusca qt_tabwidget_tabbar edtP1");

    // Declared again from the same control once shown: it replaces the first and chains at once.
    declareTabOrder({screen.nome, screen.b1->parentWidget()});
    EXPECT_EQ(walked(&screen),
              "edtA1 edtA2 edtNome edtB1 spnB2 bitBusca qt_tabwidget_tabbar edtP1 bitOk bitSair");
}

// A memo is one stop: Tab leaves it rather than typing a tab character into it.
TEST(TabOrder, TabLeavesAMemo)
{
    Screen screen;
    auto *layout = new QVBoxLayout(&screen);
    for (const char *name : {"edtAntes", "mmoObs", "edtDepois"}) {
        QWidget *w = QByteArray(name).startsWith("mmo") ? static_cast<QWidget *>(new QPlainTextEdit(&screen))
                                                        : new QLineEdit(&screen);
        w->setObjectName(QLatin1String(name));
        layout->addWidget(w);
    }
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    EXPECT_EQ(pressingTab(&screen, "edtAntes"), "edtAntes mmoObs edtDepois");
    EXPECT_TRUE(screen.findChild<QPlainTextEdit *>()->toPlainText().isEmpty());
}

// Laid out top to bottom: edtAntes; a tab widget of one page holding edtPagina (its bar hidden, as
// with one page it hides by itself); edtOculto, hidden; a hidden group holding edtNoGrupo;
// edtSemTamanho, laid out without a size; a table of two rows and two columns; edtDepois.
class HiddenScreen : public Screen
{
public:
    HiddenScreen()
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(field("edtAntes", this));
        tabs = new QTabWidget(this);
        tabs->setObjectName("pgcPaginas");
        auto *page = new QWidget;
        (new QVBoxLayout(page))->addWidget(field("edtPagina", page));
        tabs->addTab(page, "Um");
        tabs->setTabBarAutoHide(true);
        layout->addWidget(tabs);
        QLineEdit *hidden = field("edtOculto", this);
        hidden->hide();
        layout->addWidget(hidden);
        auto *group = new QGroupBox(QStringLiteral("Grupo"), this);
        (new QVBoxLayout(group))->addWidget(field("edtNoGrupo", group));
        group->hide();
        layout->addWidget(group);
        QLineEdit *sizeless = field("edtSemTamanho", this);
        sizeless->setFixedSize(0, 0);
        layout->addWidget(sizeless);
        auto *table = new QTableWidget(2, 2, this);
        table->setObjectName("tblGrade");
        layout->addWidget(table);
        layout->addWidget(field("edtDepois", this));
    }

    static QLineEdit *field(const char *name, QWidget *parent)
    {
        auto *w = new QLineEdit(parent);
        w->setObjectName(QLatin1String(name));
        return w;
    }

    QTabWidget *tabs;
};

// Where each press of key leaves the focus from the control named from on: the control's name,
// and for a table the cell it is on.
std::string presses(QWidget *screen, const char *from, int count, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    screen->findChild<QWidget *>(QLatin1String(from))->setFocus(Qt::OtherFocusReason);
    QStringList reached;
    for (int i = 0; i < count; ++i) {
        vetra::test::press(Qt::Key_Tab, modifiers);
        QWidget *w = QApplication::focusWidget();
        QString name = w ? w->objectName() : QStringLiteral("<none>");
        if (auto *table = qobject_cast<QTableWidget *>(w))
            name += QStringLiteral("[%1,%2]").arg(table->currentRow()).arg(table->currentColumn());
        reached << name;
    }
    return reached.join(QLatin1Char(' ')).toStdString();
}

TEST(TabOrder, TabPassesOverWhatCannotBeSeenAndLeavesATableFromItsLastCell)
{
    HiddenScreen screen;
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    EXPECT_EQ(presses(&screen, "edtAntes", 7),
              "edtPagina tblGrade[0,0] tblGrade[0,1] tblGrade[1,0] tblGrade[1,1] edtDepois edtAntes");
    EXPECT_EQ(presses(&screen, "edtAntes", 7, Qt::ShiftModifier),
              "edtDepois tblGrade[1,1] tblGrade[1,0] tblGrade[0,1] tblGrade[0,0] edtPagina edtAntes");
    // Nothing that cannot be seen is in the ring.
    EXPECT_EQ(vetra::test::widgetNames(vetra::test::tabStopsFrom(&screen, screen.findChild<QWidget *>("edtAntes"))),
              QStringLiteral("edtAntes edtPagina tblGrade edtDepois"));
}

// Qt's own walk (the one a window runs when it is activated with nothing focused, or a window that
// is no Screen) counts the tab widget as a stop while its bar is hidden and would land there: the
// hidden bar takes no focus until it shows again, and then it is a stop in its place.
TEST(TabOrder, AHiddenTabBarTakesNoFocusUntilItShows)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *tabs = new QTabWidget(&window);
    auto *page = new QWidget;
    (new QVBoxLayout(page))->addWidget(HiddenScreen::field("edtPagina", page));
    tabs->addTab(page, "Um");
    tabs->setTabBarAutoHide(true);
    layout->addWidget(tabs);
    layout->addWidget(HiddenScreen::field("edtDepois", &window));
    applyTabOrder(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(tabs->tabBar()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(presses(&window, "edtPagina", 2), "edtDepois edtPagina");

    tabs->addTab(new QWidget, "Dois");
    ASSERT_TRUE(tabs->tabBar()->isVisible());
    EXPECT_EQ(tabs->tabBar()->focusPolicy(), Qt::TabFocus);
    QApplication::processEvents();
    EXPECT_EQ(presses(&window, "edtDepois", 2), "qt_tabwidget_tabbar edtPagina");
}

} // namespace
