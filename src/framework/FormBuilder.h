#pragma once
// A screen's layout declared as rows instead of built cell by cell: a caption and the field it
// names (the caption's label is the field's buddy, so Alt+letter and screen readers reach the
// field by it), titled groups holding rows of their own, and rows of buttons.
//
//   FormBuilder rows = FormBuilder::grid(groupBox);
//   rows.row({{"Nº do Quarteirão:", edtNridequa}, {"Seq.:", edtNrideamo}});
//   rows.row({{"Depósito:", edtNridedep}, dleDsidedep});      // a field without a caption
//   layout->addLayout(FormBuilder::buttonRow({}, {bitOk, bitCancelar}));
//
// Shapes: Form, one caption and field a row (QFormLayout); Grid, several pairs side by side,
// captions and fields in columns of their own (QGridLayout), optionally flowing pairsPerRow pairs
// a row; Line, everything side by side (QHBoxLayout).
// The builder only lays out: fields are made (and so take their tab order) by the screen.

#include <QHash>
#include <QList>
#include <QString>

class QBoxLayout;
class QFormLayout;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLayout;
class QWidget;

namespace vetra::framework {

class FormBuilder
{
public:
    enum class Shape { Form, Grid, Line };

    // One place of a row: a field with its caption, or a widget that stands alone (a lookup
    // edit beside its code, a button). span: the columns the field takes in a grid.
    struct Cell
    {
        Cell(QWidget *widget, int columns = 1)
            : field(widget)
            , span(columns)
        {
        }
        Cell(const QString &text, QWidget *widget, int columns = 1, const QString &name = {})
            : caption(text)
            , field(widget)
            , span(columns)
            , labelName(name)
            , captioned(true)
        {
        }
        QString caption;
        QWidget *field = nullptr;
        int span = 1;
        // The label's object name, for a screen that changes the caption later.
        QString labelName;
        bool captioned = false;
    };

    // A new layout of the shape on widget.
    FormBuilder(QWidget *on, Shape shape, int pairsPerRow = 0);
    static FormBuilder form(QWidget *on) { return FormBuilder(on, Shape::Form); }
    static FormBuilder grid(QWidget *on, int pairsPerRow = 0) { return FormBuilder(on, Shape::Grid, pairsPerRow); }
    static FormBuilder line(QWidget *on) { return FormBuilder(on, Shape::Line); }
    // Rows added to a layout the screen already has; labels go on labelParent.
    FormBuilder(QFormLayout *form, QWidget *labelParent);
    FormBuilder(QGridLayout *grid, QWidget *labelParent, int pairsPerRow = 0);
    FormBuilder(QHBoxLayout *line, QWidget *labelParent);

    // One row. A form row of several cells puts them side by side after the first caption.
    FormBuilder &row(const QString &caption, QWidget *field, const QString &labelName = {});
    FormBuilder &row(const QList<Cell> &cells);
    // A widget or layout over the whole row.
    FormBuilder &wide(QWidget *widget);
    FormBuilder &wide(QLayout *layout);
    // Grid: the next cell in reading order, a new row after pairsPerRow pairs (when given).
    FormBuilder &add(const Cell &cell);
    // Grid: a cell at a fixed row and column (the caption there, the field after it).
    FormBuilder &place(int row, int column, const Cell &cell);
    // Grid: ends the current row.
    FormBuilder &newLine();
    // The row the next cell goes to.
    int currentRow() const { return m_row; }

    // A titled group box as a whole row of this layout, holding rows of its own.
    FormBuilder group(const QString &objectName, const QString &title, Shape shape = Shape::Form);

    QLayout *layout() const;
    QWidget *parentWidget() const { return m_labelParent; }
    // The label made for field; nullptr when it got none here.
    QLabel *labelOf(const QWidget *field) const { return m_labels.value(field); }

    // A titled group box on parent (empty title: a plain frame).
    static QGroupBox *makeGroup(QWidget *parent, const QString &objectName, const QString &title = {});
    // A label whose buddy is field (none for an empty text), on the field's parent (or fallback).
    static QLabel *caption(const QString &text, QWidget *field, QWidget *fallback = nullptr,
                           const QString &objectName = {});
    // Buttons in a row: left ones, a stretch, right ones.
    static QHBoxLayout *buttonRow(const QList<QWidget *> &left, const QList<QWidget *> &right = {});
    // Tab goes through fields in this order, whatever order they were made or laid out in; a null
    // one (a field the screen lacks) is skipped.
    static void tabOrder(const QList<QWidget *> &fields);

private:
    QLabel *labelFor(const Cell &cell);
    int placeCell(int row, int column, const Cell &cell);

    Shape m_shape;
    QWidget *m_labelParent;
    QFormLayout *m_form = nullptr;
    QGridLayout *m_grid = nullptr;
    QHBoxLayout *m_line = nullptr;
    int m_pairsPerRow = 0;
    int m_row = 0;
    int m_column = 0;
    int m_pairs = 0;
    QHash<const QWidget *, QLabel *> m_labels;
};

} // namespace vetra::framework
