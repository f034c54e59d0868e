#pragma once
// Whether a refusal left the keyboard where the corrected value goes: field holds the focus (an
// editable list through its own edit) and its whole text is selected, so what is typed next
// replaces it.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

namespace vetra::test {

inline ::testing::AssertionResult focusedForRetype(QWidget *field)
{
    if (!field)
        return ::testing::AssertionFailure() << "no field";
    QWidget *focus = QApplication::focusWidget();
    auto *edit = qobject_cast<QLineEdit *>(field);
    if (auto *list = qobject_cast<QComboBox *>(field); list && list->isEditable())
        edit = list->lineEdit();
    if (focus != field && !(edit && focus == edit))
        return ::testing::AssertionFailure() << "the focus is in "
                                             << (focus ? focus->objectName().toStdString() : std::string("nothing"))
                                             << ", not in " << field->objectName().toStdString();
    if (edit && edit->selectedText() != edit->text())
        return ::testing::AssertionFailure() << field->objectName().toStdString() << " selects \""
                                             << edit->selectedText().toStdString() << "\" of \""
                                             << edit->text().toStdString() << "\"";
    return ::testing::AssertionSuccess();
}

} // namespace vetra::test
