#pragma once
// "Localizar quadra.": finds blocks by number or cadastral sector and shows the chosen one in
// the block register. The search covers every district, whoever the user is (Atualizar is what
// keeps a district user to the own district).

#include "framework/SearchScreen.h"

#include <optional>

class TfrmCadastroQuadra_Localizar : public vetra::framework::SearchScreen
{
    Q_OBJECT

public:
    // The key of the chosen block.
    struct Block
    {
        int nridedis = 0;
        int nrideaab = 0;
        QString cdquactm;
    };

    explicit TfrmCadastroQuadra_Localizar(QWidget *parent = nullptr);

    vetra::db::Query &qryLocaliza() { return results(); }
    // Set by OK or a double click when the list had a row.
    std::optional<Block> chosenBlock() const;

    // "&Localizar": a block number is padded (and shown padded) first.
    void search() override;

protected:
    // A sector that is not a number finds nothing, without a message.
    void refused() override {}

private:
    QComboBox *cbbSelecao;
    QLineEdit *ediTexto;
    QPushButton *BitBtn1;
    QPushButton *bmpOK;
    vetra::ui::DbGrid *dbgLocaliza;
};
