#include "platform/ui/Screen.h"

#include "platform/ui/AltKeys.h"
#include "platform/ui/FocusReturn.h"
#include "platform/ui/LeaveBeforeAction.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ShortcutPrecedence.h"
#include "platform/ui/TabOrder.h"
#include "platform/ui/ToolBarMnemonics.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QThread>
#include <QToolBar>

namespace vetra::ui {

Screen::Screen(QWidget *parent)
    : QDialog(parent)
    , m_hooks(&FieldHooks::of(this))
{
    setModal(true);
    installShortcutPrecedence();
    installLeaveBeforeAction();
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
    m_cancelButton = button;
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
        giveToolBarMnemonics(this);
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
