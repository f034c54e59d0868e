#pragma once
// "637 - Cadastro de intercorrência": the incidents a spraying day may have (intercorrencia).
// The header editor lists every incident whatever its status; an incident that a bulletin names
// is never deleted.

#include "framework/ActionListScreen.h"

class QAction;

namespace vetra::ui {
class DbComboBox;
class DbEdit;
class DbGrid;
class DbMemo;
} // namespace vetra::ui

class TfrmIntercorrencia : public vetra::framework::ActionListScreen
{
    Q_OBJECT

public:
    static constexpr int formTag = 637;

    explicit TfrmIntercorrencia(QWidget *parent = nullptr);

protected:
    QWidget *firstField() const override;
    bool checkRecord() override;
    void fillRecord(bool inserting, const QDateTime &serverTime) override;
    void afterSave(bool inserted) override;
    void showSaveError(const std::exception &error) override;
    void actExcluirExecute() override;

private:
    vetra::ui::DbEdit *dbeCodigo;
    vetra::ui::DbEdit *dbeNomeIntercorrencia;
    vetra::ui::DbMemo *dbmDescricao;
    vetra::ui::DbComboBox *dbcStatus;
    vetra::ui::DbGrid *dbgPrincipal;
    QAction *actPesquisar;
};
