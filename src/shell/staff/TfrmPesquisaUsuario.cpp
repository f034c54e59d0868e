/*
 * Searches staff accounts by code and by upper-cased name, using StaffAccounts' search lines and
 * order, and hands back the chosen row's cdauxsan and nmauxsan. receive takes a StaffPick's tag
 * and starting text into the filters, and done calls the pick's callback with the choice once the
 * dialog is accepted.
 */
#include "shell/staff/TfrmPesquisaUsuario.h"

#include "shell/records/StaffAccounts.h"
#include "platform/ui/FieldText.h"

#include <QLineEdit>

using vetra::framework::SearchKind;
using vetra::framework::SearchMatch;

TfrmPesquisaUsuario::TfrmPesquisaUsuario(QWidget *parent)
    : SearchScreen({QStringLiteral("Vetra_ZPDR"), vetra::shell::StaffAccounts::searchLines(),
                    vetra::shell::StaffAccounts::searchOrder()},
                   parent)
{
    setObjectName(QStringLiteral("frmPesquisaUsuario"));
    setWindowTitle(QStringLiteral("Pesquisa usuário."));

    // An empty code filter matches everyone; a filled one must equal a.cdauxsan as a whole number.
    edtCodigo = addFilter({.text = {QStringLiteral("edtCodigo"), QStringLiteral("Código")},
                           .fields = {{QStringLiteral("Código"), QStringLiteral("a.cdauxsan"), SearchKind::Number}},
                           .match = SearchMatch::Whole,
                           .emptyMeansAll = true});
    // Input here is upper-cased, as setNome also does with the text it is given.
    edtNome = addFilter({.text = {QStringLiteral("edtNome"), QStringLiteral("Nome")},
                         .fields = {{QStringLiteral("Nome"), QStringLiteral("a.nmauxsan"), SearchKind::Text}},
                         .emptyMeansAll = true,
                         .upperCase = true,
                         .maxLength = 40});
    bmpPesquisar = addSearchButton(QStringLiteral("bmpPesquisar"), QStringLiteral("&Pesquisar"));
    dbgPesquisa = addGrid(QStringLiteral("dbgPesquisa"), {{QStringLiteral("distrito"), QStringLiteral("Distrito")},
                                                          {QStringLiteral("cdauxsan"), QStringLiteral("Código")},
                                                          {QStringLiteral("nmauxsan"), QStringLiteral("Nome")}});
    dbgPesquisa->setAccessibleName(QStringLiteral("Usuários encontrados"));
    bitOk = addChooseButton(QStringLiteral("bitOk"), QStringLiteral("&OK"));
    // Only these two columns of the chosen row are kept, and chosen reads them back.
    setHandBack({QStringLiteral("cdauxsan"), QStringLiteral("nmauxsan")});
    resize(480, 360);
}

void TfrmPesquisaUsuario::setCodigo(const QString &code)
{
    vetra::ui::showText(edtCodigo, code);
}

void TfrmPesquisaUsuario::setNome(const QString &name)
{
    vetra::ui::showText(edtNome, name.toUpper());
}

std::optional<TfrmPesquisaUsuario::Choice> TfrmPesquisaUsuario::chosen() const
{
    // With no hand-back row there is no choice.
    if (!handBack())
        return std::nullopt;
    return Choice{handBack()->value(QStringLiteral("cdauxsan")).toString(),
                  handBack()->value(QStringLiteral("nmauxsan")).toString()};
}

void TfrmPesquisaUsuario::receive(const vetra::framework::StaffPick &pick)
{
    m_pick = pick;
    setTag(pick.tag);
    setCodigo(pick.code);
    setNome(pick.name);
}

void TfrmPesquisaUsuario::done(int result)
{
    // The callback runs only when the dialog is accepted, only when the pick supplied one, and
    // only when a row was handed back.
    SearchScreen::done(result);
    if (result == QDialog::Accepted && m_pick.chosen) {
        if (const auto choice = chosen())
            m_pick.chosen(choice->cdauxsan, choice->nmauxsan);
    }
}
