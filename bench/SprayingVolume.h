#pragma once
// The spraying benchmarks' shared volume of houses.

#include "BenchDatabase.h"
#include "SyntheticVolume.h"

namespace vetra::bench {

// Made on first use, on each engine; the embedded one is kept between runs under VETRA_BENCH_DATA.
inline EngineDatabases &sprayingVolume(qint64 houses)
{
    static EngineDatabases e([houses](vetra::db::Database &db) { fillSprayingVolume(db, houses); }, {},
                             QStringLiteral("spraying-%1").arg(houses));
    return e;
}

} // namespace vetra::bench
