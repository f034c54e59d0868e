#pragma once
// The campaigns a user chooses to work in (the larval surveys, treatments, canine inquiries and
// insecticide operations, each list in its number's order so that the last row is the newest on
// both engines), and the first inquiry and operation of a new deployment.

#include <QDate>
#include <QString>

namespace vetra::db {
class Database;
class Query;
} // namespace vetra::db

namespace vetra::registers {

class CampaignLists
{
public:
    // The lists' statements into query (not opened).
    // zk740001, every column.
    static void selectLarvalSurveys(vetra::db::Query &query);
    // zk740010, every column.
    static void selectTreatments(vetra::db::Query &query);
    // numinca, descinca, dtinicioinca, dtfiminca, AnoReferencia of zk740040.
    static void selectInquiries(vetra::db::Query &query);
    // NUM_IDTO_OPER, DES_OPER, DAT_INIC_OPER, DAT_FIM_OPER, numinca of zk740050.
    static void selectOperations(vetra::db::Query &query);

    // Inquiry number 1 with the year as its reference year, only into an empty table; answers
    // whether it was added.
    static bool addFirstInquiry(vetra::db::Database &db, const QString &description, const QDate &start,
                                const QDate &end);
    // Operation number 1 of inquiry 1, only into an empty table; answers whether it was added.
    static bool addFirstOperation(vetra::db::Database &db, const QString &description, const QDate &start,
                                  const QDate &end);
};

} // namespace vetra::registers
