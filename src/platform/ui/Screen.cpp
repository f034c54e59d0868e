#include "platform/ui/Screen.h"

#include "platform/ui/AltKeys.h"
#include "platform/ui/Closing.h"
#include "platform/ui/FocusReturn.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/TabOrder.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <utility>

namespace vetra::ui {

namespace {

// A screen's action shortcuts come before the focused field's own keys, as on the old forms: an
// edit, a list or a grid claims Ctrl+Left, Ctrl+A, Ctrl+Del ... for itself through the shortcut
// override, so a key that an action of the field's screen would take is declined there and the
// action runs. Only what Qt itself would run counts: an enabled, visible action with a window or
// application shortcut on a shown, enabled widget of the screen, the screen being the active
// window. Any other key, and every key of other windows (message boxes, popups), stays the field's.
class ShortcutPrecedence : public QObject
{
public:
    using QObject::QObject;

    static void install()
    {
        static QPointer<ShortcutPrecedence> filter;
        if (!filter) {
            filter = new ShortcutPrecedence(qApp);
            qApp->installEventFilter(filter);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
            return false;
        auto *screen = qobject_cast<Screen *>(static_cast<QWidget *>(watched)->window());
        auto *key = static_cast<QKeyEvent *>(event);
        if (!screen || !screen->isActiveWindow() || !claimed(screen, key))
            return false;
        // The override travels up to the window; every widget on the way is declined the same.
        key->ignore();
        return true;
    }

private:
    static bool claimed(Screen *screen, const QKeyEvent *key)
    {
        if (key->key() == 0 || key->key() == Qt::Key_unknown)
            return false;
        const QKeySequence pressed(key->keyCombination());
        const QKeySequence plain(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
        QList<QWidget *> widgets = screen->findChildren<QWidget *>();
        widgets.prepend(screen);
        for (const QWidget *w : std::as_const(widgets)) {
            if (w->window() != screen || !w->isVisible() || !w->isEnabled())
                continue;
            const QList<QAction *> actions = w->actions();
            for (const QAction *a : actions) {
                const Qt::ShortcutContext context = a->shortcutContext();
                if (!a->isEnabled() || !a->isVisible()
                    || (context != Qt::WindowShortcut && context != Qt::ApplicationShortcut))
                    continue;
                const QList<QKeySequence> shortcuts = a->shortcuts();
                for (const QKeySequence &s : shortcuts) {
                    if (!s.isEmpty() && (s == pressed || s == plain))
                        return true;
                }
            }
        }
        return false;
    }
};

// A tool bar's captions answer Alt+letter, as on the old forms: each action of a tool bar of the
// window whose text marks a mnemonic ("&Gravar") gets that Alt+letter as one more shortcut of the
// window, unless another control of the window answers it already (a label's buddy, a button, a
// group box, a tab, a menu bar's heading, another action's key) or an earlier action of the tool
// bars took it. A disabled action's key is no shortcut of Qt's: it reaches the focused field, which
// takes nothing from it (AltKeys.h). The key follows the action's text when the screen changes it.
class ToolBarMnemonics : public QObject
{
public:
    static void give(QWidget *window)
    {
        QList<QAction *> actions;
        const QList<QToolBar *> bars = window->findChildren<QToolBar *>();
        for (const QToolBar *bar : bars) {
            if (bar->window() != window)
                continue;
            for (QAction *a : bar->actions()) {
                if (!a->isSeparator() && !qobject_cast<QWidgetAction *>(a) && !actions.contains(a))
                    actions << a;
            }
        }
        for (QAction *a : std::as_const(actions)) {
            if (a->property(keyProperty).isValid())
                continue; // given already (an action on two bars, or a screen shown again)
            follow(a, window);
            connect(a, &QAction::changed, a, [a, w = QPointer<QWidget>(window)] {
                if (w)
                    follow(a, w);
            });
        }
    }

private:
    static constexpr const char *keyProperty = "vetraToolBarMnemonic";

    static void follow(QAction *action, QWidget *window)
    {
        static bool busy = false; // setting the shortcuts changes the action again
        if (busy)
            return;
        const QScopedValueRollback<bool> guard(busy, true);
        const QKeySequence given = action->property(keyProperty).value<QKeySequence>();
        QList<QKeySequence> keys = action->shortcuts();
        if (!given.isEmpty())
            keys.removeAll(given);
        QKeySequence wanted = QKeySequence::mnemonic(action->text());
        if (action->shortcutContext() != Qt::WindowShortcut || keys.contains(wanted)
            || answeredElsewhere(window, wanted, action))
            wanted = QKeySequence();
        action->setProperty(keyProperty, QVariant::fromValue(wanted));
        if (!wanted.isEmpty())
            keys << wanted;
        if (keys != action->shortcuts())
            action->setShortcuts(keys);
    }

    // Whether a control of window other than action answers key (an Alt+letter).
    static bool answeredElsewhere(QWidget *window, const QKeySequence &key, const QAction *action)
    {
        if (key.isEmpty())
            return false;
        const auto marks = [&key](const QString &text) { return QKeySequence::mnemonic(text) == key; };
        QList<QWidget *> widgets = window->findChildren<QWidget *>();
        widgets.prepend(window);
        for (const QWidget *w : std::as_const(widgets)) {
            if (w->window() != window)
                continue;
            if (const auto *label = qobject_cast<const QLabel *>(w); label && label->buddy() && marks(label->text()))
                return true;
            if (const auto *button = qobject_cast<const QAbstractButton *>(w)) {
                // A tool bar's button speaks for its action.
                const bool ofToolBar = qobject_cast<const QToolBar *>(w->parentWidget()) != nullptr;
                if (!ofToolBar && marks(button->text()))
                    return true;
            }
            if (const auto *group = qobject_cast<const QGroupBox *>(w); group && marks(group->title()))
                return true;
            if (const auto *tabs = qobject_cast<const QTabBar *>(w)) {
                for (int i = 0; i < tabs->count(); ++i) {
                    if (marks(tabs->tabText(i)))
                        return true;
                }
            }
            const bool menuBar = qobject_cast<const QMenuBar *>(w) != nullptr;
            for (const QAction *a : w->actions()) {
                if (a == action)
                    continue;
                if (menuBar && marks(a->text()))
                    return true;
                if (a->shortcuts().contains(key))
                    return true;
            }
        }
        return false;
    }
};

// An action started by a control that takes no focus, or by a shortcut, first leaves the field being
// typed in as Tab would (FieldHooks::leaveFor); a leaving that refuses eats the press or the shortcut.
// A control that takes the focus needs none of it: the focus moving to it leaves the field.
class LeaveBeforeAction : public QObject
{
public:
    using QObject::QObject;

    static void install()
    {
        static QPointer<LeaveBeforeAction> filter;
        if (!filter) {
            filter = new LeaveBeforeAction(qApp);
            qApp->installEventFilter(filter);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *button = qobject_cast<QAbstractButton *>(watched);
            if (!button || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton || !button->isEnabled())
                return false;
            // Qt gave the button the focus before the press came here: a field that refused to be
            // left for it has the focus back, and the press goes no further.
            if (button->focusPolicy() & Qt::ClickFocus)
                return refusedFor(button);
            const quint64 told = MessageService::noticesSent() + MessageService::questionsSent();
            const QPointer<QAbstractButton> pressed(button);
            if (!leave(button->window(), button, button))
                return true;
            // A box answered in between took the release that would have clicked.
            if (told != MessageService::noticesSent() + MessageService::questionsSent()) {
                if (pressed && pressed->isEnabled())
                    pressed->click();
                return true;
            }
            return false;
        }
        case QEvent::Shortcut: {
            if (auto *action = qobject_cast<QAction *>(watched)) {
                QWidget *window = QApplication::activeWindow();
                return window && !leave(window, buttonOf(action, window), action);
            }
            // A button's Alt+letter clicks it without taking the focus, as on the old forms: the
            // field is left as Tab would leave it, and keeps the focus for what comes after.
            auto *button = qobject_cast<QAbstractButton *>(watched);
            if (!button || !button->isEnabled())
                return false;
            return !leave(button->window(), button, button);
        }
        default:
            return false;
        }
    }

private:
    static bool refusedFor(QAbstractButton *button)
    {
        return QApplication::focusWidget() != button && FieldHooks::refusedTowards() == button;
    }

    // The button that shows action in window, if one is seen there; otherwise the window.
    static QWidget *buttonOf(QAction *action, QWidget *window)
    {
        const QList<QObject *> shown = action->associatedObjects();
        for (QObject *o : shown) {
            auto *button = qobject_cast<QAbstractButton *>(o);
            if (button && button->window() == window && button->isVisible())
                return button;
        }
        return window;
    }

    // False when the field being typed in refused to be left.
    static bool leave(QWidget *window, QWidget *towards, const QObject *trigger)
    {
        auto *screen = qobject_cast<Screen *>(window);
        QWidget *field = QApplication::focusWidget();
        if (!screen || !screen->isActiveWindow() || !field || field->window() != screen || field == towards
            || qobject_cast<QAbstractButton *>(field) || closesWithoutChecks(trigger))
            return true;
        return FieldHooks::leaveFor(field, towards);
    }
};

// Whether a window other than a message box came up while it lived (a search a leaving check
// opened): the check then leads the way on, and the focus stays where it left it.
class OtherWindows : public QObject
{
public:
    OtherWindows() { qApp->installEventFilter(this); }
    ~OtherWindows() override { qApp->removeEventFilter(this); }
    OtherWindows(const OtherWindows &) = delete;
    OtherWindows &operator=(const OtherWindows &) = delete;

