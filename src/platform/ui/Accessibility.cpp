#include "platform/ui/Accessibility.h"

#include "platform/db/Database.h"

#include <QAbstractItemView>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHash>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace vetra::ui {

namespace {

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

// The label with a text whose buddy widget is, anywhere in its window.
const QLabel *buddyLabelOf(const QWidget *widget)
{
    const QWidget *window = widget->window();
    if (window == widget)
        return nullptr;
    const QList<QLabel *> labels = window->findChildren<QLabel *>();
    for (const QLabel *label : labels) {
        if (label->buddy() == widget && !withoutMnemonic(label->text()).trimmed().isEmpty())
            return label;
    }
    return nullptr;
}

// The widget, among widget's ancestors, that hands its focus on to widget.
const QWidget *proxiedBy(const QWidget *widget)
{
    for (const QWidget *p = widget->parentWidget(); p; p = p->isWindow() ? nullptr : p->parentWidget()) {
        if (p->focusProxy() == widget)
            return p;
    }
    return nullptr;
}

// Set while an event is handed on to the desktop's bridge by the update handler.
bool handingOn = false;

// Whether the focus that widget holds is on a part of it, which reports it instead: the current
// cell of an item view, the current tab of a tab bar.
bool focusOnPart(const QWidget *widget)
{
    if (const auto *view = qobject_cast<const QAbstractItemView *>(widget))
        return view->currentIndex().isValid();
    if (const auto *bar = qobject_cast<const QTabBar *>(widget))
        return bar->currentIndex() >= 0;
    return false;
}

// The widget or menu entry an interface stands for; its nearest widget for a part of one.
QAccessibleInterface *interfaceOf(QObject *object)
{
    return object ? QAccessible::queryAccessibleInterface(object) : nullptr;
}

// An action pressed through assistive tools is the user's next act, as a key or a click is: after
// a lost server it runs again (Database::DeliveringEvent). One pressed in a message box answers
// the box, as a click on its button does, and is no new act.
void userActsOn(const QWidget *target)
{
    if (target && qobject_cast<const QMessageBox *>(target->window()))
        return;
    db::Database::userActed();
}

// The actions of Qt's own interface that another stands for, each pressed as the user's act.
class ForwardedActions : public QAccessibleActionInterface
{
public:
    QStringList actionNames() const override { return actions() ? actions()->actionNames() : QStringList(); }
    QString localizedActionName(const QString &actionName) const override
    {
        return actions() ? actions()->localizedActionName(actionName) : QString();
    }
    QString localizedActionDescription(const QString &actionName) const override
    {
        return actions() ? actions()->localizedActionDescription(actionName) : QString();
    }
    void doAction(const QString &actionName) override
    {
        if (QAccessibleActionInterface *own = actions()) {
            userActsOn(actedOn());
            own->doAction(actionName);
        }
    }
    QStringList keyBindingsForAction(const QString &actionName) const override
    {
        return actions() ? actions()->keyBindingsForAction(actionName) : QStringList();
    }

protected:
    // Qt's interface's actions, while it lives; and the widget they act on.
    virtual QAccessibleActionInterface *actions() const = 0;
    virtual const QWidget *actedOn() const = 0;
};

// A part of a widget (a cell, a header, a tab) as Qt's interface of the widget makes it, with
// the focus rule: it reports the focus only while its widget holds it. The part is Qt's and goes
// when Qt drops it; from then on this one reads as invalid.
class PartAccessible : public QAccessibleInterface, public ForwardedActions
{
public:
    PartAccessible(QWidget *owner, QAccessibleInterface *part)
        : m_owner(owner)
        , m_part(part)
        , m_partId(QAccessible::uniqueId(part))
    {
    }

    QAccessibleInterface *part() const
    {
        return m_owner && QAccessible::accessibleInterface(m_partId) == m_part ? m_part : nullptr;
    }

    bool isValid() const override { return part() && m_part->isValid(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return part() ? m_part->window() : nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return interfaceOf(m_owner.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override { return part() ? m_part->text(t) : QString(); }
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (part())
            m_part->setText(t, text);
    }
    QRect rect() const override { return part() ? m_part->rect() : QRect(); }
    QAccessible::Role role() const override { return part() ? m_part->role() : QAccessible::NoRole; }
    QColor foregroundColor() const override { return part() ? m_part->foregroundColor() : QColor(); }
    QColor backgroundColor() const override { return part() ? m_part->backgroundColor() : QColor(); }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ActionInterface)
            return actions() ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
        return part() ? m_part->interface_cast(t) : nullptr;
    }

