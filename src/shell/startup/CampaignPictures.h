#pragma once
// The two campaign pictures of the main window's picture panel, drawn at run time: the
// leishmaniasis campaign (imgLeishmaniose) and the collar campaign (imgEncoleiramento).

#include "shell/menu/MainMenuHost.h"

#include <QPixmap>
#include <QSize>

namespace vetra::shell {

class CampaignPictures
{
public:
    static QPixmap leishmaniose(const QSize &size);
    static QPixmap encoleiramento(const QSize &size);
    static QPixmap picture(MainMenuHost::CampaignPicture which, const QSize &size);
};

} // namespace vetra::shell
