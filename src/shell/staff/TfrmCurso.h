#pragma once
// "009 - Cursos e Treinamentos": the training courses (table Curso), a member of the
// action-list family. A course with participations cannot be deleted.

#include "framework/ActionListScreen.h"

namespace vetra::ui {
class DbEdit;
class DbGrid;
} // namespace vetra::ui

class TfrmCurso : public vetra::framework::ActionListScreen
{
    Q_OBJECT

public:
    static constexpr int formTag = 9;

    explicit TfrmCurso(QWidget *parent = nullptr);

protected:
    QWidget *firstField() const override;

private:
    vetra::ui::DbEdit *dbeCodCurso;
    vetra::ui::DbEdit *dbeNome;
    vetra::ui::DbEdit *dbeDtInicio;
    vetra::ui::DbEdit *dbeDtFim;
    vetra::ui::DbEdit *dbeDescricao;
    vetra::ui::DbGrid *dbgPrincipal;
};
