/*
 * Gates the laboratory screens through the main connection. With no connection the user is refused
 * and shown the same message as any other refusal.
 */
#include "lab_intake/kits/LaboratoryOnly.h"

#include "lab_intake/records/LaboratoryAccess.h"
#include "platform/db/Database.h"
#include "platform/db/MainConnection.h"
#include "platform/ui/MessageService.h"

namespace vetra::lab_intake {

bool mayWorkOnLaboratory(QWidget *parent)
{
    vetra::db::Database *db = vetra::db::findMainConnection();
    if (db && mayUseLaboratoryScreens(*db))
        return true;
    vetra::ui::messages().info(laboratoryOnlyMessage, parent);
    return false;
}

} // namespace vetra::lab_intake
