/*
 * Runs the team return or loss dialog; the GiveBackKind given to it sets its names, caption,
 * button and confirmation text, and whether it records a loss. The opener hands in a PlanningTeam
 * through receive, and its written callback becomes the dialog's change handler. firstShown reads
 * the leader, and load fills the memo, the team's batch list and m_remaining, the per-size caps
 * the spin boxes are held to. giveBack checks against freshly read figures, asks for confirmation,
 * then records a loss or a return. A return closes the dialog, while a loss stays open for the
 * next entry.
 */
#include "collars/planning/TeamGiveBackDialog.h"

#include "collars/operations/OperationSupport.h"
#include "framework/FormBuilder.h"
#include "platform/db/DbError.h"
#include "platform/db/MainConnection.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/MessageService.h"
#include "framework/Session.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <tuple>

namespace vetra::collars {

namespace {

using vetra::framework::session;

QSpinBox *countSpin(QWidget *parent, const QString &objectName)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(objectName);
    // 99999 is only the box's own limit. capped narrows it to what the team has remaining.
    spin->setRange(0, 99999);
    return spin;
}

} // namespace

TeamGiveBackDialog::TeamGiveBackDialog(const GiveBackKind &kind, QWidget *parent)
    : PickActionScreen(parent)
    , m_kind(kind)
{
    setObjectName(kind.objectName);
    setWindowTitle(kind.caption);

    mmoInformacoes = makeField<QPlainTextEdit>(QStringLiteral("mmoInformacoes"));
    mmoInformacoes->setReadOnly(true);
    cbbLote = makeField<QComboBox>(QStringLiteral("cbbLote"));
    speGrande = countSpin(this, QStringLiteral("speGrande"));
    speMedia = countSpin(this, QStringLiteral("speMedia"));
    spePequena = countSpin(this, QStringLiteral("spePequena"));
    btnGiveBack = makeButton(kind.buttonName, kind.buttonText);
    btnSair = makeButton(QStringLiteral("btnSair"), QStringLiteral("&Sair"));

    auto *form = new QFormLayout;
    vetra::framework::FormBuilder(form, this)
        .row(QStringLiteral("Informações da equipe:"), mmoInformacoes)
        .row(QStringLiteral("Lote:"), cbbLote)
        .row(QStringLiteral("Grande:"), speGrande)
        .row(QStringLiteral("Média:"), speMedia)
        .row(QStringLiteral("Pequena:"), spePequena);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnGiveBack);
    buttons->addWidget(btnSair);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(420, 460);

    // Every change is compared with the cap read by load. A value above the cap is pulled back and
    // refused.
    connect(speGrande, &QSpinBox::valueChanged, this, [this] { capped(speGrande, m_remaining.large); });
    connect(speMedia, &QSpinBox::valueChanged, this, [this] { capped(speMedia, m_remaining.medium); });
    connect(spePequena, &QSpinBox::valueChanged, this, [this] { capped(spePequena, m_remaining.small); });
    connect(btnGiveBack, &QPushButton::clicked, this, &TeamGiveBackDialog::giveBack);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    setCancelButton(btnSair);
}

TeamGiveBackDialog::~TeamGiveBackDialog() = default;

void TeamGiveBackDialog::receive(const PlanningTeam &team)
{
    // firstShown reads m_team, so receive must run before the dialog is first shown. Without it
    // teamCode is empty, and nothing loads.
    m_team = team;
    setOnChange(team.written);
}

void TeamGiveBackDialog::firstShown()
{
    m_leader = ops::leaderCode(m_team.teamCode);
    if (!m_leader) {
        // Only the loss dialog says the team was not found. The return dialog opens empty without
        // a message.
        if (m_kind.loss)
            vetra::ui::messages().info(QStringLiteral("Equipe não localizada."), this);
        return;
    }
    load();
}

void TeamGiveBackDialog::load()
{
    const int district = ops::userDistrict();
    const TeamPlanningFigures figures =
        teamPlanningFigures(vetra::db::mainConnection(), district, *m_leader, session().vNumInca.trimmed().toInt());
    // The caps come from the figures as read at load time. checks reads them again before writing.
    m_remaining = figures.remaining();
    const std::optional<ops::StaffMember> staff = ops::staffMember(district, *m_leader);
    vetra::ui::showText(mmoInformacoes, teamPlanningMemo(figures, session().vTituloInquerito,
                                                  QString::number(*m_leader) + QStringLiteral(" - ")
                                                      + (staff ? staff->name : QString())));
    cbbLote->clear();
    try {
        for (const PlanningAllotment &a : teamAllotments(vetra::db::mainConnection(), district, *m_leader))
            cbbLote->addItem(a.itemText(), QVariantList{a.allotment, a.batch});
    } catch (const vetra::db::DbError &e) {
        // A server out of reach stops the opening, told once by whoever opened it.
        if (e.isConnectionLost() || e.isWaitCancelled())
            throw;
        // Other database errors are only reported. The batch list then keeps whatever items were
        // added before the error.
        vetra::ui::messages().info(vetra::db::saveFailureText(e, QStringLiteral("Erro ao carregar a lista de lote.")), this);
    }
    // No batch is preselected, so checks refuses until one is chosen.
    cbbLote->setCurrentIndex(-1);
}

