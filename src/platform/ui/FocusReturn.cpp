#include "platform/ui/FocusReturn.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>

#include <algorithm>

namespace vetra::ui {

namespace {

quint64 s_retypes = 0;

void selectWhole(QWidget *field)
{
    QWidget *owner = field->parentWidget();
    if (qobject_cast<QLineEdit *>(field)
        && (qobject_cast<QAbstractSpinBox *>(owner) || qobject_cast<QComboBox *>(owner)))
        field = owner;
    if (auto *picker = qobject_cast<QDateTimeEdit *>(field)) {
        // The picker starts its entry in the section selected.
        if (picker->sectionCount() > 0) {
            picker->setCurrentSectionIndex(0);
            picker->setSelectedSection(picker->sectionAt(0));
        }
    } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(field)) {
        spin->selectAll();
    } else if (auto *list = qobject_cast<QComboBox *>(field)) {
        if (list->isEditable() && list->lineEdit())
            list->lineEdit()->selectAll();
    } else if (auto *edit = qobject_cast<QLineEdit *>(field)) {
        edit->selectAll();
    }
}

// A window that has not the keyboard yet (a box just closed over it) gives its field the focus
// only when it is active again, and a field told it lost the focus meanwhile drops its selection:
// the field is selected again as the focus arrives, unless the focus goes elsewhere first.
class SelectOnArrival : public QObject
{
public:
    static constexpr const char *name = "vetraSelectOnArrival";

    explicit SelectOnArrival(QWidget *field)
        : QObject(field)
        , m_field(field)
    {
        setObjectName(QLatin1String(name));
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            if (!now)
                return;
            if (m_field && (now == m_field || m_field->isAncestorOf(now)))
                selectWhole(m_field);
            deleteLater();
        });
    }

private:
    QPointer<QWidget> m_field;
};

} // namespace

void giveBackForRetype(QWidget *field)
{
    if (!field)
        return;
    ++s_retypes;
    if (!field->hasFocus())
        field->setFocus(Qt::OtherFocusReason);
    selectWhole(field);
    if (!field->hasFocus() && field->isVisible()
        && !field->findChild<QObject *>(QLatin1String(SelectOnArrival::name), Qt::FindDirectChildrenOnly))
        new SelectOnArrival(field);
}

KeptCaret::KeptCaret(QWidget *field)
{
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        m_edit = edit;
    else if (qobject_cast<QAbstractSpinBox *>(field))
        m_edit = field->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
    else if (auto *list = qobject_cast<QComboBox *>(field))
        m_edit = list->lineEdit();
    if (!m_edit)
        return;
    m_text = m_edit->text();
    m_cursor = m_edit->cursorPosition();
    m_start = m_edit->selectionStart();
    m_length = m_edit->selectionLength();
}

void KeptCaret::putBack() const
{
    if (!m_edit || m_edit->text() != m_text)
        return;
    if (m_length > 0) {
        // Whichever end the caret was at stays its end.
        if (m_cursor == m_start)
            m_edit->setSelection(m_start + m_length, -m_length);
        else
            m_edit->setSelection(m_start, m_length);
    } else if (m_edit->hasSelectedText() || m_edit->cursorPosition() != m_cursor) {
        m_edit->deselect();
        m_edit->setCursorPosition(m_cursor);
    }
}

quint64 retypesGiven()
{
    return s_retypes;
}

KeptPlace::KeptPlace(QWidget *window)
    : m_window(window)
    , m_retypes(s_retypes)
{
    if (!window)
        return;
    QWidget *focused = QApplication::focusWidget();
    m_field = focused && focused->window() == window ? focused : window->focusWidget();
    m_caret = KeptCaret(m_field);
    const QList<QTabWidget *> all = window->findChildren<QTabWidget *>();
    for (QTabWidget *tabs : all) {
        if (tabs->window() == window && tabs->currentWidget())
            m_pages.append({tabs, tabs->currentWidget()});
    }
}

void KeptPlace::putBack() const
{
    if (!m_window || !m_window->isVisible() || s_retypes != m_retypes)
        return;
    // Only a page brought to the front moved the user: what the action did to the focus on the
    // same page is its own (a row started afresh after a save).
    const bool moved = std::any_of(m_pages.cbegin(), m_pages.cend(), [](const auto &kept) {
        return kept.first && kept.second && kept.first->currentWidget() != kept.second;
    });
    if (moved) {
        // The field first, as from a popup: nothing is checked or selected on the way, and a page
        // hidden under the focus would move it on.
        if (QWidget *field = m_field; field && field->isEnabled() && field->window() == m_window
                                        && m_window->focusWidget() != field)
            field->setFocus(Qt::PopupFocusReason);
        for (const auto &[tabs, page] : m_pages) {
            if (!tabs || !page || tabs->currentWidget() == page)
                continue;
            const int index = tabs->indexOf(page);
            if (index >= 0 && tabs->isTabEnabled(index))
                tabs->setCurrentIndex(index);
        }
    }
    // The field the user is in again, by the way back or because it never lost it for long (the
    // boxes of the action coming and going): its caret and selection as the user left them.
    if (m_field && m_window->focusWidget() == m_field)
        m_caret.putBack();
}

} // namespace vetra::ui
