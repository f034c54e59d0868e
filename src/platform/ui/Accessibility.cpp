#include "platform/ui/Accessibility.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QToolButton>

namespace vetra::ui {

namespace {

QAccessibleInterface *programInterface(const QString &className, QObject *object)
{
    Q_UNUSED(className);
    // Asked for each class of the object from the most derived up; the first answer counts.
    if (auto *combo = qobject_cast<QComboBox *>(object))
        return new ComboBoxAccessible(combo);
    if (auto *button = qobject_cast<QToolButton *>(object))
        return new ToolButtonAccessible(button);
    return nullptr;
}

// The menu a tool button opens: its own, else its action's (Qt's interface sees only its own).
QMenu *menuOf(const QToolButton *button)
{
    if (QMenu *own = button->menu())
        return own;
    return button->defaultAction() ? button->defaultAction()->menu<QMenu *>() : nullptr;
}

// A button's text as a name: the mnemonic's ampersands out, a doubled one kept single.
QString withoutMnemonic(QString text)
{
    for (qsizetype at = text.indexOf(QLatin1Char('&')); at >= 0 && at + 1 < text.size();
         at = text.indexOf(QLatin1Char('&'), at + 1))
        text.remove(at, 1);
    return text;
}

} // namespace

// Tells assistive tools which item a list shows: an event when its text is no longer the one
// they were told (the bridge then reads the description again) and, once they have been handed
// the pop-up list, its selection. The list's signals tell of a change; a change made while they
// are blocked is told when the quiet set ends (QuietList).
//
// No item of a closed list reports the focus: Qt makes the item the pop-up opens on current and
// leaves it so, and a reader asking for the focus would land in the closed list. The current item
// goes once the list is closed and its choice has landed (the pop-up hands the current item over
// as the choice after it is hidden), or the focus has left the list.
class ComboBoxAccessible::ChoiceWatch : public QObject
{
public:
    explicit ChoiceWatch(QComboBox *combo)
        : m_combo(combo)
        , m_told(combo->currentText())
    {
        connect(combo, &QComboBox::currentTextChanged, this, &ChoiceWatch::tell);
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { selectChosen(); });
        connect(combo, &QComboBox::activated, this, [this] { selectChosen(); });
        combo->installEventFilter(this);
    }

    // Not before: Qt makes this interface for every list that gets an item, and making the
    // pop-up of each would cost for nothing.
    void followPopup()
    {
        if (m_view == m_combo->view())
            return;
        m_view = m_combo->view();
        m_view->installEventFilter(this);
        selectChosen();
    }

    void tell()
    {
        selectChosen();
        if (m_combo->isEditable())
            return; // its text is its own child, which tells of its changes
        const QString shown = m_combo->currentText();
        if (shown == m_told)
            return;
        m_told = shown;
        QAccessibleEvent event(m_combo, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && watched == m_view) {
            // Browsing the open list moved its selection; closed without a choice, the list
            // shows the same item as before. A choice is made of the current item just after.
            selectChosen(KeepCurrent);
            QMetaObject::invokeMethod(this, [this] { selectChosen(); }, Qt::QueuedConnection);
        } else if (event->type() == QEvent::FocusOut && watched == m_combo
                   && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
            selectChosen();
        }
        return false;
    }

private:
    enum Current { DropCurrent, KeepCurrent };

    void selectChosen(Current current = DropCurrent)
    {
        if (!m_view)
            return;
        if (m_view != m_combo->view()) { // another view was set
            followPopup();
            return;
        }
        QItemSelectionModel *selection = m_view->selectionModel();
        if (!selection || m_view->isVisible())
            return; // an open list's selection and current item are the user's browsing
        // An invalid current item is no highlight the list reports.
        if (current == DropCurrent && selection->currentIndex().isValid())
            selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        // The selection only: moving the view's current item would emit highlighted().
        const QModelIndex chosen =
            m_combo->model()->index(m_combo->currentIndex(), m_combo->modelColumn(), m_combo->rootModelIndex());
        if (!chosen.isValid())
            selection->clearSelection();
        else if (selection->selectedIndexes() != QModelIndexList{chosen})
            selection->select(chosen, QItemSelectionModel::ClearAndSelect);
    }

    QComboBox *m_combo;
    QString m_told; // the shown item assistive tools were last told of
    QPointer<QAbstractItemView> m_view; // the pop-up list, once handed out
};

ComboBoxAccessible::ComboBoxAccessible(QComboBox *combo)
    : QAccessibleWidget(combo, QAccessible::ComboBox)
    , m_choiceWatch(std::make_unique<ChoiceWatch>(combo))
{
}

