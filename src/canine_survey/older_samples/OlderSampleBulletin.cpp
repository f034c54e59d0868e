/*
 * Fills in the bulletin facts the opener left out by reading the stored bulletin row, keeping
 * every value that was already handed over.
 */
#include "canine_survey/older_samples/OlderSampleBulletin.h"

#include "canine_survey/records/samples/OlderSamples.h"

namespace vetra::canine_survey {

void OlderSampleBulletin::completeFrom(vetra::db::Database &db)
{
    // When all four values were handed over, the database is not read at all.
    if (catBoletim && sitBoletim && tipoMat && area)
        return;
    const OlderBulletinFacts stored = OlderSamples::bulletinFacts(db, bulletin);
    catBoletim = catBoletim.value_or(stored.catboletim);
    sitBoletim = sitBoletim.value_or(stored.sitboletim);
    tipoMat = tipoMat.value_or(stored.tipomat);
    area = area.value_or(stored.nrideaab);
}

} // namespace vetra::canine_survey
