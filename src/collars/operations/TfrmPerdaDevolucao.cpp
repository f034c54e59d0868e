/*
 * Shows one team's collar figures up to a chosen final date, and records that team's losses and
 * returns for small, medium and large collars. A team arrives from the hub through receive, or
 * from a typed or searched code; the code's exit handler looks up the staff member in the user's
 * district, fills in the name and reloads the grid. Saving reads the six counts and the team's
 * remaining collars as of the server's today, and runs checks. Inside one transaction it then
 * locks the team and district stock holders and applies the loss before the return. Each refusal
 * from the stock layer becomes a warning that focuses the field of the size it names. The
 * adjustment and undo dialogs open modally, and the grid is reloaded after each.
 */
#include "collars/operations/TfrmPerdaDevolucao.h"

#include "collars/operations/OperationSupport.h"
#include "collars/operations/TfrmColeira_Ajuste.h"
#include "collars/operations/TfrmDesfazerOperacoes.h"
#include "collars/records/StockMove.h"
#include "collars/records/TeamFigures.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/FieldExit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace vetra::collars;
using vetra::ui::messages;

namespace {

// The refusal text for a loss larger than what the team holds of that size. Large breaks out of
// the switch, so the text after it is also what any other value gets, and every path returns.
QString lossMessage(CollarSize size)
{
    switch (size) {
    case CollarSize::Small:
        return QStringLiteral("A quantidade de coleira pequena disponível é menor que a perda informada.\rOperação não pode ser concluída.");
    case CollarSize::Medium:
        return QStringLiteral("A quantidade de coleira média disponível é menor que a perda informada.\rOperação não pode ser concluída.");
    case CollarSize::Large:
        break;
    }
    return QStringLiteral("A quantidade de coleira grande disponível é menor que a perda informada.\rOperação não pode ser concluída.");
}

// remaining is what the team holds of that size and is offered as the return it can make now. For
// example, remaining 3 against a return of 5 says 3 can be returned and the rest adjusted.
QString returnMessage(CollarSize size, int remaining)
{
    switch (size) {
    case CollarSize::Small:
        return QStringLiteral("A quantidade de coleira pequena disponível é maior que a devolução.\rVocê pode fazer a devolução de ")
               + QString::number(remaining) + QStringLiteral(" e depois fazer um ajusta do restante.");
    case CollarSize::Medium:
        return QStringLiteral("A quantidade de coleira nédia disponível é maior que a devolução.\rVocê pode fazer a devolução de ")
               + QString::number(remaining) + QStringLiteral(" coleiras e depois fazer um ajusta do restante.");
    case CollarSize::Large:
        break;
    }
    return QStringLiteral("A quantidade de coleira grande disponível é maior que a devolução.\rVocê pode fazer a devolução de ")
           + QString::number(remaining) + QStringLiteral(" coleiras e depois fazer um ajusta do restante.");
}

// The order in which checks scans the sizes. When several sizes are short, the small one is
// refused first and gets the focus.
constexpr CollarSize sizes[] = {CollarSize::Small, CollarSize::Medium, CollarSize::Large};

} // namespace

