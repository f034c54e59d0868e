#pragma once
// "603 - Censitário": the census areas (Censitario) of the session's canine inquiry, numbered
// from 1 within each district. District users keep their own district; the central level
// chooses one of the nine districts for a new area and sees every district after Atualizar.
// An area that a census bulletin (category "CE") uses cannot be deleted.

#include "framework/AreaRegister.h"

class QAction;

namespace vetra::ui {
class DbEdit;
class DbGrid;
class DbLookupCombo;
class DbMemo;
} // namespace vetra::ui

class TfrmCensitario : public vetra::framework::AreaRegister
{
    Q_OBJECT

public:
    static constexpr int formTag = 603;
    // The description column holds this many characters.
    static constexpr int descricaoLimit = 255;

    explicit TfrmCensitario(QWidget *parent = nullptr);
    ~TfrmCensitario() override;

protected:
    QWidget *firstField() const override;
    void actNovoExecute() override;
    void actAlterarExecute() override;
    void actAtualizarExecute() override;
    void actCancelarExecute() override;
    void actExcluirExecute() override;
    bool checkRecord() override;
    void afterSave(bool inserted) override;
    void showSaveError(const std::exception &error) override;

private:
    void Action1Execute();

    vetra::ui::DbEdit *dbeCodCen;
    vetra::ui::DbEdit *dbeNome;
    vetra::ui::DbMemo *dbmDescricao;
    vetra::ui::DbLookupCombo *dblDistrito;
    vetra::ui::DbEdit *dbeRg;
    vetra::ui::DbGrid *dbgPrincipal;
    QAction *Action1;
};
