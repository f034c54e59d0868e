#pragma once
// "ZK740056   -   Inquérito Entomológico": the entomological inquiries of zk740056. A new
// inquiry takes the highest number + 1 (not shown); every OK but a delete makes the inquiry
// the session's current entomological one once its statement went through. It touches no
// canine-inquiry value.

#include "registers/campaigns/InquiryRegister.h"

class TfrmINQENTO : public vetra::registers::InquiryRegister
{
    Q_OBJECT

public:
    static constexpr int formTag = 23;

    explicit TfrmINQENTO(QWidget *parent = nullptr);

protected:
    void makeCurrent(const QString &number) override;
};
