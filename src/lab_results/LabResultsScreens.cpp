#include "lab_results/LabResultsScreens.h"

#include "platform/db/Database.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/MessageService.h"
#include "framework/ScreenRegistry.h"
#include "lab_intake/records/LaboratoryAccess.h"
#include "lab_results/history/TfrmTipoHistorico.h"
#include "lab_results/notes/TfrmInformacaoPosResultado.h"

namespace vetra::lab_results {

namespace {

const QString restricted = QStringLiteral("Acesso permitido somente ao laboratório e ao nível central.");

// Opens Form like ScreenRegistry::addModal, for laboratory and central users only.
template <typename Form>
void addLaboratoryModal(vetra::framework::ScreenRegistry &registry)
{
    registry.add(QString::fromLatin1(Form::staticMetaObject.className()),
                 [](QWidget *parent, const vetra::framework::ScreenRegistry::Prepare &prepare) {
                     vetra::db::Database *db = vetra::db::Database::byAlias(QStringLiteral("Vetra_ZPDR"));
                     if (!db || !vetra::lab_intake::mayUseLaboratoryScreens(*db)) {
                         vetra::ui::messages().info(restricted, parent);
                         return;
                     }
                     Form form(parent);
                     if (prepare)
                         prepare(&form);
                     form.exec();
                 });
}

} // namespace

void registerLabResultsScreens(vetra::framework::ScreenRegistry &registry)
{
    addLaboratoryModal<TfrmTipoHistorico>(registry);
    addLaboratoryModal<TfrmInformacaoPosResultado>(registry);
}

void limitWritesToLaboratory(vetra::ui::DatasetActions &actions, vetra::db::Database &db)
{
    if (vetra::lab_intake::mayUseLaboratoryScreens(db))
        return;
    using Action = vetra::ui::DatasetActions::Action;
    actions.setAllowed(Action::New, false);
    actions.setAllowed(Action::Edit, false);
    actions.setAllowed(Action::Delete, false);
}

} // namespace vetra::lab_results
