#pragma once
// "Pesquisa lote.": finds kit batches by number, method, licence or manufacturer (the text as
// typed, compared whole) and hands the chosen batch's identifier back to the batch screen.

#include "framework/SearchScreen.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class TfrmLoteExamePesquisa : public vetra::framework::SearchScreen
{
    Q_OBJECT

public:
    explicit TfrmLoteExamePesquisa(QWidget *parent = nullptr);

    // The identifier of the batch chosen with "&OK"; null when none was.
    QVariant chosenBatch() const;

protected:
    bool mayRun() override;
    void searched() override;

private:
    QComboBox *cbbParametro;
    QLineEdit *mkeTexto;
    QPushButton *bmpLocalizar;
    QPushButton *bmpOK;
};
