#include "platform/ui/Screen.h"

#include "platform/ui/MessageService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScopedValueRollback>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStatusBar>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolBar>

namespace vetra::ui {

Screen::Screen(QWidget *parent)
    : QDialog(parent)
{
    setModal(true);
}

Screen::~Screen()
{
    // The screen's own class is already destroyed here, and QDialog's destructor still hides the
    // window: a child's signal sent then (a line edit's focus-out) must not reach its slots.
    QObject::disconnect(this, nullptr, this, nullptr);
    m_fieldKeys.clear();
    const QList<QObject *> children = findChildren<QObject *>();
    for (QObject *child : children)
        QObject::disconnect(child, nullptr, this, nullptr);
}

void Screen::setVisible(bool visible)
{
    // Before QDialog centres the window, so it centres the final size.
    if (visible && !m_sized) {
        m_sized = true;
        widenForToolBars();
    }
    QDialog::setVisible(visible);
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

bool Screen::refuse(QWidget *field, const QString &message, Refusal how)
{
    const bool marked = how == Refusal::Marked;
    if (field && marked) {
        QPalette pal = field->palette();
        pal.setColor(QPalette::Base, Qt::yellow);
        pal.setColor(QPalette::Button, Qt::yellow);
        field->setPalette(pal);
    }
    // The focus cannot reach a field on a page behind another.
    for (QWidget *w = field; w && w != this; w = w->parentWidget()) {
        QWidget *stack = w->parentWidget();
        auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
        if (tabs && tabs->indexOf(w) >= 0)
            tabs->setCurrentWidget(w);
    }
    if (marked)
        messages().question(message, QMessageBox::Ok, QMessageBox::Ok, this);
    else if (how == Refusal::Warning)
        messages().warning(message, this);
    else
        messages().info(message, this);
    if (field)
        field->setFocus(Qt::OtherFocusReason);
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
        firstShown();
    }
}

bool Screen::isEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

Screen::FieldKeys &Screen::keysOf(QWidget *field)
{
    auto it = m_fieldKeys.find(field);
    if (it == m_fieldKeys.end()) {
        it = m_fieldKeys.insert(field, FieldKeys{});
        it->type = field->metaObject();
        field->installEventFilter(this);
        // A later widget may be built at the same address.
        connect(field, &QObject::destroyed, this, [this, field] { m_fieldKeys.remove(field); });
    }
    return *it;
}

void Screen::onEnter(QWidget *field, std::function<void()> action)
{
    // The focus moves see the key before the field's own filters do.
    FocusNavigator::setMovesFocus(field, false);
    keysOf(field).enter = std::move(action);
}

void Screen::onEnterCheck(QWidget *field, std::function<bool()> check)
{
    FocusNavigator::setMovesFocus(field, false);
    keysOf(field).enterCheck = std::move(check);
}

void Screen::onKey(QWidget *field, Qt::Key key, std::function<void()> action)
{
    keysOf(field).keys.insert(key, std::move(action));
}

void Screen::onKeyPress(QWidget *field, std::function<bool(const QKeyEvent *)> handler)
{
    keysOf(field).press = std::move(handler);
}

void Screen::onLeave(QWidget *field, std::function<bool()> check, const QList<QWidget *> &notTowards)
{
    FieldKeys &keys = keysOf(field);
    keys.leave = std::move(check);
    keys.notTowards.clear();
    for (QWidget *w : notTowards)
        keys.notTowards << QPointer<QWidget>(w);
}

void Screen::onKeyReleased(QWidget *field, std::function<void(const QKeyEvent *)> watch)
{
    keysOf(field).released = std::move(watch);
}

void Screen::onFocusIn(QWidget *field, std::function<void()> watch)
{
    keysOf(field).focusIn = std::move(watch);
}

void Screen::onFocusOut(QWidget *field, std::function<void()> watch)
{
    keysOf(field).focusOut = std::move(watch);
}

void Screen::onAnyKey(QWidget *field, std::function<void()> action)
{
    FocusNavigator::setMovesFocus(field, false);
    keysOf(field).anyKey = std::move(action);
}

bool Screen::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::FocusOut || type == QEvent::FocusIn || type == QEvent::KeyRelease) {
        const auto it = m_fieldKeys.constFind(watched);
        // A field being destroyed is no longer of its own class; its last focus-out is no leaving.
        if (it != m_fieldKeys.constEnd() && watched->metaObject() == it->type) {
            // A copy: the handler may declare or drop fields.
            const FieldKeys keys = *it;
            auto *field = static_cast<QWidget *>(watched);
            switch (type) {
            case QEvent::KeyPress:
                return fieldKeyPress(field, keys, static_cast<QKeyEvent *>(event));
            case QEvent::KeyRelease:
                if (keys.released)
                    keys.released(static_cast<QKeyEvent *>(event));
                break;
            case QEvent::FocusIn:
                if (keys.focusIn)
                    keys.focusIn();
                break;
            default:
                if (keys.focusOut)
                    keys.focusOut();
                fieldLeft(field, keys, static_cast<QFocusEvent *>(event));
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool Screen::fieldKeyPress(QWidget *field, const FieldKeys &keys, const QKeyEvent *key)
{
    if (keys.press && keys.press(key))
        return true;
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (keys.anyKey) {
        keys.anyKey();
        return true;
    }
    if (isEnter(key)) {
        if (keys.enter) {
            keys.enter();
            return true;
        }
        if (keys.enterCheck) {
            const QPointer<QWidget> from(field);
            if (keys.enterCheck() && from && from->hasFocus())
                focusNextPrevChild(true);
            return true;
        }
    }
    if (const auto action = keys.keys.constFind(key->key()); action != keys.keys.constEnd()) {
        (*action)();
        return true;
    }
    return false;
}

void Screen::fieldLeft(QWidget *field, const FieldKeys &keys, const QFocusEvent *event)
{
    if (!keys.leave || m_leaving || !field->isEnabled())
        return;
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    // The control taking the focus has it already; only a control of its window is left for.
    QWidget *next = QApplication::focusWidget();
    if (!next || next->window() != field->window())
        return;
    for (const QPointer<QWidget> &skip : keys.notTowards) {
        if (skip && skip == next)
            return;
    }
    const QScopedValueRollback<bool> leaving(m_leaving, true);
    const QPointer<QWidget> left(field);
    if (!keys.leave() && left && left->isEnabled() && left->isVisible() && !left->hasFocus())
        left->setFocus(Qt::OtherFocusReason);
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
