#pragma once
// The daily bulletin header (zk740041) as the older bulletin screen reads and writes it: the new
// bulletin, its alteration (with the samples' deletion and the protocol's detach it may carry, in
// one transaction), its deletion, and the few values the screen checks against.

#include "canine_survey/records/bulletin/BulletinKey.h"
#include "canine_survey/records/bulletin/DeletionLog.h"
#include "canine_survey/records/samples/SampleDeletion.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace vetra::db {
class AsRead;
class Database;
class Query;
} // namespace vetra::db

namespace vetra::canine_survey {

// The header's values as typed. A null code was left empty.
struct OlderBulletinFields
{
    QVariant nrideaab;
    QVariant cdauxsan1;
    QVariant cdauxsan2;
    QVariant cdauxsan3;
    QVariant dtcoleta;  // bound as stored (midnight date-time), null when blank
    QVariant dtentrega; // likewise
    QVariant cdauxsandig;
    QString nridesep;
    QString catboletim;
    QVariant numsuperv;
    int tipomat = -1;
    QString subCode; // RaioCensitario as typed; empty when the category has none
    int sitboletim = -1;
};

// What the delivery date's check reads of the stored bulletin.
struct StoredDelivery
{
    QVariant dtentrega;
    QVariant numproto;
    QVariant codlab;
};

class OlderBulletin
{
public:
    // The statement of the staff look-up of the district (:pnridedis): by the start of the name
    // (:StrParam, a LIKE pattern) or by code.
    static QStringList staffLookup(bool byName);
    // The statement of the area look-up: the central level by the start of the area's number or by
    // number; a district (:pnridedis) by the start of the name or by number.
    static QStringList areaLookup(bool central, bool byPrefix);
    // The sample materials as "id - nome", in the order of their ids (the bulletin stores the position).
    static QStringList materials(vetra::db::Database &db);
    // Sets the query to the bulletin's row (every column); the caller opens it.
    static void selectByKey(vetra::db::Query &q, const BulletinKey &bulletin);
    // The stored situation; nothing when the bulletin is not stored (the QVariant may be null).
    static std::optional<QVariant> storedSituation(vetra::db::Database &db, const BulletinKey &bulletin);
    static std::optional<StoredDelivery> storedDelivery(vetra::db::Database &db, const BulletinKey &bulletin);
    // The protocol number (null without one or when not stored).
    static QVariant protocolOf(vetra::db::Database &db, const BulletinKey &bulletin);
    // The district's bulletins without any sample, by number.
    static QStringList withoutSamples(vetra::db::Database &db, int district);

    // Inserts the bulletin, the codes left empty left out. Throws DbError.
    static void insert(vetra::db::Database &db, const BulletinKey &bulletin, const OlderBulletinFields &fields);
    // Alters the bulletin (an emptied optional code keeps the stored one), after deleting its
    // samples and detaching its protocol when asked (those under ruleKey), in one transaction.
    // The bulletin is changed only as it was read (asRead: its row as the key look-up read it,
    // whose alteredColumns() and BulletinProtocol::versionColumns() are compared): another
    // workstation's change since throws DbError::rowChanged. Throws on failure, nothing written then.
    static void alter(vetra::db::Database &db, const BulletinKey &bulletin, const OlderBulletinFields &fields,
                      const BulletinKey &ruleKey, bool deleteSamples, bool detachProtocol, const DeletionActor &actor,
                      const vetra::db::AsRead &asRead);
    // Deletes the bulletin with its samples, detaching its protocol first when it has one, in one
    // transaction, only as it was read (asRead as for alter). Not deleted: nothing changed.
    static DeletionOutcome remove(vetra::db::Database &db, const BulletinKey &bulletin, bool hasProtocol,
                                  const DeletionActor &actor, const vetra::db::AsRead &asRead);
    // The columns an alteration writes.
    static QStringList alteredColumns();
};

} // namespace vetra::canine_survey
