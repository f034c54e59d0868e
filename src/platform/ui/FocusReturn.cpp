#include "platform/ui/FocusReturn.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>

namespace vetra::ui {

namespace {

bool givenBack(Qt::FocusReason reason)
{
    return reason == Qt::OtherFocusReason || reason == Qt::ActiveWindowFocusReason;
}

// Notes the reason of each focus change as the field is told, and selects once the field and its
// own watchers have taken the focus (one of them may set the text): Qt reports the change last.
class FocusReturn : public QObject
{
public:
    static void install()
    {
        static QPointer<FocusReturn> rule;
        if (!rule && qApp) {
            rule = new FocusReturn(qApp);
            qApp->installEventFilter(rule);
            connect(qApp, &QApplication::focusChanged, rule, &FocusReturn::changed);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
            m_reason = static_cast<QFocusEvent *>(event)->reason();
            m_field = givenBack(m_reason) ? static_cast<QWidget *>(watched) : nullptr;
        }
        return false;
    }

private:
    using QObject::QObject;

    void changed(QWidget *old, QWidget *now)
    {
        const QPointer<QWidget> field = std::exchange(m_field, nullptr);
        if (!field || field != now)
            return;
        // A window of the program that is no box over this one (a list following the typing, shown
        // beside the field) gives the keyboard back to a field still being typed into.
        if (m_reason == Qt::ActiveWindowFocusReason && old && old->window() != now->window()
            && old->window()->windowModality() == Qt::NonModal)
            return;
        selectForRetype(field);
    }

    QPointer<QWidget> m_field;
    Qt::FocusReason m_reason = Qt::NoFocusReason;
};

} // namespace

void installFocusReturn()
{
    FocusReturn::install();
}

void selectForRetype(QWidget *field)
{
    if (!field)
        return;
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

} // namespace vetra::ui
