#pragma once
// "Pesquisa logradouro": street frontages searched by cadastral sector, block, street code and
// part of the street name, on the main connection. The caller fills the edits it knows, sets the
// Tag (1: search as soon as the dialog shows) and reads the chosen row with handBack() after
// "&OK" (see registers/StreetHandBack.h). The hand-back carries the sector and the block.

#include "platform/ui/Screen.h"
#include "registers/StreetHandBack.h"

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

class TfrmPesquisaLograd2 : public vetra::ui::Screen
{
    Q_OBJECT

public:
    explicit TfrmPesquisaLograd2(QWidget *parent = nullptr);
    ~TfrmPesquisaLograd2() override;

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // "&Localizar"; callers may run it before showing the dialog.
    void bmpLocalizarClick();
    // "&OK": keeps the current row (none when the grid is empty) and closes.
    void bmpOKClick();
    // Sorts the last search by a grid column's field; "Erro ao ordernar." when that fails.
    void dbgPrincipalTitleClick(const QString &field);

    std::optional<vetra::registers::StreetHandBack> handBack() const { return m_handBack; }
    vetra::db::Query &qryPrincipal() { return *m_qryPrincipal; }

    QLineEdit *mkeSetor;
    QLineEdit *mkeQuadra;
    QLineEdit *mkeCodLograd;
    QLineEdit *mkeLograd;
    QPushButton *bmpLocalizar;
    QPushButton *bmpOK;
    vetra::ui::DbGrid *dbgPrincipal;

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Filters
    {
        QString setor, quadra, codLograd, lograd;
    };
    void FormShow();
    void qryPrincipalAfterOpen();
    void openSearch(const Filters &filters, const QString &orderBy);

    int m_tag = 0;
    std::unique_ptr<vetra::db::Query> m_qryPrincipal;
    std::optional<Filters> m_lastSearch;
    std::optional<vetra::registers::StreetHandBack> m_handBack;
};
