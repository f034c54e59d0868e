#pragma once
// The property counts and indices of the current larval survey within the dialog's period, per
// health district and coverage area: per agent with days worked and daily yield (341), surveyed
// and positive properties with the building indices per area (361) or per district (3612),
// properties per unit type (363) and properties, samples, tubes and larvae (364).

#include "larval/records/reports/LarvalReportDocument.h"

namespace vetra::larval {

LarvalReportDocument counts341(vetra::db::Database &db, const LarvalReportChoice &choice);
LarvalReportDocument counts361(vetra::db::Database &db, const LarvalReportChoice &choice);
LarvalReportDocument counts3612(vetra::db::Database &db, const LarvalReportChoice &choice);
LarvalReportDocument counts363(vetra::db::Database &db, const LarvalReportChoice &choice);
LarvalReportDocument counts364(vetra::db::Database &db, const LarvalReportChoice &choice);

} // namespace vetra::larval
