/*
 * Reads and marks the laboratory's technical lead. The two readers share one select of
 * central-level staff (nridedis 0) that have a council code, left-joined to their council's name,
 * and each adds only its own filter and order; choose rewrites the mark over exactly that set of
 * rows.
 */
#include "shell/records/TechnicalLead.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vetra::shell {

namespace {

const QString technicianRows = QStringLiteral(
    "select a.cdauxsan, a.nmauxsan, a.Nome as usu_nome, a.BM, a.Id_conselho, b.Nome as conselho_nome, "
    "a.CodigoConselho, a.ResponsavelTecnico from zk740006 a left join conselho b on (a.Id_conselho = b.Id_conselho) "
    "where a.nridedis = 0 and a.CodigoConselho is not null");

// Copies each row into a Technician by column position (0 code, 2 the staff Nome, 5 the council
// Nome, 6 the council code), so any change to the column list of technicianRows must move these
// indexes too.
QList<TechnicalLead::Technician> readTechnicians(vetra::db::Database &db, const QString &sql)
{
    vetra::db::Query q(db);
    q.setSql(sql);
    q.open();
    QList<TechnicalLead::Technician> result;
    for (int r = 0; r < q.recordCount(); ++r)
        result.append({q.value(r, 0), q.value(r, 2).toString().trimmed(), q.value(r, 5).toString().trimmed(),
                       q.value(r, 6).toString().trimmed()});
    return result;
}

} // namespace

QList<TechnicalLead::Technician> TechnicalLead::technicians(vetra::db::Database &db)
{
    return readTechnicians(db, technicianRows + QStringLiteral(" order by a.Nome"));
}

std::optional<TechnicalLead::Technician> TechnicalLead::current(vetra::db::Database &db)
{
    const QList<Technician> marked =
        readTechnicians(db, technicianRows + QStringLiteral(" and a.ResponsavelTecnico = 'SIM' order by a.cdauxsan"));
    if (marked.isEmpty())
        return std::nullopt;
    return marked.first();
}

void TechnicalLead::choose(vetra::db::Database &db, const QVariant &code)
{
    // Clearing every mark and then setting one, inside the locking transaction, leaves exactly one
    // SIM when code matches a technician; a code that matches none leaves them all NAO, and
    // current then returns nothing.
    vetra::db::Transaction tx(db, vetra::db::Transaction::takesLocks);
    vetra::db::Query q(db);
    q.setSql(QStringLiteral("update zk740006 set ResponsavelTecnico = 'NAO' where nridedis = 0 and CodigoConselho is not null"));
    q.exec();
    q.setSql(QStringLiteral("update zk740006 set ResponsavelTecnico = 'SIM' where nridedis = 0 and CodigoConselho is not "
                            "null and cdauxsan = :pUsuario"));
    q.bind(QStringLiteral("pUsuario"), code);
    q.exec();
    tx.commit();
}

} // namespace vetra::shell
