#pragma once
// Where a refusal left the keyboard, for the intake screen tests.

#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

namespace vetra::test::intake {

// The focus is in the field named name, ready for a retype: an edit's whole text is selected.
inline ::testing::AssertionResult focusedForRetype(const QString &name)
{
    QWidget *focused = QApplication::focusWidget();
    if (!focused)
        return ::testing::AssertionFailure() << "nothing has the focus, expected " << name.toStdString();
    if (focused->objectName() != name)
        return ::testing::AssertionFailure() << "the focus is in \"" << focused->objectName().toStdString() << "\", expected \""
                                             << name.toStdString() << '"';
    // A masked edit selects its blanks too: the whole of what it shows.
    if (auto *edit = qobject_cast<QLineEdit *>(focused);
        edit && (edit->selectionStart() > 0 || edit->selectedText().size() != edit->displayText().size()))
        return ::testing::AssertionFailure() << name.toStdString() << " shows \"" << edit->displayText().toStdString()
                                             << "\" with only \"" << edit->selectedText().toStdString() << "\" selected";
    return ::testing::AssertionSuccess();
}

} // namespace vetra::test::intake
