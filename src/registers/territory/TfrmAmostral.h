#pragma once
// "017 - Cadastro de Amostral": the sampling areas (Amostral) of the session's canine inquiry
// and the user's district ("0" for the central level), numbered from 1 within both. An area
// that a sampling bulletin (category "AM") uses cannot be deleted.

#include "framework/AreaRegister.h"

namespace vetra::ui {
class DbEdit;
class DbGrid;
class DbMemo;
} // namespace vetra::ui

class TfrmAmostral : public vetra::framework::AreaRegister
{
    Q_OBJECT

public:
    static constexpr int formTag = 17;

    explicit TfrmAmostral(QWidget *parent = nullptr);

protected:
    QWidget *firstField() const override;
    bool checkRecord() override;
    void fillRecord(bool inserting, const QDateTime &serverTime) override;
    void afterSave(bool inserted) override;

private:
    vetra::ui::DbEdit *dbeCodAmostral;
    vetra::ui::DbEdit *dbeNome;
    vetra::ui::DbMemo *dbmObservacao;
    vetra::ui::DbEdit *dbeAno;
    vetra::ui::DbGrid *dbgPrincipal;
};
