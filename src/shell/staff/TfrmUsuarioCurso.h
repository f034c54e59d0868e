#pragma once
// "019 - Controle de Cursos": ticks, for one course, the active staff of the user's district
// who took part (table UsuarioCurso).

#include "shell/staff/StaffTickScreen.h"

class QComboBox;

class TfrmUsuarioCurso : public vetra::shell::StaffTickScreen
{
    Q_OBJECT

public:
    static constexpr int formTag = 19;

    explicit TfrmUsuarioCurso(QWidget *parent = nullptr);

protected:
    Missing missingChoice() const override;
    QVariantList choiceValues() const override;

private:
    QComboBox *dblCurso;
};
