#pragma once
// Names as the older private-exam screen stores them: "joão  da silva" -> "João Da Silva".

#include <QString>

namespace vetra::lab_results {

// Every run of blanks becomes one blank (a leading or trailing run too); the first character and
// each one after a blank go to upper case, every other character to lower case.
QString FormataNomeProprio(const QString &text);

} // namespace vetra::lab_results
