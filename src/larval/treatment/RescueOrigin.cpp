/*
 * Holds the rescue origin's bulletin and sequence edits, which are checked on leave. typed()
 * parses them, ready() also asks the caller's StateOf callback whether the origin is still
 * pending, and refuseSave() turns a failed save into a message. Every refusal is placed on
 * edtBolResg, even when the fault is in the sequence.
 */
#include "larval/treatment/RescueOrigin.h"

#include "framework/FormBuilder.h"
#include "larval/bulletin_parts/Fields.h"
#include "platform/ui/Screen.h"

#include <QLabel>
#include <QLineEdit>

namespace vetra::larval {

namespace {

// These texts are shared by the sequence leave hook, typed(), ready() and refuseSave(), so each
// case reads the same wherever it is caught.
const QString originInvalid = QStringLiteral("Número do Boletim ou Sequência de Origem Inválido.");
const QString originMissing = QStringLiteral("Número do Boletim ou Sequência de Origem não Cadastrado.");
const QString originSettled = QStringLiteral("Endereço de Origem já Resgatado.");

} // namespace

RescueOrigin::RescueOrigin(QWidget *parent, const Refuse &refuse, const StateOf &stateOf,
                           const QList<QWidget *> &notTowards)
    : QObject(parent)
    , edtBolResg(namedField<QLineEdit>(parent, QStringLiteral("edtBolResg"), QStringLiteral("Boletim de Origem")))
    , edtSeqResg(namedField<QLineEdit>(parent, QStringLiteral("edtSeqResg"), QStringLiteral("Sequência de Origem")))
    , m_refuse(refuse)
    , m_stateOf(stateOf)
{
    vetra::ui::FieldHooks &hooks = vetra::ui::FieldHooks::of(this);
    hooks.onLeave(edtBolResg, [this] {
        // Only blankness is checked here. Whether both are numbers is checked when the sequence
        // edit is left, where typed() runs.
        if (isBlank(edtBolResg))
            m_refuse(edtBolResg, QStringLiteral("Número do Boletim de Origem Inválido"));
        return true;
    }, notTowards);
    // The place left: an origin of numbers must be on record; whether it is still pending waits for OK.
    hooks.onLeave(edtSeqResg, [this] {
        // typed() refuses by itself when either number is blank or not whole. So leaving the
        // sequence with the bulletin empty gives originInvalid. Only Missing is refused here, and
        // an already settled origin waits for ready().
        const std::optional<treatment::Origin> origin = typed();
        if (origin && m_stateOf(*origin) == treatment::OriginState::Missing)
            m_refuse(edtBolResg, originMissing);
        return true;
    }, notTowards);
}

void RescueOrigin::layOut(vetra::framework::FormBuilder &rows)
{
    rows.row({{QStringLiteral("Bol./Seq. Origem:"), edtBolResg, 1, QStringLiteral("lblBolSeq")}, edtSeqResg});
    // The label is fetched after the row is built, so it exists for setShown() to hide.
    m_label = rows.labelOf(edtBolResg);
}

void RescueOrigin::setShown(bool shown)
{
    // The label is hidden along with the two edits, so the whole row disappears on non-rescue
    // bulletins.
    for (QWidget *w : QList<QWidget *>{m_label, edtBolResg, edtSeqResg})
        w->setVisible(shown);
}

void RescueOrigin::clear()
{
    edtBolResg->clear();
    edtSeqResg->clear();
}

std::optional<treatment::Origin> RescueOrigin::typed()
{
    if (isBlank(edtBolResg) || isBlank(edtSeqResg) || !isWholeNumber(edtBolResg->text())
        || !isWholeNumber(edtSeqResg->text())) {
        m_refuse(edtBolResg, originInvalid);
        return std::nullopt;
    }
    // Both texts were checked as whole numbers, so they are trimmed and converted. For example,
    // "12" and " 3" give Origin{12, 3}.
    return treatment::Origin{edtBolResg->text().trimmed().toInt(), edtSeqResg->text().trimmed().toInt()};
}

std::optional<treatment::Origin> RescueOrigin::ready()
{
    const std::optional<treatment::Origin> origin = typed();
    if (!origin)
        return std::nullopt;
    const treatment::OriginState state = m_stateOf(*origin);
    // Only Pending passes. Missing and the remaining state each get their own message below.
    if (state == treatment::OriginState::Pending)
        return origin;
    m_refuse(edtBolResg, state == treatment::OriginState::Missing ? originMissing : originSettled);
    return std::nullopt;
}

void RescueOrigin::refuseSave(treatment::SaveResult result)
{
    // Any result other than OriginMissing shows the settled message. The screen calls this only
    // after insertPlace returned something other than Saved.
    m_refuse(edtBolResg, result == treatment::SaveResult::OriginMissing ? originMissing : originSettled);
}

} // namespace vetra::larval
