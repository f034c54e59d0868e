#pragma once
// "Consulta cotas": a month and year of the current inquiry to show on the quota screen.

#include "framework/PromptDialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class TfrmConsultaCota : public vetra::framework::PromptDialog
{
    Q_OBJECT

public:
    explicit TfrmConsultaCota(QWidget *parent = nullptr);

    // After OK: the inquiry has a row for the month and year typed.
    bool found() const { return m_found; }
    int year() const;
    int month() const;

protected:
    void handOver() override;

private:
    QLineEdit *edtAno;
    QComboBox *cbbMes;
    QPushButton *bmpOk;
    QPushButton *bmbCancelar;
    bool m_found = false;
};
