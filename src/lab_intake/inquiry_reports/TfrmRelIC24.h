#pragma once
// "RIC24 - Resultado por Distrito": the laboratory's form prints its heading alone.

#include "lab_intake/inquiry_reports/RicHeading.h"

class TfrmRelIC24 : public vetra::lab_intake::RicHeadingReport
{
    Q_OBJECT

public:
    static inline const QString title = QStringLiteral("Resultado por Distrito");

    explicit TfrmRelIC24(QWidget *parent = nullptr);
};
