#pragma once
// "ZK740055   -   Operação de Inseticida": the insecticide operations of zk740050, each
// within a canine inquiry, to which spraying bulletins are booked. A new operation takes the
// highest number + 1, shown as it is tried; the number is found again through the description
// lookup, and the operation's inquiry through the inquiry lookup. Every OK but a delete makes
// the operation the session's current one once its statement went through.

#include "registers/campaigns/CampaignRegister.h"

class QLineEdit;

namespace vetra::ui {
class DatePicker;
}

class TfrmOpeIns : public vetra::registers::CampaignRegister
{
    Q_OBJECT

public:
    static constexpr int formTag = 22;

    explicit TfrmOpeIns(QWidget *parent = nullptr);

protected:
    bool ValidaCampos() override;
    QVariantList columnValues() override;
    void makeCurrent(const QString &number) override;
    void keyExit() override;
    void showRecord(vetra::db::Query &query) override;

private:
    QLineEdit *edtNumIdtoOper;
    TDBLookUpEdit *dleDesOper;
    vetra::ui::DatePicker *mseDatInicOper;
    vetra::ui::DatePicker *mseDatFimOper;
    QLineEdit *edtNumIdtoInqrCani;
    TDBLookUpEdit *dleDesInqrCani;
};
