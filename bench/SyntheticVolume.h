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

// The laboratory's year of protocols in one inquiry: every week each of the nine health districts
// sends one protocol of bulletinsPerProtocol bulletins with samplesPerBulletin samples, received
// under a laboratory code; every sample has two exams (ELISA, RIFI) with the month's kit batches,
// is released by a central-level user, and one in five carries quality flags. Months of four weeks.
struct LabProtocolVolume
{
    int numinca = 12;
    int months = 12;
    int bulletinsPerProtocol = 14;
    int samplesPerBulletin = 4;

    static constexpr int districts = 9;
    static constexpr int weeksPerMonth = 4;
    // Protocol numbers run from 1 by week, then by district (1000 to 9000); month and week from 0.
    int protocolNumber(int month, int week, int district) const
    {
        return (month * weeksPerMonth + week) * districts + district / 1000;
    }
};
// Writes the volume into an empty inquiry in one transaction and gathers the planner's statistics;
// returns the samples added.
qint64 fillLabProtocols(vetra::db::Database &db, const LabProtocolVolume &volume);

// A city's year of canine survey as the follow-up report reads it: `samples` samples over the
// centre and the nine health districts, four to a bulletin, in the categories the districts use.
// One dog in repeatEvery is sampled again one to three times, later, in a monitoring bulletin (one
// chain in seven is followed up in the next district, one in five branches from its first sample
// instead of its last repeat).
struct FollowUpVolume
{
    int numinca = 12;
    int samples = 30'000;
    int repeatEvery = 25;
};
// Writes the volume into an empty inquiry in one transaction and gathers the planner's statistics;
// returns the first samples that are repeated (the dogs the report lists, before the categories
// each district leaves out).
qint64 fillFollowUpYear(vetra::db::Database &db, const FollowUpVolume &volume);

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
