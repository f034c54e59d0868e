#pragma once
// "RIC25 - Controle de Amostra mensal": the laboratory's form prints its heading alone.

#include "lab_intake/inquiry_reports/RicHeading.h"

class TfrmRelIC25 : public vetra::lab_intake::RicHeadingReport
{
    Q_OBJECT

public:
    static inline const QString title = QStringLiteral("Controle de Amostra mensal");

    explicit TfrmRelIC25(QWidget *parent = nullptr);
};
