#pragma once
// "Desfazer liberação  de coleiras.": the active releases of one team; the selected one is undone.

#include "framework/PickActionScreen.h"

class QLineEdit;
class QPushButton;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbGrid;
}

class TfrmExcluiLiberacaoEquipe : public vetra::framework::PickActionScreen
{
    Q_OBJECT

public:
    explicit TfrmExcluiLiberacaoEquipe(QWidget *parent = nullptr);

    // The team whose releases are listed; lists them.
    void setTeam(const QString &code, const QString &name);
    void listar();
    void BitBtn2Click();

protected:
    vetra::db::Query &pickList() override { return *qryPrincipal; }
    void reload() override { listar(); }

private:
    QLineEdit *mkeCodACE;
    QLineEdit *mkeDescriaoACE;
    QPushButton *bmpLocalizar;
    vetra::db::Query *qryPrincipal;
    vetra::ui::DbGrid *dbgPrincipal;
    QPushButton *BitBtn2;
    QPushButton *BitBtn1;
};
