/*
 * Reads the bulletin's stored delivery row and lets DeliveryChange judge the typed date against
 * it. Each verdict becomes an answer that carries the stored dtentrega, so the screen can put it
 * back.
 */
#include "canine_survey/bulletin/DeliveryQuestion.h"

#include "canine_survey/bulletin_parts/HeaderValues.h"
#include "canine_survey/records/bulletin/DeliveryChange.h"
#include "canine_survey/records/bulletin/OlderBulletin.h"
#include "framework/Session.h"
#include "platform/ui/MessageService.h"

namespace vetra::canine_survey {

DeliveryQuestion askDeliveryChange(vetra::db::Database &db, const BulletinKey &bulletin, const QDate &typed,
                                   bool mayAsk, QWidget *over)
{
    using Answer = DeliveryQuestion::Answer;
    const std::optional<StoredDelivery> row = OlderBulletin::storedDelivery(db, bulletin);
    // With no stored row the default answer is returned: Go, with a null stored value.
    if (!row)
        return {};
    const QVariant &v = row->dtentrega;
    const QDate stored = dayOf(v);
    // A releaser counts only when the session's vNomeLiberador is not blank; a name of spaces
    // alone counts as none.
    const bool releaser = !vetra::framework::session().vNomeLiberador.trimmed().isEmpty();
    switch (DeliveryChange::judge(stored, typed, row->numproto, row->codlab, releaser)) {
    case DeliveryChange::Verdict::Unchanged:
        return {Answer::Unchanged, v};
    case DeliveryChange::Verdict::LabCodeBlocks:
        vetra::ui::messages().info(DeliveryChange::labCodeBlocks(), over);
        return {Answer::Blocked, v};
    case DeliveryChange::Verdict::MayDetach:
        if (!mayAsk)
            return {Answer::Go, v};
        return {vetra::ui::messages().confirm(DeliveryChange::detachQuestion(), over) ? Answer::Detach : Answer::Refused, v};
    case DeliveryChange::Verdict::Free:
        break;
    }
    return {Answer::Go, v};
}

} // namespace vetra::canine_survey
