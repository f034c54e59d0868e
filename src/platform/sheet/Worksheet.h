#pragma once

#include "platform/sheet/Cell.h"
#include "platform/sheet/CellRange.h"

#include <QList>
#include <QMap>
#include <map>
#include <utility>

namespace vetra::sheet {

// One sheet of a Workbook, filled cell by cell. Rows and columns count from 1, as in the
// spreadsheet program's own automation: cell(1, 1) is A1, cell(2, 3) is C2.
class Worksheet
{
public:
    static constexpr int kMaxRows = 1048576;
    static constexpr int kMaxColumns = 16384;

    explicit Worksheet(const QString &name);

    QString name() const { return m_name; }

    // The cell, created on first use; a reference stays valid while the sheet lives.
    // SheetError outside 1..kMaxRows, 1..kMaxColumns.
    Cell &cell(int row, int column);
    // nullptr when the cell was never touched.
    const Cell *findCell(int row, int column) const;
    QVariant value(int row, int column) const;
    // The touched cells, row by row, left to right, keyed (row, column).
    const std::map<std::pair<int, int>, Cell> &cells() const { return m_cells; }
    int lastRow() const;    // 0 when the sheet is empty
    int lastColumn() const; // 0 when the sheet is empty

    // Width in characters of the default font, as the spreadsheet program measures it; 0 = default.
    void setColumnWidth(int column, double width);
    double columnWidth(int column) const;
    const QMap<int, double> &columnWidths() const { return m_columnWidths; }
    // Height in points; 0 = default.
    void setRowHeight(int row, double points);
    double rowHeight(int row) const;
    const QMap<int, double> &rowHeights() const { return m_rowHeights; }

    // Merges a block of at least two cells; its value and style are those of its top-left cell.
    // SheetError when the block is a single cell, leaves the sheet, or overlaps another merge.
    void merge(int firstRow, int firstColumn, int lastRow, int lastColumn);
    const QList<CellRange> &merges() const { return m_merges; }

private:
    QString m_name;
    std::map<std::pair<int, int>, Cell> m_cells;
    QMap<int, double> m_columnWidths;
    QMap<int, double> m_rowHeights;
    QList<CellRange> m_merges;
};

} // namespace vetra::sheet
