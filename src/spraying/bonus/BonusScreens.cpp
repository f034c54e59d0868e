#include "spraying/bonus/BonusScreens.h"

#include "framework/ScreenRegistry.h"
#include "spraying/bonus/TfrmSelAgenteBCMRI.h"
#include "spraying/bonus/TfrmSelAgenteBCMRIEncoleiramento.h"
#include "spraying/bonus/TfrmSelRelBCMRI.h"

namespace vetra::spraying {

void registerBonusScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmSelRelBCMRI>();
    // The spraying search opens it with a SprayingBonusRequest; shown only when the weights and
    // the table let it list the agents. Accepted once the report or the spreadsheet was made.
    registry.add(QStringLiteral("TfrmSelAgenteBCMRI"),
                 [](QWidget *parent, const vetra::framework::ScreenRegistry::Prepare &prepare) {
                     TfrmSelAgenteBCMRI dialog(parent);
                     if (prepare)
                         prepare(&dialog);
                     // Opened without a request the dialog lists nobody; with one, only when it could.
                     if (!prepare || dialog.isReady())
                         dialog.exec();
                 });
    // The collar-team report (TfrmRelEncoleiramentoBCMRI), from the canine-survey search with a
    // CollarTeamBonusRequest: its staff dialog first, which makes the report of the ticked staff.
    registry.add(QStringLiteral("TfrmSelAgenteBCMRIEncoleiramento"),
                 [](QWidget *parent, const vetra::framework::ScreenRegistry::Prepare &prepare) {
                     TfrmSelAgenteBCMRIEncoleiramento dialog(parent);
                     if (prepare)
                         prepare(&dialog);
                     // Opened without a request the dialog lists nobody; with one, only when it could.
                     if (!prepare || dialog.isReady())
                         dialog.exec();
                 });
}

} // namespace vetra::spraying
