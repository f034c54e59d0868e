#pragma once
// "ZK740054   -   Inquérito Canino": the canine inquiries of zk740040, to which bulletins,
// samples, protocols and quotas are booked. A new inquiry takes the highest number + 1 (not
// shown); every OK but a delete makes the inquiry the session's current one, once its
// statement went through, all canine-inquiry values together.

#include "registers/campaigns/InquiryRegister.h"

class TfrmINQCAN : public vetra::registers::InquiryRegister
{
    Q_OBJECT

public:
    static constexpr int formTag = 21;

    explicit TfrmINQCAN(QWidget *parent = nullptr);

protected:
    void makeCurrent(const QString &number) override;
};