    bool came = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            const Qt::WindowType type = w->windowType();
            if (w->isWindow() && (type == Qt::Window || type == Qt::Dialog) && !qobject_cast<QMessageBox *>(w))
                came = true;
        }
        return false;
    }
};

// Marks the button Esc clicks on a screen, for keyClosesWithoutChecks.
constexpr const char *escButtonProperty = "vetraEscButton";

} // namespace

bool closesWithoutChecks(const QObject *trigger)
{
    QString text;
    if (const auto *tool = qobject_cast<const QToolButton *>(trigger); tool && tool->defaultAction())
        trigger = tool->defaultAction();
    if (const auto *action = qobject_cast<const QAction *>(trigger))
        text = action->text();
    else if (const auto *button = qobject_cast<const QAbstractButton *>(trigger))
        text = button->text();
    text = text.remove(QLatin1Char('&')).trimmed();
    static const QStringList captions{QStringLiteral("Cancelar"), QStringLiteral("Sair"), QStringLiteral("Fechar"),
                                      QStringLiteral("Finalizar")};
    return captions.contains(text, Qt::CaseInsensitive);
}

bool keyClosesWithoutChecks(const QWidget *window, const QKeyEvent *key)
{
    if (!window || key->key() == 0 || key->key() == Qt::Key_unknown)
        return false;
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const bool esc = key->key() == Qt::Key_Escape && modifiers == Qt::NoModifier;
    if (esc && !qobject_cast<const Screen *>(window) && qobject_cast<const QDialog *>(window))
        return true; // a plain dialog rejects on Esc
    const QKeySequence pressed(QKeyCombination(modifiers, Qt::Key(key->key())));
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(const_cast<QWidget *>(window));
    for (const QWidget *w : std::as_const(widgets)) {
        if (w->window() != window || !w->isVisible() || !w->isEnabled())
            continue;
        if (const auto *button = qobject_cast<const QAbstractButton *>(w); button && closesWithoutChecks(button)) {
            if ((esc && button->property(escButtonProperty).toBool())
                || (!esc && (QKeySequence::mnemonic(button->text()) == pressed || button->shortcut() == pressed)))
                return true;
        }
        if (esc)
            continue;
        for (const QAction *a : w->actions()) {
            if (!a->isEnabled() || !closesWithoutChecks(a))
                continue;
            const QList<QKeySequence> shortcuts = a->shortcuts();
            if (shortcuts.contains(pressed))
                return true;
        }
    }
    return false;
}

