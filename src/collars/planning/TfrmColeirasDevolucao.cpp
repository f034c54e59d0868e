/*
 * The return dialog: TeamGiveBackDialog given the return's object name, caption, button and
 * question, with loss set to false.
 */
#include "collars/planning/TfrmColeirasDevolucao.h"

// The confirm text ends with the label of the first count, so the base dialog appends the counts
// after it.
TfrmColeirasDevolucao::TfrmColeirasDevolucao(QWidget *parent)
    : TeamGiveBackDialog({QStringLiteral("frmColeirasDevolucao"), QStringLiteral("Devolução de coleiras"),
                          QStringLiteral("btnDevolver"), QStringLiteral("&Devolver"),
                          QStringLiteral("Confirma a devolução das coleiras relacionadas abaixo?\r Grande.: "), false},
                         parent)
{
}
