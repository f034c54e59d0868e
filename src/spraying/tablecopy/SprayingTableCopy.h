#pragma once
// The "&Exporta" entries of the insecticide-operation menu: a whole spraying table copied into
// a dBase file the user names, with no screen of its own. The main menu opens each copy through
// the screen registry by its name (registerTableCopyScreens), as it opens a screen.

#include "spraying/records/SprayingExport.h"

#include <QString>

class QWidget;

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::spraying {

// The name the registry knows the copy of table by: SprayingBulletinsCopy (ope508),
// SprayingHousesCopy (ope509), SprayingCategoriesCopy (ope510).
QString tableCopyName(SprayingTable table);

// The save dialog, the question, the copy with its progress, then the success or the one error
// message. Answering No, or cancelling the dialog, writes nothing.
void copySprayingTable(SprayingTable table, QWidget *parent);

// The three copies, each under its name; the preparation step of the registry has no screen to
// act on and is not run.
void registerTableCopyScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::spraying
