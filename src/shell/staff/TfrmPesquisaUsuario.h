#pragma once
// "Pesquisa usuário.": a search over every staff row (all districts, inactive and blocked rows
// too) that hands the chosen person's code and name back to the screen that opened it. The
// caller says who it is by the Tag: 1 the canine-survey search, 2 the spraying search; with any
// other Tag the dialog searches nothing and hands nothing back. Screens of other subsystems open
// it through the screen registry with a StaffPick.

#include "framework/HandOver.h"
#include "framework/SearchScreen.h"
#include "framework/StaffPick.h"

#include <QString>
#include <optional>

class TfrmPesquisaUsuario : public vetra::framework::SearchScreen,
                            public vetra::framework::Receives<vetra::framework::StaffPick>
{
    Q_OBJECT

public:
    // What OK hands back: the code as text and the name; empty when the grid had no row.
    struct Choice
    {
        QString cdauxsan;
        QString nmauxsan;
    };

    explicit TfrmPesquisaUsuario(QWidget *parent = nullptr);

    // Tag, code and name from the caller; OK hands the choice to pick.chosen.
    void receive(const vetra::framework::StaffPick &pick) override;

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // The caller's code and name fields, copied in before showing.
    void setCodigo(const QString &code);
    void setNome(const QString &name);

    // "&Pesquisar".
    void bmpPesquisarClick() { search(); }
    // Set by OK for Tag 1 and 2; nothing after closing by the window's close box.
    std::optional<Choice> chosen() const;

    vetra::db::Query &qryPrincipal() { return results(); }

    QLineEdit *edtCodigo;
    QLineEdit *edtNome;
    QPushButton *bmpPesquisar;
    QPushButton *bitOk;
    vetra::ui::DbGrid *dbgPesquisa;

protected:
    bool mayRun() override { return handsBack(); }
    bool handsBack() const override { return m_tag == 1 || m_tag == 2; }
    void done(int result) override;

private:
    int m_tag = 0;
    vetra::framework::StaffPick m_pick;
};
