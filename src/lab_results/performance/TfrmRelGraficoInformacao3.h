#pragma once
// "Desempenho do Laboratório": per row of the district catalogue the samples received and
// analysed in the server's current month and the month's quota, under the laboratory chart's
// picture.

#include "lab_results/performance/PerformanceReport.h"

class TfrmRelGraficoInformacao3 : public vetra::lab_results::PerformanceReportForm
{
public:
    explicit TfrmRelGraficoInformacao3(QWidget *parent = nullptr);
};
