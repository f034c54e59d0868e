#pragma once
// What the module selection does to the main window: install the operation menu, choose the
// campaign picture and rebuild the menu state. The main window registers itself here while it
// lives; tests put a fake in its place. Without a host the module selection only writes the
// session values.

namespace vetra::shell {

class MainMenuHost
{
public:
    enum class CampaignPicture { Leishmaniose, Encoleiramento };

    virtual ~MainMenuHost() = default;

    // Replaces the main menu by the insecticide-operation menu for the rest of the run.
    virtual void installOperationMenu() = 0;
    // Shows one campaign picture at the top of the picture panel and hides the other.
    virtual void showCampaignPicture(CampaignPicture picture) = 0;
    // The menu building: resets every entry and applies the rules of module, unit and profile.
    virtual void actMontarMenu() = 0;
};

MainMenuHost *mainMenuHost();
void setMainMenuHost(MainMenuHost *host);

} // namespace vetra::shell
