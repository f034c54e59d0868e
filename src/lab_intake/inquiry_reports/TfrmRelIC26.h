#pragma once
// "RIC26 - Controle de Cota": the laboratory's form prints its heading alone.

#include "lab_intake/inquiry_reports/RicHeading.h"

class TfrmRelIC26 : public vetra::lab_intake::RicHeadingReport
{
    Q_OBJECT

public:
    static inline const QString title = QStringLiteral("Controle de Cota");

    explicit TfrmRelIC26(QWidget *parent = nullptr);
};
