#pragma once
// Cutting large collars into small and medium ones: one large collar gives two small ones, two
// large collars give three medium ones. The district's split indices say which share of the
// collars obtained should be small, medium and kept large; they are stored in Parametro as text
// with the decimal comma.

#include "collars/records/StockMove.h"

#include <QString>
#include <optional>

namespace vetra::db {
class Database;
}

namespace vetra::collars {

struct SplitIndices
{
    double small = 0;
    double medium = 0;
    double large = 0;
};

// What a split takes and gives: cut = large collars cut into small, cut into medium and kept
// large; ready = the ready collars obtained per size.
struct SplitPlan
{
    Collars cut;
    Collars ready;
    int taken() const { return cut.small + cut.medium + cut.large; }
};

// Forward: how to use `quantity` large collars by the indices (fractions of a collar are
// dropped; what the shares leave over stays large). nullopt when the indices give nothing to
// share by (all zero).
std::optional<SplitPlan> planSplit(double quantity, const SplitIndices &indices);

// Reverse: the large collars the wished ready collars need. When the small number is odd or the
// medium one not a multiple of 3, those sizes are flagged and there is no plan.
struct ReverseSplit
{
    std::optional<SplitPlan> plan;
    bool smallNotMultiple = false;
    bool mediumNotMultiple = false;
};
ReverseSplit planFromReady(const Collars &ready);

// A parameter value as stored ("0,5"); nullopt for empty or not a number.
std::optional<double> indexValue(const QString &text);
// The sum of the three indices as the index form shows it: rounded to millionths (so 0,1 + 0,2
// + 0,7 is 1) and written in the shortest form with the decimal comma ("1", "0,9").
QString indexTotal(double small, double medium, double large);

// The names of a district's three indices in Parametro.
QString smallIndexName(int district);
QString mediumIndexName(int district);
QString largeIndexName(int district);

// The district's indices (a missing or unreadable one is 0). Only the district's own three names
// are read.
SplitIndices readSplitIndices(vetra::db::Database &db, int district);
// The district's three index values as stored (trimmed); none for a name without a row.
struct SplitIndexTexts
{
    std::optional<QString> small;
    std::optional<QString> medium;
    std::optional<QString> large;
};
SplitIndexTexts readSplitIndexTexts(vetra::db::Database &db, int district);
// Writes the three values as typed, in one transaction. Names without a row are not created.
void saveSplitIndices(vetra::db::Database &db, int district, const QString &small, const QString &medium,
                      const QString &large);

} // namespace vetra::collars
