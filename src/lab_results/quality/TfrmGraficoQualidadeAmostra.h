#pragma once
// "119 - Qualidade da Amostra": for one month of laboratory reception in the current canine
// inquiry, the share of heterogeneous, mouldy and corrected samples, of returned ones and of ones
// typed without sample material in each group (the animal-control centre and the nine districts),
// charted and printed with the counts.

#include "lab_results/records/reports/SampleQuality.h"
#include "framework/ChartScreen.h"

class QCheckBox;
class QComboBox;
class QProgressBar;
class QPushButton;

class TfrmGraficoQualidadeAmostra : public vetra::framework::ChartScreen
{
    Q_OBJECT

public:
    static inline const QString monthMissing = QStringLiteral("Falta selecionar o mês.");

    explicit TfrmGraficoQualidadeAmostra(QWidget *parent = nullptr);
    ~TfrmGraficoQualidadeAmostra() override;

    // The figures of the last "Atualizar", which "Relatório..." prints.
    const vetra::lab_results::SampleQualityTallies &tallies() const { return m_tallies; }

private:
    void BitBtn2Click();
    void bmpRelatorioClick();
    void bmpFecharMensalClick();
    void drawChart();

    vetra::lab_results::SampleQualityTallies m_tallies;
    QStringList m_groupNames;
    vetra::chart::ChartView *Chart3;
    QCheckBox *CheckBox1;
    QProgressBar *gagGrafico;
    QComboBox *cbbMesGrafico1;
    QPushButton *BitBtn2;
    QPushButton *bmpRelatorio;
    QPushButton *BitBtn4;
};
