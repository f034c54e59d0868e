#pragma once
// The positive findings of the current larval survey: the addresses of the positive properties
// with the containers where larvae were found (362), and the positive containers per deposit
// type and unit type, per area, district and for the whole survey (366).

#include "larval/records/reports/LarvalReportDocument.h"

namespace vetra::larval {

LarvalReportDocument positives362(vetra::db::Database &db, const LarvalReportChoice &choice);
LarvalReportDocument positives366(vetra::db::Database &db, const LarvalReportChoice &choice);

} // namespace vetra::larval
