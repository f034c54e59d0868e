#include "canine_survey/older_samples/OlderSamplesScreens.h"

#include "canine_survey/older_samples/TfrmSequencias.h"
#include "framework/ScreenRegistry.h"

namespace vetra::canine_survey {

void registerOlderSamplesScreens(vetra::framework::ScreenRegistry &registry)
{
    // Form number and Tag 30, rights of that form. The older daily bulletin opens it with an
    // OlderSampleBulletin; no menu entry reaches it.
    registry.addModal<TfrmSequencias>();
}

} // namespace vetra::canine_survey
