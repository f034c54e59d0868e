#pragma once
// Working the intake screens' trees and fields as the user does, for the tests of those screens
// alone and of their journey together.

#include "support/Keyboard.h"
#include "support/uitest.h"

#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace vetra::test {

// A click on the node, which becomes the tree's current one.
inline void clickTreeItem(QTreeWidget *tree, QTreeWidgetItem *item)
{
    ASSERT_NE(item, nullptr);
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    ASSERT_EQ(tree->currentItem(), item);
}

// Clicks the bulletin's node ("Boletim:<number>") of a protocol tree.
inline void selectBulletinNode(QTreeWidget *tree, int number)
{
    const auto found = tree->findItems(QStringLiteral("Boletim:%1").arg(number), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << number;
    clickTreeItem(tree, found.first());
}

// Types the text into the emptied field and leaves it with Enter.
inline void leaveWithEnter(QLineEdit *field, const QString &typed)
{
    field->setFocus();
    field->clear();
    typeText(field, typed);
    vetra::test::press(field, Qt::Key_Return);
}

// A tree of 031 or 040 as "node[child,...]" per top-level node.
inline QStringList treeText(QTreeWidget *tree)
{
    QStringList out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QStringList children;
        for (int c = 0; c < tree->topLevelItem(i)->childCount(); ++c)
            children << tree->topLevelItem(i)->child(c)->text(0);
        out << tree->topLevelItem(i)->text(0) + QLatin1Char('[') + children.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    return out;
}

} // namespace vetra::test
