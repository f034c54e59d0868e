#pragma once

#include <QString>

namespace vetra::os {

// The program folder holds the configuration tables, the embedded databases and the exports:
// $VETRA_HOME when set, otherwise ~/Vetra. Paths come back absolute and without a trailing '/'.
// The sub-folder names keep one spelling each (Linux tells case apart).
QString programFolder();
QString binFolder();    // programFolder()/Bin: configuration tables, chart pictures
QString exportFolder(); // programFolder()/Arquivo_exportado: dBase, text and spreadsheet exports

} // namespace vetra::os
