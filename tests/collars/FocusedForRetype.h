#pragma once
// Where a refusal leaves the keyboard: in the field it names, with the field's whole text selected,
// so that the corrected value typed next replaces it.

#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

namespace vetra::test {

inline void expectReadyForRetype(QWidget *screen, const QString &name)
{
    auto *field = screen->findChild<QWidget *>(name);
    ASSERT_NE(field, nullptr) << name.toStdString();
    QWidget *focus = QApplication::focusWidget();
    EXPECT_TRUE(focus && (focus == field || field->isAncestorOf(focus)))
        << "the focus is in " << (focus ? focus->objectName().toStdString() : std::string("nothing")) << ", not in "
        << name.toStdString();
    // A picker takes a fresh entry in its first section.
    if (auto *picker = qobject_cast<QDateTimeEdit *>(field)) {
        EXPECT_EQ(picker->currentSectionIndex(), 0) << name.toStdString();
        return;
    }
    // A spin box or an editable list types into its own edit.
    auto *edit = qobject_cast<QLineEdit *>(field) ? qobject_cast<QLineEdit *>(field) : field->findChild<QLineEdit *>();
    if (edit) {
        EXPECT_EQ(edit->selectedText(), edit->text()) << name.toStdString();
    }
}

} // namespace vetra::test
