#pragma once
// "017 - Cadastro de Amostral": the sampling areas (Amostral) of the session's canine inquiry
// and the user's district ("0" for the central level), numbered from 1 within both. An area
// that a sampling bulletin (category "AM") uses cannot be deleted.

#include "shell/ActionListScreen.h"

namespace vetra::ui {
class DbEdit;
class DbGrid;
class DbMemo;
} // namespace vetra::ui

class TfrmAmostral : public vetra::shell::ActionListScreen
{
    Q_OBJECT

public:
    static constexpr int formTag = 17;

    explicit TfrmAmostral(QWidget *parent = nullptr);

protected:
    void rowConditions(QStringList &conditions, QVariantMap &params) const override;
    QWidget *firstField() const override;
    void actNovoExecute() override;
    void actAlterarExecute() override;
    bool checkRecord() override;
    void fillRecord(bool inserting, const QDateTime &serverTime) override;
    qint64 newKey() override;
    int keyAttempts() const override;
    void afterSave(bool inserted) override;
    bool deleteRefused() override;

private:
    vetra::ui::DbEdit *dbeCodAmostral;
    vetra::ui::DbEdit *dbeNome;
    vetra::ui::DbMemo *dbmObservacao;
    vetra::ui::DbEdit *dbeAno;
    vetra::ui::DbGrid *dbgPrincipal;
};
