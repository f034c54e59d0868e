/*
 * The loss dialog: TeamGiveBackDialog given the loss's object name, caption, button and question,
 * with loss set to true.
 */
#include "collars/planning/TfrmColeirasPerdas.h"

TfrmColeirasPerdas::TfrmColeirasPerdas(QWidget *parent)
    : TeamGiveBackDialog({QStringLiteral("frmColeirasPerdas"), QStringLiteral("Registro de perdas de coleiras"),
                          QStringLiteral("btnGravar"), QStringLiteral("&Gravar"),
                          QStringLiteral("Deseja realmente devolver?\r Grande.: "), true},
                         parent)
{
}
