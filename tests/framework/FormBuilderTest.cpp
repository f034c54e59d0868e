// The form builder: where each caption and field lands in each shape, that every caption with a
// text is its field's buddy, spans, flowing pairs, groups and button rows.

#include "framework/FormBuilder.h"
#include "platform/ui/TabOrder.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using vetra::framework::FormBuilder;

namespace {

// Where a widget sits in a grid; the defaults -1, -1 and span 0 mark a widget that is not in it,
// so a missing widget fails the row and column checks instead of matching 0.
struct Cell
{
    int row = -1;
    int column = -1;
    int columnSpan = 0;
};

// indexOf gives -1 for a widget the grid does not hold; then the default Cell is returned, and the
// row span that is read is dropped.
Cell cellOf(QGridLayout *grid, QWidget *widget)
{
    const int index = grid->indexOf(widget);
    Cell c;
    if (index < 0)
        return c;
    int rowSpan = 0;
    grid->getItemPosition(index, &c.row, &c.column, &rowSpan, &c.columnSpan);
    return c;
}

// A line edit with an object name, which failure messages and the tab-order check read back.
QLineEdit *edit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

} // namespace

TEST(FormBuilderTest, FormRowsPairEachCaptionWithItsField)
{
    QWidget page;
    QLineEdit *a = edit(&page, "a");
    QLineEdit *b = edit(&page, "b");
    QLineEdit *c = edit(&page, "c");
    FormBuilder rows = FormBuilder::form(&page);
    // Three cases: a caption ending in a colon, a caption with its own label object name, and an
    // empty caption.
    rows.row(QStringLiteral("Nome:"), a).row(QStringLiteral("Código"), b, QStringLiteral("lblCodigo")).row(QString(), c);

    auto *form = qobject_cast<QFormLayout *>(page.layout());
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->rowCount(), 3);
    // An empty caption keeps its field in the column and labels nothing: no reader takes it as a label.
    for (const auto &[row, field, caption, buddy] :
         {std::tuple{0, static_cast<QWidget *>(a), QStringLiteral("Nome:"), static_cast<QWidget *>(a)},
          std::tuple{1, static_cast<QWidget *>(b), QStringLiteral("Código"), static_cast<QWidget *>(b)},
          std::tuple{2, static_cast<QWidget *>(c), QString(), static_cast<QWidget *>(nullptr)}}) {
        // An empty caption still gets a QLabel in the label column, so this assert holds for all
        // three rows; it only has no buddy.
        auto *label = qobject_cast<QLabel *>(form->itemAt(row, QFormLayout::LabelRole)->widget());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), caption);
        EXPECT_EQ(label->buddy(), buddy);
        EXPECT_EQ(form->itemAt(row, QFormLayout::FieldRole)->widget(), field);
        // labelOf finds the same label the layout holds, for the empty caption as well.
        EXPECT_EQ(rows.labelOf(field), label);
    }
    EXPECT_EQ(rows.labelOf(b)->objectName(), QStringLiteral("lblCodigo"));
}

TEST(FormBuilderTest, GridRowsPutPairsSideBySideWithSpans)
{
    QWidget page;
    QLineEdit *code = edit(&page, "code");
    QLineEdit *name = edit(&page, "name");
    QPushButton button(&page);
    QLineEdit *wide = edit(&page, "wide");
    FormBuilder rows = FormBuilder::grid(&page);
    // Row 0: label in column 0, code in 1, then name and the button without labels in 2 and 3; row
    // 1: label in 0, wide in 1 spanning 3 columns.
    rows.row({{QStringLiteral("Cód.:"), code}, name, &button}).row({{QStringLiteral("Obs.:"), wide, 3}});

    auto *grid = qobject_cast<QGridLayout *>(page.layout());
    ASSERT_NE(grid, nullptr);
    const struct
    {
        QWidget *widget;
        int row, column, span;
    } cases[] = {
        {rows.labelOf(code), 0, 0, 1}, {code, 0, 1, 1}, {name, 0, 2, 1},
        {&button, 0, 3, 1},            {rows.labelOf(wide), 1, 0, 1}, {wide, 1, 1, 3},
    };
    for (const auto &c : cases) {
        ASSERT_NE(c.widget, nullptr);
        const Cell at = cellOf(grid, c.widget);
        EXPECT_EQ(at.row, c.row) << c.widget->objectName().toStdString();
        EXPECT_EQ(at.column, c.column) << c.widget->objectName().toStdString();
        EXPECT_EQ(at.columnSpan, c.span) << c.widget->objectName().toStdString();
    }
    // A bare widget in a row gets no caption.
    EXPECT_EQ(rows.labelOf(name), nullptr);
    EXPECT_EQ(rows.labelOf(code)->buddy(), code);
    // After two rows the next free row is 2.
    EXPECT_EQ(rows.currentRow(), 2);
}