Screen::Screen(QWidget *parent)
    : QDialog(parent)
    , m_hooks(&FieldHooks::of(this))
{
    setModal(true);
    ShortcutPrecedence::install();
    LeaveBeforeAction::install();
    installAltKeys();
}

Screen::~Screen()
{
    // The screen's own class is already destroyed here, and QDialog's destructor still hides the
    // window: a child's signal sent then (a line edit's focus-out) must not reach its slots, nor
    // its parts' handlers, which may call back into it.
    QObject::disconnect(this, nullptr, this, nullptr);
    const QList<QObject *> children = findChildren<QObject *>();
    for (QObject *child : children) {
        QObject::disconnect(child, nullptr, this, nullptr);
        if (auto *hooks = qobject_cast<FieldHooks *>(child))
            hooks->clear();
    }
}

namespace {

// A screen's first showing under way, innermost last.
struct Opening
{
    int loopLevel;                // the event loop it runs in
    std::exception_ptr failure;   // the first error that escaped it
};
QList<Opening *> openings;

} // namespace

bool Screen::takeOpeningFailure(std::exception_ptr error)
{
    if (openings.isEmpty() || openings.last()->loopLevel != QThread::currentThread()->loopLevel())
        return false;
    if (!openings.last()->failure)
        openings.last()->failure = std::move(error);
    return true;
}

