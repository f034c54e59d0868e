#pragma once
// "BCMRI" (menu 638): the agents' bonus spreadsheet of one district and period, without the
// search's filters or the agent dialog. A district user's list holds only the user's district,
// and the table is held to it whatever the list says.

#include "framework/ReportSelection.h"

class QComboBox;
class QPushButton;

namespace vetra::ui {
class DatePicker;
}

class TfrmSelRelBCMRI : public vetra::framework::ReportSelection
{
    Q_OBJECT

public:
    explicit TfrmSelRelBCMRI(QWidget *parent = nullptr);

    QComboBox *cbbDistrito;
    vetra::ui::DatePicker *dtpInicial;
    vetra::ui::DatePicker *dtpFinal;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;

protected:
    // "&Gerar relatório": the weights, the table and the workbook; the screen closes after a
    // workbook was made (or failed to be written), and stays open when the weights or the
    // statement stop it.
    void run(const vetra::framework::ReportFilter &filter) override;
};
