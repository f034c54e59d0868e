#pragma once
// "008 - Cadastro de vacina": the vaccines given to staff (table Vacina), the clearest member
// of the action-list family. A vaccine that staff vaccinations use cannot be deleted.

#include "framework/ActionListScreen.h"

namespace vetra::ui {
class DbEdit;
class DbGrid;
} // namespace vetra::ui

class TfrmVacina : public vetra::framework::ActionListScreen
{
    Q_OBJECT

public:
    static constexpr int formTag = 8;

    explicit TfrmVacina(QWidget *parent = nullptr);

protected:
    QWidget *firstField() const override;

private:
    vetra::ui::DbEdit *dbeCodVacina;
    vetra::ui::DbEdit *dbeNome;
    vetra::ui::DbEdit *dbeDescricao;
    vetra::ui::DbGrid *dbgPrincipal;
};