TfrmPerdaDevolucao::TfrmPerdaDevolucao(QWidget *parent)
    : PickActionScreen(parent)
{
    setObjectName(QStringLiteral("frmPerdaDevolucao"));
    setWindowTitle(QStringLiteral("Perda e Devolução"));

    dtpFinal = makeField<vetra::ui::DatePicker>(QStringLiteral("dtpFinal"));
    bmpFiltraPorData = makeButton(QStringLiteral("bmpFiltraPorData"), QStringLiteral("Filtrar por &data"));
    mkeCodACE = makeField<QLineEdit>(QStringLiteral("mkeCodACE"));
    // Letters are dropped.
    mkeCodACE->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^A-Za-z]*")), mkeCodACE));
    mkeDescriaoACE = makeField<QLineEdit>(QStringLiteral("mkeDescriaoACE"));
    bmpLocalizarEquipe = makeButton(QStringLiteral("bmpLocalizarEquipe"), QStringLiteral("&Localizar..."));
    stgPrincipal = ops::makeFiguresGrid(this);
    // The range lets negative values be typed, so they are not silently clamped to zero; checks
    // then refuses them with its own message.
    auto spin = [this](const char *name) {
        auto *s = makeField<QSpinBox>(QString::fromLatin1(name));
        s->setRange(-999999, 999999);
        return s;
    };
    edtColeiraPerdidaP = spin("edtColeiraPerdidaP");
    edtColeiraPerdidaM = spin("edtColeiraPerdidaM");
    edtColeiraPerdidaG = spin("edtColeiraPerdidaG");
    dtpDataPerda = makeField<vetra::ui::DatePicker>(QStringLiteral("dtpDataPerda"));
    edtQtColeiraDevolucaoP = spin("edtQtColeiraDevolucaoP");
    edtQtColeiraDevolucaoM = spin("edtQtColeiraDevolucaoM");
    edtQtColeiraDevolucaoG = spin("edtQtColeiraDevolucaoG");
    dtpDataDevolucao = makeField<vetra::ui::DatePicker>(QStringLiteral("dtpDataDevolucao"));
    bmpGravar = makeButton(QStringLiteral("bmpGravar"), QStringLiteral("&Gravar"));
    bmpCancelar = makeButton(QStringLiteral("bmpCancelar"), QStringLiteral("&Limpar campos"));
    bmpAjuste = makeButton(QStringLiteral("bmpAjuste"), QStringLiteral("&Ajuste..."));
    bmpDesfazerOperacao = makeButton(QStringLiteral("bmpDesfazerOperacao"), QStringLiteral("Desfazer ope."));
    bmpSair = makeButton(QStringLiteral("bmpSair"), QStringLiteral("&Sair"));

    auto *top = new QGridLayout;
    top->addWidget(makeLabel(QStringLiteral("Data final para pesquisa:"), dtpFinal), 0, 0);
    top->addWidget(dtpFinal, 1, 0);
    top->addWidget(bmpFiltraPorData, 1, 1);
    top->addWidget(makeLabel(QStringLiteral("Cód. equipe:"), mkeCodACE), 2, 0);
    top->addWidget(mkeCodACE, 3, 0);
    top->addWidget(makeLabel(QStringLiteral("Descrição equipe:"), mkeDescriaoACE), 2, 1);
    top->addWidget(mkeDescriaoACE, 3, 1);
    top->addWidget(bmpLocalizarEquipe, 3, 2);

    // Builds one box with a labelled column for each spin and puts the date in column 3, so it
    // fits at most three spins.
    auto group = [this](const QString &title, const QStringList &labels, const QList<QSpinBox *> &spins,
                        const QString &dateLabel, vetra::ui::DatePicker *date) {
        auto *box = new QGroupBox(title, this);
        auto *l = new QGridLayout(box);
        for (int i = 0; i < spins.size(); ++i) {
            l->addWidget(makeLabel(labels.at(i), spins.at(i)), 0, i);
            l->addWidget(spins.at(i), 1, i);
        }
        l->addWidget(makeLabel(dateLabel, date), 0, 3);
        l->addWidget(date, 1, 3);
        return box;
    };
    auto *loss = group(QStringLiteral("Perda"),
                       {QStringLiteral("Coleira P.:"), QStringLiteral("Coleira M.:"), QStringLiteral("Coleira G.:")},
                       {edtColeiraPerdidaP, edtColeiraPerdidaM, edtColeiraPerdidaG}, QStringLiteral("Data perda:"),
                       dtpDataPerda);
    auto *ret = group(QStringLiteral("Devolução "),
                      {QStringLiteral("Coleiras P.:"), QStringLiteral("Coleiras M.:"), QStringLiteral("Coleira G.:")},
                      {edtQtColeiraDevolucaoP, edtQtColeiraDevolucaoM, edtQtColeiraDevolucaoG},
                      QStringLiteral("Data devolução:"), dtpDataDevolucao);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *b : {bmpGravar, bmpCancelar, bmpAjuste, bmpDesfazerOperacao, bmpSair})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(stgPrincipal);
    layout->addWidget(loss);
    layout->addWidget(ret);
    layout->addLayout(buttons);
    layout->addWidget(createStatusBar(QStringLiteral("stbPrincipal"), 1));

    // Leaving the code field runs the same lookup as setTeam, so a typed code fills in the name
    // and the grid.
    vetra::ui::onExit(mkeCodACE, this, [this] { mkeCodACEExit(); });
    // The grid is reloaded only when the search left a code in the field.
    connect(bmpLocalizarEquipe, &QPushButton::clicked, this, [this] {
        ops::searchTeamInto(this, mkeCodACE, mkeDescriaoACE);
        if (!mkeCodACE->text().trimmed().isEmpty())
            carregaGrid();
    });
    connect(bmpFiltraPorData, &QPushButton::clicked, this, &TfrmPerdaDevolucao::carregaGrid);
    // A new final date is reported to the hub only when it supplied a callback. receive blocks
    // this signal, so the hub's own date is not echoed back.
    connect(dtpFinal, &vetra::ui::DatePicker::dateChanged, this, [this](const QDate &date) {
        if (m_hub.finalDateChanged)
            m_hub.finalDateChanged(date);
    });
    connect(bmpGravar, &QPushButton::clicked, this, &TfrmPerdaDevolucao::bmpGravarClick);
    connect(bmpCancelar, &QPushButton::clicked, this, &TfrmPerdaDevolucao::clearQuantities);
    connect(bmpAjuste, &QPushButton::clicked, this, &TfrmPerdaDevolucao::openAdjustment);
    connect(bmpDesfazerOperacao, &QPushButton::clicked, this, &TfrmPerdaDevolucao::openUndo);
    connect(bmpSair, &QPushButton::clicked, this, &QDialog::reject);
    setCancelButton(bmpSair);
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);

    // All three dates start at the server's today, not the local clock.
    const QDate today = ops::serverToday();
    vetra::ui::showDate(dtpFinal, today);
    vetra::ui::showDate(dtpDataPerda, today);
    vetra::ui::showDate(dtpDataDevolucao, today);
}

