/*
 * Writes the audit pair of an insert or a change onto a query's current row: InseridoPor and
 * InseridoEm on insert, ModificadoPor and ModificadoEm otherwise.
 */
#include "framework/AuditColumns.h"

#include "framework/Session.h"
#include "platform/db/Query.h"

namespace vetra::framework {

using vetra::db::Query;

const QString AuditColumns::insertedBy = QStringLiteral("InseridoPor");
const QString AuditColumns::insertedAt = QStringLiteral("InseridoEm");
const QString AuditColumns::modifiedBy = QStringLiteral("ModificadoPor");
const QString AuditColumns::modifiedAt = QStringLiteral("ModificadoEm");

const QStringList &AuditColumns::all()
{
    static const QStringList columns{insertedBy, insertedAt, modifiedBy, modifiedAt};
    return columns;
}

void AuditColumns::stamp(Query &q, bool inserting, const QDateTime &at)
{
    const QString &by = inserting ? insertedBy : modifiedBy;
    const QString &when = inserting ? insertedAt : modifiedAt;
    // Each column is checked with fieldIndex first, so a table lacking one is stamped with only
    // what it has.
    if (q.fieldIndex(by) >= 0)
        q.field(by).setValue(session().userCode());
    if (q.fieldIndex(when) >= 0)
        q.field(when).setValue(at);
}

void AuditColumns::stamp(Query &q, bool inserting, const QDateTime &at, const Names &names, const QVariant &user)
{
    // This form checks nothing and writes through the caller's names.
    q.field(inserting ? names.insertedBy : names.modifiedBy).setValue(user);
    q.field(inserting ? names.insertedAt : names.modifiedAt).setValue(at);
}

} // namespace vetra::framework
