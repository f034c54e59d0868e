#pragma once
// The animal-control centre's daily bulletin: a layout only, which reads and writes nothing.

#include "lab_results/control_centre/CczLayout.h"

class QTableWidget;

class TfrmBoletimDiarioCCZ : public vetra::lab_results::CczLayout
{
    Q_OBJECT

public:
    explicit TfrmBoletimDiarioCCZ(QWidget *parent = nullptr);

    QTableWidget *DBGrid1;
};