// Keeps the hub data so that later final-date changes can be reported back. An invalid hub date
// leaves the date the picker already shows.
void TfrmPerdaDevolucao::receive(const HubTeam &value)
{
    m_hub = value;
    {
        const QSignalBlocker block(dtpFinal);
        if (value.finalDate.isValid())
            vetra::ui::showDate(dtpFinal, value.finalDate);
    }
    setTeam(value.teamCode);
}

// An empty code or "0" means no team: the lookup is skipped, and the name and grid keep what they
// showed.
void TfrmPerdaDevolucao::setTeam(const QString &code)
{
    vetra::ui::showText(mkeCodACE, code.trimmed());
    if (!mkeCodACE->text().isEmpty() && mkeCodACE->text() != QLatin1String("0"))
        mkeCodACEExit();
}

// Clears any earlier mark before it parses and looks up the code. An inactive member is refused
// with a warning, so the name is not filled and the grid not loaded. An unknown member, or one
// with no name, changes nothing.
void TfrmPerdaDevolucao::mkeCodACEExit()
{
    vetra::ui::Screen::clearMark(mkeCodACE);
    const QString text = mkeCodACE->text().trimmed();
    if (text.isEmpty())
        return;
    const std::optional<int> code = ops::leaderCode(text);
    const auto member = code ? ops::staffMember(ops::userDistrict(), *code) : std::nullopt;
    if (member && member->inactive()) {
        refuse(mkeCodACE,
               QStringLiteral("Este encarregado ") + text + QStringLiteral(" está inativo. ")
                   + QStringLiteral("Se precisar pode ativalo novamente alterando o cadastro de usuário dele."),
               Refusal::Warning);
        return;
    }
    if (member && !member->name.isEmpty()) {
        vetra::ui::showText(mkeDescriaoACE, member->name);
        carregaGrid();
    }
}

// The headings are set on every load. Without a code that parses, the grid shows default
// TeamFigures; otherwise it shows the figures up to dtpFinal's date.
void TfrmPerdaDevolucao::carregaGrid()
{
    ops::setGridHeads(stgPrincipal, {QStringLiteral("Entregues"), QStringLiteral("Perdidas"),
                                     QStringLiteral("Devolvidas"), QStringLiteral("Utilizadas"),
                                     QStringLiteral("Ajustes"), QStringLiteral("Remanecentes")});
    const std::optional<int> code = ops::leaderCode(mkeCodACE->text());
    const TeamFigures figures =
        code ? teamFigures(vetra::db::mainConnection(), ops::userDistrict(), *code, dtpFinal->date()) : TeamFigures{};
    ops::showFigures(stgPrincipal, figures);
}

