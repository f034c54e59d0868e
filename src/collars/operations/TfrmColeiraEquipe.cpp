/*
 * Releases ready collars from the district row to one field team. The user picks the team by code
 * or through the search; the name is then filled and the grid reloads with that team's figures up
 * to the final date. Each reload also caches the district's ready counts in m_district. checks
 * compares the wanted counts against that cache, while the stock may still refuse at write time,
 * when refuseShortfall points at the size refused. receive takes a team code and final date from
 * the hub. A final date the user changes is passed back through the hub's callback. The undo
 * screen opened here reloads the grid after each change.
 */
#include "collars/operations/TfrmColeiraEquipe.h"

#include "collars/operations/OperationSupport.h"
#include "collars/operations/TfrmExcluiLiberacaoEquipe.h"
#include "collars/records/TeamFigures.h"
#include "platform/db/MainConnection.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/MessageService.h"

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

// "\r" breaks the message in two, and the text ends in "à " because every caller appends the
// available count.
const QString notEnoughMedium = QStringLiteral("Não tem coleiras média suficiente.\rInforme um valor igual ou inferior à ");
const QString notEnoughLarge = QStringLiteral("Não tem coleiras grande suficiente.\rInforme um valor igual ou inferior à ");

} // namespace

TfrmColeiraEquipe::TfrmColeiraEquipe(QWidget *parent)
    : PickActionScreen(parent)
{
    setObjectName(QStringLiteral("frmColeiraEquipe"));
    setWindowTitle(QStringLiteral("Libera coleiras para equipes."));

    mkeCodACE = makeField<QLineEdit>(QStringLiteral("mkeCodACE"));
    // Only digits pass the validator, so leaderCode fails here only on an empty field or a number
    // too long for an int.
    mkeCodACE->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), mkeCodACE));
    mkeDescriaoACE = makeField<QLineEdit>(QStringLiteral("mkeDescriaoACE"));
    bmpLocalizar = makeButton(QStringLiteral("bmpLocalizar"), QStringLiteral("&Localizar..."));
    dtpFinal = makeField<vetra::ui::DatePicker>(QStringLiteral("dtpFinal"));
    bmpFiltraPorData = makeButton(QStringLiteral("bmpFiltraPorData"), QStringLiteral("&Pesquisar."));
    stgPrincipal = vetra::collars::ops::makeFiguresGrid(this);
    spePequena = makeField<QSpinBox>(QStringLiteral("spePequena"));
    speMedia = makeField<QSpinBox>(QStringLiteral("speMedia"));
    speGrande = makeField<QSpinBox>(QStringLiteral("speGrande"));
    for (QSpinBox *spin : {spePequena, speMedia, speGrande}) {
        spin->setRange(0, 999999);
        // The check runs on every key release, not only when the field is left, so an excess is
        // caught as it is typed.
        onKeyReleased(spin, [this, spin](const QKeyEvent *) { quantityTyped(spin); });
    }
    dtpDataOperacao = makeField<vetra::ui::DatePicker>(QStringLiteral("dtpDataOperacao"));
    bmpGravar = makeButton(QStringLiteral("bmpGravar"), QStringLiteral("&Liberar"));
    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QStringLiteral("&Desfazer liberação.."));
    bmpFechar = makeButton(QStringLiteral("bmpFechar"), QStringLiteral("&Fechar"));

    auto *filter = new QGroupBox(QStringLiteral(" Filtrar informações da equipe: "), this);
    auto *fl = new QGridLayout(filter);
    fl->addWidget(makeLabel(QStringLiteral("Código:"), mkeCodACE), 0, 0);
    fl->addWidget(mkeCodACE, 1, 0);
    fl->addWidget(makeLabel(QStringLiteral("nome:"), mkeDescriaoACE), 0, 1);
    fl->addWidget(mkeDescriaoACE, 1, 1);
    fl->addWidget(bmpLocalizar, 1, 2);
    fl->addWidget(makeLabel(QStringLiteral("Data final para pesquisa:"), dtpFinal), 2, 0);
    fl->addWidget(dtpFinal, 3, 0);
    fl->addWidget(bmpFiltraPorData, 3, 1);

    auto *quantities = new QGroupBox(QStringLiteral("Informe a quantidade para liberação "), this);
    auto *ql = new QGridLayout(quantities);
    ql->addWidget(makeLabel(QStringLiteral("Pequena:"), spePequena), 0, 0);
    ql->addWidget(spePequena, 1, 0);
    ql->addWidget(makeLabel(QStringLiteral("Média:"), speMedia), 0, 1);
    ql->addWidget(speMedia, 1, 1);
    ql->addWidget(makeLabel(QStringLiteral("Grande:"), speGrande), 0, 2);
    ql->addWidget(speGrande, 1, 2);
    ql->addWidget(makeLabel(QStringLiteral("Data de liberação:"), dtpDataOperacao), 0, 3);
    ql->addWidget(dtpDataOperacao, 1, 3);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bmpGravar);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(bmpFechar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(filter);
    layout->addWidget(stgPrincipal);
    layout->addWidget(quantities);
    layout->addLayout(buttons);
    layout->addWidget(createStatusBar(QStringLiteral("stbPrincipal"), 1));

    // Both typing and the showText calls in setTeam and receive change the text, so each path ends
    // in codeChanged's lookup and reload.
    connect(mkeCodACE, &QLineEdit::textChanged, this, [this] { codeChanged(); });
    connect(bmpLocalizar, &QPushButton::clicked, this, [this] {
        vetra::collars::ops::searchTeam(this, [this](const QString &code, const QString &name) { setTeam(code, name); });
    });
    connect(bmpFiltraPorData, &QPushButton::clicked, this, [this] {
        // Without a team code the date filter does nothing, and the grid keeps its previous
        // figures.
        if (!mkeCodACE->text().trimmed().isEmpty())
            carregaGrid();
    });
    connect(dtpFinal, &vetra::ui::DatePicker::dateChanged, this, [this](const QDate &date) {
        // Only a hub that set the callback hears of a new final date. Otherwise the date stays
        // local to this screen.
        if (m_hub.finalDateChanged)
            m_hub.finalDateChanged(date);
    });
    connect(bmpGravar, &QPushButton::clicked, this, &TfrmColeiraEquipe::bmpGravarClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmColeiraEquipe::openUndo);
    // Closing rejects the dialog, and setCancelButton also makes the close button the cancel
    // button.
    connect(bmpFechar, &QPushButton::clicked, this, &QDialog::reject);
    setCancelButton(bmpFechar);
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);

    // Shown before any team is chosen.
    vetra::collars::ops::setGridHeads(stgPrincipal, {QStringLiteral("Entregues"), QStringLiteral("Perdidas"),
                                                     QStringLiteral("Devolvidas"), QStringLiteral("Utilizadas"),
                                                     QStringLiteral("Ajustes"), QStringLiteral("Remanecentes")});
    // Before any team is chosen, the grid shows zeros under the general captions. carregaGrid
    // switches them to the per-period captions.
    vetra::collars::ops::showFigures(stgPrincipal, TeamFigures{});
    // Both dates start at the server's date, not the workstation's.
    const QDate today = vetra::collars::ops::serverToday();
    vetra::ui::showDate(dtpFinal, today);
    vetra::ui::showDate(dtpDataOperacao, today);
}

