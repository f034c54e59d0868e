#pragma once
// What the protocol screens read of the protocols (zk740044), their bulletins (zk740041) and
// samples (zk740042): the administration's lists, the bulletins free for a new protocol, the
// sample materials and a protocol's bulletins for its printout. Protocols are written through
// Protocols.h.

#include "lab_intake/records/protocols/ProtocolPrintout.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

namespace vetra::db {
class Database;
class Query;
}

namespace vetra::lab_intake {

class ProtocolLists
{
public:
    // Each open... closes query, gives it its statement and opens it.

    // Every column of the district's protocols of the inquiry generated in a calendar month of
    // any year, by number; the years are those the district's protocols were generated in.
    static void openProtocolsOfMonth(vetra::db::Query &query, const QVariant &numinca, int district, int month);
    // Every column of the inquiry's bulletins of a protocol, by district and bulletin.
    static void openBulletinsOfProtocol(vetra::db::Query &query, const QVariant &numproto, const QVariant &numinca);
    // Every column of the samples of one bulletin of the inquiry, by sample code.
    static void openSamplesOfBulletin(vetra::db::Query &query, const QVariant &district, const QVariant &bulletin,
                                      const QVariant &numinca);

    // The sample materials (Tipo_Amostra): id_tipo_amostra and nome, as stored.
    static QList<std::pair<QVariant, QString>> materials(vetra::db::Database &db);

    // The samples of the district's bulletins without a protocol, into query (given its
    // statement, not opened): codamostra, numboletim and nomecao, by bulletin, sample and area.
    // Each filter given narrows them.
    struct FreeSamples
    {
        QVariant numinca;
        int district = 0;
        std::optional<QVariant> material;
        std::optional<QDate> delivery;
        std::optional<QString> category;
        std::optional<int> bulletin;
    };
    static void prepareFreeSamples(vetra::db::Query &query, const FreeSamples &filter);

    // How many bulletins of the inquiry carry the protocol number, and which, by district and
    // bulletin.
    static int bulletinCount(vetra::db::Database &db, const QVariant &numinca, int numproto);
    static QList<ProtocolBulletinRow> bulletinRows(vetra::db::Database &db, const QVariant &numinca, int numproto);
};

} // namespace vetra::lab_intake
