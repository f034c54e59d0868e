#pragma once
// The sample-quality marks both result-entry screens tick (the older one's four boxes, the current
// one's list of the catalogue's marks): "NDN", nothing worth noting, and the defects exclude each
// other.

#include <functional>

namespace vetra::lab_results::entry {

// The marks as a screen shows them: how many, which one is NDN, and their ticks.
struct QualityMarkList
{
    int count = 0;
    int ndn = 0;
    std::function<bool(int mark)> isTicked;
    std::function<void(int mark, bool on)> setTicked;
};

// The mark `ticked` was just ticked. When NDN and a defect are now ticked together, keepTicked
// (always yes without it) says whether the side of the mark just ticked stays: then the other side
// is unticked, else the side just ticked (NDN, or every defect).
void keepNdnExclusive(const QualityMarkList &marks, int ticked,
                      const std::function<bool(bool ndnTicked)> &keepTicked = {});

} // namespace vetra::lab_results::entry
