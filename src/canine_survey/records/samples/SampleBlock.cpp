/*
 * Normalizes a typed city block by upper-casing it before the block register's padding is applied,
 * and gives the older screen a numeric form of it.
 */
#include "canine_survey/records/samples/SampleBlock.h"

#include "registers/records/territory/BlockNumber.h"

namespace vetra::canine_survey {

QString SampleBlock::normalized(const QString &typed)
{
    return vetra::registers::BlockNumber::padded(typed.toUpper());
}

std::optional<int> SampleBlock::asNumber(const QString &typed)
{
    const QString block = normalized(typed);
    bool ok = false;
    const int number = block.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

} // namespace vetra::canine_survey
