#pragma once
// "Registro de perdas de coleiras": a team's lost collars of one allotment, written to the
// planning. See TeamGiveBackDialog.

#include "collars/planning/TeamGiveBackDialog.h"

class TfrmColeirasPerdas : public vetra::collars::TeamGiveBackDialog
{
    Q_OBJECT

public:
    explicit TfrmColeirasPerdas(QWidget *parent = nullptr);
};
