#pragma once
// "Seleção de relatório." (551): the operation, district and typing period of the typist
// productivity report, previewed from here.

#include "framework/ReportSelection.h"

class QComboBox;
class QPushButton;

class TfrmSelBorGeral : public vetra::framework::ReportSelection
{
    Q_OBJECT

public:
    explicit TfrmSelBorGeral(QWidget *parent = nullptr);

    QComboBox *cbbOperacao;
    QComboBox *cbbDistrito;
    QPushButton *BitBtn2;
    QPushButton *BitBtn1;

protected:
    void run(const vetra::framework::ReportFilter &filter) override;
};
