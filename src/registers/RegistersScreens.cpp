#include "registers/RegistersScreens.h"

#include "registers/TfrmDeposito.h"
#include "registers/TfrmINQCAN.h"
#include "registers/TfrmINQENTO.h"
#include "registers/TfrmOpeIns.h"
#include "registers/TfrmTipoZoo.h"
#include "shell/ScreenRegistry.h"

namespace vetra::registers {

namespace {

template <typename Form>
void openModal(QWidget *parent)
{
    Form form(parent);
    form.exec();
}

} // namespace

void registerScreens(vetra::shell::ScreenRegistry &registry)
{
    registry.add(TfrmTipoZoo::formTag, &openModal<TfrmTipoZoo>);
    registry.add(TfrmDeposito::formTag, &openModal<TfrmDeposito>);
    registry.add(TfrmINQCAN::formTag, &openModal<TfrmINQCAN>);
    registry.add(TfrmOpeIns::formTag, &openModal<TfrmOpeIns>);
    registry.add(TfrmINQENTO::formTag, &openModal<TfrmINQENTO>);
}

} // namespace vetra::registers
