#pragma once
// What the intake look-ups read of the samples (zk740042) with their bulletins (zk740041),
// protocols (zk740044) and laboratory codes (zk740045): the sample search, a bulletin's samples,
// the check of a bulletin or protocol and the result list of a protocol.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>

namespace vetra::db {
class Database;
class Query;
}

namespace vetra::lab_intake {

class SampleLookups
{
public:
    // Each open... closes query, gives it its statement and opens it.

    // The sample search: samples of the inquiry whose bulletin has a protocol and a laboratory
    // code, by bulletin and sample. Each criterion given narrows it: the owner, street and dog
    // names as typed, the house number, and the collection day from (whole days; a final date
    // alone is a day too).
    struct SampleSearch
    {
        QVariant numinca;
        QString owner;
        QString street;
        std::optional<int> houseNumber;
        QString dog;
        QDate from;
        QDate to;
    };
    static void openSampleSearch(vetra::db::Query &query, const SampleSearch &search);

    // A bulletin's samples with their results (codamostra, nomecao, resultamostra,
    // dtresultamostra, dtdigamostra, cddigkolva, resultelisa, resultrifi, confamostra,
    // respconfamostra, dtconfamostra), by sample code.
    static void openBulletinResults(vetra::db::Query &query, const QVariant &numinca, const QVariant &district,
                                    const QVariant &bulletin);

    // The bulletin check: the samples of a bulletin, or of a protocol (that exists) of the
    // district, by bulletin and sample: numboletim, codamostra, dtdigsequencia, resultamostra,
    // dtresultamostra, resultelisa, resultrifi, confamostra and dtconfamostra.
    enum class CheckBy { Bulletin, Protocol };
    static void openCheck(vetra::db::Query &query, CheckBy by, int number, int district, const QVariant &numinca);

    // The result list of a protocol, nine values a row (codLab, codamostra, resultAmostra,
    // dtconfAmostra, dtDigSequencia, confAmostra, respconfamostra, resultRifi, resultElisa), by
    // district, bulletin and sample.
    static QList<QVariantList> protocolResults(vetra::db::Database &db, const QVariant &numinca, int numproto);
};

} // namespace vetra::lab_intake
