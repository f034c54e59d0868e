#include "registers/RegistersScreens.h"

#include "registers/TfrmDeposito.h"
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
}

} // namespace vetra::registers