    QAccessible::State state() const override
    {
        QAccessible::State st;
        if (!part()) {
            st.invalid = true;
            return st;
        }
        st = m_part->state();
        st.focused = st.focused && holdsFocus(m_owner);
        return st;
    }

protected:
    QAccessibleActionInterface *actions() const override { return part() ? m_part->actionInterface() : nullptr; }
    const QWidget *actedOn() const override { return m_owner; }

private:
    QPointer<QWidget> m_owner;
    QAccessibleInterface *m_part;
    QAccessible::Id m_partId;
};

// Qt's own interface of a widget, told the platform's rules on names and focus (see
// installAccessibility). Everything else is Qt's: this one forwards to it, and hands out its
// parts (cells, tabs) as PartAccessible. It takes Qt's interface over and deletes it with itself.
class RuledAccessible : public QAccessibleInterface,
                        public QAccessibleTableInterface,
                        public QAccessibleTextInterface,
                        public ForwardedActions
{
public:
    RuledAccessible(QWidget *widget, QAccessibleInterface *own)
        : m_widget(widget)
        , m_own(own)
        , m_ownId(QAccessible::uniqueId(own))
    {
    }

    ~RuledAccessible() override
    {
        dropParts();
        if (QAccessible::accessibleInterface(m_ownId) == m_own)
            QAccessible::deleteAccessibleInterface(m_ownId);
    }

    bool isValid() const override { return m_widget && m_own->isValid(); }
    QObject *object() const override { return m_widget; }
    QWindow *window() const override { return m_own->window(); }
    Relations relations(QAccessible::Relation match) const override { return namedLabelsOnly(m_own->relations(match)); }
    QAccessibleInterface *focusChild() const override { return wrap(m_own->focusChild()); }
    QAccessibleInterface *childAt(int x, int y) const override { return wrap(m_own->childAt(x, y)); }
    QAccessibleInterface *parent() const override { return m_own->parent(); }
    QAccessibleInterface *child(int index) const override { return wrap(m_own->child(index)); }
    int childCount() const override { return m_own->childCount(); }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        const auto *part = partOf(child);
        const int index = m_own->indexOfChild(part ? part : child);
        if (index >= 0 || !part)
            return index;
        // Qt's tab bar knows its tabs only as their parent: look for the part.
        for (int i = 0; i < childCount(); ++i) {
            if (m_own->child(i) == part)
                return i;
        }
        return -1;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value && blankMask())
            return {};
        if (t != QAccessible::Name || !m_widget)
            return m_own->text(t);
        const QString name = accessibleNameOf(m_widget);
        if (!name.isEmpty())
            return name;
        // Qt names a control without a name of its own after its group box.
        const QString qtName = m_own->text(t);
        const auto *group = qobject_cast<const QGroupBox *>(m_widget->parentWidget());
        if (group && qtName == withoutMnemonic(group->title()))
            return {};
        return qtName;
    }
    void setText(QAccessible::Text t, const QString &text) override { m_own->setText(t, text); }
    QRect rect() const override { return m_own->rect(); }
    QAccessible::Role role() const override { return m_own->role(); }
    QColor foregroundColor() const override { return m_own->foregroundColor(); }
    QColor backgroundColor() const override { return m_own->backgroundColor(); }

    QAccessible::State state() const override
    {
        QAccessible::State st = m_own->state();
        if (st.focused && m_widget)
            st.focused = reportsFocus();
        return st;
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return table() ? static_cast<QAccessibleTableInterface *>(this) : nullptr;
        if (t == QAccessible::TextInterface)
            return textOf() ? static_cast<QAccessibleTextInterface *>(this) : nullptr;
        if (t == QAccessible::ActionInterface)
            return actions() ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
        return m_own->interface_cast(t);
    }

    // QAccessibleTextInterface: Qt's, except that a masked edit with nothing typed holds no text
    // (Qt's reads the mask's separators, "//").
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (!blankMask())
            textOf()->selection(selectionIndex, startOffset, endOffset);
    }
    int selectionCount() const override { return blankMask() ? 0 : textOf()->selectionCount(); }
    void addSelection(int startOffset, int endOffset) override { textOf()->addSelection(startOffset, endOffset); }
    void removeSelection(int selectionIndex) override { textOf()->removeSelection(selectionIndex); }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        textOf()->setSelection(selectionIndex, startOffset, endOffset);
    }
    int cursorPosition() const override { return blankMask() ? 0 : textOf()->cursorPosition(); }
    void setCursorPosition(int position) override { textOf()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        return blankMask() ? QString() : textOf()->text(startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                             int *endOffset) const override
    {
        return blankText(startOffset, endOffset) ? QString()
                                                 : textOf()->textBeforeOffset(offset, boundaryType, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                            int *endOffset) const override
    {
        return blankText(startOffset, endOffset) ? QString()
                                                 : textOf()->textAfterOffset(offset, boundaryType, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override
    {
        return blankText(startOffset, endOffset) ? QString()
                                                 : textOf()->textAtOffset(offset, boundaryType, startOffset, endOffset);
    }
    int characterCount() const override { return blankMask() ? 0 : textOf()->characterCount(); }
    QRect characterRect(int offset) const override { return blankMask() ? QRect() : textOf()->characterRect(offset); }
    int offsetAtPoint(const QPoint &point) const override { return blankMask() ? -1 : textOf()->offsetAtPoint(point); }
    void scrollToSubstring(int startIndex, int endIndex) override { textOf()->scrollToSubstring(startIndex, endIndex); }
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        return blankText(startOffset, endOffset) ? QString() : textOf()->attributes(offset, startOffset, endOffset);
    }

    // QAccessibleTableInterface: Qt's, with its cells handed out as parts.
    QAccessibleInterface *caption() const override { return wrap(table()->caption()); }
    QAccessibleInterface *summary() const override { return wrap(table()->summary()); }
    QAccessibleInterface *cellAt(int row, int column) const override { return wrap(table()->cellAt(row, column)); }
    int selectedCellCount() const override { return table()->selectedCellCount(); }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> cells = table()->selectedCells();
        for (QAccessibleInterface *&cell : cells)
            cell = wrap(cell);
        return cells;
    }
    QString columnDescription(int column) const override { return table()->columnDescription(column); }
    QString rowDescription(int row) const override { return table()->rowDescription(row); }
    int selectedColumnCount() const override { return table()->selectedColumnCount(); }
    int selectedRowCount() const override { return table()->selectedRowCount(); }
    int columnCount() const override { return table()->columnCount(); }
    int rowCount() const override { return table()->rowCount(); }
    QList<int> selectedColumns() const override { return table()->selectedColumns(); }
    QList<int> selectedRows() const override { return table()->selectedRows(); }
    bool isColumnSelected(int column) const override { return table()->isColumnSelected(column); }
    bool isRowSelected(int row) const override { return table()->isRowSelected(row); }
    bool selectRow(int row) override { return table()->selectRow(row); }
    bool selectColumn(int column) override { return table()->selectColumn(column); }
    bool unselectRow(int row) override { return table()->unselectRow(row); }
    bool unselectColumn(int column) override { return table()->unselectColumn(column); }
    void modelChange(QAccessibleTableModelChangeEvent *event) override
    {
        // Qt tells the table of an event again as the event is handed on (see ruledUpdate): once.
        if (handingOn)
            return;
        // Qt's table drops or renumbers its cells; the parts over them go too.
        table()->modelChange(event);
        dropParts();
    }

protected:
    QAccessibleActionInterface *actions() const override { return m_own->actionInterface(); }
    const QWidget *actedOn() const override { return m_widget; }

private:
    QAccessibleTableInterface *table() const { return m_own->tableInterface(); }
    QAccessibleTextInterface *textOf() const { return m_own->textInterface(); }

    // A masked edit showing only its mask: nothing is typed.
    bool blankMask() const
    {
        const auto *edit = qobject_cast<const QLineEdit *>(m_widget.data());
        if (!edit || edit->inputMask().isEmpty())
            return false;
        const QString typed = edit->text();
        return std::none_of(typed.cbegin(), typed.cend(), [](QChar c) { return c.isLetterOrNumber(); });
    }
    bool blankText(int *startOffset, int *endOffset) const
    {
        if (!blankMask())
            return false;
        *startOffset = *endOffset = 0;
        return true;
    }

    bool reportsFocus() const
    {
        if (holdsFocus(m_widget))
            return !focusOnPart(m_widget);
        // A widget handing its focus to a proxy: the proxy reports it, unless it names this one
        // as the part the focus is on (an editable list's text).
        QWidget *proxy = m_widget->focusProxy();
        if (!proxy || !holdsFocus(proxy))
            return false;
        QAccessibleInterface *owner = QAccessible::queryAccessibleInterface(proxy);
        return owner && owner->focusChild() == this;
    }

    // The part this interface handed out as child, or nullptr.
    const QAccessibleInterface *partOf(const QAccessibleInterface *child) const
    {
        for (auto it = m_parts.cbegin(); it != m_parts.cend(); ++it) {
            if (QAccessible::accessibleInterface(it->id) == child)
                return it.key();
        }
        return nullptr;
    }

    QAccessibleInterface *wrap(QAccessibleInterface *child) const
    {
        // A widget or menu entry of its own is asked for through the factories; only parts
        // without an object of their own are Qt's interface's alone.
        if (!child || child->object() || child == m_own)
            return child == m_own ? const_cast<RuledAccessible *>(this) : child;
        const QAccessible::Id childId = QAccessible::uniqueId(child);
        auto it = m_parts.find(child);
        if (it != m_parts.end()) {
            if (it->partId == childId) {
                if (QAccessibleInterface *known = QAccessible::accessibleInterface(it->id))
                    return known;
            }
            // A part at the address of one Qt deleted.
            QAccessible::deleteAccessibleInterface(it->id);
            m_parts.erase(it);
        }
        auto *part = new PartAccessible(m_widget, child);
        m_parts.insert(child, {childId, QAccessible::registerAccessibleInterface(part)});
        return part;
    }

    void dropParts()
    {
        for (const Part &part : std::as_const(m_parts))
            QAccessible::deleteAccessibleInterface(part.id);
        m_parts.clear();
    }

    struct Part
    {
        QAccessible::Id partId; // Qt's part's
        QAccessible::Id id;     // the PartAccessible's
    };

    QPointer<QWidget> m_widget;
    QAccessibleInterface *m_own;
    QAccessible::Id m_ownId;
    mutable QHash<const QAccessibleInterface *, Part> m_parts;
};

// The menu or menu bar that holds action, the one shown where there are several.
QWidget *holderOf(const QAction *action)
{
    QWidget *holder = nullptr;
    for (QObject *o : action->associatedObjects()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || !(qobject_cast<QMenu *>(w) || qobject_cast<QMenuBar *>(w)))
            continue;
        if (w->isVisible())
            return w;
        if (!holder)
            holder = w;
    }
    return holder;
}

