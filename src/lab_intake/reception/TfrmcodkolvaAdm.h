#pragma once
// "Código KOLVA - ULQX0015": the laboratory codes of one month and district with their bulletins
// and samples; a code goes back (its bulletins can be received again) while none of its
// protocols' samples has a released result: a pick-and-act member whose action takes the picked
// code back. Laboratory and central users only.

#include "framework/PickActionScreen.h"

class QComboBox;
class QPushButton;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbGrid;
}

class TfrmcodkolvaAdm : public vetra::framework::PickActionScreen
{
    Q_OBJECT

public:
    explicit TfrmcodkolvaAdm(QWidget *parent = nullptr);

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

protected:
    void firstShown() override;
    // The codes listed.
    vetra::db::Query &pickList() override;
    void reload() override;

private:
    void dtprotoDataChange();
    void dtboletimDataChange();

    QComboBox *cbxmes;
    QComboBox *cbxdistrito;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;
    QPushButton *btnsair;
    vetra::db::Query *qproto;
    vetra::db::Query *qboletim;
    vetra::db::Query *qamostra;
    vetra::ui::DbGrid *gridproto;
    vetra::ui::DbGrid *gridboletim;
    vetra::ui::DbGrid *gridamostra;
};
