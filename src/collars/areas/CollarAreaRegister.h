#pragma once
// The census-with-collar (642) and collar-exchange (643) area registers: the named areas of the
// session's canine inquiry in which field teams work bulletins of category "CC" or "TC". District
// users save only their own district; entering the grid page may list the own district again.
// Both screens are this one area register over a CollarAreaVariant.

#include "collars/records/CollarAreaVariant.h"
#include "framework/AreaRegister.h"

class QAction;

namespace vetra::ui {
class DbEdit;
class DbGrid;
class DbLookupCombo;
class DbMemo;
} // namespace vetra::ui

namespace vetra::collars {

class CollarAreaRegister : public vetra::framework::AreaRegister
{
    Q_OBJECT

public:
    // The description column holds this many characters.
    static constexpr int descricaoLimit = 255;

    ~CollarAreaRegister() override;

    const CollarAreaVariant &variant() const { return m_variant; }

protected:
    CollarAreaRegister(const CollarAreaVariant &variant, QWidget *parent);

    QWidget *firstField() const override;
    void actAlterarExecute() override;
    void actCancelarExecute() override;
    void actExcluirExecute() override;
    bool checkRecord() override;
    void fillRecord(bool inserting, const QDateTime &serverTime) override;
    void showSaveError(const std::exception &error) override;

private:
    void pageChanged(int index);

    const CollarAreaVariant &m_variant;

    vetra::ui::DbEdit *dbeCodigo;
    vetra::ui::DbEdit *dbeNome;
    vetra::ui::DbLookupCombo *dblDistrito;
    vetra::ui::DbEdit *dbeRG;
    vetra::ui::DbMemo *dbmDescricao;
    vetra::ui::DbGrid *dbgPrincipal;
    QAction *actImprimir;
};

} // namespace vetra::collars
