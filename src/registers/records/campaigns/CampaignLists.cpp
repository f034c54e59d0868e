/*
 * Sets the select statements of the four campaign lists, each ordered by its number column, for
 * callers to open. It also seeds the first inquiry and the first operation. Each seed first checks
 * whether its table has any row and inserts number 1 only when it has none.
 */
#include "registers/records/campaigns/CampaignLists.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace vetra::registers {

namespace {

// True when the statement returns at least one row.
bool anyRow(vetra::db::Database &db, const QString &sql)
{
    vetra::db::Query q(db);
    q.setSql(sql);
    q.open();
    return !q.isEmpty();
}

} // namespace

void CampaignLists::selectLarvalSurveys(vetra::db::Query &query)
{
    query.setSql(QStringLiteral("select * from zk740001 order by nridepes"));
}

void CampaignLists::selectTreatments(vetra::db::Query &query)
{
    query.setSql(QStringLiteral("select * from zk740010 order by nridetra"));
}

void CampaignLists::selectInquiries(vetra::db::Query &query)
{
    query.setSql(QStringLiteral("select numinca,descinca,dtinicioinca,dtfiminca,AnoReferencia from zk740040 "
                                "order by numinca"));
}

void CampaignLists::selectOperations(vetra::db::Query &query)
{
    query.setSql(QStringLiteral("select  NUM_IDTO_OPER, DES_OPER, DAT_INIC_OPER, DAT_FIM_OPER,numinca  from zk740050 "
                                "order by NUM_IDTO_OPER"));
}

bool CampaignLists::addFirstInquiry(vetra::db::Database &db, const QString &description, const QDate &start,
                                    const QDate &end)
{
    // Any existing row, whatever its number, blocks the insert and makes the method return false.
    if (anyRow(db, QStringLiteral("select 1 from zk740040")))
        return false;
    vetra::db::Query q(db);
    q.setSql(QStringLiteral("insert into zk740040 (numinca, descinca, dtinicioinca, dtfiminca, anoReferencia) "
                            "values (1, :pdesc, :pinicio, :pfim, :pano)"));
    q.bind(QStringLiteral("pdesc"), description);
    q.bind(QStringLiteral("pinicio"), start);
    q.bind(QStringLiteral("pfim"), end);
    // The reference year is the start day's year as decimal text. An invalid start date has year 0
    // and gives "0".
    q.bind(QStringLiteral("pano"), QString::number(start.year()));
    q.exec();
    return true;
}

bool CampaignLists::addFirstOperation(vetra::db::Database &db, const QString &description, const QDate &start,
                                      const QDate &end)
{
    if (anyRow(db, QStringLiteral("select 1 from zk740050")))
        return false;
    vetra::db::Query q(db);
    // The fixed numinca of 1 links the first operation to inquiry number 1.
    q.setSql(QStringLiteral("insert into zk740050 (NUM_IDTO_OPER, DES_OPER, DAT_INIC_OPER, DAT_FIM_OPER, numinca) "
                            "values (1, :pdesc, :pinicio, :pfim, 1)"));
    q.bind(QStringLiteral("pdesc"), description);
    q.bind(QStringLiteral("pinicio"), start);
    q.bind(QStringLiteral("pfim"), end);
    q.exec();
    return true;
}

} // namespace vetra::registers
