/*
 * Finds the two quantity edits on the parent by name and checks each one as it is left. It opens
 * or closes each edit by treatment type and reads and writes them as integers. Every refusal goes
 * through the caller's Refuse callback, which gets the offending field and its message.
 */
#include "larval/treatment/InsecticideQuantities.h"

#include "larval/bulletin_parts/Fields.h"
#include "larval/records/bulletins/LarvalCommon.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/FieldValues.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Screen.h"

#include <QLineEdit>

namespace vetra::larval {

InsecticideQuantities::InsecticideQuantities(QWidget *parent, const Refuse &refuse,
                                             const QList<QWidget *> &notTowards)
    : QObject(parent)
    , edtQtLarLoc(namedField<QLineEdit>(parent, QStringLiteral("edtQtLarLoc")))
    , edtQtAduLoc(namedField<QLineEdit>(parent, QStringLiteral("edtQtAduLoc")))
    , m_refuse(refuse)
{
    for (QLineEdit *edit : {edtQtLarLoc, edtQtAduLoc}) {
        vetra::ui::FieldHooks::of(this).onLeave(edit, [this, edit] {
            // Only an enabled edit is checked. The hook returns true whether or not it refused,
            // because the refusal itself is made through m_refuse.
            if (edit->isEnabled() && !isWholeNumber(edit->text()))
                m_refuse(edit, notWholeNumber());
            return true;
        }, notTowards);
    }
}

void InsecticideQuantities::followType(int typeIndex)
{
    // qMax keeps stored() from being asked for item -1. With typeIndex -1 both tests below are
    // false, so both edits stay open. For a stored type of "PF", the larvicide edit closes and the
    // adulticide edit stays open.
    const QString type = TreatmentType::stored(qMax(0, typeIndex)).trimmed();
    edtQtLarLoc->setEnabled(!(typeIndex >= 0 && type == QLatin1String("PF")));
    edtQtAduLoc->setEnabled(!(typeIndex >= 0 && type == QLatin1String("F")));
}

bool InsecticideQuantities::noneUsed()
{
    // The trimmed text must be exactly "0", so "00" or an empty edit is refused. Larvicide is
    // checked first, so only one message shows at a time.
    if (edtQtLarLoc->text().trimmed() != QLatin1String("0")) {
        m_refuse(edtQtLarLoc, QStringLiteral("Qdt. de Lárvicida Inválido"));
        return false;
    }
    if (edtQtAduLoc->text().trimmed() != QLatin1String("0")) {
        m_refuse(edtQtAduLoc, QStringLiteral("Qdt. de Adulticida Inválido"));
        return false;
    }
    return true;
}

void InsecticideQuantities::clear()
{
    show(0, 0);
}

void InsecticideQuantities::show(int larvicide, int adulticide)
{
    vetra::ui::showText(edtQtLarLoc, QString::number(larvicide));
    vetra::ui::showText(edtQtAduLoc, QString::number(adulticide));
}

int InsecticideQuantities::larvicide() const
{
    return vetra::ui::toInt(edtQtLarLoc);
}

int InsecticideQuantities::adulticide() const
{
    return vetra::ui::toInt(edtQtAduLoc);
}

} // namespace vetra::larval
