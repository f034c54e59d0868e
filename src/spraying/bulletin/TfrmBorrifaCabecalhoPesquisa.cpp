/*
 * Search dialog that only collects a bulletin number for its caller. mayRun requires a chosen
 * field and some text. searched passes the text as typed through bulletinAsked, and the caller
 * loads the bulletin. The grid is bound to the caller's houses query, so it follows whatever the
 * caller reloads.
 */
#include "spraying/bulletin/TfrmBorrifaCabecalhoPesquisa.h"

#include "platform/ui/DbGrid.h"
#include "platform/ui/MessageService.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

TfrmBorrifaCabecalhoPesquisa::TfrmBorrifaCabecalhoPesquisa(vetra::db::Query &houses, QWidget *parent)
    : SearchScreen(houses, parent)
{
    setObjectName(QStringLiteral("frmBorrifaCabecalhoPesquisa"));
    setWindowTitle(QStringLiteral("Pesquisa"));
    // A title bar without the close and other window buttons, so the dialog is left through Sair.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFocusMove(vetra::ui::FocusMove::None);

    // The bulletin is found by the caller: the field names no column.
    mkeTexto = addFilter({.text = {QStringLiteral("mkeTexto"), QStringLiteral("Texto:")},
                          .fields = {{QStringLiteral("Boletim"), {}}},
                          .fieldList = {QStringLiteral("cbbSelecao"), QStringLiteral("Seleção:")},
                          .asTyped = true});
    // The selection list of the single filter, kept so mayRun can check it.
    cbbSelecao = filters().first().fieldList;
    BitBtn2 = addSearchButton(QStringLiteral("BitBtn2"), QStringLiteral("Localizar"));
    BitBtn1 = addButton(QStringLiteral("BitBtn1"), QStringLiteral("&Sair"));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    setCancelButton(BitBtn1);
    DBGrid1 = addGrid(QStringLiteral("DBGrid1"), {{QStringLiteral("numbole"), QStringLiteral("Boletim")},
                                                  {QStringLiteral("seqbole"), QStringLiteral("Amostra")},
                                                  {QStringLiteral("tiplogr"), QStringLiteral("Tipo")},
                                                  {QStringLiteral("deslogr"), QStringLiteral("Logradouro")},
                                                  {QStringLiteral("numende"), QStringLiteral("Nº")},
                                                  {QStringLiteral("numapto"), QStringLiteral("Complemento")}},
                      false);
    // Sair follows the search button, before the houses found.
    vetra::framework::FormBuilder::tabOrder({cbbSelecao, mkeTexto, BitBtn2, BitBtn1, DBGrid1});
    resize(620, 360);
}

bool TfrmBorrifaCabecalhoPesquisa::mayRun()
{
    // Index -1 means no field has been chosen.
    if (cbbSelecao->currentIndex() < 0) {
        return refuse(cbbSelecao, QStringLiteral("Selecione o campo a ser pesquisado!"));
    }
    // Text made only of spaces counts as empty. The emitted text is still the untrimmed one.
    if (mkeTexto->text().trimmed().isEmpty()) {
        return refuse(mkeTexto, QStringLiteral("Digite o texto a ser localizado."));
    }
    return true;
}

void TfrmBorrifaCabecalhoPesquisa::searched()
{
    // The raw text is passed on; locateBulletin converts it and reports when nothing is found.
    emit bulletinAsked(mkeTexto->text());
}
