/*
 * Reads one sample's stage by joining the sample row with its bulletin's row. It gathers the
 * protocol number, laboratory code, result and confirmation, and passes them to the canine
 * survey's etapaAmostra, which decides the stage.
 */
#include "lab_intake/records/IntakeStage.h"

#include "platform/db/Query.h"

namespace vetra::lab_intake {

std::optional<vetra::canine_survey::SampleStage> sampleStage(vetra::db::Database &db,
                                                             const vetra::canine_survey::BulletinKey &bulletin,
                                                             const QString &codamostra)
{
    vetra::db::Query q(db);
    q.setSql(QStringLiteral(
        "select b.numproto, b.codlab, a.resultamostra, a.confamostra from zk740042 a "
        "join zk740041 b on (a.numinca = b.numinca and a.numdistrito = b.numdistrito and a.numboletim = b.numboletim) "
        "where a.numinca = :pnuminca and a.numdistrito = :pnumdistrito and a.numboletim = :pnumboletim "
        "and a.codamostra = :pcodamostra"));
    q.bind(QStringLiteral("pnuminca"), bulletin.numinca);
    q.bind(QStringLiteral("pnumdistrito"), bulletin.numdistrito);
    q.bind(QStringLiteral("pnumboletim"), bulletin.numboletim);
    q.bind(QStringLiteral("pcodamostra"), codamostra);
    q.open();
    // The join is an inner one, so a sample whose bulletin row is missing also yields none.
    if (q.isEmpty())
        return std::nullopt;
    vetra::canine_survey::SampleFacts facts;
    const QVariant numproto = q.value(0, 0);
    // A null protocol number and a stored 0 both become an empty QVariant, so both give the same
    // stage.
    facts.numproto = numproto.isNull() || numproto.toLongLong() == 0 ? QVariant() : numproto;
    facts.codlab = q.value(0, 1);
    facts.resultamostra = q.value(0, 2);
    facts.confamostra = q.value(0, 3);
    return vetra::canine_survey::etapaAmostra(facts);
}

} // namespace vetra::lab_intake