ComboBoxAccessible::~ComboBoxAccessible() = default;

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
    if (index == 0) {
        m_choiceWatch->followPopup();
        return QAccessible::queryAccessibleInterface(comboBox()->view());
    }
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
    case QAccessible::Description: {
        // The bridge reads this, not the value: the shown item, then the widget's own text.
        const QString own = QAccessibleWidget::text(t);
        const QString shown = comboBox()->isEditable() ? QString() : comboBox()->currentText();
        if (shown.isEmpty() || own.isEmpty())
            return shown + own;
        return shown + QLatin1Char('\n') + own;
    }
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

void ComboBoxAccessible::tellShownItem()
{
    m_choiceWatch->tell();
}

ToolButtonAccessible::ToolButtonAccessible(QToolButton *button)
    : QAccessibleWidget(button, QAccessible::Button)
{
    // Qt's own interface names the same signal: the bridge tells of the press (or toggle).
    addControllingSignal(button->isCheckable() ? QStringLiteral("toggled(bool)") : QStringLiteral("clicked()"));
}

QToolButton *ToolButtonAccessible::toolButton() const
{
    return static_cast<QToolButton *>(object());
}

bool ToolButtonAccessible::isSplitButton() const
{
    return menuOf(toolButton()) && toolButton()->popupMode() == QToolButton::MenuButtonPopup;
}

QAccessible::Role ToolButtonAccessible::role() const
{
    const QToolButton *button = toolButton();
    if (!menuOf(button))
        return button->isCheckable() ? QAccessible::CheckBox : QAccessible::PushButton;
    return button->popupMode() == QToolButton::DelayedPopup ? QAccessible::ButtonDropDown : QAccessible::ButtonMenu;
}

QAccessible::State ToolButtonAccessible::state() const
{
    QAccessible::State st = QAccessibleWidget::state();
    const QToolButton *button = toolButton();
    st.checkable = button->isCheckable();
    st.checked = button->isChecked();
    st.pressed = button->isDown();
    st.hotTracked = button->autoRaise();
    st.hasPopup = menuOf(button) != nullptr;
    return st;
}

QString ToolButtonAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name: {
        const QString own = toolButton()->accessibleName();
        const QString name = withoutMnemonic(own.isEmpty() ? toolButton()->text() : own);
        return name.isEmpty() ? QAccessibleWidget::text(t) : name;
    }
    case QAccessible::Accelerator: {
        const QKeySequence mnemonic = QKeySequence::mnemonic(toolButton()->text());
        return mnemonic.isEmpty() ? QAccessibleWidget::text(t) : mnemonic.toString(QKeySequence::NativeText);
    }
    default:
        return QAccessibleWidget::text(t);
    }
}

int ToolButtonAccessible::childCount() const
{
    return isSplitButton() ? 1 : 0;
}

QAccessibleInterface *ToolButtonAccessible::child(int index) const
{
    return index == 0 && isSplitButton() ? QAccessible::queryAccessibleInterface(menuOf(toolButton())) : nullptr;
}

QStringList ToolButtonAccessible::actionNames() const
{
    QStringList names;
    if (widget()->isEnabled()) {
        if (menuOf(toolButton()))
            names << showMenuAction();
        if (toolButton()->popupMode() != QToolButton::InstantPopup)
            names << (toolButton()->isCheckable() ? toggleAction() : pressAction());
    }
    return names << QAccessibleWidget::actionNames();
}

void ToolButtonAccessible::doAction(const QString &actionName)
{
    if (!widget()->isEnabled())
        return;
    if (actionName == pressAction()) {
        toolButton()->click();
    } else if (actionName == toggleAction()) {
        toolButton()->toggle();
    } else if (actionName == showMenuAction()) {
        if (toolButton()->popupMode() != QToolButton::InstantPopup) {
            toolButton()->setDown(true);
            toolButton()->showMenu();
        }
    } else {
        QAccessibleWidget::doAction(actionName);
    }
}

QStringList ToolButtonAccessible::keyBindingsForAction(const QString &actionName) const
{
    if (actionName != pressAction() && actionName != toggleAction())
        return {};
    // The action's keys reach the button's action wherever the focus is in the window; a button
    // of its own keeps its own key.
    const QAction *action = toolButton()->defaultAction();
    const QList<QKeySequence> keys = action ? action->shortcuts() : QList<QKeySequence>{toolButton()->shortcut()};
    QStringList bindings;
    for (const QKeySequence &key : keys) {
        if (!key.isEmpty())
            bindings << key.toString();
    }
    return bindings;
}

void installAccessibility()
{
    // Factories installed later are asked first, so this one comes before Qt's, which the
    // QApplication installed when it was made.
    QAccessible::installFactory(&programInterface);
}

} // namespace vetra::ui
