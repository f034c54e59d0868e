#pragma once
// The block register's own statements (zk740008 and the lists it classifies and places blocks
// with): the blocks a dBase import adds, the lists of the register and of its report selection.

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace vetra::db {
class Database;
class Query;
} // namespace vetra::db

namespace vetra::registers {

class BlockRegister
{
public:
    // --- The import of an older block table

    // Every block into query (not opened): nridedis, nrideaab, cdquactm, cdzonctm, nrsetcen,
    // nrsetctm, by district, area and block.
    static void selectAll(vetra::db::Query &query);
    // Whether the block (as stored: padded) is registered in the district and area.
    static bool exists(vetra::db::Database &db, qint64 district, qint64 area, const QString &block);
    struct ImportedBlock
    {
        qint64 district = 0;
        qint64 area = 0;
        QString block;
        QString zone;
        QString tract;
        QVariant sector;
    };
    // Adds the block in a transaction of its own.
    static void addImported(vetra::db::Database &db, const ImportedBlock &block);

    // --- The register (an action list over zk740008 a)

    // Its statement up to the conditions: the block's columns, the audit columns, the catalogue
    // codes and the names of district (CalNomeDistrito), type, status and cycle.
    static QString registerSelect();

    // --- The register's lists (into query, not opened)

    // Descricao, CodJVX of the nine districts (1000 to 9000) meeting districtCondition (a
    // condition on CodJVX whose values are in params; empty for none), by code.
    static void selectDistricts(vetra::db::Query &query, const QString &districtCondition, const QVariantMap &params);
    // The three catalogues' rows in use (not marked INATIVO), by name: id_zk740008_tipo, nome;
    // id_zk740008_Status, nome; id_zk740008_ciclo_vida_quadra, Nome.
    static void selectTypesInUse(vetra::db::Query &query);
    static void selectStatusesInUse(vetra::db::Query &query);
    static void selectCyclesInUse(vetra::db::Query &query);
    // nrideaab, dsideaab of the district's areas (every area for a null district), by number.
    static void selectAreas(vetra::db::Query &query, const QVariant &district);

    // --- The report selection's lists: code first, then name; inactive rows too

    static QString areasOfDistrictSql();       // :pnridedis, by number
    static QString allAreasSql();              // by district and number
    static QString typesSql();
    static QString statusesSql();
    static QString cyclesSql();
};

} // namespace vetra::registers
