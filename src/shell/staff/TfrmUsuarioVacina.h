#pragma once
// "020 - Controle de Vacina.": ticks, for one vaccine and one year, the active staff of the
// user's district who received it (table UsuarioVacina).

#include "shell/staff/StaffTickScreen.h"

class QComboBox;

class TfrmUsuarioVacina : public vetra::shell::StaffTickScreen
{
    Q_OBJECT

public:
    static constexpr int formTag = 20;

    explicit TfrmUsuarioVacina(QWidget *parent = nullptr);

protected:
    Missing missingChoice() const override;
    QVariantList choiceValues() const override;

private:
    QComboBox *dblVacina;
    QComboBox *cbxAno;
};
