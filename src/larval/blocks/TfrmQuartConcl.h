#pragma once
// The register of the blocks concluded within the current larval campaign (survey or treatment,
// as the module chosen at login says), without going through a bulletin.

#include "framework/ModeButtonScreen.h"
#include "larval/records/bulletins/ConcludedBlocks.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class TDBLookUpEdit;

namespace vetra::ui {
class DateEdit;
}

class TfrmQuartConcl : public vetra::framework::ModeButtonScreen
{
    Q_OBJECT

public:
    static constexpr int formTag = 48;
    explicit TfrmQuartConcl(QWidget *parent = nullptr);

protected:
    void HabilitaCampos() override;
    void LimpaCampos() override;
    bool ValidaCampos() override;
    void IncluiRegistro() override;
    void AlteraRegistro() override;
    void ExcluiRegistro() override;
    void ConsultaRegistro() override;
    void keyExit() override;
    void selectByKey(vetra::db::Query &query) override;
    void showRecord(vetra::db::Query &query) override;

private:
    void edtNrideaabExit();
    void mseDtfimquaExit();
    // The row the fields name; throws ConversionError when a number is not one (an empty
    // campaign under a module that has none among them).
    vetra::larval::ConcludedBlock key() const;
    void focusBlock();

    QGroupBox *gbPesq;
    QLineEdit *edtNridepes;
    QLineEdit *edtDsidepes;
    QComboBox *cbxDsidedis;
    QLineEdit *edtNrideaab;
    TDBLookUpEdit *dleDsideaab;
    QLineEdit *edtCdquactm;
    vetra::ui::DateEdit *mseDtfimqua;
};
