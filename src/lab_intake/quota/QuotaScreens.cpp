/*
 * Registers the quota ledger screen under its Qt class name; the factory builds it on the stack,
 * lets the optional prepare callback adjust it, then runs it modally.
 */
#include "lab_intake/quota/QuotaScreens.h"

#include "framework/ScreenRegistry.h"
#include "lab_intake/kits/LaboratoryOnly.h"
#include "lab_intake/quota/TfrmControleCota.h"

namespace vetra::lab_intake {

void registerQuotaScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.add(QString::fromLatin1(TfrmControleCota::staticMetaObject.className()),
                 [](QWidget *parent, const vetra::framework::ScreenRegistry::Prepare &prepare) {
                     // When the check fails nothing is built and prepare is never called.
                     if (!mayWorkOnLaboratory(parent))
                         return;
                     TfrmControleCota form(parent);
                     if (prepare)
                         prepare(&form);
                     form.exec();
                 });
}

} // namespace vetra::lab_intake
