#pragma once
// "Pesquisa": asks for one bulletin of the district in the operation by its number; the caller
// makes it its current header, and the houses of the header it holds show in the dialog's grid.

#include "framework/SearchScreen.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class TfrmBorrifaCabecalhoPesquisa : public vetra::framework::SearchScreen
{
    Q_OBJECT

public:
    // houses: the caller's houses of its current header, which the grid shows.
    explicit TfrmBorrifaCabecalhoPesquisa(vetra::db::Query &houses, QWidget *parent = nullptr);

signals:
    // "Localizar" with a field chosen and a text typed: the text as typed.
    void bulletinAsked(const QString &typed);

protected:
    bool mayRun() override;
    // The caller finds the bulletin and reopens its houses.
    void searched() override;

private:
    QComboBox *cbbSelecao;
    QLineEdit *mkeTexto;
    QPushButton *BitBtn2;
    QPushButton *BitBtn1;
    vetra::ui::DbGrid *DBGrid1;
};