// Any size that is not small or medium gets the large field; returnField below follows the same
// rule.
QSpinBox *TfrmPerdaDevolucao::lossField(CollarSize size) const
{
    return size == CollarSize::Small ? edtColeiraPerdidaP : size == CollarSize::Medium ? edtColeiraPerdidaM : edtColeiraPerdidaG;
}

QSpinBox *TfrmPerdaDevolucao::returnField(CollarSize size) const
{
    return size == CollarSize::Small ? edtQtColeiraDevolucaoP
                                     : size == CollarSize::Medium ? edtQtColeiraDevolucaoM : edtQtColeiraDevolucaoG;
}

// The first failing rule wins, in this order: nothing remaining, negative counts, all counts zero,
// a loss over what remains, a return over what remains, no team. With no leader, remaining is a
// default Collars, so the per-size checks run against it before the team check is reached.
bool TfrmPerdaDevolucao::checks(const Collars &loss, const Collars &back, std::optional<int> leader,
                                const Collars &remaining)
{
    // This warning moves the focus to no field, unlike the refusals below.
    if (leader && remaining.isZero()) {
        messages().warning(QStringLiteral("É preciso ter algun valor remanecente para registrar perda ou devolução.\r"
                                          "A operação não pode ser realizada."),
                           this);
        return false;
    }
    for (QSpinBox *field : {edtColeiraPerdidaP, edtColeiraPerdidaM, edtColeiraPerdidaG, edtQtColeiraDevolucaoP,
                            edtQtColeiraDevolucaoM, edtQtColeiraDevolucaoG}) {
        if (field->value() < 0) {
            return refuse(field,
                          QStringLiteral("Não é permitido registrar perda ou devolução com valores negativos.\r"
                                         "A operação não pode ser realizada."),
                          Refusal::Warning);
        }
    }
    // With every count zero, the focus goes to the small loss field.
    if (loss.isZero() && back.isZero()) {
        return refuse(edtColeiraPerdidaP,
                      QStringLiteral("Pelo menos um valor maior que zero é preciso ser informado entre perda de "
                                     "devolução para proseguir.\rA operação não pode ser realizada."),
                      Refusal::Warning);
    }
    // Loss and return are each compared alone with what remains. For example, remaining 4 with
    // loss 3 and return 3 passes here, and the stock layer may then refuse the second operation
    // inside the transaction.
    for (CollarSize size : sizes) {
        if (remaining.of(size) < loss.of(size))
            return refuse(lossField(size), lossMessage(size), Refusal::Warning);
    }
    for (CollarSize size : sizes) {
        if (remaining.of(size) < back.of(size))
            return refuse(returnField(size), returnMessage(size, remaining.of(size)), Refusal::Warning);
    }
    // A code of 0 counts as no team, as in setTeam.
    if (!leader || *leader == 0) {
        // An error box, as the team check always showed; the code is what must be typed.
        messages().error(QStringLiteral("Falta localizar a equipe."), this);
        vetra::ui::focusField(mkeCodACE);
        return false;
    }
    return true;
}

