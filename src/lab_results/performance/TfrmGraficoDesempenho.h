#pragma once
// "630 - Gráficos de Desempenho": for a month of the current inquiry, each group's quota beside the
// samples it typed and those received under the month's quota (page "Distrito "), or beside the
// samples received and analysed under it (page "Laboratório"). The district page prints with the
// table of the server's current month.

#include "framework/ChartScreen.h"

class QAction;
class QCheckBox;
class QComboBox;
class QTabWidget;

class TfrmGraficoDesempenho : public vetra::framework::ChartScreen
{
    Q_OBJECT

public:
    explicit TfrmGraficoDesempenho(QWidget *parent = nullptr);
    ~TfrmGraficoDesempenho() override;

private:
    void actChameCargaG_1_2Execute();
    void actCarregaG1Execute();
    void actCarregaG2Execute();
    void actImprimeG1Execute();
    // A page's month, or 0 after telling the user none is chosen.
    int chosenMonth(QComboBox *list);

    QTabWidget *PageControl1;
    vetra::chart::ChartView *Chart1;
    vetra::chart::ChartView *Chart2;
    QCheckBox *CheckBox1;
    QCheckBox *CheckBox2;
    QComboBox *cbbMes;
    QComboBox *cbbMesG2;
    QAction *actChameCargaG_1_2;
    QAction *actImprimeG1;
    QAction *actFechar;
};
