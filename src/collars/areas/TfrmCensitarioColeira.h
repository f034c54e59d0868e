#pragma once
// Form 642 - the census-with-collar areas ("CC"); see CollarAreaRegister.

#include "collars/areas/CollarAreaRegister.h"

class TfrmCensitarioColeira : public vetra::collars::CollarAreaRegister
{
    Q_OBJECT

public:
    explicit TfrmCensitarioColeira(QWidget *parent = nullptr);
};
