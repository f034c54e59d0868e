#include "canine_survey/bulletin/BulletinScreens.h"

#include "canine_survey/bulletin/TfrmLiberaAlteracao.h"
#include "canine_survey/bulletin/TfrmPesq_AtividadeCampoLeish.h"
#include "framework/ScreenRegistry.h"

namespace vetra::canine_survey {

void registerBulletinScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmLiberaAlteracao>();
    // Opened by the field bulletin with a BulletinChoice.
    registry.addModal<TfrmPesq_AtividadeCampoLeish>();
}

} // namespace vetra::canine_survey
