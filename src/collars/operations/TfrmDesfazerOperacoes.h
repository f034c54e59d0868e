#pragma once
// "Desfazer operações.": the active losses, returns or adjustments of one team; the selected one
// is undone.

#include "framework/PickActionScreen.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbGrid;
}

class TfrmDesfazerOperacoes : public vetra::framework::PickActionScreen
{
    Q_OBJECT

public:
    explicit TfrmDesfazerOperacoes(QWidget *parent = nullptr);

    // The team code as the caller hands it; runs the code's exit handling.
    void setTeam(const QString &code);

    void mkeCodACEExit();
    void BitBtn1Click();
    void bmpExcluirOperacaoClick();

protected:
    vetra::db::Query &pickList() override { return *qryPrincipal; }
    void reload() override { BitBtn1Click(); }

private:
    QLineEdit *mkeCodACE;
    QLineEdit *mkeDescriaoACE;
    QPushButton *bmpLocalizar;
    QComboBox *cbbOperacao;
    QPushButton *BitBtn1;
    vetra::db::Query *qryPrincipal;
    vetra::ui::DbGrid *DBGrid1;
    QPushButton *bmpExcluirOperacao;
    QPushButton *bmpSair;
};
