#pragma once
// The screening of a dog at the animal-control centre: a layout only, which reads and writes
// nothing.

#include "lab_results/control_centre/CczLayout.h"

class TfrmTriagem : public vetra::lab_results::CczLayout
{
    Q_OBJECT

public:
    explicit TfrmTriagem(QWidget *parent = nullptr);

    static inline const QString helpNotice = QStringLiteral("Em construção!");
};
