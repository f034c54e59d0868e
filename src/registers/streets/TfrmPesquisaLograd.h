#pragma once
// "Pesquisa logradouro": active street frontages of a block, of a sector, or of a sector and a
// block, on the standard street database connection. The caller sets the Tag, chooses the
// selection and fills the values it knows, may call cmbSelecaoChange() and bmpLocalizarClick()
// itself, and reads the chosen row with handBack() after the dialog closes with Accepted
// (see registers/StreetHandBack.h). The hand-back carries the sector and the block.
// Screens of other subsystems open it through the screen registry with a BlockStreetSearch.

#include "framework/HandOver.h"
#include "registers/records/streets/StreetLists.h"
#include "registers/streets/StreetPickDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;

class TfrmPesquisaLograd : public vetra::registers::StreetPickDialog,
                           public vetra::framework::Receives<vetra::registers::BlockStreetSearch>
{
    Q_OBJECT

public:
    explicit TfrmPesquisaLograd(QWidget *parent = nullptr);
    ~TfrmPesquisaLograd() override;

    void cmbSelecaoChange();
    void bmpLocalizarClick() override;
    void receive(const vetra::registers::BlockStreetSearch &search) override;

    QComboBox *cmbSelecao;
    QLabel *lblTexto;
    QLineEdit *edtTexto;
    QLabel *lblSetor;
    QLineEdit *edtSetor;
    QLabel *lblQuadra;
    QLineEdit *edtQuadra;
    vetra::ui::DbGrid *DBGrid1;

private:
    // The search of bmpLocalizar; the one the preparation runs is the opening's, whose failure
    // stops the opening instead of being told here.
    void locate(bool opening);
};
