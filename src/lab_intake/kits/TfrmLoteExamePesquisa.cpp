/*
 * Finds kit batches for the batch screen. The user picks one of four columns and types a text, and
 * a search runs KitBatches::searchStatement filtered on that column, with the text compared whole
 * as typed. mayRun guards each search, searched reports the row count in the title, and the OK
 * button hands back Id_lote_exame for chosenBatch to read.
 */
#include "lab_intake/kits/TfrmLoteExamePesquisa.h"

#include "lab_intake/records/reception/KitBatches.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/MessageService.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using vetra::framework::SearchField;
using vetra::framework::SearchKind;
using vetra::framework::SearchMatch;

namespace {

const QString kCaption = QStringLiteral("Pesquisa lote.");

} // namespace

TfrmLoteExamePesquisa::TfrmLoteExamePesquisa(QWidget *parent)
    : SearchScreen({QStringLiteral("Vetra_ZPDR"),
                    vetra::lab_intake::KitBatches::searchStatement(),
                    QStringLiteral("Id_lote_exame")},
                   parent)
{
    setObjectName(QStringLiteral("frmLoteExamePesquisa"));
    setWindowTitle(kCaption);
    // Batch number, method name (b.nome), licence and manufacturer are offered; Exact with a whole
    // match means the typed text must equal the column's value.
    mkeTexto = addFilter({.text = {QStringLiteral("mkeTexto"), QStringLiteral("Texto:")},
                          .fields = {{QStringLiteral("Número do lote."), QStringLiteral("Numero_lote"), SearchKind::Exact},
                                     {QStringLiteral("Método."), QStringLiteral("b.nome"), SearchKind::Exact},
                                     {QStringLiteral("Número licença."), QStringLiteral("Numero_licenca"), SearchKind::Exact},
                                     {QStringLiteral("Fabricante."), QStringLiteral("Nome_fabricante"), SearchKind::Exact}},
                          .fieldList = {QStringLiteral("cbbParametro"), QStringLiteral("Selecione:")},
                          .match = SearchMatch::Whole,
                          .asTyped = true});
    // The column list is the one addFilter just built, read from the first filter, so mkeTexto's
    // filter must stay the first one added.
    cbbParametro = filters().first().fieldList;
    bmpLocalizar = addSearchButton(QStringLiteral("bmpLocalizar"), QStringLiteral("&Localizar"));
    vetra::ui::DbGrid *grid = addGrid(QStringLiteral("DBGrid1"), {{QStringLiteral("Numero_lote"), QStringLiteral("Nº Lote")},
                                                                  {QStringLiteral("Data_validade"), QStringLiteral("Dt Valid.")},
                                                                  {QStringLiteral("Nome_fabricante"), QStringLiteral("Fabricante")},
                                                                  {QStringLiteral("Numero_licenca"), QStringLiteral("Nº Licença")},
                                                                  {QStringLiteral("nome"), QStringLiteral("Método")}});
    grid->setAccessibleName(QStringLiteral("Registros localizadas:"));
    bmpOK = addChooseButton(QStringLiteral("bmpOK"), QStringLiteral("&OK"));
    // Only Id_lote_exame is handed back, and chosenBatch reads exactly that.
    setHandBack({QStringLiteral("Id_lote_exame")});
    resize(640, 380);
}

QVariant TfrmLoteExamePesquisa::chosenBatch() const
{
    // With no hand-back, because nothing was chosen with OK, the result is a null QVariant, which
    // the batch screen takes as no choice.
    if (!handBack())
        return {};
    return handBack()->value(QStringLiteral("Id_lote_exame"));
}

bool TfrmLoteExamePesquisa::mayRun()
{
    // A search is refused first without a chosen column, then without text; spaces alone count as
    // no text.
    if (cbbParametro->currentIndex() < 0) {
        return refuse(cbbParametro, QStringLiteral("Falte selecionar um item da pesquisa."));
    }
    if (mkeTexto->text().trimmed().isEmpty()) {
        return refuse(mkeTexto, QStringLiteral("Falta digitar o texto a ser pesquisado."));
    }
    return true;
}

void TfrmLoteExamePesquisa::searched()
{
    // For example, 3 rows give the title "Pesquisa lote. - 3 registro(s) encontrado(s)."; no rows
    // reset the title and say so in a message.
    const int count = results().recordCount();
    if (count > 0) {
        setWindowTitle(kCaption + QStringLiteral(" - ") + QString::number(count)
                       + QStringLiteral(" registro(s) encontrado(s)."));
    } else {
        setWindowTitle(kCaption);
        vetra::ui::messages().info(QStringLiteral("Nenhum registro encontrado!"), this);
    }
}
