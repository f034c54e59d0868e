#pragma once
// "RIC23 - Controle de Amostra": the laboratory's form prints its heading alone.

#include "lab_intake/inquiry_reports/RicHeading.h"

class TfrmRelIC23 : public vetra::lab_intake::RicHeadingReport
{
    Q_OBJECT

public:
    static inline const QString title = QStringLiteral("Controle de Amostra");

    explicit TfrmRelIC23(QWidget *parent = nullptr);
};
