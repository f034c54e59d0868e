/*
 * Builds the block search dialog on SearchScreen, reading BlockList's select lines with results
 * ordered by district, area and block number. One text filter searches either the block number or
 * the cadastral sector, picked in cbbSelecao. search() pads a block number before handing over to
 * the base search. The chosen row hands back its district, area and block number, and
 * chosenBlock() turns them into a Block.
 */
#include "registers/territory/TfrmCadastroQuadra_Localizar.h"

#include "platform/db/Query.h"
#include "registers/records/territory/BlockList.h"
#include "registers/records/territory/BlockNumber.h"
#include "platform/ui/FieldText.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using vetra::framework::SearchKind;
using vetra::framework::SearchMatch;
using vetra::registers::BlockList;

// The order "a.nridedis, a.nrideaab, a.cdquactm" sorts matches by district, then area, then block
// number within the area.
TfrmCadastroQuadra_Localizar::TfrmCadastroQuadra_Localizar(QWidget *parent)
    : SearchScreen({QStringLiteral("Vetra_ZPDR"), BlockList::selectLines(), QStringLiteral("a.nridedis, a.nrideaab, a.cdquactm")},
                   parent)
{
    setObjectName(QStringLiteral("frmCadastroQuadra_Localizar"));
    setWindowTitle(QStringLiteral("Localizar quadra."));
    results().setObjectName(QStringLiteral("qryLocaliza"));

    // The only filter: field 0 (block number, exact) is preselected, field 1 (sector) must be a
    // number, and the whole text has to match.
    ediTexto = addFilter({.text = {QStringLiteral("ediTexto"), QStringLiteral("Texto:")},
                          .fields = {{QStringLiteral("Nº quadra"), QStringLiteral("a.cdquactm"), SearchKind::Exact},
                                     {QStringLiteral("Setor CTM"), QStringLiteral("a.nrsetctm"), SearchKind::Number}},
                          .fieldList = {QStringLiteral("cbbSelecao"), QStringLiteral("Selecione:")},
                          .initialField = 0,
                          .match = SearchMatch::Whole});
    // Kept from the single filter so search() can tell which field is selected.
    cbbSelecao = filters().constFirst().fieldList;
    BitBtn1 = addSearchButton(QStringLiteral("BitBtn1"), QStringLiteral("&Localizar"));
    dbgLocaliza = addGrid(QStringLiteral("DBGrid1"), {{QStringLiteral("nridedis"), QStringLiteral("Distrito")},
                                                      {QStringLiteral("nrideaab"), QStringLiteral("Área")},
                                                      {QStringLiteral("nrsetctm"), QStringLiteral("Setor CTM")},
                                                      {QStringLiteral("cdquactm"), QStringLiteral("Quadra")},
                                                      {QStringLiteral("cdzonctm"), QStringLiteral("Zona CTM")},
                                                      {QStringLiteral("nrsetcen"), QStringLiteral("Setor Censitário")},
                                                      {QStringLiteral("coo_x"), QStringLiteral("Coordenada X")},
                                                      {QStringLiteral("coo_y"), QStringLiteral("Coordenada Y")},
                                                      {QStringLiteral("tipo"), QStringLiteral("Tipo")},
                                                      {QStringLiteral("status"), QStringLiteral("Status")},
                                                      {QStringLiteral("ciclo"), QStringLiteral("Ciclo")}});
    bmpOK = addChooseButton(QStringLiteral("bmpOK"), QStringLiteral("&OK"));
    // "&OK" goes with "&Localizar", before the list.
    vetra::framework::FormBuilder::tabOrder({cbbSelecao, ediTexto, BitBtn1, bmpOK, dbgLocaliza});
    // These three column names must stay the same as the keys chosenBlock() reads, or it would get
    // 0 and empty strings.
    setHandBack({QStringLiteral("nridedis"), QStringLiteral("nrideaab"), QStringLiteral("cdquactm")});
    resize(760, 420);
}

void TfrmCadastroQuadra_Localizar::search()
{
    // Only a block-number search with some text is padded, and the padded text is written back so
    // the user sees the value actually searched; sector searches and empty text pass through
    // unchanged.
    if (cbbSelecao->currentIndex() == 0 && !ediTexto->text().isEmpty())
        vetra::ui::showText(ediTexto, vetra::registers::BlockNumber::padded(ediTexto->text()));
    SearchScreen::search();
}

std::optional<TfrmCadastroQuadra_Localizar::Block> TfrmCadastroQuadra_Localizar::chosenBlock() const
{
    // Nothing handed back, or an empty row, means no block was chosen.
    if (!handBack() || handBack()->isEmpty())
        return std::nullopt;
    const QVariantMap &row = *handBack();
    return Block{row.value(QStringLiteral("nridedis")).toInt(), row.value(QStringLiteral("nrideaab")).toInt(),
                 row.value(QStringLiteral("cdquactm")).toString()};
}
