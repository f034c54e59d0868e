#pragma once
// Synthetic volume for benchmarks: rows of plausible shape, the same on every run.

#include <QDate>
#include <QtGlobal>

namespace vetra::db {
class Database;
}

namespace vetra::bench {

// Table bench_fetch (id, nome, data, valor, codigo): the shape of a typical register row.
// Created when missing and filled up to `rows` rows in one transaction; returns the rows it added.
qint64 fillFetchTable(vetra::db::Database &db, qint64 rows);

// The spraying volume: insecticide operation 7 (2026), nine districts (1000 to 9000) with 40
// coverage areas each (d*100+1 to d*100+40; only d*100+1 is in padrao.AreaAbrang), 25 blocks per
// area with their centres, 40 staff members per district (codes d*100 to d*100+39: agents below
// 30, then supervisors, then typists), two bulletin categories, and `houses` sprayed houses, 20 per
// bulletin. Bulletin b belongs to district (1 + b % 9) * 1000 and was sprayed on
// sprayingFirstDay + b % 300 days; one bulletin in 50 names an agent nobody has, one in 37 has no
// area. Kept when the database already holds exactly this volume (a data folder or server reused
// between runs); otherwise what an earlier fill left is replaced. Returns the houses written
// (0 when the volume was kept).
qint64 fillSprayingVolume(vetra::db::Database &db, qint64 houses);

inline constexpr int sprayingOperation = 7;
inline constexpr int sprayingHousesPerBulletin = 20;
inline const QDate sprayingFirstDay{2026, 1, 5};

} // namespace vetra::bench