TEST(FormBuilderTest, FlowingPairsWrapAfterTheGivenCount)
{
    QWidget page;
    QList<QLineEdit *> fields;
    for (int i = 0; i < 5; ++i)
        fields << edit(&page, "f");
    auto *grid = new QGridLayout(&page);
    // Two pairs per row, each taking a label column and a field column, so fields land in columns
    // 1 and 3.
    FormBuilder rows(grid, &page, 2);
    for (QLineEdit *f : fields)
        rows.add({QStringLiteral("x"), f});
    // Pair i goes to row i / 2 and column 1 + 2 * (i % 2); the fifth pair, i = 4, opens row 2 at
    // column 1.
    const int expected[][2] = {{0, 1}, {0, 3}, {1, 1}, {1, 3}, {2, 1}};
    for (int i = 0; i < fields.size(); ++i) {
        const Cell at = cellOf(grid, fields.at(i));
        EXPECT_EQ(at.row, expected[i][0]) << i;
        EXPECT_EQ(at.column, expected[i][1]) << i;
    }
    // Half a row stands: the next row is still the fifth pair's.
    EXPECT_EQ(rows.currentRow(), 2);
}

TEST(FormBuilderTest, PlacedCellsKeepTheirColumnsAndLineShapeKeepsOrder)
{
    QWidget page;
    QLineEdit *a = edit(&page, "a");
    auto *grid = new QGridLayout(&page);
    // The label takes the given column 4 and the field the next one, 5.
    FormBuilder(grid, &page).place(3, 4, {QStringLiteral("Texto:"), a});
    EXPECT_EQ(cellOf(grid, a).row, 3);
    EXPECT_EQ(cellOf(grid, a).column, 5);

    QWidget line;
    QLineEdit *start = edit(&line, "start");
    QLineEdit *end = edit(&line, "end");
    // A line shape is one horizontal box: each pair adds its label and then its field, in the
    // order listed.
    FormBuilder::line(&line).row({{QStringLiteral("Início:"), start}, {QStringLiteral("Fim:"), end}});
    auto *box = qobject_cast<QHBoxLayout *>(line.layout());
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->count(), 4);
    EXPECT_EQ(qobject_cast<QLabel *>(box->itemAt(0)->widget())->buddy(), start);
    EXPECT_EQ(box->itemAt(1)->widget(), start);
    EXPECT_EQ(qobject_cast<QLabel *>(box->itemAt(2)->widget())->text(), QStringLiteral("Fim:"));
    EXPECT_EQ(box->itemAt(3)->widget(), end);
}

TEST(FormBuilderTest, GroupsAndButtonRows)
{
    QWidget page;
    FormBuilder rows = FormBuilder::form(&page);
    // The group box is made a child of page with the given name and title, and the returned
    // builder fills the box's own grid.
    FormBuilder inner = rows.group(QStringLiteral("grbDados"), QStringLiteral("Dados"), FormBuilder::Shape::Grid);
    auto *box = page.findChild<QGroupBox *>(QStringLiteral("grbDados"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title(), QStringLiteral("Dados"));
    EXPECT_EQ(box->layout(), inner.layout());
    QLineEdit *a = edit(box, "a");
    inner.row(QStringLiteral("A:"), a);
    // The label the inner builder makes gets the box as parent, like its field.
    EXPECT_EQ(a->parentWidget(), box);
    EXPECT_EQ(inner.labelOf(a)->parentWidget(), box);

    QPushButton left, ok, cancel;
    // Left buttons, then a stretch, then the right buttons, in the order given.
    QHBoxLayout *buttons = FormBuilder::buttonRow({&left}, {&ok, &cancel});
    ASSERT_EQ(buttons->count(), 4);
    EXPECT_EQ(buttons->itemAt(0)->widget(), &left);
    EXPECT_NE(buttons->itemAt(1)->spacerItem(), nullptr);
    EXPECT_EQ(buttons->itemAt(2)->widget(), &ok);
    EXPECT_EQ(buttons->itemAt(3)->widget(), &cancel);
    // The layout is set on no widget, so the test deletes it; that leaves the buttons, which live
    // on the stack.
    delete buttons;
}

TEST(FormBuilderTest, TabOrderFollowsTheListNotTheOrderOfMaking)
{
    QWidget page;
    QLineEdit *a = edit(&page, "a");
    QLineEdit *b = edit(&page, "b");
    QLineEdit *c = edit(&page, "c");
    QLineEdit *d = edit(&page, "d");
    FormBuilder::form(&page).row(QStringLiteral("A"), a).row(QStringLiteral("B"), b).row(QStringLiteral("C"), c).row(
        QStringLiteral("D"), d);
    // The list, not the order the rows were made, sets the order: c, a, d, b; the null entry does
    // not break the chain between c and a.
    FormBuilder::tabOrder({c, nullptr, a, d, b});
    vetra::ui::applyTabOrder(&page);

    QStringList order;
    // Starts at c and follows the focus chain, keeping only line edits, until four names are read.
    for (QWidget *w = c; order.size() < 4; w = w->nextInFocusChain()) {
        if (qobject_cast<QLineEdit *>(w))
            order << w->objectName();
    }
    EXPECT_EQ(order, QStringList({QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("d"), QStringLiteral("b")}));
}
