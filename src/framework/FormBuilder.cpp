/*
 * Lays out captioned fields in whichever form, grid or line layout the builder was made with, and
 * each adding method branches on which of m_form, m_grid or m_line is set. In a grid, row, wide,
 * add and newLine move a cursor of row, column and pairs placed, while place writes at a fixed
 * spot and leaves the cursor alone. Every label made through labelFor is kept by its field for
 * labelOf. group adds a box as a whole row and returns a separate builder for the box's contents.
 */
#include "framework/FormBuilder.h"

#include "platform/ui/TabOrder.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

namespace vetra::framework {

// Only the pointer that matches shape is set, so layout() and every adding method find the one
// layout made here and installed on on.
FormBuilder::FormBuilder(QWidget *on, Shape shape, int pairsPerRow)
    : m_shape(shape)
    , m_labelParent(on)
    , m_pairsPerRow(pairsPerRow)
{
    switch (shape) {
    case Shape::Form:
        m_form = new QFormLayout(on);
        break;
    case Shape::Grid:
        m_grid = new QGridLayout(on);
        break;
    case Shape::Line:
        m_line = new QHBoxLayout(on);
        break;
    }
}

FormBuilder::FormBuilder(QFormLayout *form, QWidget *labelParent)
    : m_shape(Shape::Form)
    , m_labelParent(labelParent)
    , m_form(form)
{
}

FormBuilder::FormBuilder(QGridLayout *grid, QWidget *labelParent, int pairsPerRow)
    : m_shape(Shape::Grid)
    , m_labelParent(labelParent)
    , m_grid(grid)
    , m_pairsPerRow(pairsPerRow)
{
}

FormBuilder::FormBuilder(QHBoxLayout *line, QWidget *labelParent)
    : m_shape(Shape::Line)
    , m_labelParent(labelParent)
    , m_line(line)
{
}

QLayout *FormBuilder::layout() const
{
    if (m_form)
        return m_form;
    if (m_grid)
        return m_grid;
    return m_line;
}

QLabel *FormBuilder::caption(const QString &text, QWidget *field, QWidget *fallback, const QString &objectName)
{
    // The field's own parent wins; fallback is used only for a field that has no parent yet.
    auto *label = new QLabel(text, field->parentWidget() ? field->parentWidget() : fallback);
    label->setObjectName(objectName);
    // An empty caption only keeps the field in its column: it labels nothing.
    if (!text.isEmpty())
        label->setBuddy(field);
    return label;
}

QLabel *FormBuilder::labelFor(const Cell &cell)
{
    QLabel *label = caption(cell.caption, cell.field, m_labelParent, cell.labelName);
    // QHash::insert replaces, so a field captioned twice keeps only its latest label for labelOf.
    m_labels.insert(cell.field, label);
    return label;
}

FormBuilder &FormBuilder::row(const QString &caption, QWidget *field, const QString &labelName)
{
    return row({Cell(caption, field, 1, labelName)});
}

FormBuilder &FormBuilder::row(const QList<Cell> &cells)
{
    if (m_form) {
        // A lone captioned cell is a plain form row, and anything else goes into one horizontal
        // layout. E.g. {{"A:", a}, {"B:", b}, c} gives head A, then beside it a, label B, b and c.
        if (cells.size() == 1 && cells.first().captioned) {
            m_form->addRow(labelFor(cells.first()), cells.first().field);
            return *this;
        }
        // The first caption heads the row; the rest stands beside its field.
        QLabel *head = cells.first().captioned ? labelFor(cells.first()) : nullptr;
        auto *beside = new QHBoxLayout;
        for (int i = 0; i < cells.size(); ++i) {
            const Cell &c = cells.at(i);
            if (i > 0 && c.captioned)
                beside->addWidget(labelFor(c));
            beside->addWidget(c.field);
        }
        if (head)
            m_form->addRow(head, beside);
        else
            m_form->addRow(beside);
        return *this;
    }
    if (m_line) {
        for (const Cell &c : cells)
            add(c);
        return *this;
    }
    // A grid row always starts at column 0 and ends with newLine, so the next add begins on a
    // fresh row; pairsPerRow plays no part here.
    if (m_column > 0)
        newLine();
    for (const Cell &c : cells)
        m_column = placeCell(m_row, m_column, c);
    return newLine();
}

FormBuilder &FormBuilder::wide(QWidget *widget)
{
    if (m_form)
        m_form->addRow(widget);
    else if (m_line)
        m_line->addWidget(widget);
    else {
        if (m_column > 0)
            newLine();
        // A column span of -1 stretches the widget to the grid's right edge.
        m_grid->addWidget(widget, m_row, 0, 1, -1);
        newLine();
    }
    return *this;
}

FormBuilder &FormBuilder::wide(QLayout *layout)
{
    if (m_form)
        m_form->addRow(layout);
    else if (m_line)
        m_line->addLayout(layout);
    else {
        if (m_column > 0)
            newLine();
        m_grid->addLayout(layout, m_row, 0, 1, -1);
        newLine();
    }
    return *this;
}

FormBuilder &FormBuilder::add(const Cell &cell)
{
    if (m_form)
        return row({cell});
    if (m_line) {
        if (cell.captioned)
            m_line->addWidget(labelFor(cell));
        m_line->addWidget(cell.field);
        return *this;
    }
    m_column = placeCell(m_row, m_column, cell);
    // Only captioned cells count as pairs, and the counter moves only when pairsPerRow is set.
    // With 2, the second captioned add ends the row and the third lands at column 0 of the next.
    if (cell.captioned && m_pairsPerRow > 0 && ++m_pairs >= m_pairsPerRow)
        newLine();
    return *this;
}

FormBuilder &FormBuilder::place(int row, int column, const Cell &cell)
{
    // The returned column is dropped, so place never moves the add cursor.
    placeCell(row, column, cell);
    return *this;
}

int FormBuilder::placeCell(int row, int column, const Cell &cell)
{
    // The label goes at column and the field after it. E.g. column 0 and span 2 put the label at 0
    // and the field over 1 and 2, and return 3 as the next free column.
    if (cell.captioned)
        m_grid->addWidget(labelFor(cell), row, column++);
    m_grid->addWidget(cell.field, row, column, 1, cell.span);
    return column + cell.span;
}

FormBuilder &FormBuilder::newLine()
{
    ++m_row;
    m_column = 0;
    m_pairs = 0;
    return *this;
}

FormBuilder FormBuilder::group(const QString &objectName, const QString &title, Shape shape)
{
    // The box's rows go through the returned builder, so their labels are in that builder's
    // labelOf, not in this one's.
    QGroupBox *box = makeGroup(m_labelParent, objectName, title);
    wide(box);
    return FormBuilder(box, shape);
}

QGroupBox *FormBuilder::makeGroup(QWidget *parent, const QString &objectName, const QString &title)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(objectName);
    return box;
}

QHBoxLayout *FormBuilder::buttonRow(const QList<QWidget *> &left, const QList<QWidget *> &right)
{
    auto *row = new QHBoxLayout;
    for (QWidget *w : left)
        row->addWidget(w);
    // The stretch pushes the right-hand buttons to the far edge.
    row->addStretch(1);
    for (QWidget *w : right)
        row->addWidget(w);
    return row;
}

void FormBuilder::tabOrder(const QList<QWidget *> &fields)
{
    vetra::ui::declareTabOrder(fields);
}

} // namespace vetra::framework
