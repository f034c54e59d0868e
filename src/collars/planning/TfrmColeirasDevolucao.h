#pragma once
// "Devolução de coleiras": a team returns collars of one allotment; the return is written to the
// planning and to the collar bank. See TeamGiveBackDialog.

#include "collars/planning/TeamGiveBackDialog.h"

class TfrmColeirasDevolucao : public vetra::collars::TeamGiveBackDialog
{
    Q_OBJECT

public:
    explicit TfrmColeirasDevolucao(QWidget *parent = nullptr);
};
