/*
 * Builds the batch search dialog on the base search screen: one text filter over batch number or
 * maker, a search button, a five-column result grid and an OK button. mayRun lets a search run
 * only when a field is chosen and a text is typed, and the two connections clear the mark it
 * leaves on a control once the user changes it. After the dialog closes, chosen reads the batch
 * key that setHandBack names.
 */
#include "collars/batches/TfrmRegistroColeiraPesquisa.h"

#include "collars/records/CollarBatchLists.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using vetra::collars::CollarBatchLists;
using vetra::framework::SearchKind;
using vetra::framework::SearchMatch;

// The key column named here is also the one setHandBack lists and chosen looks for.
TfrmRegistroColeiraPesquisa::TfrmRegistroColeiraPesquisa(QWidget *parent)
    : SearchScreen({QStringLiteral("Vetra_ZPDR"), CollarBatchLists::searchStatement(), QStringLiteral("Id_Coleira_Lote")}, parent)
{
    setObjectName(QStringLiteral("frmRegistroColeiraPesquisa"));
    setWindowTitle(QStringLiteral("Pesquisa - Registro de coleiras."));

    // Either text anywhere, upper and lower case alike, as typed.
    edtParametro = addFilter({.text = {QStringLiteral("edtParametro"), QStringLiteral("Parametro de pesquisa:")},
                              .fields = {{QStringLiteral("Número do lote"), QStringLiteral("Numero_Lote"), SearchKind::Text},
                                         {QStringLiteral("Fabricante"), QStringLiteral("Fabricante"), SearchKind::Text}},
                              .fieldList = {QStringLiteral("cbbCampo"), QStringLiteral("Selecione:")},
                              .match = SearchMatch::AnyPart,
                              .asTyped = true});
    // Only one filter is added, so the first filter's field list is the combo that addFilter
    // built.
    cbbCampo = filters().first().fieldList;
    bmpPesquisar = addSearchButton(QStringLiteral("bmpPesquisar"), QStringLiteral("&Pesquisar"));
    auto *dbgPrincipal = addGrid(QStringLiteral("dbgPrincipal"),
                                 {{QStringLiteral("Numero_Lote"), QStringLiteral("Nº Lote")},
                                  {QStringLiteral("Fabricante"), QStringLiteral("Fabricante")},
                                  {QStringLiteral("Data_Validade"), QStringLiteral("Dt. validade")},
                                  {QStringLiteral("Data_Recebimento"), QStringLiteral("Dt. recebimento")},
                                  {QStringLiteral("Qt_Coleira_recebida"), QStringLiteral("Quantidade")}});
    dbgPrincipal->setAccessibleName(QStringLiteral("Resultado encontrado"));
    bmpOK = addChooseButton(QStringLiteral("bmpOK"), QStringLiteral("&OK"));
    // OK follows the search button, before the result.
    vetra::framework::FormBuilder::tabOrder({cbbCampo, edtParametro, bmpPesquisar, bmpOK, dbgPrincipal});
    setHandBack({QStringLiteral("Id_Coleira_Lote")});
    resize(600, 360);

    // Changing the field or typing in the text removes the mark that mayRun put on that control.
    connect(cbbCampo, &QComboBox::currentIndexChanged, this, [this] { clearMark(cbbCampo); });
    connect(edtParametro, &QLineEdit::textEdited, this, [this] { clearMark(edtParametro); });
}

std::optional<qint64> TfrmRegistroColeiraPesquisa::chosen() const
{
    // With nothing found the batch page keeps what it showed.
    if (!handBack() || !handBack()->contains(QStringLiteral("Id_Coleira_Lote")))
        return std::nullopt;
    // A key that is present is read as a 64-bit integer; toLongLong gives 0 if the value does not
    // convert.
    return handBack()->value(QStringLiteral("Id_Coleira_Lote")).toLongLong();
}

bool TfrmRegistroColeiraPesquisa::mayRun()
{
    const QString message = QStringLiteral("Selecione um campo de pesquisa.");
    // The field is checked first, so when neither is given only the combo is marked; both refusals
    // use the same message.
    if (cbbCampo->currentIndex() < 0) {
        refuse(cbbCampo, message, Refusal::Marked);
        return false;
    }
    // Only an empty text is refused; a text of spaces alone goes on to the search.
    if (edtParametro->text().isEmpty()) {
        refuse(edtParametro, message, Refusal::Marked);
        return false;
    }
    return true;
}
