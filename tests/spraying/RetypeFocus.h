#pragma once
// Where a refusal leaves the keyboard: in the field it is about, with the whole text selected so
// that what the user types at once replaces it.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace vetra::test {

inline ::testing::AssertionResult readyForRetype(QWidget *field)
{
    if (!field)
        return ::testing::AssertionFailure() << "no field";
    QWidget *focus = QApplication::focusWidget();
    if (focus != field && (!focus || focus->focusProxy() != field) && field->focusProxy() != focus)
        return ::testing::AssertionFailure() << "the focus is in "
                                             << (focus ? focus->objectName().toStdString() : std::string("nothing"))
                                             << ", not in " << field->objectName().toStdString();
    auto *edit = qobject_cast<QLineEdit *>(field);
    if (auto *combo = qobject_cast<QComboBox *>(field))
        edit = combo->lineEdit();
    // A masked edit selects what it shows, blanks of the mask included.
    const QString shown = edit && !edit->inputMask().isEmpty() ? edit->displayText() : edit ? edit->text() : QString();
    if (edit && !shown.isEmpty() && edit->selectedText() != shown)
        return ::testing::AssertionFailure() << field->objectName().toStdString() << " shows \""
                                             << edit->text().toStdString() << "\" with \""
                                             << edit->selectedText().toStdString() << "\" selected";
    return ::testing::AssertionSuccess();
}

} // namespace vetra::test
