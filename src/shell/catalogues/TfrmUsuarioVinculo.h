#pragma once
// "Vínculo do Usuário": the employment bonds that staff rows point to (table vinculo). Texts
// lose their accents on Enter; a change is saved without a message.

#include "framework/CatalogueScreen.h"

namespace vetra::ui {
class DbEdit;
}

class TfrmUsuarioVinculo : public vetra::framework::CatalogueScreen
{
    Q_OBJECT

public:
    // It hangs on no numbered menu entry: no group's rights row keys it.
    static constexpr int formTag = -1;

    explicit TfrmUsuarioVinculo(QWidget *parent = nullptr);

protected:
    QWidget *firstField() const override;
    void openSearch() override;
    void openReport() override;

private:
    vetra::ui::DbEdit *dbeCodVinculo;
    vetra::ui::DbEdit *dbeDescricao;
    vetra::ui::DbEdit *dbeObservacao;
};
