#include "canine_survey/older_bulletin/OlderBulletinScreens.h"

#include "canine_survey/older_bulletin/TfrmBoletim.h"
#include "framework/ScreenRegistry.h"

namespace vetra::canine_survey {

void registerOlderBulletinScreens(vetra::framework::ScreenRegistry &registry)
{
    // Form 29; its rights are the form's.
    registry.addModal<TfrmBoletim>();
}

} // namespace vetra::canine_survey