void Screen::setVisible(bool visible)
{
    // Before QDialog centres the window, so it centres the final size.
    if (visible && !m_sized) {
        m_sized = true;
        widenForToolBars();
    }
    if (!visible || m_wasShown || isVisible()) {
        QDialog::setVisible(visible);
        return;
    }
    Opening opening{QThread::currentThread()->loopLevel(), {}};
    openings.append(&opening);
    const auto done = qScopeGuard([&opening] { openings.removeOne(&opening); });
    const QPointer<Screen> self(this);
    QDialog::setVisible(true);
    openings.removeOne(&opening);
    if (!opening.failure)
        return;
    // Gone before anything of it can be used; nothing typed, nothing to check.
    if (self) {
        m_closing = true;
        QDialog::setVisible(false);
        m_closing = false;
    }
    std::rethrow_exception(opening.failure);
}

void Screen::reject()
{
    const QPointer<Screen> self(this);
    m_closing = true;
    QDialog::reject();
    if (self)
        m_closing = false;
}

void Screen::widenForToolBars()
{
    // A tool bar narrower than its buttons hides the last ones behind its overflow arrow; the
    // layout's minimum does not count them, so the width they lack is added here.
    for (int pass = 0; pass < 3; ++pass) {
        // A hidden screen's layout does not follow resize() by itself.
        if (QLayout *l = layout()) {
            l->activate();
            l->setGeometry(rect());
        }
        int lacking = 0;
        for (const QToolBar *bar : findChildren<QToolBar *>()) {
            if (bar->window() == this && !bar->isHidden() && bar->orientation() == Qt::Horizontal)
                lacking = qMax(lacking, bar->sizeHint().width() - bar->width());
        }
        const int target = qMin(width() + lacking, qMax(width(), largestInitialSize.width()));
        if (lacking <= 0 || target == width())
            return;
        resize(target, height());
    }
}

void Screen::setFocusMove(FocusMove mode)
{
    delete m_navigator;
    m_navigator = mode == FocusMove::None ? nullptr : new FocusNavigator(this, mode);
}

FocusMove Screen::focusMove() const
{
    return m_navigator ? m_navigator->mode() : FocusMove::None;
}

void Screen::setCancelButton(QAbstractButton *button)
{
    if (m_cancelButton)
        m_cancelButton->setProperty(escButtonProperty, QVariant());
    m_cancelButton = button;
    if (button)
        button->setProperty(escButtonProperty, true);
}

QStatusBar *Screen::createStatusBar(const QString &objectName, int panelCount)
{
    delete m_statusBar;
    m_panels.clear();
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(objectName);
    m_statusBar->setSizeGripEnabled(false);
    for (int i = 0; i < panelCount; ++i) {
        auto *panel = new QLabel(m_statusBar);
        panel->setObjectName(objectName + QStringLiteral("Panel") + QString::number(i));
        m_statusBar->addWidget(panel, i == panelCount - 1 ? 1 : 0);
        m_panels.append(panel);
    }
    return m_statusBar;
}

