#pragma once

#include "platform/sheet/Workbook.h"

namespace vetra::sheet {

// Where XlsxWriter::exportAndOpen put a workbook, and whether a program opened it.
struct ExportedSheet
{
    QString path;
    bool opened = false;
};

// Writes a Workbook as an .xlsx file (Office Open XML) for the desktop's spreadsheet program.
class XlsxWriter
{
public:
    // Writes the whole workbook to path, replacing a file there. A date before 1900, which a
    // spreadsheet cannot hold as a date, is written as its "dd/MM/yyyy" text.
    // SheetError (Portuguese, naming the file) when anything fails. The file is written beside
    // path and renamed over it once whole (os::WholeFile), readable by its owner only: a
    // workbook that fails, even while its file is being written, leaves path as it was.
    static void save(const Workbook &workbook, const QString &path);

    // Saves into the program's export folder (created, for its owner only, when missing) as fileName, with ".xlsx"
    // in place of any other suffix, and opens it with the desktop's spreadsheet program.
    // An export folder file of that name is replaced. SheetError when it cannot be saved;
    // a file that no program could open is still saved (opened is false).
    static ExportedSheet exportAndOpen(const Workbook &workbook, const QString &fileName);
};

} // namespace vetra::sheet
