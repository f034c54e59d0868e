#pragma once
// The older ELISA/RIFI result entry: the laboratory keys in, sample by sample, the two exam results
// of a sample of the current inquiry; the general result follows from the ELISA x RIFI table. With
// them it records the kit batches, the reference result of counter-proof samples, the RIFI dilution
// of serum, the quality flags, the returned and material flags, and for the laboratory's
// administrators the confirmation "OK". A save writes the sample's row and walks on to the next
// sample of the bulletin.
// No family: its mode buttons (Atualizar, Consultar) are not the grouped mode-button family's four.

#include "lab_results/records/results/OlderResult.h"
#include "platform/ui/Screen.h"

#include <QDateTime>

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

class TfrmResultado : public vetra::ui::Screen
{
    Q_OBJECT

public:
    explicit TfrmResultado(QWidget *parent = nullptr);

    static constexpr int designedHeight = 451;
    static constexpr int confirmingHeight = 485;
    static constexpr int shortHeight = 347;
    static constexpr int captionTimerMs = 6000;

    QGroupBox *GroupBox1;
    QPushButton *btnatualizar;
    QPushButton *btnconsultar;
    QPushButton *SpeedButton1;
    QPushButton *btncotas;
    QPushButton *btnsair;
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
    QGroupBox *GroupBox5;
    QPushButton *btnok;
    QPushButton *btncancelar;
    QPushButton *btnfinalizar;
    QGroupBox *GroupBox4;
    QLineEdit *txtconfresult;
    QLineEdit *txtcodresponsavel;
    QLineEdit *txtresponsavel;
    QLineEdit *txtdtconfirm;
    QLabel *labeldesc2;
    QLabel *lblVeldo;
    QLineEdit *edtVeldo;
    QTimer *Timer1;

    void FormShow();
    void btnatualizarClick();
    void btnconsultarClick();
    void btncancelarClick();
    void btnfinalizarClick();
    void btnokClick();
    void txtcodamostraExit();
    void txtresultelisaExit();
    void txtresultrifiExit();
    void ccbAmostraDevolvidaClick();
    void batchExit(QLineEdit *field, const QString &label);
    void Timer1Timer();
    void txtconfresultEnter();
    void txtconfresultExit();
    void txtcodresponsavelExit();

    QChar mode() const { return m_mode; }
    bool confirms() const;

protected:
    void firstShown() override;

private:
    void setMode(QChar mode);
    void clearScreen();
    void fill(const vetra::lab_results::OlderSample &sample);
    void save();
    QString dateShown(const QVariant &value) const;
    int numinca() const;

    vetra::lab_results::OlderQualityBox *m_quality;
    vetra::lab_results::OlderConfirmationBox *m_confirmation;
    QChar m_mode;
    // Kept from the last save for the next sample of the bulletin.
    QString m_lastDate;
    QString m_lastLotElisa;
    QString m_lastLotRifi;
    QString m_lastConfirmDate;
};