void Screen::setStatusPanel(int index, const QString &text)
{
    if (index >= 0 && index < m_panels.size())
        m_panels.at(index)->setText(text);
}

QString Screen::statusPanel(int index) const
{
    return index >= 0 && index < m_panels.size() ? m_panels.at(index)->text() : QString();
}

QPushButton *Screen::makeButton(const QString &objectName, const QString &text)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QLabel *Screen::makeLabel(const QString &text, QWidget *field, const QString &objectName)
{
    auto *label = new QLabel(text, field->parentWidget() ? field->parentWidget() : this);
    label->setObjectName(objectName);
    label->setBuddy(field);
    return label;
}

namespace {

// The focus cannot reach a field on a page behind another.
void showPageOf(QWidget *field)
{
    for (QWidget *w = field; w && !w->isWindow(); w = w->parentWidget()) {
        QWidget *stack = w->parentWidget();
        auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
        if (tabs && tabs->indexOf(w) >= 0)
            tabs->setCurrentWidget(w);
    }
}

} // namespace

void focusField(QWidget *field)
{
    if (!field)
        return;
    showPageOf(field);
    giveBackForRetype(field);
}

bool Screen::refuse(QWidget *field, const QString &message, Refusal how)
{
    const bool marked = how == Refusal::Marked;
    if (field && marked) {
        QPalette pal = field->palette();
        pal.setColor(QPalette::Base, Qt::yellow);
        pal.setColor(QPalette::Button, Qt::yellow);
        field->setPalette(pal);
    }
    showPageOf(field);
    if (marked)
        messages().question(message, QMessageBox::Ok, QMessageBox::Ok, this);
    else if (how == Refusal::Warning)
        messages().warning(message, this);
    else
        messages().info(message, this);
    focusField(field);
    return false;
}

void Screen::clearMark(QWidget *field)
{
    if (field->palette().color(QPalette::Base) == QColor(Qt::yellow))
        field->setPalette(QPalette());
}

void Screen::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window the desktop shows again (after minimising) is no first showing.
    if (!m_wasShown && !event->spontaneous()) {
        m_wasShown = true;
        // The controls stand where the layout put them: Tab follows them from here on (and
        // again after firstShown, which may show or add some).
        applyTabOrder(this);
        firstShown();
        applyTabOrder(this);
        ToolBarMnemonics::give(this);
    }
}

bool Screen::focusNextPrevChild(bool next)
{
    return focusNextTabStop(this, next);
}

bool Screen::isEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

FieldHooks::FieldHooks(QObject *owner)
    : QObject(owner)
{
}

FieldHooks &FieldHooks::of(QObject *owner)
{
    if (auto *hooks = owner->findChild<FieldHooks *>(QString(), Qt::FindDirectChildrenOnly))
        return *hooks;
    return *new FieldHooks(owner);
}

FieldHooks::Field &FieldHooks::fieldOf(QWidget *field)
{
    auto it = m_fields.find(field);
    if (it == m_fields.end()) {
        it = m_fields.insert(field, Field{});
        it->type = field->metaObject();
        field->installEventFilter(this);
        // A later widget may be built at the same address.
        connect(field, &QObject::destroyed, this, [this, field] {
            m_fields.remove(field);
            m_sentBack.remove(field);
        });
    }
    return *it;
}

void FieldHooks::clear()
{
    m_fields.clear();
}

void FieldHooks::onEnter(QWidget *field, std::function<void()> action)
{
    // The focus moves see the key before the field's own filters do.
    FocusNavigator::setMovesFocus(field, false);
    fieldOf(field).enter = declared(std::move(action));
}

void FieldHooks::onEnterCheck(QWidget *field, std::function<bool()> check)
{
    FocusNavigator::setMovesFocus(field, false);
    fieldOf(field).enterCheck = declared(std::move(check));
}

void FieldHooks::onKey(QWidget *field, Qt::Key key, std::function<void()> action)
{
    fieldOf(field).keys.insert(key, declared(std::move(action)));
}

