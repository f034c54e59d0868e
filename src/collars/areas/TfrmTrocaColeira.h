#pragma once
// Form 643 - the collar-exchange areas ("TC"); see CollarAreaRegister.

#include "collars/areas/CollarAreaRegister.h"

class TfrmTrocaColeira : public vetra::collars::CollarAreaRegister
{
    Q_OBJECT

public:
    explicit TfrmTrocaColeira(QWidget *parent = nullptr);
};
