/*
 * Reads and replaces a staff member's signature image in assinatura, keyed by district and code.
 * replace deletes the old row and inserts the new bitmap in one transaction, so both steps are
 * committed together or neither is when one throws.
 */
#include "shell/records/StaffSignatures.h"

#include "platform/db/AsRead.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vetra::shell {

void StaffSignatures::openSignature(vetra::db::Query &q, int district, int code)
{
    q.close();
    q.clear();
    q.add(QStringLiteral("select cdauxsan, nridedis, imagen from assinatura"));
    q.add(QStringLiteral("where nridedis = :pNridedis and cdauxsan = :pCdauxsan"));
    q.bind(QStringLiteral("pNridedis"), district);
    q.bind(QStringLiteral("pCdauxsan"), code);
    q.open();
}

void StaffSignatures::replace(vetra::db::Database &db, int district, int code, const QByteArray &bitmap,
                              const std::optional<vetra::db::AsRead> &shown)
{
    vetra::db::Transaction tx(db);
    vetra::db::Query q(db);
    q.add(QStringLiteral("delete from assinatura where nridedis = :pNridedis and cdauxsan = :pCdauxsan"));
    q.bind(QStringLiteral("pNridedis"), district);
    q.bind(QStringLiteral("pCdauxsan"), code);
    // A signature that was shown is deleted through its AsRead. With none shown, the delete must
    // find nothing, since any row it removes was stored by another user meanwhile.
    if (shown) {
        shown->exec(q);
    } else if (q.exec() != 0) {
        // None was shown: one stored since is another user's.
        throw vetra::db::DbError::rowChanged(db.alias(), q.sql());
    }
    // Clearing drops the delete's text so the same query carries the insert.
    q.clear();
    q.add(QStringLiteral("insert into assinatura (cdauxsan, nridedis, imagen) values (:pCdauxsan, :pNridedis, :pImagen)"));
    q.bind(QStringLiteral("pCdauxsan"), code);
    q.bind(QStringLiteral("pNridedis"), district);
    q.bind(QStringLiteral("pImagen"), bitmap);
    q.exec();
    tx.commit();
}

} // namespace vetra::shell
