/*
 * Registers the three archiving screens as modal screens: the survey archiving, the treatment
 * archiving and the removal of archived survey rows.
 */
#include "larval/archiving/ArchivingScreens.h"

#include "framework/ScreenRegistry.h"
#include "larval/archiving/TForm1.h"
#include "larval/archiving/TFormExp.h"
#include "larval/archiving/TfrmExpurgo3.h"

namespace vetra::larval {

void registerArchivingScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TFormExp>();
    registry.addModal<TForm1>();
    registry.addModal<TfrmExpurgo3>();
}

} // namespace vetra::larval
