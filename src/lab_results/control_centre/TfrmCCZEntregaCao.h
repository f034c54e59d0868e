#pragma once
// The delivery of a dog to the animal-control centre: the layout of a delivery record
// (EntregaCao), which no screen reads or writes.

#include "lab_results/control_centre/CczLayout.h"

class TfrmCCZEntregaCao : public vetra::lab_results::CczLayout
{
    Q_OBJECT

public:
    explicit TfrmCCZEntregaCao(QWidget *parent = nullptr);

    static inline const QString helpNotice = QStringLiteral("Em construção");
};
