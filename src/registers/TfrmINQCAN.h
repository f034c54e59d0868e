#pragma once
// "ZK740054   -   Inquérito Canino": the canine inquiries of zk740040, to which bulletins,
// samples, protocols and quotas are booked. A new inquiry takes the highest number + 1 (not
// shown); every OK but a delete makes the inquiry the session's current one, once its
// statement went through, all canine-inquiry values together.

#include "shell/ModeButtonScreen.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class TDBLookUpEdit;

class TfrmINQCAN : public vetra::shell::ModeButtonScreen
{
    Q_OBJECT

public:
    static constexpr int formTag = 21;

    explicit TfrmINQCAN(QWidget *parent = nullptr);

protected:
    void HabilitaCampos() override;
    void DesabilitaCampos() override;
    void LimpaCampos() override;
    bool ValidaCampos() override;
    void IncluiRegistro() override;
    void AlteraRegistro() override;
    void ExcluiRegistro() override;
    void ConsultaRegistro() override;
    void selectByKey(vetra::db::Query &query) override;
    void showRecord(vetra::db::Query &query) override;

private:
    // The inquiry's number, description and days as they now stand become the current ones.
    void makeCurrent(const QString &number);

    QLineEdit *edtNum_Idto_Inqr_Cani;
    QComboBox *cbbTip_Endm;
    QComboBox *cbbTip_Catg;
    TDBLookUpEdit *dleDes_Inqr_Cani;
    QDateEdit *mseDat_Inic_Inqr_Cani;
    QDateEdit *mseDat_Fim_Inqr_Cani;
};