// An entry of a menu or menu bar, as Qt's own interface tells it, except that an entry is
// disabled also while a menu that holds it is (the entry and its shortcut refuse then).
class MenuEntryAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    explicit MenuEntryAccessible(QAction *action)
        : m_action(action)
    {
    }

    QAction *action() const { return m_action; }
    QWidget *holder() const { return m_action ? holderOf(m_action) : nullptr; }

    bool isValid() const override { return m_action && holder(); }
    QObject *object() const override { return m_action; }
    QWindow *window() const override
    {
        const QWidget *h = holder();
        return h ? h->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *parent() const override { return interfaceOf(holder()); }
    int childCount() const override { return submenu() ? 1 : 0; }
    QAccessibleInterface *child(int index) const override { return index == 0 ? interfaceOf(submenu()) : nullptr; }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && submenu() && child->object() == submenu() ? 0 : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        QAccessibleInterface *menu = child(0);
        return menu && menu->rect().contains(x, y) ? menu : nullptr;
    }
    QAccessibleInterface *focusChild() const override { return nullptr; }

    QAccessible::Role role() const override
    {
        return m_action && m_action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }

    QString text(QAccessible::Text t) const override
    {
        if (!m_action)
            return {};
        switch (t) {
        case QAccessible::Name:
            return withoutMnemonic(m_action->text());
        case QAccessible::Accelerator: {
            const QKeySequence key = m_action->shortcut();
            const QKeySequence mnemonic = QKeySequence::mnemonic(m_action->text());
            return (key.isEmpty() ? mnemonic : key).toString(QKeySequence::NativeText);
        }
        case QAccessible::Description:
            return m_action->statusTip();
        case QAccessible::Help:
            return m_action->whatsThis();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        QWidget *h = holder();
        QRect r;
        if (auto *menu = qobject_cast<QMenu *>(h))
            r = menu->actionGeometry(m_action);
        else if (auto *bar = qobject_cast<QMenuBar *>(h))
            r = bar->actionGeometry(m_action);
        return h ? r.translated(h->mapToGlobal(QPoint(0, 0))) : QRect();
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        QWidget *h = holder();
        if (!m_action || !h) {
            s.invalid = true;
            return s;
        }
        s.invisible = !h->isVisible() || !m_action->isVisible();
        if (auto *menu = qobject_cast<QMenu *>(h))
            s.focused = menu->activeAction() == m_action;
        else if (auto *bar = qobject_cast<QMenuBar *>(h))
            s.focused = bar->activeAction() == m_action;
        s.hotTracked = h->style()->styleHint(QStyle::SH_Menu_MouseTracking) != 0;
        s.disabled = m_action->isSeparator() || shut();
        s.checkable = m_action->isCheckable();
        s.checked = m_action->isChecked();
        s.hasPopup = submenu() != nullptr;
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        if (!m_action || m_action->isSeparator())
            return {};
        return {submenu() ? showMenuAction() : pressAction()};
    }

    void doAction(const QString &actionName) override
    {
        if (!m_action || shut())
            return;
        QWidget *h = holder();
        userActsOn(h);
        if (actionName == pressAction()) {
            m_action->trigger();
        } else if (actionName == showMenuAction()) {
            if (submenu() && submenu()->isVisible())
                submenu()->hide();
            else if (auto *menu = qobject_cast<QMenu *>(h))
                menu->setActiveAction(m_action);
            else if (auto *bar = qobject_cast<QMenuBar *>(h))
                bar->setActiveAction(m_action);
        }
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QMenu *submenu() const { return m_action ? m_action->menu<QMenu *>() : nullptr; }

    // The entry or one of the menus holding it is disabled.
    bool shut() const
    {
        if (!m_action->isEnabled())
            return true;
        QList<const QWidget *> seen;
        for (QWidget *h = holder(); h && !seen.contains(h); h = holderOf(static_cast<QMenu *>(h)->menuAction())) {
            seen << h;
            if (!h->isEnabled())
                return true;
            auto *menu = qobject_cast<QMenu *>(h);
            if (!menu)
                break;
            if (!menu->menuAction()->isEnabled())
                return true;
        }
        return false;
    }

    QPointer<QAction> m_action;
};

// Set while Qt's own interface of a widget is asked for, to be wrapped in a RuledAccessible.
bool askingQt = false;

// Whether Qt's interface of widget may break the naming or focus rule.
bool needsRules(const QWidget *widget)
{
    // Asked once, when the interface is made: a widget made without a parent and laid out later
    // is asked as a window.
    if (qobject_cast<const QMenu *>(widget) || qobject_cast<const QMenuBar *>(widget))
        return false;
    return qobject_cast<const QAbstractItemView *>(widget) || qobject_cast<const QTabBar *>(widget)
        || widget->focusProxy() || qobject_cast<const QGroupBox *>(widget->parentWidget()) || proxiedBy(widget)
        // A line edit, whatever holds it by the time it is read: its mask, its list, its group.
        || qobject_cast<const QLineEdit *>(widget)
        // A button, whose press is the user's act (the tool bars' have an interface of their own).
        || qobject_cast<const QAbstractButton *>(widget);
}

QAccessibleInterface *programInterface(const QString &className, QObject *object)
{
    Q_UNUSED(className);
    if (askingQt)
        return nullptr;
    // Asked for each class of the object from the most derived up; the first answer counts.
    if (auto *combo = qobject_cast<QComboBox *>(object))
        return new ComboBoxAccessible(combo);
    if (auto *button = qobject_cast<QToolButton *>(object))
        return new ToolButtonAccessible(button);
    if (auto *action = qobject_cast<QAction *>(object))
        return holderOf(action) ? new MenuEntryAccessible(action) : nullptr;
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget || !needsRules(widget))
        return nullptr;
    QAccessibleInterface *own = nullptr;
    {
        // Qt's own answer, which the cache keeps for the widget until the wrapper replaces it.
        const QScopedValueRollback<bool> qtOnly(askingQt, true);
        own = QAccessible::queryAccessibleInterface(widget);
    }
    return own ? new RuledAccessible(widget, own) : nullptr;
}