// Counts and team are read once and shared by checks and the action. The action dereferences
// *leader, which only holds when checks has passed, since checks refuses an empty or zero code.
void TfrmPerdaDevolucao::bmpGravarClick()
{
    const Collars loss{edtColeiraPerdidaP->value(), edtColeiraPerdidaM->value(), edtColeiraPerdidaG->value()};
    const Collars back{edtQtColeiraDevolucaoP->value(), edtQtColeiraDevolucaoM->value(),
                       edtQtColeiraDevolucaoG->value()};
    const std::optional<int> leader = ops::leaderCode(mkeCodACE->text());
    const int district = ops::userDistrict();
    // What the team holds now, whatever final date the grid shows: a later release or loss
    // must not be overlooked.
    const Collars remaining =
        leader ? teamFigures(vetra::db::mainConnection(), district, *leader, ops::serverToday()).remaining() : Collars{};

    runFormAction({[&] { return checks(loss, back, leader, remaining); }, {}, [&] {
                       // Refused: told as it stands, nothing written, the figures as shown.
                       const auto refusedWith = [](const QString &message, QSpinBox *field) {
                           Outcome outcome{false, message, Notice::Warning, false};
                           outcome.afterTelling = [field] { vetra::ui::focusField(field); };
                           return outcome;
                       };
                       // A loss and a return saved together stand or fall together. The return moves the
                       // district's row as well: both operations' rows are locked before the first moves
                       // (StockMove.h).
                       vetra::db::Transaction tx(vetra::db::mainConnection());
                       vetra::collars::lockStockHolders(vetra::db::mainConnection(),
                                                        {StockHolder::ofTeam(district, *leader), StockHolder::ofDistrict(district)});
                       // The loss is applied before the return. A refused loss returns before the
                       // return is tried. The size the stock layer names picks the message and the
                       // field; small is used when it names none.
                       if (!loss.isZero()) {
                           try {
                               applyStockOperation(vetra::db::mainConnection(),
                                                   teamLoss(district, *leader, loss, dtpDataPerda->date(), ops::userCode()));
                           } catch (const StockRefused &refused) {
                               const CollarSize size = refused.size().value_or(CollarSize::Small);
                               return refusedWith(lossMessage(size), lossField(size));
                           }
                       }
                       if (!back.isZero()) {
                           try {
                               applyStockOperation(vetra::db::mainConnection(),
                                                   teamReturn(district, *leader, back, dtpDataDevolucao->date(), ops::userCode()));
                           } catch (const StockRefused &refused) {
                               // Rolling back undoes a loss already applied in this transaction,
                               // so a refused return leaves neither recorded. The remaining count
                               // is then read again, so the message offers what the team holds now
                               // rather than the figure read before checks.
                               tx.rollback();
                               const CollarSize size = refused.size().value_or(CollarSize::Small);
                               const Collars now =
                                   teamFigures(vetra::db::mainConnection(), district, *leader, ops::serverToday()).remaining();
                               return refusedWith(returnMessage(size, now.of(size)), returnField(size));
                           }
                       }
                       // Reached only when every operation that had counts was applied.
                       tx.commit();
                       Outcome outcome{true, QStringLiteral("Operação realizada com sucesso."), Notice::YesQuestion, false};
                       // After the message, the counts are cleared and the grid reloaded so the
                       // new figures show; the dates keep their values.
                       outcome.afterTelling = [this] {
                           clearQuantities();
                           carregaGrid();
                       };
                       return outcome;
                   }});
}

// Only the counts are reset to zero; the team and the dates stay.
void TfrmPerdaDevolucao::clearQuantities()
{
    for (QSpinBox *s : {edtColeiraPerdidaP, edtColeiraPerdidaM, edtColeiraPerdidaG, edtQtColeiraDevolucaoP,
                        edtQtColeiraDevolucaoM, edtQtColeiraDevolucaoG})
        s->setValue(0);
}

// The code must be present but is not looked up again here.
void TfrmPerdaDevolucao::openAdjustment()
{
    const QString code = mkeCodACE->text().trimmed();
    if (code.isEmpty()) {
        refuse(mkeCodACE, QStringLiteral("Falta localizar a equipe."), Refusal::Warning);
        return;
    }
    TfrmColeira_Ajuste adjustment(this);
    // Passes three cells of the figures grid as it is shown, so they follow the chosen final date,
    // not the server's today.
    adjustment.setQuantities(ops::gridCell(stgPrincipal, 6, 1), ops::gridCell(stgPrincipal, 6, 2),
                             ops::gridCell(stgPrincipal, 6, 3));
    adjustment.setTeam(code);
    // Runs modally; the grid is reloaded after it closes to show any adjustment made.
    adjustment.exec();
    carregaGrid();
}

// The team is optional here; with no code, the dialog opens without one.
void TfrmPerdaDevolucao::openUndo()
{
    TfrmDesfazerOperacoes undo(this);
    const QString code = mkeCodACE->text().trimmed();
    if (!code.isEmpty())
        undo.setTeam(code);
    // Each change made while the dialog is open reloads the grid, and it is reloaded once more
    // when the dialog closes.
    undo.setOnChange([this] { carregaGrid(); });
    undo.exec();
    carregaGrid();
}
