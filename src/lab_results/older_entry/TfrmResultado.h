#pragma once
// The older ELISA/RIFI result entry: the laboratory keys in, sample by sample, the two exam results
// of a sample of the current inquiry; the general result follows from the ELISA x RIFI table. With
// them it records the kit batches, the reference result of counter-proof samples, the RIFI dilution
// of serum, the quality flags, the returned and material flags, and for the laboratory's
// administrators the confirmation "OK". A save writes the sample's row and walks on to the next
// sample of the bulletin.

#include "framework/ModeButtonScreen.h"
#include "lab_results/records/results/OlderResult.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace vetra::lab_results {
class OlderConfirmationBox;
class OlderQualityBox;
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
    static constexpr int captionTimerMs = 6000;

    QGroupBox *GroupBox1;
    QGroupBox *GroupBox3;
    QLineEdit *txtcodlab;
    QLineEdit *txtcodamostra;
    QLineEdit *txtboletim;
    QLineEdit *txtresultelisa;
    QLineEdit *txtresultrifi;
    QLineEdit *txtresult;
    QLineEdit *txtdtresult;
    QLineEdit *edtLotElisa;
    QLineEdit *edtLotRIFI;
    QLabel *lblDiluiRIFI;
    QLineEdit *edtDiluiRIFI;
    QLineEdit *txtdistrito;
    QLineEdit *txtareabrang;
    QLineEdit *txtdtcoleta;
    QLineEdit *txtcategoria;
    QLineEdit *txtmatcoleta;
    QLabel *lblAnimal;
    QRadioButton *cbbSemAmostra;
    QRadioButton *cbbComAmostra;
    QCheckBox *ccbAmostraDevolvida;
    QCheckBox *ccbHeterogenea;
    QCheckBox *ccbMofada;
    QCheckBox *ccbCorrigida;
    QCheckBox *ccbNadaDignoNota;
    QLabel *Labeldesc;
    QLabel *lblOBS;
    QPushButton *btnok;
    QGroupBox *GroupBox4;
    QLineEdit *txtconfresult;
    QLineEdit *txtcodresponsavel;
    QLineEdit *txtresponsavel;
    QLineEdit *txtdtconfirm;
    QLabel *labeldesc2;
    QLabel *lblVeldo;
    QLineEdit *edtVeldo;
    QTimer *Timer1;

    void btnatualizarClick() { openDeclaredMode(QStringLiteral("a")); }
    void btnconsultarClick() { openDeclaredMode(QStringLiteral("c")); }
    void btnfinalizarClick();
    void txtresultelisaExit();
    void txtresultrifiExit();
    void batchExit(QLineEdit *field, const QString &label);
    void Timer1Timer();
    void txtconfresultEnter();
    void txtconfresultExit();

    bool confirms() const;

protected:
    void firstShown() override;
    void modeOpened(const QString &mode) override;
    void LimpaCampos() override;
    // OK's checks; in change mode a save follows, in consult mode nothing.
    bool ValidaCampos() override;
    void AlteraRegistro() override;
    void ConsultaRegistro() override { ValidaCampos(); }
    void IncluiRegistro() override {}
    void ExcluiRegistro() override {}

private:
    void txtcodamostraExit();
    void ccbAmostraDevolvidaClick();
    void fill(const vetra::lab_results::OlderSample &sample);
    bool changing() const { return vModo() == QLatin1String("a"); }
    int numinca() const;

    vetra::lab_results::OlderQualityBox *m_quality;
    vetra::lab_results::OlderConfirmationBox *m_confirmation;
    // Kept from the last save for the next sample of the bulletin.
    QString m_lastDate;
    QString m_lastLotElisa;
    QString m_lastLotRifi;
    QString m_lastConfirmDate;
};
