#pragma once
// The sample-control charts' figures: per group (the nine districts 1000 ... 9000, then the
// animal-control centre, district 0) the month's quota beside two counts of the samples of the
// current inquiry whose bulletin was delivered in the month. A month is the half-open period of
// its year; "analysed" means released (confamostra "OK").

#include "lab_intake/records/quota/Quota.h"

#include <QList>
#include <QVariant>

namespace vetra::db {
class Database;
}

namespace vetra::lab_intake {

// Groups in chart order: index i is district quotaDistrict(i).
constexpr int sampleControlGroupCount = 10;

struct SampleControlFigures
{
    bool quotaFound = false; // the inquiry has a quota row for the month
    QList<qint64> quota = QList<qint64>(sampleControlGroupCount, 0);
    QList<qint64> first = QList<qint64>(sampleControlGroupCount, 0);
    QList<qint64> second = QList<qint64>(sampleControlGroupCount, 0);
};

// The district page: keyed in (first) and, of those, sent in a protocol (second).
SampleControlFigures districtSampleControl(vetra::db::Database &db, const QVariant &numinca, QuotaMonth month);
// The laboratory page: received, i.e. in a protocol with a laboratory code (first) and, of
// those, released (second).
SampleControlFigures laboratorySampleControl(vetra::db::Database &db, const QVariant &numinca, QuotaMonth month);

} // namespace vetra::lab_intake
