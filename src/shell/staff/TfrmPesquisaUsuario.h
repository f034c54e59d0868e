#pragma once
// "Pesquisa usuário.": a search over every staff row (all districts, inactive and blocked rows
// too) that hands the chosen person's code and name back to the screen that opened it. The
// caller says who it is by the Tag: 1 the canine-survey search, 2 the spraying search; with any
// other Tag the dialog searches nothing and hands nothing back.

#include "platform/ui/Screen.h"

#include <QString>
#include <memory>
#include <optional>

class QLineEdit;
class QPushButton;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbGrid;
}

class TfrmPesquisaUsuario : public vetra::ui::Screen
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
    ~TfrmPesquisaUsuario() override;

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // The caller's code and name fields, copied in before showing.
    void setCodigo(const QString &code);
    void setNome(const QString &name);

    // "&Pesquisar".
    void bmpPesquisarClick();
    // Set by OK for Tag 1 and 2; nothing after closing by the window's close box.
    std::optional<Choice> chosen() const { return m_chosen; }

    vetra::db::Query &qryPrincipal() { return *m_qryPrincipal; }

    QLineEdit *edtCodigo;
    QLineEdit *edtNome;
    QPushButton *bmpPesquisar;
    QPushButton *bitOk;
    vetra::ui::DbGrid *dbgPesquisa;

private:
    void bitOkClick();

    int m_tag = 0;
    std::unique_ptr<vetra::db::Query> m_qryPrincipal;
    std::optional<Choice> m_chosen;
};
