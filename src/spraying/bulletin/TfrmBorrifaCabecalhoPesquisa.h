#pragma once
// "Pesquisa": asks for one bulletin of the district in the operation by its number; the caller
// makes it its current header, and the houses of the header it holds show in the dialog's grid.

#include "platform/ui/Screen.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbGrid;
}

class TfrmBorrifaCabecalhoPesquisa : public vetra::ui::Screen
{
    Q_OBJECT

public:
    // houses: the caller's houses of its current header, which the grid shows.
    explicit TfrmBorrifaCabecalhoPesquisa(vetra::db::Query &houses, QWidget *parent = nullptr);

signals:
    // "Localizar" with a field chosen and a text typed: the text as typed.
    void bulletinAsked(const QString &typed);

private:
    void BitBtn2Click();

    QComboBox *cbbSelecao;
    QLineEdit *mkeTexto;
    QPushButton *BitBtn2;
    QPushButton *BitBtn1;
    vetra::ui::DbGrid *DBGrid1;
};
