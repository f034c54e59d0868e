/*
 * Takes a laboratory code back from an inquiry. deleteLabCode normalizes the code, then in one
 * allOrNothing transaction locks the inquiry's code rows and runs labCodeHasReleasedResults, which
 * can refuse. Otherwise the bulletins carrying the code lose it through IntakeStamps, and the
 * code's row in zk740045 is deleted. Both functions match codes with the same trimmed, upper-cased
 * comparison.
 */
#include "lab_intake/records/reception/LabCodeDeletion.h"

#include "lab_intake/records/reception/LabCode.h"

#include "lab_intake/records/AllOrNothing.h"

#include "canine_survey/records/bulletin/IntakeStamps.h"

#include "platform/db/Database.h"
#include "platform/db/LockTable.h"
#include "platform/db/Query.h"

namespace vetra::lab_intake {

namespace {

// The same table and inquiry key that the reception locks at the start of its transaction.
const QString codeTable = QStringLiteral("zk740045");

// Codes written by older screens may carry blanks or small letters; they are compared as stored now.
const QString sameCode = QStringLiteral("upper(trim(codlab)) = :pcodlab");

} // namespace

// The inner select finds every protocol that has a bulletin carrying the code, and the join then
// reaches the samples of all those protocols' bulletins. A released sample on a sibling bulletin
// of the same protocol therefore also counts. If no bulletin carries the code, the count is 0.
bool labCodeHasReleasedResults(vetra::db::Database &db, const QVariant &numinca, const QString &code)
{
    vetra::db::Query q(db);
    q.setSql(QStringLiteral(
        "select count(*) from zk740042 a "
        "join zk740041 b on (a.numinca = b.numinca and a.numdistrito = b.numdistrito and a.numboletim = b.numboletim) "
        "where a.numinca = :pnuminca and a.confamostra = :pok and b.numproto in ("
        "select numproto from zk740041 where numinca = :pnuminca and ")
             + sameCode + QStringLiteral(")"));
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.bind(QStringLiteral("pok"), QStringLiteral("OK"));
    q.bind(QStringLiteral("pcodlab"), normalizeLabCode(code));
    q.open();
    // count(*) always yields exactly one row, so reading row 0 is defined even when nothing
    // matches.
    return q.value(0, 0).toLongLong() > 0;
}

void deleteLabCode(vetra::db::Database &db, const QVariant &numinca, const QString &code,
                   CodeWithoutBulletins withoutBulletins)
{
    const QString normalized = normalizeLabCode(code);
    // A code that is empty after normalization is refused before any lock or transaction is taken.
    if (normalized.isEmpty())
        throw IntakeRefused(labCodeMessage::notFound);

    return allOrNothing(db, [&] {
        // The lock is taken before the release check, so the check and the two writes below run
        // under it.
        vetra::db::lockTable(db, codeTable, {numinca});
        if (labCodeHasReleasedResults(db, numinca, normalized))
            throw IntakeRefused(labCodeMessage::released);

        // A zero result from takeBackLabCode means no bulletin carried the code. With
        // CodeWithoutBulletins::Deletable, such a code still goes on to the row delete.
        if (vetra::canine_survey::IntakeStamps::takeBackLabCode(db, numinca, normalized) == 0
            && withoutBulletins == CodeWithoutBulletins::NotFound)
            throw IntakeRefused(labCodeMessage::notFound);

        vetra::db::Query row(db);
        row.setSql(QStringLiteral("delete from zk740045 where numinca = :pnuminca and ") + sameCode);
        row.bind(QStringLiteral("pnuminca"), numinca);
        row.bind(QStringLiteral("pcodlab"), normalized);
        // No deleted row means zk740045 has no such code. Throwing inside allOrNothing also drops
        // the bulletin changes made above.
        if (row.exec() == 0)
            throw IntakeRefused(labCodeMessage::notFound);
    });
}

} // namespace vetra::lab_intake