void FieldHooks::onKeyPress(QWidget *field, std::function<bool(const QKeyEvent *)> handler)
{
    fieldOf(field).press = declared(std::move(handler));
}

void FieldHooks::onLeave(QWidget *field, std::function<bool()> check, const QList<QWidget *> &notTowards)
{
    Field &f = fieldOf(field);
    f.leave = declared(std::move(check));
    f.notTowards.clear();
    for (QWidget *w : notTowards)
        f.notTowards << QPointer<QWidget>(w);
}

void FieldHooks::onKeyReleased(QWidget *field, std::function<void(const QKeyEvent *)> watch)
{
    fieldOf(field).released = declared(std::move(watch));
}

void FieldHooks::onFocusIn(QWidget *field, std::function<void()> watch, FocusChange seen)
{
    Field &f = fieldOf(field);
    f.focusIn = declared(std::move(watch));
    f.seenIn = seen;
}

void FieldHooks::onFocusOut(QWidget *field, std::function<void()> watch, FocusChange seen)
{
    Field &f = fieldOf(field);
    f.focusOut = declared(std::move(watch));
    f.seenOut = seen;
}

bool FieldHooks::sees(FocusChange seen, const QEvent *event)
{
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    switch (seen) {
    case FocusChange::Any:
        return true;
    case FocusChange::NotOwnPopup:
        return reason != Qt::PopupFocusReason;
    case FocusChange::WithinWindow:
        return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
    }
    return true;
}

void FieldHooks::onAnyKey(QWidget *field, std::function<void()> action)
{
    FocusNavigator::setMovesFocus(field, false);
    fieldOf(field).anyKey = declared(std::move(action));
}

void FieldHooks::onClick(QWidget *widget, std::function<void()> action)
{
    fieldOf(widget).click = declared(std::move(action));
}

void FieldHooks::onFirstShown(QWidget *widget, std::function<void()> action)
{
    fieldOf(widget).shown = declared(std::move(action));
}

bool FieldHooks::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::FocusOut && type != QEvent::FocusIn && type != QEvent::KeyRelease
        && type != QEvent::MouseButtonPress && type != QEvent::Show)
        return false;
    const auto it = m_fields.find(watched);
    // A field being destroyed is no longer of its own class; its last focus-out is no leaving.
    if (it == m_fields.end() || watched->metaObject() != it->type)
        return false;
    auto *field = static_cast<QWidget *>(watched);
    // While a field is left for an action, a box coming up and going tells it of focus changes
    // that are none of its own: it has not left yet.
    const bool forAction = s_action && s_action->field == watched;
    if (forAction && (type == QEvent::FocusIn || (type == QEvent::FocusOut && event != s_action->event)))
        return false;
    if (type == QEvent::Show) {
        // A window the desktop shows again (after minimising) is no first showing.
        if (!live(it->shown) || event->spontaneous())
            return false;
        const std::function<void()> shown = std::exchange(it->shown.run, nullptr);
        shown();
        return false;
    }
    if (type == QEvent::MouseButtonPress || (type == QEvent::KeyPress && touches(static_cast<QKeyEvent *>(event))))
        m_sentBack.remove(watched);
    // A copy: the handler may declare or drop fields.
    const Field f = *it;
    switch (type) {
    case QEvent::KeyPress:
        return keyPress(field, f, static_cast<QKeyEvent *>(event));
    case QEvent::KeyRelease:
        if (live(f.released))
            f.released.run(static_cast<QKeyEvent *>(event));
        break;
    case QEvent::MouseButtonPress:
        if (live(f.click))
            f.click.run();
        break;
    case QEvent::FocusIn:
        if (live(f.focusIn) && sees(f.seenIn, event))
            f.focusIn.run();
        break;
    default: {
        // A screen closing checks none of its fields, its closing question coming up included.
        if (const auto *screen = qobject_cast<const Screen *>(field->window()); screen && screen->m_closing)
            return false;
        s_refusedTowards = nullptr;
        const auto *focusOut = static_cast<QFocusEvent *>(event);
        const QPointer<QWidget> from(field);
        const QPointer<QWidget> towards(forAction ? s_action->towards.data() : field->window()->focusWidget());
        // A popup coming up tells the field it loses the focus while it still has it.
        const bool hadFocus = field->hasFocus();
        const bool wasSentBack = m_sentBack.contains(field);
        const quint64 refusals = s_refusals;
        const quint64 notices = MessageService::noticesSent();
        const quint64 questions = MessageService::questionsSent();
        const OtherWindows windows;
        if (live(f.focusOut) && sees(f.seenOut, event))
            f.focusOut.run();
        left(field, f, focusOut);
        // Told something, and nothing asked (an answer takes the user on) nor opened.
        const bool told = from && MessageService::noticesSent() != notices
                          && MessageService::questionsSent() == questions && !windows.came;
        if (told && forAction) {
            // The focus never went: told about the field, the action waits, unless the field is
            // left again untouched, as Tab then goes on.
            if (!m_sentBack.remove(field)) {
                m_sentBack.insert(field);
                ++s_refusals;
            }
        } else if (told) {
            backAfterMessage(from, towards, focusOut->reason());
        }
        // A check that failed, or told the field something for the first time, with the focus back
        // in it: the control the focus was going to is refused, and a press that gave that control
        // the focus goes no further. Left again untouched, the field lets the user go on.
        // (A box that just closed may leave the window to be made active again: its focus counts.)
        if (!forAction && from && !hadFocus && from->window()->focusWidget() == from && towards && towards != from
            && (s_refusals != refusals || (told && !wasSentBack)))
            s_refusedTowards = towards;
        // The focus came back while the field was being told it went: it has the focus, and the
        // focus-out would only undo what taking it back selected.
        if (from && !hadFocus && from->hasFocus())
            return true;
        break;
    }
    }
    return false;
}