// A widget laid into a group box after its interface was made (a caption set as it is made
// tells of itself at once) gets Qt's, which names the group as its label: that one is dropped,
// and the next one asked for is made for where the widget stands.
class GroupWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ParentChange || !watched->isWidgetType() || askingQt)
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (!qobject_cast<const QGroupBox *>(widget->parentWidget()))
            return false;
        // Once the widget is whole: a widget being made is told of its parent too.
        QMetaObject::invokeMethod(this, [widget = QPointer<QWidget>(widget)] {
            if (!widget || !qobject_cast<const QGroupBox *>(widget->parentWidget()))
                return;
            QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget);
            if (made && !dynamic_cast<RuledAccessible *>(made) && !dynamic_cast<ComboBoxAccessible *>(made))
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
        }, Qt::QueuedConnection);
        return false;
    }
};

// The handler Qt had before ours: none, unless something installed one first.
QAccessible::UpdateHandler qtHandler = nullptr;

// Every event on its way to assistive tools while one listens (Qt calls a handler only then).
void ruledUpdate(QAccessibleEvent *event)
{
    // A view's current cell that moves while the view lacks the focus is no focus.
    if (event->type() == QAccessible::Focus) {
        auto *view = qobject_cast<QAbstractItemView *>(event->object());
        if (view && !holdsFocus(view))
            return;
    }
    if (qtHandler) {
        qtHandler(event);
        return;
    }
    // Qt hands an event to the desktop's bridge only while no handler is installed.
    const QScopedValueRollback<bool> again(handingOn, true);
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&ruledUpdate);
}

} // namespace

