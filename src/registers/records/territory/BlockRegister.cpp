/*
 * Gives the block register's statements over zk740008 and its catalogues. The select methods fill
 * a caller's Query without opening it, so the caller opens it when it suits; exists and
 * addImported run on a Query of their own for the import of an older table. The Sql methods return
 * statement text for the report selection, whose lists include inactive catalogue rows.
 */
#include "registers/records/territory/BlockRegister.h"

#include "framework/AuditColumns.h"
#include "platform/db/Database.h"
#include "registers/records/territory/BlockList.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vetra::registers {

void BlockRegister::selectAll(vetra::db::Query &query)
{
    // setSql only sets the text; the caller opens the query.
    query.setSql(QStringLiteral("select nridedis, nrideaab, cdquactm, cdzonctm, nrsetcen, nrsetctm from zk740008 "
                                "order by nridedis, nrideaab, cdquactm"));
}

bool BlockRegister::exists(vetra::db::Database &db, qint64 district, qint64 area, const QString &block)
{
    vetra::db::Query look(db);
    look.add(QStringLiteral("select nridedis from zk740008"));
    // The block is compared as text, so "15" does not match a stored "00015".
    look.add(QStringLiteral("where (nridedis = :distrito) and (nrideaab = :area) and (cdquactm = :quarteirao)"));
    look.bind(QStringLiteral("distrito"), district);
    look.bind(QStringLiteral("area"), area);
    look.bind(QStringLiteral("quarteirao"), block);
    look.open();
    // Any matching row makes the block count as registered.
    return !look.isEmpty();
}

void BlockRegister::addImported(vetra::db::Database &db, const ImportedBlock &block)
{
    vetra::db::Query insert(db);
    insert.add(QStringLiteral("insert into zk740008 (nridedis, nrideaab, cdquactm, cdzonctm, nrsetcen, nrsetctm)"));
    insert.add(QStringLiteral("values (:nridedis, :nrideaab, :cdquactm, :cdzonctm, :nrsetcen, :nrsetctm)"));
    insert.bind(QStringLiteral("nridedis"), block.district);
    insert.bind(QStringLiteral("nrideaab"), block.area);
    insert.bind(QStringLiteral("cdquactm"), block.block);
    insert.bind(QStringLiteral("cdzonctm"), block.zone);
    insert.bind(QStringLiteral("nrsetcen"), block.tract);
    insert.bind(QStringLiteral("nrsetctm"), block.sector);
    // The transaction starts after the binding; an exec that throws never reaches commit.
    vetra::db::Transaction tx(db);
    insert.exec();
    tx.commit();
}

QString BlockRegister::registerSelect()
{
    QStringList audit;
    // Each audit column gets the a. alias so it cannot clash with a joined table's column.
    for (const QString &c : vetra::framework::AuditColumns::all())
        audit << QStringLiteral("a.") + c;
    QStringList lines{
        QStringLiteral("select a.nridedis, a.nrideaab, a.nrsetctm, a.cdquactm, a.cdzonctm, a.nrsetcen, a.coo_x, a.coo_y,"),
        QStringLiteral("a.Tipo, a.Status, ") + audit.join(QStringLiteral(", ")) + QLatin1Char(','),
        QStringLiteral("a.id_Zk740008_Tipo, a.id_zk740008_Status, a.id_zk740008_ciclo_vida_quadra,"),
        QStringLiteral("di.Descricao as CalNomeDistrito, b.nome as CalNomeTipo, c.nome as CalNomeStatus, d.nome as CalNomeCiclo"),
        QStringLiteral("from zk740008 a"),
        QStringLiteral("left join distrito di on (di.codJVX = a.nridedis)")};
    // The catalogue joins bring the b, c and d aliases the names above are read from.
    lines << BlockList::catalogueJoins();
    return lines.join(QLatin1Char('\n'));
}

void BlockRegister::selectDistricts(vetra::db::Query &d, const QString &districtCondition, const QVariantMap &params)
{
    // Clearing first keeps repeated calls from stacking lines.
    d.clear();
    d.add(QStringLiteral("select Descricao, CodJVX from distrito"));
    // Blocks belong to the nine districts only (not the laboratory, the centre or the central level).
    d.add(QStringLiteral("where CodJVX >= 1000 and CodJVX <= 9000"));
    if (!districtCondition.isEmpty())
        d.add(QStringLiteral("and ") + districtCondition);
    d.add(QStringLiteral("order by CodJVX"));
    // Every entry of params is bound by its key; {pnridedis: 3000} with "CodJVX = :pnridedis"
    // leaves one district.
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        d.bind(it.key(), it.value());
}

void BlockRegister::selectTypesInUse(vetra::db::Query &query)
{
    // COALESCE turns a null Ind_Status into '', so such rows count as in use; a bare null <>
    // 'INATIVO' is not true and would drop them.
    query.setSql(QStringLiteral("select id_zk740008_tipo, nome from zk740008_tipo where COALESCE(Ind_Status, '') <> 'INATIVO' order by nome"));
}

void BlockRegister::selectStatusesInUse(vetra::db::Query &query)
{
    query.setSql(QStringLiteral(
        "select id_zk740008_Status, nome from zk740008_Status where COALESCE(Ind_Status, '') <> 'INATIVO' order by nome"));
}

void BlockRegister::selectCyclesInUse(vetra::db::Query &query)
{
    // The cycle catalogue marks inactive rows in Status, not Ind_Status.
    query.setSql(QStringLiteral("select id_zk740008_ciclo_vida_quadra, Nome from zk740008_ciclo_vida_quadra "
                                "where COALESCE(Status, '') <> 'INATIVO' order by Nome"));
}

void BlockRegister::selectAreas(vetra::db::Query &a, const QVariant &district)
{
    a.clear();
    a.add(QStringLiteral("select nrideaab, dsideaab from zk740030"));
    // A null district or one that is empty as text adds no where clause, so every area is listed.
    if (!district.isNull() && !district.toString().isEmpty()) {
        a.add(QStringLiteral("where nridedis = :pnridedis"));
        a.bind(QStringLiteral("pnridedis"), district.toInt());
    }
    a.add(QStringLiteral("order by nrideaab"));
}

QString BlockRegister::areasOfDistrictSql()
{
    // The caller binds :pnridedis before opening.
    return QStringLiteral("select nrideaab, dsideaab from zk740030 where nridedis = :pnridedis order by nrideaab");
}

QString BlockRegister::allAreasSql()
{
    return QStringLiteral("select nrideaab, dsideaab from zk740030 order by nridedis, nrideaab");
}

QString BlockRegister::typesSql()
{
    return QStringLiteral("select id_zk740008_Tipo, nome from zk740008_tipo order by id_zk740008_Tipo");
}

QString BlockRegister::statusesSql()
{
    return QStringLiteral("select id_zk740008_Status, nome from zk740008_Status order by id_zk740008_Status");
}

QString BlockRegister::cyclesSql()
{
    return QStringLiteral("select id_zk740008_ciclo_vida_quadra, nome from zk740008_ciclo_vida_quadra "
                          "order by id_zk740008_ciclo_vida_quadra");
}

} // namespace vetra::registers
