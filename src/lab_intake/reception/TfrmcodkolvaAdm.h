#pragma once
// "Código KOLVA - ULQX0015": the laboratory codes of one month and district with their bulletins
// and samples; a code goes back (its bulletins can be received again) while none of its
// protocols' samples has a released result. Laboratory and central users only.

#include "platform/ui/Screen.h"

class QComboBox;
class QPushButton;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbGrid;
}

class TfrmcodkolvaAdm : public vetra::ui::Screen
{
    Q_OBJECT

public:
    explicit TfrmcodkolvaAdm(QWidget *parent = nullptr);

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void dtprotoDataChange();
    void dtboletimDataChange();

    bool m_refused = false;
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
