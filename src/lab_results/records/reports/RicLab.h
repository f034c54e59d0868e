#pragma once
// The laboratory's canine-inquiry statistics (RELIC003, RELIC004, RELIC005.1, RELIC005.2): counts
// of the samples of the inquiries of a reference year, for one district or all and one month
// (of the bulletin's laboratory code) or all. Each report's figures come from one statement.

#include <QList>
#include <QString>
#include <QStringList>

namespace vetra::db {
class Database;
}

namespace vetra::lab_results {

struct RicChoice
{
    int district = 0; // 0: every district
    QString year;     // the inquiries' AnoReferencia
    int month = 0;    // 1 to 12; 0: every month
};

// The years the dialog offers: the reference years of the inquiries, in order.
QStringList ricYears(vetra::db::Database &db);

struct RicCounts
{
    qint64 recebidas = 0;
    qint64 analisadas = 0; // released
    qint64 indeterminado = 0;
    qint64 impropria = 0;
    qint64 monitorado = 0;
    qint64 naoReagente = 0;
    qint64 reagente = 0; // "PO" and "RE"
    qint64 devolvida = 0;

    RicCounts &operator+=(const RicCounts &other);
    bool operator==(const RicCounts &) const = default;
};

// RELIC003: one row per year and month, in that order.
struct Ric003Row
{
    QString ano;
    int numeroMes = 0;
    QString nomeMes;
    RicCounts counts;
};
QList<Ric003Row> readRic003(vetra::db::Database &db, const RicChoice &choice);

// RELIC004: one row per district description, the laboratory's left out.
struct Ric004Row
{
    QString distrito;
    RicCounts counts;

    // Reagente / Analisadas x 100; 0 without analysed samples.
    double positividade() const;
};
QList<Ric004Row> readRic004(vetra::db::Database &db, const RicChoice &choice);

// RELIC005.1 (census bulletins only) and RELIC005.2: released samples per district and coverage
// area, the reagent ones and those with a result.
struct Ric005Row
{
    QString distrito;
    QString ano;
    int area = 0;
    qint64 reagentes = 0;
    qint64 total = 0;
};
QList<Ric005Row> readRic005(vetra::db::Database &db, const RicChoice &choice, bool censusOnly);

// RE / Total x 100; 0 when Total is 0.
double ricRatio(qint64 part, qint64 whole);

} // namespace vetra::lab_results
