#pragma once
// Whether a refusal left the keyboard where the corrected value goes: the field it names holds the
// focus and what is typed next replaces what the field shows. An edit (an editable list's own edit,
// a spin box's inner edit) has its whole text selected, a masked edit the whole of what it shows,
// blanks included; a date or time picker has its first section selected.

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace vetra::test {

namespace retype_detail {

// A widget as the messages name it: its object name, or its class inside the nearest named ancestor.
inline std::string nameOf(const QWidget *widget)
{
    if (!widget)
        return "nothing";
    if (!widget->objectName().isEmpty())
        return widget->objectName().toStdString();
    std::string name = std::string("a ") + widget->metaObject()->className();
    for (const QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (!up->objectName().isEmpty())
            return name + " in " + up->objectName().toStdString();
    }
    return name;
}

// The widget the field hands the focus on to, through a chain of proxies.
inline QWidget *finalProxy(QWidget *field)
{
    QWidget *proxy = field->focusProxy();
    while (proxy && proxy->focusProxy())
        proxy = proxy->focusProxy();
    return proxy;
}

inline std::string quoted(const QString &text)
{
    return '"' + text.toStdString() + '"';
}

} // namespace retype_detail

inline ::testing::AssertionResult readyForRetype(QWidget *field)
{
    using namespace retype_detail;
    if (!field)
        return ::testing::AssertionFailure() << "no field";
    const std::string name = nameOf(field);
    QWidget *focus = QApplication::focusWidget();
    if (!focus || (focus != field && !field->isAncestorOf(focus) && focus != finalProxy(field)))
        return ::testing::AssertionFailure() << "the focus is in " << nameOf(focus) << ", not in " << name;

    if (auto *spin = qobject_cast<QAbstractSpinBox *>(field)) {
        auto *inner = spin->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
        if (!inner)
            return ::testing::AssertionFailure() << name << " has no edit of its own";
        if (!inner->hasSelectedText())
            return ::testing::AssertionFailure() << name << " shows " << quoted(inner->displayText())
                                                 << " with nothing selected";
        // A picker takes a fresh entry in its first section.
        if (auto *picker = qobject_cast<QDateTimeEdit *>(spin)) {
            if (picker->currentSectionIndex() != 0)
                return ::testing::AssertionFailure() << name << " has its section " << picker->currentSectionIndex()
                                                     << " selected (" << quoted(inner->selectedText())
                                                     << "), not the first";
            return ::testing::AssertionSuccess();
        }
        // A number box selects its number, without the prefix and suffix around it.
        QString shown = inner->displayText();
        QString prefix, suffix;
        if (auto *whole = qobject_cast<QSpinBox *>(spin)) {
            prefix = whole->prefix();
            suffix = whole->suffix();
        } else if (auto *real = qobject_cast<QDoubleSpinBox *>(spin)) {
            prefix = real->prefix();
            suffix = real->suffix();
        }
        if (spin->specialValueText().isEmpty() || shown != spin->specialValueText()) {
            if (!prefix.isEmpty() && shown.startsWith(prefix))
                shown.remove(0, prefix.size());
            if (!suffix.isEmpty() && shown.endsWith(suffix))
                shown.chop(suffix.size());
        }
        if (inner->selectedText() != shown)
            return ::testing::AssertionFailure() << name << " shows " << quoted(inner->displayText()) << " with "
                                                 << quoted(inner->selectedText()) << " selected";
        return ::testing::AssertionSuccess();
    }

    auto *edit = qobject_cast<QLineEdit *>(field);
    if (auto *list = qobject_cast<QComboBox *>(field))
        edit = list->lineEdit(); // none when the list is not editable: the focus is all it takes
    else if (!edit && focus != field)
        edit = qobject_cast<QLineEdit *>(focus); // a field made of parts types into its focused edit
    if (!edit)
        return ::testing::AssertionSuccess();
    // A masked edit selects what it shows, blanks of the mask included.
    const QString shown = edit->inputMask().isEmpty() ? edit->text() : edit->displayText();
    if (edit->selectedText() != shown)
        return ::testing::AssertionFailure() << name << " shows " << quoted(shown) << " with "
                                             << quoted(edit->selectedText()) << " selected";
    return ::testing::AssertionSuccess();
}

// The field named name on screen.
inline ::testing::AssertionResult readyForRetype(QWidget *screen, const QString &name)
{
    if (!screen)
        return ::testing::AssertionFailure() << "no screen to find " << name.toStdString() << " in";
    auto *field = screen->findChild<QWidget *>(name);
    if (!field)
        return ::testing::AssertionFailure() << retype_detail::nameOf(screen) << " has no field " << name.toStdString();
    return readyForRetype(field);
}

// The field named name, whichever window holds the focus: the focused widget or the one around it
// that has that name.
inline ::testing::AssertionResult readyForRetype(const QString &name)
{
    QWidget *focus = QApplication::focusWidget();
    QWidget *field = focus;
    while (field && field->objectName() != name && !field->isWindow())
        field = field->parentWidget();
    if (!field || field->objectName() != name)
        return ::testing::AssertionFailure() << "the focus is in " << retype_detail::nameOf(focus) << ", not in "
                                             << name.toStdString();
    return readyForRetype(field);
}

} // namespace vetra::test
