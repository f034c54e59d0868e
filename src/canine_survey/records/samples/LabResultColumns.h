#pragma once
// The laboratory's part of a dog sample row (zk740042): the results and their typist, the
// release mark and the report's issue day. The laboratory's records decide what goes in; these
// are the statements, each run on the caller's connection inside the caller's transaction (none
// opens its own) and returning the rows it wrote, which the caller checks.

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace vetra::db {
class AsRead;
class Database;
} // namespace vetra::db

namespace vetra::canine_survey {

// A sample of an inquiry by its code.
struct SampleOfInquiry
{
    QVariant numinca;
    QString codamostra;
};

// What the result entry writes on the sample; the optional parts only when given.
struct ResultColumns
{
    QString veldo; // VELDO_resultado_final, always written
    struct Typed
    {
        QDateTime at;  // dtresultamostra
        QVariant user; // cddigkolva
    };
    std::optional<Typed> typed;
    struct Material
    {
        QString labSemComAmostra;
        QString labAmostraDevolvida;
    };
    std::optional<Material> material;
    std::optional<QString> resultamostra;
};

// The older result screen's whole laboratory part of the row, values as they are written.
struct OlderResultColumns
{
    QVariant numLotElisa;
    QVariant numLotRifi;
    QVariant labVeldo;
    QVariant labDiluicaoRifi;
    QVariant labAmostraDevolvida;
    QVariant labSemComAmostra;
    QVariant resultamostra;
    QVariant dtresultamostra;
    QVariant dtdigamostra;
    QVariant cddigkolva;
    QVariant resultelisa;
    QVariant resultrifi;
    QVariant labQualiAmostra;
    QVariant confamostra;
    QVariant respconfamostra;
    QVariant dtconfamostra;
};

// A listed sample's release columns as they were read: a release or its withdrawal is written
// only while the row still holds them.
struct ReleaseAsRead
{
    QVariant numinca;
    int numdistrito = 0;
    int numboletim = 0;
    QString codamostra;
    QVariant confamostra;
    QVariant dtconfamostra;
    QVariant respconfamostra;
    QVariant resultamostra;
};

class LabResultColumns
{
public:
    // The samples' situation once their results are typed.
    static QString resultSituation();

    // The result and older-result writes change the row only as it was read (asRead: the columns
    // they write, with their values then): 0 rows when another workstation changed or deleted it.
    static qint64 writeResult(vetra::db::Database &db, const SampleOfInquiry &sample, const ResultColumns &columns,
                              const vetra::db::AsRead &asRead);
    // Also puts the sample in resultSituation().
    static qint64 writeOlderResult(vetra::db::Database &db, const SampleOfInquiry &sample,
                                   const OlderResultColumns &columns, const vetra::db::AsRead &asRead);

    // Marks the sample released at `at` by user; 0 when another workstation changed it since it
    // was read.
    static qint64 release(vetra::db::Database &db, const ReleaseAsRead &read, const QString &mark, const QDateTime &at,
                          const QVariant &user);
    // Clears the release; 0 when another workstation changed it since it was read.
    static qint64 withdrawRelease(vetra::db::Database &db, const ReleaseAsRead &read);

    // Stamps the report's issue day on the samples `selection` picks: the caller's fixed
    // condition over the sample row as "a" (and what it joins), with its named values.
    static qint64 stampReportIssued(vetra::db::Database &db, const QString &selection, const QVariantMap &values,
                                    const QDateTime &issuedOn);
};

} // namespace vetra::canine_survey
