#pragma once
// "ZK740056   -   Inquérito Entomológico": the entomological inquiries of zk740056. A new
// inquiry takes the highest number + 1 (not shown); every OK but a delete makes the inquiry
// the session's current entomological one once its statement went through. It touches no
// canine-inquiry value.

#include "shell/ModeButtonScreen.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class TDBLookUpEdit;

class TfrmINQENTO : public vetra::shell::ModeButtonScreen
{
    Q_OBJECT

public:
    static constexpr int formTag = 23;

    explicit TfrmINQENTO(QWidget *parent = nullptr);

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
    // The inquiry's number and description become the current entomological ones.
    void makeCurrent(const QString &number);

    QLineEdit *edtNum_Idto_Inqr_Ento;
    QComboBox *cbbTip_Endm;
    QComboBox *cbbTip_Catg;
    TDBLookUpEdit *dleDes_Inqr_Ento;
    QDateEdit *mseDat_Inic_Inqr_Ento;
    QDateEdit *mseDat_Fim_Inqr_Ento;
};
