#pragma once
// "Excluir fracionamento de coleiras.": the district's active splits; the selected one is undone.

#include "framework/PickActionScreen.h"

class QPushButton;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbGrid;
}

class TfrmExcluirFracionamento : public vetra::framework::PickActionScreen
{
    Q_OBJECT

public:
    explicit TfrmExcluirFracionamento(QWidget *parent = nullptr);

    void listar();
    void BitBtn2Click();

protected:
    vetra::db::Query &pickList() override { return *qryPrincipal; }
    void reload() override { listar(); }

private:
    vetra::db::Query *qryPrincipal;
    vetra::ui::DbGrid *dbgPrincipal;
    QPushButton *BitBtn2;
    QPushButton *BitBtn1;
};
