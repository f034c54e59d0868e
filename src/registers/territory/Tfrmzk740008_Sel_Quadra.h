#pragma once
// "Configuração...": the choice of district, area, type, status and cycle for the block report.
// Each chosen code is the number before " - " in its item, whatever its width.

#include "framework/ReportSelection.h"
#include "registers/territory/Tfrmzk740008_Rel_Quadra.h"

class Tfrmzk740008_Sel_Quadra : public vetra::framework::ReportSelection
{
    Q_OBJECT

public:
    explicit Tfrmzk740008_Sel_Quadra(QWidget *parent = nullptr);

    // The report's selection from a filter of this dialog.
    static Tfrmzk740008_Rel_Quadra::Selection selection(const vetra::framework::ReportFilter &filter);

protected:
    void run(const vetra::framework::ReportFilter &filter) override;

private:
    void cbbDistritoExit();

    QComboBox *cbbDistrito;
    QComboBox *cbbArea;
    QComboBox *cbbTipo;
    QComboBox *cbbStatus;
    QComboBox *cbbCiclo;
    QPushButton *BitBtn2;
};