void TeamGiveBackDialog::capped(QSpinBox *spin, int cap)
{
    if (spin->value() <= cap)
        return;
    {
        // The blocker keeps setValue from emitting valueChanged and running capped again.
        const QSignalBlocker block(spin);
        // A negative remainder, say -2, sets 0, the box's minimum.
        spin->setValue(std::max(cap, 0));
    }
    refuse(spin, QStringLiteral("A quantidade devolvida não pode ser maior que a quantidade remanecente."));
}

bool TeamGiveBackDialog::checks(const Collars &counts, int district)
{
    // A missing leader is reported as a missing batch, with the focus on the batch choice.
    if (!m_leader || cbbLote->currentIndex() < 0)
        return refuse(cbbLote, QStringLiteral("Falta selecionar o lote."));
    // The first count of the form.
    if (counts.isZero())
        return refuse(speGrande, QStringLiteral("Pelo menos um valor precisa ser maior que zero."));
    // What the team holds now, not when the dialog opened.
    const Collars holds =
        teamPlanningFigures(vetra::db::mainConnection(), district, *m_leader, session().vNumInca.trimmed().toInt()).remaining();
    // Sizes are checked large first. For example, with both G and M over, only G is reported.
    const std::tuple<CollarSize, const char *, QSpinBox *> sizes[] = {
        {CollarSize::Large, "G", speGrande}, {CollarSize::Medium, "M", speMedia}, {CollarSize::Small, "P", spePequena}};
    for (const auto &[size, letter, spin] : sizes) {
        // For example, with 5 large remaining and 6 typed, the count is refused, and the message
        // names "G".
        if (counts.of(size) > holds.of(size)) {
            return refuse(spin, QStringLiteral("A quantidade de coleiras ") + QLatin1String(letter)
                                    + QStringLiteral(" ultrapasou a quantidade disponível.\rOperação não pode ser realizada."));
        }
    }
    return true;
}

void TeamGiveBackDialog::giveBack()
{
    // The order is small, medium, large, as Collars expects.
    const Collars counts{spePequena->value(), speMedia->value(), speGrande->value()};
    const int district = ops::userDistrict();
    // runFormAction gets three callbacks: the checks, the confirmation text and the write that
    // returns the outcome.
    runFormAction({[&] { return checks(counts, district); },
                   [&] {
                       // For example, 2 large, 1 medium and 0 small append "2", " Médio..: 1" and
                       // " Pequena: 0" on separate lines to the kind's text.
                       return m_kind.confirmText + QString::number(counts.large) + QStringLiteral("\r Médio..: ")
                           + QString::number(counts.medium) + QStringLiteral("\r Pequena: ") + QString::number(counts.small);
                   },
                   [&] {
                       // Index 0 is the allotment id and index 1 the batch, both stored by load.
                       const QVariantList keys = cbbLote->currentData().toList();
                       const TeamGiveBack giveBack{district, *m_leader, keys.value(0).toLongLong(), keys.value(1), counts,
                                                   ops::userCode()};
                       if (m_kind.loss)
                           recordTeamLoss(vetra::db::mainConnection(), giveBack);
                       else
                           recordTeamReturn(vetra::db::mainConnection(), giveBack);
                       // A loss stays open for the next, with the counts emptied and the caps read again.
                       Outcome outcome{true, QStringLiteral("Operação realizada com sucesso."), Notice::Info, false};
                       outcome.afterTelling = [this] {
                           if (!m_kind.loss) {
                               accept();
                               return;
                           }
                           for (QSpinBox *spin : {speGrande, speMedia, spePequena}) {
                               // Each box is zeroed under a blocker, so capped does not run for
                               // each change.
                               const QSignalBlocker block(spin);
                               spin->setValue(0);
                           }
                           // load reads the caps and memo again and rebuilds the batch list, which
                           // clears the batch choice.
                           load();
                       };
                       return outcome;
                   }});
}

} // namespace vetra::collars
