#pragma once
// "Pesquisa logradouro": active street frontages of a block, of a sector, or of a sector and a
// block, on the standard street database connection. The caller sets the Tag, chooses the
// selection and fills the values it knows, may call cmbSelecaoChange() and bmpLocalizarClick()
// itself, and reads the chosen row with handBack() after the dialog closes with Accepted
// (see registers/StreetHandBack.h). The hand-back carries the sector and the block.

#include "platform/ui/Screen.h"
#include "registers/StreetHandBack.h"

#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbGrid;
}

class TfrmPesquisaLograd : public vetra::ui::Screen
{
    Q_OBJECT

public:
    explicit TfrmPesquisaLograd(QWidget *parent = nullptr);
    ~TfrmPesquisaLograd() override;

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    void cmbSelecaoChange();
    void bmpLocalizarClick();
    // Keeps the current row (none when the grid is empty) and closes.
    void bmpOKClick();

    std::optional<vetra::registers::StreetHandBack> handBack() const { return m_handBack; }
    vetra::db::Query &qryPrincipal() { return *m_qryPrincipal; }

    QComboBox *cmbSelecao;
    QLabel *lblTexto;
    QLineEdit *edtTexto;
    QLabel *lblSetor;
    QLineEdit *edtSetor;
    QLabel *lblQuadra;
    QLineEdit *edtQuadra;
    QPushButton *bmpLocalizar;
    QPushButton *bmpOK;
    vetra::ui::DbGrid *DBGrid1;

private:
    int m_tag = 0;
    std::unique_ptr<vetra::db::Query> m_qryPrincipal;
    std::optional<vetra::registers::StreetHandBack> m_handBack;
};
