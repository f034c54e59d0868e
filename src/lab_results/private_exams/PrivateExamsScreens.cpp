#include "lab_results/private_exams/PrivateExamsScreens.h"

#include "framework/ScreenRegistry.h"
#include "lab_results/private_exams/TfrmExParticular.h"
#include "lab_results/private_exams/TfrmExameParticular.h"
#include "lab_results/private_exams/TfrmLabParticular.h"

namespace vetra::lab_results {

void registerPrivateExamsScreens(vetra::framework::ScreenRegistry &registry)
{
    // The menu opens 036 for the districts too (their rights include it), so it is not a
    // laboratory-only screen.
    registry.addModal<TfrmExParticular>();
    registry.addModal<TfrmLabParticular>();
    // The older private exam screen: no menu entry opens it.
    registry.addModal<TfrmExameParticular>();
}

} // namespace vetra::lab_results
