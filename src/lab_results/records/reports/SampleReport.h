#pragma once
// Sample reports by district: the returned samples of the inquiry per district with the summary of
// every district, and the euthanised dogs (samples with history rows) of a collection period.

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <optional>

namespace vetra::db {
class Database;
}

namespace vetra::lab_results {

// A district of the reports: every row of the district table but the laboratory's, or only the
// chosen one.
struct SampleReportDistrict
{
    int codJVX = 0;
    QString descricao;
};
QList<SampleReportDistrict> sampleReportDistricts(vetra::db::Database &db, std::optional<int> district);

struct ReturnedSample
{
    int numboletim = 0;
    QString codamostra;
    QString nomecao;
    QString resultamostra;
    QString nompropri;
    QString endereco; // street type + ": " + street + ", " + number + "."
};

// The returned samples (LabAmostraDevolvida "1") of the inquiry and district, by bulletin and
// code; whatever their collection date.
QList<ReturnedSample> returnedSamples(vetra::db::Database &db, int numinca, int numdistrito);
// The number of returned samples of the inquiry per district, over every district.
QMap<int, int> returnedSamplesPerDistrict(vetra::db::Database &db, int numinca);

struct EuthanisedDog
{
    QString codamostra;
    QString nomecao;
    QString resultamostra;
    QVariant dtcoleta;
    QVariant dtEutanasia; // the latest history date of the sample
    QString nompropri;
    QString endereco; // street type + " " + street + " Nº" + number + " " + complement
};

// The samples of the district with at least one history row whose bulletin was collected in the
// period (whole days, any inquiry), once each, by collection date and code.
QList<EuthanisedDog> euthanisedDogs(vetra::db::Database &db, int numdistrito, const QDate &start, const QDate &end);

} // namespace vetra::lab_results
