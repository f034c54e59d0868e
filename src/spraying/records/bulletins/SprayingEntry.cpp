/*
 * Supports the house entry screen. It takes the next house code under the same per-bulletin lock
 * addHouse uses, reads canine-survey samples to fill a house, builds the house search over a
 * district and operation, and writes the line saying who typed and who changed a bulletin. The
 * search reuses the caller's Query: it clears the query each time and binds only the parameters
 * its SQL names. Input that cannot match becomes a false condition rather than an error.
 */
#include "spraying/records/bulletins/SprayingEntry.h"

#include "platform/db/Database.h"
#include "platform/db/LikePattern.h"
#include "platform/db/LockTable.h"
#include "platform/db/Query.h"
#include "platform/ui/Formats.h"
#include "spraying/records/bulletins/SprayedHouses.h"

namespace vetra::spraying {

QString takeNextHouseCode(db::Database &db, const BulletinKey &bulletin)
{
    // The scope addHouse locks too: both kinds of save serialise per bulletin.
    db::lockTable(db, QStringLiteral("zk740052"), {bulletin.numbole, bulletin.numIdtoOper, bulletin.nridedis});
    // The letter is read after the lock, so a second save waits and then sees the first save's
    // letter. An empty bulletin gives -1 + 1 = 0, which is "A". A highest letter of "D" (3) gives
    // 4, which is "E". A highest letter of "T" (19) gives 20, which throws BulletinFull.
    const int next = highestLetterIndex(db, bulletin) + 1;
    if (next >= maxHousesPerBulletin)
        throw BulletinFull();
    return houseCode(bulletin, next);
}

QList<SurveySample> surveySamples(db::Database &db, const QVariant &numinca, int nridedis, const QString &codamostra)
{
    db::Query q(db);
    q.setSql(QStringLiteral("select codamostra, nompropri, numquart, codlograd, seqlograd, tipolograd, desclograd, "
                            "numendprop, aptocomprop from zk740042 where numinca = :pinquerito "
                            "and numdistrito = :pdistrito and codamostra = :pcodigo"));
    // Text that is not a number binds 0. Every row with the sample code is returned; numbers and
    // street codes keep their nulls as variants, and texts are trimmed.
    q.bind(QStringLiteral("pinquerito"), numinca.toString().trimmed().toLongLong());
    q.bind(QStringLiteral("pdistrito"), nridedis);
    q.bind(QStringLiteral("pcodigo"), codamostra.trimmed());
    q.open();
    QList<SurveySample> samples;
    for (q.first(); !q.eof(); q.next()) {
        samples.append({q.field(QStringLiteral("nompropri")).asString().trimmed(),
                        q.field(QStringLiteral("numquart")).asString().trimmed(),
                        q.field(QStringLiteral("codlograd")).asVariant(),
                        q.field(QStringLiteral("seqlograd")).asVariant(),
                        q.field(QStringLiteral("tipolograd")).asString().trimmed(),
                        q.field(QStringLiteral("desclograd")).asString().trimmed(),
                        q.field(QStringLiteral("numendprop")).asVariant(),
                        q.field(QStringLiteral("aptocomprop")).asString().trimmed()});
    }
    return samples;
}

void openHouseSearch(db::Query &query, int nridedis, int numIdtoOper, const HouseSearch &search)
{
    // The query drops the previous search's statement before the new one is added.
    query.close();
    query.clear();
    query.add(QStringLiteral(" SELECT  numbole, numquat, nomprop, deslogr, numende, seqbole, tiplogr, numapto "));
    query.add(QStringLiteral(" FROM zk740052 "));
    query.add(QStringLiteral(" where  nridedis = :pdistrito and (num_idto_oper = :poper)"));
    const QString text = search.text.trimmed();
    bool matchesNothing = false;
    QVariant value;
    switch (search.field) {
    case HouseSearch::Bulletin: {
        bool ok = false;
        // A bulletin text that is not a number, such as "12a" or an empty text, sets
        // matchesNothing; ptexto is then bound to 0 below.
        value = text.toLongLong(&ok);
        matchesNothing = !ok;
        query.add(QStringLiteral("and (numbole = :ptexto)"));
        break;
    }
    case HouseSearch::Block:
        value = text;
        query.add(QStringLiteral("and (numquat = :ptexto)"));
        break;
    case HouseSearch::Owner:
        // The wildcards are escaped for the ESCAPE '\' clause, and UPPER on both sides makes the
        // match ignore case: "silva" finds "SILVA JOSE".
        value = QStringLiteral("%") + db::escapeLike(text) + QStringLiteral("%");
        query.add(QStringLiteral("and (UPPER(nomprop) LIKE UPPER(:ptexto) ESCAPE '\\')"));
        break;
    case HouseSearch::Street:
        value = QStringLiteral("%") + db::escapeLike(text) + QStringLiteral("%");
        query.add(QStringLiteral("and (UPPER(deslogr) LIKE UPPER(:ptexto) ESCAPE '\\')"));
        break;
    // Any other field adds no text condition; value stays invalid, so ptexto is never bound.
    default:
        break;
    }
    const QString number = search.number.trimmed();
    QVariant houseNumber;
    // An empty house number adds no condition. A number such as "12b" adds the condition and also
    // turns the whole search into one that matches nothing.
    if (!number.isEmpty()) {
        bool ok = false;
        houseNumber = number.toLongLong(&ok);
        matchesNothing = matchesNothing || !ok;
        query.add(QStringLiteral("and (numende = :pnumero)"));
    }
    if (matchesNothing)
        query.add(QStringLiteral("and 1=2"));
    query.add(QStringLiteral("order by numbole, seqbole"));
    query.bind(QStringLiteral("pdistrito"), nridedis);
    query.bind(QStringLiteral("poper"), numIdtoOper);
    if (value.isValid())
        query.bind(QStringLiteral("ptexto"), matchesNothing && search.field == HouseSearch::Bulletin ? QVariant(0) : value);
    if (houseNumber.isValid())
        query.bind(QStringLiteral("pnumero"), houseNumber);
    query.open();
}

QString bulletinAuthorship(db::Database &db, int nridedis, const QVariant &numdigi, const QDateTime &datdigi,
                           const QVariant &modificadoPor, const QDateTime &modificadiEm)
{
    // Finds the name of a user code in the district; a code with no row gives an empty name. Each
    // call runs its own query, so a bulletin that has been changed costs two lookups.
    const auto nameOf = [&](const QVariant &code) {
        db::Query q(db);
        q.setSql(QStringLiteral(" select nmauxsan from zk740006 where cdauxsan = :pcodigo and nridedis = :pdistrito "));
        q.bind(QStringLiteral("pcodigo"), code.toInt());
        q.bind(QStringLiteral("pdistrito"), nridedis);
        q.open();
        return q.isEmpty() ? QString() : q.field(0).asString().trimmed();
    };
    // There is nothing to print when neither a typist nor a modifier is recorded.
    if (numdigi.isNull() && modificadoPor.isNull())
        return {};
    const QString inserted = QStringLiteral("Registro inserido pelo usuário,") + nameOf(numdigi)
                             + QStringLiteral(" na data ") + vetra::ui::formatDateTime(datdigi);
    if (modificadoPor.isNull())
        return inserted;
    // The two parts are joined by ". " and a carriage return.
    return inserted + QStringLiteral(". \r") + QStringLiteral("Alterado pelo usuário, ") + nameOf(modificadoPor)
           + QStringLiteral(" na data ") + vetra::ui::formatDateTime(modificadiEm);
}

} // namespace vetra::spraying
