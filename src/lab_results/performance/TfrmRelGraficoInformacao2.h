#pragma once
// "Desempenho do Distritos": per row of the district catalogue the samples typed and sent in the
// server's current month and the month's quota, under the district chart's picture.

#include "lab_results/performance/PerformanceReport.h"

class TfrmRelGraficoInformacao2 : public vetra::lab_results::PerformanceReportForm
{
public:
    explicit TfrmRelGraficoInformacao2(QWidget *parent = nullptr);
};
