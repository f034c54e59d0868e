/*
 * Lists one team's releases of collars (operation::releaseToTeam) and undoes the row the user
 * picks. The team comes either from setTeam, which shows the code and name and lists, or from the
 * search button, which fills both fields and then lists. Unlike the operations screen, the code
 * field has no exit handler, so a typed code alone does not relist. The grid is bound to
 * qryPrincipal, which pickList hands to runAction, and reload calls listar again after an action.
 */
#include "collars/operations/TfrmExcluiLiberacaoEquipe.h"

#include "collars/operations/OperationSupport.h"
#include "collars/records/StockMove.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/MessageService.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace vetra::collars;
using vetra::ui::messages;

TfrmExcluiLiberacaoEquipe::TfrmExcluiLiberacaoEquipe(QWidget *parent)
    : PickActionScreen(parent)
{
    setObjectName(QStringLiteral("frmExcluiLiberacaoEquipe"));
    setWindowTitle(QStringLiteral("Desfazer liberação  de coleiras."));

    mkeCodACE = makeField<QLineEdit>(QStringLiteral("mkeCodACE"));
    mkeDescriaoACE = makeField<QLineEdit>(QStringLiteral("mkeDescriaoACE"));
    bmpLocalizar = makeButton(QStringLiteral("bmpLocalizar"), QStringLiteral("&Localizar..."));
    qryPrincipal = new vetra::db::Query(vetra::db::mainConnection(), this);
    qryPrincipal->setObjectName(QStringLiteral("qryPrincipal"));
    dbgPrincipal = makeField<vetra::ui::DbGrid>(QStringLiteral("dbgPrincipal"), QStringLiteral("Liberações da equipe"));
    dbgPrincipal->setColumns({{QStringLiteral("dataOperacao"), QStringLiteral("Dt Operação")},
                              {QStringLiteral("cdauxsan"), QStringLiteral("Cód. equipe")},
                              {QStringLiteral("equipe"), QStringLiteral("Equipe")},
                              {QStringLiteral("qt_coleira_pequena_pronta"), QStringLiteral("Qt. Pequena")},
                              {QStringLiteral("qt_coleira_media_pronta"), QStringLiteral("Qt. Média")},
                              {QStringLiteral("qt_coleira_grande_pronta"), QStringLiteral("Qt. Grande")},
                              {QStringLiteral("quemInseriuRegistro"), QStringLiteral("Quem registrou.")},
                              {QStringLiteral("InseridoEm"), QStringLiteral("Dt. inserção")}});
    dbgPrincipal->bind(*qryPrincipal);
    BitBtn2 = makeButton(QStringLiteral("BitBtn2"), QStringLiteral("Desfazer liberação"));
    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QStringLiteral("&Sair"));

    ops::layOutListScreen(this,
                          ops::teamRows(makeLabel(QStringLiteral("Código:"), mkeCodACE), mkeCodACE,
                                        makeLabel(QStringLiteral("nome:"), mkeDescriaoACE), mkeDescriaoACE, bmpLocalizar),
                          QStringLiteral(" Selecione o registro a ser excluido: "), dbgPrincipal, {BitBtn2, BitBtn1},
                          createStatusBar(QStringLiteral("stbPrincipal"), 1));
    resize(760, 420);

    // The list is rebuilt right after the search. When the search leaves no usable code, listar
    // returns without running a query.
    connect(bmpLocalizar, &QPushButton::clicked, this, [this] {
        ops::searchTeamInto(this, mkeCodACE, mkeDescriaoACE);
        listar();
    });
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmExcluiLiberacaoEquipe::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    setCancelButton(BitBtn1);
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
}

void TfrmExcluiLiberacaoEquipe::setTeam(const QString &code, const QString &name)
{
    // Code and name are shown as given, with no trimming and no lookup or inactive-member check,
    // before listing.
    vetra::ui::showText(mkeCodACE, code);
    vetra::ui::showText(mkeDescriaoACE, name);
    listar();
}

void TfrmExcluiLiberacaoEquipe::listar()
{
    // The listing needs a code that parses as a leader code; otherwise qryPrincipal is not
    // touched.
    const std::optional<int> leader = ops::leaderCode(mkeCodACE->text());
    if (!leader)
        return;
    // Releases are listed with the last flag false, as losses are on the operations screen.
    ops::listTeamOperations(*qryPrincipal, ops::userDistrict(), *leader, operation::releaseToTeam, false);
}

void TfrmExcluiLiberacaoEquipe::BitBtn2Click()
{
    Action undo;
    undo.notFound = QStringLiteral("Registro não encontrado.");
    undo.question = [](vetra::db::Query &) { return QStringLiteral("Deseja realmente concluir a exclusão?"); };
    // The act captures nothing because every refusal text here depends only on which size fell
    // short, chosen by messageForSize.
    undo.act = [](vetra::db::Query &row) -> Outcome {
        if (const auto refused = ops::undoJournalRow(row))
            return {false, ops::messageForSize(
                               *refused, QStringLiteral("Quantidade de coleiras pequenas insuficiente para desfazer a liberação."),
                               QStringLiteral("Quantidade de coleiras média insuficiente para desfazer a liberação."),
                               QStringLiteral("Quantidade de coleiras grande insuficiente para desfazer a liberação."))};
        // Success is reported with Notice::OkQuestion, a notice kind that the operations screen
        // does not pass.
        return {true, QStringLiteral("Operação realizada com sucesso."), Notice::OkQuestion};
    };
    runAction(undo);
}
