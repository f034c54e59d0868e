#pragma once
// What each district may do with the laboratory's methods (634, "Configuração"): whether it types
// results itself (digita_result_distrito), and which exam methods it may use on each biological
// material (tipo_metodo_exame_tipo_amostra). A district's setup for one material is saved as a
// whole in one transaction.

#include "lab_results/records/results/ResultEntry.h"

#include <QList>
#include <QSet>
#include <QVariant>

namespace vetra::db {
class Database;
}

namespace vetra::lab_results {

class DistrictMethods
{
public:
    // Every method (text: nome, trimmed), by identifier.
    static QList<Choice> methods(vetra::db::Database &db);
    // The district types its results itself.
    static bool typesResults(vetra::db::Database &db, const QVariant &district);
    // The methods the district may use on the material.
    static QSet<qint64> linked(vetra::db::Database &db, const QVariant &district, const QVariant &material);
    // The district's typing flag, and its methods for the material replaced by these.
    static void save(vetra::db::Database &db, const QVariant &district, bool typesResults, const QVariant &material,
                     const QList<QVariant> &methods);
};

} // namespace vetra::lab_results
