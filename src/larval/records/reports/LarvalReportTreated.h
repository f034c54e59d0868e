#pragma once
// The treated properties of the current vector treatment within the dialog's period: per field
// agent with days worked and daily yield (351), per unit type for each coverage area of the
// districts (373) and per unit type for every district in one table (3732). A refused or closed
// place is not a treated property, except in 351's PE count.

#include "larval/records/reports/LarvalReportDocument.h"

namespace vetra::larval {

LarvalReportDocument treated351(vetra::db::Database &db, const LarvalReportChoice &choice);
LarvalReportDocument treated373(vetra::db::Database &db, const LarvalReportChoice &choice);
LarvalReportDocument treated3732(vetra::db::Database &db, const LarvalReportChoice &choice);

} // namespace vetra::larval
