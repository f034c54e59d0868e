#pragma once
// Helpers for driving real widgets in tests.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "support/Keyboard.h"

namespace vetra::test {

// Hands the modal windows that come up while it lives to fn, each once it has become the active
// window (focus moves and keys need that), and rejects what fn leaves open. Windows that were up
// when it was made (a screen shown modally by the test) are left alone. It polls from whatever
// event loop runs, so it is made before the call that blocks in exec(): a modal window blocks
// that call until it is answered, so when the call returns, every window it showed has been
// handled, and none came that shown does not list.
class ModalWatch
{
public:
    // At most limit windows are handled (negative: any number).
    explicit ModalWatch(std::function<void(QWidget *)> fn, int limit = -1);
    ~ModalWatch();
    ModalWatch(const ModalWatch &) = delete;
    ModalWatch &operator=(const ModalWatch &) = delete;

    // The class of each window handled, in order.
    const QStringList &shown() const { return m_shown; }
    // Stops watching; what comes up afterwards is left alone.
    void stop();

private:
    void poll();

    std::function<void(QWidget *)> m_fn;
    int m_limit;
    QStringList m_shown;
    QList<QPointer<QWidget>> m_before; // up when the watch began, while they stay up
    QList<QPointer<QWidget>> m_seen;   // guarded: a window gone frees its address for the next one
    QList<QPointer<QWidget>> m_activationAsked;
    QTimer m_timer;
};

// Runs fn on the next modal window that comes up (as ModalWatch), armed before the call that
// blocks in exec(). A watch whose window never came is dropped when the test ends, and then
// calls onNeverShown. Where a window may rightly not come, use ModalWatch or modalDuring, which
// end with the call.
void whenModalShown(std::function<void(QWidget *)> fn, std::function<void()> onNeverShown = {});

// Drops the watches of whenModalShown still waiting, calling their onNeverShown. The test
// programs' main does it at the end of every test, so that no watch outlives its test's variables.
void dropModalWatches();

// Runs act and hands fn the first modal window it shows (as ModalWatch). False when it showed
// none, which is known when act returns.
bool modalDuring(const std::function<void()> &act, const std::function<void(QWidget *)> &fn);

// Runs act from an event the application delivers, as a menu entry's or an assistive tool's call
// reaches the program, and returns once act has ended: an error escaping act goes to the
// application's error box, and whatever act starts after a lost server is held back as the
// program holds an action back (Database::DeliveringEvent).
void fromAnEvent(const std::function<void()> &act);

// Types any text (QTest::keyClicks aborts on non-ASCII characters) as the keyboard does, through
// the window of w, with w holding the focus (see Keyboard.h).
inline void typeText(QWidget *w, const QString &text)
{
    type(w, text);
}

// Chooses the item showing text in a drop-down list as the mouse does: the box takes the focus
// and opens its list, and a click on the item takes it. The press on the box is stood in for by
// those two effects because Qt drops a click on the list that comes within a double-click
// interval of the press that opened it, which a test must not wait out.
inline void chooseWithMouse(QComboBox *combo, const QString &text)
{
    ASSERT_TRUE(combo);
    combo->setFocus(Qt::MouseFocusReason);
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    ASSERT_TRUE(view->isVisible()) << combo->objectName().toStdString() << ": the list did not open";
    const int row = combo->findText(text);
    ASSERT_GE(row, 0) << combo->objectName().toStdString() << " does not list " << text.toStdString();
    const QModelIndex index = combo->model()->index(row, combo->modelColumn(), combo->rootModelIndex());
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    EXPECT_FALSE(view->isVisible()) << combo->objectName().toStdString() << ": the list stayed open";
}

// Finds a child by its object name and type, failing the test when absent.
template <typename T>
T *child(QObject *parent, const QString &name)
{
    T *w = parent->findChild<T *>(name);
    if (!w)
        ADD_FAILURE() << "no child named " << name.toStdString();
    return w;
}

// The buttons of a shown screen's tool bars that its present size leaves behind the tool bar's
// overflow arrow, as "bar: text" (a button without text by its object name).
inline QStringList toolButtonsOutOfSight(QWidget *screen)
{
    QStringList hidden;
    for (QToolBar *bar : screen->findChildren<QToolBar *>()) {
        if (bar->window() != screen || !bar->isVisible())
            continue;
        for (QAction *a : bar->actions()) {
            if (a->isSeparator() || !a->isVisible())
                continue;
            QWidget *button = bar->widgetForAction(a);
            if (!button || !button->isVisible())
                hidden << bar->objectName() + QStringLiteral(": ")
                              + (a->text().isEmpty() && button ? button->objectName() : a->text());
        }
        if (auto *more = bar->findChild<QWidget *>(QStringLiteral("qt_toolbar_ext_button")); more && more->isVisible())
            hidden << bar->objectName() + QStringLiteral(": ››");
    }
    return hidden;
}

// Saves a picture of a shown widget when VETRA_TEST_SCREENSHOTS names a folder.
void saveScreenshot(QWidget *w, const QString &name = {});

// Types a path into a (non-native) file dialog as the user does and accepts it. Selecting in
// the dialog's list would race with the list's loading in the background.
inline void chooseFile(QFileDialog *dialog, const QString &path)
{
    ASSERT_NE(dialog, nullptr) << "no file dialog to choose " << path.toStdString() << " in";
    dialog->setDirectory(QFileInfo(path).absolutePath());
    if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        name->setText(QFileInfo(path).fileName());
    else
        dialog->selectFile(path);
    static_cast<QDialog *>(dialog)->accept(); // QFileDialog::accept() checks the chosen file
}

} // namespace vetra::test
