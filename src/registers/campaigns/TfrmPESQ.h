#pragma once
// "ZK740050   -   Pesquisa Larvária": the larval-survey campaigns of zk740001, to which
// larval-survey bulletins are booked. A new survey takes the highest number + 1 (not shown);
// every OK but a delete makes the survey the session's current one, once its statement went
// through, all larval-survey values together.

#include "registers/campaigns/CampaignRegister.h"

class QComboBox;
class QLineEdit;

namespace vetra::ui {
class DateEdit;
}

class TfrmPESQ : public vetra::registers::CampaignRegister
{
    Q_OBJECT

public:
    static constexpr int formTag = 11;

    explicit TfrmPESQ(QWidget *parent = nullptr);

protected:
    bool ValidaCampos() override;
    QVariantList columnValues() override;
    void makeCurrent(const QString &number) override;
    void showRecord(vetra::db::Query &query) override;

private:
    QLineEdit *edtNridepes;
    TDBLookUpEdit *dledsidepes;
    QComboBox *cbbTpidepes;
    QLineEdit *edtPeamopes;
    vetra::ui::DateEdit *mseDtinipes;
    vetra::ui::DateEdit *mseDtfimpes;
};
