/*
 * Lays out the shared search dialog on SearchScreen. It holds one filter with a field list, a text
 * and a match list, plus Localizar, a grid of the given columns and four buttons. The public
 * members point at the widgets SearchScreen made.
 */
#include "framework/CatalogueSearch.h"

#include "platform/ui/MessageService.h"
#include "framework/ActionListScreen.h"

#include <QPushButton>

namespace vetra::framework {

CatalogueSearch::CatalogueSearch(ActionListScreen &owner, const QString &caption, const QList<SearchField> &fields,
                                 const QList<vetra::ui::DbGrid::Column> &columns, QWidget *parent)
    : SearchScreen(owner, parent)
{
    setWindowTitle(caption);
    setParametersTitle(QStringLiteral("Parâmetros"));
    // No match is preselected.
    edtTexto = addFilter({.text = {QStringLiteral("edtTexto"), QStringLiteral("Texto")},
                          .fields = fields,
                          .fieldList = {QStringLiteral("cbxCampo"), QStringLiteral("Campo procurado")},
                          .match = std::nullopt,
                          .matchList = {QStringLiteral("cbxCoincidir"), QStringLiteral("Coincidir")}});
    // Both lists come from the first filter, the only one added above.
    cbxCampo = filters().constFirst().fieldList;
    cbxCoincidir = filters().constFirst().matchList;
    bmpLocalizar = addSearchButton(QStringLiteral("bmpLocalizar"), QStringLiteral("&Localizar"));
    dbgConsulta = addGrid(QStringLiteral("dbgConsulta"), columns);
    bitAtualizar = addButton(QStringLiteral("bitAtualizar"), QStringLiteral("&Atualizar"));
    bitAjuda = addButton(QStringLiteral("bitAjuda"), QStringLiteral("A&juda"));
    bitOk = addChooseButton(QStringLiteral("bitOk"), QStringLiteral("&OK"));
    bitSair = addButton(QStringLiteral("bitSair"), QStringLiteral("&Sair"));
    setCancelButton(bitSair);
    // "&OK" stands with "&Localizar" among the parameters: Tab reaches it before the list.
    FormBuilder::tabOrder({cbxCampo, edtTexto, cbxCoincidir, bmpLocalizar, bitOk, dbgConsulta});
    resize(720, 420);

    connect(bitSair, &QPushButton::clicked, this, &QDialog::reject);
    // The owner is captured by reference, so it must outlive the dialog; Atualizar reopens the
    // owner's list.
    connect(bitAtualizar, &QPushButton::clicked, this, [&owner] { owner.reopen(); });
    connect(bitAjuda, &QPushButton::clicked, this, [this] { vetra::ui::messages().notImplemented(this); });
}

} // namespace vetra::framework
