/*
 * Registers the district sample-control screen under its class name. The factory builds the form
 * on the stack, lets the optional prepare callback adjust it, then shows it maximised and modal.
 */
#include "lab_intake/sample_control/SampleControlScreens.h"

#include "framework/ScreenRegistry.h"
#include "lab_intake/sample_control/TfrmDesempenhoDistrito.h"

namespace vetra::lab_intake {

void registerSampleControlScreens(vetra::framework::ScreenRegistry &registry)
{
    // Shown maximised, as the charts want the whole desktop.
    registry.add(QStringLiteral("TfrmDesempenhoDistrito"), [](QWidget *parent, const vetra::framework::ScreenRegistry::Prepare &prepare) {
        TfrmDesempenhoDistrito form(parent);
        // prepare may be empty, so it is called only when set.
        if (prepare)
            prepare(&form);
        form.setWindowState(Qt::WindowMaximized);
        form.exec();
    });
}

} // namespace vetra::lab_intake
