#pragma once
// "Exportação de dados KOLVA": one month of a canine inquiry's samples, released or not yet
// released, written to a dBase table named in a save dialog (the laboratory's monthly sheet).

#include "framework/ExportScreen.h"
#include "lab_results/records/reports/LabExport.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class TfrmExportaDadosKOLVA : public vetra::framework::ExportScreen
{
    Q_OBJECT

public:
    explicit TfrmExportaDadosKOLVA(QWidget *parent = nullptr);

    QComboBox *dblInquerito; // descinca of every inquiry, numinca as item data
    QLineEdit *mkeMes;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;

    void FormShow();

protected:
    void firstShown() override;
    // The first button exports the released samples, the second those not released yet.
    bool ready() override;
    void write() override;
    QString doneMessage() const override { return {}; }
    void failed(const std::exception &error) override;

private:
    vetra::lab_results::LabExportRequest m_request;
    QString m_path;
};
