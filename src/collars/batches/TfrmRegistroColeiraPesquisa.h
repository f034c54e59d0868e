#pragma once
// "Pesquisa - Registro de coleiras.": finds active batches by number or maker, anywhere in the
// text; OK hands the chosen batch's key back to the batch page.

#include "framework/SearchScreen.h"

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

class TfrmRegistroColeiraPesquisa : public vetra::framework::SearchScreen
{
    Q_OBJECT

public:
    explicit TfrmRegistroColeiraPesquisa(QWidget *parent = nullptr);

    // The batch chosen with OK; empty when the dialog closed without a row.
    std::optional<qint64> chosen() const;

protected:
    // A field chosen and a text typed, or "Selecione um campo de pesquisa." on the one missing,
    // marked.
    bool mayRun() override;

private:
    QComboBox *cbbCampo;
    QLineEdit *edtParametro;
    QPushButton *bmpPesquisar;
    QPushButton *bmpOK;
};
