#include "collars/batches/BatchScreens.h"

#include "collars/batches/TfrmRegistroColeira.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "platform/ui/MessageService.h"

namespace vetra::collars {

void registerBatchScreens(vetra::framework::ScreenRegistry &registry)
{
    // Batches are received and dispensed by the central level (district 0) alone; anyone else
    // is told so and the screen is not built.
    registry.add(QString::fromLatin1(TfrmRegistroColeira::staticMetaObject.className()),
                 [](QWidget *parent, const vetra::framework::ScreenRegistry::Prepare &prepare) {
                     if (vetra::framework::session().vNridedis.trimmed() != QLatin1String("0")) {
                         vetra::ui::messages().info(QStringLiteral("Acesso permitido somente ao nível central."), parent);
                         return;
                     }
                     TfrmRegistroColeira form(parent);
                     if (prepare)
                         prepare(&form);
                     form.exec();
                 });
}

} // namespace vetra::collars
