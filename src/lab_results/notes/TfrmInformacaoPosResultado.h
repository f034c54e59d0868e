#pragma once
// "635 - Informação pós-resultado de exame.": the notes an exam can carry after its result
// (informacaoPosResultado). Names are unique; a note an exam carries is not deleted. Only
// laboratory and central users write.

#include "framework/ActionListScreen.h"

namespace vetra::ui {
class DbCheckBox;
class DbEdit;
class DbGrid;
} // namespace vetra::ui

class TfrmInformacaoPosResultado : public vetra::framework::ActionListScreen
{
    Q_OBJECT

public:
    static constexpr int formTag = 635;

    explicit TfrmInformacaoPosResultado(QWidget *parent = nullptr);

protected:
    void actNovoExecute() override;
    void actExcluirExecute() override;
    bool checkRecord() override;
    void fillRecord(bool inserting, const QDateTime &serverTime) override;
    void reopenAfterSave(bool inserted) override;
    QWidget *firstField() const override;

private:
    vetra::ui::DbEdit *dbeId_InformacaoPosResultado;
    vetra::ui::DbEdit *dbeNome;
    vetra::ui::DbEdit *dbeDescricao;
    vetra::ui::DbCheckBox *dbcDesabilitado;
    vetra::ui::DbGrid *dbgPrincipal;
};
