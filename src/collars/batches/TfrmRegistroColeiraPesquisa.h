#pragma once
// "Pesquisa - Registro de coleiras.": finds active batches by number or maker, anywhere in the
// text; OK hands the chosen batch's key back to the batch page.

#include "platform/ui/Screen.h"

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbGrid;
}

class TfrmRegistroColeiraPesquisa : public vetra::ui::Screen
{
    Q_OBJECT

public:
    explicit TfrmRegistroColeiraPesquisa(QWidget *parent = nullptr);

    void bmpPesquisarClick();
    void bmpOKClick();
    // The batch chosen with OK; empty when the dialog closed without a row.
    std::optional<qint64> chosen() const { return m_chosen; }

private:
    QComboBox *cbbCampo;
    QLineEdit *edtParametro;
    QPushButton *bmpPesquisar;
    QPushButton *bmpOK;
    vetra::db::Query *qryPrincipal;
    vetra::ui::DbGrid *dbgPrincipal;
    std::optional<qint64> m_chosen;
};
