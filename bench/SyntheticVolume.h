#pragma once
// Synthetic volume for benchmarks: rows of plausible shape, the same on every run.

#include <QtGlobal>

namespace vetra::db {
class Database;
}

namespace vetra::bench {

// Table bench_fetch (id, nome, data, valor, codigo): the shape of a typical register row.
// Created when missing and filled up to `rows` rows in one transaction; returns the rows it added.
qint64 fillFetchTable(vetra::db::Database &db, qint64 rows);

} // namespace vetra::bench
