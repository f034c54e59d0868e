// Alt+letter answers a control or does nothing: it never types into a field. The keyboard's AltGr
// still types, and Ctrl+Alt+Enter still saves.

#include "platform/ui/DatePicker.h"
#include "platform/ui/Screen.h"
#include "support/Keyboard.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

using namespace vetra::ui;

namespace {
// Under a name of their own: the folder's sources are compiled in groups.
namespace alt_keys {

// A tool bar with "&Gravar" (Ctrl+Alt+Enter, and Alt+G from its caption) and "&Incluir", disabled
// while a record is typed; a field of each kind.
class AltScreen : public Screen
{
public:
    AltScreen()
    {
        auto *layout = new QVBoxLayout(this);
        auto *bar = new QToolBar(this);
        gravar = bar->addAction(QStringLiteral("&Gravar"));
        gravar->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Return));
        incluir = bar->addAction(QStringLiteral("&Incluir"));
        incluir->setEnabled(false);
        connect(gravar, &QAction::triggered, this, [this] { ++saves; });
        connect(incluir, &QAction::triggered, this, [this] { ++inclusions; });
        layout->addWidget(bar);
        nome = makeField<QLineEdit>(QStringLiteral("edtNome"), QStringLiteral("Nome"));
        obs = makeField<QPlainTextEdit>(QStringLiteral("mmoObs"), QStringLiteral("Observação"));
        lista = makeField<QComboBox>(QStringLiteral("cbbLista"), QStringLiteral("Lista"));
        lista->setEditable(true);
        tipo = makeField<QComboBox>(QStringLiteral("cbbTipo"), QStringLiteral("Tipo"));
        tipo->addItems({QStringLiteral("ALFA"), QStringLiteral("BETA"), QStringLiteral("GAMA"), QStringLiteral("ZETA")});
        dia = makeField<DatePicker>(QStringLiteral("dtpDia"), QStringLiteral("Dia"));
        for (QWidget *w : std::initializer_list<QWidget *>{nome, obs, lista, tipo, dia})
            layout->addWidget(w);
        resize(400, 300);
    }

    QAction *gravar;
    QAction *incluir;
    QLineEdit *nome;
    QPlainTextEdit *obs;
    QComboBox *lista;
    QComboBox *tipo;
    DatePicker *dia;
    int saves = 0;
    int inclusions = 0;
};

class AltKeys : public ::testing::Test
{
protected:
    void SetUp() override
    {
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        screen.nome->setText(QStringLiteral("BELTRANO KEYS"));
        screen.obs->setPlainText(QStringLiteral("PRIMEIRA LINHA"));
        screen.lista->setEditText(QStringLiteral("CANIL"));
        screen.tipo->setCurrentIndex(0);
        screen.dia->setDate(QDate(2026, 12, 16));
    }

    AltScreen screen;
};

// What each field holds, to tell that a key changed nothing.
QString contents(AltScreen &s)
{
    return QStringList{s.nome->text(), s.obs->toPlainText(), s.lista->currentText(), s.tipo->currentText(),
                       s.dia->findChild<QLineEdit *>()->text()}
        .join(QLatin1Char('|'));
}

} // namespace alt_keys

using namespace alt_keys;

TEST_F(AltKeys, AnAltLetterThatNothingEnabledAnswersTypesNothingInAnyField)
{
    const QString before = contents(screen);
    for (QWidget *field : std::initializer_list<QWidget *>{screen.nome, screen.obs, screen.lista, screen.tipo, screen.dia}) {
        SCOPED_TRACE(field->objectName().toStdString());
        for (int key = Qt::Key_A; key <= Qt::Key_Z; ++key) {
            if (key == Qt::Key_G)
                continue; // Gravar's
            vetra::test::press(field, key, Qt::AltModifier);
            vetra::test::press(field, key, Qt::AltModifier | Qt::ShiftModifier);
        }
        for (int key = Qt::Key_0; key <= Qt::Key_9; ++key)
            vetra::test::press(field, key, Qt::AltModifier);
        EXPECT_EQ(contents(screen), before);
        EXPECT_TRUE(field->hasFocus() || field->isAncestorOf(QApplication::focusWidget()));
    }
    EXPECT_EQ(screen.inclusions, 0);
    EXPECT_EQ(screen.saves, 0);
}

// The caption's own letter and the save's shortcut answer, from inside a field, and type nothing.
TEST_F(AltKeys, AnAnsweredAltKeyRunsItsActionAndTypesNothing)
{
    const QString before = contents(screen);
    vetra::test::press(screen.nome, Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(screen.saves, 1);
    vetra::test::press(screen.nome, Qt::Key_Return, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(screen.saves, 2);
    vetra::test::press(screen.obs, Qt::Key_Return, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(screen.saves, 3);
    EXPECT_EQ(contents(screen), before);
    // Incluir enabled answers its letter as well.
    screen.incluir->setEnabled(true);
    vetra::test::press(screen.nome, Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(screen.inclusions, 1);
    EXPECT_EQ(contents(screen), before);
}

// AltGr types its character: on X11 it comes with the group switch, where the system reports it so
// as Ctrl+Alt. Plain keys type as ever.
TEST_F(AltKeys, AltGrStillTypes)
{
    screen.nome->setFocus(Qt::OtherFocusReason);
    screen.nome->end(false);
    QWindow *window = screen.windowHandle();
    QTest::sendKeyEvent(QTest::Click, window, Qt::Key_Q, QStringLiteral("@"), Qt::GroupSwitchModifier);
    QTest::sendKeyEvent(QTest::Click, window, Qt::Key_E, QStringLiteral("€"), Qt::ControlModifier | Qt::AltModifier);
    vetra::test::type(QStringLiteral("Z"));
    EXPECT_EQ(screen.nome->text(), QStringLiteral("BELTRANO KEYS@€Z"));
    EXPECT_EQ(screen.saves, 0);
}

} // namespace
