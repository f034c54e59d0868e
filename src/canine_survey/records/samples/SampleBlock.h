#pragma once
// The city block of a sample as the sample screens show and store it: typed upper case, then the
// block register's padding (registers/records/BlockNumber).

#include <QString>
#include <optional>

namespace vetra::canine_survey {

class SampleBlock
{
public:
    // "12 a" -> "0012A", "7" -> "00007"; empty stays empty.
    static QString normalized(const QString &typed);
    // The older sample screen stores the block as a number (no leading zeros); nothing for a
    // block that is not one ("0012A") or is empty.
    static std::optional<int> asNumber(const QString &typed);
};

} // namespace vetra::canine_survey