void TfrmColeiraEquipe::receive(const HubTeam &value)
{
    m_hub = value;
    {
        // The hub's own date: nothing to copy back.
        const QSignalBlocker block(dtpFinal);
        if (value.finalDate.isValid())
            vetra::ui::showDate(dtpFinal, value.finalDate);
    }
    const QString code = value.teamCode.trimmed();
    // An empty code or "0" from the hub means no team, and then the code field keeps what it had.
    if (!code.isEmpty() && code != QLatin1String("0"))
        vetra::ui::showText(mkeCodACE, code);
}

void TfrmColeiraEquipe::setTeam(const QString &code, const QString &name)
{
    vetra::ui::showText(mkeCodACE, code);
    // An empty name leaves the name field alone. The code change fills it anyway when the code
    // matches a staff member.
    if (!name.isEmpty())
        vetra::ui::showText(mkeDescriaoACE, name);
}

void TfrmColeiraEquipe::codeChanged()
{
    // Clears the mark an earlier refusal may have left on the code field, as soon as the user
    // edits it.
    vetra::ui::Screen::clearMark(mkeCodACE);
    const std::optional<int> code = vetra::collars::ops::leaderCode(mkeCodACE->text());
    if (!code)
        return;
    const auto member = vetra::collars::ops::staffMember(vetra::collars::ops::userDistrict(), *code);
    // With an unreadable code or no matching staff member, the name and grid keep their previous
    // contents.
    if (!member)
        return;
    vetra::ui::showText(mkeDescriaoACE, member->name);
    carregaGrid();
}

void TfrmColeiraEquipe::carregaGrid()
{
    namespace ops = vetra::collars::ops;
    ops::setGridHeads(stgPrincipal, {QStringLiteral("Entregue no período"), QStringLiteral("Perdida no período"),
                                     QStringLiteral("Devolvida no período"), QStringLiteral("Utilizada no período"),
                                     QStringLiteral("Ajuste no período"), QStringLiteral("Remanecente")});
    const int district = ops::userDistrict();
    // The district's ready counts are read again on each reload. The cached value is what checks
    // and refuseShortfall later compare against and quote.
    m_district = ops::districtCounts(district);
    const std::optional<int> code = ops::leaderCode(mkeCodACE->text());
    // teamFigures reads the team's journal up to the final date. Without a readable code the grid
    // shows zeros.
    const TeamFigures figures = code ? teamFigures(vetra::db::mainConnection(), district, *code, dtpFinal->date()) : TeamFigures{};
    ops::showFigures(stgPrincipal, figures);
}

