#pragma once
// The "&Exporta" entries of the insecticide-operation menu: a whole spraying table copied into
// a dBase file the user names, by the main window itself with no screen of its own.

#include "spraying/records/SprayingExport.h"

#include <QString>
#include <optional>

class QWidget;

namespace vetra::shell {

// The table an entry of the menu copies (ope508, ope509, ope510); none for any other entry.
std::optional<vetra::spraying::SprayingTable> sprayingCopyOf(const QString &entry);

// The save dialog, the question, the copy with its progress, then the success or the one error
// message. Answering No, or cancelling the dialog, writes nothing.
void copySprayingTable(vetra::spraying::SprayingTable table, QWidget *parent);

} // namespace vetra::shell
