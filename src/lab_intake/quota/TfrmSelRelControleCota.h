#pragma once
// "Selecione": the month the quota ledger's monthly result report is made for.

#include "framework/ReportSelection.h"

class QComboBox;
class QPushButton;

class TfrmSelRelControleCota : public vetra::framework::ReportSelection
{
    Q_OBJECT

public:
    explicit TfrmSelRelControleCota(QWidget *parent = nullptr);

    // The month's text as chosen ("JANEIRO" ... "DEZEMBRO"); empty unless the dialog was accepted.
    QString month() const { return m_month; }

protected:
    void run(const vetra::framework::ReportFilter &filter) override;

private:
    QComboBox *cbbMes;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QString m_month;
};