void TfrmColeiraEquipe::quantityTyped(QSpinBox *spin)
{
    // Reads the district's ready counts fresh on each key, rather than using the m_district cache.
    const Collars held = vetra::collars::ops::districtCounts(vetra::collars::ops::userDistrict());
    // Large is the default, so only the small and medium fields switch to their own count and
    // message.
    int count = held.large;
    QString message = notEnoughLarge;
    // For example, with 5 medium collars ready, typing 7 into speMedia resets it to 0 and refuses
    // with the medium message ending in "5".
    if (spin == spePequena) {
        count = held.small;
        message = QStringLiteral("Não tem coleiras pequenas suficiente.\rInforme um valor igual ou inferior à ");
    } else if (spin == speMedia) {
        count = held.medium;
        message = notEnoughMedium;
    }
    if (spin->value() > count) {
        // Emptied first, so the 0 left is what the next key replaces.
        spin->setValue(0);
        refuse(spin, message + QString::number(count));
    }
}

bool TfrmColeiraEquipe::checks()
{
    // A missing team is checked before any count, and the status panel is cleared for this refusal
    // and the small-count one.
    if (mkeCodACE->text().trimmed().isEmpty()) {
        setStatusPanel(0, {});
        return refuse(mkeCodACE, QStringLiteral("Falta informar o número da equipe."));
    }
    const Collars wanted{spePequena->value(), speMedia->value(), speGrande->value()};
    // The wanted counts are compared against m_district as cached by the last carregaGrid, with no
    // new read here.
    if (wanted.small > m_district.small) {
        setStatusPanel(0, {});
        return refuse(spePequena, QStringLiteral("Não tem coleiras pequenas suficiente para realizar esta operação. "));
    }
    if (wanted.medium > m_district.medium)
        return refuse(speMedia, notEnoughMedium + QString::number(m_district.medium));
    if (wanted.large > m_district.large)
        return refuse(speGrande, notEnoughLarge + QString::number(m_district.large));
    // The zero check comes last, so an excess in any size is reported before an all-zero request.
    if (wanted.isZero())
        return refuse(spePequena, QStringLiteral("Quantidades de coleiras zeradas."));
    return true;
}

void TfrmColeiraEquipe::bmpGravarClick()
{
    namespace ops = vetra::collars::ops;
    const QString codeText = mkeCodACE->text().trimmed();
    // runFormAction receives, in order, the check, the confirmation question built from the typed
    // code and the shown name, and the action itself.
    runFormAction({[this] { return checks(); },
                   [&] {
                       return QStringLiteral("Confirma a liberação de coleiras para a equipe ") + codeText
                           + QStringLiteral(" - ") + mkeDescriaoACE->text() + QStringLiteral("?");
                   },
                   [&] {
                       const Collars wanted{spePequena->value(), speMedia->value(), speGrande->value()};
                       try {
                           // releaseToTeam builds the release for the session's district and user,
                           // using the operation date field. A code that does not parse becomes
                           // leader 0.
                           applyStockOperation(vetra::db::mainConnection(),
                                               releaseToTeam(ops::userDistrict(), ops::leaderCode(codeText).value_or(0),
                                                             wanted, dtpDataOperacao->date(), ops::userCode()));
                       } catch (const StockRefused &refused) {
                           // A refusal at write time gives a failed outcome. Its afterTelling
                           // callback, holding a copy of the refusal, points the user at the size
                           // refused.
                           Outcome outcome{false, {}, Notice::Warning, true};
                           outcome.afterTelling = [this, refused] { refuseShortfall(refused); };
                           return outcome;
                       }
                       // On success the grid is not reloaded here, and the spin boxes keep their
                       // values.
                       return Outcome{true, QStringLiteral("Operação realizada com sucesso."), Notice::YesQuestion, true};
                   }});
}

void TfrmColeiraEquipe::refuseShortfall(const StockRefused &refused)
{
    // The medium and large messages quote m_district, the counts from the last grid load.
    const QString text = vetra::collars::ops::messageForSize(
        refused, QStringLiteral("Não tem coleiras pequenas suficiente para realizar esta operação. "),
        notEnoughMedium + QString::number(m_district.medium), notEnoughLarge + QString::number(m_district.large));
    QSpinBox *field = spePequena;
    // A refusal that names no size points the user at the small field.
    if (refused.size() == CollarSize::Medium)
        field = speMedia;
    else if (refused.size() == CollarSize::Large)
        field = speGrande;
    refuse(field, text);
}

void TfrmColeiraEquipe::openUndo()
{
    // The undo screen starts with this screen's code and name. Its change callback reloads the
    // grid, so the figures follow each undone release while it stays open.
    TfrmExcluiLiberacaoEquipe undo(this);
    undo.setTeam(mkeCodACE->text(), mkeDescriaoACE->text());
    undo.setOnChange([this] { carregaGrid(); });
    undo.exec();
}
