/*
 * Builds the district performance report by giving the shared report form its title, its four
 * column headings and the monthly district performance query that fills its rows.
 */
#include "lab_results/performance/TfrmRelGraficoInformacao2.h"

TfrmRelGraficoInformacao2::TfrmRelGraficoInformacao2(QWidget *parent)
    : PerformanceReportForm(parent,
                            {QStringLiteral("Desempenho do Distritos"),
                             {QStringLiteral("Distrito Sanitário"), QStringLiteral("Digitada"),
                              QStringLiteral("Enviada"), QStringLiteral("Cota Mês")}},
                            &vetra::lab_results::monthDistrictPerformance)
{
}
