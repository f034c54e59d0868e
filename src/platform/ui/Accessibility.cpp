#include "platform/ui/Accessibility.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>

namespace vetra::ui {

namespace {

QAccessibleInterface *programInterface(const QString &className, QObject *object)
{
    Q_UNUSED(className);
    // Asked for each class of the object from the most derived up; the first answer counts.
    if (auto *combo = qobject_cast<QComboBox *>(object))
        return new ComboBoxAccessible(combo);
    return nullptr;
}

} // namespace

ComboBoxAccessible::ComboBoxAccessible(QComboBox *combo)
    : QAccessibleWidget(combo, QAccessible::ComboBox)
{
}

QComboBox *ComboBoxAccessible::comboBox() const
{
    return static_cast<QComboBox *>(object());
}

int ComboBoxAccessible::childCount() const
{
    return comboBox()->isEditable() ? 2 : 1;
}

QAccessibleInterface *ComboBoxAccessible::child(int index) const
{
    if (index == 0)
        return QAccessible::queryAccessibleInterface(comboBox()->view());
    if (index == 1 && comboBox()->isEditable())
        return QAccessible::queryAccessibleInterface(comboBox()->lineEdit());
    return nullptr;
}

int ComboBoxAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    if (child->object() == comboBox()->view())
        return 0;
    if (comboBox()->isEditable() && child->object() == comboBox()->lineEdit())
        return 1;
    return -1;
}

QAccessibleInterface *ComboBoxAccessible::focusChild() const
{
    // An editable list is its text's focus proxy: the text is what has the focus.
    return comboBox()->isEditable() ? child(1) : nullptr;
}

QString ComboBoxAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return QAccessibleWidget::text(t);
    case QAccessible::Value:
        return comboBox()->isEditable() ? comboBox()->lineEdit()->text() : comboBox()->currentText();
    case QAccessible::Accelerator:
        return QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
    default:
        return QAccessibleWidget::text(t);
    }
}

QStringList ComboBoxAccessible::actionNames() const
{
    return {showMenuAction(), pressAction()};
}

QString ComboBoxAccessible::localizedActionDescription(const QString &actionName) const
{
    if (actionName == showMenuAction() || actionName == pressAction())
        return QComboBox::tr("Open the combo box selection popup");
    return {};
}

void ComboBoxAccessible::doAction(const QString &actionName)
{
    if (actionName != showMenuAction() && actionName != pressAction())
        return;
    if (comboBox()->view()->isVisible())
        comboBox()->hidePopup();
    else
        comboBox()->showPopup();
}

QStringList ComboBoxAccessible::keyBindingsForAction(const QString &) const
{
    return {};
}

void installAccessibility()
{
    // Factories installed later are asked first, so this one comes before Qt's, which the
    // QApplication installed when it was made.
    QAccessible::installFactory(&programInterface);
}

} // namespace vetra::ui
