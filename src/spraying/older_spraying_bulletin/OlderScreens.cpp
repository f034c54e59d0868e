#include "spraying/older_spraying_bulletin/OlderScreens.h"

#include "framework/ScreenRegistry.h"
#include "spraying/older_spraying_bulletin/TfrmBorrifSequencia.h"
#include "spraying/older_spraying_bulletin/TfrmBorrifacao.h"

namespace vetra::spraying {

void registerOlderScreens(vetra::framework::ScreenRegistry &registry)
{
    // Tag 46; the insecticide-operation tool bar's hidden "&Boletim Diário" button opens it.
    registry.addModal<TfrmBorrifacao>();
    // Tag 47. The header screen hands it the bulletin it just stored; opened without one (the
    // tool bar's hidden "&Atividade de Campo" button) it asks for the bulletin first.
    registry.add(QStringLiteral("TfrmBorrifSequencia"),
                 [](QWidget *parent, const vetra::framework::ScreenRegistry::Prepare &prepare) {
                     TfrmBorrifSequencia form(parent);
                     if (prepare)
                         prepare(&form);
                     if (!form.hasBulletin() && !form.askBulletin())
                         return;
                     form.exec();
                 });
}

} // namespace vetra::spraying
