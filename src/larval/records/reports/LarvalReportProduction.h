#pragma once
// The keying-in of the current larval survey's bulletins: every bulletin typed per district and
// area with its units by type (395), and each typist's production per district (397).

#include "larval/records/reports/LarvalReportDocument.h"

namespace vetra::larval {

LarvalReportDocument production395(vetra::db::Database &db, const LarvalReportChoice &choice);
LarvalReportDocument production397(vetra::db::Database &db, const LarvalReportChoice &choice);

} // namespace vetra::larval