bool FieldHooks::touches(const QKeyEvent *key)
{
    // The keys that move the focus on, or that are only modifiers, change nothing in the field.
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
        return false;
    default:
        return true;
    }
}

void FieldHooks::backAfterMessage(QWidget *field, QWidget *towards, Qt::FocusReason reason)
{
    // A notice shown as the user left a field is about that field: the focus goes back there,
    // unless the check sent it somewhere itself. A focus the program moved (a check naming
    // another field) stays where it was sent; a box or popup coming up is no leaving.
    if ((reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::MouseFocusReason
         && reason != Qt::ShortcutFocusReason)
        || !towards || towards == field)
        return;
    QWidget *window = field->window();
    if (!window->isVisible() || !field->isVisible() || !field->isEnabled())
        return;
    // Left again as it was: the user goes on whatever the field says.
    if (m_sentBack.remove(field))
        return;
    // The check gave the focus back itself: the field was sent back all the same.
    if (window->focusWidget() == field) {
        m_sentBack.insert(field);
        giveBackForRetype(field);
        return;
    }
    if (window->focusWidget() != towards)
        return;
    m_sentBack.insert(field);
    s_refusedTowards = towards;
    // The control the focus was going to is not left: nobody went there.
    const QScopedValueRollback<bool> busy(leaving(field), true);
    giveBackForRetype(field);
}

bool FieldHooks::keyPress(QWidget *field, const Field &f, const QKeyEvent *key)
{
    if (live(f.press) && f.press.run(key))
        return true;
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (live(f.anyKey)) {
        f.anyKey.run();
        return true;
    }
    if (Screen::isEnter(key)) {
        if (live(f.enter)) {
            f.enter.run();
            return true;
        }
        if (live(f.enterCheck)) {
            const QPointer<QWidget> from(field);
            if (f.enterCheck.run() && from && from->hasFocus()) {
                if (auto *screen = qobject_cast<Screen *>(from->window()))
                    screen->focusNextPrevChild(true);
            }
            return true;
        }
    }
    if (const auto action = f.keys.constFind(key->key()); action != f.keys.constEnd() && live(*action)) {
        action->run();
        return true;
    }
    return false;
}

bool &FieldHooks::leaving(QWidget *field)
{
    // One leaving check at a time in a window, whoever declared it.
    static bool outsideScreens = false;
    auto *screen = qobject_cast<Screen *>(field->window());
    return screen ? screen->m_leaving : outsideScreens;
}

