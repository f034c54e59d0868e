#pragma once
// "Pesquisa": finds a staff member of the user's district by code or by part of the name, refuses
// an inactive one, and hands the chosen member back to the screen that opened it, which applies
// it to its own team fields:
//
//   if (const auto team = TfrmDistColeiraEquipePesq::chooseTeam(this)) {
//       mkeCodACE->setText(team->cdauxsan);
//       mkeDescriaoACE->setText(team->nmauxsan);
//   }

#include "framework/SearchScreen.h"

#include <QString>
#include <optional>

namespace vetra::collars {

// A team as the collar screens name it: its leader's code (as text) and name (upper-cased).
struct TeamMember
{
    QString cdauxsan;
    QString nmauxsan;
};

} // namespace vetra::collars

class TfrmDistColeiraEquipePesq : public vetra::framework::SearchScreen
{
    Q_OBJECT

public:
    explicit TfrmDistColeiraEquipePesq(QWidget *parent = nullptr);

    // Shows the dialog modally; the member under the cursor when closed with OK, nothing when
    // the list was empty or the dialog was closed another way.
    static std::optional<vetra::collars::TeamMember> chooseTeam(QWidget *parent);

    // "Pesquisar"; a database failure is reported, not thrown.
    void search() override;
    void bmpPesquisarClick() { search(); }
    // After OK.
    std::optional<vetra::collars::TeamMember> chosen() const;

    vetra::db::Query &qryPrincipal() { return results(); }

    QComboBox *cbbSelecao;
    QLineEdit *edtParametro;
    QPushButton *bmpPesquisar;
    QPushButton *bmpOK;
    vetra::ui::DbGrid *DBGrid1;

protected:
    bool mayRun() override;
    void fixedConditions(vetra::framework::SearchCondition &condition) const override;
    // Text that cannot be a code finds nobody.
    void refused() override;
    void searched() override;

private:
    void edtParametroEdited(const QString &text);
};
