#pragma once
// Registers a laboratory screen: it opens modally, like ScreenRegistry::addModal, for laboratory
// and central users only; anyone else gets the refusal and the screen is not built.

#include "framework/ScreenRegistry.h"
#include "lab_intake/kits/LaboratoryOnly.h"

#include <QString>

namespace vetra::lab_results {

template <typename Form>
void addLaboratoryModal(vetra::framework::ScreenRegistry &registry)
{
    registry.add(QString::fromLatin1(Form::staticMetaObject.className()),
                 [](QWidget *parent, const vetra::framework::ScreenRegistry::Prepare &prepare) {
                     if (!vetra::lab_intake::mayWorkOnLaboratory(parent))
                         return;
                     Form form(parent);
                     if (prepare)
                         prepare(&form);
                     form.exec();
                 });
}

} // namespace vetra::lab_results
