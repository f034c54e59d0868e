#pragma once
// Dogs under follow-up sampling: per district and bulletin category, the first samples of the
// inquiry that a later sample names as the one it repeats, each followed by its whole chain of
// repeats in keying order, with "==>" where the dog's name or address changed along the chain.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace vetra::db {
class Database;
}

namespace vetra::lab_results {

// A sample of a chain, with its bulletin's collection date.
struct FollowUpSample
{
    QString codamostra;
    QString nomecao;
    QString resultamostra;
    QString nompropri;
    QString tipolograd;
    QString desclograd;
    QVariant numendprop;
    QString aptocomprop;
    QVariant dtcoleta;
};

struct FollowUpDog
{
    QString codamostra; // the first sample
    QString nomecao;
    QList<FollowUpSample> chain; // the first sample and every repeat, by dtdigsequencia
};

struct FollowUpCategory
{
    QString catboletim;
    QList<FollowUpDog> dogs;
};

struct FollowUpDistrict
{
    int codJVX = 0;
    QString descricao;
    QList<FollowUpCategory> categories;
};

// The bulletin categories a district's report leaves out: the animal-control centre (0) and the
// health districts each have their own list.
bool followUpCategoryLeftOut(int district, const QString &catboletim);
// The printed label of a category ("RE - Reagente", ...); any other code as stored.
QString followUpCategoryLabel(const QString &catboletim);

// The chain of a first sample: it and every sample of the inquiry that repeats it directly or
// through other repeats, by keying time. Built in memory from one read of the inquiry's repeated
// and repeating samples, as the whole report builds every chain.
QList<FollowUpSample> followUpChain(vetra::db::Database &db, int numinca, const QString &first);

// The whole report: every district but the laboratory (or only `district`), its categories
// (those of its bulletins of any inquiry, less the ones left out) and their dogs. Four statements
// whatever the number of districts, categories and dogs, grouped in memory.
QList<FollowUpDistrict> readFollowUp(vetra::db::Database &db, int numinca, std::optional<int> district);

// The printed lines of a chain: the dog header, then prefix + counter + "º Amostra - " + ... for
// every sample, the prefix "==>" where the name, or the street and number, differ from the line
// before.
QString followUpDogHeader(const QString &nomecao);
QStringList followUpChainLines(const QList<FollowUpSample> &chain);

} // namespace vetra::lab_results
