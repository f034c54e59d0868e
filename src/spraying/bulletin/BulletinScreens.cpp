#include "spraying/bulletin/BulletinScreens.h"

#include "framework/ScreenRegistry.h"
#include "spraying/bulletin/TfrmBoletimBorrifacao.h"
#include "spraying/bulletin/TfrmBorrifaCabecalho.h"

namespace vetra::spraying {

void registerBulletinScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmBorrifaCabecalho>();
    // Opened with a BulletinPrintRequest by the screens that print their bulletin list.
    registry.addModal<TfrmBoletimBorrifacao>();
}

} // namespace vetra::spraying
