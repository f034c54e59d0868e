#pragma once
// Registers a laboratory screen: it opens modally, like ScreenRegistry::addModal, for laboratory
// and central users only; anyone else gets the refusal and the screen is not built.

#include "framework/ScreenRegistry.h"
#include "lab_intake/records/LaboratoryAccess.h"
#include "platform/db/Database.h"
#include "platform/db/MainConnection.h"
#include "platform/ui/MessageService.h"

namespace vetra::lab_results {

template <typename Form>
void addLaboratoryModal(vetra::framework::ScreenRegistry &registry)
{
    registry.add(QString::fromLatin1(Form::staticMetaObject.className()),
                 [](QWidget *parent, const vetra::framework::ScreenRegistry::Prepare &prepare) {
                     vetra::db::Database *db = vetra::db::findMainConnection();
                     if (!db || !vetra::lab_intake::mayUseLaboratoryScreens(*db)) {
                         vetra::ui::messages().info(vetra::lab_intake::laboratoryOnlyMessage, parent);
                         return;
                     }
                     Form form(parent);
                     if (prepare)
                         prepare(&form);
                     form.exec();
                 });
}

} // namespace vetra::lab_results
