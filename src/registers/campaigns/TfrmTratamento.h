#pragma once
// "ZK740051   -   Tratamento Antivetorial": the treatment campaigns of zk740010, each
// following from a larval survey, to which treatment bulletins are booked. A new campaign
// takes the highest number + 1, shown as it is tried; the number is found again through the
// description lookup, and the survey through the survey lookup. Every OK but a delete makes
// the campaign the session's current treatment once its statement went through.

#include "registers/campaigns/CampaignRegister.h"

class QComboBox;
class QLineEdit;

namespace vetra::ui {
class DateEdit;
}

class TfrmTratamento : public vetra::registers::CampaignRegister
{
    Q_OBJECT

public:
    static constexpr int formTag = 12;

    explicit TfrmTratamento(QWidget *parent = nullptr);

protected:
    void LimpaCampos() override;
    bool ValidaCampos() override;
    QVariantList columnValues() override;
    void makeCurrent(const QString &number) override;
    void keyExit() override;
    void showRecord(vetra::db::Query &query) override;

private:
    QLineEdit *edtNridetra;
    TDBLookUpEdit *dleDsidetra;
    QComboBox *cbbTporitra;
    vetra::ui::DateEdit *mseDtinitra;
    vetra::ui::DateEdit *mseDtfintra;
    QLineEdit *edtNridepes;
    TDBLookUpEdit *dleDsidepes;
};
