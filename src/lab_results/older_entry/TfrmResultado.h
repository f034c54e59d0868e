#pragma once
// The older ELISA/RIFI result entry: the laboratory keys in, sample by sample, the two exam results
// of a sample of the current inquiry; the general result follows from the ELISA x RIFI table. With
// them it records the kit batches, the reference result of counter-proof samples, the RIFI dilution
// of serum, the quality flags, the returned and material flags, and for the laboratory's
// administrators the confirmation "OK". A save writes the sample's row and walks on to the next
// sample of the bulletin.

#include "framework/ModeButtonScreen.h"
#include "lab_results/records/results/OlderResult.h"

class QGroupBox;
class QPushButton;

namespace vetra::lab_results {
class OlderConfirmationBox;
class OlderExamReadings;
class OlderKitBatches;
class OlderMaterialFlags;
class OlderQualityBox;
class OlderSampleFields;
} // namespace vetra::lab_results

class TfrmResultado : public vetra::framework::ModeButtonScreen
{
    Q_OBJECT

public:
    explicit TfrmResultado(QWidget *parent = nullptr);

    static constexpr int formNumber = 41;
    static constexpr int designedHeight = 451;
    static constexpr int confirmingHeight = 485;
    static constexpr int shortHeight = 347;

    QGroupBox *GroupBox1;
    QGroupBox *GroupBox3;
    QPushButton *btnok;

    void btnatualizarClick() { openDeclaredMode(QStringLiteral("a")); }
    void btnconsultarClick() { openDeclaredMode(QStringLiteral("c")); }
    void btnfinalizarClick();

    bool confirms() const;

    // The parts of the sample group and the confirmation below it.
    vetra::lab_results::OlderSampleFields *sample() const { return m_sample; }
    vetra::lab_results::OlderExamReadings *readings() const { return m_readings; }
    vetra::lab_results::OlderKitBatches *batches() const { return m_batches; }
    vetra::lab_results::OlderMaterialFlags *material() const { return m_material; }
    vetra::lab_results::OlderQualityBox *quality() const { return m_quality; }
    vetra::lab_results::OlderConfirmationBox *confirmation() const { return m_confirmation; }

protected:
    void firstShown() override;
    void modeOpened(const QString &mode) override;
    // The sample shown, read again by its code as the code's exit reads it.
    void readRowAgain() override;
    void LimpaCampos() override;
    // OK's checks; in change mode a save follows, in consult mode nothing.
    bool ValidaCampos() override;
    void AlteraRegistro() override;
    void ConsultaRegistro() override { ValidaCampos(); }
    void IncluiRegistro() override {}
    void ExcluiRegistro() override {}

private:
    void showSample(const vetra::lab_results::OlderSample &sample);
    bool changing() const { return vModo() == QLatin1String("a"); }

    vetra::lab_results::OlderSampleFields *m_sample;
    vetra::lab_results::OlderExamReadings *m_readings;
    vetra::lab_results::OlderKitBatches *m_batches;
    vetra::lab_results::OlderMaterialFlags *m_material;
    vetra::lab_results::OlderQualityBox *m_quality;
    vetra::lab_results::OlderConfirmationBox *m_confirmation;
    // The code of the sample whose row shownAsRead() holds.
    QString m_shownCode;
};
