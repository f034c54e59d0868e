#pragma once
// "006 - Cargo": the job positions offered in the user register (table cargo). Texts lose
// their accents on Enter; a change is saved without a message.

#include "framework/CatalogueScreen.h"

namespace vetra::ui {
class DbEdit;
}

class TfrmUsuarioCargo : public vetra::framework::CatalogueScreen
{
    Q_OBJECT

public:
    static constexpr int formTag = 6;

    explicit TfrmUsuarioCargo(QWidget *parent = nullptr);

protected:
    QWidget *firstField() const override;
    void openSearch() override;
    void openReport() override;

private:
    vetra::ui::DbEdit *dbeCodCargo;
    vetra::ui::DbEdit *dbeDescricao;
    vetra::ui::DbEdit *dbeCodigoCargo;
    vetra::ui::DbEdit *dbeAtribuicao;
};
