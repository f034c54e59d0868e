/*
 * Lists the open splits of the user's district, read by TeamJournal::openSplits, and undoes the
 * row the user picks. There are no team fields. The constructor lists at once, so the grid is
 * filled when the dialog opens, and reload lists again after an undo. The grid shows, for each
 * split, the counts still to be split and the counts already split, per size, with the user who
 * made it. Undoing goes through runAction with ops::undoJournalRow, as on the other undo screens.
 */
#include "collars/operations/TfrmExcluirFracionamento.h"

#include "collars/operations/OperationSupport.h"
#include "collars/records/StockMove.h"
#include "collars/records/TeamJournal.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/MessageService.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace vetra::collars;
using vetra::ui::messages;

TfrmExcluirFracionamento::TfrmExcluirFracionamento(QWidget *parent)
    : PickActionScreen(parent)
{
    setObjectName(QStringLiteral("frmExcluirFracionamento"));
    setWindowTitle(QStringLiteral("Excluir fracionamento de coleiras."));

    // The query is parented to the dialog, so it goes away with it.
    qryPrincipal = new vetra::db::Query(vetra::db::mainConnection(), this);
    qryPrincipal->setObjectName(QStringLiteral("qryPrincipal"));
    dbgPrincipal = makeField<vetra::ui::DbGrid>(QStringLiteral("dbgPrincipal"), QStringLiteral("Fracionamentos"));
    dbgPrincipal->setColumns({{QStringLiteral("InseridoEm"), QStringLiteral("Data do fracionamento:")},
                              {QStringLiteral("qt_coleira_pequena"), QStringLiteral("Á fracionar P:")},
                              {QStringLiteral("qt_coleira_media"), QStringLiteral("Á fracionar M:")},
                              {QStringLiteral("qt_coleira_grande"), QStringLiteral("Á fracionar G:")},
                              {QStringLiteral("qt_coleira_pequena_pronta"), QStringLiteral("Fracionada P:")},
                              {QStringLiteral("qt_coleira_media_pronta"), QStringLiteral("Fracionada M:")},
                              {QStringLiteral("qt_coleira_grande_pronta"), QStringLiteral("Fracionada G:")},
                              {QStringLiteral("nmauxsan"), QStringLiteral("Usuário que fracionou:")}});
    dbgPrincipal->bind(*qryPrincipal);
    BitBtn2 = makeButton(QStringLiteral("BitBtn2"), QStringLiteral("&Excluir fracionamento"));
    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QStringLiteral("&Sair"));

    // This list screen passes nullptr where the other screens pass their team rows, since nothing
    // needs to be chosen before listing.
    ops::layOutListScreen(this, nullptr, QStringLiteral(" Selecione o registro a ser excluido: "), dbgPrincipal,
                          {BitBtn2, BitBtn1}, createStatusBar(QStringLiteral("stbPrincipal"), 1));
    resize(760, 380);

    connect(BitBtn2, &QPushButton::clicked, this, &TfrmExcluirFracionamento::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    setCancelButton(BitBtn1);
    // The listing runs in the constructor, after the grid is bound, so the rows show without any
    // button.
    listar();
}

void TfrmExcluirFracionamento::listar()
{
    TeamJournal::openSplits(*qryPrincipal, ops::userDistrict());
}

void TfrmExcluirFracionamento::BitBtn2Click()
{
    Action undo;
    undo.notFound = QStringLiteral("Registro não encontrado.");
    undo.question = [](vetra::db::Query &) { return QStringLiteral("Deseja realmente concluir a exclusão?"); };
    // Of the Actions built in these files, only this one sets askBeforePicking.
    undo.askBeforePicking = true;
    undo.act = [](vetra::db::Query &row) -> Outcome {
        // A refusal names the size that fell short, and messageForSize turns it into the matching
        // "desfazer o fracionamento" text.
        if (const auto refused = ops::undoJournalRow(row))
            return {false, ops::messageForSize(
                               *refused, QStringLiteral("Quantidade de coleiras pequenas insuficiente para desfazer o fracionamento."),
                               QStringLiteral("Quantidade de coleiras média insuficiente para desfazer o fracionamento."),
                               QStringLiteral("Quantidade de coleiras grande insuficiente para desfazer o fracionamento."))};
        // The success text says the record was deleted rather than that the operation was done,
        // and it uses Notice::OkQuestion as the release screen does.
        return {true, QStringLiteral("Registro excluído com sucesso."), Notice::OkQuestion};
    };
    runAction(undo);
}
