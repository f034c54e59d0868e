#pragma once
// "Excluir fracionamento de coleiras.": the district's active splits; the selected one is undone.

#include "platform/ui/Screen.h"

class QPushButton;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbGrid;
}

class TfrmExcluirFracionamento : public vetra::ui::Screen
{
    Q_OBJECT

public:
    explicit TfrmExcluirFracionamento(QWidget *parent = nullptr);


    void listar();
    void BitBtn2Click();

private:
    vetra::db::Query *qryPrincipal;
    vetra::ui::DbGrid *dbgPrincipal;
    QPushButton *BitBtn2;
    QPushButton *BitBtn1;
};
