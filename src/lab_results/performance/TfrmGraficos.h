#pragma once
// "Gráficos": for the month shown on a calendar, each group's quota beside the samples it typed
// and sent (page "Desempenho do Distritos") and beside the samples the laboratory received and
// analysed (page "Desempenho do Laboratório"); each chart prints with the table of the server's
// current month. Any inquiry; the calendar's year.

#include "lab_intake/records/quota/Quota.h"
#include "framework/ChartScreen.h"

class QCalendarWidget;
class QCheckBox;
class QPushButton;
class QTabWidget;
class QToolButton;

class TfrmGraficos : public vetra::framework::ChartScreen
{
    Q_OBJECT

public:
    explicit TfrmGraficos(QWidget *parent = nullptr);
    ~TfrmGraficos() override;

    // The month the charts show.
    vetra::lab_intake::QuotaMonth chosenMonth() const;

protected:
    void firstShown() override;

private:
    void FormShow();
    void mtcCalendarioGetMonthInfo();
    void actDistritoGraficoExecute();
    void actDistritoGrafico2Execute();
    void ToolButton1Click();
    void BitBtn1Click();
    void BitBtn2Click();

    QToolButton *ToolButton1;
    QToolButton *ToolButton3;
    QTabWidget *PageControl1;
    vetra::chart::ChartView *Chart1;
    vetra::chart::ChartView *Chart2;
    QCheckBox *CheckBox1;
    QCheckBox *CheckBox2;
    QCalendarWidget *mtcCalendario;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
};