Relations namedLabelsOnly(Relations relations)
{
    relations.removeIf([](const QPair<QAccessibleInterface *, QAccessible::Relation> &r) {
        if (!(r.second & QAccessible::Label))
            return false;
        return !r.first || qobject_cast<const QGroupBox *>(r.first->object())
            || r.first->text(QAccessible::Name).trimmed().isEmpty();
    });
    return relations;
}

QString accessibleNameOf(const QWidget *widget)
{
    if (!widget)
        return {};
    if (!widget->accessibleName().isEmpty())
        return widget->accessibleName();
    // A part that hands its focus to the control holding it (an editable list's text) is that control.
    if (const QWidget *holder = widget->focusProxy(); holder && holder->isAncestorOf(widget))
        return accessibleNameOf(holder);
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        const QString own = withoutMnemonic(button->text());
        if (!own.isEmpty())
            return own;
    }
    if (const auto *group = qobject_cast<const QGroupBox *>(widget))
        return withoutMnemonic(group->title());
    if (const QLabel *label = buddyLabelOf(widget))
        return withoutMnemonic(label->text());
    // The inner control of a composite one (a calendar's days, a chart's view) speaks for it.
    if (const QWidget *owner = proxiedBy(widget))
        return accessibleNameOf(owner);
    // The button Qt adds to a tool bar too narrow for its buttons, which Qt leaves unnamed.
    if (qobject_cast<const QToolBar *>(widget->parentWidget())
        && widget->objectName() == QLatin1String("qt_toolbar_ext_button"))
        return QStringLiteral("Mais botões");
    return {};
}

