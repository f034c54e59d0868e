#pragma once
// The block reports of the current vector treatment, per health district and coverage area:
// blocks concluded (350), treated but not concluded (353) and blocks of the register not treated
// (354).

#include "larval/records/reports/LarvalReportDocument.h"

namespace vetra::larval {

LarvalReportDocument treatmentBlocks350(vetra::db::Database &db, const LarvalReportChoice &choice);
LarvalReportDocument treatmentBlocks353(vetra::db::Database &db, const LarvalReportChoice &choice);
LarvalReportDocument treatmentBlocks354(vetra::db::Database &db, const LarvalReportChoice &choice);

} // namespace vetra::larval
