/*
 * Worksheet stores only touched cells, in a map keyed (row, column), so iteration runs row by row,
 * left to right. Column widths and row heights have maps of their own, and merges are kept in a
 * list. Every setter checks its positions against kMaxRows and kMaxColumns and throws SheetError
 * outside them. The readers accept any position and answer empty.
 */
#include "platform/sheet/Worksheet.h"

#include "platform/sheet/SheetError.h"

#include <algorithm>

namespace vetra::sheet {

namespace {

void checkRow(int row)
{
    if (row < 1 || row > Worksheet::kMaxRows)
        throw SheetError(QStringLiteral("Linha %1 fora da planilha (1 a %2).").arg(row).arg(Worksheet::kMaxRows));
}

void checkColumn(int column)
{
    if (column < 1 || column > Worksheet::kMaxColumns)
        throw SheetError(
            QStringLiteral("Coluna %1 fora da planilha (1 a %2).").arg(column).arg(Worksheet::kMaxColumns));
}

} // namespace

Worksheet::Worksheet(const QString &name)
    : m_name(name)
{
}

Cell &Worksheet::cell(int row, int column)
{
    checkRow(row);
    checkColumn(column);
    // operator[] creates a default cell on first use. std::map nodes never move, so the returned
    // reference survives later insertions.
    return m_cells[{row, column}];
}

const Cell *Worksheet::findCell(int row, int column) const
{
    // Reading never creates a cell, so lookups leave cells(), lastRow() and lastColumn()
    // unchanged.
    const auto it = m_cells.find({row, column});
    return it == m_cells.end() ? nullptr : &it->second;
}

QVariant Worksheet::value(int row, int column) const
{
    const Cell *c = findCell(row, column);
    return c ? c->value() : QVariant();
}

int Worksheet::lastRow() const
{
    // Keys order by row first, so the last key has the greatest row.
    return m_cells.empty() ? 0 : m_cells.rbegin()->first.first;
}

int Worksheet::lastColumn() const
{
    // The greatest column may lie on any row, so this needs a full scan.
    int last = 0;
    for (const auto &entry : m_cells)
        last = std::max(last, entry.first.second);
    return last;
}

void Worksheet::setColumnWidth(int column, double width)
{
    checkColumn(column);
    if (width < 0 || width > 255)
        throw SheetError(QStringLiteral("Largura de coluna inválida: %1 (0 a 255).").arg(width));
    // Setting a column's width again replaces the earlier width; 0 keeps the default.
    m_columnWidths.insert(column, width);
}

double Worksheet::columnWidth(int column) const
{
    return m_columnWidths.value(column, 0);
}

void Worksheet::setRowHeight(int row, double points)
{
    checkRow(row);
    if (points < 0 || points > 409)
        throw SheetError(QStringLiteral("Altura de linha inválida: %1 (0 a 409).").arg(points));
    m_rowHeights.insert(row, points);
}

double Worksheet::rowHeight(int row) const
{
    return m_rowHeights.value(row, 0);
}

void Worksheet::merge(int firstRow, int firstColumn, int lastRow, int lastColumn)
{
    checkRow(firstRow);
    checkRow(lastRow);
    checkColumn(firstColumn);
    checkColumn(lastColumn);
    // Corners may come in either order. The range is normalised, so (3, 4, 1, 2) becomes rows 1–3,
    // columns 2–4.
    const CellRange range{std::min(firstRow, lastRow), std::min(firstColumn, lastColumn),
                          std::max(firstRow, lastRow), std::max(firstColumn, lastColumn)};
    if (range.firstRow == range.lastRow && range.firstColumn == range.lastColumn)
        throw SheetError(QStringLiteral("Não há o que mesclar numa única célula."));
    // Blocks that only share an edge row or column also count as crossing, since CellRange bounds
    // are inclusive.
    for (const CellRange &other : std::as_const(m_merges)) {
        if (other.intersects(range))
            throw SheetError(QStringLiteral("A mesclagem pedida cruza outra já feita na folha %1.").arg(m_name));
    }
    m_merges.append(range);
}

} // namespace vetra::sheet
