#pragma once
// The treatment reports of the dialog's period per health district and coverage area: the
// pendencies (closed, refused) by unit type with their share of the visited properties (374), the
// larvicide and adulticide loads per treatment type and agent (375), and how many pendencies later
// visits rescued (376).

#include "larval/records/reports/LarvalReportDocument.h"

namespace vetra::larval {

LarvalReportDocument pendency374(vetra::db::Database &db, const LarvalReportChoice &choice);
LarvalReportDocument consumption375(vetra::db::Database &db, const LarvalReportChoice &choice);
LarvalReportDocument rescue376(vetra::db::Database &db, const LarvalReportChoice &choice);

} // namespace vetra::larval
