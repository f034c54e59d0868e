/*
 * Registers the two laboratory-result screens behind the laboratory-access check. Also gives other
 * screens a helper that switches off insert, edit and delete for any user who fails that check.
 */
#include "lab_results/LabResultsScreens.h"

#include "platform/db/Database.h"
#include "platform/ui/DatasetActions.h"
#include "framework/ScreenRegistry.h"
#include "lab_results/LaboratoryModal.h"
#include "lab_intake/records/LaboratoryAccess.h"
#include "lab_results/history/TfrmTipoHistorico.h"
#include "lab_results/notes/TfrmInformacaoPosResultado.h"

namespace vetra::lab_results {

void registerLabResultsScreens(vetra::framework::ScreenRegistry &registry)
{
    addLaboratoryModal<TfrmTipoHistorico>(registry);
    addLaboratoryModal<TfrmInformacaoPosResultado>(registry);
}

void limitWritesToLaboratory(vetra::ui::DatasetActions &actions, vetra::db::Database &db)
{
    // A permitted user keeps whatever actions were already allowed; nothing is switched on here.
    if (vetra::lab_intake::mayUseLaboratoryScreens(db))
        return;
    using Action = vetra::ui::DatasetActions::Action;
    actions.setAllowed(Action::New, false);
    actions.setAllowed(Action::Edit, false);
    actions.setAllowed(Action::Delete, false);
}

} // namespace vetra::lab_results
