/*
 * Lists one team's past operations of one chosen kind (loss, return or adjustment) and undoes the
 * row the user picks. Leaving the code field resolves the leader code and shows the member's name,
 * refusing an inactive member. The search button fills both team fields. "Pesquisar operação"
 * fills qryPrincipal through ops::listTeamOperations for the kind named by the combo's text, and
 * the grid shows that query. Undoing goes through runAction with an Action whose act calls
 * ops::undoJournalRow on the picked row, and reload reruns the listing afterwards.
 */
#include "collars/operations/TfrmDesfazerOperacoes.h"

#include "collars/operations/OperationSupport.h"
#include "collars/records/StockMove.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/FieldExit.h"

#include <QComboBox>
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

namespace {

// These texts are both the combo items and the keys compared in BitBtn1Click and in the undo
// lambda, so the label and the dispatch stay tied to one constant.
const QString itemLoss = QStringLiteral("Perda");
const QString itemReturn = QStringLiteral("Devolução");
const QString itemAdjustment = QStringLiteral("Ajuste");

} // namespace

TfrmDesfazerOperacoes::TfrmDesfazerOperacoes(QWidget *parent)
    : PickActionScreen(parent)
{
    setObjectName(QStringLiteral("frmDesfazerOperacoes"));
    setWindowTitle(QStringLiteral("Desfazer operações."));

    mkeCodACE = makeField<QLineEdit>(QStringLiteral("mkeCodACE"));
    mkeDescriaoACE = makeField<QLineEdit>(QStringLiteral("mkeDescriaoACE"));
    bmpLocalizar = makeButton(QStringLiteral("bmpLocalizar"), QStringLiteral("&Localizar equipe..."));
    cbbOperacao = makeField<QComboBox>(QStringLiteral("cbbOperacao"));
    cbbOperacao->addItems({itemLoss, itemReturn, itemAdjustment});
    // No operation is chosen at first, so BitBtn1Click lists nothing until the user picks one.
    cbbOperacao->setCurrentIndex(-1);
    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QStringLiteral("Pesquisar operação"));
    qryPrincipal = new vetra::db::Query(vetra::db::mainConnection(), this);
    qryPrincipal->setObjectName(QStringLiteral("qryPrincipal"));
    DBGrid1 = makeField<vetra::ui::DbGrid>(QStringLiteral("DBGrid1"), QStringLiteral("Operações da equipe"));
    DBGrid1->setColumns({{QStringLiteral("dataOperacao"), QStringLiteral("Data operação")},
                         {QStringLiteral("cdauxsan"), QStringLiteral("Cód. Equipe")},
                         {QStringLiteral("equipe"), QStringLiteral("Equipe")},
                         {QStringLiteral("qt_coleira_pequena_pronta"), QStringLiteral("Qt. Pequena")},
                         {QStringLiteral("qt_coleira_media_pronta"), QStringLiteral("Qt. média")},
                         {QStringLiteral("qt_coleira_grande_pronta"), QStringLiteral("Qt. grande")},
                         {QStringLiteral("quemInseriuRegistro"), QStringLiteral("Registrado por:")},
                         {QStringLiteral("InseridoEm"), QStringLiteral("Data registro")}});
    // The grid shows the rows of qryPrincipal, the same query pickList hands to the framework, so
    // the highlighted row is the row that gets undone.
    DBGrid1->bind(*qryPrincipal);
    bmpExcluirOperacao = makeButton(QStringLiteral("bmpExcluirOperacao"), QStringLiteral("&Desfazer operacao"));
    bmpSair = makeButton(QStringLiteral("bmpSair"), QStringLiteral("&Sair"));

    QGridLayout *top = ops::teamRows(makeLabel(QStringLiteral("Código:"), mkeCodACE), mkeCodACE,
                                     makeLabel(QStringLiteral("nome:"), mkeDescriaoACE), mkeDescriaoACE, bmpLocalizar);
    top->addWidget(makeLabel(QStringLiteral("Selecione a operação:"), cbbOperacao), 2, 0);
    top->addWidget(cbbOperacao, 3, 0);
    top->addWidget(BitBtn1, 3, 1);
    ops::layOutListScreen(this, top, QStringLiteral("Selecione a operação que será excluida."), DBGrid1,
                          {bmpExcluirOperacao, bmpSair}, createStatusBar(QStringLiteral("stbPrincipal"), 1));
    resize(760, 440);

    // The code is resolved when the field loses focus, not on each keystroke.
    vetra::ui::onExit(mkeCodACE, this, [this] { mkeCodACEExit(); });
    connect(bmpLocalizar, &QPushButton::clicked, this, [this] { ops::searchTeamInto(this, mkeCodACE, mkeDescriaoACE); });
    // A row is always undone under the word it was listed with.
    connect(cbbOperacao, &QComboBox::currentIndexChanged, this, [this] { qryPrincipal->close(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmDesfazerOperacoes::BitBtn1Click);
    connect(bmpExcluirOperacao, &QPushButton::clicked, this, &TfrmDesfazerOperacoes::bmpExcluirOperacaoClick);
    connect(bmpSair, &QPushButton::clicked, this, &QDialog::reject);
    // bmpSair is registered as the cancel button, and it rejects the dialog just as its click
    // does.
    setCancelButton(bmpSair);
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
}

void TfrmDesfazerOperacoes::setTeam(const QString &code)
{
    // The code is trimmed and shown, then put through the same exit handling as a typed code, so
    // an inactive team is refused here too.
    vetra::ui::showText(mkeCodACE, code.trimmed());
    mkeCodACEExit();
}

void TfrmDesfazerOperacoes::mkeCodACEExit()
{
    // An empty optional means the text is not a usable leader code; then nothing changes, not even
    // the name.
    const std::optional<int> code = ops::leaderCode(mkeCodACE->text());
    if (!code)
        return;
    // The member is looked up in the user's own district; when none is found the name field is
    // cleared below.
    const auto member = ops::staffMember(ops::userDistrict(), *code);
    if (member && member->inactive()) {
        // The list is emptied before refusing, so no rows of an inactive team are left to undo.
        qryPrincipal->close();
        refuse(mkeCodACE, QStringLiteral("Esta equipe/usuário está inativa.\rVerifique no cadastro de usuário e tente novamente."),
               Refusal::Warning);
        return;
    }
    vetra::ui::showText(mkeDescriaoACE, member ? member->name.toUpper() : QString());
}

void TfrmDesfazerOperacoes::BitBtn1Click()
{
    const std::optional<int> leader = ops::leaderCode(mkeCodACE->text());
    const QString item = cbbOperacao->currentText();
    // The query is closed before the checks, so a missing code or operation leaves an empty grid
    // instead of the previous listing.
    qryPrincipal->close();
    if (!leader || cbbOperacao->currentIndex() < 0)
        return;
    // Losses are listed with the last flag false, returns and adjustments with it true. Any other
    // text falls to the adjustment branch; with three items and an index of at least 0, that is
    // only "Ajuste".
    if (item == itemLoss)
        ops::listTeamOperations(*qryPrincipal, ops::userDistrict(), *leader, operation::loss, false);
    else if (item == itemReturn)
        ops::listTeamOperations(*qryPrincipal, ops::userDistrict(), *leader, operation::teamReturn, true);
    else
        ops::listTeamOperations(*qryPrincipal, ops::userDistrict(), *leader, operation::adjustment, true);
}

void TfrmDesfazerOperacoes::bmpExcluirOperacaoClick()
{
    Action undo;
    undo.notFound = QStringLiteral("Registro não encontrado.");
    undo.question = [](vetra::db::Query &) { return QStringLiteral("Deseja realmente desfazer a operação?"); };
    // The combo text is read when the undo runs; a change of operation closes the query, so it
    // always names the kind the rows were listed for.
    undo.act = [this](vetra::db::Query &row) -> Outcome {
        const QString item = cbbOperacao->currentText();
        // A non-empty result means the undo was refused. Returns and adjustments get a
        // size-specific text from messageForSize, and any other kind, here losses, gets the
        // refusal's own message.
        if (const auto refused = ops::undoJournalRow(row)) {
            if (item == itemReturn)
                return {false, ops::messageForSize(*refused,
                                                   QStringLiteral("Quantidade de coleiras pequenas insuficiente para devolução."),
                                                   QStringLiteral("Quantidade de coleiras média insuficiente para devolução."),
                                                   QStringLiteral("Quantidade de coleiras grande insuficiente para devolução."))};
            if (item == itemAdjustment)
                return {false,
                        ops::messageForSize(*refused,
                                            QStringLiteral("Quantidade de coleiras pequenas insuficiente para desfazer o ajuste."),
                                            QStringLiteral("Quantidade de coleiras média insuficiente para desfazer o ajuste."),
                                            QStringLiteral("Quantidade de coleiras grande insuficiente para desfazer o ajuste."))};
            return {false, refused->message()};
        }
        // Success carries only the text, with no notice kind given, unlike the release and split
        // screens.
        return {true, QStringLiteral("Operação realizada com sucesso.")};
    };
    runAction(undo);
}
