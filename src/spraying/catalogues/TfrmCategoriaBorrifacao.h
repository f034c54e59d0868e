#pragma once
// "405 - Categoria de Borrifação.": the bulletin categories (Borrifacao_Categoria). Only the
// "ATIVO" ones are offered to a new bulletin; a category that a bulletin names is never
// deleted. It opens on an empty list; "Atualizar" lists every category, the search one.

#include "framework/ActionListScreen.h"

class QAction;

namespace vetra::ui {
class DbCheckBox;
class DbEdit;
class DbGrid;
class DbMemo;
} // namespace vetra::ui

class TfrmCategoriaBorrifacao : public vetra::framework::ActionListScreen
{
    Q_OBJECT

public:
    static constexpr int formTag = 505;

    explicit TfrmCategoriaBorrifacao(QWidget *parent = nullptr);

    // Lists the one category (the search's choice).
    void showCategory(const QVariant &id);

protected:
    QWidget *firstField() const override;
    bool checkRecord() override;
    void actCancelarExecute() override;

private:
    void actPesquisarExecute();
    void actImprimirExecute();

    vetra::ui::DbEdit *dbeID;
    vetra::ui::DbEdit *dbeNome;
    vetra::ui::DbCheckBox *DBCheckBox1;
    vetra::ui::DbMemo *dbmDescricao;
    vetra::ui::DbGrid *dbgPrincipal;
    QAction *actPesquisar;
    QAction *actImprimir;
};
