// Tab and Shift+Tab go once round every registered screen as the keyboard takes them: the focus
// starts on a stop the user can see (where the screen has any), each press reaches the next
// control of the screen's order that can be seen and used, never a hidden one or one without a
// size, never stays put, and the last press comes back to where the walk began. A grid's own cells
// are passed through on the way; a group of radio buttons is one stop. Each screen is walked as it
// opens, and again while it adds a record where its family offers that: the dataset's Novo action
// (the master-detail and action-list registers and the screens over a dataset of their own) or the
// Incluir button of the mode-button registers.

#include "RegisteredScreens.h"

#include "framework/ModeButtonScreen.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabOrder.h"
#include "support/TabChain.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {
// Under a name of their own: the folder's sources are compiled in groups.
namespace tab_walk {

bool isSeen(const QWidget *w)
{
    return w->isVisible() && !w->size().isEmpty();
}

// Names for the failure's message, marking a control that cannot be seen.
QString names(const QList<QWidget *> &widgets)
{
    QStringList out;
    for (QWidget *w : widgets) {
        if (!w) {
            out << QStringLiteral("<none>");
            continue;
        }
        out << vetra::test::widgetNames({w}) + (isSeen(w) ? QString() : QStringLiteral("(hidden)"));
    }
    return out.join(QLatin1Char(' '));
}

// A press of Tab, or Shift+Tab, as the keyboard sends it: to the screen's window, which hands it to
// the focused control, or keeps it when nothing in it has the focus.
void press(QWidget *screen, bool forward)
{
    QTest::keyClick(screen->windowHandle(), Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
}

// One press to the next stop; the presses a grid keeps to move between its own cells go on until
// it lets the focus go (or stops moving).
QWidget *nextStop(QWidget *screen, bool forward)
{
    auto *grid = qobject_cast<QAbstractItemView *>(QApplication::focusWidget());
    QModelIndex cell = grid ? grid->currentIndex() : QModelIndex();
    press(screen, forward);
    if (grid && grid->model()) {
        int cells = grid->model()->rowCount(grid->rootIndex()) * grid->model()->columnCount(grid->rootIndex());
        while (QApplication::focusWidget() == grid && grid->currentIndex() != cell && cells-- > 0) {
            cell = grid->currentIndex();
            press(screen, forward);
        }
    }
    return QApplication::focusWidget();
}

// The radio buttons of one exclusive group are one stop, as Qt keeps them: the one last focused, or
// (before any was) the first the walk meets; the others do not take Tab.
void oneStopPerRadioGroup(QList<QWidget *> &order)
{
    QList<QWidget *> kept;
    order.removeIf([&kept](QWidget *w) {
        auto *button = qobject_cast<QAbstractButton *>(w);
        if (!button || !button->isCheckable() || !button->autoExclusive())
            return false;
        for (QWidget *other : std::as_const(kept)) {
            if (other->parentWidget() == button->parentWidget())
                return true;
        }
        kept << button;
        return false;
    });
}

// Walks the screen's ring both ways from its first stop, or from the control that has the focus,
// and fails with what went astray.
void walkRound(QWidget *screen, const char *state)
{
    QList<QWidget *> order = vetra::ui::tabOrder(screen);
    order.removeIf([screen](const QWidget *w) { return !vetra::test::isTabReachable(w, screen) || !isSeen(w); });
    oneStopPerRadioGroup(order);
    // A screen with stops has the focus on one of them, one that can be seen.
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus->window() == screen) {
        EXPECT_TRUE(order.contains(focus)) << state << ": the focus is on " << names({focus}).toStdString()
                                           << ", no stop of " << names(order).toStdString();
    } else {
        EXPECT_TRUE(order.isEmpty()) << state << ": nothing has the focus, stops " << names(order).toStdString();
    }
    if (order.isEmpty()) {
        press(screen, true);
        QWidget *after = QApplication::focusWidget();
        EXPECT_TRUE(!after || after->window() != screen || isSeen(after))
            << state << ": Tab put the focus on " << names({after}).toStdString();
        return;
    }
    if (!order.contains(focus))
        order.first()->setFocus(Qt::OtherFocusReason);
    QWidget *start = QApplication::focusWidget();
    ASSERT_TRUE(order.contains(start)) << state << ": " << names({start}).toStdString() << " takes no focus";
    const qsizetype at = order.indexOf(start);
    const QList<QWidget *> ring = order.mid(at) + order.first(at);
    for (const bool forward : {true, false}) {
        QList<QWidget *> expected = ring;
        if (!forward)
            std::reverse(expected.begin() + 1, expected.end());
        expected << start;
        QList<QWidget *> walked{start};
        for (qsizetype i = 0; i < ring.size(); ++i)
            walked << nextStop(screen, forward);
        EXPECT_EQ(walked, expected) << state << (forward ? ", Tab" : ", Shift+Tab")
                                    << "\n  expected: " << names(expected).toStdString()
                                    << "\n  walked:   " << names(walked).toStdString();
        if (walked != expected) {
            start->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

} // namespace tab_walk

using vetra::test::forEachOpenedScreen;
using vetra::test::RegisteredScreens;
using namespace tab_walk;
using vetra::test::startAdding;
using vetra::test::stopAdding;

TEST_F(RegisteredScreens, TabGoesOnceRoundEachScreenOverTheControlsThatCanBeSeen)
{
    forEachOpenedScreen([](const QString &screenClass, QWidget *shown) {
        // The windows some entries open before their screen (a question, a file dialog) are not ours.
        if (!qobject_cast<vetra::ui::Screen *>(shown))
            return;
        SCOPED_TRACE(screenClass.toStdString());
        // The fields' own checks are silenced: one that refuses to let an empty field go keeps
        // the focus there by design, which the screen's own tests show.
        for (vetra::ui::FieldHooks *hooks : shown->findChildren<vetra::ui::FieldHooks *>())
            hooks->clear();
        // Nothing here opens a window; one that comes up fails the walk instead of waiting for an answer.
        vetra::test::ModalWatch unexpected([](QWidget *window) {
            ADD_FAILURE() << "a window came up: " << window->metaObject()->className() << " "
                          << window->windowTitle().toStdString();
        });
        walkRound(shown, "as opened");
        if (startAdding(shown))
            walkRound(shown, "adding a record");
        stopAdding(shown);
    });
}

} // namespace

