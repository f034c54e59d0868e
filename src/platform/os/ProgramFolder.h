#pragma once

#include <QString>

namespace vetra::os {

// The program folder holds the configuration tables, the embedded databases and the exports:
// $VETRA_HOME when set, otherwise ~/Vetra. Paths come back absolute and without a trailing '/'.
// The sub-folder names keep one spelling each (Linux tells case apart).
QString programFolder();
QString binFolder();    // programFolder()/Bin: configuration tables, chart pictures
QString exportFolder(); // programFolder()/Arquivo_exportado: dBase, text and spreadsheet exports

// Creates path when it is missing, open to its owner only (0700), as the exports it holds are;
// missing parents get the usual mode. A folder already there is left as it is. False when path
// is not a folder afterwards.
bool makeOwnerOnlyFolder(const QString &path);

} // namespace vetra::os
