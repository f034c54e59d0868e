/*
 * A rectangle of cells given by its inclusive first and last row and column, with tests for
 * membership and overlap.
 */
#pragma once

namespace vetra::sheet {

// A block of cells, corners included, 1-based like Worksheet::cell().
struct CellRange
{
    int firstRow = 1;
    int firstColumn = 1;
    int lastRow = 1;
    int lastColumn = 1;

    bool contains(int row, int column) const
    {
        return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
    }
    bool intersects(const CellRange &o) const
    {
        // Overlap on both axes at once. Because the bounds are inclusive, rows 1–3 and 3–5
        // overlap. Assumes first ≤ last, as Worksheet::merge ensures.
        return firstRow <= o.lastRow && o.firstRow <= lastRow && firstColumn <= o.lastColumn
               && o.firstColumn <= lastColumn;
    }
    bool operator==(const CellRange &) const = default;
};

} // namespace vetra::sheet
