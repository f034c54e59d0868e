#include "platform/ui/Accessibility.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>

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

// Tells assistive tools which item a list shows: an event when its text changes (the bridge then
// reads the description again) and, once they have been handed the pop-up list, its selection.
class ComboBoxAccessible::ChoiceWatch : public QObject
{
public:
    explicit ChoiceWatch(QComboBox *combo)
        : m_combo(combo)
    {
        connect(combo, &QComboBox::currentTextChanged, this, &ChoiceWatch::textChanged);
        connect(combo, &QComboBox::currentIndexChanged, this, &ChoiceWatch::selectChosen);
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Browsing the open list moved its selection; closed without a choice, the list shows
        // the same item as before.
        if (event->type() == QEvent::Hide && watched == m_view)
            selectChosen();
        return false;
    }

private:
    void textChanged() const
    {
        if (m_combo->isEditable())
            return; // its text is its own child, which tells of its changes
        QAccessibleEvent event(m_combo, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }

    void selectChosen()
    {
        if (!m_view)
            return;
        if (m_view != m_combo->view()) { // another view was set
            followPopup();
            return;
        }
        QItemSelectionModel *selection = m_view->selectionModel();
        if (!selection || m_view->isVisible())
            return; // an open list's selection is the user's browsing
        // The selection only: moving the view's current item would emit highlighted().
        const QModelIndex chosen =
            m_combo->model()->index(m_combo->currentIndex(), m_combo->modelColumn(), m_combo->rootModelIndex());
        if (!chosen.isValid())
            selection->clearSelection();
        else if (selection->selectedIndexes() != QModelIndexList{chosen})
            selection->select(chosen, QItemSelectionModel::ClearAndSelect);
    }

    QComboBox *m_combo;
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

void installAccessibility()
{
    // Factories installed later are asked first, so this one comes before Qt's, which the
    // QApplication installed when it was made.
    QAccessible::installFactory(&programInterface);
}

} // namespace vetra::ui
