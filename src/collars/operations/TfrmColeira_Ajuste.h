#pragma once
// "Ajuste": adds collars to a team's holding, with a justification.

#include "framework/PromptDialog.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vetra::ui {
class DatePicker;
}

class TfrmColeira_Ajuste : public vetra::framework::PromptDialog
{
    Q_OBJECT

public:
    explicit TfrmColeira_Ajuste(QWidget *parent = nullptr);

    // The team leader's code (vCdauxsanEquipe).
    void setTeam(const QString &code) { vCdauxsanEquipe = code.trimmed(); }
    // The quantities it opens with (the team's remaining figures); an empty text keeps "0".
    void setQuantities(const QString &small, const QString &medium, const QString &large);

    void bmpAjustarClick();

private:
    QLineEdit *edtPequena;
    QLineEdit *edtMedia;
    QLineEdit *edtGrande;
    QPlainTextEdit *memPrincipal;
    vetra::ui::DatePicker *dtpDataAjuste;
    QPushButton *bmpAjustar;
    QPushButton *bmpCancelar;
    QString vCdauxsanEquipe;
};
