/*
 * Watches for modal windows by polling on a timer from whatever event loop runs, so a window shown
 * inside a blocking exec call is still caught. A ModalWatch remembers the modal windows already
 * up, hands each new one to its function once it is active, and closes what that leaves open.
 * whenModalShown keeps one-window watches in a static list until dropModalWatches ends them at the
 * end of a test; modalDuring scopes one watch to a single call. fromAnEvent runs code from a
 * queued event, and saveScreenshot grabs pictures of widgets.
 */
#include "support/uitest.h"

#include <QApplication>
#include <QDir>
#include <QScopeGuard>
#include <QTest>
#include <memory>
#include <algorithm>
#include <vector>
#include <gtest/gtest.h>

namespace vetra::test {

namespace {

bool contains(const QList<QPointer<QWidget>> &list, const QWidget *w)
{
    // Compares addresses through QPointer, so a deleted window matches nothing.
    return std::any_of(list.cbegin(), list.cend(), [w](const QPointer<QWidget> &p) { return p.data() == w; });
}

struct PendingWatch
{
    std::unique_ptr<ModalWatch> watch;
    std::function<void()> onNeverShown;
};

std::vector<PendingWatch> &pendingWatches()
{
    static std::vector<PendingWatch> watches;
    return watches;
}

} // namespace

ModalWatch::ModalWatch(std::function<void(QWidget *)> fn, int limit)
    : m_fn(std::move(fn)), m_limit(limit)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->isModal())
            m_before << QPointer<QWidget>(w);
    }
    QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
    // Polls every 10 ms while an event loop runs.
    m_timer.start(10);
}

ModalWatch::~ModalWatch() = default;

void ModalWatch::stop()
{
    m_timer.stop();
}

void ModalWatch::poll()
{
    // A window that was up at the start counts as new once it has been closed and comes back.
    m_before.removeIf([](const QPointer<QWidget> &w) { return !w || !w->isVisible(); });
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || contains(m_before, modal) || contains(m_seen, modal))
        return;
    if (!modal->isActiveWindow()) {
        // Shown, but its activation not delivered yet: it is, by the next turn of the loop.
        // Without a window manager nobody else asks for it.
        if (!contains(m_activationAsked, modal)) {
            m_activationAsked << QPointer<QWidget>(modal);
            // Activation is asked for only once per window; later polls wait for it to arrive.
            modal->activateWindow();
        }
        return;
    }
    m_seen << QPointer<QWidget>(modal);
    m_shown << QString::fromLatin1(modal->metaObject()->className());
    // With limit 1 the timer stops before fn runs, so windows that fn opens are not taken by this
    // watch.
    if (m_limit >= 0 && m_shown.size() >= m_limit)
        m_timer.stop();
    // fn may close or delete the window; the guard turns null if it is deleted.
    QPointer<QWidget> guard(modal);
    if (m_fn)
        m_fn(modal);
    // Only a window still visible and still the active modal is closed. A dialog is rejected, so
    // the exec that showed it returns.
    if (guard && guard->isVisible() && guard == QApplication::activeModalWidget()) {
        if (auto *d = qobject_cast<QDialog *>(guard.data()))
            d->reject();
        else
            guard->close();
    }
}

void whenModalShown(std::function<void(QWidget *)> fn, std::function<void()> onNeverShown)
{
    pendingWatches().push_back({std::make_unique<ModalWatch>(std::move(fn), 1), std::move(onNeverShown)});
}

void dropModalWatches()
{
    std::vector<PendingWatch> watches;
    // The list is swapped out first, so an onNeverShown that arms a new watch adds to the emptied
    // list, not to the one being walked.
    watches.swap(pendingWatches());
    for (PendingWatch &w : watches) {
        w.watch->stop();
        if (w.watch->shown().isEmpty() && w.onNeverShown)
            w.onNeverShown();
    }
}

bool modalDuring(const std::function<void()> &act, const std::function<void(QWidget *)> &fn)
{
    ModalWatch watch(fn, 1);
    act();
    if (watch.shown().isEmpty()) {
        // What act left queued may still bring one up.
        QCoreApplication::processEvents();
    }
    return !watch.shown().isEmpty();
}

void fromAnEvent(const std::function<void()> &act)
{
    auto done = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(
        qApp,
        [act, done] {
            // Sets done even when act throws, so the wait below ends.
            const auto end = qScopeGuard([done] { *done = true; });
            act();
        },
        Qt::QueuedConnection);
    // Runs the event loop for up to a minute until the queued call has finished.
    if (!QTest::qWaitFor([done] { return *done; }, 60000))
        ADD_FAILURE() << "what was run from an event never ended";
}

void saveScreenshot(QWidget *w, const QString &name)
{
    const QString dir = qEnvironmentVariable("VETRA_TEST_SCREENSHOTS");
    if (dir.isEmpty() || !w)
        return;
    QString file = name;
    if (file.isEmpty()) {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        file = info ? QString::fromLatin1(info->test_suite_name()) + u'.' + QString::fromLatin1(info->name())
                    : QStringLiteral("screen");
    }
    // A slash, as in parameterized test names, would otherwise name a subfolder.
    file.replace(u'/', u'_');
    QDir().mkpath(dir);
    w->grab().save(dir + u'/' + file + QStringLiteral(".png"));
}

} // namespace vetra::test
