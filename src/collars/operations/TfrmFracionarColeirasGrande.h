#pragma once
// "Fracionar coleiras grande.": works out how to cut large collars by the district's indices, or
// how many large collars the wished ready collars need, and books the split. Opened from the
// hub's hidden bank page, it starts from the bank's large collars.

#include "collars/distribution/HubHandOver.h"
#include "collars/records/SplitCalculation.h"
#include "framework/HandOver.h"
#include "framework/PickActionScreen.h"

#include <optional>

class QLineEdit;
class QPushButton;

class TfrmFracionarColeirasGrande : public vetra::framework::PickActionScreen,
                                    public vetra::framework::Receives<vetra::collars::BankTotals>
{
    Q_OBJECT

public:
    explicit TfrmFracionarColeirasGrande(QWidget *parent = nullptr);

    // "Quantidade:" := the bank's large collars (none below 0), worked out as if typed.
    void receive(const vetra::collars::BankTotals &value) override;

    // Forward: from "Quantidade:" by the indices.
    void calculaPorQuantidade();
    // Reverse: from the ready numbers; the message when the district lacks the large collars.
    QString calculaPorProntas();
    void bmpFracionarClick();

protected:
    // The split changes no figure the form shows.
    void reload() override {}

private:
    // The ready numbers within their caps and multiples, something to split, the large collars
    // there; plan gets the split (none: nothing is said, nothing is done).
    bool checks(std::optional<vetra::collars::SplitPlan> &plan);
    void quantityLeft();

    QLineEdit *edtQtColeira;
    QLineEdit *edtQtColeiraGrande;
    QLineEdit *edtQtColeiraMedia;
    QLineEdit *edtQtColeiraPequena;
    QLineEdit *edtQtColeiraGrandePronta;
    QLineEdit *edtQtColeiraMediaPronta;
    QLineEdit *edtQtColeiraPequenaPronta;
    QPushButton *bmpFracionar;
    QPushButton *BitBtn1;
    QPushButton *bmpExcluir;
    QPushButton *bmpFechar;
};
