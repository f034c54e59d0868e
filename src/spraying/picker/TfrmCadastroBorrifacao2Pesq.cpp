/*
 * A SearchScreen that lists sprayed houses through openHouseSearch. It passes the session's
 * district and operation, the chosen field's index, the text and the house number. cbbCampoChange
 * keeps the label and the house-number field in step with the chosen field. "&OK" (choose) hands
 * the current row's bulletin number to the callback set by receive or setOnChosen, then accepts. A
 * double click or Enter in the grid rejects instead. "&Limpar" clears the filters and closes the
 * results.
 */
#include "spraying/picker/TfrmCadastroBorrifacao2Pesq.h"

#include "framework/Session.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/MessageService.h"
#include "spraying/records/bulletins/SprayingEntry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using vetra::framework::session;
using vetra::spraying::HouseSearch;

namespace {

// This is the background of the house-number field while it is locked.
const QColor idleColour(227, 227, 227);

} // namespace

TfrmCadastroBorrifacao2Pesq::TfrmCadastroBorrifacao2Pesq(QWidget *parent)
    : SearchScreen(RecordsRows{QStringLiteral("Vetra_ZPDR"),
                               // The houses' own comparisons (a number, a block as stored, parts of
                               // names) are the records', so the fields below name no column.
                               [this](vetra::db::Query &rows, const vetra::framework::SearchCondition &) {
                                   // The session values are converted with toInt, so a value that
                                   // is not a number is passed as 0.
                                   vetra::spraying::openHouseSearch(
                                       rows, session().vNridedis.toInt(), session().vNumIdtoOper.toInt(),
                                       {cbbCampo->currentIndex(), edtTexto->text(), edtNumEndereco->text()});
                               }},
                   parent)
{
    setObjectName(QStringLiteral("frmCadastroBorrifacao2Pesq"));
    setWindowTitle(QStringLiteral("Pesquisa"));
    results().setObjectName(QStringLiteral("qryAuxiliar"));
    // Enter moves nowhere here.
    setFocusMove(vetra::ui::FocusMove::None);

    // The order of these four entries gives the index that goes to openHouseSearch and that is
    // compared with HouseSearch::Street. It must stay in step with HouseSearch's values.
    edtTexto = addFilter({.text = {QStringLiteral("edtTexto"), QStringLiteral("Texto:"), QStringLiteral("lblTexto")},
                          .fields = {{QStringLiteral("Número do Boletim."), {}},
                                     {QStringLiteral("Número da quadra."), {}},
                                     {QStringLiteral("Nome do proprietário."), {}},
                                     {QStringLiteral("Logradouro."), {}}},
                          .fieldList = {QStringLiteral("cbbCampo"), QStringLiteral("Campo:")},
                          .asTyped = true});
    // The field list and label come from the first filter, the one just added for the text.
    cbbCampo = filters().first().fieldList;
    lblTexto = filters().first().label;
    edtNumEndereco = addFilter({.text = {QStringLiteral("edtNumEndereco"), QStringLiteral("Número: ")}, .asTyped = true});
    // A double click or Enter in the list closes the dialog without loading anything.
    DBGrid1 = addGrid(QStringLiteral("DBGrid1"), {{QStringLiteral("numbole"), QStringLiteral("Boletim:")},
                                                  {QStringLiteral("seqbole"), QStringLiteral("Seguência:")},
                                                  {QStringLiteral("numquat"), QStringLiteral("Quadra:")},
                                                  {QStringLiteral("nomprop"), QStringLiteral("Proprietário:")},
                                                  {QStringLiteral("tiplogr"), QStringLiteral("Tipo Lograd.")},
                                                  {QStringLiteral("deslogr"), QStringLiteral("Logradouro:")},
                                                  {QStringLiteral("numende"), QStringLiteral("Nº Endereço:")},
                                                  {QStringLiteral("numapto"), QStringLiteral("Complento:")}},
                      false);
    DBGrid1->setAccessibleName(QStringLiteral("Imóveis encontrados"));
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { reject(); });
    // reject closes the dialog without calling the chosen callback, unlike "&OK".
    onEnter(DBGrid1, [this] { reject(); });
    bmpLocalizar = addSearchButton(QStringLiteral("bmpLocalizar"), QStringLiteral("&Localizar"));
    bmpCancelar = addButton(QStringLiteral("bmpCancelar"), QStringLiteral("&Limpar"));
    bmpSair = addChooseButton(QStringLiteral("bmpSair"), QStringLiteral("&OK"));
    resize(760, 420);

    connect(cbbCampo, &QComboBox::currentIndexChanged, this, [this] { cbbCampoChange(); });
    connect(bmpCancelar, &QPushButton::clicked, this, [this] { bmpCancelarClick(); });
    // Runs once here so the label and the house-number field match the starting selection before
    // any change.
    cbbCampoChange();
}

TfrmCadastroBorrifacao2Pesq::~TfrmCadastroBorrifacao2Pesq() = default;

void TfrmCadastroBorrifacao2Pesq::cbbCampoChange()
{
    const QString item = cbbCampo->currentText();
    // Swaps the item's last character for a colon, so "Logradouro." becomes "Logradouro:". With no
    // item selected the label keeps its text.
    if (!item.isEmpty())
        lblTexto->setText(item.left(item.size() - 1) + QStringLiteral(":"));
    // Index -1 (no field) is not Street, so the number is cleared and locked in that case as well.
    const bool street = cbbCampo->currentIndex() == HouseSearch::Street;
    if (!street)
        edtNumEndereco->clear();
    edtNumEndereco->setReadOnly(!street);
    edtNumEndereco->setFocusPolicy(street ? Qt::StrongFocus : Qt::NoFocus);
    QPalette palette = edtNumEndereco->palette();
    palette.setColor(QPalette::Base, street ? this->palette().color(QPalette::Base) : idleColour);
    edtNumEndereco->setPalette(palette);
}

void TfrmCadastroBorrifacao2Pesq::searched()
{
    // Both a closed query and an empty result count as nothing found.
    if (!results().isOpen() || results().isEmpty())
        vetra::ui::messages().info(QStringLiteral("Nenhum registro encontrado."), this);
}

void TfrmCadastroBorrifacao2Pesq::bmpCancelarClick()
{
    // Setting index -1 emits currentIndexChanged when the index changes. That runs cbbCampoChange,
    // which locks the number field.
    cbbCampo->setCurrentIndex(-1);
    edtTexto->clear();
    edtNumEndereco->clear();
    // With the results closed, a following "&OK" hands nothing back.
    results().close();
}

void TfrmCadastroBorrifacao2Pesq::choose()
{
    const vetra::db::Query &q = results();
    // Every check must hold before the callback runs. The dialog is accepted in every case, so
    // "&OK" with no row closes without handing anything back.
    if (q.isOpen() && !q.isEmpty() && q.row() >= 0 && m_chosen)
        m_chosen(q.value(q.row(), q.fieldIndex(QStringLiteral("numbole"))).toInt());
    accept();
}
