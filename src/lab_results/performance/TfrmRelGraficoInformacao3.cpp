/*
 * Builds the laboratory performance report by giving the shared report form its title, the
 * received, analysed and quota headings, and the laboratory performance query.
 */
#include "lab_results/performance/TfrmRelGraficoInformacao3.h"

TfrmRelGraficoInformacao3::TfrmRelGraficoInformacao3(QWidget *parent)
    : PerformanceReportForm(parent,
                            {QStringLiteral("Desempenho do Laboratório"),
                             {QStringLiteral("Distrito Sanitário"), QStringLiteral("Recebida"),
                              QStringLiteral("Analisada"), QStringLiteral("Cota Mês")}},
                            &vetra::lab_results::monthLaboratoryReportPerformance)
{
}
