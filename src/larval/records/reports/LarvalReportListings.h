#pragma once
// The register listings of the numbered larval reports: districts (300), coverage areas (301),
// blocks of an area (302), deposit types (304), staff of the user's district (320), larval
// surveys (321), treatments (322) and epidemiological weeks (323).

#include "larval/records/reports/LarvalReportDocument.h"

namespace vetra::larval {

LarvalReportDocument listing300(vetra::db::Database &db, const LarvalReportChoice &choice);
LarvalReportDocument listing301(vetra::db::Database &db, const LarvalReportChoice &choice);
LarvalReportDocument listing302(vetra::db::Database &db, const LarvalReportChoice &choice);
// The streets of one district from the standard street database, by coverage area and neighbourhood.
LarvalReportDocument listing303(vetra::db::Database &db, const LarvalReportChoice &choice);
LarvalReportDocument listing304(vetra::db::Database &db, const LarvalReportChoice &choice);
LarvalReportDocument listing320(vetra::db::Database &db, const LarvalReportChoice &choice);
LarvalReportDocument listing321(vetra::db::Database &db, const LarvalReportChoice &choice);
LarvalReportDocument listing322(vetra::db::Database &db, const LarvalReportChoice &choice);
LarvalReportDocument listing323(vetra::db::Database &db, const LarvalReportChoice &choice);

} // namespace vetra::larval
