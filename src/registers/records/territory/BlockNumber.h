#pragma once
// Block numbers (quadra CTM) as the block register stores them: every screen that takes a
// block number from the user passes it through here before looking it up or saving it.

#include <QString>

namespace vetra::registers {

class BlockNumber
{
public:
    // The text with every space removed, left-padded with "0" to five characters ("7" -> "00007",
    // "1 5" -> "00015"); a longer text is kept as it is, an empty one stays empty.
    static QString padded(const QString &typed);
};

} // namespace vetra::registers
