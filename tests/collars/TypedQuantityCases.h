#pragma once
// Quantities as a user may type them into a collar screen's quantity field, and what every such
// field reads from them: a number of collars, or a refusal of a kind the screen words in its own
// message. The fields share one reader, so each screen's test runs the same table.

#include "collars/records/StockMove.h"
#include "platform/ui/Formats.h"

#include <QString>
#include <optional>

namespace vetra::test {

struct TypedQuantity
{
    const char *name;
    QString text;
    std::optional<int> collars; // read as this many collars
    vetra::ui::WholeNumber::Problem refusal = vetra::ui::WholeNumber::Problem::None;
};

inline const TypedQuantity typedQuantities[] = {
    {"ordinary", QStringLiteral("25"), 25},
    {"surrounding blanks", QStringLiteral(" 7 "), 7},
    {"the maximum", QStringLiteral("1000000"), collars::maxTypedCollars},
    {"one beyond the maximum", QStringLiteral("1000001"), {}, vetra::ui::WholeNumber::Problem::AboveMaximum},
    {"2^31", QStringLiteral("2147483648"), {}, vetra::ui::WholeNumber::Problem::AboveMaximum},
    {"2^31 - 1", QStringLiteral("2147483647"), {}, vetra::ui::WholeNumber::Problem::AboveMaximum},
    {"past a 64-bit number", QStringLiteral("99999999999999999999"), {}, vetra::ui::WholeNumber::Problem::AboveMaximum},
    {"negative", QStringLiteral("-5"), {}, vetra::ui::WholeNumber::Problem::Negative},
    // The program reads no thousands separator anywhere.
    {"thousands separator", QStringLiteral("1.000"), {}, vetra::ui::WholeNumber::Problem::NotWhole},
    {"decimal", QStringLiteral("2,5"), {}, vetra::ui::WholeNumber::Problem::NotWhole},
};

} // namespace vetra::test
