#pragma once
// The keying-in of the current vector treatment's bulletins over the dialog's period: each
// typist's production per district (367), and every bulletin typed per district and area with its
// places by unit type, pendencies and insecticide loads (396).

#include "larval/records/reports/LarvalReportDocument.h"

namespace vetra::larval {

LarvalReportDocument treatmentProduction367(vetra::db::Database &db, const LarvalReportChoice &choice);
LarvalReportDocument treatmentProduction396(vetra::db::Database &db, const LarvalReportChoice &choice);

} // namespace vetra::larval
