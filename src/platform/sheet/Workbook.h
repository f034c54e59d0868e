#pragma once

#include "platform/sheet/Worksheet.h"

#include <deque>

namespace vetra::sheet {

// A spreadsheet built in memory cell by cell, then written by XlsxWriter. Tests and screens
// read back what it holds.
class Workbook
{
public:
    // Sheet names: 1 to 31 characters, none of [ ] : * ? / \, not starting or ending with an
    // apostrophe, distinct ignoring case. SheetError otherwise.
    // The reference stays valid while the workbook lives.
    Worksheet &addSheet(const QString &name);

    int sheetCount() const { return static_cast<int>(m_sheets.size()); }
    Worksheet &sheet(int index);
    const Worksheet &sheet(int index) const;
    // Case-blind; nullptr when there is none.
    Worksheet *findSheet(const QString &name);

private:
    std::deque<Worksheet> m_sheets;
};

} // namespace vetra::sheet
