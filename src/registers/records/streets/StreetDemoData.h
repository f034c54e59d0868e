#pragma once
// The demo's standard street database: a small set of real-looking streets (types, names and a
// former name or two, neighbourhoods with their districts, postal codes, houses with
// coordinates, and the frontages of the city blocks by sector), and synthetic growth of the same
// shape for benchmarks. Every street written here is active; the streets of the first
// neighbourhoods, which are official, are also the ones the field bulletin finds by code.

#include <QStringList>
#include <QtGlobal>

namespace vetra::db {
class Database;
}

namespace vetra::registers {

class StreetDemoData
{
public:
    // Writes the demo set when the street database has no street yet, in one transaction;
    // answers one line per thing done (none when there was nothing to do).
    static QStringList install(vetra::db::Database &db);

    // Adds generated streets (after the highest street code) until there are `streets` streets,
    // in one transaction; returns how many it added. The demo set's neighbourhoods must exist.
    static qint64 grow(vetra::db::Database &db, qint64 streets);

    // Streets, neighbourhoods and frontages of the demo set, for tests that look them up.
    static int demoStreetCount();
};

} // namespace vetra::registers
