#pragma once
// The older result entry's "Qualidade da Amostra:": Heterogênea, Mofada, Corrigida and NDN. NDN and
// the defects exclude each other: the box just ticked stays.

#include "lab_results/records/results/OlderResult.h"

#include <QGroupBox>

class QCheckBox;

namespace vetra::lab_results {

class OlderQualityBox : public QGroupBox
{
    Q_OBJECT

public:
    explicit OlderQualityBox(QWidget *parent = nullptr);

    OlderQuality quality() const;
    void setQuality(const OlderQuality &quality);

    QCheckBox *ccbHeterogenea;
    QCheckBox *ccbMofada;
    QCheckBox *ccbCorrigida;
    QCheckBox *ccbNadaDignoNota;
};

} // namespace vetra::lab_results
