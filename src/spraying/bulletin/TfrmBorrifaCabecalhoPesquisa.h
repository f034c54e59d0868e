#pragma once
// "Pesquisa": finds one bulletin of the district in the operation by its number and makes it the
// header editor's current header; its houses show in the dialog's grid.

#include "platform/ui/Screen.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class TfrmBorrifaCabecalho;

namespace vetra::ui {
class DbGrid;
}

class TfrmBorrifaCabecalhoPesquisa : public vetra::ui::Screen
{
    Q_OBJECT

public:
    TfrmBorrifaCabecalhoPesquisa(TfrmBorrifaCabecalho &editor, QWidget *parent = nullptr);

private:
    void BitBtn2Click();

    TfrmBorrifaCabecalho &m_editor;
    QComboBox *cbbSelecao;
    QLineEdit *mkeTexto;
    QPushButton *BitBtn2;
    QPushButton *BitBtn1;
    vetra::ui::DbGrid *DBGrid1;
};
