#pragma once
// The stage of a sample as the laboratory reads it. The rule is the canine survey's
// (etapaAmostra); this only gathers the sample's facts from its rows and asks it.

#include "canine_survey/records/bulletin/BulletinKey.h"
#include "canine_survey/records/samples/SampleStage.h"

#include <QString>
#include <optional>

namespace vetra::db {
class Database;
}

namespace vetra::lab_intake {

// The stage of the sample codamostra of the bulletin; none when the sample does not exist.
// A protocol number 0 is no protocol, as the intake screens read it. The report print log is
// not consulted: its table is not kept yet, so a printed report reads as released.
std::optional<vetra::canine_survey::SampleStage> sampleStage(vetra::db::Database &db,
                                                             const vetra::canine_survey::BulletinKey &bulletin,
                                                             const QString &codamostra);

} // namespace vetra::lab_intake
