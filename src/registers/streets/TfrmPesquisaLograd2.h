#pragma once
// "Pesquisa logradouro": street frontages searched by cadastral sector, block, street code and
// part of the street name, on the main connection. The caller fills the edits it knows, sets the
// Tag (1: search as soon as the dialog shows) and reads the chosen row with handBack() after
// "&OK" (see registers/StreetHandBack.h). The hand-back carries the sector and the block.
// Screens of other subsystems open it through the screen registry with a StreetSearch.

#include "framework/HandOver.h"
#include "registers/records/streets/StreetChoice.h"
#include "registers/streets/StreetPickDialog.h"

#include <QString>
#include <optional>

class QLineEdit;

class TfrmPesquisaLograd2 : public vetra::registers::StreetPickDialog,
                            public vetra::framework::Receives<vetra::registers::StreetSearch>
{
    Q_OBJECT

public:
    explicit TfrmPesquisaLograd2(QWidget *parent = nullptr);
    ~TfrmPesquisaLograd2() override;

    void bmpLocalizarClick() override;
    void receive(const vetra::registers::StreetSearch &search) override;
    // Sorts the last search by a grid column's field; "Erro ao ordernar." when that fails.
    void dbgPrincipalTitleClick(const QString &field);

    QLineEdit *mkeSetor;
    QLineEdit *mkeQuadra;
    QLineEdit *mkeCodLograd;
    QLineEdit *mkeLograd;
    vetra::ui::DbGrid *dbgPrincipal;

protected:
    void firstShown() override;

private:
    struct Filters
    {
        QString setor, quadra, codLograd, lograd;
    };
    void FormShow();
    void qryPrincipalAfterOpen();
    void openSearch(const Filters &filters, const QString &orderBy);

    std::optional<Filters> m_lastSearch;
};
