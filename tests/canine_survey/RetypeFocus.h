#pragma once
// Where a refusal leaves the keyboard: in its field, ready for a retype. An edit (an editable
// list's too) has its whole text selected; a date or time picker a section of its own.

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace vetra::test {

inline ::testing::AssertionResult readyForRetype(QWidget *field)
{
    QWidget *focus = QApplication::focusWidget();
    if (!field || (focus != field && !(focus && field->isAncestorOf(focus))))
        return ::testing::AssertionFailure()
               << "the focus is in " << (focus ? focus->objectName().toStdString() : std::string("nothing")) << ", not in "
               << (field ? field->objectName().toStdString() : std::string("no field"));
    QLineEdit *edit = qobject_cast<QLineEdit *>(field);
    if (auto *combo = qobject_cast<QComboBox *>(field))
        edit = combo->lineEdit();
    if (qobject_cast<QAbstractSpinBox *>(field)) {
        const QLineEdit *inner = field->findChild<QLineEdit *>();
        if (inner && !inner->hasSelectedText())
            return ::testing::AssertionFailure() << field->objectName().toStdString() << " has no section selected";
        return ::testing::AssertionSuccess();
    }
    // A masked edit selects its blanks too.
    const QString shown = edit && !edit->inputMask().isEmpty() ? edit->displayText() : edit ? edit->text() : QString();
    if (edit && edit->selectedText() != shown)
        return ::testing::AssertionFailure() << field->objectName().toStdString() << " shows \"" << shown.toStdString()
                                             << "\" with \"" << edit->selectedText().toStdString() << "\" selected";
    return ::testing::AssertionSuccess();
}

} // namespace vetra::test
