#pragma once
// "Localizar quadra.": finds blocks by number or cadastral sector in every district (district
// users in their own) and hands the chosen block's key back to the block register.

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
    void fixedConditions(vetra::framework::SearchCondition &condition) const override;
    // A sector that is not a number finds nothing, without a message.
    void refused() override {}

private:
    QComboBox *cbbSelecao;
    QLineEdit *ediTexto;
    QPushButton *BitBtn1;
    QPushButton *bmpOK;
    vetra::ui::DbGrid *dbgLocaliza;
};
