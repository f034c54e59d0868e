#pragma once
// "RIC22 - Resultado de Exame / RIFI-ELISA": the laboratory's form prints its heading alone.

#include "lab_intake/inquiry_reports/RicHeading.h"

class TfrmRelIC22 : public vetra::lab_intake::RicHeadingReport
{
    Q_OBJECT

public:
    static inline const QString title = QStringLiteral("Resultado de Exame / RIFI-ELISA");

    explicit TfrmRelIC22(QWidget *parent = nullptr);
};
