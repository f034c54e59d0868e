#pragma once
// "Exportação de dados KOLVA": one month of a canine inquiry's samples, released or not yet
// released, written to a dBase table named in a save dialog (the laboratory's monthly sheet).

#include "platform/ui/Screen.h"

#include <QVariant>

class QComboBox;
class QLineEdit;
class QPushButton;

class TfrmExportaDadosKOLVA : public vetra::ui::Screen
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
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void firstShown() override;

private:
    void exportMonth(bool released);
};
