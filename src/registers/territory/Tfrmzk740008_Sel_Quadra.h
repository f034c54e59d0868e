#pragma once
// "Configuração...": the choice of district, area, type, status and cycle for the block report.
// Each chosen code is the number before " - " in its item, whatever its width.

#include "platform/ui/Screen.h"
#include "registers/territory/Tfrmzk740008_Rel_Quadra.h"

class QComboBox;
class QPushButton;

class Tfrmzk740008_Sel_Quadra : public vetra::ui::Screen
{
    Q_OBJECT

public:
    explicit Tfrmzk740008_Sel_Quadra(QWidget *parent = nullptr);

    // What the combo boxes choose now.
    Tfrmzk740008_Rel_Quadra::Selection selection() const;

private:
    void cbbDistritoExit();
    void BitBtn2Click();

    QComboBox *cbbDistrito;
    QComboBox *cbbArea;
    QComboBox *cbbTipo;
    QComboBox *cbbStatus;
    QComboBox *cbbCiclo;
    QPushButton *BitBtn2;
};
