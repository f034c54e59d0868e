#pragma once
// "Localizar quadra.": finds blocks by number or cadastral sector and shows the chosen one in
// the block register. The search covers every district, whoever the user is (Atualizar is what
// keeps a district user to the own district).

#include "platform/ui/Screen.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class TfrmCadastroQuadra;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbGrid;
}

class TfrmCadastroQuadra_Localizar : public vetra::ui::Screen
{
    Q_OBJECT

public:
    TfrmCadastroQuadra_Localizar(TfrmCadastroQuadra &owner, QWidget *parent = nullptr);
    ~TfrmCadastroQuadra_Localizar() override;

    vetra::db::Query &qryLocaliza() { return *m_qryLocaliza; }

private:
    void BitBtn1Click();
    void bmpOKClick();

    TfrmCadastroQuadra &m_owner;
    std::unique_ptr<vetra::db::Query> m_qryLocaliza;
    QComboBox *cbbSelecao;
    QLineEdit *ediTexto;
    QPushButton *BitBtn1;
    QPushButton *bmpOK;
    vetra::ui::DbGrid *dbgLocaliza;
};
