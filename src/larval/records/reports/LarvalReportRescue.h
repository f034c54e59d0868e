#pragma once
// The blank field bulletins of a rescue treatment ("FR - Focal Resgate"): for one coverage area of
// one district, one sheet per field agent who left places open (address not yet settled "S"),
// pre-filled with the places to revisit: one place per line (392) or grouped by street, four per
// line (393).

#include "larval/records/reports/LarvalReportDocument.h"

namespace vetra::larval {

LarvalReportDocument rescue392(vetra::db::Database &db, const LarvalReportChoice &choice);
LarvalReportDocument rescue393(vetra::db::Database &db, const LarvalReportChoice &choice);

} // namespace vetra::larval
