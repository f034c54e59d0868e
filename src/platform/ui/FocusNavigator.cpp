#include "platform/ui/FocusNavigator.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

namespace vetra::ui {

namespace {

const char *const movesFocusProperty = "vetraMovesFocus";

enum class Control { Other, Field, Combo };

// The control a key press belongs to: the inner line edit of a combo or spin box and the
// viewport of a memo stand for their owner.
QWidget *ownerOf(QWidget *widget)
{
    QWidget *parent = widget->parentWidget();
    if (!parent)
        return widget;
    if (qobject_cast<QLineEdit *>(widget)
        && (qobject_cast<QComboBox *>(parent) || qobject_cast<QAbstractSpinBox *>(parent)))
        return parent;
    if (auto *area = qobject_cast<QAbstractScrollArea *>(parent); area && area->viewport() == widget)
        return parent;
    return widget;
}

Control classify(QWidget *control)
{
    const QVariant optIn = control->property(movesFocusProperty);
    const bool isMemo = qobject_cast<QPlainTextEdit *>(control) || qobject_cast<QTextEdit *>(control);
    const bool isCombo = qobject_cast<QComboBox *>(control);
    const bool isField = isCombo || isMemo || qobject_cast<QLineEdit *>(control)
        || qobject_cast<QAbstractSpinBox *>(control) || qobject_cast<QCheckBox *>(control)
        || qobject_cast<QRadioButton *>(control);
    if (!isField)
        return Control::Other;
    if (optIn.isValid() ? !optIn.toBool() : isMemo)
        return Control::Other;
    // The arrows of a list and of a date or time picker change its value: only Enter moves on.
    return isCombo || qobject_cast<QDateTimeEdit *>(control) ? Control::Combo : Control::Field;
}

// QWidget::focusNextPrevChild() is what Tab runs; it is protected, so reach it through a
// member pointer taken in a derived class.
struct TabOrder : QWidget
{
    static void move(QWidget *window, bool forward)
    {
        (window->*(&TabOrder::focusNextPrevChild))(forward);
    }
};

} // namespace

FocusNavigator::FocusNavigator(QWidget *window, FocusMove mode)
    : QObject(window)
    , m_window(window)
    , m_mode(mode)
{
    qApp->installEventFilter(this);
}

FocusNavigator::~FocusNavigator()
{
    qApp->removeEventFilter(this);
}

void FocusNavigator::setMovesFocus(QWidget *control, bool moves)
{
    control->setProperty(movesFocusProperty, moves);
}

bool FocusNavigator::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || m_mode == FocusMove::None || !m_window || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (widget == m_window || widget->window() != m_window)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;

    const Control control = classify(ownerOf(widget));
    if (control == Control::Other)
        return false;

    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool arrows = m_mode == FocusMove::NavegaCampos && control != Control::Combo;
    if (enter || (arrows && key->key() == Qt::Key_Down)) {
        TabOrder::move(m_window, true);
        return true;
    }
    if (arrows && key->key() == Qt::Key_Up) {
        TabOrder::move(m_window, false);
        return true;
    }
    return false;
}

} // namespace vetra::ui
