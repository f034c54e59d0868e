#pragma once
// What the older protocol screens (the district's protocol by delivery day and screen ULQX0001)
// read of the bulletins (zk740041) without a protocol and of a protocol's sheet; their protocols
// are generated through OlderProtocol.h.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>
#include <utility>

namespace vetra::db {
class Database;
class Query;
}

namespace vetra::lab_intake {

class OlderProtocolLists
{
public:
    // The district's blood bulletins (tipomat 0) without a protocol delivered on that day and with
    // samples, by number; seven values a row: numboletim, dtcoleta, dtentrega, catBoletim,
    // tipomat, quantidade (its samples) and RaioCensitario. A category narrows them; then an
    // area number (RaioCensitario) or a sample code that one of their samples has.
    struct FreeBulletins
    {
        QVariant numinca;
        int district = 0;
        QDate delivery;
        QString category;
        std::optional<int> area;
        QString sampleCode;
    };
    static QList<QVariantList> freeBulletins(vetra::db::Database &db, const FreeBulletins &filter);

    // The district's bulletins of the inquiry still at situation 0 and without a protocol, into
    // query (closed, given its statement and opened): numboletim, dtcoleta, dtentrega and tipomat,
    // by number.
    static void openUnprotocolled(vetra::db::Query &query, int district, int numinca);

    // The district's bulletins without a protocol delivered on that day, of one material, with
    // how many samples each has (Boletim, Quantidade), by number.
    static QList<std::pair<QVariant, QVariant>> samplesPerBulletin(vetra::db::Database &db, int district,
                                                                   const QVariant &numinca, const QDate &delivery,
                                                                   int material);

    // The protocol's date and its first bulletin's delivery date, when the protocol has bulletins.
    static std::optional<std::pair<QVariant, QVariant>> sheetDates(vetra::db::Database &db, const QVariant &numinca,
                                                                   const QVariant &numproto, const QVariant &district);
};

} // namespace vetra::lab_intake
