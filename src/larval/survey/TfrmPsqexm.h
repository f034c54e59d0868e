#pragma once
// "ZK740110   -   Pesquisa - Resultado de Exames": the laboratory's larval exams of a survey
// bulletin, tube by tube for each sampled property, and the street address of a property where
// Aedes aegypti was found. The address is kept while any tube of the property is positive and
// removed when none is.

#include "framework/ModeButtonScreen.h"
#include "larval/survey/SurveyHeader.h"

#include <optional>

namespace vetra::larval {
class PropertyAddress;
}

class TfrmPsqexm : public vetra::framework::ModeButtonScreen
{
    Q_OBJECT

public:
    static constexpr int formTag = 26;

    explicit TfrmPsqexm(QWidget *parent = nullptr);

protected:
    void firstShown() override;
    void HabilitaCampos() override;
    void LimpaCampos() override;
    bool ValidaCampos() override;
    void IncluiRegistro() override;
    void AlteraRegistro() override;
    void ExcluiRegistro() override;
    void keyExit() override;

private:
    void sequenceExit();
    void tubeExit();
    // The exam shown, read again by its tube as leaving the tube reads it.
    void readRowAgain() override { tubeExit(); }
    bool countExit(QLineEdit *count);
    void showAddress(const std::optional<vetra::larval::PositiveAddress> &address);
    // The address typed while it is asked for (the aegypti count above 0), else none.
    std::optional<vetra::larval::PositiveAddress> typedAddress() const;
    vetra::larval::SurveyExam typedExam() const;
    // After a save: the address fields follow what the property still has (as now read).
    void afterAddressStep(const std::optional<vetra::db::AsRead> &kept);

    vetra::larval::SurveyHeader m_header;
    QLineEdit *edtNridequa;
    QComboBox *cbxTpuniamo;
    QLineEdit *edtNrideamo;
    QLineEdit *edtNrideexa;
    QLineEdit *edtNridedep;
    TDBLookUpEdit *dleDsidedep;
    QComboBox *cbxIdlocexa;
    QLineEdit *edtNrlarexa;
    QLineEdit *edtNraegexa;
    QLineEdit *edtNralbexa;
    QLineEdit *edtNroutexa;
    vetra::larval::PropertyAddress *m_address = nullptr;
    // The property's address as it was read (nothing: it had none), which a save replaces only
    // as read.
    std::optional<vetra::db::AsRead> m_addressShown;
};