bool holdsFocus(const QWidget *widget)
{
    return widget && QApplication::focusWidget() == widget;
}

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

QAccessible::State ComboBoxAccessible::state() const
{
    QAccessible::State st = QAccessibleWidget::state();
    // An editable list's focus is on its text, its focus child.
    st.focused = holdsFocus(comboBox()) && !comboBox()->isEditable();
    return st;
}

QString ComboBoxAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return accessibleNameOf(comboBox());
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

Relations ComboBoxAccessible::relations(QAccessible::Relation match) const
{
    return namedLabelsOnly(QAccessibleWidget::relations(match));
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
    userActsOn(comboBox());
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
    st.focused = holdsFocus(button);
    return st;
}

QString ToolButtonAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return accessibleNameOf(toolButton());
    case QAccessible::Accelerator: {
        const QKeySequence mnemonic = QKeySequence::mnemonic(toolButton()->text());
        return mnemonic.isEmpty() ? QAccessibleWidget::text(t) : mnemonic.toString(QKeySequence::NativeText);
    }
    default:
        return QAccessibleWidget::text(t);
    }
}

Relations ToolButtonAccessible::relations(QAccessible::Relation match) const
{
    return namedLabelsOnly(QAccessibleWidget::relations(match));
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
    userActsOn(toolButton());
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
    static const bool handled = [] {
        qtHandler = QAccessible::installUpdateHandler(&ruledUpdate);
        qApp->installEventFilter(new GroupWatch(qApp));
        return true;
    }();
    Q_UNUSED(handled);
}

} // namespace vetra::ui
