#pragma once
// The private-exam screen's auxiliary street register: TfrmCadLograd with its own show step.
// Users whose profile is not "ADM" get the mode buttons disabled; with Tag 1 or 2 the search
// text starts as the exam screen's street name. Every operation and the hand-back are the
// register's.

#include "registers/streets/TfrmCadLograd.h"

class TfrmCadLograd_Herdado : public TfrmCadLograd
{
    Q_OBJECT

public:
    explicit TfrmCadLograd_Herdado(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};
