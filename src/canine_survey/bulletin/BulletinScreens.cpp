#include "canine_survey/bulletin/BulletinScreens.h"

#include "canine_survey/bulletin/TfrmAtividadeCampoLeish.h"
#include "canine_survey/bulletin/TfrmLiberaAlteracao.h"
#include "canine_survey/bulletin/TfrmPesq_AtividadeCampoLeish.h"
#include "framework/ScreenRegistry.h"

namespace vetra::canine_survey {

void registerBulletinScreens(vetra::framework::ScreenRegistry &registry)
{
    // Menu entry 030; its Tag and rights are the screen's form number 30.
    registry.addModal<TfrmAtividadeCampoLeish>();
    registry.addModal<TfrmLiberaAlteracao>();
    // Opened by the field bulletin with a BulletinChoice.
    registry.addModal<TfrmPesq_AtividadeCampoLeish>();
}

} // namespace vetra::canine_survey
