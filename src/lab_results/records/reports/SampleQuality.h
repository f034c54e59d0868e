#pragma once
// How good the released samples of one month of laboratory reception were, per group (the
// animal-control centre and the nine districts): heterogeneous, mouldy and corrected samples,
// returned ones and ones typed without sample material, against the group's released, present and
// accepted samples. The month is the two-letter month code inside the bulletins' laboratory codes,
// so it carries no year.

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

namespace vetra::db {
class Database;
}

namespace vetra::lab_results {

constexpr int sampleQualityGroupCount = 10;

// Group of a district code: 0 for the centre (0), 1 to 9 for 1000 to 9000; -1 for any other.
int sampleQualityGroup(int district);
// "CCZ" and the nine districts' names, in group order.
QStringList sampleQualityGroupNames();

struct SampleQualityGroup
{
    qint64 heterogeneous = 0;
    qint64 mouldy = 0;
    qint64 corrected = 0;
    qint64 returned = 0;
    qint64 withoutSample = 0;    // dogs named with "S/" left out, as in H, M, C and returned
    qint64 base = 0;             // released, present and accepted, whatever the dog's name
    qint64 withoutSampleAll = 0; // every dog: what the printed report shows
};

struct SampleQualityTallies
{
    QString monthCode; // "JA" ... "DZ" of the computation; empty before any
    std::array<SampleQualityGroup, sampleQualityGroupCount> groups{};
};

// The released samples ("OK") of the inquiry whose bulletin's laboratory code carries monthCode
// (characters 2 and 3), counted per group in one grouped statement. A sample whose letters hold
// several of H, M and C counts in each.
SampleQualityTallies readSampleQuality(vetra::db::Database &db, const QVariant &numinca, const QString &monthCode);

// count × 100 / base, dividing by 1 when the base is 0.
double sampleQualityShare(qint64 count, qint64 base);
// "3 (12,50%)": the count and its share with two decimals and the decimal comma.
QString countWithShare(qint64 count, qint64 base);

// The texts of the quality report's cells by label name (qrlH0 ... qrlTotalS, qrlPeriodo) from the
// tallies of the last computation. monthText is the month list's text as it stands now ("03 -
// Março"); withoutSampleAll the counts read again for the report, per group.
QMap<QString, QString> sampleQualityLabels(const SampleQualityTallies &tallies,
                                           const std::array<qint64, sampleQualityGroupCount> &withoutSampleAll,
                                           const QString &monthText, const QString &descInca);

} // namespace vetra::lab_results
