/*
 * Settles NDN against the defects after one mark is ticked; nothing changes unless NDN and at
 * least one defect are now ticked together.
 */
#include "lab_results/entry/QualityMarks.h"

namespace vetra::lab_results::entry {

void keepNdnExclusive(const QualityMarkList &marks, int ticked, const std::function<bool(bool ndnTicked)> &keepTicked)
{
    const bool ndnTicked = ticked == marks.ndn;
    const auto untickDefects = [&] {
        for (int i = 0; i < marks.count; ++i) {
            if (i != marks.ndn)
                marks.setTicked(i, false);
        }
    };
    bool defectOn = false;
    for (int i = 0; i < marks.count && !defectOn; ++i)
        defectOn = i != marks.ndn && marks.isTicked(i);
    if (!defectOn || !marks.isTicked(marks.ndn))
        return;
    const bool keep = !keepTicked || keepTicked(ndnTicked);
    // Example: a defect was just ticked and the answer is no, so keep (false) equals ndnTicked
    // (false). Every defect is unticked, the new one too, and NDN stays.
    if (keep == ndnTicked)
        untickDefects();
    else
        marks.setTicked(marks.ndn, false);
}

} // namespace vetra::lab_results::entry