bool FieldHooks::leaveFor(QWidget *field, QWidget *towards)
{
    if (!field || !towards || field == towards || !field->hasFocus())
        return true;
    const QList<FieldHooks *> all = field->window()->findChildren<FieldHooks *>();
    for (const FieldHooks *hooks : all) {
        const auto it = hooks->m_fields.constFind(field);
        if (it == hooks->m_fields.constEnd())
            continue;
        for (const QPointer<QWidget> &skip : it->notTowards) {
            if (skip && skip == towards)
                return true;
        }
    }
    // The field is told it loses the focus to towards, and everything that watches it sees the
    // leaving as Tab's; the focus itself stays, so nothing else sees a control come and go (a page
    // that saves when the focus comes back into it, a list refilled as its field is entered).
    const QPointer<QWidget> from(field);
    const quint64 refusals = s_refusals;
    const KeptCaret caret(field);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    ActionLeave leave{from, towards, &out};
    bool stayed = false;
    {
        const QScopedValueRollback<ActionLeave *> current(s_action, &leave);
        QCoreApplication::sendEvent(field, &out);
        if (from && from->hasFocus()) {
            // Back as from a popup: the field's own state comes back and nothing is selected.
            QFocusEvent in(QEvent::FocusIn, Qt::PopupFocusReason);
            QCoreApplication::sendEvent(from, &in);
            stayed = from && from->hasFocus();
        }
    }
    if (s_refusals == refusals) {
        // The user is still in the field: its caret and selection are as the user left them.
        if (stayed)
            caret.putBack();
        return true;
    }
    // A box that told it may leave the window to be made active again: its focus counts.
    if (from && (from->hasFocus() || from->window()->focusWidget() == from))
        giveBackForRetype(from);
    return false;
}

QList<QWidget *> FieldHooks::leaveChecked(const QWidget *window)
{
    QSet<const QObject *> checked;
    for (const FieldHooks *hooks : window->findChildren<FieldHooks *>()) {
        for (auto it = hooks->m_fields.cbegin(); it != hooks->m_fields.cend(); ++it) {
            if (hooks->live(it->leave) && it.key()->metaObject() == it->type)
                checked.insert(it.key());
        }
    }
    // In the order the window made them.
    QList<QWidget *> fields;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->window() == window && checked.contains(w))
            fields << w;
    }
    return fields;
}

void FieldHooks::sendBack(QWidget *field)
{
    ++s_refusals;
    // The window's own: the box that told the error may leave no window active yet, and a shortcut
    // that moved the focus to its button must still find that button refused.
    s_refusedTowards = field && field->window()->focusWidget() ? field->window()->focusWidget() : QApplication::focusWidget();
    if (!field || !field->isVisible() || !field->isEnabled() || !field->window()->isVisible())
        return;
    const QScopedValueRollback<bool> busy(leaving(field), true);
    giveBackForRetype(field);
}

void FieldHooks::left(QWidget *field, const Field &f, const QFocusEvent *event)
{
    if (!live(f.leave) || leaving(field) || !field->isEnabled())
        return;
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    // The control taking the focus has it already; only a control of its window is left for.
    QWidget *next = s_action && s_action->field == field ? s_action->towards.data() : QApplication::focusWidget();
    if (!next || next->window() != field->window())
        return;
    for (const QPointer<QWidget> &skip : f.notTowards) {
        if (skip && skip == next)
            return;
    }
    const QScopedValueRollback<bool> busy(leaving(field), true);
    const QPointer<QWidget> from(field);
    if (f.leave.run())
        return;
    ++s_refusals;
    s_refusedTowards = next;
    if (from && from->isEnabled() && from->isVisible())
        giveBackForRetype(from);
}

void Screen::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto *button = qobject_cast<QPushButton *>(focusWidget()); button && button->isEnabled())
            button->click();
        event->accept();
        return;
    case Qt::Key_Escape:
        if (event->modifiers() == Qt::NoModifier && m_cancelButton && m_cancelButton->isEnabled()
            && m_cancelButton->isVisible())
            m_cancelButton->click();
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

} // namespace vetra::ui
