// The NDN rule both result-entry screens share, over plain ticks: which side stays when NDN and a
// defect end up ticked together.

#include "lab_results/entry/QualityMarks.h"

#include <gtest/gtest.h>

#include <QList>
#include <algorithm>

namespace {

using vetra::lab_results::entry::keepNdnExclusive;
using vetra::lab_results::entry::QualityMarkList;

struct Case
{
    const char *name;
    int ndn;
    QList<bool> before; // the ticks, the one just ticked included
    int ticked;
    int asked;  // -1: no question; 0/1: the question was about a defect / about NDN
    bool keep;  // the answer
    QList<bool> after;
};

TEST(QualityMarks, NdnAndTheDefectsExcludeEachOther)
{
    const Case cases[] = {
        {"ndn alone", 3, {false, false, false, true}, 3, -1, true, {false, false, false, true}},
        {"defect alone", 3, {false, true, false, false}, 1, -1, true, {false, true, false, false}},
        {"two defects", 3, {true, true, false, false}, 1, -1, true, {true, true, false, false}},
        {"ndn over defects, kept", 3, {true, false, true, true}, 3, 1, true, {false, false, false, true}},
        {"ndn over defects, dropped", 3, {true, false, true, true}, 3, 1, false, {true, false, true, false}},
        {"defect over ndn, kept", 0, {true, false, true, true}, 2, 0, true, {false, false, true, true}},
        {"defect over ndn, dropped", 0, {true, false, true, true}, 2, 0, false, {true, false, false, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<bool> ticks = c.before;
        const QualityMarkList marks{int(ticks.size()), c.ndn, [&](int i) { return ticks.at(i); },
                                    [&](int i, bool on) { ticks[i] = on; }};
        int asked = -1;
        keepNdnExclusive(marks, c.ticked, [&](bool ndnTicked) {
            asked = ndnTicked ? 1 : 0;
            return c.keep;
        });
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(ticks, c.after);
        // Without a question the side just ticked always stays.
        ticks = c.before;
        keepNdnExclusive(marks, c.ticked);
        EXPECT_EQ(ticks.at(c.ticked), true);
        EXPECT_FALSE(ticks.at(c.ndn) && std::count(ticks.cbegin(), ticks.cend(), true) > 1);
    }
}

} // namespace
