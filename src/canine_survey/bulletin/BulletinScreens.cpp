#include "canine_survey/bulletin/BulletinScreens.h"

#include "canine_survey/bulletin/TfrmLiberaAlteracao.h"
#include "framework/ScreenRegistry.h"

namespace vetra::canine_survey {

void registerBulletinScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmLiberaAlteracao>();
}

} // namespace vetra::canine_survey
