/*
 * Classifies a new delivery date by testing, in order, for no change, for a laboratory code the
 * user may not override, and for a protocol without laboratory code. Any other case is free.
 */
#include "canine_survey/records/bulletin/DeliveryChange.h"

namespace vetra::canine_survey {

namespace {

bool blankValue(const QVariant &v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

} // namespace

DeliveryChange::Verdict DeliveryChange::judge(const QDate &stored, const QDate &typed, const QVariant &numproto,
                                              const QVariant &codlab, bool releaser)
{
    if (stored == typed)
        return Verdict::Unchanged;
    if (!blankValue(codlab) && !releaser)
        return Verdict::LabCodeBlocks;
    // For a releaser with codlab set, this test fails and the verdict falls through to Free.
    if (!blankValue(numproto) && blankValue(codlab))
        return Verdict::MayDetach;
    return Verdict::Free;
}

} // namespace vetra::canine_survey
